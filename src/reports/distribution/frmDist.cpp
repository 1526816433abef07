/*
 * Assembles the distribution window from its nine pages and then fills them through a list of load
 * steps. The constructor creates every page before it calls Form_Load(), because the steps use the
 * page pointers. Steps are independent of each other's success: each runs in its own try block.
 */
#include "reports/distribution/frmDist.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/database.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "reports/distribution/DistPages.h"
#include "reports/distribution/StockSaleTab.h"

frmDist::frmDist(QWidget* parent) : ReportWindow(kName, QStringLiteral("Distribution Reports"), parent) {
  // The order matches the Page enum, which counts from 0: Debtors is 5 and is the sixth page
  // added. A new page has to go into both at the same position.
  addTab(stock_ = new StockSaleTab);
  addTab(claim_ = new ClaimTab);
  addTab(summary_ = new SummaryTab);
  addTab(salesman_ = new SalesmanTab);
  addTab(rep_ = new RepTab);
  addTab(debtors_ = new DebtorTab);
  addTab(company_ = new CompanyTab);
  addTab(general_ = new GeneralTab);
  addTab(sas_ = new SasTab);
  QPushButton* close = named::button(this, "Command2", "Close");
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  h->addWidget(close);
  static_cast<QVBoxLayout*>(layout())->addLayout(h);
  connect(close, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  connect(general_->LaVolpeButton1, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  ApplyRights();
  Form_Load();
  resize(1100, 700);
}

std::vector<frmDist::Step> frmDist::LoadSteps() {
  auto step = [](Step f) { return f; };
  return {
      step([this] {  // 1
        stock_->PresetDates();
        summary_->PresetDates();
        company_->PresetSaleDates();
        general_->PresetDates();
        sas_->PresetDates();
      }),
      step([this] { sas_->FillCompaniesAndLetters(); }),  // 2
      step([this] { sas_->LoadDistributorCode(); }),      // 3
      step([this] {                                       // 4
        general_->FillMasters();
        company_->FillCompanies();
      }),
      step([this] {  // 5: items without a group belong to group "A"
        // Writes to the Stock table whenever the window is opened. It stands before the step that
        // fills the groups, and if it throws, the company list in this same step is not filled
        // either.
        db::exec(db::Query("UPDATE Stock SET GRP = 'A' WHERE GRP IS NULL"));
        stock_->FillCompanies();
      }),
      step([this] {  // 6
        claim_->PresetDates();
        company_->PresetClosingDates();
        claim_->FillCompanies();
      }),
      step([this] {  // 7
        stock_->FillRegions();
        stock_->FillGroups();
      }),
      step([this] {  // 8
        summary_->FillAreasAndSalesmen();
        summary_->FillTodaysInvoices();
      }),
      step([this] { stock_->LoadPivotState(); }),  // 9
      step([this] {                                // 10
        salesman_->FillAreas();
        rep_->FillAreas();
      }),
      step([this] { salesman_->PresetDates(); rep_->PresetDates(); }),  // 11
      step([this] {                                                    // 12
        salesman_->FillSalesmenAndCompanies();
        rep_->FillRepsAndCompanies();
      }),
  };
}

void frmDist::Form_Load() {
  // A failing step is passed over and the next one runs; an empty area
  // table does not end the load (the later pages still fill).
  for (const Step& s : LoadSteps()) {
    // A failure ends only the rest of its own step: if FillMasters() throws in step 4, the company
    // page's FillCompanies() is skipped and step 5 still runs. Nothing is shown to the user.
    try {
      s();
    } catch (const std::exception&) {
    }
  }
}
