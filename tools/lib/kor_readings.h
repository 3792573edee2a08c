// Pronunciation data of the Korean tagger dictionary, derived at build time
// from the dictionary's own words and from libhangul's Hanja list:
//
// - readings (the tagger dictionary's 'R' fields), written as the word
//   respelled with what no rule of the transcription predicts: the tensing
//   after ㄹ inside a Sino-Korean word, also inside a 하다, 되다 or 시키다
//   predicate (발전하 [발쩐하], 결정되 [결쩡되]); the tensing of Sino-Korean suffixes (가능성
//   [가능썽], 인권 [인꿘], 문법 [문뻡], 관점 [관쩜], 불면증 [불면쯩], 물가
//   [물까], 법인세 [버빈쎄], 반란죄 [발란쬐]); ㄹ read ㄴ after ㄴ where a suffix follows a word (공권력
//   [공꿘녁], 생산량 [생산냥]); the native edge 가 and road 길 after a
//   sonorant (창가 [창까], 밤길 [밤낄]) and the price 값 after a noun (쌀값
//   [쌀깝]); a native compound of two nouns, the first in a sonorant, whose
//   second the dictionary writes after the linking ㅅ elsewhere (손등
//   [손뜽] beside 콧등, 밀가루 beside 횟가루), but the compounds of
//   tools/data/kor/compounds_read_plain.txt; and the hand-written readings of
//   tools/data/kor/readings.txt;
//   Sino-Korean words of the Hanja list the dictionary lacks, a noun of it
//   before a suffix that tenses (탑승권 [탑씅꿘], 회원증), are added to it
//   as nouns with their readings;
// - compound cuts (the 'B' fields) where a word is made of two words of the
//   dictionary and the second begins with a vowel: ㄴ is inserted before 이
//   and the y-vowels (솜이불 [솜니불], 영업이익 [영엄니익], 깻잎 [깬닙]),
//   and a final is linked in its neutralised form before the other vowels
//   (겉옷 [거돋], 헛웃음 [허두슴], 맛없 [마덥]).
//
// A respelling keeps the word's syllable count (a 하다 predicate's covers
// the syllables before 하); the transcription applies its rules to it as to
// the spelling.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace qx::tools {

// The words of the dictionary the data is derived for (UTF-8, precomposed).
struct KorWordLists {
  std::set<std::string> nouns;        // noun stems
  std::set<std::string> predicates;   // verb and adjective stems without 다
};

struct KorPronunciationData {
  std::map<std::string, std::string> readings;  // word -> respelling
  std::map<std::string, std::string> cuts;      // word -> one binary digit a syllable
  std::set<std::string> hand_words;             // the words of the hand-written list
  std::set<std::string> added_words;            // Hanja-list words the dictionary lacks, read tensed
  int sino_tensing = 0;   // readings by the Sino-Korean rules
  int hand_readings = 0;  // readings of the hand-written list
};

// Derives the data from the word lists, the text of libhangul's "hanja.txt"
// (lines "reading:hanja:meaning") and the hand-written list (lines
// "WORD<TAB>READING", UTF-8; '#' comments; a word the dictionary lacks is
// added to it as a common noun). False with a message for a bad
// hand-written line (not Hangul, or a reading of another syllable count).
// `plain_compounds` lists the compounds (one a line, '#' comments) whose
// second noun is not tensed though the dictionary links it with ㅅ elsewhere.
bool MakeKorPronunciationData(const KorWordLists& words, std::string_view hanja_list, std::string_view hand_list,
                              KorPronunciationData& data, std::string& error, std::string_view plain_compounds = {});

// The syllables Sino-Korean words are made of: the readings of the single
// characters of libhangul's Hanja list that KS X 1001 holds (the
// transcription's syllables: 쵀 is not one), ascending.
std::u32string SinoSyllables(std::string_view hanja_list);

}  // namespace qx::tools
