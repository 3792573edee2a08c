#include "editor/app/run_editor.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "editor/app/qt_platform.h"
#include "editor/app/qt_window.h"
#include "editor/app/script_driver.h"
#include "editor/controller/file_controller.h"
#include "editor/controller/speech_engine.h"
#include "editor/platform/files.h"

namespace qx::editor {

namespace {

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(".") : program.parent_path();
}

// "--help" and "--version" are answered on the terminal, without a window
// (and without a display), and so is a wrong option: a long option the
// editor does not have (Qt's own are written with one dash) or "--root"
// without its folder. Answers the exit status, or nothing when the window
// is to open.
std::optional<int> AnsweredOnTerminal(int argc, char** argv, const EditorLanguage& language) {
  const int n = static_cast<int>(language.program.size());
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--root") {
      if (i + 1 == argc) {
        std::fprintf(stderr, "%.*s: --root needs a folder (%.*s --help lists the options)\n", n,
                     language.program.data(), n, language.program.data());
        return 2;
      }
      ++i;
      continue;
    }
    if (arg.substr(0, 2) == "--" && arg != "--version" && arg != "--help") {
      std::fprintf(stderr, "%.*s: unknown option %.*s (%.*s --help lists the options)\n", n,
                   language.program.data(), static_cast<int>(arg.size()), arg.data(), n, language.program.data());
      return 2;
    }
    if (arg == "--version") {
      std::printf("%.*s %s\n", n, language.program.data(), QX_EDITOR_VERSION);
      return 0;
    }
    if (arg == "--help" || arg == "-h") {
      std::printf(
          "usage: %.*s [--root DIR]\n"
          "%.*s: opens, edits, checks and saves a user\n"
          "dictionary (a CSV file) and speaks an entry through the engine's library.\n"
          "  --root DIR   engine root: data-common and the voices' data-* folders;\n"
          "               default $QX_ROOT, else the installed data folder\n"
          "  --help       this text\n"
          "  --version    the editor's version\n",
          n, language.program.data(), static_cast<int>(language.title.size()), language.title.data());
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string EngineRoot(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--root") return argv[i + 1];
  }
  if (const char* root = std::getenv("QX_ROOT"); root != nullptr && root[0] != '\0') return root;
  // The parent of the program's folder (an engine root with bin/), else the
  // data folder of an installed prefix, whichever holds the common data.
  const std::filesystem::path folder = ProgramFolder();
  const std::filesystem::path parent = folder.parent_path();
  const std::filesystem::path installed = (folder / QX_INSTALLED_DATA_FROM_PROGRAM).lexically_normal();
  std::error_code error;
  for (const std::filesystem::path& root : {parent, installed}) {
    if (std::filesystem::is_directory(root / "data-common", error)) return root.string();
  }
  if (std::filesystem::exists(parent / kEditorRootFile, error)) return parent.string();
  return std::filesystem::is_directory(installed, error) ? installed.string() : parent.string();
}

std::vector<std::string> LibraryFallbacks(std::string_view library_file) {
  // Beside the program (an installed prefix keeps the editors with the
  // libraries), then by soname through the loader's search path.
  const std::string file(library_file);
  const std::string soname = file + "." + QX_LIBRARY_SOVERSION;
  const std::string folder = ProgramFolder().string();
  return {folder + "/" + file, folder + "/" + soname, soname};
}

int RunEditor(int argc, char** argv, const EditorLanguage& language) {
  if (const std::optional<int> status = AnsweredOnTerminal(argc, argv, language)) return *status;
  QApplication application(argc, argv);
  SubstituteEditorFonts();
  const std::string root = EngineRoot(argc, argv);
  LinkNewDataFolders(root);
  EditorWindow window(language.title, language.scheme, !language.text_only);
  // A test script answers the panels and questions and hears nothing.
  const char* script = std::getenv(kTestScriptVariable);
  const bool scripted = script != nullptr && script[0] != '\0';
  QtDialogs qt_dialogs(&window);
  ScriptedDialogs script_dialogs;
  SystemLog log(language.program);
  AlsaSoundPlayer alsa;
  NullSoundPlayer silence;
  Dialogs& dialogs = scripted ? static_cast<Dialogs&>(script_dialogs) : qt_dialogs;
  SoundPlayer& sound = scripted ? static_cast<SoundPlayer&>(silence) : alsa;
  LibrarySpeechEngine engine(language.suffix, language.library_file, LibraryFallbacks(language.library_file));
  FileController controller(language, Platform{window, dialogs, log, sound}, engine, root);
  window.Attach(&controller);
  controller.AwakeFromNib();
  window.show();
  if (scripted) {
    QTimer::singleShot(0, &window, [&] {
      QApplication::exit(RunTestScript(script, window, controller, script_dialogs, silence));
    });
  }
  return application.exec();
}

}  // namespace qx::editor
