/*
 * Finds the spoken name of a written unit, builds its singular or plural form, and hands out the
 * abbreviation tables in three groups. The lookup by full name searches the word as written first,
 * then the word less its last character, and both ways build the result through the same name
 * maker. The candidate test looks at a token's type and first bytes without searching a table.
 */
#include "lang/eng/entities/measure_names.h"

#include <cstring>

#include "lang/eng/entities/measure_tables.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::eng {
namespace {

constexpr MultiTableSource kExact[] = {
    {ENGTPP_MSR_DBL_TBL, ENGTPP_MSR_DBL_TBLLEN, 'I'},
    {ENGTPP_MSR_ABBR_EXACT_CI_TBL, ENGTPP_MSR_ABBR_EXACT_CI_TBLLEN, 'I'},
    {ENGTPP_MSR_ABBR_EXACT_CS_TBL, ENGTPP_MSR_ABBR_EXACT_CS_TBLLEN, 'S'},
};
constexpr MultiTableSource kPattern[] = {
    {ENGTPP_MSR_ABBR_PTN_CI_TBL, ENGTPP_MSR_ABBR_PTN_CI_TBLLEN, 'I'},
    {ENGTPP_MSR_ABBR_PTN_CS_TBL, ENGTPP_MSR_ABBR_PTN_CS_TBLLEN, 'S'},
};
constexpr MultiTableSource kContext[] = {
    {ENGTPP_MSR_ABBR_CTX_CI_TBL, ENGTPP_MSR_ABBR_CTX_CI_TBLLEN, 'I'},
    {ENGTPP_MSR_ABBR_CTX_CS_TBL, ENGTPP_MSR_ABBR_CTX_CS_TBLLEN, 'S'},
};

}  // namespace

std::span<const MultiTableSource> MeasureExactTables() { return kExact; }
std::span<const MultiTableSource> MeasurePatternTables() { return kPattern; }
std::span<const MultiTableSource> MeasureContextTables() { return kContext; }

void EngTPP_Measure_MakeFullMeasure(char* out, int32_t plural, const char* key, const char* full_name,
                                    const char* plural_field) {
  const char* name = full_name != nullptr && full_name[0] != '\0' ? full_name : key;
  MakePluralWord(out, name != nullptr ? name : "", plural != 0 && plural_field != nullptr ? plural_field : "");
}

int32_t EngTPP_IsFullMeasureUnit(char* out, const char* word, const char* text, uint32_t offset, uint32_t* position,
                                 const EngTPPUserDict* dictionary) {
  out[0] = '\0';
  if (word == nullptr || word[0] == '\0') return 0;
  // The scan goes on from behind the word, never past the end of the text.
  uint32_t at = position != nullptr ? static_cast<uint32_t>(strnlen(text, *position)) : 0;
  int32_t plural = 0;
  // The search moves `at`, not the caller's position, so *position changes after a match here and
  // stays as it was on a miss or a match by stem.
  int32_t row = BinSearchMultiMsrMapTable(ENGTPP_MSR_FULL_TBL, word, ENGTPP_MSR_FULL_TBLLEN, 'I', text, offset, &at,
                                         &plural, dictionary);
  if (row >= 0) {
    const MsrMapRec& unit = ENGTPP_MSR_FULL_TBL[row];
    EngTPP_Measure_MakeFullMeasure(out, plural, unit.key, unit.name, unit.plural);
    if (position != nullptr) *position = at;
  } else {
    const size_t length = std::strlen(word);
    // The stem keeps at least two characters, and a word of kTppTextSize characters still fits
    // with its terminator.
    if (length < 3 || length > kTppTextSize) return 0;
    char stem[kTppTextSize + 1];
    std::memcpy(stem, word, length - 1);
    stem[length - 1] = '\0';
    row = BinSearchMsrMapTable(ENGTPP_MSR_FULL_TBL, stem, ENGTPP_MSR_FULL_TBLLEN, 'I');
    if (row < 0) return 0;
    const MsrMapRec& unit = ENGTPP_MSR_FULL_TBL[row];
    // "kilometers" gives the stem "kilometer"; with the plural field "-s" the cut letter agrees
    // and the plural is built from the row. With another ending the word is given back as written,
    // still as a match.
    if (unit.plural[0] == '-' && unit.plural[1] == word[length - 1] && unit.plural[2] == '\0') {
      EngTPP_Measure_MakeFullMeasure(out, 1, unit.key, unit.name, unit.plural);
    } else {
      std::memcpy(out, word, length + 1);
    }
  }
  // Table names carry their own case, so the capital of the written word is put back last.
  if (TppIsUpper(word[0])) MakeUpper4AddrWord(out);
  return 1;
}

int32_t EngTPP_IsMeasureCandidate(const EngTPPToken* token) {
  if (token == nullptr || token->length == 0) return 0;
  if (token->type == kTokenLetters) return 1;
  if (token->length == 1 && token->text[0] == '%' && (token->type == kTokenSigns || token->type == kTokenMark)) {
    return 1;
  }
  return IsTwoByteChar(static_cast<uint8_t>(token->text[0]), static_cast<uint8_t>(token->text[1])) ? 1 : 0;
}

}  // namespace qx::eng
