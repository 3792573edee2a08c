#include "editor/kor/kor_editor.h"

#include "qx/qx_kor.h"

namespace qx::editor {

namespace {

// The answers of the Korean engine's entry check.
constexpr CheckFault kKoreanTarget[] = {
    {-1, Probe::kNone, "", "it is empty"},
    {-2, Probe::kNone, "", "it is empty"},
    {-3, Probe::kWord, "the word %s does not begin with a Hangul syllable", "it holds no Hangul word"},
    {-4, Probe::kWord, "the word %s does not begin with a Hangul syllable",
     "a word does not begin with a Hangul syllable"},
    {-5, Probe::kChar,
     "%s cannot stand in a Korean target, which holds Hangul words with , . ? ! # or _ only at a word's end",
     ", . ? ! # or _ stands inside a word: they may only end one"},
    {-6, Probe::kNone, "", "it has more than one sentence mark (. ? !)"},
    {-7, Probe::kNone, "", "its sentence mark (. ? !) does not end it"},
    {-8, Probe::kChar, "%s cannot stand in a Korean target, which holds Hangul words with , . ? ! # or _",
     "it holds a character a Korean target cannot hold"},
    {-9, Probe::kNone, "", "it is 497 bytes long or longer"},
    {-10, Probe::kNone, "", "it has more than 99 words"},
    {-11, Probe::kWord, "the word %s is longer than 28 bytes (14 syllables)",
     "a word is longer than 28 bytes (14 syllables)"},
};

// A character is probed at the end of a Hangul word, where the marks may
// stand.
const CheckWords kKoreanCheckWords{kKoreanTarget, {}, {}, "\uAC00", ""};

}  // namespace

// Text entries only, in CP949 files of two fields per line; the Korean engine
// has one entry check for every target, reached here as its text check.
const EditorLanguage& KoreanEditor() {
  static const EditorLanguage language{"KOR",
                                       "WordbookKor",
                                       "Korean User Dictionary Editor",
                                       "Korean Dictionary Editor",
                                       "userdict_kor.csv",
                                       "libqx_kor.so",
                                       TextEncoding::kCp949,
                                       false,
                                       QX_EDITOR_LINKED_ENGINE(KOR),
                                       nullptr,
                                       true,
                                       "QX_LOADTTS_KOR ",
                                       true,
                                       "QX_CheckUserDict_Target_KOR",
                                       true,
                                       &kKoreanCheckWords};
  return language;
}

}  // namespace qx::editor
