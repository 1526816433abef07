#pragma once
#include <vector>

#include "documents/ui/ReportWindow.h"
#include "platform/db/sql.h"

class DateRange;
class FlexGrid;
class MasterCombo;
class NumberRange;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QWidget;
namespace report {
struct Rowset;
}

// "Sale Report": sale and sale-return lines of StockSale, line by line or
// summed per item, under nine filters, with profit (for those allowed to
// see it) or discount, totals, the two printed reports and the export.
class frmSale : public ReportWindow {
  Q_OBJECT
 public:
  static constexpr char kName[] = "frmSale";
  explicit frmSale(QWidget* parent = nullptr);

  // The filter conditions and the list query from the controls; with sums,
  // the query also gives each row's unrounded amounts the report's totals
  // add up (SumThird: profit or discount, SumNet).
  void BuildRepQry(bool withSums = false);
  const db::Query& listQuery() const { return list_; }

  void ShowList();
  void Report();
  void CustomerInvoices();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The sums of the filtered rows: net, units, profit, discount.
  struct Totals {
    double net = 0, units = 0, profit = 0, disc = 0;
  };
  Totals ReadTotals() const;
  // The sums of a report's rows (Sale, SumThird: profit or discount, SumNet).
  static Totals TotalsOf(const report::Rowset& rows, bool profit);
  // The base with the filter conditions (and `more`).
  db::Query Filtered(db::Query base, const db::Query& more = db::Query()) const;
  // The summarized list of the items whose code meets `codes` (all with an
  // empty one).
  db::Query Summarized(const db::Query& codes, bool withSums) const;
  // The report's query, in the parts it is read in (Rowset::stream).
  std::vector<db::Query> ReportParts() const;
  // The detailed list's columns (with the report's sums).
  QString detailedColumns(bool withSums) const;
  // The detailed report's query of the rows that also meet `more`.
  db::Query DetailedReport(const QString& columns, const db::Query& more) const;
  // What the first part of a report reads: a page or two.
  static constexpr int kFirstPartInvoices = 10;
  static constexpr int kFirstPartItems = 60;
  bool detailed() const;
  bool withProfit() const;
  void SetWidths();
  void ToggleWide();
  // The quick search of a filter box.
  void OpenSearch(QWidget* target, const QString& typed);
  void FillSearch(const QString& text);
  void PickSearch(int row);
  void CloseSearch();
  void ShowItemName();

  DateRange* dates_;
  NumberRange* invoices_;
  MasterCombo *areas_, *companies_, *customers_, *salesmen_, *reps_, *categories_;
  QCheckBox* itemCheck_;
  QLineEdit* Text1;
  QLabel* Label1;
  QRadioButton *optDetailed_, *optSummarized_, *optSale_, *optReturn_, *optAll_;
  QCheckBox* chkProfit_;
  QWidget* panel_;
  FlexGrid* MSG;
  QLabel *lblNetV_, *lblQtyV_, *lblPD_, *lblPDV_, *lblUnits_;
  QLineEdit* Text3;
  FlexGrid* MSF;
  QWidget* searchTarget_ = nullptr;
  QProgressBar* PG;
  QPushButton *excel_, *invoices_btn_;
  bool wide_ = false;
  std::vector<db::Query> filter_;
  db::Query list_;
};
