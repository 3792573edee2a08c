/*
 * Turns the phone timings of two speech tools into one list of named, timed phones and pairs up
 * two sequences of phone names. Both parsers pass names through the same normaliser, so their
 * results can be compared directly. They treat bad input differently: the flite parser skips and
 * counts a bad item, while the pocketsphinx parser rejects the whole line. Pause absorption edits
 * a parsed list in place. The alignment takes names alone, without times.
 */
#include "voice/phone_labels.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <sstream>

namespace qx::tools {
namespace {

constexpr std::array<std::string_view, 39> kBaseNames = {
    "AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH", "EH", "ER", "EY",
    "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW", "OY",
    "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH",
};

constexpr double kFrameSeconds = 0.01;

// strtod needs a terminated string, which a view does not promise, hence the copy. Text left over
// after the number, as in "0.5x", makes it fail.
bool ParseDouble(std::string_view text, double* value) {
  const std::string copy(text);
  char* end = nullptr;
  *value = std::strtod(copy.c_str(), &end);
  return !copy.empty() && end == copy.c_str() + copy.size();
}

bool ParseInt(std::string_view text, int64_t* value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

// Digits are dropped wherever they stand and the rest is upper-cased before any lookup, so "ah0"
// becomes "AH".
std::string BaseName(std::string_view name) {
  std::string upper;
  for (const char c : name) {
    if (std::isdigit(static_cast<unsigned char>(c)) != 0) continue;
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (upper == "PAU" || upper == "SIL" || upper == "H#" || upper == "<SIL>") return std::string(kPauseName);
  static constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
      {"AX", "AH"}, {"AXR", "ER"}, {"HV", "HH"}, {"DX", "T"}, {"NX", "N"}, {"EL", "L"}, {"EM", "M"}, {"EN", "N"}};
  for (const auto& [alias, base] : kAliases) {
    if (upper == alias) return std::string(base);
  }
  return std::find(kBaseNames.begin(), kBaseNames.end(), upper) != kBaseNames.end() ? upper : std::string();
}

bool IsVowelName(std::string_view base) {
  static constexpr std::string_view kVowels[] = {"AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER",
                                                 "EY", "IH", "IY", "OW", "OY", "UH", "UW"};
  return std::find(std::begin(kVowels), std::end(kVowels), base) != std::end(kVowels);
}

std::vector<AudioPhone> ParseFliteTimings(std::string_view text, double audio_seconds, int32_t* skipped) {
  std::vector<AudioPhone> phones;
  std::istringstream in{std::string(text)};
  double previous = 0.0;
  for (std::string item; in >> item;) {
    const size_t colon = item.rfind(':');
    double end = 0.0;
    const std::string name = colon == std::string::npos ? std::string() : BaseName(item.substr(0, colon));
    // An item without a colon gets an empty name, which ends this test before `colon + 1` is used.
    // A skipped item leaves `previous` alone, so the next phone takes over its time: if the middle
    // item of "pau:0.2 ?:0.3 aa:0.5" is skipped, AA runs from 0.2 to 0.5.
    if (name.empty() || !ParseDouble(std::string_view(item).substr(colon + 1), &end) || end < previous) {
      // Added to, never reset here, so the caller sets the starting value.
      ++*skipped;
      continue;
    }
    phones.push_back({name, previous, end});
    previous = end;
  }
  if (audio_seconds > 0.0) {
    // Phones past the end of the audio are cut to it, or dropped when they
    // start after it.
    while (!phones.empty() && phones.back().start >= audio_seconds) phones.pop_back();
    // Each phone starts where the one before ended, so once late starters are gone only the last
    // can reach past the audio.
    if (!phones.empty()) phones.back().end = std::min(phones.back().end, audio_seconds);
  }
  return phones;
}

bool ParseHypseg(std::string_view line, std::string* id, std::vector<AudioPhone>* phones) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> t;
  for (std::string item; in >> item;) t.push_back(item);
  // id S s T t A a L l, then (frame acoustic lm word) groups, then the end frame.
  if (t.size() < 10 || t[1] != "S" || t[3] != "T" || t[5] != "A" || t[7] != "L" || (t.size() - 10) % 4 != 0) {
    return false;
  }
  *id = t[0];
  // From here on a false return can leave the id set and the list partly filled.
  phones->clear();
  const size_t groups = (t.size() - 10) / 4;
  int64_t end_frame = 0;
  if (!ParseInt(t.back(), &end_frame)) return false;
  for (size_t g = 0; g < groups; ++g) {
    const size_t at = 9 + 4 * g;
    int64_t start = 0;
    int64_t next = 0;
    if (!ParseInt(t[at], &start)) return false;
    // A word ends where the next group starts, even if that group is a null word; the last one
    // ends at the closing frame. Starts of 12 and 20 give 0.12 to 0.20 s.
    if (!ParseInt(g + 1 < groups ? std::string_view(t[at + 4]) : std::string_view(t.back()), &next)) return false;
    std::string_view word = t[at + 3];
    if (word == "(NULL)" || word == "<s>" || word == "</s>") continue;
    if (word.substr(0, 2) == "p_") word.remove_prefix(2);
    const std::string name = BaseName(word);
    if (name.empty() || next < start) return false;
    phones->push_back({name, static_cast<double>(start) * kFrameSeconds, static_cast<double>(next) * kFrameSeconds});
  }
  return true;
}

void AbsorbShortPauses(std::vector<AudioPhone>* phones, double shortest) {
  std::vector<AudioPhone>& p = *phones;
  std::vector<AudioPhone> kept;
  for (size_t i = 0; i < p.size(); ++i) {
    const bool inner = i > 0 && i + 1 < p.size();
    // A pause at either end of the list, next to another pause, or exactly `shortest` long stays.
    if (p[i].name == kPauseName && inner && p[i].end - p[i].start < shortest && p[i - 1].name != kPauseName &&
        p[i + 1].name != kPauseName) {
      const double middle = 0.5 * (p[i].start + p[i].end);
      // The phone before is not a pause, so it was kept and is the last of `kept`. With `shortest`
      // 0.05, a pause from 0.30 to 0.34 is split at 0.32.
      kept.back().end = middle;
      p[i + 1].start = middle;
      continue;
    }
    kept.push_back(p[i]);
  }
  p = std::move(kept);
}

std::vector<AlignedPair> AlignPhoneNames(std::span<const std::string> a, std::span<const std::string> b) {
  const size_t n = a.size();
  const size_t m = b.size();
  constexpr int32_t kGap = 2;
  auto substitution = [&](size_t i, size_t j) {
    if (a[i] == b[j]) return 0;
    return IsVowelName(a[i]) == IsVowelName(b[j]) ? 1 : 3;
  };
  // Cell (i, j) holds the cheapest cost of aligning the first i names of a with the first j of b.
  std::vector<int32_t> cost((n + 1) * (m + 1), 0);
  auto at = [&](size_t i, size_t j) -> int32_t& { return cost[i * (m + 1) + j]; };
  for (size_t i = 0; i <= n; ++i) at(i, 0) = static_cast<int32_t>(i) * kGap;
  for (size_t j = 0; j <= m; ++j) at(0, j) = static_cast<int32_t>(j) * kGap;
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      at(i, j) = std::min({at(i - 1, j - 1) + substitution(i - 1, j - 1), at(i - 1, j) + kGap, at(i, j - 1) + kGap});
    }
  }
  std::vector<AlignedPair> path;
  size_t i = n;
  size_t j = m;
  while (i > 0 || j > 0) {
    // Walks back from the full lengths, retracing a step that explains each cell's cost. For a =
    // AA B and b = AA the corner costs 2: B is paired with a gap, then AA with AA. The order of
    // the tests settles ties.
    if (i > 0 && j > 0 && at(i, j) == at(i - 1, j - 1) + substitution(i - 1, j - 1)) {
      path.push_back({static_cast<int32_t>(i - 1), static_cast<int32_t>(j - 1)});
      --i;
      --j;
    } else if (i > 0 && at(i, j) == at(i - 1, j) + kGap) {
      path.push_back({static_cast<int32_t>(i - 1), -1});
      --i;
    } else {
      // j is above 0 here, since in column 0 the test before always holds.
      path.push_back({-1, static_cast<int32_t>(j - 1)});
      --j;
    }
  }
  // The steps were collected from the end, so they are turned round.
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace qx::tools
