// WordbookBre, the British English dictionary editor: its language.
#pragma once

#include "editor/controller/editor_language.h"

namespace qx::editor {

const EditorLanguage& BritishEditor();

}  // namespace qx::editor
