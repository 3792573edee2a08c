// The French front end's English letter trees ("engletters.tree3"): the
// letter-to-sound trainer of the English data, run on the CMU dictionary's
// words with their pronunciations in the French phones a Québec speaker says
// them with (CmuToCfrPhones), over the leaves the front end converts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lib/eng_phone_scheme.h"
#include "lib/lts_trainer.h"

namespace qx::tools {

// The trainer's scheme for these trees: the French phones and the front
// end's leaves.
const EngPhoneScheme& CfrEnglishLetterScheme();

// Trains the trees on the CMU dictionary (its JavaScript module's text) and
// writes them to `path` in the load-ready form (held_out_every 0: no score). `log` gets the alignment and
// the score on the held-out words. False with the reason in `error`.
bool BuildCfrEnglishLetterTrees(std::string_view cmu_text, const std::string& path,
                                const LtsBuildOptions& options,
                                const std::function<void(const std::string&)>& log, std::string* error);

}  // namespace qx::tools
