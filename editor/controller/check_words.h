// What the entry checks of an engine answer, in words: each refusal code of
// a check with the rule it stands for, and what in the text broke the rule
// (the culprit), found by asking the same check about bits of the text.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace qx::editor {

// Where a message looks for the culprit of a refused text.
enum class Probe {
  kNone,  // the rule alone
  kChar,  // the first character that the check refuses between the frame's two sides
  kPair,  // the first two characters that it refuses so
  kWord,  // the first blank-separated word that it refuses alone
};

struct CheckFault {
  int code;
  Probe probe;
  // The rule with the culprit named: "%s" stands for the culprit in quotes.
  std::string_view with_culprit;
  // The rule when no culprit is found (or probe is kNone).
  std::string_view alone;
};

struct CheckWords {
  std::span<const CheckFault> target;  // of the text-target check
  std::span<const CheckFault> pron;    // of the pronunciation check
  std::span<const CheckFault> source;  // of the source check
  // Window text that a probed character stands between: a character that
  // the check refuses there breaks the rule by itself.
  std::string_view frame_before;
  std::string_view frame_after;
};

// The checks of the US English, British and French engines.
const CheckWords& LatinCheckWords();

// The check's answer for window text; 0 for text that has no form in the
// dictionary's encoding.
using Check = std::function<int(std::string_view text)>;

// Why `check` refused `text` with `code`, in words: "“,” cannot stand in a
// replacement text, ...". Codes without a rule in `faults` are named by
// number.
std::string ExplainRefusal(std::span<const CheckFault> faults, const CheckWords& words, int code,
                           std::string_view text, const Check& check);

}  // namespace qx::editor
