// libFuzzer target: client text through the input filter chain. Any input
// must filter without a sanitizer finding, and the harness's checks (passes
// agree, maps inside the client's text, points and marks inside the filtered
// text) must hold; a broken check aborts with its description.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/markup_harness.h"
#include "lang/eng/sayas/pron_tags.h"
#include "lang/eng/sayas/sayas_converters.h"
#include "lang/eng/sayas/sayas_tag.h"

namespace {

// The doubles, with the English library's converters in place: the say-as
// driver, the substitution and the phoneme converters.
constexpr qx::MarkupHooks MarkupHooksWithEnglishSayAs() {
  qx::MarkupHooks hooks = qx::fuzz::kConverterDoubles;
  hooks.qxml_sayas = qx::eng::qxml_sayas;
  hooks.qxml_sub = qx::eng::qxml_sub;
  hooks.qxml_pron = qx::eng::qxml_pron;
  hooks.qxml_sampa_pron = qx::eng::qxml_sampa_pron;
  hooks.qxml_worldbet_pron = qx::eng::qxml_worldbet_pron;
  hooks.qxml_ipa_pron = qx::eng::qxml_ipa_pron;
  hooks.sapi5_pron = qx::eng::sapi5_pron;
  return hooks;
}
constexpr qx::MarkupHooks kFuzzHooks = MarkupHooksWithEnglishSayAs();

const qx::LanguageTable kFuzzLanguage = qx::fuzz::MarkupFuzzLanguage(&kFuzzHooks, "eng", "ENG", "dict-eng",
                                                                          "userdict/userdict_eng.csv");

}  // namespace

namespace qx {
const LanguageTable& BuiltInLanguage() { return kFuzzLanguage; }
}  // namespace qx

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qx::fuzz::MarkupHarness harness;
  // The whole input is the client's text; its length picks the highlight type.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string failure = harness.Check(text, static_cast<uint8_t>(size & 1));
  if (!failure.empty()) {
    std::fprintf(stderr, "markup check failed: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
