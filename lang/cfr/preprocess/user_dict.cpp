/*
 * Finds user-dictionary sources in input text and writes their stored pronunciations to the
 * sentence record. Loading gives the common loader a language object whose hooks check sources,
 * convert typed phone names and run alias texts through the preprocessor to get their
 * pronunciations. At reading time CFrTPP_IsUserDic skips blanks, asks the case-sensitive table and
 * then the case-insensitive one for the longest source that ends on a token boundary, and inserts
 * the hit. A table must be sorted and indexed before it is searched, because Search relies on the
 * index range stored for each source length.
 */
#include "lang/cfr/preprocess/user_dict.h"

#include <algorithm>
#include <cstring>
#include <string>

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

// Compares at most `length` bytes, so a source can be matched against the start of a longer
// running text.
int32_t CompareSources(const char* a, const char* b, int32_t length, int32_t case_letter) {
  const auto n = static_cast<uint32_t>(length);
  return case_letter == 'I' ? zr_strncasecmp(a, b, n) : zr_strncmp(a, b, n);
}

class FrenchUserDict final : public eng::UserDictLanguage {
 public:
  // The cfr:: qualifier is needed: without it the name would find this member and the call would
  // recurse without end.
  int32_t CheckSource(char* out, const char* text) const override { return cfr::CheckSource(out, text); }
  int32_t CheckPron(char* text) const override { return CheckPronString(text); }
  bool ConvertPron(const char* text, std::basic_string<uint8_t>* codes) const override {
    uint8_t converted[kCfrPronSize];
    // On failure `codes` keeps its old value. The assignment below stops at the first zero, which
    // works because ConvertPronString refuses a name whose code is 0.
    if (ConvertPronString(converted, text) == 0) return false;
    *codes = converted;
    return true;
  }
  bool StartAlias(eng::UserDict* dictionary) override {
    if (record_ == nullptr) {
      record_.reset(CreateCFrTPPSent());
      if (record_ == nullptr) return false;
      // The downcast relies on the loader handing back the CFrTPPUserDict that
      // CFrTPP_Load_UserDict passed to it.
      record_->user_dict = static_cast<CFrTPPUserDict*>(dictionary);
      record_->reads_alias_targets = 1;
    } else {
      // Later aliases reuse the record, so the words and the read position of the previous one are
      // reset first.
      InitSent(record_.get());
      record_->consumed = 0;
    }
    return true;
  }
  int32_t CheckAlias(char* text) const override { return CheckTargetString(text); }
  // The words' pronunciations joined by the mark between an alias's words.
  std::basic_string<uint8_t> ReadAlias(char* text) override {
    // Needs a successful StartAlias before it, as the record is used here without a null check.
    // Two words with pronunciations P and Q give P, 'h', Q; no words give an empty string.
    CFrTPP_TextPreprocessing(text, record_.get());
    std::basic_string<uint8_t> joined;
    for (int32_t w = 0; w < record_->word_count; ++w) {
      if (w > 0) joined += kAliasWordMark;
      const uint8_t* pron = record_->words[w].pron;
      // The bound keeps the read within kCfrMaxPronLength codes even if no zero ends them.
      joined.append(pron, strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength));
    }
    return joined;
  }

 private:
  // The loader's own record for alias targets, made at the first alias line.
  RecordOwner<CFrTPPSent, &FreeCFrTPPSent> record_;
};

// With a null dictionary `count` is left untouched, so the caller sets it beforehand.
const CFrTPPUserDictTable* TableOf(const CFrTPPUserDict* dictionary, bool case_sensitive, int32_t* count) {
  if (dictionary == nullptr) return nullptr;
  *count = case_sensitive ? dictionary->cs_count : dictionary->ci_count;
  return case_sensitive ? dictionary->cs_table.get() : dictionary->ci_table.get();
}

// Tries lengths from the longest downwards, so the first hit is the longest source; returns its
// index in the table, or -1. Empty text has no length to try and gives -1.
int32_t Search(const CFrTPPUserDict* dictionary, const char* text, int16_t end_offset, bool case_sensitive) {
  int32_t count = 0;
  const CFrTPPUserDictTable* table = TableOf(dictionary, case_sensitive, &count);
  if (table == nullptr || count < 1 || text == nullptr) return -1;
  const int32_t case_letter = case_sensitive ? 'S' : 'I';
  // Limiting the length to that of the text also keeps text[length], which the boundary test
  // reads, no further than the terminator.
  const auto text_length = static_cast<int32_t>(strnlen(text, 64));
  for (int32_t length = std::min(table->longest, text_length); length >= 1; --length) {
    int32_t low = table->first[length - 1];
    int32_t high = table->last[length - 1];
    // A negative bound means that the table has no entry of this length.
    if (low < 0 || high < 0) continue;
    const auto matches = [&](int32_t index) {
      return CompareSources(table->entries[index].source, text, length, case_letter) == 0 &&
             IsTokenBoundary4UserDic(text, length, end_offset, dictionary) == 1;
    };
    if (matches(low)) return low;
    if (matches(high)) return high;
    // Both ends have been tested, so only the entries strictly between them remain. With low 0 and
    // high 4 the middle is 2; if the text sorts before it, high becomes 2 and entry 1 is tried
    // next.
    while (high - low > 1) {
      const int32_t middle = low + (high - low) / 2;
      const int32_t order = CompareSources(text, table->entries[middle].source, length, case_letter);
      // Equal text without a boundary does not end the search here, but the boundary test depends
      // only on the text and the length, so no other entry of this length can pass either and a
      // shorter one is tried.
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
  return eng::SortUserDictTable(table, count, case_letter == 'I' ? 'I' : 'S');
}

// Returns 1 when a match of `length` bytes may end there. White space after it decides at once;
// otherwise the text is cut into tokens from its start to see whether a token ends at exactly that
// point.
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
    // This token reaches past the match, so `token` is kept for the test of its inner signs below.
    if (scanned + static_cast<int32_t>(used) > length) break;
    scanned += static_cast<int32_t>(used);
  }
  if (scanned == length) return 1;
  // The match ends inside token X at `inside` characters from its start.
  const int32_t inside = length - static_cast<int32_t>(token.start);
  // Unsigned bytes are needed for the comparison with 0xC0; accented letters would be negative
  // where char is signed.
  const auto* x = reinterpret_cast<const uint8_t*>(token.text);
  for (const char sign : {'.', '-'}) {
    // The search starts at the second character and sees only the first sign of its kind. In a
    // token "jean-paul", "jean" ends at the '-' at 4 with a letter after it and passes; in
    // "a-b-c", "a-b" ends at 3, but the first '-' is at 1, so it fails.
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

// Returns the bytes consumed, leading blanks included; 0 when the insertion fails; -1 when no
// entry applies, so that the caller can go on with its own reading.
int32_t CFrTPP_IsUserDic(CFrTPPSent* record, const char* text, uint32_t offset, int16_t end_offset) {
  if (record == nullptr || text == nullptr) return -1;
  const CFrTPPUserDict* dictionary = record->user_dict;
  if (dictionary == nullptr || (dictionary->cs_count == 0 && dictionary->ci_count == 0)) return -1;
  uint32_t blanks = 0;
  while (text[blanks] == ' ' || text[blanks] == '\t' || text[blanks] == '\n' || text[blanks] == '\r') ++blanks;
  const char* at = text + blanks;
  const CFrTPPUserDictEntry* entry = nullptr;
  // Any case-sensitive hit wins, even over a longer case-insensitive one.
  int32_t index = CFrTPP_Search_UserDict_CS(dictionary, at, end_offset);
  if (index >= 0) {
    entry = &dictionary->cs_table->entries[index];
  } else if ((index = CFrTPP_Search_UserDict_CI(dictionary, at, end_offset)) >= 0) {
    entry = &dictionary->ci_table->entries[index];
  }
  if (entry == nullptr || entry->target_length > kMaxAliasTarget) return -1;
  const auto used = static_cast<int32_t>(blanks) + entry->source_length;
  // An entry with an empty target consumes its source but writes no word.
  if (entry->target_length == 0) return used;
  // A source longer than a word's text field is written as the word
  // "source"; its pronunciation comes from the dictionary all the same.
  const char* word_text = entry->source_length >= kCfrTextSize ? kLongSourceText : entry->source;
  const uint32_t start = offset + blanks;
  // A given end offset replaces the computed one in the word's span but not in the return value.
  // With offset 10, two blanks and a source of 4 bytes, the span is 12 to 16 and 6 is returned;
  // with end offset 30 the span is 12 to 30 and still 6 is returned.
  const uint32_t end = end_offset != 0 ? static_cast<uint32_t>(end_offset)
                                       : start + static_cast<uint32_t>(entry->source_length);
  if (InsertMultiPron2Sent(record, word_text, entry->target, start, end, 'U', 'U', kCategoryUserDict) == 0) return 0;
  return used;
}

CFrTPPUserDict* CFrTPP_Load_UserDict(const char* path, const char* buffer, int32_t size) {
  EngineMemory<CFrTPPUserDict> dictionary = AllocateRecord<CFrTPPUserDict>();
  if (dictionary == nullptr) return nullptr;
  FrenchUserDict language;
  // Ownership passes to the caller only on success; otherwise the owner frees the partly filled
  // dictionary on return.
  return eng::LoadUserDict(path, buffer, size, language, dictionary.get()) ? dictionary.release() : nullptr;
}

void CFrTPP_Unload_UserDict(CFrTPPUserDict* dictionary) { FreeEngineRecord(dictionary); }

}  // namespace qx::cfr
