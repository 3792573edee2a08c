#include "core/markup/text_filter.h"

#include <cstddef>

#include "core/dict/sort.h"
#include "core/markup/markup_hooks.h"
#include "core/markup/markup_parser.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/zr_clib.h"

// Full-width and CP949 symbol-row characters and their plain forms, sorted by
// code. The readings are the symbols' Korean names (CP949).
const Sp2BCodeEntry Sp2BCode[kSp2BCodeRows] = {
    {0xA1A1, " ", "\xBA\xED\xB7\xA9\xC5\xA9", 0},  // 블랭크
    {0xA1B0, "\"", "\xBD\xD6\xB5\xFB\xBF\xC8\xC7\xA5", 0},  // 쌍따옴표
    {0xA1B1, "\"", "\xBD\xD6\xB5\xFB\xBF\xC8\xC7\xA5", 0},  // 쌍따옴표
    {0xA1C8, "\"", "\xBD\xD6\xB5\xFB\xBF\xC8\xC7\xA5", 0},  // 쌍따옴표
    {0xA3A2, "\"", "\xBD\xD6\xB5\xFB\xBF\xC8\xC7\xA5", 0},  // 쌍따옴표
    {0xA3AF, "/", "\xBD\xBD\xB7\xA1\xBD\xC3", 0},  // 슬래시
    {0xA3B0, "0", "\xBF\xB5", 0},  // 영
    {0xA3B1, "1", "\xC0\xCF", 0},  // 일
    {0xA3B2, "2", "\xC0\xCC", 0},  // 이
    {0xA3B3, "3", "\xBB\xEF", 0},  // 삼
    {0xA3B4, "4", "\xBB\xE7", 0},  // 사
    {0xA3B5, "5", "\xBF\xC0", 0},  // 오
    {0xA3B6, "6", "\xC0\xB0", 0},  // 육
    {0xA3B7, "7", "\xC4\xA5", 0},  // 칠
    {0xA3B8, "8", "\xC6\xC8", 0},  // 팔
    {0xA3B9, "9", "\xB1\xB8", 0},  // 구
    {0xA3BA, ":", "\xC4\xDD\xB7\xD0", 0},  // 콜론
    {0xA3BC, "<", "\xBA\xCE\xB5\xEE\xC8\xA3", 0},  // 부등호
    {0xA3BD, "=", "\xB5\xEE\xC8\xA3", 0},  // 등호
    {0xA3BE, ">", "\xBA\xCE\xB5\xEE\xC8\xA3", 0},  // 부등호
    {0xA3C1, "A", "\xBF\xA1\xC0\xCC", 0},  // 에이
    {0xA3C2, "B", "\xBA\xF1", 0},  // 비
    {0xA3C3, "C", "\xBE\xBE", 0},  // 씨
    {0xA3C4, "D", "\xB5\xF0", 0},  // 디
    {0xA3C5, "E", "\xC0\xCC", 0},  // 이
    {0xA3C6, "F", "\xBF\xA1\xC7\xC1", 0},  // 에프
    {0xA3C7, "G", "\xC1\xF6", 0},  // 지
    {0xA3C8, "H", "\xBF\xA1\xC0\xCC\xC4\xA1", 0},  // 에이치
    {0xA3C9, "I", "\xBE\xC6\xC0\xCC", 0},  // 아이
    {0xA3CA, "J", "\xC1\xA6\xC0\xCC", 0},  // 제이
    {0xA3CB, "K", "\xC4\xC9\xC0\xCC", 0},  // 케이
    {0xA3CC, "L", "\xBF\xA4", 0},  // 엘
    {0xA3CD, "M", "\xBF\xA5", 0},  // 엠
    {0xA3CE, "N", "\xBF\xA3", 0},  // 엔
    {0xA3CF, "O", "\xBF\xC0", 0},  // 오
    {0xA3D0, "P", "\xC7\xC7", 0},  // 피
    {0xA3D1, "Q", "\xC5\xA5", 0},  // 큐
    {0xA3D2, "R", "\xBE\xCB", 0},  // 알
    {0xA3D3, "S", "\xBF\xA1\xBD\xBA", 0},  // 에스
    {0xA3D4, "T", "\xC6\xBC", 0},  // 티
    {0xA3D5, "U", "\xC0\xAF", 0},  // 유
    {0xA3D6, "V", "\xBA\xEA\xC0\xCC", 0},  // 브이
    {0xA3D7, "W", "\xB4\xF5\xBA\xED\xC0\xAF", 0},  // 더블유
    {0xA3D8, "X", "\xBF\xA2\xBD\xBA", 0},  // 엑스
    {0xA3D9, "Y", "\xBF\xCD\xC0\xCC", 0},  // 와이
    {0xA3DA, "Z", "\xC1\xA6\xC6\xAE", 0},  // 제트
    {0xA3DF, "_", "\xB9\xD8\xC1\xD9", 0},  // 밑줄
    {0xA3E1, "a", "\xBF\xA1\xC0\xCC", 0},  // 에이
    {0xA3E2, "b", "\xBA\xF1", 0},  // 비
    {0xA3E3, "c", "\xBE\xBE", 0},  // 씨
    {0xA3E4, "d", "\xB5\xF0", 0},  // 디
    {0xA3E5, "e", "\xC0\xCC", 0},  // 이
    {0xA3E6, "f", "\xBF\xA1\xC7\xC1", 0},  // 에프
    {0xA3E7, "g", "\xC1\xF6", 0},  // 지
    {0xA3E8, "h", "\xBF\xA1\xC0\xCC\xC4\xA1", 0},  // 에이치
    {0xA3E9, "i", "\xBE\xC6\xC0\xCC", 0},  // 아이
    {0xA3EA, "j", "\xC1\xA6\xC0\xCC", 0},  // 제이
    {0xA3EB, "k", "\xC4\xC9\xC0\xCC", 0},  // 케이
    {0xA3EC, "l", "\xBF\xA4", 0},  // 엘
    {0xA3ED, "m", "\xBF\xA5", 0},  // 엠
    {0xA3EE, "n", "\xBF\xA3", 0},  // 엔
    {0xA3EF, "o", "\xBF\xC0", 0},  // 오
    {0xA3F0, "p", "\xC7\xC7", 0},  // 피
    {0xA3F1, "q", "\xC5\xA5", 0},  // 큐
    {0xA3F2, "r", "\xBE\xCB", 0},  // 알
    {0xA3F3, "s", "\xBF\xA1\xBD\xBA", 0},  // 에스
    {0xA3F4, "t", "\xC6\xBC", 0},  // 티
    {0xA3F5, "u", "\xC0\xAF", 0},  // 유
    {0xA3F6, "v", "\xBA\xEA\xC0\xCC", 0},  // 브이
    {0xA3F7, "w", "\xB4\xF5\xBA\xED\xC0\xAF", 0},  // 더블유
    {0xA3F8, "x", "\xBF\xA2\xBD\xBA", 0},  // 엑스
    {0xA3F9, "y", "\xBF\xCD\xC0\xCC", 0},  // 와이
    {0xA3FA, "z", "\xC1\xA6\xC6\xAE", 0},  // 제트
};

namespace {

// The chain's first step: the language's special-code filter.
char* SpecialCodeStep(qx::FilterCall* call, const char* input, char* output) {
  return qx::CurrentMarkupHooks().special_code_filtering(call, input, output);
}

}  // namespace

const TextFilter FILTER_func[kFilterCount] = {SpecialCodeStep, qxml_filtering};

int32_t Is2BytesCode(const char* bytes) {
  const auto first = static_cast<uint8_t>(bytes[0]);
  if (first == 0) return 0;
  const auto second = static_cast<uint8_t>(bytes[1]);
  if (second == 0) return 0;
  if (first >= 0xA1 && first <= 0xAD) return second >= 0xA1 && second <= 0xFE ? 1 : 0;
  if (first == 0xAE) return second >= 0xA1 && second <= 0xC2 ? 1 : 0;
  return first == 0xFD && second == 0xFE ? 1 : 0;
}

int32_t sp2Bcode_cmp(const void* a, const void* b) {
  return static_cast<int32_t>(*static_cast<const uint16_t*>(a)) - *static_cast<const uint16_t*>(b);
}

int32_t sp1Bcode_cmp(const void* a, const void* b) { return sp2Bcode_cmp(a, b); }

namespace {

bool Filling(const qx::FilterCall* call, const char* output) {
  return output != nullptr && call->maps->output_length >= 0;
}

// Ends a filter pass: terminates a filled output and records the length.
void FinishPass(qx::FilterCall* call, char* output, bool fill, int32_t length) {
  if (fill) output[length < call->maps->output_length ? length : call->maps->output_length] = '\0';
  call->maps->output_length = length;
}

}  // namespace

char* special_code_filtering(qx::FilterCall* call, const char* input, char* output) {
  const qx::MarkupHooks& hooks = qx::CurrentMarkupHooks();
  const Sp2BCodeEntry* codes = hooks.special_codes;
  const int32_t count = codes != nullptr ? hooks.special_code_count : 0;
  const uint8_t lowest = hooks.lowest_two_byte_lead;
  const bool fill = Filling(call, output);
  const int32_t f = fill ? 1 : 0;
  int32_t in = 0;
  int32_t out = 0;
  int32_t plain = 0;  // the first byte not yet written of a stretch copied as it is
  call->maps->edits = 0;
  const auto size = static_cast<int32_t>(lowest != 0 ? zr_strlen(input) : 0);
  while (input[in] != '\0' && out <= kMaxFilteredTextLength) {
    if (lowest != 0) {
      in = qx::NextTwoByteCandidate(input, in, size, lowest);
      if (input[in] == '\0') break;
    }
    if (hooks.is_2bytes_code(input + in) == 0) {
      ++in;
      continue;
    }
    qx::EmitInput(call, output, &out, f, input, plain, in - plain);
    const uint16_t code =
        static_cast<uint16_t>(static_cast<uint8_t>(input[in]) << 8 | static_cast<uint8_t>(input[in + 1]));
    const qx::SourceSpan span = qx::SpanOf(call, in, in + 1);
    const int32_t row = bv_search(&code, codes, count, sizeof(Sp2BCodeEntry), sp2Bcode_cmp);
    if (row >= 0) {
      const Sp2BCodeEntry& entry = codes[row];
      const char* replacement = entry.reading_flag != 0 ? entry.reading : entry.replacement;
      qx::EmitBytes(call, output, &out, f, replacement, static_cast<int32_t>(zr_strlen(replacement)), span);
    } else {
      qx::EmitBytes(call, output, &out, f, input + in, 2, span);
    }
    in += 2;
    plain = in;
  }
  qx::EmitInput(call, output, &out, f, input, plain, in - plain);
  FinishPass(call, output, fill, out);
  return output;
}

namespace {

// Runs one filter in both passes over `input` and returns its output:
// `input` itself when the filter changed no byte, else a new buffer that the
// chain owns. An input the chain owns is freed once a new output replaces it;
// the client's text is only read. Nothing (and an owned input freed) when the
// output would be too long.
qx::FilteredText RunFilter(qx::FilterCall* call, qx::FilteredText input, TextFilter filter) {
  qx::EngineMemory<char[]> owned(input.owned);
  const char* text = input.text;
  qx::TextFilterMaps* maps = call->maps;
  maps->input_length = static_cast<int32_t>(zr_strlen(text));
  maps->output_length = -1;
  maps->edits = -1;
  filter(call, text, nullptr);
  const int32_t length = maps->output_length;
  const bool unchanged = maps->edits == 0 && length == maps->input_length && maps->map.length >= length;
  maps->edits = -1;
  qx::FreePositionMap(&maps->prev_map);
  if (length < 0 || length > kMaxFilteredTextLength) {
    maps->output_length = -1;
    return {};
  }
  if (unchanged) {
    // A filter that changed no byte: its output is its input, and the map of
    // the input serves the output.
    maps->output_length = -1;
    owned.release();
    return input;
  }
  // The input's map becomes the previous map; the output gets a new one.
  maps->prev_map = maps->map;
  maps->map = qx::PositionMap{nullptr, 0, 0, 0};
  auto* output = static_cast<char*>(ExternMalloc(length + 1));
  maps->output_length = length;
  filter(call, text, output);
  qx::FreePositionMap(&maps->prev_map);
  maps->output_length = -1;
  return {output, output};
}

}  // namespace

char* do_text_filtering(qx::FilterCall* call, char* text, TextFilter filter) {
  // The input is the filter chain's previous output: consumed here.
  return RunFilter(call, {text, text}, filter).owned;
}

char* InitialTextProcess(qx::FilterCall* call, const char* text, int32_t /*keepText*/, int32_t /*reserved*/) {
  return qx::FilterClientText(call, text, false).owned;
}

namespace qx {

FilteredText FilterClientText(FilterCall* call, const char* text, bool keep_text) {
  if (text == nullptr || text[0] == '\0') return {};
  TextFilterMaps* maps = call->maps;
  FreeTextFilterMaps(maps);
  const uint32_t size = zr_strlen(text);
  if (size > static_cast<uint32_t>(kMaxFilteredTextLength)) return {};
  const auto length = static_cast<int32_t>(size);
  FilteredText filtered{text, nullptr};
  if (!keep_text) {
    filtered.owned = static_cast<char*>(ExternMalloc(size + 1));
    zr_memcpy(filtered.owned, text, size + 1);
    filtered.text = filtered.owned;
  }

  SetIdentityMap(&maps->map, length);
  const MarkupHooks& hooks = CurrentMarkupHooks();
  BuildCharacterMap(maps, filtered.text, length, hooks.is_2bytes_code, hooks.lowest_two_byte_lead,
                    hooks.two_bytes_by_lead);

  for (TextFilter filter : FILTER_func) {
    filtered = RunFilter(call, filtered, filter);
    if (filtered.text == nullptr) {
      FreeTextFilterMaps(maps);
      return {};
    }
  }
  const auto filtered_length = static_cast<int32_t>(zr_strlen(filtered.text));

  // Marks carry their filtered positions; report them in the client's text.
  MarkArray* marks = call->markup->mark_array;
  for (int32_t m = 0; marks != nullptr && m < marks->count && m < marks->capacity; ++m) {
    MarkEntry& entry = marks->entries[m];
    const int32_t p = entry.text_position;
    if (p < 0 || p >= filtered_length) continue;
    const int32_t byte = qx::MapSpanAt(maps->map, p).start;
    if (call->highlight_type != 1) {
      entry.text_position = byte;
    } else if (byte < length) {
      entry.text_position = qx::CharacterIndex(*maps, byte);
    } else {
      entry.text_position = CharacterIndex(*maps, length - 1) + 1;  // past the last character
    }
  }
  return filtered;
}

}  // namespace qx
