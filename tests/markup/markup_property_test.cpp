// Client text is untrusted: any bytes, random or built from pieces of markup,
// are filtered with the measuring and filling passes agreeing, every map
// inside the client's text and every point and mark inside the filtered text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "tests/markup/markup_fixture.h"

namespace qx::test::markup_property_test {
namespace {

// Pieces of markup, raw in-band codes whole and cut short, two-byte
// characters and plain text.
const std::vector<std::string>& Pieces() {
  // Built on the first call and kept, so the returned reference stays valid and the thousands of
  // later picks cost no rebuilding.
  static const std::vector<std::string> pieces = [] {
    std::vector<std::string> list;
    // The table ends with a row whose open_length is 0. Walking it brings a newly added tag into
    // the random texts without a change here.
    for (const QXMLTag* row = QXML_Tags; row->open_length != 0; ++row) list.emplace_back(row->open);
    for (const char* piece :
         {" value=\"120\"", " value=\"900\"", " level=\"3\"", " level=\"1\"", " time=\"300\"", " name=\"",
          " category=\"love\"", " category=\"anger\"", " interpret-as=\"x\"", " format=\"f\"", " pausetime=\"9\"",
          " alias=\"", " pos=\"n\"", " ph=\"", " alphabet=\"x-cmu\"", " part=\"noun\"", " sub=\"", "=", "=-3",
          "=3", "/>", ">", "\"", " ", "\t", "\n", "/", "<", "</", "word", "12", "\xFD\xFE", "\xA2\xFE", "\xA2\xFD",
          "\xA2\xFC", "\xA1\xDD", "\xFD", "\xA2", "\xA1", "\xAE", "\xA3\xBC", "\xA3\xBE", "\xA1\xA1", "\xAE\xC3",
          "<\xA1\xDD" "A>", "</\xA1\xDD>", "\xFF"}) {
      list.emplace_back(piece);
    }
    // Longer than the 511 bytes of content a converter is given.
    list.emplace_back(600, 'x');
    // One byte more than the longest attribute text that is accepted, 1535.
    list.emplace_back(1536, ' ');
    return list;
  }();
  return pieces;
}

// The examples of the seed corpus of the markup fuzz target.
std::vector<std::string> Seeds() {
  std::vector<std::string> seeds;
  const std::filesystem::path folder = std::filesystem::path(QX_SOURCE_DIR) / "fuzz" / "corpus" / "markup";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    seeds.push_back(TempDir::Read(entry.path().string()));
  }
  return seeds;
}

std::string Mutate(std::string text, std::mt19937& random) {
  // Draws from 0 to n - 1. n must be at least 1, since 0 would wrap round to the largest size_t.
  const auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  const int edits = 1 + static_cast<int>(pick(4));
  for (int e = 0; e < edits; ++e) {
    // The position may equal the size, so a piece can also be added at the end. The edits that
    // need an existing byte check for that first.
    const size_t at = text.empty() ? 0 : pick(text.size() + 1);
    switch (pick(6)) {
      case 0:  // a random byte
        // Values run from 1 to 255: a zero byte would end the text early when it is read as a C
        // string.
        if (!text.empty() && at < text.size()) text[at] = static_cast<char>(1 + pick(255));
        break;
      case 1:  // a piece inserted
        text.insert(at, Pieces()[pick(Pieces().size())]);
        break;
      case 2:  // a stretch removed
        if (at < text.size()) text.erase(at, 1 + pick(std::min<size_t>(text.size() - at, 16)));
        break;
      case 3:  // cut short
        // May leave the text empty; later edits then work at position 0, where only an insertion
        // changes anything.
        text.resize(at);
        break;
      case 4:  // a stretch doubled
        // substr returns its own copy, so the text can grow while the stretch is inserted before
        // itself.
        if (at < text.size()) text.insert(at, text.substr(at, 1 + pick(std::min<size_t>(text.size() - at, 64))));
        break;
      default:  // case of a letter flipped
        if (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) text[at] ^= 0x20;
        break;
    }
  }
  return text;
}

// Escapes unprintable bytes and keeps the first 400, as a single piece can be 1536 bytes long.
std::string Escaped(const std::string& text) { return testing::PrintToString(text.substr(0, 400)); }

class MarkupPropertyTest : public MarkupTest {
 protected:
  // Check answers with an empty string when all holds. A failed ASSERT leaves only this function,
  // so the long loops ask HasFatalFailure after each text and stop at the first bad one.
  void Expect(const std::string& text, uint8_t highlight) {
    const std::string failure = harness_.Check(text, highlight);
    ASSERT_EQ(failure, "") << Escaped(text);
  }
};

TEST_F(MarkupPropertyTest, SeedsHold) {
  const std::vector<std::string> seeds = Seeds();
  // Without a lower limit, an empty corpus folder would pass with nothing checked.
  ASSERT_GE(seeds.size(), 20u);
  for (const std::string& seed : seeds) {
    Expect(seed, 0);
    Expect(seed, 1);
  }
}

TEST_F(MarkupPropertyTest, MutatedSeedsHold) {
  std::mt19937 random(20261214);
  const std::vector<std::string> seeds = Seeds();
  for (int i = 0; i < 3000; ++i) {
    // Goes round the seeds in turn, and the lowest bit of i switches highlighting on for every
    // second text.
    Expect(Mutate(seeds[i % seeds.size()], random), static_cast<uint8_t>(i & 1));
    if (HasFatalFailure()) return;
  }
}

TEST_F(MarkupPropertyTest, RandomMarkupHolds) {
  // The fixed start value repeats the same draws on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 random(7);
  const auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const size_t pieces = 1 + pick(24);
    for (size_t p = 0; p < pieces; ++p) text += Pieces()[pick(Pieces().size())];
    Expect(text, static_cast<uint8_t>(i & 1));
    if (HasFatalFailure()) return;
  }
}

TEST_F(MarkupPropertyTest, RandomBytesHold) {
  std::mt19937 random(99);
  for (int i = 0; i < 2000; ++i) {
    // Lengths go from 1 to 300 and start over: i = 299 gives 300 bytes and i = 300 gives 1.
    std::string text(1 + i % 300, ' ');
    // Draws as int because the standard does not allow char as the distribution's type, and leaves
    // out 0 so that the text keeps its full length as a C string.
    for (char& c : text) c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
    Expect(text, static_cast<uint8_t>(i & 1));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace qx::test::markup_property_test
