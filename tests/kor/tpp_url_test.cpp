// Korean URLs read from text to words with their reading types and spans.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kor/tpp_reading_fixture.h"
#include "lang/kor/preprocess/recognisers.h"

namespace qx::test::kor::tpp_url_test {
namespace {

using UrlTest = ReadingSuite;

// Checks which texts count as an address and how one is spoken, by comparing the words, types and
// spans that Read returns. Words spelled out of an address carry type 8 and share the span of the
// whole token, while a Korean particle after it stays a separate word. An address can run over
// into the next sentence record, which Read shows after a bar. The other cases call KorTPP_IsUrl
// directly or lend the shared record_ a user dictionary.
struct Case {
  const char* name;
  std::string text;  // UTF-8
  std::string words;
};

// Words of a URL are spelled unless the dictionary has their reading.
TEST_F(UrlTest, HostsAddressesAndDottedNumbers) {
  const Case cases[] = {
      {"a host with a generic domain", "www.abc.com",
       "더블류/8[0,10] 더블류/8[0,10] 더블류/8[0,10] 쩜/8[0,10] 에이/8[0,10] 비/8[0,10] 시/8[0,10] 쩜/8[0,10] "
       "시/8[0,10] 오/8[0,10] 엠/8[0,10] /11"},
      {"the scheme is silent", "http://www.abc.com",
       "더블류/8[0,17] 더블류/8[0,17] 더블류/8[0,17] 쩜/8[0,17] 에이/8[0,17] 비/8[0,17] 시/8[0,17] 쩜/8[0,17] "
       "시/8[0,17] 오/8[0,17] 엠/8[0,17] /18"},
      {"an e-mail address with a country code", "user12@mail.co.kr",
       "유/8[0,16] 에스/8[0,16] 이/8[0,16] 아르/8[0,16] 일/8[0,16] 이/8[0,16] 앳/8[0,16] 엠/8[0,16] 에이/8[0,16] "
       "아이/8[0,16] 엘/8[0,16] 쩜/8[0,16] 시/8[0,16] 오/8[0,16] 쩜/8[0,16] 케이/8[0,16] 아르/8[0,16] /17"},
      {"a dotted number", "192.168.0.1",
       "일/8[0,10] 구/8[0,10] 이/8[0,10] 쩜/8[0,10] 일/8[0,10] 육/8[0,10] 팔/8[0,10] 쩜/8[0,10] 공/8[0,10] "
       "쩜/8[0,10] 일/8[0,10] /11"},
      {"a first number of two digits is no URL", "19.168.0.1",
       "십/11[0,9] 구/11[0,9] 백/11[0,9] 육십/11[0,9] 팔/11[0,9] 영/11[0,9] 일/11[0,9] /10"},
      {"three parts ending in a country code", "abc.def.kr",
       "에이/8[0,9] 비/8[0,9] 시/8[0,9] 쩜/8[0,9] 디/8[0,9] 이/8[0,9] 에프/8[0,9] 쩜/8[0,9] 케이/8[0,9] 아르/8[0,9] /10"},
      {"two parts without a listed domain are no URL", "abc.xyz", "에이/14[0,6] 비/14[0,6] 시/14[0,6] 크시즈/14[0,6] /7"},
      {"a letter and a slash are no URL", "a/b", "에이/14[0,0] 비/14[2,2] /3"},
      {"3.5 is no URL", "3.5", "삼월/1[0,2] 오일/1[0,2] /3"},
      {"a particle after the address", "abc.com은",
       "에이/8[0,6] 비/8[0,6] 시/8[0,6] 쩜/8[0,6] 시/8[0,6] 오/8[0,6] 엠/8[0,6] 은[7,8] /9"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.name;
}

TEST_F(UrlTest, AUrlContinuesIntoTheNextSentenceRecord) {
  // The token ends after the slash; the letters after it go on in the next
  // sentence, read as the same URL.
  EXPECT_EQ(Read("www.abc.com/index.html 가"),
            "더블류/8[0,11] 더블류/8[0,11] 더블류/8[0,11] 쩜/8[0,11] 에이/8[0,11] 비/8[0,11] 시/8[0,11] 쩜/8[0,11] "
            "시/8[0,11] 오/8[0,11] 엠/8[0,11] 슬래시/8[0,11] /12 | 아이/8[0,9] 엔/8[0,9] 디/8[0,9] 이/8[0,9] "
            "엑스/8[0,9] 쩜/8[0,9] 에이치/8[0,9] 티/8[0,9] 엠/8[0,9] 엘/8[0,9] 가[11,12] /13");
  // Called with the flag, the reader takes the text without the start test.
  InitSent(record_.get());
  // The fourth argument is the flag; all 5 bytes are taken, although the same text is declined
  // below without it.
  EXPECT_EQ(KorTPP_IsUrl("~user", 0, record_.get(), 1, 0), 5);
  EXPECT_EQ(Texts(), "틸드 유 에스 이 아르");
  // The text was read to its end, so nothing is left to carry into another sentence.
  EXPECT_EQ(record_->url_continues, 0);
  InitSent(record_.get());
  EXPECT_EQ(KorTPP_IsUrl("~user", 0, record_.get(), 0, 0), kDecline);
}

TEST_F(UrlTest, AHostPartTheUserDictionaryCovers) {
  const std::string csv = Cp949("naver,네이버\n");
  // The deleter unloads the dictionary on every way out of the test, including the early return of
  // the ASSERT below.
  std::unique_ptr<KorTppUserDict, void (*)(KorTppUserDict*)> dictionary(
      KorTPP_Load_UserDict(nullptr, csv.c_str(), static_cast<int32_t>(csv.size()), 0), KorTPP_Unload_UserDict);
  ASSERT_NE(dictionary, nullptr);
  // The record gets only a raw pointer, so the dictionary must stay loaded while Read runs. The
  // covered part then comes out as one word without type 8, and the parts around it are still
  // spelled.
  record_->user_dict = dictionary.get();
  EXPECT_EQ(Read("www.naver.com"),
            "더블류/8[0,12] 더블류/8[0,12] 더블류/8[0,12] 쩜/8[0,12] 네이버[0,12] 쩜/8[0,12] 시/8[0,12] 오/8[0,12] "
            "엠/8[0,12] /13");
  // Cleared before the dictionary is unloaded at the end of the scope, so that the record does not
  // keep a dangling pointer.
  record_->user_dict = nullptr;
}

}  // namespace
}  // namespace qx::test::kor::tpp_url_test
