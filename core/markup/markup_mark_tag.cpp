// The mark tag: "<qxml_mark/>" (an empty mark) or "<qxml_mark name="..."/>",
// whose name (the text between its quotes; none makes an empty mark) goes
// into the call's mark list, cut to 511 bytes when longer.
//
// A mark's attribute text may be longer than the attribute field of the
// other tags (1535 bytes): a long name is cut, not turned into spoken text.
// Such a tag is read where it stands, without copying it, with the end of
// its tag and the last byte before that end found once per pass (the
// markup state's memos), so that a text full of long unfinished mark tags
// is still read in one sweep.
#include <algorithm>
#include <array>
#include <cstring>

#include "core/markup/markup_handlers.h"
#include "core/runtime/zr_clib.h"

namespace {

using qx::FilterCall;

constexpr int32_t kMarkPattern = 4;
constexpr char kBlanks[] = " \f\n\r\t\v";
constexpr char kName[] = "name";
constexpr int32_t kNameLength = 4;

bool IsBlank(char c) { return c != '\0' && std::memchr(kBlanks, c, sizeof kBlanks - 1) != nullptr; }

// A mark as its tag gives it: the tag's length in the input, the name and
// its status.
struct Mark {
  int32_t length = 0;
  std::array<char, kMarkNameSize> name{};
  uint8_t status = kMarkEmpty;
};

// The name: the text between the value's opening quote and the next quote,
// cut to 511 bytes; an empty one makes an empty mark.
void TakeName(const char* value, const char* stop, Mark* mark) {
  size_t length = 0;
  while (value + length < stop && length < static_cast<size_t>(kMarkNameSize) && value[length] != '"') ++length;
  if (length == 0) {
    mark->status = kMarkEmpty;
    return;
  }
  mark->status = kMarkNameWhole;
  if (length >= static_cast<size_t>(kMarkNameSize)) {
    length = kMarkNameSize - 1;
    mark->status = kMarkNameCut;
  }
  std::memcpy(mark->name.data(), value, length);
  mark->name[length] = '\0';
}

// Reads an attribute text [at, end) of the mark pattern's form: blanks,
// "name" in any case, blanks, '=', blanks, '"', any bytes, '"' at `closing`
// (its last byte that is not blank). False for any other form.
bool ReadNameAttribute(const char* at, const char* end, const char* closing, Mark* mark) {
  while (at < end && IsBlank(*at)) ++at;
  if (end - at < kNameLength || zr_strncasecmp(at, kName, kNameLength) != 0) return false;
  at += kNameLength;
  while (at < end && IsBlank(*at)) ++at;
  if (at == end || *at != '=') return false;
  ++at;
  while (at < end && IsBlank(*at)) ++at;
  if (at == end || *at != '"' || closing <= at || *closing != '"') return false;
  TakeName(at + 1, closing, mark);
  return true;
}

// A tag whose attribute text fits the attribute field: blank (an empty mark)
// or matching the mark pattern.
bool ReadShortMark(const char* text, const int32_t* inPos, const QXMLTag* row, FilterCall* call, Mark* mark) {
  qx::Tag tag;
  if (!qx::ReadTag(text, inPos, row, &tag)) return false;
  mark->length = tag.length;
  const char* attributes = tag.attributes.data();
  if (qx::AttributeMatches(call, attributes, 0)) return true;  // blank: an empty mark
  if (!qx::AttributeMatches(call, attributes, kMarkPattern)) return false;
  const char* end = attributes + zr_strlen(attributes);
  const char* closing = end - 1;
  while (closing > attributes && IsBlank(*closing)) --closing;
  return ReadNameAttribute(attributes, end, closing, mark);
}

// The index of the last byte before `end` that is not blank (-1 none), the
// same for every tag that ends there within a pass.
int32_t LastBeforeEnd(FilterCall* call, const char* text, int32_t end) {
  qx::TagTail& memo = call->markup->long_tag_tail;
  if (memo.text != text || memo.end != end) {
    int32_t last = end - 1;
    while (last >= 0 && IsBlank(text[last])) --last;
    memo = qx::TagTail{text, end, last};
  }
  return memo.last;
}

// A tag whose attribute text is at least as long as the attribute field,
// read in place: blank (an empty mark) or of the mark pattern's form.
bool ReadLongMark(const char* text, int32_t inPos, const QXMLTag* row, FilterCall* call, Mark* mark) {
  const int32_t start = inPos + row->open_length;
  const int32_t end = qx::FindClosingString(call, text, start, row->end, nullptr);
  if (end < 0 || end - start < qx::kAttributeTextSize) return false;
  mark->length = row->open_length + (end - start) + row->end_length;
  int32_t at = start;
  while (at < end && IsBlank(text[at])) ++at;
  if (at == end) return true;  // blank: an empty mark
  const int32_t closing = LastBeforeEnd(call, text, end);
  return ReadNameAttribute(text + at, text + end, text + std::max(closing, at), mark);
}

}  // namespace

uint32_t process_qxml_mark_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                const QXMLTag* row, FilterCall* call) {
  Mark mark;
  if (!ReadShortMark(text, inPos, row, call, &mark) && !ReadLongMark(text, *inPos, row, call, &mark)) return 0;
  MarkArray* marks = call->markup->mark_array;
  if (marks != nullptr) {
    if (fill != 0 && marks->count < marks->capacity) {
      MarkEntry& entry = marks->entries[marks->count];
      entry.text_position = *outPos + 1;
      std::memcpy(entry.name, mark.name.data(), sizeof entry.name);
      entry.status = mark.status;
    }
    ++marks->count;
  }
  const qx::SourceSpan span = qx::SpanOf(call, *inPos, *inPos + mark.length - 1);
  qx::EmitBytes(call, out, outPos, fill, MarkupPointCode, kMarkupCodeLength, span);
  *inPos += mark.length;
  return 1;
}
