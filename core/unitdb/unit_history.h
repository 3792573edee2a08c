// Unit-usage history: in usage-history mode every voice keeps two counters
// per unit, read from each part's ".his" file at load, incremented by unit
// selection and written back at unload.
//
// Many channels select units of one voice at once, so the counters are
// incremented atomically (std::atomic_ref on the plain uint32 columns: the
// columns keep their width and the loaders read and write them as plain
// arrays while no channel runs).
#pragma once

#include <atomic>
#include <cstdint>

#include "core/runtime/shared_state.h"
#include "core/unitdb/unit_index.h"

// The usage-history switch, G_cUnitSelectHistoryMode, is declared in
// core/runtime/shared_state.h.

// Reads a part's ".his" file into its counters. A missing file sets every
// counter of the part to 0 and succeeds. Returns 1, or 0 for a short file, a
// stored unit count other than the part's, or a part without counters. The
// file is closed in every case.
int Read_Units_History(UnitIndexFile* part, const char* path);

// Creates the part's ".his" file: the unit count, then each unit's two
// counters, in host byte order. Returns 1, or 0 when the part has no counters
// or the file cannot be written whole.
int Write_Units_History(const UnitIndexFile* part, const char* path);

namespace qx {

static_assert(std::atomic_ref<uint32_t>::required_alignment <= alignof(uint32_t),
              "usage counters are incremented in place");

// Adds one to a unit's counter; safe while other channels count the same
// unit. A voice loaded without usage history has no counters (null column):
// nothing is counted.
inline void CountUnitUse(uint32_t* counters, int32_t unit) {
  if (counters == nullptr || unit < 0) return;
  std::atomic_ref<uint32_t>(counters[unit]).fetch_add(1, std::memory_order_relaxed);
}

}  // namespace qx
