// The program entry of an editor: the application loop with the window, the
// platform layer on Qt and the controller of the language.
#pragma once

#include <string>

#include "editor/controller/editor_language.h"

namespace qx::editor {

// The engine root: "--root DIR" on the command line, else the environment's
// QX_ROOT, else the parent of the folder that holds the program.
std::string EngineRoot(int argc, char** argv);

int RunEditor(int argc, char** argv, const EditorLanguage& language);

}  // namespace qx::editor
