#include "english_log.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>

namespace qx::review {

std::vector<Sentence> ParseEnglishLog(std::string_view log, const char* charset) {
  static const std::regex kWordLine(R"(^(.+)\((\d)\) \[ (.*)\] \(([A-Z]*)\)\s+\((\d+) (\d+)\)\s*$)");
  std::vector<Sentence> sentences;
  std::string text;  // the call's text, as the block's first line holds it
  long first = -1;
  long last = -1;
  auto close = [&] {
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
    if (!sentences.empty() && std::regex_match(line, match, kWordLine)) {
      Word word;
      word.text = LibraryToUtf8(match[1].str(), charset);
      word.tags = match[4].str();
      const std::string names = match[3].str();
      for (size_t from = 0; from < names.size();) {
        const size_t blank = std::min(names.find(' ', from), names.size());
        const std::string name = names.substr(from, blank - from);
        from = blank + 1;
        if (name.empty() || name == "#" || name == "-") continue;
        word.phones += (word.phones.empty() ? "" : " ") + name;
      }
      const long start = std::strtol(match[5].str().c_str(), nullptr, 10);
      const long stop = std::strtol(match[6].str().c_str(), nullptr, 10);
      if (first < 0) first = start;
      last = std::max(last, stop);
      sentences.back().words.push_back(std::move(word));
    } else if (!line.empty()) {
      close();
      sentences.emplace_back();
      text = line;
    }
  }
  close();
  // A text the library read as nothing leaves a sentence without words.
  std::erase_if(sentences, [](const Sentence& s) { return s.words.empty(); });
  return sentences;
}

}  // namespace qx::review
