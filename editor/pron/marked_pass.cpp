#include "editor/pron/marked_pass.h"

#include "editor/pron/windows1252.h"

namespace qx::editor {
namespace {

constexpr unsigned char kBlank = 32;
constexpr unsigned char kFinalR = 163;     // RX at the end of a word
constexpr unsigned char kSeparator = 164;  // separates without a word mark
constexpr unsigned char kPrimary = 165;
constexpr unsigned char kSecondary = 166;

}  // namespace

std::optional<MarkedPassResult> MarkedPass(std::string_view bytes, MarkedClassifier classify, size_t limit) {
  MarkedPassResult result;
  std::string& out = result.text;
  const size_t n = bytes.size();
  // Past the end of the text reads as 0, an ignored byte.
  const auto at = [&bytes, n](size_t k) { return k < n ? static_cast<unsigned char>(bytes[k]) : 0; };
  int pending = 0;
  size_t i = 0;
  while (i < n) {
    unsigned char c = at(i);
    // A mark and the character after it are handled together; while a mark
    // is pending another one is an ignored character.
    if (pending == 0 && (c == kPrimary || c == kSecondary)) {
      pending = c == kPrimary ? 1 : 2;
      c = at(++i);
    }
    if (c == kBlank) {
      size_t last = i;
      while (last + 1 < n && at(last + 1) == kBlank) ++last;
      if (last + 1 < n) {
        out += '#';
        i = last;
      }
    } else if (c == kFinalR) {
      if (i + 1 >= n || at(i + 1) == kBlank) out += "RX";
    } else if (c == kSeparator) {
      while (i + 1 < n && (at(i + 1) == kSeparator || at(i + 1) == kBlank)) ++i;
    } else {
      const MarkedChar m = classify(c);
      switch (m.kind) {
        case MarkedChar::kFullVowel:
          out += m.phone;
          result.last_full_digit = out.size();
          out += static_cast<char>('0' + pending);
          ++result.full_vowels;
          pending = 0;
          break;
        case MarkedChar::kWeakVowel:
          out += m.phone;
          pending = 0;
          break;
        case MarkedChar::kGlide:
          out += m.phone;
          if (pending != 0) out += static_cast<char>('0' + pending);
          pending = 0;
          break;
        case MarkedChar::kConsonant:
          out += m.phone;
          break;
        case MarkedChar::kIgnored:
          break;
      }
    }
    // A mark that ends the text moves the position past the end: one more
    // blank is written.
    ++i;
    if (i != n) out += ' ';
    if (out.size() > limit) return std::nullopt;
  }
  return result;
}

std::optional<MarkedPassResult> MarkedPassTyped(std::string_view typed, MarkedClassifier classify, size_t limit) {
  const std::optional<std::string> bytes = Utf8ToWindows1252(typed);
  if (!bytes) return std::nullopt;
  return MarkedPass(*bytes, classify, limit);
}

}  // namespace qx::editor
