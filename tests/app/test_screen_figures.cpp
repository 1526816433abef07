#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

#include "accounts/FixedAsset.h"
#include "accounts/RegisterAccounts.h"
#include "accounts/frmBSheet.h"
#include "accounts/frmCashTr.h"
#include "accounts/frmFAss.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "maintenance/frmStockSummary.h"
#include "platform/clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "reports/RegisterReports.h"
#include "reports/frmGrid.h"
#include "sales/frmInvVw.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

// Figures on screen read as a clerk writes them: 3 x 0.10 is 0.3, twelve
// million is 12000000, and a profit a hair below zero is 0.00, in every
// grid, total and box of the windows that show them.
namespace {

// What a clerk would never write: an exponent, a binary tail (a long run of
// zeros or nines after the point), or a negative zero.
QString faultIn(const QString& text) {
  static const QRegularExpression exponent(R"(\d[eE][+-]?\d)");
  static const QRegularExpression tail(R"(\.\d*(0{6,}|9{6,})\d)");
  static const QRegularExpression negativeZero(R"((^|[^\d.])-0(\.0+)?($|[^\d.]))");
  if (exponent.match(text).hasMatch()) return "an exponent";
  if (tail.match(text).hasMatch()) return "a binary tail";
  if (negativeZero.match(text).hasMatch()) return "a negative zero";
  return {};
}

// Every text of the window's grids (data rows), labels and boxes.
QStringList faultsOf(const QWidget* w) {
  QStringList faults;
  const auto check = [&](const QString& where, const QString& text) {
    if (const QString f = faultIn(text); !f.isEmpty()) faults << where + " shows " + f + ": \"" + text + "\"";
  };
  for (const FlexGrid* g : w->findChildren<FlexGrid*>())
    for (int r = g->fixedRows(); r < g->rows(); ++r)
      for (int c = 0; c < g->cols(); ++c)
        check(QString("%1(%2, %3)").arg(g->objectName()).arg(r).arg(c), g->textMatrix(r, c));
  for (const QLabel* l : w->findChildren<QLabel*>()) check(l->objectName(), l->text());
  for (const QLineEdit* e : w->findChildren<QLineEdit*>()) check(e->objectName(), e->text());
  return faults;
}

// The cell of the grid's data row r under the heading.
QString cellUnder(const FlexGrid* g, int r, const QString& heading) {
  for (int c = 0; c < g->cols(); ++c)
    if (g->textMatrix(0, c).compare(heading, Qt::CaseInsensitive) == 0) return g->textMatrix(r, c);
  ADD_FAILURE() << "no column " << heading.toStdString();
  return {};
}

class ScreenFigures : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Clock::setFixed(testsupport::kFixedNow);
    build::User(1);
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    for (Right r : {SectCashTrans.SV, SectBalanceSheet.SV, SectFixedAssets.SV, SectFixedAssets.Rpt,
                    SectInvoice.SV, SectInvoice.Rpt, SectInvoice.Edt, SectProfitCost.SV})
      SetRight(r, true);
    registerAccountsWindows();
    registerReportsWindows();
  }
  void TearDown() override {
    windows::clear();
    DbTest::TearDown();
  }
  // Three units at 0.10: a total of 0.30000000000000004 as a double.
  static void threeAtTenCents() {
    fixedasset::Asset a;
    a.name = "Chair";
    a.qty = 3;
    a.cost = 0.10;
    fixedasset::SaveFixedAsset(a);
  }
};

}  // namespace

TEST_F(ScreenFigures, FixedAssetsShowTheirTotalAsWrittenInTheRegisterAndTheBalanceSheet) {
  threeAtTenCents();
  auto* assets = qobject_cast<frmFAss*>(windows::open("frmFAss"));
  ASSERT_NE(assets, nullptr);
  auto* list = assets->findChild<FlexGrid*>("AsGrd");
  ASSERT_EQ(list->rows(), 2);
  EXPECT_EQ(cellUnder(list, 1, "Total"), "0.3");
  EXPECT_EQ(cellUnder(list, 1, "Cost"), "0.1");
  // the row copied back into its boxes keeps the figures
  emit list->doubleClicked(list->model()->index(1, 1));
  EXPECT_EQ(assets->findChild<QLineEdit*>("Text6")->text(), "0.3");
  EXPECT_EQ(faultsOf(assets), QStringList());
  ui::CloseWindow(assets);

  ui::Script s;
  s.answer(ui::Yes);
  auto* sheet = qobject_cast<frmBSheet*>(windows::open("frmBSheet"));
  ASSERT_NE(sheet, nullptr);
  sheet->resize(900, 400);
  const FlexGrid* grid = sheet->findChild<FlexGrid*>("MSBS");
  EXPECT_EQ(grid->textMatrix(6, 2), "Fixed Assetts");
  EXPECT_EQ(cellUnder(grid, 6, "Assetts"), "0.3");
  // cash in hand is the 0.30 paid for them as a whole number: no "-0"
  EXPECT_EQ(cellUnder(grid, 1, "Assetts"), "0");
  EXPECT_EQ(sheet->findChild<QLabel*>("Label1")->text(), "0.30");
  EXPECT_EQ(sheet->findChild<QLabel*>("Label3")->text(), "Net  : 0.3");
  EXPECT_EQ(faultsOf(sheet), QStringList());
  testsupport::grabToPng(sheet, "screen-figures-frmBSheet");
  ui::CloseWindow(sheet);
}

TEST_F(ScreenFigures, CashTransactionsShowTheDaysAmountsOutAsWrittenOnEveryTab) {
  const QDate today = Clock::today();
  for (auto [sno, amount] : {std::pair{1, 0.10}, std::pair{2, 0.20}})
    db::exec({"INSERT INTO Exp (SNO, Dat, EHead, HName, Details, Amount, UID) VALUES (?, ?, 1, 'Tea', 'tea', ?, 1)",
              {sno, today, amount}});
  threeAtTenCents();
  // a cash adjustment of 0.1 + 0.2 as reckoned
  db::exec({"INSERT INTO Cash (SNO, Code, Details, Dat, AmtIn, AmtOut, UID) VALUES (1, 1, 'Cash Adjustment', ?, 0, "
            "?, 1)",
            {today, 0.1 + 0.2}});
  auto* w = qobject_cast<frmCashTr*>(windows::open("frmCashTr"));
  ASSERT_NE(w, nullptr);
  w->resize(1100, 500);
  auto* list = w->findChild<FlexGrid*>("MSF");
  const auto amountsOut = [list] {
    QStringList out;
    for (int r = 1; r < list->rows(); ++r) out << cellUnder(list, r, "AmtOut");
    out.sort();  // rows of one day and number come in no set order
    return out;
  };
  const QStringList expected = {"0.1", "0.2", "0.3", "0.3"};  // the expenses, the adjustment and the assets
  EXPECT_EQ(amountsOut(), expected);
  EXPECT_EQ(cellUnder(w->findChild<FlexGrid*>("CGRD"), 1, "AmtOut"), "0.3");
  EXPECT_EQ(w->findChild<QLabel*>("LbOut4")->text(), "0.30");  // "Expenses:"
  EXPECT_EQ(w->findChild<QLabel*>("LbCashOut")->text(), "0.90");
  EXPECT_EQ(faultsOf(w), QStringList());

  ui::Script s;
  for (const char* option : {"Option2", "Option3"}) {
    w->findChild<QRadioButton*>(option)->click();
    if (QLatin1String(option) == QLatin1String("Option3")) {
      w->findChild<QDateEdit*>("DTP1")->setDate(today);
      w->findChild<QDateEdit*>("DtP2")->setDate(today);
      w->findChild<QPushButton*>("Command9")->click();
    }
    EXPECT_EQ(amountsOut(), expected) << option;
    EXPECT_EQ(faultsOf(w), QStringList()) << option;
  }
  auto* tabs = w->findChild<QTabWidget*>("SST");
  for (int t = 0; t < tabs->count(); ++t) {
    tabs->setCurrentIndex(t);
    testsupport::grabToPng(w, QString("screen-figures-frmCashTr-%1").arg(t));
  }
  ui::CloseWindow(w);
}

TEST_F(ScreenFigures, StockSummaryListShowsTwelveMillionWhole) {
  build::Item("A1").cost(1).opening(12000000).add();
  InfoSet(InfoCell::StockCopyDate, "");
  frmStockSummary summary;  // the day's snapshot
  summary.findChild<QPushButton*>("Command2")->click();
  auto* list = qobject_cast<frmGrid*>(windows::find("frmGrid"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->grid()->rows(), 2);
  EXPECT_EQ(cellUnder(list->grid(), 1, "Qty"), "12000000");
  EXPECT_EQ(cellUnder(list->grid(), 1, "Net"), "12000000");
  EXPECT_EQ(faultsOf(list), QStringList());
  delete list;
}

TEST_F(ScreenFigures, InvoiceViewShowsALineProfitAHairBelowZeroAsZero) {
  Opt().Load();
  Opt().setSoftwareStyle(SoftwareStyle::WholeSale);
  build::Item("P1").name("Tab").cost(10).stp(10).opening(100).add();
  build::Batch("P1", "B1").opening(100).add();
  build::Customer(12).name("Rehman Medical").type(1).add();
  build::Document(documents::Kind::SaleInvoice).line("P1", "B1", 3).party(12).post();
  // a profit reckoned as 3 x (10 - 10.0000000003): a hair below zero
  db::exec({"UPDATE Invoice SET Profit = ?", {-9e-10}});
  auto* view = new frmInvVw;
  view->resize(1200, 700);
  const FlexGrid* lines = view->findChild<FlexGrid*>("DG1");
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->rows(), 2);
  EXPECT_EQ(cellUnder(lines, 1, "Profit"), "0.00");
  EXPECT_EQ(view->findChild<QLabel*>("Label5")->text(), "Inv                : 0.00");
  EXPECT_EQ(view->findChild<QLabel*>("Label6")->text(), "Item             : 0.00");
  EXPECT_EQ(faultsOf(view), QStringList());
  delete view;
}
