// The English text targets' dictionaries: the real ones when QX_FUZZ_DATA
// names a data root, otherwise the fixtures written into `fixture_folder`.
// Loads the tagger and the preprocessing dictionaries from them; any failure
// ends the run, since a target without its data fuzzes nothing.
#pragma once

#include <cstdlib>
#include <string>

#include "fuzz/real_data.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lib/eng_analysis_fixture.h"
#include "lib/eng_preprocess_fixture.h"

namespace qx::fuzz {

inline void LoadEngTextData(const std::string& fixture_folder, const char* dict_folder) {
  std::string error;
  std::string folder = RealDictFolder(dict_folder);
  if (folder.empty()) {
    folder = fixture_folder;
    if (!qx::tools::WriteEngAnalysisData(fixture_folder, qx::tools::FixtureEngAnalysisData(), &error) ||
        !qx::tools::WriteEngPreprocessData(fixture_folder, qx::tools::FixtureEngPreprocessData(), &error)) {
      std::abort();
    }
  }
  if (qx::eng::Eng_Tagger_Init(folder.c_str()) != 1 || qx::eng::EngTPP_Load_TppDict(folder.c_str()) != 1) {
    std::abort();
  }
}

}  // namespace qx::fuzz
