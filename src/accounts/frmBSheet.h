#pragma once
#include <QWidget>

#include "platform/db/sql.h"
#include "platform/report/Layout.h"

class FlexGrid;
class QLabel;
class QPushButton;

// The balance sheet "Balance Sheet": seven lines (cash in hand from the
// rebuilt cash book, inventory, bank, receivables, advances to suppliers,
// fixed assets, payables) with the totals and their difference; the report
// rptBalanceSheet and the lists of customers and suppliers with balances.
// Opening walks every customer's ledger, offers the rebuild and shows the
// figures.
class frmBSheet : public QWidget {
  Q_OBJECT
 public:
  explicit frmBSheet(QWidget* parent = nullptr);
  static frmBSheet* current();

  void Refresh();      // the rebuild after its question, then the figures
  void Figures();      // the seven lines written for this computer and shown
  void Report();
  void Receivable();   // "Account Receiveable"
  void Payable();      // "Account Payable"

 private:
  bool rebuildAsked();  // the question; the rebuild when answered Yes
  void showList(report::Layout layout, const db::Query& query);

  FlexGrid* MSBS = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
  QPushButton *cmdRefresh = nullptr, *cmdReport = nullptr, *cmdExcel = nullptr, *cmdClose = nullptr,
              *cmdReceivable = nullptr, *cmdPayable = nullptr;
};
