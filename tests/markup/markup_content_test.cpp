// Say-as, substitution, phoneme, part-of-speech and skip tags: what reaches
// the language's converters and what the filtered text holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/markup/markup_handlers.h"
#include "core/markup/markup_hooks.h"
#include "tests/markup/markup_fixture.h"

namespace qx::test::markup_content_test {
namespace {

// What the converter doubles were last called with.
struct Calls {
  // These are copies, not the argument pointers, so a test can read them after the call whatever
  // has become of the caller's buffers.
  std::string content, interpret_as, format, detail, pausetime, alias, pos, part, ph, converter;
  void* sentence = nullptr;
  int count = 0;
};
// Shared by all the doubles and tests here. A double replaces it whole, so it describes the last
// converter call only. Read it after Filter returns, and clear it before a text where "no
// converter was called" must be told apart from an older call.
Calls g_calls;

int32_t Declined(const char* content, char* out, int32_t capacity) {
  return fuzz::CopyDeclined(content, out, capacity);
}

// The kind letter follows the marker in the written tag. Tests build the expected text with SayAs
// and the same letter, so A, S, U or T shows which double produced a piece of output.
int32_t Write(char* out, int32_t capacity, char kind, const std::string& body) {
  return fuzz::WriteTag(out, capacity, kind, body, false);
}

// Records before it answers, so content it declines is still seen in g_calls. That is how a test
// can find 511 bytes handed over while the filtered text holds 600.
int32_t SayAsDouble(char* content, char* out, int32_t capacity, char* interpretAs, char* format, char* detail,
                    char* pausetime, void* sentence) {
  g_calls = Calls{};
  g_calls.content = content;
  g_calls.interpret_as = interpretAs;
  g_calls.format = format;
  g_calls.detail = detail;
  g_calls.pausetime = pausetime;
  g_calls.sentence = sentence;
  g_calls.count = 1;
  if (std::string(interpretAs) == "no-such-key") return Declined(content, out, capacity);
  // Makes a pause time visible in the output: "7" with content "1" gives the body "|7|1". An empty
  // one adds nothing, so say-as cases without the attribute expect the bare content.
  const std::string prefix = pausetime[0] != '\0' ? std::string("|") + pausetime + "|" : "";
  return Write(out, capacity, 'A', prefix + content);
}

int32_t SubDouble(char* content, char* out, int32_t capacity, char* alias, char* pos) {
  g_calls = Calls{};
  g_calls.content = content;
  g_calls.alias = alias;
  g_calls.pos = pos;
  g_calls.count = 1;
  // Any non-empty pos takes the declining path, which lets a test reach it by adding one
  // attribute. The alias is then recorded but not written.
  if (pos[0] != '\0') return Declined(content, out, capacity);
  return Write(out, capacity, 'S', alias);
}

// The part comes before the content here, while SayAsDouble and SubDouble take the content first.
// Both are char pointers, so the compiler would not notice a swap.
int32_t PartOfSpeechDouble(char* part, char* content, char* out, int32_t capacity) {
  g_calls = Calls{};
  g_calls.content = content;
  g_calls.part = part;
  g_calls.count = 1;
  // Clearing bit 0x20 turns an ASCII letter to upper case: 'n' (0x6E) becomes 'N' (0x4E) and 'V'
  // stays. A leading space would become a zero byte, so the test with " modifier " looks at the
  // recorded part and not at the output.
  const char letter = static_cast<char>(part[0] & ~0x20);  // N, V, ... as the part's initial
  return Write(out, capacity, 'U', std::string(content) + "\xFF" + letter);
}

// The common body of the five pronunciation doubles. The hooks carry no converter name, so each
// wrapper below passes its own, and g_calls.converter then tells which hook the alphabet selected.
int32_t Pronounce(const char* name, char* ph, char* content, char* out, int32_t capacity) {
  g_calls = Calls{};
  g_calls.content = content;
  g_calls.ph = ph;
  g_calls.converter = name;
  g_calls.count = 1;
  // Returns without touching out, unlike a declined call, which writes a copy. The Phoneme test
  // depends on the difference: for 600 bytes of content this answer leaves all 600 in the text,
  // and a declined one leaves 511.
  if (std::string(ph) == "zero") return 0;  // an answer no real converter gives
  if (ph[0] == '\0') return Declined(content, out, capacity);
  return Write(out, capacity, 'T', std::string(content) + "\xFF" + ph);
}
int32_t CmuDouble(char* ph, char* c, char* o, int32_t n) { return Pronounce("cmu", ph, c, o, n); }
int32_t SampaDouble(char* ph, char* c, char* o, int32_t n) { return Pronounce("sampa", ph, c, o, n); }
int32_t WorldbetDouble(char* ph, char* c, char* o, int32_t n) { return Pronounce("worldbet", ph, c, o, n); }
int32_t IpaDouble(char* ph, char* c, char* o, int32_t n) { return Pronounce("ipa", ph, c, o, n); }
int32_t SapiDouble(char* ph, char* c, char* o, int32_t n) { return Pronounce("sapi", ph, c, o, n); }

// The core's markup hooks with the doubles as the front end's converters.
constexpr MarkupHooks kRecordingConverters{
    .qxml_sayas = SayAsDouble,
    .qxml_sub = SubDouble,
    .sapi5_partofsp = PartOfSpeechDouble,
    .qxml_pron = CmuDouble,
    .qxml_sampa_pron = SampaDouble,
    .qxml_worldbet_pron = WorldbetDouble,
    .qxml_ipa_pron = IpaDouble,
    .sapi5_pron = SapiDouble,
};

// Changes a copy, so the current language keeps its own hooks. The table stores a pointer, which
// stays valid because kRecordingConverters has static storage.
LanguageTable RecordingLanguage() {
  LanguageTable table = CurrentLanguage();
  table.markup_hooks = &kRecordingConverters;
  return table;
}

struct Case {
  std::string text;
  std::string filtered;
  std::string content;  // what the converter saw
};

class ContentTagTest : public MarkupTest {
 protected:
  // g_calls outlives a fixture, so it is cleared here to keep one test's last call out of the
  // next.
  ContentTagTest() : MarkupTest(RecordingLanguage()) { g_calls = Calls{}; }

  void CheckCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text.substr(0, 80));
      // Without this, a text that reaches no converter would show the content of the case before
      // it. An empty expected content therefore means either no call, as for the alphabet
      // "x-none", or a call with empty content.
      g_calls = Calls{};
      EXPECT_EQ(Filter(c.text), c.filtered);
      EXPECT_EQ(g_calls.content, c.content);
    }
  }
};

TEST_F(ContentTagTest, SayAs) {
  // The two lengths lie on either side of the converter's limit: 511 bytes arrive whole, while 600
  // lose their last 89 on the way to the converter.
  const std::string c511(511, 'c');
  const std::string c600(600, 'c');
  CheckCases({
      {"<qxml_sayas interpret-as=\"ssml:date\">12/25/2004</qxml_sayas>",
       kRegion + SayAs('A', "12/25/2004") + kPoint, "12/25/2004"},
      {"<QXML_SAYAS INTERPRET-AS=\"ssml:date\">1</QXML_SAYAS>", kRegion + SayAs('A', "1") + kPoint, "1"},
      {"<qxml_sayas interpret-as=\"no-such-key\">abc</qxml_sayas>", kRegion + "abc" + kPoint, "abc"},
      {"<qxml_sayas interpret-as=\"x\">ab   </qxml_sayas>", kRegion + SayAs('A', "ab") + kPoint, "ab"},
      {"<qxml_sayas interpret-as=\"x\"></qxml_sayas>", kRegion + SayAs('A', "") + kPoint, ""},
      // The converter sees at most 511 bytes; a declined content is written whole.
      {"<qxml_sayas interpret-as=\"x\">" + c511 + "</qxml_sayas>", kRegion + SayAs('A', c511) + kPoint, c511},
      {"<qxml_sayas interpret-as=\"x\">" + c600 + "</qxml_sayas>", kRegion + SayAs('A', c511) + kPoint, c511},
      {"<qxml_sayas interpret-as=\"no-such-key\">" + c600 + "</qxml_sayas>", kRegion + c600 + kPoint, c511},
      // The nearer of the two closing strings ends the content.
      {"<qxml_sayas interpret-as=\"x\">a</QXML_SAYAS>b</qxml_sayas>",
       kRegion + SayAs('A', "a") + kPoint + "b</qxml_sayas>", "a"},
  });
}

TEST_F(ContentTagTest, SayAsAttributes) {
  // Only the address matters: the double hands it back through g_calls, and the test compares it
  // without reading the value.
  int sentence = 0;
  call()->tpp_sentence = &sentence;
  Filter("<qxml_sayas interpret-as=\"ssml:cardinal\" pausetime=\"99999\">12</qxml_sayas>");
  EXPECT_EQ(g_calls.interpret_as, "ssml:cardinal");
  // 99999 is brought down to 65535, the largest 16-bit value, and not dropped or wrapped.
  EXPECT_EQ(g_calls.pausetime, "65535");
  EXPECT_EQ(g_calls.format, "");
  EXPECT_EQ(g_calls.detail, "");
  EXPECT_EQ(g_calls.sentence, &sentence);
  // The attributes are out of their usual order and one name is in capitals, yet each value must
  // land in its own argument. The pause time is passed on as a plain number, so " 007 " becomes
  // "7".
  Filter("<qxml_sayas DETAIL=\"d\" interpret-as=\"date\" format=\"mdy\" pausetime=\" 007 \">1</qxml_sayas>");
  EXPECT_EQ(g_calls.format, "mdy");
  EXPECT_EQ(g_calls.detail, "d");
  EXPECT_EQ(g_calls.pausetime, "7");
  // A pause time that is not a number is not passed.
  Filter("<qxml_sayas interpret-as=\"date\" pausetime=\"x\">1</qxml_sayas>");
  // g_calls was not cleared since the last text, so an empty value also proves that the converter
  // ran again: otherwise the "7" would still be here.
  EXPECT_EQ(g_calls.pausetime, "");
}

TEST_F(ContentTagTest, ConvertedContentMapsToItsSpan) {
  const std::string open = "<qxml_sayas interpret-as=\"x\">";
  const std::string close = "</qxml_sayas>";
  // With these strings o is 29 and c is 13: the opening tag covers source bytes 0 to 28, the
  // content 29 and 30, and the closing tag 31 to 43. Map ends are inclusive.
  const auto o = static_cast<int32_t>(open.size());
  const auto c = static_cast<int32_t>(close.size());
  const std::string converted = SayAs('A', "ab");
  ASSERT_EQ(Filter(open + "ab" + close), kRegion + converted + kPoint);
  std::vector<int32_t> start = {0, 0};
  std::vector<int32_t> end = {o - 1, o - 1};
  // Converted bytes have no one-to-one source, so each of them maps to the whole content, 29 to
  // 30. The two entries before and after belong to the two-byte region and point codes, which map
  // to the opening and closing tags.
  start.insert(start.end(), converted.size(), o);
  end.insert(end.end(), converted.size(), o + 1);
  start.insert(start.end(), {o + 2, o + 2});
  end.insert(end.end(), {o + 2 + c - 1, o + 2 + c - 1});
  EXPECT_EQ(StartMap(), start);
  EXPECT_EQ(EndMap(), end);

  // Declined: the content keeps the maps of its own bytes.
  const std::string declined = "<qxml_sayas interpret-as=\"no-such-key\">";
  const auto d = static_cast<int32_t>(declined.size());
  ASSERT_EQ(Filter(declined + "ab" + close), kRegion + "ab" + kPoint);
  // Here d is 39, so "a" maps to 39 alone and "b" to 40 alone, and the point code covers the
  // closing tag, 41 to 53.
  EXPECT_EQ(StartMap(), (std::vector<int32_t>{0, 0, d, d + 1, d + 2, d + 2}));
  EXPECT_EQ(EndMap(), (std::vector<int32_t>{d - 1, d - 1, d, d + 1, d + 2 + c - 1, d + 2 + c - 1}));

  // Empty content: the replacement stands for the tag.
  ASSERT_EQ(Filter(open + close), kRegion + SayAs('A', "") + kPoint);
  // Index 2 is the first byte after the region code. With no content to point at, it takes the
  // span of the opening tag, 0 to 28.
  EXPECT_EQ(StartMap()[2], 0);
  EXPECT_EQ(EndMap()[2], o - 1);
}

TEST_F(ContentTagTest, Substitution) {
  CheckCases({
      {"<qxml_sub alias=\"Doctor\">Dr.</qxml_sub>", kRegion + SayAs('S', "Doctor") + kPoint, "Dr."},
      {"<say-as sub=\"Doctor\">Dr.</say-as>", kRegion + SayAs('S', "Doctor") + kPoint, "Dr."},
      {"<qxml_sub alias=\"Doctor\" pos=\"noun\">Dr.</qxml_sub>", kRegion + "Dr." + kPoint, "Dr."},
      {"<QXML_SUB ALIAS=\"x\">y</QXML_SUB>", kRegion + SayAs('S', "x") + kPoint, "y"},
      {"<SAY-AS SUB=\"x\">y</SAY-AS>", "<SAY-AS SUB=\"x\">y</SAY-AS>", ""},  // only "</say-as" closes
      {"<qxml_sub alias=\"a\">b</say-as>", "<qxml_sub alias=\"a\">b</say-as>", ""},
      {"</say-as>", "</say-as>", ""},
      {"<say-as sub=\"a\">b</qxml_sub></say-as></say-as>",
       kRegion + SayAs('S', "a") + kPoint + "</say-as>", "b</qxml_sub>"},
  });
  // The double declines because of pos, but it has recorded its arguments by then, so both
  // attributes can be checked. The capitals show that the attribute name is matched without regard
  // to case.
  Filter("<qxml_sub alias=\"Doctor\" POS=\"noun\">Dr.</qxml_sub>");
  EXPECT_EQ(g_calls.pos, "noun");
  EXPECT_EQ(g_calls.alias, "Doctor");
}

TEST_F(ContentTagTest, Phoneme) {
  // The body is the content, a 0xFF byte and the ph value. A self-closing tag has no content, so
  // its body starts with 0xFF.
  CheckCases({
      {"<qxml_phoneme alphabet=\"x-none\" ph=\"abc\">word</qxml_phoneme>", kRegion + "word" + kPoint, ""},
      {"<qxml_phoneme ph=\"h eh\"/>", kRegion + SayAs('T', "\xFFh eh") + kPoint, ""},
      {"<qxml_phoneme ph=\"h eh\"/></qxml_phoneme>",  // the self-closing tag leaves no region open
       kRegion + SayAs('T', "\xFFh eh") + kPoint + "</qxml_phoneme>", ""},
      {"<qxml_phoneme ph=\"x\">w </qxml_phoneme>", kRegion + SayAs('T', "w\xFFx") + kPoint, "w"},
      {"<qxml_phoneme ph=\"\">word</qxml_phoneme>", kRegion + "word" + kPoint, "word"},  // declined
      {"<qxml_phoneme ph=\"zero\">word</qxml_phoneme>", kRegion + "word" + kPoint, "word"},
      // A declined conversion gives back the converted copy of at most 511 bytes.
      {"<qxml_phoneme ph=\"\">" + std::string(600, 'w') + "</qxml_phoneme>",
       kRegion + std::string(511, 'w') + kPoint, std::string(511, 'w')},
      {"<qxml_phoneme ph=\"zero\">" + std::string(600, 'w') + "</qxml_phoneme>",
       kRegion + std::string(600, 'w') + kPoint, std::string(511, 'w')},
  });
}

TEST_F(ContentTagTest, PhonemeAlphabetChoosesTheConverter) {
  struct Alphabet {
    const char* attribute;
    const char* converter;
  };
  // A missing alphabet means ipa, and names match in either case. Note that "x-sampa" goes to the
  // worldbet converter, while "x-ntsampa" and "x-tasampa" go to the sampa one.
  const Alphabet kAlphabets[] = {
      {" alphabet=\"x-cmu\"", "cmu"},       {" alphabet=\"X-SAPI\"", "sapi"},
      {" alphabet=\"ipa\"", "ipa"},         {"", "ipa"},
      {" alphabet=\"x-worldbet\"", "worldbet"}, {" ALPHABET=\"x-sampa\"", "worldbet"},
      {" alphabet=\"x-ntsampa\"", "sampa"}, {" alphabet=\"x-tasampa\"", "sampa"},
      {" alphabet=\"x-none\"", ""},
  };
  for (const Alphabet& a : kAlphabets) {
    g_calls = Calls{};
    Filter(std::string("<qxml_phoneme ph=\"p\"") + a.attribute + ">w</qxml_phoneme>");
    EXPECT_EQ(g_calls.converter, a.converter) << a.attribute;
    // For "x-none" no double runs, so there is no recorded ph to compare.
    if (a.converter[0] != '\0') {
      EXPECT_EQ(g_calls.ph, "p") << a.attribute;
    }
  }
}

TEST_F(ContentTagTest, PartOfSpeech) {
  CheckCases({
      {"<qxml_partofsp part=\"noun\">record</qxml_partofsp>", kRegion + SayAs('U', "record\xFFN") + kPoint,
       "record"},
      {"<QXML_PARTOFSP PART=\"Verb\">record</QXML_PARTOFSP>", kRegion + SayAs('U', "record\xFFV") + kPoint,
       "record"},
      {"<qxml_partofsp part=\"noun\">x", "<qxml_partofsp part=\"noun\">x", ""},
  });
  // Relies on the order of the cases: the last one is never closed, so g_calls was cleared and no
  // converter filled it again.
  EXPECT_EQ(g_calls.part, "");
  Filter("<qxml_partofsp part=\" modifier \">a</qxml_partofsp>");
  // The part arrives with its spaces, whereas a say-as pause time is passed without them.
  EXPECT_EQ(g_calls.part, " modifier ");
}

TEST_F(ContentTagTest, Skip) {
  CheckCases({
      {"<qxml_skip>not spoken</qxml_skip>", kRegion + kPoint, ""},
      {"<QXML_SKIP>x</QXML_SKIP>y", kRegion + kPoint + "y", ""},
      {"<qxml_skip>a", "<qxml_skip>a", ""},
      {"</qxml_skip>", "</qxml_skip>", ""},
      {"<qxml_skip>a</qxml_skip></qxml_skip>", kRegion + kPoint + "</qxml_skip>", ""},
  });
  const std::string open = "<qxml_skip>";
  ASSERT_EQ(Filter(open + "xyz</qxml_skip>"), kRegion + kPoint);
  // The opening tag is bytes 0 to 10, "xyz" 11 to 13 and the closing tag 14 to 25. The skipped
  // bytes appear in no span.
  EXPECT_EQ(StartMap(), (std::vector<int32_t>{0, 0, 14, 14}));
  EXPECT_EQ(EndMap(), (std::vector<int32_t>{10, 10, 25, 25}));
}

// A language without converters speaks the contents as written.
class NoConverterTest : public MarkupTest {
 protected:
  // Passes the current language as it is, because the fixture's default argument would add
  // converter doubles.
  NoConverterTest() : MarkupTest(CurrentLanguage()) {}
};

// The tags are still recognised and replaced by their codes; only the conversion is missing. A
// self-closing phoneme has no content to fall back on, so nothing stands between its two codes.
TEST_F(NoConverterTest, ContentsStayAsWritten) {
  const struct {
    std::string text;
    std::string filtered;
  } kCases[] = {
      {"<qxml_sayas interpret-as=\"ssml:date\">12</qxml_sayas>", kRegion + "12" + kPoint},
      {"<qxml_sub alias=\"Doctor\">Dr.</qxml_sub>", kRegion + "Dr." + kPoint},
      {"<qxml_partofsp part=\"noun\">record</qxml_partofsp>", kRegion + "record" + kPoint},
      {"<qxml_phoneme ph=\"r eh\">record</qxml_phoneme>", kRegion + "record" + kPoint},
      {"<qxml_phoneme ph=\"r eh\"/>", kRegion + kPoint},
  };
  for (const auto& c : kCases) EXPECT_EQ(Filter(c.text), c.filtered) << c.text;
}

}  // namespace
}  // namespace qx::test::markup_content_test
