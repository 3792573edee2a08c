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

// The fields go between the quotes as given, with no quote inside them doubled, so callers pass
// text without quotes. The bytes are not converted either: a CP949 file needs each Hangul field
// wrapped in Cp949() first, and a UTF-8 file takes plain literals.
std::string Line(std::string_view source, std::string_view target) {
  return "\"" + std::string(source) + "\",\"" + std::string(target) + "\"\n";
}

// Rows as "source|target" (UTF-8).
std::vector<std::string> TextRows(const FileController& controller) {
  std::vector<std::string> rows;
  // One index walks both lists, which relies on sources() and targets() being parallel, with as
  // many targets as sources.
  for (size_t i = 0; i < controller.sources().size(); ++i) {
    rows.push_back(controller.sources()[i] + "|" + controller.targets()[i]);
  }
  return rows;
}

// The two rows many Korean tests start from, one with a Hangul source and one with a Latin source.
// They are in the bytes Save is expected to write, so tests compare CsvBytes() with this constant
// directly; changing a row here also means changing the UTF-8 rows written out in those tests.
const std::string kValidLines = Line(Cp949("사과"), Cp949("능금")) + Line("KBS", Cp949("케이비에스"));

TEST(KoreanEditor, OpensTwoFieldCp949LinesAndSavesThemByteExact) {
  EditorHarness editor(KoreanEditor());
  const std::string path = editor.Open(kValidLines, "userdict_kor.csv");
  EXPECT_EQ(TextRows(editor.controller), (std::vector<std::string>{"사과|능금", "KBS|케이비에스"}));
  EXPECT_EQ(editor.LastAlert(), "");
  // The log is compared whole, so one more or one fewer system line at Open fails the test: the
  // engine's load result comes first, then the verdict on the CSV.
  const std::vector<std::string> expected_log = {"QX_LOADTTS_KOR 0", "QX_CsvParser_IsCsv_KOR 1"};
  EXPECT_EQ(editor.ui.log.system, expected_log);
  EXPECT_EQ(editor.controller.CellValue(1, "target"), "케이비에스");
  EXPECT_EQ(editor.controller.CsvBytes(), kValidLines);
  // Dialog answers are queued ahead, because FileSave runs to its end inside the call and nothing
  // can answer it midway.
  editor.ui.dialogs.answers.push_back(Answer::kYes);
  editor.controller.FileSave();
  // CsvBytes() above shows only what the controller would write; reading the path back shows what
  // reached the disk.
  EXPECT_EQ(qx::test::TempDir::Read(path), kValidLines);
}

struct KoreanLineCase {
  // Becomes the end of the test's name through the lambda at the instantiation, so it must be
  // unique in the suite and hold only characters GoogleTest accepts there, with no spaces or
  // hyphens.
  const char* name;
  std::string line;    // between the two valid lines
  std::string reason;  // why line 2 is not in the table
};

class KoreanLineTest : public ::testing::TestWithParam<KoreanLineCase> {};

// No line stops a Korean load: each line that cannot be a row is named with
// its reason, and the rows around it are kept.
TEST_P(KoreanLineTest, IsNamed) {
  const KoreanLineCase& c = GetParam();
  EditorHarness editor(KoreanEditor());
  const std::string path = editor.Open(Line(Cp949("사과"), Cp949("능금")) + c.line + Line("KBS", Cp949("케이비에스")));
  EXPECT_EQ(TextRows(editor.controller), (std::vector<std::string>{"사과|능금", "KBS|케이비에스"}));
  // The alert is matched whole: the count, the file name that Open uses by default, the line
  // number with the reason, and the closing advice. The reasons are UTF-8 although the file is
  // CP949, so a target quoted in one has been decoded.
  EXPECT_EQ(editor.LastAlert(), "1 line of dict.csv is not in the table:\nline 2: " + c.reason +
                                    "\nThe file is not saved over while it is left out; Save As writes the "
                                    "table to another file.");
  // Save stays enabled with a line left out; it is the alert's text that says the file is not
  // saved over.
  EXPECT_TRUE(editor.ui.view.Enabled(Button::kSave));
}

// The length cases sit one byte past the limit: 248 syllables at two bytes each make 496, and the
// Latin "a" makes 497. In WordNotHangul the space splits the target into two words, and only the
// second, which starts with "a", is at fault, so the reason names that word and not the whole
// target.
INSTANTIATE_TEST_SUITE_P(
    Lines, KoreanLineTest,
    ::testing::Values(
        KoreanLineCase{"ThreeFields", "\"" + Cp949("배") + "\",\"" + Cp949("배") + "\",\"a\"\n",
                       "it has 3 fields; an entry has 2, source and target"},
        KoreanLineCase{"OneField", "\"" + Cp949("배") + "\"\n", "it has 1 field; an entry has 2, source and target"},
        KoreanLineCase{"Source497Bytes", Line(Repeat(Cp949("가"), 248) + "a", Cp949("나")),
                       "its source is 497 bytes long; a source has at most 496"},
        KoreanLineCase{"Target497Bytes", Line(Cp949("가"), Repeat(Cp949("나"), 248) + "a"),
                       "its target \u201c" + Repeat("나", 248) + "a\u201d cannot be used: it is 497 bytes long or "
                       "longer"},
        KoreanLineCase{"TargetRefusedByTheCheck", Line(Cp949("가"), Cp949("가a")),
                       "its target \u201c가a\u201d cannot be used: \u201ca\u201d cannot stand in a Korean target, "
                       "which holds Hangul words with , . ? ! # or _ only at a word's end"},
        KoreanLineCase{"WordNotHangul", Line(Cp949("가"), Cp949("가 a가")),
                       "its target \u201c가 a가\u201d cannot be used: the word \u201ca가\u201d does not begin with "
                       "a Hangul syllable"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// A line that is not CP949 text is named with the bytes that are not.
TEST(KoreanEditor, NamesLinesThatAreNotCp949) {
  EditorHarness editor(KoreanEditor());
  editor.Open(Line(Cp949("사과"), Cp949("능금")) + Line("\xff\xff", Cp949("나")) + Line("KBS", "\x80"));
  EXPECT_EQ(TextRows(editor.controller), (std::vector<std::string>{"사과|능금"}));
  ASSERT_EQ(editor.controller.skipped_lines().size(), 2u);
  // Columns count bytes from 1 and include the quotes. The opening quote is column 1, so the first
  // 0xFF is at column 2. In the KBS line, the quoted source takes columns 1 to 5, the comma 6 and
  // the next quote 7, which puts 0x80 at column 8.
  EXPECT_EQ(editor.controller.skipped_lines()[0].reason, "it is not CP949 text (the byte 0xFF at column 2)");
  EXPECT_EQ(editor.controller.skipped_lines()[1].reason, "it is not CP949 text (the byte 0x80 at column 8)");
  EXPECT_TRUE(editor.ui.view.Enabled(Button::kSave));
}

// A UTF-8 file, as the command-line client takes one, is read as the text it
// holds, after its byte-order mark; a character CP949 has no form for is
// named, and Save writes CP949.
TEST(KoreanEditor, ReadsAUtf8FileAsItsText) {
  EditorHarness editor(KoreanEditor());
  // The mark is three bytes before the first quote; if it were kept as text, the first source
  // would not come out as plain 사과 below. The middle line fails only for its é, since the rest of
  // it has a CP949 form.
  editor.Open("\xEF\xBB\xBF" + Line("사과", "능금") + Line("caf\u00e9", "카페") + Line("KBS", "케이비에스"));
  EXPECT_EQ(TextRows(editor.controller), (std::vector<std::string>{"사과|능금", "KBS|케이비에스"}));
  ASSERT_EQ(editor.controller.skipped_lines().size(), 1u);
  EXPECT_EQ(editor.controller.skipped_lines()[0].reason, "it holds \u201c\u00e9\u201d (U+00E9), which CP949 has no form for");
  // With the é line gone, the two rows left are those of kValidLines, so the UTF-8 input must come
  // out as exactly those CP949 bytes.
  EXPECT_EQ(editor.controller.CsvBytes(), kValidLines);
}

TEST(KoreanEditor, KeepsTheTargetAsTheCheckLeavesIt) {
  EditorHarness editor(KoreanEditor());
  editor.Open(Line(Cp949("가"), Cp949("  가   나?")));
  // The check rewrites as well as judges: the leading spaces go, the three spaces between the
  // words become one, and the question mark becomes a full stop. The table holds that rewritten
  // form, not the file's.
  EXPECT_EQ(TextRows(editor.controller), (std::vector<std::string>{"가|가 나."}));
}

// The alert field picks the branch of the test: title is compared only when an alert is expected,
// and row only when the entry is stored, so the other one is left empty in each case.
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
  // LastAlert() is empty when nothing was shown, so this one comparison covers both the stored and
  // the refused cases.
  EXPECT_EQ(editor.LastAlert(), c.alert);
  if (!c.alert.empty()) {
    EXPECT_EQ(editor.ui.dialogs.shown.back().title, c.title);
    EXPECT_TRUE(editor.ui.view.sheet_open);
    // A refused entry leaves the sheet open and the table with just the two rows it was opened
    // with.
    EXPECT_EQ(editor.controller.RowCount(), 2);
  } else {
    EXPECT_FALSE(editor.ui.view.sheet_open);
    // A stored entry is expected at the front of the table, ahead of the rows from the file.
    EXPECT_EQ(TextRows(editor.controller).front(), c.row);
  }
}

const std::string kFull = "Korean User Dictionary Editor";
// Among the entry cases, only the over-long target is expected under this shorter title; the other
// refusals use kFull.
const std::string kShort = "Korean Dictionary Editor";

// The tail of the alert for a character that may not stand in a target. It has no final full stop,
// so each alert built from it adds its own.
const std::string kKoreanMarks =
    "cannot stand in a Korean target, which holds Hangul words with , . ? ! # or _ only at a word's end";

// The lengths are of the CP949 form, not the UTF-8 typed: 248 syllables take 496 bytes and pass as
// a source, one Latin letter more makes 497 and fails, and a target of 249 syllables takes 498.
// CheckedForm shows that a typed target is stored as the check rewrites it, with "?" turned into a
// full stop.
INSTANTIATE_TEST_SUITE_P(
    Entries, KoreanOkTest,
    ::testing::Values(
        KoreanOkCase{"Stored", "배", "배나무", "", "", "배|배나무"},
        KoreanOkCase{"CheckedForm", "배", "배 나무?", "", "", "배|배 나무."},
        KoreanOkCase{"EmptySource", "", "배", std::string(message::kInsertSource), kFull, ""},
        KoreanOkCase{"EmptyTarget", "배", "", std::string(message::kInsertTarget), kFull, ""},
        KoreanOkCase{"Source496Bytes", Repeat("가", 248), "나", "", "", Repeat("가", 248) + "|나"},
        KoreanOkCase{"Source497Bytes", Repeat("가", 248) + "a", "나",
                     "The source is too long: it takes 497 bytes in CP949, and a source takes at most 496 (two "
                     "bytes a Hangul syllable, one a Latin letter, digit or sign).",
                     kFull, ""},
        // Words of at most 14 syllables, so that only the length is at stake.
        KoreanOkCase{"Target496Bytes", "가", Repeat("가나다라마바사아자차카타파 ", 17) + "하가나다라",
                     "", "", "가|" + Repeat("가나다라마바사아자차카타파 ", 17) + "하가나다라"},
        KoreanOkCase{"Target498Bytes", "가", Repeat("가", 249),
                     "The target is too long: it takes 498 bytes in CP949, and a target takes at most 496 (two "
                     "bytes a Hangul syllable, one a Latin letter, digit or sign).",
                     kShort, ""},
        KoreanOkCase{"TargetRefused", "가", "가a",
                     "The target \u201c가a\u201d cannot be used: \u201ca\u201d " + kKoreanMarks + ".", kFull, ""},
        KoreanOkCase{"MarkInsideAWord", "가", "가,나",
                     "The target \u201c가,나\u201d cannot be used: , . ? ! # or _ stands inside a word: they may "
                     "only end one.",
                     kFull, ""},
        KoreanOkCase{"NoCp949Form", "가", "\xe0\xb8\x81",
                     "The target holds \u201c\xe0\xb8\x81\u201d (U+0E01), which CP949, the encoding of the "
                     "dictionary file, has no form for.",
                     kFull, ""},
        KoreanOkCase{"SameSource", "사과", "배",
                     "The table has an entry for \u201c사과\u201d already: modify that one instead.", kFull, ""},
        // Letter case counts in Korean sources.
        KoreanOkCase{"OtherCaseOfSource", "kbs", "배", "", "", "kbs|배"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(KoreanEditor, ModifyReplacesTheTargetOnly) {
  EditorHarness editor(KoreanEditor());
  editor.Open(kValidLines);
  editor.Select(1);
  editor.controller.ModifyWord();
  // The source cannot be edited while modifying, so ModifyOk can change only the target of the
  // selected row.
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
  // Clears the lines logged by Open, so that the comparison below sees only what ModifyRead adds.
  editor.ui.log.system.clear();
  editor.controller.ModifyRead();
  EXPECT_EQ(editor.ui.log.system, std::vector<std::string>{"QX_CheckUserDict_Target_KOR ret : 1"});
  ASSERT_EQ(editor.engine.spoken, std::vector<std::string>{"KBS"});
  // The engine is given the source to speak, not the target. The sheet's target is heard because
  // the dictionary in the reading slot already maps KBS to it, while the table still holds the old
  // target, as the last check shows.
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
  // The logs show how far each target gets. The first reaches the engine's check, which returns
  // -5. The second has no CP949 form and is refused before the check is called, so nothing is
  // logged.
  const Case cases[] = {
      {"가a", "The target \u201c가a\u201d cannot be used: \u201ca\u201d " + kKoreanMarks + ".",
       {"QX_CheckUserDict_Target_KOR ret : -5"}},
      {"\xe0\xb8\x81",
       "The target holds \u201c\xe0\xb8\x81\u201d (U+0E01), which CP949, the encoding of the dictionary file, has no "
       "form for.",
       {}},
  };
  for (const Case& c : cases) {
    // A new editor for each case keeps the alerts, the log and the spoken words of one case out of
    // the next.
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
  // The entry not yet added comes after the lines of the table in the dictionary the engine reads,
  // and the table itself stays at two rows.
  EXPECT_EQ(editor.engine.slot_dictionary, kValidLines + Line(Cp949("배"), Cp949("배나무")));
  EXPECT_EQ(editor.controller.RowCount(), 2);
}

TEST(KoreanEditor, CloseStopsTheEngineAndOpenStartsItAgain) {
  EditorHarness editor(KoreanEditor());
  editor.Open(kValidLines);
  EXPECT_EQ(editor.engine.loads, 1);
  // Queued before FileClose for the question it may put; the test goes on to expect an emptied
  // table and one unload.
  editor.ui.dialogs.answers.push_back(Answer::kNo);
  editor.controller.FileClose();
  EXPECT_EQ(editor.engine.unloads, 1);
  EXPECT_EQ(editor.controller.RowCount(), 0);
  editor.Open(kValidLines);
  // The counter runs over the editor's whole life, so 2 means that the second Open loaded the
  // engine once more after the unload.
  EXPECT_EQ(editor.engine.loads, 2);
  EXPECT_EQ(editor.controller.RowCount(), 2);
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
  // The last argument enters the target as a pronunciation instead of a word, which is why the
  // stored rows below have type 1.
  editor.AddThroughSheet("monde", c.typed, true);
  EXPECT_EQ(editor.LastAlert(), c.alert);
  if (c.alert.empty()) {
    EXPECT_EQ(editor.Rows().front(), c.row);
    // The table's target column shows this marker for a pronunciation entry; the phones themselves
    // are in the row compared above.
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
                      FrenchCase{"NotWindows1252", "\u4E00",
                                 "The pronunciation cannot be read: \u201c\u4E00\u201d (U+4E00) is not a symbol of "
                                 "the phonetic keyboard.",
                                 ""},
                      // A stress mark alone gives no phone.
                      FrenchCase{"NoPhone", "\u00A5", "The pronunciation gives no phone: type at least one sound.",
                                 ""},
                      // A secondary stress the French phones do not have.
                      FrenchCase{"RefusedByTheEngine", "p\u00A6a",
                                 "The pronunciation gives the phones \u201cP A2\u201d, which the engine refuses: "
                                 "\u201cA2\u201d is not a phone of the engine (phones are written as AA1 or K, with "
                                 "# between words).",
                                 ""}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The French file is Windows-1252, the window UTF-8.
TEST(FrenchEditor, OpensSavesAndLogsTheBareLoadResult) {
  EditorHarness editor(FrenchEditor());
  const std::string file = "\"chat\",\"minou\",\"a\"\n\"monde\",\"M ON1 D E0\",\"p\",\"m\xA5\xC9" "de\"\n";
  editor.Open(file, "userdict_cfr.csv");
  EXPECT_EQ(editor.Rows(), (std::vector<std::string>{"chat|minou||0|0", "monde|M ON1 D E0|m\u00A5\u00C9de|1|0"}));
  // The French log holds the bare number, without the function name that the Korean editor puts
  // before its load result, and no line for a CSV check.
  EXPECT_EQ(editor.ui.log.system, std::vector<std::string>{"0"});
  EXPECT_EQ(editor.controller.CsvBytes(), file);
  EXPECT_EQ(editor.ui.dialogs.panel_file, "userdict_cfr.csv");
}

}  // namespace
}  // namespace qx::editor::test::kor_cfr_editor_test
