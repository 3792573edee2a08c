/*
 * Checks the source texts of the English preprocessing data and writes them as the files of one
 * dictionary folder. WriteEngPreprocessData drives the work: ParseEngTppText feeds an
 * EngTppDictBuilder, which gathers the items of each key into one record, and the hashed
 * dictionary is written from its entries. The text dictionaries follow, each checked by
 * CheckLines, sorted and written, and the sentence-boundary tree comes last. The first failure
 * sets *error and returns false, and files written before it stay in the folder.
 */
#include "lib/eng_tpp_writer.h"

#include <filesystem>

#include "lib/source_lines.h"
#include "lib/text_files.h"
#include "lib/tree_writer.h"

namespace qx::tools {
namespace {

// The longest key the engine packs, and the longest record of the database.
constexpr size_t kMaxKeyLength = 149;
constexpr size_t kMaxRecordLength = 200;
constexpr int kSbdFeatureCount = 16;
constexpr int kSbdClassCount = 48;

// Empty lines are kept so that callers can number lines in their messages. The loop also runs when
// `at` equals the size, so empty text or a final line feed gives a last empty line, which the
// callers pass over. The views point into `text`, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Add joins class letters and values with blanks, so a blank inside a value would look like the
// start of a further item.
bool HasBlank(std::string_view text) { return text.find_first_of(" \t") != std::string_view::npos; }

// The words of a city name, split at blanks and hyphens.
std::vector<std::string_view> CityWords(std::string_view name) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < name.size()) {
    const size_t end = std::min(name.find_first_of(" \t-", at), name.size());
    if (end > at) words.push_back(name.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// Checks the "key|value" lines of a text dictionary: a key on every line and,
// when `value_ok` is given, a value it accepts.
template <typename ValueOk>
bool CheckLines(std::string_view text, const char* name, bool keyed, ValueOk value_ok, std::string* error) {
  size_t number = 0;
  for (std::string_view line : Lines(text)) {
    ++number;
    line = Trim(line);
    if (line.empty()) continue;
    const size_t bar = line.find('|');
    const std::string where = std::string(name) + " line " + std::to_string(number);
    if (!keyed) {
      if (bar != std::string_view::npos) {
        *error = where + ": a word list holds no values";
        return false;
      }
      continue;
    }
    if (bar == std::string_view::npos || bar == 0) {
      *error = where + ": a line needs a key, '|' and a value";
      return false;
    }
    if (!value_ok(Trim(line.substr(bar + 1)))) {
      *error = where + ": bad value";
      return false;
    }
  }
  return true;
}

bool AnyValue(std::string_view value) { return !value.empty(); }
bool CaseRule(std::string_view value) { return !value.empty() && (value[0] == '1' || value[0] == '2'); }
// At most two digits keep the number below 100, so it cannot overflow; 47 passes and 48 is
// refused.
bool ClassNumber(std::string_view value) {
  if (value.empty() || value.size() > 2) return false;
  int number = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number < kSbdClassCount;
}

}  // namespace

bool EngTppDictBuilder::Add(std::string key, char class_letter, std::string_view value, std::string* error) {
  if (key.empty() || key.size() > kMaxKeyLength || HasBlank(key)) {
    *error = "bad key '" + key + "'";
    return false;
  }
  if (value.empty() || HasBlank(value)) {
    *error = "the value of '" + key + "' must be one word";
    return false;
  }
  // A new key starts with an empty record; a known key gets the new item behind its earlier ones.
  // A G item of value 19 is stored as "G 19", and the next item follows after a blank. Repeated
  // items are not merged.
  std::string& items = values_[key];
  if (!items.empty()) items.push_back(' ');
  items.push_back(class_letter);
  items.push_back(' ');
  items.append(value);
  // The key counts towards the record: Boston with "A 11" makes 6 + 4 + 2 = 12. The test comes
  // after the append, so the long item is already in values_ when this returns false;
  // ParseEngTppText stops there, and WriteEngPreprocessData then writes nothing from the builder.
  if (key.size() + items.size() + 2 > kMaxRecordLength) {
    *error = "the items of '" + key + "' are too long";
    return false;
  }
  return true;
}

bool EngTppDictBuilder::AddWordClass(std::string_view word, std::string_view value, std::string* error) {
  return Add(std::string(word), 'G', value, error);
}

bool EngTppDictBuilder::AddGroupClass(std::string_view group, std::string_view value, std::string* error) {
  if (group.find('-') == std::string_view::npos) {
    *error = "a group '" + std::string(group) + "' joins its words with '-'";
    return false;
  }
  return Add(std::string(group), 'F', value, error);
}

// The number of words picks the stored letter, A for one up to E for five, which keeps cities
// apart from the F of groups and the G of single words. "Salt Lake City" with 1111 becomes the key
// Salt-Lake-City with the item "C 1111"; Winston-Salem is split at its hyphen and gets B.
bool EngTppDictBuilder::AddCity(std::string_view name, std::string_view value, std::string* error) {
  const std::vector<std::string_view> words = CityWords(name);
  if (words.empty() || words.size() > 5) {
    *error = "a city name '" + std::string(name) + "' has one to five words";
    return false;
  }
  std::string key;
  for (const std::string_view word : words) {
    if (!key.empty()) key.push_back('-');
    key.append(word);
  }
  return Add(key, static_cast<char>('A' + words.size() - 1), value, error);
}

std::vector<EngTppEntry> EngTppDictBuilder::Entries() const {
  std::vector<EngTppEntry> entries;
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

bool ParseEngTppText(std::string_view text, EngTppDictBuilder* builder, std::string* error) {
  size_t number = 0;
  for (std::string_view line : Lines(text)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trim(line).empty() || line.front() == '#') continue;
    const size_t first = line.find('\t');
    const size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
    std::string message;
    bool ok = false;
    // The first tab must stand at index 1, which makes the class exactly one character and lets
    // line[0] decide below. A further tab between two parts of the value is refused by Add.
    if (second == std::string_view::npos || first != 1) {
      message = "a line is CLASS<TAB>KEY<TAB>VALUE";
    } else {
      const std::string_view key = Trim(line.substr(first + 1, second - first - 1));
      const std::string_view value = Trim(line.substr(second + 1));
      switch (line[0]) {
        case 'G': ok = builder->AddWordClass(key, value, &message); break;
        case 'F': ok = builder->AddGroupClass(key, value, &message); break;
        case 'C': ok = builder->AddCity(key, value, &message); break;
        default: message = "the class is G, F or C"; break;
      }
    }
    if (!ok) {
      *error = "line " + std::to_string(number) + ": " + message;
      return false;
    }
  }
  return true;
}

bool WriteEngPreprocessData(const std::string& folder, const EngPreprocessData& data, std::string* error,
                            const EngPhoneScheme& scheme) {
  EngTppDictBuilder builder;
  if (!ParseEngTppText(data.dictionary, &builder, error)) return false;
  const std::vector<EngTppEntry> entries = builder.Entries();
  if (entries.empty()) {
    *error = "the preprocessing dictionary holds no entry";
    return false;
  }
  if (!WriteEngTppDict(folder, entries, error, scheme)) return false;

  struct TextDict {
    const char* name;
    const std::string& text;
    bool keyed;
    bool (*value_ok)(std::string_view);
  };
  const TextDict dicts[] = {
      {"streeta_sort.txt2", data.street_abbr, true, AnyValue}, {"streetf_sort.txt2", data.street_full, false, nullptr},
      {"citya_sort.txt2", data.city_names, true, AnyValue},    {"sbdw_sort.txt2", data.sbd_classes, true, ClassNumber},
      {"abbrh_sort.txt2", data.abbr_first, true, CaseRule},    {"abbrt_sort.txt2", data.abbr_second, true, CaseRule},
      {"abbrc_sort.txt2", data.abbr_third, true, CaseRule},
  };
  const TextFileOptions counted = CountedListOptions();
  const std::filesystem::path base(folder);
  for (const TextDict& dict : dicts) {
    // The word list has a null value_ok, so the pointer is tested before it is called; CheckLines
    // does not ask about values when `keyed` is false.
    const auto ok = [&](std::string_view value) { return dict.value_ok == nullptr || dict.value_ok(value); };
    if (!CheckLines(dict.text, dict.name, dict.keyed, ok, error)) return false;
    const std::string sorted = SortDictLinesCaseInsensitive(dict.text);
    if (sorted.empty()) {
      *error = std::string(dict.name) + " holds no entry";
      return false;
    }
    const std::string message = WriteTextFile((base / dict.name).string(), sorted, counted);
    if (!message.empty()) {
      *error = message;
      return false;
    }
  }
  TreeFileRecord tree;
  // The tree is parsed here only to be checked, as WriteTreeFile takes the text itself. Exactly
  // one tree is allowed, and its features run from 0 to 15, so a node asking for 16 stops the work
  // before sbd.tree3 is written.
  if (!ParseTreeText(data.sbd_tree, &tree, error)) return false;
  if (tree.multiple || tree.trees.size() != 1) {
    *error = "sbd.tree3 holds one tree";
    return false;
  }
  for (const TreeNodeRecord& node : tree.trees[0].nodes) {
    if (node.feature >= kSbdFeatureCount) {
      *error = "sbd.tree3 asks for feature " + std::to_string(node.feature) + " of 16";
      return false;
    }
  }
  return WriteTreeFile(data.sbd_tree, (base / "sbd.tree3").string(), error);
}

}  // namespace qx::tools
