// The vowel rules (one per medial, peakfunc) and the tensing rules of the
// coda pass: neutralised liaison between content morphemes, ㄴ (or ㄹ)
// insertion before y-vowels at morpheme joints, the readings of ㅢ, and the
// tensing after numbers and before one-syllable nouns. A noun's last 스 is
// not tensed (버스, 징크스, 텍사스 [텍싸스]).
#include "lang/kor/analysis/tran_internal.h"

namespace qx::kor {

namespace {

using namespace jamo;
using namespace detail;

bool IsYVowel(uint8_t medial) {
  return medial == YA || medial == YAE || medial == YEO || medial == YE || medial == YO || medial == YU;
}

// The syllable at medial position m is the eojeol's last one.
bool IsLastSyllable(const EojeolTran* t, int32_t m) { return !IsSyllable(t, m + 2); }

}  // namespace

uint8_t CodaOnsetRepr(uint8_t final) {
  switch (final) {
    case fG: case fGG: case fGS: case fLG: case fK: return G;
    case fN: case fNJ: case fNH: return N;
    case fD: case fLT: case fS: case fJ: case fC: case fT: case fH: return D;
    case fL: return L;
    case fLM: case fM: return M;
    case fLB: case fLP: case fB: case fBS: case fP: return B;
    case fLS: return S;
    case fLH: return H;
    case fSS: return SS;
    case fNG: return NG;
    default: return 0;
  }
}

void PhoneJoint(EojeolTran* t, int32_t m) {
  if (m < 4 || JamoAt(t, m - 1) != NG || !IsSyllable(t, m - 2)) return;
  // 이 after a final at a compound cut takes ㄴ (ㄹ after ㄹ) as the
  // y-vowels do (꽃잎 [꼰닙], 대학입시 [대항닙씨]).
  const uint8_t final_before = JamoAt(t, m - 2);
  const char tag_before = TagAt(t, m - 2);
  if (JamoAt(t, m) == I && t->boundary[m - 2] == '1' && final_before != kNoFinal && t->run_class[m - 1] != 'M' &&
      (TagAt(t, m) < Tag("ps") || TagAt(t, m) == Tag("xn")) &&
      (Between(tag_before, Tag("fw"), Tag("it")) || tag_before == Tag("xn"))) {
    SetJ(t, m - 1, final_before == fL ? L : N);
    return;
  }
  // The next morpheme, or a compound cut inside one dictionary word (겉옷
  // [거돋], 헛웃음 [허두슴]).
  const bool cut_inside = t->boundary[m - 2] == '1' && OwnerAt(t, m) == OwnerAt(t, m - 2);
  if (OwnerAt(t, m) != OwnerAt(t, m - 2) + 1 && !cut_inside) return;
  const char tag = TagAt(t, m);
  if (IsParticleTag(tag) || IsEndingTag(tag) || tag == Tag("xn") || tag >= Tag("xa")) return;
  if (!Between(TagAt(t, m - 2), Tag("nc"), Tag("it"))) return;
  const uint8_t previous = JamoAt(t, m - 2);
  if (previous == kNoFinal || previous == fNG) return;
  const uint8_t onset = CodaOnsetRepr(previous);
  if (onset == 0) return;
  SetJ(t, m - 1, onset);
  const bool keeps_n = previous == fN && TagAt(t, m - 2) == Tag("dn") && TagAt(t, m) == Tag("nu") && JamoAt(t, m) == I &&
                       JamoAt(t, m + 1) == fL;
  if (!keeps_n) SetJ(t, m - 2, kNoFinal);
}

void PhoneJoint1(EojeolTran* t, int32_t m) {
  const int32_t initial = m - 1;
  const int32_t previous_final = m - 2;
  const char previous_tag = TagAt(t, previous_final);
  if (m < 4 || !IsSyllable(t, previous_final)) return;
  // In the first two syllables only after a number or a foreign word, or at
  // a compound cut (꽃잎 [꼰닙]).
  const bool cut_before = t->boundary[previous_final] == '1';
  if (m <= 6 && !cut_before && previous_tag != Tag("fw") && previous_tag != Tag("nb") && previous_tag != Tag("nn")) {
    return;
  }
  if ((previous_tag == Tag("nb") || previous_tag == Tag("nn") || previous_tag == Tag("nu")) &&
      TagAt(t, initial) == Tag("xn") && JamoAt(t, m) == YEO && JamoAt(t, m + 1) == kNoFinal) {
    return;
  }
  const uint8_t onset = JamoAt(t, initial);
  const uint8_t final = JamoAt(t, previous_final);
  const bool cut = t->boundary[previous_final] == '1';
  if ((onset == L || onset == NG) && final != kNoFinal && t->run_class[initial] != 'M' &&
      (OwnerAt(t, initial) == OwnerAt(t, previous_final) + 1 || cut)) {
    const char tag = TagAt(t, initial);
    if ((tag < Tag("ps") || tag == Tag("xn")) && (Between(previous_tag, Tag("fw"), Tag("it")) || previous_tag == Tag("xn"))) {
      SetJ(t, initial, final == fL && onset == NG && cut ? L : N);
    }
  }
  if (JamoAt(t, initial) == NG) {
    const char tag = TagAt(t, initial);
    if ((previous_tag == Tag("pt") && tag == Tag("px") && final == fN) ||
        (previous_tag == Tag("ec") && tag == Tag("px") && (final == fN || final == fNG))) {
      SetJ(t, initial, N);
    }
  }
}

void PhoneEU(EojeolTran* t, int32_t m) {
  const bool first = m < 4 || !IsSyllable(t, m - 2);
  const bool no_final = JamoAt(t, m + 1) == kNoFinal;
  if (!first && no_final && TagAt(t, m) == Tag("pd")) {
    SetJ(t, m, E);
  } else if (JamoAt(t, m - 1) == NG &&
             (first || OwnerAt(t, m - 1) != OwnerAt(t, m - 2) || IsLastSyllable(t, m) ||
              (m + 2 < t->length && ClassAt(t, m + 2) == 'X'))) {
    if (IsLastSyllable(t, m) && (TagAt(t, m) == Tag("ad") || !first)) SetJ(t, m, I);
  } else if (!(!first && t->boundary[m - 2] == '1' && JamoAt(t, m - 1) == NG)) {
    SetJ(t, m, I);
  }
  PhoneJoint(t, m);
}

void PhoneChange1(EojeolTran* t, int32_t m) {
  const uint8_t initial = JamoAt(t, m - 1);
  if (initial == J || initial == JJ || initial == C) SetJ(t, m, EO);
  PhoneJoint(t, m);
}

void PhoneChange2(EojeolTran* t, int32_t m) {
  const uint8_t initial = JamoAt(t, m - 1);
  if (initial != L && initial != NG) SetJ(t, m, E);
  PhoneJoint(t, m);
}

PeakRule PeakFunc(uint8_t medial) {
  if (!IsMedial(medial) || medial == kFillMedial) return nullptr;
  if (IsYVowel(medial)) return PhoneJoint1;
  if (medial == UI) return PhoneEU;
  return PhoneJoint;
}

void Tran_FORTIS(EojeolTran* t, int32_t f) {
  const int32_t next = f + 1;
  if (!IsSyllable(t, next)) return;
  const uint8_t n = JamoAt(t, next);
  const uint8_t v = JamoAt(t, next + 1);
  const uint8_t e = JamoAt(t, next + 2);
  const uint8_t final = JamoAt(t, f);
  const char tag = TagAt(t, f);
  const char next_tag = TagAt(t, next);
  const bool inside = Inside(t, f);
  const auto is_next = [&](uint8_t initial, uint8_t medial, uint8_t last) {
    return n == initial && v == medial && e == last;
  };

  // 1. After a number.
  if (IsNumberTag(tag)) {
    const bool jari = next_tag == Tag("nc") && is_next(J, A, kNoFinal) && SyllableIs(t, next + 3, L, I, kNoFinal);
    // A counter the tagger takes for a common noun after digits (8분, 7점)
    // counts as a counter.
    const bool counter =
        next_tag == Tag("nu") || (tag == Tag("nb") && IsNounClassTag(next_tag) && !IsNumberTag(next_tag));
    if (counter || jari || (IsNumberTag(next_tag) && (n == S || n == J))) {
      if (!IsPlainObstruent(n)) return;
      const uint8_t initial = JamoAt(t, f - 2);
      const uint8_t vowel = JamoAt(t, f - 1);
      const bool ten_like = (initial == D || initial == NG) && (vowel == EO || vowel == YEO) && final == fL;
      if ((final == fG || final == fLB || final == fB || ten_like) && inside) {
        SetJ(t, next, Tense(n));
      } else if (final == fL && (n == D || n == S || n == J) && vowel != U && initial != D && inside) {
        SetJ(t, next, Tense(n));
      } else if (is_next(G, EO, fN)) {
        SetJ(t, next, Tense(n));
      }
    }
    return;
  }

  // 2. Before a one-syllable noun or suffix.
  const bool next_morpheme = OwnerAt(t, next) != OwnerAt(t, f);
  const bool one_syllable = OwnerAt(t, next + 3) != OwnerAt(t, next) || !IsSyllable(t, next + 3);
  // A suffix the tagger takes for an action or stative noun (값, 성) is one
  // too.
  const bool noun_after = next_tag == Tag("nc") || next_tag == Tag("na") || next_tag == Tag("ns") ||
                          next_tag == Tag("nu") || next_tag == Tag("xn");
  if (tag != Tag("ed") && noun_after && next_morpheme && one_syllable) {
    // The morpheme before the joint holds the syllable before this one too.
    const bool long_before = f >= 5 && IsSyllable(t, f - 3) && OwnerAt(t, f - 3) == OwnerAt(t, f);
    const bool after_je = JamoAt(t, f - 2) == J && JamoAt(t, f - 1) == E && final == kNoFinal;
    bool tense = is_next(B, EO, fB) || (is_next(G, A, fBS) && !after_je) || is_next(G, WEO, fN) ||
                 is_next(G, EU, fB) || (is_next(G, I, fL) && tag == Tag("nr") && next_tag == Tag("nc")) ||
                 is_next(D, AE, fM);
    // The suffixes 성, 증 and 병 after a word of two or more syllables
    // (너울성 [너울썽], 자격증, 감염병).
    tense = tense || (long_before && IsNounClassTag(tag) &&
                      (is_next(S, EO, fNG) || is_next(J, EU, fNG) || is_next(B, YEO, fNG)));
    if (is_next(G, EO, fN)) {
      tense = tense || next_tag == Tag("nu") ||
              (next_tag == Tag("nc") && (tag == Tag("nc") || tag == Tag("na")) && long_before);
    }
    if (tense && IsPlainObstruent(n)) SetJ(t, next, Tense(n));
    return;
  }

}

}  // namespace qx::kor
