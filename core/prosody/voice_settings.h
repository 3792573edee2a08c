// The settings a voice gives every call that speaks with it: the prosody the
// call falls back on where it gives none, the pauses and the emphasis factor.
// The voice record of the programming interface embeds them; the set calls
// change them. A setter may run while calls of the voice read them (each
// where it needs it: a sentence, a phrase, a chunk), so each is an atomic.
#pragma once

#include <atomic>
#include <cstdint>

namespace qx {

struct VoiceSettings {
  std::atomic<int32_t> speed;           // percent, default 100
  std::atomic<int32_t> pitch;           // percent, default 100
  std::atomic<int32_t> volume;          // percent, default 100
  std::atomic<int32_t> emphasis;        // factor -95..95, default 0 (off)
  std::atomic<int32_t> sentence_pause;  // milliseconds, default 687
  std::atomic<int32_t> comma_pause;     // milliseconds, default 200
};

}  // namespace qx
