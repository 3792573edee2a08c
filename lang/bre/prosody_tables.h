// The British English constants of the prosody stages and of unit selection:
// boundary symbols and the boundary map, the phone-feature table, and the
// boundary codes, allophone alternatives and cost tables of the search.
#pragma once

#include <cstdint>

#include "core/prosody/prosody_language.h"
#include "core/select/selection_tables.h"

namespace qx::bre {

// Rows of the phone-feature table: row 0 empty, then the 47 base phones.
inline constexpr int32_t kBritishPhoneSetRows = 48;
extern const PhoneFeatureRow BritishPhoneSet[kBritishPhoneSetRows];

// Boundary symbol by preprocessor boundary code 0 .. 12.
inline constexpr char pcBoundaryMap[] = "gedhdegeegegf";

// The prosody constants of British English.
extern const ProsodyLanguage kBreProsody;

// The unit-selection constants of British English.
extern const SelectionTables kBreSelectionTables;

}  // namespace qx::bre
