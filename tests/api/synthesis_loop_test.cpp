/*
 * Checks the loop that turns a text into chunks of 16-bit audio, one sentence after another,
 * mostly against a scripted source whose samples can be predicted from the text. The fixture's
 * Speak does what a client does: it starts a call, filters the text, primes the loop, then pulls
 * chunks until the text ends, and returns what it collected for the tests to compare. Tests that
 * need a stage to fail, miscount or be logged copy the scripted stage table, replace entries and
 * install the copy before they speak. The replacement stages are plain functions, so they report
 * through globals, which a test has to reset before it reads them.
 */
#include "core/api/synthesis_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "api/driver_test_util.h"
#include "core/api/driver_call.h"
#include "core/markup/text_filter.h"
#include "core/wave/emphasis.h"

namespace qx::test::synthesis_loop_test {
namespace {

// ---------------------------------------------------------------------------
// The loop over a call, with the scripted source.

struct Spoken {
  // 0 once a sentence is ready to be spoken, -1 when the text holds none that can be.
  int32_t primed = 0;        // InitTts4FileWrite's result
  Samples samples;           // every chunk, in order
  std::vector<int32_t> chunks;  // bytes of each chunk
};

class SynthesisLoopTest : public ::testing::Test {
 protected:
  // The defaults give the scripted source; a derived fixture passes null for both to run the
  // engine's own stages and selection.
  explicit SynthesisLoopTest(const ApiHooks* stages = &kScriptedStages,
                             const SelectionHooks* selection = &kScriptedSelection)
      : voice_(stages, selection) {}

  // Speaks a text through the loop as the file drivers do.
  Spoken Speak(const std::string& text, int32_t pause = -1, uint8_t run_mode = 4) {
    Spoken spoken;
    // The fourth argument is the pause between sentences in ms; -1 leaves it to the voice, while 0
    // is a real value and means no pause.
    VariableTIB* call = StartCall(ScriptedVoice::kSpeaker, 0, {-1, -1, -1, pause, 0});
    EXPECT_NE(call, nullptr);
    if (call == nullptr) return spoken;
    // Set before the text is filtered and primed, so that the whole call runs in this mode.
    call->run_mode = run_mode;
    FilterCall filter = CallFilter(call);
    char* filtered = InitialTextProcess(&filter, text.c_str(), 0, 0);
    EXPECT_NE(filtered, nullptr);
    spoken.primed = InitTts4FileWrite(&voice_.voice(), call, filtered);
    // Every chunk is written to this one buffer, so its samples have to be copied out before the
    // next GetTts.
    uint8_t* chunk = call->output_nodes[0]->buffer;
    while (call->cursor.end_of_text == 0) {
      const int32_t bytes = GetTts(&voice_.voice(), call, chunk);
      // A call can end without audio, as in the run modes below 4; without this exit an empty
      // chunk would be recorded.
      if (bytes < 1) break;
      spoken.chunks.push_back(bytes);
      const auto* samples = reinterpret_cast<const int16_t*>(chunk);
      spoken.samples.insert(spoken.samples.end(), samples, samples + bytes / 2);
    }
    // Asked once more on purpose, after the loop has ended by either exit.
    EXPECT_EQ(GetTts(&voice_.voice(), call, chunk), 0) << "a text that ended gives no more chunks";
    EndCall(call);
    return spoken;
  }

  ScriptedVoice voice_;
};

// A number is spoken as that many samples: "20000" gives 20000 samples, which is 40000 bytes.
Samples Word(const std::string& text) { return WordSamples(text); }

TEST_F(SynthesisLoopTest, SentencesArePrecededByTheirPause) {
  struct Case {
    const char* name;
    std::string text;
    int32_t pause_argument;
    Samples expected;
  };
  // Markup wins over the call's argument, which wins over the voice's 687 ms: with a markup pause
  // of 250 and an argument of 300 the silence is 250 ms, not 550. Markup pauses in a row add up
  // before the cap, so 40000 + 40000 = 80000 becomes 65535. Only markup puts a pause before the
  // first sentence.
  const Case cases[] = {
      {"no pause before the first sentence, the voice's 687 ms before the next", "100. 200.", -1,
       Join({Word("100"), Silence(687), Word("200")})},
      {"the call's pause argument", "100. 200.", 300, Join({Word("100"), Silence(300), Word("200")})},
      {"a pause argument of 0", "100. 200.", 0, Join({Word("100"), Word("200")})},
      {"a markup pause of 0 ms is used as it is", "100. <qxml_pause time=\"0\"/>200.", -1,
       Join({Word("100"), Word("200")})},
      {"a markup pause before the next sentence", "100. <qxml_pause time=\"250\"/>200.", 300,
       Join({Word("100"), Silence(250), Word("200")})},
      {"a markup pause before the first sentence", "<qxml_pause time=\"100\"/>100.", -1,
       Join({Silence(100), Word("100")})},
      {"markup pauses are capped at 65535 ms", "1. <qxml_pause time=\"40000\"/><qxml_pause time=\"40000\"/>2.", -1,
       Join({Word("1"), Silence(65535), Word("2")})},
      {"words inside a sentence have no pause", "100 200, 300.", -1, Join({Word("100"), Word("200"), Word("300")})},
  };
  for (const Case& c : cases) {
    const Spoken spoken = Speak(c.text, c.pause_argument);
    EXPECT_EQ(spoken.primed, 0) << c.name;
    EXPECT_EQ(spoken.samples, c.expected) << c.name;
  }
}

TEST_F(SynthesisLoopTest, AChunkEndsWhereTheNextPhraseDoesNotFit) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<int32_t> chunks;
  };
  // A chunk holds 60000 bytes, or 30000 samples. After "20000" there is room for 10000 more, so
  // "15000" waits whole; only a phrase longer than an entire chunk is cut. Silence is cut
  // anywhere: "29000" leaves room for 1000 of the pause's 10992 samples (687 ms at 16 a ms), and
  // the other 9992 plus the 10 of the next word make 10002 samples, or 20004 bytes.
  const Case cases[] = {
      {"a phrase that does not fit waits for the next chunk", "20000 15000.", {40000, 30000}},
      {"exactly one chunk", "30000.", {60000}},
      {"two phrases filling one chunk", "10000 20000.", {60000}},
      {"a phrase longer than a chunk is split at its end", "40000.", {60000, 20000}},
      {"a pause is split at the chunk's end", "29000. 10.", {60000, 2 * (10992 + 10 - 1000)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Speak(c.text).chunks, c.chunks) << c.name;
  }
  // The split pieces join without a seam.
  EXPECT_EQ(Speak("40000.").samples, Word("40000"));
  EXPECT_EQ(Speak("29000. 10.").samples, Join({Word("29000"), Silence(687), Word("10")}));
}

TEST_F(SynthesisLoopTest, SentencesThatFailTheirAnalysisAreSkipped) {
  struct Case {
    const char* name;
    std::string text;
    int32_t primed;
    Samples expected;
  };
  // One failing word drops its whole sentence, so "200" is not heard either, and the sentence's
  // pause goes with it: a single 687 ms silence separates 100 from 300.
  const Case cases[] = {
      {"a failing sentence between two others", "100. _x 200. 300.", 0,
       Join({Word("100"), Silence(687), Word("300")})},
      {"the first sentence fails: the next one opens the text", "_x. 100.", 0, Word("100")},
      {"nothing speakable", "_a. _b, _c!", -1, {}},
      {"only punctuation and markup", ". , ! <qxml_mark name=\"m\"/> ?", -1, {}},
  };
  for (const Case& c : cases) {
    const Spoken spoken = Speak(c.text);
    EXPECT_EQ(spoken.primed, c.primed) << c.name;
    EXPECT_EQ(spoken.samples, c.expected) << c.name;
  }
}

TEST_F(SynthesisLoopTest, TheEmphasisFilterRunsWithoutSeamsAcrossChunks) {
  const std::string text = "20000 15000. 40000.";
  // Taken before the emphasis is set, so these are the unfiltered samples that the reference below
  // is computed from.
  Samples expected = Speak(text).samples;
  ASSERT_EQ(expected.size(), 20000u + 15000u + 10992u + 40000u);
  for (const int32_t factor : {60, -60}) {
    voice_.voice().settings.emphasis = factor;
    Samples filtered = expected;
    // The reference is filtered in one pass with one running state. The loop filters chunk by
    // chunk and matches only if it carries the state from each chunk to the next; starting again
    // from 0 would show at the chunk borders.
    int16_t state = 0;
    EmphasisFilter(filtered, factor, state);
    const Spoken spoken = Speak(text);
    EXPECT_EQ(spoken.chunks.size(), 4u);
    EXPECT_EQ(spoken.samples, filtered) << factor;
  }
}

// Extraction that fails after the first sentence.
int32_t FailingExtraction(FixedTIB* voice, VariableTIB* call) {
  // Position 0 means that nothing has been extracted yet, so the first sentence goes through and
  // the next extraction fails.
  return call->cursor.text_position == 0 ? ExtractSentenceStage(voice, call) : -1;
}

TEST_F(SynthesisLoopTest, AFailedExtractionEndsTheText) {
  ApiHooks stages = kScriptedStages;
  stages.extract_one_sentence = &FailingExtraction;
  ScopedStages scoped(stages);
  const Spoken spoken = Speak("100. 200. 300.");
  // Priming succeeds because the first sentence is extracted normally; the failure comes later and
  // must not cost that sentence its audio.
  EXPECT_EQ(spoken.primed, 0);
  EXPECT_EQ(spoken.samples, Word("100")) << "the first sentence once, nothing after it";
}

// Phrase synthesis that fills the chunk and counts more bytes than it holds.
int32_t OvercountingPhrase(FixedTIB* /*voice*/, VariableTIB* call) {
  // Fills just the rest of the chunk, so the memory stays in bounds and only the count below is
  // wrong. Needs chunk_bytes to be at most kOutputBufferSize on entry.
  std::memset(call->wave.chunk_destination + call->wave.chunk_bytes, 0x11,
              static_cast<size_t>(kOutputBufferSize - call->wave.chunk_bytes));
  call->wave.chunk_bytes = kOutputBufferSize + 5000;
  // The unit index serves as a call counter: the first call reports a full chunk, so the phrase is
  // asked for again, and the second reports that it is done. That makes two chunks.
  call->wave.chunk_full = call->sentence->current_unit++ == 0 ? 1 : 0;
  return 0;
}

TEST_F(SynthesisLoopTest, NoChunkIsLongerThan60000Bytes) {
  ApiHooks stages = kScriptedStages;
  stages.synthesize_phrase = &OvercountingPhrase;
  ScopedStages scoped(stages);
  voice_.voice().settings.emphasis = 50;  // the filter runs over the chunk's bytes only
  const Spoken spoken = Speak("aa.");
  // Each call counts 65000 bytes, and the loop must hand out 60000.
  EXPECT_EQ(spoken.chunks, (std::vector<int32_t>{kOutputBufferSize, kOutputBufferSize}));
}

// Counts the word-record stage, the last step of run mode 1.
std::atomic<int> g_tagged{0};
int32_t CountingBuildWords(SynthSentence* sentence, const void* preprocessor) {
  ++g_tagged;
  return GetPOSTagFromTP_ZR(sentence, preprocessor);
}

TEST_F(SynthesisLoopTest, RunModesBelowFullSynthesisProduceNoAudio) {
  ApiHooks stages = kScriptedStages;
  stages.get_pos_tag_from_tp = &WordRecordsStage<&CountingBuildWords>;
  ScopedStages scoped(stages);
  struct Case {
    uint8_t run_mode;
    int tagged;  // sentences whose words were built
  };
  // The count is of sentences, not words: the text has four words in three sentences. Mode 0 stops
  // before any words are built.
  for (const Case c : {Case{0, 0}, Case{1, 3}, Case{2, 3}, Case{3, 3}}) {
    g_tagged = 0;
    const Spoken spoken = Speak("100. 200 300. 400.", -1, c.run_mode);
    EXPECT_TRUE(spoken.samples.empty()) << int{c.run_mode};
    EXPECT_EQ(g_tagged, c.tagged) << int{c.run_mode};
  }
}

// Every stage of a sentence, logged by name, then run as the scripted
// stages run it; the pitch stage fails the sentence "200", and every phrase
// leaves a list of units behind.
std::vector<std::string> g_stage_log;
// The unit count found at the start of each extraction, before the stage itself runs.
std::vector<int32_t> g_units_at_extraction;

// A stage is a bare function pointer and cannot capture a name, so name and wrapped stage are
// template arguments and each pair becomes a function of its own. A null stage counts as a success
// and returns 1.
template <const char* kName, CallStage kStage>
int32_t Logged(FixedTIB* voice, VariableTIB* call) {
  g_stage_log.emplace_back(kName);
  return kStage != nullptr ? kStage(voice, call) : 1;
}
int32_t LoggedExtraction(FixedTIB* voice, VariableTIB* call) {
  g_stage_log.emplace_back("extract");
  g_units_at_extraction.push_back(call->wave.unit_count);
  return ExtractSentenceStage(voice, call);
}
// Sentence stages answer 1 for success and 0 for failure. The word count is tested first because
// words[0] exists only in a sentence that has words.
int32_t FailingPitch(FixedTIB* /*voice*/, VariableTIB* call) {
  g_stage_log.emplace_back("pitch");
  const SynthSentence& sentence = *call->sentence;
  return sentence.word_count > 0 && std::strcmp(sentence.words[0].text, "200") == 0 ? 0 : 1;
}
int32_t PhraseLeavingUnits(FixedTIB* voice, VariableTIB* call) {
  const int32_t done = kScriptedStages.synthesize_phrase(voice, call);
  // Any count other than 0 would do: it shows up at the next extraction unless the loop clears it.
  call->wave.unit_count = 7;
  return done;
}
// Named arrays, because a string literal cannot be a template argument.
constexpr char kTag[] = "tag", kBreaks[] = "breaks", kContext[] = "context", kFeatures[] = "features",
               kDuration[] = "duration", kFinish[] = "finish";

TEST_F(SynthesisLoopTest, EverySentenceRunsItsStagesInOrderAndFinishesOnlyWhenAllSucceeded) {
  ApiHooks stages = kScriptedStages;
  stages.extract_one_sentence = &LoggedExtraction;
  stages.get_pos_tag_from_tp = &Logged<kTag, kScriptedStages.get_pos_tag_from_tp>;
  stages.predict_break_index = &Logged<kBreaks, kScriptedStages.predict_break_index>;
  stages.get_phoneme_context = &Logged<kContext, kScriptedStages.get_phoneme_context>;
  stages.get_cart_info = &Logged<kFeatures, nullptr>;
  stages.predict_duration = &Logged<kDuration, nullptr>;
  stages.predict_pitch = &FailingPitch;
  stages.finish_sentence = &Logged<kFinish, nullptr>;
  stages.synthesize_phrase = &PhraseLeavingUnits;
  ScopedStages scoped(stages);
  // The logs are globals and would otherwise still hold the entries of an earlier run.
  g_stage_log.clear();
  g_units_at_extraction.clear();
  const Spoken spoken = Speak("100. 200. 300.");
  EXPECT_EQ(spoken.samples, Join({Word("100"), Silence(687), Word("300")}));
  // Pitch comes just before the finishing step, so a failure there shows that finishing depends on
  // the stages before it. The full log has 8 + 7 + 8 entries and one last extraction that finds
  // the end of the text.
  const std::vector<std::string> all = {"extract",  "tag",      "breaks", "context", "features",
                                        "duration", "pitch", "finish"};
  std::vector<std::string> expected = all;
  expected.insert(expected.end(), all.begin(), all.end() - 1);  // "200": no finishing step
  expected.insert(expected.end(), all.begin(), all.end());
  expected.emplace_back("extract");  // the end of the text
  EXPECT_EQ(g_stage_log, expected);
  // Each sentence starts without the unit list of the phrase before.
  EXPECT_EQ(g_units_at_extraction, std::vector<int32_t>(g_units_at_extraction.size(), 0));
}

// The engine's own stages on a voice without units: a text is analysed,
// unit selection finds nothing, and only the pause before the second
// sentence is heard.
class DefaultStagesTest : public SynthesisLoopTest {
 protected:
  DefaultStagesTest() : SynthesisLoopTest(nullptr, nullptr) {}
};

// Both sentences pass their analysis, so priming succeeds and the second still brings its pause,
// although no word yields a sample.
TEST_F(DefaultStagesTest, AVoiceWithoutUnitsGivesOnlyThePauses) {
  const Spoken spoken = Speak("one two. three.");
  EXPECT_EQ(spoken.primed, 0);
  EXPECT_EQ(spoken.samples, Silence(687));
}

}  // namespace
}  // namespace qx::test::synthesis_loop_test
