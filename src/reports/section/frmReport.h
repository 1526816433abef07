#pragma once
#include "documents/ui/ReportWindow.h"

// "Report Section": eleven pages of report criteria. Customer and supplier
// statements, invoice and purchase reports and the posting panel are here;
// the other pages are added by their own reports.
class frmReport : public ReportWindow {
  Q_OBJECT
 public:
  static constexpr char kName[] = "frmReport";
  enum Page { Customer, Suppliers, Invoice, Purchase, Employee, Salesman, Salary, Bank, SaleRep, Cash, Stock };
  explicit frmReport(QWidget* parent = nullptr);
};
