// The program entry of an editor: the application loop with the window, the
// platform layer on Qt and the controller of the language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/controller/editor_language.h"

namespace qx::editor {

// The engine root: "--root DIR" on the command line, else the environment's
// QX_ROOT, else the parent of the folder that holds the program or the
// installed data folder, whichever holds data-common.
std::string EngineRoot(int argc, char** argv);

// Where the language library is looked for when the engine root has none in
// bin/: beside the program, then by soname.
std::vector<std::string> LibraryFallbacks(std::string_view library_file);

int RunEditor(int argc, char** argv, const EditorLanguage& language);

}  // namespace qx::editor
