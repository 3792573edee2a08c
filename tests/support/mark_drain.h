// Test support of the libraries' mark reports: a text drained through a
// library's extended buffer call, with every mark each answer reported.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qx/qx_api.h"

namespace qx::test {

// One mark as the extended call reported it, with the samples of the chunk
// it came with (0: the chunk of marks after the text's last word).
struct ReportedMark {
  std::string name;
  uint32_t sample_position;
  uint32_t chunk_samples;
};

// What a drained text gave: its last answer, the samples delivered and the
// marks in the order they were reported.
struct DrainedMarks {
  int result = 0;
  uint32_t samples = 0;
  std::vector<ReportedMark> marks;
};

// Drains `text` through `extended` (a library's QX_TextToBufferEX_*) in
// 16-bit PCM on channel 0 of voice `speaker`, collecting the marks of every
// answer until the call answers other than 0.
template <typename ExtendedBufferCall>
DrainedMarks DrainMarks(ExtendedBufferCall extended, const std::string& text, int speaker) {
  DrainedMarks drained;
  std::vector<char> buffer(60000);
  for (int flag = 0, calls = 0; calls < 10000; ++calls, flag = 1) {
    SyncInfo* sync = nullptr;
    MarkArray* marks = nullptr;
    int length = 0;
    drained.result = extended(0, text.c_str(), buffer.data(), &length, flag, 0, speaker, &sync, &marks, -1, -1, -1,
                              -1, 0, 0);
    if (drained.result != 0) break;
    const auto samples = static_cast<uint32_t>(length / 2);
    for (int32_t m = marks != nullptr ? marks->first : -1; m >= 0 && m <= marks->last; ++m) {
      const MarkEntry& entry = marks->entries[m];
      drained.marks.push_back({entry.name, entry.sample_position, samples});
      // A mark of a data chunk lies in it: at its offset from the chunk's start.
      if (samples > 0) {
        EXPECT_LE(entry.chunk_offset, samples) << entry.name;
        EXPECT_EQ(entry.sample_position, drained.samples + entry.chunk_offset) << entry.name;
      }
    }
    drained.samples += samples;
  }
  return drained;
}

// `pattern` repeated `times`, each '|' in it a mark named "m<i>" for the
// i-th mark of the text; the names, in order, go to `names`.
inline std::string MarkedText(const std::string& pattern, int times, std::vector<std::string>* names) {
  std::string text;
  for (int round = 0; round < times; ++round) {
    for (const char c : pattern) {
      if (c != '|') {
        text += c;
        continue;
      }
      names->push_back("m" + std::to_string(names->size()));
      text += "<qxml_mark name=\"" + names->back() + "\"/>";
    }
  }
  return text;
}

// Every mark of `names` reported once, in text order, at output positions
// that never go back and lie within the audio; each with the chunk of audio
// that holds it, but for the last `after_last_word` marks, which follow the
// text's last word and come with the end of the text. The text ended with 1.
inline void ExpectEveryMarkOnce(const DrainedMarks& drained, const std::vector<std::string>& names,
                                size_t after_last_word = 1) {
  EXPECT_EQ(drained.result, 1);
  std::vector<std::string> reported;
  uint32_t previous = 0;
  for (const ReportedMark& mark : drained.marks) {
    const bool in_text = reported.size() + after_last_word < names.size();
    reported.push_back(mark.name);
    EXPECT_GE(mark.sample_position, previous) << mark.name;
    EXPECT_LE(mark.sample_position, drained.samples) << mark.name;
    if (in_text) {
      EXPECT_GT(mark.chunk_samples, 0u) << mark.name << " came only with the end of the text";
    }
    previous = mark.sample_position;
  }
  EXPECT_EQ(reported, names);
}

}  // namespace qx::test
