// The command-line clients' text: UTF-8 into the libraries' encodings with
// the nearest characters they hold.
#include <gtest/gtest.h>

#include <string>

#include "say/say_text.h"

namespace say_text_test {

// Each test passes UTF-8 through a helper that collects the return code, the converted bytes and
// whatever was printed to stderr, so text and warnings can be checked from one call. A table
// covers single replacements and skips. Separate tests cover repeated characters, a long run of
// different ones and an unknown charset, and the last calls the smaller text functions directly.
struct Converted {
  int ok;
  std::string text;
  std::string warnings;
};

Converted ToCharset(const std::string& utf8, const char* charset) {
  // Zeroed so that a conversion which leaves the buffer untouched reads as empty text below.
  SayBuffer out = {};
  testing::internal::CaptureStderr();
  const int ok = SayText_ToCharset(utf8.c_str(), charset, "qx_say", "the text", &out);
  // The bytes are copied by length, not up to a NUL, and must be copied before the buffer is
  // freed. Fetching the captured stderr also ends the capture started above.
  Converted result{ok, out.data != nullptr ? std::string(out.data, out.length) : std::string(),
                   testing::internal::GetCapturedStderr()};
  SayBuffer_Free(&out);
  return result;
}

struct Case {
  const char* what;
  const char* charset;
  std::string utf8;
  std::string expected;  // in the charset
  const char* warning;   // a part of the warnings, "" for none
};

TEST(SayTextTest, ConvertsOrReplacesEveryCharacter) {
  // Some literals are split because a hex escape takes every hex digit after it: "\x92" "5"
  // unsplit would be read as the one escape \x925.
  const Case cases[] = {
      {"ASCII", "WINDOWS-1252", "Hello, world.", "Hello, world.", ""},
      {"accents 1252 holds", "WINDOWS-1252", "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D", "caf\xE9 \x93q\x94", ""},
      {"an accent 1252 lacks", "WINDOWS-1252", "\xC5\x8Csaka", "Osaka", "\"\xC5\x8C\" (U+014C), which WINDOWS-1252 lacks: read as \"O\""},
      {"a minus sign", "WINDOWS-1252", "\xE2\x88\x92" "5", "-5", "(U+2212), which WINDOWS-1252 lacks: read as \"-\""},
      {"a dot operator between words", "WINDOWS-1252", "C\xE2\x8B\x85GNU", "C GNU", "(U+22C5), which WINDOWS-1252 lacks: read as"},
      {"a ligature", "WINDOWS-1252", "\xC4\xB2" "sselmeer", "IJsselmeer", "read as \"IJ\""},
      {"an emoji", "WINDOWS-1252", "hi \xF0\x9F\x98\x80!", "hi !", "(U+1F600), which WINDOWS-1252 lacks: skipped"},
      {"CJK in French text", "WINDOWS-1252", "a\xE4\xB8\x80" "b", "ab", "\"\xE4\xB8\x80\" (U+4E00)"},
      {"a byte that is not UTF-8", "WINDOWS-1252", "a\xFF" "b", "ab", "the byte 0xFF, which is not UTF-8: skipped"},
      {"a cut character", "WINDOWS-1252", "a\xE4\xB8", "a", "the byte 0xE4"},
      {"an overlong form", "WINDOWS-1252", "a\xC0\xAF", "a", "the byte 0xC0"},
      {"a surrogate", "WINDOWS-1252", "a\xED\xA0\x80", "a", "the byte 0xED"},
      {"an invisible space is named by code only", "WINDOWS-1252", "a\xE2\x80\x8B" "b", "ab",
       "holds (U+200B), which WINDOWS-1252 lacks: skipped"},
      {"an accent in Korean text", "CP949", "\xEC\x95\x88 caf\xC3\xA9", "\xBE\xC8 cafe", "(U+00E9), which CP949 lacks: read as \"e\""},
      {"the won sign", "CP949", "\xE2\x82\xA9" "1000", "\xA3\xDC" "1000", "(U+20A9), which CP949 lacks"},
      {"IPA in Korean text", "CP949", "\xC9\x99", "", "(U+0259), which CP949 lacks: skipped"},
  };
  for (const Case& c : cases) {
    const Converted got = ToCharset(c.utf8, c.charset);
    // Replacing or skipping characters still counts as success; only the warnings tell of it.
    EXPECT_EQ(got.ok, 1) << c.what;
    EXPECT_EQ(got.text, c.expected) << c.what;
    // Searching for an empty string succeeds in any text, so a case without warnings needs an
    // exact comparison.
    if (c.warning[0] == '\0') {
      EXPECT_EQ(got.warnings, "") << c.what;
    } else {
      EXPECT_NE(got.warnings.find(c.warning), std::string::npos) << c.what << ": " << got.warnings;
    }
  }
}

TEST(SayTextTest, NamesEachCharacterOnce) {
  const Converted got = ToCharset("\xF0\x9F\x98\x80 \xF0\x9F\x98\x80 \xE4\xB8\x80 \xF0\x9F\x98\x80", "WINDOWS-1252");
  size_t emoji = 0;
  for (size_t at = got.warnings.find("U+1F600"); at != std::string::npos; at = got.warnings.find("U+1F600", at + 1)) {
    ++emoji;
  }
  EXPECT_EQ(emoji, 1u);
  EXPECT_NE(got.warnings.find("U+4E00"), std::string::npos);
}

TEST(SayTextTest, ManyDistinctCharactersEndInACount) {
  std::string text;
  // Each round adds two three-byte characters, U+4E00 and U+5000 plus i % 64. From round 64 on
  // they repeat, so the 200 characters hold 128 distinct ones.
  for (int i = 0; i < 100; ++i) text += "\xE4\xB8" + std::string(1, static_cast<char>(0x80 + i % 64)) + "\xE5\x80" +
                                        std::string(1, static_cast<char>(0x80 + i % 64));
  const Converted got = ToCharset(text, "WINDOWS-1252");
  EXPECT_EQ(got.text, "");
  EXPECT_NE(got.warnings.find("holds more characters WINDOWS-1252 lacks or that are not UTF-8 (72, not named)"),
            std::string::npos)
      << got.warnings;
}

TEST(SayTextTest, UnknownCharsetIsAnError) {
  const Converted got = ToCharset("a", "NO-SUCH-CHARSET");
  EXPECT_EQ(got.ok, 0);
  EXPECT_NE(got.warnings.find("cannot convert text to NO-SUCH-CHARSET"), std::string::npos);
}

TEST(SayTextTest, ByteOrderMarkNulBytesAndBlankText) {
  std::string bom = "\xEF\xBB\xBFHi";
  // Goes in as the full size, 5, and comes back as what follows the mark, 2.
  size_t length = bom.size();
  const char* start = SayText_SkipByteOrderMark(bom.data(), &length);
  EXPECT_EQ(std::string(start, length), "Hi");
  // Two of the mark's three bytes are not a mark: pointer and length must stay as they were.
  std::string two = "\xEF\xBB";
  length = two.size();
  EXPECT_EQ(SayText_SkipByteOrderMark(two.data(), &length), two.data());
  EXPECT_EQ(length, 2u);

  // The explicit length keeps both NULs; without it the string would end after "a".
  std::string nul("a\0b\0", 4);
  EXPECT_EQ(SayText_BlankNulBytes(nul.data(), nul.size()), 2u);
  EXPECT_EQ(nul, "a b ");

  EXPECT_FALSE(SayText_HasWords(" \t\r\n"));
  EXPECT_FALSE(SayText_HasWords(""));
  EXPECT_TRUE(SayText_HasWords(" ."));

  EXPECT_TRUE(SayText_IsUtf8("caf\xC3\xA9", 5));
  // 0xE9 alone opens a three-byte UTF-8 sequence that never follows.
  EXPECT_FALSE(SayText_IsUtf8("caf\xE9", 4));
}

}  // namespace say_text_test
