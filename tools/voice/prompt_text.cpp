/*
 * Turns a transcript list into prompts with speakable text and prints the ones that have a
 * recording. PrintRecordedPrompts reads the list whole and passes it to ParsePromptList, which
 * splits each line into path and text, drops descriptions and by choice sends the text through
 * SpellNumbers. SpellNumbers copies everything but runs of digits, which Number reads as one
 * cardinal or digit by digit.
 */
#include "voice/prompt_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "lib/tool_files.h"

namespace qx::voice {
namespace {

constexpr const char* kOnes[] = {"zero",    "one",     "two",       "three",    "four",
                                 "five",    "six",     "seven",     "eight",    "nine",
                                 "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                 "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit; entries 0 and 1 are not reached, because Cardinal takes numbers below
// 20 from kOnes.
constexpr const char* kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Puts a space between words but none before the first, so callers can add words without tracking
// their position.
void Append(std::string* out, std::string_view word) {
  if (!out->empty() && out->back() != ' ') *out += ' ';
  *out += word;
}

// 0 to 9999 in words.
std::string Cardinal(int n) {
  std::string out;
  if (n >= 1000) {
    Append(&out, kOnes[n / 1000]);
    Append(&out, "thousand");
    n %= 1000;
    if (n == 0) return out;
  }
  if (n >= 100) {
    Append(&out, kOnes[n / 100]);
    Append(&out, "hundred");
    n %= 100;
    if (n == 0) return out;
  }
  if (n >= 20) {
    Append(&out, kTens[n / 10]);
    if (n % 10 != 0) Append(&out, kOnes[n % 10]);
  } else if (n > 0 || out.empty()) {
    // Zero is spoken only when it is the whole number, as round thousands and hundreds have
    // returned above: 1005 ends in "five", 1000 in "thousand".
    Append(&out, kOnes[n]);
  }
  return out;
}

std::string Digits(std::string_view digits) {
  std::string out;
  for (const char c : digits) Append(&out, kOnes[c - '0']);
  return out;
}

std::string Number(std::string_view digits) {
  // Four digits at most keep kOnes[n / 1000] inside its table. A leading zero forces
  // digit-by-digit reading, so "007" is "zero zero seven", while a lone "0" is still a cardinal.
  if (digits.size() <= 4 && (digits.size() == 1 || digits[0] != '0')) return Cardinal(std::stoi(std::string(digits)));
  return Digits(digits);
}

}  // namespace

std::string SpellNumbers(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (!IsDigit(text[i])) {
      out += text[i++];
      continue;
    }
    size_t j = i;
    while (j < text.size() && IsDigit(text[j])) ++j;
    std::string words = Number(text.substr(i, j - i));
    // The point needs a digit on both sides, so the full stop of "press 5." stays punctuation;
    // "3.14" becomes "three point one four".
    if (j + 1 < text.size() && text[j] == '.' && IsDigit(text[j + 1])) {
      size_t k = j + 1;
      while (k < text.size() && IsDigit(text[k])) ++k;
      words += " point " + Digits(text.substr(j + 1, k - j - 1));
      j = k;
    }
    if (!out.empty() && std::isalnum(static_cast<unsigned char>(out.back())) != 0) out += ' ';
    out += words;
    if (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j])) != 0) out += ' ';
    i = j;
  }
  return out;
}

// Adds to *skipped without resetting it, so the caller must start the count. Blank lines and
// comments are not counted.
std::vector<Prompt> ParsePromptList(std::string_view list, int* skipped, bool spell_numbers) {
  std::vector<Prompt> prompts;
  std::istringstream in{std::string(list)};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    const size_t colon = line.find(": ");
    // A path holds no space, so "press one: sales" is counted as skipped instead of giving the
    // path "press one".
    if (colon == std::string::npos || colon == 0 || line.find(' ') < colon) {
      ++*skipped;
      continue;
    }
    // Descriptions in brackets or parentheses are not spoken.
    std::string text;
    int depth = 0;
    for (const char c : line.substr(colon + 2)) {
      // Depth falls only after the character is tested, so the closing bracket is dropped with its
      // description. An unclosed bracket drops the rest of the line.
      if (c == '[' || c == '(') ++depth;
      if (depth == 0) text += c;
      if ((c == ']' || c == ')') && depth > 0) --depth;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    if (text.empty()) {
      ++*skipped;
      continue;
    }
    prompts.push_back({line.substr(0, colon), spell_numbers ? SpellNumbers(text) : text});
  }
  return prompts;
}

int PrintRecordedPrompts(const char* program, const std::string& list_path, const std::string& sounds_folder,
                         bool spell_numbers) {
  std::string list;
  if (!tools::ReadFile(list_path, &list)) {
    std::fprintf(stderr, "%s: cannot read %s\n", program, list_path.c_str());
    return 1;
  }
  int skipped = 0;
  int missing = 0;
  const std::string sounds = tools::Folder(sounds_folder);
  for (const Prompt& prompt : ParsePromptList(list, &skipped, spell_numbers)) {
    if (!std::filesystem::exists(sounds + prompt.path + ".wav")) {
      ++missing;
      continue;
    }
    std::string id = prompt.path;
    std::replace(id.begin(), id.end(), '/', '-');
    std::printf("%s\t%s\t%s\n", id.c_str(), prompt.path.c_str(), prompt.text.c_str());
  }
  std::fprintf(stderr, "%s: %d transcript lines skipped, %d prompts without a recording\n", program, skipped, missing);
  return 0;
}

}  // namespace qx::voice
