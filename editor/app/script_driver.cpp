/*
 * Plays a command file against the running window. Each line is split at its tabs, matched to a
 * command by its first field and carried out by clicking buttons and filling fields, so the
 * handlers that run are those a user would set off. What a panel or question will need is queued
 * in the dialogs object before the click that asks for it. A command that fails does not stop the
 * run: failures and alerts are counted together and decide the exit status at the end.
 */
#include "editor/app/script_driver.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace qx::editor {

namespace {

// An empty field between two tabs is kept, but a tab at the end of the line adds none: "add", tab,
// "x", tab gives two fields, not three. A line that is not empty gives at least one field, which
// RunCommand relies on when it takes fields[0].
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// Events are processed after the click so that the button states and the sheet's visibility are up
// to date when the caller tests them.
void Click(QPushButton* button) {
  button->click();
  QApplication::processEvents();
}

// Runs one command; false (with the reason on standard error) when it
// cannot.
bool RunCommand(const std::vector<std::string>& fields, EditorWindow& window, FileController& controller,
                ScriptedDialogs& dialogs, NullSoundPlayer& sound) {
  const std::string& name = fields[0];
  // The count leaves out the command name: need(2) wants three fields.
  auto need = [&](size_t count) {
    if (fields.size() == count + 1) return true;
    std::fprintf(stderr, "script: %s takes %zu fields\n", name.c_str(), count);
    return false;
  };
  // Qt ignores click() on a disabled button, so without this test a command could seem to run
  // while nothing happened.
  auto enabled = [&](Button which) {
    if (window.button(which)->isEnabled()) return true;
    std::fprintf(stderr, "script: %s: the button is disabled\n", name.c_str());
    return false;
  };
  if (name == "open") {
    if (!need(1) || !enabled(Button::kOpen)) return false;
    dialogs.open_choices.push_back(fields[1]);
    Click(window.button(Button::kOpen));
    std::printf("panel: %s %s\n", dialogs.panel_folder.c_str(), dialogs.panel_file.c_str());
    // An open dictionary disables Open.
    if (!window.button(Button::kOpen)->isEnabled()) return true;
    std::fprintf(stderr, "script: open: %s is not opened\n", fields[1].c_str());
    return false;
  }
  if (name == "add") {
    if (!need(2) || !enabled(Button::kAdd)) return false;
    Click(window.button(Button::kAdd));
    window.field(Field::kSourceModify)->setText(QString::fromStdString(fields[1]));
    window.field(Field::kTargetModify)->setText(QString::fromStdString(fields[2]));
    Click(window.sheet_ok());
    // A sheet still visible after OK did not take the entry; it is dismissed below so that the
    // next command does not start with it open.
    if (!window.sheet()->isVisible()) return true;
    std::fprintf(stderr, "script: add: the sheet stays open\n");
    window.sheet()->reject();
    QApplication::processEvents();
    return false;
  }
  if (name == "save") {
    if (!need(0) || !enabled(Button::kSave)) return false;
    dialogs.answers.push_back(Answer::kYes);
    Click(window.button(Button::kSave));
    // True means only that the click was made; an alert it raised is counted by RunTestScript.
    return true;
  }
  if (name == "close") {
    if (!need(0) || !enabled(Button::kClose)) return false;
    Click(window.button(Button::kClose));
    if (window.button(Button::kOpen)->isEnabled()) return true;
    std::fprintf(stderr, "script: close: the dictionary stays open\n");
    return false;
  }
  if (name == "saveas") {
    if (!need(1) || !enabled(Button::kSaveAs)) return false;
    dialogs.save_choices.push_back(fields[1]);
    Click(window.button(Button::kSaveAs));
    return true;
  }
  if (name == "read") {
    if (!need(1)) return false;
    for (int row = 0; row < controller.RowCount(); ++row) {
      // When several rows share a source, the first one is read.
      if (controller.sources()[static_cast<size_t>(row)] != fields[1]) continue;
      window.table()->selectRow(row);
      QApplication::processEvents();
      // Asked only after the row is selected and events have run, so the answer belongs to this
      // row.
      if (!enabled(Button::kRead)) return false;
      // The sound player can still hold an earlier file, so its size counts only if the number of
      // plays rose: 3 before and 3 after prints 0.
      const int plays = sound.plays;
      Click(window.button(Button::kRead));
      std::printf("read: %zu\n", sound.plays > plays ? sound.last.size() : size_t{0});
      return true;
    }
    std::fprintf(stderr, "script: read: no row %s\n", fields[1].c_str());
    return false;
  }
  if (name == "rows") {
    if (!need(1)) return false;
    std::ofstream out(fields[1], std::ios::binary | std::ios::trunc);
    for (size_t i = 0; i < controller.sources().size(); ++i) {
      out << controller.sources()[i] << '|' << controller.targets()[i] << '|' << controller.prons()[i] << '|'
          << controller.cases()[i] << '\n';
    }
    // If the file could not be opened, the writes above did nothing and the failed stream gives
    // false here.
    return static_cast<bool>(out);
  }
  if (name == "shot") {
    if (!need(1)) return false;
    QApplication::processEvents();
    if (window.grab().save(QString::fromStdString(fields[1]), "PNG")) return true;
    std::fprintf(stderr, "script: shot: cannot write %s\n", fields[1].c_str());
    return false;
  }
  std::fprintf(stderr, "script: unknown command %s\n", name.c_str());
  return false;
}

}  // namespace

int RunTestScript(const std::string& path, EditorWindow& window, FileController& controller,
                  ScriptedDialogs& dialogs, NullSoundPlayer& sound) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "script: cannot read %s\n", path.c_str());
    return 1;
  }
  int failures = 0;
  // The index of the first alert not yet reported. It lives across commands, so each one is
  // printed once, right after the command that raised it.
  size_t alerts = 0;
  std::string line;
  while (std::getline(in, line)) {
    // Takes command files with CR LF line ends, whose CR would otherwise stick to the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (!RunCommand(Fields(line), window, controller, dialogs, sound)) ++failures;
    for (; alerts < dialogs.shown.size(); ++alerts) {
      const ShownAlert& alert = dialogs.shown[alerts];
      if (alert.question) {
        std::printf("question: %s [%s] [%s]\n", alert.text.c_str(), alert.yes.c_str(), alert.no.c_str());
        continue;
      }
      std::fprintf(stderr, "alert: %s\n", alert.text.c_str());
      // A command that returned true still fails the run if it raised an alert; one that returned
      // false and raised one counts twice.
      ++failures;
    }
  }
  std::fflush(stdout);
  return failures == 0 ? 0 : 1;
}

}  // namespace qx::editor
