// The rows of the sorted built-in tables that the table searches
// (table_search.h) read: the English preprocessor's key-value,
// unit and currency tables.
#pragma once

namespace qx::eng {

// A key and its value.
struct StrMapRec {
  char key[16];
  char value[32];
};
// A unit: abbreviation, sign or written name; full name; plural ("-" and an
// ending, a whole plural word, or empty).
struct MsrMapRec {
  char key[30];
  char name[30];
  char plural[30];
};
// A currency: code (or written name); unit name (or the plural ending of a
// written name); plural; country adjective.
struct CurMapRec {
  char code[15];
  char unit[35];
  char plural[15];
  char country[37];
};

}  // namespace qx::eng
