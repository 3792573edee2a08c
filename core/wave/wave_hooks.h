// The waveform routines a language may replace with its own of the same
// contract: the pause before a word of the phrase's synthesis list. The
// language table points at a WaveHooks whose members the language sets; every
// other member keeps the core routine.
#pragma once

#include "core/runtime/language.h"
#include "core/wave/unit_list.h"

namespace qx {

struct WaveHooks {
  // The pause before a word (GetWordPause, called by Get_IP_Info).
  decltype(&::GetWordPause) get_word_pause = &::GetWordPause;
};

// The core's own routines.
inline constexpr WaveHooks kCoreWaveHooks{};

// The language's waveform hooks, or the core routines when it has none.
inline const WaveHooks& CurrentWaveHooks() {
  const WaveHooks* hooks = CurrentLanguage().wave_hooks;
  return hooks != nullptr ? *hooks : kCoreWaveHooks;
}

}  // namespace qx
