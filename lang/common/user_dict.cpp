// Loading a user dictionary: the CSV lines checked one by one, pronunciation
// targets converted to phone codes, alias targets read by the language's
// preprocessor and analyser once, duplicate sources dropped, and the two
// tables sorted with their index by source length.
#include "lang/common/user_dict.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/runtime/ascii_db.h"
#include "core/runtime/csv.h"
#include "core/runtime/zr_clib.h"

namespace qx::eng {
namespace {

// Bytes of the buffer the languages' source checks write into.
constexpr size_t kSourceBufferSize = 64;

// An entry read from a line, before it goes into its table.
struct ScratchEntry {
  char case_kind;
  std::string source;
  std::basic_string<uint8_t> target;
};

int32_t CompareSources(const char* a, const char* b, int32_t length, char case_kind) {
  const auto n = static_cast<uint32_t>(length);
  return case_kind == 'I' ? zr_strncasecmp(a, b, n) : zr_strncmp(a, b, n);
}

// Whether x goes before y in the order of the case: by source length, then
// by source text; sources equal in that order put the case-sensitive entry
// first. Case-sensitive sources that are still equal then go in byte order,
// so that equal bytes stand side by side; equal sources keep the order of
// their lines.
bool Before(const char* x, int32_t x_length, char x_case, const char* y, int32_t y_length, char y_case,
            char case_kind) {
  if (x_length != y_length) return x_length < y_length;
  const int32_t order = CompareSources(x, y, x_length, case_kind);
  if (order != 0) return order < 0;
  if (x_case != y_case) return x_case > y_case;  // 'S' before 'I'
  return x_case == 'S' && CompareSources(x, y, x_length, 'S') < 0;
}

// Reads one line into an entry; false when the line fails a check.
bool ReadLine(char* line, CsvParser* parser, UserDictLanguage& language, UserDict* dictionary,
              ScratchEntry* entry) {
  if (parse_csv_string(parser, line, 1) != 1) return false;
  const int32_t fields = CsvParser_GetNfields(parser);
  if (fields < 3 || fields > 4) return false;
  const char* type = CsvParser_GetField(parser, 2);
  if (std::strlen(type) != 1) return false;
  const char kind = static_cast<char>(type[0] & ~0x20);
  if (kind != 'A' && kind != 'P') return false;
  char source[kSourceBufferSize];
  if (language.CheckSource(source, CsvParser_GetField(parser, 0)) <= 0) return false;
  char* target = CsvParser_GetField(parser, 1);

  int32_t check = 0;
  if (kind == 'P') {
    check = language.CheckPron(target);
    if (check < 0 || !language.ConvertPron(target, &entry->target)) return false;
  } else {
    if (!language.StartAlias(dictionary)) return false;
    dictionary->loaded = 0;
    check = language.CheckAlias(target);
    if (check < 0) return false;
    entry->target = language.ReadAlias(target);
    if (entry->target.size() > static_cast<size_t>(kUserDictMaxTarget)) return false;
  }
  entry->case_kind = check == 2 ? 'I' : 'S';
  entry->source = source;
  return true;
}

// A table of the entries of one case, sorted and indexed; null when there
// are none.
EngineMemory<UserDictTable> MakeTable(const std::vector<ScratchEntry>& entries, char case_kind, int32_t* count) {
  *count = 0;
  std::vector<const ScratchEntry*> chosen;
  size_t text_size = 0;
  for (const ScratchEntry& entry : entries) {
    if (entry.case_kind != case_kind) continue;
    chosen.push_back(&entry);
    text_size += entry.source.size() + entry.target.size() + 2;
  }
  if (chosen.empty()) return nullptr;
  EngineMemory<UserDictTable> table = AllocateRecord<UserDictTable>();
  if (table == nullptr) return nullptr;
  table->entries = AllocateZeroed<UserDictEntry>(static_cast<uint32_t>(chosen.size()));
  table->text = AllocateZeroed<char>(static_cast<uint32_t>(text_size));
  if (table->entries == nullptr || table->text == nullptr) return nullptr;
  char* cursor = table->text.get();
  for (size_t i = 0; i < chosen.size(); ++i) {
    UserDictEntry& out = table->entries[i];
    out.case_kind = case_kind;
    out.source_length = static_cast<int32_t>(chosen[i]->source.size());
    out.target_length = static_cast<int32_t>(chosen[i]->target.size());
    out.source = cursor;
    std::memcpy(cursor, chosen[i]->source.data(), chosen[i]->source.size());
    cursor += chosen[i]->source.size() + 1;
    out.target = reinterpret_cast<uint8_t*>(cursor);
    std::memcpy(cursor, chosen[i]->target.data(), chosen[i]->target.size());
    cursor += chosen[i]->target.size() + 1;
  }
  *count = static_cast<int32_t>(chosen.size());
  SortUserDictTable(table.get(), *count, case_kind);
  return table;
}

}  // namespace

int32_t SortUserDictTable(UserDictTable* table, int32_t count, char case_kind) {
  if (table == nullptr || table->entries == nullptr || count < 1) return 0;
  UserDictEntry* const entries = table->entries.get();
  // A stable sort: entries equal in the order keep their line order.
  std::stable_sort(entries, entries + count, [case_kind](const UserDictEntry& x, const UserDictEntry& y) {
    return Before(x.source, x.source_length, x.case_kind, y.source, y.source_length, y.case_kind, case_kind);
  });
  const int32_t longest = entries[count - 1].source_length;
  if (longest < 1) return 0;
  // The index of an earlier sort goes.
  table->longest = longest;
  table->first = AllocateBytes<int32_t>(longest * static_cast<int32_t>(sizeof(int32_t)));
  table->last = AllocateBytes<int32_t>(longest * static_cast<int32_t>(sizeof(int32_t)));
  std::fill(table->first.get(), table->first.get() + longest, -1);
  std::fill(table->last.get(), table->last.get() + longest, -1);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t slot = entries[i].source_length - 1;
    if (slot < 0) continue;
    if (table->first[slot] < 0) table->first[slot] = i;
    table->last[slot] = i;
  }
  return 1;
}

bool LoadUserDict(const char* path, const char* buffer, int32_t size, UserDictLanguage& language,
                  UserDict* dictionary) {
  uint32_t length = 0;
  const EngineMemory<char[]> text(GetAsciiDBText(path, buffer, size, &length));
  if (text == nullptr || length == 0 || length > INT32_MAX) return false;
  if (CsvParser_IsCsv(text.get(), 3, static_cast<int>(length)) == 0) return false;

  dictionary->loaded = -1;
  std::vector<ScratchEntry> entries = ReadCsvLines<ScratchEntry>(
      text.get(), length, [&language, dictionary](char* line, CsvParser* parser, ScratchEntry* entry) {
        return ReadLine(line, parser, language, dictionary, entry);
      });
  if (entries.empty()) return false;

  // Duplicates: of neighbours in case-insensitive order the second goes when
  // both match in their exact case, or when either matches in any case and
  // the two are equal ignoring case. A dropped entry still takes part in the
  // next pair.
  std::stable_sort(entries.begin(), entries.end(), [](const ScratchEntry& x, const ScratchEntry& y) {
    return Before(x.source.c_str(), static_cast<int32_t>(x.source.size()), x.case_kind, y.source.c_str(),
                  static_cast<int32_t>(y.source.size()), y.case_kind, 'I');
  });
  std::vector<bool> dropped(entries.size(), false);
  for (size_t i = 0; i + 1 < entries.size(); ++i) {
    const ScratchEntry& a = entries[i];
    const ScratchEntry& b = entries[i + 1];
    if (a.source.size() != b.source.size()) continue;
    const bool same_bytes = a.source == b.source;
    const bool same_any_case =
        CompareSources(a.source.c_str(), b.source.c_str(), static_cast<int32_t>(a.source.size()), 'I') == 0;
    if ((a.case_kind == 'S' && b.case_kind == 'S' && same_bytes) || (a.case_kind != b.case_kind && same_any_case) ||
        (a.case_kind == 'I' && b.case_kind == 'I' && same_any_case)) {
      dropped[i + 1] = true;
    }
  }
  std::vector<ScratchEntry> kept;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!dropped[i]) kept.push_back(std::move(entries[i]));
  }
  dictionary->cs_table = MakeTable(kept, 'S', &dictionary->cs_count);
  dictionary->ci_table = MakeTable(kept, 'I', &dictionary->ci_count);
  return true;
}

}  // namespace qx::eng
