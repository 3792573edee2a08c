// The money reader's tables: currency signs, country short names beside a
// sign, ISO 4217 codes with their French names, French currency names and
// the magnitude words and letters. Each table is sorted for its search:
// byte order for the case-sensitive short names, zr_strcasecmp order for
// the others.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/cfr/preprocess/tpp_tables.h"

namespace qx::cfr {

// Where the plural ending starts in the name field of a sign row.
inline constexpr size_t kSignPluralAt = 30;

extern const CharMapRec CFRTPP_CURRENCY_SYMBOL_TBL[];
extern const int32_t CFRTPP_CURRENCY_SYMBOL_TBLLEN;
extern const StrMapRec CFRTPP_CURRENCY_SHORTNAME_TBL[];
extern const int32_t CFRTPP_CURRENCY_SHORTNAME_TBLLEN;
extern const CurMapRec CFRTPP_CURRENCY_NAME_TBL[];
extern const int32_t CFRTPP_CURRENCY_NAME_TBLLEN;
extern const CurNameRec CFRTPP_CURRENCY_FULLNAME_CI_TBL[];
extern const int32_t CFRTPP_CURRENCY_FULLNAME_CI_TBLLEN;
extern const char* const CFRTPP_CURRENCY_UNIT_TBL[];
extern const int32_t CFRTPP_CURRENCY_UNIT_TBLLEN;
extern const StrMapRec CFRTPP_CURRENCY_SHORTUNIT_TBL[];
extern const int32_t CFRTPP_CURRENCY_SHORTUNIT_TBLLEN;

// The gender mark of a code row ('F' or 'M'), of a name row and of a sign
// row; the plural ending of a sign row ("-s").
char CurrencyCodeGender(const CurMapRec& row);
char CurrencyNameGender(const CurNameRec& row);
char SignGender(const CharMapRec& row);
const char* SignPlural(const CharMapRec& row);

// A sign or degree row: the name, from byte 30 the plural ending, in the
// last byte the gender letter.
constexpr CharMapRec SignRow(uint8_t key, const char* name, const char* plural, char gender) {
  CharMapRec row{};
  row.key = key;
  for (size_t i = 0; name[i] != '\0' && i < kSignPluralAt - 1; ++i) row.name[i] = name[i];
  for (size_t i = 0; plural[i] != '\0' && kSignPluralAt + i + 2 < sizeof(row.name); ++i) {
    row.name[kSignPluralAt + i] = plural[i];
  }
  row.name[sizeof(row.name) - 1] = gender == 'F' ? 'F' : '\0';
  return row;
}

}  // namespace qx::cfr
