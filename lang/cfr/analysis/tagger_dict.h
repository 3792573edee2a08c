// The French analyser's process-wide data: the pronunciation dictionary (the
// hashed database instance 0, under its key form), the word-class list
// "wab.txt2" and the expansion map of packed English pronunciations. Loaded
// once by the tagger start, then read without locks by every channel.
//
// A stored value: a flag byte, then items. Flag bits: 1 a French
// pronunciation follows, 8 a packed English one; 16 class byte 1, 32 class
// byte 2; 2 no liaison before the word, 4 rule flag (a final r is silent),
// 64 plural mark, 128 an English word (its pronunciation is its English
// reading). The first item follows the flag byte (the pronunciation, else
// class byte 1, else class byte 2); every further one is introduced by the
// byte 255 and a marker byte (16 class byte 1, 32 class byte 2, 128 the
// English reading of a word French reads otherwise, in French phones, up to
// the next item or the end).
#pragma once

#include <array>
#include <cstdint>

#include "core/dict/hash_db.h"
#include "lang/cfr/preprocess/tpp_sent.h"
#include "lang/common/text_dict.h"

namespace qx::cfr {

using eng::TextDic;

// Flag-byte bits of a stored value.
inline constexpr uint8_t kValueFrenchPron = 1;
inline constexpr uint8_t kValueNoLiaison = 2;
inline constexpr uint8_t kValueRuleFlag = 4;
inline constexpr uint8_t kValueEnglishPron = 8;
inline constexpr uint8_t kValueClass1 = 16;
inline constexpr uint8_t kValueClass2 = 32;
inline constexpr uint8_t kValuePlural = 64;
inline constexpr uint8_t kValueEnglishWord = 128;
// The marker of the English-reading item; the marker plus a kind of name
// marks the English reading of a person's name (an English surname:
// "Biden", "Crosby"; a first name: "Joe", "Sidney"), which a person's name
// said in English is told by.
inline constexpr uint8_t kValueEnglishReading = 128;
inline constexpr uint8_t kEnglishSurname = 1;
inline constexpr uint8_t kEnglishFirstName = 2;
// The English reading of a common English word or a French word that is an
// English surname too ("gates", "page", "cook"): the word's reading for
// English text, and a surname's after an English first name ("Bill Gates").
inline constexpr uint8_t kEnglishWordSurname = 3;
// The English reading of a common English word in "-tion" or "-sion" that
// French does not write so ("function", "encryption", "completion": French
// writes "fonction", "complétion"): read in French in a French phrase, as
// its letters say, but a sign of English where words are counted ("Drive
// Encryption", "Emacs Regression Test").
inline constexpr uint8_t kEnglishSpelling = 4;
// Added to the kind of reading: the word is one the names of Unix commands,
// manual pages and packages end with as an English piece ("date" of
// "ntpdate", "scan", "trace", "client"), which a glued name says in English
// there though French says it with the same consonants.
inline constexpr uint8_t kEnglishNamePiece = 8;
// Introduces every item after the first.
inline constexpr uint8_t kValueItemMark = 255;

// A parsed value.
struct TaggerDicData {
  uint8_t plural;      // value flag 64
  uint8_t no_liaison;  // value flag 2
  uint8_t rule;        // value flag 4
  uint8_t english;     // value flag 8: the pronunciation is in English codes
  uint8_t english_word;  // value flag 128: an English word French lacks
  uint8_t class1;      // 0 when absent
  uint8_t class2;      // 0 when absent
  uint8_t pron[kCfrPronSize];
  // The English reading of a word French also has ("main", "simple"), empty
  // when there is none.
  uint8_t english_reading[kCfrPronSize];
  uint8_t english_name;  // 0, kEnglishSurname, kEnglishFirstName, kEnglishWordSurname or kEnglishSpelling: whose reading it is
  uint8_t name_ending;   // 1: glued names end with it as an English piece (kEnglishNamePiece)
};

// Expansion of packed English pronunciations: byte b gives up to four English
// phone codes; 253 the word break 'd', 254 the hyphen link 'e'.
inline constexpr int CTA_MAX_PRON_UNCOMP_NUM = 255;
inline constexpr int kPronUncompEntrySize = 5;
using PronUncompMap = std::array<std::array<uint8_t, kPronUncompEntrySize>, CTA_MAX_PRON_UNCOMP_NUM>;
extern const PronUncompMap CTA_PRON_UNCOMP_MAP;

// The word-class list; null while not loaded.
extern TextDic* CtaTextDic;

// The word list may hold at most this many entries: a word's class is its
// index + 1 in one byte.
inline constexpr int32_t kMaxWordListEntries = 255;

// Opens the dictionary and loads the word list from the folder. Returns 1,
// or -1 when either fails (what was loaded is left to CFr_Tagger_Close).
int32_t CFr_Tagger_Init(const char* dir);
int32_t OpenDict(const char* dir);
// Closes the dictionary and frees the word list; safe after a failed start.
int32_t CFr_Tagger_Close();
void CloseDict();

// The word list alone: 1, or -1 when it is missing, empty, has a line
// without a field or more than kMaxWordListEntries entries.
int32_t LoadCtaTextDic(const char* dir);
void FreeCtaTextDic();

// Reads "<dir>/<file>" (plain text or the tagged container) into a sorted
// text dictionary: mode 'L' one key a line (up to '|'), 'M' "key|value".
// The compare flag is `compare_case` ('I' case-insensitive). Null when the
// file is missing or empty or a line has no field.
TextDic* LoadTextDic(const char* dir, const char* file, char mode, char compare_case);

// The expansion map is compiled in; kept as the tagger start's step.
void LoadPronUncompMapTalbe();

// Looks a word up: the word itself as key when `packed` is not 0 (at most 29
// bytes), else its key form. Returns 1 with the value, or -1 with `out` empty.
int32_t SearchTaggerDic(const char* word, DictString* out, int32_t packed);

// Decodes a value. 0 for a null or empty value (every field cleared), else 1.
int32_t ParseTaggerDicData(TaggerDicData* out, const char* value);

}  // namespace qx::cfr
