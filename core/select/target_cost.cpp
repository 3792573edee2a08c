/*
 * Scores how badly a database unit fits a target, lower being better, as an integer penalty plus a
 * weighted distance. PrepareTargetCost gathers what depends on the target alone, so that
 * UnitTargetCost, run for one candidate after another, reads little beyond the unit's own columns.
 * GetTargetQuantities works out duration and pitch codes in the form PrepareTargetCost copies in.
 * The prepared target borrows its tables and voice by pointer, so these must outlive it. Input
 * that fails the checks costs 0, so a 0 does not by itself mean a good match.
 */
#include "core/select/target_cost.h"

#include <algorithm>

#include "core/select/unit_view.h"

namespace qx {
namespace {

// Half of a phone's duration for a half target.
int32_t TargetDuration(const SynthWord& word, const SynthTarget& target) {
  // An odd duration loses its remainder: 125 gives 62 for either half.
  const int32_t d = word.durations[target.phone];
  return target.half == kWholePhone ? d : d / 2;
}

// Penalty of a context phone of the unit against the target's, given by its
// base phone and kind.
int32_t NeighbourPenalty(const PhoneTables& phones, uint8_t target_base, uint8_t target_kind, uint8_t unit_phone) {
  // UnitTargetCost asks only once the two phones are known to differ; equal phones would get 5
  // here, not 0.
  if (target_base == phones.pcPhone[unit_phone]) return 5;
  if (target_kind == phones.pcPhoneKind[unit_phone]) return 10;
  return 500;
}

// What a unit recorded at a statement's end costs as a yes/no question's
// last phone: as much as a right neighbour of another kind.
constexpr int32_t kStatementEndForQuestion = 500;

int Accent(const PhoneTables& phones, uint8_t phone) {
  // The result indexes the accent cost tables, so a value of kAccents or more falls back to 0.
  const int accent = phones.pcPhoneAccent[phone];
  return accent < kAccents ? accent : 0;
}

}  // namespace

TargetQuantities GetTargetQuantities(const UnitSelectionWork& call, int32_t t) {
  // Zeros stand for whatever an early return leaves out: a target without a usable syllable still
  // gets its duration code, with both pitch codes 0.
  TargetQuantities q{};
  if (call.sentence == nullptr || t < 0 || t >= call.target_count) return q;
  const SynthSentence& sentence = *call.sentence;
  const SynthTarget& target = call.targets[t];
  if (target.word >= SentenceWordCount(sentence)) return q;
  const SynthWord& word = sentence.words[target.word];
  if (target.phone >= WordPhoneCount(word)) return q;
  q[0] = static_cast<uint8_t>(SQ_DUR(TargetDuration(word, target)));

  if (word.syllables == nullptr || target.syllable >= word.syllable_count) return q;
  int64_t before = 0;
  int64_t upto = 0;
  int64_t total = 0;
  // A phrase's targets come word by word: those of the target's word stand
  // together around it.
  int32_t first = t;
  while (first > 0 && call.targets[first - 1].word == target.word) --first;
  int32_t end = t + 1;
  while (end < call.target_count && call.targets[end].word == target.word) ++end;
  // Targets after t are visited too, since total must span the syllable's voiced part while before
  // and upto stop at the start and end of t.
  for (int32_t i = first; i < end; ++i) {
    const SynthTarget& other = call.targets[i];
    if (other.word != target.word || other.syllable != target.syllable || other.unvoiced != 0)
      continue;
    if (other.phone >= WordPhoneCount(word)) continue;
    const int32_t d = TargetDuration(word, other);
    total += d;
    if (i < t) before += d;
    if (i <= t) upto += d;
  }
  int64_t s = 0;
  int64_t e = 0;
  if (total > 0) {
    // Maps the start of the target onto points 0 to 11. With voiced durations 100, 100 and 200,
    // the second target has before 100, upto 200 and total 400, so s = 3 and e = 6 - 1 = 5. The
    // cap covers an unvoiced target after the last voiced one, where before equals total.
    s = std::min<int64_t>(11, 12 * before / total);
    // A short or unvoiced target can put e below s: before 100, upto 110 and total 400 give 3 - 1
    // = 2, raised to 3, so both codes come from one point.
    e = std::clamp<int64_t>(12 * upto / total - 1, s, 11);
  }
  const SynthSyllable& syllable = word.syllables[target.syllable];
  q[1] = static_cast<uint8_t>(syllable.pitch_points[s] & 0xFF);
  q[2] = static_cast<uint8_t>(syllable.pitch_points[e] & 0xFF);
  return q;
}

TargetCostTarget PrepareTargetCost(const UnitSelectionWork* call, const SynthTarget* target,
                                   const uint8_t* quantities, const UnitDatabase* voice) {
  TargetCostTarget out;
  const SelectionTables* tables = CurrentSelectionTables();
  const PhoneTables* phones = CurrentLanguage().phone_tables;
  if (tables == nullptr || phones == nullptr || call == nullptr || call->sentence == nullptr ||
      target == nullptr || quantities == nullptr || voice == nullptr) {
    return out;
  }
  const SynthSentence& sentence = *call->sentence;
  if (target->word >= SentenceWordCount(sentence)) return out;
  const SynthWord& word = sentence.words[target->word];
  if (target->phone >= WordPhoneCount(word)) return out;

  const PhoneContextEntry& t = word.context[target->phone];
  out.valid = true;
  out.tables = tables;
  out.phones = phones;
  out.voice = voice;
  out.context = t;
  out.TQ = tables->phone_TQ;
  out.emotion = word.emotion_mark == kWordEmotionMark;
  // A half target meets a neighbouring phone on one side only, so the context on its cut side is
  // not penalised.
  out.left = target->half != kRightHalf;
  out.right = target->half != kLeftHalf;
  out.right_at_end = call->phrase_boundary_kind == kOrdinaryPhraseEnd && t.R == tables->boundaries.major;
  out.right_comma = t.R == tables->boundaries.comma;
  out.question_end = call->phrase_boundary_kind == kSentenceYesNoQuestion && t.R == tables->boundaries.question;
  out.unvoiced = target->unvoiced != 0;
  out.accent = Accent(*phones, t.C);
  out.left_accent = Accent(*phones, t.L);
  out.right_accent = Accent(*phones, t.R);
  out.accent_of_left = phones->pcPhoneVowel[t.L] != 0 && (t.C == tables->phone_L || t.C == tables->phone_R);
  out.accent_of_right = phones->pcPhoneVowel[t.R] != 0;
  // A whole phone is compared with the unit's pitch columns 0 and 2, a left half with 0 and 1, a
  // right half with 1 and 2.
  if (target->half == kLeftHalf) out.pitch_second = 1;
  if (target->half == kRightHalf) out.pitch_first = 1;
  std::copy_n(quantities, out.quantities.size(), out.quantities.begin());
  out.base_centre = phones->pcPhone[t.C];
  out.base_left = phones->pcPhone[t.L];
  out.base_right = phones->pcPhone[t.R];
  out.kind_left = phones->pcPhoneKind[t.L];
  out.kind_right = phones->pcPhoneKind[t.R];
  const DistTable& dist = voice->computed_table;
  // A byte reaches at most 255, so with 256 rows or more no lookup can leave the table.
  out.whole_distances = dist.rows != nullptr && dist.n > UINT8_MAX;
  return out;
}

void PrefetchUnitTargetCost(const TargetCostTarget& target, int32_t unit) {
  if (!target.valid || !IsVoiceUnit(*target.voice, unit)) return;
  const UnitData& units = target.voice->units;
  __builtin_prefetch(units.feature_key + static_cast<int64_t>(unit) * kUnitFeatureKeySize);
  __builtin_prefetch(units.data_file + unit);
  __builtin_prefetch(units.c_value + unit);
  // UnitTargetCost reads no pitch for an unvoiced target, so those columns need not be fetched.
  if (target.unvoiced) return;
  __builtin_prefetch(units.b_value[target.pitch_first] + unit);
  __builtin_prefetch(units.b_value[target.pitch_second] + unit);
}

float UnitTargetCost(const TargetCostTarget& target, float weight, int32_t unit) {
  // The order matters: a target that is not valid may hold a null voice, which the second test
  // would dereference.
  if (!target.valid || !IsVoiceUnit(*target.voice, unit)) return 0.0f;
  const SelectionTables* tables = target.tables;
  const PhoneTables* phones = target.phones;
  const UnitDatabase* voice = target.voice;
  const PhoneContextEntry& t = target.context;
  const PhoneContextEntry f = UnitKey(*voice, unit);
  const bool emotion = target.emotion;
  const uint8_t file_kind = UnitFileKind(*voice, unit);
  const uint8_t TQ = target.TQ;

  // Penalty.
  int32_t p = 0;
  if (f.C != t.C) {
    // TQ on either side is tested first, so such a pair costs 100 even if the base phones agree.
    if (f.C == TQ || t.C == TQ) {
      p = 100;
    } else if (phones->pcPhone[f.C] == target.base_centre) {
      p = 5;
    } else {
      p = 1000;
    }
  }
  if (f.L != t.L && target.left) {
    if (PositionLeftEdge(f.position) != 0 && PositionLeftKind(f.position) >= 3) {
      p += 1;
    } else {
      p += NeighbourPenalty(*phones, target.base_left, target.kind_left, f.L);
    }
  }
  if (f.R != t.R && target.right) {
    // This test must precede the edge test below, which could otherwise let a statement-final unit
    // through for 1.
    if (target.question_end && f.R == tables->boundaries.major) {
      // A question's last phone from the end of a statement: a recording
      // that falls there, often into creak, which no pitch rate raises.
      p += kStatementEndForQuestion;
    } else if (target.right_at_end) {
      p += 100;
    } else if (PositionRightEdge(f.position) != 0 && PositionRightKind(f.position) >= 3) {
      p += 1;
    } else if (f.R == TQ) {
      p += 100;
    } else if (target.base_right == phones->pcPhone[f.R]) {
      p += target.right_comma ? 0 : 5;
    } else {
      p += target.kind_right == phones->pcPhoneKind[f.R] ? 10 : 500;
    }
  }
  // Boundary kinds are compared on both sides even for a half target, unlike the neighbour phones
  // above.
  p += TableCost(tables->pnSyl1Cost, PositionLeftKind(t.position), PositionLeftKind(f.position));
  p += TableCost(tables->pnSyllCost, PositionRightKind(t.position), PositionRightKind(f.position));

  const int unit_accent = Accent(*phones, f.C);
  // At most one of these branches applies: neighbour accents count only when the centre accents
  // agree, and the left neighbour takes precedence over the right.
  if (target.accent != unit_accent) {
    p += tables->pnAccentCost[target.accent][unit_accent];
  } else if (target.accent_of_left) {
    p += tables->pnAccentCost[target.left_accent][Accent(*phones, f.L)];
    if (f.L != t.L) p += 100;
  } else if (PositionRightKind(f.position) == 0 && target.accent_of_right) {
    p += tables->pnRightAccentCost[target.right_accent][Accent(*phones, f.R)];
  }

  if (file_kind == kDataFileKindOther) p += 10;
  if (file_kind == kDataFileKindExp && !emotion) p += 1000;

  // Distance.
  const DistTable& dist = voice->computed_table;
  const TargetQuantities& quantities = target.quantities;
  const auto distance = [&](uint8_t a, uint8_t b) {
    return target.whole_distances ? DistTableValue(dist, a, b) : CheckedDistance(dist, a, b);
  };
  const float d0 = distance(quantities[0], voice->units.c_value[unit]);
  float d;
  if (target.unvoiced) {
    // Halving comes after all penalties are summed, so it also shrinks the data-file penalty; 15
    // becomes 7.
    if (f.R == t.R) p /= 2;
    d = static_cast<float>(d0 / 5.0);
  } else {
    const float d1 = distance(quantities[1], voice->units.b_value[target.pitch_first][unit]);
    const float d2 = distance(quantities[2], voice->units.b_value[target.pitch_second][unit]);
    // Away from stronger boundaries duration counts in full beside the mean pitch distance;
    // otherwise all three are cut to an eighth. Distances 4, 2 and 6 give 8 in the first case and
    // 1.5 in the second.
    if (PositionLeftKind(f.position) < 2 && PositionRightKind(f.position) < 2) {
      d = static_cast<float>(d0 + (d1 + d2) * 0.5);
    } else {
      d = static_cast<float>(d0 * 0.125 + (d1 + d2) * 0.125);
    }
  }
  // For an emotion word such a unit escapes the 1000 above and has its distance cut to a
  // sixteenth: 8 becomes 0.5.
  if (file_kind == kDataFileKindExp && emotion) d = static_cast<float>(d * 0.0625);

  // Result.
  return static_cast<float>(p) + d * weight;
}

}  // namespace qx

// Rounds to the nearest step of 50: 24 gives 0, 25 gives 1, and 12725 or more gives 255.
int32_t SQ_DUR(int32_t duration) {
  const auto code = static_cast<int32_t>(duration / 50.0 + 0.5);
  return std::clamp(code, 0, 255);
}

// Prepares the target afresh on each call; to cost many units against one target, prepare once and
// call UnitTargetCost.
float Compute_TargetCost(float weight, int32_t unit, const UnitSelectionWork* call,
                         const SynthTarget* target, const uint8_t* quantities,
                         const UnitDatabase* voice) {
  return qx::UnitTargetCost(qx::PrepareTargetCost(call, target, quantities, voice), weight, unit);
}
