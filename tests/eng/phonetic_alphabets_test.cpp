// The phonetic alphabets of the phoneme tag: SAMPA, WorldBet and IPA to
// phone names, the repair of a phone-name text, the editors' notation, and
// the five converters that write the tag's say-as text; the same word in
// every alphabet gives the same phones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/eng/preprocess/phonetic_alphabets.h"
#include "lang/eng/sayas/pron_tags.h"
#include "analysis_fixture.h"

namespace qx::test::eng::phonetic_alphabets_test {
namespace {

std::string Repeat(const std::string& part, int times, const std::string& separator) {
  std::string out;
  for (int i = 0; i < times; ++i) out += (i > 0 ? separator : "") + part;
  return out;
}

TEST(PhoneticAlphabets, Sampa) {
  struct Case {
    std::string sampa;
    int32_t result;  // -1: the whole input
    const char* phones;
  };
  const Case cases[] = {
      {"h@'loU", -1, "HH AH0 L OW1"},
      {"'h@'loU", -1, "HH AH1 L OW1"},
      {"h@''loU", 0, ""},
      {"aUr", -1, "AW0 ER0"},
      {"'aUr", -1, "AW1 ER0"},
      {"%aIr OIr", -1, "AY2 ER0 # OY0 ER0"},
      {"*dZtSt_v", -1, "JH CH TD"},
      {"m=n=l=", -1, "AH0 M AH0 N AH0 L"},
      {"DNSTZbdfghklmnpstjvwz", -1, "DH NG SH TH ZH B D F G HH K L M N P S T Y V W Z"},
      {"r`Kr", -1, "R R"},
      {"'3:`", -1, "ER1"},
      {"@r", -1, "ER0"},
      {"@r`", -1, "AH0 R"},
      {"ir er ur", -1, "IH0 R # EH0 R # UH0 R"},
      {"ir`", -1, "IH0 R"},
      {"V@:A:{:O:I:E:i:U:u:", -1, "AH0 AH0 AA0 AE0 AO0 IH0 EH0 IY0 UH0 UW0"},
      {"eIoUeo", -1, "EY0 OW0 EY0 OW0"},
      {"|h.@$", -1, "HH AH0"},
      {"  h@  # l ", -1, "HH AH0 # L"},
      {"#h", -1, "HH"},
      {"a", 0, ""},
      {"3", 0, ""},
      {"x", 0, ""},
      {"", -1, ""},
      // A stretch ends at the word break before its 65th phone.
      {Repeat("b", 70, " "), 127, ""},
      {std::string(70, 'b'), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sampa);
    char out[kCmuTextSize];
    const int32_t result = ConvertSampaToCMU(out, c.sampa.c_str(), 0);
    EXPECT_EQ(result, c.result < 0 ? static_cast<int32_t>(c.sampa.size()) : c.result);
    if (c.result == 127) {
      EXPECT_EQ(std::string(out), Repeat("B", 64, " # "));
    } else if (c.result != 0) {
      EXPECT_STREQ(out, c.phones);
    }
  }
}

TEST(PhoneticAlphabets, WorldBet) {
  struct Case {
    std::string worldbet;
    const char* phones;  // null: refused
  };
  const Case cases[] = {
      {"h@loU", "HH AH0 L OW0"},
      {"'h@loU", "HH AH1 L OW0"},
      {"h@ loU", nullptr},
      {"ju:", "Y UW0"},
      {"dZtS", "JH CH"},
      {"DNSTZ", "DH NG SH TH ZH"},
      {"bdfghkxlmnpst", "B D F G HH K K L M N P S T"},
      {"r9wWvjz", "R R W W V Y Z"},
      {"5QA:{a", "AA0 AA0 AA0 AE0 AE0"},
      {"aIaU", "AY0 AW0"},
      {"V3:&@:", "AH0 AH0 AH0 AH0"},
      {"O:>", "AO0 AO0"},
      {"E:3r=r&r", "EH0 ER0 ER0 ER0"},
      {"eIei", "EY0 EY0"},
      {"Ii:", "IH0 IY0"},
      {"@UoU", "OW0 OW0"},
      {"OI>I>i", "OY0 OY0 OY0"},
      {"Uu:", "UH0 UW0"},
      {"I@i&U@u&", "IY0 AH0 IY0 AH0 UW0 AH0 UW0 AH0"},
      {",ha%a#a", "HH AE2 AE2 # AE0"},
      {",h%a", nullptr},
      {"#h.|#i##", "HH # IY0"},
      {"''a", nullptr},
      {"O", nullptr},
      {"o", nullptr},
      {"e", nullptr},
      {"=", nullptr},
      {std::string(64, 'b'), "x"},
      {std::string(65, 'b'), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worldbet);
    char out[kCmuTextSize];
    const int32_t result = ConvertWorldBetToCMU(out, c.worldbet.c_str(), 0);
    EXPECT_EQ(result, c.phones != nullptr ? 1 : 0);
    if (c.phones != nullptr && std::string(c.phones) != "x") {
      EXPECT_STREQ(out, c.phones);
    }
  }
}

TEST(PhoneticAlphabets, Ipa) {
  struct Case {
    std::string ipa;
    const char* worldbet;  // null: refused
  };
  const Case cases[] = {
      {"104;601;108;111;650;", "h@loU"},
      {"952;618;", "TI"},
      {"101;618;101;105;101;", "eIeiE"},
      {"117;601;117;", "U@u"},
      {"596;720;596;618;", "O:>I"},
      {"601;720;105;601;601;", "3:i&@"},
      {"652;618;652;", "aIV"},
      {"603;720;", "E@"},
      {"602;605;604;633;653;676;679;712;716;230;240;331;593;594;643;658;", "=r3r39WdZtS'%{DNAQSZ"},
      {"32;104;32;32;105;46;35;", "h#i"},
      {"35;32;", nullptr},
      {"0;", nullptr},
      {"1234;", nullptr},
      {"104", nullptr},
      {"104;;", nullptr},
      {"104; 105;", nullptr},
      {"999;", nullptr},
      {"", nullptr},
      {Repeat("104;", 64, ""), "x"},
      {Repeat("104;", 65, ""), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ipa);
    char out[kCmuTextSize];
    EXPECT_EQ(ConvertIPA2WorldBet(out, c.ipa.c_str(), 0), c.worldbet != nullptr ? 1 : 0);
    if (c.worldbet != nullptr && std::string(c.worldbet) != "x") {
      EXPECT_STREQ(out, c.worldbet);
    }
  }
}

TEST(PhoneticAlphabets, RepairOfPhoneNames) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"B AH0 T AH0 R", "B AH1 T ER0"},
      {"L IH0", "L IY1"},
      {"HH AH0 L OW0", "HH AH1 L OW0"},
      {"K AW1 # W", "K AW1 # UW0"},
      {"HH AY1 Y # B", "HH AY1 IY0 # B"},
      {"UH2 # B IH1", "UW2 # B IY1"},
      {"AA1 ER0 # EH2 ER1", "AA1 R # EH2 R"},
      {"IH0 AH0 N", "IY1 AH0 N"},
      {"B IH0 AH1", "B IH0 AH1"},
      {"B L Z", "B AH1 L Z"},
      {"K AA1 R L Z", "K AA1 R L Z"},
      {"B AE1 T L", "B AE1 T L"},
      {"B L # K AE1 T", "B L # K AE1 T"},
      {"K AE1 T # B M Z", "K AE1 T # B AH0 M Z"},
      {"B ", "B"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    char text[kCmuTextSize];
    std::snprintf(text, sizeof text, "%s", c.in);
    EXPECT_NE(PostprocessingCMU(text), 0);
    EXPECT_STREQ(text, c.out);
  }
}

TEST(PhoneticAlphabets, EditorNotation) {
  struct Case {
    const char* notation;
    const char* phones;  // null: refused
  };
  const Case cases[] = {
      {"k8t", "K AE1 T"},
      {" k8t  d;g ", "# K AE1 T # D AO1 G #"},
      {"!=1Q", "AA0 AA1 AA2"},
      {"b]^>", "B AH0"},
      {"AB*+,-.", "CH JH TH DH SH ZH NG"},
      {"=", nullptr},
      {"b=", nullptr},
      {"q", nullptr},
      {"x)", nullptr},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notation);
    char out[kCmuTextSize];
    EXPECT_EQ(ConvertUserdict2CMU(c.notation, out), c.phones != nullptr ? 1 : 0);
    if (c.phones != nullptr) {
      EXPECT_STREQ(out, c.phones);
    }
  }
  for (const char c : std::string("!#%F'(eiou1356789:;<QSUVWXYZ[\\>=")) EXPECT_EQ(IsVowel4UserDictPron(c), 1) << c;
  EXPECT_EQ(IsVowel4UserDictPron('b'), 0);
  EXPECT_EQ(IsVowel4UserDictPron('\0'), 0);

  // The phonetic font, two bytes a character; "t," and "d-" are the affricates.
  auto font = [](const std::u16string& text) {
    std::vector<uint8_t> bytes;
    for (const char16_t c : text) {
      bytes.push_back(static_cast<uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
  };
  struct Font {
    std::u16string typed;
    int32_t result;
    const char* notation;
    const char* phones;
  };
  const Font fonts[] = {
      {u"t,8t", 1, "A8t", "CH AE1 T"},
      {u"d-8m", 1, "B8m", "JH AE1 M"},
      {u"b%t", 1, "b%t", "B AH1 T"},
      {u"b\u0100", -3, "", ""},
      {u"bq", -3, "", ""},
      {u"b=", -4, "b=", ""},
      {std::u16string(76, u'b'), -2, "", ""},
  };
  for (const Font& f : fonts) {
    const std::vector<uint8_t> bytes = font(f.typed);
    char notation[76];
    char phones[kCmuTextSize];
    EXPECT_EQ(ConvertPelmo2Userdict(bytes.data(), static_cast<int32_t>(bytes.size()), notation, phones), f.result);
    if (f.result == 1) {
      EXPECT_STREQ(notation, f.notation);
      EXPECT_STREQ(phones, f.phones);
    }
  }
  char notation[76];
  char phones[kCmuTextSize];
  EXPECT_EQ(ConvertPelmo2Userdict(nullptr, 2, notation, phones), -1);
}

// The say-as text of a converter: the word and the phone names of each tag.
using Converter = int32_t (*)(char* ph, char* content, char* out, int32_t capacity);
struct Tags {
  int32_t result;
  std::string out;
  std::vector<std::string> words;
  std::vector<std::string> phones;
};
Tags Convert(Converter convert, std::string ph, std::string content, int32_t capacity = 1536) {
  Tags tags{};
  std::vector<char> out(static_cast<size_t>(capacity), '#');
  tags.result = convert(ph.data(), content.data(), out.data(), capacity);
  tags.out = out.data();
  const std::string open = "<\xA1\xDDT>";
  const std::string close = "</\xA1\xDD>";
  size_t at = 0;
  while ((at = tags.out.find(open, at)) != std::string::npos) {
    const size_t word = at + open.size();
    const size_t mark = tags.out.find('\xFF', word);
    const size_t end = tags.out.find(close, word);
    if (mark == std::string::npos || end == std::string::npos || mark > end) break;
    tags.words.push_back(tags.out.substr(word, mark - word));
    tags.phones.push_back(Names(tags.out.substr(mark + 1, end - mark - 1)));
    at = end + close.size();
  }
  return tags;
}

TEST(PronunciationTags, TheSameWordInEveryAlphabet) {
  struct Case {
    const char* alphabet;
    Converter convert;
    const char* ph;
  };
  const Case cases[] = {
      {"x-cmu", qxml_pron, "HH AH0 L OW1"},
      {"x-cmu with a bare vowel", qxml_pron, "  hh AH l ow1 "},
      {"x-sapi", sapi5_pron, "h ah l ow 1"},
      {"SAMPA", qxml_sampa_pron, "h@'loU"},
      {"WorldBet", qxml_worldbet_pron, "h@'loU"},
      {"IPA", qxml_ipa_pron, "104;601;712;108;111;650;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alphabet);
    const Tags tags = Convert(c.convert, c.ph, "hello");
    EXPECT_EQ(tags.result, 1);
    EXPECT_EQ(tags.words, std::vector<std::string>{"hello"});
    EXPECT_EQ(tags.phones, std::vector<std::string>{"HH AH0 L OW1"});
  }
}

// The word goes into the tag as it stands: a word carrying the marker bytes
// could close the tag early and forge another, so every alphabet refuses it
// and gives the word back.
TEST(PronunciationTags, AWordWithAMarkerIsRefused) {
  const std::string forged = "x</\xA1\xDD><\xA1\xDDT>y";
  const struct {
    const char* alphabet;
    Converter convert;
    const char* ph;
  } cases[] = {
      {"x-cmu", qxml_pron, "HH AH0 L OW1"},           {"x-sapi", sapi5_pron, "h ah l ow 1"},
      {"SAMPA", qxml_sampa_pron, "h@'loU"},           {"WorldBet", qxml_worldbet_pron, "h@'loU"},
      {"IPA", qxml_ipa_pron, "104;601;712;108;111;650;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alphabet);
    const Tags tags = Convert(c.convert, c.ph, forged);
    EXPECT_EQ(tags.result, -1);
    EXPECT_EQ(tags.out, forged);
  }
}

TEST(PronunciationTags, EnginePhones) {
  // Without a word, each word of the pronunciation is a tag of its own.
  Tags tags = Convert(qxml_pron, "HH AH0 L OW1 # W ER1 L D", "");
  EXPECT_EQ(tags.result, 1);
  EXPECT_EQ(tags.words, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(tags.phones, (std::vector<std::string>{"HH AH0 L OW1", "W ER1 L D"}));
  // With a word, one tag whose codes carry the word breaks.
  tags = Convert(qxml_pron, "# HH AH0 # # L OW1 #", "hi");
  EXPECT_EQ(tags.phones, std::vector<std::string>{"HH AH0 # L OW1"});
  for (const char* bad : {"HH AH0 LOWW", "HH XX", "", "  "}) {
    tags = Convert(qxml_pron, bad, "hello");
    EXPECT_EQ(tags.result, -1) << bad;
    EXPECT_EQ(tags.out, "hello") << bad;
  }
  // More than 64 codes, and a word the output cannot hold.
  EXPECT_EQ(Convert(qxml_pron, Repeat("B", 65, " "), "x").result, -1);
  EXPECT_EQ(Convert(qxml_pron, Repeat("B", 64, " "), "x").result, 1);
  EXPECT_EQ(Convert(qxml_pron, "B", std::string(20, 'w'), 20).out, std::string(19, 'w'));
  // The tags of a pronunciation without a word hold at most 512 bytes: a
  // longer one is not cut to the words that fit (the caller would speak
  // those as the whole pronunciation) but declined, the content unchanged.
  struct Limit {
    int32_t words;
    const char* content;
    int32_t result;
    size_t tags;
  };
  for (const Limit& l : {Limit{7, "", 1, 7}, Limit{8, "", -1, 0}, Limit{9, "", -1, 0}}) {
    SCOPED_TRACE(l.words);
    tags = Convert(qxml_pron, Repeat(Repeat("B", 60, " "), l.words, " # "), l.content);
    EXPECT_EQ(tags.result, l.result);
    if (l.result == -1) {
      EXPECT_EQ(tags.out, l.content);
    } else {
      EXPECT_EQ(tags.phones.size(), l.tags);
      EXPECT_LT(tags.out.size(), 512u);
    }
  }
}

TEST(PronunciationTags, SapiPhones) {
  struct Case {
    const char* ph;
    const char* phones;  // null: declined
  };
  const Case cases[] = {
      {"h eh 1 l ow 2", "HH EH1 L OW2"},
      {"1 h ow", "HH OW0"},
      {"h 2 ow 1 1", "HH OW1"},
      {"& h & & ow &", "HH # OW0"},
      {"h _ _ ow _", "HH # # OW0"},
      {"ax y 1", "AH0 Y"},
      {"W\tER .", "W ER0 ?"},
      {"h xx", nullptr},
      {"hhh", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ph);
    const Tags tags = Convert(sapi5_pron, c.ph, "w");
    EXPECT_EQ(tags.result, c.phones != nullptr ? 1 : -1);
    if (c.phones != nullptr) {
      EXPECT_EQ(tags.phones, std::vector<std::string>{c.phones});
    }
  }
  // At most 64 codes; stress marks write none.
  EXPECT_EQ(Convert(sapi5_pron, Repeat("b", 64, " "), "x").result, 1);
  EXPECT_EQ(Convert(sapi5_pron, Repeat("aa 1", 64, " "), "x").result, 1);
  EXPECT_EQ(Convert(sapi5_pron, Repeat("b", 65, " "), "x").out, "x");
  // The sentence marks stay as their codes for the say-as reader.
  const Tags tags = Convert(sapi5_pron, "h . ? ! , -", "w");
  ASSERT_EQ(tags.result, 1);
  EXPECT_NE(tags.out.find("\"nopqr</"), std::string::npos);
}

// Every converter stays inside a small output: below the room its tag
// needs it declines with the content (cut to the room), and from that room
// on it gives the whole tag.
TEST(PronunciationTags, SmallOutputs) {
  struct Case {
    const char* alphabet;
    Converter convert;
    const char* ph;
    int32_t room;  // the smallest output that takes the tag
  };
  const Case cases[] = {
      // The tag is 20 bytes; phone names need 6 more bytes of room, the
      // converted alphabets 5.
      {"x-cmu", qxml_pron, "HH AH0 L OW1", 22},
      {"x-sapi", sapi5_pron, "h ah l ow 1", 22},
      {"SAMPA", qxml_sampa_pron, "h@'loU", 21},
      {"WorldBet", qxml_worldbet_pron, "h@'loU", 21},
      {"IPA", qxml_ipa_pron, "104;601;712;108;111;650;", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alphabet);
    for (int32_t capacity = 1; capacity <= 40; ++capacity) {
      const Tags tags = Convert(c.convert, c.ph, "hello", capacity);
      SCOPED_TRACE(capacity);
      ASSERT_LT(tags.out.size(), static_cast<size_t>(capacity));
      if (capacity >= c.room) {
        EXPECT_EQ(tags.result, 1);
        EXPECT_EQ(tags.phones, std::vector<std::string>{"HH AH0 L OW1"});
      } else {
        EXPECT_EQ(tags.result, -1);
        EXPECT_EQ(tags.out, std::string("hello").substr(0, static_cast<size_t>(capacity - 1)));
      }
    }
  }
}

TEST(PronunciationTags, SampaWorldBetAndIpa) {
  // A long SAMPA pronunciation goes into one tag per stretch.
  const Tags tags = Convert(qxml_sampa_pron, Repeat("b", 70, " "), "w");
  EXPECT_EQ(tags.result, 1);
  EXPECT_EQ(tags.words, (std::vector<std::string>{"w", ""}));
  ASSERT_EQ(tags.phones.size(), 2u);
  EXPECT_EQ(tags.phones[1], Repeat("B", 6, " # "));
  for (const auto& [convert, ph] : {std::pair<Converter, const char*>{qxml_sampa_pron, "h@''l"},
                                    {qxml_worldbet_pron, "h l"},
                                    {qxml_ipa_pron, "104"},
                                    {qxml_ipa_pron, "HH AH0"}}) {
    const Tags declined = Convert(convert, ph, "word");
    EXPECT_EQ(declined.result, -1) << ph;
    EXPECT_EQ(declined.out, "word") << ph;
  }
  // The repair gives the word its primary stress.
  EXPECT_EQ(Convert(qxml_worldbet_pron, "h@loU", "hello").phones, std::vector<std::string>{"HH AH1 L OW0"});
}

}  // namespace
}  // namespace qx::test::eng::phonetic_alphabets_test
