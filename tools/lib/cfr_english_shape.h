// The French front end's English shape table ("engshape.txt"): letter
// groups of one to four letters, word edges marked "^" and "$", with the log
// of how much likelier English spelling makes a group's last letter after
// the letters before it than French spelling does, learnt from the French
// dictionary's forms and the English dictionary's words French lacks.
#pragma once

#include <string>
#include <vector>

namespace qx::tools {

// The table's text ("group score" lines, score in hundredths of the natural
// log, sorted), with its check trailer, from two lists of words in small
// letters a to z (other words are left out). Each language's letter
// probabilities are interpolated down from four letters to one (a context
// seen n times keeps n / (n + 5) of its own estimate); a group is written
// when both lists together hold it twice or more and its score differs by a
// third or more from that of the longest shorter group written for its
// last letters, so that the run time, which takes the longest group it
// finds, reads nearly what the whole model says. Empty when either list has
// no such word.
std::string BuildCfrEnglishShape(const std::vector<std::string>& french, const std::vector<std::string>& english);

}  // namespace qx::tools
