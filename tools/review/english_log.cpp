/*
 * Gives ReadLog the English word-line pattern and a callback that adds each matched word's flags
 * and phones.
 */
#include "english_log.h"

#include <algorithm>
#include <regex>
#include <string>

#include "log_reader.h"

namespace qx::review {

std::vector<Sentence> ParseEnglishLog(std::string_view log, const char* charset) {
  // ReadLog takes groups 1, 5 and 6 by number, so a new group must not shift them.
  static const std::regex kWordLine(R"(^(.+)\((\d)\) \[ (.*)\] \(([A-Z]*)\)\s+\((\d+) (\d+)\)\s*$)");
  return ReadLog(log, kWordLine, charset, [](const std::smatch& match, Word* word) {
    word->tags = match[4].str();
    const std::string names = match[3].str();
    for (size_t from = 0; from < names.size();) {
      const size_t blank = std::min(names.find(' ', from), names.size());
      const std::string name = names.substr(from, blank - from);
      from = blank + 1;
      // Doubled blanks give empty names; "h  # e -" becomes "h e".
      if (name.empty() || name == "#" || name == "-") continue;
      word->phones += (word->phones.empty() ? "" : " ") + name;
    }
  });
}

}  // namespace qx::review
