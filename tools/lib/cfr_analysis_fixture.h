// Fixture data of the French analyser: a small lexicon with the words whose
// readings the liaison and number-word rules turn on, entries of every kind
// of stored value, and a short word-class list, written with the project's
// writers into a dictionary folder. Tests and the fuzz target load it; the
// real data is built with the same writers.
#pragma once

#include <string>

namespace qx::tools {

struct CfrAnalysisData {
  std::string dictionary;  // ParseCfrDictText form
  std::string word_list;   // one word a line
};

const CfrAnalysisData& FixtureCfrAnalysisData();

// Writes the dictionary's four files and "wab.txt2" into `folder` (which
// must exist).
bool WriteCfrAnalysisData(const std::string& folder, const CfrAnalysisData& data, std::string* error);

}  // namespace qx::tools
