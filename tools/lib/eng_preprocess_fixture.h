// Fixture data of the English preprocessor: a few class items, street words,
// city names, abbreviations with their case rules, word classes and a small
// sentence-boundary tree, written with the project's writers into a
// dictionary folder. Tests and the fixture voices load it.
#pragma once

#include "lib/eng_tpp_writer.h"

namespace qx::tools {

// The fixture data. Its sentence-boundary tree decides "no boundary" before
// a word in small letters and after a listed abbreviation, else "boundary".
const EngPreprocessData& FixtureEngPreprocessData();

}  // namespace qx::tools
