// Writer of the engine's text data files: plain text, or wrapped in the
// tagged container with a key byte (core/runtime/ascii_db.h). Word lists and
// other one-entry-a-line files can be sorted in byte order on the way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx::tools {

struct TextFileOptions {
  // Sort the lines in byte order (the order the engine's sorted lists use).
  bool sort_lines = false;
  // Wrap the text in the container: its three-character tag and key byte.
  bool container = false;
  std::string tag;
  int key = 0;
  // With the container: the counted form of the analyser's ".txt2" files,
  // which holds the number of lines (entries) in a 10-byte field before the
  // closing tag.
  bool counted = false;
  // End the file in its check-value trailer (core/runtime/data_check.h), as
  // every data file the engine loads does; off for a file a person edits
  // (a user dictionary), which the engine reads as it is.
  bool check_value = true;
};

// The options of the analyser's counted ".txt2" lists: the container
// tagged "nlp" with key byte 7, holding the number of lines.
TextFileOptions CountedListOptions();

// The lines of the text in byte order, each ending in a line feed. A line
// ends at a line feed; a carriage return before it is dropped, and so are
// empty lines (they hold no entry).
std::string SortLines(std::string_view text);

// A key byte given as a decimal number from 0 to 255.
std::optional<int> ParseKeyByte(std::string_view text);

// True when a plain file holding the text would be taken for a container by
// the engine's readers (its first and last three bytes agree).
bool PlainTextReadsAsContainer(std::string_view text);

// The number of lines of a text as the counted form stores it: its line
// feeds, plus one when the text does not end with one.
int CountLines(std::string_view text);

// Writes the text to the path as the options say. Returns an empty text on
// success, else what went wrong (nothing is written for bad options).
std::string WriteTextFile(const std::string& path, std::string_view text,
                          const TextFileOptions& options);

}  // namespace qx::tools
