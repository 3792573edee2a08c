// The Korean sentence front end.
#include "lang/kor/front_end.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/memory.h"
#include "core/prosody/prosody_hooks.h"
#include "core/prosody/sentence_extraction.h"
#include "core/wave/unit_list.h"
#include "lang/kor/analysis_logs.h"
#include "lang/kor/phone_codes.h"

namespace qx::kor {

namespace {

// The class of each reading code 0..55.
constexpr uint8_t pcFlagMap[56] = {0, 3, 3, 3, 9, 6, 3, 3, 3, 6, 3, 3, 6,  3,  9,  3,  4, 8, 4,
                                   8, 8, 8, 4, 10, 10, 10, 10, 10, 10, 10, 3, 9, 6, 4, 9, 3, 3, 3,
                                   9, 4, 9, 8, 11, 7, 8, 1, 0, 4, 2, 4, 3, 8, 7, 7, 5, 0};

// Pauses are counted in samples, 16 to the millisecond: the sentence gap of 11000 is 687.5 ms, the
// exception pause 100 ms and the default comma pause 200 ms.
constexpr int32_t kSamplesPerMs = 16;
constexpr int32_t kSentenceGap = 11000;
constexpr int32_t kExceptionPause = 1600;
constexpr int32_t kDefaultCommaPause = 3200;

// All reading codes of a word share one class; that class, or -1.
int32_t CommonClass(const uint16_t* codes, int32_t length) {
  // An empty word gets the class of code 0, not the -1 that stands for mixed classes.
  if (length <= 0) return FlagClass(0);
  const uint8_t first = FlagClass(codes[0]);
  for (int32_t i = 1; i < length; ++i) {
    if (FlagClass(codes[i]) != first) return -1;
  }
  return first;
}

// Text bytes of a word rounded down to even.
int32_t EvenLength(const KortppWord& word) {
  const auto length = static_cast<int32_t>(strnlen(word.text, sizeof word.text));
  return std::min(length & ~1, kTppWordTextSize);
}


// Word spans from the filtered text to the client's text.
void TranslateSpans(::SynthSentence* sentence, const TextFilterMaps& maps, int32_t text_length,
                    uint8_t highlight_type) {
  // Without a map the spans stay as they are, in offsets of the text the cursor holds.
  if (maps.map.runs == nullptr || text_length < 1) return;
  // Clamping the index first means that a span running past the text still maps to its last
  // position.
  const auto at = [&](int32_t index) { return MapSpanAt(maps.map, std::clamp(index, 0, text_length - 1)); };
  const int32_t client = maps.source_length;
  const int n = SentenceWordCount(*sentence);
  for (int w = 0; w < n; ++w) {
    ::SynthWord& word = sentence->words[w];
    // With highlight type 1 the client gets character indices instead of byte offsets, hence the
    // extra conversion by CharacterIndex. Other types keep byte offsets and are clamped to the
    // client's text here.
    if (highlight_type == 1 && client > 0) {
      word.start = CharacterIndex(maps, at(word.start).start);
      word.end = CharacterIndex(maps, at(word.end).end);
    } else {
      word.start = at(word.start).start;
      word.end = at(word.end).end;
      if (client > 0) {
        word.start = std::clamp(word.start, 0, client - 1);
        word.end = std::clamp(word.end, 0, client - 1);
      }
    }
  }
}

// Where a sentence the preprocessor did not take at all goes on: past the
// next character, or -1 when only blanks are left.
int32_t SkipCharacter(const char* text, int32_t offset, int32_t length) {
  int32_t at = offset;
  while (at < length && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
  if (at >= length) return -1;
  // A byte with its high bit set leads a two-byte CP949 character. When it is the last byte of the
  // text the step is one, so the position does not pass the end.
  const bool two = (static_cast<uint8_t>(text[at]) & 0x80) != 0 && at + 1 < length;
  return at + (two ? 2 : 1);
}

// The syllables of a preprocessor word the sentence takes: those its
// pronunciation holds, as far as their jamo are valid and the word's phone
// slots go.
int32_t WordSyllables(const KortppWord& source) {
  const auto johab_length = static_cast<int32_t>(strnlen(source.johab, sizeof source.johab));
  const auto jamo_length = static_cast<int32_t>(strnlen(source.jamo, sizeof source.jamo));
  // The smallest of three limits: johab holds two bytes a syllable, jamo three, and the word
  // record has a fixed number of slots. GetPosTagging uses this count both to size the blocks and
  // to fill them, so the two passes agree.
  return std::min({johab_length / 2, kMaxWordSyllables, ValidTriples(source.jamo, jamo_length)});
}

// The bytes a word's text and morphemes take in the sentence's text block,
// each with its terminator.
int32_t WordTextBytes(const KortppWord& source) {
  int32_t bytes = static_cast<int32_t>(strnlen(source.text, sizeof source.text)) + 1;
  // The same clamp and the same length rule must hold here as in the KeepText calls of
  // GetPosTagging. KeepText does not check the space left, so a smaller sum here would let it
  // write past the block.
  const int32_t morphemes = std::clamp(source.morpheme_count, 0, kMaxWordMorphemes);
  for (int32_t m = 0; m < morphemes; ++m) {
    bytes += static_cast<int32_t>(strnlen(source.morphemes[m], sizeof source.morphemes[m])) + 1;
  }
  return bytes;
}

// Copies at most `size` bytes of `text` (up to its terminator) to the
// sentence's text block at `*used`, terminated, and returns the copy.
const char* KeepText(SynthSentence& sentence, int32_t* used, const char* text, size_t size) {
  const size_t length = strnlen(text, size);
  // The pointer returned leads into the shared text block and dies when Grow or
  // FreeKorSentenceStorage releases that block.
  char* copy = sentence.text + *used;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  *used += static_cast<int32_t>(length) + 1;
  return copy;
}

// A block of `count` records, cleared, in place of `*block` when that holds
// fewer than `count` (capacity `*capacity`).
template <typename T>
bool Grow(T** block, int32_t* capacity, int32_t count) {
  // A block that is large enough is kept with its old contents, so callers clear the records they
  // reuse. A block that is replaced is not copied over: what it held is lost and pointers into it
  // become invalid.
  if (count <= *capacity) return true;
  ExternFree(*block);
  *block = static_cast<T*>(ExternCalloc(static_cast<uint32_t>(count), sizeof(T)));
  *capacity = *block != nullptr ? count : 0;
  return *block != nullptr;
}

}  // namespace

// Makes room for one sentence before anything is written to it. If any allocation fails, all five
// blocks are released, so the record is not left with some blocks large and others absent.
bool ReserveKorSentence(SynthSentence* sentence, int32_t words, int32_t syllables, int32_t text_bytes) {
  SynthSentence& s = *sentence;
  // The jamo and johab blocks have no capacity fields of their own and follow word_capacity. Grow
  // changes these two local copies, and the words block comes last, so word_capacity rises only
  // once the other two have their room.
  int32_t jamo_capacity = s.jamo != nullptr ? s.word_capacity : 0;
  int32_t johab_capacity = jamo_capacity;
  bool ok = words <= s.word_capacity ||
            (Grow(&s.jamo, &jamo_capacity, words) && Grow(&s.johab, &johab_capacity, words) &&
             Grow(&s.words, &s.word_capacity, words));
  ok = ok && Grow(&s.syllables, &s.syllable_capacity, syllables) && Grow(&s.text, &s.text_capacity, text_bytes);
  if (!ok) FreeKorSentenceStorage(sentence);
  return ok;
}

void FreeKorSentenceStorage(void* record) {
  auto& s = *static_cast<SynthSentence*>(record);
  ExternFree(s.words);
  ExternFree(s.jamo);
  ExternFree(s.johab);
  ExternFree(s.syllables);
  ExternFree(s.text);
  s.words = nullptr;
  s.jamo = nullptr;
  s.johab = nullptr;
  s.syllables = nullptr;
  s.text = nullptr;
  // Capacities and counts go to zero with the pointers: the next reservation allocates anew, and a
  // loop over the words finds none.
  s.word_capacity = s.syllable_capacity = s.text_capacity = 0;
  s.word_count = s.syllable_count = s.phrase_count = 0;
}

// The call keeps the language's records as untyped pointers. The casts here and in KorPreprocessor
// hold only if those fields were set to exactly these types; a null call gives null.
SynthSentence* KorSentence(VariableTIB* call) {
  return call != nullptr ? static_cast<SynthSentence*>(call->language_sentence) : nullptr;
}

KortppStruct* KorPreprocessor(VariableTIB* call) {
  return call != nullptr ? static_cast<KortppStruct*>(call->preprocessor) : nullptr;
}

// Codes beyond the table share class 0 with code 0, so a reading code needs no check before it is
// looked up.
uint8_t FlagClass(uint16_t code) { return code < std::size(pcFlagMap) ? pcFlagMap[code] : 0; }

// Takes the record untyped, as the text_preprocessing hook in ExtractOneSentence passes it, and
// hands its url_continues flag on as the argument.
int32_t KorTextPreprocessingEntry(const char* text, void* preprocessor) {
  auto* record = static_cast<KortppStruct*>(preprocessor);
  if (record == nullptr) return 0;
  return KorTPP_TextPreProcessing(text, record, record->url_continues);
}

// Finds the next sentence that has words and returns the text position after it. Text that yields
// no word is stepped over in the loop. Each repeat moves offset forward by at least one byte, so
// the loop ends. At the end of the text end_of_text is set and the position reached is returned.
// The new position is not written to the cursor here, so the caller must take it from the return
// value.
int32_t ExtractOneSentence(FixedTIB* voice, VariableTIB* call) {
  SentenceCursor& cursor = call->cursor;
  if (cursor.text == nullptr) return 0;
  ::SynthSentence& sentence = *call->sentence;
  SynthSentence* korean = KorSentence(call);
  KortppStruct* tpp = KorPreprocessor(call);
  const ProsodyHooks& hooks = CurrentProsodyHooks();
  const int32_t length = cursor.text_length;
  int32_t offset = std::clamp(cursor.text_position, 0, std::max(length, 0));
  sentence.word_count = 0;
  while (true) {
    // Inside the loop, so that each new attempt starts from fresh sentence prosody and not from
    // what a skipped stretch left behind.
    initialize_Sentence_Prosody(&cursor, voice->settings);
    cursor.final_pause = -1;
    if (tpp == nullptr || korean == nullptr || hooks.text_preprocessing == nullptr || offset >= length) {
      cursor.end_of_text = 1;
      return offset;
    }
    // The record is reused from call to call. Clearing both counts means a hook that stops early
    // reads as nothing taken rather than as the previous sentence.
    tpp->url_continues = korean->url_continues;
    tpp->word_count = 0;
    tpp->consumed = 0;
    hooks.text_preprocessing(cursor.text + offset, tpp);
    // The flag for the following sentence is stored apart, because url_continues still describes
    // this one and is read again if the loop repeats.
    korean->next_url_continues = tpp->url_continues;

    const int n = std::clamp(tpp->word_count, 0, kMaxTppWords);
    ReserveSentenceWords(&sentence, n);
    for (int w = 0; w < n; ++w) {
      // The preprocessor counts from the text it was given. With offset 40 a word at 3..6 becomes
      // 43..46 in the whole text.
      sentence.words[w].start = tpp->words[w].start + offset;
      sentence.words[w].end = tpp->words[w].end + offset;
    }
    sentence.word_count = static_cast<uint16_t>(n);
    ResetWordProsody(cursor, &call->word_prosody, n);

    // Held to what is left of the text, so next cannot pass its end.
    const int32_t consumed = std::clamp(tpp->consumed, 0, length - offset);
    if (consumed == 0) {
      // Nothing taken: the preprocessor cannot read this character; the
      // text goes on after it rather than end here.
      sentence.word_count = 0;
      offset = SkipCharacter(cursor.text, offset, length);
      if (offset < 0) {
        cursor.end_of_text = 1;
        return length;
      }
      continue;
    }
    const int32_t next = offset + consumed;
    // Bytes were taken but no word came of them; go on from there rather than return an empty
    // sentence.
    if (n == 0) {
      offset = next;
      continue;
    }
    const CommonTIB* common = voice->common;
    // Must come before TranslateSpans: here the word spans and next are both offsets in the
    // filtered text. Afterwards the spans refer to the client's text and could no longer be
    // compared with next.
    prosody_modify_by_QXML(&cursor, sentence, &call->word_prosody, &call->markup, next);
    TranslateSpans(&sentence, call->filter_maps, length, common != nullptr ? common->highlight_type.load() : uint8_t{0});
    return next;
  }
}

int32_t GetTextFlagWord(const uint16_t* codes, int32_t length) {
  const int32_t c = CommonClass(codes, length);
  // A word of mixed classes has no text class and gets 0. Class 8 is reported as 3, while
  // GetExceptionFlagWord still tells it apart.
  if (c < 0) return 0;
  if (c == 2 || c == 3 || c == 9 || c == 10 || c == 11) return c;
  if (c == 8) return 3;
  return length > 0 && codes[0] == 26 ? 9 : 0;
}

int32_t GetExceptionFlagWord(const uint16_t* codes, int32_t length) {
  // Mixed words come back as -1 and so fall to 0, like the classes that are not exceptions.
  const int32_t b = CommonClass(codes, length);
  return b == 7 || b == 8 || b == 10 ? b : 0;
}

// Derives the class fields of each word from the preprocessor's reading codes. It relies on both
// records holding the same words in the same order, and on tags and morpheme_count being filled,
// so GetPosTagging calls it last.
int32_t GetFlagsSentence(VariableTIB* call) {
  SynthSentence* korean = KorSentence(call);
  KortppStruct* tpp = KorPreprocessor(call);
  if (korean == nullptr || tpp == nullptr) return 1;
  const int n = SentenceWords(*korean);
  for (int w = 0; w < n; ++w) {
    SynthWord& word = korean->words[w];
    const KortppWord& source = tpp->words[w];
    const int32_t length = EvenLength(source);
    int32_t text_class = GetTextFlagWord(source.codes, length);
    const int32_t emotion = w < kWordProsodySlots ? call->word_prosody.emotion[w] : -1;
    // An emotion set by markup overrides the class from the codes. The value 12 is what
    // MirrorSentence later looks for to set the core's emotion mark. Words beyond the prosody
    // slots cannot carry one.
    word.exception_class = static_cast<uint8_t>(emotion >= 0 ? 12 : GetExceptionFlagWord(source.codes, length));
    word.first_code = source.codes[0];
    const auto bytes = static_cast<int32_t>(strnlen(source.text, sizeof source.text));
    // There is one code per text byte, so the last code belongs to the last byte, at the full
    // length rather than the even one. An empty word reads entry 0.
    word.last_code = source.codes[std::max(bytes - 1, 0)];
    if (text_class != 3 && text_class != 9) {
      // A word whose morphemes are all tagged ':' or 'D' is put in class 3 even if its codes said
      // otherwise; one other tag is enough to prevent it. A word without morphemes passes too.
      bool numbers = true;
      for (int m = 0; m < word.morpheme_count; ++m) {
        if (word.tags[m] != ':' && word.tags[m] != 'D') numbers = false;
      }
      if (numbers) text_class = 3;
    }
    word.text_class = static_cast<uint8_t>(text_class);
  }
  return 1;
}

// Builds the Korean sentence from the preprocessor's words in two passes. The first adds up the
// space needed, the second fills it. Reserving in between keeps the pointers stored in the words
// valid, since no block moves during the second pass. A result of 0 means the sentence is not fit
// for use, even if some words were already written.
int32_t GetPosTagging(VariableTIB* call, FixedTIB* /*voice*/) {
  SynthSentence* korean = KorSentence(call);
  KortppStruct* tpp = KorPreprocessor(call);
  if (korean == nullptr || tpp == nullptr) return 0;
  const ::SynthSentence& core = *call->sentence;
  // Each word is read from both the preprocessor's list and the core's, so the shorter one sets
  // the count.
  const int n = std::min<int>(std::clamp(tpp->word_count, 0, kMaxTppWords), SentenceWordCount(core));
  korean->word_count = 0;
  korean->phrase_count = 0;
  int32_t all_syllables = 0;
  int32_t text_bytes = 0;
  for (int w = 0; w < n; ++w) {
    all_syllables += WordSyllables(tpp->words[w]);
    text_bytes += WordTextBytes(tpp->words[w]);
  }
  if (!ReserveKorSentence(korean, n, std::min(all_syllables, kMaxSentenceSyllables), text_bytes)) return 0;
  korean->word_count = static_cast<uint16_t>(n);
  int s = 0;
  int32_t text_used = 0;
  for (int w = 0; w < n; ++w) {
    SynthWord& word = korean->words[w];
    const KortppWord& source = tpp->words[w];
    // The block may still hold words of an earlier sentence, so each record is cleared before it
    // is filled.
    word = SynthWord{};
    word.start = core.words[w].start;
    word.end = core.words[w].end;
    word.text = KeepText(*korean, &text_used, source.text, sizeof source.text);
    const int32_t syllables = WordSyllables(source);
    std::memcpy(korean->jamo[w], source.jamo, static_cast<size_t>(3 * syllables));
    korean->jamo[w][3 * syllables] = '\0';
    // Johab is rebuilt from the jamo just copied, not taken from the source, so that jamo, johab
    // and pronunciation cover the same syllables even when the word was cut short.
    const int32_t johab_bytes = ReconSyl(korean->jamo[w], 3 * syllables, korean->johab[w]);
    korean->johab[w][johab_bytes] = '\0';
    word.jamo = korean->jamo[w];
    word.johab = korean->johab[w];
    KorTPP_Johab2Wan(word.johab, word.pronunciation, johab_bytes);
    word.syllable_count = static_cast<uint8_t>(syllables);
    word.morpheme_count = static_cast<uint8_t>(std::clamp(source.morpheme_count, 0, kMaxWordMorphemes));
    for (int m = 0; m < word.morpheme_count; ++m) {
      word.morphemes[m] = KeepText(*korean, &text_used, source.morphemes[m], sizeof source.morphemes[m]);
      word.tags[m] = source.tags[m];
    }
    // A word of no syllable has nothing to speak.
    if (syllables == 0 || s + syllables > kMaxSentenceSyllables) return 0;
    // Syllables of successive words lie next to each other in one block. MirrorSentence depends on
    // this when it walks them with a single index.
    word.syllables = &korean->syllables[s];
    int32_t flags = 0;
    // Flag k - 1 tells whether a boundary lies before syllable k, and the last syllable gets '0'.
    // Three syllables with boundary[1] = '0' and boundary[2] = '1' give "010".
    for (int32_t k = 1; k < syllables; ++k) word.compound_flags[flags++] = source.boundary[k] == '1' ? '1' : '0';
    word.compound_flags[flags++] = '0';
    word.compound_flags[flags] = '\0';
    int32_t phones = 0;
    for (int32_t k = 0; k < syllables; ++k) {
      SynthSyllable& syllable = korean->syllables[s + k];
      syllable = SynthSyllable{};
      const auto* triple = reinterpret_cast<const uint8_t*>(word.jamo + 3 * k);
      syllable.initial = ConvertPhonemeCode(triple[0], 0);
      syllable.vowel = ConvertPhonemeCode(triple[1], 1);
      syllable.final = ConvertPhonemeCode(triple[2], 2);
      // A converted code of 0 means that the part is absent and makes no phone: a syllable with no
      // initial but a vowel and a final counts 2.
      syllable.phone_count = static_cast<uint8_t>((syllable.initial != 0) + (syllable.vowel != 0) + (syllable.final != 0));
      phones += syllable.phone_count;
    }
    // Syllables alone are not enough: a word whose jamo all convert to 0 would have nothing to
    // speak, and the sentence is refused.
    if (phones == 0) return 0;
    word.phone_count = static_cast<uint8_t>(phones);
    s += syllables;
  }
  korean->syllable_count = static_cast<uint16_t>(s);
  GetFlagsSentence(call);
  return 1;
}

// Gives the pause before word w in samples and stores it in the work record too. Markup comes
// first, then the rule for the first word, then the break code of the word before. w may equal the
// word count, which asks for the pause after the last word. Without a sentence the word count is
// 0, so the branch that reads the previous word is not entered.
int32_t GetWordPause(SynthesisWork* wave, SentenceCursor* cursor, const ::SynthSentence* sentence, int32_t w,
                     const VoiceSettings* voice) {
  if (wave == nullptr || cursor == nullptr) return 0;
  const int32_t words = sentence != nullptr ? SentenceWordCount(*sentence) : 0;
  const int32_t markup =
      sentence != nullptr && sentence->pause != nullptr && w >= 0 && w < kWordProsodySlots ? sentence->pause[w] : -1;
  int32_t result = 0;
  // Markup of 0 is a real request for no pause; a negative value means there is none.
  if (markup >= 0) {
    // The first sentence's mark is used up here as well, otherwise a later sentence without markup
    // would lose its gap. For a pause before any speech the last word becomes an empty span at the
    // start of word 0.
    if (w == 0 && cursor->first_sentence != 0) {
      if (markup > 0 && words > 0) {
        wave->last_word_start = sentence->words[0].start;
        wave->last_word_end = sentence->words[0].start;
      }
      cursor->first_sentence = 0;
    }
    // Multiplied in 64 bits and capped, as large markup would overflow 32 bits. 250 ms gives 4000
    // samples.
    result = static_cast<int32_t>(std::min<int64_t>(int64_t{markup} * kSamplesPerMs, INT32_MAX));
  } else if (w == 0) {
    // Nothing precedes the first sentence, so it starts without a gap; each later one is set off
    // from the sentence before.
    if (cursor->first_sentence != 0) {
      cursor->first_sentence = 0;
    } else {
      result = kSentenceGap;
    }
  } else if (w > 0 && w <= words) {
    // The symbol is the break code that MirrorSentence copied from the Korean word. Codes not
    // listed here give no pause.
    switch (sentence->words[w - 1].symbol) {
      case kBreakSentenceEnd:
      case kBreakQuestion:
        result = kSentenceGap;
        break;
      case kBreakMajor:
        result = voice != nullptr ? static_cast<int32_t>(std::clamp<int64_t>(int64_t{voice->comma_pause} * kSamplesPerMs,
                                                                              0, INT32_MAX))
                                  : kDefaultCommaPause;
        break;
      case kBreakException:
        result = kExceptionPause;
        break;
      default:
        break;
    }
  }
  wave->word_pause = result;
  return result;
}

// Copies the finished Korean sentence into the core's record. Names with a leading :: are the
// core's types, the plain ones the Korean types of the same name. It runs after the break codes,
// phrases, pitch and durations are set, since later changes to the Korean record do not reach the
// counts and codes copied here.
void MirrorSentence(const SynthSentence& korean, ::SynthSentence* core) {
  const int n = SentenceWords(korean);
  core->word_count = static_cast<uint16_t>(n);
  core->syllable_count = korean.syllable_count;
  // Room for the words and their syllables, and for where the phrases start.
  const int phrases = std::min<int>(korean.phrase_count, kMaxSentencePhrases);
  int word_syllables = 0;
  int phrase_syllables = 0;
  int phrase_words = 0;
  for (int w = 0; w < n; ++w) word_syllables += korean.words[w].syllable_count;
  for (int p = 0; p < phrases; ++p) {
    phrase_syllables += korean.phrases[p].syllable_count;
    // A phrase points at its first word by index, so there must be room up to that index even if
    // it lies beyond the word count.
    phrase_words = std::max(phrase_words, korean.phrases[p].first_word + 1);
  }
  ReserveSentenceWords(core, std::max(n, phrase_words));
  // Words and phrases each add up their own syllables to find their start, so the larger sum
  // decides. The extra record keeps a start at the very end inside the block.
  ReserveSentenceSyllables(core, std::max(word_syllables, phrase_syllables) + 1);
  int s = 0;
  for (int w = 0; w < n; ++w) {
    const SynthWord& from = korean.words[w];
    ::SynthWord& to = core->words[w];
    to.start = from.start;
    to.end = from.end;
    to.syllable_count = from.syllable_count;
    to.phone_count = static_cast<uint8_t>(WordPhones(from));
    to.syllables = &core->syllables[s];
    to.emotion_mark = from.exception_class == 12 ? kWordEmotionMark : 0;
    to.symbol = from.break_code;
    to.text = from.text;
    int phone = 0;
    for (int k = 0; k < from.syllable_count && s < kMaxSentenceSyllables; ++k, ++s) {
      const SynthSyllable& syllable = korean.syllables[s];
      ::SynthSyllable& out = core->syllables[s];
      out = ::SynthSyllable{};
      // Counted from the start of the word, not of the sentence: syllables of 2 and 3 phones start
      // at 0 and 2.
      out.first_phone = static_cast<uint8_t>(phone);
      out.phone_count = syllable.phone_count;
      for (int i = 0; i < kF0Points; ++i) out.pitch_points[i] = static_cast<uint16_t>(syllable.f0[i]);
      phone += syllable.phone_count;
    }
    // Runs over every slot, not just the phones in use, so that no duration from an earlier
    // sentence remains behind the last phone.
    for (int p = 0; p < kMaxWordPhones; ++p) {
      to.durations[p] = p < to.phone_count ? from.durations[p] : 0;
      to.context[p] = from.context[p];
      to.link_counts[p] = from.joint_marks[p];
      to.phones[p] = from.context[p].C;
    }
  }
  core->phrase_count = static_cast<uint16_t>(phrases);
  int first_syllable = 0;
  for (int p = 0; p < phrases; ++p) {
    const SynthPhrase& from = korean.phrases[p];
    ::SynthPhrase& to = core->phrases[p];
    to.first_word = from.first_word;
    to.word_count = from.word_count;
    to.syllable_count = from.syllable_count;
    to.words = &core->words[std::min<int>(from.first_word, kMaxSentenceWords - 1)];
    // The start is the sum of the syllables of the phrases before: after a phrase of 4 syllables
    // the next starts at index 4.
    to.syllables = &core->syllables[std::min(first_syllable, kMaxSentenceSyllables - 1)];
    first_syllable += from.syllable_count;
  }
  // The last word's break code alone decides the type. A question that was given another code is
  // passed on as a statement, and so is an empty sentence.
  core->type = n > 0 && korean.words[n - 1].break_code == kBreakQuestion ? kSentenceYesNoQuestion : kSentenceStatement;
}

// Report mode 2 prints here, before tagging, and only if a sentence was found; at the end of the
// text there is none to report.
int32_t ExtractSentenceStage(FixedTIB* voice, VariableTIB* call) {
  const int32_t position = ExtractOneSentence(voice, call);
  if (position >= 0 && call->cursor.end_of_text == 0 && call->report_mode == 2) {
    Print_Preprocess_SentenceEOS(voice, call);
  }
  return position;
}

int32_t TagSentenceStage(FixedTIB* voice, VariableTIB* call) {
  // A sentence that could not be built stops here, so the morpheme report of mode 1 is printed
  // only from complete words.
  if (GetPosTagging(call, voice) == 0) return 0;
  if (call->report_mode == 1) Print_Preprocess_Morph(voice, call);
  return 1;
}

// Modes 1 and 2 print in the earlier stages and fall to the default here, as unknown modes do.
// Printing does not affect the outcome: the stage returns 1 in each case.
int32_t PrintReportsStage(FixedTIB* voice, VariableTIB* call) {
  switch (call->report_mode) {
    case 3:
    case 4:
    case 8:
      Print_Preprocess_Phone_Info(voice, call);
      break;
    case 5:
      Print_Preprocess_Transcription(voice, call);
      break;
    case 6:
    case 7:
      Print_Preprocess_AnalysisLog(voice, call);
      break;
    default:
      break;
  }
  return 1;
}

// Hands the result to the core; GetWordPause and whatever else reads the core's record sees this
// sentence's break codes only after this stage.
int32_t FinishSentenceStage(FixedTIB* /*voice*/, VariableTIB* call) {
  const SynthSentence* korean = KorSentence(call);
  if (korean == nullptr) return 0;
  MirrorSentence(*korean, call->sentence);
  return 1;
}

}  // namespace qx::kor
