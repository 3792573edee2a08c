// The French preprocessor's built-in tables: the row kinds, the tables of
// signs, symbols, social-security patterns and abbreviations, each with its
// row count in a twin named with the suffix LEN, sorted for the search that
// reads it (byte order for case-sensitive tables, zr_strcasecmp order for
// case-insensitive ones, unsigned byte order for character tables).
#pragma once

#include <cstdint>

namespace qx::cfr {

// A key and its expansion; gender 'F' marks a feminine abbreviation.
struct StrMapRec {
  char key[12];
  char value[49];
  char gender;
};

// A character and its name.
struct CharMapRec {
  uint8_t key;
  char name[34];
};

// A measure unit: abbreviation, full name, plural ("-s", a whole plural
// word, or the power digit), gender 'F' feminine.
struct MsrMapRec {
  char abbreviation[14];
  char full_name[17];
  char plural[18];
  char gender;
};

// A currency by its ISO code: unit name, plural ("-s" or empty), country
// adjective whose last byte is 'F' for a feminine currency.
struct CurMapRec {
  char code[4];
  char unit[12];
  char plural[11];
  char country[27];
};

// A currency by its written name: plural ("-s", a whole plural word, or
// empty) whose last byte is 'F' for a feminine currency.
struct CurNameRec {
  char name[12];
  char plural[12];
};

// One unit table: its rows and count (the measure reader's tables).
struct MsrTable {
  const MsrMapRec* rows;
  int32_t count;
};

extern const CharMapRec CFRTPP_SPECIAL_CHAR_TBL[];
extern const int32_t CFRTPP_SPECIAL_CHAR_TBLLEN;
extern const CharMapRec CFRTPP_HIGH_SYM_TBL[];
extern const int32_t CFRTPP_HIGH_SYM_TBLLEN;
extern const char* const CFRTPP_SSN_PTN_TBL[];
extern const int32_t CFRTPP_SSN_PTN_TBLLEN;
// The Latin-1 fraction signs and their names.
extern const CharMapRec CFRTPP_FRACTION_TBL[];
extern const int32_t CFRTPP_FRACTION_TBLLEN;
// The superscripts two and three (bytes 0xB2 and 0xB3) and their names; a
// superscript's power is its row + 2.
extern const CharMapRec CFRTPP_MSR_SUPERSCRIPTION_TBL[];
extern const int32_t CFRTPP_MSR_SUPERSCRIPTION_TBLLEN;

extern const StrMapRec CFRTPP_MULTIPLE_ABBREVIATION_CI_TBL[];
extern const int32_t CFRTPP_MULTIPLE_ABBREVIATION_CI_TBLLEN;
extern const StrMapRec CFRTPP_ABBREVIATION_CS_TBL[];
extern const int32_t CFRTPP_ABBREVIATION_CS_TBLLEN;
extern const StrMapRec CFRTPP_ABBREVIATION_CI_TBL[];
extern const int32_t CFRTPP_ABBREVIATION_CI_TBLLEN;
extern const StrMapRec CFRTPP_ABBREVIATION_WITH_PERIOD_CS_TBL[];
extern const int32_t CFRTPP_ABBREVIATION_WITH_PERIOD_CS_TBLLEN;
extern const StrMapRec CFRTPP_ABBREVIATION_WITH_PERIOD_CI_TBL[];
extern const int32_t CFRTPP_ABBREVIATION_WITH_PERIOD_CI_TBLLEN;
extern const StrMapRec CFRTPP_ABBREVIATION_WITH_PERIOD_CS_EXT_TBL[];
extern const int32_t CFRTPP_ABBREVIATION_WITH_PERIOD_CS_EXT_TBLLEN;

// Single-key searches: the row index, or -1 for a null or empty key, a
// negative count or no match. A case letter 'I' compares with zr_strcasecmp,
// any other with zr_strcmp.
int32_t BinSearchStrMapTable(const StrMapRec* table, const char* key, int32_t count, int32_t case_letter);
// A unit table by abbreviation: a row matches the whole key, or, when its
// full name is empty and its plural is "-ending", the key made of the
// abbreviation and that ending.
int32_t BinSearchMsrMapTable(const MsrMapRec* table, const char* key, int32_t count, int32_t case_letter);
// A unit table by abbreviation, exact and case-sensitive.
int32_t BinSearchCSMsrMapTable(const MsrMapRec* table, const char* key, int32_t count);
// By unsigned byte; key 0 finds nothing.
int32_t BinSearchCharMapTable(const CharMapRec* table, uint8_t key, int32_t count);

// A key-value table whose keys may be several blank-separated words: `key`
// is the current token's text, `text` the sentence text at the current
// token, `offset` that point's offset in the sentence, *position (relative to
// `text`) just after the key token on entry and just after the last word
// used after a match of several words. Following words are scanned in mode 12.
int32_t BinSearchMultiStrMapTable(const StrMapRec* table, const char* key, int32_t count, int32_t case_letter,
                                  const char* text, uint32_t offset, uint32_t* position);

// A currency table by its code.
int32_t BinSearchCurMapTable(const CurMapRec* table, const char* key, int32_t count, int32_t case_letter);

// Like BinSearchMultiStrMapTable, for a word list (following words in mode 5).
int32_t BinSearchMultiStrTable(const char* const* table, const char* key, int32_t count, int32_t case_letter,
                               const char* text, uint32_t offset, uint32_t* position);
// A currency-name table (mode 5). The key is compared over the row's first
// word; a word may also be the row's word with its plural ending ("-s").
int32_t BinSearchMultiCurMapTable(const CurNameRec* table, const char* key, int32_t count, int32_t case_letter,
                                  const char* text, uint32_t offset, uint32_t* position);
// A unit table by abbreviation (mode 11); a following word that is the row's
// word with its plural ending matches too and sets *plural to 1. The key "°"
// finds a row "° word" whose word follows it without a blank ("°C").
int32_t BinSearchMultiMsrMapTable(const MsrMapRec* table, const char* key, int32_t count, int32_t case_letter,
                                  const char* text, uint32_t offset, uint32_t* position, int32_t* plural);

// The longest key of up to `max_words` words (the key and the letter tokens
// after it, a touching '.' kept with its word and a touching '-' passed over,
// at most 29 characters) found whole in a table of the given kind: 'M'
// units, 'S' key-value rows, 'C' currency codes, 'D' a word list; -1 for
// none or another kind. *position moves past the last word of the match.
int32_t BinMultiSearchTable(const void* table, const char* key, int32_t count, int32_t case_letter, char kind,
                            int32_t max_words, const char* text, uint32_t offset, uint32_t* position);

}  // namespace qx::cfr
