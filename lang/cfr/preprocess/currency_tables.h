// The money reader's tables: currency signs, country short names beside a
// sign, ISO 4217 codes with their French names, French currency names and
// the magnitude words and letters. Each table is sorted for its search:
// byte order for the case-sensitive short names, zr_strcasecmp order for
// the others.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/tpp_tables.h"

namespace qx::cfr {

// A currency sign, its name, plural field and gender ('F' feminine).
struct CurSymbolRec {
  const char* sign;
  const char* name;
  const char* plural;
  char gender;
};

// A short name written beside a sign ("US$") and its adjective.
struct CurShortNameRec {
  const char* name;
  const char* adjective;
};

// A magnitude letter and its word.
struct CurShortUnitRec {
  const char* letter;
  const char* word;
};

extern const CurSymbolRec CFRTPP_CURRENCY_SYMBOL_TBL[];
extern const int32_t CFRTPP_CURRENCY_SYMBOL_TBLLEN;
extern const CurShortNameRec CFRTPP_CURRENCY_SHORTNAME_TBL[];
extern const int32_t CFRTPP_CURRENCY_SHORTNAME_TBLLEN;
extern const CurMapRec CFRTPP_CURRENCY_NAME_TBL[];
extern const int32_t CFRTPP_CURRENCY_NAME_TBLLEN;
extern const CurNameRec CFRTPP_CURRENCY_FULLNAME_CI_TBL[];
extern const int32_t CFRTPP_CURRENCY_FULLNAME_CI_TBLLEN;
extern const char* const CFRTPP_CURRENCY_UNIT_TBL[];
extern const int32_t CFRTPP_CURRENCY_UNIT_TBLLEN;
extern const CurShortUnitRec CFRTPP_CURRENCY_SHORTUNIT_TBL[];
extern const int32_t CFRTPP_CURRENCY_SHORTUNIT_TBLLEN;

// The gender mark of a code row ('F' or 'M') and of a name row.
char CurrencyCodeGender(const CurMapRec& row);
char CurrencyNameGender(const CurNameRec& row);

}  // namespace qx::cfr
