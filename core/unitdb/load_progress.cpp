// The loaders' progress hook and its test observer.
#include "core/runtime/shared_state.h"
#include "core/unitdb/loaders.h"

namespace qx {

LoadProgressObserver g_progress_observer = nullptr;

void SetLoadProgressObserverForTesting(LoadProgressObserver observer) { g_progress_observer = observer; }

}  // namespace qx

void do_OS_dependent_process(int32_t /*one*/, uint32_t host, int32_t percent) {
  if (qx::g_progress_observer != nullptr) qx::g_progress_observer(host, percent);
}
