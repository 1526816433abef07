#include "reports/frmReport.h"

#include "reports/DocumentReportTabs.h"
#include "reports/PartyStatementTab.h"

frmReport::frmReport(QWidget* parent) : ReportWindow(kName, QStringLiteral("Report Section"), parent) {
  addTab(new PartyStatementTab(PartyStatementTab::kCustomer));
  addTab(new PartyStatementTab(PartyStatementTab::kSupplier));
  addTab(new InvoiceReportTab);
  addTab(new PurchaseReportTab);
  // Pages whose reports come with their own windows' data; " Cash
  // Transaction" has no controls.
  for (const char* caption : {"Employee", "Salesman", "Salary", "Bank", "&Sale Representative", " Cash Transaction",
                              "Stock "})
    addTab(new ReportTab(QString::fromUtf8(caption)));
  addCloseMark();
  ApplyRights();
  resize(900, 560);
}
