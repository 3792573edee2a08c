// A user dictionary's bytes and the editor's rows, both ways: each line read
// as the engines read it, every line that cannot be a row named with its
// reason, and the rows written back as lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/controller/editor_language.h"

namespace qx::editor {

// Row type and case flag as the rows hold them.
inline const std::string kTextRow = "0";
inline const std::string kPronRow = "1";
inline const std::string kCaseSensitive = "0";
inline const std::string kCaseInsensitive = "1";

// One row of the table (window text, UTF-8).
struct Row {
  std::string source;
  std::string target;  // replacement text, or engine phones; never with "[CI]"
  std::string pron;    // the typed pronunciation; empty for a text row and for a pronunciation without one
  std::string type;    // kTextRow or kPronRow
  std::string cs;      // kCaseSensitive or kCaseInsensitive
  friend bool operator==(const Row&, const Row&) = default;
};

// A line of the file that is not in the table, and why ("it has 2 fields;
// ...").
struct SkippedLine {
  int number;  // 1-based, CR LF counted once
  std::string reason;
};

// The byte limits of the linked engine (strict upper bounds).
struct DictionaryLimits {
  int source = 50;
  int target_norm = 65;
  int target_pron = 65;
};

struct DictionaryText {
  std::vector<Row> rows;
  std::vector<SkippedLine> skipped;
  // The first line when it names the columns ("Source,Target,Type"), which
  // the engines pass over; written back first.
  std::string header;
};

// Reads the bytes of a dictionary line by line as the engine of `language`
// reads them: a line the engine takes is a row, every other line that is
// not empty is skipped with its reason.
DictionaryText ReadDictionary(const EditorLanguage& language, const DictionaryLimits& limits,
                              std::string_view bytes);

// The rows as the bytes of a dictionary, in the language's encoding; false
// with the reason when a row cannot be written as a line.
bool WriteDictionary(const EditorLanguage& language, const std::vector<Row>& rows, const std::string& header,
                     std::string* bytes, std::string* reason);

// Why the engine's check refuses a target or a source (window text), in
// words; `pron` for a phone string.
std::string TargetFault(const EditorLanguage& language, std::string_view target, int code, bool pron);
std::string SourceFault(const EditorLanguage& language, std::string_view source, int code);

// The engine's target checks answer this for a target that ended in the
// case marker "[CI]" (cut off by the check).
inline constexpr int kCheckCutCaseMarker = 2;

// Whether two texts are equal but for the letter case of A to Z.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Runs one of the engine's checks on a copy of `bytes` (text in the
// dictionary's encoding; the checks trim and cut in place): its answer, and
// the text as the check left it in `checked`.
int RunCheck(int (*check)(char*), std::string_view bytes, std::string* checked);

}  // namespace qx::editor
