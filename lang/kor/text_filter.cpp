// The Korean input filter and phoneme tag. The first step also breaks up
// say-as opening tags typed by the client.
#include "lang/kor/text_filter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/dict/sort.h"
#include "core/markup/markup_handlers.h"
#include "core/markup/markup_state.h"
#include "core/runtime/zr_clib.h"
#include "lang/kor/preprocess/kortpp.h"
#include "lang/kor/preprocess/say_as.h"

namespace qx::kor {

namespace {

// The longest phoneme attribute value the tag accepts.
constexpr size_t kMaxPhonemeValue = 511;

bool Filling(const FilterCall* call, const char* output) { return output != nullptr && call->maps->output_length >= 0; }

const KorTppUserDict* UserDictOf(const FilterCall* call) {
  const auto* tpp = static_cast<const KortppStruct*>(call->tpp_sentence);
  return tpp != nullptr ? static_cast<const KorTppUserDict*>(tpp->user_dict) : nullptr;
}

// The bytes a source of the user dictionary may begin with, when they are
// few enough to be looked for side by side; `any` otherwise.
struct SourceLeads {
  bool any = false;
  int32_t count = 0;
  std::array<uint8_t, 8> bytes{};
};

SourceLeads LeadsOf(const KorTppUserDict* dictionary) {
  SourceLeads leads;
  if (dictionary == nullptr) return leads;
  for (uint32_t lead = 0; lead < 256; ++lead) {
    const uint64_t* words = dictionary->first_pairs.data() + 4 * lead;
    if ((words[0] | words[1] | words[2] | words[3]) == 0) continue;
    if (leads.count == static_cast<int32_t>(leads.bytes.size())) {
      leads.any = true;
      break;
    }
    leads.bytes[static_cast<size_t>(leads.count++)] = static_cast<uint8_t>(lead);
  }
  return leads;
}

// The first character from `from` on (a character's first byte) that the
// filter may do more with than copy: a '<' that begins a character, a
// two-byte character whose first byte is at most `above_symbols`, or one
// that may begin a source of the user dictionary; `length` when there is
// none. Sixty-four bytes at a time.
int32_t NextOwnCharacter(const char* input, int32_t from, int32_t length, uint8_t above_symbols,
                         const KorTppUserDict* dictionary, const SourceLeads& leads) {
  LeadCarry carry;
  bool trail = false;  // the byte at the window's start is a lead's second
  for (int32_t at = from; at < length; at += 64) {
    const int32_t count = std::min(length - at, 64);
    const uint64_t high = BytesBetween(input + at, count, 0x80, 0xFF);
    uint64_t starts = LeadStarts(high, &carry);
    // A lead on the text's last byte has no second byte: it is no character
    // of two bytes, and not one of the filter's.
    if (length - 1 - at < 64) starts &= ~(uint64_t{1} << (length - 1 - at));
    const uint64_t seconds = starts << 1 | (trail ? 1 : 0);
    uint64_t own = (BytesBetween(input + at, count, '<', '<') & ~seconds) |
                   (starts & BytesBetween(input + at, count, 0x80, above_symbols));
    if (dictionary != nullptr) {
      // Every other character that may begin a source is asked, up to the
      // first one already found.
      const uint64_t in_text = count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
      uint64_t characters = (starts | (~high & ~seconds)) & in_text & ~own;
      if (!leads.any) {
        uint64_t lead = 0;
        for (int32_t k = 0; k < leads.count; ++k) {
          const uint8_t byte = leads.bytes[static_cast<size_t>(k)];
          lead |= BytesBetween(input + at, count, byte, byte);
        }
        characters &= lead;
      }
      if (own != 0) characters &= (own & -own) - 1;
      for (; characters != 0; characters &= characters - 1) {
        const int32_t bit = std::countr_zero(characters);
        if (dictionary->MayBegin(input + at + bit)) {
          own |= uint64_t{1} << bit;
          break;
        }
      }
    }
    if (own != 0) return at + std::countr_zero(own);
    trail = (starts >> 63) != 0;
  }
  return length;
}

}  // namespace

int32_t Is2BytesCode(const char* text) {
  return text[0] != '\0' && text[1] != '\0' && (static_cast<uint8_t>(text[0]) & 0x80) != 0 ? 1 : 0;
}

int32_t codecmp(const void* a, const void* b) {
  return static_cast<int32_t>(*static_cast<const uint16_t*>(a)) - *static_cast<const uint16_t*>(b);
}

char* special_code_filtering(FilterCall* call, const char* input, char* output) {
  // The symbol table is sorted: a code outside its range is none of its
  // codes (Hangul and Hanja lie above every symbol).
  const uint16_t lowest_symbol = kKorSp2BCode[0].code;
  const uint16_t highest_symbol = kKorSp2BCode[kKorSp2BCodeRows - 1].code;
  const bool fill = Filling(call, output);
  const int32_t f = fill ? 1 : 0;
  // Bytes written other than as they came are counted: a text the filter
  // leaves alone is its own output.
  call->maps->edits = 0;
  const KorTppUserDict* dictionary = UserDictOf(call);
  int32_t in = 0;
  int32_t out = 0;
  // The first byte not yet written of a stretch copied as it is: characters
  // the filter leaves alone are written a stretch at a time, each byte
  // leading to itself.
  int32_t plain = 0;
  const auto flush = [&] {
    EmitInput(call, output, &out, f, input, plain, in - plain);
    plain = in;
  };
  // Two-byte characters whose first byte lies above every symbol's are no
  // symbol (Hangul, Hanja): while they begin no source either, they are
  // passed over two bytes at a time.
  const auto above_symbols = std::max<uint8_t>(0x7F, static_cast<uint8_t>(highest_symbol >> 8));
  const int32_t input_length = call->maps->input_length;
  const SourceLeads leads = LeadsOf(dictionary);
  while (input[in] != '\0' && out + (in - plain) <= kMaxFilteredTextLength) {
    // Characters copied as they are passed over many at a time, up to the
    // first byte past the output's room.
    in = std::min(NextOwnCharacter(input, in, input_length, above_symbols, dictionary, leads),
                  std::max(in, plain + kMaxFilteredTextLength - out + 1));
    while (static_cast<uint8_t>(input[in]) > above_symbols && input[in + 1] != '\0' &&
           (dictionary == nullptr || !dictionary->MayBegin(input + in))) {
      in += 2;
      if (out + (in - plain) > kMaxFilteredTextLength) break;
    }
    if (input[in] == '\0' || out + (in - plain) > kMaxFilteredTextLength) break;
    // The client's text never carries a say-as element: only the converters
    // write one. An opening tag typed by the client gets a blank behind its
    // '<', so the preprocessor reads it as ordinary text.
    if (input[in] == '<' && SayAsTagBytes(input + in) > 0) {
      ++in;
      flush();
      EmitBytes(call, output, &out, f, " ", 1, SpanOf(call, in - 1, in - 1));
      continue;
    }
    // A source of the user dictionary stays as it is (the preprocessor
    // replaces it), one span for all of it. The search itself passes over
    // a text no source can begin, and answers -1 without a dictionary.
    const int32_t entry = KorTPP_search_userdict(input + in, dictionary);
    if (entry >= 0) {
      const int32_t length = dictionary->entries[entry].source_length;
      flush();
      EmitBytes(call, output, &out, f, input + in, length, SpanOf(call, in, in + length - 1));
      in += length;
      plain = in;
      continue;
    }
    if (Is2BytesCode(input + in) != 0) {
      const auto code =
          static_cast<uint16_t>(static_cast<uint8_t>(input[in]) << 8 | static_cast<uint8_t>(input[in + 1]));
      const int32_t row = code < lowest_symbol || code > highest_symbol
                              ? -1
                              : bv_search(&code, kKorSp2BCode, kKorSp2BCodeRows, sizeof(Sp2BCodeEntry), codecmp);
      if (row >= 0) {
        flush();
        const Sp2BCodeEntry& symbol = kKorSp2BCode[row];
        const char* text = symbol.reading_flag != 0 ? symbol.reading : symbol.replacement;
        EmitBytes(call, output, &out, f, text, static_cast<int32_t>(std::strlen(text)), SpanOf(call, in, in + 1));
        in += 2;
        plain = in;
        continue;
      }
      // Another character stays as it is.
      in += 2;
      continue;
    }
    ++in;
  }
  flush();
  if (fill) output[std::min(out, call->maps->output_length)] = '\0';
  call->maps->output_length = out;
  return output;
}

int32_t qxml_phoneme_convert(char* content, char* out, int32_t capacity, char* /*ph*/, char* /*alphabet*/) {
  if (capacity <= 0) return 1;
  const size_t length = std::min(std::strlen(content), static_cast<size_t>(capacity - 1));
  std::memcpy(out, content, length);
  out[length] = '\0';
  return 1;
}

uint32_t process_qxml_phoneme_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                   const QXMLTag* row, FilterCall* call) {
  Tag tag;
  if (!ReadTag(text, inPos, row, &tag)) return 0;
  const char* attributes = tag.attributes.data();
  auto& open = call->markup->open_container;
  const SourceSpan tag_span = TagSpan(call, *inPos, tag);
  if (AttributeMatches(call, attributes, 0)) {
    if (!BeginsClosingTag(text, *inPos) || open[kOpenPhoneme] == 0) return 0;
    EmitBytes(call, out, outPos, fill, MarkupPointCode, kMarkupCodeLength, tag_span);
    open[kOpenPhoneme] = 0;
    *inPos += tag.length;
    return 1;
  }
  if (!AttributeMatches(call, attributes, 7)) return 0;
  std::array<char, kAttributeValueSize> value{};
  if (ReadAttributeValue(value.data(), attributes, "ph", "PH", row->delimiters) == ValueRead::kTooLong) return 0;
  if (std::strlen(value.data()) > kMaxPhonemeValue) return 0;
  if (AttributeMatches(call, attributes, 8) &&
      ReadAttributeValue(value.data(), attributes, "alphabet", "ALPHABET", row->delimiters) == ValueRead::kTooLong) {
    return 0;
  }
  const uint32_t attribute_length = zr_strlen(attributes);
  const bool self_closing = attribute_length > 0 && attributes[attribute_length - 1] == '/';
  if (self_closing) {
    EmitBytes(call, out, outPos, fill, MarkupRegionStartCode, kMarkupCodeLength, tag_span);
    EmitBytes(call, out, outPos, fill, MarkupPointCode, kMarkupCodeLength, tag_span);
    open[kOpenPhoneme] = 0;
    *inPos += tag.length;
    return 1;
  }
  const int32_t start = *inPos + tag.length;
  const int32_t end = FindClosingString(call, text, start, "</qxml_phoneme", "</QXML_PHONEME");
  if (end < 0) return 0;
  // The content is kept whole, read as text; blanks before the closing tag
  // are dropped.
  int32_t last = end;
  while (last > start && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
  EmitBytes(call, out, outPos, fill, MarkupRegionStartCode, kMarkupCodeLength, tag_span);
  EmitInput(call, out, outPos, fill, text, start, last - start);
  open[kOpenPhoneme] = 1;
  *inPos = end;
  return 1;
}

}  // namespace qx::kor
