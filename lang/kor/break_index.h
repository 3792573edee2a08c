// Korean break-index prediction: a break class per word joint (0 none, 1
// minor, 2 major, 3 sentence end) from the break tree over twelve tag and
// position features, corrected by lexical rules; the classes become the
// words' KorBreakCode, their forced-joint flags and the phrases.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/api/records.h"
#include "lang/kor/sentence_records.h"

namespace qx::kor {

// Features the break tree is read with.
inline constexpr int32_t kBreakFeatureCount = 12;

// The break tree of the common record: 1, or -1 when the file cannot be read.
int32_t LoadBIDict(CommonTIB* common, const char* path);
void FreeBIDict(CartTree* tree);

// One break class per word joint of the call's sentence into classes[100],
// with the common record's break tree. Returns 1.
int32_t ParseBreakIndex_CART(FixedTIB* voice, VariableTIB* call, int32_t* classes);
// The break codes, forced joints and phrases of the call's sentence: 1, or 0
// when a single word is longer than a phrase may be.
int32_t Predict_BreakIndex(FixedTIB* voice, VariableTIB* call);
// The phrases from the break codes (a phrase ends after every code but 'b'
// and 'c'). Returns 1.
int32_t Build_PhraseStructure(SynthSentence* sentence);

// Whether a question asks for something (a word of the sentence starts with
// a question word that no indefinite particle follows) rather than for yes
// or no: it then ends as a statement does.
bool AsksWhQuestion(const SynthSentence& sentence);

// Lexical tests (CP949 text).
int32_t IsBreakEomi(std::string_view ending, char tag);
int32_t CheckIdiom(std::string_view left, std::string_view right);
int32_t CheckOneSNDNoun(std::string_view text);
int32_t CheckTimeNext(std::string_view text);
int32_t CheckTimeNoun(std::string_view text);
int32_t CheckNDNoun(std::string_view text, char tag);
int32_t FindBreak_By_UnitNum(const int32_t* values, int32_t low, int32_t high);
int32_t CheckBreak1Context(uint8_t final, uint8_t initial);

// The forced-joint table: row the flag class of a word's last byte, column
// that of the next word's first byte.
uint8_t ForcedBreakFlag(uint8_t last_class, uint8_t first_class);

}  // namespace qx::kor
