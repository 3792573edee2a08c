#include "editor/eng/eng_editor.h"

#include "qx/qx_eng.h"

namespace qx::editor {

const EditorLanguage& EnglishEditor() {
  // The US engine compares the bytes of Windows-1252 text, so its files are
  // Windows-1252 too.
  static const EditorLanguage language{"ENG",
                                       "WordbookEng",
                                       "English User Dictionary Editor",
                                       "",
                                       "userdict_eng.csv",
                                       "libqx_eng.so",
                                       TextEncoding::kWindows1252,
                                       false,
                                       QX_EDITOR_LINKED_ENGINE(ENG),
                                       &UsPronScheme()};
  return language;
}

}  // namespace qx::editor
