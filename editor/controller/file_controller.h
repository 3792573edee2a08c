// The controller of a user-dictionary editor: the rows of one dictionary in
// five parallel arrays, the main window's and the sheet's actions, the
// dictionary file (read through the linked engine's CSV helpers and checks)
// and the readings through the engine library. It talks to the toolkit only
// through the platform layer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/controller/dictionary_file.h"
#include "editor/controller/editor_language.h"
#include "editor/controller/messages.h"
#include "editor/controller/speech_engine.h"
#include "editor/platform/files.h"
#include "editor/platform/platform.h"

namespace qx::editor {

// The user-dictionary slot that a reading loads the table into: slot 0 holds
// the language's default dictionary, the others are the client's.
inline constexpr int kReadingSlot = 1;

class FileController {
 public:
  // `root` is the engine root (bin/ and data-common/ below it).
  FileController(const EditorLanguage& language, Platform platform, SpeechEngine& engine, std::string root);
  ~FileController();
  FileController(const FileController&) = delete;
  FileController& operator=(const FileController&) = delete;

  // The window's first state: fonts set, no file open.
  void AwakeFromNib();

  // Main window actions.
  void FileOpen();
  void FileSave();
  // Writes the table to a file the user chooses, which becomes the open
  // file: the next Save writes there.
  void FileSaveAs();
  void FileClose();
  // The control that closes the editor: true when the process may end
  // (its status is 0), false when the user cancelled.
  bool CloseWindow();
  void AddWord();
  void ModifyWord();
  void DeleteWord();
  void ReadWord();
  void DoubleClick() { ReadWord(); }
  // The table's delegate.
  void SelectionChanged();

  // Sheet actions.
  void AlphabetSelect();
  void SymbolSelect();
  void CaseinModifySelect() { cs_modify_ = 1; }
  void CasesenModifySelect() { cs_modify_ = 0; }
  void ModifyOk();
  void ModifyRead();
  void ModifyCancel();

  // The table's data source.
  int RowCount() const { return static_cast<int>(source_.size()); }
  // Column "source", "target", or any other (the case column).
  std::string CellValue(int row, std::string_view column) const;

  // Writes the table to `path` as a user dictionary, whole or not at all:
  // false with the reason when not.
  bool SaveCsvFile(const std::string& path, std::string* reason = nullptr) const;
  // The table as the bytes of a user dictionary; nothing (with the reason)
  // when a row cannot be written.
  std::optional<std::string> CsvBytes(std::string* reason = nullptr) const;

  // The row arrays, for the window and the tests.
  const std::vector<std::string>& sources() const { return source_; }
  const std::vector<std::string>& targets() const { return target_; }
  const std::vector<std::string>& prons() const { return pron_; }
  const std::vector<std::string>& types() const { return type_; }
  const std::vector<std::string>& cases() const { return cs_; }
  bool is_open() const { return b_open_; }
  // Whether the table differs from what the open file held at Open or at
  // the last save.
  bool has_unsaved_edits() const;
  // Lines of the open file that are not in the table, with their reasons.
  const std::vector<SkippedLine>& skipped_lines() const { return skipped_; }
  // The open file: the one opened, or the last one saved with Save As.
  const std::string& open_file() const { return full_name_; }
  bool pronunciation_mode() const { return n_add_type_ == 1; }
  const EditorLanguage& language() const { return language_; }
  // The typed-pronunciation scheme (keyboard and converter).
  const PronScheme* scheme() const { return language_.scheme; }
  // The scratch file a reading speaks into.
  std::string WavePath() const;

 private:
  void ShowError(std::string_view text);
  void ShowError(std::string_view title, std::string_view text);
  Answer Ask(std::string_view text, std::string_view yes, std::string_view no, bool with_cancel = false);
  std::string_view ShortTitle() const;
  void SetOpenState(bool open);
  void ReloadTable();
  void ClearRows();
  void InsertRow(size_t index, const Row& row);
  void EraseRow(size_t index);
  Row RowAt(size_t index) const;
  std::vector<Row> Rows() const;
  void SetRow(size_t index, const Row& row);
  // Writes the table to `path`; it becomes the open file when `adopt` is
  // set or it is the open file. Refuses to write over the open file while
  // lines of it are left out, and says what a Save As to another file
  // leaves out. False when nothing was written (the user was told why).
  bool SaveTo(const std::string& path, bool adopt);
  // Save panel; false when the user cancelled or nothing was written.
  bool SaveThroughPanel(bool* cancelled);
  // The question of Close and quit when the table changed: false when the
  // user cancelled or the save failed.
  bool OfferToSave();
  // The sheet's text in the dictionary's encoding, with the message when a
  // character has no form there.
  std::optional<std::string> Encoded(std::string_view what, const std::string& text);
  // The engine phones of the sheet's typed text, with their messages (typed
  // text past the dictionary's limit; a refused conversion under
  // `invalid_title`).
  std::optional<std::string> BuildPronTarget(const std::string& typed, std::string_view invalid_title);
  // The sheet's text target as the engine's check leaves it, with the
  // messages; `cut_marker` says whether the check cut a case marker off,
  // `check_result` gets the check's answer when it ran.
  std::optional<std::string> BuildTextTarget(const std::string& field, bool* cut_marker,
                                             int* check_result = nullptr);
  // Whether the sheet's target is a typed pronunciation (else a text).
  bool PronSheet() const;
  // The sheet's target: BuildPronTarget's phones for a pronunciation (a
  // refused one under `pron_title`), else BuildTextTarget's text.
  std::optional<std::string> SheetTarget(const std::string& field, std::string_view pron_title, bool* cut_marker,
                                         int* check_result = nullptr);
  // Why the scheme's converter refuses typed text.
  std::string TypedFault(const std::string& typed) const;
  // The sheet's entry.
  Row SheetEntry(const std::string& target) const;
  // The row whose source the new source matches, -1 when none.
  int DuplicateOf(const std::string& source) const;
  // Speaks the text of `field` with the table in effect.
  void WordToSpeech(Field field);

  const EditorLanguage& language_;
  Platform platform_;
  SpeechEngine& engine_;
  std::string root_;
  ScratchFolder scratch_;

  std::vector<std::string> source_, target_, pron_, type_, cs_;
  DictionaryLimits limits_;
  int n_type_ = 0;
  int n_add_type_ = 0;
  int cs_modify_ = 0;
  bool b_modify_ = false;
  int selected_index_ = -1;
  int tv_index_ = -1;
  bool b_open_ = false;
  bool engine_started_ = false;
  std::string full_name_;
  std::string main_dir_;
  std::vector<uint8_t> file_data_;
  // The bytes of the table as the open file holds it (at Open and at each
  // save).
  std::string saved_bytes_;
  // The opened file's first line when it names the columns (no line end),
  // written back first at every save.
  std::string header_;
  std::vector<SkippedLine> skipped_;
};

}  // namespace qx::editor
