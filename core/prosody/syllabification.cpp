/*
 * Splits the words of a sentence into syllables, one linked segment at a time.
 * SentenceSyllableAnalysis turns phone codes into feature rows and accents and hands each segment
 * to Syllabification. That has make_basic_pron3 set the syllable bounds in a work record on the
 * stack, then copies them into the sentence's syllable block and the word's roles. Bounds in the
 * work record are 1-based, while rows, accents and roles are 0-based, hence the many "- 1"
 * indexes.
 */
#include "core/prosody/syllabification.h"

#include <cstring>
#include <string_view>

#include "core/prosody/prosody_language.h"
#include "core/runtime/language.h"
#include "core/unitdb/phone_tables.h"

namespace {

using qx::SyllableWork;

constexpr int kMaxClusterPhones = 3;

std::string_view RowName(const qx::ProsodyLanguage& language, uint8_t row) {
  const qx::PhoneFeatureRow& r = qx::FeatureRow(language, row);
  // The length is bounded by the field, so a name that fills it without a NUL is still read
  // correctly.
  return std::string_view(r.name, strnlen(r.name, sizeof r.name));
}

bool IsVowelRow(const qx::ProsodyLanguage& language, uint8_t row) {
  return qx::FeatureRow(language, row).vowel == 1;
}

bool IsOnsetEntry(const qx::ProsodyLanguage& language, std::string_view cluster) {
  if (language.onsets == nullptr) return false;
  // The list ends at a null pointer or at an empty string, whichever comes first.
  for (const char* const* entry = language.onsets; *entry != nullptr && **entry != '\0'; ++entry) {
    if (cluster == *entry) return true;
  }
  return false;
}

// The two outer roles are enough, because roles within a syllable run onset, nucleus, coda.
uint8_t ShapeOf(uint8_t first_role, uint8_t last_role) {
  const bool onset = first_role == qx::kRoleOnset;
  const bool coda = last_role == qx::kRoleCoda;
  if (onset && coda) return qx::kShapeOnsetVowelCoda;
  if (onset) return qx::kShapeOnsetVowel;
  if (coda) return qx::kShapeVowelCoda;
  return qx::kShapeVowel;
}

}  // namespace

int32_t ok_init_cluster(const uint8_t* rows, int32_t start, int32_t end) {
  const qx::ProsodyLanguage* language = qx::CurrentProsody();
  if (language == nullptr || start < 1 || end < 1 || end < start) return 0;
  // This limit also keeps the joined names within the cluster buffer below.
  if (end - start + 1 > kMaxClusterPhones) return 0;
  // A single consonant needs no entry in the onset list: any but NG may open a syllable.
  if (start == end) {
    const uint8_t row = rows[start - 1];
    return !IsVowelRow(*language, row) && RowName(*language, row) != "NG" ? 1 : 0;
  }
  char cluster[20] = {};  // three names of at most three bytes and two blanks
  size_t length = 0;
  for (int32_t i = start; i <= end; ++i) {
    if (i > start) cluster[length++] = ' ';
    const std::string_view name = RowName(*language, rows[i - 1]);
    std::memcpy(cluster + length, name.data(), name.size());
    length += name.size();
  }
  return IsOnsetEntry(*language, std::string_view(cluster, length)) ? 1 : 0;
}

int32_t make_basic_pron3(SyllableWork* work, const uint8_t* rows, const uint8_t* accents, int32_t n) {
  // Cleared before the checks, since Syllabification ignores the return value and looks only at
  // the count.
  work->count = 0;
  const qx::ProsodyLanguage* language = qx::CurrentProsody();
  if (n >= qx::kMaxSyllabifiedPhones + 1 || language == nullptr) return 0;

  // Nuclei.
  for (int32_t i = 1; i <= n && work->count < qx::kMaxSyllabifiedPhones; ++i) {
    if (!IsVowelRow(*language, rows[i - 1])) continue;
    SyllableWork::Syllable& s = work->syllables[work->count++];
    s.nucleus = static_cast<uint8_t>(i);
    s.onset_start = s.nucleus;
    s.coda_end = s.nucleus;
    s.stress = accents[i - 1];
  }

  // Onsets: the longest accepted cluster before the nucleus, growing one
  // phone at a time while each longer cluster is accepted.
  for (int32_t k = 0; k < work->count; ++k) {
    SyllableWork::Syllable& s = work->syllables[k];
    // An onset may reach back to the phone after the previous nucleus, never onto it. With two
    // adjacent vowels the floor equals the nucleus and the loop does not run.
    const int32_t floor = k == 0 ? 1 : work->syllables[k - 1].nucleus + 1;
    for (int32_t candidate = s.nucleus - 1; candidate >= floor; --candidate) {
      if (ok_init_cluster(rows, candidate, s.nucleus - 1) == 0) break;
      s.onset_start = static_cast<uint8_t>(candidate);
    }
  }

  // Codas: what no onset took, up to the next onset or the end.
  for (int32_t k = 0; k < work->count; ++k) {
    SyllableWork::Syllable& s = work->syllables[k];
    // Needs every onset settled first. For vowel, three consonants, vowel, where the last two
    // consonants are accepted but not all three, the second onset starts at 3 and the first coda
    // ends at 2.
    s.coda_end = static_cast<uint8_t>(k + 1 < work->count ? work->syllables[k + 1].onset_start - 1 : n);
  }

  // Phones before an unacceptable onset join the first syllable.
  if (work->count > 0) work->syllables[0].onset_start = 1;
  return 1;
}

int32_t Syllabification(const uint8_t* rows, const uint8_t* accents, int32_t n,
                        std::span<SynthSyllable> syllables, uint8_t* roles) {
  if (n < 1 || n > qx::kMaxSyllabifiedPhones || syllables.empty()) return 0;
  const uint8_t first = syllables[0].first_phone;
  SyllableWork work;
  make_basic_pron3(&work, rows, accents, n);

  // Also reached when no prosody language is set. The record's first_phone stays as the caller
  // stored it.
  if (work.count == 0) {
    SynthSyllable& s = syllables[0];
    for (int32_t i = 0; i < n; ++i) roles[i] = qx::kRoleOnset;
    s.phone_count = static_cast<uint8_t>(n);
    s.stress = 0;
    s.shape = qx::kShapeNoVowel;
    s.position = qx::kPositionFirst;
    return 1;
  }
  // Checked before any role or record is written.
  if (static_cast<size_t>(work.count) > syllables.size()) return 0;

  int32_t before = 0;  // phones of the syllables before
  for (int32_t k = 0; k < work.count; ++k) {
    const SyllableWork::Syllable& w = work.syllables[k];
    SynthSyllable& s = syllables[k];
    for (int32_t i = w.onset_start; i <= w.coda_end; ++i) {
      roles[i - 1] = i < w.nucleus ? qx::kRoleOnset : i == w.nucleus ? qx::kRoleNucleus : qx::kRoleCoda;
    }
    s.first_phone = static_cast<uint8_t>(first + before);
    s.phone_count = static_cast<uint8_t>(w.coda_end - w.onset_start + 1);
    s.stress = w.stress;
    s.shape = ShapeOf(roles[w.onset_start - 1], roles[w.coda_end - 1]);
    // A lone syllable counts as first, not last, because k == 0 is tested first.
    s.position = k == 0                  ? qx::kPositionFirst
                 : k == work.count - 1 ? qx::kPositionLast
                                         : qx::kPositionInside;
    // The syllables cover the segment without gaps, so this sum is the next one's offset: lengths
    // 2 and 3 put the third at first + 5.
    before += s.phone_count;
  }
  return work.count;
}

int32_t SentenceSyllableAnalysis(SynthSentence* sentence) {
  const qx::PhoneTables* tables = qx::CurrentLanguage().phone_tables;
  if (tables == nullptr || qx::CurrentProsody() == nullptr) return 0;

  int32_t total = 0;
  const int words = qx::SentenceWordCount(*sentence);
  for (int w = 0; w < words; ++w) {
    SynthWord& word = sentence->words[w];
    const int n = qx::WordPhoneCount(word);
    // Every word has at most 65 phones and so at most 65 syllables: the
    // sentence's 6500 syllables hold 100 such words.
    qx::ReserveSentenceSyllables(sentence, total + qx::kMaxWordSyllables);
    // Taken after the reserve call, which may move the block; that call also re-points the earlier
    // words.
    word.syllables = sentence->syllables + total;
    word.syllable_count = 0;
    uint8_t rows[qx::kMaxWordPhones];
    uint8_t accents[qx::kMaxWordPhones];
    for (int i = 0; i < n; ++i) {
      rows[i] = tables->pcPhone[word.phones[i]];
      accents[i] = tables->pcPhoneAccent[word.phones[i]];
    }
    const std::span<SynthSyllable> room(word.syllables, qx::kMaxWordSyllables);
    int segment_start = 0;
    for (int i = 0; i < n; ++i) {
      // A segment ends at a link mark or at the last phone, so no onset crosses a link. Marks '0',
      // '2', '0', '0' give phones 0..1 and 2..3.
      if (word.link_marks[i] == qx::kLinkNone && i != n - 1) continue;
      // A segment yields no more syllables than phones, so while a phone remains fewer than 65
      // records are used and rest[0] exists.
      const std::span<SynthSyllable> rest = room.subspan(word.syllable_count);
      rest[0].first_phone = static_cast<uint8_t>(segment_start);
      const int32_t length = i - segment_start + 1;
      word.syllable_count = static_cast<uint8_t>(
          word.syllable_count +
          Syllabification(rows + segment_start, accents + segment_start, length, rest, word.roles + segment_start));
      segment_start = i + 1;
    }
    // Advances by the records used, not the 65 reserved, so the next word's syllables follow
    // directly.
    total += word.syllable_count;
  }
  sentence->syllable_count = static_cast<uint16_t>(total);
  return 1;
}
