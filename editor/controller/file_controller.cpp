#include "editor/controller/file_controller.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <optional>

namespace qx::editor {

namespace {

constexpr std::string_view kCaseMarker = "[CI]";
// Row type and case flag as the row arrays hold them (copied whole, as
// strings, into the rows).
const std::string kTextRow = "0";
const std::string kPronRow = "1";
const std::string kCaseSensitive = "0";
const std::string kCaseInsensitive = "1";
// The checks of the linked engine answer this for a target that ended in the
// case marker (cut off by the check).
constexpr int kCheckCutCaseMarker = 2;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A length message with the limit in force: "Source word length should be
// less 497byte".
std::string LengthMessage(std::string_view lead, int limit) {
  return std::string(lead) + std::to_string(limit) + "byte";
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r' || c == '\0'; }

// Runs one of the engine's checks on a copy of `text` (the checks trim and
// cut in place); the result and the text as the check left it.
int RunCheck(int (*check)(char*), const std::string& text, std::string* checked) {
  std::string buffer = text;
  buffer.push_back('\0');
  const int result = check(buffer.data());
  *checked = buffer.c_str();
  return result;
}

}  // namespace

FileController::FileController(const EditorLanguage& language, Platform platform, SpeechEngine& engine,
                               std::string root)
    : language_(language),
      platform_(platform),
      engine_(engine),
      root_(std::move(root)),
      scratch_(std::string("wordbook-") + std::string(language.suffix)) {}

FileController::~FileController() { platform_.sound.Stop(); }

std::string FileController::WavePath() const {
  return scratch_.path().empty() ? std::string() : scratch_.path() + "/reading.wav";
}

void FileController::ShowError(std::string_view text) { ShowError(language_.title, text); }

void FileController::ShowError(std::string_view title, std::string_view text) {
  platform_.dialogs.ShowError(title, text);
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

void FileController::ClearRows() {
  source_.clear();
  target_.clear();
  pron_.clear();
  type_.clear();
  cs_.clear();
}

void FileController::InsertRow(size_t index, const Entry& entry) {
  index = std::min(index, source_.size());
  source_.insert(source_.begin() + static_cast<std::ptrdiff_t>(index), entry.source);
  target_.insert(target_.begin() + static_cast<std::ptrdiff_t>(index), entry.target);
  pron_.insert(pron_.begin() + static_cast<std::ptrdiff_t>(index), entry.pron);
  type_.insert(type_.begin() + static_cast<std::ptrdiff_t>(index), entry.type);
  cs_.insert(cs_.begin() + static_cast<std::ptrdiff_t>(index), entry.cs);
}

void FileController::EraseRow(size_t index) {
  if (index >= source_.size()) return;
  const auto at = static_cast<std::ptrdiff_t>(index);
  source_.erase(source_.begin() + at);
  target_.erase(target_.begin() + at);
  pron_.erase(pron_.begin() + at);
  type_.erase(type_.begin() + at);
  cs_.erase(cs_.begin() + at);
}

FileController::Entry FileController::RowAt(size_t index) const {
  return {source_[index], target_[index], pron_[index], type_[index], cs_[index]};
}

void FileController::SetRow(size_t index, const Entry& entry) {
  source_[index] = entry.source;
  target_[index] = entry.target;
  pron_[index] = entry.pron;
  type_[index] = entry.type;
  cs_[index] = entry.cs;
}

std::string FileController::CellValue(int row, std::string_view column) const {
  if (row < 0 || row >= RowCount()) return {};
  const auto index = static_cast<size_t>(row);
  if (column == "source") return source_[index];
  if (column == "target") return type_[index] == kTextRow ? target_[index] : std::string("<PRON>");
  return cs_[index] == kCaseInsensitive ? "YES" : "NO";
}

// ---- the dictionary file -----------------------------------------------------

std::string FileController::CsvBytes() const {
  const LinkedEngine& engine = language_.engine;
  const int buffer_size =
      2 * (max_source_len_ + 2 * std::max(max_target_norm_len_, max_target_pron_len_)) + 30;
  std::vector<char> line(static_cast<size_t>(std::max(buffer_size, 1)));
  std::string out = header_.empty() ? std::string() : header_ + "\n";
  for (size_t i = 0; i < source_.size(); ++i) {
    if (language_.text_only) {
      // Source and target only.
      std::optional<std::string> source = EncodeText(source_[i], language_.encoding);
      std::optional<std::string> target = EncodeText(target_[i], language_.encoding);
      if (!source || !target) continue;
      char* pointers[2] = {source->data(), target->data()};
      if (engine.csv_make_csv(pointers, 2, line.data(), static_cast<int>(line.size())) != 1) continue;
      out += line.data();
      out += '\n';
      continue;
    }
    const bool pron = type_[i] != kTextRow;
    std::optional<std::string> fields[4] = {
        EncodeText(source_[i], language_.encoding),
        EncodeText(target_[i] + (cs_[i] == kCaseInsensitive ? std::string(kCaseMarker) : std::string()),
                   language_.encoding),
        std::string(pron ? "p" : "a"), EncodeText(pron_[i], language_.encoding)};
    const int count = pron ? 4 : 3;
    char* pointers[4] = {};
    bool encodable = true;
    for (int k = 0; k < count; ++k) {
      if (!fields[k]) encodable = false;
      else pointers[k] = fields[k]->data();
    }
    if (!encodable) continue;
    if (engine.csv_make_csv(pointers, count, line.data(), static_cast<int>(line.size())) != 1) continue;
    out += line.data();
    out += '\n';
  }
  return out;
}

bool FileController::SaveCsvFile(const std::string& path) const { return WriteWholeFile(path, CsvBytes()); }

bool FileController::SaveAndReport(const std::string& path) {
  // The lines left out at Open are still in the opened file: writing the
  // table over it would delete them.
  if (!unreadable_lines_.empty() && !full_name_.empty() && SameFile(path, full_name_)) {
    ShowError(std::string(message::kSaveRefused) + path);
    return false;
  }
  if (SaveCsvFile(path)) return true;
  ShowError(std::string(message::kSaveFailed) + ": " + path);
  return false;
}

bool FileController::IsHeaderLine(const std::string& line, CsvParser* parser) const {
  // A Korean line of two words is an entry to the engine: no header there.
  if (language_.text_only) return false;
  static constexpr std::string_view kColumns[] = {"source", "target", "type"};
  const LinkedEngine& engine = language_.engine;
  std::string copy = line;
  copy.push_back('\0');
  const int columns = 3;
  if (engine.csv_parsing(parser, copy.data(), 1) != 1 || engine.csv_get_nfields(parser) != columns) return false;
  for (int k = 0; k < columns; ++k) {
    const char* field = engine.csv_get_field(parser, k);
    if (field == nullptr || !EqualsIgnoringCase(field, kColumns[k])) return false;
  }
  return true;
}

FileController::LineResult FileController::ReadTextLine(std::string& line, CsvParser* parser) {
  const LinkedEngine& engine = language_.engine;
  line.push_back('\0');
  if (engine.csv_parsing(parser, line.data(), 1) != 1) return LineResult::kSkipped;
  if (engine.csv_get_nfields(parser) != 2) return LineResult::kSkipped;
  const char* source_field = engine.csv_get_field(parser, 0);
  const char* target_field = engine.csv_get_field(parser, 1);
  const std::string raw_source = source_field != nullptr ? source_field : "";
  const std::string raw_target = target_field != nullptr ? target_field : "";
  std::optional<std::string> source = DecodeText(raw_source, language_.encoding);
  if (!source || !DecodeText(raw_target, language_.encoding)) return LineResult::kUnreadable;
  if (static_cast<int>(raw_source.size()) >= max_source_len_) return LineResult::kSkipped;
  if (static_cast<int>(raw_target.size()) >= max_target_norm_len_) return LineResult::kSkipped;
  std::string checked;
  if (RunCheck(engine.check_target_norm, raw_target, &checked) < 0) return LineResult::kSkipped;
  std::optional<std::string> target = DecodeText(checked, language_.encoding);
  if (!target) return LineResult::kUnreadable;
  InsertRow(source_.size(), Entry{*source, *target, std::string(), kTextRow, kCaseSensitive});
  return LineResult::kAppended;
}

FileController::LineResult FileController::ReadLine(std::string& line, CsvParser* parser) {
  if (language_.text_only) return ReadTextLine(line, parser);
  const LinkedEngine& engine = language_.engine;
  line.push_back('\0');
  if (engine.csv_parsing(parser, line.data(), 1) != 1) return LineResult::kSkipped;
  const int count = engine.csv_get_nfields(parser);
  if (count < 3) return LineResult::kSkipped;
  std::optional<std::string> fields[4];
  for (int k = 0; k < std::min(count, 4); ++k) {
    const char* field = engine.csv_get_field(parser, k);
    fields[k] = DecodeText(field != nullptr ? field : "", language_.encoding);
    // Text that is not valid in the dictionary's encoding has no place in
    // the window: the line is left out and reported.
    if (!fields[k]) return LineResult::kUnreadable;
  }
  const std::string raw_source = engine.csv_get_field(parser, 0);
  if (static_cast<int>(raw_source.size()) >= max_source_len_) return LineResult::kSkipped;

  // The type letter, in either case as the engines read it.
  const char letter = (*fields[2]).empty() ? '\0' : (*fields[2])[0];
  Entry entry;
  entry.source = *fields[0];
  int check = -1;
  std::string checked;
  const std::string raw_target = engine.csv_get_field(parser, 1);
  if (letter == 'p' || letter == 'P') {
    if (count < 4) return LineResult::kStop;
    check = RunCheck(engine.check_target_phon, raw_target, &checked);
    entry.type = kPronRow;
    entry.pron = *fields[3];
    n_type_ = 1;
  } else if (letter == 'a' || letter == 'A') {
    check = RunCheck(engine.check_target_norm, raw_target, &checked);
    entry.type = kTextRow;
    n_type_ = 0;
  } else {
    return LineResult::kStop;
  }
  // The check trims the target and cuts a final case marker off.
  if (check < 0 || static_cast<int>(checked.size()) >= max_target_norm_len_) return LineResult::kStop;
  std::optional<std::string> target = DecodeText(checked, language_.encoding);
  if (!target) return LineResult::kUnreadable;
  entry.target = *target;
  entry.cs = check == kCheckCutCaseMarker ? kCaseInsensitive : kCaseSensitive;
  InsertRow(source_.size(), entry);
  return LineResult::kAppended;
}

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
  full_name_ = *chosen;
  main_dir_ = FolderOf(full_name_);
  char line[1024];
  if (!FileExists(full_name_)) {
    std::snprintf(line, sizeof line, " %s File Open Error!!!", full_name_.c_str());
    platform_.log.System(line);
    return;
  }
  std::optional<std::vector<uint8_t>> contents = ReadWholeFile(full_name_);
  // The engine's CSV helpers count bytes in an int: a larger file is not
  // read.
  if (!contents || contents->empty() || contents->size() >= static_cast<size_t>(INT_MAX)) {
    std::snprintf(line, sizeof line, " %s File Empty!!!", full_name_.c_str());
    platform_.log.System(line);
    return;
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
  engine_started_ = true;

  const LinkedEngine& engine = language_.engine;
  max_source_len_ = engine.get_user_dict_limit(2);
  max_target_norm_len_ = engine.get_user_dict_limit(3);
  max_target_pron_len_ = engine.get_user_dict_limit(4);

  std::string text(file_data_.begin(), file_data_.end());
  text.push_back('\0');
  const int is_csv = engine.csv_is_csv(text.data(), language_.text_only ? 2 : 3, static_cast<int>(file_data_.size()));
  if (language_.logs_checks) {
    std::snprintf(line, sizeof line, "QX_CsvParser_IsCsv_%.*s %d", static_cast<int>(language_.suffix.size()),
                  language_.suffix.data(), is_csv);
    platform_.log.System(line);
  }
  if (is_csv != 1) return;

  // A new load starts from an empty table, whatever an earlier Open left.
  ClearRows();
  tv_index_ = -1;
  unreadable_lines_.clear();
  header_.clear();
  std::unique_ptr<CsvParser, void (*)(CsvParser*)> parser(engine.csv_init(), engine.csv_exit);
  const std::string_view bytes(reinterpret_cast<const char*>(file_data_.data()), file_data_.size());
  size_t position = 0;
  int line_number = 1;
  int first_line = 0;
  while (position < bytes.size()) {
    size_t end = position;
    while (end < bytes.size() && !IsLineEnd(bytes[end])) ++end;
    std::string one(bytes.substr(position, end - position));
    const int this_line = line_number;
    // The line end: CR LF counts as one.
    if (end < bytes.size()) {
      if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
      if (bytes[end] != '\0') ++line_number;
      ++end;
    }
    position = end;
    if (one.empty()) continue;
    if (first_line == 0) first_line = this_line;
    // A first line that names the columns is kept aside and written back.
    if (this_line == first_line && IsHeaderLine(one, parser.get())) {
      header_ = one;
      continue;
    }
    const LineResult result = ReadLine(one, parser.get());
    if (result == LineResult::kStop) {
      // A table that is only a part of the file would lose the rest at the
      // next save: nothing of it is kept, and the user learns which line.
      ClearRows();
      unreadable_lines_.clear();
      ShowError(std::string(message::kBadLine) + std::to_string(this_line));
      return;
    }
    if (result == LineResult::kUnreadable) unreadable_lines_.push_back(this_line);
  }
  parser.reset();
  edited_ = false;
  platform_.view.SetText(Field::kFilePath, full_name_);
  SetOpenState(true);
  ReloadTable();
  if (!unreadable_lines_.empty()) ShowError(UnreadableLinesMessage());
}

std::string FileController::UnreadableLinesMessage() const {
  // The first lines by number; the count says how many more there are.
  constexpr size_t kListed = 10;
  std::string text = std::string(message::kUnreadableLead) + std::string(EncodingName(language_.encoding)) +
                     std::string(message::kUnreadableMiddle);
  for (size_t i = 0; i < unreadable_lines_.size() && i < kListed; ++i) {
    text += (i == 0 ? "" : ", ") + std::to_string(unreadable_lines_[i]);
  }
  if (unreadable_lines_.size() > kListed) {
    text += " and " + std::to_string(unreadable_lines_.size() - kListed) + " more";
  }
  return text + std::string(message::kUnreadableEnd);
}

void FileController::FileSave() {
  if (platform_.dialogs.Ask(language_.title, message::kFileSave, false) != Answer::kYes) return;
  const std::string path = platform_.view.Text(Field::kFilePath);
  if (SaveAndReport(path) && path == full_name_) edited_ = false;
}

bool FileController::SaveThroughPanel(bool* cancelled) {
  *cancelled = false;
  std::optional<std::string> chosen = platform_.dialogs.ChooseFileToSave(main_dir_, language_.default_file);
  if (!chosen) {
    *cancelled = true;
    return false;
  }
  return SaveAndReport(*chosen);
}

void FileController::FileSaveAs() {
  bool cancelled = false;
  SaveThroughPanel(&cancelled);
}

void FileController::FileClose() {
  const Answer answer = platform_.dialogs.Ask(language_.title, message::kSaveChange, edited_);
  if (answer == Answer::kCancel) return;
  if (answer == Answer::kYes) {
    bool cancelled = false;
    // A save that failed keeps the table open, so that nothing is lost.
    if (!SaveThroughPanel(&cancelled) && !cancelled) return;
  }
  EditorView& view = platform_.view;
  view.SetText(Field::kFilePath, "");
  SetOpenState(false);
  ClearRows();
  tv_index_ = -1;
  view.SetText(Field::kSourceWord, "");
  view.SetText(Field::kTargetWord, "");
  ReloadTable();
  b_open_ = false;
  edited_ = false;
  unreadable_lines_.clear();
  header_.clear();
  if (language_.unloads_on_close && engine_started_) {
    engine_.Unload();
    engine_started_ = false;
  }
}

bool FileController::CloseWindow() {
  if (!b_open_) return true;
  const Answer answer = platform_.dialogs.Ask(language_.title, message::kSaveChange, edited_);
  if (answer == Answer::kCancel) return false;
  if (answer == Answer::kYes) {
    bool cancelled = false;
    if (!SaveThroughPanel(&cancelled) && !cancelled) return false;
  }
  platform_.sound.Stop();
  return true;
}

void FileController::DeleteWord() {
  if (platform_.dialogs.Ask(language_.title, message::kDeleteWord, false) != Answer::kYes) return;
  if (tv_index_ < 0 || tv_index_ >= RowCount()) return;
  EraseRow(static_cast<size_t>(tv_index_));
  tv_index_ = -1;
  edited_ = true;
  platform_.view.SetText(Field::kSourceWord, "");
  platform_.view.SetText(Field::kTargetWord, "");
  ReloadTable();
}

void FileController::SelectionChanged() {
  EditorView& view = platform_.view;
  tv_index_ = view.SelectedRow();
  if (tv_index_ < 0 || tv_index_ >= RowCount()) {
    tv_index_ = -1;
    return;
  }
  const auto row = static_cast<size_t>(tv_index_);
  view.ShowRowCase(cs_[row] == kCaseInsensitive);
  if (type_[row] == kTextRow) {
    view.SetText(Field::kTargetWord, target_[row]);
    view.SetFieldFont(Field::kTargetWord, kTextFont);
    view.SetFieldFont(Field::kTargetModify, kTextFont);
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
  b_modify_ = false;
  view.ShowSheetMode(false);
  AlphabetSelect();
  view.Focus(Field::kSourceModify);
}

void FileController::ModifyWord() {
  EditorView& view = platform_.view;
  selected_index_ = view.SelectedRow();
  if (selected_index_ < 0 || selected_index_ >= RowCount()) {
    ShowError(message::kSelectWord);
    return;
  }
  const auto row = static_cast<size_t>(selected_index_);
  view.OpenSheet();
  b_modify_ = true;
  if (type_[row] == kTextRow) {
    view.ShowSheetMode(false);
    AlphabetSelect();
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
  view.SetFieldEnabled(Field::kSourceModify, false);
  view.SetFieldEnabled(Field::kTargetModify, true);
  view.SetSheetCaseEnabled(false);
}

void FileController::AlphabetSelect() {
  EditorView& view = platform_.view;
  n_add_type_ = 0;
  view.SetFieldFont(Field::kTargetModify, kTextFont);
  view.SetText(Field::kTargetModify, "");
  view.SetFieldEnabled(Field::kSourceModify, !b_modify_);
  view.SetKeyboardEnabled(false);
}

void FileController::SymbolSelect() {
  EditorView& view = platform_.view;
  n_add_type_ = 1;
  view.Focus(Field::kTargetModify);
  view.SetFieldFont(Field::kTargetModify, kPronFont);
  view.SetText(Field::kTargetModify, "");
  view.SetFieldEnabled(Field::kSourceModify, false);
  view.SetKeyboardEnabled(true);
}

FileController::PronResult FileController::BuildPronTarget(const std::string& typed, std::string_view invalid_title,
                                                           std::string* target) {
  std::optional<std::string> phones;
  if (language_.scheme != nullptr && language_.scheme->convert_to_tts != nullptr) {
    phones = language_.scheme->convert_to_tts(typed);
  }
  if (!phones) {
    ShowError(invalid_title, message::kPronInvalid);
    return PronResult::kRefused;
  }
  const auto length = static_cast<int>(phones->size());
  if (length >= 4 * max_target_pron_len_ || length >= max_target_norm_len_) {
    ShowError(message::kPronTooLong);
    return PronResult::kRefused;
  }
  std::string checked;
  if (RunCheck(language_.engine.check_target_phon, *phones, &checked) < 0) {
    ShowError(message::kTargetInvalid);
    return PronResult::kRefused;
  }
  *target = checked;
  return PronResult::kOk;
}

FileController::Entry FileController::SheetEntry(const std::string& target) const {
  Entry entry;
  entry.source = platform_.view.Text(Field::kSourceModify);
  entry.target = target;
  const bool pron = n_add_type_ == 1;
  entry.pron = pron ? platform_.view.Text(Field::kTargetModify) : std::string();
  entry.type = pron ? kPronRow : kTextRow;
  entry.cs = cs_modify_ == 1 && !language_.text_only ? kCaseInsensitive : kCaseSensitive;
  return entry;
}

bool FileController::IsDuplicate(const std::string& source) const {
  for (size_t i = 0; i < source_.size(); ++i) {
    const bool same = cs_[i] == kCaseInsensitive ? EqualsIgnoringCase(source_[i], source) : source_[i] == source;
    if (same) return true;
  }
  return false;
}

void FileController::ModifyOk() {
  platform_.sound.Stop();
  EditorView& view = platform_.view;
  const std::string source = view.Text(Field::kSourceModify);
  const std::string field = view.Text(Field::kTargetModify);
  const std::optional<std::string> source_bytes = EncodeText(source, language_.encoding);
  const std::optional<std::string> field_bytes = EncodeText(field, language_.encoding);
  if (source.empty()) return ShowError(message::kInsertSource);
  if (field.empty()) return ShowError(message::kInsertTarget);
  if (!source_bytes || !field_bytes) return ShowError(message::kTextEncoding);
  if (static_cast<int>(source_bytes->size()) >= max_source_len_) {
    return ShowError(LengthMessage(message::kSourceLengthLead, max_source_len_));
  }
  const bool pron = n_add_type_ == 1 && !language_.text_only;
  std::string target;
  if (!pron) {
    if (static_cast<int>(field_bytes->size()) >= max_target_norm_len_) {
      return ShowError(ShortTitle(), LengthMessage(message::kTargetLengthLead, max_target_norm_len_));
    }
    std::string checked;
    const int check = RunCheck(language_.engine.check_target_norm, *field_bytes, &checked);
    if (check < 0) return ShowError(message::kTargetInvalid);
    // A typed case marker is the case flag: the stored target never holds it.
    if (check == kCheckCutCaseMarker && !language_.text_only) cs_modify_ = 1;
    // The rows hold window text: the checked bytes back from the
    // dictionary's encoding.
    std::optional<std::string> decoded = DecodeText(checked, language_.encoding);
    if (!decoded) return ShowError(message::kTextEncoding);
    target = *decoded;
  } else {
    if (static_cast<int>(field_bytes->size()) >= max_target_pron_len_) {
      return ShowError(LengthMessage(message::kTargetLengthLead, max_target_pron_len_));
    }
    // The converter reads the typed text as the window holds it (UTF-8).
    if (BuildPronTarget(field, language_.title, &target) != PronResult::kOk) return;
  }
  Entry entry = SheetEntry(target);
  if (!b_modify_) {
    if (IsDuplicate(source)) return ShowError(message::kSameWord);
    InsertRow(0, entry);
    view.SetText(Field::kTargetWord, field);
    view.SetText(Field::kSourceWord, source);
    if (language_.text_font_on_add && !pron) view.SetFieldFont(Field::kTargetWord, kTextFont);
  } else {
    if (selected_index_ < 0 || selected_index_ >= RowCount()) return;
    const auto row = static_cast<size_t>(selected_index_);
    entry.source = source_[row];
    SetRow(row, entry);
    view.SetText(Field::kTargetWord, field);
  }
  edited_ = true;
  view.SetText(Field::kTargetModify, "");
  view.SetText(Field::kSourceModify, "");
  view.CloseSheet();
  view.SetFieldEnabled(Field::kTargetModify, false);
  ReloadTable();
}

void FileController::ModifyRead() {
  EditorView& view = platform_.view;
  const bool pron = n_add_type_ == 1 && !language_.text_only;
  const std::string field = view.Text(Field::kTargetModify);
  std::string target = field;
  if (language_.text_only) {
    // The target is heard as the engine's check leaves it, and only when the
    // check accepts it.
    const std::optional<std::string> field_bytes = EncodeText(field, language_.encoding);
    if (!field_bytes) return ShowError(message::kTextEncoding);
    std::string checked;
    const int check = RunCheck(language_.engine.check_target_norm, *field_bytes, &checked);
    if (language_.logs_checks) {
      char line[128];
      std::snprintf(line, sizeof line, "%.*s ret : %d", static_cast<int>(language_.check_log.size()),
                    language_.check_log.data(), check);
      platform_.log.System(line);
    }
    if (check < 0) return ShowError(message::kTargetInvalid);
    std::optional<std::string> decoded = DecodeText(checked, language_.encoding);
    if (!decoded) return ShowError(message::kTextEncoding);
    target = *decoded;
  }
  if (pron) {
    // Text longer than the dictionary allows is refused before conversion.
    if (static_cast<int>(field.size()) >= max_target_pron_len_) {
      return ShowError(LengthMessage(message::kTargetLengthLead, max_target_pron_len_));
    }
    if (BuildPronTarget(field, b_modify_ ? language_.title : ShortTitle(), &target) != PronResult::kOk) return;
  }
  Entry entry = SheetEntry(target);
  if (!b_modify_) {
    InsertRow(source_.size(), entry);
    WordToSpeech(Field::kSourceModify, true);
    EraseRow(source_.size() - 1);
    return;
  }
  if (selected_index_ < 0 || selected_index_ >= RowCount()) return;
  const auto row = static_cast<size_t>(selected_index_);
  const Entry kept = RowAt(row);
  entry.source = kept.source;
  entry.cs = kept.cs;
  SetRow(row, entry);
  WordToSpeech(Field::kSourceWord, false);
  SetRow(row, kept);
}

void FileController::ModifyCancel() {
  platform_.sound.Stop();
  platform_.view.CloseSheet();
  platform_.view.SetFieldEnabled(Field::kTargetModify, false);
}

// ---- readings --------------------------------------------------------------------

void FileController::ReadWord() { WordToSpeech(Field::kSourceWord, false); }

void FileController::WordToSpeech(Field field, bool adding) {
  platform_.sound.Stop();
  if (!engine_started_) {
    if (engine_.Load(root_) != 0) return ShowError(message::kLoadError);
    engine_started_ = true;
  }
  if (scratch_.path().empty()) return ShowError(message::kPlayError);
  // The table goes to a dictionary of the editor's own in a slot of its own:
  // the user's file is never touched and the edits are heard.
  const std::string dictionary = scratch_.path() + "/reading.csv";
  engine_.UnloadUserDict(kReadingSlot);
  if (WriteWholeFile(dictionary, CsvBytes())) engine_.LoadUserDict(kReadingSlot, dictionary);
  RemoveFile(dictionary);

  std::optional<std::string> text = EncodeText(platform_.view.Text(field), language_.encoding);
  const std::string wave = WavePath();
  const int result = text ? engine_.TextToWave(*text, wave, kReadingSlot) : -4;
  if (result != 1) {
    char line[64];
    std::snprintf(line, sizeof line, "QX_TextToFile_%.*s Failed: %d\n", static_cast<int>(language_.suffix.size()),
                  language_.suffix.data(), result);
    platform_.log.Out(line);
    RemoveFile(wave);
    if (adding && language_.play_error_on_add) ShowError(message::kPlayError);
    return;
  }
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(wave);
  RemoveFile(wave);
  if (bytes) platform_.sound.Play(std::move(*bytes));
}

}  // namespace qx::editor
