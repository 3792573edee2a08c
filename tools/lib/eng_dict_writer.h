// Writers of the English analyser's dictionaries: the pronunciation
// dictionary (values of a flag byte, part-of-speech groups and pronunciations
// compressed through the expansion map, stored in a hashed database under
// their key form), the exception dictionary "exceptdict", and the
// preprocessing dictionary's class items. A text form of the entries serves
// the command-line builder and the fixture data of tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/eng_phone_scheme.h"

namespace qx::tools {

// One pronunciation of a dictionary word with the part-of-speech handles it
// serves (empty: any).
struct EngPronGroup {
  std::vector<uint8_t> handles;
  std::vector<uint8_t> phones;  // phone codes; 'd' word break and 'c' link allowed
};

struct EngDictEntry {
  std::string word;
  // Flag-byte bits besides the pronunciation bits: 4 type 'E', 8 type 'A'
  // (spell out), 16, 32, 64 (named entity), 128 (letter-to-sound).
  uint8_t flags = 0;
  // None (then some flag is needed), one without handles (stored as a single
  // pronunciation) or up to five groups.
  std::vector<EngPronGroup> groups;
};

// The stored bytes of a pronunciation: the longest phone strings of the
// expansion map first. False for a code the map cannot store (the flap).
bool CompressPron(std::span<const uint8_t> phones, std::string* bytes, std::string* error,
                  const EngPhoneScheme& scheme = UsPhoneScheme());
// The stored value of an entry (at most 199 bytes).
bool EncodeEngDictValue(const EngDictEntry& entry, std::string* value, std::string* error,
                        const EngPhoneScheme& scheme = UsPhoneScheme());

// The text form of an entry: "word<TAB>[flags=N ]group[ ; group]...", a
// group "[TAG ... :] PHONE ...", phones by name with "#" for the word break
// and "-" for the link. Empty lines and lines starting with '#' hold nothing.
bool ParseEngDictLine(std::string_view line, EngDictEntry* entry, std::string* error,
                      const EngPhoneScheme& scheme = UsPhoneScheme());
bool ParseEngDictText(std::string_view text, std::vector<EngDictEntry>* entries, std::string* error,
                      const EngPhoneScheme& scheme = UsPhoneScheme());
// Phone names separated by blanks to codes ("#" word break, "-" link).
bool ParsePhones(std::string_view names, std::vector<uint8_t>* phones, std::string* error,
                 const EngPhoneScheme& scheme = UsPhoneScheme());

// Writes the four files of the pronunciation dictionary into the folder.
bool WriteEngPronDict(const std::string& folder, std::span<const EngDictEntry> entries, std::string* error,
                      const EngPhoneScheme& scheme = UsPhoneScheme());

// An exception entry: words joined by "-" and one pronunciation per word,
// separated by word breaks.
struct EngExceptionEntry {
  std::string key;
  std::vector<uint8_t> phones;
};
// "key<TAB>PHONE ... # PHONE ..." lines.
bool ParseExceptionText(std::string_view text, std::vector<EngExceptionEntry>* entries, std::string* error,
                        const EngPhoneScheme& scheme = UsPhoneScheme());
// The bytes of "exceptdict": groups by number of words, keys in their key
// form sorted in byte order.
bool EncodeExceptDict(std::span<const EngExceptionEntry> entries, std::string* bytes, std::string* error);
bool WriteExceptDict(const std::string& folder, std::span<const EngExceptionEntry> entries, std::string* error);

// A preprocessing-dictionary entry: the word and its value text of class
// items ("G 12 F 3").
struct EngTppEntry {
  std::string word;
  std::string value;
};
// Writes the four files of the preprocessing dictionary into the folder.
bool WriteEngTppDict(const std::string& folder, std::span<const EngTppEntry> entries, std::string* error,
                     const EngPhoneScheme& scheme = UsPhoneScheme());

// The lines of a text dictionary sorted by their keys (the text before '|')
// case-insensitively, the order the analyser searches them in.
std::string SortDictLinesCaseInsensitive(std::string_view text);

}  // namespace qx::tools
