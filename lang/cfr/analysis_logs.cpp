// The French analysis logs.
#include "lang/cfr/analysis_logs.h"

#include <algorithm>
#include <string>

#include "core/prosody/analysis_dumps.h"
#include "core/runtime/file_layer.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/sentence.h"

namespace qx::cfr {

namespace {

// Writes one prepared sentence to the call's report files, as a log for reading or as numeric
// codes. PrintReports picks the writer from the report mode, and each writer walks the sentence's
// words and their phones without changing them. The word symbols, link marks, contexts and
// syllable spans must therefore be filled before it runs. The phone information also needs the
// French sentence record and the text cursor, which give the span of text to print.
constexpr int32_t kMaxSentenceText = 4999;
constexpr int kQuestionEndCode = kSymbolQuestionEnd;

const char* NameOf(uint8_t code) {
  // The code goes through the stress table first, and a result beyond the name table gives an
  // empty name, so the table is not read out of range.
  const uint8_t printed = pcStressedPhone[code];
  return printed < kPhonemeStrCount ? pcPhonemeStr[printed] : "";
}

int BreakLevel(uint8_t symbol) {
  switch (symbol) {
    case kSymbolNoBreak: return 0;
    case kSymbolMinorBreak: return 1;
    case kSymbolComma: return 2;
    case kSymbolQuestionEnd: return 4;
    // Sentence end, exclamation and any symbol not listed share level 3.
    default: return 3;
  }
}

}  // namespace

int32_t Print_Preprocess_Transcription(FixedTIB* /*voice*/, VariableTIB* call) {
  TtsFile* file = call->analysis_file;
  const SynthSentence& sentence = *call->sentence;
  const int n = SentenceWordCount(sentence);
  for (int w = 0; w < n; ++w) {
    const SynthWord& word = sentence.words[w];
    if (w > 0) ASCII_fprintf(file, "- ");
    for (int i = 0; i < WordPhoneCount(word); ++i) {
      ASCII_fprintf(file, "%s ", NameOf(word.phones[i]));
      if (word.link_marks[i] == kLinkWordBreak) ASCII_fprintf(file, "- ");
    }
  }
  if (n > 0) {
    const uint16_t last = sentence.words[n - 1].boundary;
    // The boundary is read here, not the symbol: Predict_BreakIndex gives a question that is not
    // yes/no the sentence-end symbol but leaves its boundary alone.
    if (last == kBoundaryPeriod) ASCII_fprintf(file, ". ");
    if (last == kBoundaryQuestion) ASCII_fprintf(file, "? ");
  }
  ASCII_fprintf(file, "\n");
  return 1;
}

int32_t Print_Preprocess_Phone_Info(FixedTIB* /*voice*/, VariableTIB* call) {
  const SynthSentence& sentence = *call->sentence;
  const CfrSentence* french = CfrSentenceOf(call);
  const int n = SentenceWordCount(sentence);
  // Having nothing to print counts as success; 0 is kept for a text that is too long.
  if (n == 0 || french == nullptr || call->cursor.text == nullptr) return 1;
  const int32_t length = call->cursor.text_length;
  const int32_t start = std::clamp(french->text_start, 0, length);
  // The position is inclusive. The lower bound start - 1 makes an empty text when the cursor
  // stands before the start: with start 10 and length 10, last is 9 and the size is 0.
  const int32_t last = std::clamp(call->cursor.text_position, start - 1, length - 1);
  if (last - start + 1 > kMaxSentenceText) return 0;
  const std::string text(call->cursor.text + start, static_cast<size_t>(last - start + 1));

  const SynthWord& final_word = sentence.words[n - 1];
  const int final_phones = WordPhoneCount(final_word);
  // The last phone's right context decides, so a final word without phones counts as a statement.
  const bool question = final_phones > 0 && final_word.context[final_phones - 1].R == kQuestionEndCode;
  TtsFile* file = call->analysis_file;
  if (call->report_mode == kReportFourFiles) file = call->report_files[question ? 3 : 0];

  int total = 0;
  for (int w = 0; w < n; ++w) total += WordPhoneCount(sentence.words[w]);
  ASCII_fprintf(file, "%s\n", text.c_str());
  // Counts the opening code, every phone and one boundary per word: two words of 3 and 2 phones
  // give 2 + 5 + 1 = 8.
  ASCII_fprintf(file, "%d :", n + total + 1);
  ASCII_fprintf(file, " %d", static_cast<int>(kSymbolSentenceEnd));
  for (int w = 0; w < n; ++w) {
    const SynthWord& word = sentence.words[w];
    const int count = WordPhoneCount(word);
    for (int i = 0; i < count; ++i) {
      ASCII_fprintf(file, " %d", static_cast<int>(word.phones[i]));
      // Only the units digit of the link count matters, so 1, 11 and 21 all qualify; the last
      // phone is left to the word's boundary code.
      if (i + 1 < count && word.link_counts[i] % 10 == 1) ASCII_fprintf(file, " %d", static_cast<int>(kSymbolNoBreak));
    }
    const bool ends_question = count > 0 && word.context[count - 1].R == kQuestionEndCode;
    ASCII_fprintf(file, " %d", ends_question ? kQuestionEndCode : static_cast<int>(word.symbol));
  }
  ASCII_fprintf(file, "\n");
  return 1;
}

int32_t Print_Preprocess_AnalysisLog(FixedTIB* /*voice*/, VariableTIB* call) {
  TtsFile* file = call->analysis_file;
  const SynthSentence& sentence = *call->sentence;
  const CfrSentence* french = CfrSentenceOf(call);
  if (call->report_mode == kReportAnalysisLogWithText) {
    ASCII_fprintf(file, "\n%s\n", call->cursor.text != nullptr ? call->cursor.text : "");
  }
  const int n = SentenceWordCount(sentence);
  for (int w = 0; w < n; ++w) {
    const SynthWord& word = sentence.words[w];
    ASCII_fprintf(file, "%s(%d) [ ", word.text != nullptr ? word.text : "", BreakLevel(word.symbol));
    const int count = WordPhoneCount(word);
    for (int s = 0; s < word.syllable_count && word.syllables != nullptr; ++s) {
      const SynthSyllable& syllable = word.syllables[s];
      const int begin = std::min<int>(syllable.first_phone, count);
      // Spans are cut to the word's phones: with 5 phones, a syllable of 3 starting at 4 prints
      // only phone 4.
      const int end = std::min<int>(begin + syllable.phone_count, count);
      for (int i = begin; i < end; ++i) {
        ASCII_fprintf(file, "%s ", NameOf(word.phones[i]));
        if (word.link_marks[i] == kLinkWordBreak) ASCII_fprintf(file, "# ");
      }
    }
    char letters[6] = {};
    // The French records share the sentence's word index, which RemoveWord keeps by shifting both
    // arrays together.
    GetPronTypeString(french != nullptr ? french->words[w].pron_source : uint16_t{0}, letters);
    ASCII_fprintf(file, "] (%s)  ", letters);
    ASCII_fprintf(file, " (%d %d)\n", word.start, word.end);
  }
  return 1;
}

int32_t PrintReports(FixedTIB* voice, VariableTIB* call) {
  switch (call->report_mode) {
    case kReportPhoneInfo:
    case kReportFourFiles:
      Print_Preprocess_Phone_Info(voice, call);
      break;
    case kReportTranscription:
      Print_Preprocess_Transcription(voice, call);
      break;
    case kReportAnalysisLog:
    case kReportAnalysisLogWithText:
      Print_Preprocess_AnalysisLog(voice, call);
      break;
    default:
      break;
  }
  // The writers' results are dropped, so a sentence too long to log still returns 1.
  return 1;
}

}  // namespace qx::cfr
