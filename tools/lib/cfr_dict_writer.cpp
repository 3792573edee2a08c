/*
 * Turns the text form of dictionary entries into the stored pronunciation database, and a word
 * list into its file with a check trailer. Each line is parsed into a CfrDictEntry, which is later
 * encoded as a flag byte plus items and filed under its converted key. Parsing checks the fields
 * and phone names; the limits of the stored form, such as reserved flag bits and length, are
 * checked only on encoding. Failures return false with a message in the caller's error string.
 */
#include "lib/cfr_dict_writer.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/common/phone_set.h"
#include "lib/eng_dict_writer.h"
#include "lib/hash_db_builder.h"
#include "lib/source_lines.h"
#include "lib/data_seal.h"
#include "lib/tool_files.h"

namespace qx::tools {

const HashDbFileNames kCfrDictFiles = {"cfrttsdict", "hashidx", "hashcont", "hashparams"};

namespace {

// Counts the flag byte too, so at most 198 bytes are left for the items.
constexpr size_t kMaxValue = 199;
// The writer sets these flag bits itself.
constexpr uint8_t kItemFlags = cfr::kValueFrenchPron | cfr::kValueEnglishPron | cfr::kValueClass1 | cfr::kValueClass2;

// Splits at runs of blanks and tabs. Each pass trims first, so an empty word arises only when
// nothing but blanks is left; it is then the last one and is dropped.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    text = Trim(text);
    const size_t blank = text.find_first_of(" \t");
    words.push_back(text.substr(0, blank));
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank);
  }
  if (!words.empty() && words.back().empty()) words.pop_back();
  return words;
}

bool ParseByte(std::string_view text, uint8_t* out) {
  const std::string number(text);
  char* stop = nullptr;
  // Base 0 takes decimal, 0x hexadecimal and leading-zero octal, so "010" gives 8. An empty
  // number, trailing characters or a value over 255 fail and leave *out untouched.
  const unsigned long value = std::strtoul(number.c_str(), &stop, 0);
  if (number.empty() || *stop != '\0' || value > 255) return false;
  *out = static_cast<uint8_t>(value);
  return true;
}

// The first item follows the flag byte; every further one gets the item mark
// and its marker.
void AppendItem(std::string* body, uint8_t marker, uint8_t byte, bool first) {
  // The flag bits tell which items are present, so the first needs no marker. With class bytes 2
  // and 8 and no phones, the body is 2, item mark, class 2 marker, 8.
  if (!first) {
    body->push_back(static_cast<char>(cfr::kValueItemMark));
    body->push_back(static_cast<char>(marker));
  }
  body->push_back(static_cast<char>(byte));
}

}  // namespace

bool EncodeCfrDictValue(const CfrDictEntry& entry, std::string* value, std::string* error) {
  value->clear();
  // These bits announce items in the body, so one passed in by the caller could promise an item
  // that is not there.
  if ((entry.flags & kItemFlags) != 0) {
    *error = entry.word + ": flags 1, 8, 16 and 32 are set by the writer";
    return false;
  }
  std::string body;
  uint8_t flag = entry.flags;
  if (!entry.phones.empty()) {
    if (entry.english) {
      // The packed form writes the English link; the French reader expands
      // it to the French hyphen link.
      std::vector<uint8_t> english(entry.phones);
      for (uint8_t& code : english) {
        if (code == cfr::kPronHyphenLink) code = eng::kPronLink;
      }
      if (!CompressPron(english, &body, error)) {
        *error = entry.word + ": " + *error;
        return false;
      }
      flag |= cfr::kValueEnglishPron;
    } else {
      for (const uint8_t code : entry.phones) {
        // A code equal to the item mark would read as the start of the next item.
        if (code == 0 || code == cfr::kValueItemMark) {
          *error = entry.word + ": phone code " + std::to_string(code) + " cannot be stored";
          return false;
        }
      }
      body.assign(entry.phones.begin(), entry.phones.end());
      flag |= cfr::kValueFrenchPron;
    }
  }
  if (entry.class1 != 0) {
    AppendItem(&body, cfr::kValueClass1, entry.class1, body.empty());
    flag |= cfr::kValueClass1;
  }
  if (entry.class2 != 0) {
    AppendItem(&body, cfr::kValueClass2, entry.class2, body.empty());
    flag |= cfr::kValueClass2;
  }
  // No flag bit announces this reading, so it gets mark and marker even in an empty body, and an
  // entry with nothing else is refused below. The marker's value also tells whose reading it is
  // and whether it is a name ending.
  if (!entry.english_reading.empty()) {
    body.push_back(static_cast<char>(cfr::kValueItemMark));
    body.push_back(static_cast<char>(cfr::kValueEnglishReading + entry.english_name +
                                     (entry.name_ending ? cfr::kEnglishNamePiece : 0)));
    for (const uint8_t code : entry.english_reading) {
      if (code == 0 || code == cfr::kValueItemMark) {
        *error = entry.word + ": phone code " + std::to_string(code) + " cannot be stored";
        return false;
      }
      body.push_back(static_cast<char>(code));
    }
  }
  if (flag == 0) {
    *error = entry.word + ": an entry needs a pronunciation, a class byte or a flag";
    return false;
  }
  // With class1=2, three French phones and an English reading of three, the value is 1 flag byte,
  // 3 codes, 3 bytes for the class item and 5 for the reading: 12 in all.
  value->push_back(static_cast<char>(flag));
  *value += body;
  if (value->size() > kMaxValue) {
    *error = entry.word + ": the value is longer than 199 bytes";
    return false;
  }
  return true;
}

// Reads left to right: number fields in any order, then an optional "en", then phones. A number
// field placed after any of the others is looked up as a phone name.
bool ParseCfrDictLine(std::string_view line, CfrDictEntry* entry, std::string* error) {
  *entry = CfrDictEntry{};
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos || tab == 0) {
    *error = "a line needs a word, a TAB and its entry";
    return false;
  }
  entry->word = std::string(line.substr(0, tab));
  std::vector<std::string_view> words = Words(line.substr(tab + 1));
  size_t at = 0;
  for (; at < words.size(); ++at) {
    const std::string_view word = words[at];
    uint8_t* field = nullptr;
    size_t prefix = 0;
    if (word.starts_with("flags=")) {
      field = &entry->flags;
      prefix = 6;
    } else if (word.starts_with("class1=")) {
      field = &entry->class1;
      prefix = 7;
    } else if (word.starts_with("class2=")) {
      field = &entry->class2;
      prefix = 7;
    } else {
      break;
    }
    if (!ParseByte(word.substr(prefix), field)) {
      *error = entry->word + ": bad number in \"" + std::string(word) + "\"";
      return false;
    }
  }
  if (at < words.size() && words[at] == "en") {
    entry->english = true;
    ++at;
  }
  // The list being filled. A reading word such as "english" moves it to the second list once;
  // after that, such words and "ending" are looked up as phone names.
  std::vector<uint8_t>* phones = &entry->phones;
  for (; at < words.size(); ++at) {
    const std::string_view name = words[at];
    if (name == "ending" && phones == &entry->phones) {
      entry->name_ending = true;
      continue;
    }
    if ((name == "english" || name == "surname" || name == "firstname" || name == "wordsurname" ||
         name == "spelling") &&
        phones == &entry->phones) {
      phones = &entry->english_reading;
      entry->english_name = name == "surname"       ? cfr::kEnglishSurname
                            : name == "firstname"   ? cfr::kEnglishFirstName
                            : name == "wordsurname" ? cfr::kEnglishWordSurname
                            : name == "spelling"    ? cfr::kEnglishSpelling
                                                    : 0;
      continue;
    }
    // Only the main pronunciation after "en" uses English codes; the second reading stays in
    // French ones. "-" gets the French link code in both, which the encoder swaps for the English
    // link before packing.
    const bool english_codes = entry->english && phones == &entry->phones;
    uint8_t code = 0;
    if (name == "#") {
      code = cfr::kPronWordBreak;
    } else if (name == "-") {
      code = cfr::kPronHyphenLink;
    } else {
      code = english_codes ? eng::PhoneCodeOf(name) : cfr::PhoneCodeOf(name);
    }
    if (code == 0) {
      *error = entry->word + ": unknown phone \"" + std::string(name) + "\"";
      return false;
    }
    phones->push_back(code);
  }
  return true;
}

bool ParseCfrDictText(std::string_view text, std::vector<CfrDictEntry>* entries, std::string* error) {
  entries->clear();
  return ForEachEntryLine(
      text,
      [entries](std::string_view line, std::string* line_error) {
        CfrDictEntry entry;
        if (!ParseCfrDictLine(line, &entry, line_error)) return false;
        entries->push_back(std::move(entry));
        return true;
      },
      error);
}

// Encodes all entries before the database is built, so a bad entry leaves the folder untouched.
bool WriteCfrPronDict(const std::string& folder, std::span<const CfrDictEntry> entries, std::string* error) {
  std::vector<HashDbEntry> records;
  std::set<std::string> keys;
  for (const CfrDictEntry& entry : entries) {
    std::string value;
    if (!EncodeCfrDictValue(entry, &value, error)) return false;
    char key[kDictStringSize];
    if (cfr::ConvertKeyWord(entry.word.c_str(), key, sizeof key) <= 0) {
      *error = entry.word + ": no key";
      return false;
    }
    // Different words can convert to one key, and a lookup by key could not tell them apart.
    if (!keys.insert(key).second) {
      *error = entry.word + ": another word has the same key";
      return false;
    }
    records.push_back({key, value});
  }
  // The checksum hash: the 32-bit lookup hash gives two keys of the real
  // dictionary's 450,000 the same value under every salt.
  HashDbImage image;
  return BuildHashDb(records, HashDbBuildOptions{.kind = HashDbHashKind::kChecksum}, image, *error) &&
         WriteHashDb(image, folder, kCfrDictFiles, *error);
}

bool WriteCfrWordList(const std::string& folder, std::string_view words, std::string* error) {
  const std::filesystem::path path = std::filesystem::path(folder) / "wab.txt2";
  // The trailer is added after the sort, so that it stays behind the words and belongs to the text
  // as written.
  return WriteWholeFile(path.string(), WithCheckTrailer("wab.txt2", SortDictLinesCaseInsensitive(words)), error);
}

}  // namespace qx::tools
