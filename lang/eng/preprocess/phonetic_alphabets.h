// Converters from the phonetic alphabets of the markup to phone names:
// SAMPA and WorldBet to blank-separated phone names with stress digits ("#"
// a word break), IPA code points to WorldBet, and the repair of such a phone
// string before ConvertPronString (user_dict_checks.h) makes phone codes of
// it. Also the converters of the dictionary editors' one-character
// pronunciation notation and their phonetic font (no caller in the engine).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx::eng {

// Bytes of a phone-name text (the converters' outputs and PostprocessingCMU's
// text).
inline constexpr int32_t kCmuTextSize = 512;
inline constexpr size_t kMaxCmuText = kCmuTextSize - 1;

// How a language writes the phone-name text of its converters.
struct PhoneTextStyle {
  // Every name is followed by a blank (else names are joined by blanks).
  bool trailing_blank;
  // A vowel of fixed stress (a reduced vowel) uses the pending stress mark up.
  bool fixed_takes_stress;
};

// Phone names written one after the other, with a stress mark pending for
// the next vowel; the symbol readers of the alphabets write through it.
class PhoneText {
 public:
  explicit PhoneText(PhoneTextStyle style) : style_(style) {}
  // A stress mark: false when one is pending already.
  bool Stress(int digit) {
    if (pending_ >= 0) return false;
    pending_ = digit;
    return true;
  }
  void Consonant(std::string_view name) { Add(name); }
  // A vowel with the pending stress (0 when none), which it uses up.
  void Vowel(std::string_view base);
  // A vowel of fixed stress or a name written as it stands.
  void Fixed(std::string_view name);
  // A word break read at input offset `at`.
  void Break(size_t at);
  bool empty() const { return text_.empty(); }
  int32_t phones() const { return phones_; }
  bool overflow() const { return text_.size() > kMaxCmuText; }
  // Cuts the text at its last word break: the input offset of that break,
  // or -1 without one.
  int64_t CutAtLastBreak();
  // The text, NUL-terminated, in at most kCmuTextSize bytes.
  void CopyTo(char* out) const;

 private:
  void Add(std::string_view name);
  void Raw(std::string_view name);
  struct BreakAt {
    size_t length;
    size_t at;
  };
  PhoneTextStyle style_;
  std::string text_;
  std::vector<BreakAt> breaks_;
  int pending_ = -1;
  int32_t phones_ = 0;
};

// A language's alphabet symbols for the converters below: the reader of one
// SAMPA or WorldBet symbol at offset i (writes its phones, returns the bytes
// it takes, 0 for a symbol outside the alphabet), the WorldBet of an IPA
// code point between its neighbours (null when it has none there), and the
// few places where the languages read the texts differently.
struct AlphabetScheme {
  PhoneTextStyle text;
  size_t (*sampa_symbol)(std::string_view s, size_t i, PhoneText& p);
  // SAMPA characters passed over.
  std::string_view sampa_skipped;
  // A blank or "#" writes no word break when the same character follows
  // (else when either follows).
  bool sampa_break_repeats_only_itself;
  size_t (*worldbet_symbol)(std::string_view s, size_t i, PhoneText& p);
  const char* (*ipa_symbol)(int32_t code, int32_t previous, int32_t next);
  // IPA numbers: a fourth digit starts the next number and ";" may be
  // left out (else a fourth digit fails and every number needs its ";").
  bool ipa_numbers_of_three_digits;
};

// The converters over a language's scheme, with the contracts of
// ConvertSampaToCMU, ConvertWorldBetToCMU and ConvertIPA2WorldBet.
int32_t ConvertSampa(const AlphabetScheme& scheme, char* out, const char* sampa);
int32_t ConvertWorldBet(const AlphabetScheme& scheme, char* out, const char* worldbet);
int32_t ConvertIpa(const AlphabetScheme& scheme, char* out, const char* ipa);

// The US English converters:

// SAMPA to phone names in `out` (kCmuTextSize bytes): the number of input
// bytes converted (all of them, or up to the word break before the 65th
// phone; the caller converts the rest), 0 on failure. `size` is not read.
int32_t ConvertSampaToCMU(char* out, const char* sampa, int32_t size);
// WorldBet to phone names in `out` (kCmuTextSize bytes): 1, or 0 on failure
// (a symbol outside the alphabet, more than 64 phones). `size` is not read.
int32_t ConvertWorldBetToCMU(char* out, const char* worldbet, int32_t size);
// IPA given as decimal code points each ended by ";" ("952;618;") to
// WorldBet in `out` (kCmuTextSize bytes): 1 when the result is not empty,
// else 0. `size` is not read.
int32_t ConvertIPA2WorldBet(char* out, const char* ipa, int32_t size);
// Repairs a phone-name text in place (kCmuTextSize bytes): glides and lax
// vowels at a word end, AH before R, vowels before ER, syllabic L, M and N,
// and a primary stress when there is none. Non-zero; 0 (the text unchanged)
// only when the repaired text would not fit.
int32_t PostprocessingCMU(char* text);

// The editors' one-character notation (characters 32 to 122) to phone names
// in `out` (kCmuTextSize bytes): a run of blanks is "#", "=" after a vowel
// and "]" and "^" are passed over. 1, or 0 for any other character.
int32_t ConvertUserdict2CMU(const char* notation, char* out);
// A pronunciation typed in the editors' phonetic font (two bytes a
// character, low byte first) to the notation (`notation` of 76 bytes) and to
// repaired phone names (`cmu`, kCmuTextSize bytes). 1; -1 null input; -2 too
// long (more than 75 characters, 260 bytes or more, or phone names of 265
// characters or more); -3 a character without a notation; -4 the notation
// does not convert; -5 the repair fails.
int32_t ConvertPelmo2Userdict(const uint8_t* font_text, int32_t length, char* notation, char* cmu);
// 1 for the 32 vowel characters of the notation.
int32_t IsVowel4UserDictPron(char c);

}  // namespace qx::eng
