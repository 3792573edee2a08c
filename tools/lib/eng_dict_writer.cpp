#include "lib/eng_dict_writer.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/runtime/language.h"
#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/dict_key.h"
#include "lang/common/pron_map.h"
#include "lang/eng/analysis/tag_set.h"
#include "lang/common/phone_set.h"
#include "lib/hash_db_builder.h"
#include "lib/source_lines.h"
#include "lib/data_seal.h"
#include "lib/tool_files.h"

namespace qx::tools {
namespace {

constexpr size_t kMaxValue = 199;
constexpr size_t kMaxGroups = 5;
constexpr size_t kMaxGroupHandles = 19;
constexpr uint8_t kOnePron = 1;
constexpr uint8_t kGroups = 2;

// The phones of a map entry.
std::string_view EntryPhones(const EngPhoneScheme& scheme, int entry) {
  const auto& phones = (*scheme.uncomp_map)[static_cast<size_t>(entry)];
  size_t n = 0;
  while (n < phones.size() && phones[n] != 0) ++n;
  return {reinterpret_cast<const char*>(phones.data()), n};
}

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::string_view part : SplitText(text, ' ')) {
    part = Trim(part);
    if (!part.empty()) words.push_back(part);
  }
  return words;
}

int HandleOf(std::string_view tag) {
  for (int handle = 0; handle < eng::ZRTAGSETLEN; ++handle) {
    if (tag == eng::ZRTAGSET[handle]) return handle;
  }
  return -1;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes, std::string* error) {
  return WriteWholeFile(path.string(), WithCheckTrailer(path.string(), bytes), error);
}

void AppendWord(std::string* out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out->push_back(static_cast<char>((value >> shift) & 0xFF));
}

bool WriteDb(const std::string& folder, const std::vector<HashDbEntry>& entries, const HashDbFileNames* names,
             int instance, std::string* error) {
  HashDbImage image;
  if (!BuildHashDb(entries, HashDbBuildOptions{}, image, *error)) return false;
  return WriteHashDb(image, folder, names != nullptr ? *names : CurrentLanguage().hash_dbs[instance], *error);
}

}  // namespace

bool CompressPron(std::span<const uint8_t> phones, std::string* bytes, std::string* error,
                  const EngPhoneScheme& scheme) {
  bytes->clear();
  size_t at = 0;
  while (at < phones.size()) {
    const uint8_t code = phones[at];
    if (code == scheme.word_break || code == scheme.link) {
      bytes->push_back(static_cast<char>(code == scheme.word_break ? scheme.stored_word_break : scheme.stored_link));
      ++at;
      continue;
    }
    if (code < 1 || code > scheme.phones.size()) {
      *error = "phone code " + std::to_string(code) + " cannot be stored";
      return false;
    }
    int best = scheme.first_single_phone - 1 + code;
    size_t best_length = 1;
    for (int entry = 1; entry < scheme.first_single_phone; ++entry) {
      const std::string_view entry_phones = EntryPhones(scheme, entry);
      if (entry_phones.size() > best_length && at + entry_phones.size() <= phones.size() &&
          std::equal(entry_phones.begin(), entry_phones.end(), phones.begin() + static_cast<std::ptrdiff_t>(at),
                     [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; })) {
        best = entry;
        best_length = entry_phones.size();
      }
    }
    bytes->push_back(static_cast<char>(best));
    at += best_length;
  }
  return true;
}

bool EncodeEngDictValue(const EngDictEntry& entry, std::string* value, std::string* error,
                        const EngPhoneScheme& scheme) {
  value->clear();
  if ((entry.flags & (kOnePron | kGroups)) != 0) {
    *error = entry.word + ": flags 1 and 2 are set by the writer";
    return false;
  }
  if (entry.groups.size() > kMaxGroups) {
    *error = entry.word + ": more than five pronunciations";
    return false;
  }
  uint8_t flag = entry.flags;
  std::string body;
  if (entry.groups.size() == 1 && entry.groups[0].handles.empty()) {
    flag |= kOnePron;
    if (!CompressPron(entry.groups[0].phones, &body, error, scheme)) return false;
  } else if (!entry.groups.empty()) {
    flag |= kGroups;
    for (size_t k = 0; k < entry.groups.size(); ++k) {
      const EngPronGroup& group = entry.groups[k];
      if (group.handles.size() > kMaxGroupHandles) {
        *error = entry.word + ": more than 19 parts of speech in a group";
        return false;
      }
      if (k > 0) body.push_back(static_cast<char>(eng::kPronGroupSeparator));
      for (const uint8_t handle : group.handles) {
        if (handle >= eng::ZRTAGSETLEN) {
          *error = entry.word + ": no part-of-speech handle " + std::to_string(handle);
          return false;
        }
        body.push_back(static_cast<char>(handle + 1));
      }
      body.push_back('|');
      std::string stored;
      if (!CompressPron(group.phones, &stored, error, scheme)) return false;
      body += stored;
    }
  }
  if (flag == 0) {
    *error = entry.word + ": an entry needs a pronunciation or a flag";
    return false;
  }
  value->push_back(static_cast<char>(flag));
  *value += body;
  if (value->size() > kMaxValue) {
    *error = entry.word + ": the value is longer than 199 bytes";
    return false;
  }
  return true;
}

bool ParsePhones(std::string_view names, std::vector<uint8_t>* phones, std::string* error,
                 const EngPhoneScheme& scheme) {
  phones->clear();
  for (const std::string_view name : Words(names)) {
    if (name == "#") {
      phones->push_back(scheme.word_break);
    } else if (name == "-") {
      phones->push_back(scheme.link);
    } else if (const uint8_t code = scheme.code_of(name); code != 0) {
      phones->push_back(code);
    } else {
      *error = "unknown phone \"" + std::string(name) + "\"";
      return false;
    }
  }
  return true;
}

bool ParseEngDictLine(std::string_view line, EngDictEntry* entry, std::string* error,
                      const EngPhoneScheme& scheme) {
  *entry = EngDictEntry{};
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos || tab == 0) {
    *error = "a line needs a word, a TAB and its entry";
    return false;
  }
  entry->word = std::string(line.substr(0, tab));
  std::string_view rest = Trim(line.substr(tab + 1));
  if (rest.starts_with("flags=")) {
    const size_t end = std::min(rest.find(' '), rest.size());
    const std::string number(rest.substr(6, end - 6));
    char* stop = nullptr;
    const unsigned long flags = std::strtoul(number.c_str(), &stop, 0);
    if (number.empty() || *stop != '\0' || flags > 255) {
      *error = entry->word + ": bad flags \"" + number + "\"";
      return false;
    }
    entry->flags = static_cast<uint8_t>(flags);
    rest = Trim(rest.substr(end));
  }
  if (rest.empty()) return true;
  for (const std::string_view group_text : SplitText(rest, ';')) {
    EngPronGroup group;
    std::string_view phones = group_text;
    const size_t colon = group_text.find(':');
    if (colon != std::string_view::npos) {
      for (const std::string_view tag : Words(group_text.substr(0, colon))) {
        const int handle = HandleOf(tag);
        if (handle < 0) {
          *error = entry->word + ": unknown part of speech \"" + std::string(tag) + "\"";
          return false;
        }
        group.handles.push_back(static_cast<uint8_t>(handle));
      }
      phones = group_text.substr(colon + 1);
    }
    if (!ParsePhones(phones, &group.phones, error, scheme)) {
      *error = entry->word + ": " + *error;
      return false;
    }
    entry->groups.push_back(std::move(group));
  }
  return true;
}

bool ParseEngDictText(std::string_view text, std::vector<EngDictEntry>* entries, std::string* error,
                      const EngPhoneScheme& scheme) {
  entries->clear();
  return ForEachEntryLine(
      text,
      [entries, &scheme](std::string_view line, std::string* line_error) {
        EngDictEntry entry;
        if (!ParseEngDictLine(line, &entry, line_error, scheme)) return false;
        entries->push_back(std::move(entry));
        return true;
      },
      error);
}

bool WriteEngPronDict(const std::string& folder, std::span<const EngDictEntry> entries, std::string* error,
                      const EngPhoneScheme& scheme) {
  std::vector<HashDbEntry> records;
  for (const EngDictEntry& entry : entries) {
    std::string value;
    if (!EncodeEngDictValue(entry, &value, error, scheme)) return false;
    records.push_back({eng::DictKeyForm(entry.word), value});
  }
  return WriteDb(folder, records, scheme.pron_dict, 0, error);
}

bool ParseExceptionText(std::string_view text, std::vector<EngExceptionEntry>* entries, std::string* error,
                        const EngPhoneScheme& scheme) {
  entries->clear();
  return ForEachEntryLine(
      text,
      [entries, &scheme](std::string_view line, std::string* line_error) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0) {
          *line_error = "a line needs a key, a TAB and its phones";
          return false;
        }
        EngExceptionEntry entry{std::string(line.substr(0, tab)), {}};
        if (!ParsePhones(line.substr(tab + 1), &entry.phones, line_error, scheme)) return false;
        entries->push_back(std::move(entry));
        return true;
      },
      error);
}

bool EncodeExceptDict(std::span<const EngExceptionEntry> entries, std::string* bytes, std::string* error) {
  bytes->clear();
  std::map<uint32_t, std::map<std::string, std::string>> groups;
  for (const EngExceptionEntry& entry : entries) {
    if (entry.key.empty() || entry.phones.empty()) {
      *error = "an exception needs a key and phones";
      return false;
    }
    const auto words = static_cast<uint32_t>(std::count(entry.key.begin(), entry.key.end(), '-') + 1);
    const std::string key = eng::DictKeyForm(entry.key);
    const std::string value(entry.phones.begin(), entry.phones.end());
    if (value.find('\0') != std::string::npos) {
      *error = entry.key + ": a phone code 0";
      return false;
    }
    if (!groups[words].emplace(key, value).second) {
      *error = entry.key + ": given twice";
      return false;
    }
  }
  if (groups.empty()) {
    *error = "no exceptions";
    return false;
  }
  AppendWord(bytes, groups.begin()->first);
  AppendWord(bytes, groups.rbegin()->first);
  // std::map orders keys as unsigned bytes, the order the reader searches.
  for (const auto& [number, group] : groups) {
    AppendWord(bytes, number);
    AppendWord(bytes, static_cast<uint32_t>(group.size()));
    for (const auto& [key, value] : group) {
      AppendWord(bytes, static_cast<uint32_t>(key.size()));
      AppendWord(bytes, static_cast<uint32_t>(value.size()));
      *bytes += key;
      *bytes += value;
    }
  }
  return true;
}

bool WriteExceptDict(const std::string& folder, std::span<const EngExceptionEntry> entries, std::string* error) {
  std::string bytes;
  return EncodeExceptDict(entries, &bytes, error) &&
         WriteFile(std::filesystem::path(folder) / "exceptdict", bytes, error);
}

bool WriteEngTppDict(const std::string& folder, std::span<const EngTppEntry> entries, std::string* error,
                     const EngPhoneScheme& scheme) {
  std::vector<HashDbEntry> records;
  for (const EngTppEntry& entry : entries) records.push_back({eng::DictKeyForm(entry.word), entry.value});
  return WriteDb(folder, records, scheme.tpp_dict, 1, error);
}

std::string SortDictLinesCaseInsensitive(std::string_view text) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitText(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!Trim(line).empty()) lines.emplace_back(line);
  }
  auto key = [](const std::string& line) { return line.substr(0, line.find('|')); };
  std::stable_sort(lines.begin(), lines.end(),
                   [&](const std::string& a, const std::string& b) { return zr_strcasecmp(key(a).c_str(), key(b).c_str()) < 0; });
  std::string sorted;
  for (const std::string& line : lines) sorted += line + "\n";
  return sorted;
}

}  // namespace qx::tools
