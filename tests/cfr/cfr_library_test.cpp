// The French library end to end on a synthetic French voice: the load's
// error codes by the missing files and the data root, French text to raw,
// WAVE and AU files, the chunked buffer calls, the input filter and the
// analysis dumps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cfr/cfr_voice_fixture.h"
#include "support/mark_drain.h"

namespace qx::test::cfr::cfr_library_test {
namespace {

using FrenchLibraryTest = FrenchVoiceSuite;

// Each byte passes through uint8_t first because char may be signed: 0x80 would otherwise widen to
// 0xFFFFFF80 and the OR would set the bytes above it. The bytes 00 00 3E 80 give 0x3E80, that is
// 16000. Four bytes must exist from `at` on, so a caller checks the size beforehand.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

// The data is written once and kept complete between cases: each round takes one file away, loads,
// unloads and puts the file back, so a code can come only from the file of its own case.
TEST(FrenchLibraryLoad, EachMissingFileGivesItsLoadError) {
  TempDir dir;
  const std::string root = dir.path() + "/";
  tools::FixtureVoiceFiles files;
  WriteFrenchData(root, 300, &files);
  const std::string dict = root + "data-common/dict-cfr/";
  struct Case {
    std::string file;
    int code;
  };
  const Case cases[] = {
      {dict + "schwa.tree3", 11},
      {dict + "cfrbi.tree3", 4},  // fails before the schwa tree is tried
      {files.tree_folder + "duration/ctril.tree3", 8},
  };
  // An empty folder that serves only as a different root path. The load from it is refused with 1.
  TempDir other;
  for (const Case& c : cases) {
    // The contents are kept in memory before the file is removed, since the later cases and the
    // final load need it again.
    const std::string saved = TempDir::Read(c.file);
    std::filesystem::remove(c.file);
    EXPECT_EQ(LoadFrench(root), c.code) << c.file;
    if (c.code == 8) {
      // The common data stays loaded after a failed voice load: a load from
      // another root is refused rather than reading its voice beside the
      // first root's common data.
      EXPECT_EQ(LoadFrench(other.path() + "/"), 1);
    }
    // Unloading is needed even though the load failed: after code 8 the common data is still in
    // memory and would carry over into the next load.
    QX_UNLOADTTS_EXT_CFR(kChantal);
    // Write takes a name relative to the folder. As root ends in a slash, cutting root.size()
    // characters leaves a path such as "data-common/dict-cfr/schwa.tree3".
    dir.Write(c.file.substr(root.size()), saved);
  }
  // With all three files back the load succeeds, which shows that the restored files are intact
  // and that no failed load left a state that blocks a later one.
  EXPECT_EQ(LoadFrench(root), 0);
  QX_UNLOADTTS_EXT_CFR(kChantal);
}

// The fixture's SetUp has already loaded the voice, so each load here is a second one. The size
// query at the end shows that the refused load left the first voice usable.
TEST_F(FrenchLibraryTest, TheLoadedRootOnly) {
  EXPECT_EQ(LoadFrench(*root_), 0) << "the same root again";
  EXPECT_EQ(QX_LOADTTS_EXT_CFR(0, 5, root_->c_str(), 0, -1, 0, 0, -1), 0) << "any speaker is the one voice";
  TempDir other;
  EXPECT_EQ(LoadFrench(other.path() + "/"), 1) << "another root";
  unsigned int size = 0;
  EXPECT_EQ(QX_GetDBSize_CFR(&size, kChantal), 1);
}

TEST_F(FrenchLibraryTest, TextToFileWritesRawWaveAndAu) {
  const char* text = "Bonjour Chantal. Comment allez-vous?";
  const std::string raw = dir_->File("speech.raw");
  ASSERT_EQ(QX_TextToFile_CFR(0, text, raw.c_str(), kChantal, -1, -1, -1, -1, 0, 0), 1);
  const std::string pcm = TempDir::Read(raw);
  // At 16000 samples a second and two bytes a sample, 16000 bytes are half a second of speech. The
  // bound rules out a nearly empty result without fixing the exact length.
  ASSERT_GT(pcm.size(), 16000u);
  EXPECT_EQ(pcm.size() % 2, 0u);

  const std::string wav = dir_->File("speech.wav");
  ASSERT_EQ(QX_TextToFile_CFR(4, text, wav.c_str(), kChantal, -1, -1, -1, -1, 0, 0), 1);
  const std::string wave = TempDir::Read(wav);
  // The size is asserted before the substr calls below: 44 header bytes, then exactly as many
  // bytes as the raw file.
  ASSERT_EQ(wave.size(), 44 + pcm.size());
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
  EXPECT_EQ(wave.substr(44), pcm) << "the same samples";

  const std::string au_path = dir_->File("speech.au");
  ASSERT_EQ(QX_TextToFile_CFR(9, text, au_path.c_str(), kChantal, -1, -1, -1, -1, 0, 0), 1);
  const std::string au = TempDir::Read(au_path);
  // The header must be complete before its fields are read, the last of them at bytes 16 to 19.
  // The header's own length, 28, is also the data offset stored at byte 4.
  ASSERT_GE(au.size(), 28u);
  EXPECT_EQ(au.substr(0, 4), ".snd");
  EXPECT_EQ(BigEndian32(au, 4), 28u);
  EXPECT_EQ(BigEndian32(au, 8), au.size() - 28) << "data size of the mu-law bytes";
  EXPECT_EQ(BigEndian32(au, 12), 1u);
  EXPECT_EQ(BigEndian32(au, 16), 16000u);
  EXPECT_EQ(au.size() - 28, pcm.size() / 2) << "one byte a sample";

  for (const int format : {6, 10, -1}) {
    EXPECT_EQ(QX_TextToFile_CFR(format, text, raw.c_str(), kChantal, -1, -1, -1, -1, 0, 0), -1) << format;
  }
  // Empty text, null text and a file that cannot be created each have their own code. The folder
  // "missing" does not exist, and the call does not create it.
  EXPECT_EQ(QX_TextToFile_CFR(0, "", raw.c_str(), kChantal, -1, -1, -1, -1, 0, 0), -4);
  EXPECT_EQ(QX_TextToFile_CFR(0, nullptr, raw.c_str(), kChantal, -1, -1, -1, -1, 0, 0), -3);
  EXPECT_EQ(QX_TextToFile_CFR(0, text, (dir_->path() + "/missing/x.raw").c_str(), kChantal, -1, -1, -1, -1, 0, 0), -6);
}

// This is a plain TEST without the voice fixture, so no voice is loaded. Flag -1 only asks for the
// chunk size, given both as the result and in length, and accepts a null text and buffer. 60000
// bytes of 16-bit PCM and 15000 bytes at two samples a byte both hold 30000 samples.
TEST(FrenchLibraryBuffer, ChunkSizesWithOrWithoutAVoice) {
  int length = 0;
  EXPECT_EQ(QX_TextToBuffer_CFR(3, nullptr, nullptr, &length, -1, 0, 0, -1, -1, -1, -1, 0, 0), 15000);
  EXPECT_EQ(length, 15000);
  EXPECT_EQ(QX_TextToBuffer_CFR(0, nullptr, nullptr, &length, -1, 0, 0, -1, -1, -1, -1, 0, 0), 60000);
  EXPECT_EQ(QX_TextToBuffer_CFR(4, "x", nullptr, &length, 0, 0, 0, -1, -1, -1, -1, 0, 0), -1);
  std::vector<uint8_t> buffer(60000);
  // A start value other than 0 shows that the failing call itself clears the length.
  length = 7;
  EXPECT_EQ(QX_TextToBuffer_CFR(0, "Bonjour.", buffer.data(), &length, 0, 0, 0, -1, -1, -1, -1, 0, 0), -6);
  EXPECT_EQ(length, 0) << "no voice loaded";
}

// The fifth argument is the flag (0 starts a call, 1 continues it, 2 abandons it) and the sixth
// the channel. The steps build on each other: a running call is identified by channel and format
// together, so the PCM and A-law calls on channel 3 are started and ended separately.
TEST_F(FrenchLibraryTest, ChunkedCallsByChannelAndFormat) {
  std::vector<uint8_t> buffer(60000);
  std::vector<uint8_t> other(60000);
  int length = 0;
  const char* text = "Bonjour Chantal. Comment allez-vous? Bonjour Chantal.";
  EXPECT_EQ(QX_TextToBuffer_CFR(0, text, buffer.data(), &length, 0, 1024, 0, -1, -1, -1, -1, 0, 0), -2);
  EXPECT_EQ(QX_TextToBuffer_CFR(0, text, buffer.data(), &length, 1, 3, 0, -1, -1, -1, -1, 0, 0), -2)
      << "no call on the channel";
  // The refused null buffer must not leave a call behind, or the start on the next line would give
  // -7 instead of 0.
  EXPECT_EQ(QX_TextToBuffer_CFR(0, text, nullptr, &length, 0, 3, 0, -1, -1, -1, -1, 0, 0), -5);
  ASSERT_EQ(QX_TextToBuffer_CFR(0, text, buffer.data(), &length, 0, 3, 0, -1, -1, -1, -1, 0, 0), 0);
  // A full chunk with result 0 means that the call is still running, which the -7 below depends
  // on.
  EXPECT_EQ(length, 60000);
  EXPECT_EQ(QX_TextToBuffer_CFR(0, text, other.data(), &length, 0, 3, 0, -1, -1, -1, -1, 0, 0), -7)
      << "a PCM call runs on the channel";
  ASSERT_GE(QX_TextToBuffer_CFR(1, text, other.data(), &length, 0, 3, 0, -1, -1, -1, -1, 0, 0), 0)
      << "an A-law call on the same channel";
  EXPECT_EQ(QX_TextToBuffer_CFR(1, text, other.data(), &length, 2, 3, 0, -1, -1, -1, -1, 0, 0), 1);
  EXPECT_EQ(QX_TextToBuffer_CFR(0, text, buffer.data(), &length, 2, 3, 0, -1, -1, -1, -1, 0, 0), 1) << "abandoned";
  EXPECT_EQ(length, 0);
  // Once abandoned, the call is gone, so a second abandon gets the same -2 as a continuation
  // without a call.
  EXPECT_EQ(QX_TextToBuffer_CFR(0, text, buffer.data(), &length, 2, 3, 0, -1, -1, -1, -1, 0, 0), -2);

  // Dialogic chunks of 15000 bytes: a byte for two samples of the raw file.
  const std::string raw = dir_->File("dialogic.raw");
  ASSERT_EQ(QX_TextToFile_CFR(0, text, raw.c_str(), kChantal, -1, -1, -1, -1, 0, 0), 1);
  const size_t samples = TempDir::Read(raw).size() / 2;
  size_t total = 0;
  int result = 0;
  // The flag is 0 for the first call and 1 afterwards. The limit of 100 calls keeps a stream that
  // never ends from hanging the test; the check of result after the loop tells the two endings
  // apart.
  for (int flag = 0, calls = 0; calls < 100; ++calls, flag = 1) {
    result = QX_TextToBuffer_CFR(3, text, buffer.data(), &length, flag, 4, 0, -1, -1, -1, -1, 0, 0);
    ASSERT_GE(result, 0);
    if (result == 0) {
      EXPECT_EQ(length, 15000);
    }
    // The last call's bytes are counted before the loop is left, as result 1 can come with a
    // partly filled chunk.
    total += static_cast<size_t>(length);
    if (result == 1) break;
  }
  EXPECT_EQ(result, 1);
  EXPECT_NEAR(static_cast<double>(total), static_cast<double>(samples) / 2.0, 8.0);
}

// The raw bytes of a text.
size_t RawBytes(const std::string& path, const std::string& text) {
  // EXPECT is used because ASSERT returns without a value and so works only in void functions.
  // Format 0 has no header, so the file size is the size of the audio alone.
  EXPECT_EQ(QX_TextToFile_CFR(0, text.c_str(), path.c_str(), kChantal, -1, -1, -1, -1, 0, 0), 1) << text;
  return TempDir::Read(path).size();
}

TEST_F(FrenchLibraryTest, AudioOfExactlyOneChunkEndsWithAnEmptyLastCall) {
  // A pause before the first word adds 32 bytes a millisecond: find a word
  // whose audio leaves a multiple of 32 bytes below 60000.
  const std::string raw = dir_->File("exact.raw");
  std::string text;
  for (const char* word : {"Bonjour.", "Chantal.", "Salut.", "Merci.", "Maison.", "Ami.", "Livre.", "Table.",
                           "Porte.", "Route.", "Ville.", "Place.", "Rue.", "Fleur.", "Soleil.", "Lune.", "Mer.",
                           "Terre.", "Ciel.", "Vent.", "Pluie.", "Neige.", "Arbre.", "Pomme.", "Poire."}) {
    const size_t plain = RawBytes(raw, word);
    // The first test must come first: the sizes are unsigned, and 60000 - plain would wrap round
    // for a longer word. A word of 28000 bytes passes, as the missing 32000 bytes are a pause of
    // 1000 ms.
    if (plain >= 60000 || (60000 - plain) % 32 != 0) continue;
    const std::string candidate =
        "<qxml_pause time=\"" + std::to_string((60000 - plain) / 32) + "\"/>" + std::string(word);
    // The candidate is measured again, since the pause might not add exactly the computed bytes.
    if (RawBytes(raw, candidate) == 60000) {
      text = candidate;
      break;
    }
  }
  if (text.empty()) GTEST_SKIP() << "no word of the list fits the chunk";
  std::vector<uint8_t> buffer(60000);
  int length = 0;
  // The chunk takes all the audio, yet the result is 0 and not 1. The end is reported only by the
  // next call, with length 0, so a caller must go on until it gets 1.
  EXPECT_EQ(QX_TextToBuffer_CFR(0, text.c_str(), buffer.data(), &length, 0, 9, 0, -1, -1, -1, -1, 0, 0), 0);
  EXPECT_EQ(length, 60000);
  EXPECT_EQ(QX_TextToBuffer_CFR(0, text.c_str(), buffer.data(), &length, 1, 9, 0, -1, -1, -1, -1, 0, 0), 1);
  EXPECT_EQ(length, 0);
}

// A mark before every kind of punctuation and between words, over several
// chunks: the extended call reports each once, in order.
TEST_F(FrenchLibraryTest, EveryMarkIsReportedOnce) {
  std::vector<std::string> names;
  // A hex escape takes in every hex digit that follows. "\xE8s" works because s is not one; a
  // letter from a to f there would need the literal to be split.
  const std::string text = MarkedText(
      "Bonjour |Chantal|, comment |vas-tu|? Tr\xE8s bien|! Un|; deux|: trois| |\"quatre|\" (cinq|) six|. ", 3, &names);
  ExpectEveryMarkOnce(DrainMarks(&QX_TextToBufferEX_CFR, text, kChantal), names);
}

TEST_F(FrenchLibraryTest, ExtendedCallReportsAMarkAfterTheLastWord) {
  const char* text = "Bonjour Chantal.<qxml_mark name=\"fin\"/>";
  std::vector<uint8_t> buffer(60000);
  struct Step {
    int result;
    int length;
    int first;
    int last;
  };
  std::vector<Step> steps;
  for (int flag = 0, calls = 0; calls < 50; ++calls, flag = 1) {
    // These start values are ones that a proper call replaces, so an output left untouched shows
    // up in the steps. A null mark array is recorded as -2 for the same reason.
    int length = -1;
    SyncInfo* sync = nullptr;
    MarkArray* marks = nullptr;
    const int result = QX_TextToBufferEX_CFR(0, text, buffer.data(), &length, flag, 6, kChantal, &sync, &marks, -1,
                                             -1, -1, -1, 0, 0);
    steps.push_back({result, length, marks != nullptr ? marks->first : -2, marks != nullptr ? marks->last : -2});
    if (result != 0) break;
  }
  // The three steps below are counted from the end, because the number of data chunks before them
  // depends on the length of the audio.
  ASSERT_GE(steps.size(), 3u);
  const Step& data = steps[steps.size() - 3];
  const Step& mark = steps[steps.size() - 2];
  const Step& end = steps.back();
  EXPECT_EQ(data.result, 0);
  EXPECT_GT(data.length, 0) << "the last data chunk";
  EXPECT_EQ(mark.result, 0);
  EXPECT_EQ(mark.length, 0) << "an empty chunk with the mark";
  // The mark range includes both ends: first and last are both 0 for the text's single mark.
  EXPECT_EQ(mark.first, 0);
  EXPECT_EQ(mark.last, 0);
  EXPECT_EQ(end.result, 1);
  EXPECT_EQ(end.length, 0);
}

TEST_F(FrenchLibraryTest, VerifyTts) {
  EXPECT_EQ(QX_VerifyTTS_CFR("Bonjour.", kChantal, 0, 0), 1);
  // Text with only a pause tag and blanks has nothing to speak and gets -5, apart from the -3 of
  // an empty text and the -2 of a null one.
  EXPECT_EQ(QX_VerifyTTS_CFR("<qxml_pause time=\"100\"/>  ", kChantal, 0, 0), -5);
  EXPECT_EQ(QX_VerifyTTS_CFR("", kChantal, 0, 0), -3);
  EXPECT_EQ(QX_VerifyTTS_CFR(nullptr, kChantal, 0, 0), -2);
}

// The analysis dump of a text at a level, read back.
std::string Dump(const TempDir& dir, const char* text, int level) {
  const std::string path = dir.File("dump.txt");
  // An older dump is removed first, so that a call that writes nothing cannot pass on the previous
  // level's text.
  std::remove(path.c_str());
  EXPECT_EQ(QX_TextToPreprocessInfoFile_CFR(text, path.c_str(), level, kChantal, -1, -1, -1, -1, 0, 0), 1) << level;
  return TempDir::Read(path);
}

TEST_F(FrenchLibraryTest, AnalysisDumps) {
  const char* text = "Bonjour Chantal. Comment vas-tu?";
  const std::string transcription = Dump(*dir_, text, 5);
  const size_t first_line = transcription.find('\n');
  ASSERT_NE(first_line, std::string::npos);
  EXPECT_NE(transcription.find(". \n"), std::string::npos) << transcription;
  EXPECT_NE(transcription.find("? \n"), std::string::npos) << transcription;

  const std::string analysis = Dump(*dir_, text, 6);
  EXPECT_NE(analysis.find("Bonjour(0) [ "), std::string::npos) << analysis;
  EXPECT_NE(analysis.find("Chantal(3) [ "), std::string::npos) << analysis;
  // The span counts characters and includes its last one: the seven letters of "Bonjour" are 0 to
  // 6.
  EXPECT_NE(analysis.find(" (0 6)\n"), std::string::npos) << "the span of Bonjour: " << analysis;
  // The audio of level 6 lies beside the dump, not in the working folder.
  EXPECT_TRUE(std::filesystem::exists(dir_->File("test.pcm")));
  EXPECT_GT(std::filesystem::file_size(dir_->File("test.pcm")), 0u);

  const std::string with_text = Dump(*dir_, text, 7);
  // rfind with position 0 can match only at the start of the string, so this tests a prefix.
  EXPECT_EQ(with_text.rfind("\nBonjour Chantal.", 0), 0u) << with_text;

  const std::string phones = Dump(*dir_, text, 3);
  EXPECT_EQ(phones.rfind("Bonjour Chantal.", 0), 0u) << phones;
  EXPECT_NE(phones.find(" : 102 "), std::string::npos) << phones;

  // The four files: statements and WH questions ("Comment vas-tu?", spoken
  // as statements are) in the first, yes/no questions in the last.
  const std::string base = dir_->File("four");
  const char* asking = "Bonjour Chantal. Comment vas-tu? Tu vas bien?";
  // Level 4 uses the path as a base name and appends ".0" to ".3", so the results are read from
  // those files and not from base itself.
  ASSERT_EQ(QX_TextToPreprocessInfoFile_CFR(asking, base.c_str(), 4, kChantal, -1, -1, -1, -1, 0, 0), 1);
  EXPECT_NE(TempDir::Read(base + ".0").find("Bonjour"), std::string::npos);
  EXPECT_NE(TempDir::Read(base + ".0").find("Comment"), std::string::npos);
  EXPECT_NE(TempDir::Read(base + ".3").find("Tu vas bien"), std::string::npos);
  EXPECT_EQ(TempDir::Read(base + ".3").find("Comment"), std::string::npos);
  EXPECT_EQ(QX_TextToPreprocessInfoFile_CFR(text, base.c_str(), 0, kChantal, -1, -1, -1, -1, 0, 0), 1);
}

TEST_F(FrenchLibraryTest, TheFilterKeepsAnAccentedLetterAfterPunctuation) {
  // "«élan»" (0xAB 0xE9 ...): the letter after « is a letter, not the second
  // byte of a two-byte symbol; the word is spoken like the plain one.
  const std::string raw = dir_->File("filter.raw");
  // The size of the plain word's audio is the reference. Had the filter swallowed the accented
  // letter with the mark before it, "lan" would be left, which should differ in length.
  const size_t plain = RawBytes(raw, "\xE9lan.");
  EXPECT_EQ(RawBytes(raw, "\xAB\xE9lan\xBB."), plain);
  EXPECT_EQ(RawBytes(raw, "\xA1\xE9lan."), plain);
  // The right single quotation mark is the apostrophe.
  EXPECT_EQ(RawBytes(raw, "l\x92homme."), RawBytes(raw, "l'homme."));
}

}  // namespace
}  // namespace qx::test::cfr::cfr_library_test
