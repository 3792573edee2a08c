// The Korean analysis logs.
#include "lang/kor/analysis_logs.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/runtime/file_layer.h"
#include "lang/kor/analysis/hangul_code.h"
#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/front_end.h"
#include "lang/kor/phone_codes.h"

namespace qx::kor {

namespace {

// Counted in bytes of the client's text, so a two-byte Hangul syllable uses two. The sentence
// report cuts its text to this length, while the phone information refuses a sentence that reaches
// it.
constexpr int32_t kSentenceTextLimit = 4999;
constexpr size_t kPhoneInfoTextLimit = 300;

// The log file of the reports other than the phone information of level 4.
TtsFile* LogFile(VariableTIB* call) { return call->analysis_file; }

// TagIndex gives a negative index for a tag outside the table; such a tag prints as a question
// mark, so posTags is never indexed with it.
std::string_view TagName(char tag) {
  const int index = TagIndex(tag);
  return index >= 0 ? posTags[static_cast<size_t>(index)] : std::string_view("?");
}

// The client's text the words' positions point into.
std::string_view SourceText(const VariableTIB* call) {
  return call->source_text != nullptr ? std::string_view(call->source_text) : std::string_view();
}

// A word position as a byte offset of the client's text.
int32_t ByteOffset(const VariableTIB* call, std::string_view text, int32_t position) {
  const CommonTIB* common = TIB_Mcommon;
  // Positions count characters only when highlight_type is 1; otherwise they are already byte
  // offsets and pass through unchanged.
  if (common == nullptr || common->highlight_type != 1) return position;
  int32_t character = 0;
  for (size_t i = 0; i < text.size(); ++character) {
    if (character == position) return static_cast<int32_t>(i);
    // A byte with the high bit set takes the next byte with it as one character. In "가 a" (B0 A1
    // 20 61) position 2 gives offset 3: two bytes for 가 and one for the space. A lone high byte at
    // the very end counts as one character.
    i += (static_cast<uint8_t>(text[i]) & 0x80) != 0 && i + 1 < text.size() ? 2 : 1;
  }
  (void)call;
  // A position at or past the last character maps to the end of the text.
  return static_cast<int32_t>(text.size());
}

// The client's text from the first word's start through `end_extra` bytes
// past the last word's end, kept inside the text.
std::string SentenceText(const VariableTIB* call, int32_t first_start, int32_t last_end, int32_t end_extra) {
  const std::string_view text = SourceText(call);
  if (text.empty()) return {};
  const int32_t size = static_cast<int32_t>(text.size());
  const int32_t from = std::clamp(ByteOffset(call, text, first_start), 0, size);
  // The lower bound is `from`, so the length below cannot be negative even when the last word ends
  // before the first one starts. With a 10-byte text, an end of 10 and one extra byte, 11 is
  // clamped back to 10.
  const int32_t to = std::clamp(ByteOffset(call, text, last_end) + end_extra, from, size);
  return std::string(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

bool IsHangulSyllable(uint8_t lead, uint8_t trail) {
  const uint16_t johab = Cp949ToJohab(static_cast<uint16_t>(lead << 8 | trail));
  // A Johab code has its top bit set and then three five-bit fields: initial, medial and final.
  // Medial 2 and initial 1 are the fill codes for an absent letter, so a lone consonant or vowel
  // is refused and only a full syllable passes.
  return (johab & 0x8000) != 0 && (johab >> 5 & 31) != 2 && (johab >> 10 & 31) != 1;
}

bool IsLogPunctuation(char c) { return c == ',' || c == '.' || c == '?' || c == '%' || c == '-' || c == '$'; }

// The sentence text the phone information shows, or false when it holds a
// character it does not take.
bool PhoneInfoText(const VariableTIB* call, const SynthSentence& sentence, std::string* out) {
  // `out` is written only on success. The check for zero words must come before words[0] and
  // words[n - 1] are read.
  const int n = SentenceWords(sentence);
  if (n == 0) return false;
  std::string text = SentenceText(call, sentence.words[0].start, sentence.words[n - 1].end, 1);
  size_t begin = 0;
  while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\n' || text[begin] == '\r')) {
    ++begin;
  }
  text.erase(0, begin);
  if (text.size() > kSentenceTextLimit - 1) return false;
  char previous = '\0';
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if ((byte & 0x80) != 0) {
      if (i + 1 >= text.size() || !IsHangulSyllable(byte, static_cast<uint8_t>(text[i + 1]))) return false;
      // A syllable clears `previous`, so marks on either side of it do not count as neighbours.
      previous = '\0';
      i += 2;
      continue;
    }
    const char c = text[i];
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum && c != ' ' && !IsLogPunctuation(c)) return false;
    // Two spaces or two marks in a row refuse the sentence: "1,.2" fails, but "1, 2" passes
    // because a mark and a space may meet.
    if ((c == ' ' && previous == ' ') || (IsLogPunctuation(c) && IsLogPunctuation(previous))) return false;
    previous = alnum ? '\0' : c;
    ++i;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // Measured after the trailing spaces are gone, and in bytes: 300 bytes hold at most 150
  // syllables.
  if (text.size() > kPhoneInfoTextLimit) return false;
  *out = text;
  return true;
}

// The file of a phone-information line.
TtsFile* PhoneInfoFile(VariableTIB* call, const SynthSentence& sentence, std::string_view text) {
  // Mode 4 sorts sentences into four files: 3 for a question mark, 0 for a final ending written 다
  // with a period, 1 for the other final endings, 2 for the rest. The question mark is tested
  // first, so it wins over the ending. The sentence must have at least one word, which
  // PhoneInfoText has already checked.
  if (call->report_mode != 4) return LogFile(call);
  if (!text.empty() && text.back() == '?') return call->report_files[3];
  const int n = SentenceWords(sentence);
  const SynthWord& last = sentence.words[n - 1];
  const char tag = last.morpheme_count > 0 ? last.tags[last.morpheme_count - 1] : '\0';
  if (tag == Tag("it") || tag == Tag("ef")) {
    const std::string_view word = last.text != nullptr ? last.text : "";
    constexpr std::string_view kDa = "\xB4\xD9.";  // 다.
    return call->report_files[word.size() >= kDa.size() && word.substr(word.size() - kDa.size()) == kDa ? 0 : 1];
  }
  return call->report_files[2];
}

// Level 8: the last noun of the sentence with the text before it.
void PrintNounList(TtsFile* file, VariableTIB* call, const SynthSentence& sentence, const std::string& text) {
  const int n = SentenceWords(sentence);
  // Searches backwards for a word whose first morpheme is a noun, and prints only that one. Words
  // that merely contain a noun later on are passed over.
  for (int w = n - 1; w >= 0; --w) {
    const SynthWord& word = sentence.words[w];
    if (word.morpheme_count == 0) continue;
    const char first = word.tags[0];
    if (first != Tag("nc") && first != Tag("na") && first != Tag("ns") && first != Tag("nr")) continue;
    std::string noun = word.morphemes[0] != nullptr ? word.morphemes[0] : "";
    for (int m = 1; m < word.morpheme_count; ++m) {
      const char tag = word.tags[m];
      // Joins the morphemes that follow as long as their tags lie in the range nc to nn, which
      // relies on the order of the tag codes. The first particle or ending stops it, so the noun
      // prints bare.
      if (!(tag >= Tag("nc") && tag <= Tag("nn"))) break;
      noun += word.morphemes[m] != nullptr ? word.morphemes[m] : "";
    }
    noun += '.';
    // The text before the word: from the last comma before it in a long
    // sentence, else from the sentence's start.
    int from = 0;
    // With 16 words, the noun at index 15 and a comma closing word 9, `from` becomes 10 and words
    // 10 to 14 are printed before the noun.
    if (n > 14) {
      for (int k = w - 1; k >= 0; --k) {
        const std::string_view t = sentence.words[k].text != nullptr ? sentence.words[k].text : "";
        if (!t.empty() && t.back() == ',') {
          from = k + 1;
          break;
        }
      }
    }
    std::string span;
    // Nothing stands before the noun when it is the first word or directly follows the comma; the
    // test also keeps w - 1 from going below zero.
    if (from < w) span = SentenceText(call, sentence.words[from].start, sentence.words[w - 1].end, 1);
    if (span.empty()) {
      ASCII_fprintf(file, "%s\n", noun.c_str());
    } else {
      ASCII_fprintf(file, "%s %s\n", span.c_str(), noun.c_str());
    }
    ASCII_fprintf(file, "\n");
    return;
  }
  // Reached only when no word starts with a noun: the whole sentence is printed instead.
  ASCII_fprintf(file, "%s\n", text.c_str());
  ASCII_fprintf(file, "\n");
}

}  // namespace

// One line per word: its text, the number of morphemes and their tag names. Without a sentence or
// a log file it writes nothing and still returns 1.
int32_t Print_Preprocess_Morph(FixedTIB* /*voice*/, VariableTIB* call) {
  const SynthSentence* sentence = KorSentence(call);
  TtsFile* file = LogFile(call);
  if (sentence == nullptr || file == nullptr) return 1;
  for (int w = 0; w < SentenceWords(*sentence); ++w) {
    const SynthWord& word = sentence->words[w];
    ASCII_fprintf(file, "%s %d ", word.text != nullptr ? word.text : "", word.morpheme_count);
    for (int m = 0; m < word.morpheme_count; ++m) ASCII_fprintf(file, "%s ", std::string(TagName(word.tags[m])).c_str());
    ASCII_fprintf(file, "\n");
  }
  return 1;
}

int32_t Print_Preprocess_SentenceEOS(FixedTIB* /*voice*/, VariableTIB* call) {
  TtsFile* file = LogFile(call);
  // Reads the core sentence directly instead of through KorSentence, so call->sentence must be set
  // before the call.
  const ::SynthSentence& core = *call->sentence;
  const int n = SentenceWordCount(core);
  if (file == nullptr || n == 0) return 1;
  std::string text = SentenceText(call, core.words[0].start, core.words[n - 1].end, 1);
  if (text.size() > kSentenceTextLimit) text.resize(kSentenceTextLimit);
  ASCII_fprintf(file, "%s\n", text.c_str());
  return 1;
}

int32_t Print_Preprocess_Transcription(FixedTIB* /*voice*/, VariableTIB* call) {
  const SynthSentence* sentence = KorSentence(call);
  TtsFile* file = LogFile(call);
  if (sentence == nullptr || file == nullptr) return 1;
  const int n = SentenceWords(*sentence);
  for (int w = 0; w < n; ++w) {
    const SynthWord& word = sentence->words[w];
    std::string pronunciation;
    const std::string_view cp949 = word.pronunciation;
    // The pronunciation holds two bytes per syllable, and the second bound stops the loop if it is
    // shorter than syllable_count says. Flag k puts a hyphen after syllable k, never after the
    // last: three syllables with flags 010 print as two, a hyphen, then one.
    for (int k = 0; k < word.syllable_count && 2 * static_cast<size_t>(k) + 1 < cp949.size(); ++k) {
      pronunciation += cp949.substr(2 * static_cast<size_t>(k), 2);
      if (k + 1 < word.syllable_count && word.compound_flags[k] == '1') pronunciation += '-';
    }
    const char last_tag = word.morpheme_count > 0 ? word.tags[word.morpheme_count - 1] : '\0';
    char separator = ' ';
    // The missing break is tested first, so a word joined to the next prints '=' even at the
    // sentence's end. The closing marks need both the last word and a final tag of se or sq; other
    // words get a space.
    if (word.break_code == kBreakNone) {
      separator = '=';
    } else if (w == n - 1 && (last_tag == Tag("se") || last_tag == Tag("sq"))) {
      separator = word.break_code == kBreakQuestion ? '?' : word.break_code == kBreakNoEnding ? '%' : '.';
    }
    ASCII_fprintf(file, "%s%c", pronunciation.c_str(), separator);
  }
  ASCII_fprintf(file, "\n");
  return 1;
}

int32_t Print_Preprocess_AnalysisLog(FixedTIB* /*voice*/, VariableTIB* call) {
  const SynthSentence* sentence = KorSentence(call);
  TtsFile* file = LogFile(call);
  if (sentence == nullptr || file == nullptr) return 1;
  if (call->report_mode == 7) ASCII_fprintf(file, "%s\n", call->cursor.text != nullptr ? call->cursor.text : "");
  for (int w = 0; w < SentenceWords(*sentence); ++w) {
    const SynthWord& word = sentence->words[w];
    // Level 3 stands for every break code the switch does not name.
    int level = 3;
    switch (word.break_code) {
      case kBreakMajor: level = 2; break;
      case kBreakMinor: level = 1; break;
      case kBreakNone: level = 0; break;
      case kBreakQuestion: level = 4; break;
      case kBreakException: level = 5; break;
      default: break;
    }
    ASCII_fprintf(file, "%s(%d) [%s] %s (%d %d)\n", word.text != nullptr ? word.text : "", level, word.pronunciation,
                  word.compound_flags, word.start, word.end);
    for (int m = 0; m < word.morpheme_count; ++m) {
      const std::string tag(TagName(word.tags[m]));
      ASCII_fprintf(file, "%s/%s%s", word.morphemes[m] != nullptr ? word.morphemes[m] : "", tag.c_str(),
                    m + 1 < word.morpheme_count ? "+" : "");
    }
    ASCII_fprintf(file, "\n");
  }
  return 1;
}

int32_t Print_Preprocess_Phone_Info(FixedTIB* /*voice*/, VariableTIB* call) {
  const SynthSentence* sentence = KorSentence(call);
  if (sentence == nullptr) return 0;
  std::string text;
  // This check comes before the file is chosen because PhoneInfoFile reads the last word. The
  // function returns 0 when it writes nothing, unlike the other reports here, which return 1 in
  // that case.
  if (!PhoneInfoText(call, *sentence, &text)) return 0;
  TtsFile* file = PhoneInfoFile(call, *sentence, text);
  if (file == nullptr) return 0;
  const int n = SentenceWords(*sentence);
  if (call->report_mode == 8) {
    PrintNounList(file, call, *sentence, text);
    return 1;
  }
  int phones = 0;
  for (int w = 0; w < n; ++w) phones += WordPhones(sentence->words[w]);
  ASCII_fprintf(file, "%s\n", text.c_str());
  // The sum takes the phones, the opening silence and one closing code per word: two words of 5
  // and 4 phones give 9 + 1 + 2 = 12.
  ASCII_fprintf(file, "%d :", phones + 1 + n);
  ASCII_fprintf(file, " %d", kSilence);
  for (int w = 0; w < n; ++w) {
    const SynthWord& word = sentence->words[w];
    const int count = WordPhones(word);
    for (int i = 0; i < count; ++i) {
      const PhoneContextEntry& context = word.context[i];
      ASCII_fprintf(file, " %d", kKorPhones.pcPhone[context.C]);
      // A phone closes its syllable when it is not an initial and the next phone is not a final. A
      // break code goes in there only inside the word and only if the low three bits of the
      // position equal 1.
      const bool inner_edge = i + 1 < count && !IsInitialCode(context.C) && !IsFinalCode(word.context[i + 1].C) &&
                              (context.position & 7) == 1;
      if (inner_edge) ASCII_fprintf(file, " %d", kBreakNone);
    }
    // A question is read from the right context of the word's last phone, not from break_code, and
    // prints as 100. A word without phones falls back to its break code.
    const bool question = count > 0 && word.context[count - 1].R == kBreakQuestion;
    ASCII_fprintf(file, " %d", question ? 100 : word.break_code);
  }
  ASCII_fprintf(file, "\n");
  return 1;
}

}  // namespace qx::kor
