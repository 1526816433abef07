#pragma once
#include <QTableWidget>

// A grid addressed as the windows address it: row 0 (and any further fixed
// rows) holds the headings inside the grid, cells are read and written by
// (row, column), widths are given in twips (15 to a pixel).
class FlexGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit FlexGrid(QWidget* parent = nullptr);

  int rows() const { return rowCount(); }
  void setRows(int n);
  int cols() const { return columnCount(); }
  void setCols(int n);
  int fixedRows() const { return fixedRows_; }
  void setFixedRows(int n);
  int fixedCols() const { return fixedCols_; }
  void setFixedCols(int n);

  QString textMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);

  int colWidth(int col) const;             // twips
  void setColWidth(int col, int twips);    // 0 hides the column

  // Current cell, as the windows move it.
  int row() const { return currentRow(); }
  int col() const { return currentColumn(); }
  void setCell(int row, int col) { setCurrentCell(row, col); }

  // Empties every cell and leaves the size as it is.
  void clearCells();
  // Row r as texts, for tests and exports.
  QStringList rowTexts(int r) const;

 private:
  void styleFixed();
  int fixedRows_ = 1;
  int fixedCols_ = 0;
};
