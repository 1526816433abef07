/*
 * Builds the balance sheet window and fills it from figures kept under this computer's name.
 * Opening first brings the customer balances up to date, then offers the cash book rebuild, and
 * shows the figures whatever the answer. Figures has a fixed order: the lines are written, the
 * totals are taken from them, and the grid then reads the same lines. The report reads those lines
 * again but takes its net from the label on the window, so Figures has to run before Report.
 * Database errors end in a message box and leave the window open.
 */
#include "accounts/frmBSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/CashBook.h"
#include "accounts/PayrollUi.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/ReportDisplay.h"
#include "masters/MastersReports.h"
#include "platform/numbers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "platform/ui/BusyPointer.h"

using namespace cashbook;

namespace {
// A QPointer turns null by itself when the window is destroyed, so current() gives null afterwards
// and not a dangling pointer.
QPointer<frmBSheet> g_open;

// The net as the window has always written it: the plain number of the two
// totals' cents.
QString plain(double v) { return FigureText(v, 2, FigureDigits::UpTo); }
}  // namespace

frmBSheet* frmBSheet::current() { return g_open.data(); }

frmBSheet::frmBSheet(QWidget* parent) : QWidget(parent) {
  g_open = this;
  setObjectName("frmBSheet");
  setWindowTitle("Balance Sheet");
  QFont f("Arial");
  f.setPointSizeF(8.25);
  setFont(f);
  auto* outer = new QVBoxLayout(this);
  auto* title = named::label(this, "LbTitle", "Balance Sheet", 14, true);
  outer->addWidget(title);
  MSBS = named::widget<FlexGrid>(this, "MSBS");
  outer->addWidget(MSBS, 1);
  auto* totals = new QHBoxLayout;
  totals->addStretch(1);
  Label1 = named::label(this, "Label1", "0.00", 10, true);
  Label2 = named::label(this, "Label2", "0.00", 10, true);
  Label3 = named::label(this, "Label3", "Net  : 0", 10, true);
  Label3->setStyleSheet("color: green");
  for (QLabel* l : {Label1, Label2, Label3}) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(140);
    totals->addWidget(l);
  }
  outer->addLayout(totals);
  auto* buttons = new QHBoxLayout;
  cmdRefresh = named::button(this, "Command1", "Refresh");
  cmdReport = named::button(this, "Command2", "Report");
  cmdExcel = named::button(this, "Command3", "excel");
  cmdReceivable = named::button(this, "Command5", "Account Receiveable");
  cmdPayable = named::button(this, "Command6", "Account Payable");
  cmdClose = named::button(this, "Command4", "Close");
  for (QPushButton* b : {cmdRefresh, cmdReport, cmdExcel, cmdReceivable, cmdPayable}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(cmdClose);
  outer->addLayout(buttons);

  connect(cmdRefresh, &QPushButton::clicked, this, &frmBSheet::Refresh);
  connect(cmdReport, &QPushButton::clicked, this, &frmBSheet::Report);
  connect(cmdReceivable, &QPushButton::clicked, this, &frmBSheet::Receivable);
  connect(cmdPayable, &QPushButton::clicked, this, &frmBSheet::Payable);
  connect(cmdClose, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });

  ui::BusyPointer busy;
  try {
    // Comes before Figures so that the receivables can rest on fresh balances. A failure is shown
    // and the opening goes on.
    AllCustomerBalances();
  } catch (const db::Error& e) {
    payrollui::showError(e.message());
  }
  // The answer is not tested here: even after No or a failed rebuild the window has to show
  // figures. Refresh does test it and leaves the old ones standing.
  rebuildAsked();
  Figures();
}

bool frmBSheet::rebuildAsked() {
  // The second button is the default, so a stray Enter does not start the rebuild.
  if (ui::MsgBox("Are you sure to calculate from start?", ui::YesNo | ui::Question | ui::DefaultButton2, "Start") !=
      ui::Yes)
    return false;
  ui::BusyPointer busy;
  try {
    RebuildCashBook(App().CurUID);
  } catch (const db::Error& e) {
    payrollui::showError(e.message());
    return false;
  }
  return true;
}

void frmBSheet::Refresh() {
  if (rebuildAsked()) Figures();
}

void frmBSheet::Figures() {
  const QString pc = App().LocalPCName;
  try {
    BalanceSheetFigures(pc);
    const Totals t = BalanceSheetTotals(pc);
    Label1->setText(Cents(t.assets));
    Label2->setText(Cents(t.liabilities));
    Label3->setText("Net  : " + plain(Cents(t.assets).toDouble() - Cents(t.liabilities).toDouble()));
  } catch (const db::Error& e) {
    payrollui::showError(e.message());
  }
  // Stands outside the try, so the grid is filled even when the totals failed.
  FillGrid(BalanceSheetRows(pc), MSBS);
  const int widths[] = {0, 600, 5600, 1500, 1500};
  // The second bound keeps c inside the five widths if the query ever returns more columns.
  for (int c = 0; c < MSBS->cols() && c < 5; ++c) MSBS->setColWidth(c, widths[c]);
}

void frmBSheet::Report() {
  try {
    ui::BusyPointer busy;
    report::Layout r = rptBalanceSheet();
    r.setCaption("Label7", Label3->text());
    ShowReport(std::move(r), BalanceSheetRows(App().LocalPCName), true, false);
  } catch (const std::exception& e) {
    payrollui::showError(QString::fromStdString(e.what()));
  }
}

void frmBSheet::showList(report::Layout layout, const Query& query) {
  // Catches std::exception, wider than db::Error, because laying out and showing a report can fail
  // in other ways too.
  try {
    ui::BusyPointer busy;
    ShowReport(std::move(layout), query, true, false);
  } catch (const std::exception& e) {
    payrollui::showError(QString::fromStdString(e.what()));
  }
}

void frmBSheet::Receivable() {
  // The test is "not zero", so negative balances are listed as well as positive ones.
  showList(rptCust(), Query("SELECT CID, Name, Address, Contact, Balance, Typ FROM Customer WHERE Balance <> 0 "
                            "ORDER BY CID"));
}

void frmBSheet::Payable() {
  showList(rptSupp(), Query("SELECT SID, Name, Address, Contact, Balance FROM Supplier WHERE Balance <> 0 ORDER BY SID"));
}
