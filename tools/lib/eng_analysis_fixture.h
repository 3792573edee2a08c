// Fixture data of the English analyser: a small vocabulary with homographs,
// exceptions, consonant clusters, a word list and hand-built letter-to-sound
// and homograph trees, written with the project's writers into a dictionary
// folder. Tests and the fixture voices load it; the real data is built from
// the same writers.
#pragma once

#include <string>

namespace qx::tools {

struct EngAnalysisData {
  std::string dictionary;  // pronunciation dictionary, ParseEngDictText form
  std::string exceptions;  // ParseExceptionText form
  std::string clusters;    // "cluster|flags" lines (whole word, start, inside, end)
  std::string word_list;   // one word a line
  std::string atmt_trees;  // tree text of the 27 letter trees
  std::string poly_tree;   // tree text of the homograph tree
};

// The fixture data.
const EngAnalysisData& FixtureEngAnalysisData();

// The tree text of 27 one-letter trees giving `leaves[k]` for letter k ('A'
// + k; 26 the apostrophe), except where the fixture trees ask questions.
std::string FixtureAtmtTreeText();

// Writes every file the analyser loads into `folder` (which must exist):
// the pronunciation dictionary's four files, "exceptdict", "chc_sort.txt2"
// (counted container), "wab.txt2" (plain text), "atmt.tree3" and
// "poly.tree3".
bool WriteEngAnalysisData(const std::string& folder, const EngAnalysisData& data, std::string* error);

}  // namespace qx::tools
