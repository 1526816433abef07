#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/sql.h"

class DataGrid;
class QKeyEvent;
class QLineEdit;

// The cells of a DataGrid: one text per cell in row order and a heading per
// column. Binding 20,000 rows fills one vector of texts, not 20,000 rows of
// item objects.
class DataGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DataGridModel(DataGrid* grid);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Replaces every cell at once: `cells` holds rows * headings.size() texts, row by row.
  void reset(QStringList headings, int rows, std::vector<QString>&& cells);
  const QString& text(int r, int c) const;
  void setText(int r, int c, const QString& text);
  void setHeading(int c, const QString& text);
  const QStringList& headings() const { return headings_; }
  void appendRow();
  void removeRow(int r);

 private:
  DataGrid* grid_;
  int rows_ = 0, cols_ = 0;
  QStringList headings_;
  std::vector<QString> cells_;
};

// A grid bound to the rows of a query: what is typed into a cell, or set by
// the window through setText, is written to its row of the table at once, the
// row found by its key column. Headings are the query's column names; data
// rows count from 0.
//
// Keys reach the window first: keyHook sees every key pressed on the grid or
// in the cell being typed (the typed text is already in the cell), before the
// grid moves; charFilter decides per column which typed characters are kept.
class DataGrid : public QTableView {
  Q_OBJECT
 public:
  explicit DataGrid(QWidget* parent = nullptr);
  // As wide as the columns it shows (ui::WholeColumnsHint).
  QSize sizeHint() const override;

  // Shows the rows of select; edits are written to table, each row found by
  // keyColumn (a column of select). An empty table name shows the rows only.
  void bind(const QString& table, const QString& keyColumn, const db::Query& select);
  // Runs the same query again; the current cell stays where it can.
  void rebind();
  // Empties the grid and forgets the binding.
  void unbind();
  bool isBound() const { return !select_.isEmpty(); }

  int rows() const;  // data rows, without the blank new row
  int cols() const { return model_->columnCount(); }
  int row() const { return currentRow(); }
  int col() const { return currentColumn(); }
  void setCell(int r, int c);

  // Rows and columns shown, the blank new row included.
  int rowCount() const { return model_->rowCount(); }
  int columnCount() const { return model_->columnCount(); }
  int currentRow() const { return currentIndex().row(); }
  int currentColumn() const { return currentIndex().column(); }
  void setCurrentCell(int r, int c);

  QString columnName(int c) const;
  int column(const QString& name) const;  // -1 when the query has no such column
  // The heading shown over column c; the window may caption it its own way.
  QString heading(int c) const;
  void setHeading(int c, const QString& text);
  QString text(int r, int c) const;
  QVariant key(int r) const;

  // Sets a cell and writes it to its row at once. Unchanged text writes
  // nothing. On a write the database refuses, the cell keeps its old text, the
  // error is shown (title "Error") and false comes back.
  bool setText(int r, int c, const QString& text);

  void setColWidth(int c, int twips);  // 0 hides the column
  // Numbers of column c shown with this many decimals ("0.00": 2); -1 as a
  // plain figure of at most kPlainDecimals (FigureText). Takes effect at the
  // next bind or rebind.
  void setColumnDecimals(int c, int decimals);
  int colWidth(int c) const;
  void setKeyHidden(bool hidden);
  // The kind of number a column holds, as its table's type says.
  enum class NumberColumn { None, Whole, Decimal };
  NumberColumn numberColumn(int c) const;
  // Columns the user may type into; every other column refuses typing.
  void setEditableColumns(const QList<int>& cols);
  bool isEditableColumn(int c) const { return editable_.contains(c); }
  // A blank last row takes new records; the row is stored once its key is typed.
  void setAllowAddNew(bool on);
  // The Delete key removes the current row from the table.
  void setAllowDelete(bool on) { allowDelete_ = on; }
  bool deleteRow(int r);

  // Starts typing into the current cell (as a typed character would).
  void editCurrent();
  // Writes what is being typed into the current cell and ends the typing;
  // false when the write was refused (the cell keeps its old text).
  bool commitEditing();
  bool isTyping() const { return editor_ != nullptr; }
  // Tab: the next visible column in the order shown, wrapping to the next
  // row.
  void moveNext();

  std::function<bool(QKeyEvent*)> keyHook;
  std::function<QChar(int col, QChar typed)> charFilter;
  std::function<bool(int row)> beforeDelete;
  // Set by whoever reads the grid's numbers (AttachNumberCells). enteredText:
  // what column col keeps of a text entered into it, whichever way it came
  // in (after charFilter). takesEntry: whether a user's entry may be
  // written, new rows included; false refuses it (the asker tells why) and
  // the cell keeps what it held.
  std::function<QString(int col, const QString& text)> enteredText;
  std::function<bool(int col, const QString& text)> takesEntry;
  // Asked before a stored row's cell is rewritten; false keeps the old text.
  std::function<bool(int row, int col, const QString& text)> beforeWrite;

 signals:
  void cellEdited(int row, int col);  // a user's edit was written
  void cellClicked(int row, int col);
  void cellDoubleClicked(int row, int col);
  void currentCellChanged(int row, int col, int previousRow, int previousCol);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  friend class DataGridDelegate;
  friend class DataGridModel;
  bool editorKey(QLineEdit* editor, QKeyEvent* e);  // true: consumed
  bool pasteKey(QKeyEvent* e);  // true: pasted into the current cell
  bool pasteInto(QLineEdit* editor, const QString& pasted);  // false: nothing entered
  // What column c takes of a pasted text, read whole (PasteReader).
  std::optional<QString> pastedText(int c, const QLineEdit* editor, const QString& pasted) const;
  void handleKey(QKeyEvent* e);
  void userEdit(int r, int c, const QString& text);
  bool writeCell(int r, int c, const QString& text);
  bool insertPending(int r);
  void refuseTakenKey(int r, const QString& keyText) const;  // throws db::Error
  QVariant bindValue(int c, const QString& text) const;
  QString shownText(int c, const QVariant& value) const;
  void addBlankRow();
  QChar filtered(int c, QChar ch) const;
  bool takesNumbers(int c) const;  // a number column whose cells can be typed into
  void tellRefused(int c, QChar typed) const;  // a point typed into a cell of whole numbers
  QString keptText(int c, const QString& typed) const;  // what column c keeps of a text

  DataGridModel* model_;
  QString table_;
  QString keyColumn_;
  db::Query select_;
  int keyCol_ = -1;
  bool keyHidden_ = false;
  bool allowAddNew_ = false;
  bool allowDelete_ = false;
  QSet<int> editable_;
  QHash<int, int> decimals_;
  QStringList names_;           // field names as the driver gives them
  QList<QMetaType> types_;
  QString realColumnsOf_;      // the table whose columns of numbers realColumns_ names
  QSet<QString> realColumns_;  // in lower case
  std::vector<QVariant> keys_;  // per row; null for the blank new row
  QPointer<QLineEdit> editor_;
  bool writing_ = false;
  bool editRefused_ = false;  // the last commit of the editor was not written
};
