// The British English library's language table in force.
#include "lang/bre/bre_language.h"

namespace qx {
const LanguageTable& BuiltInLanguage() { return bre::BritishLanguage(); }
}  // namespace qx
