#include "lang/cfr/preprocess/user_dict.h"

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
#include "lang/cfr/preprocess/preprocessor.h"
#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_record.h"

namespace qx::cfr {

namespace {

// The mark between the pronunciations of an alias's words.
constexpr uint8_t kAliasWordMark = 'h';
// The text written for a source too long for a word's text field.
constexpr char kLongSourceText[] = "source";

struct WorkEntry {
  char kind;
  std::string source;
  std::basic_string<uint8_t> target;
};

int32_t CompareSources(const char* a, const char* b, int32_t length, int32_t case_letter) {
  const auto n = static_cast<uint32_t>(length);
  return case_letter == 'I' ? zr_strncasecmp(a, b, n) : zr_strncmp(a, b, n);
}

// The order of a table: source length, then source text in the table's
// case; of equal sources the larger kind ('S' before 'I') first. Entries
// equal in all of these keep the order of their lines.
bool Before(const char* x, int32_t x_length, char x_kind, const char* y, int32_t y_length, char y_kind,
            int32_t case_letter) {
  if (x_length != y_length) return x_length < y_length;
  const int32_t order = CompareSources(x, y, x_length, case_letter);
  if (order != 0) return order < 0;
  return x_kind > y_kind;
}

char* CopyBytes(const void* data, size_t length) {
  auto* copy = static_cast<char*>(ExternMalloc(static_cast<int32_t>(length + 1)));
  std::memcpy(copy, data, length);
  copy[length] = '\0';
  return copy;
}

// The loader's own sentence for alias targets, made at the first alias line.
using ScratchSentence = RecordOwner<CFrTPPSent, &FreeCFrTPPSent>;

bool ReadLine(char* line, CsvParser* parser, CFrTPPUserDict* dictionary, ScratchSentence* scratch, WorkEntry* entry) {
  if (parse_csv_string(parser, line, 1) != 1) return false;
  const int32_t fields = CsvParser_GetNfields(parser);
  if (fields < 3 || fields > 4) return false;
  const char* type = CsvParser_GetField(parser, 2);
  if (std::strlen(type) != 1) return false;
  const char kind = static_cast<char>(type[0] & ~0x20);
  if (kind != 'A' && kind != 'P') return false;
  char source[64];
  if (CheckSource(source, CsvParser_GetField(parser, 0)) <= 0) return false;
  char* target = CsvParser_GetField(parser, 1);
  int32_t check = 0;
  if (kind == 'P') {
    check = CheckPronString(target);
    if (check < 0) return false;
    uint8_t codes[kCfrPronSize];
    if (ConvertPronString(codes, target) == 0) return false;
    entry->target = codes;
  } else {
    if (*scratch == nullptr) {
      scratch->reset(CreateCFrTPPSent());
      if (*scratch == nullptr) return false;
      (*scratch)->user_dict = dictionary;
      (*scratch)->reads_alias_targets = 1;
      dictionary->loaded = 0;
    } else {
      InitSent(scratch->get());
      (*scratch)->consumed = 0;
    }
    check = CheckTargetString(target);
    if (check < 0) return false;
    CFrTPP_TextPreprocessing(target, scratch->get());
    const CFrTPPSent* sentence = scratch->get();
    std::basic_string<uint8_t> joined;
    for (int32_t w = 0; w < sentence->word_count; ++w) {
      if (w > 0) joined += kAliasWordMark;
      const uint8_t* pron = sentence->words[w].pron;
      joined.append(pron, strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength));
    }
    if (joined.size() > static_cast<size_t>(kMaxAliasTarget)) return false;
    entry->target = joined;
  }
  entry->kind = check == 2 ? 'I' : 'S';
  entry->source = source;
  return true;
}

void FreeTable(CFrTPPUserDictTable* table, int32_t count) {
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

CFrTPPUserDictTable* MakeTable(const std::vector<WorkEntry>& entries, char kind, int32_t* count) {
  *count = 0;
  std::vector<const WorkEntry*> chosen;
  for (const WorkEntry& entry : entries) {
    if (entry.kind == kind) chosen.push_back(&entry);
  }
  if (chosen.empty()) return nullptr;
  EngineMemory<CFrTPPUserDictTable> owner = AllocateRecord<CFrTPPUserDictTable>();
  EngineMemory<CFrTPPUserDictEntry[]> rows = AllocateZeroed<CFrTPPUserDictEntry>(static_cast<uint32_t>(chosen.size()));
  if (owner == nullptr || rows == nullptr) return nullptr;
  CFrTPPUserDictTable* const table = owner.release();
  table->entries = rows.release();
  for (size_t i = 0; i < chosen.size(); ++i) {
    CFrTPPUserDictEntry& out = table->entries[i];
    out.kind = kind;
    out.source_length = static_cast<int32_t>(chosen[i]->source.size());
    out.target_length = static_cast<int32_t>(chosen[i]->target.size());
    out.source = CopyBytes(chosen[i]->source.data(), chosen[i]->source.size());
    out.target = reinterpret_cast<uint8_t*>(CopyBytes(chosen[i]->target.data(), chosen[i]->target.size()));
  }
  *count = static_cast<int32_t>(chosen.size());
  CFrTPP_Sort_UserDict(table, *count, kind == 'I' ? 'I' : 'S');
  return table;
}

const CFrTPPUserDictTable* TableOf(const CFrTPPUserDict* dictionary, bool case_sensitive, int32_t* count) {
  if (dictionary == nullptr) return nullptr;
  *count = case_sensitive ? dictionary->cs_count : dictionary->ci_count;
  return case_sensitive ? dictionary->cs_table : dictionary->ci_table;
}

int32_t Search(const CFrTPPUserDict* dictionary, const char* text, int16_t end_offset, bool case_sensitive) {
  int32_t count = 0;
  const CFrTPPUserDictTable* table = TableOf(dictionary, case_sensitive, &count);
  if (table == nullptr || count < 1 || text == nullptr) return -1;
  const int32_t case_letter = case_sensitive ? 'S' : 'I';
  const auto text_length = static_cast<int32_t>(strnlen(text, 64));
  for (int32_t length = std::min(table->longest, text_length); length >= 1; --length) {
    int32_t low = table->first[length - 1];
    int32_t high = table->last[length - 1];
    if (low < 0 || high < 0) continue;
    const auto matches = [&](int32_t index) {
      return CompareSources(table->entries[index].source, text, length, case_letter) == 0 &&
             IsTokenBoundary4UserDic(text, length, end_offset, dictionary) == 1;
    };
    if (matches(low)) return low;
    if (matches(high)) return high;
    while (high - low > 1) {
      const int32_t middle = low + (high - low) / 2;
      const int32_t order = CompareSources(text, table->entries[middle].source, length, case_letter);
      if (order == 0 && IsTokenBoundary4UserDic(text, length, end_offset, dictionary) == 1) return middle;
      if (order < 0) {
        high = middle;
      } else {
        low = middle;
      }
    }
  }
  return -1;
}

}  // namespace

int32_t CFrTPP_Sort_UserDict(CFrTPPUserDictTable* table, int32_t count, int32_t case_letter) {
  if (table == nullptr || table->entries == nullptr || count < 1) return 0;
  // A stable n log n sort: entries equal in the order keep their line order.
  std::stable_sort(table->entries, table->entries + count,
                   [case_letter](const CFrTPPUserDictEntry& x, const CFrTPPUserDictEntry& y) {
                     return Before(x.source, x.source_length, x.kind, y.source, y.source_length, y.kind, case_letter);
                   });
  const int32_t longest = table->entries[count - 1].source_length;
  if (longest < 1) return 0;
  // The index of an earlier sort goes.
  const EngineMemory<int32_t[]> old_first(table->first);
  const EngineMemory<int32_t[]> old_last(table->last);
  table->longest = longest;
  table->first = static_cast<int32_t*>(ExternMalloc(longest * static_cast<int32_t>(sizeof(int32_t))));
  table->last = static_cast<int32_t*>(ExternMalloc(longest * static_cast<int32_t>(sizeof(int32_t))));
  std::fill(table->first, table->first + longest, -1);
  std::fill(table->last, table->last + longest, -1);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t slot = table->entries[i].source_length - 1;
    if (slot < 0) continue;
    if (table->first[slot] < 0) table->first[slot] = i;
    table->last[slot] = i;
  }
  return 1;
}

int32_t IsTokenBoundary4UserDic(const char* text, int32_t length, int16_t /*end_offset*/,
                                const CFrTPPUserDict* /*dictionary*/) {
  if (text == nullptr || length < 1) return 0;
  const char after = text[length];
  if (after == ' ' || after == '\t' || after == '\n' || after == '\r') return 1;
  int32_t scanned = 0;
  CFrTPPToken token{};
  while (scanned < length) {
    token = CFrTPPToken{};
    const uint32_t used = GetEojeolSameType(&token, text + scanned, static_cast<uint32_t>(scanned), kModePlain);
    if (used == 0 || token.type == kTokenEnd || token.length == 0) return 1;
    if (scanned + static_cast<int32_t>(used) > length) break;
    scanned += static_cast<int32_t>(used);
  }
  if (scanned == length) return 1;
  // The match ends inside token X at `inside` characters from its start.
  const int32_t inside = length - static_cast<int32_t>(token.start);
  const auto* x = reinterpret_cast<const uint8_t*>(token.text);
  for (const char sign : {'.', '-'}) {
    const char* first = std::strchr(token.text + 1, sign);
    if (first != nullptr && first - token.text == inside && first[1] != '\0') {
      const auto next = x[first - token.text + 1];
      if ((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') || next >= 0xC0) return 1;
    }
  }
  return 0;
}

int32_t CFrTPP_Search_UserDict_CS(const CFrTPPUserDict* dictionary, const char* text, int16_t end_offset) {
  return Search(dictionary, text, end_offset, true);
}

int32_t CFrTPP_Search_UserDict_CI(const CFrTPPUserDict* dictionary, const char* text, int16_t end_offset) {
  return Search(dictionary, text, end_offset, false);
}

int32_t UserDictEntryStartsAt(const CFrTPPUserDict* dictionary, const char* text) {
  if (dictionary == nullptr) return 0;
  return CFrTPP_Search_UserDict_CS(dictionary, text, 0) >= 0 || CFrTPP_Search_UserDict_CI(dictionary, text, 0) >= 0
             ? 1
             : 0;
}

int32_t CFrTPP_IsUserDic(CFrTPPSent* record, const char* text, uint32_t offset, int16_t end_offset) {
  if (record == nullptr || text == nullptr) return -1;
  const CFrTPPUserDict* dictionary = record->user_dict;
  if (dictionary == nullptr || (dictionary->cs_count == 0 && dictionary->ci_count == 0)) return -1;
  uint32_t blanks = 0;
  while (text[blanks] == ' ' || text[blanks] == '\t' || text[blanks] == '\n' || text[blanks] == '\r') ++blanks;
  const char* at = text + blanks;
  const CFrTPPUserDictEntry* entry = nullptr;
  int32_t index = CFrTPP_Search_UserDict_CS(dictionary, at, end_offset);
  if (index >= 0) {
    entry = &dictionary->cs_table->entries[index];
  } else if ((index = CFrTPP_Search_UserDict_CI(dictionary, at, end_offset)) >= 0) {
    entry = &dictionary->ci_table->entries[index];
  }
  if (entry == nullptr || entry->target_length > kMaxAliasTarget) return -1;
  const auto used = static_cast<int32_t>(blanks) + entry->source_length;
  if (entry->target_length == 0) return used;
  // A source longer than a word's text field is written as the word
  // "source"; its pronunciation comes from the dictionary all the same.
  const char* word_text = entry->source_length >= kCfrTextSize ? kLongSourceText : entry->source;
  const uint32_t start = offset + blanks;
  const uint32_t end = end_offset != 0 ? static_cast<uint32_t>(end_offset)
                                       : start + static_cast<uint32_t>(entry->source_length);
  if (InsertMultiPron2Sent(record, word_text, entry->target, start, end, 'U', 'U', kCategoryUserDict) == 0) return 0;
  return used;
}

CFrTPPUserDict* CFrTPP_Load_UserDict(const char* path, const char* buffer, int32_t size) {
  uint32_t length = 0;
  EngineMemory<char[]> text(GetAsciiDBText(path, buffer, size, &length));
  if (text == nullptr || length == 0 || length > INT32_MAX) return nullptr;
  if (CsvParser_IsCsv(text.get(), 3, static_cast<int>(length)) == 0) return nullptr;
  EngineMemory<CFrTPPUserDict> owner = AllocateRecord<CFrTPPUserDict>();
  if (owner == nullptr) return nullptr;
  CFrTPPUserDict* const dictionary = owner.get();
  dictionary->loaded = -1;
  ScratchSentence sentence;
  std::vector<WorkEntry> entries = ReadCsvLines<WorkEntry>(
      text.get(), length, [dictionary, &sentence](char* line, CsvParser* parser, WorkEntry* entry) {
        return ReadLine(line, parser, dictionary, &sentence, entry);
      });
  if (entries.empty()) return nullptr;
  std::stable_sort(entries.begin(), entries.end(), [](const WorkEntry& x, const WorkEntry& y) {
    return Before(x.source.c_str(), static_cast<int32_t>(x.source.size()), x.kind, y.source.c_str(),
                  static_cast<int32_t>(y.source.size()), y.kind, 'I');
  });
  // Of neighbours with the same source the second goes: the same bytes in
  // two case-sensitive entries, or equal ignoring case otherwise.
  std::vector<WorkEntry> kept;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!kept.empty()) {
      const WorkEntry& a = entries[i - 1];
      const WorkEntry& b = entries[i];
      if (a.source.size() == b.source.size()) {
        const bool same_bytes = a.source == b.source;
        const bool same_any_case =
            CompareSources(a.source.c_str(), b.source.c_str(), static_cast<int32_t>(a.source.size()), 'I') == 0;
        if ((a.kind == 'S' && b.kind == 'S' && same_bytes) || (a.kind != b.kind && same_any_case) ||
            (a.kind == 'I' && b.kind == 'I' && same_any_case)) {
          continue;
        }
      }
    }
    kept.push_back(entries[i]);
  }
  dictionary->cs_table = MakeTable(kept, 'S', &dictionary->cs_count);
  dictionary->ci_table = MakeTable(kept, 'I', &dictionary->ci_count);
  return owner.release();
}

void CFrTPP_Unload_UserDict(CFrTPPUserDict* dictionary) {
  if (dictionary == nullptr) return;
  FreeTable(dictionary->cs_table, dictionary->cs_count);
  FreeTable(dictionary->ci_table, dictionary->ci_count);
  ExternFree(dictionary);  // the record's free routine
}

}  // namespace qx::cfr
