// The review tool's interface between its driver (qx_review.cpp) and a
// language's part. The driver speaks a text file through one language
// library's analysis log and prints each sentence's words as said with
// their phones; the language's part reads that log, and holds the
// independent reference that marks the words a reviewer should read first.
// Each language's part is one source file (review_<language>.cpp) that
// defines the three names at the end; tools/review/CMakeLists.txt builds one
// program per language from the driver and that file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qx::review {

// A word as the library says it.
struct Word {
  std::string text;    // UTF-8
  std::string phones;  // phone names separated by one blank, link and break marks left out
  std::string tags;    // what else the log tells of the word (flags, tags); may be empty
};

struct Sentence {
  std::string text;  // the sentence as the library read it (UTF-8); may be empty
  std::vector<Word> words;
};

// What the reference makes of one word's phones.
enum class Mark { kAgrees, kDiffers, kUnknown };
struct Verdict {
  Mark mark = Mark::kUnknown;
  std::string reference;  // the reference's reading(s), shown beside a word that differs
};

class Reference {
 public:
  virtual ~Reference() = default;
  // One verdict per word of the sentence, in order. A reference compares
  // fairly: it leaves aside what it cannot know (a word it lacks is
  // kUnknown, not kDiffers) and differences no careful listener hears.
  virtual std::vector<Verdict> Check(const Sentence& sentence) const = 0;
};

// Text of the library's encoding in UTF-8, and back (empty optional-like:
// false when the text has a character the other side lacks).
std::string LibraryToUtf8(std::string_view text, const char* charset);
bool Utf8ToLibrary(std::string_view text, const char* charset, std::string* out);

// Defined by each language's part:
// the encoding of the library's texts, as iconv names it;
extern const char* const kLibraryCharset;
// the sentences of one call's analysis log (the report file's bytes);
std::vector<Sentence> ParseLog(std::string_view log);
// the reference read from `path` (what the path names is the language's
// choice), or null with the reason in `error`.
std::unique_ptr<Reference> LoadReference(const std::string& path, std::string* error);

}  // namespace qx::review
