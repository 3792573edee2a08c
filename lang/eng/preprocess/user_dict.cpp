// The user dictionary at work: its loaded flag, the longest-match search at
// token boundaries and the recogniser that reads an entry into the sentence.
#include "lang/eng/preprocess/user_dict.h"

#include <cstring>
#include <string_view>

#include "core/runtime/zr_clib.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/tpp_records.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {
namespace {

// The clitics a source may stand before inside a token.
constexpr std::string_view kClitics[] = {"'d", "'m", "'s", "'ll", "'ve", "'re", "'em"};

bool IsClitic(std::string_view text) {
  for (const std::string_view clitic : kClitics) {
    if (text.size() == clitic.size() &&
        zr_strncasecmp(text.data(), clitic.data(), static_cast<uint32_t>(clitic.size())) == 0) {
      return true;
    }
  }
  return false;
}

// The first n bytes of the text against a source of n bytes.
int32_t Compare(const char* text, const char* source, int32_t n, bool case_insensitive) {
  const auto length = static_cast<uint32_t>(n);
  return case_insensitive ? zr_strncasecmp(text, source, length) : zr_strncmp(text, source, length);
}

int32_t Search(const EngTPPUserDict* dictionary, const EngTPPUserDictTable* table, int32_t count, const char* text,
               int32_t flag, bool case_insensitive) {
  if (dictionary == nullptr || table == nullptr || count < 1 || text == nullptr) return -1;
  const auto available = static_cast<int32_t>(strnlen(text, static_cast<size_t>(table->longest)));
  auto hit = [&](int32_t length) { return IsTokenBoundary4UserDic(text, length, flag, dictionary) == 1; };
  for (int32_t length = table->longest; length >= 1; --length) {
    int32_t lo = table->first[length - 1];
    int32_t hi = table->last[length - 1];
    if (lo < 0 || length > available) continue;
    const EngTPPUserDictEntry* entries = table->entries.get();
    if (Compare(text, entries[lo].source, length, case_insensitive) == 0 && hit(length)) return lo;
    if (Compare(text, entries[hi].source, length, case_insensitive) == 0 && hit(length)) return hi;
    while (hi - lo >= 2) {
      const int32_t mid = lo + (hi - lo) / 2;
      const int32_t order = Compare(text, entries[mid].source, length, case_insensitive);
      if (order == 0 && hit(length)) return mid;
      if (order < 0) {
        hi = mid;
      } else {
        lo = mid;
      }
    }
  }
  return -1;
}

}  // namespace

int32_t CheckLoadUserDicFlag(const EngTPPUserDict* dictionary) {
  if (dictionary == nullptr) return 0;
  return dictionary->loaded != 0 ? 1 : 0;
}

int32_t EngTPP_Search_UserDict_CS(const EngTPPUserDict* dictionary, const char* text, int32_t flag) {
  if (dictionary == nullptr) return -1;
  return Search(dictionary, dictionary->cs_table.get(), dictionary->cs_count, text, flag, false);
}

int32_t EngTPP_Search_UserDict_CI(const EngTPPUserDict* dictionary, const char* text, int32_t flag) {
  if (dictionary == nullptr) return -1;
  return Search(dictionary, dictionary->ci_table.get(), dictionary->ci_count, text, flag, true);
}

int32_t IsTokenBoundary4UserDic(const char* text, int32_t n, int32_t /*flag*/,
                                const EngTPPUserDict* /*dictionary*/) {
  if (text == nullptr || n < 1) return 0;
  if (TppIsWhite(text[n])) return 1;
  // The tokens of the text up to the match's end, read without dictionary.
  uint32_t sum = 0;
  EngTPPToken token;
  for (;;) {
    const uint32_t taken =
        GetEojeolSameType(&token, text + sum, sum, kScanUserDictBoundary, nullptr, text);
    if (taken == 0 || token.type == kTokenEnd || token.length == 0) return 1;
    if (sum + taken == static_cast<uint32_t>(n)) return 1;
    if (sum + taken > static_cast<uint32_t>(n)) break;
    sum += taken;
  }
  // The match ends inside the token T that begins at `first` and ends at
  // `last` in the input: before its first "." or "-" that follows a letter
  // of it and precedes a letter, or before its first apostrophe when a
  // clitic ends T there.
  const auto first = sum + token.blanks;
  const auto last = sum + token.consumed;
  const auto end = static_cast<uint32_t>(n);
  if (end <= first || end >= last) return 0;
  const char mark = text[end];
  if (mark != '.' && mark != '-' && mark != '\'') return 0;
  if (std::memchr(text + first, mark, end - first) != nullptr) return 0;  // not its first one
  if (mark == '\'') return IsClitic(std::string_view(text + end, last - end)) ? 1 : 0;
  return TppIsLetter(text[end + 1]) ? 1 : 0;
}

int32_t EngTPP_IsUserDic(EngTPPSent* sentence, const char* text, uint32_t offset, uint32_t end) {
  const EngTPPUserDict* dictionary = sentence->user_dict;
  if (dictionary == nullptr || (dictionary->cs_count == 0 && dictionary->ci_count == 0) || text == nullptr) {
    return -1;
  }
  uint32_t k = 0;
  while (TppIsWhite(text[k])) ++k;
  const auto flag = static_cast<int32_t>(end);
  const EngTPPUserDictEntry* entry = nullptr;
  int32_t index = EngTPP_Search_UserDict_CS(dictionary, text + k, flag);
  if (index >= 0) {
    entry = &dictionary->cs_table->entries[index];
  } else {
    index = EngTPP_Search_UserDict_CI(dictionary, text + k, flag);
    if (index < 0) return -1;
    entry = &dictionary->ci_table->entries[index];
  }
  if (entry->target_length > kUserDictMaxTarget) return -1;
  const auto taken = static_cast<int32_t>(k) + entry->source_length;
  if (entry->target_length == 0) return taken;  // read as nothing
  const char* word = entry->source_length >= kUserDictLongSource ? "source" : entry->source;
  const uint32_t start = offset + k;
  const uint32_t word_end = end != 0 ? end : start + static_cast<uint32_t>(entry->source_length);
  if (InsertMultiPron2Sent(sentence, word, entry->target, start, word_end, 'U', 'Y', kCategoryUserDict) == 0) {
    return 0;
  }
  return taken;
}

}  // namespace qx::eng
