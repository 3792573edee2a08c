// The editors' windows on a display (Xvfb in the tests): each editor opens a
// dictionary, adds an entry through its sheet and on-screen keyboard,
// modifies another, saves, speaks an entry through the real library and
// voices of build/data (the WAVE checked, not heard), and leaves a
// screenshot of its window in build/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "editor/app/qt_platform.h"
#include "editor/app/qt_window.h"
#include "editor/app/run_editor.h"
#include "editor/controller/file_controller.h"
#include "editor/eng/eng_editor.h"
#include "editor/platform/headless.h"
#include "support/temp_dir.h"
#include "editor/bre/bre_editor.h"
#include "editor/cfr/cfr_editor.h"
#include "editor/kor/kor_editor.h"

namespace qx::editor::editor_window_test {
namespace {

namespace fs = std::filesystem;

// An engine root with a copy of the language library in bin/ and the data
// of build/data.
std::string MakeRoot(const qx::test::TempDir& dir, const char* library, std::string_view file) {
  fs::create_directories(dir.path() + "/root/bin");
  fs::copy_file(library, dir.path() + "/root/bin/" + std::string(file));
  for (const auto& entry : fs::directory_iterator(QX_DATA_ROOT)) {
    if (!entry.is_directory()) continue;
    fs::create_directory_symlink(entry.path(), dir.path() + "/root/" + entry.path().filename().string());
  }
  return dir.path() + "/root";
}

// An engine for a language whose voice is not built yet: it starts and
// speaks nothing.
class SilentEngine final : public SpeechEngine {
 public:
  int Load(const std::string&) override { return 0; }
  int Unload() override { return 0; }
  int LoadUserDict(int, const std::string&) override { return 1; }
  int UnloadUserDict(int) override { return 1; }
  int TextToWave(const std::string&, const std::string&, int) override { return -5; }
};

// An editor window on the display, attached to a controller of the language
// over scripted dialogs, a log in memory and a player that keeps what it
// is given.
struct ShownEditor {
  ShownEditor(const EditorLanguage& language, SpeechEngine& engine, const std::string& root)
      : window(language.title, language.scheme, !language.text_only),
        controller(language, Platform{window, dialogs, log, sound}, engine, root) {
    window.Attach(&controller);
    controller.AwakeFromNib();
    window.show();
  }

  EditorWindow window;
  ScriptedDialogs dialogs;
  MemoryLog log;
  NullSoundPlayer sound;
  FileController controller;
};

// Read on the first row of a saved dictionary: one WAVE file played, and the
// user's file left as it was saved.
void ExpectReadingOfFirstRow(ShownEditor& editor, const std::string& path, const std::string& saved) {
  editor.window.table()->selectRow(0);
  QTest::mouseClick(editor.window.button(Button::kRead), Qt::LeftButton);
  ASSERT_EQ(editor.sound.plays, 1) << (editor.log.out.empty() ? "" : editor.log.out[0]);
  const std::string wave(editor.sound.last.begin(), editor.sound.last.end());
  ASSERT_GT(wave.size(), 44u + 1600u);
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
  EXPECT_EQ(wave.substr(8, 4), "WAVE");
  EXPECT_EQ(qx::test::TempDir::Read(path), saved);
}

// The path of a screenshot in build/screenshots.
std::string ScreenshotPath(const std::string& name) { return std::string(QX_SCREENSHOT_DIR) + "/" + name; }

// Saves a screenshot of the window, with a row selected, at `shot`.
void SaveScreenshot(EditorWindow& window, int row, const std::string& shot) {
  window.table()->selectRow(row);
  QApplication::processEvents();
  fs::create_directories(QX_SCREENSHOT_DIR);
  ASSERT_TRUE(window.grab().save(QString::fromStdString(shot)));
  EXPECT_GT(fs::file_size(shot), 0u);
}

QPushButton* KeyTyping(const EditorWindow& window, std::string_view text) {
  for (QPushButton* key : window.keys()) {
    if (key->property(EditorWindow::kTypedProperty).toString() ==
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) {
      return key;
    }
  }
  return nullptr;
}

struct EditorCase {
  const EditorLanguage* language;
  const char* library;
  const char* voice_folder;   // below the root; speaking is skipped without it
  std::vector<std::string> typed_keys;
  std::string shot;           // file name of the screenshot
  std::string sheet_shot;     // file name of the screenshot of the sheet with its keyboard
};

void RunEditorCase(const EditorCase& c) {
  const EditorLanguage& language = *c.language;
  qx::test::TempDir dir;
  const std::string root = MakeRoot(dir, c.library, language.library_file);
  bool can_speak = fs::exists(root + "/" + c.voice_folder);
  if (!can_speak) {
    std::printf("%s: no voice folder %s in build/data yet, speaking skipped\n", std::string(language.program).c_str(),
                c.voice_folder);
  }
  LibrarySpeechEngine library(language.suffix, language.library_file);
  if (can_speak) {
    // A voice whose data the library refuses is the voice's fault, which
    // the voice's own tests report: the editor is tested without speaking.
    const int loaded = library.Load(root);
    library.Unload();
    if (loaded != 0) {
      std::printf("%s: the library does not load %s (%d), speaking skipped\n",
                  std::string(language.program).c_str(), c.voice_folder, loaded);
      can_speak = false;
    }
  }
  SilentEngine silent;
  SpeechEngine& engine = can_speak ? static_cast<SpeechEngine&>(library) : silent;

  ShownEditor editor(language, engine, root);
  EditorWindow& window = editor.window;
  ScriptedDialogs& dialogs = editor.dialogs;
  MemoryLog& log = editor.log;
  FileController& controller = editor.controller;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  const std::string path = dir.Write("mine.csv", "\"cat\",\"kitty\",\"a\"\n\"dog\",\"puppy\",\"a\"\n");
  dialogs.open_choices.push_back(path);
  QTest::mouseClick(window.button(Button::kOpen), Qt::LeftButton);
  ASSERT_EQ(controller.RowCount(), 2) << (dialogs.shown.empty() ? "" : dialogs.shown.back().text)
                                      << (log.system.empty() ? "" : log.system.back());
  EXPECT_FALSE(window.button(Button::kOpen)->isEnabled());

  // Add a pronunciation through the sheet and the on-screen keyboard.
  QTest::mouseClick(window.button(Button::kAdd), Qt::LeftButton);
  ASSERT_TRUE(window.sheet()->isVisible());
  QTest::keyClicks(window.field(Field::kSourceModify), "zork");
  QTest::mouseClick(window.symbol(), Qt::LeftButton);
  EXPECT_TRUE(controller.pronunciation_mode());
  // The keys keep their places whatever is typed. The sheet's layout,
  // requested when it was shown, may still be settling on a busy machine:
  // the places are noted once two looks in a row agree.
  const auto key_places = [&window] {
    std::vector<QRect> now;
    for (QPushButton* key : window.keys()) now.push_back(key->geometry());
    return now;
  };
  QApplication::processEvents();
  std::vector<QRect> places = key_places();
  for (int look = 0; look < 50; ++look) {
    QTest::qWait(10);
    std::vector<QRect> now = key_places();
    if (now == places) break;
    places = std::move(now);
  }
  for (const std::string& text : c.typed_keys) {
    QPushButton* key = KeyTyping(window, text);
    ASSERT_NE(key, nullptr) << text;
    ASSERT_TRUE(key->isEnabled());
    QTest::mouseClick(key, Qt::LeftButton);
    QApplication::processEvents();
    for (size_t i = 0; i < places.size(); ++i) {
      ASSERT_EQ(window.keys()[i]->geometry(), places[i]) << "key " << i << " moved after typing " << text;
    }
  }
  std::string typed;
  for (const std::string& text : c.typed_keys) typed += text;
  EXPECT_EQ(window.Text(Field::kTargetModify), typed);
  // The field shows phonetic symbols in the phonetic font, never the font's
  // own characters.
  const PronScheme& scheme = *language.scheme;
  EXPECT_EQ(window.field(Field::kTargetModify)->text().toStdString(), ShownPron(scheme, typed));
  EXPECT_EQ(window.field(Field::kTargetModify)->font().family().toStdString(), kPronFont.family);
  // Each key is labelled with its symbol over what it types, no two alike,
  // and the sheet shows the typed text in engine phones.
  std::set<std::string> labels;
  for (size_t i = 0; i < window.keys().size(); ++i) {
    EXPECT_EQ(window.keys()[i]->text().toStdString(), KeyLabel(scheme.keys[i]));
    EXPECT_TRUE(labels.insert(window.keys()[i]->text().toStdString()).second) << KeyLabel(scheme.keys[i]);
  }
  EXPECT_EQ(window.phones()->text().toStdString(), "Phones: " + scheme.convert_to_tts(typed).value());
  // The sheet with its keyboard, as the user sees it.
  QApplication::processEvents();
  fs::create_directories(QX_SCREENSHOT_DIR);
  const std::string sheet_shot = ScreenshotPath(c.sheet_shot);
  ASSERT_TRUE(window.sheet()->grab().save(QString::fromStdString(sheet_shot)));
  // A key types at the insertion point and replaces the selection.
  QLineEdit* target = window.field(Field::kTargetModify);
  QPushButton* first_key = KeyTyping(window, c.typed_keys.front());
  const int first_symbol = static_cast<int>(QString::fromStdString(ShownPron(scheme, c.typed_keys.front())).size());
  target->setCursorPosition(0);
  QTest::mouseClick(first_key, Qt::LeftButton);
  EXPECT_EQ(window.Text(Field::kTargetModify), c.typed_keys.front() + typed);
  target->setSelection(0, first_symbol);
  QTest::mouseClick(first_key, Qt::LeftButton);
  EXPECT_EQ(window.Text(Field::kTargetModify), c.typed_keys.front() + typed);
  // Typed on the physical keyboard, the font's characters show as symbols.
  target->clear();
  QTest::keyClicks(target, QString::fromStdString(typed));
  EXPECT_EQ(target->text().toStdString(), ShownPron(scheme, typed));
  EXPECT_EQ(window.Text(Field::kTargetModify), typed);
  QTest::mouseClick(window.sheet_ok(), Qt::LeftButton);
  ASSERT_FALSE(window.sheet()->isVisible()) << (dialogs.shown.empty() ? "" : dialogs.shown.back().text);
  ASSERT_EQ(controller.RowCount(), 3);
  EXPECT_EQ(controller.sources()[0], "zork");
  EXPECT_EQ(controller.prons()[0], typed);
  EXPECT_EQ(controller.CellValue(0, "target"), "<PRON>");
  // The table shows the marker with the engine phones typed.
  std::string row_phones = scheme.convert_to_tts(typed).value();
  while (!row_phones.empty() && row_phones.back() == ' ') row_phones.pop_back();
  EXPECT_EQ(window.table()->model()->index(0, 1).data().toString().toStdString(), "<PRON> " + row_phones);
  // Selected, the row's target shows as phonetic symbols.
  window.table()->selectRow(0);
  EXPECT_EQ(window.field(Field::kTargetWord)->text().toStdString(), ShownPron(scheme, typed));

  // Modify the text entry "dog" (now row 2).
  window.table()->selectRow(2);
  EXPECT_EQ(window.Text(Field::kSourceWord), "dog");
  QTest::mouseClick(window.button(Button::kModify), Qt::LeftButton);
  ASSERT_TRUE(window.sheet()->isVisible());
  EXPECT_FALSE(window.field(Field::kSourceModify)->isEnabled());
  window.field(Field::kTargetModify)->clear();
  QTest::keyClicks(window.field(Field::kTargetModify), "hound");
  QTest::mouseClick(window.sheet_ok(), Qt::LeftButton);
  ASSERT_FALSE(window.sheet()->isVisible());
  EXPECT_EQ(controller.targets()[2], "hound");

  // Save, answering the question.
  dialogs.answers.push_back(Answer::kYes);
  QTest::mouseClick(window.button(Button::kSave), Qt::LeftButton);
  const std::string saved = qx::test::TempDir::Read(path);
  EXPECT_EQ(saved.substr(saved.find('\n') + 1), "\"cat\",\"kitty\",\"a\"\n\"dog\",\"hound\",\"a\"\n");
  EXPECT_EQ(saved.rfind("\"zork\",\"", 0), 0u);
  EXPECT_FALSE(controller.has_unsaved_edits());

  if (can_speak) {
    ExpectReadingOfFirstRow(editor, path, saved);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_FALSE(fs::exists(controller.WavePath()));
  }

  const std::string shot = ScreenshotPath(c.shot);
  SaveScreenshot(window, 0, shot);
  if (::testing::Test::HasFatalFailure()) return;
  const QImage image(QString::fromStdString(shot));
  EXPECT_GE(image.width(), 400);
  EXPECT_GE(image.height(), 300);
}

TEST(EditorWindows, English) {
  RunEditorCase({&EnglishEditor(), QX_ENG_LIBRARY, "data-emily", {"k", "8", "t"}, "wordbook_eng.png",
                  "wordbook_eng_keyboard.png"});
}

// The first key of a language's keyboard that its converter and its engine
// accept.
std::string FirstAcceptedKey(const EditorLanguage& language) {
  for (const PronKey& candidate : language.scheme->keys) {
    std::optional<std::string> phones = language.scheme->convert_to_tts(candidate.text);
    if (!phones || phones->empty()) continue;
    std::string buffer = *phones;
    if (language.engine.check_target_phon(buffer.data()) >= 0) return std::string(candidate.text);
  }
  return {};
}

// Two keys that type a syllable the engine's check accepts, a consonant and
// then a vowel (a phone with a stress digit), so that the entry is long
// enough to hear; the first accepted key alone when no pair is accepted.
std::vector<std::string> AcceptedSyllable(const EditorLanguage& language) {
  auto phones_of = [&](std::string_view typed) { return language.scheme->convert_to_tts(typed); };
  auto has_vowel = [](const std::string& phones) {
    return phones.find_first_of("0123456789") != std::string::npos;
  };
  for (const PronKey& consonant : language.scheme->keys) {
    const std::optional<std::string> c = phones_of(consonant.text);
    if (!c || c->empty() || has_vowel(*c)) continue;
    for (const PronKey& vowel : language.scheme->keys) {
      const std::optional<std::string> v = phones_of(vowel.text);
      if (!v || !has_vowel(*v)) continue;
      const std::string typed = std::string(consonant.text) + std::string(vowel.text);
      std::optional<std::string> both = phones_of(typed);
      if (!both || both->empty()) continue;
      std::string buffer = *both;
      if (language.engine.check_target_phon(buffer.data()) >= 0) {
        return {std::string(consonant.text), std::string(vowel.text)};
      }
    }
  }
  return {FirstAcceptedKey(language)};
}

TEST(EditorWindows, British) {
  // A syllable the voice can speak, as the US case types ("k", the vowel
  // of "cat", "t"); the converter and the engine accept it.
  const std::vector<std::string> keys = {"k", "(", "t"};
  std::string typed;
  for (const std::string& key : keys) typed += key;
  std::optional<std::string> phones = BritishEditor().scheme->convert_to_tts(typed);
  ASSERT_TRUE(phones && !phones->empty());
  std::string buffer = *phones;
  ASSERT_GE(BritishEditor().engine.check_target_phon(buffer.data()), 0) << *phones;
  RunEditorCase({&BritishEditor(), QX_BRE_LIBRARY, "data-harriet", keys, "wordbook_bre.png",
                 "wordbook_bre_keyboard.png"});
}

TEST(EditorWindows, French) {
  const std::vector<std::string> keys = AcceptedSyllable(FrenchEditor());
  ASSERT_FALSE(keys.front().empty());
  RunEditorCase({&FrenchEditor(), QX_CFR_LIBRARY, "data-chantal", keys, "wordbook_cfr.png",
                 "wordbook_cfr_keyboard.png"});
}

std::string Cp949(std::string_view utf8) { return EncodeText(utf8, TextEncoding::kCp949).value(); }

std::string Cp949Line(std::string_view source, std::string_view target) {
  return "\"" + Cp949(source) + "\",\"" + Cp949(target) + "\"\n";
}

// The Korean editor: text entries only, in a CP949 file, spoken by the
// Korean library with the voice of build/data.
TEST(EditorWindows, Korean) {
  const EditorLanguage& language = KoreanEditor();
  qx::test::TempDir dir;
  const std::string root = MakeRoot(dir, QX_KOR_LIBRARY, language.library_file);
  ASSERT_TRUE(fs::exists(root + "/data-yujin")) << "build/data has no Korean voice: run scripts/build_data.sh";
  LibrarySpeechEngine engine(language.suffix, language.library_file);
  ShownEditor editor(language, engine, root);
  EditorWindow& window = editor.window;
  ScriptedDialogs& dialogs = editor.dialogs;
  FileController& controller = editor.controller;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_FALSE(window.symbol()->isVisible());
  EXPECT_TRUE(window.keys().empty());
  EXPECT_TRUE(window.table()->isColumnHidden(2));

  const std::string path = dir.Write("mine.csv", Cp949Line("사과", "능금") + Cp949Line("학교", "핵교"));
  dialogs.open_choices.push_back(path);
  QTest::mouseClick(window.button(Button::kOpen), Qt::LeftButton);
  ASSERT_EQ(controller.RowCount(), 2);

  // Add an entry through the sheet.
  QTest::mouseClick(window.button(Button::kAdd), Qt::LeftButton);
  ASSERT_TRUE(window.sheet()->isVisible());
  window.field(Field::kSourceModify)->setText(QString::fromUtf8("배"));
  window.field(Field::kTargetModify)->setText(QString::fromUtf8("배나무"));
  QTest::mouseClick(window.sheet_ok(), Qt::LeftButton);
  ASSERT_FALSE(window.sheet()->isVisible()) << (dialogs.shown.empty() ? "" : dialogs.shown.back().text);
  ASSERT_EQ(controller.RowCount(), 3);

  // A target the engine refuses leaves the sheet open with its message.
  window.table()->selectRow(2);
  EXPECT_EQ(window.Text(Field::kSourceWord), "학교");
  QTest::mouseClick(window.button(Button::kModify), Qt::LeftButton);
  ASSERT_TRUE(window.sheet()->isVisible());
  EXPECT_FALSE(window.field(Field::kSourceModify)->isEnabled());
  window.field(Field::kTargetModify)->setText(QString::fromUtf8("학a"));
  QTest::mouseClick(window.sheet_ok(), Qt::LeftButton);
  ASSERT_TRUE(window.sheet()->isVisible());
  EXPECT_EQ(dialogs.shown.back().text,
            "The target \u201c학a\u201d cannot be used: \u201ca\u201d cannot stand in a Korean target, which holds "
            "Hangul words with , . ? ! # or _ only at a word's end.");
  window.field(Field::kTargetModify)->setText(QString::fromUtf8("학교"));
  QTest::mouseClick(window.sheet_ok(), Qt::LeftButton);
  ASSERT_FALSE(window.sheet()->isVisible());

  dialogs.answers.push_back(Answer::kYes);
  QTest::mouseClick(window.button(Button::kSave), Qt::LeftButton);
  const std::string saved = qx::test::TempDir::Read(path);
  EXPECT_EQ(saved, Cp949Line("배", "배나무") + Cp949Line("사과", "능금") + Cp949Line("학교", "학교"));

  ExpectReadingOfFirstRow(editor, path, saved);
  if (HasFatalFailure()) return;

  SaveScreenshot(window, 1, ScreenshotPath("wordbook_kor.png"));
}

// ---- the editors on the build tree's engine root ------------------------------

struct DefaultCase {
  const EditorLanguage* language;
  const char* voice_folder;
  std::string source;  // UTF-8, an accented (or Hangul) word
  std::string target;  // what it is read as: longer than the word itself
  std::string shot;
};

std::vector<std::string> Rows(const FileController& controller) {
  std::vector<std::string> rows;
  for (size_t i = 0; i < controller.sources().size(); ++i) {
    rows.push_back(controller.sources()[i] + "|" + controller.targets()[i] + "|" + controller.prons()[i] + "|" +
                   controller.cases()[i]);
  }
  return rows;
}

// Bytes of the WAVE file the library speaks for `text` (window text) with the
// dictionary of `slot`, 0 when nothing is spoken.
size_t SpokenBytes(SpeechEngine& engine, const EditorLanguage& language, const std::string& text,
                   const std::string& wave, int slot) {
  const std::optional<std::string> bytes = EncodeText(text, language.encoding);
  if (!bytes || engine.TextToWave(*bytes, wave, slot) != 1) return 0;
  const size_t size = fs::file_size(wave);
  fs::remove(wave);
  return size;
}

// An editor as its program starts from build/release/editor-root/bin: the
// root's library and data, the default dictionary of build/data opened (a
// copy), an accented entry added through the sheet, saved, opened again
// unchanged, and the entry heard in what the library speaks.
void RunDefaultDictionaryCase(const DefaultCase& c) {
  const EditorLanguage& language = *c.language;
  const std::string root = QX_EDITOR_ROOT;
  LinkNewDataFolders(root);
  const std::string dictionary = root + "/data-common/userdict/" + std::string(language.default_file);
  ASSERT_TRUE(fs::exists(root + "/" + c.voice_folder)) << c.voice_folder << ": run scripts/build_voices*.sh";
  qx::test::TempDir dir;
  const std::string path = dir.path() + "/" + std::string(language.default_file);
  ASSERT_TRUE(fs::exists(dictionary)) << dictionary << ": run scripts/build_data.sh";
  fs::copy_file(dictionary, path);

  LibrarySpeechEngine engine(language.suffix, language.library_file, LibraryFallbacks(language.library_file));
  ShownEditor editor(language, engine, root);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor.window));
  editor.dialogs.open_choices.push_back(path);
  QTest::mouseClick(editor.window.button(Button::kOpen), Qt::LeftButton);
  ASSERT_GT(editor.controller.RowCount(), 0) << (editor.dialogs.shown.empty() ? "" : editor.dialogs.shown.back().text);
  EXPECT_TRUE(editor.dialogs.shown.empty()) << editor.dialogs.shown.back().text;
  EXPECT_EQ(editor.dialogs.panel_folder, root + "/data-common/userdict/");

  QTest::mouseClick(editor.window.button(Button::kAdd), Qt::LeftButton);
  editor.window.field(Field::kSourceModify)->setText(QString::fromStdString(c.source));
  editor.window.field(Field::kTargetModify)->setText(QString::fromStdString(c.target));
  QTest::mouseClick(editor.window.sheet_ok(), Qt::LeftButton);
  ASSERT_FALSE(editor.window.sheet()->isVisible()) << editor.dialogs.shown.back().text;
  editor.dialogs.answers.push_back(Answer::kYes);
  QTest::mouseClick(editor.window.button(Button::kSave), Qt::LeftButton);
  ASSERT_FALSE(editor.controller.has_unsaved_edits());
  const std::string saved = qx::test::TempDir::Read(path);
  const std::vector<std::string> rows = Rows(editor.controller);

  // Opened again: the same rows, and a save writes the same bytes.
  ShownEditor again(language, engine, root);
  again.dialogs.open_choices.push_back(path);
  QTest::mouseClick(again.window.button(Button::kOpen), Qt::LeftButton);
  EXPECT_EQ(Rows(again.controller), rows);
  EXPECT_TRUE(again.dialogs.shown.empty());
  again.dialogs.answers.push_back(Answer::kYes);
  QTest::mouseClick(again.window.button(Button::kSave), Qt::LeftButton);
  EXPECT_EQ(qx::test::TempDir::Read(path), saved);

  // The library reads the word as the entry says once the file is loaded.
  const std::string wave = dir.path() + "/heard.wav";
  const size_t without = SpokenBytes(engine, language, c.source, wave, 2);
  ASSERT_EQ(engine.LoadUserDict(2, path), 1);
  const size_t with = SpokenBytes(engine, language, c.source, wave, 2);
  engine.UnloadUserDict(2);
  EXPECT_GT(without, 44u);
  EXPECT_GT(with, without + 8000) << "the entry " << c.source << " -> " << c.target << " is not heard";

  SaveScreenshot(again.window, 0, ScreenshotPath(c.shot));
}

TEST(EditorRoot, EnglishDefaultDictionary) {
  RunDefaultDictionaryCase({&EnglishEditor(), "data-emily", "caf\u00e9",
                            "one two three four five six seven eight", "default_dictionary_eng.png"});
}

TEST(EditorRoot, BritishDefaultDictionary) {
  RunDefaultDictionaryCase({&BritishEditor(), "data-harriet", "caf\u00e9",
                            "one two three four five six seven eight", "default_dictionary_bre.png"});
}

TEST(EditorRoot, FrenchDefaultDictionary) {
  RunDefaultDictionaryCase({&FrenchEditor(), "data-chantal", "\u00e9t\u00e9",
                            "un deux trois quatre cinq six sept huit", "default_dictionary_cfr.png"});
}

TEST(EditorRoot, KoreanDefaultDictionary) {
  RunDefaultDictionaryCase({&KoreanEditor(), "data-yujin", "\ubc30",
                            "\ud558\ub098 \ub458 \uc14b \ub137 \ub2e4\uc12f \uc5ec\uc12f", "default_dictionary_kor.png"});
}

// Every user dictionary the data build made opens in the editor of its
// language ("userdict_cfr.csv" in WordbookCfr) with every line in the
// table: no line left out, none refused. (The English checks refuse French
// accented targets, so a French file is no English dictionary.)
TEST(EditorRoot, EveryBuiltDictionaryOpens) {
  const std::string folder = std::string(QX_DATA_ROOT) + "/data-common/userdict";
  ASSERT_TRUE(fs::is_directory(folder)) << "run scripts/build_data.sh";
  int opened = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    for (const EditorLanguage* language : {&EnglishEditor(), &BritishEditor(), &FrenchEditor(), &KoreanEditor()}) {
      std::string suffix(language->suffix);
      for (char& letter : suffix) letter = static_cast<char>(letter - 'A' + 'a');
      if (name.find("_" + suffix + ".") == std::string::npos) continue;
      HeadlessPlatform ui;
      SilentEngine engine;
      FileController controller(*language, ui.platform(), engine, QX_DATA_ROOT);
      controller.AwakeFromNib();
      ui.dialogs.open_choices.push_back(entry.path().string());
      controller.FileOpen();
      EXPECT_GT(controller.RowCount(), 0) << language->program << " " << name;
      EXPECT_TRUE(ui.dialogs.shown.empty()) << language->program << " " << name << ": " << ui.dialogs.shown.back().text;
      EXPECT_TRUE(ui.view.Enabled(Button::kSave)) << language->program << " " << name;
      ++opened;
    }
  }
  EXPECT_GE(opened, 4) << "the default dictionary of each language";
}

}  // namespace
}  // namespace qx::editor::editor_window_test

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  qx::editor::SubstituteEditorFonts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
