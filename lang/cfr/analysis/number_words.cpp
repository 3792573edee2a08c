// The rules read the pronunciations the dictionary gives the number words:
// sept S EH1 T (or with P third), huit WJ I1 T, dix D I1 S, six S I1 S, vingt
// V EN1; the third code is the final consonant. A rule that sets, changes or
// cuts the third code applies only to a pronunciation of that shape (two or
// three codes); a longer one, such as a spelled word, is left alone.
#include "lang/cfr/analysis/number_words.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/common/table_search.h"

namespace qx::cfr {
namespace {

constexpr uint8_t P = Ph("P"), S = Ph("S"), T = Ph("T"), Z = Ph("Z");

bool Is(const CFrTPPWord* word, const char* text) { return word != nullptr && zr_strcasecmp(word->text, text) == 0; }

bool IsAny(const CFrTPPWord* word, std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    if (Is(word, text)) return true;
  }
  return false;
}

bool IsMultiplier(const CFrTPPWord* word) {
  return word != nullptr && eng::BinSearchStrTable(CTA_MULTIPLIER_TBL, word->text, CTA_MULTIPLIER_TBLLEN, 'I') >= 0;
}

// A noun or adjective (a dictionary class 1) that starts with a consonant or
// an aspirated h: "six", "dix" and "huit" counting it drop their final
// consonant ("six chats", "huit jours", "dix haches"), as they do before a
// multiplier.
bool IsCountedAfterConsonant(const CFrTPPWord* word) {
  // "point" and "virgule" inside a number ("9.6.8", "8,5"), the "tiret" of
  // a code or a reference ("3F8-K27", "2018-05") and the signs ("8 + 1")
  // count nothing.
  if (word == nullptr || word->dict_class1 == 0 || word->english != 0 || word->pron[0] == 0 ||
      (word->category == kCategoryOperator && !Is(word, "fois")) ||
      (word->category != kCategoryWord && IsAny(word, {"point", "virgule", "tiret"}))) {
    return false;
  }
  // A preposition the dictionary also holds as a noun or an adjective ("dans",
  // the plural of "dan"; "sur", sour) counts nothing: "six sur dix", "dix
  // dans mon sac".
  if (IsAny(word, {"avec", "chez", "contre", "dans", "entre", "par", "pour", "sans", "selon", "sur"})) return false;

  return word->no_liaison != 0 || !IsVowelPhone(word->pron[0]);
}

bool DropsFinalConsonant(const CFrTPPWord* next) { return IsMultiplier(next) || IsCountedAfterConsonant(next); }

// Another number after "huit" or "six" is no noun they count: digits read
// one by one, as a telephone number's are, each keep their consonant ("un
// huit sept sept", "six cinq"). "dix" before "sept" is the compound
// written apart, and keeps its reading.
bool IsNumberWord(const CFrTPPWord* next) {
  return IsAny(next, {"z\xE9ro", "un", "une", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix",
                      "onze", "douze", "treize", "quatorze", "quinze", "seize", "vingt", "trente", "quarante",
                      "cinquante", "soixante"});
}

// A compound number that ends in "-huit", "-six" or "-dix" ("dix-huit",
// "vingt-six", "soixante-dix").
bool EndsCompound(const CFrTPPWord& word) {
  const std::string_view text(word.text, strnlen(word.text, kCfrTextSize - 1));
  for (const std::string_view end : {"-huit", "-six", "-dix"}) {
    if (text.size() > end.size() && zr_strcasecmp(word.text + text.size() - end.size(), end.data()) == 0) return true;
  }
  return false;
}

// The edits of one word's pronunciation.
class Pron {
 public:
  explicit Pron(CFrTPPWord& word)
      : word_(word), length_(strnlen(reinterpret_cast<const char*>(word.pron), kCfrMaxPronLength)) {}

  // Two or three codes: the shape the rules read.
  bool Shaped() const { return length_ == 2 || length_ == 3; }
  uint8_t Third() const { return length_ >= 3 ? word_.pron[2] : 0; }
  // The third code becomes `code` and ends the pronunciation.
  void EndWith(uint8_t code) {
    word_.pron[2] = code;
    word_.pron[3] = 0;
  }
  // The pronunciation ends after its second code; a vowel lax in the closed
  // syllable is tense in the open one ("dix" DZ IH1 S, "dix jours" DZ I1).
  void Cut() {
    word_.pron[2] = 0;
    for (const auto& [lax, tense] : {std::pair{Ph("IH0"), Ph("I0")}, std::pair{Ph("IH1"), Ph("I1")}}) {
      if (word_.pron[1] == lax) word_.pron[1] = tense;
    }
  }
  void Flag() { word_.pron_source |= kPronSourceNumberFix; }

 private:
  CFrTPPWord& word_;
  size_t length_;
};

bool Capitalised(const CFrTPPWord& word) {
  const auto c = static_cast<uint8_t>(word.text[0]);
  return (c >= 'A' && c <= 'Z') || c == 0xC9 || c == 0xC8 || c == 0xC0 || c == 0xCE;
}

// The words "tous" is a determiner before: an article or a determiner of its
// noun, or a number ("tous deux").
bool IsDeterminerAfterTous(const CFrTPPWord* next) {
  return next != nullptr &&
         (IsAny(next, {"les", "ces", "mes", "tes", "ses", "nos", "vos", "leurs", "ceux", "celles", "deux", "trois",
                       "quatre", "cinq", "six", "sept", "huit", "dix", "azimuts"}) ||
          next->category == kCategoryNumber);
}

// Whether "tous" is the determiner of a plural noun without an article
// ("en tous genres", "à tous égards", "de tous niveaux", "(tous dialectes)"):
// a word in s or x the dictionary holds as a noun or an adjective after a
// preposition, as a noun alone elsewhere ("sauvegarder tous fichiers"; "Tous
// compilés avec", the pronoun), or a noun that is an adjective too before a
// plural participle, the two an absolute phrase ("Tous droits réservés",
// "tous âges confondus"); but after "être", where it is the pronoun ("ils
// sont tous ingénieurs").
bool DeterminesBareNoun(const CFrTPPWord* previous, const CFrTPPWord* next, const CFrTPPWord* after) {
  if (next == nullptr || next->dict_class1 == 0 || next->category != kCategoryWord) return false;
  const size_t n = std::strlen(next->text);
  if (n < 3 || (next->text[n - 1] != 's' && next->text[n - 1] != 'x')) return false;
  if (IsAny(previous, {"de", "\xE0", "en", "pour", "sur", "par", "dans", "sous", "avec", "depuis", "chez", "selon",
                       "vers"})) {
    return true;
  }
  if (IsAny(previous, {"sont", "sommes", "\xEAtes", "\xE9taient", "\xE9tions", "\xE9tiez", "seront", "serons",
                       "serez", "soient", "soyons", "soyez", "furent", "semblent", "restent", "deviennent"})) {
    return false;
  }
  const auto plural_participle = [](const CFrTPPWord* word) {
    if (word == nullptr || word->category != kCategoryWord || std::strlen(word->text) < 5) return false;
    static constexpr std::string_view kEndings[] = {"\xE9s", ("\xE9" "es"), "us", "ues", "its", "ites", "ris", "rises"};
    const std::string_view text(word->text);
    return std::any_of(std::begin(kEndings), std::end(kEndings),
                       [text](std::string_view ending) { return text.ends_with(ending); });
  };
  return (next->dict_class1 & ~16) == 1 || plural_participle(after);
}

// Whether "les" after "tous" is the object pronoun of the infinitive after
// it ("à tous les mettre", "il faut tous les lire"): the "tous" before it
// is then the pronoun, which says its s. A word after "les" ending in "er",
// "ir" or "re" without a plural s is taken for that infinitive.
bool ObjectOfInfinitive(const CFrTPPWord* les, const CFrTPPWord* after) {
  if (les == nullptr || after == nullptr || !Is(les, "les") || after->category == kCategoryNumber) return false;
  const size_t n = std::strlen(after->text);
  if (n < 4) return false;
  const char* end = after->text + n - 2;
  return zr_strcasecmp(end, "er") == 0 || zr_strcasecmp(end, "ir") == 0 || zr_strcasecmp(end, "re") == 0;
}

// The reading set here is also the one said before a break, where the word
// before "et" drops its liaison ("à l'est et au nord"): the liaison pass
// kept the dictionary's reading for it.
void SetPron(CFrTPPWord& word, std::initializer_list<uint8_t> phones) {
  size_t n = 0;
  for (const uint8_t phone : phones) {
    if (n < static_cast<size_t>(kCfrMaxPronLength)) word.pron[n++] = phone;
  }
  word.pron[n] = 0;
  std::memcpy(word.pre_liaison_pron, word.pron, sizeof word.pre_liaison_pron);
}

}  // namespace

int32_t PronPostprocess(CFrTPPSent* sent) {
  const int count = sent->word_count < 0 ? 0 : (sent->word_count > kCfrMaxWords ? kCfrMaxWords : sent->word_count);
  for (int i = 0; i < count; ++i) {
    sent->words[i].text[kCfrTextSize - 1] = '\0';
    sent->words[i].pron[kCfrMaxPronLength] = 0;
  }
  for (int i = 0; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    const CFrTPPWord* const previous = i > 0 ? &sent->words[i - 1] : nullptr;
    // A word after punctuation is not counted by the number: "1.6, Â« Traitement"
    // ends on the six said alone.
    const bool apart = word.boundary != kBoundaryNone ||
                       (i + 1 < count && word.end != 0 && sent->words[i + 1].start > word.end + 1);
    const CFrTPPWord* const next = i + 1 < count && !apart ? &sent->words[i + 1] : nullptr;
    const CFrTPPWord* const after = i + 2 < count ? &sent->words[i + 2] : nullptr;
    Pron pron(word);
    if (Is(&word, "sept")) {
      if (pron.Third() == P) {
        word.pron[2] = T;
        pron.Flag();
      }
    } else if (Is(&word, "huit")) {
      if (!pron.Shaped()) continue;
      if (DropsFinalConsonant(next) && !IsNumberWord(next)) {
        pron.Cut();
      } else {
        pron.EndWith(T);
      }
      pron.Flag();
    } else if (Is(&word, "dix")) {
      if (next == nullptr || !pron.Shaped()) continue;
      // "dix-huit" and "dix-neuf" written apart ("1999") link with Z, though
      // "neuf" is an adjective in a consonant too.
      if (IsAny(next, {"huit", "neuf", "huiti\xE8me", "neuvi\xE8me"})) {
        pron.EndWith(Z);
      } else if (DropsFinalConsonant(next)) {
        pron.Cut();
      }
      pron.Flag();
    } else if (Is(&word, "six")) {
      if (!pron.Shaped() || !DropsFinalConsonant(next) || IsNumberWord(next)) continue;
      pron.Cut();
      pron.Flag();
    } else if (Is(&word, "vingt")) {
      if (next == nullptr || Is(previous, "quatre") || !pron.Shaped()) continue;
      const bool et_un = Is(next, "et") && (Is(after, "un") || Is(after, "une") || Is(after, "uni\xE8me"));
      if (et_un || eng::BinSearchStrTable(CTA_VINGT_UNIT_TBL, next->text, CTA_VINGT_UNIT_TBLLEN, 'I') >= 0) {
        pron.EndWith(T);
        pron.Flag();
      }
    } else if (EndsCompound(word) && DropsFinalConsonant(next)) {
      // "dix-huit jours", "vingt-six personnes": as the units alone.
      const size_t length = strnlen(reinterpret_cast<const char*>(word.pron), kCfrMaxPronLength);
      const uint8_t last = length >= 1 ? word.pron[length - 1] : 0;
      if (last == T || last == S) {
        word.pron[length - 1] = 0;
        // The vowel now ends the syllable: a lax i is tense there ("dix-huit
        // jours" ... WJ I1).
        if (length >= 2 && word.pron[length - 2] == Ph("IH1")) word.pron[length - 2] = Ph("I1");
        if (length >= 2 && word.pron[length - 2] == Ph("IH0")) word.pron[length - 2] = Ph("I0");
        pron.Flag();
      }
    }
  }
  return 1;
}

int32_t ReadInContext(CFrTPPSent* sent) {
  const int count = sent->word_count < 0 ? 0 : (sent->word_count > kCfrMaxWords ? kCfrMaxWords : sent->word_count);
  for (int i = 0; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    word.text[kCfrTextSize - 1] = '\0';
    const CFrTPPWord* const previous = i > 0 ? &sent->words[i - 1] : nullptr;
    // A word after punctuation is not counted by the number: "1.6, Â« Traitement"
    // ends on the six said alone.
    const bool apart = word.boundary != kBoundaryNone ||
                       (i + 1 < count && word.end != 0 && sent->words[i + 1].start > word.end + 1);
    const CFrTPPWord* const next = i + 1 < count && !apart ? &sent->words[i + 1] : nullptr;
    if ((word.pron_source & kPronSourceUserDict) != 0) continue;
    const CFrTPPWord* const after_next =
        next != nullptr && i + 2 < count && next->boundary == kBoundaryNone ? &sent->words[i + 2] : nullptr;
    // A final schwa the dictionary writes after a consonant ("presque") is
    // not said before a pause or at the sentence's end ("enfin, presque."),
    // where a word of one syllable keeps it ("prends-le.").
    const size_t said = strnlen(reinterpret_cast<const char*>(word.pron), kCfrMaxPronLength);
    const size_t letters = std::strlen(word.text);
    const bool mute_e = letters >= 4 && word.text[letters - 1] == 'e' && word.class2 != 'S' &&
                        (word.pron_source & kPronSourceSpelled) == 0 && word.english_word == 0;
    if (next == nullptr && mute_e && word.english == 0 && said >= 3 && word.pron[said - 1] == Ph("AX0") &&
        !IsVowelPhone(word.pron[said - 2]) && word.pron[said - 2] != kPronWordBreak &&
        std::any_of(word.pron, word.pron + said - 1, [](uint8_t phone) { return IsVowelPhone(phone); })) {
      word.pron[said - 1] = 0;
      std::memcpy(word.pre_liaison_pron, word.pron, sizeof word.pre_liaison_pron);
    }
    if (Is(&word, "fils") && next != nullptr &&
        IsAny(next, {"rouge", "rouges", "bleu", "bleus", "noir", "noirs", "blanc", "blancs", "vert", "verts", "jaune",
                     "jaunes", "\xE9lectriques", "\xE9lectrique", "d\xE9nud\xE9s", "conducteurs"})) {
      // The wires, not the son: a colour or an electric kind after them
      // ("les fils rouges", "des fils électriques").
      SetPron(word, {Ph("F"), Ph("IH1"), Ph("L")});
    } else if (Is(&word, "tous") && DeterminesBareNoun(previous, next, after_next)) {
      // The determiner links to its noun ("à tous égards", "tous azimuts").
      if (IsVowelPhone(next->pron[0]) && next->no_liaison == 0) SetPron(word, {Ph("T"), Ph("U1"), Ph("Z")});
    } else if (Is(&word, "tous") && (!IsDeterminerAfterTous(next) || ObjectOfInfinitive(next, after_next))) {
      SetPron(word, {Ph("T"), Ph("UH1"), Ph("S")});
    } else if ((std::strcmp(word.text, "Est") == 0 && previous != nullptr &&
                (Capitalised(*previous) || previous->category == kCategoryNumber) &&
                previous->boundary == kBoundaryNone) ||
               (Is(&word, "l'est") && !IsAny(previous, {"il", "elle", "on", "ne", "qui"}))) {
      // The compass point: after a name ("Sherbrooke Est") or a road's
      // number ("l'A-40 Est", "la 20 Est"), where the verb is written in
      // small letters, or elided ("l'Est du Québec", "de l'est") but after a
      // subject or "ne", where it is the verb ("il l'est", "elle ne l'est
      // pas").
      const bool elided = word.text[1] == '\'';
      if (elided) {
        SetPron(word, {Ph("L"), Ph("EH1"), Ph("S"), Ph("T")});
      } else {
        SetPron(word, {Ph("EH1"), Ph("S"), Ph("T")});
      }
    } else if (const size_t n = std::strlen(word.text);
               n > 6 && zr_strcasecmp(word.text + n - 6, "-l'est") == 0 && said >= 2 &&
               said + 2 < static_cast<size_t>(kCfrMaxPronLength) && word.pron[said - 2] == Ph("L") &&
               (word.pron[said - 1] == Ph("EH0") || word.pron[said - 1] == Ph("EH1"))) {
      // A place named after the compass point ("Cantons-de-l'Est",
      // "Europe-de-l'Est"): its last piece is the point, said with its s and t.
      word.pron[said] = Ph("S");
      word.pron[said + 1] = Ph("T");
      word.pron[said + 2] = 0;
      std::memcpy(word.pre_liaison_pron, word.pron, sizeof word.pre_liaison_pron);
    } else if (word.category == kCategoryOperator && Is(&word, "plus")) {
      // The sign sounds its s ("deux plus deux", "C plus plus").
      SetPron(word, {Ph("P"), Ph("L"), Ph("Y1"), Ph("S")});
    }
  }
  return 1;
}

}  // namespace qx::cfr
