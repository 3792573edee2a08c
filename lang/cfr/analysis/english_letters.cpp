#include "lang/cfr/analysis/english_letters.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/dict/letter_trees.h"
#include "core/runtime/memory.h"

namespace qx::cfr {
namespace {

constexpr int kPathSize = 1024;
// Words longer than this are no English word the trees may read.
constexpr int32_t kMaxEnglishLetters = 29;

CartTree english_letter_trees[kLetterTreeCount] = {};
bool english_letter_trees_loaded = false;

bool IsVowelLetter(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y'; }

// Letter groups French spelling has and English spelling seldom does, where
// they stand in the word.
constexpr std::string_view kFrenchInside[] = {"gnon", "oue", "ouv", "ouin", "ouil", "aill", "oix"};
constexpr std::string_view kFrenchEnds[] = {"eau",  "eaux", "iere", "ette", "ettes", "otte", "eux", "oux",  "aux",
                                            "ais",  "ois",  "oit",  "aud",  "eron",  "chon", "gne", "gnes", "ointe",
                                            "onde", "ante", "anc",  "mont", "tion", "tions"};

// Letter groups of English spelling that French words do not have.
constexpr std::string_view kEnglishGroups[] = {"ck", "sh", "wh", "gh", "ee", "dg"};
// Last letters of English words that no French word ends with.
// (Not "-ld", "-lt" or a v after a vowel: "Arnold", "cobalt" and the
// Slavic names in "-ov" and "-ev" are French words.)
constexpr std::string_view kEnglishEnds[] = {"ft", "ng", "ll", "lk", "nk", "sk", "sp", "lp", "rk", "rl", "rn",
                                             "rm", "ff", "ss", "dd", "tt", "pp", "gg", "bb", "mm", "com"};

bool IsSmallConsonant(char c) { return c >= 'a' && c <= 'z' && std::strchr("aeiouy", c) == nullptr; }

// The leaf of a phone name, or of two; 0 when no leaf says them.
consteval uint8_t LeafOf(std::string_view names) {
  for (int leaf = 2; leaf <= kLastEnglishLeaf; ++leaf) {
    if (kEnglishLeafNames[leaf - 2] == names) return static_cast<uint8_t>(leaf);
  }
  throw "no such leaf";  // fails the build
}

// An English reader reduces the unstressed vowels of a word to a schwa; a
// French reader reading a name no one taught him says the vowel the letter
// writes ("aspell": A S P EH L, "Ponyprog": P AO N I P RH AO G, "doxygen":
// D AO K S I JH EH N). Changes the schwa leaves of the letters a, e, i, o
// and y to their full vowel.
void SayReducedVowelsAsWritten(const char* form, uint8_t* leaves) {
  struct Full {
    char letter;
    uint8_t leaf;
  };
  static constexpr Full kFull[] = {
      {'A', LeafOf("A0")}, {'E', LeafOf("EH0")}, {'I', LeafOf("I0")}, {'O', LeafOf("AO0")}, {'Y', LeafOf("I0")}};
  int32_t n = 0;
  for (int32_t p = 0; form[p] != '\0'; ++p) {
    if (form[p] == '\'') {
      ++n;
      continue;
    }
    uint8_t& leaf = leaves[n++];
    const bool syllabic_l = leaf == LeafOf("OE0 L") || leaf == LeafOf("AX0 L");
    // The e of an English "-el", "-ell" said as a syllabic l, or as the
    // schwa French takes before a last l: EH ("ispell", "kernel"), whether
    // the e or the l carries the syllabic l.
    if (form[p] == 'L' && syllabic_l && p > 0 && form[p - 1] == 'E' && n >= 2 && leaves[n - 2] == kEnglishSilentLeaf) {
      leaves[n - 2] = LeafOf("EH0");
      leaf = LeafOf("L");
      continue;
    }
    if (form[p] == 'E' && (leaf == LeafOf("OE0") || syllabic_l)) {
      // The l a two-phone leaf says goes to the next letter when that is a
      // silent l; else the leaf stays.
      if (leaf == LeafOf("OE0")) {
        leaf = LeafOf("EH0");
      } else if (form[p + 1] == 'L' && leaves[n] == kEnglishSilentLeaf) {
        leaf = LeafOf("EH0");
        leaves[n] = LeafOf("L");
      }
      continue;
    }
    // A v is a V: the trees learnt the F of the Slavic names the dictionary
    // spells with a last v ("webdav").
    if (form[p] == 'V' && leaf == LeafOf("F")) leaf = LeafOf("V");
    if (leaf != LeafOf("AX0")) continue;
    for (const Full& full : kFull) {
      if (form[p] == full.letter) leaf = full.leaf;
    }
  }
}

// The e that makes a vowel long before one consonant ("byte", "cute",
// "mine") is silent inside a word too, where the trees, which learnt it at
// a word's end, give it a vowel ("bytecode", "Cutecom", "Minetest").
void SilenceInnerLongVowelE(const char* form, uint8_t* leaves) {
  static constexpr uint8_t kLong[] = {LeafOf("A1 J"), LeafOf("A0 J"), LeafOf("E1 J"), LeafOf("E0 J"), LeafOf("J U1"),
                                      LeafOf("J U0"), LeafOf("O1"), LeafOf("O0"), LeafOf("I1"), LeafOf("U1")};
  static constexpr uint8_t kReduced[] = {LeafOf("AX0"), LeafOf("EH0"), LeafOf("EH1"), LeafOf("IH0"), LeafOf("I0")};
  const auto length = static_cast<int32_t>(std::strlen(form));
  for (int32_t p = 2; p + 2 < length; ++p) {
    if (form[p] != 'E' || IsVowelLetter(form[p - 1]) || !IsVowelLetter(form[p - 2]) || IsVowelLetter(form[p + 1]) ||
        form[p - 1] == '\'' || form[p + 1] == '\'') {
      continue;
    }
    bool is_long = false;
    bool is_reduced = false;
    for (const uint8_t leaf : kLong) is_long = is_long || leaves[p - 2] == leaf;
    for (const uint8_t leaf : kReduced) is_reduced = is_reduced || leaves[p] == leaf;
    if (is_long && is_reduced) leaves[p] = kEnglishSilentLeaf;
  }
}

// The g of "ign" ending a stem, before nothing or an English ending, is
// silent, as the i before it is long ("aligner", "designer", "signs"):
// the trees, which learnt "signal" and "ignore" too, may say it.
void SilenceGOfLastIgn(const char* form, uint8_t* leaves) {
  static constexpr std::string_view kEndings[] = {"", "S", "ER", "ERS", "ED", "ING", "MENT", "MENTS"};
  const std::string_view text(form);
  for (size_t p = 1; p + 1 < text.size(); ++p) {
    if (text[p] != 'G' || text[p - 1] != 'I' || text[p + 1] != 'N') continue;
    const std::string_view rest = text.substr(p + 2);
    if (std::find(std::begin(kEndings), std::end(kEndings), rest) != std::end(kEndings)) leaves[p] = kEnglishSilentLeaf;
  }
}

}  // namespace

// Québec French says i and ou lax only in a last syllable closed by a
// consonant: an English lax IH or UH elsewhere is said tense ("doxygen":
// D AO K S I JH EH N; "xiterm"), as the French words are.
void TenseOpenVowels(uint8_t* pron) {
  const size_t length = std::strlen(reinterpret_cast<const char*>(pron));
  for (size_t i = 0; i < length; ++i) {
    const bool ih = pron[i] == Ph("IH0") || pron[i] == Ph("IH1");
    const bool uh = pron[i] == Ph("UH0") || pron[i] == Ph("UH1");
    if (!ih && !uh) continue;
    bool closed_last = i + 1 < length;
    for (size_t k = i + 1; k < length; ++k) closed_last = closed_last && !IsVowelPhone(pron[k]);
    if (closed_last) continue;
    const bool stressed = pron[i] == Ph("IH1") || pron[i] == Ph("UH1");
    pron[i] = ih ? (stressed ? Ph("I1") : Ph("I0")) : (stressed ? Ph("U1") : Ph("U0"));
  }
}

void TenseIBeforeR(uint8_t* pron) {
  for (size_t i = 0; pron[i] != 0 && pron[i + 1] != 0; ++i) {
    if (pron[i + 1] != Ph("RH")) continue;
    if (pron[i] == Ph("IH0")) pron[i] = Ph("I0");
    if (pron[i] == Ph("IH1")) pron[i] = Ph("I1");
  }
}

bool EnglishOnset(const char* key) {
  static constexpr const char* kOnsets[] = {"sc", "sk", "sl", "sm", "sn", "sp", "st", "sw", "sq", "bl", "br",
                                            "cl", "cr", "dr", "dw", "fl", "fr", "gl", "gr", "kl", "kr", "pl",
                                            "pr", "tr", "tw", "wr", "wh", "sh", "ch", "th", "ph"};
  for (const char* onset : kOnsets) {
    if (key[0] == onset[0] && key[1] == onset[1]) return true;
  }
  return false;
}

bool LastYOnlyVowel(const char* word, size_t length) {
  if (length < 2 || length > 3 || (word[length - 1] | 0x20) != 'y') return false;
  char lower[3] = {};
  for (size_t i = 0; i + 1 < length; ++i) {
    lower[i] = static_cast<char>(word[i] | 0x20);
    if (!IsSmallConsonant(lower[i])) return false;
  }
  // In capitals, letters ("PY").
  return word[length - 1] == 'y' && (length == 2 || EnglishOnset(lower));
}

uint8_t EnglishShortWordE(const char* form, int32_t length, int32_t position, uint8_t leaf) {
  if (form[position] == 'E' && leaf == kEnglishSilentLeaf && (length == 2 || length == 3) && position != 0 &&
      position != length - 1 && !IsVowelLetter(form[position - 1]) && !IsVowelLetter(form[position + 1])) {
    return kEnglishShortELeaf;
  }
  return leaf;
}

bool SpelledAsFrench(std::string_view word) {
  for (const char c : word) {
    if (static_cast<uint8_t>(c) >= 0x80) return true;
  }
  // "eau" of "nadeau", "beaulieu", not of "beauty".
  const size_t eau = word.find("eau");
  if (eau != std::string_view::npos && word.substr(eau, 4) != "eaut") return true;
  // "ault" of "legault", "thibault", not of "fault", "vault", "assault".
  const size_t ault = word.find("ault");
  if (ault != std::string_view::npos && ault > 0 && std::string_view("fvs").find(word[ault - 1]) == std::string_view::npos) {
    return true;
  }
  for (const std::string_view inside : kFrenchInside) {
    if (word.find(inside) != std::string_view::npos) return true;
  }
  for (const std::string_view end : kFrenchEnds) {
    if (word.size() > end.size() + 1 && word.ends_with(end)) return true;
  }
  return false;
}

bool LooksEnglish(const char* word) {
  if (word == nullptr) return false;
  const size_t length = strnlen(word, kMaxEnglishLetters + 1);
  if (length < 2 || length > static_cast<size_t>(kMaxEnglishLetters)) return false;
  char lower[kMaxEnglishLetters + 1];
  bool hump = false;
  for (size_t i = 0; i < length; ++i) {
    const char c = word[i];
    const bool small = c >= 'a' && c <= 'z';
    const bool capital = c >= 'A' && c <= 'Z';
    if (!small && !capital) return false;
    lower[i] = capital ? static_cast<char>(c - 'A' + 'a') : c;
    hump = hump || (capital && i > 0 && i + 1 < length && word[i - 1] >= 'a' && word[i - 1] <= 'z' &&
                    word[i + 1] >= 'a' && word[i + 1] <= 'z');
  }
  lower[length] = '\0';
  const std::string_view text(lower, length);
  if (SpelledAsFrench(text)) return false;
  if (hump || text.find('w') != std::string_view::npos) return true;
  if (LastYOnlyVowel(word, length)) return true;
  // A k, but between two vowels ("Akonadi", "Sokoban": names of other
  // languages French readers say as written).
  for (size_t i = 0; i < length; ++i) {
    if (lower[i] == 'k' && text.substr(i, 4) != "kilo" &&
        !(i > 0 && i + 1 < length && IsVowelLetter(word[i - 1] & ~0x20) && IsVowelLetter(word[i + 1] & ~0x20))) {
      return true;
    }
  }
  for (const std::string_view group : kEnglishGroups) {
    const size_t at = text.find(group);
    // Not the s and h of a French prefix and stem ("transhumance").
    if (at != std::string_view::npos && !(group == "sh" && at > 0 && lower[at - 1] == 'n')) return true;
  }
  // An oo but of the learned prefixes "co-", "zoo-", "oo-" and of "alcool".
  const size_t oo = text.find("oo");
  if (oo != std::string_view::npos && oo > 0 && text.substr(oo - 1, 3) != "coo" && text.substr(oo - 1, 3) != "zoo") {
    return true;
  }
  // A y after a first b, j, k, p, z or w, between consonants ("Jython",
  // "Pymacs", "Zypper"), but before the r, l, g or z of the Greek syllables
  // of French words ("pyramide", "byzantin").
  if (length >= 4 && lower[1] == 'y' && std::strchr("bjkpzw", lower[0]) != nullptr && IsSmallConsonant(lower[2]) &&
      std::strchr("rlgz", lower[2]) == nullptr &&
      (IsVowelLetter(word[3] & ~0x20) || lower[3] == lower[2] || (lower[2] == 't' && lower[3] == 'h'))) {
    return true;
  }
  // A ch before a consonant but the r, l, t and n of French words ("chmod";
  // "chrome", "technique").
  const size_t ch = text.find("ch");
  if (ch != std::string_view::npos && ch + 2 < length && IsSmallConsonant(lower[ch + 2]) &&
      std::strchr("rltn", lower[ch + 2]) == nullptr) {
    return true;
  }
  // The last letters of a name in capitals are no sign: an acronym said as a
  // word ends as it may ("DICOM", "CORBA").
  bool capitals = true;
  for (size_t i = 0; i < length; ++i) capitals = capitals && word[i] >= 'A' && word[i] <= 'Z';
  if (capitals) return false;
  for (const std::string_view end : kEnglishEnds) {
    if (length > end.size() && text.ends_with(end)) return true;
  }
  // A last "er" or "ers" after a doubled b, d, g, k or z, or a doubled p, n
  // or m after an e, i or u ("Jabber", "Trigger", "Zipper", "spinner",
  // "Summer"): the French verbs that double a consonant before their "er"
  // do so after an a or an o, or double t, f, l, r, s or c ("frapper",
  // "coordonner", "quitter", "greffer", "installer").
  const size_t er = text.ends_with("ers") ? length - 3 : text.ends_with("er") ? length - 2 : 0;
  if (er >= 3 && lower[er - 1] == lower[er - 2]) {
    const char doubled = lower[er - 1];
    const char vowel = lower[er - 3];
    if (std::strchr("bdgkz", doubled) != nullptr ||
        (std::strchr("pnm", doubled) != nullptr && std::strchr("eiu", vowel) != nullptr)) {
      return true;
    }
  }
  // A last "ler" or "lers" after a doubled b, d, g, k, z, p, m or n
  // ("scrobbler", "poppler", "Wobbler"): French doubles only c, f, l, r, s
  // and t before such an ending ("siffler").
  if (er >= 4 && lower[er - 1] == 'l' && lower[er - 2] == lower[er - 3] &&
      std::strchr("bdgkzpmn", lower[er - 2]) != nullptr) {
    return true;
  }
  return lower[length - 1] == 'v' && IsSmallConsonant(lower[length - 2]);
}

bool EnglishLeavesToPhones(const uint8_t* leaves, uint8_t* pron) {
  int32_t n = 0;
  bool vowel = false;
  pron[0] = 0;
  for (int32_t i = 0; leaves[i] != 0; ++i) {
    if (leaves[i] > kLastEnglishLeaf) {
      pron[0] = 0;
      return false;
    }
    const auto& phones = kEnglishLeafPhones[leaves[i]];
    for (uint8_t k = 0; k < phones.count; ++k) {
      if (n >= kCfrMaxPronLength) {
        pron[0] = 0;
        return false;
      }
      vowel = vowel || IsVowelPhone(phones.phones[k]);
      pron[n++] = phones.phones[k];
    }
  }
  pron[n] = 0;
  if (!vowel) pron[0] = 0;
  return vowel;
}

int32_t OptionalDataFile(const char* dir, const char* file, char* path, size_t size) {
  if (dir == nullptr || std::snprintf(path, size, "%s/%s", dir, file) >= static_cast<int>(size)) return -1;
  struct stat info{};
  return stat(path, &info) == 0 ? 1 : 0;
}

int32_t LoadEnglishLetterTrees(const char* dir) {
  FreeEnglishLetterTrees();
  char path[kPathSize];
  const int32_t found = OptionalDataFile(dir, kEnglishLetterTreeFile, path, sizeof path);
  if (found <= 0) return found < 0 ? -1 : 1;
  if (read_tbm_multiple(english_letter_trees, path, kLetterTreeCount, kLetterTreeFeatureCount) != 1) return -1;
  english_letter_trees_loaded = true;
  heap_control("CFr_Tagger_Init[ English letter trees ]");
  return 1;
}

void FreeEnglishLetterTrees() {
  if (english_letter_trees_loaded) free_tree_multiple(english_letter_trees, kLetterTreeCount);
  std::memset(english_letter_trees, 0, sizeof english_letter_trees);
  english_letter_trees_loaded = false;
}

bool EnglishLetterTreesLoaded() { return english_letter_trees_loaded; }

bool ReadByEnglishLetters(const char* word, uint8_t* pron, bool tense_open) {
  pron[0] = 0;
  if (!english_letter_trees_loaded || word == nullptr) return false;
  const size_t length = strnlen(word, kMaxEnglishLetters + 1);
  if (length == 0 || length > static_cast<size_t>(kMaxEnglishLetters)) return false;
  char form[kMaxEnglishLetters + 1];
  for (size_t i = 0; i < length; ++i) {
    const char c = word[i];
    if (c >= 'a' && c <= 'z') {
      form[i] = static_cast<char>(c - 'a' + 'A');
    } else if ((c >= 'A' && c <= 'Z') || c == '\'') {
      form[i] = c;
    } else {
      return false;
    }
  }
  form[length] = '\0';
  uint8_t leaves[kMaxEnglishLetters + 2];
  const int32_t count = WalkLetterTrees(english_letter_trees, form, static_cast<int32_t>(length), EnglishShortWordE,
                                        leaves, static_cast<int32_t>(sizeof leaves));
  // Every letter has its leaf: a tree that gives the end mark 0 reads
  // nothing.
  if (count <= 0 || std::strlen(reinterpret_cast<const char*>(leaves)) != static_cast<size_t>(count)) return false;
  if (std::strchr(form, '\'') == nullptr) SilenceInnerLongVowelE(form, leaves);
  SayReducedVowelsAsWritten(form, leaves);
  SilenceGOfLastIgn(form, leaves);
  if (!EnglishLeavesToPhones(leaves, pron)) return false;
  if (tense_open) {
    TenseOpenVowels(pron);
  } else {
    TenseIBeforeR(pron);
  }
  // The y of a syllable of its own after consonants is the diphthong of
  // "my", "fly" ("Py", "Phy"), where the trees, which learnt the y of
  // "happy", may give an i.
  const size_t said = std::strlen(reinterpret_cast<const char*>(pron));
  if (LastYOnlyVowel(word, length) && said + 1 < static_cast<size_t>(kCfrMaxPronLength) &&
      (pron[said - 1] == Ph("I0") || pron[said - 1] == Ph("I1") || pron[said - 1] == Ph("IH0") ||
       pron[said - 1] == Ph("IH1"))) {
    pron[said - 1] = Ph("A1");
    pron[said] = Ph("J");
    pron[said + 1] = 0;
  }
  return true;
}

}  // namespace qx::cfr
