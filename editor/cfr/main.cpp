// WordbookCfr: the Canadian French user-dictionary editor.
#include "editor/app/run_editor.h"
#include "editor/cfr/cfr_editor.h"

int main(int argc, char** argv) { return qx::editor::RunEditor(argc, argv, qx::editor::FrenchEditor()); }
