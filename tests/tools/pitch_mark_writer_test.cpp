// The ".upm" writer: half periods, one byte each, and the periods it refuses.
#include "lib/pitch_mark_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pitch_mark_writer_test {
namespace {

TEST(PitchMarkWriter, StoresHalfPeriodsAndRefusesPeriodsAByteCannotHold) {
  std::vector<uint8_t> image;
  // Starts at a value that no append here returns, so the 0 below shows that the offset was
  // written.
  uint32_t offset = 99;
  std::string error;
  const std::vector<uint16_t> first = {100, 102};
  const std::vector<uint16_t> second = {2, 510, 96};
  ASSERT_TRUE(qx::tools::AppendPitchMarks(first, &image, &offset, &error)) << error;
  EXPECT_EQ(offset, 0u);
  ASSERT_TRUE(qx::tools::AppendPitchMarks(second, &image, &offset, &error)) << error;
  EXPECT_EQ(offset, 2u);
  // The period 510 becomes 255, the most a byte can hold.
  EXPECT_EQ(image, (std::vector<uint8_t>{50, 51, 1, 255, 48}));
  EXPECT_EQ(qx::tools::ReadPitchMarks(image, 2, 3), second);
  // Two marks from offset 4 would need a sixth byte, and the image has five.
  EXPECT_TRUE(qx::tools::ReadPitchMarks(image, 4, 2).empty()) << "past the end";

  for (const uint16_t bad : {0, 101, 512}) {
    // A good period comes before the bad one, so checking while appending would leave a stray 50
    // behind.
    const std::vector<uint16_t> periods = {100, bad};
    EXPECT_FALSE(qx::tools::AppendPitchMarks(periods, &image, &offset, &error)) << bad;
    EXPECT_EQ(image.size(), 5u) << "nothing appended";
  }
}

}  // namespace
}  // namespace pitch_mark_writer_test
