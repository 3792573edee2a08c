/*
 * Writes a finite-state grammar that accepts one fixed sequence of phones with optional silences
 * around the words, and the dictionary that maps its words to phones. Both spell a phone through
 * Word, so their entries match.
 */
#include "voice/phone_grammar.h"

#include <cctype>

namespace qx::tools {
namespace {

constexpr const char* kPhones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH", "EH", "ER", "EY",
                                   "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW", "OY",
                                   "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};

std::string Word(const std::string& phone) {
  std::string word = "p_";
  // The cast is needed because std::tolower is undefined for negative char values.
  for (const char c : phone) word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

}  // namespace

std::string PhoneGrammar(const std::string& name, std::span<const std::vector<std::string>> words) {
  std::string transitions;
  int state = 0;
  auto transition = [&](int from, int to, const std::string& word) {
    transitions += "TRANSITION ";
    transitions += std::to_string(from);
    transitions += ' ';
    transitions += std::to_string(to);
    transitions += " 1.0";
    if (!word.empty()) {
      transitions += ' ';
      transitions += word;
    }
    transitions += '\n';
  };
  auto optional_silence = [&] {
    // Two arcs join the same pair of states, one saying "sil" and one empty, so the silence can be
    // passed without being heard.
    transition(state, state + 1, "sil");
    transition(state, state + 1, "");
    ++state;
  };
  optional_silence();
  for (const std::vector<std::string>& word : words) {
    // Skipping an empty word avoids two optional silences in a row.
    if (word.empty()) continue;
    for (const std::string& phone : word) {
      transition(state, state + 1, Word(phone));
      ++state;
    }
    optional_silence();
  }
  std::string text = "FSG_BEGIN ";
  text += name;
  text += "\nNUM_STATES ";
  // States count from 0: a single word of two phones ends in state 4 and has 5 states.
  text += std::to_string(state + 1);
  text += "\nSTART_STATE 0\nFINAL_STATE ";
  text += std::to_string(state);
  text += '\n';
  text += transitions;
  text += "FSG_END\n";
  return text;
}

std::string PhoneGrammarDictionary() {
  std::string text;
  for (const char* phone : kPhones) {
    text += Word(phone);
    text += ' ';
    text += phone;
    text += '\n';
  }
  text += "sil SIL\n";
  return text;
}

}  // namespace qx::tools
