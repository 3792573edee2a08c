// Handlers of the point and prosody tags: breaks, pauses, pitch, speed,
// volume, emotion, and the accent, sentence-end and combined prosody tags
// (which have no row in the tag table). Marks: markup_mark_tag.cpp.
#include <array>

#include "core/markup/markup_handlers.h"
#include "core/runtime/zr_clib.h"

// Turns prosody tags in the input text into marker codes in the output, and records a prosody
// point (kind, output position, value) beside the codes. A handler reads the tag, tests its
// attributes against numbered patterns, adds the point, emits the code, and only then moves the
// input position past the tag and returns 1; a refused tag returns 0 before any point or code is
// added. Points come before codes because their positions are offsets from the output position
// that emitting moves on. Emotion regions and combined tags also keep open state in the call's
// markup state, which closing tags check and undo.
const char* const G_EmotionCategory[kEmotionCategoryCount + 1] = {
    "happiness", "anger",    "disgust",      "fear",     "sadness", "surprise",  "expression",
    "apology",   "approval", "check",        "complement", "greeting", "question", "request",
    "puzzle",    "suspicion", "support",     "emergency", "conversation", "feelings", "action",
    "life",      "love",     "attack",       "hobby",    "various", ""};

namespace {

using qx::FilterCall;
using qx::SourceSpan;

using qx::ReadTag;
using qx::Tag;
using qx::TagSpan;

// The keyword in front of the number of a numeric attribute, by pattern
// (the old-style patterns have none: the number follows "=").
const char* NumberKeyword(int32_t pattern) {
  switch (pattern) {
    case 3:
    case 22:
      return "level";
    case 6:
      return "time";
    case 12:
      return "value";
    // Patterns 19 and 20 of the old-style tags end up here.
    default:
      return nullptr;
  }
}

// Edits the attribute text in place and drops one slash at most. The length test comes first
// because length is unsigned, so length - 1 on an empty string would wrap round to a huge index.
void CutTrailingSlash(char* attributes) {
  const uint32_t length = zr_strlen(attributes);
  if (length > 0 && attributes[length - 1] == '/') attributes[length - 1] = '\0';
}

// Searches without regard to case and returns the table position, or -1 for an unknown name. That
// position becomes part of the emotion value, so reordering the table or inserting in its middle
// changes the values of existing categories.
int32_t EmotionCategoryIndex(const char* category) {
  // The empty last entry ends the loop, so an empty category is never compared with it and gives
  // -1.
  for (int32_t i = 0; G_EmotionCategory[i][0] != '\0'; ++i) {
    if (zr_strcasecmp(category, G_EmotionCategory[i]) == 0) return i;
  }
  return -1;
}

// Packs level and category into one number: the level in the hundreds, the category index below
// it. "sadness" is index 4, so level "2" gives 204. An empty level, or one outside 1 to 3, counts
// as level 3 and gives 304. The two parts stay separable only while the table has no more than 100
// categories.
int32_t EmotionValue(int32_t index, const char* level) {
  const int32_t n = level[0] != '\0' ? zr_atoi(level) : 0;
  return n >= 1 && n <= 3 ? index + 100 * n : index + 300;
}

// A point tag (break or pause): one code, one point at its second byte.
uint32_t PointTag(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                  const QXMLTag* row, FilterCall* call, int32_t kind, int32_t pattern) {
  Tag tag;
  if (!ReadTag(text, inPos, row, &tag)) return 0;
  char* attributes = tag.attributes.data();
  // Pattern 0 is the closing form, which a point tag does not have.
  if (qx::AttributeMatches(call, attributes, 0)) return 0;
  // Has to run before the pattern test and the number reading below, so that both see the number
  // without the slash.
  if (pattern == 19 || pattern == 20) CutTrailingSlash(attributes);  // "<qx_pause=300/>"
  if (!qx::AttributeMatches(call, attributes, pattern)) return 0;
  int32_t value = 0;
  if (!qx::ReadNumericAttribute(attributes, row->delimiters, NumberKeyword(pattern), &value)) return 0;
  value = qx::ClampProsodyValue(kind, value);
  // Tests the value after clamping, so a break level that the clamp brings to 3 also gets the
  // sentence break code. Pauses keep the plain point code whatever their value.
  const char* code = kind == kProsodyBreak && value == 3 ? MarkupSentenceBreakCode : MarkupPointCode;
  qx::AddProsodyPoint(call, kind, fill, *outPos + 1, value);
  // The source span is computed from the input position, so the tag may be skipped only after this
  // call.
  qx::EmitBytes(call, out, outPos, fill, code, kMarkupCodeLength, TagSpan(call, *inPos, tag));
  *inPos += tag.length;
  return 1;
}

}  // namespace

uint32_t process_qxml_break_tags_common(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                        int32_t fill, const QXMLTag* row, FilterCall* call, int32_t kind,
                                        int32_t pattern) {
  return PointTag(text, inPos, out, outPos, fill, row, call, kind, pattern);
}

uint32_t process_qxml_pause_tags_common(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                        int32_t fill, const QXMLTag* row, FilterCall* call, int32_t kind,
                                        int32_t pattern) {
  return PointTag(text, inPos, out, outPos, fill, row, call, kind, pattern);
}

uint32_t process_qxml_break_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                 const QXMLTag* row, FilterCall* call) {
  return process_qxml_break_tags_common(text, inPos, out, outPos, fill, row, call, kProsodyBreak, 3);
}

// Pattern 20 has no keyword, so the number is read straight after "=", and a trailing slash is cut
// first.
uint32_t process_qx_old_break_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, FilterCall* call) {
  return process_qxml_break_tags_common(text, inPos, out, outPos, fill, row, call, kProsodyBreak, 20);
}

uint32_t process_qxml_pause_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                 const QXMLTag* row, FilterCall* call) {
  return process_qxml_pause_tags_common(text, inPos, out, outPos, fill, row, call, kProsodyPause, 6);
}

uint32_t process_qx_old_pause_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, FilterCall* call) {
  return process_qxml_pause_tags_common(text, inPos, out, outPos, fill, row, call, kProsodyPause, 19);
}

// Handles both ends of a region for one kind. A closing tag gives a point of value -1 with the
// point code; an opening tag gives a point with its value and the region start code. Emotion takes
// the longer path at the end, because its value comes from a category and an optional level
// instead of a number.
uint32_t process_qxml_prosody_tags_common(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                          int32_t fill, const QXMLTag* row, FilterCall* call, int32_t kind,
                                          int32_t pattern) {
  Tag tag;
  if (!ReadTag(text, inPos, row, &tag)) return 0;
  const char* attributes = tag.attributes.data();
  auto& open = call->markup->open_container;
  // Taken while the input position still stands at the tag; the emotion path uses the same span
  // for both of its codes.
  const SourceSpan span = TagSpan(call, *inPos, tag);
  if (qx::AttributeMatches(call, attributes, 0)) {
    // A closing tag; an emotion region must be open.
    if (!qx::BeginsClosingTag(text, *inPos)) return 0;
    if (kind == kProsodyEmotion && open[qx::kOpenEmotion] == 0) return 0;
    // The value -1 marks the end of the region, where an opening point carries the setting itself.
    qx::AddProsodyPoint(call, kind, fill, *outPos + 2, -1);
    qx::EmitBytes(call, out, outPos, fill, MarkupPointCode, kMarkupCodeLength, span);
    if (kind == kProsodyEmotion) open[qx::kOpenEmotion] = 0;
    *inPos += tag.length;
    return 1;
  }
  if (!qx::AttributeMatches(call, attributes, pattern)) return 0;
  if (kind != kProsodyEmotion) {
    int32_t value = 0;
    if (!qx::ReadNumericAttribute(attributes, row->delimiters, NumberKeyword(pattern), &value)) return 0;
    qx::AddProsodyPoint(call, kind, fill, *outPos + 2, qx::ClampProsodyValue(kind, value));
    qx::EmitBytes(call, out, outPos, fill, MarkupRegionStartCode, kMarkupCodeLength, span);
    *inPos += tag.length;
    return 1;
  }
  std::array<char, qx::kAttributeValueSize> category{};
  // Starts zeroed, so a tag without a level leaves an empty string, which EmotionValue turns into
  // level 3.
  std::array<char, qx::kAttributeValueSize> level{};
  // The category is required: a missing one refuses the tag, and so does one too long for the
  // buffer.
  if (qx::ReadAttributeValue(category.data(), attributes, "category", "CATEGORY", row->delimiters) !=
      qx::ValueRead::kFound) {
    return 0;
  }
  // The level is optional and is read only when pattern 24 matches. Just a level too long for the
  // buffer refuses the tag; one that is not found leaves the default.
  if (qx::AttributeMatches(call, attributes, 24) &&
      qx::ReadAttributeValue(level.data(), attributes, "level", "LEVEL", row->delimiters) ==
          qx::ValueRead::kTooLong) {
    return 0;
  }
  const int32_t index = EmotionCategoryIndex(category.data());
  if (index < 0) return 0;
  // Two codes follow for this tag, the emotion code and then the region start code, so the point
  // lies at offset 4 where the single-code regions use 2.
  qx::AddProsodyPoint(call, kind, fill, *outPos + 4, EmotionValue(index, level.data()));
  qx::EmitBytes(call, out, outPos, fill, MarkupEmotionCode, kMarkupCodeLength, span);
  qx::EmitBytes(call, out, outPos, fill, MarkupRegionStartCode, kMarkupCodeLength, span);
  // A flag and not a count: a second opening tag leaves it at 1, and the first closing tag clears
  // it.
  open[qx::kOpenEmotion] = 1;
  *inPos += tag.length;
  return 1;
}

uint32_t process_qxml_pitch_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                 const QXMLTag* row, FilterCall* call) {
  return process_qxml_prosody_tags_common(text, inPos, out, outPos, fill, row, call, kProsodyPitch, 12);
}

uint32_t process_qxml_speed_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                 const QXMLTag* row, FilterCall* call) {
  return process_qxml_prosody_tags_common(text, inPos, out, outPos, fill, row, call, kProsodySpeed, 12);
}

uint32_t process_qxml_volume_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                  int32_t fill, const QXMLTag* row, FilterCall* call) {
  return process_qxml_prosody_tags_common(text, inPos, out, outPos, fill, row, call, kProsodyVolume, 12);
}

// The old form differs from the newer one only in pattern 19, which reads the number without a
// keyword.
uint32_t process_qx_old_pitch_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, FilterCall* call) {
  return process_qxml_prosody_tags_common(text, inPos, out, outPos, fill, row, call, kProsodyPitch, 19);
}

uint32_t process_qx_old_speed_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, FilterCall* call) {
  return process_qxml_prosody_tags_common(text, inPos, out, outPos, fill, row, call, kProsodySpeed, 19);
}

uint32_t process_qx_old_volume_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                    int32_t fill, const QXMLTag* row, FilterCall* call) {
  return process_qxml_prosody_tags_common(text, inPos, out, outPos, fill, row, call, kProsodyVolume, 19);
}

uint32_t process_qxml_emotion_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, FilterCall* call) {
  return process_qxml_prosody_tags_common(text, inPos, out, outPos, fill, row, call, kProsodyEmotion, 23);
}

uint32_t process_qxml_accent_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                  int32_t fill, const QXMLTag* row, FilterCall* call) {
  return process_qxml_prosody_tags_common(text, inPos, out, outPos, fill, row, call, kProsodyAccent, 22);
}

// Gives the same number as the emotion tag for strings already at hand: "Fear" with "1" is index 3
// and gives 103. Null arguments and unknown categories give -1, while an unusable level falls back
// to 3.
int32_t calculate_emotion_value(const char* category, const char* level) {
  if (category == nullptr || level == nullptr) return -1;
  const int32_t index = EmotionCategoryIndex(category);
  return index < 0 ? -1 : EmotionValue(index, level);
}

namespace {

// Combination codes of the combined prosody tag and the kinds each holds.
constexpr uint8_t kCombinationOf[2][2][2] = {
    // [pitch][speed][volume]
    {{255, 2}, {1, 4}},
    {{0, 5}, {3, 6}},
};
// Rows are combination codes, columns are pitch, speed and volume. It is the inverse of the table
// above, so both must change together: pitch with volume is code 5, and row 5 is true, false,
// true. The loops below index the columns directly by kind, so the three kinds must be numbered 0,
// 1 and 2 in this order.
constexpr bool kCombinationHas[7][3] = {
    {true, false, false}, {false, true, false}, {false, false, true}, {true, true, false},
    {false, true, true},  {true, false, true},  {true, true, true},
};

}  // namespace

// Opens or closes up to three regions with one tag. The opening tag pushes a code for the
// attributes it has, and the closing tag, which names none, pops that code to learn which regions
// to end.
uint32_t process_qxml_prosody_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, FilterCall* call) {
  Tag tag;
  if (!ReadTag(text, inPos, row, &tag)) return 0;
  const char* attributes = tag.attributes.data();
  qx::MarkupState* state = call->markup;
  const SourceSpan span = TagSpan(call, *inPos, tag);
  if (qx::AttributeMatches(call, attributes, 0)) {
    // The depth test also keeps the read of the top entry below from going before the start of the
    // stack.
    if (!qx::BeginsClosingTag(text, *inPos) || state->prosody_tag_depth <= 0) return 0;
    const uint8_t top = state->prosody_tag_stack[state->prosody_tag_depth - 1];
    for (int32_t kind = kProsodyPitch; kind <= kProsodyVolume; ++kind) {
      // The bound is tested first because 255, the mark of an empty slot, would index past the
      // seven rows.
      if (top >= 7 || !kCombinationHas[top][kind]) continue;
      // Emitting moves the output position, so each kind gets its own point and code: closing
      // pitch and volume gives two of both, one after the other.
      qx::AddProsodyPoint(call, kind, fill, *outPos + 2, -1);
      qx::EmitBytes(call, out, outPos, fill, MarkupPointCode, kMarkupCodeLength, span);
    }
    // Puts back the 255 that InitMarkupState fills the stack with.
    state->prosody_tag_stack[--state->prosody_tag_depth] = 255;
    *inPos += tag.length;
    return 1;
  }
  const bool pitch = qx::AttributeMatches(call, attributes, 9);
  const bool speed = qx::AttributeMatches(call, attributes, 10);
  const bool volume = qx::AttributeMatches(call, attributes, 11);
  // At least one of the three attributes is needed, which also keeps the 255 entry of the
  // combination table off the stack.
  if (!pitch && !speed && !volume) return 0;
  if (state->prosody_tag_depth < qx::kProsodyTagStackSize) {
    state->prosody_tag_stack[state->prosody_tag_depth++] = kCombinationOf[pitch][speed][volume];
  }
  const uint8_t top = state->prosody_tag_stack[state->prosody_tag_depth - 1];
  static constexpr const char* kNames[3][2] = {{"pitch", "PITCH"}, {"speed", "SPEED"}, {"volume", "volume"}};
  for (int32_t kind = kProsodyPitch; kind <= kProsodyVolume; ++kind) {
    if (top >= 7 || !kCombinationHas[top][kind]) continue;
    std::array<char, qx::kAttributeTextSize> value{};
    if (get_sub_attributes_string(value.data(), qx::kAttributeTextSize, attributes, kNames[kind][0],
                                  row->delimiters) == 0 &&
        get_sub_attributes_string(value.data(), qx::kAttributeTextSize, attributes, kNames[kind][1],
                                  row->delimiters) == 0) {
      continue;
    }
    // The position is worked out anew in each pass, after the code of the kind before it has been
    // emitted.
    qx::AddProsodyPoint(call, kind, fill, *outPos + 2, qx::ClampProsodyValue(kind, zr_atoi(value.data())));
    qx::EmitBytes(call, out, outPos, fill, MarkupRegionStartCode, kMarkupCodeLength, span);
  }
  *inPos += tag.length;
  return 1;
}

uint32_t process_qxml_sentend_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, FilterCall* call) {
  Tag tag;
  if (!ReadTag(text, inPos, row, &tag)) return 0;
  const char* attributes = tag.attributes.data();
  // A sentence end is a single point like a break, so the closing form is refused; the level
  // pattern is the one the accent tag uses.
  if (qx::AttributeMatches(call, attributes, 0) || !qx::AttributeMatches(call, attributes, 22)) return 0;
  int32_t value = 0;
  if (!qx::ReadNumericAttribute(attributes, row->delimiters, "level", &value)) return 0;
  // Offset 1, as for breaks and pauses, and not the 2 of the region tags.
  qx::AddProsodyPoint(call, kProsodySentenceEnd, fill, *outPos + 1,
                      qx::ClampProsodyValue(kProsodySentenceEnd, value));
  qx::EmitBytes(call, out, outPos, fill, MarkupPointCode, kMarkupCodeLength, TagSpan(call, *inPos, tag));
  *inPos += tag.length;
  return 1;
}
