/*
 * Turns a cardinal number or a run of characters into say-as tags. The cardinal path filters its
 * content byte by byte into one normalised number and writes a single tag. The character path
 * packs bytes into chunks of limited weight and appends one tag for each chunk, so out must start
 * as an empty string. Both check their options before the content, and return -1 on the first byte
 * they cannot place.
 */
#include <cstddef>

#include "core/runtime/zr_clib.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/sayas/sayas_converters.h"
#include "lang/eng/sayas/sayas_tag.h"

namespace qx::eng {

namespace {

bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }
bool IsLetterByte(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// The 31 ASCII punctuation characters other than the double quote.
bool IsSpelledPunct(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b > 0x20 && b < 0x7F && c != '"' && !IsDigitByte(c) && !IsLetterByte(c);
}

// A digit or letter weighs 1 and a punctuation mark 3, so a chunk holds 98 letters or 32 marks.
constexpr int32_t kMaxChunkWeight = 98;
constexpr int32_t kMaxGroups = 64;

}  // namespace

int32_t ssml_sayas_cardinal(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (static_cast<int64_t>(zr_strlen(content)) + 10 >= outSize) return -1;
  // Writes into the caller's format buffer, which therefore needs room for two bytes. With only a
  // grouping character given, point stays '\0' and no decimal point is accepted.
  if (format[0] == '\0' && detail[0] == '\0') zr_strcpy(format, ".");
  if (format[0] != '\0' && format[1] != '\0') return -1;
  if (detail[0] != '\0' && detail[1] != '\0') return -1;
  // One character cannot play both parts: the grouping test comes first and would swallow every
  // point.
  if (format[0] != '\0' && format[0] == detail[0]) return -1;
  const char point = format[0];
  const char grouping = detail[0];
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char body[kSayAsBodySize];
  int32_t length = 0;
  bool digit = false;
  bool sign = false;
  bool has_point = false;
  for (int32_t i = 0; content[i] != '\0'; ++i) {
    const char c = content[i];
    if (length >= kSayAsBodySize - 1) return -1;
    if (IsDigitByte(c)) {
      body[length++] = c;
      digit = true;
    } else if (grouping != '\0' && c == grouping) {
      // Grouping characters are dropped without checking group sizes: with ',' as grouping and '.'
      // as point, "1,234.5" becomes "1234.5".
      if (!digit) return -1;
    } else if (point != '\0' && c == point) {
      // Needs a digit on both sides, so ".5" and "5." are refused. Reading i + 1 is in bounds, as
      // it is the terminator at worst.
      if (has_point || i == 0 || !IsDigitByte(content[i - 1]) || !IsDigitByte(content[i + 1])) return -1;
      body[length++] = '.';
      has_point = true;
    } else if ((c == '+' || c == '-') && !digit && !sign) {
      body[length++] = c;
      sign = true;
    } else {
      return -1;
    }
  }
  body[length] = '\0';
  if (!digit) return -1;
  return WriteSayAsTag(out, outSize, 'E', pausetime, body) ? 1 : -1;
}

int32_t ssml_sayas_characters(char* content, char* out, int32_t outSize, char* format, char* detail,
                              char* pausetime) {
  if (static_cast<int64_t>(zr_strlen(content)) + 10 >= outSize) return -1;
  if (format[0] != '\0' && zr_strcasecmp(format, "characters") != 0) return -1;
  int32_t sizes[kMaxGroups];
  int32_t groups = 0;
  if (detail[0] != '\0') {
    StrTrimming(detail);
    if (detail[0] == '\0') return -1;
    for (const char* p = detail;;) {
      // Sizes are parted by exactly one blank; a second blank fails this digit test.
      if (!IsDigitByte(*p) || groups == kMaxGroups) return -1;
      int32_t value = 0;
      while (IsDigitByte(*p)) {
        value = value * 10 + (*p - '0');
        if (value > kSayAsBodySize * 3) return -1;
        ++p;
      }
      sizes[groups++] = value;
      if (*p == '\0') break;
      if (*p != ' ') return -1;
      ++p;
    }
  }
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  out[0] = '\0';
  // At worst 98 characters of weight 1, 63 weightless pause points and the terminator: 162 bytes.
  char chunk[kMaxChunkWeight + kMaxGroups + 2];
  int32_t chunk_length = 0;
  int32_t weight = 0;
  int32_t written = 0;
  int32_t group = 0;
  int32_t in_group = 0;
  auto close_chunk = [&]() {
    chunk[chunk_length] = '\0';
    if (!AppendSayAsTag(out, outSize, 'D', pausetime, chunk)) return false;
    written += chunk_length;
    chunk_length = 0;
    weight = 0;
    return true;
  };
  auto add = [&](char c, int32_t w) {
    // Closes before the character that would go over: after 96 letters a '!' would make 99, so it
    // opens the next chunk. A pause point added just before stays at the end of the old one.
    if (weight + w > kMaxChunkWeight && !close_chunk()) return false;
    chunk[chunk_length++] = c;
    weight += w;
    return true;
  };
  for (const char* p = content; *p != '\0'; ++p) {
    const char c = *p;
    if (IsBlankByte(c)) continue;
    int32_t w = 0;
    if (IsDigitByte(c) || IsLetterByte(c)) {
      w = 1;
    } else if (IsSpelledPunct(c)) {
      w = 3;
    } else {
      return -1;
    }
    if (group < groups - 1 && in_group == sizes[group]) {
      chunk[chunk_length++] = kSayAsPausePoint;  // weighs nothing
      ++group;
      in_group = 0;
    }
    if (!add(c, w)) return -1;
    ++in_group;
  }
  if (chunk_length > 0 && !close_chunk()) return -1;
  if (groups > 0) {
    int64_t expected = groups - 1;
    for (int32_t g = 0; g < groups; ++g) expected += sizes[g];
    // Written counts pause points too: sizes "3 4" with "555 1234" give 1 + 3 + 4 = 8. Any other
    // total means the content does not match the sizes.
    if (expected != written) return -1;
  }
  return written > 0 ? 1 : -1;
}

}  // namespace qx::eng
