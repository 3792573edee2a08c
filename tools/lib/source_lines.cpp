/*
 * Walks text line by line through callbacks. ForEachLine cuts and numbers the lines;
 * ForEachEntryLine runs on top of it and turns the first refusal into a numbered error.
 */
#include "lib/source_lines.h"

namespace qx::tools {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

void ForEachLine(std::string_view text, const std::function<void(std::string_view line, size_t number)>& take_line) {
  size_t number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // On an unterminated last line end + 1 would wrap to 0 and the loop would not end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    take_line(line, ++number);
  }
}

bool ForEachEntryLine(std::string_view text,
                      const std::function<bool(std::string_view line, std::string* error)>& take_line,
                      std::string* error) {
  bool ok = true;
  ForEachLine(text, [&](std::string_view line, size_t number) {
    // ForEachLine has no early stop, so lines after a refusal are skipped here. The '#' test sees
    // the untrimmed line: an indented '#' counts as an entry.
    if (!ok || Trim(line).empty() || line.front() == '#') return;
    if (!take_line(line, error)) {
      *error = "line " + std::to_string(number) + ": " + *error;
      ok = false;
    }
  });
  return ok;
}

}  // namespace qx::tools
