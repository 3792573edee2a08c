// Builders of the Korean common data from open sources (run by qx_kordata):
//
// - the tagger dictionary: the stems of the Korean hunspell dictionary
//   ("ko.dic", whose numeric affix classes give the part of speech and the
//   irregular class), merged with our hand-written endings, particles and
//   frequent words, as the text form of lib/kor_dict_writer.h;
// - the preprocessing dictionary: our hand-written English readings, cluster
//   readings and spell-out lists, and the Hanja words of libhangul's
//   "hanja.txt" whose reading differs from their characters' own readings,
//   as the CP949 text form of lib/kor_tpp_writer.h.
//
// The hand-written lists are UTF-8; every Korean word in them is Hangul,
// with compatibility jamo for an ending that is a lone consonant (ㄴ, ㄹ).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qx::tools {

// Hangul text (UTF-8, precomposed syllables, conjoining jamo or compatibility
// jamo) to its Kimmo form; false when a character is not Hangul.
bool HangulToKimmo(std::string_view utf8, std::string& kimmo);
// UTF-8 text to CP949; false when a character has no CP949 code.
bool Utf8ToCp949(std::string_view utf8, std::string& cp949);
// UTF-8 text to its code points (false for a malformed sequence), and a code
// point appended as UTF-8.
bool Utf8ToCodes(std::string_view utf8, std::u32string& codes);
void AppendUtf8(char32_t code, std::string& out);

// The entries of libhangul's "hanja.txt" (lines "reading:hanja:meaning";
// '#' comments), each handed over as its reading and its Hanja (UTF-8).
void ForEachHanjaEntry(std::string_view hanja_list,
                       const std::function<void(std::string_view reading, std::string_view hanja)>& each);

// What the tagger dictionary holds: stems by tag name, the hunspell words
// left out, the hand-written morphemes, the entries written and the compound
// nouns given a cut.
struct KorTaggerDictCounts {
  std::map<std::string, int> stems_by_tag;
  int skipped = 0;
  int hand_written = 0;
  int entries = 0;
  int compounds = 0;
  int readings = 0;       // words given a reading
  int hand_readings = 0;  // of them, from the hand-written list
};

// The tagger dictionary's text form from the text of "ko.dic" and of the
// hand-written morpheme list: lines "WORD TAG FREQUENCY [CLASS]" (TAG a tag
// name of the tagger, CLASS one of h b s l L d). False with a message for a
// bad hand-written line.
bool MakeKorTaggerDictText(std::string_view hunspell_dic, std::string_view hand_morphemes, std::string& text,
                           KorTaggerDictCounts& counts, std::string& error);
// The same with the pronunciation data of lib/kor_readings.h: readings and
// compound cuts derived with libhangul's "hanja.txt" and the hand-written
// readings (lines "WORD<TAB>READING"), and the compounds read plain (one a
// line: lib/kor_readings.h).
bool MakeKorTaggerDictText(std::string_view hunspell_dic, std::string_view hand_morphemes, std::string_view hanja_list,
                           std::string_view hand_readings, std::string& text, KorTaggerDictCounts& counts,
                           std::string& error, std::string_view plain_compounds = {});

// The preprocessing dictionary's text form (CP949) from the hand-written
// list (lines "TYPE<TAB>KEY<TAB>READING", UTF-8) and the text of
// "hanja.txt" (lines "reading:hanja:meaning"). `hanja_words` counts the
// Hanja words taken. False with a message for a bad hand-written line.
bool MakeKorPrepDictText(std::string_view hand_list, std::string_view hanja_list, std::string& text,
                         int& hanja_words, std::string& error);
// The same with the readings of English words (CP949, keyed by the word in
// upper case: lib/kor_english.h) for the words the hand-written list does
// not hold; `english_words` counts those taken.
bool MakeKorPrepDictText(std::string_view hand_list, std::string_view hanja_list,
                         const std::map<std::string, std::string>& english_readings, std::string& text,
                         int& hanja_words, int& english_words, std::string& error);

// The hand-made prosody trees of the Korean voices from their text: sections
// "== PATH" (the tree's file below a voice's tree folder without its
// extension, "duration/pahyul") each holding one tree in the tree writer's
// text form. `trees` gets (PATH, tree text) in the voice's slot order. False
// with a message for an unknown or repeated path, text before the first
// section, or a tree of the voice missing.
bool SplitKorProsodyTrees(std::string_view text, std::vector<std::pair<std::string, std::string>>& trees,
                          std::string& error);

}  // namespace qx::tools
