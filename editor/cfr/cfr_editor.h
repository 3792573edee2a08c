// WordbookCfr, the Canadian French dictionary editor: its language.
#pragma once

#include "editor/controller/editor_language.h"

namespace qx::editor {

const EditorLanguage& FrenchEditor();

}  // namespace qx::editor
