// The input text filter: the call's private copy of the client's text, the
// position maps back to it, and the filter chain (special two-byte symbols,
// then the markup). Every filter runs twice: first measuring (the call's
// output length -1, nothing written), then filling an output of exactly the
// measured size.
#pragma once

#include <cstdint>

#include "core/markup/markup_state.h"

// Longest text (client text or filter output) the filters handle; a longer
// one gives no filtered text. It keeps every length, position and map size
// inside 32 bits.
inline constexpr int32_t kMaxFilteredTextLength = 1 << 28;

// A filter: measures (call's output length -1, output null) or fills output;
// returns the output.
using TextFilter = char* (*)(qx::FilterCall* call, const char* input, char* output);

// The filter chain, in the order it runs: the language's special-code step
// (special_code_filtering unless the language replaces it), then the markup.
inline constexpr int32_t kFilterCount = 2;
extern const TextFilter FILTER_func[kFilterCount];

// One row of a special-code table.
struct Sp2BCodeEntry {
  uint16_t code;            // first byte x 256 + second byte
  const char* replacement;  // plain replacement text
  const char* reading;      // a Korean reading of the symbol (CP949)
  uint8_t reading_flag;     // non-zero: the reading replaces the symbol
};
// The core's table (a language may bring its own, core/markup/markup_hooks.h).
inline constexpr int32_t kSp2BCodeRows = 73;
extern const Sp2BCodeEntry Sp2BCode[kSp2BCodeRows];

// Runs the filter chain over a copy of `text` and returns the filtered text
// (NUL-terminated, from ExternMalloc; the caller owns it), or null when the
// text is null, empty or too long. Leaves the call's start, end and character
// maps for the sentence extraction and the marks' text positions in client
// bytes or characters (per the call's highlight type). keepText and reserved
// are not used: the text is always copied.
char* InitialTextProcess(qx::FilterCall* call, const char* text, int32_t keepText, int32_t reserved);

namespace qx {

// A filtered text and the buffer that holds it when the filters made one
// (from ExternMalloc, the caller frees it); `owned` is null when `text` is
// the client's text itself. Both null: no filtered text.
struct FilteredText {
  const char* text = nullptr;
  char* owned = nullptr;
};

// InitialTextProcess with the choice of the copy. With `keep_text` the
// client's text is read in place: the caller keeps it alive and unchanged as
// long as the result is read, and a text that no filter changes is its own
// filtered text (no copy at all). Without it the text is copied first, as
// InitialTextProcess does, for a call that outlives the client's text.
FilteredText FilterClientText(FilterCall* call, const char* text, bool keep_text);

}  // namespace qx

// 1 when the two bytes at `bytes` form one character: neither is 0 and the
// first is 0xA1-0xAD with the second 0xA1-0xFE, or 0xAE with 0xA1-0xC2, or
// they are 0xFD 0xFE (MarkupRegionStartCode). A NUL-terminated text is never
// read past its terminator.
int32_t Is2BytesCode(const char* bytes);

// The filters of the chain. The special-code filter replaces the two-byte
// symbols of the language's special-code table.
char* special_code_filtering(qx::FilterCall* call, const char* input, char* output);
char* qxml_filtering(qx::FilterCall* call, const char* input, char* output);

// Runs one filter in both passes over text (which it frees) and returns the
// output, or null when the output would be too long.
char* do_text_filtering(qx::FilterCall* call, char* text, TextFilter filter);

// Comparisons of two 16-bit codes (the first field of a table row) for the
// binary searches of the special-code tables.
int32_t sp2Bcode_cmp(const void* a, const void* b);
int32_t sp1Bcode_cmp(const void* a, const void* b);

// The JEITA IT-6004 control-code filter: runs of capital letters, digits and
// "%" become pitch, speed and volume tags ("F5" -> "</jtml_pitch><jtml_pitch
// value=\"150\">"). It has the filter form but is not in the chain.
char* jeita_it_6004_filtering(qx::FilterCall* call, const char* input, char* output);
// Consumes the control run at *inPos and writes its controls.
uint32_t ProcessJEITA(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                      qx::FilterCall* call);
// The value of the control letter at pos of a run of len bytes: the table
// value of a single digit, or the number before "%"; -1 when it is no control.
// *next receives the position after the control (after the letter when none).
int32_t get_control_valueEX(const char* text, int32_t pos, int32_t len, const int32_t* table, int32_t* next);
// The digit at pos + 1 when it is a digit not followed by another digit
// within len, else -1.
int32_t get_control_value(const char* text, int32_t pos, int32_t len);
extern const int32_t JEITA_Pitch_Value[10];
extern const int32_t JEITA_Speed_Value[10];
extern const int32_t JEITA_Volume_Value[10];
