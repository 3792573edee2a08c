// A call's way through its filtered text, sentence by sentence: the part of
// the call record that sentence extraction moves on and the later stages read
// in place. It holds the filtered text with the position reached, the call's
// prosody as given, the base prosody of the current sentence and the pause
// the markup put after the text's last word.
#pragma once

#include <cstdint>

namespace qx {

// A prosody value the call gave (given != 0) or left to the voice.
struct GivenValue {
  int32_t value;
  uint8_t given;
};

struct SentenceCursor {
  // The filtered text (NUL-terminated), its length and the bytes already
  // consumed. It is the call's own buffer `owned_text`, or, when the call
  // lives inside one interface call and no filter changed a byte, the
  // client's text read in place (`owned_text` null).
  const char* text;
  char* owned_text;
  int32_t text_length;
  int32_t text_position;
  // Set when the text is used up.
  int32_t end_of_text;
  // Set until the pause before the text's first word has been decided.
  uint8_t first_sentence;
  // Sentences with words extracted so far.
  int32_t sentences_with_words;
  // The call's prosody as given.
  GivenValue pitch, speed, volume;
  // The current sentence's base prosody after clamping.
  int32_t base_pitch, base_speed, base_volume;
  // The pause after the text's last word: milliseconds, -1 none (in samples
  // once the last phrase's synthesis list has taken it).
  int32_t final_pause;
};

}  // namespace qx
