// English word pronunciation through its entry points: the reading of a
// parsed entry for a part of speech, and the look-ups and letter-to-sound
// reading with no dictionary or tree loaded (refused, nothing written).
#include <cstring>

#include "core/dict/hash_db.h"
#include "lang/eng/analysis/atmt.h"
#include "lang/eng/analysis/pron_lookup.h"
#include "lang/eng/analysis/tag_set.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "objects/client_output.h"

using namespace qx::eng;
using qx::test::objects::Hex;
using qx::test::objects::Line;

int main() {
  // Two readings: the first for nouns, the second for verbs (or for any
  // part of speech once its list is the NULL one).
  TaggerDicData value{};
  value.count = 2;
  const uint8_t noun[] = {10, 20, 30, 0};
  const uint8_t verb[] = {40, 50, 0};
  std::memcpy(value.prons[0], noun, sizeof noun);
  std::memcpy(value.prons[1], verb, sizeof verb);
  value.pos[0][0] = kPosNN;
  value.pos[0][1] = kPosListEnd;
  value.pos[1][0] = kPosVB;
  value.pos[1][1] = kPosListEnd;
  struct Case {
    const char* name;
    uint8_t handle;
    bool null_reading;
    int32_t count;
  };
  const Case cases[] = {
      {"noun reading", kPosNN, false, 2},   {"verb serves its present form", kPosVBP, false, 2},
      {"no match: the first", 0, false, 2}, {"no match: the NULL reading", 0, true, 2},
      {"no reading", kPosNN, false, 0},
  };
  for (const Case& c : cases) {
    TaggerDicData entry = value;
    entry.count = c.count;
    if (c.null_reading) entry.pos[1][0] = kPosNULL;
    uint8_t pron[kEtaPronSize] = {};
    GetRoughPron(pron, c.handle, &entry);
    Line(c.name, Hex(pron, sizeof pron));
  }
  const char* words[] = {"read", "zebra", ""};
  for (const char* word : words) {
    BCache cache{};
    uint8_t pron[kEtaPronSize] = {1};
    const int32_t by_pos = Eng_Tagger_GetWordPron(word, kPosNN, pron, &cache);
    const int32_t first = Eng_Tagger_GetPron(word, pron, &cache);
    uint16_t flags = 0;
    uint8_t rules[kEtaPronSize] = {};
    const int32_t automaton = G2PAutomata(rules, word, &flags);
    Line(std::string("unloaded ") + word, std::to_string(by_pos) + " " + std::to_string(first) + " " +
                                             Hex(pron, sizeof pron) + " " + std::to_string(automaton));
  }
  return 0;
}
