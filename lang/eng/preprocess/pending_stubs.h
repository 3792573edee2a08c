// Stand-in for the part of the English front end that is not built yet: the
// say-as reader answers "not mine" (-1), so that the recogniser chain reads
// the tag's content with the recognisers that are built.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser contract: > 0 input bytes taken (the words appended), 0 the
// record is full, < 0 not this recogniser's text.
using TppRecogniser = int32_t (*)(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// Say-as.
int32_t EngTPP_IsSayAs(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

}  // namespace qx::eng
