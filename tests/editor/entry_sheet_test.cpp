// The sheet of the editors' controller: the checks of OK, duplicates, the
// entry modes, modifying a row, Close and quit with their questions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"

namespace qx::editor::test::entry_sheet_test {
namespace {

// The two lines differ in shape, the first with a fourth, empty field and the second ending after
// three. Both must be read as entries: the SameWord case, for one, relies on "Dog" being in the
// table.
const char kStartFile[] = "\"ABC\",\"letters\",\"a\",\"\"\n\"Dog\",\"dog\",\"a\"\n";
// Rows of kStartFile: "ABC" is case-sensitive, "Dog" too.
const char kAnyCaseFile[] = "\"ABC\",\"letters[CI]\",\"a\"\n";

// One pass through the Add sheet and its expected outcome. `alert` decides which half of the test
// applies: when it is empty the entry must be stored and `first_row` is compared, otherwise the
// entry must be refused and `title` is compared. The field belonging to the other outcome is never
// read, so the cases leave it "".
struct OkCase {
  const char* name;
  const char* file;
  std::string source;
  std::string target;
  bool pron;
  bool any_case;
  std::string alert;                // "" when OK stores the entry
  // "short" expects the British editor's shorter title and, for the English language, which has an
  // empty one, still the full title. Any other value expects the full title for both.
  std::string title;                // of the alert
  // In the form of EditorHarness::Rows, "source|target|typed|type|case". A stored entry is
  // expected at index 0, ahead of the rows read from the file.
  std::string first_row;            // the table's first row afterwards
};

class OkTest : public ::testing::TestWithParam<OkCase> {};

// AddThroughSheet picks the entry mode before it fills the target, because changing the mode
// empties that field; it then presses OK. Each language gets a fresh harness, so no table, alert
// or sound count carries over from one to the other.
TEST_P(OkTest, ChecksThenStores) {
  const OkCase& c = GetParam();
  for (const EditorLanguage* language : {&EnglishTestLanguage(), &BritishTestLanguage()}) {
    EditorHarness editor(*language);
    editor.Open(c.file);
    const size_t rows_before = editor.Rows().size();
    editor.AddThroughSheet(c.source, c.target, c.pron, c.any_case);
    // LastAlert looks at everything shown since the harness was built, so in a storing case an
    // alert raised by Open would fail here too.
    EXPECT_EQ(editor.LastAlert(), c.alert) << language->suffix;
    // The sheet closes only on success; after a refusal it stays up so that the entry can be
    // corrected.
    EXPECT_EQ(editor.ui.view.sheet_open, !c.alert.empty());
    // Sound must have been stopped at least once by now, whether OK stored or refused. The count
    // is not tied to one particular call.
    EXPECT_EQ(editor.ui.sound.stops > 0, true);
    if (!c.alert.empty()) {
      EXPECT_FALSE(editor.ui.dialogs.shown.back().question);
      const std::string title =
          c.title == "short" && language == &BritishTestLanguage() ? "British Dictionary Editor" : language->title.data();
      EXPECT_EQ(editor.ui.dialogs.shown.back().title, title);
      // A refusal leaves the table as it was and keeps the typed source in the sheet.
      EXPECT_EQ(editor.Rows().size(), rows_before);
      EXPECT_EQ(editor.ui.view.Text(Field::kSourceModify), c.source);
      continue;
    }
    // An ASSERT, because the next line indexes the rows. On failure it leaves the whole test, so
    // the second language is not run.
    ASSERT_EQ(editor.Rows().size(), rows_before + 1);
    EXPECT_EQ(editor.Rows()[0], c.first_row);
    EXPECT_EQ(editor.ui.view.Text(Field::kSourceWord), c.source);
    // This field keeps the target as typed, not as stored: for TypedCaseMarker it reads
    // "kitty[CI]" while the row holds "kitty" with the case flag 1, and for Pronunciation it reads
    // "kat" while the row holds "K AE1 T".
    EXPECT_EQ(editor.ui.view.Text(Field::kTargetWord), c.target);
    EXPECT_TRUE(editor.controller.has_unsaved_edits());
  }
}

// 50 accented letters: 100 bytes in the window, 50 in the Windows-1252 file.
const std::string kAccented50 = [] {
  std::string text;
  // The two bytes are one é in UTF-8, which is the single byte E9 in Windows-1252. The cases cut
  // the text with substr(2), which removes exactly one whole character and leaves 49; an odd
  // offset would split one.
  for (int i = 0; i < 50; ++i) text += "\xc3\xa9";
  return text;
}();

// Shared by the plain and the accented source of 50 characters. The accented one takes 100 bytes
// in the window, so the same "50 bytes" for both shows that the limit is measured in the file's
// encoding.
const std::string kSourceTooLong =
    "The source is too long: it takes 50 bytes in Windows-1252, and a source takes at most 49 (one byte a "
    "character).";

// Limits are tried at the edge: a source of 49 passes and 50 fails. TypedForm65 must be stopped by
// the symbol count, though its phones would be too long as well. "xxxxx" is only five symbols, but
// DoubleConvert turns it into 20 times "AA1 ", 80 bytes with the last blank. "k?t" fails in the
// converter, while "kq" converts and is refused by the engine's phone check. "abc" may join a
// case-sensitive "ABC" but collides with an any-case one. The lambda's names become test names, so
// they must be unique and free of blanks.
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
        OkCase{"Source50", kStartFile, std::string(50, 'c'), "kitty", false, false, kSourceTooLong, "full", ""},
        OkCase{"Source49Accented", kStartFile, kAccented50.substr(2), "kitty", false, false, "", "",
               kAccented50.substr(2) + "|kitty||0|0"},
        OkCase{"Source50Accented", kStartFile, kAccented50, "kitty", false, false, kSourceTooLong, "full", ""},
        // A character the file's encoding has no form for is named.
        OkCase{"SourceWithoutForm", kStartFile, "cat\U0001F600", "kitty", false, false,
               "The source holds \u201c\U0001F600\u201d (U+1F600), which Windows-1252, the encoding of the "
               "dictionary file, has no form for.",
               "full", ""},
        // Two bytes the engine reads as one two-byte symbol: it would pass
        // the line over.
        OkCase{"SourceTwoByteSymbol", kStartFile, "\u00a9\u00ae", "kitty", false, false,
               "The source \u201c\u00a9\u00ae\u201d cannot be used: \u201c\u00a9\u00ae\u201d reads as one two-byte "
               "symbol, which a source cannot hold.",
               "full", ""},
        OkCase{"TextTarget65", kStartFile, "cat", std::string(65, 'k'), false, false,
               "The target is too long: it takes 65 bytes in Windows-1252, and a target takes at most 64 (one byte "
               "a character).",
               "short", ""},
        OkCase{"TextTargetRefused", kStartFile, "cat", "x[cat]", false, false,
               "The target \u201cx[cat]\u201d cannot be used: \u201c[\u201d may only begin the case marker [CI] at "
               "its end.",
               "full", ""},
        // The comma of "kitty, cat" is named, with the rule it breaks.
        OkCase{"CommaInTarget", kStartFile, "cat", "kitty, cat", false, false,
               "The target \u201ckitty, cat\u201d cannot be used: \u201c,\u201d cannot stand in a replacement "
               "text, which holds letters, blanks, a hyphen between two letters, <\u2026> around letters to spell "
               "out and [CI] at its end.",
               "full", ""},
        // A typed case marker becomes the case flag, so that the saved line
        // carries it once and opens again.
        OkCase{"TypedCaseMarker", kStartFile, "cat", "kitty[CI]", false, false, "", "", "cat|kitty||0|1"},
        OkCase{"TypedForm65", kStartFile, "cat", std::string(65, 'k'), true, false,
               "The pronunciation is too long: it has 65 symbols, and one has at most 64.", "full", ""},
        OkCase{"TypedRefused", kStartFile, "cat", "k?t", true, false,
               "The pronunciation cannot be read: \u201c?\u201d is not a symbol of the phonetic keyboard.", "full",
               ""},
        // Typed text well inside the limit whose phone string outgrows the
        // dictionary: a message rather than nothing at all.
        OkCase{"PhoneStringTooLong", kStartFile, "cat", "xxxxx", true, false,
               "The pronunciation is too long: its phones \u201c" + Repeat("AA1 ", 19) +
                   "AA1\u201d take 80 bytes, and the dictionary holds at most 64.",
               "full", ""},
        OkCase{"PhoneRefusedByEngine", kStartFile, "cat", "kq", true, false,
               "The pronunciation gives the phones \u201cK QQ1\u201d, which the engine refuses: \u201cQQ1\u201d is "
               "not a phone of the engine (phones are written as AA1 or K, with # between words).",
               "full", ""},
        OkCase{"SameWord", kStartFile, "Dog", "puppy", false, false,
               "The table has an entry for \u201cDog\u201d already: modify that one instead.", "full", ""},
        OkCase{"OtherCaseOfCaseSensitiveRow", kStartFile, "abc", "small", false, false, "", "", "abc|small||0|0"},
        OkCase{"OtherCaseOfAnyCaseRow", kAnyCaseFile, "abc", "small", false, false,
               "The table has an entry for \u201cABC\u201d already: modify that one instead.", "full", ""}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// With no row selected there is nothing to load into the sheet, so ModifyWord must report that and
// leave the sheet closed.
TEST(Sheet, ModifyWithoutSelectionIsAnError) {
  EditorHarness editor;
  editor.Open(kStartFile);
  editor.controller.ModifyWord();
  ASSERT_EQ(editor.ui.dialogs.shown.size(), 1u);
  EXPECT_FALSE(editor.ui.dialogs.shown[0].question);
  EXPECT_EQ(editor.LastAlert(), "Select the entry to modify in the table first.");
  EXPECT_FALSE(editor.ui.view.sheet_open);
}

// Source and case flag identify the entry, so the sheet shows them but locks both; only the target
// and its mode can change.
TEST(Sheet, ModifyKeepsSourceAndCaseFlag) {
  EditorHarness editor;
  editor.Open(kAnyCaseFile);
  editor.Select(0);
  EXPECT_TRUE(editor.ui.view.row_case_insensitive);
  // The table cell shows the flag as "YES", whereas the stored case column compared through Rows
  // holds "1".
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
  // Filled in so that the next switch has something to clear; otherwise the check for an empty
  // target would prove nothing.
  editor.ui.view.SetText(Field::kTargetModify, "kat");
  editor.controller.AlphabetSelect();
  EXPECT_EQ(editor.ui.view.Text(Field::kTargetModify), "");
  EXPECT_FALSE(editor.ui.view.field_enabled[HeadlessView::Index(Field::kSourceModify)]);
  EXPECT_FALSE(editor.ui.view.keyboard_enabled);
  editor.controller.SymbolSelect();
  // The target has to be typed again after the second switch, since the mode change emptied it and
  // OK refuses an empty target.
  editor.ui.view.SetText(Field::kTargetModify, "kat");
  editor.controller.ModifyOk();
  // Comparing the whole list also shows that OK replaced the row instead of adding one. The type
  // went from 0 to 1 for a pronunciation, and the case flag kept its 1.
  EXPECT_EQ(editor.Rows(), std::vector<std::string>{"ABC|K AE1 T|kat|1|1"});
  // The cell hides the phones behind a fixed mark; the stored target is still "K AE1 T".
  EXPECT_EQ(editor.controller.CellValue(0, "target"), "<PRON>");
  EXPECT_FALSE(editor.ui.view.sheet_open);
}

// Adding a row reloads the table and clears its selection: a Delete then
// removes nothing rather than the row that moved under the old index.
TEST(Sheet, DeleteAfterAddRemovesNoUnselectedRow) {
  EditorHarness editor;
  editor.Open(kStartFile);
  // The new entry goes in at index 0, so each old row moves down by one and index 1 no longer
  // means the row selected here.
  editor.Select(1);
  editor.AddThroughSheet("cat", "kitty");
  // Taken after the add, so that only the effect of DeleteWord is compared.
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
  // Read right before the cancel, so that exactly one stop is credited to ModifyCancel, whatever
  // AddWord did earlier.
  const int stops = editor.ui.sound.stops;
  editor.controller.ModifyCancel();
  EXPECT_EQ(editor.ui.sound.stops, stops + 1);
  EXPECT_FALSE(editor.ui.view.sheet_open);
  EXPECT_EQ(editor.Rows(), before);
  EXPECT_FALSE(editor.controller.has_unsaved_edits());
}

// What happens to the table before Close and quit: nothing, added and saved,
// added, added and deleted again.
enum class Edit { kNone, kSaved, kUnsaved, kUndone };

// One way of leaving an open dictionary. `answers` and `save_panel_ok` are inputs for the headless
// dialogs, and the last three flags are the expected results, the same for Close and for quit.
struct CloseCase {
  const char* name;
  Edit edit;
  std::vector<Answer> answers;
  // When false, no path is queued and the save panel counts as cancelled.
  bool save_panel_ok;
  bool asks;    // "Save them?" is asked
  bool closed;
  bool saved;   // written through the panel
};

class CloseTest : public ::testing::TestWithParam<CloseCase> {};

// The question comes only when the table changed since Open or the last
// save, and its buttons say what they do.
TEST_P(CloseTest, FileCloseAndQuit) {
  const CloseCase& c = GetParam();
  // Both ways out must ask the same question and honour the answer alike, so each case runs once
  // through FileClose and once through CloseWindow.
  for (bool quit : {false, true}) {
    EditorHarness editor;
    const std::string path = editor.Open(kStartFile);
    if (c.edit != Edit::kNone) editor.AddThroughSheet("cat", "kitty");
    if (c.edit == Edit::kSaved) editor.controller.FileSave();
    if (c.edit == Edit::kUndone) {
      // The added row is at index 0, so this deletes "cat" again and the table is back to what was
      // opened. No question is expected then, although two edits were made.
      editor.Select(0);
      editor.controller.DeleteWord();
    }
    // Alerts are counted from here, so that only those raised by closing are checked.
    const size_t shown = editor.ui.dialogs.shown.size();
    const std::string saved_path = editor.dir.File("saved.csv");
    if (c.save_panel_ok) editor.ui.dialogs.save_choices.push_back(saved_path);
    editor.ui.dialogs.answers.assign(c.answers.begin(), c.answers.end());
    bool closed = false;
    if (quit) {
      closed = editor.controller.CloseWindow();
    } else {
      editor.controller.FileClose();
      // FileClose is judged by the controller's state, while CloseWindow reports through its
      // result whether the window may go.
      closed = !editor.controller.is_open();
      // A real close empties the table and the path and swaps which of Open and Add is enabled; a
      // close called off must leave all of them as they were.
      EXPECT_EQ(editor.Rows().empty(), closed);
      EXPECT_EQ(editor.ui.view.Enabled(Button::kOpen), closed);
      EXPECT_EQ(editor.ui.view.Enabled(Button::kAdd), !closed);
      EXPECT_EQ(editor.ui.view.Text(Field::kFilePath).empty(), closed);
    }
    EXPECT_EQ(closed, c.closed) << (quit ? "quit" : "close");
    // Must hold before the question is read by index below.
    ASSERT_EQ(editor.ui.dialogs.shown.size(), shown + (c.asks ? 1 : 0)) << (quit ? "quit" : "close");
    if (c.asks) {
      const ShownAlert& question = editor.ui.dialogs.shown[shown];
      EXPECT_EQ(question.text, "The table has changes that are not saved in dict.csv. Save them in a file?");
      EXPECT_EQ(question.yes, "Save As\u2026");
      EXPECT_EQ(question.no, "Discard");
      EXPECT_TRUE(question.with_cancel);
    }
    EXPECT_EQ(FileExists(saved_path), c.saved);
    // The opened file gains "cat" only through FileSave. Save As writes to the chosen path and
    // leaves the original untouched, and the starting text has no "cat" of its own.
    EXPECT_EQ(qx::test::TempDir::Read(path).find("cat") != std::string::npos, c.edit == Edit::kSaved);
  }
}

// For unsaved edits, Cancel stays, Discard closes without writing, and Save As closes only if the
// panel yields a path. Backing out of the panel counts as backing out of the close, so the edits
// are kept.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseTest,
    ::testing::Values(CloseCase{"NoEdits", Edit::kNone, {}, false, false, true, false},
                      CloseCase{"SavedEdits", Edit::kSaved, {}, false, false, true, false},
                      CloseCase{"EditUndone", Edit::kUndone, {}, false, false, true, false},
                      CloseCase{"CancelKeepsTheTable", Edit::kUnsaved, {Answer::kCancel}, false, true, false, false},
                      CloseCase{"DiscardCloses", Edit::kUnsaved, {Answer::kNo}, false, true, true, false},
                      CloseCase{"PanelCancelledKeepsTheTable", Edit::kUnsaved, {Answer::kYes}, false, true, false,
                                false},
                      CloseCase{"SaveAsCloses", Edit::kUnsaved, {Answer::kYes}, true, true, true, true}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// With no dictionary open there can be no unsaved edits, so quitting must succeed without a
// question, before and after an open panel that yields no path.
TEST(CloseWindow, NoFileEndsWithoutQuestion) {
  EditorHarness editor;
  EXPECT_TRUE(editor.controller.CloseWindow());
  EXPECT_TRUE(editor.ui.dialogs.shown.empty());
  // A cancelled open panel changed nothing either.
  editor.controller.FileOpen();
  EXPECT_TRUE(editor.controller.CloseWindow());
  EXPECT_TRUE(editor.ui.dialogs.shown.empty());
}

// A save that fails must call off the quit, or the edits would be lost. No answer is queued, so
// reaching the save panel rests on what the headless dialogs return for an empty queue.
TEST(CloseWindow, FailedSaveKeepsTheEditorOpen) {
  EditorHarness editor;
  editor.Open(kStartFile);
  editor.AddThroughSheet("cat", "kitty");
  // The folders in this path are not created here, so the file cannot be written.
  const std::string path = editor.dir.File("missing/folder/x.csv");
  editor.ui.dialogs.save_choices.push_back(path);
  EXPECT_FALSE(editor.controller.CloseWindow());
  // The middle of the text is the system's own wording for a missing path, which ties this check
  // to platforms that phrase it so.
  EXPECT_EQ(editor.LastAlert(), "Not saved: " + path + ": No such file or directory. The file is as it was.");
}

}  // namespace
}  // namespace qx::editor::test::entry_sheet_test
