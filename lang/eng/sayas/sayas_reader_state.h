// What a say-as reader carries from one token of a tag to the next: the
// tag's pause time and the fields of the item being read. It lives in the
// sentence record when a tag's reading does not fit one sentence, so that
// the next sentence goes on reading the same tag where this one stopped.
#pragma once

#include <cstdint>

namespace qx::eng {

struct SayAsReaderState {
  int32_t pause;         // milliseconds from the pause prefix, -1 for none
  int32_t field;         // dates and durations: fields still to come (3 to 0)
  int32_t separators;    // times: separators seen in the item
  int32_t currency_row;  // money: the pending currency's row, -1 for none
  uint32_t url_taken;    // net addresses: bytes of the previous token, 0 first
  uint8_t bar_style;     // times: the item is in the vertical-bar style
  uint8_t period;        // times: 'A', 'P' or 0
  uint8_t spoke_unit;    // durations: an hour or minute was spoken
  uint8_t currency_sign; // money: the pending row is a currency sign
  uint8_t slash;         // fractions: a '/' was read
  uint8_t plural;        // fractions: the number before was 2 or more
  char hour[3];          // times: the fields of the item, empty when absent
  char minute[3];
  char second[30];
};

// A tag whose reading goes on in the next sentence: its kind letter (0 when
// none is pending) and the reader's state at the point reached.
struct SayAsResume {
  uint8_t kind;
  SayAsReaderState state;
};

}  // namespace qx::eng
