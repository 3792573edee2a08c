// The analyser's dictionaries: values of the pronunciation dictionary, the
// exception dictionary, the text dictionaries in both forms, and the start
// and close of the tagger over written files, whole, missing or damaged.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "analysis_fixture.h"
#include "core/runtime/language.h"
#include "lang/eng/analysis/exception_dict.h"
#include "lang/common/pron_map.h"
#include "lang/common/text_dict.h"
#include "lib/eng_dict_writer.h"
#include "lib/text_files.h"
#include "lib/tree_writer.h"
#include "core/runtime/memory.h"
#include "support/data_file.h"

namespace qx::test::eng::analysis_dicts_test {
namespace {

std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }

std::string Word(uint32_t value) {
  std::string out;
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
  return out;
}

std::string Stored(std::string_view names) {
  std::string bytes;
  std::string error;
  const std::string phones = Pron(names);
  EXPECT_TRUE(tools::CompressPron(std::span(reinterpret_cast<const uint8_t*>(phones.data()), phones.size()), &bytes, &error));
  return bytes;
}

std::string PronOf(const TaggerDicData& data, int k) { return Names(data.prons[k]); }

TEST(TaggerDicValue, OnePronunciationAndGroups) {
  TaggerDicData data;
  ParseTaggerDicData(&data, (Byte(1) + Stored("R IY1 D")).c_str());
  EXPECT_EQ(data.count, 1);
  EXPECT_EQ(PronOf(data, 0), "R IY1 D");
  EXPECT_EQ(data.pos[0][0], kPosListEnd);
  EXPECT_EQ(data.type, 0);

  const std::string groups = Byte(2) + Byte(kPosNN + 1) + "|" + Stored("R EH1 K ER0 D") + Byte(255) +
                             Byte(kPosVB + 1) + Byte(kPosVBP + 1) + "|" + Stored("R IH0 K AO1 R D");
  ParseTaggerDicData(&data, groups.c_str());
  ASSERT_EQ(data.count, 2);
  EXPECT_EQ(PronOf(data, 0), "R EH1 K ER0 D");
  EXPECT_EQ(PronOf(data, 1), "R IH0 K AO1 R D");
  EXPECT_EQ(data.pos[0][0], kPosNN);
  EXPECT_EQ(data.pos[0][1], kPosListEnd);
  EXPECT_EQ(data.pos[1][0], kPosVB);
  EXPECT_EQ(data.pos[1][1], kPosVBP);
  EXPECT_EQ(data.pos[1][2], kPosListEnd);
}

TEST(TaggerDicValue, TypeAndFlags) {
  struct Case {
    int flag;
    uint8_t type;
    uint16_t flags[4];  // bits 64, 16, 32, 128
  };
  const Case cases[] = {
      {4, 'E', {0, 0, 0, 0}},  {8, 'A', {0, 0, 0, 0}},   {12, 'A', {0, 0, 0, 0}},
      {64, 0, {1, 0, 0, 0}},   {16 | 32, 0, {0, 1, 1, 0}}, {128, 0, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    TaggerDicData data;
    ParseTaggerDicData(&data, Byte(c.flag).c_str());
    EXPECT_EQ(data.type, c.type) << c.flag;
    EXPECT_EQ(data.count, 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(data.flags[k], c.flags[k]) << c.flag << " flag " << k;
  }
  TaggerDicData data;
  ParseTaggerDicData(&data, nullptr);
  EXPECT_EQ(data.count, 0);
  ParseTaggerDicData(&data, "");
  EXPECT_EQ(data.type, 0);
}

TEST(TaggerDicValue, DamagedValuesStayWithinTheRecord) {
  TaggerDicData data;
  // Seven groups: the five a record holds are read.
  std::string groups = Byte(2);
  for (int k = 0; k < 7; ++k) groups += (k > 0 ? Byte(255) : "") + Byte(kPosNN + 1) + "|" + Stored("AA1");
  ParseTaggerDicData(&data, groups.c_str());
  EXPECT_EQ(data.count, kDictMaxProns);

  // A group of 30 POS bytes and one that is no tag: 19 handles, the stray byte dropped.
  std::string long_group = Byte(2) + std::string(30, static_cast<char>(kPosNN + 1)) + Byte(0x60) + "|" + Stored("AA1");
  ParseTaggerDicData(&data, long_group.c_str());
  ASSERT_EQ(data.count, 1);
  int handles = 0;
  while (data.pos[0][handles] != kPosListEnd) ++handles;
  EXPECT_EQ(handles, kDictPosGroupBytes);

  // Byte 255 inside a single pronunciation has no expansion.
  ParseTaggerDicData(&data, (Byte(1) + Stored("AA1") + Byte(255) + Stored("B")).c_str());
  EXPECT_EQ(PronOf(data, 0), "AA1 B");

  // 198 bytes of four-phone strings: the pronunciation stops at 65 codes.
  ParseTaggerDicData(&data, (Byte(1) + std::string(198, static_cast<char>(1))).c_str());
  EXPECT_EQ(EtaLength(data.prons[0], kEtaPronSize), kEtaMaxPronLength);
}

TEST(DictWriter, CompressesWithTheLongestEntries) {
  EXPECT_EQ(Stored("EY1 SH AH0 N"), Byte(99));
  EXPECT_EQ(Stored("EY1 IY0"), Byte(213) + Byte(221));
  EXPECT_EQ(Stored("AH0 B AH0 L # -"), Byte(1) + Byte(253) + Byte(254));
  std::string bytes;
  std::string error;
  const uint8_t flap[] = {kPronFlap};
  EXPECT_FALSE(tools::CompressPron(flap, &bytes, &error));
  tools::EngDictEntry entry;
  entry.word = "empty";
  EXPECT_FALSE(tools::EncodeEngDictValue(entry, &bytes, &error)) << "a word needs a pronunciation or a flag";
}

class FixtureDictionary : public AnalyserSuite {};

TEST_F(FixtureDictionary, LookUpsAndFlags) {
  DictString value{};
  EXPECT_EQ(SearchTaggerDic("READ", &value, 0, &tagger_->cache), 1);
  EXPECT_EQ(SearchTaggerDic("read", &value, 1, &tagger_->cache), -1);  // the raw key is no key form
  EXPECT_EQ(SearchTaggerDic("zebedee", &value, 0, &tagger_->cache), -1);
  EXPECT_EQ(value.text[0], '\0');

  TaggerDicData data;
  EXPECT_EQ(LookupTaggerDic("read", &data, &tagger_->cache), 1);
  EXPECT_EQ(data.count, 2);
  EXPECT_EQ(LookupTaggerDic("zebedee", &data, &tagger_->cache), 0);
  EXPECT_EQ(data.count, 0);

  EXPECT_EQ(IsInSpellOutList("NASA", 0, &tagger_->cache), 1);
  EXPECT_EQ(IsInSpellOutList("IBM", 0, &tagger_->cache), 1);
  EXPECT_EQ(IsInSpellOutList("apple", 0, &tagger_->cache), 0);
  EXPECT_EQ(IsInSpellOutList("zebedee", 0, &tagger_->cache), 0);
  EXPECT_EQ(IsDeterministicNE("NASA", 0, &tagger_->cache), 0);
  EXPECT_EQ(IsDeterministicNE("Zebedee", 1, &tagger_->cache), 1);  // absent from the dictionary
  EXPECT_EQ(IsDeterministicNE("iPod", 1, &tagger_->cache), 0);     // no name's shape
}

TEST(ExceptionDictionary, GroupsAndSearch) {
  std::vector<tools::EngExceptionEntry> entries;
  std::string error;
  ASSERT_TRUE(tools::ParseExceptionText(tools::FixtureEngAnalysisData().exceptions, &entries, &error)) << error;
  std::string bytes;
  ASSERT_TRUE(tools::EncodeExceptDict(entries, &bytes, &error)) << error;
  ExceptionDic* dictionary = ParseExceptionDic(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(dictionary->first, 2u);
  EXPECT_EQ(dictionary->last, 3u);
  const char* value = SearchExceptionDicIn(dictionary, "New-York", 2);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(Names(std::string(value)), "N UW2 # Y AO1 R K");
  EXPECT_NE(SearchExceptionDicIn(dictionary, "a-b-c", 3), nullptr);
  EXPECT_EQ(SearchExceptionDicIn(dictionary, "new-york", 3), nullptr);
  EXPECT_EQ(SearchExceptionDicIn(dictionary, "new-york", 4), nullptr);  // above the last group
  EXPECT_EQ(SearchExceptionDicIn(dictionary, "new-york", 1), nullptr);  // below the first
  EXPECT_EQ(SearchExceptionDicIn(dictionary, "new-york", -1), nullptr);
  FreeExceptionDicRecord(dictionary);
}

TEST(ExceptionDictionary, DamagedFilesAreRefused) {
  const std::string entry = Word(1) + Word(1) + "a" + Byte(Ph("AA1"));
  struct Case {
    const char* what;
    std::string bytes;
    bool accepted;
  };
  const Case cases[] = {
      {"well formed", Word(1) + Word(2) + Word(1) + Word(1) + entry + Word(2) + Word(0), true},
      {"groups missing before the last", Word(1) + Word(5) + Word(5) + Word(0), true},
      {"no header", Word(1), false},
      {"a group number past the last", Word(1) + Word(2) + Word(3) + Word(0), false},
      {"a last group past the limit", Word(1) + Word(kMaxExceptionGroup + 1) + Word(1) + Word(0), false},
      {"a group given twice", Word(1) + Word(2) + Word(1) + Word(0) + Word(1) + Word(0) + Word(2) + Word(0), false},
      {"ends before the last group", Word(1) + Word(2) + Word(1) + Word(1) + entry, false},
      {"a count past the end", Word(1) + Word(1) + Word(1) + Word(0x10000000), false},
      {"a key past the end", Word(1) + Word(1) + Word(1) + Word(1) + Word(0xFFFFFF00) + Word(1) + "a", false},
      {"a value past the end", Word(1) + Word(1) + Word(1) + Word(1) + Word(1) + Word(50) + "ab", false},
  };
  for (const Case& c : cases) {
    ExceptionDic* dictionary =
        ParseExceptionDic(reinterpret_cast<const uint8_t*>(c.bytes.data()), static_cast<uint32_t>(c.bytes.size()));
    EXPECT_EQ(dictionary != nullptr, c.accepted) << c.what;
    FreeExceptionDicRecord(dictionary);
  }
}

class TextDictionary : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text, bool counted) {
    tools::TextFileOptions options;
    if (counted) {
      options.container = true;
      options.counted = true;
      options.tag = "nlp";
      options.key = 3;
    }
    EXPECT_EQ(tools::WriteTextFile(dir_.File(name), text, options), "");
    return name;
  }
  TextDic* Load(const std::string& name, char kind) { return LoadTextDic(dir_.path().c_str(), name.c_str(), kind, 'I'); }

  TempDir dir_;
};

TEST_F(TextDictionary, PlainAndCountedForms) {
  for (const bool counted : {false, true}) {
    SCOPED_TRACE(counted ? "counted" : "plain");
    const std::string name = Write(counted ? "c.txt2" : "p.txt2", "ab|0110\n  Cd | 1000 \nST|0111", counted);
    TextDic* dictionary = Load(name, 'M');
    ASSERT_NE(dictionary, nullptr);
    ASSERT_EQ(dictionary->count, 3);  // the last line needs no line feed
    EXPECT_STREQ(dictionary->Key(1), "Cd");
    EXPECT_STREQ(dictionary->Value(1), "1000");
    EXPECT_EQ(BinSearchTextDic(dictionary, "st"), 2);
    EXPECT_EQ(BinSearchTextDic(dictionary, "AB"), 0);
    EXPECT_EQ(BinSearchTextDic(dictionary, "x"), -1);
    FreeTextDic(dictionary);
  }
  TextDic* list = Load(Write("l.txt2", "alpha\nbeta\n", false), 'L');
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Value(1), list->Key(1));
  FreeTextDic(list);
  EXPECT_EQ(BinSearchTextDic(nullptr, "a"), -1);
}

TEST_F(TextDictionary, AValueStaysOnItsLine) {
  // "b" has no value: the next line is an entry of its own, not b's value.
  TextDic* dictionary = Load(Write("v.txt2", "a|1\nb\nc|3\n", false), 'M');
  ASSERT_NE(dictionary, nullptr);
  ASSERT_EQ(dictionary->count, 3);
  EXPECT_STREQ(dictionary->Value(1), "");
  EXPECT_STREQ(dictionary->Key(2), "c");
  EXPECT_STREQ(dictionary->Value(2), "3");
  FreeTextDic(dictionary);
}

TEST_F(TextDictionary, DamagedFilesAreRefused) {
  EXPECT_EQ(Load("missing.txt2", 'M'), nullptr);
  EXPECT_EQ(Load(dir_.Write("empty.txt2", "") == "" ? "" : "empty.txt2", 'M'), nullptr);
  // A counted file whose count passes its entries, or a count of 0.
  auto counted_file = [&](const std::string& name, const std::string& payload, const std::string& count) {
    std::string count_field = count;
    count_field.resize(10, '\0');
    return WriteSealedFile(dir_, name, "nlp" + payload + Byte(0) + count_field + "nlp");
  };
  counted_file("over.txt2", "a|1\nb|2\n", "5");
  EXPECT_EQ(Load("over.txt2", 'M'), nullptr);
  counted_file("huge.txt2", "a|1\n", "9999999999");
  EXPECT_EQ(Load("huge.txt2", 'M'), nullptr);
  counted_file("zero.txt2", "a|1\n", "0");
  EXPECT_EQ(Load("zero.txt2", 'M'), nullptr);
  counted_file("fewer.txt2", "a|1\nb|2\n", "1");
  TextDic* fewer = Load("fewer.txt2", 'M');
  ASSERT_NE(fewer, nullptr);
  EXPECT_EQ(fewer->count, 1);
  FreeTextDic(fewer);
}

// The dictionary a load gives, next to the one the text read whole and
// parsed at once gives: the load counts the entries in the file and indexes
// them on the first search.
TEST_F(TextDictionary, ALoadAcceptsAndFindsWhatAParseOfTheTextDoes) {
  auto eager = [&](const std::string& name, char kind) {
    uint32_t size = 0;
    int32_t count = -1;
    char* buffer = ETA_GetAsciiDBBuffer(dir_.File(name).c_str(), &size, 1, &count);
    return MakeTextDic(buffer, size, count, kind, 'I');
  };
  auto same = [](const TextDic* loaded, const TextDic* parsed) {
    ASSERT_EQ(loaded == nullptr, parsed == nullptr);
    if (parsed == nullptr) return;
    ASSERT_EQ(loaded->count, parsed->count);
    for (int32_t entry = 0; entry < parsed->count; ++entry) {
      EXPECT_STREQ(loaded->Key(entry), parsed->Key(entry)) << entry;
      EXPECT_STREQ(loaded->Value(entry), parsed->Value(entry)) << entry;
    }
  };
  // Texts of the bytes that start and end entries (white space that is
  // skipped before a key, the terminators, '|' between key and value), short
  // and over several sixteen-byte blocks, in both kinds: stored shifted by a
  // key byte with a count of 1, of the entries the text holds and one more,
  // and as plain text.
  auto entries_held = [](const std::string& text, char kind) {
    int32_t held = 0;
    for (;; ++held) {
      auto* buffer = static_cast<char*>(ExternCalloc(static_cast<uint32_t>(text.size()) + 2, 1));
      std::memcpy(buffer, text.data(), text.size());
      TextDic* parsed = MakeTextDic(buffer, static_cast<uint32_t>(text.size()), held + 1, kind, 'S');
      FreeTextDic(parsed);
      if (parsed == nullptr) return held;
    }
  };
  // Lines as the data files hold them ("key|value"), whose entries a load
  // counts sixteen bytes at a time, and bytes at random.
  const char alphabet[] = {'a', 'b', 'c', ' ', '\t', '\n', '\r', '|', '\0', '\v'};
  std::mt19937 random(63);
  for (int round = 0; round < 60; ++round) {
    std::string text;
    if (round % 3 == 2) {
      for (size_t lines = random() % 12; lines > 0; --lines) {
        text += std::string(1 + random() % 6, 'k');
        if (random() % 2 == 0) text += "|" + std::string(random() % 4, 'v');
        text += random() % 4 == 0 ? "\r\n" : "\n";
      }
      if (!text.empty() && random() % 2 == 0) text.pop_back();
    } else {
      const size_t length = random() % (round % 3 == 0 ? 12 : 70);
      for (size_t i = 0; i < length; ++i) text += alphabet[random() % sizeof alphabet];
    }
    for (const char kind : {'L', 'M'}) {
      SCOPED_TRACE(testing::Message() << kind << " " << testing::PrintToString(text));
      const int32_t held = entries_held(text, kind);
      for (const int32_t count : {1, held, held + 1}) {
        if (count < 1) continue;
        const int key = 3;
        std::string stored;
        for (const char c : text) stored += static_cast<char>(c + key);
        std::string count_field = std::to_string(count);
        for (char& digit : count_field) digit = static_cast<char>(digit + key);
        count_field.resize(kCountedContainerCountSize, '\0');
        WriteSealedFile(dir_, "r.txt2", "nlp" + stored + Byte(key) + count_field + "nlp");
        TextDic* loaded = Load("r.txt2", kind);
        TextDic* parsed = eager("r.txt2", kind);
        EXPECT_EQ(parsed != nullptr, count <= held) << count;
        same(loaded, parsed);
        FreeTextDic(loaded);
        FreeTextDic(parsed);
      }
      WriteSealedFile(dir_, "p.txt", text);
      TextDic* loaded = Load("p.txt", kind);
      TextDic* parsed = eager("p.txt", kind);
      same(loaded, parsed);
      FreeTextDic(loaded);
      FreeTextDic(parsed);
    }
  }
}

TEST_F(TextDictionary, AListOfManyPartsGivesWhatAParseOfTheTextDoes) {
  // Over 700 entries, read in parts at first use: each entry, each search
  // and each entry near a part's edge as the text read whole and parsed at
  // once gives them, in every line form (blank lines before a key, blanks
  // around the bar, a key without a value, a carriage return), with keys
  // that differ only in case side by side.
  std::string text;
  std::vector<std::string> keys;
  for (int i = 0; i < 600; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "w%04d", i);
    const std::string value = std::to_string(i % 10);
    switch (i % 5) {
      case 0: text += std::string(key) + "|" + value + "\n"; break;
      case 1: text += "  " + std::string(key) + " |  " + value + " \n"; break;
      case 2: text += std::string(key) + "\n"; break;
      case 3: text += std::string(key) + "|" + value + "\r\n"; break;
      default: text += "\n\n" + std::string(key) + "|" + value + "\n"; break;
    }
    keys.emplace_back(key);
    if (i % 6 == 0) {
      key[0] = 'W';
      text += std::string(key) + "|u" + value + "\n";
    }
  }
  // The counted container, as the data files are (a plain text counts its
  // lines, blank ones too).
  for (const int key : {0, 3}) {
    SCOPED_TRACE(key);
    std::string stored;
    for (const char c : text) stored += static_cast<char>(c + key);
    std::string count_field = std::to_string(700);  // 600 keys and 100 in capitals
    for (char& digit : count_field) digit = static_cast<char>(digit + key);
    count_field.resize(kCountedContainerCountSize, '\0');
    const std::string name = "many.txt2";
    WriteSealedFile(dir_, name, "nlp" + stored + Byte(key) + count_field + "nlp");
    TextDic* loaded = Load(name, 'M');
    uint32_t size = 0;
    int32_t count = -1;
    char* buffer = ETA_GetAsciiDBBuffer(dir_.File(name).c_str(), &size, 1, &count);
    TextDic* parsed = MakeTextDic(buffer, size, count, 'M', 'I');
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(loaded->count, parsed->count);
    ASSERT_GT(loaded->count, 10 * TextDic::kPartEntries);
    // Searches first, so that they read parts in no order of their own.
    for (const std::string& word_key : keys) {
      std::string upper = word_key;
      upper[0] = 'W';
      for (const std::string& word : {word_key, upper, word_key + "x"}) {
        EXPECT_EQ(BinSearchTextDic(loaded, word.c_str()), BinSearchTextDic(parsed, word.c_str())) << word;
      }
    }
    for (int32_t entry = 0; entry < parsed->count; ++entry) {
      EXPECT_STREQ(loaded->Key(entry), parsed->Key(entry)) << entry;
      EXPECT_STREQ(loaded->Value(entry), parsed->Value(entry)) << entry;
    }
    // Sorting moves entries across parts.
    SortTextDic(loaded);
    EXPECT_EQ(IsSortedTextDic(loaded), 1);
    EXPECT_EQ(BinSearchTextDic(loaded, "w0123"), BinSearchTextDic(parsed, "w0123"));
    FreeTextDic(loaded);
    FreeTextDic(parsed);
  }
}

TEST_F(TextDictionary, APartOfAFileCutAfterTheFirstSearchIsEmpty) {
  // The parts read before the cut keep their entries; those after it,
  // which the file no longer holds, give empty ones and are never found.
  std::string text;
  for (int i = 0; i < 300; ++i) text += "k" + std::to_string(1000 + i) + "|" + std::to_string(i) + "\n";
  const std::string path = WriteSealedFile(dir_, "cut.txt", text);
  TextDic* dictionary = Load("cut.txt", 'M');
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(BinSearchTextDic(dictionary, "k1000"), 0);
  ASSERT_EQ(truncate(path.c_str(), 100), 0);
  EXPECT_STREQ(dictionary->Key(0), "k1000");
  EXPECT_STREQ(dictionary->Value(0), "0");
  EXPECT_STREQ(dictionary->Key(299), "");
  EXPECT_STREQ(dictionary->Value(299), "");
  EXPECT_EQ(BinSearchTextDic(dictionary, "k1299"), -1);
  FreeTextDic(dictionary);
}

TEST_F(TextDictionary, AFileChangedAfterItsLoadFindsNothing) {
  // The file is checked at the load and read at the first search: one cut
  // short meanwhile gives a dictionary that finds no entry, and empty ones.
  const std::string path = WriteSealedFile(dir_, "c.txt", "ab|1\ncd|2\nef|3\n");
  TextDic* dictionary = Load("c.txt", 'M');
  ASSERT_NE(dictionary, nullptr);
  {
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    const std::string blanks(12, ' ');
    std::fwrite(blanks.data(), 1, blanks.size(), file);
    std::fclose(file);
  }
  EXPECT_EQ(BinSearchTextDic(dictionary, "ab"), -1);
  EXPECT_STREQ(dictionary->Key(2), "");
  EXPECT_STREQ(dictionary->Value(2), "");
  FreeTextDic(dictionary);
}

TEST_F(TextDictionary, WriterAndEngineWriteTheSameContainer) {
  Write("tool.txt2", "ab|1\ncd|2\n", true);
  std::string text = "ab|1\ncd|2\n";
  ASSERT_EQ(ETA_PutAsciiDB(text.data(), static_cast<uint32_t>(text.size()), dir_.File("engine.txt2").c_str(), "nlp", 3, 2), 1);
  EXPECT_EQ(DataFileContent(dir_.File("engine.txt2")), DataFileContent(dir_.File("tool.txt2")));
  EXPECT_NE(OpenDataFile(dir_.File("engine.txt2").c_str()), nullptr) << "the engine's file carries its check value";
  uint32_t size = 0;
  int32_t count = 0;
  char* buffer = ETA_GetAsciiDBBuffer(dir_.File("engine.txt2").c_str(), &size, 1, &count);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(std::string(buffer, size), "ab|1\ncd|2\n");
  EXPECT_EQ(count, 2);
  ExternFree(buffer);
  // Without a three-character tag the engine writes "nlp".
  std::string other = "x";
  ASSERT_EQ(ETA_PutAsciiDB(other.data(), 1, dir_.File("default.txt2").c_str(), "ab", 0, 1), 1);
  EXPECT_EQ(TempDir::Read(dir_.File("default.txt2")).substr(0, 3), "nlp");
}

// A list's index finds its fields' ends in a map of the text's end bytes,
// 64 bytes to a word: its keys are the fields a reader that scans the text
// byte by byte finds, on texts of random bytes that span several words,
// with ends at their edges and long runs without any.
TEST(TextDictionaryRoutines, IndexedKeysAreTheFieldsOfAScan) {
  const char alphabet[] = {'a', 'b', ' ', '\t', '\n', '\r', '|', '\0', 'c', 'd', 'e', 'f'};
  std::mt19937 random(64);
  for (int round = 0; round < 80; ++round) {
    const size_t length = 1 + random() % 300;
    // Few end bytes in some rounds, so that whole words of the map are empty.
    const size_t letters_from = round % 2 == 0 ? 0 : 8;
    std::string text;
    for (size_t i = 0; i < length; ++i) {
      text += alphabet[letters_from + random() % (sizeof alphabet - letters_from)];
      if (round % 2 == 1 && random() % 97 == 0) text += '\n';
    }
    std::vector<std::string> scanned;
    std::string copy = text;
    char* cursor = copy.data();
    char* const end = copy.data() + copy.size();
    while (const char* field = GetFieldFromTextDic(&cursor, end)) scanned.emplace_back(field);
    if (scanned.empty()) continue;
    SCOPED_TRACE(testing::PrintToString(text));
    auto* buffer = static_cast<char*>(ExternCalloc(static_cast<uint32_t>(text.size()) + 2, 1));
    std::memcpy(buffer, text.data(), text.size());
    TextDic* list = MakeTextDic(buffer, static_cast<uint32_t>(text.size()), static_cast<int32_t>(scanned.size()),
                                'L', 'S');
    ASSERT_NE(list, nullptr);
    for (size_t entry = 0; entry < scanned.size(); ++entry) {
      EXPECT_EQ(std::string(list->Key(static_cast<int32_t>(entry))), scanned[entry]) << entry;
    }
    FreeTextDic(list);
  }
}

TEST(TextDictionaryRoutines, FieldsLinesAndOrder) {
  EXPECT_EQ(GetLineNumber("a\nb", 3), 2);
  EXPECT_EQ(GetLineNumber("a\nb\n", 4), 2);
  EXPECT_EQ(GetLineNumber("", 0), 0);
  char text[] = "  key one \t| value |\nnext";
  char* cursor = text;
  char* const end = text + sizeof text - 1;
  EXPECT_STREQ(GetFieldFromTextDic(&cursor, end), "key one");
  EXPECT_STREQ(MakeWordString_NewTPP(&cursor, end), "value");
  EXPECT_STREQ(GetFieldFromTextDic(&cursor, end), "next");
  EXPECT_EQ(GetFieldFromTextDic(&cursor, end), nullptr);

  // Fields ending on either side of a 16-byte block, at each terminator (with
  // a long field after it, or none) or at the end of the text, with trailing
  // blanks that reach into the block.
  const std::string next = "and the next field";
  for (const size_t length : {1, 15, 16, 17, 31, 32, 33, 40}) {
    std::string field;
    for (size_t i = 0; i < length; ++i) field += static_cast<char>('a' + i % 26);
    for (const std::string& terminator :
         {std::string("|"), std::string("\n"), std::string("\r"), std::string(1, '\0'), std::string("   \t|")}) {
      for (const std::string& after : {next, std::string("x")}) {
        SCOPED_TRACE(testing::Message() << length << " " << testing::PrintToString(terminator + after));
        std::string copy = field + terminator + after;
        cursor = copy.data();
        char* const copy_end = copy.data() + copy.size();
        EXPECT_EQ(GetFieldFromTextDic(&cursor, copy_end), field);
        EXPECT_EQ(GetFieldFromTextDic(&cursor, copy_end), after);
        EXPECT_EQ(GetFieldFromTextDic(&cursor, copy_end), nullptr);
      }
    }
    std::string alone = field;
    cursor = alone.data();
    EXPECT_EQ(GetFieldFromTextDic(&cursor, alone.data() + alone.size()), field);
    EXPECT_EQ(cursor, alone.data() + alone.size());
  }

  char words[] = "b\na\nC\n";
  TextDic* dictionary = MakeTextDic(static_cast<char*>(ExternCalloc(sizeof words + 1, 1)), 0, -1, 'L', 'I');
  EXPECT_EQ(dictionary, nullptr);  // no entries
  char* buffer = static_cast<char*>(ExternCalloc(sizeof words + 1, 1));
  std::memcpy(buffer, words, sizeof words);
  dictionary = MakeTextDic(buffer, sizeof words - 1, -1, 'L', 'I');
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(IsSortedTextDic(dictionary), 0);
  SortTextDic(dictionary);
  EXPECT_EQ(IsSortedTextDic(dictionary), 1);
  EXPECT_STREQ(dictionary->Key(0), "a");
  EXPECT_STREQ(dictionary->Key(2), "C");
  FreeTextDic(dictionary);

  // Each value moves with its key.
  char pairs[] = "b|2\na|1\nC|3\n";
  buffer = static_cast<char*>(ExternCalloc(sizeof pairs + 1, 1));
  std::memcpy(buffer, pairs, sizeof pairs);
  dictionary = MakeTextDic(buffer, sizeof pairs - 1, -1, 'M', 'I');
  ASSERT_NE(dictionary, nullptr);
  SortTextDic(dictionary);
  for (const auto& [entry, key, value] : {std::tuple{0, "a", "1"}, {1, "b", "2"}, {2, "C", "3"}}) {
    EXPECT_STREQ(dictionary->Key(entry), key);
    EXPECT_STREQ(dictionary->Value(entry), value);
  }
  FreeTextDic(dictionary);
}

class TaggerStart : public ::testing::Test {
 protected:
  void SetUp() override {
    SettleByteOrder();
    std::string error;
    ASSERT_TRUE(tools::WriteEngAnalysisData(dir_.path(), tools::FixtureEngAnalysisData(), &error)) << error;
  }
  void TearDown() override { Eng_Tagger_Close(); }
  TempDir dir_;
};

TEST_F(TaggerStart, EveryFileIsNeeded) {
  const HashDbFileNames& names = CurrentLanguage().hash_dbs[0];
  const std::string files[] = {names.dictionary, names.index, names.key_check, names.parameters, "exceptdict",
                               "chc_sort.txt2", "wab.txt2", "atmt.tree3", "poly.tree3"};
  ASSERT_EQ(Eng_Tagger_Init(dir_.path().c_str()), 1);
  EXPECT_NE(EtaTextAnalDic.exception, nullptr);
  EXPECT_NE(EtaTextAnalDic.chc, nullptr);
  EXPECT_NE(EtaTextAnalDic.wab, nullptr);
  EXPECT_NE(EtaTextAnalDic.atmt[26].leaves, nullptr);
  EXPECT_NE(EtaTextAnalDic.poly.leaves, nullptr);
  EXPECT_EQ(Eng_Tagger_Close(), 1);
  EXPECT_EQ(EtaTextAnalDic.exception, nullptr);
  EXPECT_EQ(EtaTextAnalDic.atmt[0].leaves, nullptr);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string path = dir_.File(file);
    const std::string bytes = TempDir::Read(path);
    std::filesystem::remove(path);
    EXPECT_EQ(Eng_Tagger_Init(dir_.path().c_str()), -1);
    Eng_Tagger_Close();  // frees what the failed start read
    dir_.Write(file, bytes);
  }
  EXPECT_EQ(OpenDict(dir_.path().c_str()), 1);
  CloseDict();
}

TEST_F(TaggerStart, DamagedFilesFailTheStart) {
  struct Case {
    const char* file;
    std::string bytes;
  };
  std::string one_tree;
  std::string error;
  ASSERT_TRUE(tools::TreeTextToBytes("multiple\ntree\n  leaf 1\n", &one_tree, &error)) << error;
  std::string poly_feature;
  ASSERT_TRUE(tools::TreeTextToBytes("tree\nfeature 15 > 0\n  leaf 1\n  leaf 2\n", &poly_feature, &error)) << error;
  const Case cases[] = {
      {"exceptdict", Word(1) + Word(2) + Word(3) + Word(0)},
      {"atmt.tree3", one_tree},     // one tree where 27 are needed
      {"poly.tree3", poly_feature},  // a feature the homograph vector lacks
      {"chc_sort.txt2", std::string("nlpa|1") + Byte(0) + std::string("7") + std::string(9, '\0') + "nlp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string saved = TempDir::Read(dir_.File(c.file));
    dir_.Write(c.file, c.bytes);
    EXPECT_EQ(Eng_Tagger_Init(dir_.path().c_str()), -1);
    Eng_Tagger_Close();
    dir_.Write(c.file, saved);
  }
}

}  // namespace
}  // namespace qx::test::eng::analysis_dicts_test
