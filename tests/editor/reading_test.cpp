// Readings of the editors' controller: the table goes to a dictionary of the
// editor's own in a slot of its own, the user's file is never touched, the
// temporary files go, and failures are shown or printed as they should be.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace qx::editor::test::reading_test {
namespace {

// Drives the controller through its two ways of reading, ReadWord for the main window and
// ModifyRead for the open sheet, and then compares what the harness's engine, sound player,
// dialogs and log recorded. A reading hands the engine a dictionary built from the rows in memory,
// plus the entry in the sheet if one is being edited, and then has the source word spoken with
// that slot. The tests check the dictionary text, the spoken word, the rows and the file
// separately, because a reading may change the first two and must leave the others alone. Refused
// readings are checked by their alert and by what was not spoken or played.
const char kFile[] = "\"cat\",\"kitty\",\"a\"\n";

// The standard call throws when the folder does not exist, so a true result also shows that the
// folder itself is still there.
bool FolderIsEmpty(const std::string& folder) {
  return std::filesystem::is_empty(folder);
}

TEST(Reading, HearsUnsavedEditsAndLeavesTheFileAlone) {
  EditorHarness editor;
  const std::string path = editor.Open(kFile);
  editor.AddThroughSheet("dog", "puppy");
  // The added entry stands above "cat", so row 0 is "dog", which exists only in memory at this
  // point.
  editor.Select(0);
  editor.controller.ReadWord();
  EXPECT_EQ(editor.engine.loaded_slot, kReadingSlot);
  EXPECT_EQ(editor.engine.spoken_slot, kReadingSlot);
  EXPECT_EQ(editor.engine.slot_dictionary, "\"dog\",\"puppy\",\"a\"\n\"cat\",\"kitty\",\"a\"\n");
  EXPECT_EQ(editor.engine.spoken, std::vector<std::string>{"dog"});
  EXPECT_EQ(qx::test::TempDir::Read(path), kFile);
  EXPECT_EQ(editor.ui.sound.plays, 1);
  // The player receives bytes, so they are turned into a string for the comparison. It must have
  // been given them before the WAVE file was removed, since the file is gone by the checks below.
  EXPECT_EQ(std::string(editor.ui.sound.last.begin(), editor.ui.sound.last.end()), "RIFF....WAVEfmt ");
  // Neither the WAVE file nor the dictionary stays behind, and nothing is
  // written below the engine root.
  EXPECT_FALSE(FileExists(editor.engine.wave_path));
  EXPECT_TRUE(FolderIsEmpty(FolderOf(editor.engine.wave_path)));
  EXPECT_FALSE(FileExists(editor.dir.File("test.wav")));
  // The engine started at Open and is not restarted for the reading.
  EXPECT_EQ(editor.engine.loads, 1);
}

TEST(Reading, ReadWhileAddingSpeaksTheNewEntryAndStoresNothing) {
  EditorHarness editor;
  const std::string path = editor.Open(kFile);
  editor.controller.AddWord();
  editor.ui.view.SetText(Field::kSourceModify, "dog");
  editor.controller.CaseinModifySelect();
  editor.ui.view.SetText(Field::kTargetModify, "puppy");
  editor.controller.ModifyRead();
  // The unsaved entry comes after the stored rows here, whereas one accepted through the sheet
  // goes in above them. The case choice travels as "[CI]" at the end of the target, and the source
  // is spoken without it.
  EXPECT_EQ(editor.engine.slot_dictionary, "\"cat\",\"kitty\",\"a\"\n\"dog\",\"puppy[CI]\",\"a\"\n");
  EXPECT_EQ(editor.engine.spoken, std::vector<std::string>{"dog"});
  EXPECT_EQ(editor.Rows(), std::vector<std::string>{"cat|kitty||0|0"});
  EXPECT_TRUE(editor.ui.view.sheet_open);
  editor.controller.ModifyCancel();
  EXPECT_EQ(editor.Rows(), std::vector<std::string>{"cat|kitty||0|0"});
  EXPECT_EQ(qx::test::TempDir::Read(path), kFile);
}

TEST(Reading, ReadWhileModifyingSpeaksTheRowAndPutsItBack) {
  EditorHarness editor;
  editor.Open(kFile);
  editor.Select(0);
  editor.controller.ModifyWord();
  // This makes the target a pronunciation: "kat" is converted to the phones "K AE1 T" and written
  // as a "p" entry, with the typed text kept in a fourth column. The edited row replaces
  // "cat","kitty" in the dictionary instead of joining it, so the word has one line.
  editor.controller.SymbolSelect();
  editor.ui.view.SetText(Field::kTargetModify, "kat");
  editor.controller.ModifyRead();
  EXPECT_EQ(editor.engine.slot_dictionary, "\"cat\",\"K AE1 T\",\"p\",\"kat\"\n");
  EXPECT_EQ(editor.engine.spoken, std::vector<std::string>{"cat"});
  EXPECT_EQ(editor.Rows(), std::vector<std::string>{"cat|kitty||0|0"});
}

const std::string kUnreadable =
    "The pronunciation cannot be read: \u201c?\u201d is not a symbol of the phonetic keyboard.";

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
// The alert is compared whole, wording and curly quotes included.
struct ReadRefusalCase {
  const char* name;
  std::string typed;
  std::string alert;
};

class ReadRefusalTest : public ::testing::TestWithParam<ReadRefusalCase> {};

TEST_P(ReadRefusalTest, NothingIsSpoken) {
  const ReadRefusalCase& c = GetParam();
  EditorHarness editor;
  editor.Open(kFile);
  editor.controller.AddWord();
  editor.ui.view.SetText(Field::kSourceModify, "dog");
  editor.controller.SymbolSelect();
  editor.ui.view.SetText(Field::kTargetModify, c.typed);
  editor.controller.ModifyRead();
  EXPECT_EQ(editor.LastAlert(), c.alert);
  EXPECT_TRUE(editor.engine.spoken.empty());
  EXPECT_EQ(editor.Rows(), std::vector<std::string>{"cat|kitty||0|0"});
}

// Each case gets past the checks that stop the ones before it. "k?" fails on its character and 300
// symbols fail the limit of 64. "xxxxx" is only five symbols but becomes twenty phones, and at
// four bytes each, counting a space after every phone, they take 80 bytes. "q" converts and fits,
// and is refused only by the engine's own phone check.
INSTANTIATE_TEST_SUITE_P(
    Typed, ReadRefusalTest,
    ::testing::Values(ReadRefusalCase{"RefusedCharacter", "k?", kUnreadable},
                      // Longer than the dictionary allows: refused before the
                      // converter sees it.
                      ReadRefusalCase{"TypedTooLong", std::string(300, 'k'),
                                      "The pronunciation is too long: it has 300 symbols, and one has at most 64."},
                      ReadRefusalCase{"PhoneStringTooLong", "xxxxx",
                                      "The pronunciation is too long: its phones \u201cAA1 AA1 AA1 AA1 AA1 AA1 AA1 AA1 "
                                      "AA1 AA1 AA1 AA1 AA1 AA1 AA1 AA1 AA1 AA1 AA1 AA1\u201d take 80 bytes, and the "
                                      "dictionary holds at most 64."},
                      ReadRefusalCase{"EngineRefusesPhone", "q",
                                      "The pronunciation gives the phones \u201cQQ1\u201d, which the engine refuses: "
                                      "\u201cQQ1\u201d is not a phone of the engine (phones are written as AA1 or K, "
                                      "with # between words)."}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The British editor titles a refused typed form of Read with its short title
// while adding, with its full title while modifying.
TEST(Reading, BritishTitlesOfARefusedTypedForm) {
  for (bool modifying : {false, true}) {
    EditorHarness editor(BritishTestLanguage());
    editor.Open(kFile);
    if (modifying) {
      editor.Select(0);
      editor.controller.ModifyWord();
    } else {
      editor.controller.AddWord();
      // Adding needs a source typed first, or Read would stop at the request for one and never
      // reach the pronunciation. While modifying, the selected row supplies it.
      editor.ui.view.SetText(Field::kSourceModify, "dog");
    }
    editor.controller.SymbolSelect();
    editor.ui.view.SetText(Field::kTargetModify, "k?");
    editor.controller.ModifyRead();
    EXPECT_EQ(editor.LastAlert(), kUnreadable);
    EXPECT_EQ(editor.ui.dialogs.shown.back().title,
              modifying ? "British User Dictionary Editor" : "British Dictionary Editor");
  }
}

// A reading that speaks nothing (no row selected: no source) says why, and
// prints the engine's answer.
TEST(Reading, ReadingThatSpeaksNothingSaysWhy) {
  for (const EditorLanguage* language : {&EnglishTestLanguage(), &BritishTestLanguage()}) {
    EditorHarness editor(*language);
    editor.Open(kFile);
    editor.controller.ReadWord();
    // Comparing the whole list also shows that nothing else was printed.
    EXPECT_EQ(editor.ui.log.out,
              std::vector<std::string>{"QX_TextToFile_" + std::string(language->suffix) + " Failed: -4\n"});
    EXPECT_EQ(editor.LastAlert(), "Nothing was spoken: there is no source to read.");
    EXPECT_EQ(editor.ui.dialogs.shown.back().title, language->title);
    EXPECT_EQ(editor.ui.sound.plays, 0);
    // Read in the sheet asks for the source first.
    editor.controller.AddWord();
    editor.ui.view.SetText(Field::kTargetModify, "kitty");
    editor.controller.ModifyRead();
    EXPECT_EQ(editor.LastAlert(), message::kInsertSource);
    // The one recorded call is the earlier ReadWord, which did reach the engine and got -4. The
    // refused Read in the sheet added none.
    EXPECT_EQ(editor.engine.spoken.size(), 1u);
  }
}

TEST(Reading, EngineThatCannotStartSaysWhyEveryTime) {
  EditorHarness editor;
  editor.engine.load_result = 5;
  // No file is opened, so the engine has not been started yet and the reading itself has to try.
  // The word comes straight from the source field.
  editor.ui.view.SetText(Field::kSourceWord, "cat");
  // The second round shows that a failed start is not remembered silently: the count of dialogs
  // must grow with each reading.
  for (int reading = 1; reading <= 2; ++reading) {
    editor.controller.ReadWord();
    EXPECT_EQ(editor.ui.dialogs.shown.size(), static_cast<size_t>(reading));
    EXPECT_EQ(editor.LastAlert(), "The engine could not be started to read the entry: its voice does not load from " +
                                      editor.dir.path() + " (error 5)");
    EXPECT_FALSE(editor.ui.dialogs.shown.back().question);
  }
  EXPECT_TRUE(editor.engine.spoken.empty());
  EXPECT_EQ(editor.ui.sound.plays, 0);
}

TEST(Reading, EveryEditorSpeaksIntoAFileOfItsOwn) {
  EditorHarness first;
  EditorHarness second;
  EXPECT_FALSE(first.controller.WavePath().empty());
  EXPECT_NE(first.controller.WavePath(), second.controller.WavePath());
  // Searching backwards from position 0 can match only at the very start, so any result but 0
  // means the path does not begin with the engine root.
  EXPECT_NE(first.controller.WavePath().rfind(first.dir.path(), 0), 0u);
}

}  // namespace
}  // namespace qx::editor::test::reading_test
