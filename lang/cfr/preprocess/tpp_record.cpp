/*
 * Creates, resets and frees the sentence record and appends words to it. The Insert functions
 * differ in how they cut a text or pronunciation, but each hands its pieces to WritePiece, which
 * takes the entry at the word count, fills it and commits it. All pieces of one call share the
 * caller's source span. Marks such as elision, liaison or a hyphen join are set afterwards on the
 * entry counted last, so they must follow a successful write.
 */
#include "lang/cfr/preprocess/tpp_record.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/preprocess/french_words.h"

namespace qx::cfr {

namespace {

// Takes the next entry: cleared whole (its pause kept), or null when the
// record is full.
CFrTPPWord* NextWord(CFrTPPSent* record) {
  // The entry is counted only in Commit, so one that is never committed is handed out again. Valid
  // indexes are 0 to 99; a count of 100 means full, and a negative count is refused before it can
  // index the array.
  if (record->word_count < 0 || record->word_count >= kCfrMaxWords) return nullptr;
  CFrTPPWord& word = record->words[record->word_count];
  const int32_t pause = word.pause;
  word = CFrTPPWord{};
  word.pause = pause;
  return &word;
}

// The source need not end at `length`, since pieces are cut out of longer strings, so the NUL is
// written here. The stored length is that of the cut text: 35 bytes leave 29, with the NUL at
// index 29.
void SetText(CFrTPPWord& word, const char* text, size_t length) {
  const size_t n = std::min<size_t>(length, kCfrTextSize - 1);
  std::memcpy(word.text, text, n);
  word.text[n] = '\0';
  word.text_length = static_cast<uint32_t>(n);
}

// `field` needs room for 65 bytes: with the full 64 codes the terminator lands at index 64.
void SetPron(uint8_t* field, const uint8_t* pron, size_t length) {
  const size_t n = std::min<size_t>(length, kCfrMaxPronLength);
  std::memcpy(field, pron, n);
  field[n] = 0;
}

// A null pronunciation counts as length 0, so the writers can pass one on without a test of their
// own.
size_t PronLength(const uint8_t* pron) {
  size_t n = 0;
  if (pron != nullptr) {
    while (pron[n] != 0) ++n;
  }
  return n;
}

// Raises the count last, when the entry is complete. Pieces that share one span set the same
// consumed value again, so splitting a token does not change how much input is used.
void Commit(CFrTPPSent* record, CFrTPPWord& word, uint32_t start, uint32_t end, char letter1, char letter2,
            uint32_t category) {
  word.start = start;
  word.end = end;
  word.class1 = letter1;
  word.class2 = letter2;
  word.category = category;
  record->consumed = end;
  ++record->word_count;
}

// One word of `length` bytes of `text`.
int32_t WritePiece(CFrTPPSent* record, const char* text, size_t length, const uint8_t* pron, size_t pron_length,
                   uint32_t start, uint32_t end, char letter1, char letter2, uint32_t category) {
  CFrTPPWord* word = NextWord(record);
  if (word == nullptr) return 0;
  SetText(*word, text, length);
  // Without a pronunciation the field keeps the zeros from NextWord, and an empty field means that
  // it is still to be found.
  if (pron != nullptr) SetPron(word->pron, pron, pron_length);
  Commit(record, *word, start, end, letter1, letter2, category);
  return 1;
}

// One word per non-empty part of `text` cut at any byte of `cuts`.
int32_t WriteParts(CFrTPPSent* record, const char* text, const char* cuts, uint32_t start, uint32_t end,
                   char letter1, char letter2, uint32_t category) {
  if (record == nullptr || text == nullptr) return record != nullptr ? 1 : 0;
  const char* p = text;
  while (*p != '\0') {
    const size_t skip = std::strspn(p, cuts);
    p += skip;
    // The cut bytes were just skipped, so a length of 0 can only mean the end of the text;
    // trailing separators add no word.
    const size_t length = std::strcspn(p, cuts);
    if (length == 0) break;
    if (WritePiece(record, p, length, nullptr, 0, start, end, letter1, letter2, category) == 0) return 0;
    p += length;
  }
  return 1;
}

// The subject pronouns that follow their verb in a question.
bool IsInvertedSubject(const char* text, size_t length) {
  for (const char* pronoun : {"il", "ils", "elle", "elles", "on"}) {
    // Comparing lengths first keeps "il" from matching the start of "ils", and the bounded compare
    // is needed because the part may be followed by more text.
    if (std::strlen(pronoun) == length && zr_strncasecmp(text, pronoun, length) == 0) return true;
  }
  return false;
}

constexpr uint16_t kLiaisonT = Ph("T");

// The word a part "St", "Ste", "Sts" or "Stes" of a place name stands for,
// or null.
const char* SaintOf(const char* part, size_t length) {
  constexpr std::pair<const char*, const char*> kSaints[] = {
      {"St", "saint"}, {"Ste", "sainte"}, {"Sts", "saints"}, {"Stes", "saintes"}};
  for (const auto& [abbreviation, word] : kSaints) {
    // Case and length must both match: "Ste" gives "sainte", while "STE" and "Stella" give null
    // and are written as they stand.
    if (std::strlen(abbreviation) == length && std::strncmp(part, abbreviation, length) == 0) return word;
  }
  return nullptr;
}

}  // namespace

CFrTPPTppStrList* CreateCFrTPPTppStrList() {
  EngineMemory<CFrTPPTppStrList> list = AllocateRecord<CFrTPPTppStrList>();
  if (list != nullptr) list->capacity = kCfrCandidateCapacity;
  return list.release();
}

// The records' free routines: what their fields own goes with them.
void FreeCFrTPPTppStrList(CFrTPPTppStrList* list) { FreeEngineRecord(list); }

void ResetCandidates(CFrTPPTppStrList* list) {
  if (list == nullptr) return;
  *list = CFrTPPTppStrList{};
  // The assignment above zeroes the capacity along with the entries, so it has to be set again.
  list->capacity = kCfrCandidateCapacity;
}

CFrTPPSent* CreateCFrTPPSent() {
  EngineMemory<CFrTPPSent> record = AllocateRecord<CFrTPPSent>();
  if (record == nullptr) return nullptr;
  record->candidates.reset(CreateCFrTPPTppStrList());
  // On this return the local owner frees the half-made record; release() below passes ownership to
  // the caller, who ends it with FreeCFrTPPSent.
  if (record->candidates == nullptr) return nullptr;
  return record.release();
}

// The candidate list goes too, through its owning field. The user dictionary is not owned and must
// be unloaded separately, as CFRTPP_Close does.
void FreeCFrTPPSent(CFrTPPSent* record) { FreeEngineRecord(record); }

void CFrTPP_SetParenthesisProcessCharNumber(CFrTPPSent* /*record*/, int32_t /*number*/) {}

void ClearWord(CFrTPPSent* record, int32_t index) {
  if (record == nullptr || index < 0 || index >= kCfrMaxWords) return;
  record->words[index] = CFrTPPWord{};
  record->words[index].pause = -1;
}

void InitSent(CFrTPPSent* record) {
  if (record == nullptr) return;
  record->word_count = 0;
  // A value of 1 has to outlive the reset, since it tells the next step that a cut URL goes on.
  // The candidates, the user dictionary and the say-as carry-over are not touched here either.
  if (record->url_continues != 1) record->url_continues = 0;
  for (CFrTPPWord& word : record->words) word = CFrTPPWord{};
}

int32_t InsertWord2Sent(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end, char letter1,
                        char letter2, uint32_t category) {
  if (record == nullptr) return 0;
  if (text == nullptr || text[0] == '\0') return 1;
  return WritePiece(record, text, std::strlen(text), nullptr, 0, start, end, letter1, letter2, category);
}

int32_t InsertPron2Sent(CFrTPPSent* record, const char* text, const uint8_t* pron, uint32_t start, uint32_t end,
                        char letter1, char letter2, uint32_t category) {
  if (record == nullptr) return 0;
  if (text == nullptr || text[0] == '\0') return 1;
  return WritePiece(record, text, std::strlen(text), pron, PronLength(pron), start, end, letter1, letter2,
                    category);
}

// The codes a, b, 'h', c give two words with the same text, one said a b and the other c. The
// write comes before the end test, so a null or empty pronunciation still gives one word, with its
// pronunciation field empty.
int32_t InsertMultiPron2Sent(CFrTPPSent* record, const char* text, const uint8_t* pron, uint32_t start,
                             uint32_t end, char letter1, char letter2, uint32_t category) {
  if (record == nullptr) return 0;
  if (text == nullptr || text[0] == '\0') return 1;
  const size_t total = PronLength(pron);
  size_t from = 0;
  for (;;) {
    size_t to = from;
    while (to < total && pron[to] != 'h') ++to;
    if (WritePiece(record, text, std::strlen(text), pron + from, to - from, start, end, letter1, letter2,
                   category) == 0) {
      return 0;
    }
    if (to >= total) break;
    from = to + 1;
  }
  return 1;
}

int32_t InsertMixedWord2Sent(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end, char letter1,
                             char letter2, uint32_t category) {
  if (record == nullptr) return 0;
  if (text == nullptr) return 1;
  const int32_t length = static_cast<int32_t>(std::strlen(text));
  int32_t position = 0;
  while (position < length) {
    // Zeroed afresh on each round, so that piece[0] tells whether the splitter wrote anything this
    // time.
    char piece[kCfrTextSize] = {};
    const int32_t before = position;
    CFRTPP_SplitWord4MixedWord(piece, text, &position, length);
    if (position <= before) position = before + 1;  // always move on
    if (piece[0] != '\0' &&
        WritePiece(record, piece, std::strlen(piece), nullptr, 0, start, end, letter1, letter2, category) == 0) {
      return 0;
    }
  }
  return 1;
}

// For "a-t-il", "a" is written, "t" adds no word but sets the liaison phone of "a", and "il" is
// written and marked as hyphen-joined: two words from three parts.
int32_t InsertLinkedWord2Sent(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end, char letter1,
                              char letter2, uint32_t category) {
  if (record == nullptr || text == nullptr) return record != nullptr ? 1 : 0;
  bool first = true;
  const char* p = text;
  while (*p != '\0') {
    p += std::strspn(p, "-");
    const size_t length = std::strcspn(p, "-");
    if (length == 0) break;
    const char* next = p + length + std::strspn(p + length, "-");
    // The t between a verb and an inverted subject ("a-t-il", "va-t-on") is
    // no word: the verb says it as the consonant it links with.
    if (!first && length == 1 && (*p == 't' || *p == 'T') && IsInvertedSubject(next, std::strcspn(next, "-"))) {
      // `first` is false only after this call has written a word, so the index is at least 0 and
      // the mark lands on the part before the t.
      record->words[record->word_count - 1].liaison_phone = kLiaisonT;
      p = next;
      continue;
    }
    // "St-Jérôme", "Ste-Foy": the saint's abbreviation before the name.
    const char* saint = SaintOf(p, length);
    // Only the stored text is expanded; start and end still describe the source, so "St" read as
    // "saint" shifts no offsets.
    const int32_t written = saint != nullptr
                                ? WritePiece(record, saint, std::strlen(saint), nullptr, 0, start, end, letter1,
                                             letter2, category)
                                : WritePiece(record, p, length, nullptr, 0, start, end, letter1, letter2, category);
    if (written == 0) return 0;
    if (!first) record->words[record->word_count - 1].hyphen_joined = 1;
    first = false;
    p += length;
  }
  return 1;
}

int32_t InsertString2Sent(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end, char letter1,
                          char letter2, uint32_t category) {
  return WriteParts(record, text, " \t", start, end, letter1, letter2, category);
}

int32_t InsertElisionPron2Sent(CFrTPPSent* record, const char* text, const uint8_t* rest, uint8_t consonant,
                               uint32_t start, uint32_t end, char letter1, char letter2, uint32_t category) {
  if (record == nullptr) return 0;
  if (text == nullptr || text[0] == '\0') return 1;
  uint8_t pron[kCfrPronSize + 1] = {consonant};
  // The consonant takes one of the 64 places, which leaves 63 for the rest. A rest of 70 codes is
  // cut to 63, n + 1 is 64, and the NUL goes to index 64.
  const size_t n = std::min(PronLength(rest), static_cast<size_t>(kCfrMaxPronLength - 1));
  if (rest != nullptr) std::memcpy(pron + 1, rest, n);
  pron[n + 1] = 0;
  if (WritePiece(record, text, std::strlen(text), pron, n + 1, start, end, letter1, letter2, category) == 0) return 0;
  record->words[record->word_count - 1].elision = 1;
  return 1;
}

int32_t InsertUserdic2Sent(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end, char letter1,
                           char letter2, uint32_t category) {
  if (record == nullptr) return 0;
  if (text == nullptr) return 1;
  const char* part = text;
  // The loop also visits the NUL, which closes the last part. In "le <ABC> [x]", "le" is closed by
  // a blank and keeps the given letters, "ABC" is closed by '>' and gets 'S', and "x" is closed by
  // ']' and dropped: two words.
  for (const char* at = text;; ++at) {
    const char c = *at;
    const bool closes = c == '\0' || c == ' ' || c == '\t' || c == '<' || c == '>' || c == '[' || c == ']';
    if (!closes) continue;
    const size_t length = static_cast<size_t>(at - part);
    // A part closed by ']' is a note of the alias and is not spoken; one
    // closed by '>' is spelled.
    if (length > 0 && c != ']' &&
        WritePiece(record, part, length, nullptr, 0, start, end, letter1, c == '>' ? 'S' : letter2, category) == 0) {
      return 0;
    }
    if (c == '\0') return 1;
    // Moves on after dropped and empty parts too, so adjacent closers such as the blank and '<' in
    // " <" leave a length of 0 and add nothing.
    part = at + 1;
  }
}

}  // namespace qx::cfr
