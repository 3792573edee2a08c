// Analysis reports: one report per sentence written into the call's analysis
// file after break prediction and the phone context. Report mode 3 the
// phone-information report, 5 the transcription, 6 and 7 the analysis log,
// 10 the plain text. They show the analysis as the engine holds it: words,
// phones with allophones, syllable and word marks, boundaries and the
// preprocessor's flags.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/markup/markup_state.h"
#include "core/prosody/synth_sentence.h"
#include "core/runtime/file_layer.h"

namespace qx {

// Report modes of a call (its record's report_mode): what the analysis report
// call writes. The modes not named here synthesise without a report.
inline constexpr uint8_t kReportNone = 0;                 // nothing: the call returns at once
inline constexpr uint8_t kReportTaggingOnly = 1;          // stop after part-of-speech tagging
inline constexpr uint8_t kReportPreprocessOnly = 2;       // text preprocessing only
inline constexpr uint8_t kReportPhoneInfo = 3;            // phone-information report
inline constexpr uint8_t kReportFourFiles = 4;            // four report files, prosody only
inline constexpr uint8_t kReportTranscription = 5;        // transcription
inline constexpr uint8_t kReportAnalysisLog = 6;          // analysis log; the audio goes to "test.pcm"
inline constexpr uint8_t kReportAnalysisLogWithText = 7;  // analysis log after the filtered text
inline constexpr uint8_t kReportUnitsOnly = 9;            // unit selection without waveforms
inline constexpr uint8_t kReportPlainText = 10;           // plain text

}  // namespace qx

// Longest sentence text the phone-information report prints.
inline constexpr int32_t kPhoneInfoTextLimit = 4998;

// Room of the letters of a word's pronunciation-type flags, NUL included.
inline constexpr int32_t kPronTypeStringSize = 8;
// Writes one letter per set flag bit into `text` (kPronTypeStringSize
// bytes): 1 'G', 2 'E', 4 'Y', 8 'R', 16 'A', 32 'S', 64 'T', in that order,
// then NUL; no flag gives the empty text.
void GetPronTypeString(uint16_t flags, char* text);

// Phone-information report: the sentence's text, then the count and the
// stressed phone codes with the syllable and word marks. `text` is the
// client's text whose positions the words hold: byte offsets, or with
// `characters` (the call's filter maps, which know the characters of that
// text) character indexes,
// which are turned into the bytes of those characters. The slice from the
// first word's start to the last word's end is kept inside the text. Returns
// 1, or 0 when that slice is longer than 4998 bytes (nothing is written).
// Without `list_items` the text line is followed by "0 : " alone.
int32_t Print_Preprocess_Phone_Info(TtsFile* file, const SynthSentence& sentence, std::string_view text,
                                    const qx::TextFilterMaps* characters = nullptr, bool list_items = true);

// Transcription: phone names with link marks, word separators and the final
// mark. Returns 1.
int32_t Print_Preprocess_Transcription(TtsFile* file, const SynthSentence& sentence);

// Analysis log: in report mode 7 the whole filtered text first, then one line
// per word with its break digit, phones, analyser flags (read from the
// preprocessor's record through the language's reader) and span. Returns 1.
int32_t Print_Preprocess_AnalysisLog(TtsFile* file, const SynthSentence& sentence, const void* preprocessor,
                                     const char* filtered_text, uint8_t report_mode);

// Plain text: the words with commas and the final mark. Returns 1.
int32_t Print_Preprocess_PreText(TtsFile* file, const SynthSentence& sentence);

// The text from the first word's start through the byte after the last
// word's start (dropped when it is whitespace), then the sentence's phone
// count. Positions are kept inside `text`. Returns 1.
int32_t Print_Preprocess_Sentence_HTS(TtsFile* file, const SynthSentence& sentence, std::string_view text);
