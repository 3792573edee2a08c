#include "lang/eng/preprocess/user_dict.h"

#include <atomic>

namespace qx::eng {

int32_t CheckLoadUserDicFlag(const EngTPPUserDict* dictionary) {
  if (dictionary == nullptr) return 0;
  // Calls on other channels may be setting the flag at the same time.
  std::atomic_ref<int16_t> flag(const_cast<int16_t&>(dictionary->loaded));
  return flag.load(std::memory_order_relaxed) != 0 ? 1 : 0;
}

void MarkUserDictLoaded(EngTPPUserDict* dictionary) {
  std::atomic_ref<int16_t> flag(dictionary->loaded);
  if (flag.load(std::memory_order_relaxed) != 1) flag.store(1, std::memory_order_relaxed);
}

}  // namespace qx::eng
