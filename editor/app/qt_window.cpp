#include "editor/app/qt_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QFont>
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

constexpr const char* kColumns[] = {"source", "target", "case"};
constexpr const char* kColumnTitles[] = {"Source", "Target", "Any case"};
constexpr int kKeysPerRow = 12;

QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QFont ToQtFont(const Font& font) { return QFont(ToQt(font.family), font.points); }

// A key's label: the engine phones it types (its converter's reading, "AA0",
// "K"), readable in any font; the typed character where it types no phone.
QString KeyLabel(const PronScheme& scheme, const PronKey& key) {
  std::optional<std::string> phones = scheme.convert_to_tts(key.text);
  std::string label = phones ? *phones : std::string();
  while (!label.empty() && label.back() == ' ') label.pop_back();
  return label.empty() ? ToQt(key.text) : ToQt(label);
}

// The engine phones of typed pronunciation text, as the sheet shows them
// beside the target field.
QString PhonesLine(const PronScheme& scheme, const QString& typed) {
  if (typed.isEmpty()) return QString();
  const std::optional<std::string> phones = scheme.convert_to_tts(typed.toStdString());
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
  auto* group = new QButtonGroup(owner);
  group->addButton(a);
  group->addButton(b);
  return {a, b};
}

}  // namespace

void RowModel::Reload() {
  beginResetModel();
  endResetModel();
}

int RowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || controller_ == nullptr ? 0 : controller_->RowCount();
}

int RowModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant RowModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || controller_ == nullptr || !index.isValid()) return {};
  std::string cell = controller_->CellValue(index.row(), kColumns[index.column()]);
  const auto row = static_cast<size_t>(index.row());
  const bool pron_row = index.column() == 1 && cell == "<PRON>" && row < controller_->prons().size() &&
                        !controller_->prons()[row].empty();
  if (pron_row && scheme_ != nullptr && scheme_->convert_to_tts != nullptr) {
    // The typed phonetic-font text means nothing in the table's font: the
    // engine phones it stands for follow the marker.
    const std::optional<std::string> phones = scheme_->convert_to_tts(controller_->prons()[row]);
    if (phones && !phones->empty()) cell += " " + *phones;
    while (!cell.empty() && cell.back() == ' ') cell.pop_back();
  }
  return ToQt(cell);
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section > 2) return {};
  return QString(kColumnTitles[section]);
}

EditorWindow::EditorWindow(std::string_view title, const PronScheme* scheme, bool case_flags) {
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
  constexpr const char* kButtonTitles[] = {"Open", "Close", "Save", "Save As", "Add", "Read", "Modify", "Delete"};
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i] = new QPushButton(kButtonTitles[i]);
    button_row->addWidget(buttons_[i]);
  }
  layout->addLayout(button_row);

  table_ = new QTableView;
  model_ = new RowModel(this, scheme);
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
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
  // What the typed pronunciation reads as, in the engine's phone names.
  phones_ = new QLabel;
  phones_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  sheet_layout->addWidget(phones_);
  phones_->setVisible(false);
  if (scheme != nullptr && scheme->convert_to_tts != nullptr) {
    connect(target_modify, &QLineEdit::textChanged, this, [this, scheme](const QString& text) {
      const bool pron = controller_ != nullptr && controller_->pronunciation_mode();
      phones_->setVisible(pron);
      phones_->setText(pron ? PhonesLine(*scheme, text) : QString());
    });
  }

  auto* cells = new QHBoxLayout;
  std::tie(alphabet_, symbol_) = RadioPair(sheet_, "Text", "Pronunciation");
  std::tie(casein_modify_, casesen_modify_) = RadioPair(sheet_, "Case-insensitive", "Case-sensitive");
  casesen_modify_->setChecked(true);
  for (QRadioButton* cell : {alphabet_, symbol_, casein_modify_, casesen_modify_}) cells->addWidget(cell);
  sheet_layout->addLayout(cells);
  if (scheme == nullptr) {
    alphabet_->hide();
    symbol_->hide();
  }

  if (scheme != nullptr && !scheme->keys.empty()) {
    auto* keyboard = new QGridLayout;
    int index = 0;
    for (const PronKey& key : scheme->keys) {
      auto* button = new QPushButton(KeyLabel(*scheme, key));
      button->setToolTip(ToQt(key.meaning) + " (types \"" + ToQt(key.text) + "\")");
      button->setProperty(kTypedProperty, ToQt(key.text));
      button->setFocusPolicy(Qt::NoFocus);
      button->setMinimumWidth(44);
      keyboard->addWidget(button, index / kKeysPerRow, index % kKeysPerRow);
      // Typed at the insertion point of the target field, replacing its
      // selection.
      const QString text = ToQt(key.text);
      connect(button, &QPushButton::clicked, this, [target_modify, text] {
        target_modify->insert(text);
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

  fields_ = {path, source_word, target_word, source_modify, target_modify};

  if (!case_flags) {
    table_->setColumnHidden(2, true);
    for (QRadioButton* cell : {casein_, casesen_, casein_modify_, casesen_modify_}) cell->hide();
  }
}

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
    connect(button(which), &QPushButton::clicked, this, [controller, action = action] { (controller->*action)(); });
  }
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [controller] { controller->SelectionChanged(); });
  connect(table_, &QTableView::doubleClicked, this, [controller] { controller->DoubleClick(); });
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

std::string EditorWindow::Text(Field which) const { return field(which)->text().toUtf8().toStdString(); }

void EditorWindow::SetText(Field which, std::string_view text) { field(which)->setText(ToQt(text)); }

void EditorWindow::SetFieldEnabled(Field which, bool enabled) { field(which)->setEnabled(enabled); }

void EditorWindow::SetFieldFont(Field which, const Font& font) { field(which)->setFont(ToQtFont(font)); }

void EditorWindow::Focus(Field which) { field(which)->setFocus(); }

void EditorWindow::SetButtonEnabled(Button which, bool enabled) { button(which)->setEnabled(enabled); }

void EditorWindow::SetKeyboardEnabled(bool enabled) {
  for (QPushButton* key : keys_) key->setEnabled(enabled);
}

void EditorWindow::ShowRowCase(bool case_insensitive) {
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

void EditorWindow::OpenSheet() { sheet_->open(); }

void EditorWindow::CloseSheet() { sheet_->hide(); }

void EditorWindow::closeEvent(QCloseEvent* event) {
  if (controller_ != nullptr && !controller_->CloseWindow()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace qx::editor
