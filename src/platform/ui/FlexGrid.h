#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QTableView>
#include <QVariant>
#include <vector>

#include "platform/numbers.h"

class FlexGrid;

// The cells of a whole fill, row by row: values as fetched, and texts as
// their UTF-8 bytes in one block, each made a QString only when its cell is
// shown or read (a list of 20,000 rows shows thirty of them).
class FlexCells {
 public:
  void reserve(size_t cells) { cells_.reserve(cells); }
  void add(QVariant v) { cells_.push_back(std::move(v)); }
  void addText(const char* utf8, qsizetype size);
  size_t size() const { return cells_.size(); }

 private:
  friend class FlexGrid;
  friend class FlexGridModel;
  std::vector<QVariant> cells_;
  QByteArray texts_;
};

// The cells of a FlexGrid: one value per cell in row order, an alignment
// where one was set. A list of 20,000 rows is one vector of the values as
// fetched, not 20,000 rows of item objects; a number or a fetched text
// becomes its QString only when it is shown or read.
class FlexGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit FlexGridModel(FlexGrid* grid);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void resize(int rows, int cols);
  // Replaces every cell at once: `cells` holds rows * cols values, row by row.
  void reset(int rows, int cols, std::vector<QVariant>&& cells);
  void reset(int rows, int cols, FlexCells&& cells);
  QString text(int r, int c) const;
  void setText(int r, int c, const QString& text);
  QVariant value(int r, int c) const;
  void setValue(int r, int c, const QVariant& value);
  int alignment(int r, int c) const;
  void setAlignment(int r, int c, int alignment);
  void clearTexts();
  void fixedChanged();

 private:
  // A cell's value, a text of the block made its QString.
  QVariant cell(int r, int c) const;

  FlexGrid* grid_;
  int rows_ = 0, cols_ = 0;
  std::vector<QVariant> cells_;
  QByteArray texts_;  // the fetched texts of the cells that point into it
  QHash<qint64, int> align_;  // row * 65536 + column
};

// A cell of a FlexGrid as the windows address it (grid->item(r, c)->...).
class FlexCell {
 public:
  FlexCell(FlexGrid* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}
  FlexCell* operator->() { return this; }
  explicit operator bool() const;
  QString text() const;
  void setText(const QString& text);
  int textAlignment() const;
  void setTextAlignment(int alignment);

 private:
  FlexGrid* grid_;
  int row_, col_;
};

// A grid addressed as the windows address it: row 0 (and any further fixed
// rows) holds the headings inside the grid, cells are read and written by
// (row, column), widths are given in twips (15 to a pixel). The cells live
// in a table model, so filling a long list costs one text per cell.
class FlexGrid : public QTableView {
  Q_OBJECT
 public:
  explicit FlexGrid(QWidget* parent = nullptr);
  // As wide as the columns it shows (ui::WholeColumnsHint).
  QSize sizeHint() const override;

  int rows() const { return rowCount(); }
  void setRows(int n);
  // Takes a row out; the rows below it move up with their texts.
  void removeRow(int row);
  int cols() const { return columnCount(); }
  void setCols(int n);
  int fixedRows() const { return fixedRows_; }
  void setFixedRows(int n);
  int fixedCols() const { return fixedCols_; }
  void setFixedCols(int n);

  QString textMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  // Every cell at once: `cells` holds rows * cols texts, row by row.
  void setContents(int rows, int cols, std::vector<QString>&& cells);
  // The same with values as fetched; a number is shown as a plain figure
  // (PlainFigure: no exponent, no binary tail, no negative zero), a date in
  // the grid's date format, anything else as QVariant::toString gives it. A
  // window that shows a column in a format of its own sets its texts.
  void setValues(int rows, int cols, std::vector<QVariant>&& cells);
  void setValues(int rows, int cols, FlexCells&& cells);
  // One cell's value as held (a number, a date, a text).
  QVariant value(int row, int col) const;
  void setValue(int row, int col, const QVariant& value);
  // How date values are shown ("dd-MM-yy"); empty: as ISO text.
  QString dateFormat() const { return dateFormat_; }
  void setDateFormat(const QString& format);
  // A column of figures: its number values show with `decimals` decimals
  // (FigureText with `digits`) at any size, and each cell keeps the value as
  // held, so an export writes the stored figure, not the text. Negative
  // decimals: the column shows plain figures again.
  void setColumnFigures(int col, int decimals, FigureDigits digits = FigureDigits::Fixed);

  int colWidth(int col) const;             // twips
  void setColWidth(int col, int twips);    // 0 hides the column

  // Current cell, as the windows move it.
  int row() const { return currentRow(); }
  int col() const { return currentColumn(); }
  void setCell(int row, int col) { setCurrentCell(row, col); }

  // Colours of the cells, the grid lines and the fixed (heading) band.
  // Unset, they follow the palette.
  QColor foreColor() const;
  void setForeColor(const QColor& c);
  QColor backColor() const;
  void setBackColor(const QColor& c);
  QColor gridColor() const;
  void setGridColor(const QColor& c);
  QColor foreColorFixed() const;
  void setForeColorFixed(const QColor& c);
  QColor backColorFixed() const;
  void setBackColorFixed(const QColor& c);

  // Empties every cell and leaves the size as it is.
  void clearCells();
  // Row r as texts, for tests and exports.
  QStringList rowTexts(int r) const;

  // The table-widget calls the windows use.
  int rowCount() const { return model_->rowCount(); }
  int columnCount() const { return model_->columnCount(); }
  void setRowCount(int n) { setRows(n); }
  void setColumnCount(int n) { setCols(n); }
  int currentRow() const { return currentIndex().row(); }
  int currentColumn() const { return currentIndex().column(); }
  void setCurrentCell(int row, int col);
  void clear();  // every cell emptied, alignments forgotten; the size stays
  void clearContents() { clearCells(); }
  FlexCell item(int row, int col) { return FlexCell(this, row, col); }
  int cellAlignment(int row, int col) const { return model_->alignment(row, col); }
  void setCellAlignment(int row, int col, int alignment) { model_->setAlignment(row, col, alignment); }

 signals:
  void cellClicked(int row, int col);
  void cellDoubleClicked(int row, int col);
  void cellActivated(int row, int col);
  void currentCellChanged(int row, int col, int previousRow, int previousCol);
  void itemSelectionChanged();

 private:
  QString dateFormat_;
  struct Figures {
    int decimals;
    FigureDigits digits;
  };
  QHash<int, Figures> figures_;  // by column
  friend class FlexGridModel;
  FlexGridModel* model_;
  int fixedRows_ = 1;
  int fixedCols_ = 0;
  QColor foreFixed_, backFixed_;  // invalid: the palette's button colours
};
