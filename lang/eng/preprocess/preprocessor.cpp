/*
 * Turns running text into one sentence record per call: words are read by recognisers, then the
 * analyser's results are merged back into them. EngTPP_TextPreprocessing drives this, choosing the
 * ordinary reader or the alias reader and then running the analysis. The ordinary reader loops
 * over the text and tries, in turn, a say-as or URL rest, the user dictionary, the sentence end
 * and the recogniser chain. Recognisers share the record, so a failed attempt is undone with
 * RestoreSent before the next one writes. A sentence closes only once the reader meets words
 * beyond its end mark, and those words are given back for the next call through the consumed
 * count.
 */
#include "lang/eng/preprocess/preprocessor.h"

#include <algorithm>
#include <cstring>

#include "lang/eng/entities/address_reader.h"
#include "lang/eng/entities/serial_reader.h"
#include "lang/eng/entities/url_reader.h"
#include "lang/eng/entities/path_reader.h"
#include "lang/eng/entities/postcode_reader.h"
#include "lang/eng/entities/currency_reader.h"
#include "lang/eng/entities/date_reader.h"
#include "lang/eng/entities/expression_reader.h"
#include "lang/eng/entities/fraction_reader.h"
#include "lang/eng/entities/measure_reader.h"
#include "lang/eng/entities/operator_reader.h"
#include "lang/eng/entities/telephone_reader.h"
#include "lang/eng/entities/time_reader.h"
#include "lang/eng/preprocess/abbreviations.h"
#include "lang/eng/preprocess/number_recogniser.h"
#include "lang/eng/preprocess/plain_words.h"
#include "lang/eng/preprocess/sentence_boundary.h"
#include "lang/eng/preprocess/symbols.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/unit_agreement.h"
#include "lang/eng/preprocess/user_dict.h"
#include "lang/eng/preprocess/word_writers.h"
#include "lang/eng/sayas/sayas_reader.h"

namespace qx::eng {
namespace {

int32_t SentenceResult(const EngTPPSent* sentence) { return sentence->word_count > 0 ? 1 : -1; }

// A recogniser never takes bytes past the end of the text: a count that
// reaches the terminator is cut there.
uint32_t WithinText(const char* p, uint32_t taken) {
  // The search stops at the first terminator: with 2 bytes of text left and a count of 5, the
  // result is 2, so the reading position can land on the terminator but not behind it.
  const void* terminator = std::memchr(p, '\0', taken);
  return terminator != nullptr ? static_cast<uint32_t>(static_cast<const char*>(terminator) - p) : taken;
}

// The chain after the sentence end, in its order. The symbol recogniser
// (which also receives the sentence-end mark) stands between the numbers and
// the word rules.
constexpr TppRecogniser kBeforeSymbols[] = {
    EngTPP_IsSayAs,      EngTPP_IsHighAscii,     EngTPP_IsURL,         EngTPP_IsPath,      EngTPP_IsCurrency,
    EngTPP_IsPostcode,   EngTPP_IsDate,
    EngTPP_IsTime,       EngTPP_IsTelephone,     EngTPP_IsSerialNumber, EngTPP_IsSocialSecurity,
    EngTPP_IsMeasure,    EngTPP_IsAddress,       EngTPP_IsFraction,    EngTPP_IsExpression, EngTPP_IsOperator,
    EngTPP_IsAbbreviation, EngTPP_IsNumber,
};
constexpr TppRecogniser kAfterSymbols[] = {EngTPP_IsWordRule, EngTPP_IsEnglish};

// The recogniser that decided a pass, and its result.
struct ChainResult {
  int32_t result;
  // Null when the symbol recogniser or the user dictionary decided, or when nothing did; the
  // reader compares it only with the URL recogniser.
  TppRecogniser recogniser;
};

// Tries the recognisers in table order and stops at the first result of 0 or more, so a full
// record (0) ends the chain just as a match does. After each refusal the record goes back to n
// words; otherwise the next recogniser would append behind a half-written attempt.
ChainResult RunChain(EngTPPSent* sentence, EngTPPToken* token, const char* p, uint32_t offset, int32_t n,
                     int32_t sentence_end) {
  for (const TppRecogniser recogniser : kBeforeSymbols) {
    const int32_t result = recogniser(sentence, token, p, offset);
    if (result >= 0) return {result, recogniser};
    RestoreSent(sentence, n, sentence->word_count);
  }
  // Called outside the tables because it takes the sentence-end count as a fifth argument and so
  // does not fit TppRecogniser.
  const int32_t symbol = EngTPP_IsSymbol(sentence, token, p, offset, sentence_end);
  if (symbol >= 0) return {symbol, nullptr};
  RestoreSent(sentence, n, sentence->word_count);
  for (const TppRecogniser recogniser : kAfterSymbols) {
    const int32_t result = recogniser(sentence, token, p, offset);
    if (result >= 0) return {result, recogniser};
    RestoreSent(sentence, n, sentence->word_count);
  }
  return {-1, nullptr};
}

// Ends the sentence before the words written after the sentence end E: they
// are given back and read again by the next sentence.
void EndBeforeNextSentence(EngTPPSent* sentence, int32_t n, int32_t sentence_end, uint32_t offset) {
  // sentence_end is a count, so it is also the index of the first word behind the end. Its start
  // has to be read before RestoreSent, which clears that entry when n equals sentence_end.
  const uint32_t next_start = sentence->words[sentence_end].start;
  RestoreSent(sentence, n, sentence->word_count);
  // RestoreSent has set the consumed count back to the end of the last kept word, before the end
  // mark. Taking the larger of the two offsets keeps the mark consumed: with the pass at offset 3
  // and the next word starting at 4, the next sentence begins at 4.
  sentence->consumed = std::max(next_start, offset);
}

// An address cut by a period taken as the sentence end goes on in one
// sentence: true when the end is withdrawn.
bool AddressGoesOn(EngTPPSent* sentence, int32_t sentence_end) {
  // Guards the index sentence_end - 1. The caller must also have words behind the end, so that the
  // last word is one read after the period.
  if (sentence_end < 1) return false;
  EngTPPWord& before = sentence->words[sentence_end - 1];
  const EngTPPWord& last = sentence->words[sentence->word_count - 1];
  if (before.category != kCategoryAddress || before.boundary != kBoundaryPeriod || last.category != kCategoryAddress) {
    return false;
  }
  // Two city-name words on either side of the period stay in separate sentences.
  if (before.address_mark == kAddressMarkCityName && last.address_mark == kAddressMarkCityName) return false;
  before.boundary = kBoundaryNoMark;
  return true;
}

// Appends a result's pronunciation to the word's when the whole part fits.
void AppendPron(EngTPPWord* word, const uint8_t* pron) {
  // Both lengths leave room for the terminator. A part that does not fit is dropped whole, so the
  // field never holds half of a part's pronunciation.
  const size_t have = strnlen(reinterpret_cast<const char*>(word->pron), kTppPronSize - 1);
  const size_t add = strnlen(reinterpret_cast<const char*>(pron), kEtaPronSize - 1);
  if (add == 0 || have + add > static_cast<size_t>(kTppPronSize - 1)) return;
  std::memcpy(word->pron + have, pron, add);
  word->pron[have + add] = 0;
}

// The POS list marks a part at each index up to the merged-part count; a word
// of more parts than the list holds keeps its marks within the list.
void MarkPart(EngTPPWord* word, int32_t index) {
  if (index >= 0 && index < kTppPosListSize) word->pos_list[index] = kTppNoPos;
}

}  // namespace

// Both counts are clamped to the table first, with reached never below n, so the clearing loop
// stays inside the array whatever the caller passes.
void RestoreSent(EngTPPSent* sentence, int32_t n, int32_t reached) {
  n = std::clamp(n, 0, static_cast<int32_t>(kTppMaxWords));
  reached = std::clamp(reached, n, static_cast<int32_t>(kTppMaxWords));
  sentence->word_count = static_cast<int16_t>(n);
  if (n > 0) sentence->consumed = sentence->words[n - 1].end;
  // Entry n and every other entry the recogniser wrote are cleared, so that
  // no later writer inherits their fields.
  const int32_t cleared = std::max(reached, std::min<int32_t>(n + 1, kTppMaxWords));
  // Entry n is cleared even when the count did not move: n = 3 and reached = 3 still clears entry
  // 3, which a recogniser may have filled without counting it. With a full table there is no entry
  // n and nothing is cleared.
  for (int32_t i = n; i < cleared; ++i) ClearWordEntry(&sentence->words[i]);
}

// Scans the text again in its own mode into a local token, so the caller's token stays as it was
// for the rest of the chain. High characters other than the two named bytes are refused and left
// to later recognisers.
int32_t EngTPP_IsHighAscii(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset) {
  EngTPPToken high;
  GetEojeolSameType(&high, text, offset, kScanHighChar, sentence->user_dict, text - offset);
  if (high.type != kTokenHighChar) return -1;
  const auto byte = static_cast<uint8_t>(high.text[0]);
  const char* name = byte == 0xB6 ? "paragraph" : byte == 0xA9 ? "copyright" : nullptr;
  if (name == nullptr) return -1;
  if (InsertWord2Sent(sentence, name, high.start, high.end, 'S', 'D', kCategoryHighChar) == 0) return 0;
  return static_cast<int32_t>(high.consumed);
}

// Each pass starts at `position` with n words and either moves the position on, ends the sentence
// or falls through to the next kind of reader. After the first end mark the loop goes on, to take
// further marks and to see whether an address continues; the first pass that adds words beyond
// sentence_end settles it.
int32_t TextPreprocessing(EngTPPSent* sentence, const char* text) {
  const ScanMemo memo(text);
  uint32_t position = 0;
  int32_t sentence_end = 0;  // the word count at the sentence end, 0 while none was seen
  EngTPPToken token;
  for (;;) {
    // The rollback point of this pass: a refused or overflowing attempt returns to this count.
    const int32_t n = sentence->word_count;
    sentence->consumed = position;
    const char* p = text + position;

    // The rest of a say-as tag that the previous sentence cut: the words of
    // a tag that does not fit a sentence go on in this one.
    if (sentence->sayas_resume.kind != 0) {
      // A positive result moves the position on, and if the tag still has a rest the sentence
      // closes here. Zero or a negative result is undone and the text is read in the ordinary way.
      const int32_t result = EngTPP_ContinueSayAs(sentence, p, position);
      if (result > 0) {
        position += WithinText(p, static_cast<uint32_t>(result));
        if (sentence->sayas_resume.kind != 0) {
          sentence->consumed = position;
          return SentenceResult(sentence);
        }
        continue;
      }
      RestoreSent(sentence, n, sentence->word_count);
    }

    // The rest of a URL that the previous sentence cut.
    bool next_pass = false;
    while (sentence->url_continue != 0) {
      // The words before this segment: after a segment of this pass, n no
      // longer counts them.
      const int32_t before = sentence->word_count;
      // Reads one segment. The first segment that leaves a rest sets the sentence end behind
      // itself, so the next one that adds words is given back and opens the following sentence.
      const int32_t result = EngTPP_IsURLContinue(sentence, p, position);
      if (result < 0) {
        RestoreSent(sentence, before, sentence->word_count);
        // If earlier segments of this loop added words, n is out of date and a new pass must
        // begin. Otherwise the code below may go on at the same position with n still right.
        next_pass = before != n;
        break;
      }
      if (result == 0) {
        RestoreSent(sentence, before, sentence->word_count);
        return SentenceResult(sentence);
      }
      if (sentence_end != 0 && sentence->word_count > sentence_end) {
        EndBeforeNextSentence(sentence, before, sentence_end, position);
        // The segment given back may have been the last one, which clears the flag. It is set
        // again so that the next sentence still reads this text as a URL rest.
        if (sentence->url_continue == 0) sentence->url_continue = 1;
        return SentenceResult(sentence);
      }
      position += WithinText(p, static_cast<uint32_t>(result));
      p = text + position;
      if (sentence->url_continue == 0) {
        next_pass = true;
        break;
      }
      if (sentence_end != 0) return SentenceResult(sentence);
      sentence_end = sentence->word_count;
      if (sentence_end == 0) return SentenceResult(sentence);
    }
    if (next_pass) continue;

    GetEojeolSameType(&token, p, position, kScanGeneral, sentence->user_dict, text);
    if (token.newline == 1 && sentence->word_count > 0) {
      EngTPPWord& last = sentence->words[sentence->word_count - 1];
      // A line break marks the last word only if it has no boundary yet, so a question mark or
      // period set earlier is kept.
      if (last.boundary == kBoundaryNoMark) last.boundary = kBoundaryLineBreak;
    }

    ChainResult decided{-1, nullptr};
    if (token.type == kTokenLetters || token.type == kTokenDigits || token.type == kTokenSigns) {
      // Asked before the sentence-end check and the chain, so a user entry matching here wins over
      // both. A result of 0, the record being full, also counts as decided.
      const int32_t user = EngTPP_IsUserDic(sentence, p, position, 0);
      if (user >= 0) {
        decided = {user, nullptr};
      } else {
        RestoreSent(sentence, n, sentence->word_count);
      }
    }

    if (decided.result < 0) {
      // Scans again into `token` in the sentence-end mode, so the chain below receives that
      // reading and not the general one made above.
      const int32_t end = EngTPP_IsSentEnd(sentence, &token, p, position);
      if (end > 0) {
        const uint32_t taken = WithinText(p, static_cast<uint32_t>(end));
        if (sentence_end == 0) {
          sentence->consumed = position;
          // At the end of the text the token can have no bytes. The position then stays, and the
          // next pass meets the same end with sentence_end set and returns.
          if (token.consumed != 0) {
            sentence->consumed = position + taken;
            position += taken;
          }
          sentence_end = sentence->word_count;
          if (sentence_end == 0) return SentenceResult(sentence);
          continue;
        }
        if (token.consumed != 0) {
          position += taken;  // further marks belong to this sentence
          continue;
        }
        RestoreSent(sentence, n, sentence->word_count);
        // RestoreSent put the consumed count at the end of the last word. Setting it to the
        // position again includes the marks behind that word, which the next sentence would
        // otherwise read once more.
        sentence->consumed = position;
        return SentenceResult(sentence);
      }
      if (end < 0) {
        // A negative result is a mark to pass over without a word, its size being the byte count.
        position += WithinText(p, static_cast<uint32_t>(-end));
        continue;
      }
      RestoreSent(sentence, n, sentence->word_count);
      decided = RunChain(sentence, &token, p, position, n, sentence_end);
    }

    if (decided.result == 0) {
      // The record filled up in the middle of this token. Its words are removed and, when earlier
      // words remain, the consumed count falls back to the end of the last one, so the next
      // sentence reads the token from its start.
      RestoreSent(sentence, n, sentence->word_count);
      return SentenceResult(sentence);
    }
    if (decided.result < 0) {
      // No recogniser took the token: it is passed over without a word, so
      // that reading always moves on.
      EngTPPToken skipped;
      const uint32_t taken = GetEojeolSameType(&skipped, p, position, kScanGeneral, nullptr, text);
      // Without this return a scan that takes no bytes would repeat the same pass forever.
      if (taken == 0) return SentenceResult(sentence);
      position += taken;
      continue;
    }
    if (sentence_end != 0 && sentence->word_count > sentence_end) {
      if (AddressGoesOn(sentence, sentence_end)) {
        position += WithinText(p, static_cast<uint32_t>(decided.result));
        // With the end withdrawn, the words just read stay and a later mark can end the sentence.
        sentence_end = 0;
        continue;
      }
      EndBeforeNextSentence(sentence, n, sentence_end, position);
      return SentenceResult(sentence);
    }
    position += WithinText(p, static_cast<uint32_t>(decided.result));
    if (sentence->sayas_resume.kind != 0) {
      // A say-as tag filled the sentence by itself: the sentence ends where
      // its reading stopped, and the next one goes on with it.
      sentence->consumed = position;
      return SentenceResult(sentence);
    }
    // A URL with a rest ends the sentence behind its first segment; the next pass then enters the
    // continuation loop above.
    if (decided.recogniser == EngTPP_IsURL && sentence->url_continue != 0) {
      if (sentence_end != 0) return SentenceResult(sentence);
      sentence_end = sentence->word_count;
      if (sentence_end == 0) return SentenceResult(sentence);
    }
  }
}

// Walks the alias as a small state machine: "<" and "[" switch the state, ">" and "]" switch it
// back, and the brackets write no word. For "foo <AB> [x]" it writes foo as a word, AB as spelled
// and nothing for x. An unclosed bracket is no error, since the text end just stops the loop.
// Outside brackets, a token that is neither letters, an opening bracket nor an unspaced hyphen
// rejects the alias with -1.
int32_t TextPreprocessing4UserDict(EngTPPSent* sentence, const char* text) {
  uint32_t position = 0;
  enum class Part { kWords, kSpelled, kSkipped } part = Part::kWords;
  for (;;) {
    EngTPPToken token;
    const uint32_t taken = GetEojeolSameType(&token, text + position, position, kScanGeneral, sentence->user_dict,
                                             text);
    if (taken == 0 || token.length == 0) break;
    position += taken;
    const bool sign = token.type == kTokenSigns;
    int32_t written = 1;
    if (part == Part::kSkipped) {
      if (sign && std::strcmp(token.text, "]") == 0) part = Part::kWords;
    } else if (part == Part::kSpelled) {
      if (sign && std::strcmp(token.text, ">") == 0) {
        part = Part::kWords;
      } else {
        written = InsertWord2Sent(sentence, token.text, token.start, token.end, 'A', 'S', kCategoryUserDictAlias);
      }
    } else if (token.type == kTokenLetters) {
      written = InsertWord2Sent(sentence, token.text, token.start, token.end, 'A', 'D', kCategoryUserDictAlias);
    } else if (sign && std::strcmp(token.text, "<") == 0) {
      part = Part::kSpelled;
    } else if (sign && std::strcmp(token.text, "[") == 0) {
      part = Part::kSkipped;
    } else if (sign && std::strcmp(token.text, "-") == 0 && token.blanks == 0) {
      // A hyphen between two letters of an alias joins two words.
    } else {
      return -1;
    }
    if (written == 0) return 0;
  }
  return SentenceResult(sentence);
}

// When the analyser fails, the merge is skipped and the words stay as the recognisers wrote them.
// The second parameter has no effect.
int32_t EngTPP_TextAnal(EngTPPSent* sentence, int32_t /*preprocessed*/) {
  EngTaggerStruct* tagger = sentence->tagger.get();
  if (Eng_TagAnal_Text(tagger, sentence->words, sentence->word_count, 1, &sentence->cache) < 0) return -1;
  return MergeTagResults(sentence, tagger->results);
}

// Consecutive results with the same word_index belong to one word. Only a change of the index
// matters: words are filled by the running count k, not by the index value.
int32_t MergeTagResults(EngTPPSent* sentence, const EtaResultList& results) {
  const int32_t count = sentence->word_count;
  const int32_t result_count = std::clamp<int32_t>(results.count, 0, kEtaMaxNodes);
  int32_t k = 0;
  bool cut = false;
  for (int32_t i = 0; i < result_count; ++i) {
    const EtaPronResult& result = results.items[i];
    if (i == 0 || result.word_index != results.items[i - 1].word_index) {
      // Results beyond the last word are ignored, which keeps k within the word count.
      if (k >= count) break;
      EngTPPWord& word = sentence->words[k];
      word.pos_list[0] = kTppNoPos;
      // A word with class2 'Y' and a class1 other than 'U' keeps the pronunciation it already has;
      // its dictionary type and flags are still taken from the result.
      if (!(word.class2 == 'Y' && word.class1 != 'U')) {
        const size_t length = strnlen(reinterpret_cast<const char*>(result.pron), kTppPronSize - 1);
        std::memcpy(word.pron, result.pron, length);
        word.pron[length] = 0;
      }
      ++word.merged_parts;
      MarkPart(&word, word.merged_parts);
      word.dict_type = result.dict_type;
      word.analyser_flags = result.flags;
      ++k;
      cut = false;
      continue;
    }
    EngTPPWord& word = sentence->words[k - 1];
    // These two bytes are the markup point. It has no pronunciation of its own and does not count
    // as a part.
    const bool point = static_cast<uint8_t>(result.text[0]) == 0xA2 && static_cast<uint8_t>(result.text[1]) == 0xFE;
    if (point) {
      // Only the first point cuts the text. For "ab", the point, "cd" and a text_length of 6, the
      // text becomes "ab" and the length 4; the part "cd" is then joined to give "abcd", and the
      // length stays 4. Further points are just passed over.
      if (!cut) {
        char* found = std::strstr(word.text, result.text);
        if (found != nullptr) *found = '\0';
        word.text_length = word.text_length >= 2 ? word.text_length - 2 : 0;
        cut = true;
      }
      continue;
    }
    if (cut) {
      // The text after the cut, as far as the field holds it.
      const size_t have = strnlen(word.text, kTppTextSize - 1);
      const size_t add = std::min(strnlen(result.text, kEtaTextSize - 1), static_cast<size_t>(kTppTextSize - 1) - have);
      std::memcpy(word.text + have, result.text, add);
      word.text[have + add] = '\0';
      word.text_length = std::min<uint32_t>(word.text_length, static_cast<uint32_t>(have + add));
    }
    // Starting from 1 after the first result, the count can rise to 5, so four further parts are
    // merged. Parts after that add neither pronunciation nor flags, though their text is still
    // joined after a cut.
    if (word.merged_parts <= 4) {
      AppendPron(&word, result.pron);
      MarkPart(&word, word.merged_parts);
      ++word.merged_parts;
      MarkPart(&word, word.merged_parts);
      word.analyser_flags = static_cast<uint16_t>(word.analyser_flags | result.flags);
    }
  }
  if (result_count > 0) sentence->wh_flag = results.wh_flag;
  // Fewer filled words than the sentence holds means that the analyser left some without results.
  return k == count ? 1 : -1;
}

int32_t EngTPP_TextPreprocessing(const char* text, EngTPPSent* sentence) {
  InitSent(sentence);
  if (text == nullptr) return 1;
  int32_t read;
  if (sentence->reads_alias_targets != 0) {
    read = TextPreprocessing4UserDict(sentence, text);
  } else {
    read = TextPreprocessing(sentence, text);
    // Runs before the analysis, so the analyser sees the words as this step leaves them. Alias
    // targets do not go through it.
    SingularUnitsBeforeNouns(sentence);
  }
  // The result is dropped on purpose of the contract: callers judge the sentence by its words, not
  // by a return code.
  EngTPP_TextAnal(sentence, read);
  return 1;
}

// `sentence` must point to an EngTPPSent, as the cast is unchecked. Null is accepted and nothing
// is read.
int32_t EngTPP_TextPreprocessingHook(const char* text, void* sentence) {
  if (sentence == nullptr) return 1;
  return EngTPP_TextPreprocessing(text, static_cast<EngTPPSent*>(sentence));
}

// Fills only the first word_count entries of the view; entries behind them keep their old content.
// With a null record the view is not touched at all, although the result is still 1.
int32_t EngTPP_ReadSentence(const void* record, PreprocessedSentence* view) {
  const auto* sentence = static_cast<const EngTPPSent*>(record);
  if (sentence == nullptr) return 1;
  view->word_count = std::clamp<int32_t>(sentence->word_count, 0, kTppMaxWords);
  view->wh_question = sentence->wh_flag;
  view->consumed = sentence->consumed;
  for (int32_t i = 0; i < view->word_count; ++i) {
    const EngTPPWord& word = sentence->words[i];
    PreprocessedWord& out = view->words[i];
    out.start = word.start;
    out.end = word.end;
    out.sayas_pause = word.sayas_pause;
    out.merged_parts = word.merged_parts;
    out.analyser_flags = word.analyser_flags;
    out.multiword = word.multiword_flag;
    out.class_letter1 = word.class1;
    out.pos_class = word.pos_class;
    out.word_list_index = word.word_list_index;
    out.category = word.category;
    out.boundary = word.boundary;
    out.pos_list = word.pos_list;
    out.text = word.text;
    out.pronunciation = word.pron;
  }
  return 1;
}

}  // namespace qx::eng
