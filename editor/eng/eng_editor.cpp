#include "editor/eng/eng_editor.h"

#include "qx/qx_eng.h"

namespace qx::editor {

const EditorLanguage& EnglishEditor() {
  static const EditorLanguage language{
      "ENG",          "WordbookEng", "English User Dictionary Editor", "", "userdict_eng.csv", "libqx_eng.so",
      TextEncoding::kUtf8, false,    false,                            false, QX_EDITOR_LINKED_ENGINE(ENG),
      &UsPronScheme()};
  return language;
}

}  // namespace qx::editor
