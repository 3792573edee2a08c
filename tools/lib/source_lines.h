// Reading the hand-written and packaged source lists the data builders take:
// blanks trimmed, one entry a line, '#' comments.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qx::tools {

// The text without the spaces, tabs and carriage returns at either end.
std::string_view Trim(std::string_view text);

// Calls `take_line` on every line of `text` with its number (from 1): a line
// ends at a line feed, a carriage return before it dropped; a last line
// without its line feed is a line too, an empty text none.
void ForEachLine(std::string_view text, const std::function<void(std::string_view line, size_t number)>& take_line);

// Calls `take_line` on every line of `text` that holds an entry: a line ends
// at a line feed (a carriage return before it is dropped); blank lines and
// lines starting with '#' hold none. The first line `take_line` refuses stops
// the walk with false, its message prefixed with "line N: ".
bool ForEachEntryLine(std::string_view text,
                      const std::function<bool(std::string_view line, std::string* error)>& take_line,
                      std::string* error);

}  // namespace qx::tools
