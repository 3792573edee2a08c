// The editors' test hook: when the environment names a command file in
// QX_EDITOR_TEST_SCRIPT, the program runs its commands on its own window, as
// clicks on the buttons and text in the fields, with the panels and questions
// answered by the commands instead of shown, then quits. Tests drive the
// programs of the build tree and of an installed prefix through it.
#pragma once

#include <string>

#include "editor/app/qt_window.h"
#include "editor/controller/file_controller.h"
#include "editor/platform/headless.h"

namespace qx::editor {

// The environment variable that names the command file.
inline constexpr const char* kTestScriptVariable = "QX_EDITOR_TEST_SCRIPT";

// Runs the command file `path`, one command a line, its fields separated by
// tabs:
//   open PATH          Open; prints "panel: FOLDER FILE" (what the panel
//                      proposed) and opens PATH, which must open
//   add SOURCE TARGET  Add, the text entry typed into the sheet, OK
//   save               Save, its question answered Yes
//   saveas PATH        Save As to PATH
//   close              Close, its questions answered by the default button
//   read SOURCE        Read on the row of SOURCE; prints "read: BYTES", the
//                      size of the WAVE file played (0 when none)
//   rows PATH          the table's rows written to PATH, one a line:
//                      source|target|pron|case
//   shot PATH          a PNG picture of the window at PATH
// Every question is printed on standard output ("question: TEXT [YES] [NO]",
// with the labels of its buttons), every alert on standard error ("alert:
// TEXT"), and so is every command that cannot run. Returns 0 when no alert
// was shown and every command ran, else 1.
int RunTestScript(const std::string& path, EditorWindow& window, FileController& controller,
                  ScriptedDialogs& dialogs, NullSoundPlayer& sound);

}  // namespace qx::editor
