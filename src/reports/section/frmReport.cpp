/*
 * Builds the tabbed report window by adding its eleven pages in a fixed order, then the close
 * mark, the rights and the size.
 */
#include "reports/section/frmReport.h"

#include "reports/section/DocumentReportTabs.h"
#include "reports/section/PartyStatementTab.h"
#include "reports/section/SectionPartyTabs.h"
#include "reports/section/StockPositionTab.h"

frmReport::frmReport(QWidget* parent) : ReportWindow(kName, QStringLiteral("Report Section"), parent) {
  // The pages are added in the order of the Page enum, Customer first and Stock last, so a page
  // moved here has to move there too.
  addTab(new PartyStatementTab(PartyStatementTab::kCustomer));
  addTab(new PartyStatementTab(PartyStatementTab::kSupplier));
  addTab(new InvoiceReportTab);
  addTab(new PurchaseReportTab);
  addTab(new EmployeeReportTab);
  addTab(new PartyItemTab(PartyItemTab::kSalesman));
  addTab(new SalaryReportTab);
  addTab(new BankReportTab);
  addTab(new PartyItemTab(PartyItemTab::kRep));
  addTab(new ReportTab(QStringLiteral(" Cash Transaction")));  // no controls
  addTab(new StockPositionTab);
  addCloseMark();
  ApplyRights();
  resize(900, 560);
}
