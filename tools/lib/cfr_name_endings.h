// The words both languages hold that the names of Unix commands, manual
// pages and packages end with as English pieces ("date" of "ntpdate",
// "scan" of "jdeprscan", "trace" of "strace"), learnt from a list of such
// names: a glued name says them in English there, where French would keep
// its own reading of a word with the same consonants.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qx::tools {

// The words `ends_as_piece` accepts (words French and English both hold, of
// four letters or more) that end at least `min_names` of the glued names in
// `names` (any text, one name a line: its runs of letters a to z of five
// to thirty letters that `is_word` rejects are the glued names, each counted
// once). A glued name is cut into the pieces that cover most of it with
// words `is_word` accepts (three letters or more), runs of one to three
// letters filling the rest, then the fewest pieces; its last piece counts
// when the name has two pieces or more.
std::set<std::string> LearnNameEndings(const std::vector<std::string>& names,
                                       const std::function<bool(std::string_view)>& is_word,
                                       const std::function<bool(std::string_view)>& ends_as_piece, int min_names);

// The committed list of such words: `header` (lines that each start with
// "# "), then the words sorted, one a line.
std::string FormatNameEndings(std::string_view header, const std::set<std::string>& endings);

// The words of a list FormatNameEndings wrote, or one edited by hand: lines
// empty or starting with '#' hold nothing; every other line is one word of
// small letters a to z (a carriage return or blanks around it aside). False,
// with the line's number in `error`, for any other line.
bool ParseNameEndings(std::string_view text, std::set<std::string>* endings, std::string* error);

}  // namespace qx::tools
