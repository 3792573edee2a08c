// The rule driver of one eojeol (vowel pass, coda pass with tensing,
// neutralisation), the rules across an eojeol joint and the small rules
// without a caller in the driver.
#include <algorithm>
#include <cstring>

#include "lang/kor/analysis/tran_internal.h"

namespace qx::kor {

namespace {

using namespace jamo;
using namespace detail;

// Runs the coda rule of the final at f, if it has one.
void RunCoda(EojeolTran* t, int32_t f) {
  const CodaRule rule = CodaFunc(JamoAt(t, f));
  if (rule != nullptr) rule(t, f);
}

bool Unchanged(const EojeolTran* t, const char* copy, int32_t from, int32_t count) {
  for (int32_t p = from; p < from + count; ++p) {
    if (p >= t->length) break;
    if (t->jamo[p] != copy[p]) return false;
  }
  return true;
}

// The coda pass at the final f of a syllable starting at i, followed by a
// syllable at f + 1.
void CodaStep(EojeolTran* t, const char* copy, int32_t i, int32_t f) {
  const bool next_spelled = ClassAt(t, f + 1) == 'H';
  bool ran = false;
  if (ClassAt(t, i) == 'H') {
    if (JamoAt(t, f) != kNoFinal) {
      RunCoda(t, f);
      ran = true;
      if (JamoAt(t, f) != kNoFinal && JamoAt(t, f + 1) == L && Inside(t, f)) RunCoda(t, f);
    }
    if (Unchanged(t, copy, f, 4)) {
      Tran_FORTIS(t, f);
      return;
    }
  } else {
    // A syllable written from a reading after a spelled one.
    if (i < 3 || ClassAt(t, i - 3) != 'H') return;
    if (JamoAt(t, i + 1) == UI) PhoneEU(t, i + 1);
    if (next_spelled && JamoAt(t, f) != kNoFinal) {
      RunCoda(t, f);
      ran = true;
    }
    if (Unchanged(t, copy, f, 2)) {
      if (next_spelled) Tran_FORTIS(t, f);
      return;
    }
  }
  if (ran && IsNumberTag(TagAt(t, f))) Tran_FORTIS(t, f);
}

// The joint between a number word and the number word or counter after it
// read as one word: the last syllable of `a` (starting at `last`) and the
// first syllables of `b` are laid out together, the coda rule of the final
// and the tensing after numbers run over them, and the final and the next
// initial are written back (the ㄴ before 육 is written when `b` is read).
void JoinNumberWords(EojeolTran* a, int32_t last, EojeolTran* b) {
  constexpr int32_t kCarried = 3 * 6;  // the rules look a few syllables ahead
  EojeolTran joint{};
  const int32_t carried = std::min(b->length, kCarried);
  joint.length = 3 + carried;
  for (int32_t p = 0; p < kTranSize; ++p) {
    joint.owner[p] = kNoOwner;
    joint.cls[p] = 'X';
    joint.slot[p] = 3;
    joint.boundary[p] = '0';
    joint.run_class[p] = 'H';
  }
  for (int32_t p = 0; p < 3; ++p) {
    joint.owner[p] = 0;
    joint.jamo[p] = a->jamo[last + p];
    joint.cls[p] = a->cls[last + p];
    joint.tag[p] = a->tag[last + p];
    joint.slot[p] = a->slot[last + p];
  }
  for (int32_t p = 0; p < carried; ++p) {
    const uint8_t owner = b->owner[p];
    joint.owner[3 + p] = owner >= kNoOwner - 1 ? kNoOwner : static_cast<uint8_t>(owner + 1);
    joint.jamo[3 + p] = b->jamo[p];
    joint.cls[3 + p] = b->cls[p];
    joint.tag[3 + p] = b->tag[p];
    joint.slot[3 + p] = b->slot[p];
    joint.boundary[3 + p] = b->boundary[p];
    joint.run_class[3 + p] = b->run_class[p];
  }
  constexpr int32_t f = 2;
  const uint8_t final = JamoAt(&joint, f);
  if (final != kNoFinal) {
    RunCoda(&joint, f);
    if (JamoAt(&joint, f) != kNoFinal && JamoAt(&joint, f + 1) == L) RunCoda(&joint, f);
  }
  Tran_FORTIS(&joint, f);
  SetJ(a, last + 2, CodaCodaRepr(JamoAt(&joint, f)));
  SetJ(b, 0, JamoAt(&joint, 3));
}

}  // namespace

// The syllable at i is a place or group name of a number read one word per
// place (십 백 천 만 억 조 경) or the decimal point 쩜, whatever its initial
// has become.
bool detail::IsPlaceName(const EojeolTran* t, int32_t i) {
  const uint8_t initial = JamoAt(t, i);
  const uint8_t vowel = JamoAt(t, i + 1);
  const uint8_t final = JamoAt(t, i + 2);
  return (vowel == I && final == fB) || (vowel == AE && final == fG) || (vowel == EO && final == fN) ||
         (vowel == A && final == fN) || (vowel == EO && final == fG) || (vowel == YEO && final == fNG) ||
         ((initial == J || initial == JJ) && ((vowel == O && final == kNoFinal) || (vowel == EO && final == fM)));
}

uint8_t CodaCodaRepr(uint8_t final) {
  switch (final) {
    case fG: case fGG: case fGS: case fLG: case fK: return fG;
    case fN: case fNJ: case fNH: return fN;
    case fD: case fS: case fSS: case fJ: case fC: case fT: case fH: return fD;
    // ㄽ and ㄾ are read ㄹ, as ㄼ and ㅀ are.
    case fL: case fLB: case fLS: case fLT: case fLH: return fL;
    case fM: case fLM: return fM;
    case fB: case fLP: case fBS: case fP: return fB;
    case fNG: return fNG;
    default: return final;
  }
}

void TranEojeol(EojeolTran* t) {
  if (t == nullptr) return;
  // A number and the counter or noun written after it are read as one word
  // (십일에 [시비레], 삼십분 [삼십뿐]): the compound cut the read-out puts
  // after the number does not stop the rules at that joint.
  for (int32_t f = 2; f + 1 < t->length; ++f) {
    if (t->slot[f] == 2 && t->boundary[f] == '1' && IsNumberTag(TagAt(t, f)) && IsSyllable(t, f + 1) &&
        t->slot[f + 1] == 0) {
      t->boundary[f] = '0';
    }
  }
  char copy[kTranSize];
  std::memcpy(copy, t->jamo, sizeof copy);

  // Vowel pass.
  for (int32_t i = 0; i < t->length; ++i) {
    if (t->slot[i] != 0 || ClassAt(t, i) != 'H' || !IsSyllable(t, i)) continue;
    const PeakRule rule = PeakFunc(JamoAt(t, i + 1));
    if (rule != nullptr) rule(t, i + 1);
  }

  // Coda pass, over every syllable followed by another.
  for (int32_t i = 0; i < t->length; ++i) {
    if (t->slot[i] != 0 || !IsSyllable(t, i)) continue;
    const int32_t f = i + 2;
    if (!IsSyllable(t, f + 1) || t->slot[f + 1] != 0) continue;
    CodaStep(t, copy, i, f);
  }

  // Neutralisation, and ㅕ after ㅈ ㅉ ㅊ read ㅓ (져 쳐 쪄 [저 처 쩌],
  // 다쳤다 [다첟따]), also where a coda rule made the ㅊ (닫혀 [다처]).
  for (int32_t i = 0; i < std::min(t->length, kTranSize); ++i) {
    if (!IsSyllable(t, i)) continue;
    if (t->slot[i] == 2) t->jamo[i] = static_cast<char>(CodaCodaRepr(JamoAt(t, i)));
    if (t->slot[i] == 1 && JamoAt(t, i) == YEO) {
      const uint8_t initial = JamoAt(t, i - 1);
      if (initial == J || initial == JJ || initial == C) t->jamo[i] = static_cast<char>(EO);
    }
  }
}

void TranRule27(EojeolTran* a, EojeolTran* b) {
  if (a == nullptr || b == nullptr) return;
  const int32_t last = LastSyllableStart(a);
  if (last < 0 || last + 2 != a->length - 1) return;  // a ends in a syllable
  if (!IsSyllable(b, 0) || b->slot[0] != 0) return;    // b begins with one
  const int32_t af = last + 2;
  const uint8_t a_final = JamoAt(a, af);
  const char a_tag = TagAt(a, af);
  const char b_tag = TagAt(b, 0);

  // 1. A word-final ㅢ before a verb.
  if (JamoAt(a, last + 1) == UI && a_final == kNoFinal && b_tag == Tag("vb")) SetJ(a, last + 1, I);

  // A number read one word per place, and a number before its counter, is
  // pronounced as one word across the joint (십 오분 [시 보분], 백 일호
  // [배 길호], 삼십 분 [삼십 뿐]).
  if (IsNumberTag(a_tag) && ClassAt(b, 0) == 'H' &&
      (b_tag == Tag("nu") || (IsNumberTag(b_tag) && IsPlaceName(a, last)))) {
    JoinNumberWords(a, last, b);
    return;
  }

  // 2. Tensing of b's initial: after the adnominal ending ㄹ (할 수, 먹을
  // 거야, 만날 사람), after a determiner in ㄹ before a bound noun, after a
  // number in 덜 or 열 before its counter, and the counter 건.
  const uint8_t n = JamoAt(b, 0);
  if (ClassAt(b, 0) == 'H' && IsPlainObstruent(n)) {
    const bool ending_before_noun =
        a_final == fL && (a_tag == Tag("ed") || (a_tag == Tag("dn") && b_tag == Tag("nd")));
    const uint8_t a_initial = JamoAt(a, last);
    const uint8_t a_vowel = JamoAt(a, last + 1);
    const bool ten_like = (a_initial == D || a_initial == NG) && (a_vowel == EO || a_vowel == YEO) && a_final == fL;
    const bool number_before_counter = b_tag == Tag("nu") && IsNumberTag(a_tag) && ten_like && Inside(a, af);
    const bool geon = b_tag == Tag("nu") && n == G && JamoAt(b, 1) == EO &&
                      (JamoAt(b, 2) == fN || (IsSyllable(b, 3) && JamoAt(b, 3) == N));
    if (ending_before_noun || number_before_counter || geon) {
      SetJ(b, 0, Tense(n));
      return;
    }
  }

  // 3. ㄹ or ㄴ before a noun 일 (or 이 before ㄹ): after an adnominal in ㄹ
  // or ㄴ (할 일 [할릴], 좋은 일), and after a noun with a final, said with
  // it as one word (편집 일 [편짐닐], as 집안일 and 바깥일 are).
  if ((b_tag == Tag("nc") || b_tag == Tag("nu")) && OwnerAt(b, 0) != OwnerAt(b, 4) && n == NG && JamoAt(b, 1) == I &&
      (JamoAt(b, 2) == fL || (JamoAt(b, 2) == kNoFinal && IsSyllable(b, 3) && JamoAt(b, 3) == L))) {
    const bool adnominal = a_tag == Tag("dn") || a_tag == Tag("ed");
    const bool noun = (a_tag == Tag("nc") || a_tag == Tag("na")) && b_tag == Tag("nc") && a_final != kNoFinal;
    if ((adnominal || noun) && a_final == fL) {
      SetJ(b, 0, L);
    } else if (adnominal ? a_final == fN : noun) {
      SetJ(b, 0, N);
      // The stop before the ㄴ is nasalised with it, a break between the
      // two or not (부엌 일 [부엉닐], 편집 일 [편짐닐]).
      const uint8_t stop = CodaCodaRepr(a_final);
      const uint8_t nasal = stop == fG ? fNG : stop == fD ? fN : stop == fB ? fM : kNoFinal;
      if (nasal != kNoFinal) SetJ(a, af, nasal);
    }
  }

  // 4. ㄴ (ㄹ after ㄹ) before a predicate in 이 or a y-vowel after an adverb
  // of one syllable in ㄴ ㄹ ㄷ, which is said with it whatever break the
  // phrasing puts between them (잘 입고 [잘립꼬], 못 잊어 [몬니저], 안 입어);
  // not 잘 before 있다 (잘 있어 [자리써]; 못 있어 [몬니써] is said), known by
  // the shapes it takes once transcribed (이써, 읻따, 인는).
  const uint8_t v = JamoAt(b, 1);
  const bool y_vowel = v == I || v == YA || v == YEO || v == YO || v == YU || v == YAE || v == YE;
  const bool predicate = b_tag == Tag("vb") || b_tag == Tag("vj");
  const uint8_t b_final = JamoAt(b, 2);
  const bool iss = v == I && ((b_final == kNoFinal && JamoAt(b, 3) == SS) || b_final == fD || b_final == fN);
  if (a_tag == Tag("ad") && last == 0 && predicate && n == NG && y_vowel &&
      !(iss && CodaCodaRepr(a_final) == fL)) {
    const uint8_t stop = CodaCodaRepr(a_final);
    if (stop == fL) {
      SetJ(b, 0, L);
    } else if (stop == fN || stop == fD) {
      SetJ(b, 0, N);
      SetJ(a, af, fN);
    }
  }
}

int32_t TranRule23(EojeolTran* t, int32_t f) {
  if (t == nullptr || !Inside(t, f)) return -1;
  if (IsPlainObstruent(JamoAt(t, f + 1))) SetJ(t, f + 1, Tense(JamoAt(t, f + 1)));
  SetJ(t, f, CodaCodaRepr(JamoAt(t, f)));
  return 1;
}

void TranRule13(EojeolTran* t, int32_t f, uint8_t final, uint8_t initial) {
  if (t == nullptr) return;
  SetJ(t, f, final);
  SetJ(t, f + 1, initial);
}

void TranRule9(EojeolTran* t, int32_t f, uint8_t final) {
  if (t != nullptr) SetJ(t, f, final);
}

}  // namespace qx::kor
