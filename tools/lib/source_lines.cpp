#include "lib/source_lines.h"

namespace qx::tools {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

bool ForEachEntryLine(std::string_view text,
                      const std::function<bool(std::string_view line, std::string* error)>& take_line,
                      std::string* error) {
  size_t number = 0;
  bool more = true;
  while (more) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    more = end != std::string_view::npos;
    if (more) text.remove_prefix(end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trim(line).empty() || line.front() == '#') continue;
    if (!take_line(line, error)) {
      *error = "line " + std::to_string(number) + ": " + *error;
      return false;
    }
  }
  return true;
}

}  // namespace qx::tools
