/*
 * Drives one dictionary editor window: a CSV file becomes table rows, the rows are edited through
 * a sheet, written back as bytes, and spoken by the engine. FileOpen checks the file with the
 * engine and fills five parallel vectors, which hold the table until FileClose. Edits from
 * ModifyOk and DeleteWord change only those vectors; SaveTo is the path back to the user's file.
 * The same serialised form, from CsvBytes, serves for saving, for detecting unsaved edits and for
 * handing the table to the engine in WordToSpeech. The limits used by the sheet's checks are asked
 * from the engine in FileOpen, after its voice has loaded.
 */
#include "editor/controller/file_controller.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "editor/platform/utf8.h"

namespace qx::editor {

// Does not load the engine: FileOpen does that, or WordToSpeech when no voice is loaded yet. The
// scratch folder's name carries the language suffix, "wordbook-ENG" for "ENG", so editors of
// different languages use different names.
FileController::FileController(const EditorLanguage& language, Platform platform, SpeechEngine& engine,
                               std::string root)
    : language_(language),
      platform_(platform),
      engine_(engine),
      root_(std::move(root)),
      scratch_(std::string("wordbook-") + std::string(language.suffix)) {}

FileController::~FileController() { platform_.sound.Stop(); }

// Empty when there is no scratch folder. WordToSpeech tests for that folder before it asks for
// this path.
std::string FileController::WavePath() const {
  return scratch_.path().empty() ? std::string() : scratch_.path() + "/reading.wav";
}

void FileController::ShowError(std::string_view text) { ShowError(language_.title, text); }

void FileController::ShowError(std::string_view title, std::string_view text) {
  platform_.dialogs.ShowError(title, text);
}

Answer FileController::Ask(std::string_view text, std::string_view yes, std::string_view no, bool with_cancel) {
  return platform_.dialogs.Ask(Question{language_.title, text, yes, no, with_cancel});
}

std::string_view FileController::ShortTitle() const {
  return language_.short_title.empty() ? language_.title : language_.short_title;
}

void FileController::AwakeFromNib() {
  EditorView& view = platform_.view;
  view.SetFieldFont(Field::kTargetModify, language_.text_only ? kTextFont : kPronFontStart);
  view.SetFieldFont(Field::kTargetWord, kTextFont);
  view.SetFieldFont(Field::kSourceModify, kTextFont);
  view.SetFieldFont(Field::kSourceWord, kTextFont);
  b_open_ = false;
  SetOpenState(false);
  view.SetKeyboardEnabled(false);
}

// Open is enabled exactly when the other buttons are disabled, so a second file cannot be opened
// from the button while one is in the table.
void FileController::SetOpenState(bool open) {
  EditorView& view = platform_.view;
  view.SetButtonEnabled(Button::kOpen, !open);
  for (Button button : {Button::kClose, Button::kSave, Button::kSaveAs, Button::kAdd, Button::kRead,
                        Button::kModify, Button::kDelete}) {
    view.SetButtonEnabled(button, open);
  }
}

// ---- rows ------------------------------------------------------------------

void FileController::ReloadTable() {
  // A reload clears the table's selection: the selected row is asked again,
  // so that no later action works on a row the user no longer sees selected.
  platform_.view.ReloadTable();
  tv_index_ = platform_.view.SelectedRow();
  if (tv_index_ >= RowCount()) tv_index_ = -1;
}

// The five vectors describe the same rows by index, so they must always have the same length.
// RowCount is compared with indexes into all of them; any new column has to be added here and in
// InsertRow, EraseRow, RowAt and SetRow.
void FileController::ClearRows() {
  source_.clear();
  target_.clear();
  pron_.clear();
  type_.clear();
  cs_.clear();
}

void FileController::InsertRow(size_t index, const Row& row) {
  // An index past the end appends: with 3 rows, an index of 7 becomes 3. The clamp comes before
  // the iterators are formed, since one beyond end() would be undefined behaviour.
  index = std::min(index, source_.size());
  const auto at = static_cast<std::ptrdiff_t>(index);
  source_.insert(source_.begin() + at, row.source);
  target_.insert(target_.begin() + at, row.target);
  pron_.insert(pron_.begin() + at, row.pron);
  type_.insert(type_.begin() + at, row.type);
  cs_.insert(cs_.begin() + at, row.cs);
}

void FileController::EraseRow(size_t index) {
  // An index out of range is ignored, unlike in RowAt and SetRow, which index the vectors directly
  // and need a valid row from their caller.
  if (index >= source_.size()) return;
  const auto at = static_cast<std::ptrdiff_t>(index);
  source_.erase(source_.begin() + at);
  target_.erase(target_.begin() + at);
  pron_.erase(pron_.begin() + at);
  type_.erase(type_.begin() + at);
  cs_.erase(cs_.begin() + at);
}

Row FileController::RowAt(size_t index) const {
  return {source_[index], target_[index], pron_[index], type_[index], cs_[index]};
}

std::vector<Row> FileController::Rows() const {
  std::vector<Row> rows;
  for (size_t i = 0; i < source_.size(); ++i) rows.push_back(RowAt(i));
  return rows;
}

void FileController::SetRow(size_t index, const Row& row) {
  source_[index] = row.source;
  target_[index] = row.target;
  pron_[index] = row.pron;
  type_[index] = row.type;
  cs_[index] = row.cs;
}

// Asked by row and column name. A row outside the table gives an empty text, and any column other
// than "source" and "target" is answered with the case flag. A pronunciation row shows the fixed
// "<PRON>" instead of its phones.
std::string FileController::CellValue(int row, std::string_view column) const {
  if (row < 0 || row >= RowCount()) return {};
  const auto index = static_cast<size_t>(row);
  if (column == "source") return source_[index];
  if (column == "target") return type_[index] == kTextRow ? target_[index] : std::string("<PRON>");
  return cs_[index] == kCaseInsensitive ? "YES" : "NO";
}

// ---- the dictionary file -----------------------------------------------------

std::optional<std::string> FileController::CsvBytes(std::string* reason) const {
  std::string bytes;
  std::string why;
  // The header line goes in with the rows, so a file that began with column names keeps them when
  // saved. One row that cannot be written makes the whole result empty; no partial dictionary is
  // returned.
  if (!WriteDictionary(language_, Rows(), header_, &bytes, &why)) {
    if (reason != nullptr) *reason = why;
    return std::nullopt;
  }
  return bytes;
}

// Writes the table without changing which file is open or what counts as saved. WordToSpeech
// relies on this for its temporary copy; the user's own saves go through SaveTo. Nothing is
// written when a row cannot be serialised.
bool FileController::SaveCsvFile(const std::string& path, std::string* reason) const {
  const std::optional<std::string> bytes = CsvBytes(reason);
  return bytes && WriteWholeFile(path, *bytes, reason);
}

// Compares the table as it would be written now with the bytes remembered at the last open or
// save, so an edit that is undone by hand no longer counts. A table that cannot be serialised
// counts as unsaved. The file name is tested as well because FileOpen sets b_open_ before a file
// has been chosen.
bool FileController::has_unsaved_edits() const {
  if (!b_open_ || full_name_.empty()) return false;
  const std::optional<std::string> bytes = CsvBytes();
  return !bytes || *bytes != saved_bytes_;
}

// Writes the table to `path`; with `adopt`, or when `path` is already the open file, that file
// becomes the open one. False means that nothing was adopted, either because the user declined or
// because an error was already shown, so callers need no message of their own.
bool FileController::SaveTo(const std::string& path, bool adopt) {
  // Taken before full_name_ can change below. SameFile is used so that choosing the open file in
  // the Save As panel falls under the same refusal as a plain Save.
  const bool over_open_file = !full_name_.empty() && SameFile(path, full_name_);
  if (!skipped_.empty()) {
    // The lines left out at Open are still in the open file: writing the
    // table over it would delete them.
    if (over_open_file) {
      ShowError(message::SaveRefused(skipped_, full_name_));
      return false;
    }
    if (Ask(message::LeavesOut(skipped_, full_name_, path), message::kSaveWithout, message::kCancel) !=
        Answer::kYes) {
      return false;
    }
  }
  // Filled by whichever step fails, the serialising or the writing, so one message serves both.
  std::string reason;
  const std::optional<std::string> bytes = CsvBytes(&reason);
  if (!bytes || !WriteWholeFile(path, *bytes, &reason)) {
    ShowError(message::SaveFailed(path, reason));
    return false;
  }
  if (adopt || over_open_file) {
    // The file written holds the whole table: it is the open file now.
    full_name_ = path;
    main_dir_ = FolderOf(path);
    platform_.view.SetText(Field::kFilePath, path);
    // The adopted file was written without the skipped lines, so there is nothing left in it for a
    // later save to destroy. Keeping the list would make every later Save of this file be refused.
    skipped_.clear();
    saved_bytes_ = *bytes;
  }
  return true;
}

// Reads the file, loads the engine, takes its limits, runs its CSV test and only then replaces the
// table. Each failure returns before ClearRows, so the rows, the file name and the saved bytes
// stay as they were.
void FileController::FileOpen() {
  b_open_ = true;
  n_add_type_ = 0;
  cs_modify_ = 0;
  b_modify_ = false;
  const std::string folder = root_ + "/data-common/userdict/";
  if (language_.logs_load) {
    platform_.log.System("dbPath " + root_);
    platform_.log.System("dirName " + folder);
  }
  std::optional<std::string> chosen = platform_.dialogs.ChooseFileToOpen(folder, language_.default_file);
  if (!chosen) return;
  const std::string path = *chosen;
  char line[1024];
  if (!FileExists(path)) {
    std::snprintf(line, sizeof line, " %s File Open Error!!!", path.c_str());
    platform_.log.System(line);
    return ShowError(message::CannotOpen(path, "there is no such file"));
  }
  std::string reason;
  std::optional<std::vector<uint8_t>> contents = ReadWholeFile(path, &reason);
  // The engine's CSV helpers count bytes in an int: a larger file is not
  // read.
  if (!contents || contents->empty() || contents->size() >= static_cast<size_t>(INT_MAX)) {
    // An unreadable, an empty and an oversized file all leave this same log line; only the
    // messages below tell them apart.
    std::snprintf(line, sizeof line, " %s File Empty!!!", path.c_str());
    platform_.log.System(line);
    if (!contents) return ShowError(message::CannotOpen(path, reason));
    if (contents->empty()) return ShowError(message::EmptyFile(path));
    return ShowError(message::CannotOpen(path, "it is larger than 2 GB"));
  }
  file_data_ = std::move(*contents);

  const int loaded = engine_.Load(root_);
  if (language_.logs_load) {
    std::snprintf(line, sizeof line, "QX_Load_%.*s %d", static_cast<int>(language_.suffix.size()),
                  language_.suffix.data(), loaded);
    platform_.log.System(line);
  }
  if (language_.load_log != nullptr) {
    std::snprintf(line, sizeof line, "%s%d", language_.load_log, loaded);
    platform_.log.System(line);
  }
  if (loaded != 0) {
    // The file cannot be checked without the engine: say why nothing opens.
    if (loaded == kEngineUnavailable) {
      ShowError(std::string(message::kNoLibrary) + engine_.LoadFailure());
    } else {
      ShowError(std::string(message::kNoVoiceLead) + root_ + " (error " + std::to_string(loaded) + ")" +
                std::string(message::kNoVoiceEnd));
    }
    return;
  }
  // Lets WordToSpeech skip its own load, and tells FileClose that there is a voice to unload.
  engine_started_ = true;

  const LinkedEngine& engine = language_.engine;
  // The order must follow the members of DictionaryLimits: index 2 is the source limit, 3 the text
  // target limit, 4 the pronunciation limit. ReadDictionary and the sheet's checks both depend on
  // them, so they are set before any row is read.
  limits_ = {engine.get_user_dict_limit(2), engine.get_user_dict_limit(3), engine.get_user_dict_limit(4)};

  // The engine's test takes a writable buffer, so it gets a copy with a closing NUL and file_data_
  // stays as read. The length passed is that of the file, without the added byte.
  std::string text(file_data_.begin(), file_data_.end());
  text.push_back('\0');
  const int fields = language_.text_only ? 2 : 3;
  const int is_csv = engine.csv_is_csv(text.data(), fields, static_cast<int>(file_data_.size()));
  if (language_.logs_checks) {
    std::snprintf(line, sizeof line, "QX_CsvParser_IsCsv_%.*s %d", static_cast<int>(language_.suffix.size()),
                  language_.suffix.data(), is_csv);
    platform_.log.System(line);
  }
  if (is_csv != 1) return ShowError(message::NotADictionary(path, fields));

  // A view into file_data_, not a copy: the vector must not change while the lines are being read.
  const std::string_view bytes(reinterpret_cast<const char*>(file_data_.data()), file_data_.size());
  DictionaryText read = ReadDictionary(language_, limits_, bytes);
  // A new load starts from an empty table, whatever an earlier Open left.
  ClearRows();
  for (const Row& row : read.rows) InsertRow(source_.size(), row);
  // Follows the type of the last row read, 1 for a pronunciation and 0 for text; a file that gives
  // no rows leaves the earlier value.
  n_type_ = read.rows.empty() ? n_type_ : (read.rows.back().type == kPronRow ? 1 : 0);
  tv_index_ = -1;
  skipped_ = std::move(read.skipped);
  header_ = std::move(read.header);
  full_name_ = path;
  main_dir_ = FolderOf(path);
  // The table as it would be written, not the bytes of the file. Differences in quoting or line
  // ends, or lines that were skipped, therefore do not make a freshly opened file look edited.
  saved_bytes_ = CsvBytes().value_or(std::string());
  platform_.view.SetText(Field::kFilePath, full_name_);
  SetOpenState(true);
  ReloadTable();
  // Shown last, when the readable rows are already in the table: skipped lines do not stop the
  // file from opening, but SaveTo will refuse to overwrite it.
  if (!skipped_.empty()) ShowError(message::SkippedAtOpen(skipped_, full_name_));
}

void FileController::FileSave() {
  const std::string path = full_name_;
  if (Ask(message::SaveOver(path), message::kSave, message::kCancel) != Answer::kYes) return;
  SaveTo(path, false);
}

// Returns true only when the file was written. False covers both a closed panel and a failed or
// declined save; `cancelled` is set only for the closed panel.
bool FileController::SaveThroughPanel(bool* cancelled) {
  *cancelled = false;
  // The panel proposes the open file, so that saving keeps the user's own
  // file rather than the language's default dictionary.
  const size_t slash = full_name_.rfind('/');
  // For "/a/b.csv" the last slash is at 2 and the name starts at 3, "b.csv". Without a slash rfind
  // gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  const std::string name =
      full_name_.empty() ? std::string(language_.default_file) : full_name_.substr(slash + 1);
  std::optional<std::string> chosen = platform_.dialogs.ChooseFileToSave(main_dir_, name);
  if (!chosen) {
    *cancelled = true;
    return false;
  }
  return SaveTo(*chosen, true);
}

void FileController::FileSaveAs() {
  bool cancelled = false;
  SaveThroughPanel(&cancelled);
}

// True means the caller may drop the table: there was nothing to save, the user discarded the
// edits, or the save succeeded. FileClose and CloseWindow must ask this before they change
// anything.
bool FileController::OfferToSave() {
  if (!has_unsaved_edits()) return true;
  const Answer answer = Ask(message::UnsavedChanges(full_name_), message::kSaveAs, message::kDiscard, true);
  if (answer == Answer::kCancel) return false;
  if (answer == Answer::kNo) return true;
  bool cancelled = false;
  // A save that failed keeps the table open, so that nothing is lost; a
  // cancelled panel keeps it too.
  return SaveThroughPanel(&cancelled);
}

void FileController::FileClose() {
  if (!OfferToSave()) return;
  EditorView& view = platform_.view;
  view.SetText(Field::kFilePath, "");
  SetOpenState(false);
  ClearRows();
  tv_index_ = -1;
  view.SetText(Field::kSourceWord, "");
  view.SetText(Field::kTargetWord, "");
  // Comes after the rows are cleared, so the view reloads an empty table and the selection asked
  // again there ends as -1.
  ReloadTable();
  b_open_ = false;
  full_name_.clear();
  saved_bytes_.clear();
  skipped_.clear();
  header_.clear();
  // Clearing the flag with the voice matters: WordToSpeech loads the engine again only when
  // engine_started_ is false.
  if (language_.unloads_on_close && engine_started_) {
    engine_.Unload();
    engine_started_ = false;
  }
}

bool FileController::CloseWindow() {
  if (!OfferToSave()) return false;
  platform_.sound.Stop();
  return true;
}

void FileController::DeleteWord() {
  if (tv_index_ < 0 || tv_index_ >= RowCount()) return ShowError(message::kSelectToDelete);
  const auto row = static_cast<size_t>(tv_index_);
  if (Ask(message::DeleteEntry(source_[row]), message::kDelete, message::kKeep) != Answer::kYes) return;
  EraseRow(row);
  // The old index would now point at the row that followed the deleted one. ReloadTable then takes
  // over whatever selection the view still reports.
  tv_index_ = -1;
  platform_.view.SetText(Field::kSourceWord, "");
  platform_.view.SetText(Field::kTargetWord, "");
  ReloadTable();
}

void FileController::SelectionChanged() {
  EditorView& view = platform_.view;
  tv_index_ = view.SelectedRow();
  // Any selection outside the table is stored as -1, the one value the other actions read as no
  // selection. The word fields keep their last contents in that case.
  if (tv_index_ < 0 || tv_index_ >= RowCount()) {
    tv_index_ = -1;
    return;
  }
  const auto row = static_cast<size_t>(tv_index_);
  view.ShowRowCase(cs_[row] == kCaseInsensitive);
  if (type_[row] == kTextRow || pron_[row].empty()) {
    // A text row, or a pronunciation without a typed form: the engine
    // phones as they stand.
    view.SetFieldFont(Field::kTargetWord, kTextFont);
    view.SetText(Field::kTargetWord, target_[row]);
    view.SetFieldFont(Field::kTargetModify, type_[row] == kTextRow ? kTextFont : kPronFont);
  } else {
    view.SetFieldFont(Field::kTargetModify, kPronFont);
    view.SetFieldFont(Field::kTargetWord, kPronFont);
    view.SetText(Field::kTargetWord, pron_[row]);
  }
  view.SetText(Field::kSourceWord, source_[row]);
}

// ---- the sheet -----------------------------------------------------------------

void FileController::AddWord() {
  EditorView& view = platform_.view;
  view.OpenSheet();
  view.SetFieldEnabled(Field::kSourceModify, true);
  view.SetFieldEnabled(Field::kTargetModify, true);
  view.SetText(Field::kSourceModify, "");
  view.SetText(Field::kTargetModify, "");
  view.SetSheetCaseEnabled(true);
  // Must be set before AlphabetSelect, which enables the source field only when b_modify_ is
  // false.
  b_modify_ = false;
  view.ShowSheetMode(false);
  AlphabetSelect();
  view.Focus(Field::kSourceModify);
}

void FileController::ModifyWord() {
  EditorView& view = platform_.view;
  // The row under edit has its own index, apart from tv_index_. ModifyOk and ModifyRead write to
  // this one, so a reload or a change of selection does not redirect the edit.
  selected_index_ = view.SelectedRow();
  if (selected_index_ < 0 || selected_index_ >= RowCount()) return ShowError(message::kSelectToModify);
  const auto row = static_cast<size_t>(selected_index_);
  view.OpenSheet();
  b_modify_ = true;
  if (type_[row] == kTextRow) {
    view.ShowSheetMode(false);
    AlphabetSelect();
    // Set after AlphabetSelect, which empties the target field; the other order would lose the
    // row's text. The pronunciation branch depends on the same order with SymbolSelect.
    view.SetText(Field::kTargetModify, target_[row]);
    n_type_ = 0;
  } else {
    view.ShowSheetMode(true);
    SymbolSelect();
    view.SetText(Field::kTargetModify, pron_[row]);
    n_type_ = 1;
  }
  view.ShowSheetCase(cs_[row] == kCaseInsensitive);
  cs_modify_ = cs_[row] == kCaseInsensitive ? 1 : 0;
  view.SetText(Field::kSourceModify, source_[row]);
  // An existing entry keeps its source: the field is locked here, and ModifyOk also copies the
  // source from the row rather than from the sheet.
  view.SetFieldEnabled(Field::kSourceModify, false);
  view.SetFieldEnabled(Field::kTargetModify, true);
  view.SetSheetCaseEnabled(false);
}

// Switches the sheet to text entry. n_add_type_ is what PronSheet reads later to choose between
// the two target checks, and the target is emptied because text and phonetic symbols are not
// interchangeable.
void FileController::AlphabetSelect() {
  EditorView& view = platform_.view;
  n_add_type_ = 0;
  view.SetFieldFont(Field::kTargetModify, kTextFont);
  view.SetText(Field::kTargetModify, "");
  view.SetFieldEnabled(Field::kSourceModify, !b_modify_);
  view.SetKeyboardEnabled(false);
}

// Switches the sheet to phonetic entry. The source field is locked for new entries too while the
// phonetic keyboard is on; AlphabetSelect unlocks it again.
void FileController::SymbolSelect() {
  EditorView& view = platform_.view;
  n_add_type_ = 1;
  view.Focus(Field::kTargetModify);
  view.SetFieldFont(Field::kTargetModify, kPronFont);
  view.SetText(Field::kTargetModify, "");
  view.SetFieldEnabled(Field::kSourceModify, false);
  view.SetKeyboardEnabled(true);
}

// An empty result means the error has already been shown, naming the character that has no form in
// the dictionary's encoding. Callers just return.
std::optional<std::string> FileController::Encoded(std::string_view what, const std::string& text) {
  std::optional<std::string> bytes = EncodeText(text, language_.encoding);
  if (!bytes) {
    ShowError(message::NoForm(what, CharWithoutForm(text, language_.encoding).value_or("?"), language_.encoding));
  }
  return bytes;
}

// Finds the reason by feeding the converter ever longer prefixes. If it takes "a" but refuses
// "ab", then "b" is the character named. The answer depends on why: no form in Windows-1252, a
// known key in the wrong place, or no key at all.
std::string FileController::TypedFault(const std::string& typed) const {
  const PronScheme& scheme = *language_.scheme;
  // The first character whose text up to it the converter refuses is the
  // one it cannot read.
  std::string prefix;
  for (size_t at = 0; at < typed.size();) {
    const std::optional<Utf8Char> decoded = DecodeUtf8At(typed, at);
    // A byte that does not decode counts as one character, so the loop always moves forward.
    const size_t length = decoded ? decoded->length : 1;
    const std::string character = typed.substr(at, length);
    prefix += character;
    at += length;
    if (scheme.convert_to_tts(prefix)) continue;
    const std::string shown = ShownPron(scheme, character);
    if (const std::optional<std::string> no_form = CharWithoutForm(character, TextEncoding::kWindows1252)) {
      return *no_form + " is not a symbol of the phonetic keyboard";
    }
    for (const PronKey& key : scheme.keys) {
      if (key.text == character) {
        return message::Quoted(shown) + " (" + std::string(key.meaning) + ") cannot stand where it is";
      }
    }
    return message::Quoted(shown) + " is not a symbol of the phonetic keyboard";
  }
  return "the phonetic keyboard's converter refuses it";
}

// Turns the typed symbols into engine phones in four steps: length of the typed form, conversion,
// length of the phones, and the engine's own check. Each refusal shows its own message and gives
// an empty result. The value returned is the text as the check left it.
std::optional<std::string> FileController::BuildPronTarget(const std::string& typed,
                                                            std::string_view invalid_title) {
  const std::optional<std::string> typed_bytes = EncodeText(typed, language_.encoding);
  // A typed form that cannot be encoded is not refused here; the length test is skipped and the
  // converter decides.
  if (typed_bytes && static_cast<int>(typed_bytes->size()) >= limits_.target_pron) {
    ShowError(message::TypedTooLong(typed_bytes->size(), limits_.target_pron));
    return std::nullopt;
  }
  std::optional<std::string> phones;
  if (language_.scheme != nullptr && language_.scheme->convert_to_tts != nullptr) {
    phones = language_.scheme->convert_to_tts(typed);
  }
  if (!phones) {
    ShowError(invalid_title, message::PronUnreadable(language_.scheme != nullptr ? TypedFault(typed) : ""));
    return std::nullopt;
  }
  const int length = static_cast<int>(phones->size());
  // The phones must stay under both bounds, and the message names the smaller. With limits of 65
  // and 65 that is min(260, 65) = 65, so 64 bytes pass and 65 do not.
  if (length >= 4 * limits_.target_pron || length >= limits_.target_norm) {
    ShowError(message::PhonesTooLong(*phones, std::min(4 * limits_.target_pron, limits_.target_norm)));
    return std::nullopt;
  }
  std::string checked;
  const int check = RunCheck(language_.engine.check_target_phon, *phones, &checked);
  if (check < 0) {
    ShowError(message::PhonesRefused(*phones, TargetFault(language_, *phones, check, true)));
    return std::nullopt;
  }
  return checked;
}

std::optional<std::string> FileController::BuildTextTarget(const std::string& field, bool* cut_marker,
                                                            int* check_result) {
  const std::optional<std::string> bytes = Encoded("target", field);
  if (!bytes) return std::nullopt;
  // The limit counts bytes in the dictionary's encoding, not in UTF-8. In Windows-1252 "é" is one
  // byte, so with a limit of 65 a target of 64 of them passes, although it takes 128 bytes as
  // UTF-8.
  if (static_cast<int>(bytes->size()) >= limits_.target_norm) {
    ShowError(ShortTitle(), message::TooLong("target", bytes->size(), limits_.target_norm, language_.encoding));
    return std::nullopt;
  }
  std::string checked;
  const int check = RunCheck(language_.engine.check_target_norm, *bytes, &checked);
  // Stored before the refusal below, so that ModifyRead can log the answer for a rejected target
  // too.
  if (check_result != nullptr) *check_result = check;
  if (check < 0) {
    ShowError(message::TargetRefused(field, TargetFault(language_, field, check, false)));
    return std::nullopt;
  }
  *cut_marker = check == kCheckCutCaseMarker;
  // The rows hold window text: the checked bytes back from the dictionary's
  // encoding.
  return DecodeText(checked, language_.encoding).value_or(field);
}

// A text-only language never yields a pronunciation entry, whatever mode the sheet was left in.
bool FileController::PronSheet() const { return n_add_type_ == 1 && !language_.text_only; }

std::optional<std::string> FileController::SheetTarget(const std::string& field, std::string_view pron_title,
                                                        bool* cut_marker, int* check_result) {
  if (PronSheet()) return BuildPronTarget(field, pron_title);
  return BuildTextTarget(field, cut_marker, check_result);
}

// Takes the source and the typed pronunciation from the sheet's fields and the case flag from
// cs_modify_. It must therefore run before ModifyOk empties the fields and after a cut case marker
// has set the flag.
Row FileController::SheetEntry(const std::string& target) const {
  Row row;
  row.source = platform_.view.Text(Field::kSourceModify);
  row.target = target;
  const bool pron = PronSheet();
  row.pron = pron ? platform_.view.Text(Field::kTargetModify) : std::string();
  row.type = pron ? kPronRow : kTextRow;
  row.cs = cs_modify_ == 1 && !language_.text_only ? kCaseInsensitive : kCaseSensitive;
  return row;
}

// The flag of the row already in the table decides how it is compared. An insensitive row "Abc"
// matches a new "ABC"; a sensitive one matches only "Abc". Returns the first such row, or -1.
int FileController::DuplicateOf(const std::string& source) const {
  for (size_t i = 0; i < source_.size(); ++i) {
    const bool same = cs_[i] == kCaseInsensitive ? EqualsIgnoringCase(source_[i], source) : source_[i] == source;
    if (same) return static_cast<int>(i);
  }
  return -1;
}

// Takes the sheet's entry into the table, not into the file. Each refusal returns before the rows
// change and with the sheet still open, so the user can correct what was typed.
void FileController::ModifyOk() {
  platform_.sound.Stop();
  EditorView& view = platform_.view;
  const std::string source = view.Text(Field::kSourceModify);
  const std::string field = view.Text(Field::kTargetModify);
  if (source.empty()) return ShowError(message::kInsertSource);
  if (field.empty()) return ShowError(message::kInsertTarget);
  const std::optional<std::string> source_bytes = Encoded("source", source);
  if (!source_bytes) return;
  if (static_cast<int>(source_bytes->size()) >= limits_.source) {
    return ShowError(message::TooLong("source", source_bytes->size(), limits_.source, language_.encoding));
  }
  if (!language_.text_only) {
    // A source the engine would pass over when it loads the file.
    const int check = language_.engine.check_source(source_bytes->c_str());
    // Zero is a refusal here as well, unlike in the target checks, where only a negative answer
    // refuses.
    if (check <= 0) return ShowError(message::SourceRefused(source, SourceFault(language_, source, check)));
  }
  const bool pron = PronSheet();
  bool cut_marker = false;
  const std::optional<std::string> target = SheetTarget(field, language_.title, &cut_marker);
  if (!target) return;
  // A typed case marker is the case flag: the stored target never holds it.
  if (cut_marker && !language_.text_only) cs_modify_ = 1;
  Row entry = SheetEntry(*target);
  if (!b_modify_) {
    if (const int same = DuplicateOf(source); same >= 0) {
      return ShowError(message::SameWord(source_[static_cast<size_t>(same)]));
    }
    // New entries go to the top of the table, and only they are tested for duplicates; a modified
    // row keeps its source and would match itself.
    InsertRow(0, entry);
    view.SetText(Field::kSourceWord, source);
  } else {
    if (selected_index_ < 0 || selected_index_ >= RowCount()) return;
    const auto row = static_cast<size_t>(selected_index_);
    entry.source = source_[row];
    SetRow(row, entry);
  }
  view.SetFieldFont(Field::kTargetWord, pron ? kPronFont : kTextFont);
  view.SetText(Field::kTargetWord, field);
  view.SetText(Field::kTargetModify, "");
  view.SetText(Field::kSourceModify, "");
  view.CloseSheet();
  view.SetFieldEnabled(Field::kTargetModify, false);
  ReloadTable();
}

// Lets the user hear the entry before accepting it. The entry is put into the table for the length
// of one reading and taken out again; the view is not reloaded, so nothing of it shows.
void FileController::ModifyRead() {
  EditorView& view = platform_.view;
  const std::string field = view.Text(Field::kTargetModify);
  if (view.Text(b_modify_ ? Field::kSourceWord : Field::kSourceModify).empty()) {
    return ShowError(message::kInsertSource);
  }
  if (field.empty()) return ShowError(message::kInsertTarget);
  // A text target is heard as the engine's check leaves it, and only when the
  // check accepts it: a refused entry would not be heard at all.
  bool cut_marker = false;
  int check = 0;
  const std::optional<std::string> target =
      SheetTarget(field, b_modify_ ? language_.title : ShortTitle(), &cut_marker, &check);
  // The answer stays 0 for a pronunciation, because SheetTarget passes `check` only to the text
  // check; such entries leave no line in the log.
  if (language_.logs_checks && check != 0) {
    char line[128];
    std::snprintf(line, sizeof line, "%.*s ret : %d", static_cast<int>(language_.check_log.size()),
                  language_.check_log.data(), check);
    platform_.log.System(line);
  }
  if (!target) return;
  Row entry = SheetEntry(*target);
  if (!b_modify_) {
    // Appended last so that the other rows keep their indexes and the erase below removes exactly
    // this row. WordToSpeech reports a failure and returns normally, so the row is removed then
    // too.
    InsertRow(source_.size(), entry);
    WordToSpeech(Field::kSourceModify);
    EraseRow(source_.size() - 1);
    return;
  }
  if (selected_index_ < 0 || selected_index_ >= RowCount()) return;
  const auto row = static_cast<size_t>(selected_index_);
  // The complete old row is kept and put back after the reading. Only the target, pronunciation
  // and type under trial are heard; source and case flag are those of the row.
  const Row kept = RowAt(row);
  entry.source = kept.source;
  entry.cs = kept.cs;
  SetRow(row, entry);
  WordToSpeech(Field::kSourceWord);
  SetRow(row, kept);
}

void FileController::ModifyCancel() {
  platform_.sound.Stop();
  platform_.view.CloseSheet();
  platform_.view.SetFieldEnabled(Field::kTargetModify, false);
}

// ---- readings --------------------------------------------------------------------

void FileController::ReadWord() { WordToSpeech(Field::kSourceWord); }

// Speaks the text of `field` with the current table as user dictionary, saved or not. Loads the
// engine if needed, hands over the table through a temporary file, has the sound written to a
// second file and plays it from memory.
void FileController::WordToSpeech(Field field) {
  platform_.sound.Stop();
  if (!engine_started_) {
    const int loaded = engine_.Load(root_);
    if (loaded == kEngineUnavailable) return ShowError(message::EngineNotStarted(engine_.LoadFailure()));
    if (loaded != 0) {
      return ShowError(message::EngineNotStarted("its voice does not load from " + root_ + " (error " +
                                                 std::to_string(loaded) + ")"));
    }
    engine_started_ = true;
  }
  if (scratch_.path().empty()) {
    return ShowError(message::EngineNotStarted("there is no temporary folder to write the sound into"));
  }
  // The table goes to a dictionary of the editor's own in a slot of its own:
  // the user's file is never touched and the edits are heard.
  const std::string dictionary = scratch_.path() + "/reading.csv";
  // Empties the slot before the table is written, so that a table which cannot be handed over does
  // not leave the dictionary of an earlier reading in use.
  engine_.UnloadUserDict(kReadingSlot);
  std::string reason;
  const bool handed = SaveCsvFile(dictionary, &reason);
  if (handed) engine_.LoadUserDict(kReadingSlot, dictionary);
  // Removed whether or not the hand-over worked, so no copy of the user's entries stays in the
  // scratch folder.
  RemoveFile(dictionary);
  if (!handed) return ShowError(message::TableNotHanded(reason));

  const std::string shown = platform_.view.Text(field);
  const std::optional<std::string> text = Encoded("source", shown);
  if (!text) return;
  const std::string wave = WavePath();
  const int result = engine_.TextToWave(*text, wave, kReadingSlot);
  // Success is 1 here, whereas Load answers 0 for success.
  if (result != 1) {
    char line[64];
    std::snprintf(line, sizeof line, "QX_TextToFile_%.*s Failed: %d\n", static_cast<int>(language_.suffix.size()),
                  language_.suffix.data(), result);
    platform_.log.Out(line);
    RemoveFile(wave);
    return ShowError(message::NotSpoken(shown, result));
  }
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(wave);
  // The sound is already in memory, so the file can go before playing starts. If it could not be
  // read back, nothing is played and no message appears.
  RemoveFile(wave);
  if (bytes) platform_.sound.Play(std::move(*bytes));
}

}  // namespace qx::editor
