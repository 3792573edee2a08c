// The Canadian French library's language table in force.
#include "lang/cfr/cfr_language.h"

namespace qx {
const LanguageTable& BuiltInLanguage() { return cfr::FrenchLanguage(); }
}  // namespace qx
