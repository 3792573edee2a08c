// A program that links every object module and the French table, from an
// installed copy, with the installed headers only: the modules' own helpers
// are local to each, so nothing collides, and their entry points answer.
#include <cstdio>

#include "qx/cfrg2p_module.h"
#include "qx/cfrlang_module.h"
#include "qx/cfrtables_module.h"
#include "qx/engpron_module.h"
#include "qx/engsayas_module.h"
#include "qx/engtables_module.h"
#include "qx/kortpp_module.h"

namespace {

int failures = 0;

void Expect(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

}  // namespace

int main() {
  uint8_t french[65] = {};
  Expect(qx::cfr::G2PAutomata(french, "bonjour", 'D') == 1 && french[0] != 0, "French letter-to-sound");
  Expect(qx::cfr::G2PAutomata(french, "", 'D') == 0, "French letter-to-sound, empty word");
  const char* const words[] = {"alpha", "beta", "gamma"};
  Expect(qx::eng::BinSearchStrTable(words, "BETA", 3, 'I') == 1, "English word-list search");
  Expect(qx::eng::BinSearchStrTable(words, "delta", 3, 'I') == -1, "English word-list search, missing word");
  uint8_t english[66] = {};
  uint16_t flags = 0;
  Expect(qx::eng::G2PAutomata(english, "", &flags) == 0, "English letter-to-sound, empty word");
  qx::eng::EngTPPSent* sentence = qx::eng::CreateEngTPPSent();
  Expect(sentence != nullptr, "English sentence record");
  const char digits[] = "42</\xA1\xDD>";
  Expect(qx::eng::EngTPP_IsSayAsDigits_VXML(sentence, digits, 0, digits + 2) == 2, "English digits reader");
  qx::eng::FreeEngTPPSent(sentence);
  qx::kor::KortppStruct* record = qx::kor::CreateKortppStruct();
  Expect(record != nullptr, "Korean preprocessor record");
  Expect(qx::kor::KorTPP_TextPreProcessing("1234", record, 0) == 0, "Korean preprocessor, one sentence");
  qx::kor::FreeKortppStruct(record);
  if (failures == 0) std::printf("all checks passed\n");
  return failures == 0 ? 0 : 1;
}
