// Writer of the French analyser's pronunciation dictionary: values of a flag
// byte and items (a French pronunciation, or an English one packed through
// the expansion map; class bytes 1 and 2), stored in a hashed database under
// the words' key form; and of the word-class list "wab.txt2". A text form of
// the entries serves the command-line builder and the fixture data of tests.
//
// Text form, one entry a line: the word (Windows-1252), a TAB, then
//   [flags=N] [class1=N] [class2=N] [PHONE ... | en PHONE ...] [english PHONE ...]
// flags are the word properties 2 (no liaison before it), 4 (rule flag: a
// final r is silent), 64 (plural mark) and 128 (an English word); phones by
// name, French ones by default and English ones after "en", "#" for the word
// break and "-" for the hyphen link; the French phones after "english" are
// the English reading of a word French reads otherwise; "ending" before
// "english" marks that reading as the one glued names end with. Empty lines and lines starting with '#' hold nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/language.h"

namespace qx::tools {

struct CfrDictEntry {
  std::string word;
  uint8_t flags = 0;   // 2, 4, 64
  uint8_t class1 = 0;  // 0: none
  uint8_t class2 = 0;  // 0: none
  bool english = false;
  std::vector<uint8_t> phones;  // French codes, or English ones when `english`
  std::vector<uint8_t> english_reading;  // French codes; empty for none
  uint8_t english_name = 0;              // cfr::kEnglishSurname or kEnglishFirstName: whose reading it is
  bool name_ending = false;              // glued names end with it as an English piece (cfr::kEnglishNamePiece)
};

// The French dictionary's file names.
extern const HashDbFileNames kCfrDictFiles;

// The stored value of an entry (at most 199 bytes). False with a message for
// an entry without anything to store, a flag the writer sets itself or a
// phone code that cannot be stored.
bool EncodeCfrDictValue(const CfrDictEntry& entry, std::string* value, std::string* error);

bool ParseCfrDictLine(std::string_view line, CfrDictEntry* entry, std::string* error);
bool ParseCfrDictText(std::string_view text, std::vector<CfrDictEntry>* entries, std::string* error);

// Writes the four files of the dictionary into the folder. False for an
// entry that cannot be stored, two words with the same key or a key too long
// for a record.
bool WriteCfrPronDict(const std::string& folder, std::span<const CfrDictEntry> entries, std::string* error);

// Writes "wab.txt2" (plain text, one word a line, sorted case-insensitively
// under the language in force).
bool WriteCfrWordList(const std::string& folder, std::string_view words, std::string* error);

}  // namespace qx::tools
