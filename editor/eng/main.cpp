// WordbookEng: the US English user-dictionary editor.
#include "editor/app/run_editor.h"
#include "editor/eng/eng_editor.h"

int main(int argc, char** argv) { return qx::editor::RunEditor(argc, argv, qx::editor::EnglishEditor()); }
