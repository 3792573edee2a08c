// The coda rules: what a syllable's final and the next syllable's initial
// become at their junction (liaison, nasalisation, lateralisation,
// aspiration, palatalisation, tensing). One routine per Johab final; each
// reads the next syllable's jamo, the tags and owners of the two syllables
// and the final's compound mark. The driver neutralises whatever final a
// routine leaves.
#include <array>

#include "lang/kor/analysis/sino_syllables.h"
#include "lang/kor/analysis/tran_internal.h"

namespace qx::kor {

namespace {

using namespace jamo;
using namespace detail;

// The junction at final position f.
struct Junction {
  EojeolTran* t;
  int32_t f;

  uint8_t final() const { return JamoAt(t, f); }
  uint8_t next() const { return JamoAt(t, f + 1); }
  uint8_t vowel() const { return JamoAt(t, f + 2); }
  uint8_t next_final() const { return JamoAt(t, f + 3); }
  uint8_t initial() const { return JamoAt(t, f - 2); }
  uint8_t own_vowel() const { return JamoAt(t, f - 1); }
  bool inside() const { return Inside(t, f); }
  char tag() const { return TagAt(t, f); }
  char next_tag() const { return TagAt(t, f + 1); }
  bool same_morpheme() const { return OwnerAt(t, f + 1) == OwnerAt(t, f); }
  bool next_starts_morpheme() const { return OwnerAt(t, f + 1) != OwnerAt(t, f); }
  bool predicate_then_ending() const { return IsPredicateTag(tag()) && IsEndingTag(next_tag()); }
  // Both syllables carry the same noun-class tag in one morpheme.
  bool one_noun() const { return same_morpheme() && tag() == next_tag() && IsNounClassTag(tag()); }

  void set_final(uint8_t value) const { SetJ(t, f, value); }
  void set_next(uint8_t value) const { SetJ(t, f + 1, value); }
  void tense_next() const { set_next(Tense(next())); }
  // Final `value` and the next initial tensed.
  void final_and_tense(uint8_t value) const {
    set_final(value);
    tense_next();
  }
  void link(uint8_t initial_value) const {
    set_final(kNoFinal);
    set_next(initial_value);
  }
};

enum class Next { kObstruent, kNasal, kLiquid, kVowel, kH, kOther };

Next Column(uint8_t initial) {
  if (IsPlainObstruent(initial)) return Next::kObstruent;
  if (initial == N || initial == M) return Next::kNasal;
  if (initial == L) return Next::kLiquid;
  if (initial == NG) return Next::kVowel;
  if (initial == H) return Next::kH;
  return Next::kOther;
}

// The rows that follow one pattern: before a plain obstruent, inside, the
// final becomes `stop` and the initial tenses; before ㄴ or ㅁ it becomes
// `nasal`; before ㄹ `before_l`; before ㅇ, inside, the final moves over as
// `onset` (leaving `left`); before ㅎ, inside, it aspirates to `aspirate`
// (leaving nothing) unless `h_final` is given; any other case ends with
// `otherwise` (0: unchanged).
struct Row {
  uint8_t stop;
  uint8_t nasal;
  uint8_t before_l;
  uint8_t onset;
  uint8_t left = kNoFinal;
  uint8_t aspirate = 0;
  uint8_t h_final = 0;  // the final before ㅎ, whether inside or not
  uint8_t otherwise = 0;
};

void Apply(const Junction& j, const Row& row) {
  const auto otherwise = [&] {
    if (row.otherwise != 0) j.set_final(row.otherwise);
  };
  switch (Column(j.next())) {
    case Next::kObstruent:
      if (j.inside()) {
        j.final_and_tense(row.stop);
      } else {
        otherwise();
      }
      return;
    case Next::kNasal:
      j.set_final(row.nasal);
      return;
    case Next::kLiquid:
      j.set_final(row.before_l);
      return;
    case Next::kVowel:
      if (j.inside()) {
        j.set_final(row.left);
        j.set_next(row.onset);
      } else {
        otherwise();
      }
      return;
    case Next::kH:
      if (row.h_final != 0) {
        j.set_final(row.h_final);
      } else if (j.inside() && row.aspirate != 0) {
        j.link(row.aspirate);
      } else {
        otherwise();
      }
      return;
    case Next::kOther:
      otherwise();
      return;
  }
}

// ㄶ and ㅀ: ㅎ aspirates a following ㄱ ㄷ ㅈ and tenses ㅅ; the rest of the
// final stays as `kept`.
bool AspirateByH(const Junction& j, uint8_t kept) {
  switch (j.next()) {
    case G: j.set_final(kept); j.set_next(K); return true;
    case D: j.set_final(kept); j.set_next(T); return true;
    case S: j.set_final(kept); j.set_next(SS); return true;
    case J: j.set_final(kept); j.set_next(C); return true;
    default: return false;
  }
}

void TranG(EojeolTran* t, int32_t f) { Apply({t, f}, {.stop = fG, .nasal = fNG, .before_l = fNG, .onset = G, .aspirate = K}); }

void TranLFromG(const Junction& j) { j.set_next(N); }

void Tran_G(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  TranG(t, f);
  if (Column(j.next()) == Next::kLiquid) TranLFromG(j);
}

void Tran_Q(EojeolTran* t, int32_t f) {
  Apply({t, f}, {.stop = fG, .nasal = fNG, .before_l = fG, .onset = GG, .h_final = fG, .otherwise = fG});
}

void Tran_GS(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  if (j.next() == H && !j.inside()) return;  // at a cut before ㅎ: unchanged
  Apply(j, {.stop = fG, .nasal = fNG, .before_l = fG, .onset = SS, .left = fG, .aspirate = K, .otherwise = fG});
}

// The noun 길 (road) of one syllable after a noun ending in a sonorant, a
// compound the sentence makes (출퇴근길, 산책길), is tensed as in the
// compounds the dictionary holds (밤길 [밤낄], 출근길).
bool RoadAfterNoun(const Junction& j) {
  const EojeolTran* t = j.t;
  const int32_t f = j.f;
  return j.next() == G && j.vowel() == I && j.next_final() == fL && IsNounClassTag(j.tag()) &&
         j.next_starts_morpheme() && IsNounClassTag(j.next_tag()) &&
         (!IsSyllable(t, f + 4) || OwnerAt(t, f + 4) != OwnerAt(t, f + 1));
}

void Tran_N(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  const uint8_t n = j.next();
  if (RoadAfterNoun(j)) {
    j.tense_next();
  } else if (n == G || n == D || n == S || n == J) {
    if (j.predicate_then_ending()) j.tense_next();
  } else if (n == L) {
    const int32_t next = f + 1;
    const bool short_name_end = j.tag() == Tag("nr") && (j.vowel() == O || j.vowel() == I) &&
                                j.next_final() == kNoFinal && OwnerAt(t, next) == OwnerAt(t, f) &&
                                (OwnerAt(t, next + 3) != OwnerAt(t, next) || !IsSyllable(t, next + 3));
    // A one-syllable suffix after a word of two or more syllables: ㄹ is read
    // ㄴ (의견란 [의견난], 생산량 [생산냥]).
    const bool word_before = IsNounClassTag(j.tag()) && IsSyllable(t, f - 3) && OwnerAt(t, f - 3) == OwnerAt(t, f) &&
                             t->run_class[f] != 'M';
    const bool suffix_after = j.next_starts_morpheme() && (IsNounClassTag(j.next_tag()) || j.next_tag() == Tag("xn")) &&
                              (!IsSyllable(t, next + 3) || OwnerAt(t, next + 3) != OwnerAt(t, next));
    if (j.tag() == Tag("dn") || short_name_end || (word_before && suffix_after)) {
      j.set_next(N);
    } else if (j.inside()) {
      j.set_final(fL);
    }
  } else if (n == NG) {
    if (j.tag() == Tag("ef")) {
      j.set_next(N);
    } else if (j.inside()) {
      j.link(N);
    } else if (j.tag() == Tag("dn") && j.next_tag() == Tag("nu") && j.vowel() == I && j.next_final() == fL) {
      j.set_next(N);
    }
  }
}

void Tran_NJ(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  const uint8_t n = j.next();
  if (n == G || n == D || n == S || n == J) {
    j.final_and_tense(fN);
  } else if (n == NG && j.inside()) {
    j.set_final(fN);
    j.set_next(J);
  } else if (n == H) {
    j.set_final(fN);
    j.set_next(C);
  } else {
    j.set_final(fN);
  }
}

void Tran_NH(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  if (AspirateByH(j, fN)) return;
  if (j.next() == N) {
    j.set_final(fN);
  } else if (j.next() == NG) {
    j.link(N);
  }
}

void Tran_D(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  switch (Column(j.next())) {
    case Next::kObstruent:
      if (j.inside()) j.final_and_tense(fD);
      return;
    case Next::kNasal:
      j.set_final(fN);
      return;
    case Next::kLiquid:
      j.set_final(fN);
      j.set_next(N);
      return;
    case Next::kVowel:
      if (j.vowel() == I) {
        const char u = j.next_tag();
        if (u == Tag("ad") || IsParticleTag(u) || IsEndingTag(u) || u == Tag("xa") || j.one_noun()) j.link(J);
      } else if (j.inside()) {
        j.link(D);
      }
      return;
    case Next::kH: {
      const bool verb_suffix = j.next_tag() == Tag("vb") &&
                               ((j.vowel() == I && TagAt(t, f + 2) == Tag("vb")) ||
                                (j.vowel() == YEO && TagAt(t, f + 2) > Tag("pc")));
      j.link(verb_suffix ? C : T);
      return;
    }
    case Next::kOther:
      return;
  }
}

void Tran_L(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  const uint8_t n = j.next();
  const char u = j.next_tag();
  const bool ending_into_noun = j.tag() == Tag("ed") && u == Tag("nd") && j.next_starts_morpheme();
  const bool ending_in_morpheme = IsEndingTag(j.tag()) && j.same_morpheme();
  if (RoadAfterNoun(j)) {
    j.tense_next();
  } else if (n == G || n == B) {
    const bool exception = u != Tag("nd") && t->length - (f + 1) <= 5 && j.next_final() == kNoFinal &&
                           ((j.initial() == M && j.own_vowel() == A && n == G && j.vowel() == E) ||
                            (n == B && j.vowel() == U));
    if ((ending_into_noun || ending_in_morpheme) && !exception) j.tense_next();
  } else if (n == N) {
    if (j.inside() || u == Tag("nb")) j.set_next(L);
  } else if (n == D || n == S || n == J) {
    const bool name = t->run_class[f] == 'M' && t->run_class[f + 1] == 'M' && j.inside();
    const bool before_dae = n == D && j.vowel() == AE && j.next_final() == kNoFinal;
    const bool geol = j.initial() == G && j.own_vowel() == EO && j.vowel() == I && j.next_final() == kNoFinal;
    const bool ending = ((ending_into_noun && !before_dae) || ending_in_morpheme) && !geol;
    const bool noun = IsNounClassTag(j.tag()) &&
                      ((j.initial() == NG && j.own_vowel() == YU) || (j.initial() == C && j.own_vowel() == EO)) &&
                      (IsNounClassTag(u) || u == Tag("xn")) && j.inside();
    // ㄹ before ㄷ ㅅ ㅈ inside one noun (발전, 결정, 일시; 발자국, 물살)
    // is tensed; not a repeated syllable (절절), syllables no Sino-Korean
    // word is made of (빌딩, 폴더, 빌드, 헬스: borrowed words), nor the
    // native suffixes -질 at the word's end (발질) and -살이 (벼슬살이).
    const bool repeated = j.initial() == n && j.own_vowel() == j.vowel() && j.next_final() == fL;
    const bool borrowed =
        !IsSinoSyllable(j.initial(), j.own_vowel(), fL) || !IsSinoSyllable(n, j.vowel(), j.next_final());
    const bool last = !IsSyllable(t, f + 4) || OwnerAt(t, f + 4) != OwnerAt(t, f + 1);
    const bool suffix = (last && n == J && j.vowel() == I && j.next_final() == fL) ||
                        (n == S && j.vowel() == A && j.next_final() == fL && IsSyllable(t, f + 4) &&
                         JamoAt(t, f + 4) == NG && JamoAt(t, f + 5) == I && JamoAt(t, f + 6) == kNoFinal);
    const bool sino = j.one_noun() && j.inside() && t->run_class[f] != 'M' && !repeated && !borrowed && !suffix;
    if (name || ending || noun || sino) j.tense_next();
  } else if (n == NG && j.inside()) {
    j.link(L);
  }
}

void Tran_LG(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  const uint8_t n = j.next();
  if (n == G && j.predicate_then_ending()) {
    j.set_final(fL);
    j.set_next(GG);
  } else if (IsPlainObstruent(n)) {
    if (j.inside()) {
      j.final_and_tense(fG);
    } else {
      j.set_final(fG);
    }
  } else {
    Apply(j, {.stop = fG, .nasal = fNG, .before_l = fG, .onset = G, .left = fL, .h_final = 0, .otherwise = fG});
    if (n == H) {
      j.set_final(fL);
      j.set_next(K);
    }
  }
}

void Tran_LM(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  const uint8_t n = j.next();
  if (n == G || n == D || n == S || n == J) {
    if (j.predicate_then_ending()) j.final_and_tense(fM);
  } else if (n == NG) {
    if (j.inside()) {
      const char u = j.next_tag();
      const char tag = j.tag();
      if ((u < Tag("it") && u != Tag("vb")) || Between(tag, Tag("nc"), Tag("vx")) || tag == Tag("en")) {
        j.set_final(fL);
        j.set_next(M);
      }
    } else {
      j.set_final(fM);
    }
  } else {
    j.set_final(fM);
  }
}

void Tran_LB(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  const uint8_t n = j.next();
  const bool number = IsNumberTag(j.tag());
  if (n == NG && j.inside()) {
    j.set_final(fL);
    j.set_next(B);
  } else if (n == H) {
    j.set_final(fL);
    j.set_next(P);
  } else if (!number && (n == N || n == M)) {
    j.set_final(fM);
  } else if (!number && (n == G || n == D || n == S || n == J) && j.predicate_then_ending()) {
    j.tense_next();
    j.set_final(j.initial() == B && j.own_vowel() == A ? fB : fL);
  } else {
    j.set_final(fL);
  }
}

void Tran_LS(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  if (j.next() == N && j.inside()) {
    j.set_next(L);
  } else if (j.next() == NG && j.inside()) {
    j.set_final(fL);
    j.set_next(SS);
  } else {
    j.set_final(fL);
  }
}

void Tran_LT(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  const uint8_t n = j.next();
  if (n == G || n == D || n == S || n == J) {
    if (j.predicate_then_ending()) j.tense_next();
    j.set_final(fL);
  } else if (n == N) {
    j.set_final(fL);
    j.set_next(L);
  } else if (n == NG) {
    const char u = j.next_tag();
    j.set_final(fL);
    if (j.vowel() == I && (IsParticleTag(u) || u == Tag("xa") || j.one_noun())) {
      j.set_next(C);
    } else if (j.inside()) {
      j.set_next(T);
    }
  } else {
    j.set_final(fL);
  }
}

void Tran_LP(EojeolTran* t, int32_t f) {
  Apply({t, f}, {.stop = fB, .nasal = fM, .before_l = fB, .onset = P, .left = fL, .h_final = fB, .otherwise = fB});
}

void Tran_LH(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  if (AspirateByH(j, fL)) return;
  if (j.next() == N) {
    j.set_final(fL);
    j.set_next(L);
  } else if (j.next() == NG) {
    j.link(L);
  }
}

void Tran_M(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  const uint8_t n = j.next();
  if (RoadAfterNoun(j)) {
    j.tense_next();
  } else if (n == G || n == D || n == S || n == J) {
    if (j.predicate_then_ending()) j.tense_next();
  } else if (n == L && j.inside()) {
    j.set_next(N);
  } else if (n == NG && j.inside()) {
    j.link(M);
  }
}

void Tran_B(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  Apply(j, {.stop = fB, .nasal = fM, .before_l = fM, .onset = B, .aspirate = P});
  if (j.next() == L) j.set_next(N);
}

void Tran_BS(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  if (j.next() == H && !j.inside()) return;  // at a cut before ㅎ: unchanged
  Apply(j, {.stop = fB, .nasal = fM, .before_l = fB, .onset = SS, .left = fB, .aspirate = P, .otherwise = fB});
}

void Tran_S(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  if (j.next() == NG && j.inside()) {
    const bool adverb_ending = j.tag() == Tag("ad") && j.next_tag() == Tag("ec");
    // Inside an English word read in Hangul a ㅅ before a vowel ends the
    // first word of a compound (숏웰 of Shotwell, 셋업): loanword spelling
    // writes a t before a vowel as the next syllable's initial, so the
    // final is said neutralised [쇼뒐].
    const bool english_joint = j.tag() == Tag("fw") && j.same_morpheme();
    j.link(adverb_ending || english_joint ? D : S);
    return;
  }
  Apply(j, {.stop = fD, .nasal = fN, .before_l = fN, .onset = S, .aspirate = T, .otherwise = fD});
  if (j.next() == L) j.set_next(N);
}

void Tran_V(EojeolTran* t, int32_t f) {
  Apply({t, f}, {.stop = fD, .nasal = fN, .before_l = fD, .onset = SS, .h_final = fD, .otherwise = fD});
}

void Tran_O(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  if (RoadAfterNoun(j)) j.tense_next();
  if (j.next() == L && j.inside()) j.set_next(N);
}

void Tran_J(EojeolTran* t, int32_t f) {
  Apply({t, f}, {.stop = fD, .nasal = fN, .before_l = fD, .onset = J, .aspirate = C, .otherwise = fD});
}

void Tran_C(EojeolTran* t, int32_t f) {
  Apply({t, f}, {.stop = fD, .nasal = fN, .before_l = fD, .onset = C, .aspirate = T, .otherwise = fD});
}

void Tran_K(EojeolTran* t, int32_t f) {
  Apply({t, f}, {.stop = fG, .nasal = fNG, .before_l = fG, .onset = K, .aspirate = K, .otherwise = fG});
}

void Tran_T(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  if (j.next() == NG) {
    if (j.vowel() == YEO || j.vowel() == I) {
      if (j.inside()) j.link(C);
    } else if (j.inside()) {
      j.link(T);
    } else {
      j.set_final(fD);
    }
    return;
  }
  Apply(j, {.stop = fD, .nasal = fN, .before_l = fD, .onset = T, .aspirate = T, .otherwise = fD});
}

void Tran_P(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  if (j.next() == NG) {
    if (j.next_starts_morpheme() && Between(j.tag(), Tag("nb"), Tag("nn")) && j.vowel() == YEO) {
      if (j.inside()) {
        j.set_final(fM);
        j.set_next(N);
      }
    } else if (j.inside()) {
      j.link(P);
    } else {
      j.set_final(fB);
    }
    return;
  }
  Apply(j, {.stop = fB, .nasal = fM, .before_l = fB, .onset = P, .aspirate = P, .otherwise = fB});
}

void Tran_H(EojeolTran* t, int32_t f) {
  const Junction j{t, f};
  if (AspirateByH(j, kNoFinal)) return;
  if (j.next() == N || j.next() == M) {
    j.set_final(fN);
  } else if (j.next() == NG) {
    j.link(NG);
  }
}

// codafunc, by Johab final index.
constexpr std::array<CodaRule, 30> kCodaFunc = {
    nullptr, nullptr, Tran_G,  Tran_Q,  Tran_GS, Tran_N,  Tran_NJ, Tran_NH, Tran_D,  Tran_L,
    Tran_LG, Tran_LM, Tran_LB, Tran_LS, Tran_LT, Tran_LP, Tran_LH, Tran_M,  nullptr, Tran_B,
    Tran_BS, Tran_S,  Tran_V,  Tran_O,  Tran_J,  Tran_C,  Tran_K,  Tran_T,  Tran_P,  Tran_H,
};

}  // namespace

CodaRule CodaFunc(uint8_t final) { return final < kCodaFunc.size() ? kCodaFunc[final] : nullptr; }

}  // namespace qx::kor
