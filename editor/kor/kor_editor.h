// WordbookKor, the Korean dictionary editor: its language.
#pragma once

#include "editor/controller/editor_language.h"

namespace qx::editor {

const EditorLanguage& KoreanEditor();

}  // namespace qx::editor
