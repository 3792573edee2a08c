// The Korean preprocessor's record and its sentence driver: the recognisers
// are tried in a fixed order at every position of the text until one takes
// it; the driver itself passes over the markup's in-band codes, notes the
// sentence end and closes the sentence when the record is full.
#include "lang/kor/preprocess/kortpp.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/owners.h"
#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/prep_dict.h"
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/tagger_calls.h"

namespace qx::kor {

namespace {

void ResetWord(KortppWord& word, int32_t start) {
  word.start = start;
  word.end = -1;
  word.text_length = 0;
  word.text[0] = '\0';
  word.johab[0] = '\0';
  word.jamo[0] = '\0';
  word.boundary[0] = '\0';
  word.classes[0] = '\0';
  word.codes[0] = 0;
  word.morpheme_count = 0;
  word.reading_type = 0;
  word.forced_break = -1;
}

void TerminateWord(KortppWord& word) {
  const int32_t n = std::clamp(word.text_length, 0, kTppWordTextSize - 1);
  word.text[n] = '\0';
  word.classes[std::min(n, kTppCodeSize - 1)] = '\0';
  if (n < kTppCodeSize) word.codes[n] = 0;
}

// Closes the open word at the end of a sentence (no limit applies: the
// sentence takes no more text).
void CountOpenWord(KortppStruct* record) {
  KortppWord& word = record->words[record->word_count];
  if (word.text_length == 0) return;
  TerminateWord(word);
  ++record->word_count;
  if (record->word_count < kMaxTppWords) ResetWord(record->words[record->word_count], -1);
}

// The record as it was at the start of a turn of the sentence loop.
struct Turn {
  int32_t word;
  int32_t output_count;
  int32_t text_length;
  int32_t start;
  int32_t end;
  int32_t period_flag;
  char text[kTppWordTextSize];
  char classes[kTppCodeSize];
  uint16_t codes[kTppCodeSize];

  bool Empty() const { return word == 0 && text_length == 0; }
};

Turn NoteTurn(const KortppStruct* record) {
  const KortppWord& open = record->words[record->word_count];
  Turn turn{record->word_count, record->output_count, open.text_length, open.start, open.end, record->period_flag,
            {}, {}, {}};
  std::memcpy(turn.text, open.text, sizeof turn.text);
  std::memcpy(turn.classes, open.classes, sizeof turn.classes);
  std::memcpy(turn.codes, open.codes, sizeof turn.codes);
  return turn;
}

// Undoes what a recogniser wrote in this turn.
void RestoreTurn(KortppStruct* record, const Turn& turn) {
  record->word_count = turn.word;
  record->output_count = turn.output_count;
  record->period_flag = turn.period_flag;
  KortppWord& open = record->words[turn.word];
  open.text_length = turn.text_length;
  open.start = turn.start;
  open.end = turn.end;
  std::memcpy(open.text, turn.text, sizeof open.text);
  std::memcpy(open.classes, turn.classes, sizeof open.classes);
  std::memcpy(open.codes, turn.codes, sizeof open.codes);
  TerminateWord(open);
}

class SentenceLoop {
 public:
  SentenceLoop(const char* text, KortppStruct* record, int32_t url_continues)
      : text_(text), record_(record), url_(url_continues) {}
  int32_t Run();

 private:
  enum class Outcome { kNext, kStop, kAfterEndStop };
  // Runs the chain at the position; kNext when a member took text.
  Outcome Chain(const Turn& turn, bool* stop_here);
  int32_t Stop(const Turn& turn, bool stop_here);
  int32_t StopAfterEnd() {
    record_->consumed = pos_;
    return text_[pos_] != '\0' ? 1 : 0;
  }
  const char* At() const { return text_ + pos_; }

  const char* text_;
  KortppStruct* record_;
  int32_t url_;
  int32_t pos_ = 0;
  int32_t after_end_ = 0;
};

// No word's span reaches past the text read so far: a reader that starts a
// word after a mark it also counts ("~" before a word) would otherwise carry
// the word's end past the text's last byte.
void ClampSpans(KortppStruct* record, int32_t read) {
  const int32_t last = std::min(record->word_count, kMaxTppWords - 1);
  for (int32_t k = 0; k <= last; ++k) {
    KortppWord& word = record->words[k];
    if (word.end >= read) word.end = read - 1;
  }
}

int32_t SentenceLoop::Stop(const Turn& turn, bool stop_here) {
  // What the stopping recogniser wrote is left for the next sentence.
  RestoreTurn(record_, turn);
  KortppWord& open = record_->words[record_->word_count];
  if (open.text_length > 0) {
    TerminateWord(open);
    // A word whose span is known is kept, a one-byte word too.
    if (open.start >= 0 && open.end >= open.start) ++record_->word_count;
  }
  int32_t candidate = 0;
  if (record_->word_count > 0) {
    if (!stop_here) {
      const int32_t end = record_->words[record_->word_count - 1].end;
      candidate = end == -1 ? pos_ : end + 1;
    } else {
      candidate = pos_;
    }
  }
  record_->consumed = std::max(record_->consumed, candidate);
  return text_[pos_] != '\0' ? 1 : 0;
}

SentenceLoop::Outcome SentenceLoop::Chain(const Turn& turn, bool* stop_here) {
  const char* at = At();
  KortppStruct* r = record_;
  const int32_t e = after_end_;
  // Each member in order; the say-as member stops at the current position.
  for (int step = 1; step <= 10; ++step) {
    int16_t result = kDecline;
    switch (step) {
      case 1: result = KorTPP_IsSayAs(at, pos_, r, e); break;
      case 2: result = KorTPP_IsUserDict(at, pos_, r, 0, 0, -1, e); break;
      case 3: result = KorTPP_IsHanjaDict(at, pos_, r, e); break;
      case 4: result = KorTPP_IsCurrency(at, pos_, r, 0, e); break;
      case 5: result = KorTPP_IsNumeric(at, pos_, r, 2, "", e); break;
      case 6: result = KorTPP_IsUrl(at, pos_, r, 0, e); break;
      case 7: result = KorTPP_IsEngDict(at, pos_, r, 0, 0, e); break;
      case 8: result = KorTPP_IsTitleIndex(at, pos_, r, e); break;
      case 9: result = KorTPP_IsProcSymbol(at, pos_, r, e); break;
      default: result = KorTPP_IsHangul(at, pos_, r, e); break;
    }
    if (result < 0) continue;
    if (result > 0) {
      pos_ += result;
      ClampSpans(r, pos_);
      if (step == 1) r->consumed = pos_;
      if (step == 6) url_ = 0;
      return Outcome::kNext;
    }
    if (e != 0) return Outcome::kAfterEndStop;
    // A member that cannot complete its reading even in an empty record
    // (a token longer than a sentence holds) is passed over: the record is
    // emptied and the next member reads the text, so that nothing is lost.
    if (turn.Empty() && step < 10) {
      RestoreTurn(r, turn);
      continue;
    }
    *stop_here = step == 1;
    return Outcome::kStop;
  }
  return Outcome::kNext;
}

int32_t SentenceLoop::Run() {
  while (true) {
    Turn turn = NoteTurn(record_);
    // 1. A URL cut at the end of the previous sentence goes on.
    if (url_ == 1) {
      const int16_t result = KorTPP_IsUrl(At(), pos_, record_, 1, after_end_);
      if (result > 0) {
        pos_ += result;
        url_ = 0;
        continue;
      }
      if (result == 0) {
        if (turn.word > 0) return Stop(turn, false);
        RestoreTurn(record_, turn);
        ResetWord(record_->words[0], -1);
        record_->word_count = 0;
        record_->output_count = 0;
      }
    }
    // 2. The end of the text.
    if (*At() == '\0') {
      CountOpenWord(record_);
      record_->consumed = pos_;
      return 0;
    }
    const bool two = IsTwoByte(At());
    // 3. The sentence end.
    if (after_end_ == 0) {
      const bool code = two && IsMarkupSentenceBreak(At());
      if (code || KorTPP_IsSentEnd(At(), pos_, record_) > 0) {
        CountOpenWord(record_);
        after_end_ = 1;
        if (code) pos_ += 2;
        continue;
      }
    }
    // The sentence-end test may have closed a word (a period set aside):
    // what follows starts from the record as it is now.
    turn = NoteTurn(record_);
    // 4. A markup region starts the next sentence after the end.
    if (two && IsMarkupRegionStart(At())) {
      if (after_end_ != 0) return Stop(turn, true);
      if (InsertBlank(record_, -1, 0) == 0) return Stop(turn, true);
      pos_ += 2;
      continue;
    }
    // 5. A markup point.
    if (two && IsMarkupPoint(At())) {
      if (after_end_ == 0 && InsertBlank(record_, -1, 0) == 0) return Stop(turn, true);
      pos_ += 2;
      continue;
    }
    // 6. The recognisers.
    bool stop_here = false;
    switch (Chain(turn, &stop_here)) {
      case Outcome::kNext:
        continue;
      case Outcome::kAfterEndStop:
        return StopAfterEnd();
      case Outcome::kStop:
        return Stop(turn, stop_here);
    }
  }
}

}  // namespace

namespace {

// The words of the calling thread's sentence.
thread_local EngineMemory<KortppWord[]> g_thread_words;

}  // namespace

KortppStruct* CreateKortppStruct() {
  EngineMemory<KortppStruct> record = AllocateRecord<KortppStruct>();
  if (record == nullptr) return nullptr;
  init_bcache_node_tpp(&record->cache);
  if (!InitSent(record.get())) return nullptr;
  return record.release();
}

// The record's free routine: what its fields own goes with it.
void FreeKortppStruct(KortppStruct* record) { FreeEngineRecord(record); }

void KorTPP_SetParenthesisProcessCharNumber(KortppStruct* record, int32_t n) { record->parenthesis_limit = n; }
void KorTPP_SetEngPronCharNumber(KortppStruct* record, int32_t n) { record->english_reading_rule = n; }

bool InitSent(KortppStruct* record) {
  record->consumed = 0;
  record->output_count = 0;
  record->word_count = 0;
  record->period_flag = 0;
  record->url_continues = 0;
  if (g_thread_words == nullptr) g_thread_words = AllocateZeroed<KortppWord>(kMaxTppWords);
  record->words = g_thread_words.get();
  if (record->words == nullptr) return false;
  for (int32_t w = 0; w < kMaxTppWords; ++w) ResetWord(record->words[w], 0);
  record->words[0].start = -1;
  return true;
}

int32_t TextPreProcessing(const char* text, KortppStruct* record, int32_t url_continues) {
  SentenceLoop loop(text != nullptr ? text : "", record, url_continues);
  return loop.Run();
}

int32_t KorTPP_TextPreProcessing(const char* text, KortppStruct* record, int32_t url_continues) {
  if (record == nullptr || !InitSent(record)) return 0;
  const int32_t result = TextPreProcessing(text, record, url_continues);
  CallTaggerBeforeSent(record, "", "", 1);
  return result;
}

}  // namespace qx::kor
