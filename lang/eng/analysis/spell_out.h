// Spelled, mixed-case and network words: the letter-by-letter reading of a
// word, the decision whether a word must be spelled, the reading of words
// written in mixed case ("eBook", "HTMLParser") as their capitalised pieces,
// and the reading of address parts by their class letters.
#pragma once

#include <cstdint>

struct BCache;

namespace qx::eng {

struct EtaResultList;
struct EtaPronResult;
struct EngTaggerStruct;
struct TaggerDicData;

// The longest spelled reading.
inline constexpr int32_t kSpellOutMaxCodes = 64;

// Spells the word letter by letter, a word break between letters and at
// separators (".", "_", "-", apostrophe). Returns the number of codes
// written (0 to 64); flag bit 32 when any.
int32_t GetPron4SpellOut(uint8_t* pron, const char* word, uint16_t* flags);
// 1 when the word must be spelled. Type, flags and pronunciation come from
// `value` when given, else from result `index`, whose neighbours are
// inspected; the caps check also spells single characters and type 'E'.
int32_t IsSpellOutTarget(const char* word, const EtaResultList* results, int32_t index, const TaggerDicData* value,
                         int32_t caps_check);
// 1 when a word of two or three capitals among words of lower-case letters
// is an acronym read letter by letter ("the ESR", "an AES key"): always
// when the dictionary lacks it, and for the dictionary's words only those
// of the list of acronyms that are also words ("US", "UN", "PO"); of four
// to six capitals the dictionary lacks, those of a spelled shape ("ACLU",
// "UCLA", "UUID").
int32_t IsCapitalsAcronym(const char* word, const EtaResultList* results, int32_t index, bool in_dictionary);
// Whether capitals (A to Z) have a shape no English word has, so that they
// are letters to spell: ending in I or U, opening with a doubled letter or
// with U before two consonants, or holding the vowel pairs UI, UU, UA, UO,
// II, IU or AA.
bool HasSpelledShape(const char* word);
int32_t IsMixedCaseTarget(const char* word);
// Cuts the next mixed-case piece (kEtaTextSize bytes) from *position.
void SplitWord4MixedWord(char* piece, const char* word, int32_t* position, int32_t length);
// Reads a piece of a word from words the dictionary holds (a compound); the
// caller that has them passes it, word pronunciation alone does without.
using PieceReader = bool (*)(uint8_t* reading, const char* piece, BCache* cache);
// Reads a mixed-case word as its pieces. 1 when read (flag bit 8), else 0.
int32_t GetPron4MixedCase(uint8_t* pron, const char* word, uint16_t* flags, EngTaggerStruct* tagger, int32_t index,
                          PieceReader compound = nullptr);
// Address parts by their class letters. 1 when it pronounced the result.
int32_t GetPron4Net(EtaPronResult* result, uint8_t dict_type, uint8_t class1, uint8_t class2);

}  // namespace qx::eng
