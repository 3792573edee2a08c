// The Korean library's language table in force.
#include "lang/kor/kor_language.h"

namespace qx {
const LanguageTable& BuiltInLanguage() { return kor::KoreanLanguage(); }
}  // namespace qx
