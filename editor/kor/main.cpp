// WordbookKor: the Korean user-dictionary editor.
#include "editor/app/run_editor.h"
#include "editor/kor/kor_editor.h"

int main(int argc, char** argv) { return qx::editor::RunEditor(argc, argv, qx::editor::KoreanEditor()); }
