/*
 * Writes the finished analysis of one sentence to a report file, in one of five text layouts. The
 * printers walk the words in order and only read the sentence. Phone names and numeric codes come
 * from the current language's tables; where those are absent, names print empty and codes fall
 * back to zero or to fixed defaults. The phone-information report reads the phone context of each
 * word, so that has to be built before it runs. Text taken from the client's string is cut by the
 * positions held in the words and clamped to the string.
 */
#include "core/prosody/analysis_dumps.h"

#include <algorithm>
#include <string>

#include "core/prosody/front_end.h"
#include "core/prosody/prosody_language.h"
#include "core/runtime/language.h"
#include "core/unitdb/phone_tables.h"

namespace {

// Codes the phone-information report prints around the phones: the printed
// codes of the sentence-end symbol (first), of the no-break symbol (after a
// phone that closes a syllable) and of the question-end symbol (US English
// 90, 92 and 94).
struct ReportCodes {
  // These defaults are what PhoneInfoCodes returns when the tables or the language are absent, so
  // the report keeps its shape.
  int sentence_start = 90;
  int syllable_mark = 92;
  int question_end = 94;
};

ReportCodes PhoneInfoCodes(const qx::PhoneTables* tables) {
  const qx::ProsodyLanguage* language = qx::CurrentProsody();
  if (tables == nullptr || language == nullptr) return {};
  return {tables->pcStressedPhone[language->symbols.sentence_end], tables->pcStressedPhone[language->symbols.none],
          tables->pcStressedPhone[language->symbols.question]};
}

const qx::PhoneTables* Tables() { return qx::CurrentLanguage().phone_tables; }

// Turns a missing table or a missing name into the empty text, because the result goes straight to
// a %s conversion. The caller's space after the name is still printed.
const char* PhoneName(const qx::PhoneTables* tables, uint8_t code) {
  if (tables == nullptr) return "";
  const char* name = tables->pcPhonemeStr[code];
  return name != nullptr ? name : "";
}

// The bytes of `text` from `first` up to (not including) `last`, both kept
// inside the text.
std::string_view Slice(std::string_view text, int64_t first, int64_t last) {
  const int64_t size = static_cast<int64_t>(text.size());
  first = std::clamp<int64_t>(first, 0, size);
  // The lower limit here is the clamped first, so a reversed range gives an empty slice instead of
  // a negative length: with 10 bytes, first 4 and last 2, last becomes 4.
  last = std::clamp<int64_t>(last, first, size);
  return text.substr(static_cast<size_t>(first), static_cast<size_t>(last - first));
}

// A position code ending in the digit 1 marks a phone that closes a syllable
// inside its word.
bool IsWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Position 31 gives true and 13 gives false. The phone-information report does not ask this for a
// word's last phone, since the word's own closing code follows there.
bool MarksSyllable(const PhoneContextEntry& entry) { return entry.position % 10 == 1; }

// The final mark of the transcription and the plain text by the last word's
// boundary; empty for none.
const char* FinalMark(const SynthSentence& sentence, bool plain) {
  const int n = qx::SentenceWordCount(sentence);
  if (n == 0) return "";
  switch (sentence.words[n - 1].boundary) {
    case qx::kBoundaryCodeExclamation: return plain ? "!" : "! ";
    case qx::kBoundaryCodeQuestion:
      // A question boundary keeps its mark only in a yes/no question; other sentence types that
      // end in one print a full stop.
      if (sentence.type == qx::kSentenceYesNoQuestion) return plain ? "?" : "? ";
      return plain ? "." : ". ";
    case qx::kBoundaryCodePeriod: return plain ? "." : ". ";
    default: return "";
  }
}

char BreakDigit(const qx::BoundarySymbols& s, uint8_t symbol) {
  if (symbol == s.major) return '2';
  if (symbol == s.minor) return '1';
  if (symbol == s.none) return '0';
  if (symbol == s.question) return '4';
  // Whatever matched none of the four symbols above, the sentence-end symbol included, gets 3.
  return '3';
}

std::string FlagLetters(uint16_t flags) {
  char letters[kPronTypeStringSize];
  GetPronTypeString(flags, letters);
  return letters;
}

}  // namespace

void GetPronTypeString(uint16_t flags, char* text) {
  // The index of a letter is its bit number, so flags 5 (bits 0 and 2) give "GY". Seven letters
  // and the NUL fill kPronTypeStringSize exactly; bits above the seventh are ignored.
  static constexpr char kLetters[] = "GEYRAST";
  int n = 0;
  for (int bit = 0; bit < 7; ++bit) {
    if ((flags & (1u << bit)) != 0) text[n++] = kLetters[bit];
  }
  text[n] = '\0';
}

int32_t Print_Preprocess_Phone_Info(TtsFile* file, const SynthSentence& sentence, std::string_view text,
                                    const qx::TextFilterMaps* characters, bool list_items) {
  const int n = qx::SentenceWordCount(sentence);
  const qx::PhoneTables* tables = Tables();
  std::string_view slice;
  if (n > 0) {
    int64_t first = sentence.words[0].start;
    // A word's end is the position of its last byte or character, so one is added to get the
    // exclusive end that Slice expects. Widening first keeps the addition from overflowing.
    int64_t last = static_cast<int64_t>(sentence.words[n - 1].end) + 1;
    if (characters != nullptr) {
      // Character indexes: from the first byte of the first character to the
      // byte behind the last byte of the last one.
      first = qx::FirstByteOfCharacter(*characters, sentence.words[0].start);
      last = qx::FirstByteOfCharacter(*characters, static_cast<int64_t>(sentence.words[n - 1].end) + 1);
    }
    slice = Slice(text, first, last);
  }
  // Tested before the first write, so a refused sentence leaves the file as it was.
  if (slice.size() > static_cast<size_t>(kPhoneInfoTextLimit)) return 0;
  ASCII_fprintf(file, "%s\n", std::string(slice).c_str());
  if (!list_items) {
    ASCII_fprintf(file, "0 : ");
    return 1;
  }

  // The count is printed ahead of the codes, so it is worked out in a pass of its own: one start
  // code, one closing code per word, the phones, and the syllable marks inside words. Two words of
  // 3 and 2 phones with one inner mark give 1 + 2 + 5 + 1 = 9. The printing loop below has to use
  // the same conditions, or the count no longer matches the list.
  int count = 1 + n;
  for (int w = 0; w < n; ++w) {
    const SynthWord& word = sentence.words[w];
    const int phones = qx::WordPhoneCount(word);
    count += phones;
    for (int i = 0; i + 1 < phones; ++i) count += MarksSyllable(word.context[i]) ? 1 : 0;
  }
  const ReportCodes codes = PhoneInfoCodes(tables);
  ASCII_fprintf(file, "%d :", count);
  ASCII_fprintf(file, " %d", codes.sentence_start);
  for (int w = 0; w < n; ++w) {
    const SynthWord& word = sentence.words[w];
    const int phones = qx::WordPhoneCount(word);
    for (int i = 0; i < phones; ++i) {
      ASCII_fprintf(file, " %d", tables != nullptr ? tables->pcStressedPhone[word.context[i].C] : 0);
      if (i + 1 < phones && MarksSyllable(word.context[i])) ASCII_fprintf(file, " %d", codes.syllable_mark);
    }
    const qx::ProsodyLanguage* language = qx::CurrentProsody();
    const uint8_t question = language != nullptr ? language->symbols.question : '^';
    // The closing code comes from the right context of the word's last phone when that is the
    // question symbol, and otherwise from the word's own boundary symbol. A word without phones
    // has no context to look at and takes the second way.
    if (phones > 0 && word.context[phones - 1].R == question) {
      ASCII_fprintf(file, " %d", codes.question_end);
    } else {
      ASCII_fprintf(file, " %d", tables != nullptr ? tables->pcStressedPhone[word.symbol] : 0);
    }
  }
  ASCII_fprintf(file, "\n");
  return 1;
}

int32_t Print_Preprocess_Transcription(TtsFile* file, const SynthSentence& sentence) {
  const qx::PhoneTables* tables = Tables();
  const qx::ProsodyLanguage* language = qx::CurrentProsody();
  // The fallbacks -1 here and 0 for the break symbol switch off their tests in the separator
  // choice below.
  const int32_t second_line_break = language != nullptr ? language->transcription_line_break2 : -1;
  const uint8_t break_symbol = language != nullptr ? language->transcription_break_symbol : 0;
  const int n = qx::SentenceWordCount(sentence);
  for (int w = 0; w < n; ++w) {
    const SynthWord& word = sentence.words[w];
    for (int i = 0; i < qx::WordPhoneCount(word); ++i) {
      // Names the phone code as stored, whereas the analysis log first maps it through
      // pcStressedPhone.
      ASCII_fprintf(file, "%s ", PhoneName(tables, word.phones[i]));
      if (word.link_marks[i] == qx::kLinkJoin) {
        ASCII_fprintf(file, "^ ");
      } else if (word.link_marks[i] == qx::kLinkWordBreak) {
        ASCII_fprintf(file, "- ");
      }
    }
    // The last word gets no separator, because the final mark closes the line.
    if (w + 1 < n) {
      const bool line_break = word.boundary == qx::kBoundaryCodeLineBreak ||
                              (second_line_break >= 0 && word.boundary == second_line_break) ||
                              (break_symbol != 0 && word.symbol == break_symbol);
      ASCII_fprintf(file, line_break ? "/ " : "- ");
    }
  }
  ASCII_fprintf(file, "%s\n", FinalMark(sentence, false));
  return 1;
}

int32_t Print_Preprocess_AnalysisLog(TtsFile* file, const SynthSentence& sentence, const void* preprocessor,
                                     const char* filtered_text, uint8_t report_mode) {
  const qx::PhoneTables* tables = Tables();
  const qx::ProsodyLanguage* language = qx::CurrentProsody();
  // The filtered text is printed once per call of this function, ahead of the word lines, and a
  // null text gives an empty line.
  if (report_mode == qx::kReportAnalysisLogWithText) ASCII_fprintf(file, "%s\n", filtered_text != nullptr ? filtered_text : "");
  qx::PreprocessedSentence words;
  qx::ReadPreprocessedSentence(preprocessor, &words);

  const int n = qx::SentenceWordCount(sentence);
  for (int w = 0; w < n; ++w) {
    const SynthWord& word = sentence.words[w];
    const char digit = language != nullptr ? BreakDigit(language->symbols, word.symbol) : '3';
    ASCII_fprintf(file, "%s(%d) [ ", word.text != nullptr ? word.text : "", digit - '0');
    for (int i = 0; i < qx::WordPhoneCount(word); ++i) {
      const uint8_t stressed = tables != nullptr ? tables->pcStressedPhone[word.phones[i]] : 0;
      ASCII_fprintf(file, "%s ", PhoneName(tables, stressed));
      // The marks differ from the transcription: here "-" is a join and "#" a word break, while
      // there "^" is a join and "-" a word break.
      if (word.link_marks[i] == qx::kLinkWordBreak) {
        ASCII_fprintf(file, "# ");
      } else if (word.link_marks[i] == qx::kLinkJoin) {
        ASCII_fprintf(file, "- ");
      }
    }
    // Flags are matched by word index, so the preprocessor's words must run parallel to the
    // sentence's. A word past the end of that list prints with no letters.
    const uint16_t flags = w < words.word_count ? words.words[w].analyser_flags : 0;
    ASCII_fprintf(file, "] (%s)  ", FlagLetters(flags).c_str());
    ASCII_fprintf(file, " (%d %d)\n", word.start, word.end);
  }
  return 1;
}

int32_t Print_Preprocess_PreText(TtsFile* file, const SynthSentence& sentence) {
  const int n = qx::SentenceWordCount(sentence);
  for (int w = 0; w < n; ++w) {
    const SynthWord& word = sentence.words[w];
    // The last word never takes a comma, since the final mark follows it. Each word is followed by
    // a space, so "well" with a comma and "yes" with a period print as "well, yes .".
    const bool comma = word.boundary == qx::kBoundaryCodeComma && w + 1 < n;
    ASCII_fprintf(file, "%s%s", word.text != nullptr ? word.text : "", comma ? ", " : " ");
  }
  ASCII_fprintf(file, "%s\n", FinalMark(sentence, true));
  return 1;
}

int32_t Print_Preprocess_Sentence_HTS(TtsFile* file, const SynthSentence& sentence, std::string_view text) {
  const int n = qx::SentenceWordCount(sentence);
  std::string_view slice;
  int phones = 0;
  if (n > 0) {
    // The exclusive end lies two past the last word's start, which takes in that start byte and
    // the one after it. If the word is a single byte, the second one may be a space, which the
    // next line drops.
    slice = Slice(text, sentence.words[0].start, static_cast<int64_t>(sentence.words[n - 1].start) + 2);
    if (!slice.empty() && IsWhitespace(slice.back())) slice.remove_suffix(1);
    for (int w = 0; w < n; ++w) phones += qx::WordPhoneCount(sentence.words[w]);
  }
  ASCII_fprintf(file, "%s\n", std::string(slice).c_str());
  ASCII_fprintf(file, "%d\n", phones);
  return 1;
}
