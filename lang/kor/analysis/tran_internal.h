// The transcription rules' view of an eojeol: jamo, tags, owners and marks
// by position, and the tag classes the rules test.
#pragma once

#include <cstdint>

#include "lang/kor/analysis/jamo.h"
#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/analysis/transcription.h"

namespace qx::kor::detail {

inline uint8_t JamoAt(const EojeolTran* t, int32_t p) {
  return p >= 0 && p < kTranSize ? static_cast<uint8_t>(t->jamo[p]) : 0;
}
inline void SetJ(EojeolTran* t, int32_t p, uint8_t value) {
  if (p >= 0 && p < t->length && p < kTranSize) t->jamo[p] = static_cast<char>(value);
}
inline char TagAt(const EojeolTran* t, int32_t p) { return p >= 0 && p < kTranSize ? t->tag[p] : '\0'; }
inline uint8_t OwnerAt(const EojeolTran* t, int32_t p) {
  return p >= 0 && p < kTranSize ? t->owner[p] : kNoOwner;
}
inline char ClassAt(const EojeolTran* t, int32_t p) { return p >= 0 && p < kTranSize ? t->cls[p] : 'X'; }
inline bool IsSyllable(const EojeolTran* t, int32_t p) {
  return p >= 0 && p < t->length && (t->cls[p] == 'H' || t->cls[p] == 'U') && t->slot[p] < 3;
}
// The final at f carries no compound cut.
inline bool Inside(const EojeolTran* t, int32_t f) { return f >= 0 && f < kTranSize && t->boundary[f] != '1'; }

inline bool Between(char tag, char low, char high) { return tag >= low && tag <= high; }
inline bool IsPredicateTag(char tag) { return Between(tag, Tag("vb"), Tag("vx")); }
inline bool IsEndingTag(char tag) { return Between(tag, Tag("ec"), Tag("ef")); }
inline bool IsNounClassTag(char tag) { return Between(tag, Tag("nc"), Tag("nn")); }
inline bool IsParticleTag(char tag) { return Between(tag, Tag("ps"), Tag("pc")); }
inline bool IsNumberTag(char tag) { return tag == Tag("nb") || tag == Tag("nn"); }

// The syllable whose initial is at i has these three jamo.
inline bool SyllableIs(const EojeolTran* t, int32_t i, uint8_t initial, uint8_t medial, uint8_t final) {
  return IsSyllable(t, i) && t->slot[i] == 0 && JamoAt(t, i) == initial && JamoAt(t, i + 1) == medial && JamoAt(t, i + 2) == final;
}

// Start of the last syllable of the eojeol, or -1.
inline int32_t LastSyllableStart(const EojeolTran* t) {
  for (int32_t p = t->length - 1; p >= 0; --p) {
    if (IsSyllable(t, p) && t->slot[p] == 0) return p;
  }
  return -1;
}

// The syllable starting at i is a place or group name of a number read one
// word per place (십 백 천 만 억 조 경) or the decimal point 쩜.
bool IsPlaceName(const EojeolTran* t, int32_t i);

}  // namespace qx::kor::detail
