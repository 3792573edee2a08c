// Test support: data files are read only after the first load call has
// settled the host's byte order; tests that read data files do the same.
#pragma once

#include <gtest/gtest.h>

#include "core/runtime/file_layer.h"

namespace qx::test {

inline void SettleByteOrder() {
  if (G_isbigendian < 0) G_isbigendian = 0;
}

// Settles the byte order before the tests of a program run; register it with
// ::testing::AddGlobalTestEnvironment.
class SettledByteOrder : public ::testing::Environment {
 public:
  void SetUp() override { SettleByteOrder(); }
};

}  // namespace qx::test
