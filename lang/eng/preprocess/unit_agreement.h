// An amount used as an adjective takes its unit in the singular: "a $5
// bill" is "a five dollar bill", "the 10 km race" "the ten kilometer race",
// "two $20 bills" "two twenty dollar bills".
#pragma once

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// Over a preprocessed sentence: a unit word that a reader wrote in the
// plural after a number becomes singular when a noun follows it and an
// article ("a", "an"), a determiner, a possessive pronoun or a number
// stands before the amount. After "a" or "an" any word but a few
// (of, per, each...) is taken for the noun.
void SingularUnitsBeforeNouns(EngTPPSent* sentence);

// The singular of a unit's plural name ("dollars" dollar, "inches" inch,
// "feet" foot) into `out` (kTppTextSize bytes); false when the word is no
// such plural.
bool SingularUnit(const char* plural, char* out);

}  // namespace qx::eng
