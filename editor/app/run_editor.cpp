#include "editor/app/run_editor.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "editor/app/qt_platform.h"
#include "editor/app/qt_window.h"
#include "editor/controller/file_controller.h"
#include "editor/controller/speech_engine.h"

namespace qx::editor {

std::string EngineRoot(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--root") return argv[i + 1];
  }
  if (const char* root = std::getenv("QX_ROOT"); root != nullptr && root[0] != '\0') return root;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return ".";
  return program.parent_path().parent_path().string();
}

int RunEditor(int argc, char** argv, const EditorLanguage& language) {
  QApplication application(argc, argv);
  SubstituteEditorFonts();
  const std::string root = EngineRoot(argc, argv);
  EditorWindow window(language.title, language.scheme, !language.text_only);
  QtDialogs dialogs(&window);
  SystemLog log(language.program);
  AlsaSoundPlayer sound;
  LibrarySpeechEngine engine(language.suffix, language.library_file);
  FileController controller(language, Platform{window, dialogs, log, sound}, engine, root);
  window.Attach(&controller);
  controller.AwakeFromNib();
  window.show();
  return application.exec();
}

}  // namespace qx::editor
