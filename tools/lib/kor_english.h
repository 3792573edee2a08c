// Readings in Hangul of the words of the CMU pronouncing dictionary, for the
// Korean preprocessing dictionary: a word's phones as the dictionary gives
// them, spelled by the Korean loanword rules the front end reads English
// with (english_phone_to_korean), so that an English word a Korean text
// holds is read from its pronunciation rather than from phones the letter
// rules guess from its spelling (Kindle 킨들, Dropbox 드롭박스, Disney 디즈니).
//
// Two conventions of Korean loanword spelling are applied to the phones
// first: a short o, which the dictionary writes AA in the American way, is
// ㅗ as Korean spells it after the British vowel (stop 스톱, robot 로봇,
// Boston 보스턴); and an unstressed vowel between a consonant and a final l
// or m is none, the consonant taking ㅡ (table 테이블, Google 구글, -ism
// 이즘). The words Korean spells otherwise (box 박스, pop 팝) are written in
// the hand-made list, which wins.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qx::tools {

// The reading (CP949) of a word of letters with its phones (codes of the US
// phone set, lang/common/phone_set.h); empty when the phones spell nothing
// or more syllables than a reading may hold. `plural`: the word's final s is
// the plural ending, spelled 스; `common`: the word is a common English word,
// not a name (its u after t, d or n takes the y: student 스튜던트).
std::string KorReadingOfCmuWord(std::string_view word, const std::vector<uint8_t>& phones, bool plural = false,
                                bool common = false);

// The readings of the dictionary's words of letters only with a vowel
// letter among them (their first pronunciation), keyed by the word in upper
// case; those it reads letter by letter (abc) are left to the front end's
// spelling. `skipped` counts the words given no reading. A word made of two
// of its words and said as they are is read as the two joined (upload 업로드),
// the hand-made readings `hand` (CP949, keyed in upper case) first.
// `common`: the common English words (in small letters), which are no names.
std::map<std::string, std::string> KorReadingsOfCmu(std::string_view cmu_module, int* skipped,
                                                    const std::map<std::string, std::string>& hand = {},
                                                    const std::set<std::string>& common = {});

}  // namespace qx::tools
