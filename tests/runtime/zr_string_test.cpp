// String and memory routines of the engine's C library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/runtime/memory.h"
#include "core/runtime/zr_clib.h"

namespace zr_string_test {
namespace {

// Checks the engine's C library routines for numbers, memory blocks and strings against fixed
// results. The calls work on literals and small local buffers, and for the copying routines the
// returned pointer is checked as well as the bytes, since it may be the start or the end of what
// was written. One comparison table feeds zr_strcmp, zr_strncmp and zr_memcmp alike. The tokenizer
// runs mainly through Tokens, which loops until null over a private copy, because zr_strtok_r
// writes into its text and keeps its place in a pointer the caller owns.
TEST(ZrAbs, AbsoluteValues) {
  EXPECT_EQ(zr_abs(5), 5);
  EXPECT_EQ(zr_abs(-5), 5);
  EXPECT_EQ(zr_abs(0), 0);
  EXPECT_EQ(zr_abs(INT32_MIN), INT32_MIN);  // the smallest value stays as it is
  EXPECT_EQ(zr_fabs(-2.5), 2.5);
  EXPECT_EQ(zr_fabs(2.5), 2.5);
  EXPECT_TRUE(std::signbit(zr_fabs(-0.0)));  // -0.0 does not compare below 0
  EXPECT_TRUE(std::isnan(zr_fabs(std::nan(""))));
}

// One row serves three routines: strcmp_result is for the whole strings, strncmp_result for at
// most n bytes and for zr_memcmp too. With n 2, "abX" and "abY" give -1 as whole strings but 0
// when bounded.
struct CompareCase {
  const char* a;
  const char* b;
  uint32_t n;
  int32_t strcmp_result;
  int32_t strncmp_result;
};

// Unsigned bytes; the result is the difference of the first differing bytes.
constexpr CompareCase kCompareCases[] = {
    {"abc", "abc", 10, 0, 0},
    {"abc", "abd", 10, 'c' - 'd', 'c' - 'd'},
    {"ab", "abc", 10, -'c', -'c'},
    {"\xFF", "a", 10, 0xFF - 'a', 0xFF - 'a'},
    {"abX", "abY", 2, 'X' - 'Y', 0},
    {"x", "y", 0, 'x' - 'y', 0},
    {"", "", 5, 0, 0},
};

TEST(ZrCompare, DifferenceOfFirstDifferingUnsignedBytes) {
  for (const CompareCase& c : kCompareCases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(zr_strcmp(c.a, c.b), c.strcmp_result);
    EXPECT_EQ(zr_strncmp(c.a, c.b, c.n), c.strncmp_result);
    // Stops zr_memcmp at the terminator of a: for "ab" against "abc" the length is min(10, 3) = 3,
    // so the last pair is NUL and 'c', giving -'c'. A new row needs b at least as long as a, or an
    // n that lies within both.
    const uint32_t length = std::min<uint32_t>(c.n, std::strlen(c.a) + 1);
    EXPECT_EQ(zr_memcmp(c.a, c.b, length), c.strncmp_result);
  }
  // memcmp goes on past NUL bytes.
  EXPECT_EQ(zr_memcmp("a\0b", "a\0c", 3), 'b' - 'c');
}

TEST(ZrMemory, CopyMoveSetAndSearch) {
  char block[16] = "0123456789";
  // The blocks overlap, so the order of copying matters: byte by byte from the front, the source
  // would be overwritten before it is read and the text would become "0101010789".
  EXPECT_EQ(zr_memmove(block + 2, block, 5), block + 2);  // destination above the source
  EXPECT_STREQ(block, "0101234789");
  zr_memmove(block, block + 3, 5);  // destination below the source
  EXPECT_STREQ(block, "1234734789");
  char out[8] = {};
  EXPECT_EQ(zr_mempcpy(out, "abc", 3), out + 3);
  EXPECT_EQ(zr_memcpy(out + 3, "de", 3), out + 3);
  EXPECT_STREQ(out, "abcde");
  EXPECT_EQ(zr_memset(out, 'z' + 256, 2), out);  // the byte is the value's low 8 bits
  EXPECT_STREQ(out, "zzcde");
  EXPECT_EQ(zr_memchr(out, 'c', 5), out + 2);
  // The 'e' stands at offset 4, and a length of 4 covers offsets 0 to 3 only.
  EXPECT_EQ(zr_memchr(out, 'e', 4), nullptr);
  const char accented[] = "a\xE9";
  // Where char is signed, the stored byte reads as -23 while the argument is 233, so the search
  // must compare both as unsigned bytes.
  EXPECT_EQ(zr_memchr(accented, 0xE9, 2), accented + 1);
  // Zero lengths touch nothing, null blocks included.
  EXPECT_EQ(zr_memcpy(nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(zr_memset(nullptr, 0, 0), nullptr);
}

TEST(ZrStrings, CopyAndAppend) {
  char buffer[12];
  EXPECT_EQ(zr_strlen(""), 0u);
  EXPECT_EQ(zr_strlen("abc"), 3u);
  EXPECT_EQ(zr_strcpy(buffer, "abc"), buffer);
  // The result points at the new terminator, 3 + 2 = 5, so another piece could be appended there
  // without measuring the text.
  EXPECT_EQ(zr_stpcpy(buffer + 3, "de"), buffer + 5);
  EXPECT_STREQ(buffer, "abcde");
  EXPECT_EQ(zr_strcat(buffer, "f"), buffer);
  EXPECT_STREQ(buffer, "abcdef");
  // The 2 counts bytes taken from the source, not room in the buffer: "gh" and a terminator are
  // added, 9 of the 12 bytes in use.
  EXPECT_EQ(zr_strncat(buffer, "ghijk", 2), buffer);  // always terminates
  EXPECT_STREQ(buffer, "abcdefgh");
  zr_strncat(buffer, "", 5);
  EXPECT_STREQ(buffer, "abcdefgh");
}

TEST(ZrStrings, BoundedCopiesPadWithNuls) {
  struct Case {
    const char* source;
    uint32_t n;
    std::string written;  // all n bytes
    uint32_t stp_offset;  // zr_stpncpy's result
  };
  const Case cases[] = {
      {"ab", 5, std::string("ab\0\0\0", 5), 2},
      {"abcdef", 3, "abc", 3},  // no terminator when the source is longer
      {"abc", 3, "abc", 3},
      {"", 2, std::string("\0\0", 2), 0},
      {"abc", 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    char a[8];
    char b[8];
    // The filler tells a NUL that was written from a byte that was left alone. As the byte at n is
    // read too, n may be at most 7 here.
    std::memset(a, 'X', sizeof a);
    std::memset(b, 'X', sizeof b);
    EXPECT_EQ(zr_strncpy(a, c.source, c.n), a);
    // The offset is that of the first NUL written, or n if there was none: 2 for "ab" in 5 bytes,
    // 3 for "abcdef" in 3.
    EXPECT_EQ(zr_stpncpy(b, c.source, c.n), b + c.stp_offset);
    EXPECT_EQ(std::string(a, c.n), c.written);
    EXPECT_EQ(std::string(b, c.n), c.written);
    EXPECT_EQ(a[c.n], 'X');  // nothing beyond n
    EXPECT_EQ(b[c.n], 'X');
  }
}

TEST(ZrStrings, Searches) {
  const char text[] = "a,b;c,d";
  EXPECT_EQ(zr_strchr(text, ','), text + 1);
  EXPECT_EQ(zr_strrchr(text, ','), text + 5);
  EXPECT_EQ(zr_strchr(text, 'x'), nullptr);
  EXPECT_EQ(zr_strrchr(text, 'x'), nullptr);
  EXPECT_EQ(zr_strchr(text, '\0'), text + 7);  // the terminator is found
  EXPECT_EQ(zr_strrchr(text, '\0'), text + 7);
  const char accented[] = "a\xE9";
  EXPECT_EQ(zr_strchr(accented, 0xE9), accented + 1);
  EXPECT_EQ(zr_strpbrk(text, ";x"), text + 3);
  EXPECT_EQ(zr_strpbrk(text, "xy"), nullptr);
  EXPECT_EQ(zr_strpbrk(text, ""), nullptr);
  EXPECT_EQ(zr_strspn(text, "a,b"), 3u);
  EXPECT_EQ(zr_strspn(text, ""), 0u);
  EXPECT_EQ(zr_strcspn(text, ";"), 3u);
  EXPECT_EQ(zr_strcspn(text, ""), 7u);
  EXPECT_EQ(zr_strstr(text, "c,d"), text + 4);
  // The 'd' matches at the last character, then ',' meets the terminator, where the search has to
  // end instead of reading on.
  EXPECT_EQ(zr_strstr(text, "d,"), nullptr);
  EXPECT_EQ(zr_strstr(text, "a,b;c,d,"), nullptr);
  EXPECT_EQ(zr_strstr(text, ""), text);  // an empty needle gives the haystack
  const char empty[] = "";
  EXPECT_EQ(zr_strstr(empty, ""), empty);
}

TEST(ZrStrings, DuplicateUsesTheEngineHeap) {
  char* copy = zr_strdup("voice");
  EXPECT_STREQ(copy, "voice");
  // The copy belongs to the caller and goes back through ExternFree, even when it holds only a
  // terminator.
  ExternFree(copy);
  copy = zr_strdup("");
  EXPECT_STREQ(copy, "");
  ExternFree(copy);
}

std::vector<std::string> Tokens(const char* text, const char* delimiters, char** last_save) {
  // Delimiters are overwritten with NULs, so the literal can't be split itself; only the first
  // call passes the text, the later ones go on from save.
  std::string copy(text);
  std::vector<std::string> tokens;
  char* save = nullptr;
  for (char* token = zr_strtok_r(copy.data(), delimiters, &save); token != nullptr;
       token = zr_strtok_r(nullptr, delimiters, &save)) {
    tokens.emplace_back(token);
  }
  // Another call after the end stays at the end.
  EXPECT_EQ(zr_strtok_r(nullptr, delimiters, &save), nullptr);
  *last_save = save;
  // The string's size is unaffected by NULs written inside it, so this still gives the original
  // end.
  EXPECT_EQ(save, copy.data() + copy.size());  // the terminator's position
  return tokens;
}

TEST(ZrStrtokR, SplitsOnDelimiterRuns) {
  struct Case {
    const char* text;
    const char* delimiters;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {",,a,,b,", ",", {"a", "b"}},
      {"a b\tc", " \t", {"a", "b", "c"}},
      {"word", ",", {"word"}},
      {"", ",", {}},
      {",,,", ",", {}},
      {"a,b", "", {"a,b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    char* save = nullptr;
    EXPECT_EQ(Tokens(c.text, c.delimiters, &save), c.tokens);
  }
}

TEST(ZrStrtokR, SavesThePositionAfterTheDelimiter) {
  char text[] = "ab,cd";
  char* save = nullptr;
  EXPECT_EQ(zr_strtok_r(text, ",", &save), text);
  EXPECT_EQ(save, text + 3);
  EXPECT_EQ(text[2], '\0');
  // The last token ends at the terminator, so the saved position stays on it, at 5, and does not
  // step past it as it did after the comma.
  EXPECT_EQ(zr_strtok_r(nullptr, ",", &save), text + 3);
  EXPECT_EQ(save, text + 5);
  // Nothing saved and no text: nothing to continue from.
  save = nullptr;
  EXPECT_EQ(zr_strtok_r(nullptr, ",", &save), nullptr);
}

TEST(ZrStrrev, ReversesInPlace) {
  struct Case {
    const char* text;
    const char* reversed;
  };
  const Case cases[] = {{"ab", "ba"}, {"a", "a"}, {"", ""}, {"abc", "cba"}, {"abcd", "dcba"}};
  for (const Case& c : cases) {
    std::string text(c.text);
    EXPECT_EQ(zr_strrev(text.data()), text.data());
    EXPECT_EQ(text, c.reversed);
  }
  EXPECT_EQ(zr_strrev(nullptr), nullptr);
}

}  // namespace
}  // namespace zr_string_test
