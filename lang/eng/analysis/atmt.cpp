/*
 * Turns a spelled word into phone codes by decision trees. G2PAutomata screens the word, builds an
 * upper-case working form, lets the trees choose a leaf per letter with ShortWordE correcting
 * single choices, and has the current language's phone set turn the leaves into phones; a result
 * without a vowel is replaced by spelling the letters out. ConvertATMTPhone2CMUPhone is the
 * conversion to US codes and finishes with the phone rules of AdjustPhoneConvertRule. Hyphenated
 * words go through G2PAutomata part by part. The trees are read from the shared EtaTextAnalDic.
 */
#include "lang/eng/analysis/atmt.h"

#include <cstring>

#include "core/dict/letter_trees.h"
#include "lang/eng/analysis/phones.h"
#include "lang/eng/analysis/spell_out.h"
#include "lang/eng/analysis/tagger.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/analysis/word_tests.h"

namespace qx::eng {
namespace {

// A linked word's parts stop before they would pass this many codes.
constexpr int32_t kLinkedWordMaxCodes = 63;

// Expects the upper-case working form; Y counts as a vowel.
bool IsVowelLetterUpper(char c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y';
}

// The rule of a middle E of a two- or three-letter word between consonants:
// the trees make it silent, the word says it short ("BED", "YES").
uint8_t ShortWordE(const char* form, int32_t n, int32_t p, uint8_t leaf) {
  // Excluding the first and last positions also keeps the reads at p - 1 and p + 1 inside the
  // word. In "BED", p is 1 and both neighbours are consonants, so a silent leaf is replaced.
  if (form[p] == 'E' && leaf == kAtmtSilentLeaf && (n == 2 || n == 3) && p != 0 && p != n - 1 &&
      !IsVowelLetterUpper(form[p - 1]) && !IsVowelLetterUpper(form[p + 1])) {
    return EnglishPhones().short_e_leaf;
  }
  return leaf;
}

uint8_t Base(uint8_t code) {
  // The US phone name without its stress digit, as the code of stress 0 (or
  // the consonant itself).
  const std::string_view name = code >= 1 && code <= CMUPHONESETLEN ? CMUPHONESET[code - 1] : "";
  // Relies on the stress 0, 1 and 2 forms of a vowel having consecutive codes: EH2 less 2 is EH0.
  if (!name.empty() && name.back() >= '1' && name.back() <= '2') return static_cast<uint8_t>(code - (name.back() - '0'));
  return code;
}

// The Base test rejects a different phone whose code merely falls within two of base0.
bool IsStressOf(uint8_t code, uint8_t base0) { return code >= base0 && code <= base0 + 2 && Base(code) == base0; }

}  // namespace

void GetFeature4Letter(int16_t* features, const char* word, int32_t length, int32_t position,
                       const uint8_t* leaves) {
  LetterTreeFeatures(features, word, length, position, leaves);
}

int32_t AdjustPhoneConvertRule(uint8_t* pron) {
  const int32_t length = EtaLength(pron, kEtaPronSize);
  if (length == 0) return 0;
  constexpr uint8_t kER0 = UsPh("ER0");
  // ER after a full vowel is only its R colouring.
  for (int32_t i = 1; i < length; ++i) {
    // AA1 ER0 becomes AA1 R. AH is not in this list; AH before ER is merged in the pass below.
    const uint8_t before = Base(pron[i - 1]);
    if (IsStressOf(pron[i], kER0) &&
        (before == UsPh("AA0") || before == UsPh("AE0") || before == UsPh("AO0") || before == UsPh("EH0") ||
         before == UsPh("IH0") || before == UsPh("UH0"))) {
      pron[i] = UsPh("R");
    }
  }
  bool has_vowel = false;
  for (int32_t i = 0; i < length; ++i) has_vowel = has_vowel || IsUsVowelCode(pron[i]);

  uint8_t out[kEtaPronSize];
  int32_t n = 0;
  auto put = [&](uint8_t code) {
    // Inserted AH0 codes can make the output longer than the input, so codes past the limit are
    // dropped.
    if (n < kEtaMaxPronLength) out[n++] = code;
  };
  const int32_t last = length - 1;
  for (int32_t i = 0; i < length; ++i) {
    const uint8_t code = pron[i];
    const uint8_t base = Base(code);
    const int32_t stress = code - base;
    // Neighbours are read from pron, not from out, so each rule sees them as they were before this
    // pass. The stress carries over: a final IH1 becomes IY1.
    if ((base == UsPh("IH0") || base == UsPh("UH0")) && (i == last || IsUsVowelCode(pron[i + 1]))) {
      put(static_cast<uint8_t>((base == UsPh("IH0") ? UsPh("IY0") : UsPh("UW0")) + stress));
    } else if (i == last && code == UsPh("Y")) {
      put(UsPh("IY0"));
    } else if (i == last && code == UsPh("W")) {
      put(UsPh("UW0"));
    } else if (i < last && base == UsPh("AH0") && pron[i + 1] == UsPh("R")) {
      // AH1 R becomes ER1; the extra step of i consumes the R.
      put(static_cast<uint8_t>(kER0 + stress));
      ++i;
    } else if (i < last && base == UsPh("AH0") && IsStressOf(pron[i + 1], kER0)) {
      // Here the ER keeps its own stress and that of the AH is lost.
      put(pron[i + 1]);
      ++i;
    } else if (code == UsPh("L") || code == UsPh("M") || code == UsPh("N")) {
      const bool after_vowel = i >= 1 && IsUsVowelCode(pron[i - 1]);
      const bool after_liquid = i >= 2 && (pron[i - 1] == UsPh("L") || pron[i - 1] == UsPh("R")) && IsUsVowelCode(pron[i - 2]);
      // When the word has a vowel, only a final L, M or N can gain an AH0: B AE1 T L becomes B AE1
      // T AH0 L, but F IH1 L M stays, its L following a vowel. Without any vowel, each L, M or N
      // gains one.
      if (!after_vowel && !after_liquid && !(i != last && has_vowel)) put(UsPh("AH0"));  // a syllabic L, M or N
      put(code);
    } else {
      put(code);
    }
  }
  out[n] = 0;
  std::memcpy(pron, out, static_cast<size_t>(n) + 1);
  return 1;
}

int32_t ConvertATMTPhone2CMUPhone(uint8_t* pron, const uint8_t* leaves) {
  int32_t n = 0;
  for (int32_t i = 0; leaves[i] != 0; ++i) {
    const uint8_t leaf = leaves[i];
    // Checked before the table is indexed; phones already written are discarded too.
    if (leaf > kAtmtLastLeaf) {
      pron[0] = 0;
      return 0;
    }
    const auto& phones = kAtmtLeafPhones[leaf];
    for (uint8_t k = 0; k < phones.count && n < kEtaMaxPronLength; ++k) pron[n++] = phones.phones[k];
  }
  pron[n] = 0;
  AdjustPhoneConvertRule(pron);
  return 1;
}

int32_t G2PAutomata(uint8_t* pron, const char* word, uint16_t* flags) {
  if (word == nullptr || std::strlen(word) > static_cast<size_t>(kEtaMaxTextLength) || IsAtmtTarget(word) == 0) {
    return 0;
  }
  const auto length = static_cast<int32_t>(std::strlen(word));
  // A lone vowel letter is read by its name, without consulting the trees.
  if (length == 1 && EtaIsVowelLetter(word[0])) {
    GetPron4SpellOut(pron, word, flags);
    return 1;
  }
  // Working form: upper case, "Mc" read as "MAC" when a vowel follows it and
  // the longer form still fits its 29 characters.
  char form[kEtaTextSize];
  int32_t n = 0;
  bool mac = false;
  // The vowel may stand anywhere after "Mc": "McDonald" becomes "MACDONALD", one character longer,
  // hence the length + 1.
  if (length >= 3 && EtaUpper(word[0]) == 'M' && EtaUpper(word[1]) == 'C' && length + 1 <= kEtaMaxTextLength) {
    for (int32_t i = 2; i < length; ++i) mac = mac || EtaIsVowelLetter(word[i]);
  }
  if (mac) {
    form[n++] = 'M';
    form[n++] = 'A';
    form[n++] = 'C';
    for (int32_t i = 2; i < length; ++i) form[n++] = EtaUpper(word[i]);
  } else {
    for (int32_t i = 0; i < length; ++i) form[n++] = EtaUpper(word[i]);
  }
  form[n] = '\0';

  uint8_t ordered[kEtaTextSize] = {};
  if (WalkLetterTrees(EtaTextAnalDic.atmt, form, n, ShortWordE, ordered, kEtaTextSize) < 0) return 0;
  EnglishPhones().convert_leaves(pron, ordered);
  // Both outcomes add to the flags, so a linked word gathers the bits of its parts.
  if (IsVowelInPron(pron) == 0) {
    GetPron4SpellOut(pron, word, flags);
  } else {
    *flags |= kPronByAtmt;
  }
  return 1;
}

int32_t G2PAutomata4HyphenLinkedWord(uint8_t* pron, const char* word, uint16_t* flags) {
  if (word == nullptr) return 0;
  uint8_t joined[kEtaPronSize] = {};
  int32_t length = 0;
  int32_t parts = 0;
  const std::string_view text(word);
  size_t start = 0;
  while (start <= text.size()) {
    // Without a further hyphen the part runs to the end of the text; start then becomes size + 1,
    // which ends the loop.
    const size_t hyphen = std::min(text.find('-', start), text.size());
    char part[kEtaTextSize];
    if (hyphen - start > static_cast<size_t>(kEtaMaxTextLength)) break;
    EtaCopy(part, kEtaTextSize, text.substr(start, hyphen - start));
    uint8_t piece[kEtaPronSize] = {};
    if (G2PAutomata(piece, part, flags) == 0) break;
    const int32_t piece_length = EtaLength(piece, kEtaPronSize);
    // The word break counts as a code: after 40 codes a part of 22 fits, making 63, and one of 23
    // does not.
    const int32_t total = length + (length > 0 ? 1 : 0) + piece_length;
    if (total > kLinkedWordMaxCodes) break;
    if (length > 0) joined[length++] = EnglishPhones().word_break;
    std::memcpy(joined + length, piece, static_cast<size_t>(piece_length));
    length += piece_length;
    ++parts;
    start = hyphen + 1;
  }
  // The caller's pronunciation is written only below this point, so a failure on the first part
  // leaves it unchanged.
  if (parts == 0) return 0;
  joined[length] = 0;
  std::memcpy(pron, joined, static_cast<size_t>(length) + 1);
  return 1;
}

}  // namespace qx::eng
