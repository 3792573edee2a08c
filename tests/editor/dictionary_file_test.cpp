// Opening and saving user dictionaries through the editors' controller: what
// each kind of line becomes in the table, which lines are passed over, which
// stop a load, and the bytes a save writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"

namespace qx::editor::test::dictionary_file_test {
namespace {

const std::string k49(49, 's');
const std::string k50(50, 's');

struct OpenCase {
  const char* name;
  std::string file;
  std::vector<std::string> rows;  // "source|target|typed|type|case"
  std::string alert;              // "" when the load says nothing
  bool opened;
};

class OpenTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenTest, RowsAlertAndState) {
  const OpenCase& c = GetParam();
  EditorHarness editor;
  const std::string path = editor.Open(c.file);
  EXPECT_EQ(editor.Rows(), c.rows);
  EXPECT_EQ(editor.LastAlert(), c.alert);
  if (!c.alert.empty()) {
    EXPECT_FALSE(editor.ui.dialogs.shown.back().question);
  }
  EXPECT_EQ(editor.ui.view.Text(Field::kFilePath), c.opened ? path : "");
  EXPECT_EQ(editor.ui.view.Enabled(Button::kOpen), !c.opened);
  EXPECT_EQ(editor.ui.view.Enabled(Button::kSave), c.opened);
  EXPECT_TRUE(editor.controller.is_open());
}

const std::string kBadLine(message::kBadLine);
const std::string kUnreadable =
    std::string(message::kUnreadableLead) + "Windows-1252" + std::string(message::kUnreadableMiddle);
const std::string kUnreadableEnd(message::kUnreadableEnd);

INSTANTIATE_TEST_SUITE_P(
    Lines, OpenTest,
    ::testing::Values(
        OpenCase{"TextAndPron", "\"cat\",\"kitty\",\"a\"\n\"dog\",\"D AO1 G\",\"p\",\"d3g\"\n",
                 {"cat|kitty||0|0", "dog|D AO1 G|d3g|1|0"}, "", true},
        OpenCase{"CaseMarkerCut", "\"abc\",\"abc[CI]\",\"a\"\n", {"abc|abc||0|1"}, "", true},
        OpenCase{"CaseMarkerLowerCase", "\"abc\",\"K AE1 T [ci]\",\"p\",\"k8t\"\n", {"abc|K AE1 T|k8t|1|1"}, "",
                 true},
        // Only the whole marker counts: a bracket that starts anything else
        // is refused by the engine's check, which stops the load.
        OpenCase{"BracketNotMarker", "\"ok\",\"fine\",\"a\"\n\"x\",\"x[cat]y\",\"a\"\n", {}, kBadLine + "2", false},
        OpenCase{"SkipTarget", "\"abc\",\"[SKIP]\",\"a\"\n", {"abc|[SKIP]||0|0"}, "", true},
        // The engines read the type letter in either case, so does the editor.
        OpenCase{"UpperCaseTypes", "\"cat\",\"kitty\",\"A\"\n\"dog\",\"D AO1 G\",\"P\",\"d3g\"\n",
                 {"cat|kitty||0|0", "dog|D AO1 G|d3g|1|0"}, "", true},
        OpenCase{"UnknownType", "\"cat\",\"kitty\",\"a\"\n\"dog\",\"dog\",\"x\"\n", {}, kBadLine + "2", false},
        OpenCase{"PronWithThreeFields", "\"cat\",\"kitty\",\"a\"\n\"dog\",\"D AO1 G\",\"p\"\n", {}, kBadLine + "2",
                 false},
        OpenCase{"HeaderLine", "source,TARGET,type\nTTS,text to speech,A\n", {"TTS|text to speech||0|0"}, "", true},
        // Only the first line can be a header.
        OpenCase{"HeaderLineNotFirst", "TTS,text to speech,A\nSource,Target,Type\n", {}, kBadLine + "2", false},
        OpenCase{"TextWithFourthField", "\"cat\",\"kitty\",\"a\",\"extra\"\n", {"cat|kitty||0|0"}, "", true},
        OpenCase{"TwoFieldsSkipped", "\"cat\",\"kitty\",\"a\"\n\"dog\",\"puppy\"\n\"cow\",\"moo\",\"a\"\n",
                 {"cat|kitty||0|0", "cow|moo||0|0"}, "", true},
        OpenCase{"Source49Loads", "\"" + k49 + "\",\"word\",\"a\"\n", {k49 + "|word||0|0"}, "", true},
        OpenCase{"Source50Skipped", "\"cat\",\"kitty\",\"a\"\n\"" + k50 + "\",\"word\",\"a\"\n", {"cat|kitty||0|0"},
                 "", true},
        OpenCase{"TargetTooLong", "\"cat\",\"" + std::string(65, 'k') + "\",\"a\"\n", {}, kBadLine + "1", false},
        OpenCase{"RefusedPhone", "\"cat\",\"K AE1 QQ\",\"p\",\"k8q\"\n", {}, kBadLine + "1", false},
        OpenCase{"FirstLineNotCsv", "\"cat\",\"kitty\"\n\"dog\",\"puppy\",\"a\"\n", {}, "", false},
        OpenCase{"CrLfBlankLinesNoFinalEnd", "\r\n\"cat\",\"kitty\",\"a\"\r\n\r\n\n\"dog\",\"puppy\",\"a\"",
                 {"cat|kitty||0|0", "dog|puppy||0|0"}, "", true},
        OpenCase{"CrLineEnds", "\"cat\",\"kitty\",\"a\"\r\"dog\",\"puppy\",\"a\"\r", {"cat|kitty||0|0", "dog|puppy||0|0"},
                 "", true},
        OpenCase{"LineNumberCountsCrLfOnce", "\"cat\",\"kitty\",\"a\"\r\n\r\n\"dog\",\"dog\",\"z\"\r\n", {},
                 kBadLine + "3", false},
        // The files are Windows-1252, the table UTF-8.
        OpenCase{"Windows1252Text", "\"caf\xe9\",\"coffee\",\"a\"\n\"\x80\",\"euro\",\"a\"\n",
                 {"caf\xc3\xa9|coffee||0|0", "\xe2\x82\xac|euro||0|0"}, "", true},
        // Bytes Windows-1252 leaves undefined: the lines are left out, the
        // rest is shown and the user learns which lines.
        OpenCase{"UndefinedBytesReported", "\"cat\",\"kitty\",\"a\"\n\"a\x81\",\"b\",\"a\"\n\"dog\",\"x\x9d\",\"a\"\n",
                 {"cat|kitty||0|0"}, kUnreadable + "2, 3" + kUnreadableEnd, true},
        OpenCase{"QuotesAndBlanks", " \"say \"\"hi\"\"\" , \"hello\" , \"a\"\n", {"say \"hi\"|hello||0|0"}, "", true},
        OpenCase{"EmptyTypedForm", "\"cat\",\"K AE1 T\",\"p\",\"\"\n", {"cat|K AE1 T||1|0"}, "", true}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(OpenFile, MissingFileIsLoggedAndNothingOpens) {
  EditorHarness editor;
  const std::string path = editor.dir.File("data-common/userdict/none.csv");
  editor.ui.dialogs.open_choices.push_back(path);
  editor.controller.FileOpen();
  ASSERT_EQ(editor.ui.log.system.size(), 1u);
  EXPECT_EQ(editor.ui.log.system[0], " " + path + " File Open Error!!!");
  EXPECT_TRUE(editor.ui.view.Enabled(Button::kOpen));
  EXPECT_EQ(editor.ui.dialogs.panel_folder, editor.dir.path() + "/data-common/userdict/");
  EXPECT_EQ(editor.ui.dialogs.panel_file, "userdict_eng.csv");
}

// An engine that does not start ends the Open with a message that says
// what is missing: the library (with the loader's reason) or the voice.
TEST(OpenFile, EngineThatDoesNotStartIsReported) {
  struct Case {
    int load_result;
    std::string alert_start;
  };
  for (const Case& c : {Case{3, std::string(message::kNoVoiceLead)},
                        Case{kEngineUnavailable, std::string(message::kNoLibrary) + "no libqx_eng.so at /x"}}) {
    EditorHarness editor;
    editor.engine.load_result = c.load_result;
    editor.engine.failure = "no libqx_eng.so at /x";
    editor.Open("\"cat\",\"kitty\",\"a\"\n");
    EXPECT_TRUE(editor.Rows().empty());
    EXPECT_EQ(editor.LastAlert().rfind(c.alert_start, 0), 0u) << editor.LastAlert();
    EXPECT_TRUE(editor.ui.view.Enabled(Button::kOpen));
  }
}

TEST(OpenFile, BritishEditorLogsItsLoad) {
  EditorHarness editor(BritishTestLanguage());
  editor.Open("\"cat\",\"kitty\",\"a\"\n");
  ASSERT_FALSE(editor.ui.log.system.empty());
  EXPECT_EQ(editor.ui.log.system.back(), "QX_Load_BRE 0");
  EXPECT_EQ(editor.ui.dialogs.panel_file, "userdict_bre.csv");
}

// A second Open after a failed one starts from an empty table.
TEST(OpenFile, StoppedLoadKeepsNoPartialTable) {
  EditorHarness editor;
  editor.Open("\"cat\",\"kitty\",\"a\"\n\"dog\",\"dog\",\"q\"\n");
  EXPECT_TRUE(editor.Rows().empty());
  editor.Open("\"cow\",\"moo\",\"a\"\n", "second.csv");
  EXPECT_EQ(editor.Rows(), std::vector<std::string>{"cow|moo||0|0"});
}

struct SaveCase {
  const char* name;
  std::string file;
  std::string saved;
};

class SaveTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveTest, WritesTheseBytes) {
  const SaveCase& c = GetParam();
  EditorHarness editor;
  const std::string path = editor.Open(c.file);
  ASSERT_EQ(editor.ui.view.Text(Field::kFilePath), path);
  editor.ui.dialogs.answers.push_back(Answer::kYes);
  editor.controller.FileSave();
  EXPECT_EQ(qx::test::TempDir::Read(path), c.saved);
  EXPECT_FALSE(editor.controller.has_unsaved_edits());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveTest,
    ::testing::Values(
        SaveCase{"SameBytes",
                 "\"cat\",\"kitty\",\"a\"\n\"dog\",\"D AO1 G\",\"p\",\"d3g\"\n\"Abc\",\"abc[CI]\",\"a\"\n",
                 "\"cat\",\"kitty\",\"a\"\n\"dog\",\"D AO1 G\",\"p\",\"d3g\"\n\"Abc\",\"abc[CI]\",\"a\"\n"},
        SaveCase{"LineEndsAndBlanksBecomeLineFeeds", "\"cat\",\"kitty\",\"a\"\r\n\r\n\"dog\",\"puppy\",\"a\"",
                 "\"cat\",\"kitty\",\"a\"\n\"dog\",\"puppy\",\"a\"\n"},
        SaveCase{"TypesWrittenLowerCase", "\"cat\",\"kitty\",\"A\"\n", "\"cat\",\"kitty\",\"a\"\n"},
        SaveCase{"FourthFieldOfTextDropped", "\"cat\",\"kitty\",\"a\",\"extra\"\n", "\"cat\",\"kitty\",\"a\"\n"},
        SaveCase{"EmptyTypedFormRowLeftOut", "\"cat\",\"K AE1 T\",\"p\",\"\"\n\"dog\",\"puppy\",\"a\"\n",
                 "\"dog\",\"puppy\",\"a\"\n"},
        SaveCase{"QuotesDoubled", "\"say \"\"hi\"\"\",\"hello\",\"a\"\n", "\"say \"\"hi\"\"\",\"hello\",\"a\"\n"},
        SaveCase{"TrimmedTarget", "\"cat\",\"  kitty  \",\"a\"\n", "\"cat\",\"kitty\",\"a\"\n"},
        // A first line naming the columns is no row and goes back as it was.
        SaveCase{"HeaderLineWrittenBack", "\r\nSource,Target,Type\r\nTTS,text to speech,A\r\n",
                 "Source,Target,Type\n\"TTS\",\"text to speech\",\"a\"\n"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(SaveFile, DeletingTheLastRowSavesAnEmptyFile) {
  EditorHarness editor;
  const std::string path = editor.Open("\"cat\",\"kitty\",\"a\"\n");
  editor.Select(0);
  editor.controller.DeleteWord();
  EXPECT_TRUE(editor.Rows().empty());
  EXPECT_TRUE(editor.controller.has_unsaved_edits());
  editor.controller.FileSave();
  EXPECT_EQ(qx::test::TempDir::Read(path), "");
}

TEST(SaveFile, SaveThatCannotWriteIsReported) {
  EditorHarness editor;
  editor.Open("\"cat\",\"kitty\",\"a\"\n");
  editor.ui.view.SetText(Field::kFilePath, editor.dir.File("no/such/folder/dict.csv"));
  editor.controller.FileSave();
  ASSERT_EQ(editor.ui.dialogs.shown.size(), 2u);
  EXPECT_FALSE(editor.ui.dialogs.shown[1].question);
  EXPECT_EQ(editor.ui.dialogs.shown[1].title, "English User Dictionary Editor");
  EXPECT_EQ(editor.LastAlert().rfind(std::string(message::kSaveFailed), 0), 0u);
}

TEST(SaveFile, SaveToFullDeviceIsReported) {
  EditorHarness editor;
  editor.Open("\"cat\",\"kitty\",\"a\"\n");
  editor.ui.dialogs.save_choices.push_back("/dev/full");
  editor.controller.FileSaveAs();
  EXPECT_EQ(editor.LastAlert().rfind(std::string(message::kSaveFailed), 0), 0u);
}

// Lines left out at Open are still in the file: the table is not written
// over it (Save, or Close through the panel), only to another file.
TEST(SaveFile, LinesLeftOutAtOpenBlockSavingOverTheFile) {
  EditorHarness editor;
  const std::string file = "\"cat\",\"kitty\",\"a\"\n\"a\x81\",\"b\",\"a\"\n";
  const std::string path = editor.Open(file);
  ASSERT_EQ(editor.controller.unreadable_lines(), std::vector<int>{2});
  editor.AddThroughSheet("dog", "puppy");
  editor.ui.dialogs.answers.push_back(Answer::kYes);
  editor.controller.FileSave();
  EXPECT_EQ(editor.LastAlert(), std::string(message::kSaveRefused) + path);
  EXPECT_EQ(qx::test::TempDir::Read(path), file);
  EXPECT_TRUE(editor.controller.has_unsaved_edits());

  editor.ui.dialogs.answers.push_back(Answer::kYes);
  editor.ui.dialogs.save_choices.push_back(path);
  editor.controller.FileClose();
  EXPECT_EQ(qx::test::TempDir::Read(path), file);
  EXPECT_TRUE(editor.ui.view.Enabled(Button::kSave));

  const std::string other = editor.dir.File("other.csv");
  editor.ui.dialogs.save_choices.push_back(other);
  editor.controller.FileSaveAs();
  EXPECT_EQ(qx::test::TempDir::Read(other), "\"dog\",\"puppy\",\"a\"\n\"cat\",\"kitty\",\"a\"\n");
}

TEST(SaveFile, SaveAsWritesThereAndKeepsTheOpenFile) {
  EditorHarness editor;
  const std::string path = editor.Open("\"cat\",\"kitty\",\"a\"\n");
  editor.AddThroughSheet("dog", "puppy");
  const std::string other = editor.dir.File("other.csv");
  editor.ui.dialogs.save_choices.push_back(other);
  editor.controller.FileSaveAs();
  EXPECT_EQ(qx::test::TempDir::Read(other), "\"dog\",\"puppy\",\"a\"\n\"cat\",\"kitty\",\"a\"\n");
  EXPECT_EQ(editor.ui.view.Text(Field::kFilePath), path);
  EXPECT_EQ(editor.ui.dialogs.panel_folder, editor.dir.path() + "/data-common/userdict");
  EXPECT_EQ(qx::test::TempDir::Read(path), "\"cat\",\"kitty\",\"a\"\n");
  editor.controller.FileSave();
  EXPECT_EQ(qx::test::TempDir::Read(path), qx::test::TempDir::Read(other));
}

// What the editor writes, the engine's own parser reads back to the same
// fields, for text the table can hold (quotes, commas, accented letters in
// Windows-1252).
TEST(SaveFile, EngineParserReadsBackTheRows) {
  for (const EditorLanguage* language : {&EnglishTestLanguage(), &BritishTestLanguage()}) {
    EditorHarness editor(*language);
    const std::string path = editor.Open("\"cat\",\"kitty\",\"a\"\n");
    editor.AddThroughSheet("a, \"b\"", "hello");
    editor.AddThroughSheet("caf\xc3\xa9", "coffee", false, true);
    editor.AddThroughSheet("kat", "kat", true);
    ASSERT_EQ(editor.Rows().size(), 4u) << editor.LastAlert();
    editor.controller.FileSave();
    const std::vector<std::string> before = editor.Rows();

    EditorHarness reader(*language);
    reader.Open(qx::test::TempDir::Read(path));
    EXPECT_EQ(reader.Rows(), before) << language->suffix;

    std::string bytes = qx::test::TempDir::Read(path);
    CsvParser* parser = language->engine.csv_init();
    size_t start = 0;
    std::vector<std::string> parsed;
    while (start < bytes.size()) {
      const size_t end = bytes.find('\n', start);
      std::string line = bytes.substr(start, end - start);
      start = end + 1;
      ASSERT_EQ(language->engine.csv_parsing(parser, line.data(), 1), 1);
      std::string row;
      for (int k = 0; k < language->engine.csv_get_nfields(parser); ++k) {
        row += std::string(k ? "|" : "") + language->engine.csv_get_field(parser, k);
      }
      parsed.push_back(row);
    }
    language->engine.csv_exit(parser);
    EXPECT_EQ(parsed, (std::vector<std::string>{"kat|K AE1 T|p|kat", "caf\xe9|coffee[CI]|a",
                                                "a, \"b\"|hello|a", "cat|kitty|a"}));
  }
}

}  // namespace
}  // namespace qx::editor::test::dictionary_file_test
