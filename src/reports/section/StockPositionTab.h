#pragma once
#include <QDate>

#include "documents/ui/ReportWindow.h"

class DateRange;
class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;

// The "Stock " page of the report section: one item (code box Text4 with
// the search panel Text12 / DGp2), its stock position card over a period
// (rptStockPosition) and its batch quantities today (grid MSBQt). Both work
// through this computer's General rows.
class StockPositionTab : public ReportTab {
  Q_OBJECT
 public:
  explicit StockPositionTab(QWidget* parent = nullptr);
  void Init() override;

  void FindItem();          // Enter in the code box
  void Search(const QString& text);
  void TakeSearchRow(int row);
  void ShowDetails();       // the card
  void ShowBatchDetails();  // the grid

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QLineEdit *Text4, *Text12;
  QLabel *Label10, *Label17, *Label20;
  DateRange* dates_;
  FlexGrid *MSBQt, *DGp2;
  QFrame* panel_;
};

namespace stockcard {
// This computer's card rows of the item over the period, SNO 1 the opening
// row, replaced in one go; false for an unknown code (nothing written).
bool Prepare(const QString& code, const QDate& from, const QDate& to);  // throws db::Error
// This computer's batch rows of the item; the item's net quantity. Throws
// db::Error with the rows as they were.
qint64 PrepareBatches(const QString& code);
}  // namespace stockcard
