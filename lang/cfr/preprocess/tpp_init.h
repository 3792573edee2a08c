// A stand-alone start of the French front end, without a call record: the
// analyser's dictionary and word list, the built-in dictionaries, a sentence
// record and the folder's user dictionary.
#pragma once

#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// Loads the analyser's data and the built-in dictionaries from `folder`,
// makes a record and attaches "<folder>/userdict_cfr.csv" to it. The record,
// or null when a step fails (what this call loaded is then undone).
CFrTPPSent* CFRTPP_Init(const char* folder);
// Frees the record and the user dictionary that CFRTPP_Init attached; the
// analyser's data and the built-in dictionaries stay for the process.
void CFRTPP_Close(CFrTPPSent* record);

}  // namespace qx::cfr
