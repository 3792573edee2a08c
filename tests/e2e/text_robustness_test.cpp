// Untrusted client text through every synthesis call on a loaded voice:
// random bytes, mutated markup (tags of every kind, nested prosody, marks,
// say-as, in-band code bytes whole or cut short), empty texts, texts of only
// tags and very long texts, with the scripted preprocessor (one word per
// token) and with a language that reads no words at all. Every call must
// answer one of its documented results, end, report positions inside the
// client's text and leave its call slot free (the address sanitizer checks
// that nothing leaks).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "api/driver_test_util.h"
#include "core/api/lifecycle.h"
#include "lib/fixture_voice.h"
#include "support/fixture_install.h"

namespace qx::test::text_robustness_test {
namespace {

constexpr int kVoice = 1;           // the test language's default voice
// Twenty full turns of the eight text kinds in TextSource::Next, and just enough for each of the
// four long texts to come up once, at indexes 7, 47, 87 and 127.
constexpr int kTexts = 160;         // texts per front end
// Reaching this bound is reported as a failure, so a call that keeps answering 0 cannot hang the
// test.
constexpr int kMaxBufferCalls = 2000;  // bound on the chunks of one text

// Pieces of markup the texts are built from.
const char* const kTags[] = {
    "<qxml_mark name=\"a\"/>", "<qxml_mark name=\"\"/>", "<qxml_mark/>", "<qxml_mark NAME = \"A b\" />",
    "<qxml_pause time=\"300\"/>", "<qxml_pause time=\"99999999999\"/>", "<qxml_pause time=\"x\"/>",
    "<qxml_break level=\"2\"/>", "<qxml_break level=\"3\">", "<qxml_sentend/>", "<qxml_sentend level=\"3\"/>",
    "<qxml_pitch value=\"150\">", "</qxml_pitch>", "<qxml_speed value=\"300\">", "</qxml_speed>",
    "<qxml_volume value=\"0\">", "</qxml_volume>", "<qxml_prosody pitch=\"120\" speed=\"80\">",
    "<qxml_prosody volume=\"600\">", "<qxml_prosody rate=\"1\">", "</qxml_prosody>",
    "<qxml_emotion category=\"anger\" level=\"2\">", "</qxml_emotion>",
    "<qxml_sayas interpret-as=\"date\" pausetime=\"99999\">", "<qxml_sayas interpret-as=\"no-such-key\">",
    "</qxml_sayas>", "<qxml_sub alias=\"Doctor\" pos=\"noun\">", "<qxml_sub>", "</qxml_sub>",
    "<qxml_phoneme ph=\"h eh\"/>", "<qxml_phoneme ph=\"r eh\">", "</qxml_phoneme>",
    "<qxml_partofsp part=\"noun\">", "</qxml_partofsp>", "<qxml_skip>", "</qxml_skip>",
    "<qxml_accent level=\"7\">", "<qxml_audio src=\"x.wav\"/>", "<qx_pause=300/>", "<qx_pitch=-20>",
    "<qx_volume=600>", "<qx_break=3>", "<qxml_pitch", "<qxml_", "<", ">", "</", "/>", "\"",
};

// In-band codes of the filtered text, whole and cut short.
const char* const kCodes[] = {"\xFD\xFE", "\xA2\xFE", "\xA2\xFD", "\xA2\xFC", "\xA1\xDD",
                              "\xFD",     "\xA2",     "\xA1",     "\xFE",     "\xDD"};

// Letters, digits, punctuation and blanks are separate pieces, so words run together unless a
// blank happens to be drawn between them.
const char* const kWords[] = {"aa", "bb", "cc", "_dd", "123", "x", ".", ",", "?", "!", " ", "  ", "\n", "\t"};

// Generates the texts from one seeded generator. A text depends on all draws made before it, not
// only on its index, so a failing text comes back only when Next is called in the same order from
// the same seed. Adding or removing a draw changes the texts that follow.
class TextSource {
 public:
  explicit TextSource(uint32_t seed) : rng_(seed) {}

  // The index picks the kind of text and the generator fills it in. Two kinds have rarer variants:
  // indexes 6, 54, 102 and 150 give the empty text, and 7, 47, 87 and 127 give Long(0) to Long(3).
  std::string Next(int index) {
    switch (index % 8) {
      case 0: return RandomBytes(1 + Below(120));
      case 1: return Mutated(Markup(1 + Below(30)));
      case 2: return Markup(1 + Below(40));
      case 3: return OnlyTags(1 + Below(20));
      case 4: return Nested(1 + Below(12));
      case 5: return Mutated(Markup(1 + Below(20)) + RandomBytes(Below(20)));
      case 6: return index % 48 == 6 ? std::string() : Markup(1 + Below(5));
      default: return index % 40 == 7 ? Long(index / 40) : Mutated(Markup(1 + Below(30)));
    }
  }

 private:
  // Gives 0 to n - 1. n must not be zero, since it is the divisor.
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(rng_() % n); }

  // Non-zero bytes: the text is a C string.
  std::string RandomBytes(uint32_t n) {
    std::string out;
    // Below(255) is 0 to 254, so the byte is 1 to 255. A zero would end the C string early, while
    // the position checks still measure against text.size().
    for (uint32_t i = 0; i < n; ++i) out += static_cast<char>(1 + Below(255));
    return out;
  }

  std::string Piece() {
    // A quarter of the pieces are tags, a quarter in-band codes and half words, because cases 2
    // and 3 both fall to the default.
    switch (Below(4)) {
      case 0: return kTags[Below(std::size(kTags))];
      case 1: return kCodes[Below(std::size(kCodes))];
      default: return kWords[Below(std::size(kWords))];
    }
  }

  std::string Markup(uint32_t pieces) {
    std::string out;
    for (uint32_t i = 0; i < pieces; ++i) out += Piece();
    return out;
  }

  std::string OnlyTags(uint32_t n) {
    std::string out;
    for (uint32_t i = 0; i < n; ++i) out += kTags[Below(std::size(kTags))];
    return out;
  }

  // Prosody inside prosody, closed in order, out of order or not at all.
  std::string Nested(uint32_t depth) {
    // Runs parallel to kClose: the same index opens and closes the same tag, and `open` stores
    // these indexes. Keep both lists in the same order.
    static const char* const kOpen[] = {"<qxml_prosody pitch=\"150\">", "<qxml_pitch value=\"70\">",
                                        "<qxml_speed value=\"200\">", "<qxml_volume value=\"90\">",
                                        "<qxml_emotion category=\"joy\">"};
    static const char* const kClose[] = {"</qxml_prosody>", "</qxml_pitch>", "</qxml_speed>", "</qxml_volume>",
                                         "</qxml_emotion>"};
    std::string out;
    std::vector<uint32_t> open;
    for (uint32_t i = 0; i < depth; ++i) {
      open.push_back(Below(std::size(kOpen)));
      out += kOpen[open.back()];
      out += kWords[Below(std::size(kWords))];
    }
    // Each round goes on with a chance of three in four, so some texts end with tags still open.
    while (!open.empty() && Below(4) != 0) {
      // One closing tag in three is drawn at random and may not match the innermost open tag. The
      // stack is popped either way, so the loop ends after at most `depth` rounds.
      out += kClose[Below(3) == 0 ? Below(std::size(kClose)) : open.back()];
      open.pop_back();
      out += kWords[Below(std::size(kWords))];
    }
    return out;
  }

  // Bytes cut out, repeated, replaced or put in.
  std::string Mutated(std::string text) {
    const uint32_t edits = 1 + Below(6);
    // Erasing can empty the text, and Below(0) would then divide by zero, so the edits stop there.
    for (uint32_t e = 0; e < edits && !text.empty(); ++e) {
      const uint32_t at = Below(static_cast<uint32_t>(text.size()));
      switch (Below(4)) {
        case 0: text.erase(at, 1 + Below(8)); break;
        // substr makes a copy of up to 15 bytes first, so the text can be inserted into itself. A
        // drawn length of 0 leaves the text unchanged.
        case 1: text.insert(at, text.substr(at, Below(16))); break;
        case 2: text[at] = static_cast<char>(1 + Below(255)); break;
        default: text.insert(at, Piece()); break;
      }
    }
    return text;
  }

  std::string Long(int kind) {
    switch (kind % 4) {
      case 0: return Markup(1500);  // many sentences and tags
      case 1: return RandomBytes(4000);
      case 2: return OnlyTags(800);
      // One word of 6000 letters, then a long run of blanks, which puts the mark at byte offset
      // 9001.
      default: return std::string(6000, 'a') + "." + std::string(3000, ' ') + "<qxml_mark name=\"z\"/>";
    }
  }

  std::mt19937 rng_;
};

// Results each call family may answer for a text on a loaded voice.
const std::set<int> kFileResults = {1, -3, -4};
// 0 means that more chunks follow and keeps the buffer loops going; 1 ends the text.
const std::set<int> kBufferResults = {0, 1, -3, -4};
const std::set<int> kVerifyResults = {1, -3, -5};

// Runs the same calls with two languages: the scripted preprocessor when the parameter is true,
// the built-in language when it is false. The test body sets prosody_ before a text's calls, and
// the file, lip-sync and buffer helpers read it from there. The helpers record failures without
// stopping the test body, which looks at HasFailure itself.
class TextRobustnessTest : public ::testing::TestWithParam<bool> {
 protected:
  // The language is already in place here, because scoped_ is built with the fixture, before the
  // voice is loaded.
  void SetUp() override {
    root_ = dir_.path() + "/";
    LoadFixtureVoice(root_, tools::MakeSyntheticUnits(300, 11), kVoice);
  }
  void TearDown() override { QX_UNLOADTTS(kVoice); }

  bool Scripted() const { return GetParam(); }

  void File(const std::string& text, int format) {
    const std::string path = dir_.File("out");
    const int result = QX_TextToFile(format, text.c_str(), path.c_str(), kVoice, prosody_.pitch, prosody_.speed,
                                     prosody_.volume, prosody_.pause, 0, prosody_.call_mode);
    EXPECT_TRUE(kFileResults.count(result)) << "file format " << format << ": " << result;
  }

  void LipSync(const std::string& text) {
    const std::string path = dir_.File("sync.log");
    const int result = QX_TextToLipSyncLog(text.c_str(), path.c_str(), kVoice, prosody_.pitch, prosody_.speed,
                                           prosody_.volume, prosody_.pause, 0, prosody_.call_mode);
    EXPECT_TRUE(kFileResults.count(result)) << "lip-sync log: " << result;
  }

  void Verify(const std::string& text) {
    // Takes no prosody, so prosody_ has no effect on this call.
    const int result = QX_VerifyTTS(text.c_str(), kVoice, 0, 0);
    EXPECT_TRUE(kVerifyResults.count(result)) << "verify: " << result;
  }

  // The plain buffer call, drained or abandoned after `abandon_after` chunks.
  void Buffer(const std::string& text, int format, int channel, int abandon_after) {
    // Sized for one chunk of this format, so the guard is checked right behind the largest length
    // the call may report.
    ClientBuffer buffer(ChunkSizeOf(format));
    int calls = 0;
    // Flag 0 starts the text, 1 asks for the next chunk and 2 abandons it. With `abandon_after` 1
    // the second call carries flag 2, unless the first already ended the text; with -1 the count
    // never matches and the text is drained.
    for (int flag = 0;; flag = 1) {
      if (calls == abandon_after) flag = 2;
      // Reset for every call, so a call that succeeds without setting the length fails the range
      // check below.
      int length = -1;
      const int result = QX_TextToBuffer(format, text.c_str(), buffer.data(), &length, flag, channel, kVoice,
                                         prosody_.pitch, prosody_.speed, prosody_.volume, prosody_.pause, 0,
                                         prosody_.call_mode);
      ++calls;
      EXPECT_TRUE(buffer.GuardIntact()) << "buffer format " << format;
      // An abandoning call only has to succeed; its length is not looked at.
      if (flag == 2) {
        EXPECT_GE(result, 0) << "abandon";
        break;
      }
      EXPECT_TRUE(kBufferResults.count(result)) << "buffer format " << format << ": " << result;
      if (result >= 0) {
        EXPECT_TRUE(length >= 0 && length <= ChunkSizeOf(format)) << length;
      }
      // Both the end of the text (1) and an error leave the loop here.
      if (result != 0) break;
      if (calls >= kMaxBufferCalls) {
        ADD_FAILURE() << "buffer call does not end";
        break;
      }
    }
  }

  // The extended buffer call: every chunk's timing and marks checked.
  void BufferEx(const std::string& text, int format, int channel, int abandon_after) {
    const auto length_of_text = static_cast<int32_t>(text.size());
    ClientBuffer buffer(ChunkSizeOf(format));
    int calls = 0;
    for (int flag = 0;; flag = 1) {
      if (calls == abandon_after) flag = 2;
      int length = -1;
      // Both pointers start as null for each call, so structures from an earlier chunk are not
      // checked again.
      SyncInfo* sync = nullptr;
      MarkArray* marks = nullptr;
      const int result = QX_TextToBufferEX(format, text.c_str(), buffer.data(), &length, flag, channel, kVoice,
                                           &sync, &marks, prosody_.pitch, prosody_.speed, prosody_.volume,
                                           prosody_.pause, 0, prosody_.call_mode);
      ++calls;
      EXPECT_TRUE(buffer.GuardIntact()) << "extended buffer format " << format;
      if (flag == 2) {
        EXPECT_GE(result, 0) << "abandon";
        break;
      }
      EXPECT_TRUE(kBufferResults.count(result)) << "extended buffer format " << format << ": " << result;
      if (result == 0) {
        EXPECT_TRUE(length >= 0 && length <= ChunkSizeOf(format)) << length;
        // A chunk without audio has no time span to check.
        if (sync != nullptr && length > 0) {
          CheckSync(*sync, length_of_text);
        }
        if (marks != nullptr) {
          CheckMarks(*marks, length_of_text);
        }
      }
      // A fatal assertion in CheckSync or CheckMarks returns only from that helper, so the failure
      // has to be looked for here to stop the loop.
      if (result != 0 || ::testing::Test::HasFailure()) break;
      if (calls >= kMaxBufferCalls) {
        ADD_FAILURE() << "extended buffer call does not end";
        break;
      }
    }
  }

  // CheckSync uses the cursor's word as an index into the ring, so its range has to be established
  // first.
  static void CheckCursor(const SyncInfo& sync, const SyncCursor& c) {
    EXPECT_TRUE(c.word >= 0 && c.word < sync.word_count) << "cursor word " << c.word;
    EXPECT_TRUE(c.phone >= 0 && c.phone < sync.phones_per_word) << "cursor phone " << c.phone;
    EXPECT_GE(c.sample, 0);
    EXPECT_GE(c.word_offset, 0);
    EXPECT_GE(c.phone_offset, 0);
  }

  // The ring entries of the chunk lie within the ring and the client's text.
  static void CheckSync(const SyncInfo& sync, int32_t text_length) {
    ASSERT_EQ(sync.word_count, 600);
    ASSERT_GT(sync.phones_per_word, 0);
    ASSERT_TRUE(sync.write_index >= 0 && sync.write_index < sync.word_count) << sync.write_index;
    CheckCursor(sync, sync.start);
    CheckCursor(sync, sync.end);
    // CheckCursor's expectations do not stop the caller. Going on with a bad word index would read
    // outside the ring.
    if (::testing::Test::HasFailure()) return;
    // Allows an empty span, whose end lies one sample before its start: start 100 with end 99
    // passes, end 98 does not.
    EXPECT_LE(sync.start.sample, sync.end.sample + 1);
    // Walks from the start word to the end word and wraps at the ring's end: with 600 words, start
    // 598 and end 1 visit 598, 599, 0 and 1. The step count limits the walk to one turn.
    for (int32_t w = sync.start.word, steps = 0; steps < sync.word_count; w = (w + 1) % sync.word_count, ++steps) {
      const SyncWordEntry& e = sync.words[w];
      EXPECT_TRUE(e.phone_count >= 0 && e.phone_count <= sync.phones_per_word) << e.phone_count;
      // Ends are inclusive, so in a text of 3 bytes the last valid end is 2.
      EXPECT_TRUE(e.text_start >= 0 && e.text_start <= e.text_end && e.text_end < text_length)
          << "word " << w << " at " << e.text_start << ".." << e.text_end << " of " << text_length;
      EXPECT_TRUE(e.sentence_start >= 0 && e.sentence_start <= e.sentence_end && e.sentence_end < text_length)
          << "sentence of word " << w << " at " << e.sentence_start << ".." << e.sentence_end << " of "
          << text_length;
      // Tested after the entry's checks, so the end word is checked too, and a chunk within one
      // word checks that word once.
      if (w == sync.end.word || ::testing::Test::HasFailure()) break;
    }
  }

  static void CheckMarks(const MarkArray& marks, int32_t text_length) {
    ASSERT_TRUE(marks.count >= 0 && marks.count <= marks.capacity) << marks.count << " of " << marks.capacity;
    // -1 stands for no marks in this chunk, and both ends must agree on it.
    if (marks.first == -1) {
      EXPECT_EQ(marks.last, -1);
      return;
    }
    ASSERT_TRUE(marks.first >= 0 && marks.first <= marks.last && marks.last < marks.count)
        << marks.first << ".." << marks.last << " of " << marks.count;
    for (int32_t m = marks.first; m <= marks.last; ++m) {
      const MarkEntry& e = marks.entries[m];
      // Looser than for words: a mark may stand behind the last byte, at text_length itself, and
      // -1 is accepted as well.
      EXPECT_TRUE(e.text_position >= -1 && e.text_position <= text_length) << e.text_position;
      // The name must be terminated within its own array, or reading it as a C string would run
      // past the entry.
      EXPECT_NE(std::memchr(e.name, 0, sizeof e.name), nullptr);
      EXPECT_TRUE(e.status >= 1 && e.status <= 3) << int{e.status};
      EXPECT_LE(e.chunk_offset, e.sample_position);
    }
  }

  // A text of a word on `channel`: the channel is free again.
  void ChannelIsFree(int channel) {
    ClientBuffer buffer(kLargestChunk);
    int length = -1;
    // Starts afresh with flag 0 and the voice's own prosody. The expected result 1 means that the
    // text ends in this one call, so the check leaves no text open on the channel.
    const int result =
        QX_TextToBuffer(0, "aa.", buffer.data(), &length, 0, channel, kVoice, -1, -1, -1, -1, 0, 0);
    // Without a front end there is nothing to speak: no text (-3).
    EXPECT_EQ(result, Scripted() ? 1 : -3) << "channel " << channel;
    // A call that speaks nothing may leave the length at -1 or set it to 0; both count as no
    // audio.
    EXPECT_EQ(length > 0, Scripted()) << "channel " << channel << ": " << length << " bytes";
  }

  // The prosody of the calls of one text: the voice's own (-1), the ends of
  // the ranges and beyond, and the call modes that keep the voice's values.
  struct Prosody {
    int pitch = -1, speed = -1, volume = -1, pause = -1, call_mode = 0;
  };
  // Each list is stepped through by the index modulo its own length, so the combinations keep
  // shifting. Index 7 gives pitch 200, speed -1, volume 0, pause 0 and mode 1. Volume and pause
  // both have six values and therefore always move together; changing one list's length changes
  // the pairings.
  static Prosody ProsodyOf(int index) {
    static constexpr int kPitch[] = {-1, 50, 200, 1000, 137};
    static constexpr int kSpeed[] = {-1, 400, 80, 50, 4000, 100, 250};
    static constexpr int kVolume[] = {-1, 0, 500, 100000, 100, 7};
    static constexpr int kPause[] = {-1, 0, 1500, 100, -7, 30};
    static constexpr int kMode[] = {0, 0, 4, 0, 6, 0, 0, 1, 0, 0, 0};
    const auto at = [index](const auto& values) { return values[static_cast<size_t>(index) % std::size(values)]; };
    return {at(kPitch), at(kSpeed), at(kVolume), at(kPause), at(kMode)};
  }

  Prosody prosody_;
  // Declared before scoped_, which is built from it and is destroyed first. TearDown unloads the
  // voice before either goes away.
  LanguageTable language_ = GetParam() ? ScriptedLanguageOf(BuiltInLanguage()) : BuiltInLanguage();
  ScopedLanguage scoped_{language_};
  TempDir dir_;
  std::string root_;
};

// Sends each text through the call families with format, channel and prosody derived from its
// index, then checks that the channels can be used again. The first failing text ends the loop, so
// the trace names the text at fault.
TEST_P(TextRobustnessTest, EveryCallAnswersEndsAndStaysInsideTheText) {
  static constexpr int kFileFormats[] = {0, 1, 3, 4, 5, 7, 9};
  // Fixed seeds make the runs repeatable, and each front end gets its own texts.
  TextSource source(Scripted() ? 20261214u : 7u);
  for (int i = 0; i < kTexts; ++i) {
    const std::string text = source.Next(i);
    // Shows at most the first 200 bytes; the full size and the index tell which text it was.
    SCOPED_TRACE("text " + std::to_string(i) + " (" + std::to_string(text.size()) + " bytes): " +
                 ::testing::PrintToString(text.substr(0, 200)));
    const bool is_long = text.size() > 1000;
    const int channel = i % 4;
    prosody_ = ProsodyOf(i);
    // Long texts go through one call family each, to keep the run short.
    if (!is_long || i % 3 == 0) File(text, kFileFormats[i % std::size(kFileFormats)]);
    // Format and channel both follow i % 4, so format 0 is always tried on channel 0. Of the long
    // texts, 7 and 127 come here, 47 goes to BufferEx and 87 to File. Every fifth text is
    // abandoned after one chunk.
    if (!is_long || i % 3 == 1) Buffer(text, i % 4, channel, i % 5 == 0 ? 1 : -1);
    if (!is_long || i % 3 == 2) BufferEx(text, i % 3, channel, i % 7 == 0 ? 1 : -1);
    if (!is_long) LipSync(text);
    Verify(text);
    // The same indexes that ask for an abandoned call above, so a slot left occupied shows up
    // right at the text that caused it.
    if (i % 5 == 0 || i % 7 == 0) ChannelIsFree(channel);
    if (::testing::Test::HasFailure()) break;
  }
  prosody_ = Prosody{};
  // Covers the four channels that i % 4 can select, including those whose last text was drained.
  for (int channel = 0; channel < 4; ++channel) ChannelIsFree(channel);
}

INSTANTIATE_TEST_SUITE_P(FrontEnds, TextRobustnessTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           // Puts the front end's name into the test name in place of the
                           // parameter's index.
                           return param.param ? std::string("ScriptedWords") : std::string("NoWords");
                         });

}  // namespace
}  // namespace qx::test::text_robustness_test
