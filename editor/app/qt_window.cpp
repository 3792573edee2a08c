/*
 * Builds the dictionary editor's main window and its modal entry sheet, and passes user actions to
 * the controller, which drives the display through the view methods. The constructor creates the
 * widgets, and Attach then connects them to the controller, so it has to run before the buttons do
 * anything. Table cells are not stored here but asked of the controller whenever the view paints.
 * A field in phonetic mode displays symbols while Text and SetText exchange the typed form with
 * the controller, so both directions pass through the same pronunciation scheme.
 */
#include "editor/app/qt_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace qx::editor {

namespace {

// Both arrays are indexed by table column, the first giving the key passed to CellValue. They must
// keep as many entries as the 3 that columnCount reports.
constexpr const char* kColumns[] = {"source", "target", "case"};
constexpr const char* kColumnTitles[] = {"Source", "Target", "Any case"};

QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QFont ToQtFont(const Font& font) { return QFont(ToQt(font.family), font.points); }

// The engine phones of typed pronunciation text, as the sheet shows them
// under the target field.
QString PhonesLine(const PronScheme& scheme, const std::string& typed) {
  if (typed.empty()) return QString();
  // An empty optional means the text is not a valid pronunciation, which is usual while an entry
  // is half typed, so it is reported in the line and not as an error.
  const std::optional<std::string> phones = scheme.convert_to_tts(typed);
  return phones ? "Phones: " + ToQt(*phones) : QString("Phones: not a pronunciation");
}

// The "Source" and "Target" fields with their labels, one above the other.
QGridLayout* SourceTargetGrid(QLineEdit* source, QLineEdit* target) {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Source"), 0, 0);
  grid->addWidget(source, 0, 1);
  grid->addWidget(new QLabel("Target"), 1, 0);
  grid->addWidget(target, 1, 1);
  return grid;
}

// Two radio buttons of which one at most is checked, in a group that
// `owner` keeps.
std::pair<QRadioButton*, QRadioButton*> RadioPair(QObject* owner, const char* first, const char* second) {
  auto* a = new QRadioButton(first);
  auto* b = new QRadioButton(second);
  // Radio buttons with the same parent exclude one another by default. The sheet holds two pairs,
  // so without separate groups choosing "Pronunciation" would clear the case choice.
  auto* group = new QButtonGroup(owner);
  group->addButton(a);
  group->addButton(b);
  return {a, b};
}

}  // namespace

void RowModel::Reload() {
  // No data changes hands: the reset makes the view ask for row count and cells again. It also
  // drops the selection, so SelectedRow gives -1 until a row is chosen.
  beginResetModel();
  endResetModel();
}

int RowModel::rowCount(const QModelIndex& parent) const {
  // A valid parent asks for the children of a cell, and a flat table has none. Before Attach the
  // table is simply empty.
  return parent.isValid() || controller_ == nullptr ? 0 : controller_->RowCount();
}

int RowModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant RowModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || controller_ == nullptr || !index.isValid()) return {};
  std::string cell = controller_->CellValue(index.row(), kColumns[index.column()]);
  const auto row = static_cast<size_t>(index.row());
  // The row is checked against targets() before indexing, so a marker without a stored target is
  // shown alone.
  if (index.column() == 1 && cell == "<PRON>" && row < controller_->targets().size()) {
    // The engine phones of the entry follow the marker.
    cell += " " + controller_->targets()[row];
  }
  return ToQt(cell);
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section > 2) return {};
  return QString(kColumnTitles[section]);
}

// The scheme is kept as a pointer and also captured by the signal handlers, so it must outlive the
// window; null means a dictionary without pronunciations. Widgets made without a parent get one
// when their layout is installed, and Qt deletes them with the window.
EditorWindow::EditorWindow(std::string_view title, const PronScheme* scheme, bool case_flags) : scheme_(scheme) {
  setWindowTitle(ToQt(title));
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  auto* path_row = new QHBoxLayout;
  path_row->addWidget(new QLabel("Dictionary"));
  auto* path = new QLineEdit;
  path->setReadOnly(true);
  path_row->addWidget(path);
  layout->addLayout(path_row);

  auto* button_row = new QHBoxLayout;
  // The titles must follow the order of Button, because button() uses the enum value as an index
  // into buttons_.
  constexpr const char* kButtonTitles[] = {"Open", "Close", "Save", "Save As", "Add", "Read", "Modify", "Delete"};
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i] = new QPushButton(kButtonTitles[i]);
    button_row->addWidget(buttons_[i]);
  }
  layout->addLayout(button_row);

  table_ = new QTableView;
  model_ = new RowModel(this);
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // SelectedRow takes the first selected row, which relies on there being at most one.
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setColumnWidth(0, 220);
  table_->setColumnWidth(1, 260);
  layout->addWidget(table_);

  auto* source_word = new QLineEdit;
  auto* target_word = new QLineEdit;
  source_word->setReadOnly(true);
  target_word->setReadOnly(true);
  QGridLayout* row_fields = SourceTargetGrid(source_word, target_word);
  std::tie(casein_, casesen_) = RadioPair(this, "Case-insensitive", "Case-sensitive");
  // These two cells only display the case of the selected row; ShowRowCase sets them from code.
  casein_->setEnabled(false);
  casesen_->setEnabled(false);
  row_fields->addWidget(casein_, 0, 2);
  row_fields->addWidget(casesen_, 1, 2);
  layout->addLayout(row_fields);
  setCentralWidget(central);
  resize(760, 520);

  // The sheet: modal for the main window.
  sheet_ = new QDialog(this);
  sheet_->setWindowModality(Qt::WindowModal);
  sheet_->setWindowTitle(ToQt(title));
  auto* sheet_layout = new QVBoxLayout(sheet_);
  auto* source_modify = new QLineEdit;
  auto* target_modify = new QLineEdit;
  sheet_layout->addLayout(SourceTargetGrid(source_modify, target_modify));
  // What the typed pronunciation reads as, in the engine's phone names: a
  // line that keeps its place, empty in text mode.
  phones_ = new QLabel;
  phones_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  phones_->setMinimumHeight(phones_->fontMetrics().lineSpacing());
  // A long line of phones is cut at the sheet's edge rather than widening
  // the sheet, which would move the keys under the user's pointer.
  phones_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  sheet_layout->addWidget(phones_);
  phones_->setVisible(scheme != nullptr);
  if (scheme != nullptr && scheme->convert_to_tts != nullptr) {
    // textChanged fires for typing and for setText alike, so the phones line also follows text
    // that the controller puts in the field. The controller is still null until Attach.
    connect(target_modify, &QLineEdit::textChanged, this, [this, scheme] {
      const bool pron = controller_ != nullptr && controller_->pronunciation_mode();
      phones_->setText(pron ? PhonesLine(*scheme, Text(Field::kTargetModify)) : QString());
    });
    // Characters typed on the physical keyboard show as their symbols.
    connect(target_modify, &QLineEdit::textEdited, this, [this, target_modify, scheme](const QString& shown) {
      if (!phonetic_[static_cast<size_t>(Field::kTargetModify)]) return;
      // Reducing the shown text to its typed form and showing it again turns newly typed
      // characters into symbols and leaves existing symbols as they are. If nothing differs, the
      // field is left alone, which keeps its cursor and selection.
      const QString normal = ToQt(ShownPron(*scheme, TypedPron(*scheme, shown.toStdString())));
      if (normal == shown) return;
      const QString before = shown.left(target_modify->cursorPosition());
      // setText moves the cursor to the end, so its place is found by converting just the part
      // before it. If three characters before the cursor become two symbols, the cursor goes to 2.
      const QString normal_before = ToQt(ShownPron(*scheme, TypedPron(*scheme, before.toStdString())));
      // setText does not emit textEdited, so this handler is not entered again; textChanged still
      // fires and refreshes the phones.
      target_modify->setText(normal);
      target_modify->setCursorPosition(static_cast<int>(normal_before.size()));
    });
  }

  auto* cells = new QHBoxLayout;
  std::tie(alphabet_, symbol_) = RadioPair(sheet_, "Text", "Pronunciation");
  std::tie(casein_modify_, casesen_modify_) = RadioPair(sheet_, "Case-insensitive", "Case-sensitive");
  casesen_modify_->setChecked(true);
  for (QRadioButton* cell : {alphabet_, symbol_, casein_modify_, casesen_modify_}) cells->addWidget(cell);
  sheet_layout->addLayout(cells);
  // The cells are hidden, not left out, because Attach and ShowSheetMode use them without a null
  // check.
  if (scheme == nullptr) {
    alphabet_->hide();
    symbol_->hide();
  }

  if (scheme != nullptr && !scheme->keys.empty()) {
    auto* keyboard = new QGridLayout;
    const QFont key_font(ToQt(kPronFontStart.family), 13);
    int index = 0;
    for (const PronKey& key : scheme->keys) {
      // Labelled with the symbol of the character it types over what that
      // is ("ɑ" over "AA0", "ˈ" over "stress 1").
      auto* button = new QPushButton(ToQt(KeyLabel(key)));
      button->setFont(key_font);
      button->setToolTip(ToQt(key.meaning));
      button->setProperty(kTypedProperty, ToQt(key.text));
      // A click on a key must not take the keyboard focus away from the field being edited.
      button->setFocusPolicy(Qt::NoFocus);
      // The label has two lines, symbol over meaning, hence the height of two text lines plus 10
      // pixels of margin.
      button->setMinimumSize(64, 2 * QFontMetrics(key_font).lineSpacing() + 10);
      // Keys fill the grid row by row: with 10 columns, index 23 lands in row 2, column 3. The
      // column count must not be 0.
      keyboard->addWidget(button, index / scheme->columns, index % scheme->columns);
      // Typed at the insertion point of the target field, replacing its
      // selection.
      const QString symbol = ToQt(ShownPron(*scheme, key.text));
      connect(button, &QPushButton::clicked, this, [target_modify, symbol] {
        target_modify->insert(symbol);
        target_modify->setFocus();
      });
      keys_.push_back(button);
      ++index;
    }
    sheet_layout->addLayout(keyboard);
  }

  auto* sheet_buttons = new QHBoxLayout;
  sheet_read_ = new QPushButton("Read");
  sheet_ok_ = new QPushButton("OK");
  sheet_cancel_ = new QPushButton("Cancel");
  sheet_ok_->setAutoDefault(false);
  sheet_read_->setAutoDefault(false);
  sheet_cancel_->setAutoDefault(false);
  sheet_buttons->addStretch();
  for (QPushButton* button : {sheet_read_, sheet_ok_, sheet_cancel_}) sheet_buttons->addWidget(button);
  sheet_layout->addLayout(sheet_buttons);

  // The order must match Field, since field() indexes by the enum value. The handlers above read
  // fields_ only when a signal arrives, so filling it this late is enough.
  fields_ = {path, source_word, target_word, source_modify, target_modify};

  if (!case_flags) {
    table_->setColumnHidden(2, true);
    for (QRadioButton* cell : {casein_, casesen_, casein_modify_, casesen_modify_}) cell->hide();
  }
}

// Call this once, as a second call would connect each control again and run its action twice per
// click. The controller is captured as a raw pointer and must stay alive while the window can
// still send signals.
void EditorWindow::Attach(FileController* controller) {
  controller_ = controller;
  model_->Attach(controller);
  using B = Button;
  const std::pair<B, void (FileController::*)()> actions[] = {
      {B::kOpen, &FileController::FileOpen},     {B::kClose, &FileController::FileClose},
      {B::kSave, &FileController::FileSave},     {B::kSaveAs, &FileController::FileSaveAs},
      {B::kAdd, &FileController::AddWord},       {B::kRead, &FileController::ReadWord},
      {B::kModify, &FileController::ModifyWord}, {B::kDelete, &FileController::DeleteWord}};
  for (const auto& [which, action] : actions) {
    // The member pointer is copied into the lambda because the actions array is gone once Attach
    // returns.
    connect(button(which), &QPushButton::clicked, this, [controller, action = action] { (controller->*action)(); });
  }
  // The selection model exists because the constructor has already called setModel; another
  // setModel call would replace it and lose this connection.
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [controller] { controller->SelectionChanged(); });
  connect(table_, &QTableView::doubleClicked, this, [controller] { controller->DoubleClick(); });
  // clicked, unlike toggled, does not fire on setChecked, so ShowSheetMode and ShowSheetCase can
  // update the cells without calling back into the controller.
  connect(alphabet_, &QRadioButton::clicked, this, [controller] { controller->AlphabetSelect(); });
  connect(symbol_, &QRadioButton::clicked, this, [controller] { controller->SymbolSelect(); });
  connect(casein_modify_, &QRadioButton::clicked, this, [controller] { controller->CaseinModifySelect(); });
  connect(casesen_modify_, &QRadioButton::clicked, this, [controller] { controller->CasesenModifySelect(); });
  connect(sheet_read_, &QPushButton::clicked, this, [controller] { controller->ModifyRead(); });
  connect(sheet_ok_, &QPushButton::clicked, this, [controller] { controller->ModifyOk(); });
  connect(sheet_cancel_, &QPushButton::clicked, this, [controller] { controller->ModifyCancel(); });
  // Escape in the sheet is Cancel.
  connect(sheet_, &QDialog::rejected, this, [controller] { controller->ModifyCancel(); });
}

std::string EditorWindow::Text(Field which) const {
  // Callers get the typed form even when the field shows symbols, so they need not know how it is
  // displayed.
  const std::string shown = field(which)->text().toUtf8().toStdString();
  return phonetic_[static_cast<size_t>(which)] && scheme_ != nullptr ? TypedPron(*scheme_, shown) : shown;
}

void EditorWindow::SetText(Field which, std::string_view text) {
  const bool phonetic = phonetic_[static_cast<size_t>(which)] && scheme_ != nullptr;
  field(which)->setText(ToQt(phonetic ? ShownPron(*scheme_, text) : std::string(text)));
}

void EditorWindow::SetFieldEnabled(Field which, bool enabled) { field(which)->setEnabled(enabled); }

void EditorWindow::SetFieldFont(Field which, const Font& font) {
  // The text stays what it is, shown in the new way.
  const std::string text = Text(which);
  // The flag decides how Text and SetText convert, so the text must be read before it changes and
  // written back after. Switching the flag first would read the old display by the new rule.
  phonetic_[static_cast<size_t>(which)] = font.phonetic;
  field(which)->setFont(ToQtFont(font));
  SetText(which, text);
}

void EditorWindow::Focus(Field which) { field(which)->setFocus(); }

void EditorWindow::SetButtonEnabled(Button which, bool enabled) { button(which)->setEnabled(enabled); }

void EditorWindow::SetKeyboardEnabled(bool enabled) {
  for (QPushButton* key : keys_) key->setEnabled(enabled);
}

void EditorWindow::ShowRowCase(bool case_insensitive) {
  // An exclusive group ignores unchecking its checked button, so when the first call passes false
  // it may do nothing; the second then checks the other button, which clears this one. One of the
  // two calls passes true, so the pair ends up right either way.
  casein_->setChecked(case_insensitive);
  casesen_->setChecked(!case_insensitive);
}

void EditorWindow::ShowSheetMode(bool pronunciation) {
  symbol_->setChecked(pronunciation);
  alphabet_->setChecked(!pronunciation);
}

void EditorWindow::ShowSheetCase(bool case_insensitive) {
  casein_modify_->setChecked(case_insensitive);
  casesen_modify_->setChecked(!case_insensitive);
}

void EditorWindow::SetSheetCaseEnabled(bool enabled) {
  casein_modify_->setEnabled(enabled);
  casesen_modify_->setEnabled(enabled);
}

void EditorWindow::ReloadTable() { model_->Reload(); }

int EditorWindow::SelectedRow() const {
  const QModelIndexList rows = table_->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

// open() returns at once instead of waiting for an answer; the outcome reaches the controller
// through the sheet's button signals.
void EditorWindow::OpenSheet() { sheet_->open(); }

// hide() does not emit rejected, so closing the sheet from the controller does not trigger
// ModifyCancel again.
void EditorWindow::CloseSheet() { sheet_->hide(); }

void EditorWindow::closeEvent(QCloseEvent* event) {
  // The controller can refuse the close by returning false, and ignoring the event then keeps the
  // window open. With no controller attached the window just closes.
  if (controller_ != nullptr && !controller_->CloseWindow()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace qx::editor
