// The platform layer of the dictionary editors: what the controller asks of a
// desktop toolkit (window fields, buttons, radio cells, the table, the modal
// sheet, alert panels, file panels, the log and sound), as interfaces. The
// controller knows nothing else of the toolkit; the Qt layer implements them
// for the real window and the headless layer for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx::editor {

struct Font {
  std::string_view family;
  int points;
  // A field in a phonetic font shows a typed pronunciation as phonetic
  // symbols (its text stays the typed characters).
  bool phonetic = false;
  friend bool operator==(const Font&, const Font&) = default;
};

// The plain-text font and the phonetic font of the typed pronunciations:
// Charis SIL, which the set-up installs (fonts-sil-charis), has every
// phonetic symbol the keyboards show.
inline constexpr Font kTextFont{"Helvetica", 18};
inline constexpr Font kPronFontStart{"Charis SIL", 20, true};
inline constexpr Font kPronFont{"Charis SIL", 21, true};

// Text fields of the main window and of the sheet.
enum class Field { kFilePath, kSourceWord, kTargetWord, kSourceModify, kTargetModify };
inline constexpr int kFieldCount = 5;

// Buttons of the main window.
enum class Button { kOpen, kClose, kSave, kSaveAs, kAdd, kRead, kModify, kDelete };
inline constexpr int kButtonCount = 8;

// The widgets of the main window and its sheet.
class EditorView {
 public:
  virtual ~EditorView() = default;
  virtual std::string Text(Field field) const = 0;  // UTF-8
  virtual void SetText(Field field, std::string_view text) = 0;
  virtual void SetFieldEnabled(Field field, bool enabled) = 0;
  virtual void SetFieldFont(Field field, const Font& font) = 0;
  virtual void Focus(Field field) = 0;
  virtual void SetButtonEnabled(Button button, bool enabled) = 0;
  virtual void SetKeyboardEnabled(bool enabled) = 0;
  // The main window's case radio cells: `casein` on for a case-insensitive row.
  virtual void ShowRowCase(bool case_insensitive) = 0;
  // The sheet's mode radio cells (`symbol` on for pronunciation mode).
  virtual void ShowSheetMode(bool pronunciation) = 0;
  // The sheet's case radio cells (`caseinModify` on for case-insensitive).
  virtual void ShowSheetCase(bool case_insensitive) = 0;
  virtual void SetSheetCaseEnabled(bool enabled) = 0;
  // The table asks the controller for its rows again.
  virtual void ReloadTable() = 0;
  // The selected table row, -1 when none.
  virtual int SelectedRow() const = 0;
  virtual void OpenSheet() = 0;
  virtual void CloseSheet() = 0;
};

enum class Answer { kYes, kNo, kCancel };

// A question of an alert panel, its buttons named by what they do.
struct Question {
  std::string_view title;
  std::string_view text;
  std::string_view yes;      // the default button ("Save")
  std::string_view no;       // ("Discard")
  bool with_cancel = false;  // a third button, "Cancel", that does nothing
};

// Modal alert panels and file panels.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual Answer Ask(const Question& question) = 0;
  // An error message with the single button "OK".
  virtual void ShowError(std::string_view title, std::string_view text) = 0;
  // Open and save panels started in `folder` with `file_name` proposed; the
  // chosen path, or nothing when the panel was cancelled.
  virtual std::optional<std::string> ChooseFileToOpen(std::string_view folder, std::string_view file_name) = 0;
  virtual std::optional<std::string> ChooseFileToSave(std::string_view folder, std::string_view file_name) = 0;
};

// The system log and standard output.
class Log {
 public:
  virtual ~Log() = default;
  virtual void System(std::string_view line) = 0;
  virtual void Out(std::string_view line) = 0;
};

// Plays one WAVE file's bytes in the background, one sound at a time.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Stops the sound playing, then starts this one. False when the bytes are
  // not a WAVE file the player reads.
  virtual bool Play(std::vector<uint8_t> wave) = 0;
  virtual void Stop() = 0;
};

// Everything the controller uses of the platform.
struct Platform {
  EditorView& view;
  Dialogs& dialogs;
  Log& log;
  SoundPlayer& sound;
};

}  // namespace qx::editor
