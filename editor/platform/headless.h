// The platform layer without a display: the window's state held in plain
// fields, alerts and panels answered by a script, the log kept in memory and
// a sound player that plays nothing. Tests drive the controller through it.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "editor/platform/platform.h"

namespace qx::editor {

class HeadlessView final : public EditorView {
 public:
  std::string Text(Field field) const override { return text[Index(field)]; }
  void SetText(Field field, std::string_view value) override { text[Index(field)] = std::string(value); }
  void SetFieldEnabled(Field field, bool enabled) override { field_enabled[Index(field)] = enabled; }
  void SetFieldFont(Field field, const Font& value) override { font[Index(field)] = value; }
  void Focus(Field field) override { focus = field; }
  void SetButtonEnabled(Button button, bool enabled) override {
    button_enabled[static_cast<size_t>(button)] = enabled;
  }
  void SetKeyboardEnabled(bool enabled) override { keyboard_enabled = enabled; }
  void ShowRowCase(bool case_insensitive) override { row_case_insensitive = case_insensitive; }
  void ShowSheetMode(bool pronunciation) override { sheet_pronunciation = pronunciation; }
  void ShowSheetCase(bool case_insensitive) override { sheet_case_insensitive = case_insensitive; }
  void SetSheetCaseEnabled(bool enabled) override { sheet_case_enabled = enabled; }
  // A reload clears the selection, as the toolkit's table does.
  void ReloadTable() override {
    ++reloads;
    selected_row = -1;
  }
  int SelectedRow() const override { return selected_row; }
  void OpenSheet() override { sheet_open = true; }
  void CloseSheet() override { sheet_open = false; }

  bool Enabled(Button button) const { return button_enabled[static_cast<size_t>(button)]; }
  static size_t Index(Field field) { return static_cast<size_t>(field); }

  std::array<std::string, kFieldCount> text{};
  std::array<bool, kFieldCount> field_enabled{};
  std::array<Font, kFieldCount> font{};
  std::array<bool, kButtonCount> button_enabled{};
  std::optional<Field> focus;
  bool keyboard_enabled = false;
  bool row_case_insensitive = false;
  bool sheet_pronunciation = false;
  bool sheet_case_insensitive = false;
  bool sheet_case_enabled = false;
  bool sheet_open = false;
  int reloads = 0;
  int selected_row = -1;
};

// One alert as it was shown.
struct ShownAlert {
  bool question;        // a question rather than an error with "OK"
  bool with_cancel;
  std::string title;
  std::string text;
  std::string yes;      // the buttons of a question
  std::string no;
};

class ScriptedDialogs final : public Dialogs {
 public:
  Answer Ask(const Question& question) override;
  void ShowError(std::string_view title, std::string_view text) override;
  std::optional<std::string> ChooseFileToOpen(std::string_view folder, std::string_view file_name) override;
  std::optional<std::string> ChooseFileToSave(std::string_view folder, std::string_view file_name) override;

  // Answers in order; "Yes" once they run out.
  std::deque<Answer> answers;
  // Panel results in order; a cancelled panel once they run out.
  std::deque<std::optional<std::string>> open_choices;
  std::deque<std::optional<std::string>> save_choices;
  std::vector<ShownAlert> shown;
  // Folder and file name of the last panel.
  std::string panel_folder;
  std::string panel_file;
};

class MemoryLog final : public Log {
 public:
  void System(std::string_view line) override { system.emplace_back(line); }
  void Out(std::string_view line) override { out.emplace_back(line); }
  std::vector<std::string> system;
  std::vector<std::string> out;
};

// Plays nothing: keeps the last sound and counts the calls.
class NullSoundPlayer final : public SoundPlayer {
 public:
  bool Play(std::vector<uint8_t> wave) override;
  void Stop() override { ++stops; }
  std::vector<uint8_t> last;
  int plays = 0;
  int stops = 0;
};

// All four, owned together.
struct HeadlessPlatform {
  HeadlessView view;
  ScriptedDialogs dialogs;
  MemoryLog log;
  NullSoundPlayer sound;
  Platform platform() { return Platform{view, dialogs, log, sound}; }
};

}  // namespace qx::editor
