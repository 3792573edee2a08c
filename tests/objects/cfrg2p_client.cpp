// The French letter-to-sound converter through its entry points: one word
// at a time, read by the rules or spelled, and the three steps alone.
#include <cstring>

#include "lang/cfr/analysis/g2p.h"
#include "objects/client_output.h"

using namespace qx::cfr;
using qx::test::objects::Hex;
using qx::test::objects::Line;

// Runs fixed French words through the converter and prints the return values with the bytes
// written. The first loop makes the whole conversion in one G2PAutomata call with a class letter;
// the second calls the three steps in order on one shared record, so each can build on what the
// step before left there.
int main() {
  struct Case {
    const char* name;
    const char* word;
    char class_letter;
  };
  const Case cases[] = {
      {"plain word", "bonjour", 'D'},
      {"elided article", "l'homme", 'D'},
      {"nasal vowel", "chanter", 'D'},
      {"silent final consonant", "grand", 'D'},
      {"accented letters", "\xE9t\xE9", 'D'},
      {"spelled by class", "sncf", 'S'},
      {"digits only", "1234", 'D'},
      {"empty word", "", 'D'},
  };
  for (const Case& c : cases) {
    // Zeroed for each word, since all 65 bytes are printed and those the converter does not write
    // must come out the same on every run.
    uint8_t pron[65] = {};
    const int32_t result = G2PAutomata(pron, c.word, c.class_letter);
    Line(c.name, std::to_string(result) + " " + Hex(pron, sizeof pron));
  }
  const char* steps[] = {"maison", "qu'il", "femme"};
  for (const char* word : steps) {
    CtaG2PWord record{};
    const int32_t split = CTA_Split_Syllable(&record, word, static_cast<int32_t>(std::strlen(word)));
    const int32_t first = CTA_Grapheme2Phoneme(&record, nullptr);
    const int32_t second = CTA_PostGrapheme2Phoneme(&record, nullptr);
    Line(std::string("steps ") + word, std::to_string(split) + std::to_string(first) + std::to_string(second) +
                                           " " + record.letters + " " + Hex(record.phones, sizeof record.phones) +
                                           " liaison " + std::to_string(record.liaison_phone));
  }
  return 0;
}
