/*
 * Turns a refusal code of an engine's check into a sentence for the user. The code picks a row
 * from the table of the check that gave it, and the row says how to search the text for the part
 * at fault. The search asks the same check again about single characters, pairs or words, so the
 * rules themselves are not repeated here. If it finds nothing, the row's general wording is used.
 */
#include "editor/controller/check_words.h"

#include <optional>
#include <vector>

#include "editor/controller/messages.h"
#include "editor/platform/utf8.h"

namespace qx::editor {
namespace {

// The English, British and French checks answer with the same codes.
constexpr CheckFault kLatinTarget[] = {
    {-1, Probe::kNone, "", "it is empty"},
    {-2, Probe::kChar,
     "%s cannot stand in a replacement text, which holds letters, blanks, a hyphen between two letters, "
     "<\u2026> around letters to spell out and [CI] at its end",
     "a hyphen must stand between two letters, and < > around letters to spell out"},
    {-3, Probe::kPair, "%s reads as one two-byte symbol, which a replacement text cannot hold",
     "it holds a two-byte symbol"},
    {-4, Probe::kNone, "", "a blank stands inside <\u2026>: letters spelled out have no blank between them"},
    {-5, Probe::kNone, "", "it is longer than 65 characters"},
    {-6, Probe::kWord, "the word %s has more than 30 letters", "a word has more than 30 letters"},
    {-7, Probe::kNone, "", "it has more than 10 words"},
    {-8, Probe::kNone, "", "a < has no > after it"},
    {-11, Probe::kNone, "", "it begins with [ but is not [SKIP] (read nothing)"},
    {-12, Probe::kChar, "%s may only begin the case marker [CI] at its end",
     "a [ that does not begin the case marker [CI] at its end"},
};

// Codes mean different things from table to table: -2 is a character in a replacement text but a
// phone name here. A code must be looked up in the table of its own check.
constexpr CheckFault kLatinPron[] = {
    {-1, Probe::kNone, "", "it is empty"},
    {-2, Probe::kWord, "%s is not a phone of the engine (phones are written as AA1 or K, with # between words)",
     "it holds a name that is not a phone of the engine"},
    {-5, Probe::kNone, "", "it is 260 characters long or longer"},
    {-9, Probe::kWord, "%s is not a phone of the engine (phones are written as AA1 or K, with # between words)",
     "its last name is not a phone of the engine"},
    {-12, Probe::kChar, "%s may only begin the case marker [CI] at its end",
     "a [ that does not begin the case marker [CI] at its end"},
};

constexpr CheckFault kLatinSource[] = {
    {-1, Probe::kNone, "", "it is empty"},
    {-3, Probe::kPair, "%s reads as one two-byte symbol, which a source cannot hold", "it holds a two-byte symbol"},
    {-5, Probe::kNone, "", "it has 50 characters or more"},
};

// The UTF-8 characters of `text`, each as its bytes.
std::vector<std::string_view> Characters(std::string_view text) {
  // The pieces are views into `text` and are valid only as long as its bytes. A byte that does not
  // decode becomes a piece of its own, so the loop gets past malformed input.
  std::vector<std::string_view> characters;
  for (size_t at = 0; at < text.size();) {
    const std::optional<Utf8Char> c = DecodeUtf8At(text, at);
    const size_t length = c ? c->length : 1;
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

bool IsBlank(std::string_view c) { return c == " " || c == "\t"; }

// The culprit of `text` that the probe finds, or nothing.
std::optional<std::string> FindCulprit(Probe probe, const CheckWords& words, std::string_view text,
                                       const Check& check) {
  const std::vector<std::string_view> characters = Characters(text);
  // Any negative answer counts, not just the code being explained. Zero is no refusal: it also
  // stands for text that the encoding cannot hold.
  auto refused = [&](std::string_view bit) { return check(bit) < 0; };
  // With the frame "a" and "a", a comma is asked about as "a,a". A hyphen becomes "a-a" and so
  // stands between two letters, as its rule demands; it is then not blamed for a fault of
  // position.
  auto framed = [&](std::string_view bit) {
    return std::string(words.frame_before) + std::string(bit) + std::string(words.frame_after);
  };
  switch (probe) {
    case Probe::kNone:
      return std::nullopt;
    case Probe::kChar:
      for (std::string_view c : characters) {
        if (!IsBlank(c) && refused(framed(c))) return std::string(c);
      }
      return std::nullopt;
    case Probe::kPair:
      // Pairs overlap: "xyz" is tried as "xy", then "yz". Writing i + 1 on the left keeps an empty
      // text from wrapping the unsigned size.
      for (size_t i = 0; i + 1 < characters.size(); ++i) {
        const std::string pair = std::string(characters[i]) + std::string(characters[i + 1]);
        if (refused(framed(pair))) return pair;
      }
      return std::nullopt;
    case Probe::kWord: {
      std::string word;
      // Runs one step past the last character so that the final word is closed too: in "ab cd",
      // "cd" is tested at i = 5.
      for (size_t i = 0; i <= characters.size(); ++i) {
        if (i < characters.size() && !IsBlank(characters[i])) {
          word += characters[i];
          continue;
        }
        // Words are asked about without the frame, whose letters would change their length or turn
        // a phone name into another. Runs of blanks leave the word empty and are passed over.
        if (!word.empty() && refused(word)) return word;
        word.clear();
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

const CheckWords& LatinCheckWords() {
  // The record holds spans over the tables above, which last as long as the program, so the
  // reference may be kept.
  static const CheckWords words{kLatinTarget, kLatinPron, kLatinSource, "a", "a"};
  return words;
}

std::string ExplainRefusal(std::span<const CheckFault> faults, const CheckWords& words, int code,
                           std::string_view text, const Check& check) {
  for (const CheckFault& fault : faults) {
    if (fault.code != code) continue;
    const std::optional<std::string> culprit = FindCulprit(fault.probe, words, text, check);
    // The general wording also serves when the search comes up empty, as when a character is
    // refused only because of where it stands.
    if (!culprit || fault.with_culprit.empty()) return std::string(fault.alone);
    std::string out(fault.with_culprit);
    const size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, message::Quoted(*culprit));
    return out;
  }
  // A code without a row still gets a message. An answer of 0 for a source, which ReadEntry also
  // treats as unusable, ends here as "its check answers 0".
  return "the engine refuses it (its check answers " + std::to_string(code) + ")";
}

}  // namespace qx::editor
