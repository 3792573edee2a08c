// The small lexical tests and splitters of the Korean recognisers: blanks,
// braces, parentheses, commas in numbers, operators, word lists of times and
// scores, native readings before measure words.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/preprocess/hangul_codes.h"
#include "lang/kor/preprocess/token_scanner.h"

namespace qx::kor {

// clang-format off
const char* const TotalOrdinal[100] = {
    "",
    "\xC7\xD1" /* 한 */,
    "\xB5\xCE" /* 두 */,
    "\xBC\xBC" /* 세 */,
    "\xB3\xD7" /* 네 */,
    "\xB4\xD9\xBC\xB8" /* 다섯 */,
    "\xBF\xA9\xBC\xB8" /* 여섯 */,
    "\xC0\xCF\xB0\xF6" /* 일곱 */,
    "\xBF\xA9\xB4\xFC" /* 여덟 */,
    "\xBE\xC6\xC8\xA9" /* 아홉 */,
    "\xBF\xAD" /* 열 */,
    "\xBF\xAD \xC7\xD1" /* 열 한 */,
    "\xBF\xAD \xB5\xCE" /* 열 두 */,
    "\xBF\xAD \xBC\xBC" /* 열 세 */,
    "\xBF\xAD \xB3\xD7" /* 열 네 */,
    "\xBF\xAD \xB4\xD9\xBC\xB8" /* 열 다섯 */,
    "\xBF\xAD \xBF\xA9\xBC\xB8" /* 열 여섯 */,
    "\xBF\xAD \xC0\xCF\xB0\xF6" /* 열 일곱 */,
    "\xBF\xAD \xBF\xA9\xB4\xFC" /* 열 여덟 */,
    "\xBF\xAD \xBE\xC6\xC8\xA9" /* 열 아홉 */,
    "\xBD\xBA\xB9\xAB" /* 스무 */,
    "\xBD\xBA\xB9\xB0 \xC7\xD1" /* 스물 한 */,
    "\xBD\xBA\xB9\xB0 \xB5\xCE" /* 스물 두 */,
    "\xBD\xBA\xB9\xB0 \xBC\xBC" /* 스물 세 */,
    "\xBD\xBA\xB9\xB0 \xB3\xD7" /* 스물 네 */,
    "\xBD\xBA\xB9\xB0 \xB4\xD9\xBC\xB8" /* 스물 다섯 */,
    "\xBD\xBA\xB9\xB0 \xBF\xA9\xBC\xB8" /* 스물 여섯 */,
    "\xBD\xBA\xB9\xB0 \xC0\xCF\xB0\xF6" /* 스물 일곱 */,
    "\xBD\xBA\xB9\xB0 \xBF\xA9\xB4\xFC" /* 스물 여덟 */,
    "\xBD\xBA\xB9\xB0 \xBE\xC6\xC8\xA9" /* 스물 아홉 */,
    "\xBC\xAD\xB8\xA5" /* 서른 */,
    "\xBC\xAD\xB8\xA5 \xC7\xD1" /* 서른 한 */,
    "\xBC\xAD\xB8\xA5 \xB5\xCE" /* 서른 두 */,
    "\xBC\xAD\xB8\xA5 \xBC\xBC" /* 서른 세 */,
    "\xBC\xAD\xB8\xA5 \xB3\xD7" /* 서른 네 */,
    "\xBC\xAD\xB8\xA5 \xB4\xD9\xBC\xB8" /* 서른 다섯 */,
    "\xBC\xAD\xB8\xA5 \xBF\xA9\xBC\xB8" /* 서른 여섯 */,
    "\xBC\xAD\xB8\xA5 \xC0\xCF\xB0\xF6" /* 서른 일곱 */,
    "\xBC\xAD\xB8\xA5 \xBF\xA9\xB4\xFC" /* 서른 여덟 */,
    "\xBC\xAD\xB8\xA5 \xBE\xC6\xC8\xA9" /* 서른 아홉 */,
    "\xB8\xB6\xC8\xE7" /* 마흔 */,
    "\xB8\xB6\xC8\xE7 \xC7\xD1" /* 마흔 한 */,
    "\xB8\xB6\xC8\xE7 \xB5\xCE" /* 마흔 두 */,
    "\xB8\xB6\xC8\xE7 \xBC\xBC" /* 마흔 세 */,
    "\xB8\xB6\xC8\xE7 \xB3\xD7" /* 마흔 네 */,
    "\xB8\xB6\xC8\xE7 \xB4\xD9\xBC\xB8" /* 마흔 다섯 */,
    "\xB8\xB6\xC8\xE7 \xBF\xA9\xBC\xB8" /* 마흔 여섯 */,
    "\xB8\xB6\xC8\xE7 \xC0\xCF\xB0\xF6" /* 마흔 일곱 */,
    "\xB8\xB6\xC8\xE7 \xBF\xA9\xB4\xFC" /* 마흔 여덟 */,
    "\xB8\xB6\xC8\xE7 \xBE\xC6\xC8\xA9" /* 마흔 아홉 */,
    "\xBD\xAE" /* 쉰 */,
    "\xBD\xAE \xC7\xD1" /* 쉰 한 */,
    "\xBD\xAE \xB5\xCE" /* 쉰 두 */,
    "\xBD\xAE \xBC\xBC" /* 쉰 세 */,
    "\xBD\xAE \xB3\xD7" /* 쉰 네 */,
    "\xBD\xAE \xB4\xD9\xBC\xB8" /* 쉰 다섯 */,
    "\xBD\xAE \xBF\xA9\xBC\xB8" /* 쉰 여섯 */,
    "\xBD\xAE \xC0\xCF\xB0\xF6" /* 쉰 일곱 */,
    "\xBD\xAE \xBF\xA9\xB4\xFC" /* 쉰 여덟 */,
    "\xBD\xAE \xBE\xC6\xC8\xA9" /* 쉰 아홉 */,
    "\xBF\xB9\xBC\xF8" /* 예순 */,
    "\xBF\xB9\xBC\xF8 \xC7\xD1" /* 예순 한 */,
    "\xBF\xB9\xBC\xF8 \xB5\xCE" /* 예순 두 */,
    "\xBF\xB9\xBC\xF8 \xBC\xBC" /* 예순 세 */,
    "\xBF\xB9\xBC\xF8 \xB3\xD7" /* 예순 네 */,
    "\xBF\xB9\xBC\xF8 \xB4\xD9\xBC\xB8" /* 예순 다섯 */,
    "\xBF\xB9\xBC\xF8 \xBF\xA9\xBC\xB8" /* 예순 여섯 */,
    "\xBF\xB9\xBC\xF8 \xC0\xCF\xB0\xF6" /* 예순 일곱 */,
    "\xBF\xB9\xBC\xF8 \xBF\xA9\xB4\xFC" /* 예순 여덟 */,
    "\xBF\xB9\xBC\xF8 \xBE\xC6\xC8\xA9" /* 예순 아홉 */,
    "\xC0\xCF\xC8\xE7" /* 일흔 */,
    "\xC0\xCF\xC8\xE7 \xC7\xD1" /* 일흔 한 */,
    "\xC0\xCF\xC8\xE7 \xB5\xCE" /* 일흔 두 */,
    "\xC0\xCF\xC8\xE7 \xBC\xBC" /* 일흔 세 */,
    "\xC0\xCF\xC8\xE7 \xB3\xD7" /* 일흔 네 */,
    "\xC0\xCF\xC8\xE7 \xB4\xD9\xBC\xB8" /* 일흔 다섯 */,
    "\xC0\xCF\xC8\xE7 \xBF\xA9\xBC\xB8" /* 일흔 여섯 */,
    "\xC0\xCF\xC8\xE7 \xC0\xCF\xB0\xF6" /* 일흔 일곱 */,
    "\xC0\xCF\xC8\xE7 \xBF\xA9\xB4\xFC" /* 일흔 여덟 */,
    "\xC0\xCF\xC8\xE7 \xBE\xC6\xC8\xA9" /* 일흔 아홉 */,
    "\xBF\xA9\xB5\xE7" /* 여든 */,
    "\xBF\xA9\xB5\xE7 \xC7\xD1" /* 여든 한 */,
    "\xBF\xA9\xB5\xE7 \xB5\xCE" /* 여든 두 */,
    "\xBF\xA9\xB5\xE7 \xBC\xBC" /* 여든 세 */,
    "\xBF\xA9\xB5\xE7 \xB3\xD7" /* 여든 네 */,
    "\xBF\xA9\xB5\xE7 \xB4\xD9\xBC\xB8" /* 여든 다섯 */,
    "\xBF\xA9\xB5\xE7 \xBF\xA9\xBC\xB8" /* 여든 여섯 */,
    "\xBF\xA9\xB5\xE7 \xC0\xCF\xB0\xF6" /* 여든 일곱 */,
    "\xBF\xA9\xB5\xE7 \xBF\xA9\xB4\xFC" /* 여든 여덟 */,
    "\xBF\xA9\xB5\xE7 \xBE\xC6\xC8\xA9" /* 여든 아홉 */,
    "\xBE\xC6\xC8\xE7" /* 아흔 */,
    "\xBE\xC6\xC8\xE7 \xC7\xD1" /* 아흔 한 */,
    "\xBE\xC6\xC8\xE7 \xB5\xCE" /* 아흔 두 */,
    "\xBE\xC6\xC8\xE7 \xBC\xBC" /* 아흔 세 */,
    "\xBE\xC6\xC8\xE7 \xB3\xD7" /* 아흔 네 */,
    "\xBE\xC6\xC8\xE7 \xB4\xD9\xBC\xB8" /* 아흔 다섯 */,
    "\xBE\xC6\xC8\xE7 \xBF\xA9\xBC\xB8" /* 아흔 여섯 */,
    "\xBE\xC6\xC8\xE7 \xC0\xCF\xB0\xF6" /* 아흔 일곱 */,
    "\xBE\xC6\xC8\xE7 \xBF\xA9\xB4\xFC" /* 아흔 여덟 */,
    "\xBE\xC6\xC8\xE7 \xBE\xC6\xC8\xA9" /* 아흔 아홉 */};
const char* const TotalOrdinalNoDet[100] = {
    "",
    "\xC7\xCF\xB3\xAA" /* 하나 */,
    "\xB5\xD1" /* 둘 */,
    "\xBC\xC2" /* 셋 */,
    "\xB3\xDD" /* 넷 */,
    "\xB4\xD9\xBC\xB8" /* 다섯 */,
    "\xBF\xA9\xBC\xB8" /* 여섯 */,
    "\xC0\xCF\xB0\xF6" /* 일곱 */,
    "\xBF\xA9\xB4\xFC" /* 여덟 */,
    "\xBE\xC6\xC8\xA9" /* 아홉 */,
    "\xBF\xAD" /* 열 */,
    "\xBF\xAD \xC7\xCF\xB3\xAA" /* 열 하나 */,
    "\xBF\xAD \xB5\xD1" /* 열 둘 */,
    "\xBF\xAD \xBC\xC2" /* 열 셋 */,
    "\xBF\xAD \xB3\xDD" /* 열 넷 */,
    "\xBF\xAD \xB4\xD9\xBC\xB8" /* 열 다섯 */,
    "\xBF\xAD \xBF\xA9\xBC\xB8" /* 열 여섯 */,
    "\xBF\xAD \xC0\xCF\xB0\xF6" /* 열 일곱 */,
    "\xBF\xAD \xBF\xA9\xB4\xFC" /* 열 여덟 */,
    "\xBF\xAD \xBE\xC6\xC8\xA9" /* 열 아홉 */,
    "\xBD\xBA\xB9\xB0" /* 스물 */,
    "\xBD\xBA\xB9\xB0 \xC7\xCF\xB3\xAA" /* 스물 하나 */,
    "\xBD\xBA\xB9\xB0 \xB5\xD1" /* 스물 둘 */,
    "\xBD\xBA\xB9\xB0 \xBC\xC2" /* 스물 셋 */,
    "\xBD\xBA\xB9\xB0 \xB3\xDD" /* 스물 넷 */,
    "\xBD\xBA\xB9\xB0 \xB4\xD9\xBC\xB8" /* 스물 다섯 */,
    "\xBD\xBA\xB9\xB0 \xBF\xA9\xBC\xB8" /* 스물 여섯 */,
    "\xBD\xBA\xB9\xB0 \xC0\xCF\xB0\xF6" /* 스물 일곱 */,
    "\xBD\xBA\xB9\xB0 \xBF\xA9\xB4\xFC" /* 스물 여덟 */,
    "\xBD\xBA\xB9\xB0 \xBE\xC6\xC8\xA9" /* 스물 아홉 */,
    "\xBC\xAD\xB8\xA5" /* 서른 */,
    "\xBC\xAD\xB8\xA5 \xC7\xCF\xB3\xAA" /* 서른 하나 */,
    "\xBC\xAD\xB8\xA5 \xB5\xD1" /* 서른 둘 */,
    "\xBC\xAD\xB8\xA5 \xBC\xC2" /* 서른 셋 */,
    "\xBC\xAD\xB8\xA5 \xB3\xDD" /* 서른 넷 */,
    "\xBC\xAD\xB8\xA5 \xB4\xD9\xBC\xB8" /* 서른 다섯 */,
    "\xBC\xAD\xB8\xA5 \xBF\xA9\xBC\xB8" /* 서른 여섯 */,
    "\xBC\xAD\xB8\xA5 \xC0\xCF\xB0\xF6" /* 서른 일곱 */,
    "\xBC\xAD\xB8\xA5 \xBF\xA9\xB4\xFC" /* 서른 여덟 */,
    "\xBC\xAD\xB8\xA5 \xBE\xC6\xC8\xA9" /* 서른 아홉 */,
    "\xB8\xB6\xC8\xE7" /* 마흔 */,
    "\xB8\xB6\xC8\xE7 \xC7\xCF\xB3\xAA" /* 마흔 하나 */,
    "\xB8\xB6\xC8\xE7 \xB5\xD1" /* 마흔 둘 */,
    "\xB8\xB6\xC8\xE7 \xBC\xC2" /* 마흔 셋 */,
    "\xB8\xB6\xC8\xE7 \xB3\xDD" /* 마흔 넷 */,
    "\xB8\xB6\xC8\xE7 \xB4\xD9\xBC\xB8" /* 마흔 다섯 */,
    "\xB8\xB6\xC8\xE7 \xBF\xA9\xBC\xB8" /* 마흔 여섯 */,
    "\xB8\xB6\xC8\xE7 \xC0\xCF\xB0\xF6" /* 마흔 일곱 */,
    "\xB8\xB6\xC8\xE7 \xBF\xA9\xB4\xFC" /* 마흔 여덟 */,
    "\xB8\xB6\xC8\xE7 \xBE\xC6\xC8\xA9" /* 마흔 아홉 */,
    "\xBD\xAE" /* 쉰 */,
    "\xBD\xAE \xC7\xCF\xB3\xAA" /* 쉰 하나 */,
    "\xBD\xAE \xB5\xD1" /* 쉰 둘 */,
    "\xBD\xAE \xBC\xC2" /* 쉰 셋 */,
    "\xBD\xAE \xB3\xDD" /* 쉰 넷 */,
    "\xBD\xAE \xB4\xD9\xBC\xB8" /* 쉰 다섯 */,
    "\xBD\xAE \xBF\xA9\xBC\xB8" /* 쉰 여섯 */,
    "\xBD\xAE \xC0\xCF\xB0\xF6" /* 쉰 일곱 */,
    "\xBD\xAE \xBF\xA9\xB4\xFC" /* 쉰 여덟 */,
    "\xBD\xAE \xBE\xC6\xC8\xA9" /* 쉰 아홉 */,
    "\xBF\xB9\xBC\xF8" /* 예순 */,
    "\xBF\xB9\xBC\xF8 \xC7\xCF\xB3\xAA" /* 예순 하나 */,
    "\xBF\xB9\xBC\xF8 \xB5\xD1" /* 예순 둘 */,
    "\xBF\xB9\xBC\xF8 \xBC\xC2" /* 예순 셋 */,
    "\xBF\xB9\xBC\xF8 \xB3\xDD" /* 예순 넷 */,
    "\xBF\xB9\xBC\xF8 \xB4\xD9\xBC\xB8" /* 예순 다섯 */,
    "\xBF\xB9\xBC\xF8 \xBF\xA9\xBC\xB8" /* 예순 여섯 */,
    "\xBF\xB9\xBC\xF8 \xC0\xCF\xB0\xF6" /* 예순 일곱 */,
    "\xBF\xB9\xBC\xF8 \xBF\xA9\xB4\xFC" /* 예순 여덟 */,
    "\xBF\xB9\xBC\xF8 \xBE\xC6\xC8\xA9" /* 예순 아홉 */,
    "\xC0\xCF\xC8\xE7" /* 일흔 */,
    "\xC0\xCF\xC8\xE7 \xC7\xCF\xB3\xAA" /* 일흔 하나 */,
    "\xC0\xCF\xC8\xE7 \xB5\xD1" /* 일흔 둘 */,
    "\xC0\xCF\xC8\xE7 \xBC\xC2" /* 일흔 셋 */,
    "\xC0\xCF\xC8\xE7 \xB3\xDD" /* 일흔 넷 */,
    "\xC0\xCF\xC8\xE7 \xB4\xD9\xBC\xB8" /* 일흔 다섯 */,
    "\xC0\xCF\xC8\xE7 \xBF\xA9\xBC\xB8" /* 일흔 여섯 */,
    "\xC0\xCF\xC8\xE7 \xC0\xCF\xB0\xF6" /* 일흔 일곱 */,
    "\xC0\xCF\xC8\xE7 \xBF\xA9\xB4\xFC" /* 일흔 여덟 */,
    "\xC0\xCF\xC8\xE7 \xBE\xC6\xC8\xA9" /* 일흔 아홉 */,
    "\xBF\xA9\xB5\xE7" /* 여든 */,
    "\xBF\xA9\xB5\xE7 \xC7\xCF\xB3\xAA" /* 여든 하나 */,
    "\xBF\xA9\xB5\xE7 \xB5\xD1" /* 여든 둘 */,
    "\xBF\xA9\xB5\xE7 \xBC\xC2" /* 여든 셋 */,
    "\xBF\xA9\xB5\xE7 \xB3\xDD" /* 여든 넷 */,
    "\xBF\xA9\xB5\xE7 \xB4\xD9\xBC\xB8" /* 여든 다섯 */,
    "\xBF\xA9\xB5\xE7 \xBF\xA9\xBC\xB8" /* 여든 여섯 */,
    "\xBF\xA9\xB5\xE7 \xC0\xCF\xB0\xF6" /* 여든 일곱 */,
    "\xBF\xA9\xB5\xE7 \xBF\xA9\xB4\xFC" /* 여든 여덟 */,
    "\xBF\xA9\xB5\xE7 \xBE\xC6\xC8\xA9" /* 여든 아홉 */,
    "\xBE\xC6\xC8\xE7" /* 아흔 */,
    "\xBE\xC6\xC8\xE7 \xC7\xCF\xB3\xAA" /* 아흔 하나 */,
    "\xBE\xC6\xC8\xE7 \xB5\xD1" /* 아흔 둘 */,
    "\xBE\xC6\xC8\xE7 \xBC\xC2" /* 아흔 셋 */,
    "\xBE\xC6\xC8\xE7 \xB3\xDD" /* 아흔 넷 */,
    "\xBE\xC6\xC8\xE7 \xB4\xD9\xBC\xB8" /* 아흔 다섯 */,
    "\xBE\xC6\xC8\xE7 \xBF\xA9\xBC\xB8" /* 아흔 여섯 */,
    "\xBE\xC6\xC8\xE7 \xC0\xCF\xB0\xF6" /* 아흔 일곱 */,
    "\xBE\xC6\xC8\xE7 \xBF\xA9\xB4\xFC" /* 아흔 여덟 */,
    "\xBE\xC6\xC8\xE7 \xBE\xC6\xC8\xA9" /* 아흔 아홉 */};
// clang-format on

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool InCodes(uint16_t code, std::initializer_list<uint16_t> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

struct TaggedWord {
  const char* word;
  char tag;  // 0: any tag
};

bool InList(const char* word, char tag, std::initializer_list<TaggedWord> list) {
  for (const TaggedWord& entry : list) {
    if ((entry.tag == 0 || entry.tag == tag) && std::strcmp(entry.word, word) == 0) return true;
  }
  return false;
}

}  // namespace

int32_t KorTPP_IsBlank(const char* text) {
  const char c = text[0];
  if (c == '\t' || c == '\r' || c == ' ' || c == '\n') return 1;
  return IsTwoByte(text) && CodeAt(text) == 0xA1A1 ? 2 : 0;
}

int32_t KorTPP_IsNewLine(const char* text) { return text[0] == '\n' || text[0] == '\r' ? 1 : 0; }

int32_t KorTPP_IsOpenBrace(const char* text) {
  if (IsTwoByte(text)) {
    return InCodes(CodeAt(text), {0xA1AE, 0xA1B0, 0xA1C7, 0xA1C8, 0xA3E0, 0xA1B2, 0xA1B4, 0xA1B6, 0xA1B8, 0xA1BA,
                                  0xA1BC, 0xA3A2, 0xA3A7, 0xA3A8}) ? 1 : 0;
  }
  return text[0] != '\0' && std::strchr("\"'(<[{", text[0]) != nullptr ? 1 : 0;
}

int32_t KorTPP_IsCloseBrace(const char* text) {
  if (IsTwoByte(text)) {
    return InCodes(CodeAt(text), {0xA1AF, 0xA1B1, 0xA1C7, 0xA1C8, 0xA3E0, 0xA1B3, 0xA1B5, 0xA1B7, 0xA1B9, 0xA1BB,
                                  0xA1BD, 0xA3A2, 0xA3A7, 0xA3A9}) ? 1 : 0;
  }
  return text[0] != '\0' && std::strchr("\"')>]}", text[0]) != nullptr ? 1 : 0;
}

int32_t GetCloseParenthesis(const char* text, int32_t* kind) {
  for (int32_t i = 0; i < 498 && text[i] != '\0';) {
    if (IsTwoByte(text + i)) {
      if (CodeAt(text + i) == 0xA3A9) {
        *kind = 2;
        return i;
      }
      i += 2;
      continue;
    }
    if (text[i] == ')' && text[i + 1] != '(') {
      *kind = 1;
      return i;
    }
    ++i;
  }
  *kind = 0;
  return 0;
}

int32_t GetCloseSpecialTag(const char* text, char c) {
  const char mark[6] = {'^', '^', c, '^', '^', '\0'};
  for (int32_t i = 0; i < 498 && text[i] != '\0'; ++i) {
    if (std::strncmp(text + i, mark, 5) == 0) return i;
  }
  return 0;
}

int32_t IsParticle(char tag) { return tag >= 'R' && tag <= 'Z' ? 1 : 0; }

int32_t IsUrlStartSymbol(const char* text) {
  if (IsTwoByte(text)) return CodeAt(text) == 0xA3BF || CodeAt(text) == 0xA1AD ? 1 : 0;
  return text[0] == '?' || text[0] == '~' ? 1 : 0;
}

int32_t IsAllEng(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (!((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))) return 0;
  }
  return 1;
}

int32_t KorTPP_IsNumChar(const char* text) {
  return IsAsciiDigit(text[0]) || CodeTypeAt(text) == kCodeWideDigit ? 1 : 0;
}

namespace {
uint16_t SyllableJohab(const char* text) {
  if (!IsHangulAt(text)) return 0;
  char johab[3];
  KorTPP_Wan2Johab(text, johab, 2);
  return CodeAt(johab);
}
}  // namespace

int32_t GetCho(const char* text) { return SyllableJohab(text) >> 10 & 0x1F; }
int32_t GetJong(const char* text) { return SyllableJohab(text) & 0x1F; }
int32_t IsJong(const char* text) { return GetJong(text) > 1 ? 1 : 0; }

int32_t IsValidComma(const char* text, char* out) {
  int32_t n = 0;
  bool point = false;
  bool pending = false;  // a comma waits for its group of three
  int32_t group = 0;
  for (const char* p = text;; ++p) {
    const char c = *p;
    const bool group_end = c == '\0' || c == ' ' || c == '-' || c == '~' || c == '.' || c == ',';
    if (group_end && pending) {
      if (group != 3) return 0;
      pending = false;
    }
    if (c == '\0') break;
    if (c == ',') {
      if (point) return 0;
      pending = true;
      group = 0;
      continue;
    }
    if (c == '.') point = true;
    if (c == ' ' || c == '-' || c == '~') point = false;
    if (!group_end) ++group;
    out[n++] = c;
  }
  out[n] = '\0';
  return 1;
}

int32_t GetNumSplitComma(const char* text, char* out) {
  const char* comma = std::strchr(text, ',');
  const auto n = static_cast<int32_t>(comma != nullptr ? comma - text : static_cast<std::ptrdiff_t>(std::strlen(text)));
  std::memcpy(out, text, static_cast<size_t>(n));
  out[n] = '\0';
  return comma != nullptr ? n + 1 : n;
}

namespace {
const char* OperatorWord(char c) {
  switch (c) {
    case '-':
    case '~': return "\xBF\xA1\xBC\xAD" /* 에서 */;
    case '+': return "\xC7\xC3\xB7\xAF\xBD\xBA" /* 플러스 */;
    case '*': return "\xB0\xF6\xC7\xCF\xB1\xE2" /* 곱하기 */;
    case '!': return "\xB3\xAA\xB4\xA9\xB1\xE2" /* 나누기 */;
    case '=': return "\xC0\xCC\xC4\xF7" /* 이퀄 */;
    default: return "";
  }
}
}  // namespace

int32_t GetValidNum(const char* expression, char* operand, char* word) {
  int32_t n = 0;
  word[0] = '\0';
  for (int32_t i = 0; expression[i] != '\0'; ++i) {
    const char c = expression[i];
    if (c != '\0' && std::strchr("+*!-~/=", c) != nullptr) {
      operand[n] = '\0';
      std::strcpy(word, OperatorWord(c));
      return i + 1;
    }
    if (c == ' ') {
      operand[n] = '\0';
      const char next = expression[i + 1];
      if (next != '\0' && std::strchr("-~+*!=", next) != nullptr) {
        std::strcpy(word, OperatorWord(next));
        return i + 2;
      }
      return i + 1;
    }
    operand[n++] = c;
  }
  operand[n] = '\0';
  return n;
}

int32_t GetOperator(const char* text, char* out) {
  out[0] = '\0';
  int32_t i = 0;
  int32_t signs = 0;
  while (text[i] != '\0') {
    const char* name = nullptr;
    int32_t bytes = 1;
    if (IsTwoByte(text + i)) {
      bytes = 2;
      const uint16_t code = CodeAt(text + i);
      if (code == 0xA3AB) name = "\xC7\xC3\xB7\xAF\xBD\xBA" /* 플러스 */;
      if (code == 0xA3AD) name = "\xB8\xB6\xC0\xCC\xB3\xCA\xBD\xBA" /* 마이너스 */;
      if (code == 0xA1BE) {
        if (signs > 0) break;
        name = "\xC7\xC3\xB7\xAF\xBD\xBA\xB8\xB6\xC0\xCC\xB3\xCA\xBD\xBA" /* 플러스마이너스 */;
      }
    } else if (text[i] == '+') {
      name = "\xC7\xC3\xB7\xAF\xBD\xBA" /* 플러스 */;
    } else if (text[i] == '-') {
      if (text[i + 1] == '>') {
        out[0] = '\0';
        return 0;
      }
      name = "\xB8\xB6\xC0\xCC\xB3\xCA\xBD\xBA" /* 마이너스 */;
    }
    if (name == nullptr) break;
    if (++signs > 2) {
      out[0] = '\0';
      return 0;
    }
    if (out[0] != '\0') std::strcat(out, " ");
    std::strcat(out, name);
    i += bytes;
  }
  // A plus-minus sign after another sign is no valid sign.
  if (IsTwoByte(text + i) && CodeAt(text + i) == 0xA1BE) {
    out[0] = '\0';
    return 0;
  }
  if (signs == 0 || text[i] == '\0') {
    out[0] = '\0';
    return 0;
  }
  return i;
}

int32_t IsTimeEng(const char* word) {
  for (const char* am : {"a.m.", "A.M.", "am", "AM"}) {
    if (std::strcmp(word, am) == 0) return 1;
  }
  for (const char* pm : {"p.m.", "P.M.", "pm", "PM"}) {
    if (std::strcmp(word, pm) == 0) return 2;
  }
  return 0;
}

int32_t IsBeforeTimeWord(const char* word, char tag) {
  if (InList(word, tag, {{"\xBF\xC0\xC0\xFC" /* 오전 */, 0}, {"\xBF\xC0\xC8\xC4" /* 오후 */, 0}, {"\xBD\xC3\xB0\xA3" /* 시간 */, 0}})) return 1;
  if (std::strcmp(word, "\xC0\xCF" /* 일 */) == 0 && tag != Tag("nn") && tag != Tag("nb")) return 1;
  return InList(word, tag, {{"\xBF\xC0" /* 오 */, Tag("vb")}, {"\xC1\xF6\xB3\xAA" /* 지나 */, Tag("vb")}, {"\xBF\xC0\xB4\xC3" /* 오늘 */, Tag("nc")}, {"\xB3\xBB\xC0\xCF" /* 내일 */, Tag("nc")},
                            {"\xBE\xEE\xC1\xA6" /* 어제 */, Tag("nc")}}) ? 1 : 0;
}

int32_t IsBeforeScoreWord(const char* word, char tag) {
  return InList(word, tag, {{"\xB5\xBF\xC1\xA1" /* 동점 */, Tag("nc")}, {"\xC1\xA1\xBC\xF6" /* 점수 */, Tag("nc")}, {"\xB1\xE2\xB7\xCF" /* 기록 */, Tag("nc")}, {"\xB4\xEB\xBD\xC2" /* 대승 */, Tag("nc")},
                            {"\xBD\xC2" /* 승 */, Tag("nc")}, {"\xBD\xBA\xC4\xDA\xBE\xEE" /* 스코어 */, Tag("nc")}, {"\xBD\xC2\xB8\xAE" /* 승리 */, Tag("na")}}) ? 1 : 0;
}

int32_t IsAfterScoreWord(const char* word, char tag) {
  constexpr char nc = Tag("nc");
  constexpr char na = Tag("na");
  constexpr char vb = Tag("vb");
  return InList(word, tag,
                {{"\xB5\xBF\xC1\xA1" /* 동점 */, nc}, {"\xC1\xA1\xBC\xF6" /* 점수 */, nc}, {"\xB1\xE2\xB7\xCF" /* 기록 */, nc}, {"\xB4\xEB\xBD\xC2" /* 대승 */, nc}, {"\xBD\xC2" /* 승 */, nc}, {"\xBD\xBA\xC4\xDA\xBE\xEE" /* 스코어 */, nc},
                 {"\xC0\xFC\xB9\xDD" /* 전반 */, nc}, {"\xC8\xC4\xB9\xDD" /* 후반 */, nc}, {"\xB9\xAB\xBD\xC2\xBA\xCE" /* 무승부 */, nc}, {"\xBD\xC5\xBD\xC2" /* 신승 */, nc}, {"\xB8\xAE\xB5\xE5" /* 리드 */, nc},
                 {"\xBD\xC2\xB8\xAE" /* 승리 */, na}, {"\xC6\xD0\xB9\xE8" /* 패배 */, na}, {"\xC1\xA6\xBE\xD0" /* 제압 */, na}, {"\xBF\xEC\xBD\xC2" /* 우승 */, na}, {"\xBF\xAA\xC0\xFC\xBD\xC2" /* 역전승 */, na}, {"\xBF\xAA\xC0\xFC\xC6\xD0" /* 역전패 */, na},
                 {"\xBF\xCF\xBD\xC2" /* 완승 */, na}, {"\xBF\xCF\xC6\xC4" /* 완파 */, na}, {"\xBF\xCF\xC6\xD0" /* 완패 */, na}, {"\xB3\xAB\xBD\xC2" /* 낙승 */, na}, {"\xB4\xEB\xBD\xC2" /* 대승 */, na}, {"\xB4\xEB\xC6\xD0" /* 대패 */, na},
                 {"\xBA\xD0\xC6\xD0" /* 분패 */, na}, {"\xBF\xAC\xBD\xC2" /* 연승 */, na}, {"\xBF\xAC\xC6\xD0" /* 연패 */, na}, {"\xC0\xFC\xBD\xC2" /* 전승 */, na}, {"\xC2\xFC\xC6\xD0" /* 참패 */, na}, {"\xC6\xC7\xC1\xA4\xBD\xC2" /* 판정승 */, na},
                 {"\xC6\xC7\xC1\xA4\xC6\xD0" /* 판정패 */, na}, {"\xBD\xC5\xBD\xC2" /* 신승 */, na}, {"\xB0\xDD\xC6\xC4" /* 격파 */, na}, {"\xC6\xD0\xC0\xFC" /* 패전 */, na}, {"\xB8\xAE\xB5\xE5" /* 리드 */, na},
                 {"\xBF\xEC\xBC\xBC" /* 우세 */, Tag("ns")}, {"\xBD\xC2" /* 승 */, Tag("nu")}, {"\xC6\xD0" /* 패 */, Tag("nu")},
                 {"\xC0\xCC\xB1\xE2" /* 이기 */, vb}, {"\xC6\xD0\xC7\xCF" /* 패하 */, vb}, {"\xB2\xAA" /* 꺾 */, vb}, {"\xB5\xFB\xB3\xBB" /* 따내 */, vb}, {"\xB9\xB0\xB8\xAE\xC4\xA1" /* 물리치 */, vb}, {"\xB4\xA9\xB8\xA3" /* 누르 */, vb},
                 {"\xBA\xF1\xB1\xE2" /* 비기 */, vb}, {"\xB2\xDD" /* 꿇 */, vb}}) ? 1 : 0;
}

int32_t KorTPP_GetURL(const char* text, char* out, const char* stop_set, char* stop, int32_t* all_digits) {
  int32_t n = 0;
  *all_digits = 1;
  *stop = '\0';
  while (text[n] != '\0' && n < 29) {
    if (IsCharacter(stop_set, text[n]) != 0) {
      *stop = text[n];
      out[n] = '\0';
      return n + 1;
    }
    if (!IsAsciiDigit(text[n])) *all_digits = 0;
    out[n] = text[n];
    ++n;
  }
  out[n] = '\0';
  if (n == 0) *all_digits = 0;
  return n;
}

int32_t GetNumFromPattern(const char* text, int32_t* value, char* out, const char* stop_set, int32_t* position) {
  int32_t n = 0;
  *position = -1;
  while (text[n] != '\0' && n < 29) {
    const int32_t at = KorTPP_IsCharacter(stop_set, text[n]);
    if (at >= 0) {
      *position = at;
      break;
    }
    out[n] = text[n];
    ++n;
  }
  out[n] = '\0';
  *value = std::atoi(out);
  return *position >= 0 ? n + 1 : n;
}

void GetOrdinalHan(const char* number, const char* measure, char* out, int32_t out_size) {
  out[0] = '\0';
  if (out_size <= 0) return;
  const int32_t n = std::atoi(number);
  if (n < 1 || n > 99) return;
  const char* reading = TotalOrdinal[n];
  // 20 alone is 스무; before a unit digit it is 스물 (in the table already).
  std::snprintf(out, static_cast<size_t>(out_size), "%s", reading);
  const int32_t unit = n % 10;
  if (unit != 3 && unit != 4) return;
  const auto length = static_cast<int32_t>(std::strlen(out));
  if (length < 2) return;
  const char* replacement = nullptr;
  const bool seo = measure != nullptr && (std::strcmp(measure, "\xB5\xB7" /* 돈 */) == 0 || std::strcmp(measure, "\xB8\xBB" /* 말 */) == 0 ||
                                          std::strcmp(measure, "\xC7\xAC" /* 푼 */) == 0);
  const bool seok = measure != nullptr && (std::strcmp(measure, "\xB3\xC9" /* 냥 */) == 0 || std::strcmp(measure, "\xBC\xB6" /* 섬 */) == 0 ||
                                           std::strcmp(measure, "\xC0\xDA" /* 자 */) == 0 || std::strcmp(measure, "\xB5\xC7" /* 되 */) == 0);
  if (seo) replacement = unit == 3 ? "\xBC\xAD" /* 서 */ : "\xB3\xCA" /* 너 */;
  if (seok) replacement = unit == 3 ? "\xBC\xAE" /* 석 */ : "\xB3\xCB" /* 넉 */;
  if (replacement != nullptr) std::memcpy(out + length - 2, replacement, 2);
}

int32_t IsUnitXn(const char* text) {
  const char* dang = "\xB4\xE7" /* 당 */;
  if (std::strncmp(text, dang, 2) != 0) return 0;
  const char* after = text + 2;
  return *after == '\0' || *after == ' ' || *after == '\t' || *after == '\r' || *after == '\n' ||
                 (IsTwoByte(after) && CodeAt(after) == 0xA1A1)
             ? 1
             : 0;
}

}  // namespace qx::kor
