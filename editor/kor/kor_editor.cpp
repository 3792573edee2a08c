#include "editor/kor/kor_editor.h"

#include "qx/qx_kor.h"

namespace qx::editor {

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
                                       false,
                                       false,
                                       QX_EDITOR_LINKED_ENGINE(KOR),
                                       nullptr,
                                       true,
                                       "QX_LOADTTS_KOR ",
                                       true,
                                       "QX_CheckUserDict_Target_KOR",
                                       true};
  return language;
}

}  // namespace qx::editor
