// The plausibility test of letter-to-sound: a word is read by the letter
// trees only when its consonant clusters can stand where they stand in an
// English word, as the consonant-cluster dictionary says.
#include <cstring>
#include <string_view>

#include "lang/eng/analysis/atmt.h"
#include "lang/eng/analysis/tagger_dict.h"

namespace qx::eng {
namespace {

// Decides whether a word looks enough like English to be read by letter rules. IsAtmtTarget walks
// the word, gathers runs of consonants and hands each run of two or more that meets a vowel or the
// word's end to IsValidConsonant4ATMT, with a mask for where the run stands. That test asks the
// cluster dictionary in EtaTextAnalDic first and then falls back on looser rules, so the
// dictionary must be loaded before a word is tested.
constexpr int32_t kMaxCluster = 8;

// The chc flags of a cluster (8 whole word, 4 start, 2 inside, 1 end), -1
// when the cluster is not in the dictionary.
int32_t ClusterFlags(std::string_view cluster, int32_t* index = nullptr) {
  if (cluster.empty() || cluster.size() > static_cast<size_t>(kMaxCluster)) return -1;
  // The cluster may point into the middle of a word, so it is copied to get the NUL that the
  // dictionary search needs.
  char key[kMaxCluster + 1];
  std::memcpy(key, cluster.data(), cluster.size());
  key[cluster.size()] = '\0';
  const int32_t entry = BinSearchTextDic(EtaTextAnalDic.chc, key);
  if (entry < 0) return -1;
  if (index != nullptr) *index = entry;
  const char* value = EtaTextAnalDic.chc->Value(entry);
  int32_t flags = 0;
  // The order follows the characters of the value: "0110" sets start and inside, 4 + 2 = 6. A
  // value shorter than four characters leaves the remaining flags off.
  constexpr int32_t kBits[4] = {kClusterWholeWord, kClusterWordStart, kClusterInside, kClusterWordEnd};
  for (int i = 0; i < 4 && value[i] != '\0'; ++i) {
    if (value[i] == '1') flags |= kBits[i];
  }
  return flags;
}

bool HasFlags(std::string_view cluster, int32_t mask) {
  const int32_t flags = ClusterFlags(cluster);
  // The sign test must stay: -1 has all bits set and would pass any mask.
  return flags >= 0 && (flags & mask) == mask;
}

}  // namespace

int32_t SearchConsonantDic(const char* cluster, int32_t mask) {
  if (cluster == nullptr) return -1;
  int32_t index = -1;
  // Measuring at most 9 bytes is enough, since a length of 9 already makes ClusterFlags refuse the
  // cluster.
  const int32_t flags = ClusterFlags(std::string_view(cluster, strnlen(cluster, kMaxCluster + 1)), &index);
  return flags >= 0 && (flags & mask) == mask ? index : -1;
}

int32_t IsValidConsonant4ATMT(const char* cluster, int32_t length, int32_t word_length, int32_t mask) {
  if (cluster == nullptr || length < 1 || length > kMaxCluster) return 0;
  const std::string_view run(cluster, static_cast<size_t>(length));
  if (HasFlags(run, mask)) return 1;
  // A final s may be an ending: "nts" passes when "nt" can end a word.
  if (mask == kClusterWordEnd && length >= 3 && EtaLower(run.back()) == 's' &&
      HasFlags(run.substr(0, run.size() - 1), kClusterWordEnd)) {
    return 1;
  }
  // An inside cluster may be the seam of two word parts. Each side keeps at least two letters, so
  // five letters are cut as 2+3 and 3+2.
  if (mask == kClusterInside && length >= 4) {
    for (int32_t cut = 2; cut <= length - 2; ++cut) {
      if (HasFlags(run.substr(0, static_cast<size_t>(cut)), kClusterWordEnd) &&
          HasFlags(run.substr(static_cast<size_t>(cut)), kClusterWordStart)) {
        return 1;
      }
    }
  }
  // Long words are judged more loosely: from 7 characters on, an unknown cluster of up to 4
  // letters passes unless it is the whole word, and one of 5 to 8 passes only inside.
  if (word_length < 7) return 0;
  if (length < 5 && mask != kClusterWholeWord) return 1;
  return length > 4 && mask == kClusterInside ? 1 : 0;
}

int32_t IsAtmtTarget(const char* word) {
  if (word == nullptr) return 0;
  const auto length = static_cast<int32_t>(std::strlen(word));
  bool has_vowel = false;
  int32_t run_start = 0;
  int32_t run_length = 0;
  for (int32_t i = 0; i < length; ++i) {
    const char c = word[i];
    // An apostrophe drops the run before it untested, and the letters after it start a new run.
    if (c == '\'') {
      run_length = 0;
      continue;
    }
    if (!EtaIsLetter(c)) return 0;
    if (EtaIsVowelLetter(c)) {
      if (run_length >= 2) {
        // In "rhythm" the y counts as a vowel, so "rh" is tested as a start here and "thm" as an
        // end below.
        const int32_t mask = run_start == 0 ? kClusterWordStart : kClusterInside;
        if (IsValidConsonant4ATMT(word + run_start, run_length, length, mask) == 0) return 0;
      }
      has_vowel = true;
      run_length = 0;
      continue;
    }
    if (run_length == 0) run_start = i;
    ++run_length;
    if (i == length - 1 && run_length >= 2) {
      const int32_t mask = run_length == length ? kClusterWholeWord : kClusterWordEnd;
      if (IsValidConsonant4ATMT(word + run_start, run_length, length, mask) == 0) return 0;
    }
  }
  return has_vowel ? 1 : 0;
}

}  // namespace qx::eng
