/*
 * Tests closing a period: a backup is written, party balances and stock are carried forward, the
 * period's documents are emptied and numbering restarts. The fixture posts three sales, then
 * stores balances and quantities of its own, so the carried amounts can be worked out from the
 * seed. One test follows two closings on the same day, one checks that a failure or a missing
 * folder changes nothing, and the last drives the window. As in the window tests elsewhere,
 * answers are queued in ui::Script before the click that asks for them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Ledger.h"
#include "maintenance/Closing.h"
#include "maintenance/frmClosing.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/paths.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TableCounts.h"
#include "support/TestDb.h"

namespace {

class Closing : public DbTest {
 protected:
  QTemporaryDir dir;
  void SetUp() override {
    DbTest::SetUp();
    build::User(1);
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    build::Item("A1").opening(100).add();
    build::Batch("A1", "B1").opening(100).add();
    build::Customer(1).add();
    // Three sales make InvM differ from the other headers: its next number is 4 where theirs is 2.
    for (int i = 0; i < 3; ++i) build::Document(documents::Kind::SaleInvoice).line("A1", "B1", 2).party(1).post();
    for (const char* t : {"InvR", "PurchM", "PRetM", "InvDM", "COM", "SuppOM"})
      db::exec(Query::trusted(QString("INSERT INTO %1 (Dat) VALUES (?)").arg(t), {QDate(2026, 12, 1)}));
    db::exec({"INSERT INTO CustomerOrder (SNO, Invno, Code, Qty) VALUES (1, 1, 'A1', 3)"});
    db::exec({"INSERT INTO MonthCrt (SNO, Mont) VALUES (1, 'Nov-2026')"});
    db::exec({"INSERT INTO MonthSalary (SNO, EID, Mont) VALUES (1, NULL, 'Nov-2026')"});
    db::exec({"INSERT INTO Cash (SNO, Code, AmtIn) VALUES (1, 0, 500)"});
    // stored figures the closing carries (the posting above set its own)
    db::exec({"UPDATE Stock SET Qty = 10, Bonus = 2"});
    // Batch quantity and bonus add up to 6, the item's to 12, so the carried openings cannot be
    // confused.
    db::exec({"UPDATE BatchExpiry SET Qty = 5, Bon = 1"});
    // One balance owed by the customer, one the other way, and two too small to carry: exactly 1
    // and 0.75.
    const double cust[] = {1500, -30, 1, 0.75};
    for (int i = 0; i < 4; ++i) {
      // Customer 1 exists already, since the sales needed a party.
      if (i > 0) build::Customer(i + 1).add();
      db::exec({"UPDATE Customer SET Balance = ? WHERE CID = ?", {cust[i], i + 1}});
    }
    build::Supplier(1).balance(1000).add();
    build::Supplier(2).balance(-200).add();
    LedgerRow r;
    r.PartyID = 2;
    r.SNO = r.Entry = 1;
    r.Credit = 200;
    r.UID = 1;
    r.Dat = QDate(2026, 12, 1);
    InsertLedgerRow(false, r);
  }
};

using testsupport::kNumberedHeaders;
using testsupport::lastNumber;
using testsupport::nextNumbers;
using testsupport::rows;

// What a closing changes: row counts, the headers' numbering, the stock.
QStringList snapshot() {
  QStringList out;
  for (const char* t : {"InvM", "Invoice", "InvR", "PurchM", "PRetM", "InvDM", "COM", "SuppOM", "CustAcc", "SuppAcc",
                        "Closing", "CustomerOrder", "MonthCrt", "MonthSalary", "Cash"})
    out << QString("%1 %2").arg(t).arg(rows(t));
  for (const auto& h : kNumberedHeaders) out << QString("%1# %2").arg(h[0]).arg(lastNumber(h[0], h[1]));
  QSqlQuery q = db::exec({"SELECT OpQty, Qty, Bonus FROM Stock UNION ALL SELECT OpQty, Qty, Bon FROM BatchExpiry"});
  while (q.next()) out << q.value(0).toString() + "/" + q.value(1).toString() + "/" + q.value(2).toString();
  return out;
}

}  // namespace

TEST_F(Closing, CarriesBalancesAndStockEmptiesThePeriodAndRestartsNumbers) {
  const ClosingOutcome out = ClosePeriod(dir.path(), false);
  ASSERT_FALSE(out.folderMissing);
  EXPECT_EQ(out.closedPeriod, 1);
  // All four are reported although only two get a ledger row.
  EXPECT_EQ(out.customers.size(), 4u);  // every stored balance other than 0 is looked at

  QSqlQuery c = db::exec({"SELECT CID, SNO, RefNo, Entry, Details, LOC, Credit, Debit, BillTot, SMID, UID, CompN, "
                          "Dat FROM CustAcc ORDER BY CID"});
  // A positive customer balance is carried as credit and a negative one as a positive debit: 1500
  // gives 1500 and 0, -30 gives 0 and 30. Suppliers work the other way round, so 1000 becomes a
  // debit.
  const double credit[] = {1500, 0}, debit[] = {0, 30};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toInt(), i + 1);
    for (int col : {1, 2, 3}) EXPECT_EQ(c.value(col).toInt(), i + 1);
    EXPECT_EQ(c.value(4).toString(), "Opening Balance");
    EXPECT_EQ(c.value(5).toInt(), 0);
    EXPECT_DOUBLE_EQ(c.value(6).toDouble(), credit[i]);
    EXPECT_DOUBLE_EQ(c.value(7).toDouble(), debit[i]);
    EXPECT_EQ(c.value(8).toDouble(), 0);
    EXPECT_EQ(c.value(11).toString(), "PC1");
    EXPECT_EQ(c.value(12).toDate(), QDate(2026, 12, 16));
  }
  // Customers 3 and 4 have no opening row, so the ledger ends after two.
  EXPECT_FALSE(c.next());
  EXPECT_EQ(RecCount("SuppAcc", {"SID = 1 AND Debit = 1000 AND Credit = 0 AND SNO = 1"}), 1);
  EXPECT_EQ(RecCount("SuppAcc", {"SID = 2 AND Credit = 200 AND Debit = 0 AND SNO = 2"}), 1);
  EXPECT_EQ(rows("SuppAcc"), 2);
  EXPECT_DOUBLE_EQ(SuppBalance(1), 1000);
  EXPECT_DOUBLE_EQ(SuppBalance(2), -200);
  // a balance too small to carry has no row, so the party's balance is its
  // empty ledger's
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 3"})), 0);

  // Quantity and bonus are joined into the opening quantity, 10 + 2 = 12, while Qty stays 10. The
  // batch below gets 5 + 1 = 6 in both fields.
  EXPECT_EQ(RecCount("Stock", {"OpQty = 12 AND OpBonus = 0 AND Bonus = 0 AND Qty = 10"}), 1);
  EXPECT_EQ(RecCount("BatchExpiry", {"OpQty = 6 AND Qty = 6 AND Bon = 0"}), 1);
  // The closed period records its 3 invoices and an end date; period 2 is opened at once with
  // neither.
  EXPECT_EQ(RecCount("Closing", {"SNO = 1 AND Inv = 3 AND DateEnd IS NOT NULL"}), 1);
  EXPECT_EQ(RecCount("Closing", {"SNO = 2 AND DateEnd IS NULL AND Inv IS NULL"}), 1);
  EXPECT_EQ(GetValue("Closing", "DateStart", {"SNO = 2"}).toDate(), QDate(2026, 12, 16));
  for (const char* t : {"InvM", "Invoice", "InvR", "PurchM", "CustomerOrder", "MonthCrt", "MonthSalary", "Cash"})
    EXPECT_EQ(rows(t), 0) << t;
  EXPECT_EQ(rows("Stock"), 1);

  const QString first = dir.filePath("Korvani_Closing(16_Dec_2026).bak");
  EXPECT_EQ(out.backupFile, first);
  ASSERT_TRUE(QFileInfo(first).size() > 0);
  if (!testdb::isPostgres()) {
    // the copy holds the period as it was
    auto copy = QSqlDatabase::addDatabase("QSQLITE", "closingcopy");
    copy.setDatabaseName(first);
    ASSERT_TRUE(copy.open());
    QSqlQuery q(copy);
    ASSERT_TRUE(q.exec("SELECT (SELECT COUNT(*) FROM InvM), (SELECT COUNT(*) FROM CustAcc)") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    EXPECT_EQ(q.value(1).toInt(), 3);  // the three sales
    // The query and the database handle must be released before removeDatabase, or Qt warns that
    // the connection is still in use.
    q = QSqlQuery();
    copy.close();
    copy = QSqlDatabase();
    QSqlDatabase::removeDatabase("closingcopy");
  } else {
    // the dump holds the period as it was: its data rows of the two tables
    auto dataRows = [&](const char* table) {
      QProcess restore;
      // Writes the table's data to standard output. The name is given in lower case because
      // PostgreSQL folds unquoted names.
      restore.start("pg_restore", {"--data-only", "--file=-", QString("--table=") + table, first});
      EXPECT_TRUE(restore.waitForFinished(60000));
      EXPECT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
      const QStringList lines = QString::fromUtf8(restore.readAllStandardOutput()).split('\n');
      const qsizetype start = lines.indexOf(QRegularExpression("^COPY .* FROM stdin;$"));
      const qsizetype end = lines.indexOf(QString("\\."), start);
      // Data rows stand between the COPY line and the "\." line: with these at 10 and 14 there are
      // 14 - 10 - 1 = 3. A missing marker gives -1, which no expected count matches.
      return start < 0 || end < 0 ? -1 : int(end - start - 1);
    };
    EXPECT_EQ(dataRows("invm"), 3);
    EXPECT_EQ(dataRows("custacc"), 3);
  }

  // a second closing that day: a second file, the next period, zero stock
  const ClosingOutcome again = ClosePeriod(dir.path(), true);
  EXPECT_EQ(again.backupFile, dir.filePath("Korvani_Closing(16_Dec_2026)_2.bak"));
  EXPECT_EQ(RecCount("Closing", {"SNO = 1 AND Inv = 3"}), 1);
  // Nothing was sold between the two closings, so period 2 ends with 0 invoices.
  EXPECT_EQ(RecCount("Closing", {"SNO = 2 AND Inv = 0 AND DateEnd IS NOT NULL"}), 1);
  EXPECT_EQ(RecCount("Closing", {"SNO = 3 AND DateEnd IS NULL"}), 1);
  EXPECT_EQ(RecCount("Stock", {"OpQty = 0 AND Qty = 0 AND OpBonus = 0 AND Bonus = 0"}), 1);
  EXPECT_EQ(RecCount("BatchExpiry", {"OpQty = 0 AND Qty = 0 AND Bon = 0"}), 1);
  EXPECT_EQ(nextNumbers(), std::vector<qint64>(7, 1));
}

TEST_F(Closing, AFailureOrAMissingFolderChangesNothing) {
  // Done before the snapshot, so that a period row added here is not taken for a change made by
  // the closing.
  EnsureOpenPeriod();
  const QStringList before = snapshot();
  const ClosingOutcome none = ClosePeriod(dir.filePath("missing"), false);
  EXPECT_TRUE(none.folderMissing);
  EXPECT_EQ(snapshot(), before);

  // Refuses the suppliers' opening rows, which makes the closing fail inside its database work
  // rather than at the folder check.
  testsupport::refuseOn("SuppAcc", "INSERT", "ledger is closed");
  EXPECT_THROW(ClosePeriod(dir.path(), false), db::Error);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(nextNumbers(), (std::vector<qint64>{4, 2, 2, 2, 2, 2, 2}));
}

TEST_F(Closing, WindowAsksRunsAndShowsItsSteps) {
  frmClosing w;
  ui::Script s;
  auto* folder = w.findChild<QLabel*>("Label9");
  auto* run = w.findChild<QPushButton*>("Command1");
  EXPECT_EQ(folder->text(), paths::sysFile("Closing/"));
  EXPECT_EQ(InfoGet(InfoCell::ClosingFolder), paths::sysFile("Closing/"));
  // Creating the window is enough to open the first period and to store the default folder.
  EXPECT_EQ(RecCount("Closing", {"SNO = 1"}), 1);
  w.ShowClosingStep(6, ClosingStepText(6));
  EXPECT_EQ(w.findChild<QLabel*>("Label2")->text(), "23  %");

  s.answer(ui::No);
  run->click();
  EXPECT_EQ(s.last()->text, "Do you want to operate the closing?");
  EXPECT_EQ(s.last()->title, "Clsoing");
  EXPECT_TRUE(s.last()->style & ui::DefaultButton2);
  EXPECT_EQ(rows("InvM"), 3);

  s.answer(ui::Yes);
  run->click();  // the default folder is not there
  EXPECT_EQ(s.last()->text, "Closing Folder does not exist.");
  EXPECT_EQ(s.last()->title, "Distination");
  // After a refusal the button must stay usable, since the user is expected to choose a folder and
  // try again.
  EXPECT_TRUE(run->isEnabled());
  EXPECT_EQ(rows("InvM"), 3);

  s.type(dir.path());
  w.findChild<QPushButton*>("Command3")->click();
  EXPECT_EQ(folder->text(), dir.path() + "/");
  s.answer(ui::Yes);
  run->click();
  EXPECT_EQ(s.last()->text, "Data Closing Completed");
  EXPECT_EQ(s.last()->title, "Data Closing");
  EXPECT_EQ(rows("InvM"), 0);
  // A finished closing disables its button, so a second click cannot close the new period.
  EXPECT_FALSE(run->isEnabled());
  EXPECT_TRUE(w.findChild<QPushButton*>("Command2")->isEnabled());
  EXPECT_TRUE(w.findChild<QCheckBox*>("Check1")->isEnabled());
  EXPECT_TRUE(w.findChild<QLabel*>("Label3")->isHidden());
  EXPECT_EQ(w.findChild<QLabel*>("Label4")->text(), "Closing Completed");
  EXPECT_EQ(w.findChild<QLabel*>("Label2")->text(), "100  %");
  auto* grid = w.findChild<FlexGrid*>("MSA");
  EXPECT_EQ(grid->rows(), 7);  // heading, four customers, two suppliers
  // Row 0 is the heading, so this is customer 1 with the balance shown to two decimals.
  EXPECT_EQ(grid->textMatrix(1, 3), "1500.00");
  w.resize(640, 480);
  testsupport::grabToPng(&w, "frmClosing");
}
