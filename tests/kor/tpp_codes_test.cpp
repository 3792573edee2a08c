// The Korean preprocessor's code classes, the CP949 <-> Johab conversions
// with their tables, and the counted line files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/runtime/memory.h"
#include "kor/kor_fixture.h"
#include "lang/kor/preprocess/hangul_codes.h"

namespace qx::test::kor::tpp_codes_test {
namespace {

std::string Bytes(uint16_t code) { return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}; }

uint16_t ToJohab(uint16_t cp949) {
  const std::string in = Bytes(cp949);
  char out[4];
  EXPECT_EQ(KorTPP_Wan2Johab(in.c_str(), out, 2), 2);
  return CodeAt(out);
}

uint16_t ToCp949(uint16_t johab) {
  const std::string in = Bytes(johab);
  char out[4];
  const int32_t n = KorTPP_Johab2Wan(in.c_str(), out, 2);
  return n == 2 ? CodeAt(out) : 0;
}

TEST(KorCodeTypes, Classes) {
  struct Case {
    uint16_t code;
    int32_t type;
  };
  const Case cases[] = {
      {0xB0A1, kCodeHangul},     {0xC8FE, kCodeHangul},      {0xCAA1, kCodeHanja},      {0xFDFE, kCodeHanja},
      {0xA1A1, kCodeSymbol},     {0xAEC2, kCodeSymbol},      {0xC9A1, kCodeSymbol},     {0x8141, kCodeExtHangul},
      {0xA0FE, kCodeExtHangul},  {0xC541, kCodeExtHangul},   {0xC5A0, kCodeExtHangul},  {0xC652, kCodeExtHangul},
      {0xC653, kCodeSymbol},     {0xA3C1, kCodeWideLetter},  {0xA3FA, kCodeWideLetter}, {0xA3B0, kCodeWideDigit},
      {0xA3B9, kCodeWideDigit},  {0xA3BA, kCodeSymbol},      {0x8140, kCodeSymbol},
  };
  for (const Case& c : cases) EXPECT_EQ(get_codetype(c.code), c.type) << std::hex << c.code;
}

TEST(KorCodeConversion, BothDirections) {
  struct Case {
    uint16_t cp949;
    uint16_t johab;
    uint16_t back;  // the CP949 code the Johab code converts to
  };
  const Case cases[] = {
      {0xB0A1, 0x8861, 0xB0A1},  // 가
      {0x8141, 0x8863, 0x8141},  // 갂, the first extension syllable
      {0xC652, 0xD3BD, 0xC652},  // 힣, the last
      {0xCAA1, 0x8861, 0xB0A1},  // the first Hanja reads 가; back it is the syllable
      {0xFDFE, 0xD3A9, 0xC8FA},  // the last Hanja reads 힐
      {0xA1A1, 0xD3BD, 0xC652},  // a symbol: the last extension syllable
      {0xC9A1, 0x8863, 0x8141},  // a code of no class row: the first
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToJohab(c.cp949), c.johab) << std::hex << c.cp949;
    EXPECT_EQ(ToCp949(c.johab), c.back) << std::hex << c.johab;
  }
  EXPECT_EQ(KorTPP_KSSM2KS(0xD481), 0xA1D9);
  EXPECT_EQ(KorTPP_KSSM2KS(0xD4FE), 0);
  EXPECT_EQ(KorTPP_KSSM2KS(0xD441), 0);
  EXPECT_EQ(KorTPP_KSSM2KS(0xD9A1), 0xA2A1);
  EXPECT_EQ(KorTPP_KSSM2KS(0xD931), 0xA1A1);
  EXPECT_EQ(KorTPP_KSSM2KS(0xE031), 0xCAA1);
  EXPECT_EQ(KorTPP_KSSM2KS(0x8841), 0xA4A1);  // the bare letter ㄱ
  EXPECT_EQ(KorTPP_KSSM2KS(0xD920), 0);
  EXPECT_EQ(HanjaReading(0xCAA1), 0xB0A1);
  EXPECT_EQ(HanjaReading(0xB0A1), 0);
  // The initial-sound rule: ㄹ before ㅣ and the y-vowels becomes ㅇ, before
  // the others ㄴ; ㄴ before them ㅇ; other syllables and codes stay.
  const std::string syllables = Cp949("리려로녀노가");
  const std::string ruled = Cp949("이여노여노가");
  for (size_t i = 0; i < syllables.size(); i += 2) {
    const auto code =
        static_cast<uint16_t>(static_cast<uint8_t>(syllables[i]) << 8 | static_cast<uint8_t>(syllables[i + 1]));
    const auto want = static_cast<uint16_t>(static_cast<uint8_t>(ruled[i]) << 8 | static_cast<uint8_t>(ruled[i + 1]));
    EXPECT_EQ(WordInitialSyllable(code), want) << i / 2;
  }
  EXPECT_EQ(WordInitialSyllable(0x0041), 0x0041);
  EXPECT_EQ(WordInitialHanjaReading(0xB0A1), 0);
}

TEST(KorCodeConversion, TextKeepsItsLength) {
  // A lead byte as the last byte is copied as it is.
  const std::string text = Cp949("가a") + "\xB0";
  char johab[8];
  EXPECT_EQ(KorTPP_Wan2Johab(text.c_str(), johab, 4), 4);
  EXPECT_EQ(std::string(johab), "\x88\x61" "a\xB0");
  // A Johab code without a CP949 form is left out; the rest of the text stays.
  const std::string mixed = "\x88\x61\xD4\xFE\x88\x61z";
  char cp949[16];
  EXPECT_EQ(KorTPP_Johab2Wan(mixed.c_str(), cp949, static_cast<int32_t>(mixed.size())), 5);
  EXPECT_EQ(std::string(cp949), Cp949("가가z"));
}

TEST(KorCountedLineFiles, BothFormsAndShortFiles) {
  TempDir dir;
  const std::string path = dir.File("lines");
  const char* keys[] = {"one", "two"};
  const char* values[] = {"1", "2"};
  ASSERT_EQ(PutAsciiDBInTPP(keys, values, path.c_str(), 2), 1);
  int32_t length = -1;
  int32_t count = -1;
  char* data = GetAsciiDBBufferInTPP(path.c_str(), &length, 1, &count);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::string(data, static_cast<size_t>(length)), "one 1\ntwo 2\n");
  ExternFree(data);
  // The shifted form: tags, the count and data shifted by the key, key, tags.
  std::string shifted = "tts";
  for (char c : std::string("\x01\x00\x00\x00" "ab", 6)) shifted += static_cast<char>(c + 5);
  shifted += "\x05tts";
  dir.Write("shifted", shifted);
  data = GetAsciiDBBufferInTPP(dir.File("shifted").c_str(), &length, 0, &count);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(std::string(data, static_cast<size_t>(length)), "ab");
  ExternFree(data);
  // Files too short for a shifted form are read plain, never with a negative
  // length; files shorter than the count are refused.
  for (const char* bytes : {"abcabc", "abcdeabc", "abcxxxxabc"}) {
    dir.Write("short", bytes);
    data = GetAsciiDBBufferInTPP(dir.File("short").c_str(), &length, 1, &count);
    ASSERT_NE(data, nullptr) << bytes;
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(bytes)) - 4) << bytes;
    ExternFree(data);
  }
  dir.Write("short", "abc");
  EXPECT_EQ(GetAsciiDBBufferInTPP(dir.File("short").c_str(), &length, 1, &count), nullptr);
  EXPECT_EQ(GetAsciiDBBufferInTPP(dir.File("missing").c_str(), &length, 1, &count), nullptr);
}

TEST(KorLists, SetsCodeAndStringLists) {
  EXPECT_EQ(KorTPP_IsCharacter(SentenceEndCharacter, '?'), 2);
  EXPECT_EQ(KorTPP_IsCharacter(SentenceEndCharacter, ','), -1);
  const int16_t codes[] = {0, static_cast<int16_t>(0xB0A1), 0x41, -1};
  EXPECT_EQ(KorTPP_IsWord(codes, 0xB0A1), 1);
  EXPECT_EQ(KorTPP_IsWord(codes, 0), 0);
  const char* const words[] = {"ab", "b", "Cd", kStringListEnd};
  EXPECT_EQ(IsStr(words, "b"), 1);
  EXPECT_EQ(IsStr_i(words, "cD"), 2);
  EXPECT_EQ(IsSubStr(words, "xab"), 0);
  EXPECT_EQ(IsSubStr(words, "zz"), -1);
  char word[8];
  EXPECT_STREQ(GetWord("  ab cd", word, sizeof word), " cd");
  EXPECT_STREQ(word, "ab");
  EXPECT_EQ(GetWord("   ", word, sizeof word), nullptr);
}

}  // namespace
}  // namespace qx::test::kor::tpp_codes_test
