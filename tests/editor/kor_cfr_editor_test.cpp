// The Korean and French editors on the shared controller: the Korean
// text-only dictionaries in CP949 (two fields per line, lines passed over one
// by one, the Korean limits in the messages, the engine stopped at Close),
// and the French pronunciation entries through the French keyboard's
// converter and the French engine's checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/cfr/cfr_editor.h"
#include "editor/kor/kor_editor.h"
#include "editor_fixture.h"

namespace qx::editor::test::kor_cfr_editor_test {
namespace {

// CP949 bytes of UTF-8 text.
std::string Cp949(std::string_view utf8) { return EncodeText(utf8, TextEncoding::kCp949).value(); }

std::string Repeat(std::string_view piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

std::string Line(std::string_view source, std::string_view target) {
  return "\"" + std::string(source) + "\",\"" + std::string(target) + "\"\n";
}

// Rows as "source|target" (UTF-8).
std::vector<std::string> TextRows(const FileController& controller) {
  std::vector<std::string> rows;
  for (size_t i = 0; i < controller.sources().size(); ++i) {
    rows.push_back(controller.sources()[i] + "|" + controller.targets()[i]);
  }
  return rows;
}

const std::string kValidLines = Line(Cp949("사과"), Cp949("능금")) + Line("KBS", Cp949("케이비에스"));

TEST(KoreanEditor, OpensTwoFieldCp949LinesAndSavesThemByteExact) {
  EditorHarness editor(KoreanEditor());
  const std::string path = editor.Open(kValidLines, "userdict_kor.csv");
  EXPECT_EQ(TextRows(editor.controller), (std::vector<std::string>{"사과|능금", "KBS|케이비에스"}));
  EXPECT_EQ(editor.LastAlert(), "");
  const std::vector<std::string> expected_log = {"QX_LOADTTS_KOR 0", "QX_CsvParser_IsCsv_KOR 1"};
  EXPECT_EQ(editor.ui.log.system, expected_log);
  EXPECT_EQ(editor.controller.CellValue(1, "target"), "케이비에스");
  EXPECT_EQ(editor.controller.CsvBytes(), kValidLines);
  editor.ui.dialogs.answers.push_back(Answer::kYes);
  editor.controller.FileSave();
  EXPECT_EQ(qx::test::TempDir::Read(path), kValidLines);
}

struct KoreanLineCase {
  const char* name;
  std::string line;  // between the two valid lines
};

class KoreanLineTest : public ::testing::TestWithParam<KoreanLineCase> {};

// No line stops a Korean load: each line that cannot be a row is passed over
// and the rows around it are kept.
TEST_P(KoreanLineTest, IsPassedOver) {
  const KoreanLineCase& c = GetParam();
  EditorHarness editor(KoreanEditor());
  editor.Open(Line(Cp949("사과"), Cp949("능금")) + c.line + Line("KBS", Cp949("케이비에스")));
  EXPECT_EQ(TextRows(editor.controller), (std::vector<std::string>{"사과|능금", "KBS|케이비에스"}));
  EXPECT_EQ(editor.LastAlert(), "");
  EXPECT_TRUE(editor.ui.view.Enabled(Button::kSave));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, KoreanLineTest,
    ::testing::Values(
        KoreanLineCase{"ThreeFields", "\"" + Cp949("배") + "\",\"" + Cp949("배") + "\",\"a\"\n"},
        KoreanLineCase{"OneField", "\"" + Cp949("배") + "\"\n"},
        KoreanLineCase{"Source497Bytes", Line(Repeat(Cp949("가"), 248) + "a", Cp949("나"))},
        KoreanLineCase{"Target497Bytes", Line(Cp949("가"), Repeat(Cp949("나"), 248) + "a")},
        KoreanLineCase{"TargetRefusedByTheCheck", Line(Cp949("가"), Cp949("가a"))}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// A line that is not CP949 text is left out too, but the user is told: the
// file cannot be saved over while it is left out.
TEST(KoreanEditor, ReportsLinesThatAreNotCp949) {
  EditorHarness editor(KoreanEditor());
  editor.Open(Line(Cp949("사과"), Cp949("능금")) + Line("\xff\xff", Cp949("나")) + Line("KBS", "\x80"));
  EXPECT_EQ(TextRows(editor.controller), (std::vector<std::string>{"사과|능금"}));
  EXPECT_EQ(editor.LastAlert(), std::string(message::kUnreadableLead) + "CP949" +
                                    std::string(message::kUnreadableMiddle) + "2, 3" +
                                    std::string(message::kUnreadableEnd));
  EXPECT_TRUE(editor.ui.view.Enabled(Button::kSave));
}

TEST(KoreanEditor, KeepsTheTargetAsTheCheckLeavesIt) {
  EditorHarness editor(KoreanEditor());
  editor.Open(Line(Cp949("가"), Cp949("  가   나?")));
  EXPECT_EQ(TextRows(editor.controller), (std::vector<std::string>{"가|가 나."}));
}

struct KoreanOkCase {
  const char* name;
  std::string source;  // UTF-8, as typed
  std::string target;
  std::string alert;   // "" when the entry is stored
  std::string title;
  std::string row;     // the first row afterwards
};

class KoreanOkTest : public ::testing::TestWithParam<KoreanOkCase> {};

TEST_P(KoreanOkTest, ChecksAndStores) {
  const KoreanOkCase& c = GetParam();
  EditorHarness editor(KoreanEditor());
  editor.Open(kValidLines);
  editor.AddThroughSheet(c.source, c.target);
  EXPECT_EQ(editor.LastAlert(), c.alert);
  if (!c.alert.empty()) {
    EXPECT_EQ(editor.ui.dialogs.shown.back().title, c.title);
    EXPECT_TRUE(editor.ui.view.sheet_open);
    EXPECT_EQ(editor.controller.RowCount(), 2);
  } else {
    EXPECT_FALSE(editor.ui.view.sheet_open);
    EXPECT_EQ(TextRows(editor.controller).front(), c.row);
  }
}

const std::string kFull = "Korean User Dictionary Editor";
const std::string kShort = "Korean Dictionary Editor";

INSTANTIATE_TEST_SUITE_P(
    Entries, KoreanOkTest,
    ::testing::Values(
        KoreanOkCase{"Stored", "배", "배나무", "", "", "배|배나무"},
        KoreanOkCase{"CheckedForm", "배", "배 나무?", "", "", "배|배 나무."},
        KoreanOkCase{"EmptySource", "", "배", std::string(message::kInsertSource), kFull, ""},
        KoreanOkCase{"EmptyTarget", "배", "", std::string(message::kInsertTarget), kFull, ""},
        KoreanOkCase{"Source496Bytes", Repeat("가", 248), "나", "", "", Repeat("가", 248) + "|나"},
        KoreanOkCase{"Source497Bytes", Repeat("가", 248) + "a", "나", "Source word length should be less 497byte",
                     kFull, ""},
        // Words of at most 14 syllables, so that only the length is at stake.
        KoreanOkCase{"Target496Bytes", "가", Repeat("가나다라마바사아자차카타파 ", 17) + "하가나다라",
                     "", "", "가|" + Repeat("가나다라마바사아자차카타파 ", 17) + "하가나다라"},
        KoreanOkCase{"Target498Bytes", "가", Repeat("가", 249), "Target word length should be less 497byte",
                     kShort, ""},
        KoreanOkCase{"TargetRefused", "가", "가a", std::string(message::kTargetInvalid), kFull, ""},
        KoreanOkCase{"NoCp949Form", "가", "\xe0\xb8\x81", std::string(message::kTextEncoding), kFull, ""},
        KoreanOkCase{"SameSource", "사과", "배", std::string(message::kSameWord), kFull, ""},
        // Letter case counts in Korean sources.
        KoreanOkCase{"OtherCaseOfSource", "kbs", "배", "", "", "kbs|배"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(KoreanEditor, ModifyReplacesTheTargetOnly) {
  EditorHarness editor(KoreanEditor());
  editor.Open(kValidLines);
  editor.Select(1);
  editor.controller.ModifyWord();
  EXPECT_FALSE(editor.ui.view.field_enabled[HeadlessView::Index(Field::kSourceModify)]);
  EXPECT_EQ(editor.ui.view.Text(Field::kTargetModify), "케이비에스");
  editor.ui.view.SetText(Field::kTargetModify, "한국방송");
  editor.controller.ModifyOk();
  EXPECT_EQ(TextRows(editor.controller), (std::vector<std::string>{"사과|능금", "KBS|한국방송"}));
  EXPECT_EQ(editor.controller.CsvBytes(), Line(Cp949("사과"), Cp949("능금")) + Line("KBS", Cp949("한국방송")));
}

TEST(KoreanEditor, ReadWhileModifyingSpeaksTheSheetTargetAndKeepsTheRow) {
  EditorHarness editor(KoreanEditor());
  editor.Open(kValidLines);
  editor.Select(1);
  editor.controller.ModifyWord();
  editor.ui.view.SetText(Field::kTargetModify, "한국 방송");
  editor.ui.log.system.clear();
  editor.controller.ModifyRead();
  EXPECT_EQ(editor.ui.log.system, std::vector<std::string>{"QX_CheckUserDict_Target_KOR ret : 1"});
  ASSERT_EQ(editor.engine.spoken, std::vector<std::string>{"KBS"});
  EXPECT_EQ(editor.engine.slot_dictionary, Line(Cp949("사과"), Cp949("능금")) + Line("KBS", Cp949("한국 방송")));
  EXPECT_EQ(editor.ui.sound.plays, 1);
  EXPECT_EQ(TextRows(editor.controller), (std::vector<std::string>{"사과|능금", "KBS|케이비에스"}));
}

TEST(KoreanEditor, ReadInTheSheetRefusesWhatTheCheckRefuses) {
  struct Case {
    const char* target;
    std::string alert;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"가a", std::string(message::kTargetInvalid), {"QX_CheckUserDict_Target_KOR ret : -5"}},
      {"\xe0\xb8\x81", std::string(message::kTextEncoding), {}},
  };
  for (const Case& c : cases) {
    EditorHarness editor(KoreanEditor());
    editor.Open(kValidLines);
    editor.controller.AddWord();
    editor.ui.view.SetText(Field::kSourceModify, "가");
    editor.ui.view.SetText(Field::kTargetModify, c.target);
    editor.ui.log.system.clear();
    editor.controller.ModifyRead();
    EXPECT_EQ(editor.LastAlert(), c.alert) << c.target;
    EXPECT_EQ(editor.ui.log.system, c.log) << c.target;
    EXPECT_TRUE(editor.engine.spoken.empty()) << c.target;
    EXPECT_EQ(editor.controller.RowCount(), 2) << c.target;
  }
}

TEST(KoreanEditor, ReadWhileAddingSpeaksTheSourceInCp949) {
  EditorHarness editor(KoreanEditor());
  editor.Open(kValidLines);
  editor.controller.AddWord();
  editor.ui.view.SetText(Field::kSourceModify, "배");
  editor.ui.view.SetText(Field::kTargetModify, "배나무");
  editor.controller.ModifyRead();
  ASSERT_EQ(editor.engine.spoken, std::vector<std::string>{Cp949("배")});
  EXPECT_EQ(editor.engine.slot_dictionary, kValidLines + Line(Cp949("배"), Cp949("배나무")));
  EXPECT_EQ(editor.controller.RowCount(), 2);
}

TEST(KoreanEditor, CloseStopsTheEngineAndOpenStartsItAgain) {
  EditorHarness editor(KoreanEditor());
  editor.Open(kValidLines);
  EXPECT_EQ(editor.engine.loads, 1);
  editor.ui.dialogs.answers.push_back(Answer::kNo);
  editor.controller.FileClose();
  EXPECT_EQ(editor.engine.unloads, 1);
  EXPECT_EQ(editor.controller.RowCount(), 0);
  editor.Open(kValidLines);
  EXPECT_EQ(editor.engine.loads, 2);
  EXPECT_EQ(editor.controller.RowCount(), 2);
}

// The English limits give the English editors' messages unchanged.
TEST(LengthMessages, SayTheLimitInForce) {
  EditorHarness editor;
  editor.Open("\"cat\",\"kitty\",\"a\"\n");
  editor.AddThroughSheet(std::string(50, 'c'), "kitty");
  EXPECT_EQ(editor.LastAlert(), "Source word length should be less 50byte");
  editor.controller.ModifyCancel();
  editor.AddThroughSheet("dog", std::string(65, 'k'));
  EXPECT_EQ(editor.LastAlert(), "Target word length should be less 65byte");
}

// The French editor: the rows of its pronunciation entries come from the
// French keyboard's converter and pass the French engine's checks.
struct FrenchCase {
  const char* name;
  std::string typed;   // in the pronunciation font
  std::string alert;   // "" when stored
  std::string row;     // "source|target|typed|type|case" of the first row
};

class FrenchTest : public ::testing::TestWithParam<FrenchCase> {};

TEST_P(FrenchTest, PronunciationEntries) {
  const FrenchCase& c = GetParam();
  EditorHarness editor(FrenchEditor());
  editor.Open("\"chat\",\"minou\",\"a\"\n", "userdict_cfr.csv");
  ASSERT_EQ(editor.controller.RowCount(), 1);
  editor.AddThroughSheet("monde", c.typed, true);
  EXPECT_EQ(editor.LastAlert(), c.alert);
  if (c.alert.empty()) {
    EXPECT_EQ(editor.Rows().front(), c.row);
    EXPECT_EQ(editor.controller.CellValue(0, "target"), "<PRON>");
  } else {
    EXPECT_EQ(editor.controller.RowCount(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FrenchTest,
    ::testing::Values(FrenchCase{"Word", "m\u00A5\u00C9de", "", "monde|M ON1 D E0|m\u00A5\u00C9de|1|0"},
                      FrenchCase{"TwoWords", "a b", "", "monde|A0 # B|a b|1|0"},
                      // The typed form goes into the Windows-1252 file (the
                      // converter takes any Windows-1252 text).
                      FrenchCase{"NotWindows1252", "\u4E00", std::string(message::kTextEncoding), ""},
                      // A stress mark alone gives a phone string the engine's
                      // check refuses.
                      FrenchCase{"RefusedByTheEngine", "\u00A5", std::string(message::kTargetInvalid), ""}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The French file is Windows-1252, the window UTF-8.
TEST(FrenchEditor, OpensSavesAndLogsTheBareLoadResult) {
  EditorHarness editor(FrenchEditor());
  const std::string file = "\"chat\",\"minou\",\"a\"\n\"monde\",\"M ON1 D E0\",\"p\",\"m\xA5\xC9" "de\"\n";
  editor.Open(file, "userdict_cfr.csv");
  EXPECT_EQ(editor.Rows(), (std::vector<std::string>{"chat|minou||0|0", "monde|M ON1 D E0|m\u00A5\u00C9de|1|0"}));
  EXPECT_EQ(editor.ui.log.system, std::vector<std::string>{"0"});
  EXPECT_EQ(editor.controller.CsvBytes(), file);
  EXPECT_EQ(editor.ui.dialogs.panel_file, "userdict_cfr.csv");
}

}  // namespace
}  // namespace qx::editor::test::kor_cfr_editor_test
