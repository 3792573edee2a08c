// The editors' window on Qt 6 Widgets: the main window with its table, fields,
// case cells and buttons, and the entry sheet with its mode and case cells,
// its on-screen keyboard and its buttons. It shows what the controller tells
// it and hands every action to the controller.
#pragma once

#include <QAbstractTableModel>
#include <QLabel>
#include <QMainWindow>
#include <array>
#include <vector>

#include "editor/controller/file_controller.h"
#include "editor/platform/platform.h"

class QDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace qx::editor {

// The table's rows, asked of the controller. A pronunciation row's target
// shows "<PRON>" and its engine phones.
class RowModel final : public QAbstractTableModel {
 public:
  explicit RowModel(QObject* parent) : QAbstractTableModel(parent) {}
  void Attach(const FileController* controller) { controller_ = controller; }
  void Reload();
  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const FileController* controller_ = nullptr;
};

class EditorWindow final : public QMainWindow, public EditorView {
 public:
  // The property of a keyboard button that holds the character it types
  // (its label shows the character's phonetic symbol and what it types).
  static constexpr const char* kTypedProperty = "typed";

  // `keys` are the buttons of the on-screen keyboard (none for a language
  // without pronunciation entries); without `case_flags` the window has no
  // case cells and no case column (text-only dictionaries).
  EditorWindow(std::string_view title, const PronScheme* scheme, bool case_flags = true);
  // Connects the controls to the controller's actions.
  void Attach(FileController* controller);

  std::string Text(Field field) const override;
  void SetText(Field field, std::string_view text) override;
  void SetFieldEnabled(Field field, bool enabled) override;
  void SetFieldFont(Field field, const Font& font) override;
  void Focus(Field field) override;
  void SetButtonEnabled(Button button, bool enabled) override;
  void SetKeyboardEnabled(bool enabled) override;
  void ShowRowCase(bool case_insensitive) override;
  void ShowSheetMode(bool pronunciation) override;
  void ShowSheetCase(bool case_insensitive) override;
  void SetSheetCaseEnabled(bool enabled) override;
  void ReloadTable() override;
  int SelectedRow() const override;
  void OpenSheet() override;
  void CloseSheet() override;

  // For tests and screenshots.
  QPushButton* button(Button which) const { return buttons_[static_cast<size_t>(which)]; }
  QLineEdit* field(Field which) const { return fields_[static_cast<size_t>(which)]; }
  QTableView* table() const { return table_; }
  QDialog* sheet() const { return sheet_; }
  const std::vector<QPushButton*>& keys() const { return keys_; }
  QPushButton* sheet_ok() const { return sheet_ok_; }
  QPushButton* sheet_read() const { return sheet_read_; }
  QRadioButton* symbol() const { return symbol_; }
  QRadioButton* alphabet() const { return alphabet_; }
  // The engine phones of the typed pronunciation, under the sheet's fields
  // (a line kept in its place in either mode, so that nothing below moves).
  QLabel* phones() const { return phones_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  FileController* controller_ = nullptr;
  RowModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  QDialog* sheet_ = nullptr;
  std::array<QLineEdit*, kFieldCount> fields_{};
  std::array<QPushButton*, kButtonCount> buttons_{};
  QRadioButton* casein_ = nullptr;
  QRadioButton* casesen_ = nullptr;
  QRadioButton* alphabet_ = nullptr;
  QRadioButton* symbol_ = nullptr;
  QRadioButton* casein_modify_ = nullptr;
  QRadioButton* casesen_modify_ = nullptr;
  QPushButton* sheet_read_ = nullptr;
  QPushButton* sheet_ok_ = nullptr;
  QPushButton* sheet_cancel_ = nullptr;
  std::vector<QPushButton*> keys_;
  QLabel* phones_ = nullptr;
  const PronScheme* scheme_ = nullptr;
  // Fields in the phonetic font show the typed text as phonetic symbols.
  std::array<bool, kFieldCount> phonetic_{};
};

}  // namespace qx::editor
