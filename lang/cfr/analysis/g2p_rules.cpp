// The letter-context rules, one group per letter kind, each tried in order.
// Letters are lower-case Windows-1252 bytes: à 0xE0, â 0xE2, ä 0xE4, å 0xE5,
// æ 0xE6, ç 0xE7, è 0xE8, é 0xE9, ê 0xEA, ë 0xEB, î 0xEE, ï 0xEF, ñ 0xF1,
// ô 0xF4, ö 0xF6, ù 0xF9, û 0xFB, ü 0xFC, ÿ 0xFF, œ 0x9C.
#include "lang/cfr/analysis/g2p_rules.h"

#include <initializer_list>

#include "lang/cfr/analysis/g2p.h"
#include "lang/cfr/analysis/phone_set.h"

namespace qx::cfr::g2p {
namespace {

using std::string_view;

constexpr uint8_t kAGrave = 0xE0, kACirc = 0xE2, kAUml = 0xE4, kARing = 0xE5, kCCedil = 0xE7;
constexpr uint8_t kEGrave = 0xE8, kEAcute = 0xE9, kECirc = 0xEA, kEUml = 0xEB, kIUml = 0xEF;
constexpr uint8_t kNTilde = 0xF1, kOUml = 0xF6, kUGrave = 0xF9, kUCirc = 0xFB, kUUml = 0xFC, kOE = 0x9C;

constexpr uint8_t A0 = Ph("A0"), AA0 = Ph("AA0"), AN0 = Ph("AN0"), AO0 = Ph("AO0"), AX0 = Ph("AX0");
constexpr uint8_t B = Ph("B"), D = Ph("D"), E0 = Ph("E0"), EH0 = Ph("EH0"), EN0 = Ph("EN0"), EU0 = Ph("EU0");
constexpr uint8_t F = Ph("F"), G = Ph("G"), I0 = Ph("I0"), J = Ph("J"), K = Ph("K"), L = Ph("L"), M = Ph("M");
constexpr uint8_t N = Ph("N"), NG = Ph("NG"), NY = Ph("NY"), O0 = Ph("O0"), OE0 = Ph("OE0"), ON0 = Ph("ON0");
constexpr uint8_t P = Ph("P"), RH = Ph("RH"), S = Ph("S"), SH = Ph("SH"), T = Ph("T"), TS = Ph("TS");
constexpr uint8_t U0 = Ph("U0"), UN0 = Ph("UN0"), V = Ph("V"), W = Ph("W"), WJ = Ph("WJ"), Y0 = Ph("Y0");
constexpr uint8_t Z = Ph("Z"), ZH = Ph("ZH");

bool OneOf(uint8_t c, string_view set) { return c != 0 && set.find(static_cast<char>(c)) != string_view::npos; }

Match R(Rule rule, int used, std::initializer_list<uint8_t> phones, uint8_t liaison = 0) {
  Match m;
  m.valid = true;
  m.rule = rule;
  m.used = static_cast<uint8_t>(used);
  for (const uint8_t phone : phones) m.phones[m.count++] = phone;
  m.liaison = liaison;
  return m;
}
Match R(int used, std::initializer_list<uint8_t> phones, uint8_t liaison = 0) {
  return R(Rule::kPlain, used, phones, liaison);
}

bool VowelOrM(uint8_t c) { return IsVowelLetter(c) || c == 'm'; }
bool VowelOrN(uint8_t c) { return IsVowelLetter(c) || c == 'n'; }
bool EndsAfter(const Letters& w, int i) { return i + 1 == w.n; }
// French makes a vowel and m nasal before b and p ("chambre", "temps"); in
// the loans and names the rules read, an m before c, d, g, k, l, q or t is
// said and its vowel stays oral ("memtest", "caml", "Lemgo", "imlib").
bool SoundsM(uint8_t next) { return OneOf(next, "cdgklqt"); }

Match GroupA(const Letters& w, int i) {
  const uint8_t c = w.At(i);
  if (c == 'a') {
    if (w.Has(i + 1, "ill")) return R(1, {A0});
    if (w.Ends(i, "aen")) return R(3, {AN0});
    if (w.Ends(i, "ail")) return R(1, {A0});
    if (w.Has(i, "aim")) return w.Ends(i, "aim") ? R(3, {EN0}) : R(3, {EH0, M});
    if (w.Has(i, "ain")) return IsVowelLetter(w.At(i + 3)) ? R(3, {EH0, N}) : R(Rule::kAinNasal, 3, {EN0});
    if (w.Has(i, "aon") && IsVowelLetter(w.At(i + 3))) return R(3, {A0, N});
    if (i == 0 && w.Has(0, "ao\xFB")) return w.n == 4 && w.Has(0, "ao\xFBt") ? R(3, {U0}) : R(3, {A0, U0});
    if (w.Ends(i, "ai")) return R(2, {E0});
    // The imperfect and conditional plural "-aient" ("textaient") has a
    // silent ending.
    if (i > 0 && w.Ends(i, "aient")) return R(5, {EH0});
    if (i == 1 && w.Has(i, "ais") && i + 3 < w.n && w.vowels == 2) return R(2, {AX0});
    if (i == 0 && w.Has(0, "aigu")) return R(2, {E0});
    if (w.Has(i, "ai")) return R(Rule::kAiPlain, 2, {EH0});
    if (w.Has(i, "a\xEE")) return R(2, {EH0});
    if (w.Has(i, "am")) {
      const uint8_t next = w.At(i + 2);
      const bool nasal = i + 2 == w.n || (IsConsonantLetter(next) && next != 'n' && !SoundsM(next));
      return nasal ? R(Rule::kAmAnNasal, 2, {AN0}) : R(2, {A0, M});
    }
    if (w.Has(i, "an")) {
      const bool nasal = i + 2 == w.n || IsConsonantLetter(w.At(i + 2));
      return nasal ? R(Rule::kAmAnNasal, 2, {AN0}) : R(2, {A0, N});
    }
    if (w.Has(i, "au")) return R(Rule::kAu, 2, {O0});
    if (w.Has(i, "ay")) return w.Ends(i, "ay") ? R(2, {EH0}) : R(2, {EH0, J});
    if (w.n == 2 && i == 1 && OneOf(w.At(0), "lmst")) return R(1, {A0});
    // The future's "-era", "-ira" ("googlera", "finira") ends on a front a.
    if (EndsAfter(w, i) && i >= 2 && w.At(i - 1) == 'r' && OneOf(w.At(i - 2), "ei")) return R(1, {A0});
    if (w.Ends(i + 1, "tion") || EndsAfter(w, i)) return R(Rule::kALate, 1, {AA0});
    return R(Rule::kALast, 1, {A0});
  }
  if (c == kAGrave || c == kARing) return R(1, {A0});
  if (c == kACirc) {
    return w.Ends(i + 1, "mes") || w.Ends(i + 1, "tes") ? R(1, {A0}) : R(Rule::kACircumflex, 1, {AA0});
  }
  if (c == kAUml) return R(1, {EH0});
  return R(1, {E0});  // æ
}

Match GroupE(const Letters& w, int i) {
  const uint8_t c = w.At(i);
  if (c == kEGrave) {
    return w.Ends(i, "\xE8s") && w.vowels == 1 ? R(Rule::kEGrave, 2, {EH0}) : R(Rule::kEGrave, 1, {EH0});
  }
  if (c == kECirc || c == kEUml) return R(1, {EH0});
  if (c == kEAcute) return R(1, {E0});
  // The letter e.
  if (i > 0 && w.Has(i + 1, "mme")) return R(1, {A0});
  if (i > 0 && w.Has(i + 1, "nne")) return R(1, {EH0});
  if (i > 0 && w.Has(i, "ean")) return R(3, {AN0});
  // A surname's last "-eault" is o alone ("Gaudreault", "Arseneault").
  if (i > 0 && w.Ends(i, "eault")) return R(Rule::kEau, 5, {O0});
  // "eau" is o opening a word too ("eaux", the "eau" of "l'eau-de-vie"
  // the rules read after the elided article).
  if (w.Has(i, "eau")) return R(Rule::kEau, 3, {O0});
  if (w.Has(i, "ein")) return VowelOrM(w.At(i + 3)) ? R(3, {EH0, N}) : R(Rule::kEinNasal, 3, {EN0});
  if (i == 0 && w.Has(0, "emm")) return R(3, {AN0, M});
  if (i == 0 && w.Has(0, "enn")) return R(3, {AN0, N});
  if (w.Ends(i, "ent")) return (w.silent_ending & kSilentFinalEnt) != 0 ? R(3, {}) : R(3, {AN0});
  if (w.Has(i, "eoi")) return R(Rule::kEoi, 3, {W, A0});
  if (w.Has(i, "eon")) return IsVowelLetter(w.At(i + 3)) ? R(3, {AO0, N}) : R(3, {ON0});
  if (w.Ends(i, "eun")) return R(3, {UN0});
  if (w.Has(i, "ei")) return R(Rule::kEi, 2, {EH0});
  if (w.Has(i, "em")) {
    const uint8_t next = w.At(i + 2);
    if (i + 2 == w.n) return R(Rule::kEmEnNasal, 2, {AN0});
    if (IsVowelLetter(next)) return R(2, {AX0, M});
    if ((next == 'n' && IsVowelLetter(w.At(i + 3))) || SoundsM(next)) return R(2, {EH0, M});
    return R(Rule::kEmEnNasal, 2, {AN0});
  }
  if (w.Has(i, "en")) {
    if (i + 2 == w.n && i > 0 && OneOf(w.At(i - 1), "\xE9iy")) return R(2, {EN0});
    if (IsVowelLetter(w.At(i + 2))) return R(2, {AX0, N});
    return R(Rule::kEmEnNasal, 2, {AN0});
  }
  if (w.n == 2 && i == 0 && w.At(1) == 't') return R(2, {E0});
  if (w.Has(i, "eu")) {
    const bool ending = w.Ends(i, "eu");
    const Rule rule = ending ? Rule::kPlain : Rule::kEuNotEnding;
    return ending || i == 0 ? R(rule, 2, {EU0}) : R(rule, 2, {OE0});
  }
  if (w.Has(i, "e\xFB")) return R(Rule::kECircumflexU, 2, {EU0});
  if (w.Ends(i, "ey")) return R(2, {EH0});
  if (w.Ends(i, "ez")) return R(2, {E0});
  if ((w.n == 2 && i == 1 && OneOf(w.At(0), "cdjlmnst")) || (w.n == 3 && i == 2 && w.Has(0, "que"))) {
    return R(1, {AX0});
  }
  if (EndsAfter(w, i)) return R(1, {});
  // "-esse" closes its syllable ("presse", "vitesse"); elsewhere e before a
  // double f or s is closed ("effet", "essai").
  if (w.Ends(i, "esse") || w.Ends(i, "esses")) return R(1, {EH0});
  if (w.Has(i + 1, "ff") || w.Has(i + 1, "ss")) return R(1, {E0});
  if (w.Ends(i, "es")) return w.vowels > 1 ? R(Rule::kEs, 1, {}) : R(Rule::kEs, 1, {E0});
  return R(Rule::kELast, 1, {EH0});
}

Match GroupI(const Letters& w, int i) {
  const uint8_t c = w.At(i);
  if (c == 'i') {
    // "-ville" of the names of towns says its l, the i lax in the closed
    // syllable ("Berthierville").
    if (i > 0 && w.At(i - 1) == 'v' && (w.Ends(i, "ille") || w.Ends(i, "illes"))) return R(3, {Ph("IH0"), L});
    // The antibiotics in "-cilline" say their l, as "pénicilline" does
    // ("amoxicilline", "ampicilline").
    if (i > 0 && w.At(i - 1) == 'c' && w.Has(i, "illin")) return R(3, {I0, L});
    if (i > 0 && w.Has(i, "ill")) return IsConsonantLetter(w.At(i - 1)) ? R(3, {I0, J}) : R(3, {J});
    if (w.Ends(i, "il") && i > 0 && IsVowelLetter(w.At(i - 1))) return R(2, {J});
    // A last "ile" closes its syllable: a lax i ("Pamphile").
    if (w.Ends(i, "ile") || w.Ends(i, "iles")) return R(2, {Ph("IH0"), L});
    if (w.Has(i, "il")) return R(2, {I0, L});
    if (w.Has(i, "im")) {
      const uint8_t next = w.At(i + 2);
      return VowelOrN(next) || SoundsM(next) ? R(Rule::kInPair, 2, {I0, M}) : R(Rule::kInPair, 2, {EN0});
    }
    // A last "ing" is the English ending the loans French spells its own
    // way keep ("pouding", "poudings"): a lax i and the ng of "parking".
    if (i > 0 && (w.Ends(i, "ing") || w.Ends(i, "ings"))) return R(3, {Ph("IH0"), NG});
    if (w.Has(i, "in")) return VowelOrM(w.At(i + 2)) ? R(Rule::kInPair, 2, {I0, N}) : R(Rule::kInPair, 2, {EN0});
    return R(Rule::kILast, 1, {I0});
  }
  if (c == kIUml && w.Has(i, "\xEFn")) {
    return VowelOrM(w.At(i + 2)) ? R(Rule::kInPair, 2, {I0, N}) : R(Rule::kInPair, 2, {EN0});
  }
  return R(1, {I0});  // î, ï
}

Match GroupY(const Letters& w, int i) {
  if (w.At(i) == 'y') {
    if (w.Has(i, "ym")) return VowelOrN(w.At(i + 2)) ? R(Rule::kYmYn, 2, {I0, M}) : R(Rule::kYmYn, 2, {EN0});
    if (w.Has(i, "yn")) {
      return IsVowelLetter(w.At(i + 2)) ? R(Rule::kYmYn, 2, {I0, N}) : R(Rule::kYmYn, 2, {EN0});
    }
    if (IsVowelLetter(w.At(i + 1))) return R(1, {J});
  }
  return R(Rule::kYLast, 1, {I0});  // y, ÿ
}

Match GroupO(const Letters& w, int i) {
  const uint8_t c = w.At(i);
  if (w.Has(i, "oeufs")) return R(5, {EU0});
  if (w.Has(i, "\x9Cufs")) return R(4, {EU0});
  if (c == 'o') {
    if (w.Has(i, "oeu")) return w.Ends(i, "oeu") ? R(3, {EU0}) : R(Rule::kOeuNotEnding, 3, {OE0});
    if (w.Has(i, "oin")) return VowelOrM(w.At(i + 3)) ? R(3, {W, A0, N}) : R(Rule::kOin, 3, {W, EN0});
    if (w.Has(i, "oe")) {
      if (w.At(i + 2) == 'i') return R(2, {OE0});
      return w.Has(i + 2, "st") ? R(2, {EH0}) : R(2, {E0});
    }
    if (i > 0 && w.Ends(i, "oient")) return R(5, {W, A0});  // "soient", "envoient"
    if (w.Has(i, "oi") || w.Has(i, "o\xEE")) return R(Rule::kOi, 2, {W, A0});
    if (w.Has(i, "om")) return VowelOrN(w.At(i + 2)) ? R(2, {AO0, M}) : R(Rule::kOmOnNasal, 2, {ON0});
    if (w.Has(i, "on")) return VowelOrM(w.At(i + 2)) ? R(2, {AO0, N}) : R(Rule::kOmOnNasal, 2, {ON0});
    if (w.Has(i, "oo")) return i == 3 && w.Has(0, "alcool") ? R(2, {AO0}) : R(2, {U0});
    if (w.Has(i, "ou")) {
      const uint8_t next = w.At(i + 2);
      const bool glide = IsVowelLetter(next) && !(next == 'e' && i + 3 == w.n);
      return glide ? R(2, {W}) : R(Rule::kOu, 2, {U0});
    }
    if (w.Has(i, "o\xF9") || w.Has(i, "o\xFB") || w.Has(i, "ow")) return R(2, {U0});
    if (w.Has(i, "oy")) return R(2, {W, A0, J});
    return EndsAfter(w, i) ? R(1, {O0}) : R(Rule::kONotEnding, 1, {AO0});
  }
  if (c == kOE) {
    if (w.Has(i, "\x9Cu")) return w.Ends(i, "\x9Cu") ? R(2, {EU0}) : R(Rule::kOeLigatureU, 2, {OE0});
    if (w.At(i + 1) == 'i') return R(1, {OE0});
    return w.Has(i + 1, "st") ? R(1, {EH0}) : R(1, {E0});
  }
  if (c == kOUml) return R(1, {EU0});
  return R(Rule::kOCircumflex, 1, {O0});  // ô
}

Match GroupU(const Letters& w, int i) {
  const uint8_t c = w.At(i);
  if (c == kUGrave) return R(1, {U0});
  if (c == kUCirc) return R(Rule::kUCircumflex, 1, {Y0});
  if (c == kUUml) return R(1, {Y0});
  const uint8_t next = w.At(i + 1);
  if (w.Ends(i, "ue") || w.Ends(i, "u\xEB")) return R(2, {Y0});
  if (w.Has(i, "ueill") && i + 5 < w.n) return R(2, {OE0});
  if (w.Ends(i, "ueil")) return R(2, {OE0});
  // A last "um" is the Latin ending of the words the dictionary lacks
  // ("Imodium", "Valium", as "forum" and "calcium"), not the nasal of
  // "parfum".
  if (i > 0 && (w.Ends(i, "um") || w.Ends(i, "ums"))) return R(2, {AO0, M});
  if (w.Has(i, "um")) return IsVowelLetter(w.At(i + 2)) ? R(Rule::kUmUn, 2, {Y0, M}) : R(Rule::kUmUn, 2, {UN0});
  if (w.Has(i, "un")) return VowelOrM(w.At(i + 2)) ? R(Rule::kUmUn, 2, {Y0, N}) : R(Rule::kUmUn, 2, {UN0});
  if (i >= 2 && IsClusterPair(w.At(i - 2), w.At(i - 1)) && OneOf(next, "aeo\xE0\xE2\xE4\xE5\xE6\xE8\xE9\xEA\xEB\xF4\xF6\x9C")) {
    return R(1, {Y0});
  }
  if (IsVowelLetter(next) && !OneOf(next, "u\xF9\xFB\xFC")) return R(1, {WJ});
  if (i > 0 && (w.At(i - 1) == 'g' || w.At(i - 1) == 'q')) return R(1, {});
  return R(Rule::kULast, 1, {Y0});
}

Match Consonant(const Letters& w, int i) {
  const uint8_t c = w.At(i);
  const uint8_t next = w.At(i + 1);
  const bool initial = i == 0;
  const bool ending = EndsAfter(w, i);
  const bool before_final_s = w.Ends(i + 1, "s");
  switch (c) {
    case 'b':
      // A final b is said ("club", "snob", "crontab") but after m ("plomb").
      if (!initial && (ending || before_final_s) && w.At(i - 1) == 'm') return R(1, {});
      return next == 's' || next == 't' ? R(1, {P}) : R(1, {B});
    case 'c':
      if (w.Has(i, "cqu")) return R(3, {K});
      if (w.Has(i, "cc")) return IsFrontLetter(w.At(i + 2)) ? R(2, {K, S}) : R(2, {K});
      // ch before r or l is K, as in the Greek words and names French
      // writes so ("chrome", "chlore", "Chrystine", "Chloé").
      if (w.Has(i, "chr") || w.Has(i, "chl")) return R(2, {K});
      // The Greek "chiro" opening a word is K ("chiropraxie", "chiromancien");
      // "chirurgie" and "Chiroubles" keep the ch of "chat".
      if (initial && w.Has(i, "chiro") && w.At(i + 5) != 'u') return R(2, {K});
      if (w.Has(i, "ch")) return R(2, {SH});
      if (w.Has(i, "ck")) return R(2, {K});
      if (w.Ends(i, "ct")) return R(2, {K, T});
      return IsFrontLetter(next) ? R(1, {S}) : R(1, {K});
    case kCCedil:
      return R(1, {S});
    case 'd':
      if (initial) return R(Rule::kD, 1, {D});
      if (before_final_s) return R(1, {});
      if (ending) return R(1, {}, T);
      return R(Rule::kD, 1, {D});
    case 'f':
      if (w.Has(i, "ff")) return R(2, {F});
      return ending && !initial ? R(1, {F}, V) : R(1, {F});
    case 'g':
      if (w.Has(i, "gn")) return R(2, {NY});
      if (w.Has(i, "gu")) {
        const uint8_t after = w.At(i + 2);
        if (after == kIUml) return R(2, {G, WJ});
        // "gua" starts a word with a glide ("guano", "Guatemala"); inside
        // one its u is silent ("naviguant", "déboguage").
        return after == 'a' && initial ? R(2, {G, W}) : R(2, {G});
      }
      // A final g after a vowel is said ("blog", "Magog"); after n or r it
      // is not ("long", "bourg").
      if (!initial && (ending || before_final_s) && IsVowelLetter(w.At(i - 1))) return R(1, {G});
      if (!initial && (ending || before_final_s || w.Ends(i + 1, "t") || w.Ends(i + 1, "ts"))) return R(1, {});
      return IsFrontLetter(next) ? R(1, {ZH}) : R(1, {G});
    case 'h':
      return R(1, {});
    case 'j':
      return R(1, {ZH});
    case 'k':
      return R(1, {K});
    case 'l':
      if (w.Has(i, "ll")) return w.At(i - 1) == 'i' ? R(2, {J}) : R(2, {L});
      return R(1, {L});
    case 'm':
      if (w.Has(i, "mn")) {
        const bool silent_m = (i >= 5 && w.Has(i - 4, "auto")) || (i >= 6 && w.Has(i - 5, "conda")) ||
                              (i >= 3 && w.Has(i - 2, "da"));
        return silent_m ? R(2, {N}) : R(2, {M, N});
      }
      return w.Has(i, "mm") ? R(2, {M}) : R(1, {M});
    case 'n':
      if (w.Ends(i, "ng") && w.At(i - 1) == 'i') return R(2, {NG});
      return w.Has(i, "nn") ? R(2, {N}) : R(1, {N});
    case 'p':
      if (w.Has(i, "ph")) return R(2, {F});
      if (w.Ends(i, "ps")) return R(2, {P, S});
      if (initial) return R(1, {P});
      return ending ? R(1, {}) : R(1, {P});
    case 'q':
      return w.Has(i, "qu") ? R(2, {K}) : R(1, {K});
    case 'r':
      if (!ending) return R(1, {RH});
      if (w.silent_ending == kSilentFinalR) return R(1, {});
      if (i >= 4 && w.Has(i - 3, "che")) return R(1, {});
      if (i >= 3 && (w.Has(i - 2, "ge") || w.Has(i - 2, "ie") || w.Has(i - 2, "ue") || w.Has(i - 2, "ye") ||
                     w.Has(i - 2, "\xE9" "e"))) {
        return R(1, {});
      }
      return R(1, {RH});
    case 's':
      if (initial && w.Has(0, "sch")) return R(3, {SH});
      if (initial && w.Has(0, "sh")) return R(2, {SH});
      if (w.Has(i, "ss")) return R(2, {S});
      if (w.Has(i, "sc")) return IsFrontLetter(w.At(i + 2)) ? R(2, {S}) : R(2, {S, K});
      if (initial) return R(1, {S});
      if (ending) return R(1, {}, Z);
      return IsVowelLetter(w.At(i - 1)) && IsVowelLetter(next) ? R(1, {Z}) : R(1, {S});
    case 't':
      if (!initial && w.Ends(i, "tie")) return IsConsonantLetter(w.At(i - 1)) ? R(3, {TS, I0}) : R(3, {S, I0});
      if (w.Has(i, "ti") && IsVowelLetter(w.At(i + 2))) {
        // Before a vowel "ti" is S J in the learned endings ("nation",
        // "partiel", "Gratien"), but keeps its t, said TS, after s or x
        // ("bastion") and before "er", "é" or "è" ("métier", "moitié",
        // "Berthier").
        const uint8_t after = w.At(i + 2);
        const bool kept = (i > 0 && OneOf(w.At(i - 1), "sx")) || after == kEAcute || after == kEGrave ||
                          (after == 'e' && w.At(i + 3) == 'r');
        return kept ? R(2, {TS, J}) : R(2, {S, J});
      }
      // "tch" writes one sound, the ch of "tchèque" and of the loans French
      // spells its own way ("watche", "switcher", "tchatcher").
      if (w.Has(i, "tch")) return R(3, {Ph("CH")});
      if (!initial && ending) return R(1, {}, T);
      if (!initial && before_final_s) return R(1, {});
      return R(Rule::kTLast, 1, {T});
    case 'v':
      return R(1, {V});
    case 'w':
      // A w before a vowel is a glide in the loans and names French writes
      // it in ("Wacom", "webdav", "awayrc"); elsewhere a v.
      return IsVowelLetter(next) ? R(1, {W}) : R(1, {V});
    case 'x':
      if (!initial && ending) {
        if (!w.number_word) return R(1, {}, Z);
        const bool silent = (i >= 2 && w.At(i - 1) == 'u') || (i >= 3 && w.Has(i - 2, "oi"));
        return silent ? R(1, {}, Z) : R(1, {S});
      }
      if (!initial && before_final_s) return R(1, {});
      if (!initial && w.number_word) return w.Has(i + 1, "i\xE8me") && i + 5 < w.n ? R(1, {Z}) : R(1, {S});
      // "ex" before a vowel opening a word is E G Z ("exode", "Exo").
      if (i == 1 && w.At(0) == 'e' && IsVowelLetter(next)) return R(1, {G, Z});
      return initial ? R(1, {G, Z}) : R(1, {K, S});
    case 'z':
      if (!initial && ending) return R(1, {}, Z);
      if (!initial && before_final_s) return R(1, {});
      return R(1, {Z});
    case kNTilde:
      return R(1, {NY});
    default:
      return Match{};  // outside the alphabet
  }
}

}  // namespace

bool IsVowelLetter(uint8_t c) {
  return OneOf(c, "aeiouy\xE0\xE2\xE4\xE5\xE6\xE8\xE9\xEA\xEB\xEE\xEF\xF4\xF6\xF9\xFB\xFC\xFF\x9C");
}

bool IsConsonantLetter(uint8_t c) { return OneOf(c, "bcdfghjklmnpqrstvwxz\xE7\xF1"); }

bool IsFrontLetter(uint8_t c) { return OneOf(c, "eiy\xE8\xE9\xEA\xEB\xEE\xEF"); }

bool IsClusterPair(uint8_t first, uint8_t second) {
  return (OneOf(first, "bcfgp") && (second == 'l' || second == 'r')) || (OneOf(first, "dtv") && second == 'r');
}

bool Letters::Has(int j, string_view part) const {
  if (j < 0 || j + static_cast<int>(part.size()) > n) return false;
  for (size_t k = 0; k < part.size(); ++k) {
    if (text[j + static_cast<int>(k)] != static_cast<uint8_t>(part[k])) return false;
  }
  return true;
}

bool Letters::Ends(int j, string_view part) const { return Has(j, part) && j + static_cast<int>(part.size()) == n; }

Letters LettersOf(const CtaG2PWord& word) {
  return Letters{reinterpret_cast<const uint8_t*>(word.letters), word.letter_count, word.silent_ending,
                 word.number_word != 0, word.vowel_letter_count};
}

Match MatchRule(const Letters& word, int i) {
  const uint8_t c = word.At(i);
  if (OneOf(c, "a\xE0\xE2\xE4\xE5\xE6")) return GroupA(word, i);
  if (OneOf(c, "e\xE8\xE9\xEA\xEB")) return GroupE(word, i);
  if (OneOf(c, "i\xEE\xEF")) return GroupI(word, i);
  if (OneOf(c, "y\xFF")) return GroupY(word, i);
  if (OneOf(c, "o\xF4\xF6\x9C")) return GroupO(word, i);
  if (OneOf(c, "u\xF9\xFB\xFC")) return GroupU(word, i);
  return Consonant(word, i);
}

}  // namespace qx::cfr::g2p
