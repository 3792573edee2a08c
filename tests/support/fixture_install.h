// Test support: a data directory with the common data and one synthetic
// voice, written below a test folder and loaded through the interface.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/api/lifecycle.h"
#include "lib/fixture_voice.h"

namespace qx::test {

// Writes the common data and the voice "beta" of `units` below `root` and
// loads it as voice `speaker` (the test language's default voice is 1).
inline void LoadFixtureVoice(const std::string& root, const std::vector<tools::FixtureUnit>& units,
                             int speaker = 1) {
  std::string error;
  ASSERT_TRUE(tools::WriteFixtureCommon(root, "dict-eng", &error)) << error;
  tools::FixtureVoiceFiles files;
  ASSERT_TRUE(tools::WriteFixtureVoice(root, "beta", units, {}, &files, &error)) << error;
  ASSERT_EQ(QX_LOADTTS(0, speaker, root.c_str(), 0), 0);
}

}  // namespace qx::test
