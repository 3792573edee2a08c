#include "lang/eng/analysis/spell_out.h"

#include <cstring>
#include <string_view>

#include "lang/eng/analysis/atmt.h"
#include "lang/eng/analysis/phones.h"
#include "lang/eng/analysis/pron_build.h"
#include "lang/eng/analysis/pron_lookup.h"
#include "lang/eng/analysis/suffix.h"
#include "lang/eng/analysis/tagger.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/analysis/word_lists.h"
#include "lang/eng/analysis/word_match.h"
#include "lang/eng/analysis/word_tests.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::eng {
namespace {

// A mixed-case reading stops before the piece that would bring it to 63 codes.
constexpr int32_t kMixedCaseMaxCodes = 63;

bool IsSpellSeparator(char c) { return c == '.' || c == '_' || c == '-' || c == '\''; }

// Starts with a letter, or has a letter as its second character.
bool IsWordLike(const char* text) { return EtaIsLetter(text[0]) || (text[0] != '\0' && EtaIsLetter(text[1])); }

bool HasLowerLetter(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (EtaIsLower(*p)) return true;
  }
  return false;
}

bool IsEmphasisWord(const char* word) {
  return BinSearchStrTable(ETA_EMPHASIS_TBL, word, ETA_EMPHASIS_TBLLEN, 'S') >= 0;
}

// The nearest word-like neighbours of result `index`, and whether the
// context is mixed case: a neighbour has a lower-case letter, or there is
// none.
struct Neighbours {
  const char* prev = nullptr;
  const char* next = nullptr;
  bool mixed = true;
};
Neighbours NeighboursOf(const EtaResultList* results, int32_t index) {
  Neighbours around;
  if (results != nullptr && index >= 0 && index < results->count) {
    for (int32_t k = index - 1; k >= 0 && around.prev == nullptr; --k) {
      if (IsWordLike(results->items[k].text)) around.prev = results->items[k].text;
    }
    for (int32_t k = index + 1; k < results->count && around.next == nullptr; ++k) {
      if (IsWordLike(results->items[k].text)) around.next = results->items[k].text;
    }
  }
  around.mixed = (around.prev == nullptr && around.next == nullptr) ||
                 (around.prev != nullptr && HasLowerLetter(around.prev)) ||
                 (around.next != nullptr && HasLowerLetter(around.next));
  return around;
}

}  // namespace

bool HasSpelledShape(const char* word) {
  const size_t n = std::strlen(word);
  if (n < 2) return false;
  const auto vowel = [](char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; };
  // An English word hardly ends in I or U ("ACLU", "UKUI", "OGDI"), opens
  // with a doubled letter ("UUID", "LLVM") or with U before two consonants
  // ("UCLA", "USPS"), or holds the vowel pairs below.
  if (word[n - 1] == 'I' || word[n - 1] == 'U' || word[0] == word[1]) return true;
  if (n >= 3 && word[0] == 'U' && !vowel(word[1]) && !vowel(word[2])) return true;
  for (size_t i = 0; i + 1 < n; ++i) {
    const char a = word[i];
    const char b = word[i + 1];
    if ((a == 'U' && (b == 'I' || b == 'U' || b == 'A' || b == 'O')) || (a == 'I' && (b == 'I' || b == 'U')) ||
        (a == 'A' && b == 'A')) {
      return true;
    }
  }
  return false;
}

int32_t IsCapitalsAcronym(const char* word, const EtaResultList* results, int32_t index, bool in_dictionary) {
  if (word == nullptr) return 0;
  const size_t n = std::strlen(word);
  if (n < 2 || n > 6 || IsAllAlphaUpper(word) == 0 || IsEmphasisWord(word)) return 0;
  // Longer capitals the dictionary lacks are spelled when they cannot be
  // said as a word.
  if (n > 3 && (in_dictionary || !HasSpelledShape(word))) return 0;
  if (in_dictionary &&
      BinSearchStrTable(ETA_SPELLED_CAPITALS_TBL, word, ETA_SPELLED_CAPITALS_TBLLEN, 'S') < 0) {
    return 0;
  }
  return NeighboursOf(results, index).mixed ? 1 : 0;
}

int32_t GetPron4SpellOut(uint8_t* pron, const char* word, uint16_t* flags) {
  int32_t c = 0;
  size_t i = 0;
  const char* w = word != nullptr ? word : "";
  bool done = false;
  while (!done) {
    // Seeking a letter.
    while (!EtaIsLetter(w[i])) {
      if (w[i] == '\0') {
        done = true;
        break;
      }
      if (IsSpellSeparator(w[i]) && EtaIsLetter(w[i + 1])) {
        if (c >= kSpellOutMaxCodes) {
          done = true;
          break;
        }
        pron[c++] = EnglishPhones().word_break;
      }
      ++i;
    }
    if (done) break;
    // The letter's reading.
    const AlphabetPhone& letter = SpelledLetter(static_cast<size_t>(EtaUpper(w[i]) - 'A'));
    for (uint16_t k = 0; k < letter.count && c < kSpellOutMaxCodes; ++k) pron[c++] = letter.phones[k];
    if (c >= kSpellOutMaxCodes) break;
    const char next = w[i + 1];
    if (next == '\0' || !(EtaIsLetter(next) || (IsSpellSeparator(next) && EtaIsLetter(w[i + 2])))) break;
    if (c > 62) break;
    pron[c++] = EnglishPhones().word_break;
    ++i;
    // A separator before a letter writes its own word break in the seeking
    // step; the one just written stands between the letters.
  }
  pron[c] = 0;
  if (c > 0 && flags != nullptr) *flags |= kPronSpelled;
  return c;
}

int32_t IsSpellOutTarget(const char* word, const EtaResultList* results, int32_t index, const TaggerDicData* value,
                         int32_t caps_check) {
  if (word == nullptr || word[0] == '\0') return 0;
  const auto n = static_cast<int32_t>(std::strlen(word));
  const bool in_list = results != nullptr && index >= 0 && index < results->count;
  uint8_t type = 0;
  const uint16_t* dict_flags = nullptr;
  static constexpr uint16_t kNoFlags[4] = {0, 0, 0, 0};
  bool has_pron = false;
  const uint8_t* pron = nullptr;
  if (value != nullptr) {
    type = value->type;
    dict_flags = value->flags;
    has_pron = value->count > 0 || value->prons[0][0] != 0;
    pron = value->prons[0];
  } else if (in_list) {
    const EtaPronResult& result = results->items[index];
    type = result.dict_type;
    dict_flags = result.dict_flags;
    has_pron = result.pron[0] != 0;
    pron = result.pron;
  }
  if (dict_flags == nullptr) dict_flags = kNoFlags;

  const Neighbours around = NeighboursOf(results, index);
  const char* prev = around.prev;
  const bool mixed = around.mixed;

  if (caps_check != 0) {
    if (n == 1) return 1;
    if (type == 'E' && !(EtaEqualsI(word, "wi") && std::strcmp(word, "WI") != 0)) return 1;
  }
  // Three letters with a small one between two capitals name a body with
  // its small "of" or "for" and are spelled: "MoD", "DfE", "DoJ".
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (n == 3 && capital(word[0]) && word[1] >= 'a' && word[1] <= 'z' && capital(word[2])) return 1;
  if (IsAllAlphaUpper(word) == 0) return 0;
  if (type == 'E') return 1;
  if (type == 'A') {
    if (mixed) {
      if (prev != nullptr && EtaEqualsI(prev, "Lexus") && std::strcmp(word, "IS") == 0) return 1;
      if (!IsEmphasisWord(word)) return 1;
    }
    if (!has_pron && dict_flags[kDictFlag128] == 0) return 0;
    if (n > 2) return 0;
    return IsAtmtTarget(word) == 0 ? 1 : 0;
  }
  // Two or three capitals without a vowel letter are an initialism even where
  // the dictionary reads the letters as a word ("NG" eng, "MS" miz), but for
  // the sounds so written ("HMM", "SHH") and the abbreviations it reads in
  // full ("MT" mount); a dictionary reading with a vowel for each letter is
  // their spelling already ("CD").
  if (n <= 3 && GetVowelNumber(word) == 0 && std::strchr(word, 'Y') == nullptr &&
      !word_match::IsAnyOf(word, {"HM", "HMM", "MM", "SH", "SHH", "PST", "BRR", "TSK", "GRR", "ZZZ", "NTH", "PFF", "MT",
                                  "ST", "DR", "MR", "MRS", "JR", "SR", "FT"})) {
    int32_t vowels = 0;
    for (int32_t k = 0; pron != nullptr && k < kEtaPronSize && pron[k] != 0; ++k) vowels += IsVowelCode(pron[k]) ? 1 : 0;
    if (!has_pron || vowels < n) return 1;
  }
  if (has_pron || dict_flags[kDictFlag128] != 0) return 0;
  if (GetVowelNumber(word) == 0) return 1;
  if (n >= 3 && IsAtmtTarget(word) != 0) return 0;
  if (dict_flags[kDictFlag64] != 0 || dict_flags[kDictFlag32] != 0) return 1;
  if (mixed && !IsEmphasisWord(word)) return 1;
  if (dict_flags[kDictFlag16] != 0) return 0;
  return 1;
}

int32_t IsMixedCaseTarget(const char* word) {
  if (word == nullptr || word[0] == '\0') return 0;
  const std::string_view w(word);
  if (EtaEqualsI(w.substr(0, 3), "mac") || EtaEqualsI(w.substr(0, 2), "mc")) return 0;
  bool change = false;
  int last_case = 0;  // 1 upper, 2 lower
  for (const char c : w) {
    if (!EtaIsLetter(c)) continue;
    const int now = EtaIsUpper(c) ? 1 : 2;
    if (last_case != 0 && now != last_case) change = true;
    last_case = now;
  }
  if (!change) return 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const char c = w[i];
    if (EtaIsLetter(c)) continue;
    if (c == '\'') {
      const bool before_s_capital = i + 2 < w.size() && w[i + 1] == 's' && EtaIsUpper(w[i + 2]);
      const bool after_s_before_capital = i > 0 && w[i - 1] == 's' && i + 1 < w.size() && EtaIsUpper(w[i + 1]);
      if (before_s_capital || after_s_before_capital) continue;
    }
    return 0;
  }
  return 1;
}

void SplitWord4MixedWord(char* piece, const char* word, int32_t* position, int32_t length) {
  const int32_t p = *position;
  int32_t k = 0;
  for (;;) {
    const int32_t at = p + k;
    const char c = at < length ? word[at] : '\0';
    if (c == '\0' || k == kEtaMaxTextLength) {
      *position = at;
      break;
    }
    const char before = k > 0 ? word[at - 1] : '\0';
    const char after = at + 1 < length ? word[at + 1] : '\0';
    if (k > 0 && EtaIsUpper(before) && EtaIsUpper(c) && EtaIsLower(after)) {
      *position = at;
      break;
    }
    if (k > 0 && EtaIsLower(before) && EtaIsUpper(c)) {
      *position = at;
      break;
    }
    if (c == '\'' && after == 's' && at + 2 < length && EtaIsUpper(word[at + 2])) {
      if (k + 2 <= kEtaMaxTextLength) {
        piece[k++] = '\'';
        piece[k++] = 's';
      }
      *position = at + 2;
      break;
    }
    if (k > 0 && c == '\'' && before == 's' && EtaIsUpper(after)) {
      *position = at + 1;
      break;
    }
    piece[k++] = c;
  }
  piece[k] = '\0';
}


int32_t GetPron4MixedCase(uint8_t* pron, const char* word, uint16_t* flags, EngTaggerStruct* tagger, int32_t index,
                          PieceReader compound) {
  if (IsMixedCaseTarget(word) == 0) return 0;
  const auto length = static_cast<int32_t>(std::strlen(word));
  BCache* cache = tagger != nullptr ? &tagger->cache : nullptr;
  const EtaResultList* results = tagger != nullptr ? &tagger->results : nullptr;
  uint8_t out[kEtaPronSize] = {};
  int32_t written = 0;
  bool known_any = false;
  int32_t position = 0;
  bool first = true;
  // Whether the dictionary reads a word.
  const auto in_dictionary = [&](const char* text) {
    TaggerDicData found;
    LookupTaggerDic(text, &found, cache);
    return found.count > 0 && found.prons[0][0] != 0;
  };
  while (position < length) {
    char piece[kEtaTextSize];
    const int32_t before = position;
    SplitWord4MixedWord(piece, word, &position, length);
    if (position <= before) break;  // no progress: nothing more to cut
    auto piece_length = static_cast<int32_t>(std::strlen(piece));
    // Capitals before a word in small letters keep their last capital when
    // the small letters alone are a word and with it are none: "RRDtool" is
    // RRD and tool, where "HTMLParser" is HTML and Parser.
    if (IsAllAlphaUpper(piece) != 0 && position + 1 < length && EtaIsUpper(word[position]) &&
        EtaIsLower(word[position + 1]) && piece_length + 1 < kEtaTextSize) {
      char rest[kEtaTextSize] = {};
      int32_t k = 0;
      while (position + 1 + k < length && EtaIsLower(word[position + 1 + k]) && k + 2 < kEtaTextSize) {
        rest[k + 1] = word[position + 1 + k];
        ++k;
      }
      rest[0] = word[position];
      if (k >= 3 && in_dictionary(rest + 1) && !in_dictionary(rest)) {
        piece[piece_length++] = word[position++];
        piece[piece_length] = '\0';
      }
    }
    if (first && position >= length && piece_length == length) return 0;
    first = false;
    if (piece[0] == '\0') continue;

    uint8_t reading[kEtaPronSize] = {};
    bool known = false;
    TaggerDicData value;
    LookupTaggerDic(piece, &value, cache);
    if (piece_length >= 2 && piece_length <= 3 && IsAllAlphaUpper(piece) != 0) {
      // Two or three capitals beside another piece are an initialism
      // ("MSToolkit", "ScummVM"): spelled, and the split stands.
      GetPron4SpellOut(reading, piece, flags);
      known = true;
    } else if (piece_length >= 2 && value.count > 0 && value.prons[0][0] != 0) {
      EtaCopy(reading, kEtaPronSize, PronView(value.prons[0]));
      *flags |= kPronFromDict;
      known = true;
    } else if (value.flags[kDictFlag128] != 0 && G2PAutomata(reading, piece, flags) != 0) {
      known = true;
    } else if (IsSpellOutTarget(piece, results, index, &value, 1) != 0) {
      GetPron4SpellOut(reading, piece, flags);
    } else if (GetPronByAnalSuffix(reading, piece, flags, tagger) != 0) {
      known = true;
    } else if (piece_length > 2 && EtaEndsWithI(piece, "'s") && StemLookup(reading, std::string_view(piece, static_cast<size_t>(piece_length - 2)), cache) &&
               AppendPluralEnding(reading)) {
      known = true;
    } else if (compound != nullptr && compound(reading, piece, cache)) {
      known = true;
    } else if (G2PAutomata(reading, piece, flags) == 0) {
      GetPron4SpellOut(reading, piece, flags);
    }
    known_any = known_any || known;

    const int32_t reading_length = EtaLength(reading, kEtaPronSize);
    if (reading_length == 0) continue;
    if (written + reading_length >= kMixedCaseMaxCodes) break;
    if (written > 0) out[written++] = EnglishPhones().word_break;
    std::memcpy(out + written, reading, static_cast<size_t>(reading_length));
    written += reading_length;
  }
  if (written == 0 || !known_any) return 0;
  out[written] = 0;
  std::memcpy(pron, out, static_cast<size_t>(written) + 1);
  *flags |= kPronByRule;
  return 1;
}

int32_t GetPron4Net(EtaPronResult* result, uint8_t dict_type, uint8_t class1, uint8_t class2) {
  if (class2 == 'S') {
    GetPron4SpellOut(result->pron, result->text, &result->flags);
    return 1;
  }
  if (class2 != 'C') return 0;
  const bool listed = dict_type == 'A' || dict_type == 'E';
  if (class1 == 'E' || class1 == 'M') {
    if (!listed) {
      if (result->pron[0] != 0) {
        result->flags |= kPronFromDict;
        return 1;
      }
      if (result->dict_flags[kDictFlag128] != 0 && G2PAutomata(result->pron, result->text, &result->flags) != 0) {
        return 1;
      }
    }
  } else if (class1 == 'I') {
    if (!listed) {
      if (result->pron[0] != 0) {
        result->flags |= kPronFromDict;
        return 1;
      }
      if (G2PAutomata(result->pron, result->text, &result->flags) != 0) return 1;
    }
  } else {
    return 0;
  }
  GetPron4SpellOut(result->pron, result->text, &result->flags);
  return 1;
}

}  // namespace qx::eng
