// Holds the engine's one mutex, `_tfb_lock`, for a scope. The lock is not
// recursive: code that holds it calls nothing that takes it again.
#pragma once

#include <pthread.h>

#include "core/runtime/file_layer.h"

namespace qx {

class EngineLock {
 public:
  EngineLock() { pthread_mutex_lock(&_tfb_lock); }
  ~EngineLock() { pthread_mutex_unlock(&_tfb_lock); }
  EngineLock(const EngineLock&) = delete;
  EngineLock& operator=(const EngineLock&) = delete;
};

}  // namespace qx
