// The say-as recogniser of the chain, whose reader is not part of this
// library yet: it answers "not mine" (-1), so that the chain goes on to the
// next one and the tag's content is read as text. It keeps the recogniser
// contract, so that the reader replaces it here without touching the chain.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_tables.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

int32_t CFrTPP_IsSayAs(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);

}  // namespace qx::cfr
