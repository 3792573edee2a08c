// The common data of a French data folder for tests and demo voices: the
// build-date file and, in "data-common/dict-cfr/", the analyser's dictionary
// and word list (lib/cfr_analysis_fixture.h), a break-index tree
// ("cfrbi.tree3", eleven features) and a schwa tree ("schwa.tree3", five
// features). A French voice beside it is written with WriteFixtureVoice
// (French trees and units, the French table in force).
#pragma once

#include <string>

namespace qx::tools {

inline constexpr const char* kCfrBreakTreeFile = "cfrbi.tree3";
inline constexpr const char* kCfrSchwaTreeFile = "schwa.tree3";

// Writes the French common data below `root` (which ends in '/').
bool WriteFixtureFrenchCommon(const std::string& root, std::string* error);

}  // namespace qx::tools
