#include "platform/ui/FlexGrid.h"

#include <QHeaderView>

namespace {
constexpr int kTwipsPerPixel = 15;
}

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(20);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setRowCount(2);
  setColumnCount(2);
  styleFixed();
}

void FlexGrid::setRows(int n) {
  setRowCount(std::max(n, 0));
  styleFixed();
}

void FlexGrid::setCols(int n) {
  setColumnCount(std::max(n, 0));
  styleFixed();
}

void FlexGrid::setFixedRows(int n) {
  fixedRows_ = n;
  styleFixed();
}

void FlexGrid::setFixedCols(int n) {
  fixedCols_ = n;
  styleFixed();
}

QString FlexGrid::textMatrix(int r, int c) const {
  const QTableWidgetItem* it = item(r, c);
  return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int r, int c, const QString& text) {
  if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount()) return;
  QTableWidgetItem* it = item(r, c);
  if (!it) {
    it = new QTableWidgetItem(text);
    setItem(r, c, it);
    if (r < fixedRows_ || c < fixedCols_) {
      it->setBackground(palette().button());
      it->setFlags(Qt::ItemIsEnabled);
    }
  } else {
    it->setText(text);
  }
}

int FlexGrid::colWidth(int c) const { return isColumnHidden(c) ? 0 : columnWidth(c) * kTwipsPerPixel; }

void FlexGrid::setColWidth(int c, int twips) {
  if (twips <= 0) {
    setColumnHidden(c, true);
    return;
  }
  setColumnHidden(c, false);
  setColumnWidth(c, twips / kTwipsPerPixel);
}

void FlexGrid::clearCells() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (QTableWidgetItem* it = item(r, c)) it->setText(QString());
}

QStringList FlexGrid::rowTexts(int r) const {
  QStringList out;
  for (int c = 0; c < columnCount(); ++c) out << textMatrix(r, c);
  return out;
}

void FlexGrid::styleFixed() {
  // Only the fixed band is touched, so growing a large grid stays linear.
  const int rows = std::min(fixedRows_, rowCount());
  for (int r = 0; r < rowCount(); ++r) {
    const int cols = r < rows ? columnCount() : std::min(fixedCols_, columnCount());
    for (int c = 0; c < cols; ++c)
      if (QTableWidgetItem* it = item(r, c)) {
        it->setBackground(palette().button());
        it->setFlags(Qt::ItemIsEnabled);
      }
    if (r >= rows && fixedCols_ == 0) break;
  }
}
