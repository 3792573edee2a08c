// The French input filter and markup converters.
#include "lang/cfr/text_filter.h"

#include <algorithm>
#include <cstring>

#include "core/dict/sort.h"
#include "core/markup/markup_hooks.h"
#include "core/markup/markup_parser.h"
#include "core/markup/markup_state.h"
#include "core/runtime/zr_clib.h"

namespace qx::cfr {

namespace {

bool Filling(const FilterCall* call, const char* output) {
  return output != nullptr && call->maps->output_length >= 0;
}

bool IsLetter(uint8_t byte) { return (zr_chartype_table[byte + 128] & (ZR_CT_LOWER | ZR_CT_UPPER)) != 0; }

int32_t Code1Compare(const void* a, const void* b) {
  return static_cast<int32_t>(*static_cast<const uint8_t*>(a)) - *static_cast<const uint8_t*>(b);
}
int32_t Code2Compare(const void* a, const void* b) {
  return static_cast<int32_t>(*static_cast<const uint16_t*>(a)) - *static_cast<const uint16_t*>(b);
}

int32_t CopyText(const char* text, char* out, int32_t capacity) {
  if (out == nullptr || capacity <= 0) return 1;
  const size_t length = std::min(text != nullptr ? std::strlen(text) : size_t{0}, static_cast<size_t>(capacity - 1));
  if (length > 0) std::memcpy(out, text, length);
  out[length] = '\0';
  return 1;
}

// A converter's text that does not fit whole is refused (-1, the content
// copied as far as it fits) rather than answered cut.
bool FitsWhole(const char* text, int32_t capacity) {
  return capacity > 0 && (text == nullptr || std::strlen(text) < static_cast<size_t>(capacity));
}

}  // namespace

const Sp1BCodeEntry Sp1BCode[kSp1BCodeRows] = {
    {0x92, "'", "'", 0},  // right single quotation mark
};

int32_t Is2BytesCode(const char* bytes) {
  if (::Is2BytesCode(bytes) == 0) return 0;
  const auto first = static_cast<uint8_t>(bytes[0]);
  return first >= 0xA1 && first <= 0xAE && IsLetter(static_cast<uint8_t>(bytes[1])) ? 0 : 1;
}

char* special_code_filtering(FilterCall* call, const char* input, char* output) {
  // The one-byte symbol table is sorted: a byte outside its range is none of
  // its codes.
  const uint8_t lowest_symbol = Sp1BCode[0].code;
  const uint8_t highest_symbol = Sp1BCode[kSp1BCodeRows - 1].code;
  const MarkupHooks& hooks = CurrentMarkupHooks();
  const bool fill = Filling(call, output);
  const int32_t f = fill ? 1 : 0;
  // Bytes written other than as they came are counted: a text the filter
  // leaves alone is its own output.
  call->maps->edits = 0;
  int32_t in = 0;
  int32_t out = 0;
  // The first byte not yet written of a stretch copied as it is: bytes the
  // filter leaves alone are written a stretch at a time.
  int32_t plain = 0;
  const auto flush = [&] {
    EmitInput(call, output, &out, f, input, plain, in - plain);
    plain = in;
  };
  const int32_t length = call->maps->input_length;
  // Every byte the filter rewrites has its high bit set: the others are
  // passed over many at a time, up to the first byte past the output's room.
  const uint8_t lowest = std::min<uint8_t>(std::min(hooks.lowest_two_byte_lead, lowest_symbol), 0x80);
  while (input[in] != '\0' && out + (in - plain) <= kMaxFilteredTextLength) {
    in = std::min(NextTwoByteCandidate(input, in, length, lowest), std::max(in, plain + kMaxFilteredTextLength - out + 1));
    if (input[in] == '\0' || out + (in - plain) > kMaxFilteredTextLength) break;
    const auto byte = static_cast<uint8_t>(input[in]);
    if (byte >= hooks.lowest_two_byte_lead && Is2BytesCode(input + in) != 0) {
      const auto code = static_cast<uint16_t>(byte << 8 | static_cast<uint8_t>(input[in + 1]));
      flush();
      const SourceSpan span = SpanOf(call, in, in + 1);
      const int32_t count = hooks.special_codes != nullptr ? hooks.special_code_count : 0;
      const int32_t row = bv_search(&code, hooks.special_codes, static_cast<uint32_t>(std::max(count, 0)),
                                    sizeof(Sp2BCodeEntry), Code2Compare);
      if (row >= 0) {
        const Sp2BCodeEntry& entry = hooks.special_codes[row];
        const char* text = entry.reading_flag != 0 ? entry.reading : entry.replacement;
        EmitBytes(call, output, &out, f, text, static_cast<int32_t>(std::strlen(text)), span);
      } else {
        EmitBytes(call, output, &out, f, input + in, 2, span);
      }
      in += 2;
      plain = in;
      continue;
    }
    if (byte >= lowest_symbol && byte <= highest_symbol) {
      const int32_t row = bv_search(&byte, Sp1BCode, kSp1BCodeRows, sizeof(Sp1BCodeEntry), Code1Compare);
      if (row >= 0) {
        flush();
        const Sp1BCodeEntry& entry = Sp1BCode[row];
        const char* text = entry.reading_flag != 0 ? entry.reading : entry.replacement;
        EmitBytes(call, output, &out, f, text, static_cast<int32_t>(std::strlen(text)), SpanOf(call, in, in));
        ++in;
        plain = in;
        continue;
      }
    }
    ++in;
  }
  flush();
  if (fill) output[std::min(out, call->maps->output_length)] = '\0';
  call->maps->output_length = out;
  return output;
}

int32_t qxml_sub(char* content, char* out, int32_t capacity, char* alias, char* /*pos*/) {
  if (!FitsWhole(alias, capacity)) {
    CopyText(content, out, capacity);
    return -1;
  }
  return CopyText(alias, out, capacity);
}

int32_t sapi5_partofsp(char* /*part*/, char* content, char* out, int32_t capacity) {
  CopyText(content, out, capacity);
  return FitsWhole(content, capacity) ? 1 : -1;
}

int32_t qxml_phoneme_convert(char* content, char* out, int32_t capacity, char* ph, char* alphabet) {
  const MarkupHooks& hooks = CurrentMarkupHooks();
  const char* name = alphabet != nullptr ? alphabet : "";
  PronunciationConverter convert = nullptr;
  if (zr_strcasecmp(name, "x-cmu") == 0) {
    convert = hooks.qxml_pron;
  } else if (zr_strcasecmp(name, "x-sapi") == 0) {
    convert = hooks.sapi5_pron;
  } else if (name[0] == '\0' || zr_strcasecmp(name, "ipa") == 0) {
    convert = hooks.qxml_ipa_pron;
  } else if (zr_strcasecmp(name, "x-worldbet") == 0) {
    convert = hooks.qxml_worldbet_pron;
  } else if (zr_strcasecmp(name, "x-sampa") == 0 || zr_strcasecmp(name, "x-ntsampa") == 0 ||
             zr_strcasecmp(name, "x-tasampa") == 0) {
    convert = hooks.qxml_sampa_pron;
  } else {
    return CopyText(ph, out, capacity);
  }
  // A table without the converter speaks the content as written.
  if (convert == nullptr) return CopyText(content, out, capacity);
  return convert(ph, content, out, capacity) != 0 ? 1 : -1;
}

}  // namespace qx::cfr
