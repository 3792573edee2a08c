// The binding of the engine library: a copy of libqx_eng opened from a test
// engine root while the program also links libqx_eng, both working side by
// side; the user-dictionary slot of a reading heard in the WAVE; a library
// or entry point that is missing never called.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace qx::editor::test::library_binding_test {
namespace {

namespace fs = std::filesystem;

// An engine root with bin/libqx_eng.so (a copy, so that the loader opens a
// second library) and the C client's voice data.
class EngineRoot {
 public:
  EngineRoot() {
    fs::create_directories(dir.path() + "/bin");
    fs::copy_file(QX_ENG_LIBRARY, dir.path() + "/bin/libqx_eng.so");
    for (const auto& entry : fs::directory_iterator(QX_VOICE_ROOT)) {
      fs::create_directory_symlink(entry.path(), dir.path() + "/" + entry.path().filename().string());
    }
  }
  qx::test::TempDir dir;
};

size_t WaveBytes(LibrarySpeechEngine& engine, const std::string& text, const std::string& path, int slot) {
  if (engine.TextToWave(text, path, slot) != 1) return 0;
  const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
  RemoveFile(path);
  return bytes ? bytes->size() : 0;
}

TEST(LibraryBinding, LoadedCopyAndLinkedEngineWorkSideBySide) {
  EngineRoot root;
  LibrarySpeechEngine engine("ENG", "libqx_eng.so");
  EXPECT_EQ(engine.LibraryPath(root.dir.path()), root.dir.path() + "/bin/libqx_eng.so");
  ASSERT_EQ(engine.Load(root.dir.path()), 0);
  // The linked engine has loaded nothing: its common data is its own.
  EXPECT_EQ(QX_GetDefUserDictAbsoluteName_ENG(), nullptr);
  EXPECT_EQ(QX_GetUserDictLimit_ENG(2), 50);
  char phones[] = "K AE1 T";
  EXPECT_GE(QX_CheckUserDict_TargetPhon_ENG(phones), 0);

  const std::string wave = root.dir.File("out.wav");
  const size_t plain = WaveBytes(engine, "zork", wave, kReadingSlot);
  ASSERT_GT(plain, 44u);

  // A dictionary in the reading slot is heard: the word becomes longer text.
  const std::string dictionary = root.dir.Write("reading.csv", "\"zork\",\"one two three four five six\",\"a\"\n");
  engine.UnloadUserDict(kReadingSlot);
  ASSERT_EQ(engine.LoadUserDict(kReadingSlot, dictionary), 1);
  const size_t replaced = WaveBytes(engine, "zork", wave, kReadingSlot);
  EXPECT_GT(replaced, plain);
  const std::string header = [&] {
    engine.TextToWave("zork", wave, kReadingSlot);
    std::string text = qx::test::TempDir::Read(wave);
    RemoveFile(wave);
    return text.substr(0, 4) + text.substr(8, 4);
  }();
  EXPECT_EQ(header, "RIFFWAVE");
  EXPECT_EQ(engine.UnloadUserDict(kReadingSlot), 1);
  EXPECT_GE(engine.Unload(), 0);
}

// Without a library in the root's bin/ the fallbacks are tried in order; the
// failure names every place looked at.
TEST(LibraryBinding, FallbacksWhenTheRootHasNoLibrary) {
  EngineRoot with_library;
  qx::test::TempDir empty_root;
  const std::string copy = with_library.dir.path() + "/bin/libqx_eng.so";
  LibrarySpeechEngine found("ENG", "libqx_eng.so", {empty_root.File("none.so"), copy});
  EXPECT_NE(found.Load(empty_root.path()), kEngineUnavailable);
  EXPECT_EQ(found.LoadFailure(), "");

  LibrarySpeechEngine missing("ENG", "libqx_eng.so", {empty_root.File("none.so")});
  EXPECT_EQ(missing.Load(empty_root.path()), kEngineUnavailable);
  EXPECT_EQ(missing.LoadFailure(),
            "no libqx_eng.so at " + empty_root.path() + "/bin/libqx_eng.so, " + empty_root.File("none.so"));
}

// An engine root of the build tree names its data folder: the voices built
// later are linked in, what the root has is left alone.
TEST(EngineRootLinks, NewDataFoldersAreLinked) {
  qx::test::TempDir data;
  data.Write("data-common/x", "");
  data.Write("data-new/x", "");
  data.Write("other/x", "");
  qx::test::TempDir root;
  root.Write(std::string(kEditorRootFile), data.path() + "\n");
  fs::create_directory(root.File("data-common"));
  LinkNewDataFolders(root.path());
  EXPECT_FALSE(fs::is_symlink(root.File("data-common")));
  EXPECT_TRUE(fs::is_symlink(root.File("data-new")));
  EXPECT_TRUE(fs::exists(root.File("data-new/x")));
  EXPECT_FALSE(fs::exists(root.File("other")));

  qx::test::TempDir plain;  // no editor-root.txt: nothing happens
  LinkNewDataFolders(plain.path());
  EXPECT_TRUE(fs::is_empty(plain.path()));
}

TEST(LibraryBinding, MissingLibraryIsNeverCalled) {
  qx::test::TempDir empty_root;
  LibrarySpeechEngine engine("ENG", "libqx_eng.so");
  EXPECT_EQ(engine.Unload(), 0);
  EXPECT_EQ(engine.Load(empty_root.path()), kEngineUnavailable);
  EXPECT_EQ(engine.LoadUserDict(1, "x.csv"), kEngineUnavailable);
  EXPECT_EQ(engine.UnloadUserDict(1), kEngineUnavailable);
  EXPECT_EQ(engine.TextToWave("cat", empty_root.File("x.wav"), 1), kEngineUnavailable);
}

TEST(LibraryBinding, LibraryWithoutTheEntryPointsIsNeverCalled) {
  EngineRoot root;
  // A library without the entry points of the suffix asked for.
  LibrarySpeechEngine engine("XYZ", "libqx_eng.so");
  EXPECT_EQ(engine.Load(root.dir.path()), kEngineUnavailable);
  EXPECT_EQ(engine.TextToWave("cat", root.dir.File("x.wav"), 1), kEngineUnavailable);
  EXPECT_EQ(engine.Unload(), 0);
}

TEST(LibraryBinding, ControllerReadingThroughTheLibrary) {
  EngineRoot root;
  HeadlessPlatform ui;
  LibrarySpeechEngine engine("ENG", "libqx_eng.so");
  FileController controller(EnglishTestLanguage(), ui.platform(), engine, root.dir.path());
  controller.AwakeFromNib();
  const char kFile[] = "\"zork\",\"kitty\",\"a\"\n";
  const std::string path = root.dir.Write("mine.csv", kFile);
  ui.dialogs.open_choices.push_back(path);
  controller.FileOpen();
  ASSERT_EQ(controller.RowCount(), 1);
  ui.view.selected_row = 0;
  controller.SelectionChanged();
  controller.ReadWord();
  ASSERT_EQ(ui.sound.plays, 1) << (ui.log.out.empty() ? "" : ui.log.out[0]);
  const size_t short_reading = ui.sound.last.size();
  // An unsaved edit is heard at once.
  controller.ModifyWord();
  ui.view.SetText(Field::kTargetModify, "one two three four five six seven");
  controller.ModifyOk();
  controller.ReadWord();
  ASSERT_EQ(ui.sound.plays, 2);
  EXPECT_GT(ui.sound.last.size(), short_reading);
  EXPECT_EQ(qx::test::TempDir::Read(path), kFile);
  EXPECT_FALSE(FileExists(root.dir.File("test.wav")));
  EXPECT_FALSE(FileExists(controller.WavePath()));
}

}  // namespace
}  // namespace qx::editor::test::library_binding_test
