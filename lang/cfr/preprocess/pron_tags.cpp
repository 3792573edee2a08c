#include "lang/cfr/preprocess/pron_tags.h"

#include <cstring>
#include <string>
#include <string_view>

#include "core/markup/markup_state.h"
#include "core/runtime/zr_clib.h"
#include "lang/cfr/preprocess/phonetic_alphabets.h"
#include "lang/cfr/preprocess/tpp_sent.h"
#include "lang/cfr/preprocess/user_dict.h"
#include "lang/common/table_search.h"

namespace qx::cfr {
namespace {

constexpr int32_t kMaxCodes = 64;
// The tags that follow the first one of a pronunciation given without a
// word, together with it, stay below this many bytes.
constexpr size_t kFollowOnSize = 512;
// A tag's closing "</", SayAsMarker, '>'.
constexpr size_t kCloseLength = 5;
// Room a tag's codes leave in the output: the closing, and the NUL.
constexpr int32_t kCodesMargin = 6;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Blanks, tabs and line ends removed from both ends, in place.
void TrimInPlace(char* text) {
  size_t length = std::strlen(text);
  while (length > 0 && IsTrimmed(text[length - 1])) text[--length] = '\0';
  size_t skip = 0;
  while (IsTrimmed(text[skip])) ++skip;
  if (skip > 0) std::memmove(text, text + skip, length - skip + 1);
}

// The word unchanged in `out`, as far as it fits: the converter declines.
int32_t Decline(const char* word, char* out, int32_t capacity) {
  if (out == nullptr || capacity < 1) return -1;
  const char* text = word != nullptr ? word : "";
  const size_t n = strnlen(text, static_cast<size_t>(capacity - 1));
  std::memcpy(out, text, n);
  out[n] = '\0';
  return -1;
}

// The tag text in `out`; a text that would not fit declines.
int32_t Deliver(const std::string& text, const char* word, char* out, int32_t capacity) {
  if (text.size() >= static_cast<size_t>(capacity)) return Decline(word, out, capacity);
  std::memcpy(out, text.c_str(), text.size() + 1);
  return 1;
}

// The common start: the trimmed pronunciation must not be empty, a word
// must be shorter than capacity - 1, and neither may carry the marker.
bool Open(char* ph, const char* word, char* out, int32_t capacity, std::string* tag) {
  if (ph == nullptr || word == nullptr || out == nullptr || capacity < 1) return false;
  TrimInPlace(ph);
  const size_t length = std::strlen(word);
  if (ph[0] == '\0' || (length > 0 && length >= static_cast<size_t>(capacity - 1))) return false;
  // The word goes into the tag as it stands: it must not carry a tag itself.
  if (HasSayAsMarker(word) || HasSayAsMarker(ph)) return false;
  *tag = PronTagOpen(word);
  return true;
}

// The names of a blank-separated list, one at a time.
class NameReader {
 public:
  explicit NameReader(std::string_view list) : list_(list) { Skip(); }
  bool done() const { return at_ >= list_.size(); }
  std::string_view Next() {
    const size_t start = at_;
    while (at_ < list_.size() && !IsBlank(list_[at_])) ++at_;
    const std::string_view name = list_.substr(start, at_ - start);
    Skip();
    return name;
  }

 private:
  void Skip() {
    while (at_ < list_.size() && IsBlank(list_[at_])) ++at_;
  }
  std::string_view list_;
  size_t at_ = 0;
};

// The code of a French phone name in any case, 0 when there is none.
uint8_t CodeOfName(std::string_view name) {
  char upper[4] = {};
  if (name.empty() || name.size() > 3) return 0;
  for (size_t k = 0; k < name.size(); ++k) {
    upper[k] = static_cast<char>(zr_buffer_toupper[static_cast<uint8_t>(name[k]) + 128]);
  }
  return PhoneCodeOf(std::string_view(upper, name.size()));
}

bool IsPhone(uint8_t code) { return code >= 1 && code <= CTA_PHONESETLEN; }

// A vowel's name without its stress digit, and the digit; false for
// consonants and codes that are no phones.
bool SplitVowel(uint8_t code, std::string* base, char* digit) {
  if (!IsPhone(code)) return false;
  const std::string_view name = CTA_PHONESET[code - 1];
  if (name.back() != '0' && name.back() != '1') return false;
  *base = std::string(name.substr(0, name.size() - 1));
  *digit = name.back();
  return true;
}

// The stressed form of an unstressed vowel; any other code as it is.
uint8_t Stressed(uint8_t code) {
  std::string base;
  char digit = '\0';
  if (!SplitVowel(code, &base, &digit) || digit != '0') return code;
  const uint8_t stressed = PhoneCodeOf(base + '1');
  return stressed != 0 ? stressed : code;
}

// The long form of a vowel of the same stress; any other code (a vowel
// without a long form, a long vowel) as it is.
uint8_t Lengthened(uint8_t code) {
  std::string base;
  char digit = '\0';
  if (!SplitVowel(code, &base, &digit)) return code;
  const uint8_t longer = PhoneCodeOf(base + 'L' + digit);
  return longer != 0 ? longer : code;
}

// Appends the codes of a French name text to the tag; false when a name is
// unknown or there are more codes than a pronunciation holds.
bool AppendCodes(std::string& tag, const char* names) {
  uint8_t codes[kCfrPronSize];
  if (ConvertPronString(codes, names) == 0) return false;
  tag.append(reinterpret_cast<const char*>(codes), strnlen(reinterpret_cast<const char*>(codes), kCfrMaxPronLength));
  return true;
}

}  // namespace

int32_t qxml_pron(char* ph, char* word, char* out, int32_t capacity) {
  std::string tag;
  if (!Open(ph, word, out, capacity, &tag)) return Decline(word, out, capacity);
  // Without a word each word of the pronunciation closes its tag at the
  // break and the next word opens a tag without a word.
  const bool tag_per_word = word[0] == '\0';
  std::string done;
  bool first = true;
  int32_t codes = 0;
  int32_t all_codes = 0;
  uint8_t previous = 0;
  // Closes the current tag and keeps it: the first always, a following one
  // only when it holds a phone, and only while all of them stay below
  // kFollowOnSize bytes.
  auto finish_tag = [&]() {
    AppendSayAsClose(tag);
    if (!first) {
      if (codes == 0) return true;
      if (done.size() + tag.size() >= kFollowOnSize) return false;
    }
    done += tag;
    first = false;
    return true;
  };
  NameReader names(ph);
  while (!names.done()) {
    std::string name(names.Next());
    if (name.size() > 3) return Decline(word, out, capacity);
    uint8_t code = 0;
    if (name == "#") {
      if (codes == 0 || previous == kPronWordBreak || names.done()) continue;
      if (tag_per_word) {
        if (!finish_tag()) return Decline(word, out, capacity);
        tag = PronTagOpen("");
        codes = 0;
        previous = 0;
        continue;
      }
      code = kPronWordBreak;
    } else {
      // "AA" is "AA0"; "U0" already has its digit.
      if (name.size() == 2 && std::strchr("AEIOUY", name[0]) != nullptr && (name[1] < '0' || name[1] > '9')) {
        name += '0';
      }
      code = CodeOfName(name);
      if (code == 0) return Decline(word, out, capacity);
    }
    if (++codes > kMaxCodes) return Decline(word, out, capacity);
    ++all_codes;
    tag += static_cast<char>(code);
    const size_t limit = first ? static_cast<size_t>(capacity - kCodesMargin) : kFollowOnSize - kCodesMargin;
    if (capacity <= kCodesMargin || tag.size() >= limit) return Decline(word, out, capacity);
    previous = code;
  }
  if (!finish_tag() || all_codes == 0) return Decline(word, out, capacity);
  // Every tag must reach the reader: one that does not fit the caller's
  // buffer is not delivered cut.
  return Deliver(done, word, out, capacity);
}

int32_t sapi5_pron(char* ph, char* word, char* out, int32_t capacity) {
  std::string tag;
  if (!Open(ph, word, out, capacity, &tag)) return Decline(word, out, capacity);
  const size_t start = tag.size();
  const int32_t word_break_row = eng::BinSearchStrTable(SAPI_PHONE_SET, "_&", SAPI_PHONE_SETLEN, 'I');
  bool stress_pending = false;
  int32_t codes = 0;
  NameReader names(ph);
  while (!names.done()) {
    const std::string name(names.Next());
    if (name.size() > 3) return Decline(word, out, capacity);
    const int32_t row = eng::BinSearchStrTable(SAPI_PHONE_SET, name.c_str(), SAPI_PHONE_SETLEN, 'I');
    if (row < 0) return Decline(word, out, capacity);
    int32_t code = SAPI2CMU_PHONE_TBL[row + 1];
    if (code == kSapiStress1 || code == kSapiStress2) {
      stress_pending = true;
      continue;
    }
    if (code == kSapiLength) {
      if (tag.size() > start) tag.back() = static_cast<char>(Lengthened(static_cast<uint8_t>(tag.back())));
      continue;
    }
    if (row == word_break_row &&
        (tag.size() == start || static_cast<uint8_t>(tag.back()) == kPronWordBreak || names.done())) {
      continue;
    }
    std::string base;
    char digit = '\0';
    if (stress_pending && SplitVowel(static_cast<uint8_t>(code), &base, &digit)) {
      code = Stressed(static_cast<uint8_t>(code));
      stress_pending = false;
    }
    if (++codes > kMaxCodes) return Decline(word, out, capacity);
    tag += static_cast<char>(code);
    if (capacity <= kCodesMargin || tag.size() >= static_cast<size_t>(capacity - kCodesMargin)) {
      return Decline(word, out, capacity);
    }
  }
  while (tag.size() > start && static_cast<uint8_t>(tag.back()) == kPronWordBreak) tag.pop_back();
  if (tag.size() == start) return Decline(word, out, capacity);
  AppendSayAsClose(tag);
  return Deliver(tag, word, out, capacity);
}

int32_t qxml_sampa_pron(char* ph, char* word, char* out, int32_t capacity) {
  std::string tag;
  if (!Open(ph, word, out, capacity, &tag)) return Decline(word, out, capacity);
  const size_t length = std::strlen(ph);
  size_t position = 0;
  bool first = true;
  bool any_code = false;
  while (position < length) {
    char names[kCfrPhoneTextSize];
    const int32_t taken = ConvertSampaToCMU(names, ph + position, capacity);
    if (taken <= 0) return Decline(word, out, capacity);
    if (!first) tag += PronTagOpen("");
    const size_t before = tag.size();
    if (!AppendCodes(tag, names)) return Decline(word, out, capacity);
    any_code = any_code || tag.size() > before;
    if (tag.size() + kCloseLength >= static_cast<size_t>(capacity)) return Decline(word, out, capacity);
    AppendSayAsClose(tag);
    first = false;
    position += static_cast<size_t>(taken);
  }
  if (!any_code) return Decline(word, out, capacity);
  return Deliver(tag, word, out, capacity);
}

int32_t qxml_worldbet_pron(char* ph, char* word, char* out, int32_t capacity) {
  std::string tag;
  if (!Open(ph, word, out, capacity, &tag)) return Decline(word, out, capacity);
  char names[kCfrPhoneTextSize];
  const size_t before = tag.size();
  if (ConvertWorldBetToCMU(names, ph, capacity) == 0 || !AppendCodes(tag, names) || tag.size() == before) {
    return Decline(word, out, capacity);
  }
  if (tag.size() + kCloseLength >= static_cast<size_t>(capacity)) return Decline(word, out, capacity);
  AppendSayAsClose(tag);
  return Deliver(tag, word, out, capacity);
}

int32_t qxml_ipa_pron(char* ph, char* word, char* out, int32_t capacity) {
  std::string tag;
  if (!Open(ph, word, out, capacity, &tag) || tag.size() + kCodesMargin > static_cast<size_t>(capacity)) {
    return Decline(word, out, capacity);
  }
  char worldbet[kCfrPhoneTextSize];
  char names[kCfrPhoneTextSize];
  const size_t before = tag.size();
  if (ConvertIPA2WorldBet(worldbet, ph, capacity) == 0 || ConvertWorldBetToCMU(names, worldbet, capacity) == 0 ||
      !AppendCodes(tag, names) || tag.size() == before) {
    return Decline(word, out, capacity);
  }
  // The codes must leave room for the closing and the NUL.
  if (tag.size() >= static_cast<size_t>(capacity - 5)) return Decline(word, out, capacity);
  AppendSayAsClose(tag);
  return Deliver(tag, word, out, capacity);
}

}  // namespace qx::cfr
