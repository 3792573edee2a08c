// The sheet of the editors' controller: the checks of OK, duplicates, the
// entry modes, modifying a row, Close and quit with their questions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"

namespace qx::editor::test::entry_sheet_test {
namespace {

const char kStartFile[] = "\"ABC\",\"letters\",\"a\",\"\"\n\"Dog\",\"dog\",\"a\"\n";
// Rows of kStartFile: "ABC" is case-sensitive, "Dog" too.
const char kAnyCaseFile[] = "\"ABC\",\"letters[CI]\",\"a\"\n";

struct OkCase {
  const char* name;
  const char* file;
  std::string source;
  std::string target;
  bool pron;
  bool any_case;
  std::string alert;                // "" when OK stores the entry
  std::string title;                // of the alert
  std::string first_row;            // the table's first row afterwards
};

class OkTest : public ::testing::TestWithParam<OkCase> {};

TEST_P(OkTest, ChecksThenStores) {
  const OkCase& c = GetParam();
  for (const EditorLanguage* language : {&EnglishTestLanguage(), &BritishTestLanguage()}) {
    EditorHarness editor(*language);
    editor.Open(c.file);
    const size_t rows_before = editor.Rows().size();
    editor.AddThroughSheet(c.source, c.target, c.pron, c.any_case);
    EXPECT_EQ(editor.LastAlert(), c.alert) << language->suffix;
    EXPECT_EQ(editor.ui.view.sheet_open, !c.alert.empty());
    EXPECT_EQ(editor.ui.sound.stops > 0, true);
    if (!c.alert.empty()) {
      EXPECT_FALSE(editor.ui.dialogs.shown.back().question);
      const std::string title =
          c.title == "short" && language == &BritishTestLanguage() ? "British Dictionary Editor" : language->title.data();
      EXPECT_EQ(editor.ui.dialogs.shown.back().title, title);
      EXPECT_EQ(editor.Rows().size(), rows_before);
      EXPECT_EQ(editor.ui.view.Text(Field::kSourceModify), c.source);
      continue;
    }
    ASSERT_EQ(editor.Rows().size(), rows_before + 1);
    EXPECT_EQ(editor.Rows()[0], c.first_row);
    EXPECT_EQ(editor.ui.view.Text(Field::kSourceWord), c.source);
    EXPECT_EQ(editor.ui.view.Text(Field::kTargetWord), c.target);
    EXPECT_TRUE(editor.controller.has_unsaved_edits());
  }
}

// 50 accented letters: 100 bytes in the window, 50 in the Windows-1252 file.
const std::string kAccented50 = [] {
  std::string text;
  for (int i = 0; i < 50; ++i) text += "\xc3\xa9";
  return text;
}();

INSTANTIATE_TEST_SUITE_P(
    Entries, OkTest,
    ::testing::Values(
        OkCase{"Text", kStartFile, "cat", "kitty", false, false, "", "", "cat|kitty||0|0"},
        OkCase{"TextAnyCase", kStartFile, "cat", "kitty", false, true, "", "", "cat|kitty||0|1"},
        OkCase{"Pronunciation", kStartFile, "cat", "kat", true, false, "", "", "cat|K AE1 T|kat|1|0"},
        OkCase{"EmptySource", kStartFile, "", "kitty", false, false, std::string(message::kInsertSource), "full", ""},
        OkCase{"EmptyTarget", kStartFile, "cat", "", false, false, std::string(message::kInsertTarget), "full", ""},
        OkCase{"Source49", kStartFile, std::string(49, 'c'), "kitty", false, false, "", "",
               std::string(49, 'c') + "|kitty||0|0"},
        OkCase{"Source50", kStartFile, std::string(50, 'c'), "kitty", false, false,
               std::string(message::kSourceLength), "full", ""},
        OkCase{"Source49Accented", kStartFile, kAccented50.substr(2), "kitty", false, false, "", "",
               kAccented50.substr(2) + "|kitty||0|0"},
        OkCase{"Source50Accented", kStartFile, kAccented50, "kitty", false, false,
               std::string(message::kSourceLength), "full", ""},
        OkCase{"TextTarget65", kStartFile, "cat", std::string(65, 'k'), false, false,
               std::string(message::kTargetLength), "short", ""},
        OkCase{"TextTargetRefused", kStartFile, "cat", "x[cat]", false, false, std::string(message::kTargetInvalid),
               "full", ""},
        // A typed case marker becomes the case flag, so that the saved line
        // carries it once and opens again.
        OkCase{"TypedCaseMarker", kStartFile, "cat", "kitty[CI]", false, false, "", "", "cat|kitty||0|1"},
        OkCase{"TypedForm65", kStartFile, "cat", std::string(65, 'k'), true, false,
               std::string(message::kTargetLength), "full", ""},
        OkCase{"TypedRefused", kStartFile, "cat", "k?t", true, false, std::string(message::kPronInvalid), "full", ""},
        // Typed text well inside the limit whose phone string outgrows the
        // dictionary: a message rather than nothing at all.
        OkCase{"PhoneStringTooLong", kStartFile, "cat", "xxxxx", true, false, std::string(message::kPronTooLong),
               "full", ""},
        OkCase{"PhoneRefusedByEngine", kStartFile, "cat", "kq", true, false, std::string(message::kTargetInvalid),
               "full", ""},
        OkCase{"SameWord", kStartFile, "Dog", "puppy", false, false, std::string(message::kSameWord), "full", ""},
        OkCase{"OtherCaseOfCaseSensitiveRow", kStartFile, "abc", "small", false, false, "", "", "abc|small||0|0"},
        OkCase{"OtherCaseOfAnyCaseRow", kAnyCaseFile, "abc", "small", false, false, std::string(message::kSameWord),
               "full", ""}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(Sheet, ModifyWithoutSelectionIsAnError) {
  EditorHarness editor;
  editor.Open(kStartFile);
  editor.controller.ModifyWord();
  ASSERT_EQ(editor.ui.dialogs.shown.size(), 1u);
  EXPECT_FALSE(editor.ui.dialogs.shown[0].question);
  EXPECT_EQ(editor.LastAlert(), message::kSelectWord);
  EXPECT_FALSE(editor.ui.view.sheet_open);
}

TEST(Sheet, ModifyKeepsSourceAndCaseFlag) {
  EditorHarness editor;
  editor.Open(kAnyCaseFile);
  editor.Select(0);
  EXPECT_TRUE(editor.ui.view.row_case_insensitive);
  EXPECT_EQ(editor.controller.CellValue(0, "case"), "YES");
  editor.controller.ModifyWord();
  EXPECT_TRUE(editor.ui.view.sheet_open);
  EXPECT_EQ(editor.ui.view.Text(Field::kSourceModify), "ABC");
  EXPECT_FALSE(editor.ui.view.field_enabled[HeadlessView::Index(Field::kSourceModify)]);
  EXPECT_FALSE(editor.ui.view.sheet_case_enabled);
  EXPECT_TRUE(editor.ui.view.sheet_case_insensitive);
  // To pronunciation mode and back: the target empties, the source stays
  // disabled.
  editor.controller.SymbolSelect();
  EXPECT_TRUE(editor.ui.view.keyboard_enabled);
  EXPECT_EQ(editor.ui.view.font[HeadlessView::Index(Field::kTargetModify)], kPronFont);
  editor.ui.view.SetText(Field::kTargetModify, "kat");
  editor.controller.AlphabetSelect();
  EXPECT_EQ(editor.ui.view.Text(Field::kTargetModify), "");
  EXPECT_FALSE(editor.ui.view.field_enabled[HeadlessView::Index(Field::kSourceModify)]);
  EXPECT_FALSE(editor.ui.view.keyboard_enabled);
  editor.controller.SymbolSelect();
  editor.ui.view.SetText(Field::kTargetModify, "kat");
  editor.controller.ModifyOk();
  EXPECT_EQ(editor.Rows(), std::vector<std::string>{"ABC|K AE1 T|kat|1|1"});
  EXPECT_EQ(editor.controller.CellValue(0, "target"), "<PRON>");
  EXPECT_FALSE(editor.ui.view.sheet_open);
}

// Adding a row reloads the table and clears its selection: a Delete then
// removes nothing rather than the row that moved under the old index.
TEST(Sheet, DeleteAfterAddRemovesNoUnselectedRow) {
  EditorHarness editor;
  editor.Open(kStartFile);
  editor.Select(1);
  editor.AddThroughSheet("cat", "kitty");
  const std::vector<std::string> before = editor.Rows();
  editor.controller.DeleteWord();
  EXPECT_EQ(editor.Rows(), before);
}

TEST(Sheet, CancelStoresNothing) {
  EditorHarness editor;
  editor.Open(kStartFile);
  const std::vector<std::string> before = editor.Rows();
  editor.controller.AddWord();
  editor.ui.view.SetText(Field::kSourceModify, "cat");
  editor.ui.view.SetText(Field::kTargetModify, "kitty");
  const int stops = editor.ui.sound.stops;
  editor.controller.ModifyCancel();
  EXPECT_EQ(editor.ui.sound.stops, stops + 1);
  EXPECT_FALSE(editor.ui.view.sheet_open);
  EXPECT_EQ(editor.Rows(), before);
  EXPECT_FALSE(editor.controller.has_unsaved_edits());
}

struct CloseCase {
  const char* name;
  bool edit;                          // an unsaved edit before closing
  std::vector<Answer> answers;
  bool save_panel_ok;
  bool offers_cancel;
  bool closed;
  bool saved;
};

class CloseTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseTest, FileCloseAndQuit) {
  const CloseCase& c = GetParam();
  for (bool quit : {false, true}) {
    EditorHarness editor;
    editor.Open(kStartFile);
    if (c.edit) editor.AddThroughSheet("cat", "kitty");
    const std::string saved_path = editor.dir.File("saved.csv");
    if (c.save_panel_ok) editor.ui.dialogs.save_choices.push_back(saved_path);
    editor.ui.dialogs.answers.assign(c.answers.begin(), c.answers.end());
    bool closed = false;
    if (quit) {
      closed = editor.controller.CloseWindow();
    } else {
      editor.controller.FileClose();
      closed = !editor.controller.is_open();
      EXPECT_EQ(editor.Rows().empty(), closed);
      EXPECT_EQ(editor.ui.view.Enabled(Button::kOpen), closed);
      EXPECT_EQ(editor.ui.view.Enabled(Button::kAdd), !closed);
      EXPECT_EQ(editor.ui.view.Text(Field::kFilePath).empty(), closed);
    }
    EXPECT_EQ(closed, c.closed) << (quit ? "quit" : "close");
    ASSERT_FALSE(editor.ui.dialogs.shown.empty());
    EXPECT_EQ(editor.ui.dialogs.shown.back().text, message::kSaveChange);
    EXPECT_EQ(editor.ui.dialogs.shown.back().with_cancel, c.offers_cancel);
    EXPECT_EQ(FileExists(saved_path), c.saved);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseTest,
    ::testing::Values(CloseCase{"NoEditsNo", false, {Answer::kNo}, false, false, true, false},
                      CloseCase{"NoEditsYesSaves", false, {Answer::kYes}, true, false, true, true},
                      CloseCase{"EditsCancelKeepsTheTable", true, {Answer::kCancel}, false, true, false, false},
                      CloseCase{"EditsNoDiscards", true, {Answer::kNo}, false, true, true, false},
                      CloseCase{"EditsYesPanelCancelled", true, {Answer::kYes}, false, true, true, false},
                      CloseCase{"EditsYesSaves", true, {Answer::kYes}, true, true, true, true}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(CloseWindow, NoFileEndsWithoutQuestion) {
  EditorHarness editor;
  EXPECT_TRUE(editor.controller.CloseWindow());
  EXPECT_TRUE(editor.ui.dialogs.shown.empty());
  // After a cancelled open panel the question comes.
  editor.controller.FileOpen();
  editor.ui.dialogs.answers.push_back(Answer::kNo);
  EXPECT_TRUE(editor.controller.CloseWindow());
  EXPECT_EQ(editor.LastAlert(), message::kSaveChange);
}

TEST(CloseWindow, FailedSaveKeepsTheEditorOpen) {
  EditorHarness editor;
  editor.Open(kStartFile);
  editor.ui.dialogs.save_choices.push_back(editor.dir.File("missing/folder/x.csv"));
  EXPECT_FALSE(editor.controller.CloseWindow());
  EXPECT_EQ(editor.LastAlert().rfind(std::string(message::kSaveFailed), 0), 0u);
}

}  // namespace
}  // namespace qx::editor::test::entry_sheet_test
