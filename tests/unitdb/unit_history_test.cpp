// Usage counters: the ".his" files read and written per part, and the
// atomic counting of many channels at once.
#include "core/unitdb/unit_history.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "lib/unit_index_writer.h"
#include "unitdb/unit_db_fixture.h"

namespace unit_history_test {
namespace {

using qx::test::MakePart;
using qx::test::NewVoice;
using qx::test::OpenDescriptorCount;
using qx::test::VoiceFolder;

// Sets the global history mode for one scope and puts the previous value back on exit, including
// the early return of a failed ASSERT, so a test cannot leak its mode into the next one.
class HistoryMode {
 public:
  explicit HistoryMode(uint8_t mode) : saved_(G_cUnitSelectHistoryMode) {
    G_cUnitSelectHistoryMode = mode;
  }
  ~HistoryMode() { G_cUnitSelectHistoryMode = saved_; }
  // A copy would restore the saved mode a second time, possibly after another scope had set its
  // own.
  HistoryMode(const HistoryMode&) = delete;
  HistoryMode& operator=(const HistoryMode&) = delete;

 private:
  uint8_t saved_;
};

// A loaded voice of two parts (4 and 3 units).
class UnitHistoryTest : public ::testing::Test {
 protected:
  // The mode needs to be 1 only while the voice loads, since that is when the counter columns come
  // into being; it is restored before the test body runs.
  void SetUp() override {
    folder_.WriteParts({MakePart("a", "GEN", 1, 4, 10), MakePart("b", "GEN", 1, 3, 20)}, {});
    HistoryMode on(1);
    ASSERT_EQ(folder_.Load(voice_.get()), 1);
  }
  std::string His(const char* part) const { return folder_.index() + part + ".his"; }
  // Drops the last `cut` bytes of a well-formed file. `cut` must not exceed the encoded size, or
  // the subtraction wraps.
  void WriteHis(const char* part, const std::vector<std::array<uint32_t, 2>>& counters,
                size_t cut = 0) const {
    std::vector<uint8_t> bytes = qx::EncodeUnitsHistory(counters);
    bytes.resize(bytes.size() - cut);
    std::string error;
    ASSERT_TRUE(qx::WriteDataFile(His(part), bytes, &error)) << error;
  }
  // Overwrites the leading four bytes, the stored count, low byte first, so that the count can
  // disagree with the pairs that follow.
  void WriteCount(const char* part, uint32_t count,
                  const std::vector<std::array<uint32_t, 2>>& counters) const {
    std::vector<uint8_t> bytes = qx::EncodeUnitsHistory(counters);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(count >> (8 * i));
    std::string error;
    ASSERT_TRUE(qx::WriteDataFile(His(part), bytes, &error)) << error;
  }

  // Declared before the voice, so the voice is released first and the folder goes last.
  VoiceFolder folder_;
  qx::test::VoicePtr voice_ = NewVoice();
};

TEST_F(UnitHistoryTest, CountersComeBackAsWrittenPartByPart) {
  WriteHis("a", {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
  WriteHis("b", {{9, 10}, {11, 12}, {0xFFFFFFFF, 0}});
  const int before = OpenDescriptorCount();
  ASSERT_EQ(Read_Units_History(&voice_->parts[0], His("a").c_str()), 1);
  ASSERT_EQ(Read_Units_History(&voice_->parts[1], His("b").c_str()), 1);
  EXPECT_EQ(OpenDescriptorCount(), before);
  // The voice-wide columns run through the parts in order: units 0 to 3 belong to "a", 4 to 6 to
  // "b". The value 0xFFFFFFFF shows that all 32 bits survive.
  const uint32_t first[] = {1, 3, 5, 7, 9, 11, 0xFFFFFFFF};
  const uint32_t second[] = {2, 4, 6, 8, 10, 12, 0};
  for (int u = 0; u < 7; ++u) {
    EXPECT_EQ(voice_->units.usage_first[u], first[u]) << u;
    EXPECT_EQ(voice_->units.usage_second[u], second[u]) << u;
  }

  // Written back and read again: the same bytes.
  voice_->units.usage_second[5] = 77;
  // Voice unit 5 is the second unit of part "b" (5 - 4 = 1), so the pair {11, 12} must come out as
  // {11, 77}.
  ASSERT_EQ(Write_Units_History(&voice_->parts[1], His("b").c_str()), 1);
  EXPECT_EQ(qx::test::TempDir::Read(His("b")),
            qx::test::AsText(qx::EncodeUnitsHistory(
                std::vector<std::array<uint32_t, 2>>{{9, 10}, {11, 77}, {0xFFFFFFFF, 0}})));
}

TEST_F(UnitHistoryTest, MissingFileStartsAtZero) {
  // Nonzero values beforehand prove that the read clears the counters rather than finding them
  // zero.
  voice_->units.usage_first[1] = 5;
  voice_->units.usage_second[2] = 6;
  voice_->units.usage_first[4] = 7;
  EXPECT_EQ(Read_Units_History(&voice_->parts[0], His("a").c_str()), 1);
  for (int u = 0; u < 4; ++u) {
    EXPECT_EQ(voice_->units.usage_first[u], 0u);
    EXPECT_EQ(voice_->units.usage_second[u], 0u);
  }
  EXPECT_EQ(voice_->units.usage_first[4], 7u);  // the other part is untouched
}

TEST_F(UnitHistoryTest, RefusedFiles) {
  struct Case {
    const char* what;
    std::function<void()> write;
  };
  const Case cases[] = {
      {"one counter pair fewer than units",
       [this] {
         WriteHis("a", {{1, 2}, {3, 4}, {5, 6}});
       }},
      {"last counter cut",
       [this] {
         WriteHis("a", {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, 1);
       }},
      {"count short", [this] { WriteHis("a", {}, 2); }},
      {"stored count differs",
       [this] {
         // Count and pairs agree with each other here, five of each, but the part has four units.
         WriteCount("a", 5, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 9}});
       }},
      {"stored count smaller",
       [this] {
         WriteCount("a", 3, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
       }},
      {"huge stored count",
       [this] {
         WriteCount("a", 0xFFFFFFFF, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
       }},
  };
  for (const Case& c : cases) {
    c.write();
    // Counted after the write, so a difference can only come from the refused read failing to
    // close its file.
    const int before = OpenDescriptorCount();
    EXPECT_EQ(Read_Units_History(&voice_->parts[0], His("a").c_str()), 0) << c.what;
    EXPECT_EQ(OpenDescriptorCount(), before) << c.what;
  }
}

TEST(UnitHistory, VoiceLoadedWithoutHistoryHasNoCounters) {
  VoiceFolder folder;
  folder.WriteParts({MakePart("a", "GEN", 1, 2, 10)}, {});
  auto voice = NewVoice();
  // Must precede the load, and stays in force until the test ends. Without columns, both reading
  // and writing a history return 0.
  HistoryMode off(0);
  ASSERT_EQ(folder.Load(voice.get()), 1);
  EXPECT_EQ(voice->units.usage_first, nullptr);
  EXPECT_EQ(voice->parts[0].columns.usage_second, nullptr);
  const std::string his = folder.index() + "a.his";
  EXPECT_EQ(Read_Units_History(&voice->parts[0], his.c_str()), 0);
  EXPECT_EQ(Write_Units_History(&voice->parts[0], his.c_str()), 0);
  qx::CountUnitUse(voice->units.usage_first, 0);  // nothing to count
}

TEST_F(UnitHistoryTest, ChannelsCountingAtOnceLoseNoCount) {
  constexpr int kChannels = 8;
  constexpr int kSelections = 20000;
  std::vector<std::thread> channels;
  for (int c = 0; c < kChannels; ++c) {
    channels.emplace_back([this, c] {
      for (int i = 0; i < kSelections; ++i) {
        // Each channel spreads its 20000 counts over all seven units, while the second column gets
        // four channels per unit, 80000 counts on each of units 0 and 1. Several threads thus hit
        // the same counter, and a non-atomic increment could lose some.
        qx::CountUnitUse(voice_->units.usage_first, i % 7);
        qx::CountUnitUse(voice_->units.usage_second, c % 2);
      }
    });
  }
  // All channels must finish before the sums, which read the counters plainly. Both totals should
  // be 8 * 20000 = 160000.
  for (std::thread& t : channels) t.join();
  uint64_t first = 0;
  for (int u = 0; u < 7; ++u) first += voice_->units.usage_first[u];
  EXPECT_EQ(first, uint64_t{kChannels} * kSelections);
  EXPECT_EQ(voice_->units.usage_second[0] + voice_->units.usage_second[1],
            uint32_t{kChannels} * kSelections);
}

}  // namespace
}  // namespace unit_history_test
