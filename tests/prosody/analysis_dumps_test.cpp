#include "core/prosody/analysis_dumps.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/markup/text_filter.h"
#include "core/prosody/allophones.h"
#include "core/prosody/break_index.h"
#include "prosody_fixture.h"
#include "support/temp_dir.h"

namespace qx::test::analysis_dumps_test {
namespace {

// "Did you see\nthe baseball co-op, Bob?": a yes/no question with a line
// break, a compound with a word break mark, a hyphenated word with a link
// mark, a comma, an allophone (the D before "you") and the analyser flags of
// every kind.
constexpr std::string_view kText = "Did you see\nthe baseball co-op, Bob?";

ScriptSentence Question(uint16_t wh_question = 0, int32_t last_boundary = 3) {
  return {.words = {{.text = "Did", .pron = "D IH1 D", .start = 0, .end = 3, .analyser_flags = 1},
                    {.text = "you", .pron = "Y UW1", .start = 4, .end = 7, .analyser_flags = 2},
                    {.text = "see", .pron = "S IY1", .boundary = 1, .start = 8, .end = 11, .analyser_flags = 0},
                    {.text = "the", .pron = "DH AH0", .start = 12, .end = 15, .analyser_flags = 4},
                    {.text = "baseball", .pron = "B EY1 S # B AO2 L", .start = 16, .end = 24, .analyser_flags = 9},
                    {.text = "co-op", .pron = "K OW1 - AA2 P", .boundary = 5, .start = 25, .end = 30,
                     .analyser_flags = 80},
                    {.text = "Bob", .pron = "B AA1 B", .boundary = last_boundary, .start = 32, .end = 35,
                     .analyser_flags = 32}},
          .consumed = 36,
          .wh_question = wh_question};
}

// Runs the sentence through the word records, break prediction and the
// allophone rules, with spans and phone contexts as the later stages leave
// them: the spans in the client's text, the context's phone the word's phone,
// two phones closing a syllable inside their word, and the question mark to
// the right of the last phone.
class AnalysedSentence {
 public:
  explicit AnalysedSentence(ScriptSentence script) : front_end_({std::move(script)}) {
    SynthSentence* s = record_.sentence.get();
    EXPECT_EQ(BuildFromScript(front_end_, s), 1);
    PreprocessedSentence view;
    ReadPreprocessedSentence(front_end_.record(), &view);
    for (int w = 0; w < s->word_count; ++w) {
      s->words[w].start = static_cast<int32_t>(view.words[w].start);
      s->words[w].end = static_cast<int32_t>(view.words[w].end) - 1;
    }
    EXPECT_EQ(Predict_BreakIndex(nullptr, s, front_end_.record(), record_.arrays->breaks), 1);
    ChangePhonemeByContext(s);
    for (int w = 0; w < s->word_count; ++w) {
      SynthWord& word = s->words[w];
      for (int i = 0; i < word.phone_count; ++i) {
        word.context[i].C = word.phones[i];
        word.context[i].R = i + 1 < word.phone_count ? word.phones[i + 1] : eng::kBoundaryNone;
      }
    }
    s->words[4].context[2].position = 11;  // baseball: S closes "base"
    s->words[5].context[1].position = 1;   // co-op: OW1 closes "co"
    s->words[6].context[2].position = 21;  // the last phone is never marked
    if (s->type == kSentenceYesNoQuestion) s->words[6].context[2].R = eng::kBoundaryQuestion;
  }

  const SynthSentence& sentence() const { return *record_.sentence; }
  SynthSentence& sentence() { return *record_.sentence; }
  const void* preprocessor() { return front_end_.record(); }

 private:
  ScriptedFrontEnd front_end_;
  SentenceRecord record_;
};

// Writes one report into a fresh file and returns the file's bytes.
std::string Report(const std::function<int32_t(TtsFile*)>& print, int32_t expected_result = 1) {
  TempDir dir;
  const std::string path = dir.File("report.txt");
  TtsFile* file = ASCII_fopen(path.c_str(), "w");
  EXPECT_NE(file, nullptr);
  EXPECT_EQ(print(file), expected_result);
  ASCII_fclose(file);
  return TempDir::Read(path);
}

std::string Golden(const char* name) {
  return TempDir::Read(std::string(QX_SOURCE_DIR) + "/tests/prosody/golden/" + name);
}

TEST(AnalysisDumps, GoldenReportOfEveryMode) {
  AnalysedSentence a(Question());
  const SynthSentence& s = a.sentence();
  ASSERT_EQ(s.type, kSentenceYesNoQuestion);
  const std::string filtered(kText);
  struct {
    const char* golden;
    std::function<int32_t(TtsFile*)> print;
  } const reports[] = {
      {"phone_info.txt", [&](TtsFile* f) { return Print_Preprocess_Phone_Info(f, s, kText); }},
      {"transcription.txt", [&](TtsFile* f) { return Print_Preprocess_Transcription(f, s); }},
      {"analysis_log.txt",
       [&](TtsFile* f) { return Print_Preprocess_AnalysisLog(f, s, a.preprocessor(), filtered.c_str(), 6); }},
      {"analysis_log_full.txt",
       [&](TtsFile* f) { return Print_Preprocess_AnalysisLog(f, s, a.preprocessor(), filtered.c_str(), 7); }},
      {"plain_text.txt", [&](TtsFile* f) { return Print_Preprocess_PreText(f, s); }},
      {"sentence_hts.txt", [&](TtsFile* f) { return Print_Preprocess_Sentence_HTS(f, s, kText); }},
  };
  for (const auto& r : reports) {
    EXPECT_EQ(Report(r.print), Golden(r.golden)) << r.golden;
  }
}

TEST(AnalysisDumps, FinalMarks) {
  struct {
    const char* what;
    uint16_t wh;
    int32_t boundary;
    const char* transcription_end;
    const char* plain_end;
  } const cases[] = {
      {"yes/no question", 0, 3, "B AA1 B ? \n", "Bob ?\n"},
      {"WH question", 1, 3, "B AA1 B . \n", "Bob .\n"},
      {"exclamation", 0, 4, "B AA1 B ! \n", "Bob !\n"},
      {"statement", 0, 2, "B AA1 B . \n", "Bob .\n"},
      {"no final punctuation", 0, 0, "B AA1 B \n", "Bob \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AnalysedSentence a(Question(c.wh, c.boundary));
    const std::string transcription =
        Report([&](TtsFile* f) { return Print_Preprocess_Transcription(f, a.sentence()); });
    const std::string plain = Report([&](TtsFile* f) { return Print_Preprocess_PreText(f, a.sentence()); });
    EXPECT_TRUE(transcription.ends_with(c.transcription_end)) << transcription;
    EXPECT_TRUE(plain.ends_with(c.plain_end)) << plain;
  }
}

TEST(AnalysisDumps, PhoneInfoKeepsItsSliceInsideTheText) {
  AnalysedSentence a(Question());
  SynthSentence& s = a.sentence();
  // Spans reaching past the text it was given print what the text holds.
  EXPECT_EQ(Report([&](TtsFile* f) { return Print_Preprocess_Phone_Info(f, s, kText.substr(0, 11)); })
                .substr(0, 12),
            "Did you see\n");
  s.words[0].start = -40;
  EXPECT_EQ(Report([&](TtsFile* f) { return Print_Preprocess_Phone_Info(f, s, "Did"); }).substr(0, 4), "Did\n");

  // A slice of 4998 bytes prints, one of 4999 refuses and writes nothing.
  const std::string long_text(6000, 'x');
  s.words[0].start = 0;
  s.words[6].end = kPhoneInfoTextLimit - 1;
  EXPECT_EQ(Report([&](TtsFile* f) { return Print_Preprocess_Phone_Info(f, s, long_text); }).substr(0, 4998),
            long_text.substr(0, 4998));
  s.words[6].end = kPhoneInfoTextLimit;
  EXPECT_EQ(Report([&](TtsFile* f) { return Print_Preprocess_Phone_Info(f, s, long_text); }, 0), "");
}

TEST(AnalysisDumps, PhoneInfoTurnsCharacterPositionsIntoBytes) {
  // "\xA1\xA1Did you ... Bob?" with a two-byte character first: the words
  // hold character indexes one lower than their byte offsets.
  AnalysedSentence a(Question());
  SynthSentence& s = a.sentence();
  const std::string text = "\xA1\xA1" + std::string(kText);
  TextFilterMaps maps{};
  BuildCharacterMap(&maps, text.data(), static_cast<int32_t>(text.size()), &Is2BytesCode, 0xA1);
  for (int w = 0; w < s.word_count; ++w) {
    s.words[w].start += 1;
    s.words[w].end += 1;
  }
  const std::string expected = "Did you see\nthe baseball co-op, Bob\n";
  EXPECT_EQ(Report([&](TtsFile* f) { return Print_Preprocess_Phone_Info(f, s, text, &maps); })
                .substr(0, expected.size()),
            expected);
  // From the two-byte character on, both of its bytes.
  s.words[0].start = 0;
  EXPECT_EQ(Report([&](TtsFile* f) { return Print_Preprocess_Phone_Info(f, s, text, &maps); })
                .substr(0, 5),
            "\xA1\xA1" "Did");
  FreeTextFilterMaps(&maps);
}

}  // namespace
}  // namespace qx::test::analysis_dumps_test
