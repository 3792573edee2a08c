// The JEITA IT-6004 control-code filter. A run of capital letters, digits and
// "%" is read as control codes: "F" or "M" (pitch), "S" (speed) and "V"
// (volume), each followed by one digit (a table value) or by a number and "%".
// The controls become pitch, speed and volume tags; the rest of the run is
// dropped. The filter has the form of the chain's filters but is not in it.
#include <array>

#include "core/markup/markup_parser.h"
#include "core/markup/text_filter.h"
#include "core/runtime/zr_clib.h"

// Turns runs of control codes into tags inside ordinary text. jeita_it_6004_filtering walks the
// input and copies bytes until a capital letter starts a run. ProcessJEITA then takes the whole
// run, asks get_control_valueEX for the value of each code letter, and emits a tag pair per valid
// control. Input and output positions are shared through pointers, so each step resumes where the
// last one stopped. The three closing tags end every output.
const int32_t JEITA_Pitch_Value[10] = {75, 75, 88, 100, 125, 150, 150, 150, 150, 150};
const int32_t JEITA_Speed_Value[10] = {60, 60, 70, 80, 90, 100, 110, 120, 130, 140};
const int32_t JEITA_Volume_Value[10] = {8, 12, 17, 25, 35, 50, 70, 100, 141, 199};

namespace {

constexpr char kClosingTags[] = "</jtml_pitch></jtml_speed></jtml_volume>";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsRunByte(char c) { return (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '%'; }

}  // namespace

// Accepts exactly one digit after the code letter: "F5" gives 5, while "F55" and a bare "F" give
// -1.
int32_t get_control_value(const char* text, int32_t pos, int32_t len) {
  if (pos + 1 >= len || !IsDigit(text[pos + 1])) return -1;
  if (pos + 2 < len && IsDigit(text[pos + 2])) return -1;
  return text[pos + 1] - '0';
}

// Sets next even on failure, so the caller always moves on. With the pitch table, "F5" gives 150
// and "F120%" gives 120; "F12" gives -1 with next on the "1", which the caller then skips.
int32_t get_control_valueEX(const char* text, int32_t pos, int32_t len, const int32_t* table, int32_t* next) {
  *next = pos + 1;
  int32_t digits = 0;
  while (pos + 1 + digits < len && IsDigit(text[pos + 1 + digits])) ++digits;
  if (digits == 0) return -1;
  const int32_t after = pos + 1 + digits;
  if (after < len && text[after] == '%') {
    // A percentage may not have a leading zero: "05%" is refused, but "0%" is a valid 0.
    if (digits >= 2 && text[pos + 1] == '0') return -1;
    int32_t value = 0;
    for (int32_t k = 0; k < digits; ++k) {
      // The bound is tested before multiplying, so the result stays within nine digits and cannot
      // overflow. Once 999999999 is reached, further digits leave it there.
      value = value < 100000000 ? value * 10 + (text[pos + 1 + k] - '0') : 999999999;
    }
    *next = after + 1;
    return value;
  }
  if (digits != 1) return -1;
  *next = after;
  return table[text[pos + 1] - '0'];
}

uint32_t ProcessJEITA(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                      qx::FilterCall* call) {
  const int32_t start = *inPos;
  int32_t end = start;
  while (IsRunByte(text[end])) ++end;
  if (end == start) return 0;
  const char* run = text + start;
  const int32_t length = end - start;
  // Every tag made from this run maps to the whole run, not to its own code letter.
  const qx::SourceSpan span = qx::SpanOf(call, start, end - 1);
  for (int32_t k = 0; k < length;) {
    const int32_t* table = nullptr;
    const char* tag = nullptr;
    switch (run[k]) {
      case 'F':
      case 'M':
        table = JEITA_Pitch_Value;
        tag = "jtml_pitch";
        break;
      case 'S':
        table = JEITA_Speed_Value;
        tag = "jtml_speed";
        break;
      case 'V':
        table = JEITA_Volume_Value;
        tag = "jtml_volume";
        break;
      default:
        ++k;
        continue;
    }
    int32_t next = k + 1;
    const int32_t value = get_control_valueEX(run, k, length, table, &next);
    if (value >= 0) {
      std::array<char, 64> control{};
      // Each control first closes its own kind, so "F5F2" yields pitch 150, a closing tag, then
      // pitch 88. The longest text, a volume of nine digits, takes 45 characters and fits the
      // buffer.
      const int32_t written = zr_sprintf(control.data(), "</%s><%s value=\"%d\">", tag, tag, value);
      qx::EmitBytes(call, out, outPos, fill, control.data(), written, span);
    }
    k = next;
  }
  *inPos = end;
  return 1;
}

char* jeita_it_6004_filtering(qx::FilterCall* call, const char* input, char* output) {
  const bool fill = output != nullptr && call->maps->output_length >= 0;
  const int32_t f = fill ? 1 : 0;
  int32_t in = 0;
  int32_t out = 0;
  while (input[in] != '\0' && out <= kMaxFilteredTextLength) {
    // Only a capital letter opens a run: "50%" is copied as text, but "A50%" is dropped whole.
    if (input[in] >= 'A' && input[in] <= 'Z' && ProcessJEITA(input, &in, output, &out, f, call) != 0) continue;
    qx::EmitClientText(call, output, &out, f, input, in, 1);
    ++in;
  }
  // The closing tags come from no input byte, so their span lies at the input's end.
  const int32_t past = call->maps->input_length;
  qx::EmitBytes(call, output, &out, f, kClosingTags, static_cast<int32_t>(sizeof kClosingTags - 1),
                qx::SpanOf(call, past, past));
  // The terminator may land at index output_length, so the buffer needs one byte more than that.
  if (fill) output[out < call->maps->output_length ? out : call->maps->output_length] = '\0';
  call->maps->output_length = out;
  return output;
}
