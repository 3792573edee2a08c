/*
 * Learns which words end glued names such as "ntpdate", and writes and reads the list of them.
 * LearnNameEndings gathers the distinct runs of letters that are no word themselves, has BestCut
 * split each into pieces and counts the last pieces. FormatNameEndings turns the resulting set
 * into text and ParseNameEndings turns such text back into a set.
 */
#include "lib/cfr_name_endings.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_set>

namespace qx::tools {
namespace {

// The cut of a glued name: the letters left to short runs, the pieces, and
// where the last piece starts.
struct Cut {
  size_t short_letters = 0;
  size_t pieces = 0;
  size_t last_start = 0;
};

// Works from the end of the name to its start, so the best cut of the rest is known before a piece
// is put in front of it. In "ntpdate" with "date" a word, "ntp" + "date" leaves 3 short letters;
// with "ate" as the last piece, "ntpd" would leave 4 and lose.
std::optional<Cut> BestCut(std::string_view name, const std::function<bool(std::string_view)>& is_word) {
  const size_t n = name.size();
  // best[i]: the best cut of the letters from i to the end.
  std::vector<std::optional<Cut>> best(n + 1);
  best[n] = Cut{0, 0, n};
  for (size_t i = n; i-- > 0;) {
    for (size_t j = i + 1; j <= n; ++j) {
      if (!best[j]) continue;
      const size_t size = j - i;
      const bool word = size >= 3 && is_word(name.substr(i, size));
      if (!word && size > 3) continue;
      // Only a piece that reaches the end sets last_start; pieces put in front of it pass the
      // value on.
      Cut cut{best[j]->short_letters + (word ? 0 : size), best[j]->pieces + 1, j == n ? i : best[j]->last_start};
      // On a full tie the cut found first stays, the one with the shorter first piece.
      if (!best[i] || cut.short_letters < best[i]->short_letters ||
          (cut.short_letters == best[i]->short_letters && cut.pieces < best[i]->pieces)) {
        best[i] = cut;
      }
    }
  }
  return best[0];
}

}  // namespace

std::set<std::string> LearnNameEndings(const std::vector<std::string>& names,
                                       const std::function<bool(std::string_view)>& is_word,
                                       const std::function<bool(std::string_view)>& ends_as_piece, int min_names) {
  // A set, so a name found on several lines adds only one to its ending's count.
  std::unordered_set<std::string> glued;
  for (const std::string& line : names) {
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && !(line[i] >= 'a' && line[i] <= 'z') && !(line[i] >= 'A' && line[i] <= 'Z')) ++i;
      std::string run;
      while (i < line.size() && ((line[i] >= 'a' && line[i] <= 'z') || (line[i] >= 'A' && line[i] <= 'Z'))) {
        run += static_cast<char>(line[i] | 0x20);
        ++i;
      }
      if (run.size() >= 5 && run.size() <= 30 && !is_word(run)) glued.insert(run);
    }
  }
  std::map<std::string, int> counts;
  for (const std::string& name : glued) {
    const std::optional<Cut> cut = BestCut(name, is_word);
    if (!cut || cut->pieces < 2) continue;
    const std::string last = name.substr(cut->last_start);
    if (last.size() >= 4 && ends_as_piece(last)) ++counts[last];
  }
  std::set<std::string> endings;
  for (const auto& [word, count] : counts) {
    if (count >= min_names) endings.insert(word);
  }
  return endings;
}

std::string FormatNameEndings(std::string_view header, const std::set<std::string>& endings) {
  std::string text(header);
  // Without this line end the first word would join the header's last line and be skipped as a
  // comment.
  if (!text.empty() && text.back() != '\n') text += '\n';
  for (const std::string& word : endings) text += word + "\n";
  return text;
}

bool ParseNameEndings(std::string_view text, std::set<std::string>* endings, std::string* error) {
  // On failure the words read before the bad line stay in the set.
  endings->clear();
  size_t number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
      *error = "line " + std::to_string(number) + " is no word of small letters a to z";
      return false;
    }
    endings->emplace(line);
  }
  return true;
}

}  // namespace qx::tools
