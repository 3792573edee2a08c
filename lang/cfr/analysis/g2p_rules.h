// The rule cascade both letter-to-sound passes walk: for a position of a
// word's letters, the first rule of the letter's group whose context holds,
// with its phones, the letters it consumes and the liaison phone it sets.
// Each match names its rule where the second pass refines that rule's
// reading.
#pragma once

#include <cstdint>
#include <string_view>

#include "lang/cfr/analysis/g2p.h"

namespace qx::cfr::g2p {

// The letter classes of the rules (lower-case Windows-1252 bytes).
bool IsVowelLetter(uint8_t c);
bool IsConsonantLetter(uint8_t c);
bool IsFrontLetter(uint8_t c);  // e i y è é ê ë î ï: soften c and g
// b c f g p followed by l or r, or d t v followed by r.
bool IsClusterPair(uint8_t first, uint8_t second);

// The letters of a word with what the rules read besides them.
struct Letters {
  const uint8_t* text;
  int n;
  uint8_t silent_ending;
  bool number_word;
  uint32_t vowels;

  // The letter at j; 0 outside the word.
  uint8_t At(int j) const { return j >= 0 && j < n ? text[j] : 0; }
  // The letters from j on begin with `part`.
  bool Has(int j, std::string_view part) const;
  // ... and `part` ends the word.
  bool Ends(int j, std::string_view part) const;
};

// Rules the second pass refines; kPlain for every other one.
enum class Rule : uint8_t {
  kPlain,
  kAinNasal,     // "ain" read EN0
  kAiPlain,      // "ai" read EH0
  kAmAnNasal,    // "am", "an" read AN0
  kAu,           // "au"
  kALate,        // a before "tion" or ending the word
  kALast,        // a read A0 by the last rule
  kACircumflex,  // â read AA0
  kEau,
  kEinNasal,     // "ein" read EN0
  kEoi,
  kEi,
  kEmEnNasal,    // "em", "en" read AN0
  kEuNotEnding,  // "eu" not ending the word
  kECircumflexU, // "eû"
  kEs,           // "es" ending the word
  kELast,        // e read EH0 by the last rule
  kEGrave,       // è
  kInPair,       // "in", "im", "ïn"
  kILast,        // the letter i by the last rule
  kYmYn,
  kYLast,        // y or ÿ read I0
  kUmUn,
  kULast,        // u read Y0 by the last rule (not after g or q)
  kUCircumflex,  // û
  kOeuNotEnding, // "oeu" not ending the word
  kOin,          // "oin" read W EN0
  kOi,           // "oi", "oî"
  kOmOnNasal,    // "om", "on" read ON0
  kOu,           // "ou" read U0
  kOeLigatureU,  // "œu" not ending the word
  kONotEnding,   // o read AO0
  kOCircumflex,  // ô
  kD,            // d read D
  kTLast,        // t read T by the last rule
};

struct Match {
  bool valid = false;  // false: a letter outside the rules' alphabet
  Rule rule = Rule::kPlain;
  uint8_t used = 1;     // letters consumed
  uint8_t count = 0;    // phones
  uint8_t phones[3] = {};
  uint8_t liaison = 0;  // the liaison phone the rule sets; 0 none
};

// The rule that applies at position i (0 <= i < n).
Match MatchRule(const Letters& word, int i);

// The letters of a work record.
Letters LettersOf(const CtaG2PWord& word);

}  // namespace qx::cfr::g2p
