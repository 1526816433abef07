#pragma once
#include "documents/ui/ReportWindow.h"

class DateRange;
class FlexGrid;
class NumberRange;
class PartyList;
class QDateEdit;
class QProgressBar;

// The smallest and the largest number of today's invoices into `range`,
// both 0 when there is none.
void SetTodaysInvoiceNumbers(NumberRange* range);

// The Invoice page of the report section: the invoice details of a period
// and a customer (rptInvDet, and its export), and the posting panel: the
// posting of invoices and returns over a run of invoice numbers
// (postingReturn) and the P-R-S sheet of one day's invoices (PRS).
class InvoiceReportTab : public ReportTab {
  Q_OBJECT
 public:
  explicit InvoiceReportTab(QWidget* parent = nullptr);
  void Init() override;
  std::optional<documents::ReportQuery> QryDes() override;

  void Report();
  void Export();
  void Posting();
  void PrsReport();

 private:
  DateRange* dates_;
  PartyList* customers_;
  NumberRange* numbers_;
  QDateEdit* PRSDt;
  FlexGrid* MsExl;
  QProgressBar* PG;
};

// The Purchase page: the purchase details of a period and a supplier
// (rptPurchDet).
class PurchaseReportTab : public ReportTab {
  Q_OBJECT
 public:
  explicit PurchaseReportTab(QWidget* parent = nullptr);
  void Init() override;
  std::optional<documents::ReportQuery> QryDes() override;

 private:
  DateRange* dates_;
  PartyList* suppliers_;
};

// Queries of the posting panel, for the page and for tests.
db::Query PostingQuery(qint64 from, qint64 to);
// The customers of the day's invoices in the run (counter sales left out)
// get their balances walked, once each; then the sheet's query.
db::Query PreparePrs(qint64 from, qint64 to, const QDate& day);
