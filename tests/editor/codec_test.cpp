// The editors' text encodings: window text (UTF-8) to and from the bytes of
// files and engine calls.
#include "editor/platform/codec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qx::editor::codec_test {
namespace {

struct CodecCase {
  const char* name;
  TextEncoding encoding;
  std::string utf8;
  std::optional<std::string> bytes;  // nothing when the text has no form there
};

class CodecTest : public ::testing::TestWithParam<CodecCase> {};

TEST_P(CodecTest, EncodesAndDecodesBack) {
  const CodecCase& c = GetParam();
  EXPECT_EQ(EncodeText(c.utf8, c.encoding), c.bytes);
  if (c.bytes) {
    EXPECT_EQ(DecodeText(*c.bytes, c.encoding), c.utf8);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodecTest,
    ::testing::Values(CodecCase{"AsciiUtf8", TextEncoding::kUtf8, "cat", "cat"},
                      CodecCase{"AccentUtf8", TextEncoding::kUtf8, "caf\xc3\xa9", "caf\xc3\xa9"},
                      CodecCase{"InvalidUtf8", TextEncoding::kUtf8, "caf\xe9", std::nullopt},
                      CodecCase{"OverlongUtf8", TextEncoding::kUtf8, "\xc0\xaf", std::nullopt},
                      CodecCase{"TruncatedUtf8", TextEncoding::kUtf8, "ab\xe2\x82", std::nullopt},
                      CodecCase{"AccentWindows1252", TextEncoding::kWindows1252, "caf\xc3\xa9", "caf\xe9"},
                      CodecCase{"EuroWindows1252", TextEncoding::kWindows1252, "\xe2\x82\xac", "\x80"},
                      CodecCase{"HangulOutsideWindows1252", TextEncoding::kWindows1252, "\xea\xb0\x80", std::nullopt},
                      CodecCase{"HangulCp949", TextEncoding::kCp949, "\xea\xb0\x80", "\xb0\xa1"},
                      CodecCase{"LongTextCp949", TextEncoding::kCp949, std::string(600, 'a'), std::string(600, 'a')}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(Codec, BytesThatAreNotTextOfTheEncoding) {
  EXPECT_EQ(DecodeText("\xff\xff", TextEncoding::kCp949), std::nullopt);
  EXPECT_EQ(DecodeText("\xe9\x80", TextEncoding::kUtf8), std::nullopt);
}

struct NamedCase {
  const char* name;
  TextEncoding encoding;
  std::string text;
  std::optional<std::string> named;  // nothing when all of it is text of the encoding
};

// The character a message names: the first window character without a form
// in the encoding, and the first bytes of a file that are not its text.
TEST(Codec, NamesWhatHasNoForm) {
  const NamedCase characters[] = {
      {"AllWindows1252", TextEncoding::kWindows1252, "caf\u00e9 \u20ac", std::nullopt},
      {"Emoji", TextEncoding::kWindows1252, "ok\U0001F600!", "\u201c\U0001F600\u201d (U+1F600)"},
      {"AccentInCp949", TextEncoding::kCp949, "\uAC00\u00e9\u00e8", "\u201c\u00e9\u201d (U+00E9)"},
      {"NotUtf8", TextEncoding::kCp949, "a\xff", "the byte 0xFF"},
  };
  for (const NamedCase& c : characters) EXPECT_EQ(CharWithoutForm(c.text, c.encoding), c.named) << c.name;
  const NamedCase bytes[] = {
      {"Windows1252", TextEncoding::kWindows1252, "caf\xe9\x80", std::nullopt},
      {"UndefinedInWindows1252", TextEncoding::kWindows1252, "ab\x81", "the byte 0x81 at column 3"},
      {"HangulThenBadPair", TextEncoding::kCp949, "\xb0\xa1x\xff\xff", "the byte 0xFF at column 4"},
      {"LeadByteCutOff", TextEncoding::kCp949, "ab\xb0", "the byte 0xB0 at column 3"},
      {"Utf8", TextEncoding::kUtf8, "\xe2\x82\xac\xe9", "the byte 0xE9 at column 4"},
  };
  for (const NamedCase& c : bytes) EXPECT_EQ(BytesNotText(c.text, c.encoding), c.named) << c.name;
}

}  // namespace
}  // namespace qx::editor::codec_test
