// The French tables the core's stages read through the language table: the
// per-code phone tables over the French code range (0 to 223), the prosody
// constants (boundary symbols, the base-phone rows and onsets the shared
// syllabifier reads for English words), and the unit-selection tables.
#pragma once

#include "core/prosody/prosody_language.h"
#include "core/select/selection_tables.h"
#include "core/unitdb/phone_tables.h"

namespace qx::cfr {

extern const PhoneTables kCfrPhoneTables;
extern const ProsodyLanguage kCfrProsody;
extern const SelectionTables kCfrSelectionTables;

// The boundary codes the French costs put in place of a neighbour phone for
// the relaxed kinds 3, 4 and 5 ('l', 'g', 'f'); 0 for the other kinds.
uint8_t RelaxedBoundaryCode(int kind);

}  // namespace qx::cfr
