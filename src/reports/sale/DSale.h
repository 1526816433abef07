#pragma once
#include "documents/ui/ReportWindow.h"
#include "platform/db/sql.h"

class FlexGrid;
class QDateEdit;
class QLabel;
class QRadioButton;

// Daily sale: the sales, sale returns, purchases and purchase returns of
// today, this month or a chosen period, per document or per line, with
// their gross totals and a summary of the nets; and the per-invoice sale
// summary report.
class DSale : public ReportWindow {
  Q_OBJECT
 public:
  static constexpr char kName[] = "DSale";
  explicit DSale(QWidget* parent = nullptr);

  void Show();
  void Report();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum Period { Today, ThisMonth, DateWise };
  Period period() const;
  bool summary() const;
  // Dat within the chosen period, for the grids.
  db::Query PeriodCondition() const;
  void FillSales(FlexGrid* grid, db::Sql type);
  void FillPurchases(FlexGrid* grid, db::Sql categ);
  QLabel* line(int index) const;
  void ToggleBold(FlexGrid* grid);

  QRadioButton* periods_[3];
  QRadioButton* layouts_[2];
  QDateEdit *DTP1, *DtP2;
  FlexGrid *DG, *GdRet, *MSP, *MSPR;
  QLabel *LblPurch, *Label10, *Label9, *Label3;
  QLabel* lines_[25] = {};
  bool grossShown_ = true;
};
