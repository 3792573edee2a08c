// Handlers of the container tags whose content is replaced: say-as,
// substitution, phoneme and part of speech hand the content to the language's
// converters; skip drops it.
#include <algorithm>
#include <array>

#include "core/markup/markup_handlers.h"
#include "core/markup/markup_hooks.h"
#include "core/runtime/zr_clib.h"

namespace {

using qx::FilterCall;
using qx::SourceSpan;

using qx::ReadTag;
using qx::Tag;
using qx::TagSpan;

// What a converter that declines does: the content, unchanged, in out.
int32_t Decline(const char* content, char* out, int32_t capacity) {
  // Without room for even the terminator, out is left untouched. The result is -1 in both cases,
  // which makes WriteRegion copy the content from the input text instead of from out.
  if (capacity <= 0) return -1;
  // One byte is kept for the terminator: a capacity of 10 takes at most 9 bytes of content.
  const uint32_t length = std::min<uint32_t>(zr_strlen(content), static_cast<uint32_t>(capacity - 1));
  zr_memcpy(out, content, length);
  out[length] = '\0';
  return -1;
}

// A closing container tag: accepted while its region is open.
uint32_t CloseContainer(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                        FilterCall* call, const Tag& tag, int32_t flag) {
  auto& open = call->markup->open_container;
  // The flag is not a counter, so one opening tag allows one closing tag. A second closing tag, or
  // one whose opening tag was refused, returns 0 with nothing written and the position unchanged.
  if (!qx::BeginsClosingTag(text, *inPos) || open[flag] == 0) return 0;
  // The span is computed from *inPos, so the code must be emitted before the position moves past
  // the tag.
  qx::EmitBytes(call, out, outPos, fill, MarkupPointCode, kMarkupCodeLength, TagSpan(call, *inPos, tag));
  open[flag] = 0;
  *inPos += tag.length;
  return 1;
}

// The content of an opening tag: input bytes [start, end), end on the
// closing string.
struct Content {
  int32_t start;
  // Negative when no closing string was found. The handlers test this before they call
  // WriteRegion, which relies on a found end.
  int32_t end;
};

// Writes the region start and then either the converter's output (result 1),
// every byte mapped to the content's span, or the whole content as written.
void WriteRegion(const char* text, int32_t inPos, char* out, int32_t* outPos, int32_t fill, FilterCall* call,
                 const Tag& tag, Content content, int32_t result, char* converted) {
  const SourceSpan tag_span = TagSpan(call, inPos, tag);
  qx::EmitBytes(call, out, outPos, fill, MarkupRegionStartCode, kMarkupCodeLength, tag_span);
  // Only exactly 1 selects the converted text; 0, -1 or any other answer keeps the content.
  if (result == 1) {
    // Empty content has no span of its own; its replacement stands for the tag.
    const SourceSpan span =
        content.end > content.start ? qx::SpanOf(call, content.start, content.end - 1) : tag_span;
    const int32_t length = qx::ConverterOutputLength(converted, qx::kConverterOutputSize);
    qx::EmitBytes(call, out, outPos, fill, converted, length, span);
  } else {
    // This copies from the input text, so whatever a declining converter left in its buffer has no
    // effect on the output.
    qx::EmitClientText(call, out, outPos, fill, text, content.start, content.end - content.start);
  }
}

using Value = std::array<char, qx::kAttributeValueSize>;

// Reads an optional attribute when its pattern matches; false when its value
// is too long (the tag is rejected). An absent value stays empty.
bool ReadOptional(FilterCall* call, const char* attributes, int32_t pattern, const char* lower,
                  const char* upper, const char* delimiters, Value* value) {
  (*value)[0] = '\0';
  // An absent attribute is not an error. The caller sees an empty value and the tag stays
  // acceptable.
  if (!qx::AttributeMatches(call, attributes, pattern)) return true;
  return qx::ReadAttributeValue(value->data(), attributes, lower, upper, delimiters) != qx::ValueRead::kTooLong;
}

}  // namespace

// An opening tag is handled in one step: find its closing tag, read the values, convert the
// content, write the region and leave *inPos on the closing tag. The next call then reaches
// CloseContainer. Each refusal returns 0 before anything is written or moved, so the filter can
// still copy the tag as text.
uint32_t process_qxml_sayas_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                 const QXMLTag* row, FilterCall* call) {
  Tag tag;
  if (!ReadTag(text, inPos, row, &tag)) return 0;
  const char* attributes = tag.attributes.data();
  // Tested first because closing tags take this path. An opening tag that matches pattern 0 also
  // ends here, and CloseContainer refuses it.
  if (qx::AttributeMatches(call, attributes, 0)) {
    return CloseContainer(text, inPos, out, outPos, fill, call, tag, qx::kOpenSayAs);
  }
  if (!qx::AttributeMatches(call, attributes, 13)) return 0;
  const Content content{*inPos + tag.length,
                        qx::FindClosingString(call, text, *inPos + tag.length, "</qxml_sayas", "</QXML_SAYAS")};
  // Without a closing tag the region could not be ended, so the opening tag is refused.
  if (content.end < 0) return 0;
  Value interpret_as{};
  Value format{};
  Value detail{};
  Value pausetime{};
  if (qx::ReadAttributeValue(interpret_as.data(), attributes, "interpret-as", "INTERPRET-AS", row->delimiters) ==
          qx::ValueRead::kTooLong ||
      !ReadOptional(call, attributes, 14, "format", "FORMAT", row->delimiters, &format) ||
      !ReadOptional(call, attributes, 15, "detail", "DETAIL", row->delimiters, &detail) ||
      !ReadOptional(call, attributes, 16, "pausetime", "PAUSETIME", row->delimiters, &pausetime)) {
    return 0;
  }
  // A given pause is rewritten as a clamped decimal number. An absent or empty one stays empty, so
  // the converter can tell it from a pause of 0.
  if (pausetime[0] != '\0') {
    zr_sprintf(pausetime.data(), "%d", qx::ClampProsodyValue(kProsodyPause, zr_atoi(pausetime.data())));
  }
  std::array<char, qx::kContentCopySize> copy{};
  // The converter gets a writable copy, because its content parameter is not const and the input
  // text must stay as it is.
  qx::CopyContent(copy.data(), text, content.start, content.end);
  std::array<char, qx::kConverterOutputSize> converted{};
  const qx::SayAsConverter convert = qx::CurrentMarkupHooks().qxml_sayas;
  // A language without this converter gets the -1 of Decline, so the region is still marked but
  // its content appears as written.
  const int32_t result =
      convert != nullptr ? convert(copy.data(), converted.data(), qx::kConverterOutputSize, interpret_as.data(),
                                   format.data(), detail.data(), pausetime.data(), call->tpp_sentence)
                         : Decline(copy.data(), converted.data(), qx::kConverterOutputSize);
  WriteRegion(text, *inPos, out, outPos, fill, call, tag, content, result, converted.data());
  // The flag must be set before the parser meets the closing tag at content.end, or CloseContainer
  // would refuse it. Moving straight to that point also means that tags inside the content are not
  // offered to the handlers.
  call->markup->open_container[qx::kOpenSayAs] = 1;
  *inPos = content.end;
  return 1;
}

int32_t qxml_sub_convert(char* content, char* out, int32_t capacity, char* alias, char* pos) {
  // The converter's answer is passed on unchanged, so it must return 1 for its output to be used.
  const qx::SubstitutionConverter convert = qx::CurrentMarkupHooks().qxml_sub;
  return convert != nullptr ? convert(content, out, capacity, alias, pos) : Decline(content, out, capacity);
}

// Serves two tag forms that differ in attribute names and closing string but share the open flag,
// the converter and the region output. The pattern number tells them apart: 21 is the old form,
// and other values use the alias form.
uint32_t process_qxml_sub_tags_common(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                      int32_t fill, const QXMLTag* row, FilterCall* call, int32_t pattern) {
  Tag tag;
  if (!ReadTag(text, inPos, row, &tag)) return 0;
  const char* attributes = tag.attributes.data();
  if (qx::AttributeMatches(call, attributes, 0)) {
    return CloseContainer(text, inPos, out, outPos, fill, call, tag, qx::kOpenSubstitution);
  }
  if (!qx::AttributeMatches(call, attributes, pattern)) return 0;
  const bool old_style = pattern == 21;
  const int32_t start = *inPos + tag.length;
  // The old form is closed by "</say-as", for which no upper-case spelling is passed. The other
  // form passes both spellings.
  const Content content{start, old_style ? qx::FindClosingString(call, text, start, "</say-as", nullptr)
                                         : qx::FindClosingString(call, text, start, "</qxml_sub", "</QXML_SUB")};
  if (content.end < 0) return 0;
  Value alias{};
  Value pos{};
  // The old form reads its replacement from "sub" and has no "pos", so the converter receives an
  // empty pos for it.
  if (old_style) {
    if (qx::ReadAttributeValue(alias.data(), attributes, "sub", "SUB", row->delimiters) == qx::ValueRead::kTooLong)
      return 0;
  } else if (qx::ReadAttributeValue(alias.data(), attributes, "alias", "ALIAS", row->delimiters) ==
                 qx::ValueRead::kTooLong ||
             !ReadOptional(call, attributes, 18, "pos", "POS", row->delimiters, &pos)) {
    return 0;
  }
  std::array<char, qx::kContentCopySize> copy{};
  qx::CopyContent(copy.data(), text, content.start, content.end);
  std::array<char, qx::kConverterOutputSize> converted{};
  const int32_t result =
      qxml_sub_convert(copy.data(), converted.data(), qx::kConverterOutputSize, alias.data(), pos.data());
  WriteRegion(text, *inPos, out, outPos, fill, call, tag, content, result, converted.data());
  call->markup->open_container[qx::kOpenSubstitution] = 1;
  *inPos = content.end;
  return 1;
}

uint32_t process_qxml_sub_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                               const QXMLTag* row, FilterCall* call) {
  // Going through the hook rather than calling the shared handler directly lets a language's
  // replacement take effect. Pattern 17 selects the alias form.
  return qx::CurrentMarkupHooks().process_qxml_sub_tags_common(text, inPos, out, outPos, fill, row, call, 17);
}

uint32_t process_qx_old_sub_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                 const QXMLTag* row, FilterCall* call) {
  // Pattern 21 makes the shared handler read "sub" and look for "</say-as".
  return qx::CurrentMarkupHooks().process_qxml_sub_tags_common(text, inPos, out, outPos, fill, row, call, 21);
}

int32_t qxml_phoneme_convert(char* content, char* out, int32_t capacity, char* ph, char* alphabet) {
  const qx::MarkupHooks& hooks = qx::CurrentMarkupHooks();
  // A null alphabet is treated like an empty one, and both select the IPA converter below. Names
  // are compared without regard to case.
  const char* name = alphabet != nullptr ? alphabet : "";
  qx::PronunciationConverter convert = nullptr;
  if (zr_strcasecmp(name, "x-cmu") == 0) {
    convert = hooks.qxml_pron;
  } else if (zr_strcasecmp(name, "x-sapi") == 0) {
    convert = hooks.sapi5_pron;
  } else if (name[0] == '\0' || zr_strcasecmp(name, "ipa") == 0) {
    convert = hooks.qxml_ipa_pron;
  } else if (zr_strcasecmp(name, "x-worldbet") == 0 || zr_strcasecmp(name, "x-sampa") == 0) {
    convert = hooks.qxml_worldbet_pron;
  } else if (zr_strcasecmp(name, "x-ntsampa") == 0 || zr_strcasecmp(name, "x-tasampa") == 0) {
    convert = hooks.qxml_sampa_pron;
  } else {
    // Answering 1 here makes WriteRegion take the copied content from out, with every byte mapped
    // to the whole content rather than to its own position.
    Decline(content, out, capacity);  // an alphabet the engine does not know
    return 1;
  }
  // Pronunciation converters take ph first and the content second, unlike the say-as and
  // substitution converters, which start with the content.
  const int32_t result = convert != nullptr ? convert(ph, content, out, capacity) : Decline(content, out, capacity);
  // The -1 of Decline also becomes 1, so a missing converter outputs the content copy from out.
  // Only an answer of 0 becomes -1, which sends WriteRegion back to the input text.
  return result != 0 ? 1 : -1;
}

uint32_t process_qxml_phoneme_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, FilterCall* call) {
  Tag tag;
  if (!ReadTag(text, inPos, row, &tag)) return 0;
  const char* attributes = tag.attributes.data();
  if (qx::AttributeMatches(call, attributes, 0)) {
    return CloseContainer(text, inPos, out, outPos, fill, call, tag, qx::kOpenPhoneme);
  }
  if (!qx::AttributeMatches(call, attributes, 7)) return 0;
  const uint32_t attribute_length = zr_strlen(attributes);
  // The slash is not part of the row's end string, so it remains as the last byte of the attribute
  // text. The length test keeps an empty text from being indexed before its start.
  const bool self_closing = attribute_length > 0 && attributes[attribute_length - 1] == '/';
  const int32_t start = *inPos + tag.length;
  // A self-closing tag has no closing tag to find. Its content is the empty range at start, which
  // passes the check below and makes WriteRegion map the replacement to the tag itself.
  const Content content{
      start, self_closing ? start : qx::FindClosingString(call, text, start, "</qxml_phoneme", "</QXML_PHONEME")};
  if (content.end < 0) return 0;
  Value ph{};
  Value alphabet{};
  if (qx::ReadAttributeValue(ph.data(), attributes, "ph", "PH", row->delimiters) == qx::ValueRead::kTooLong ||
      !ReadOptional(call, attributes, 8, "alphabet", "ALPHABET", row->delimiters, &alphabet)) {
    return 0;
  }
  std::array<char, qx::kContentCopySize> copy{};
  qx::CopyContent(copy.data(), text, content.start, content.end);
  std::array<char, qx::kConverterOutputSize> converted{};
  // Called through the hook, so a language can replace the choice of alphabet without replacing
  // this whole handler.
  const int32_t result = qx::CurrentMarkupHooks().qxml_phoneme_convert(copy.data(), converted.data(),
                                                                      qx::kConverterOutputSize, ph.data(),
                                                                      alphabet.data());
  WriteRegion(text, *inPos, out, outPos, fill, call, tag, content, result, converted.data());
  auto& open = call->markup->open_container;
  if (self_closing) {
    // No closing tag will follow, so the region's end code is written here and the flag is left
    // clear. Otherwise a stray closing tag later in the text would be accepted.
    qx::EmitBytes(call, out, outPos, fill, MarkupPointCode, kMarkupCodeLength, TagSpan(call, *inPos, tag));
    open[qx::kOpenPhoneme] = 0;
    *inPos += tag.length;
  } else {
    open[qx::kOpenPhoneme] = 1;
    *inPos = content.end;
  }
  return 1;
}

int32_t process_partofsp(char* part, char* content, char* out, int32_t capacity) {
  // The part name goes first and the content second. As with substitution, the answer is passed on
  // as it is, and only 1 replaces the content.
  const qx::PartOfSpeechConverter convert = qx::CurrentMarkupHooks().sapi5_partofsp;
  return convert != nullptr ? convert(part, content, out, capacity) : Decline(content, out, capacity);
}

uint32_t process_qxml_partofsp_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                    int32_t fill, const QXMLTag* row, FilterCall* call) {
  Tag tag;
  if (!ReadTag(text, inPos, row, &tag)) return 0;
  const char* attributes = tag.attributes.data();
  if (qx::AttributeMatches(call, attributes, 0)) {
    return CloseContainer(text, inPos, out, outPos, fill, call, tag, qx::kOpenPartOfSpeech);
  }
  if (!qx::AttributeMatches(call, attributes, 5)) return 0;
  const int32_t start = *inPos + tag.length;
  const Content content{start, qx::FindClosingString(call, text, start, "</qxml_partofsp", "</QXML_PARTOFSP")};
  if (content.end < 0) return 0;
  Value part{};
  // Stricter than the other handlers, which refuse only values that are too long: here the tag is
  // refused unless a part was actually found.
  if (qx::ReadAttributeValue(part.data(), attributes, "part", "PART", row->delimiters) != qx::ValueRead::kFound)
    return 0;
  std::array<char, qx::kContentCopySize> copy{};
  qx::CopyContent(copy.data(), text, content.start, content.end);
  std::array<char, qx::kConverterOutputSize> converted{};
  const int32_t result = process_partofsp(part.data(), copy.data(), converted.data(), qx::kConverterOutputSize);
  WriteRegion(text, *inPos, out, outPos, fill, call, tag, content, result, converted.data());
  call->markup->open_container[qx::kOpenPartOfSpeech] = 1;
  *inPos = content.end;
  return 1;
}

uint32_t process_qxml_skip_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                const QXMLTag* row, FilterCall* call) {
  Tag tag;
  if (!ReadTag(text, inPos, row, &tag)) return 0;
  if (!qx::AttributeMatches(call, tag.attributes.data(), 0)) return 0;
  // Opening and closing skip tags both match pattern 0, so the text itself has to tell them apart.
  if (qx::BeginsClosingTag(text, *inPos)) {
    return CloseContainer(text, inPos, out, outPos, fill, call, tag, qx::kOpenSkip);
  }
  const int32_t close = qx::FindClosingString(call, text, *inPos + tag.length, "</qxml_skip", "</QXML_SKIP");
  if (close < 0) return 0;
  // Only the region start is emitted. The position then jumps to the closing tag, so the content
  // leaves no bytes in the output, and CloseContainer adds the end code.
  qx::EmitBytes(call, out, outPos, fill, MarkupRegionStartCode, kMarkupCodeLength, TagSpan(call, *inPos, tag));
  call->markup->open_container[qx::kOpenSkip] = 1;
  *inPos = close;
  return 1;
}

// Consumes the tag and writes nothing. Only the tag goes: text between an opening and a closing
// tag is still filtered as usual. Returning 1 also makes the filter count the removal as an edit.
uint32_t process_unsupported_tags(const char* text, int32_t* inPos, char* /*out*/, int32_t* /*outPos*/,
                                  int32_t /*fill*/, const QXMLTag* row, FilterCall* /*call*/) {
  Tag tag;
  if (!ReadTag(text, inPos, row, &tag)) return 0;
  *inPos += tag.length;
  return 1;
}

uint32_t process_qxml_audio_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                 const QXMLTag* row, FilterCall* call) {
  // Audio tags are dropped one by one, so any text between them stays in the output.
  return process_unsupported_tags(text, inPos, out, outPos, fill, row, call);
}

namespace qx {

uint32_t PhonemeTagRow(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill, const QXMLTag* row,
                       FilterCall* call) {
  // The hook is looked up for each tag, so the handler follows the hooks that are current at that
  // moment.
  return CurrentMarkupHooks().process_qxml_phoneme_tags(text, inPos, out, outPos, fill, row, call);
}

uint32_t PartOfSpeechTagRow(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                            const QXMLTag* row, FilterCall* call) {
  // Replacing this hook takes over the whole tag, including its closing form, so a replacement
  // must also maintain the open flag.
  return CurrentMarkupHooks().process_qxml_partofsp_tags(text, inPos, out, outPos, fill, row, call);
}

}  // namespace qx
