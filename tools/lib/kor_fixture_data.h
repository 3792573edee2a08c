// The common data of a Korean data folder for tests and demo voices: the
// build-date file and, in "data-common/dict-kor/", the tagger dictionary
// (the pronunciation fixture), a small break-index tree ("korbi_comp.tree3",
// twelve features) and a preprocessing dictionary of a few entries. A Korean
// voice beside it is written with WriteFixtureVoice (Korean trees and units,
// the Korean table in force).
#pragma once

#include <string>

namespace qx::tools {

// The files of the Korean common data below "data-common/dict-kor/".
inline constexpr const char* kKorBreakTreeFile = "korbi_comp.tree3";
inline constexpr const char* kKorPrepDictFiles[4] = {"tppdict_kor", "hashidx_tpp", "hashcont_tpp", "hashparams_tpp"};

// Writes the Korean common data below `root` (which ends in '/').
bool WriteFixtureKoreanCommon(const std::string& root, std::string* error);

}  // namespace qx::tools
