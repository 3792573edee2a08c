// The controller of a user-dictionary editor: the rows of one dictionary in
// five parallel arrays, the main window's and the sheet's actions, the
// dictionary file (read through the linked engine's CSV helpers and checks)
// and the readings through the engine library. It talks to the toolkit only
// through the platform layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/controller/editor_language.h"
#include "editor/controller/speech_engine.h"
#include "editor/platform/files.h"
#include "editor/platform/platform.h"

namespace qx::editor {

// The messages of the editors.
namespace message {
inline constexpr std::string_view kFileSave = " File Save?";
inline constexpr std::string_view kSaveChange = " Save change to dictionary?";
inline constexpr std::string_view kDeleteWord = "Do you want to delete selected word?";
inline constexpr std::string_view kSelectWord = "Please select word";
inline constexpr std::string_view kInsertSource = "Please insert source word";
inline constexpr std::string_view kInsertTarget = "Please insert target word";
// The length messages end in the limit in force and "byte" (the English
// limits give "... less 50byte" and "... less 65byte").
inline constexpr std::string_view kSourceLengthLead = "Source word length should be less ";
inline constexpr std::string_view kTargetLengthLead = "Target word length should be less ";
inline constexpr std::string_view kSourceLength = "Source word length should be less 50byte";
inline constexpr std::string_view kTargetLength = "Target word length should be less 65byte";
inline constexpr std::string_view kPronInvalid = "Target pronounce word is invalid";
inline constexpr std::string_view kPronTooLong = "Target pronounce word is too long";
inline constexpr std::string_view kTargetInvalid = "Target word is invalid";
inline constexpr std::string_view kSameWord = "There exists the same word already";
inline constexpr std::string_view kLoadError = "load error";
inline constexpr std::string_view kPlayError = "play error";
inline constexpr std::string_view kSaveFailed = "The dictionary could not be written completely";
inline constexpr std::string_view kBadLine = "The dictionary has an invalid entry at line ";
inline constexpr std::string_view kTextEncoding = "The text has no form in the dictionary's encoding";
// Lines of an opened dictionary that are not text in its encoding: "The
// dictionary has lines that are not Windows-1252 text, left out of the table:
// 2, 5. It cannot be saved over while they are left out."
inline constexpr std::string_view kUnreadableLead = "The dictionary has lines that are not ";
inline constexpr std::string_view kUnreadableMiddle = " text, left out of the table: ";
inline constexpr std::string_view kUnreadableEnd = ". It cannot be saved over while they are left out.";
// Open when the engine does not start: the library is not found (the reason
// follows), or its voice does not load from the engine root.
inline constexpr std::string_view kNoLibrary = "The engine library could not be loaded: ";
inline constexpr std::string_view kNoVoiceLead = "The voice could not be loaded from ";
inline constexpr std::string_view kNoVoiceEnd =
    ". Give the folder that holds data-common and the voices with --root or QX_ROOT.";
inline constexpr std::string_view kSaveRefused =
    "Not saved: the lines left out at Open would be lost. Save under another name: ";
}  // namespace message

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

  // Writes the table to `path` as a user dictionary: false unless the whole
  // file was written.
  bool SaveCsvFile(const std::string& path) const;
  // The table as the bytes of a user dictionary.
  std::string CsvBytes() const;

  // The row arrays, for the window and the tests.
  const std::vector<std::string>& sources() const { return source_; }
  const std::vector<std::string>& targets() const { return target_; }
  const std::vector<std::string>& prons() const { return pron_; }
  const std::vector<std::string>& types() const { return type_; }
  const std::vector<std::string>& cases() const { return cs_; }
  bool is_open() const { return b_open_; }
  bool has_unsaved_edits() const { return edited_; }
  // Lines of the opened file left out because they are not text in its
  // encoding (by number).
  const std::vector<int>& unreadable_lines() const { return unreadable_lines_; }
  bool pronunciation_mode() const { return n_add_type_ == 1; }
  const EditorLanguage& language() const { return language_; }
  // The typed-pronunciation scheme (keyboard and converter).
  const PronScheme* scheme() const { return language_.scheme; }
  // The scratch file a reading speaks into.
  std::string WavePath() const;

 private:
  struct Entry {
    std::string source, target, pron, type, cs;
  };
  // kUnreadable: a line that is not text in the dictionary's encoding, left
  // out and reported.
  enum class LineResult { kAppended, kSkipped, kUnreadable, kStop };
  // The outcome of building a pronunciation target from the sheet.
  enum class PronResult { kOk, kRefused };

  void ShowError(std::string_view text);
  void ShowError(std::string_view title, std::string_view text);
  std::string_view ShortTitle() const;
  void SetOpenState(bool open);
  void ReloadTable();
  void ClearRows();
  void InsertRow(size_t index, const Entry& entry);
  void EraseRow(size_t index);
  Entry RowAt(size_t index) const;
  void SetRow(size_t index, const Entry& entry);
  LineResult ReadLine(std::string& line, CsvParser* parser);
  // Whether the line names the columns ("Source,Target,Type" in any letter
  // case): a line the engines pass over, having no type letter.
  bool IsHeaderLine(const std::string& line, CsvParser* parser) const;
  // A line of a text-only dictionary: appended or skipped, never a stop.
  LineResult ReadTextLine(std::string& line, CsvParser* parser);
  // Save panel in mainDir; false when the user cancelled or the save failed
  // (reported).
  bool SaveThroughPanel(bool* cancelled);
  // Refuses to write over the opened file while lines of it were left out.
  bool SaveAndReport(const std::string& path);
  std::string UnreadableLinesMessage() const;
  // Pronunciation target of the sheet's typed text, with its messages (a
  // refused conversion under `invalid_title`).
  PronResult BuildPronTarget(const std::string& typed, std::string_view invalid_title, std::string* target);
  // The sheet's entry.
  Entry SheetEntry(const std::string& target) const;
  bool IsDuplicate(const std::string& source) const;
  void WordToSpeech(Field field, bool adding);

  const EditorLanguage& language_;
  Platform platform_;
  SpeechEngine& engine_;
  std::string root_;
  ScratchFolder scratch_;

  std::vector<std::string> source_, target_, pron_, type_, cs_;
  int max_source_len_ = 50;
  int max_target_norm_len_ = 65;
  int max_target_pron_len_ = 65;
  int n_type_ = 0;
  int n_add_type_ = 0;
  int cs_modify_ = 0;
  bool b_modify_ = false;
  int selected_index_ = -1;
  int tv_index_ = -1;
  bool b_open_ = false;
  bool engine_started_ = false;
  bool edited_ = false;
  std::string full_name_;
  std::string main_dir_;
  std::vector<uint8_t> file_data_;
  // The opened file's first line when it names the columns (no line end),
  // written back first at every save.
  std::string header_;
  // Numbers of the opened file's lines that were not text in its encoding.
  std::vector<int> unreadable_lines_;
};

}  // namespace qx::editor
