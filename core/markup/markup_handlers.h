// The markup tag handlers. Each follows the QXMLHandler contract of
// markup_parser.h; the row handlers pass their kind and attribute pattern to
// a shared handler.
#pragma once

#include <array>
#include <cstdint>

#include "core/markup/markup_parser.h"
#include "core/runtime/zr_clib.h"

namespace qx {

// A tag's attribute text and its length in the input.
struct Tag {
  std::array<char, kAttributeTextSize> attributes;
  int32_t length;  // open string + attribute text + end string
};

// Reads the attribute text of the tag at *inPos; false when it is not there.
inline bool ReadTag(const char* text, const int32_t* inPos, const QXMLTag* row, Tag* tag) {
  if (get_attributes_string(tag->attributes.data(), kAttributeTextSize, text, inPos, row) == 0) return false;
  tag->length = row->open_length + static_cast<int32_t>(zr_strlen(tag->attributes.data())) + row->end_length;
  return true;
}

// The client-text span of the whole tag.
inline SourceSpan TagSpan(const FilterCall* call, int32_t inPos, const Tag& tag) {
  return SpanOf(call, inPos, inPos + tag.length - 1);
}

}  // namespace qx

// Point and prosody tags (markup_prosody_tags.cpp).
uint32_t process_qxml_break_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                 const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qx_old_break_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qxml_break_tags_common(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                        int32_t fill, const QXMLTag* row, qx::FilterCall* call, int32_t kind,
                                        int32_t pattern);
uint32_t process_qxml_pause_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                 const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qx_old_pause_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qxml_pause_tags_common(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                        int32_t fill, const QXMLTag* row, qx::FilterCall* call, int32_t kind,
                                        int32_t pattern);
uint32_t process_qxml_mark_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qxml_pitch_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                 const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qxml_speed_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                 const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qxml_volume_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                  int32_t fill, const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qx_old_pitch_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qx_old_speed_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qx_old_volume_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                    int32_t fill, const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qxml_emotion_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qxml_accent_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                  int32_t fill, const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qxml_prosody_tags_common(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                          int32_t fill, const QXMLTag* row, qx::FilterCall* call,
                                          int32_t kind, int32_t pattern);
uint32_t process_qxml_prosody_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qxml_sentend_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, qx::FilterCall* call);

// The emotion category names, ended by an empty text.
inline constexpr int32_t kEmotionCategoryCount = 26;
extern const char* const G_EmotionCategory[kEmotionCategoryCount + 1];

// The emotion value of a category and a level text: index + 100 x level for
// a level of 1 to 3, else index + 300; -1 when either is null or the
// category is not a name of G_EmotionCategory.
int32_t calculate_emotion_value(const char* category, const char* level);

// Content tags (markup_content_tags.cpp).
uint32_t process_qxml_sayas_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                 const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qxml_sub_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                               const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qx_old_sub_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                 const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qxml_sub_tags_common(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                      int32_t fill, const QXMLTag* row, qx::FilterCall* call,
                                      int32_t pattern);
uint32_t process_qxml_phoneme_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                   int32_t fill, const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qxml_partofsp_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                    int32_t fill, const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qxml_skip_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                const QXMLTag* row, qx::FilterCall* call);
uint32_t process_unsupported_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos,
                                  int32_t fill, const QXMLTag* row, qx::FilterCall* call);
uint32_t process_qxml_audio_tags(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                                 const QXMLTag* row, qx::FilterCall* call);

namespace qx {

// The handlers of the phoneme and part-of-speech rows of the tag table: they
// hand the tag to the language's handler (core/markup/markup_hooks.h), the
// core's unless the language replaces it. The substitution rows do the same
// through process_qxml_sub_tags and process_qx_old_sub_tags.
uint32_t PhonemeTagRow(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill, const QXMLTag* row,
                       FilterCall* call);
uint32_t PartOfSpeechTagRow(const char* text, int32_t* inPos, char* out, int32_t* outPos, int32_t fill,
                            const QXMLTag* row, FilterCall* call);

}  // namespace qx

// Converts a phoneme tag's ph through the pronunciation converter of its
// alphabet into out: 1 when the converter answered non-zero (its output, or
// the content it copied when it declined), -1 when it answered 0; an unknown
// alphabet copies the content and answers 1.
int32_t qxml_phoneme_convert(char* content, char* out, int32_t capacity, char* ph, char* alphabet);
// The language's substitution converter.
int32_t qxml_sub_convert(char* content, char* out, int32_t capacity, char* alias, char* pos);
// The language's part-of-speech converter.
int32_t process_partofsp(char* part, char* content, char* out, int32_t capacity);
