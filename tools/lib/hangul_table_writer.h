// Writer of the Hangul code tables compiled into the Korean analyser: the
// Johab codes of the 2,350 KS X 1001 syllables (in KS order), of the 51
// compatibility jamo, and of the 8,822 further syllables of CP949 (in CP949
// code order), taken from the C library's CP949 and Johab codecs (iconv) and
// written as the C++ source that lang/kor/analysis keeps.
#pragma once

#include <string>

namespace qx::tools {

// The whole source file of the tables. False with a message in `error` when
// the codecs are missing or give a code outside the expected ranges.
bool WriteHangulCodeTables(std::string& source, std::string& error);

}  // namespace qx::tools
