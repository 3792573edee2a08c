// The phone alignment the recorded Canadian French voice was built from
// (scripts/build_voices_cfr_recorded.sh writes it to
// build/voices/genevieve/labels.txt) against the boundaries placed by
// inspection in tools/data/voices/cfr_prompt_boundaries.tsv: the share
// within 20 ms, printed, and the share the aligner reaches, kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "voice/hmm_aligner.h"

namespace qx::test::cfr::alignment_test {
namespace {

// The aligner places 83.7% to 85.2% of the inspected boundaries within
// 20 ms: its models are trained on every prompt, so a change in the
// transcription of other prompts moves a boundary or two of these (the t
// of "dix-huitième" said in one prompt moved a boundary of another by
// 40 ms). A change that loses more ground fails here.
constexpr double kMinShareWithin20ms = 0.83;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(RecordedFrenchVoice, AlignmentAgreesWithInspectedBoundaries) {
  const std::string labels_path = std::string(QX_SOURCE_DIR) + "/build/voices/genevieve/labels.txt";
  if (!std::filesystem::exists(labels_path)) {
    GTEST_SKIP() << labels_path << " is missing (scripts/build_voices_cfr_recorded.sh writes it)";
  }
  int32_t bad = 0;
  const auto reference =
      voice::ParsePromptLabels(ReadText(std::string(QX_SOURCE_DIR) + "/tools/data/voices/cfr_prompt_boundaries.tsv"), &bad);
  EXPECT_EQ(bad, 0);
  ASSERT_EQ(reference.size(), 20u);
  std::map<std::string, std::vector<tools::AudioPhone>> aligned;
  for (auto& prompt : voice::ParsePromptLabels(ReadText(labels_path), &bad)) aligned[prompt.id] = std::move(prompt.phones);
  voice::BoundaryAgreement agreement;
  for (const voice::LabelledPrompt& prompt : reference) {
    const auto it = aligned.find(prompt.id);
    voice::AddBoundaryAgreement(prompt.phones, it != aligned.end() ? it->second : std::vector<tools::AudioPhone>{}, 0.02,
                                &agreement);
  }
  std::printf("  genevieve alignment: %d of %d inspected boundaries within 20 ms (%.1f%%), %d of %d prompts aligned\n",
              agreement.within, agreement.boundaries, 100.0 * agreement.Share(), agreement.lines - agreement.lines_missing,
              agreement.lines);
  EXPECT_GE(agreement.Share(), kMinShareWithin20ms);
}

}  // namespace
}  // namespace qx::test::cfr::alignment_test
