#include "log_reader.h"

#include <algorithm>
#include <cstdlib>

namespace qx::review {

namespace {
// A word line holds one word the library cut (a few dozen bytes at most),
// its phones and positions. A longer line is a call's text; std::regex
// recurses once a character, so matching a text line tens of kilobytes long
// against the word pattern would overflow the stack.
constexpr size_t kLongestWordLine = 4096;
}  // namespace

std::vector<Sentence> ReadLog(std::string_view log, const std::regex& word_line, const char* charset,
                              const std::function<void(const std::smatch&, Word*)>& take_word,
                              const std::function<void(const std::string&, Word*)>& take_follower) {
  std::vector<Sentence> sentences;
  std::string text;  // the call's text, as the block's first line holds it
  long first = -1;
  long last = -1;
  bool after_word = false;
  const auto close = [&] {
    if (sentences.empty()) return;
    if (first >= 0 && last >= first && static_cast<size_t>(first) < text.size()) {
      const size_t length = std::min(text.size(), static_cast<size_t>(last) + 1) - static_cast<size_t>(first);
      sentences.back().text = LibraryToUtf8(std::string_view(text).substr(static_cast<size_t>(first), length), charset);
    }
    first = last = -1;
  };
  size_t at = 0;
  while (at < log.size()) {
    size_t end = log.find('\n', at);
    if (end == std::string_view::npos) end = log.size();
    const std::string line(log.substr(at, end - at));
    at = end + 1;
    std::smatch match;
    if (!sentences.empty() && line.size() <= kLongestWordLine && std::regex_match(line, match, word_line)) {
      Word word;
      word.text = LibraryToUtf8(match[1].str(), charset);
      take_word(match, &word);
      const long start = std::strtol(match[5].str().c_str(), nullptr, 10);
      const long stop = std::strtol(match[6].str().c_str(), nullptr, 10);
      if (first < 0) first = start;
      last = std::max(last, stop);
      sentences.back().words.push_back(std::move(word));
      after_word = static_cast<bool>(take_follower);
    } else if (after_word) {
      take_follower(line, &sentences.back().words.back());
      after_word = false;
    } else if (!line.empty()) {
      close();
      sentences.emplace_back();
      text = line;
    }
  }
  close();
  std::erase_if(sentences, [](const Sentence& s) { return s.words.empty(); });
  return sentences;
}

}  // namespace qx::review
