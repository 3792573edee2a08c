// Loading a user dictionary: the CSV lines checked one by one, pronunciation
// targets converted to phone codes, alias targets read by the preprocessor
// and the analyser once, duplicate sources dropped, and the two tables
// sorted with their index by source length.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime/ascii_db.h"
#include "core/runtime/csv.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/zr_clib.h"
#include "lang/eng/preprocess/preprocessor.h"
#include "lang/eng/preprocess/tpp_records.h"
#include "lang/eng/preprocess/user_dict.h"
#include "lang/eng/preprocess/user_dict_checks.h"

namespace qx::eng {
namespace {

// An entry read from a line, before it goes into its table.
struct ScratchEntry {
  char case_kind;
  std::string source;
  std::basic_string<uint8_t> target;
};

// The order of the tables: by source length, then by source text (byte
// order for 'S', case-insensitive for 'I'); sources equal in that order put
// the case-sensitive entry first.
int32_t CompareSources(const char* a, const char* b, int32_t length, char case_kind) {
  const auto n = static_cast<uint32_t>(length);
  return case_kind == 'I' ? zr_strncasecmp(a, b, n) : zr_strncmp(a, b, n);
}

// Whether x goes before y in the order of the case. Case-sensitive sources
// that are still equal then go in byte order, so that equal bytes stand side
// by side; equal sources keep the order of their lines.
bool Before(const char* x, int32_t x_length, char x_case, const char* y, int32_t y_length, char y_case,
            char case_kind) {
  if (x_length != y_length) return x_length < y_length;
  const int32_t order = CompareSources(x, y, x_length, case_kind);
  if (order != 0) return order < 0;
  if (x_case != y_case) return x_case > y_case;  // 'S' before 'I'
  return x_case == 'S' && CompareSources(x, y, x_length, 'S') < 0;
}

char* CopyBytes(const void* data, size_t length) {
  auto* copy = static_cast<char*>(ExternMalloc(static_cast<int32_t>(length + 1)));
  std::memcpy(copy, data, length);
  copy[length] = '\0';
  return copy;
}

// The alias reader's words' pronunciations joined by the inventory's alias
// separator ("\" in US English).
std::basic_string<uint8_t> AliasTarget(const EngTPPSent* sentence) {
  std::basic_string<uint8_t> target;
  const uint8_t separator = EnglishPhones().alias_separator;
  for (int32_t i = 0; i < sentence->word_count; ++i) {
    if (i > 0) target += separator;
    const uint8_t* pron = sentence->words[i].pron;
    target.append(pron, strnlen(reinterpret_cast<const char*>(pron), kTppPronSize - 1));
  }
  return target;
}

// The loader's own sentence for alias targets, made at the first alias line.
using ScratchSentence = RecordOwner<EngTPPSent, &FreeEngTPPSent>;

// Reads one line into an entry; false when the line fails a check.
bool ReadLine(char* line, CsvParser* parser, EngTPPUserDict* dictionary, ScratchSentence* scratch,
              ScratchEntry* entry) {
  if (parse_csv_string(parser, line, 1) != 1) return false;
  const int32_t fields = CsvParser_GetNfields(parser);
  if (fields < 3 || fields > 4) return false;
  const char* type = CsvParser_GetField(parser, 2);
  if (std::strlen(type) != 1) return false;
  const char kind = static_cast<char>(type[0] & ~0x20);
  if (kind != 'A' && kind != 'P') return false;
  char source[kCheckSourceSize];
  if (CheckSource(source, CsvParser_GetField(parser, 0)) <= 0) return false;
  char* target = CsvParser_GetField(parser, 1);

  int32_t check = 0;
  if (kind == 'P') {
    check = EnglishPhones().check_pron_string(target);
    if (check < 0) return false;
    uint8_t codes[kPronStringSize];
    // A pronunciation goes into one word's field, word breaks included.
    if (EnglishPhones().convert_pron_string(codes, target) == 0 || std::strlen(reinterpret_cast<char*>(codes)) > kPronMaxCodes) {
      return false;
    }
    entry->target = codes;
  } else {
    if (*scratch == nullptr) {
      scratch->reset(CreateEngTPPSent());
      EngTPP_AttachUserDict(scratch->get(), dictionary);
      scratch->get()->reads_alias_targets = 1;
      dictionary->loaded = 0;
    } else {
      InitSent(scratch->get());
    }
    check = CheckTargetString(target);
    if (check < 0) return false;
    EngTPP_TextPreprocessing(target, scratch->get());
    entry->target = AliasTarget(scratch->get());
    if (entry->target.size() > static_cast<size_t>(kUserDictMaxTarget)) return false;
  }
  entry->case_kind = check == kCheckValidAnyCase ? 'I' : 'S';
  entry->source = source;
  return true;
}

// A table of the entries of one case, sorted and indexed.
EngTPPUserDictTable* MakeTable(const std::vector<ScratchEntry>& entries, char case_kind) {
  std::vector<const ScratchEntry*> chosen;
  for (const ScratchEntry& entry : entries) {
    if (entry.case_kind == case_kind) chosen.push_back(&entry);
  }
  if (chosen.empty()) return nullptr;
  EngineMemory<EngTPPUserDictTable> owner = AllocateRecord<EngTPPUserDictTable>();
  EngineMemory<EngTPPUserDictEntry[]> rows = AllocateZeroed<EngTPPUserDictEntry>(static_cast<uint32_t>(chosen.size()));
  if (owner == nullptr || rows == nullptr) return nullptr;
  EngTPPUserDictTable* const table = owner.release();
  table->entries = rows.release();
  for (size_t i = 0; i < chosen.size(); ++i) {
    EngTPPUserDictEntry& out = table->entries[i];
    out.case_kind = case_kind;
    out.source_length = static_cast<int32_t>(chosen[i]->source.size());
    out.target_length = static_cast<int32_t>(chosen[i]->target.size());
    out.source = CopyBytes(chosen[i]->source.data(), chosen[i]->source.size());
    out.target = reinterpret_cast<uint8_t*>(CopyBytes(chosen[i]->target.data(), chosen[i]->target.size()));
  }
  EngTPP_Sort_UserDict(table, static_cast<int32_t>(chosen.size()), case_kind);
  return table;
}

void FreeTable(EngTPPUserDictTable* table, int32_t count) {
  if (table == nullptr) return;
  // The table keeps raw pointers: its free routine is where they go.
  for (int32_t i = 0; i < count && table->entries != nullptr; ++i) {
    ExternFree(table->entries[i].source);
    ExternFree(table->entries[i].target);
  }
  ExternFree(table->entries);
  ExternFree(table->first);
  ExternFree(table->last);
  ExternFree(table);
}

}  // namespace

int32_t EngTPP_Sort_UserDict(EngTPPUserDictTable* table, int32_t count, char case_kind) {
  if (table == nullptr || count < 1) return 0;
  std::vector<EngTPPUserDictEntry> entries(table->entries, table->entries + count);
  std::stable_sort(entries.begin(), entries.end(), [&](const EngTPPUserDictEntry& x, const EngTPPUserDictEntry& y) {
    return Before(x.source, x.source_length, x.case_kind, y.source, y.source_length, y.case_kind, case_kind);
  });
  std::copy(entries.begin(), entries.end(), table->entries);
  const int32_t longest = entries.back().source_length;
  // The index of an earlier sort goes.
  const EngineMemory<int32_t[]> old_first(table->first);
  const EngineMemory<int32_t[]> old_last(table->last);
  table->longest = longest;
  table->first = static_cast<int32_t*>(ExternMalloc(longest * static_cast<int32_t>(sizeof(int32_t))));
  table->last = static_cast<int32_t*>(ExternMalloc(longest * static_cast<int32_t>(sizeof(int32_t))));
  std::fill(table->first, table->first + longest, -1);
  std::fill(table->last, table->last + longest, -1);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t slot = entries[static_cast<size_t>(i)].source_length - 1;
    if (slot < 0) continue;
    if (table->first[slot] < 0) table->first[slot] = i;
    table->last[slot] = i;
  }
  return 1;
}

EngTPPUserDict* EngTPP_Load_UserDict(const char* path, const char* buffer, int32_t size) {
  uint32_t length = 0;
  EngineMemory<char[]> text(GetAsciiDBText(path, buffer, size, &length));
  if (text == nullptr || length == 0 || length > INT32_MAX) return nullptr;
  if (CsvParser_IsCsv(text.get(), 3, static_cast<int>(length)) == 0) return nullptr;

  EngineMemory<EngTPPUserDict> owner = AllocateRecord<EngTPPUserDict>();
  if (owner == nullptr) return nullptr;
  EngTPPUserDict* const dictionary = owner.get();
  dictionary->loaded = -1;
  ScratchSentence sentence;
  std::vector<ScratchEntry> entries = ReadCsvLines<ScratchEntry>(
      text.get(), length, [dictionary, &sentence](char* line, CsvParser* parser, ScratchEntry* entry) {
        return ReadLine(line, parser, dictionary, &sentence, entry);
      });
  if (entries.empty()) return nullptr;

  // Duplicates: of neighbours in case-insensitive order the second goes when
  // both match in their exact case, or when either matches in any case and
  // the two are equal ignoring case.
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
  dictionary->cs_table = MakeTable(kept, 'S');
  dictionary->ci_table = MakeTable(kept, 'I');
  for (const ScratchEntry& entry : kept) {
    if (entry.case_kind == 'S') {
      ++dictionary->cs_count;
    } else {
      ++dictionary->ci_count;
    }
  }
  return owner.release();
}

void EngTPP_Unload_UserDict(EngTPPUserDict* dictionary) {
  if (dictionary == nullptr) return;
  FreeTable(dictionary->cs_table, dictionary->cs_count);
  FreeTable(dictionary->ci_table, dictionary->ci_count);
  ExternFree(dictionary);  // the record's free routine
}

}  // namespace qx::eng
