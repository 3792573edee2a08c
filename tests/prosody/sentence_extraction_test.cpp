#include "core/prosody/sentence_extraction.h"

#include <gtest/gtest.h>

#include "prosody_fixture.h"

namespace qx::test::sentence_extraction_test {
namespace {

// A call's sentence cursor over a filtered text, identity position maps, the
// sentence record with its per-word arrays, markup point lists and a scripted
// front end.
class Extraction {
 public:
  Extraction(std::string text, std::vector<ScriptSentence> script)
      : text_(std::move(text)), front_end_(std::move(script)) {
    const int32_t length = static_cast<int32_t>(text_.size());
    for (int32_t i = 0; i < length; ++i) {
      start_map_.push_back(i);
      end_map_.push_back(i);
      char_map_.push_back(i);
    }
    cursor_.text = text_.data();
    cursor_.text_length = length;
    SetMaps(length);
    voice_.pitch = voice_.speed = voice_.volume = 100;
    cursor_.final_pause = -1;
  }

  // Adds a markup point (lists are filled in text order).
  void Point(int kind, int32_t position, int32_t value) {
    positions_[kind].push_back(position);
    values_[kind].push_back(value);
    const auto count = static_cast<int32_t>(positions_[kind].size());
    markup_.prosody_points[static_cast<size_t>(kind)] = {count, 0, positions_[kind].data(), values_[kind].data(),
                                                         count};
  }

  ~Extraction() { FreeTextFilterMaps(&maps_); }
  Extraction(const Extraction&) = delete;
  Extraction& operator=(const Extraction&) = delete;

  // Builds the maps from the map vectors, for a client's text of that length
  // (the character map gives each byte's character; a character is one or
  // two bytes).
  void SetMaps(int32_t client_length) {
    FreeTextFilterMaps(&maps_);
    for (size_t i = 0; i < start_map_.size(); ++i) {
      WriteMapGroups(&maps_.map, static_cast<int32_t>(i), 1, 1, SourceSpan{start_map_[i], end_map_[i]});
    }
    // A client text whose 'W' bytes begin two-byte characters.
    std::string client(static_cast<size_t>(client_length), 'x');
    for (size_t j = 0; j + 1 < char_map_.size(); ++j) {
      const bool starts = j == 0 || char_map_[j] != char_map_[j - 1];
      if (starts && char_map_[j + 1] == char_map_[j]) client[j] = 'W';
    }
    BuildCharacterMap(&maps_, client.data(), client_length, [](const char* byte) { return byte[0] == 'W' ? 1 : 0; }, 0);
  }

  int32_t Extract() {
    return ExtractOneSentence(&cursor_, record_.sentence.get(), record_.arrays.get(), &markup_, maps_, highlight_,
                              voice_, front_end_.record());
  }

  // Extracts the next sentence and moves the cursor's offset.
  int32_t Next() {
    cursor_.text_position = Extract();
    return cursor_.text_position;
  }

  std::vector<int32_t> Values(const int32_t* array) const {
    return {array, array + record_.sentence->word_count};
  }
  std::vector<int32_t> Pitch() const { return Values(record_.arrays->pitch); }
  std::vector<int32_t> Pause() const { return Values(record_.arrays->pause); }

  SentenceCursor& cursor() { return cursor_; }
  VoiceSettings& voice() { return voice_; }
  MarkupState& markup() { return markup_; }
  void SetHighlight(uint8_t highlight) { highlight_ = highlight; }
  SynthSentence& sentence() { return *record_.sentence; }
  WordProsodyArrays& arrays() { return *record_.arrays; }
  ScriptedFrontEnd& front_end() { return front_end_; }
  std::vector<int32_t>& start_map() { return start_map_; }
  std::vector<int32_t>& end_map() { return end_map_; }
  std::vector<int32_t>& char_map() { return char_map_; }

 private:
  std::string text_;
  ScriptedFrontEnd front_end_;
  SentenceRecord record_;
  std::vector<int32_t> start_map_, end_map_, char_map_;
  MarkupState markup_{};
  std::array<std::vector<int32_t>, kProsodyKindCount> positions_, values_;
  SentenceCursor cursor_{};
  TextFilterMaps maps_{};
  VoiceSettings voice_{};
  uint8_t highlight_ = 0;
};

ScriptWord Span(const char* text, uint32_t start, uint32_t end) {
  return {.text = text, .pron = "AH0", .start = start, .end = end};
}

// "aa bb." as one sentence of the text, relative to its offset.
ScriptSentence TwoWords(uint32_t consumed) {
  return {.words = {Span("aa", 0, 2), Span("bb", 3, 5)}, .consumed = consumed};
}

TEST(SentenceExtraction, SentencesWithoutWordsAreSkipped) {
  const std::string text = "<a/>  <b/> <c/>  ";
  Extraction e(text, {{.consumed = 5}, {.consumed = 3}, {.consumed = 0}});
  EXPECT_EQ(e.Next(), 8);
  EXPECT_EQ(e.cursor().end_of_text, 1);
  EXPECT_EQ(e.front_end().texts(), (std::vector<std::string>{text, text.substr(5), text.substr(8)}));
}

TEST(SentenceExtraction, ASentenceWithoutWordsAtTheEndEndsTheText) {
  Extraction e("aa bb. <a/>", {TwoWords(7), {.consumed = 4}});
  EXPECT_EQ(e.Next(), 7);
  EXPECT_EQ(e.cursor().end_of_text, 0);
  EXPECT_EQ(e.Next(), 11);
  EXPECT_EQ(e.cursor().end_of_text, 1);
}

TEST(SentenceExtraction, WordSpansAndBaseProsody) {
  Extraction e("xx. aa bbb c", {{.consumed = 4}, {.words = {Span("aa", 0, 2), Span("bbb", 3, 6), Span("c", 7, 7)},
                                                  .consumed = 8}});
  e.cursor().pitch = {300, 1};
  e.cursor().speed = {10, 0};
  e.voice().speed = 450;
  e.cursor().volume = {-5, 1};
  EXPECT_EQ(e.Next(), 12);
  const SynthSentence& s = e.sentence();
  ASSERT_EQ(s.word_count, 3);
  EXPECT_EQ(s.words[0].start, 4);
  EXPECT_EQ(s.words[0].end, 5);
  EXPECT_EQ(s.words[1].start, 7);
  EXPECT_EQ(s.words[1].end, 9);
  EXPECT_EQ(s.words[2].start, 11) << "an empty span";
  EXPECT_EQ(s.words[2].end, 11);
  EXPECT_EQ(e.cursor().base_pitch, 200);
  EXPECT_EQ(e.cursor().base_speed, 400);
  EXPECT_EQ(e.cursor().base_volume, 0);
  EXPECT_EQ(e.Pitch(), (std::vector<int32_t>{200, 200, 200}));
  EXPECT_EQ(e.Values(e.arrays().speed), (std::vector<int32_t>{400, 400, 400}));
  EXPECT_EQ(e.Values(e.arrays().emotion), (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(e.Values(e.arrays().breaks), (std::vector<int32_t>{-1, -1, -1}));
}

TEST(SentenceExtraction, RegionsSpreadAcrossSentences) {
  // "aa bb. cc dd. ee ff.": a pitch region from just after "aa" to just
  // before "ff"; a volume region over "dd" whose value is clamped; an emotion
  // region from the start to just after "cc".
  Extraction e("aa bb. cc dd. ee ff.", {TwoWords(7), TwoWords(7), TwoWords(6)});
  e.Point(kProsodyPitch, 1, 150);
  e.Point(kProsodyPitch, 17, -1);
  e.Point(kProsodyVolume, 10, 600);
  e.Point(kProsodyVolume, 12, -1);
  e.Point(kProsodyEmotion, 0, 301);
  e.Point(kProsodyEmotion, 8, -1);
  const std::vector<std::vector<int32_t>> pitch = {{100, 150}, {150, 150}, {150, 100}};
  const std::vector<std::vector<int32_t>> volume = {{100, 100}, {100, 500}, {100, 100}};
  const std::vector<std::vector<int32_t>> emotion = {{9, 9}, {9, -1}, {-1, -1}};
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE(s);
    e.Next();
    EXPECT_EQ(e.Pitch(), pitch[s]);
    EXPECT_EQ(e.Values(e.arrays().volume), volume[s]);
    EXPECT_EQ(e.Values(e.arrays().emotion), emotion[s]);
  }
}

TEST(SentenceExtraction, PausesAreSummedAndCapped) {
  // "aa bb cc.": two pauses between "aa" and "bb", three of 40000 between "bb"
  // and "cc", one after "cc" at the end of the text; a break after "bb".
  Extraction e("aa bb cc.", {{.words = {Span("aa", 0, 2), Span("bb", 3, 5), Span("cc", 6, 8)}, .consumed = 9}});
  e.Point(kProsodyPause, 2, 300);
  e.Point(kProsodyPause, 2, 500);
  for (int i = 0; i < 3; ++i) e.Point(kProsodyPause, 5, 40000);
  e.Point(kProsodyPause, 8, 250);
  e.Point(kProsodyBreak, 5, 1);
  e.Point(kProsodyBreak, 9, 3);
  e.Next();
  EXPECT_EQ(e.Pause(), (std::vector<int32_t>{-1, 800, 65535}));
  EXPECT_EQ(e.cursor().final_pause, 250);
  EXPECT_EQ(e.Values(e.arrays().breaks), (std::vector<int32_t>{-1, 1, 3}));
}

TEST(SentenceExtraction, APauseAfterASentenceGoesBeforeTheNext) {
  Extraction e("aa. bb.", {{.words = {Span("aa", 0, 2)}, .consumed = 4}, {.words = {Span("bb", 0, 2)}, .consumed = 3}});
  e.Point(kProsodyPause, 3, 250);
  e.Next();
  EXPECT_EQ(e.Pause(), (std::vector<int32_t>{-1}));
  EXPECT_EQ(e.cursor().final_pause, -1);
  e.Next();
  EXPECT_EQ(e.Pause(), (std::vector<int32_t>{250}));
  EXPECT_EQ(e.cursor().final_pause, -1);
}

TEST(SentenceExtraction, APointOutsideEveryWindowIsPassedOverOnlyBehindAFoundOne) {
  // A pause inside "bb" lies in no window; the one behind it is found for
  // "cc" and the cursor passes both.
  Extraction e("aa bbbb cc", {{.words = {Span("aa", 0, 2), Span("bbbb", 3, 7), Span("cc", 8, 10)}, .consumed = 10}});
  e.Point(kProsodyPause, 5, 100);
  e.Point(kProsodyPause, 7, 200);
  e.Next();
  EXPECT_EQ(e.Pause(), (std::vector<int32_t>{-1, -1, 200}));
  EXPECT_EQ(e.markup().prosody_points[kProsodyPause].cursor, 2) << "read and moved in place";
}

TEST(SentenceExtraction, SpansBecomePositionsOfTheClientsText) {
  // Every filtered byte stands for two bytes of the client's text, which form
  // one character; the last word's span runs past the filtered text, and the
  // filtered text's last byte maps one past the client's text. Positions
  // stay inside the client's text in both modes.
  struct {
    const char* what;
    uint8_t highlight;
    std::vector<int32_t> spans;  // start and end of each word
  } const cases[] = {
      {"bytes", 0, {0, 3, 6, 9, 11, 11}},
      {"characters", 1, {0, 1, 3, 4, 5, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Extraction e("aa bb c", {{.words = {Span("aa", 0, 2), Span("bb", 3, 5), Span("c", 6, 9)}, .consumed = 7}});
    for (size_t i = 0; i < e.start_map().size(); ++i) {
      e.start_map()[i] = static_cast<int32_t>(2 * i);
      e.end_map()[i] = static_cast<int32_t>(2 * i + 1);
    }
    // The last filtered byte maps one past the client's text, as a byte
    // behind its end does.
    e.start_map().back() = e.end_map().back() = 12;
    e.char_map().resize(12);
    for (size_t j = 0; j < e.char_map().size(); ++j) e.char_map()[j] = static_cast<int32_t>(j / 2);
    e.SetMaps(12);
    e.SetHighlight(c.highlight);
    e.Next();
    std::vector<int32_t> spans;
    for (int w = 0; w < 3; ++w) {
      spans.push_back(e.sentence().words[w].start);
      spans.push_back(e.sentence().words[w].end);
    }
    EXPECT_EQ(spans, c.spans);
  }
}

TEST(SentenceExtraction, NoFilteredText) {
  Extraction e("", {});
  e.cursor().text = nullptr;
  EXPECT_EQ(e.Extract(), 0);
}

}  // namespace
}  // namespace qx::test::sentence_extraction_test
