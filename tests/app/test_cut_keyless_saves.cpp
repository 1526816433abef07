// Saves without a document key (the transfers and the cash vouchers) whose
// COMMIT is cut off, driven through their windows on a server of the test's
// own: each is recognised by the stamp its save writes on its rows, so the
// clerk is told "saved as No. N" (at once, or at the next press of Save) or
// that nothing was saved, the window shows what is true, and no press of
// Save stores it twice.
#include "support/CutConnection.h"

#include "core/Ledger.h"
#include "masters/frmTransIn.h"
#include "masters/frmTransOut.h"

using namespace cutlink;
using gridwork::Col;

namespace {

// How a cut COMMIT ends: it lands, and the program asks at once or (let in
// nowhere then) at the next press of Save; or a check at commit sleeps until
// its session is ended, and it never lands.
struct Cut {
  const char* what;
  bool lands;
  bool closeDoors;
};
const Cut kCuts[] = {{"lands, asked at once", true, false},
                     {"lands, asked at the next save", true, true},
                     {"does not land", false, false}};

class CutKeylessSaves : public CutConnection {
 protected:
  // `save` (which asks "Do you want to save", answered Yes) run while the
  // server holds its COMMIT, and the session that sent it ended; with
  // `closeDoors` nothing can be asked then, and it is told in doubt. False
  // when no COMMIT was cut.
  bool cutAtCommit(const std::function<void()>& save, ui::Script& s, const Cut& c) const {
    if (c.lands) holdCommits();
    s.answer(ui::Yes);
    bool cut = false;
    {
      CommitCutter cutter(srv(), shop, c.closeDoors, c.lands ? kWaitsForTheStandby : kSleepsAtCommit);
      save();
      cutter.join();
      cut = cutter.cut();
    }
    openDoors();
    if (!s.last()) return false;
    if (c.closeDoors) EXPECT_EQ(s.last()->text, db::kCommitInDoubtMessage);
    return cut;
  }
  // Rows of `table` written at commit never land while this is in place.
  void sleepAtCommitOn(const char* table) const {
    srv().admin({"CREATE OR REPLACE FUNCTION sleepy() RETURNS trigger LANGUAGE plpgsql AS "
                 "'BEGIN PERFORM pg_sleep(600); RETURN NULL; END'",
                 QString("CREATE CONSTRAINT TRIGGER sleepy AFTER INSERT ON %1 DEFERRABLE INITIALLY DEFERRED "
                         "FOR EACH ROW EXECUTE FUNCTION sleepy()")
                     .arg(table)},
                shop);
  }
  void wakeAtCommitOn(const char* table) const { srv().admin({QString("DROP TRIGGER sleepy ON %1").arg(table)}, shop); }
  static qint64 highest(const QString& table, const QString& column, const QString& where = "1 = 1") {
    QSqlQuery q = db::exec(db::Query::trusted(QString("SELECT MAX(%1) FROM %2 WHERE %3").arg(column, table, where)));
    return q.next() ? q.value(0).toLongLong() : -1;
  }
  // A transfer line typed as the clerk types it: code, Enter through the cells.
  static void typeTransferLine(DataGrid* g, int row, const QString& code, int qty) {
    g->setCell(row, Col::Code);
    g->setText(row, Col::Code, code);
    press(g, Qt::Key_Return);
    press(g, Qt::Key_Return);
    g->setText(row, Col::Qty, QString::number(qty));
    press(g, Qt::Key_Return);
    g->setText(row, Col::Bon, "0");
    press(g, Qt::Key_Return);
  }
  static void itemWithBatch(const char* code) {
    build::Item(code).name(QString("Tablet %1").arg(code)).batch("B1").opening(20).openingBonus(0).add();
    build::Batch(code, "B1").opening(20).openingBonus(0).add();
  }
};

std::unique_ptr<TransferWindow> openTransfers(transfers::Direction d) {
  std::unique_ptr<TransferWindow> w;
  if (d == transfers::Direction::Out)
    w = std::make_unique<frmTransOut>();
  else
    w = std::make_unique<frmTransIn>();
  w->resize(1100, 700);
  w->show();
  return w;
}

}  // namespace

TEST_F(CutKeylessSaves, ANewTransferWhoseCommitIsCutIsToldWhatBecameOfItAndNeverStoredTwice) {
  itemWithBatch("T1");
  struct Dir {
    const char* what;
    transfers::Direction d;
    const char* table;
    int sign;
  };
  qint64 expected = 20;
  for (const Dir& d : {Dir{"transfer out", transfers::Direction::Out, "TransOut", -1},
                       Dir{"transfer in", transfers::Direction::In, "TransIn", +1}}) {
    for (const Cut& c : kCuts) {
      SCOPED_TRACE(std::string(d.what) + ": " + c.what);
      const qint64 before = rows(d.table, db::Query("1 = 1"));
      std::unique_ptr<TransferWindow> w = openTransfers(d.d);
      DataGrid* g = w->findChild<DataGrid*>("DG1");
      typeTransferLine(g, 0, "T1", 5);
      ASSERT_FALSE(w->IsSaved);
      if (!c.lands) sleepAtCommitOn(d.table);
      ui::Script s;
      ASSERT_TRUE(cutAtCommit([g] { press(g, Qt::Key_F5); }, s, c));
      if (!c.lands) {
        wakeAtCommitOn(d.table);
        EXPECT_EQ(s.last()->text, db::kCommitNotLandedMessage);
        EXPECT_EQ(rows(d.table, db::Query("1 = 1")), before);
        // what was typed is there to be saved again
        EXPECT_FALSE(w->IsSaved);
        EXPECT_EQ(g->text(0, Col::Code), "T1");
      }
      if (c.closeDoors || !c.lands) {
        EXPECT_FALSE(w->IsSaved);
        s.clear();
        s.answer(ui::Yes);
        press(g, Qt::Key_F5);
      }
      const qint64 no = highest(d.table, "RefNo");
      ASSERT_TRUE(s.last());
      if (c.lands) {
        EXPECT_EQ(s.last()->text, indoubt::SavedText(d.what, no, !c.closeDoors));
        EXPECT_EQ(s.last()->title, "Saved");
      } else {
        EXPECT_FALSE(s.sawText(db::kCommitNotLandedMessage)) << s.texts().join('|').toStdString();
      }
      // the window shows it saved, under its number
      EXPECT_TRUE(w->IsSaved);
      EXPECT_EQ(w->findChild<QLineEdit*>("Text4")->text(), QString::number(no));
      // saved, F5 does nothing more
      s.clear();
      s.answer(ui::Yes);
      press(g, Qt::Key_F5);
      EXPECT_TRUE(s.texts().isEmpty()) << s.texts().join('|').toStdString();
      EXPECT_EQ(rows(d.table, db::Query("1 = 1")), before + 1);
      EXPECT_EQ(rows(d.table, db::Query("RefNo = ?", {no})), 1);
      EXPECT_TRUE(indoubt::Kept().empty());
      expected += d.sign * 5;
      EXPECT_EQ(stock("T1"), expected);  // moved once
    }
  }
}

TEST_F(CutKeylessSaves, AnEditedTransferWhoseCommitIsCutIsToldSavedOrSavedAgain) {
  itemWithBatch("T1");
  itemWithBatch("T2");
  for (const Cut& c : kCuts) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TransferWindow> w = openTransfers(transfers::Direction::Out);
    DataGrid* g = w->findChild<DataGrid*>("DG1");
    QLineEdit* number = w->findChild<QLineEdit*>("Text4");
    ui::Script s;
    typeTransferLine(g, 0, "T1", 1);
    s.answer(ui::Yes);
    press(g, Qt::Key_F5);
    const qint64 no = number->text().toLongLong();
    ASSERT_TRUE(w->IsSaved);
    // opened again, a line of T2 added
    w->findChild<QPushButton*>("Command4")->click();
    number->setText(QString::number(no));
    press(number, Qt::Key_Return);
    ASSERT_FALSE(w->IsSaved);
    typeTransferLine(g, 1, "T2", 3);
    const qint64 t2 = stock("T2");
    if (!c.lands) sleepAtCommitOn("TransOut");
    s.clear();
    ASSERT_TRUE(cutAtCommit([g] { press(g, Qt::Key_F5); }, s, c));
    const QString saved = indoubt::SavedText("transfer out", no, true);
    if (!c.lands) {
      wakeAtCommitOn("TransOut");
      EXPECT_EQ(s.last()->text, db::kCommitNotLandedMessage);
      EXPECT_EQ(rows("TransOut", db::Query("RefNo = ?", {no})), 1);
      EXPECT_EQ(g->text(1, Col::Code), "T2");
    } else if (!c.closeDoors) {
      EXPECT_EQ(s.last()->text, saved);
    }
    if (c.closeDoors || !c.lands) {
      s.clear();
      s.answer(ui::Yes);
      press(g, Qt::Key_F5);
      if (c.lands) EXPECT_TRUE(s.sawText(indoubt::EditSavedText("transfer out", no)))
          << s.texts().join('|').toStdString();
    }
    EXPECT_TRUE(w->IsSaved);
    EXPECT_EQ(number->text(), QString::number(no));
    EXPECT_EQ(rows("TransOut", db::Query("RefNo = ?", {no})), 2);
    EXPECT_EQ(stock("T2"), t2 - 3);  // moved once
    EXPECT_TRUE(indoubt::Kept().empty());
  }
}

namespace {
// A case of a voucher whose COMMIT is cut off: how it ends, and whether the
// clerk, told it is in doubt, clears the window and types it again.
struct VoucherCut {
  Cut cut;
  bool typedAgain;
};
const VoucherCut kVoucherCuts[] = {
    {kCuts[0], false}, {kCuts[1], false}, {{"in doubt, typed again", true, true}, true}, {kCuts[2], false}};
}  // namespace

TEST_F(CutKeylessSaves, AVoucherWhoseCommitIsCutIsToldSavedWithItsEntryAndStoredOnce) {
  for (Right r : {SectOtherAccounts.SV, SectOtherAccounts.Rpt, SectCreditDebit.SV, SectCreditDebit.Rpt})
    SetRight(r, true);
  registerAccountsWindows();
  for (const vouchers::VoucherKind* k : {&vouchers::CustomerVouchers(), &vouchers::SupplierVouchers()}) {
    const qint64 party = k->customer ? 12 : 5;
    const QString what = k->customer ? "customer voucher" : "supplier voucher";
    auto* w = qobject_cast<VoucherWindow*>(windows::open(k->objectName));
    ASSERT_NE(w, nullptr);
    DataGrid* g = w->grid();
    QPushButton* save = w->findChild<QPushButton*>("Command2");
    int stored = 0;
    for (const VoucherCut& v : kVoucherCuts) {
      SCOPED_TRACE(std::string(k->ledgerTable) + ": " + v.cut.what);
      ui::Script s;
      w->findChild<QPushButton*>("Command4")->click();
      typePayment(g, 0, party, "5");
      if (!v.cut.lands) sleepAtCommitOn(k->ledgerTable);
      ASSERT_TRUE(cutAtCommit([save] { save->click(); }, s, v.cut));
      if (!v.cut.lands) {
        wakeAtCommitOn(k->ledgerTable);
        EXPECT_EQ(s.last()->text, db::kCommitNotLandedMessage);
        // the line is there, and saveable
        EXPECT_EQ(g->text(0, vouchers::Credit), "5");
        EXPECT_EQ(rows(k->workTable, db::Query("Bal IS NOT NULL")), 1);
      }
      if (v.typedAgain) {
        w->findChild<QPushButton*>("Command4")->click();
        typePayment(g, 0, party, "5");
      }
      if (v.cut.closeDoors || !v.cut.lands) {
        ASSERT_TRUE(save->isEnabled());
        s.clear();
        s.answer(ui::Yes);
        save->click();
      }
      ++stored;  // by the cut save, or (not landed) by the next one
      const qint64 entry = highest(k->ledgerTable, "Entry", "RefNo = 0");
      ASSERT_TRUE(s.last());
      EXPECT_FALSE(s.sawText("Save some transactions please")) << s.texts().join('|').toStdString();
      if (v.typedAgain) {
        // stopped, so that the clerk sees it is the same voucher
        EXPECT_EQ(s.last()->text, indoubt::LandedBeforeText(what, entry));
        EXPECT_TRUE(save->isEnabled());
      } else {
        if (v.cut.lands) {
          EXPECT_EQ(s.last()->text, indoubt::SavedText(what, entry, !v.cut.closeDoors));
          EXPECT_EQ(s.last()->title, "Saved");
          EXPECT_FALSE(s.sawText("Record Saved"));
        } else {
          EXPECT_EQ(s.last()->text, "Record Saved");
        }
        // shown as saved: under its number, Save done
        EXPECT_FALSE(save->isEnabled());
        EXPECT_EQ(w->findChild<QLineEdit*>("Text1")->text(), QString::number(entry));
        EXPECT_EQ(rows(k->workTable, db::Query("Bal IS NOT NULL")), 0);
      }
      EXPECT_EQ(rows(k->ledgerTable, db::Query::trusted(QString("RefNo = 0 AND %1 = ?").arg(k->partyColumn), {party})),
                stored);
      EXPECT_EQ(rows(k->ledgerTable, db::Query("Entry = ?", {entry})), 1);
      EXPECT_EQ(rows(k->ledgerTable, db::Query("RefNo = 0 AND SaveStamp IS NULL")), 0);
      EXPECT_TRUE(indoubt::Kept().empty());
    }
    // the stored balance is the full walk of the ledger: one payment of 5
    // for each voucher stored
    QSqlQuery held = db::exec(
        db::Query::trusted(QString("SELECT Balance FROM %1 WHERE %2 = ?").arg(k->partyTable, k->partyColumn), {party}));
    ASSERT_TRUE(held.next());
    const double balance = ValNum(held.value(0));
    held.finish();
    EXPECT_EQ(balance, k->sign * 5 * stored);
    EXPECT_EQ(k->customer ? CustBalance(party) : SuppBalance(party), balance);
    ui::CloseWindow(w);
  }
}

namespace {
class SaveStamps : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    build::User(3, "asad");
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    build::Customer(12).name("Rehman").add();
    build::Supplier(5).name("Getz Pharma").add();
    build::Item("T1").name("Tablet T1").batch("B1").opening(20).openingBonus(0).add();
    build::Batch("T1", "B1").opening(20).openingBonus(0).add();
  }
  static QStringList stamps(const QString& table, const QString& where) {
    QStringList out;
    QSqlQuery q = db::exec(db::Query::trusted(QString("SELECT SaveStamp FROM %1 WHERE %2").arg(table, where)));
    while (q.next()) out << q.value(0).toString();
    return out;
  }
};
}  // namespace

// Every save writes its stamp; a new one's is its key, the same at each
// press of Save, so a second press with that key (after a cut) stores
// nothing more; an edit's is its own.
TEST_F(SaveStamps, AVoucherOrTransferSavedWritesItsStampAndItsKeyIsNeverStoredTwice) {
  ui::Script s;
  for (const vouchers::VoucherKind* k : {&vouchers::CustomerVouchers(), &vouchers::SupplierVouchers()}) {
    SCOPED_TRACE(k->ledgerTable);
    vouchers::VoucherLine l;
    l.party = k->customer ? 12 : 5;
    l.details = "Cash Transaction";
    l.credit = 5;
    l.bal = k->sign * 5;
    l.compN = "PC1";
    vouchers::Voucher v;
    v.date = testsupport::kFixedNow.date();
    v.rndt = QString("KEY-%1").arg(k->ledgerTable);
    v.uid = 3;
    v.compN = "PC1";
    v.lines = {l};
    const qint64 entry = vouchers::PostVoucher(*k, v).entry;
    EXPECT_EQ(stamps(k->ledgerTable, "RefNo = 0"), QStringList{v.rndt});
    s.clear();
    const vouchers::Saved again = vouchers::PostVoucher(*k, v);
    EXPECT_EQ(again.entry, entry);
    EXPECT_TRUE(again.told);
    EXPECT_EQ(s.texts(), QStringList{indoubt::SavedText(k->customer ? "customer voucher" : "supplier voucher", entry,
                                                          false)});
    EXPECT_EQ(stamps(k->ledgerTable, "1 = 1").size(), 1);
    v.editing = entry;
    vouchers::PostVoucher(*k, v);
    const QStringList edited = stamps(k->ledgerTable, "RefNo = 0");
    ASSERT_EQ(edited.size(), 1);
    EXPECT_FALSE(edited[0].isEmpty());
    EXPECT_NE(edited[0], v.rndt);
  }
  for (transfers::Direction d : {transfers::Direction::Out, transfers::Direction::In}) {
    const QString table = transfers::LinesTable(d);
    SCOPED_TRACE(table.toStdString());
    const std::vector<transfers::Line> lines = {{"T1", "Tablet T1", "B1", 2, 0}, {"T1", "Tablet T1", "B1", 1, 0}};
    const transfers::Header h{"General", "Issue", testsupport::kFixedNow.date(), "KEY-" + table};
    const qint64 no = transfers::SaveTransfer(d, h, lines, std::nullopt, {3, "PC1"});
    EXPECT_EQ(stamps(table, "1 = 1"), (QStringList{h.key, h.key}));
    s.clear();
    EXPECT_EQ(transfers::SaveTransfer(d, h, lines, std::nullopt, {3, "PC1"}), no);
    EXPECT_EQ(stamps(table, "1 = 1").size(), 2);
    transfers::SaveTransfer(d, h, lines, no, {3, "PC1"});
    const QStringList edited = stamps(table, "1 = 1");
    ASSERT_EQ(edited.size(), 2);
    EXPECT_EQ(edited[0], edited[1]);
    EXPECT_FALSE(edited[0].isEmpty());
    EXPECT_NE(edited[0], h.key);
  }
  EXPECT_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'T1'"})), 20);  // out 3, in 3, each once
}
