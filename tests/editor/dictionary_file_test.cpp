// Opening and saving user dictionaries through the editors' controller: what
// each kind of line becomes in the table, which lines are passed over, which
// stop a load, and the bytes a save writes.
#include <gtest/gtest.h>

#include <filesystem>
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
  std::vector<std::string> rows;     // "source|target|typed|type|case"
  std::vector<std::string> skipped;  // "line: reason" of each line not in the table
};

class OpenTest : public ::testing::TestWithParam<OpenCase> {};

// Every line is a row or is named with its reason; the file opens either
// way, and the message at Open lists the lines left out.
TEST_P(OpenTest, RowsAndSkippedLines) {
  const OpenCase& c = GetParam();
  EditorHarness editor;
  const std::string path = editor.Open(c.file);
  EXPECT_EQ(editor.Rows(), c.rows);
  std::vector<std::string> skipped;
  for (const SkippedLine& line : editor.controller.skipped_lines()) {
    skipped.push_back(std::to_string(line.number) + ": " + line.reason);
  }
  EXPECT_EQ(skipped, c.skipped);
  EXPECT_EQ(editor.LastAlert(),
            c.skipped.empty() ? "" : message::SkippedAtOpen(editor.controller.skipped_lines(), path));
  EXPECT_EQ(editor.ui.view.Text(Field::kFilePath), path);
  EXPECT_FALSE(editor.ui.view.Enabled(Button::kOpen));
  EXPECT_TRUE(editor.ui.view.Enabled(Button::kSave));
}

const std::string kFieldCounts =
    " fields; an entry has 3, source, target and type (a or p), or 4 with the typed pronunciation";
const std::string kNotType = " is neither a (replacement text) nor p (pronunciation)";
const std::string kNotPhone = " is not a phone of the engine (phones are written as AA1 or K, with # between words)";

INSTANTIATE_TEST_SUITE_P(
    Lines, OpenTest,
    ::testing::Values(
        OpenCase{"TextAndPron", "\"cat\",\"kitty\",\"a\"\n\"dog\",\"D AO1 G\",\"p\",\"d3g\"\n",
                 {"cat|kitty||0|0", "dog|D AO1 G|d3g|1|0"}, {}},
        OpenCase{"CaseMarkerCut", "\"abc\",\"abc[CI]\",\"a\"\n", {"abc|abc||0|1"}, {}},
        OpenCase{"CaseMarkerLowerCase", "\"abc\",\"K AE1 T [ci]\",\"p\",\"k8t\"\n", {"abc|K AE1 T|k8t|1|1"}, {}},
        // Only the whole marker counts: a bracket that starts anything else
        // is refused by the engine's check.
        OpenCase{"BracketNotMarker", "\"ok\",\"fine\",\"a\"\n\"x\",\"x[cat]y\",\"a\"\n", {"ok|fine||0|0"},
                 {"2: its target \u201cx[cat]y\u201d cannot be used: \u201c[\u201d may only begin the case marker "
                  "[CI] at its end"}},
        OpenCase{"SkipTarget", "\"abc\",\"[SKIP]\",\"a\"\n", {"abc|[SKIP]||0|0"}, {}},
        // The engines read the type letter in either case, so does the editor.
        OpenCase{"UpperCaseTypes", "\"cat\",\"kitty\",\"A\"\n\"dog\",\"D AO1 G\",\"P\",\"d3g\"\n",
                 {"cat|kitty||0|0", "dog|D AO1 G|d3g|1|0"}, {}},
        OpenCase{"UnknownType", "\"cat\",\"kitty\",\"a\"\n\"dog\",\"dog\",\"x\"\n", {"cat|kitty||0|0"},
                 {"2: its type \u201cx\u201d" + kNotType}},
        // The type is one letter, as the engines read it.
        OpenCase{"TypeOfTwoLetters", "\"cat\",\"kitty\",\"ab\"\n", {}, {"1: its type \u201cab\u201d" + kNotType}},
        // A pronunciation in three fields, as the README writes one by hand:
        // no typed form.
        OpenCase{"PronWithThreeFields", "\"cat\",\"kitty\",\"a\"\n\"dog\",\"D AO1 G\",\"p\"\n",
                 {"cat|kitty||0|0", "dog|D AO1 G||1|0"}, {}},
        OpenCase{"HeaderLine", "source,TARGET,type\nTTS,text to speech,A\n", {"TTS|text to speech||0|0"}, {}},
        // Only the first line can be a header.
        OpenCase{"HeaderLineNotFirst", "TTS,text to speech,A\nSource,Target,Type\n", {"TTS|text to speech||0|0"},
                 {"2: its type \u201cType\u201d" + kNotType}},
        OpenCase{"TextWithFourthField", "\"cat\",\"kitty\",\"a\",\"extra\"\n", {"cat|kitty||0|0"}, {}},
        OpenCase{"TwoFields", "\"cat\",\"kitty\",\"a\"\n\"dog\",\"puppy\"\n\"cow\",\"moo\",\"a\"\n",
                 {"cat|kitty||0|0", "cow|moo||0|0"}, {"2: it has 2" + kFieldCounts}},
        OpenCase{"FiveFields", "\"cat\",\"kitty\",\"a\",\"k8t\",\"x\"\n", {}, {"1: it has 5" + kFieldCounts}},
        OpenCase{"Source49Loads", "\"" + k49 + "\",\"word\",\"a\"\n", {k49 + "|word||0|0"}, {}},
        OpenCase{"Source50", "\"cat\",\"kitty\",\"a\"\n\"" + k50 + "\",\"word\",\"a\"\n", {"cat|kitty||0|0"},
                 {"2: its source \u201c" + k50 + "\u201d cannot be used: it has 50 characters or more"}},
        // Two bytes the engine reads as one two-byte symbol.
        OpenCase{"SourceTwoByteSymbol", "\"\xa9\xae\",\"kitty\",\"a\"\n", {},
                 {"1: its source \u201c\u00a9\u00ae\u201d cannot be used: \u201c\u00a9\u00ae\u201d reads as one "
                  "two-byte symbol, which a source cannot hold"}},
        OpenCase{"CommaInTarget", "\"cat\",\"kitty, cat\",\"a\"\n", {},
                 {"1: its target \u201ckitty, cat\u201d cannot be used: \u201c,\u201d cannot stand in a replacement "
                  "text, which holds letters, blanks, a hyphen between two letters, <\u2026> around letters to "
                  "spell out and [CI] at its end"}},
        OpenCase{"LongWordInTarget", "\"cat\",\"" + std::string(31, 'k') + "\",\"a\"\n", {},
                 {"1: its target \u201c" + std::string(31, 'k') + "\u201d cannot be used: the word \u201c" +
                  std::string(31, 'k') + "\u201d has more than 30 letters"}},
        OpenCase{"UnknownPhone", "\"cat\",\"K AE1 QQ\",\"p\",\"k8q\"\n", {},
                 {"1: its target \u201cK AE1 QQ\u201d cannot be used: \u201cQQ\u201d" + kNotPhone}},
        OpenCase{"CrLfBlankLinesNoFinalEnd", "\r\n\"cat\",\"kitty\",\"a\"\r\n\r\n\n\"dog\",\"puppy\",\"a\"",
                 {"cat|kitty||0|0", "dog|puppy||0|0"}, {}},
        OpenCase{"CrLineEnds", "\"cat\",\"kitty\",\"a\"\r\"dog\",\"puppy\",\"a\"\r",
                 {"cat|kitty||0|0", "dog|puppy||0|0"}, {}},
        OpenCase{"LineNumberCountsCrLfOnce", "\"cat\",\"kitty\",\"a\"\r\n\r\n\"dog\",\"dog\",\"z\"\r\n",
                 {"cat|kitty||0|0"}, {"3: its type \u201cz\u201d" + kNotType}},
        // The files are Windows-1252, the table UTF-8.
        OpenCase{"Windows1252Text", "\"caf\xe9\",\"coffee\",\"a\"\n\"\x80\",\"euro\",\"a\"\n",
                 {"caf\xc3\xa9|coffee||0|0", "\xe2\x82\xac|euro||0|0"}, {}},
        // A UTF-8 file, as the command-line clients take one, is read as the
        // text it holds; a character Windows-1252 has no form for is named.
        OpenCase{"Utf8Text", "\"caf\xc3\xa9\",\"coffee\",\"a\"\n\"\xe4\xb8\x80\",\"one\",\"a\"\n",
                 {"caf\xc3\xa9|coffee||0|0"},
                 {"2: it holds \u201c\u4e00\u201d (U+4E00), which Windows-1252 has no form for"}},
        OpenCase{"ByteOrderMark", "\xef\xbb\xbf\"cat\",\"kitty\",\"a\"\n", {"cat|kitty||0|0"}, {}},
        OpenCase{"ByteOrderMarkBeforeHeader", "\xef\xbb\xbfSource,Target,Type\n\"na\xc3\xafve\",\"N AY1 IY0 V\",\"p\"\n",
                 {"na\xc3\xafve|N AY1 IY0 V||1|0"}, {}},
        // Bytes Windows-1252 leaves undefined.
        OpenCase{"UndefinedBytes", "\"cat\",\"kitty\",\"a\"\n\"a\x81\",\"b\",\"a\"\n\"dog\",\"x\x9d\",\"a\"\n",
                 {"cat|kitty||0|0"},
                 {"2: it is not Windows-1252 text (the byte 0x81 at column 3)",
                  "3: it is not Windows-1252 text (the byte 0x9D at column 9)"}},
        OpenCase{"QuotesAndBlanks", " \"say \"\"hi\"\"\" , \"hello\" , \"a\"\n", {"say \"hi\"|hello||0|0"}, {}},
        OpenCase{"EmptyTypedForm", "\"cat\",\"K AE1 T\",\"p\",\"\"\n", {"cat|K AE1 T||1|0"}, {}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// A file the engines do not read at all opens nothing, and says why.
TEST(OpenFile, FilesThatAreNoDictionaryAreNamed) {
  struct Case {
    std::string file;
    std::string alert_end;
  };
  const Case cases[] = {
      {"\"cat\",\"kitty\"\n\"dog\",\"puppy\",\"a\"\n",
       " is not a user dictionary of comma-separated lines: its first line holds fewer than 3 fields (source, "
       "target, type)."},
      {"", " is empty: a user dictionary holds at least one entry."},
  };
  for (const Case& c : cases) {
    EditorHarness editor;
    const std::string path = editor.Open(c.file);
    EXPECT_EQ(editor.LastAlert(), path + c.alert_end);
    EXPECT_TRUE(editor.Rows().empty());
    EXPECT_TRUE(editor.ui.view.Enabled(Button::kOpen));
  }
}

TEST(OpenFile, MissingFileIsLoggedAndNothingOpens) {
  EditorHarness editor;
  const std::string path = editor.dir.File("data-common/userdict/none.csv");
  editor.ui.dialogs.open_choices.push_back(path);
  editor.controller.FileOpen();
  ASSERT_EQ(editor.ui.log.system.size(), 1u);
  EXPECT_EQ(editor.ui.log.system[0], " " + path + " File Open Error!!!");
  EXPECT_EQ(editor.LastAlert(), "Cannot open " + path + ": there is no such file.");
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
TEST(OpenFile, FailedLoadKeepsNoPartialTable) {
  EditorHarness editor;
  editor.engine.load_result = 3;
  editor.Open("\"cat\",\"kitty\",\"a\"\n");
  EXPECT_TRUE(editor.Rows().empty());
  editor.engine.load_result = 0;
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
        // A pronunciation without a typed form is written as the engines
        // read it, in three fields.
        SaveCase{"EmptyTypedFormInThreeFields", "\"cat\",\"K AE1 T\",\"p\",\"\"\n\"dog\",\"puppy\",\"a\"\n",
                 "\"cat\",\"K AE1 T\",\"p\"\n\"dog\",\"puppy\",\"a\"\n"},
        SaveCase{"PronInThreeFields", "\"dog\",\"D AO1 G\",\"p\"\n", "\"dog\",\"D AO1 G\",\"p\"\n"},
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
  EXPECT_EQ(editor.ui.dialogs.shown.back().text, "Delete the entry \u201ccat\u201d from the table?");
  EXPECT_EQ(editor.ui.dialogs.shown.back().yes, "Delete");
  EXPECT_EQ(editor.ui.dialogs.shown.back().no, "Keep");
  EXPECT_TRUE(editor.Rows().empty());
  EXPECT_TRUE(editor.controller.has_unsaved_edits());
  editor.controller.FileSave();
  EXPECT_EQ(editor.ui.dialogs.shown.back().text, "Save the table over " + path + "?");
  EXPECT_EQ(editor.ui.dialogs.shown.back().yes, "Save");
  EXPECT_EQ(qx::test::TempDir::Read(path), "");
  EXPECT_FALSE(editor.controller.has_unsaved_edits());
}

// A save that fails names the file and the system's reason, writes nothing
// and keeps the open file.
TEST(SaveFile, FailedSaveSaysWhyAndWritesNothing) {
  struct Case {
    const char* name;
    std::string path;  // below the test's folder unless absolute
    std::string reason;
  };
  const Case cases[] = {
      {"MissingFolder", "no/such/folder/dict.csv", "No such file or directory"},
      {"FolderIsAFile", "dict.csv/inner.csv", "Not a directory"},
      {"FullDevice", "/dev/full", "No space left on device"},
  };
  for (const Case& c : cases) {
    EditorHarness editor;
    const std::string open_path = editor.Open("\"cat\",\"kitty\",\"a\"\n");
    const std::string path = c.path[0] == '/' ? c.path : editor.dir.File("data-common/userdict/" + c.path);
    editor.ui.dialogs.save_choices.push_back(path);
    editor.controller.FileSaveAs();
    EXPECT_EQ(editor.LastAlert(), "Not saved: " + path + ": " + c.reason + ". The file is as it was.") << c.name;
    EXPECT_FALSE(editor.ui.dialogs.shown.back().question) << c.name;
    EXPECT_EQ(editor.controller.open_file(), open_path) << c.name;
    EXPECT_EQ(editor.ui.view.Text(Field::kFilePath), open_path) << c.name;
  }
}

// Lines left out at Open are still in the file: the table is not written
// over it (Save, or Close through the panel). Save As to another file says
// what it leaves out, and that file becomes the open file.
TEST(SaveFile, LinesLeftOutAtOpenBlockSavingOverTheFile) {
  EditorHarness editor;
  const std::string file = "\"cat\",\"kitty\",\"a\"\n\"dog\",\"puppy\"\n\"cow\",\"moo\",\"x\"\n";
  const std::string path = editor.Open(file);
  ASSERT_EQ(editor.controller.skipped_lines().size(), 2u);
  editor.AddThroughSheet("hen", "chicken");
  editor.controller.FileSave();
  EXPECT_EQ(editor.LastAlert(), "Not saved: lines 2 and 3 of " + path +
                                    " are not in the table and would be lost. Save As writes the table to "
                                    "another file.");
  EXPECT_EQ(qx::test::TempDir::Read(path), file);
  EXPECT_TRUE(editor.controller.has_unsaved_edits());

  editor.ui.dialogs.answers.push_back(Answer::kYes);
  editor.ui.dialogs.save_choices.push_back(path);
  editor.controller.FileClose();
  EXPECT_EQ(qx::test::TempDir::Read(path), file);
  EXPECT_TRUE(editor.ui.view.Enabled(Button::kSave));

  const std::string other = editor.dir.File("other.csv");
  for (Answer answer : {Answer::kNo, Answer::kYes}) {
    editor.ui.dialogs.answers.push_back(answer);
    editor.ui.dialogs.save_choices.push_back(other);
    editor.controller.FileSaveAs();
    const ShownAlert& question = editor.ui.dialogs.shown.back();
    EXPECT_EQ(question.text, "Lines 2 and 3 of dict.csv are not in the table and will not be in other.csv.");
    EXPECT_EQ(question.yes, "Save Without Them");
    EXPECT_EQ(FileExists(other), answer == Answer::kYes);
  }
  EXPECT_EQ(qx::test::TempDir::Read(other), "\"hen\",\"chicken\",\"a\"\n\"cat\",\"kitty\",\"a\"\n");
  EXPECT_EQ(editor.controller.open_file(), other);
  EXPECT_TRUE(editor.controller.skipped_lines().empty());
  EXPECT_FALSE(editor.controller.has_unsaved_edits());
}

// Save As makes the file written the open file: the next Save writes there,
// never over the file opened first (the language's default dictionary).
TEST(SaveFile, SaveAsSwitchesTheOpenFile) {
  EditorHarness editor;
  const std::string path = editor.Open("\"cat\",\"kitty\",\"a\"\n", "userdict_eng.csv");
  editor.AddThroughSheet("dog", "puppy");
  const std::string other = editor.dir.File("mine/other.csv");
  std::filesystem::create_directories(FolderOf(other));
  editor.ui.dialogs.save_choices.push_back(other);
  editor.controller.FileSaveAs();
  // The panel proposed the open file, in its folder.
  EXPECT_EQ(editor.ui.dialogs.panel_folder, editor.dir.path() + "/data-common/userdict");
  EXPECT_EQ(editor.ui.dialogs.panel_file, "userdict_eng.csv");
  EXPECT_EQ(qx::test::TempDir::Read(other), "\"dog\",\"puppy\",\"a\"\n\"cat\",\"kitty\",\"a\"\n");
  EXPECT_EQ(editor.ui.view.Text(Field::kFilePath), other);
  EXPECT_EQ(editor.controller.open_file(), other);
  EXPECT_FALSE(editor.controller.has_unsaved_edits());

  editor.AddThroughSheet("cow", "moo");
  editor.controller.FileSave();
  EXPECT_EQ(editor.ui.dialogs.shown.back().text, "Save the table over " + other + "?");
  EXPECT_EQ(qx::test::TempDir::Read(other),
            "\"cow\",\"moo\",\"a\"\n\"dog\",\"puppy\",\"a\"\n\"cat\",\"kitty\",\"a\"\n");
  EXPECT_EQ(qx::test::TempDir::Read(path), "\"cat\",\"kitty\",\"a\"\n");
  // The next panel starts where the open file now is.
  editor.controller.FileSaveAs();
  EXPECT_EQ(editor.ui.dialogs.panel_folder, FolderOf(other));
  EXPECT_EQ(editor.ui.dialogs.panel_file, "other.csv");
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
