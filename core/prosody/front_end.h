// What the synthesis pipeline reads of the language preprocessor's sentence:
// a language-neutral view of the per-call record after the preprocessor's
// per-sentence entry has run. The language supplies the entry and the reader
// that fills this view (its prosody hooks, core/prosody/prosody_hooks.h); the
// pointers of a view lead into the preprocessor's record and stay valid until
// its next sentence.
#pragma once

#include <cstdint>

namespace qx {

inline constexpr int kMaxPreprocessedWords = 100;

// One preprocessor word.
struct PreprocessedWord {
  uint32_t start;  // offset of its first byte, relative to the text handed in
  uint32_t end;    // offset just behind its last byte
  int32_t sayas_pause;  // milliseconds, -1 none, -2 a short pause
  int32_t merged_parts;
  uint16_t analyser_flags;  // how its pronunciation was found (bits 1 .. 64)
  uint16_t multiword;
  uint8_t class_letter1;
  uint8_t pos_class;
  uint8_t word_list_index;
  int32_t category;
  int32_t boundary;               // boundary code after the word
  const uint8_t* pos_list;        // four bytes, 255-terminated
  const char* text;               // NUL-terminated
  const uint8_t* pronunciation;   // phone codes and marks, NUL-terminated
};

// The sentence the preprocessor read last.
struct PreprocessedSentence {
  int32_t word_count;     // 0 .. 100
  uint16_t wh_question;   // the analyser found a WH question
  uint32_t consumed;      // bytes of the text the sentence took
  PreprocessedWord words[kMaxPreprocessedWords];
};

// Runs the language's per-sentence entry on `text` with the per-call record.
// Returns 0 when the language has no preprocessor.
int32_t RunTextPreprocessing(const char* text, void* preprocessor);

// Fills `sentence` from the per-call record through the language's reader,
// with the word count clamped to 0 .. 100. Without a reader the sentence is
// empty and the result 0; else 1.
int32_t ReadPreprocessedSentence(const void* preprocessor, PreprocessedSentence* sentence);

}  // namespace qx
