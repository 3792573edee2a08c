// A program that links the US English pronunciation module and the US
// language table from an installed copy, with the installed headers only, and
// reads the real US data of the data folder it is given: the pronunciation
// dictionary and letter-to-sound trees, then the pronunciation of every word
// of a sentence. No load call comes first, so the data is read in the byte
// order the engine settles at start.
#include <cstdio>
#include <string>

#include "qx/englang_module.h"
#include "qx/engpron_module.h"

namespace {

int failures = 0;

void Expect(bool ok, const std::string& what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what.c_str());
    ++failures;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("usage: us_data_client DATA_FOLDER\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/data-common/dict-eng";
  Expect(qx::eng::Eng_Tagger_Init(folder.c_str()) == 1, "the pronunciation dictionary of " + folder);
  Expect(qx::eng::OpenCartTree4ATMT(folder.c_str()) == 1, "the letter-to-sound trees of " + folder);
  for (const char* word : {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog"}) {
    uint8_t pron[66] = {};
    Expect(qx::eng::Eng_Tagger_GetPron(word, pron, nullptr) == 1 && pron[0] != 0,
           std::string("the dictionary reading of \"") + word + "\"");
  }
  // A word of no dictionary, read by the letter-to-sound trees.
  uint8_t pron[66] = {};
  uint16_t flags = 0;
  Expect(qx::eng::G2PAutomata(pron, "blorfing", &flags) != 0 && pron[0] != 0, "letter-to-sound of \"blorfing\"");
  qx::eng::CloseCartTree4ATMT();
  qx::eng::Eng_Tagger_Close();
  if (failures == 0) std::printf("all checks passed\n");
  return failures == 0 ? 0 : 1;
}
