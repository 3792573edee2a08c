// The markup parser: the tag table, tag matching, attribute reading and the
// markup filter that turns tags into in-band codes, prosody points and marks.
//
// Tags are "qxml_" names, old "qx_" names and the old substitution tag
// "say-as", matched without regard to letter case. A tag that no handler
// accepts is left in the text as it was written.
#pragma once

#include <cstdint>

#include "core/markup/markup_state.h"

struct QXMLTag;

// A tag handler. On success it returns 1 with *inPos past everything it
// consumed and *outPos past everything it wrote (in the measuring pass, fill
// 0, it moves *outPos the same way without writing or storing anything but
// counts). On failure it returns 0; ProcessXML restores both positions.
using QXMLHandler = uint32_t (*)(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                 int32_t fill, const QXMLTag* row, qx::FilterCall* call);

// One row of the tag table.
struct QXMLTag {
  const char* open;       // the opening text, "<" included ("<qxml_break", "</qxml_pitch")
  int32_t open_length;    // 0 ends the table
  const char* end;        // "/>" (empty element) or ">"
  int32_t end_length;
  QXMLHandler handler;
  const char* delimiters;  // the attribute delimiter set
};

inline constexpr int32_t kQxmlTagRows = 31;
// The 31 tag rows and the closing row of open length 0.
extern const QXMLTag QXML_Tags[kQxmlTagRows + 1];

// The attribute syntax patterns, ended by an empty text; compiled once into
// the RegexSet of the common record and addressed by index.
inline constexpr int32_t kQxmlPatternCount = 25;
extern const char* const QXML_reg_syntax[kQxmlPatternCount + 1];

// Offers position *inPos of `text` to the tag table: 1 when a handler consumed
// a tag there, else 0 with both positions as they were.
uint32_t ProcessXML(const QXMLTag* table, const char* text, int32_t* inPos, char* out, int32_t* outPos,
                    int32_t fill, qx::FilterCall* call);

// Copies the attribute text of the tag of `row` at *inPos (the text between
// the open string and the first end string) into dst (dst_size bytes). 0, with
// dst empty, when there is no end string or the attribute text does not fit
// in 1535 bytes (or in dst).
int32_t get_attributes_string(char* dst, int32_t dst_size, const char* text, const int32_t* inPos,
                              const QXMLTag* row);

// Copies the quoted value of attribute `name` of `attributes` into dst
// (at most dst_size - 1 bytes). 1, or 0 when the name or its value is missing.
int32_t get_sub_attributes_string(char* dst, int32_t dst_size, const char* attributes, const char* name,
                                  const char* delimiters);

// The position in src of the first token (split at the delimiters) equal to
// name without regard to case, or null.
const char* searchtok(const char* src, const char* name, const char* delimiters);

namespace qx {

// The markup filter over any tag table (qxml_filtering uses QXML_Tags).
char* FilterMarkupWith(FilterCall* call, const char* input, char* output, const QXMLTag* table);

// Helpers shared by the tag handlers.

inline constexpr int32_t kAttributeTextSize = 1536;  // attribute texts stay below this
inline constexpr int32_t kAttributeValueSize = 512;  // values of at most 511 bytes
inline constexpr int32_t kContentCopySize = 512;     // at most 511 content bytes converted
inline constexpr int32_t kConverterOutputSize = 1536;

// Whether pattern `index` accepts `text`. An empty text counts as matching
// (it is blank); a pattern that is missing from the set matches nothing.
bool AttributeMatches(const FilterCall* call, const char* text, int32_t index);

// Whether the input at pos begins with "</".
bool BeginsClosingTag(const char* text, int32_t pos);

// The client-text span of input bytes first..last through the running
// filter's input maps (a position past the input maps one past its last byte).
SourceSpan SpanOf(const FilterCall* call, int32_t first, int32_t last);

// Writes `length` bytes at *outPos, each mapped to `span` (filling pass only),
// and moves *outPos by length.
void EmitBytes(const FilterCall* call, char* out, int32_t* outPos, int32_t fill, const char* bytes,
               int32_t length, SourceSpan span);
// Copies input bytes from..from+length-1, each with its own maps.
void EmitInput(const FilterCall* call, char* out, int32_t* outPos, int32_t fill, const char* text,
               int32_t from, int32_t length);
// Copies client text like EmitInput, but never lets the client's bytes form a
// say-as tag: a SayAsMarker pair that stands after an ASCII byte (or at the
// start of the text) gets a blank written before it, so no '<' or "</" can
// ever stand directly before it in the filtered text. Only a converter's
// output, written with EmitBytes, carries a tag.
void EmitClientText(const FilterCall* call, char* out, int32_t* outPos, int32_t fill, const char* text,
                    int32_t from, int32_t length);

// Counts a point of `kind`; in the filling pass also stores it.
void AddProsodyPoint(FilterCall* call, int32_t kind, int32_t fill, int32_t position, int32_t value);

// value clamped to the limits of `kind`.
int32_t ClampProsodyValue(int32_t kind, int32_t value);

// The position of the nearer of the two closing strings at or after `from`
// (either may be null), or -1 when neither occurs.
int32_t FindClosingString(FilterCall* call, const char* text, int32_t from, const char* lower,
                          const char* upper);

// Reads the number of a value, level or time attribute: the attribute text is
// split at the delimiters; with a keyword the first token must be it and the
// next one is the number, else the first token is the number.
bool ReadNumericAttribute(const char* attributes, const char* delimiters, const char* keyword,
                          int32_t* value);

// Result of reading a named attribute value.
enum class ValueRead { kAbsent, kFound, kTooLong };
// Reads attribute `lower` (then `upper`) into dst (kAttributeValueSize bytes);
// a value longer than 511 bytes is reported and dst left empty.
ValueRead ReadAttributeValue(char* dst, const char* attributes, const char* lower, const char* upper,
                             const char* delimiters);

// Copies at most 511 bytes of the content text[from..to) into dst
// (kContentCopySize bytes) and cuts trailing blanks from the copy.
void CopyContent(char* dst, const char* text, int32_t from, int32_t to);

// The length of a converter's output (at most capacity - 1 bytes; the text is
// cut there when it runs on).
int32_t ConverterOutputLength(char* out, int32_t capacity);

}  // namespace qx
