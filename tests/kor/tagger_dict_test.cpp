// The Korean tagger dictionary: its key coding, the value fields read back
// from a written dictionary, the decoders, and the checks at open.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "core/dict/hash_db.h"
#include "kor/kor_fixture.h"
#include "support/data_file.h"
#include "lang/kor/analysis/hangul_code.h"

namespace qx::test::kor::tagger_dict_test {
namespace {

using TaggerDictTest = TaggerSuite;

// g_nLenStart is indexed by a unit's first byte and g_szKimmoE_tbl by the code byte that
// KimmoEncryption writes, so encoding a letter and looking its code up must lead back to that
// letter.
TEST(KimmoKeys, EveryLetterIsAUnitAndTheLongestUnitIsTaken) {
  for (const char letter : std::string("ghqndlmbrsvfjzcktpwyaeoui_89NDLMBSJG*CPHQVTK")) {
    const KimmoUnitGroup group = g_nLenStart[static_cast<uint8_t>(letter)];
    ASSERT_GT(group.count, 0) << letter;
    char key[8];
    const char text[2] = {letter, '\0'};
    ASSERT_EQ(KimmoEncryption(text, key, sizeof key), 1) << letter;
    const KimmoUnit& unit = g_szKimmoE_tbl[static_cast<uint8_t>(key[0])];
    EXPECT_EQ(unit.length, 1);
    EXPECT_EQ(unit.text[0], letter);
  }
  // NUL, TAB, line feed, carriage return and space stand for no unit, so an encoded key cannot
  // hold a byte that ends a string or separates fields.
  for (const int reserved : {0, 9, 10, 13, 32}) EXPECT_EQ(g_szKimmoE_tbl[static_cast<size_t>(reserved)].length, 0);
  // "ga" is one unit, "g" then "*" two.
  char key[8];
  EXPECT_EQ(KimmoEncryption("ga", key, sizeof key), 1);
  EXPECT_STREQ(g_szKimmoE_tbl[static_cast<uint8_t>(key[0])].text, "ga");
  // 'g' followed by '*' has no unit of its own, so the encoder falls back to two shorter ones.
  EXPECT_EQ(KimmoEncryption("g*", key, sizeof key), 2);
  // A character that begins no unit gives an empty key.
  EXPECT_EQ(KimmoEncryption("gx", key, sizeof key), 0);
  // The 'g' before the unknown character was encodable, yet nothing of it may be left in the key.
  EXPECT_STREQ(key, "");
}

TEST(DictDecoders, Frequencies) {
  struct Case {
    const char* name;
    std::string bytes;
    int32_t frequency;
  };
  // The stored code is the frequency plus 32. One byte 0x21 is 33, so 1. A first byte with its
  // high bit set starts the two-byte form and counts 128 for each step above 0x80: 0x81 0x05 gives
  // 128 + 5 - 32 = 101.
  const Case cases[] = {
      {"two bytes", "\x81\x05", 128 + 5 - 32},
      {"one byte", "\x21", 1},
      {"a zero byte", std::string(1, '\0'), 1},
      // Codes at or below the offset give the least frequency, not 0 or less.
      {"one byte at the offset", "\x20", 1},
      {"one byte below the offset", "\x05", 1},
      {"two bytes below the offset", "\x80\x81", 1},
  };
  for (const Case& c : cases) {
    std::string two = c.bytes;
    // Pads the one-byte codes with a zero so that a decoder looking at a second byte stays inside
    // the string; the two-byte codes keep their length.
    two.resize(2, '\0');
    EXPECT_EQ(GetFreqDec(two.data()), c.frequency) << c.name;
  }
}

TEST(DictDecoders, LogProbabilitiesStayFinite) {
  // The score is the logarithm of the frequency over the tag's own total, which is 63589 for "nc".
  EXPECT_DOUBLE_EQ(LexicalLogProb(100, Tag("nc")), std::log(100.0 / 63589));
  // Tags whose unigram count is 0 ("sy", "am", "FIN", "NULL").
  for (const char tag : {Tag("sy"), Tag("am"), Tag("FIN"), Tag("NULL")}) {
    // A plain division by a total of 0 would give infinity, which would spoil each path sum it
    // entered.
    EXPECT_TRUE(std::isfinite(LexicalLogProb(5, tag)));
  }
  // The other end of the same rule: the logarithm of 0 is minus infinity, so a frequency of 0 has
  // to be bounded too.
  EXPECT_TRUE(std::isfinite(LexicalLogProb(0, Tag("nc"))));
}

TEST(DictDecoders, CompoundBoundaries) {
  struct Case {
    const char* name;
    std::string code;
    int32_t first;
    int32_t last;
    const char* boundary;
  };
  // The code less 32 is read in binary, filled up with zeros in front to one digit for each
  // syllable from first to last, and each digit becomes two characters, '0' and the digit, as a
  // syllable has two bytes. So 0x25 is 5, 101, "010001". 0x21 over syllables 2 to 4 is 001,
  // "000001". 0x27 is 111 and keeps its three digits although the range is one syllable.
  const Case cases[] = {
      {"32 or less: all zeros", "\x20", 1, 3, "000000"},
      {"37: binary 101", "\x25", 1, 3, "010001"},
      {"a short code is padded", "\x21", 2, 4, "000001"},
      {"a long code is kept", "\x27", 1, 1, "010101"},
  };
  for (const Case& c : cases) {
    std::string two = c.code;
    two.resize(2, '\0');
    char out[62];
    GetCompdDec(two.data(), out, sizeof out, c.first, c.last);
    EXPECT_STREQ(out, c.boundary) << c.name;
  }
}

TEST(DictDecoders, KindsAndClasses) {
  // The eight codes 8 to 15 all mean 'T', because the same byte also carries the irregular class
  // that GetIrrDec reads.
  EXPECT_EQ(GetTagDec(8), 'T');
  EXPECT_EQ(GetTagDec(15), 'T');
  EXPECT_EQ(GetTagDec(16), 'P');
  EXPECT_EQ(GetTagDec(31), 'R');
  EXPECT_EQ(GetTagDec(40), 'B');
  // An unknown kind gives the number 0, not the character '0'.
  EXPECT_EQ(GetTagDec(32), 0);
  EXPECT_EQ(GetTagDec(7), 0);
  // The codes 8 to 15 in order: 8 and 15 both give '0', and 14 gives 'd', the class FieldsReadBack
  // finds on "d_D".
  EXPECT_EQ(std::string({GetIrrDec(8), GetIrrDec(9), GetIrrDec(10), GetIrrDec(11), GetIrrDec(12), GetIrrDec(13),
                         GetIrrDec(14), GetIrrDec(15)}),
            "0hbslLd0");
}

TEST(DictDecoders, SplitAndPreAnalysed) {
  KorDicField fields[kMaxDicFields];
  EXPECT_EQ(SplitStr(fields, "a bc d"), 3);
  EXPECT_STREQ(fields[1].data(), "bc");
  std::string many;
  for (int i = 0; i < 21; ++i) many += i > 0 ? " x" : "x";
  // 21 fields of one byte: here it is their number that is refused, not a length.
  EXPECT_EQ(SplitStr(fields, many.c_str()), -1);
  // A field holds up to 40 bytes. One more fails the whole split instead of being cut short.
  EXPECT_EQ(SplitStr(fields, std::string(41, 'x').c_str()), -1);
  EXPECT_EQ(SplitStr(fields, std::string(40, 'x').c_str()), 1);

  PreMorph morphs[kMaxPreMorphs];
  char marks[2];
  // The field is a kind byte, two marks, then for each morpheme its text, '#', the tag's code and
  // a separator. Here the marks are '$' and '+', "na" has the code 'A' and is followed by '+', and
  // "n_N" has the code 'X' and ends with '$'.
  ASSERT_EQ(DecodePreMor(morphs, "\x10$+na#A+n_N#X$", marks), 2);
  EXPECT_EQ(marks[0], '$');
  EXPECT_EQ(marks[1], '+');
  EXPECT_STREQ(morphs[0].text, "na");
  EXPECT_EQ(morphs[0].tag, Tag("np"));
  EXPECT_EQ(morphs[0].separator, '+');
  EXPECT_STREQ(morphs[1].text, "n_N");
  struct Bad {
    const char* name;
    std::string field;
  };
  // Eleven well-formed morphemes, so that their number is the reason for the refusal.
  std::string eleven = "\x10$$";
  for (int i = 0; i < 11; ++i) eleven += "a#;+";
  const Bad bad[] = {
      {"more than 10 morphemes", eleven},
      {"a text over 60 bytes", "\x10$$" + std::string(61, 'a') + "#;$"},
      {"a tag outside the tag set", "\x10$$a#~$"},
      {"no separator", "\x10$$a#;"},
      {"no tag", "\x10$$a"},
  };
  for (const Bad& b : bad) EXPECT_EQ(DecodePreMor(morphs, b.field.c_str(), marks), -1) << b.name;
}

// The fixture read back: each kind of field as written.
TEST_F(TaggerDictTest, FieldsReadBack) {
  KorDicField fields[kMaxDicFields];
  double probs[kMaxDicFields];
  char boundary[62] = "";
  // Starts at -1 so that a lookup that never sets the count cannot pass for one that found no
  // fields.
  int32_t count = -1;
  // The return value tells whether the record was found; the number of fields kept comes back in
  // count. The numbers 1, 1 are the first and last syllable the key covers.
  ASSERT_EQ(RealLookupDict("d_D", fields, probs, boundary, 1, 1, &count), 1);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(GetTagDec(static_cast<uint8_t>(fields[0][0])), 'T');
  EXPECT_EQ(GetIrrDec(static_cast<uint8_t>(fields[0][0])), 'd');
  // A 'T' field is the kind byte, the tag's code and then the frequency, which is why GetFreqDec
  // starts at byte 2.
  EXPECT_EQ(fields[0][1], Tag("vb"));
  EXPECT_EQ(GetFreqDec(fields[0].data() + 2), 80);
  // 15069 is the total for "vb", used as 63589 is for "nc".
  EXPECT_DOUBLE_EQ(probs[0], std::log(80.0 / 15069));

  ASSERT_EQ(RealLookupDict("ga", fields, probs, boundary, 1, 1, &count), 1);
  // 1500 plus the offset of 32 is 1532, more than seven bits can hold. The 80 above needed only
  // 112 and fitted in one byte.
  EXPECT_EQ(GetFreqDec(fields[0].data() + 2), 1500);  // the two-byte form

  ASSERT_EQ(RealLookupDict("guGmuL", fields, probs, boundary, 1, 2, &count), 1);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(GetTagDec(static_cast<uint8_t>(fields[1][0])), 'R');
  char triples[kHanTextSize];
  // The reading is stored in the form jh2syllable writes, so the expected value is built with it
  // from the Johab text.
  ASSERT_EQ(jh2syllable(Johab("궁물").c_str(), triples, sizeof triples), 2);
  EXPECT_STREQ(fields[1].data() + 1, triples);

  ASSERT_EQ(RealLookupDict("nan_N", fields, probs, boundary, 1, 2, &count), 1);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(GetTagDec(static_cast<uint8_t>(fields[0][0])), 'P');
  // The text behind the kind byte comes back undecoded; DecodePreMor is what takes this form
  // apart.
  EXPECT_STREQ(fields[0].data() + 1, "$$na#A+n_N#X$");

  // The record is found, so the result is 1, but its field is dropped and count is 0. A caller has
  // to look at both.
  ASSERT_EQ(RealLookupDict("salaMdeL", fields, probs, boundary, 1, 3, &count), 1);
  EXPECT_EQ(count, 0) << "a missing morpheme";
}

// Boundary fields: a 'B' after the 'T' stays in force, one before it is
// cleared by it.
TEST(TaggerDictFiles, BoundaryFieldOrder) {
  SettleByteOrder();
  ScopedLanguage language(KoreanTestLanguage());
  TempDir dir;
  std::string error;
  ASSERT_TRUE(tools::WriteKorDict("d8haGbye*weN\tT:nc:10 B:0100\n"
                                  "haGgyo\tB:01 T:nc:10\n",
                                  dir.path(), error))
      << error;
  // This test opens a dictionary of its own, and the lookups below take no handle, so it must be
  // open before them and closed at the end.
  ASSERT_EQ(OpenDict(dir.path().c_str()), 1);
  KorDicField fields[kMaxDicFields];
  double probs[kMaxDicFields];
  int32_t count = 0;
  char boundary[62] = "";
  ASSERT_EQ(RealLookupDict("d8haGbye*weN", fields, probs, boundary, 1, 4, &count), 1);
  // 0100 over four syllables becomes 00 01 00 00: the mark sits on the last byte of the second
  // syllable, where the word is cut.
  EXPECT_STREQ(boundary, "00010000");
  // Emptied so that the boundary of the first word cannot be taken for a result of the second
  // lookup.
  std::strcpy(boundary, "");
  ASSERT_EQ(RealLookupDict("haGgyo", fields, probs, boundary, 1, 2, &count), 1);
  EXPECT_STREQ(boundary, "");
  CloseDict();
}

// A key whose hash lands on a record with the same length and first byte
// but another text is not found.
TEST_F(TaggerDictTest, KeyCollidingOnLengthAndFirstByteIsAMiss) {
  char stored[kKorKeySize];
  const int32_t length = KimmoEncryption("salaM", stored, sizeof stored);
  ASSERT_GT(length, 1);
  // The hash is taken over the text alone, while the length in a DictString also counts the
  // closing zero, hence length + 1 below.
  const uint32_t slot = phash(stored, static_cast<uint32_t>(length), kPronunciationHashDB);
  bool tried = false;
  // Tries other second and third bytes until one key falls on the stored key's slot. The bytes
  // start at 1 because a zero would end the text early, and the first byte stays as it is, since
  // the collision has to agree in it.
  for (int second = 1; second < 256 && !tried; ++second) {
    for (int third = 1; third < 256 && !tried; ++third) {
      DictString key{};
      std::memcpy(key.text, stored, static_cast<size_t>(length));
      key.text[1] = static_cast<char>(second);
      if (length > 2) key.text[2] = static_cast<char>(third);
      // The search also passes through the stored key itself, which would be a hit.
      if (std::memcmp(key.text, stored, static_cast<size_t>(length)) == 0) continue;
      if (phash(key.text, static_cast<uint32_t>(length), kPronunciationHashDB) != slot) continue;
      key.length = length + 1;
      DictString value{};
      EXPECT_EQ(db_fetch(&key, &value, nullptr, kPronunciationHashDB), -1);
      // A miss must not hand out the text of the record it was compared with.
      EXPECT_STREQ(value.text, "");
      tried = true;
    }
  }
  // Without this check the test would pass having compared nothing if no collision turned up.
  EXPECT_TRUE(tried) << "no colliding key found";
  DictString key{};
  std::memcpy(key.text, stored, static_cast<size_t>(length));
  key.length = length + 1;
  DictString value{};
  // The real key, built in the same way, is still found, so the miss came from the text and not
  // from how the key was made.
  EXPECT_EQ(db_fetch(&key, &value, nullptr, kPronunciationHashDB), 1);
}

TEST(TaggerDictFiles, OpenChecks) {
  SettleByteOrder();
  ScopedLanguage language(KoreanTestLanguage());
  struct Case {
    const char* name;
    std::string text;
    const char* remove;  // a file to delete
    bool long_record;    // raise the longest-record length above 100
    int32_t result;
    std::optional<std::string> sino = {};  // the content of the Sino-Korean syllables' file instead
    bool sealed = true;                     // the content ends in its check value
  };
  // The two syllables as a complete file with its check value; two cases below damage it. One cuts
  // off the last two bytes. The other changes the first code from B9DF to B9E0, still a syllable
  // and still in ascending order, so only the check value can give it away. The case of 4702 bytes
  // is 2351 codes, one more than the 2350 syllables of KS X 1001.
  const std::string two_syllables = tools::WithCheckTrailer("sinosyl_kor", "\xB9\xDF\xC0\xFC");
  const Case cases[] = {
      {"a good dictionary", "ga\tT:ps:10\n", nullptr, false, 1},
      {"no parameter file", "ga\tT:ps:10\n", "hashparams_enc", false, -1},
      {"no record file", "ga\tT:ps:10\n", "ttsdict_enc", false, -1},
      {"a longest record over 100 bytes", "ga\tT:ps:10\n", nullptr, true, -1},
      {"Sino-Korean syllables", "ga\tT:ps:10\n%sino\t전발\n", nullptr, false, 1},
      {"no file of Sino-Korean syllables", "ga\tT:ps:10\n", "sinosyl_kor", false, -1},
      {"half a syllable", "ga\tT:ps:10\n", nullptr, false, -1, "\xB9\xDF\xC0"},
      {"syllables out of order", "ga\tT:ps:10\n", nullptr, false, -1, "\xC0\xFC\xB9\xDF"},
      {"a syllable twice", "ga\tT:ps:10\n", nullptr, false, -1, "\xB9\xDF\xB9\xDF"},
      {"a symbol for a syllable", "ga\tT:ps:10\n", nullptr, false, -1, "\xA1\xA1"},
      {"more syllables than there are", "ga\tT:ps:10\n", nullptr, false, -1, std::string(4702, '\xB0')},
      {"an empty file of Sino-Korean syllables", "ga\tT:ps:10\n", nullptr, false, -1, "", false},
      {"syllables without their check value", "ga\tT:ps:10\n", nullptr, false, -1, "\xB9\xDF\xC0\xFC", false},
      {"a file cut to an even length", "ga\tT:ps:10\n", nullptr, false, -1,
       two_syllables.substr(0, two_syllables.size() - 2), false},
      {"a changed syllable", "ga\tT:ps:10\n", nullptr, false, -1,
       "\xB9\xE0" + two_syllables.substr(2), false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(tools::WriteKorDict(c.text, dir.path(), error)) << error;
    // The damage is done after a good dictionary has been written, so each case differs from a
    // working one in a single respect.
    if (c.remove != nullptr) std::remove(dir.File(c.remove).c_str());
    if (c.sino && c.sealed) WriteSealedFile(dir, "sinosyl_kor", *c.sino);
    if (c.sino && !c.sealed) dir.Write("sinosyl_kor", *c.sino);
    // The index file is opened for reading and writing so that it is not emptied, and only its
    // first four bytes change. Both streams close at the end of this block, which puts the bytes
    // on disk before the dictionary is opened.
    if (c.long_record) {
      // The index file's head: 101, with a record file long enough for it.
      std::fstream index(dir.File("hashidx_enc"), std::ios::in | std::ios::out | std::ios::binary);
      const uint32_t longest = 101;
      index.write(reinterpret_cast<const char*>(&longest), 4);
      std::ofstream records(dir.File("ttsdict_enc"), std::ios::app | std::ios::binary);
      records << std::string(200, 'x');
    }
    EXPECT_EQ(Kor_Tagger_Init(dir.path().c_str()), c.result) << c.name;
    // Also runs after a failed open, so the next case starts with nothing left open.
    Kor_Tagger_Close();
  }
}

TEST(TaggerDictFiles, WriterRefusesWhatTheReaderCannotHold) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"an unknown tag", "ga\tT:zz:10\n"},
      {"an unknown class", "ga\tT:vb:10:q\n"},
      {"a key with a character of no unit", "gx\tT:nc:10\n"},
      {"a record over 100 bytes", "ga\tP:$$:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa#nc$ P:$$:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa#nc$ "
                                  "P:$$:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa#nc$\n"},
      {"no TAB", "ga T:nc:10\n"},
  };
  for (const Case& c : cases) {
    std::vector<tools::KorDictEntry> entries;
    qx::HashDbImage image;
    std::string error;
    // Either step may be the one that refuses: the second runs only if the text could be parsed.
    EXPECT_FALSE(tools::ParseKorDictText(c.text, entries, error) && tools::BuildKorDict(entries, image, error))
        << c.name;
  }
}

// The text form's line of Sino-Korean syllables becomes their KS X 1001
// codes, ascending; a character that is no such syllable is refused.
TEST(TaggerDictFiles, SinoKoreanSyllablesFromTheTextForm) {
  struct Case {
    const char* name;
    std::string text;  // UTF-8
    bool ok;
    std::string file;
  };
  // The input order does not matter: the three characters of the second case give C0FC, B9DF and
  // C0FC, which become B9DF C0FC. The expected bytes have no check value, as this function gives
  // the bare codes.
  const Case cases[] = {
      {"no line: no syllables", "ga\tT:ps:10\n", true, ""},
      {"codes ascending, once each", "ga\tT:ps:10\n%sino\t전발전\n", true, "\xB9\xDF\xC0\xFC"},
      {"a syllable KS X 1001 lacks", "%sino\t쵀\n", false, ""},
      {"letters", "%sino\tab\n", false, ""},
  };
  for (const Case& c : cases) {
    std::string file;
    std::string error;
    EXPECT_EQ(tools::KorSinoSyllableFile(c.text, file, error), c.ok) << c.name;
    // Checked for the refused texts too: they must leave the file content empty.
    EXPECT_EQ(file, c.file) << c.name;
  }
}

}  // namespace
}  // namespace qx::test::kor::tagger_dict_test
