// The morpheme search of a Hangul run: its letter records, the right-to-left
// enumeration of spans, the dictionary look-ups and the morpheme candidates
// linked to their right neighbours.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "lang/kor/analysis/hangul_code.h"
#include "lang/kor/analysis/morph_internal.h"
#include "lang/kor/analysis/tag_set.h"

namespace qx::kor {

using detail::FieldFilter;

namespace detail {

// The four letter classes are tested in order, and only the first letter of a syllable yields
// true. A cho letter always opens one, a half letter does unless a cho precedes it, a jong never
// does, and any other letter does unless a cho or half precedes it. The sequence cho, half, vowel,
// jong thus gives true, false, false, false: one syllable.
bool LetterMarks(char letter, char previous, char* start_mark, char* end_mark) {
  if (Is_cho(letter)) {
    *start_mark = 'o';
    *end_mark = 'x';
    return true;
  }
  if (Is_half(letter)) {
    *start_mark = 'o';
    *end_mark = 'x';
    return !Is_cho(previous);
  }
  // A jong letter may end a morpheme but begins one only when Is_head accepts it, so MorphAn
  // starts no span at the others.
  if (Is_jong(letter)) {
    *start_mark = Is_head(letter) ? 'o' : 'x';
    *end_mark = 'o';
    return false;
  }
  *start_mark = 'o';
  *end_mark = 'o';
  return !Is_cho(previous) && !Is_half(previous);
}

// Counts with the same rule PreMorphAn uses to number the letter records, so PutPreAnalysed can
// set these counts against the syllable numbers of a span. An empty text gives 0.
int32_t SyllablesOf(const char* kimmo) {
  int32_t count = 0;
  char previous = '\0';
  char start_mark;
  char end_mark;
  for (const char* p = kimmo; *p != '\0'; ++p) {
    if (LetterMarks(*p, previous, &start_mark, &end_mark)) ++count;
    previous = *p;
  }
  return count;
}

// The caller's array must hold kMaxRunLetters + kMaxInsertedLetters entries, since nothing here
// checks the bound. With no segment pushed, or one whose first_letter is -1, the result is simply
// the run's own letters.
int32_t SegmentLetters(const KorTaggerStruct& record, int16_t* indices) {
  int32_t count = 0;
  const WordSegment* const segment = record.segment_top >= 0 ? &record.segments[record.segment_top] : nullptr;
  const bool inserted = segment != nullptr && segment->first_letter >= 0;
  for (int32_t i = 0; i < record.letter_count; ++i) {
    const KorLetter& letter = record.letters[i];
    // The overlap test is strict, so letters that merely touch the replaced range stay. With a
    // range of 6 to 12, the letter at 6-12 is dropped while those at 0-6 and 12-18 are kept.
    if (inserted && letter.end > segment->replaced_start && letter.start < segment->replaced_end) continue;
    indices[count++] = static_cast<int16_t>(i);
  }
  if (inserted) {
    for (int32_t i = segment->first_letter; i <= segment->last_letter; ++i) indices[count++] = static_cast<int16_t>(i);
    // The inserted letters were appended after the run's letters, so they have to be moved to
    // their positions. The stable sort keeps letters with equal starts in the order they were
    // appended.
    std::stable_sort(indices, indices + count, [&record](int16_t a, int16_t b) {
      return record.letters[a].start < record.letters[b].start;
    });
  }
  return count;
}

// Position 0 has no letter ending there and yields 'x', which AllomorphFits then judges by its
// not-jong branch unless Is_jong accepts it.
char LetterBefore(const KorTaggerStruct& record, int32_t position) {
  int16_t view[kMaxRunLetters + kMaxInsertedLetters];
  const int32_t count = SegmentLetters(record, view);
  for (int32_t i = 0; i < count; ++i) {
    if (record.letters[view[i]].end == position) return record.letters[view[i]].letter;
  }
  return 'x';
}

// Only the particle and ending tags listed here are restricted; a text under any other tag fits
// everywhere. The two return lines hold the forms refused after a jong letter and after anything
// else: "i" is refused after an open syllable, "ga" after a closed one.
bool AllomorphFits(char before, char tag, const char* text) {
  static constexpr char kAllomorphTags[] = {Tag("ps"), Tag("po"), Tag("pa"), Tag("pt"),
                                            Tag("px"), Tag("pc"), Tag("ec"), Tag("ef")};
  if (std::find(std::begin(kAllomorphTags), std::end(kAllomorphTags), tag) == std::end(kAllomorphTags)) return true;
  const auto is = [text](const char* form) { return std::strcmp(text, form) == 0; };
  if (Is_jong(before)) {
    // "lo" is the one form that depends on which jong precedes it: it is refused after a closed
    // syllable except one ending in 'L'.
    return !(is("ga") || is("l_L") || is("n_N") || is("wa") || is("di") || (is("lo") && before != 'L'));
  }
  return !(is("i") || is("_L") || is("_N") || is("gwa"));
}

// Copies everything into the next free slot, cutting texts that are too long. The returned index
// is what left neighbours store in their own right lists, so slots must not move during a search.
// A null `right` gives an empty list.
int32_t MakeMor(KorTaggerStruct& record, int16_t level, int16_t start, int16_t end, int16_t reach,
                const int16_t* right, const char* text, double prob, char tag, char irr, const char* compound,
                int16_t first_syllable, int16_t last_syllable) {
  if (record.cand_count >= kMaxCandidates) return -1;
  MorphCand& cand = record.cands[record.cand_count];
  cand.level = level;
  cand.kind = 'x';
  cand.start = start;
  cand.end = end;
  cand.reach = reach;
  int32_t n = 0;
  for (; right != nullptr && right[n] >= 0 && n < kMaxNeighbours; ++n) cand.right[n] = right[n];
  cand.right[n] = -1;
  const size_t length = std::min(std::strlen(text), sizeof cand.text - 1);
  std::memcpy(cand.text, text, length);
  cand.text[length] = '\0';
  cand.prob = prob;
  cand.tag = tag;
  cand.irr = irr;
  const size_t compound_length = std::min(std::strlen(compound), sizeof cand.compound - 1);
  std::memcpy(cand.compound, compound, compound_length);
  cand.compound[compound_length] = '\0';
  cand.first_syllable = first_syllable;
  cand.last_syllable = last_syllable;
  return record.cand_count++;
}

// Scans the table for candidates starting at `position`, newest first, so the latest ones win once
// kMaxNeighbours is reached. `right` needs kMaxNeighbours + 1 entries for the closing -1.
// `last_syllable` is written only when a linking vowel is crossed, so the caller must set it
// beforehand.
int32_t ConTest(KorTaggerStruct& record, int16_t* reach, int16_t* right, int32_t position, char left_tag,
                int16_t* last_syllable) {
  int32_t returned = position;
  int32_t n = 0;
  *reach = -1;
  const char before = LetterBefore(record, position);
  const auto join = [&](int32_t index) {
    if (n >= kMaxNeighbours) return;
    right[n++] = static_cast<int16_t>(index);
    *reach = std::max(*reach, record.cands[index].reach);
  };
  for (int32_t c = record.cand_count - 1; c >= 0; --c) {
    const MorphCand& cand = record.cands[c];
    // A reach of -1 marks a candidate with no way on to the right. Inner members of a pre-analysed
    // chain have start -1 and so never match a position here.
    if (cand.start != position || cand.reach == -1 || !Connects(left_tag, cand.tag)) continue;
    if (!AllomorphFits(before, cand.tag, cand.text)) continue;
    // An "int" candidate is never joined itself. It counts only after a jong letter, and its own
    // right neighbours are joined in its place, so the left morpheme absorbs the vowel. If that
    // vowel is a syllable of its own, the end moves on: with "int" at 18-24 and a neighbour
    // starting at 24, 24 is returned instead of 18.
    if (cand.tag == Tag("int")) {
      if (!Is_jong(before)) continue;
      for (int32_t k = 0; cand.right[k] >= 0; ++k) {
        const MorphCand& next = record.cands[cand.right[k]];
        join(cand.right[k]);
        if (cand.last_syllable != next.first_syllable) {
          returned = next.start;
          *last_syllable = cand.last_syllable;
        }
      }
      continue;
    }
    join(c);
  }
  right[n] = -1;
  return returned;
}

// Takes the letters lying wholly inside the top segment's span, read through its view, so a rule's
// inserted letters appear in the text. `out` needs kMaxMorphText + 1 bytes. A span without letters
// gives an empty text and syllables 0, which LookUpSpan tests for.
void MakeWord(char* out, const KorTaggerStruct& record, int16_t* first_syllable, int16_t* last_syllable) {
  const WordSegment& segment = record.segments[record.segment_top];
  int16_t view[kMaxRunLetters + kMaxInsertedLetters];
  const int32_t count = SegmentLetters(record, view);
  int32_t length = 0;
  *first_syllable = 0;
  *last_syllable = 0;
  for (int32_t i = 0; i < count && length < kMaxMorphText; ++i) {
    const KorLetter& letter = record.letters[view[i]];
    if (letter.start < segment.start || letter.end > segment.end) continue;
    if (length == 0) *first_syllable = letter.syllable;
    *last_syllable = letter.syllable;
    out[length++] = letter.letter;
  }
  out[length] = '\0';
}

// segment_top is the index of the current segment and -1 when the stack is empty. The pushed
// segment at once becomes the one SegmentLetters, MakeWord and PutEntry work on.
int32_t MakeOneWSM(KorTaggerStruct& record, const WordSegment& segment) {
  if (record.segment_top + 1 >= kMaxSegments) return -1;
  record.segments[++record.segment_top] = segment;
  return 1;
}

// The result tells whether a segment remains, not whether one was removed: popping the last one
// also returns -1.
int32_t WSMPop(KorTaggerStruct& record) {
  if (record.segment_top >= 0) --record.segment_top;
  return record.segment_top >= 0 ? 1 : -1;
}

namespace {

// The irregular class matters as much as the tag: kStems wants exactly the class asked for, while
// the other restricted filters take only class '0', the regular one.
bool Accepts(FieldFilter filter, char irr_class, char tag, char field_irr) {
  static constexpr char kStems[] = {Tag("vb"), Tag("vj"), Tag("vi"), Tag("vx"), Tag("xv"), Tag("xj")};
  static constexpr char kEndings[] = {Tag("ec"), Tag("ex"), Tag("ed"), Tag("en"), Tag("ep"), Tag("ef")};
  const auto in = [tag](const auto& set) { return std::find(std::begin(set), std::end(set), tag) != std::end(set); };
  switch (filter) {
    case FieldFilter::kAll:
      return true;
    case FieldFilter::kStems:
      return in(kStems) && field_irr == irr_class;
    case FieldFilter::kStemsIeo:
      return (in(kStems) || tag == Tag("pp") || tag == Tag("ep")) && field_irr == '0';
    case FieldFilter::kEndings:
      return in(kEndings) && field_irr == '0';
    case FieldFilter::kEndingsNoEn:
      return in(kEndings) && tag != Tag("en") && field_irr == '0';
  }
  return false;
}

// True for a stem of the irregular ㅂ, ㄷ, ㅅ or ㅎ class written as it
// stands before a vowel (정답 in 정답을, 듣 in 듣어): such a stem changes
// there (정다울, 들어), so the regular path must not take it.
bool IrregularBeforeVowel(const KorTaggerStruct& record, int32_t end, char tag, char irr) {
  static constexpr char kStems[] = {Tag("vb"), Tag("vj"), Tag("vx")};
  if (std::find(std::begin(kStems), std::end(kStems), tag) == std::end(kStems)) return false;
  if (irr != 'b' && irr != 'd' && irr != 's' && irr != 'h') return false;
  // Run letters are six units wide, so a multiple of 6 divided by 6 is the index of the letter
  // starting there: an end of 12 gives letter 2. An end at the run's edge has no following letter,
  // and the stem is kept.
  if (end % 6 != 0) return false;
  const int32_t next = end / 6;
  if (next >= record.letter_count) return false;
  return std::string_view("aeoui_89yw").find(record.letters[next].letter) != std::string_view::npos;
}

// Later entries go on top and FindRead searches from the top down, so the newest reading of a key
// wins. A full stack returns -1, which PutEntry passes on and so ends the whole search.
int32_t ReadPush(const char* key, const char* reading, KorTaggerStruct& record) {
  if (record.reading_top + 1 >= kMaxReadings) return -1;
  ReadingEntry& entry = record.readings[++record.reading_top];
  const size_t key_length = std::min(std::strlen(key), sizeof entry.key - 1);
  std::memcpy(entry.key, key, key_length);
  entry.key[key_length] = '\0';
  const size_t reading_length = std::min(std::strlen(reading), sizeof entry.reading - 1);
  std::memcpy(entry.reading, reading, reading_length);
  entry.reading[reading_length] = '\0';
  return 1;
}

// Enters a 'P' field: the pre-analysed morphemes as a chain of candidates.
int32_t PutPreAnalysed(KorTaggerStruct& record, const char* field, int16_t first_syllable, int16_t last_syllable) {
  const WordSegment& segment = record.segments[record.segment_top];
  PreMorph morphs[kMaxPreMorphs];
  char marks[2];
  const int32_t count = DecodePreMor(morphs, field, marks);
  if (count <= 0) return 1;  // a malformed field is ignored
  // The field's two marks say where it is valid: '$' demands the edge of the run and '+' demands
  // that the span stops short of it. A field marked '$' on the left is therefore skipped unless
  // the span starts at 0.
  if (marks[0] != (segment.start == 0 ? '$' : '+')) return 1;
  if (marks[1] != (segment.end == record.end_position ? '$' : '+')) return 1;
  double probs[kMaxPreMorphs];
  if (GetPreProbs(probs, morphs, count) != 1) return -1;
  // Syllables in order from the span's first one: a morpheme that opens none
  // stays in the syllable before it.
  int16_t firsts[kMaxPreMorphs];
  int16_t lasts[kMaxPreMorphs];
  int32_t next_syllable = first_syllable;
  // Worked example for a span of syllables 1 to 3 and morphemes opening 2, 0 and 1 syllables: they
  // get 1-2, 2-2 and 3-3. The clamp to last_syllable covers analyses that spell out more syllables
  // than the span has.
  for (int32_t i = 0; i < count; ++i) {
    const int32_t opened = SyllablesOf(morphs[i].text);
    const int32_t first = opened > 0 ? next_syllable : std::max<int32_t>(next_syllable - 1, first_syllable);
    const int32_t last = opened > 0 ? next_syllable + opened - 1 : first;
    firsts[i] = static_cast<int16_t>(std::min<int32_t>(first, last_syllable));
    lasts[i] = static_cast<int16_t>(std::min<int32_t>(last, last_syllable));
    next_syllable += opened;
  }
  const PreMorph& last = morphs[count - 1];
  int16_t right[kMaxNeighbours + 1];
  int16_t reach;
  int16_t last_of_last = lasts[count - 1];
  const int32_t end = ConTest(record, &reach, right, segment.end, last.tag, &last_of_last);
  if (right[0] < 0) return 1;
  // The chain is built from its last morpheme leftwards because each candidate stores the index of
  // its right neighbour. Only the first morpheme receives the span's start, so ConTest can enter
  // the chain at its head alone.
  int32_t made = MakeMor(record, 1, count == 1 ? segment.start : -1, static_cast<int16_t>(end), reach, right,
                         last.text, probs[count - 1], last.tag, '0', "", firsts[count - 1], last_of_last);
  if (made < 0) return -1;
  for (int32_t i = count - 2; i >= 0; --i) {
    const int16_t only[2] = {static_cast<int16_t>(made), -1};
    made = MakeMor(record, 1, i == 0 ? segment.start : -1, static_cast<int16_t>(end - 1), reach, only,
                   morphs[i].text, probs[i], morphs[i].tag, '0', "", firsts[i], lasts[i]);
    if (made < 0) return -1;
  }
  return 1;
}

}  // namespace

// Each `break` skips just the current field and the loop goes on with the next; -1 comes back only
// when a table is full or a pre-analysed field fails. The first byte of a field carries both its
// kind and its irregular class, and a 'T' field has its tag in the second.
int32_t PutEntry(KorTaggerStruct& record, const char* text, KorDicField* fields, const double* probs,
                 const char* boundary, int16_t first_syllable, int16_t last_syllable, int32_t count,
                 FieldFilter filter, char irr_class) {
  const WordSegment& segment = record.segments[record.segment_top];
  for (int32_t i = 0; i < count; ++i) {
    const KorDicField& field = fields[i];
    switch (GetTagDec(static_cast<uint8_t>(field[0]))) {
      case 'T': {
        const char tag = field[1];
        const char irr = GetIrrDec(static_cast<uint8_t>(field[0]));
        if (!IsTag(tag) || !Accepts(filter, irr_class, tag, irr)) break;
        // Applied to the plain search only, because the kStems filter asks for stems of an
        // irregular class on purpose.
        if (filter == FieldFilter::kAll && IrregularBeforeVowel(record, segment.end, tag, irr)) break;
        int16_t right[kMaxNeighbours + 1];
        int16_t reach;
        int16_t last = last_syllable;
        const int32_t end = ConTest(record, &reach, right, segment.end, tag, &last);
        // With no right neighbour the morpheme could never be part of a complete path, so it takes
        // no slot in the table.
        if (right[0] < 0) break;
        if (MakeMor(record, static_cast<int16_t>(record.segment_top), segment.start, static_cast<int16_t>(end), reach,
                    right, text, probs[i], tag, irr, boundary, first_syllable, last) < 0) {
          return -1;
        }
        break;
      }
      case 'P':
        if (PutPreAnalysed(record, field.data(), first_syllable, last_syllable) < 0) return -1;
        break;
      case 'R':
        if (filter == FieldFilter::kAll && ReadPush(text, field.data() + 1, record) < 0) return -1;
        break;
      default:
        break;
    }
  }
  return 1;
}

}  // namespace detail

using namespace detail;

// Copies the whole reading array, not just up to its terminator, so `out` must be at least that
// large. When the key is missing, `out` becomes an empty string.
int32_t FindRead(const char* key, char* out, const KorTaggerStruct* record) {
  for (int32_t i = record->reading_top; i >= 0; --i) {
    if (std::strcmp(record->readings[i].key, key) == 0) {
      std::memcpy(out, record->readings[i].reading, sizeof record->readings[i].reading);
      return 1;
    }
  }
  out[0] = '\0';
  return -1;
}

// Letter i covers positions 6i to 6i + 6, so the third letter lies at 12-18 and a run of three
// letters ends at 18. Runs longer than kMaxRunLetters are refused before anything is written.
int32_t PreMorphAn(const char* kimmo, KorTaggerStruct* record) {
  const size_t length = std::strlen(kimmo);
  if (length > static_cast<size_t>(kMaxRunLetters)) return -1;
  record->letter_count = static_cast<int32_t>(length);
  record->end_position = 6 * record->letter_count;
  int16_t syllable = 0;
  char previous = '\0';
  for (size_t i = 0; i < length; ++i) {
    KorLetter& letter = record->letters[i];
    letter.start = static_cast<int16_t>(6 * i);
    letter.end = static_cast<int16_t>(6 * i + 6);
    letter.letter = kimmo[i];
    if (LetterMarks(kimmo[i], previous, &letter.start_mark, &letter.end_mark)) ++syllable;
    // Letters ahead of the first syllable opening, such as a leading jong, are put in syllable 1,
    // so no record carries number 0.
    letter.syllable = syllable == 0 ? 1 : syllable;
    previous = kimmo[i];
  }
  // Must come after the letter records are filled and before MorphAn, which reads each letter's
  // irr marks.
  GetIrr(record);
  return MorphAn(record);
}

namespace {

// True when a candidate starting at `position` reaches the run's end.
bool ReachingCandidateAt(const KorTaggerStruct& record, int32_t position) {
  for (int32_t c = 0; c < record.cand_count; ++c) {
    if (record.cands[c].start == position && record.cands[c].reach == record.end_position) return true;
  }
  return false;
}

// Looks the top segment's span up and enters what it finds.
int32_t LookUpSpan(KorTaggerStruct& record, FieldFilter filter, char irr_class) {
  char text[kMaxMorphText + 1];
  int16_t first;
  int16_t last;
  MakeWord(text, record, &first, &last);
  // A span with no letters is not an error; there is just nothing to look up.
  if (text[0] == '\0') return 1;
  KorDicField fields[kMaxDicFields];
  double probs[kMaxDicFields];
  char boundary[62] = "";
  int32_t count = 0;
  if (RealLookupDict(text, fields, probs, boundary, first, last, &count) != 1) return -1;
  return PutEntry(record, text, fields, probs, boundary, first, last, count, filter, irr_class);
}

}  // namespace

// Builds the candidates from the run's end to its start, then closes them with an "INI" candidate
// at 0. The candidate table and segment stack are reset first, so a record can be reused; the
// reading stack is left as it is. An empty run returns -1.
int32_t MorphAn(KorTaggerStruct* record) {
  KorTaggerStruct& r = *record;
  const int32_t e = r.end_position;
  r.cand_count = 0;
  r.segment_top = -1;
  if (r.letter_count == 0) return -1;
  int32_t first_start = r.letter_count - 1;
  while (first_start > 0 && r.letters[first_start].start_mark != 'o') --first_start;
  WordSegment main{};
  main.start = r.letters[first_start].start;
  main.end = static_cast<int16_t>(e);
  main.last_letter = -1;
  main.first_letter = -1;
  main.low = 0;
  main.high = static_cast<int16_t>(e);
  main.direction = 'G';
  if (MakeOneWSM(r, main) < 0) return -1;
  const int16_t none[1] = {-1};
  // This empty "FIN" candidate at the run's end gives the last morpheme something to connect to.
  // It is the source of the reach value `e`, which ConTest hands on leftwards.
  if (MakeMor(r, 0, static_cast<int16_t>(e), static_cast<int16_t>(e), static_cast<int16_t>(e), none, "", 1.0,
              Tag("FIN"), '0', "", 0, 0) < 0) {
    return -1;
  }
  // Starts right to left over letters a morpheme may begin with; for each,
  // ends left to right where an analysed right part begins, and the run's end.
  for (int32_t s = r.letter_count - 1; s >= 0; --s) {
    if (r.letters[s].start_mark != 'o') continue;
    for (int32_t t = s; t < r.letter_count; ++t) {
      const int32_t end = r.letters[t].end;
      // The run's end is accepted whatever its end mark. Any other end needs a letter that may
      // close a morpheme and a candidate there whose reach is the run's end, which saves look-ups
      // that could not link.
      if (end != e && (r.letters[t].end_mark != 'o' || !ReachingCandidateAt(r, end))) continue;
      WordSegment& segment = r.segments[r.segment_top];
      segment.start = r.letters[s].start;
      segment.end = static_cast<int16_t>(end);
      if (LookUpSpan(r, FieldFilter::kAll, '0') < 0) return -1;
    }
    // The rules for this start run before the search moves left, so the candidates they add are
    // visible to the spans that end here.
    for (int32_t rule = 0; rule < kIrrRuleCount; ++rule) {
      if (r.letters[s].irr[rule] == 'o' && RunIrregular(r, rule, s) < 0) return -1;
    }
  }
  int16_t right[kMaxNeighbours + 1];
  int16_t reach;
  int16_t last = 0;
  ConTest(r, &reach, right, 0, Tag("INI"), &last);
  if (MakeMor(r, 0, 0, 0, reach, right, "", 1.0, Tag("INI"), '0', "", 0, 0) < 0) return -1;
  // If nothing at position 0 leads through to the end, the dictionary gave no complete analysis,
  // and the unknown-word model is called.
  if (reach != e && PredictUnknown(record) < 0) return -1;
  return 1;
}

namespace detail {

// Looks spans up over the top segment: 'L' with the end fixed and the start
// moving left (from `from` down), 'R' with the start fixed and the end moving
// right.
int32_t SubMorA(KorTaggerStruct& record, char direction, int32_t fixed, int32_t from, FieldFilter filter,
                char irr_class) {
  // The view is taken once: the loops change only the segment's start and end, while
  // SegmentLetters depends on its inserted letters and replaced range.
  int16_t view[kMaxRunLetters + kMaxInsertedLetters];
  const int32_t count = SegmentLetters(record, view);
  WordSegment& segment = record.segments[record.segment_top];
  if (direction == 'L') {
    for (int32_t i = count - 1; i >= 0; --i) {
      const KorLetter& letter = record.letters[view[i]];
      // With `fixed` 18, `from` 12, `low` 0 and starts allowed at 0, 6 and 12, the spans tried are
      // 12-18, 6-18 and 0-18, shortest first.
      if (letter.start >= fixed || letter.start > from || letter.start < segment.low || letter.start_mark != 'o') {
        continue;
      }
      segment.start = letter.start;
      segment.end = static_cast<int16_t>(fixed);
      if (LookUpSpan(record, filter, irr_class) < 0) return -1;
    }
    return 1;
  }
  for (int32_t i = 0; i < count; ++i) {
    const KorLetter& letter = record.letters[view[i]];
    // `high` bounds the right side as `low` does the left. With `fixed` 6 and `high` 18, the spans
    // are 6-12 and 6-18, provided those letters may end a morpheme; the run's end needs no such
    // mark.
    if (letter.start < fixed || letter.end > segment.high) continue;
    if (letter.end_mark != 'o' && letter.end != record.end_position) continue;
    segment.start = static_cast<int16_t>(fixed);
    segment.end = letter.end;
    if (LookUpSpan(record, filter, irr_class) < 0) return -1;
  }
  return 1;
}

}  // namespace detail

}  // namespace qx::kor
