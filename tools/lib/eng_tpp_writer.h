// Writers of the English preprocessor's data: the preprocessing dictionary
// (class items of words: 'G' the part-of-speech class of a word, 'F' that of
// a hyphen-joined word group, 'A' to 'E' city names of one to five words,
// stored under the words joined by "-"), the sorted text dictionaries of
// street words, city names, abbreviations and sentence-boundary word
// classes, and the sentence-boundary tree. A text form of the dictionary's
// items serves the command-line builder and the fixture data of tests.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lib/eng_dict_writer.h"

namespace qx::tools {

// Collects the items of the preprocessing dictionary, merging the items of
// one key into one value text ("G 12 F 3").
class EngTppDictBuilder {
 public:
  // The part-of-speech class of a single word.
  bool AddWordClass(std::string_view word, std::string_view value, std::string* error);
  // The class of a hyphen-joined group ("state-of-the-art").
  bool AddGroupClass(std::string_view group, std::string_view value, std::string* error);
  // A city name of one to five words separated by blanks or hyphens.
  bool AddCity(std::string_view name, std::string_view value, std::string* error);
  std::vector<EngTppEntry> Entries() const;

 private:
  bool Add(std::string key, char class_letter, std::string_view value, std::string* error);
  std::map<std::string, std::string> values_;
};

// The text form: one item a line, "G<TAB>word<TAB>value",
// "F<TAB>group<TAB>value" or "C<TAB>city name<TAB>value". Empty lines and
// lines starting with '#' hold nothing.
bool ParseEngTppText(std::string_view text, EngTppDictBuilder* builder, std::string* error);

// Everything the preprocessor loads from its dictionary folder.
struct EngPreprocessData {
  std::string dictionary;   // the text form above
  std::string street_abbr;  // "abbreviation|street word" lines
  std::string street_full;  // street words, one a line
  std::string city_names;   // "city|value" lines
  std::string sbd_classes;  // "word|n" lines, n indexing the word classes (0 to 47)
  std::string abbr_first;   // "abbreviation|rule" lines: rule "1..." exact case, "2..." any case
  std::string abbr_second;
  std::string abbr_third;
  std::string sbd_tree;     // tree text over the 16 sentence-boundary features
};

// Writes "tppdict_eng" with its three companions, the seven counted text
// dictionaries ("streeta_sort.txt2", "streetf_sort.txt2", "citya_sort.txt2",
// "sbdw_sort.txt2", "abbrh_sort.txt2", "abbrt_sort.txt2", "abbrc_sort.txt2",
// each sorted case-insensitively) and "sbd.tree3" into the folder, which must
// exist. False with a message for a malformed line or tree.
bool WriteEngPreprocessData(const std::string& folder, const EngPreprocessData& data, std::string* error,
                            const EngPhoneScheme& scheme = UsPhoneScheme());

}  // namespace qx::tools
