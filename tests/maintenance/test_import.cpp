#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <functional>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/SchemaCatalog.h"
#include "core/Users.h"
#include "maintenance/import/DataUpdate.h"
#include "maintenance/import/ImportPrep.h"
#include "maintenance/import/ImportRun.h"
#include "maintenance/import/OldFileReader.h"
#include "maintenance/import/Staging.h"
#include "maintenance/import/frmDataTransfer.h"
#include "platform/db/transaction.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LongJob.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/OldFile.h"
#include "support/TableCounts.h"
#include "support/TestDb.h"

using namespace import;
using jet::Type;

namespace {

constexpr const char* kNumbered[][2] = {{"InvM", "InvNo"}, {"InvR", "InvNo"}, {"PurchM", "CRD"},
                                        {"PRetM", "CRD"},  {"InvDM", "InvNo"}, {"COM", "InvNo"}, {"SuppOM", "CRD"}};

using testsupport::lastNumber;
using testsupport::rows;

// The number each header table gives its next row (drawn, and on
// PostgreSQL not given back: call it once).
QStringList nextNumbers() {
  QStringList out;
  db::Transaction tx;
  for (const auto& h : kNumbered) {
    QSqlQuery q = db::exec(Query::trusted(QString("INSERT INTO %1 (Dat) VALUES (?) RETURNING %2").arg(h[0], h[1]),
                                          {QDate(2026, 12, 20)}));
    out << QString("%1# %2").arg(h[0]).arg(q.next() ? q.value(0).toLongLong() : -1);
  }
  tx.rollback();
  return out;
}

// Everything a run may change on the target.
QStringList target() {
  QStringList out;
  for (const char* t : {"InvM", "Invoice", "InvR", "PurchM", "PRetM", "COM", "SuppOM", "Stock", "Company", "Customer",
                        "Supplier", "CustAcc", "SuppAcc", "Area", "Regn", "Salesman", "SRep", "Category", "Cash",
                        "YearRep"})
    out << QString("%1 %2").arg(t).arg(rows(t));
  for (int n = 1; n <= 5; ++n) out << ValText(GetValue("Info", "Vallu", {"Nbr = ?", {n}}));
  for (const auto& h : kNumbered) out << QString("%1# %2").arg(h[0]).arg(lastNumber(h[0], h[1]));
  return out;
}

// Every table of the target as its row count and a digest of its rows,
// with the number each header table gave last.
QStringList everyTable() {
  QStringList out;
  for (const schema::Table& t : schema::Tables()) {
    QSqlQuery q = db::exec(Query::trusted("SELECT * FROM " + t.name));
    QStringList all;
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < q.record().count(); ++i) cells << (q.value(i).isNull() ? "NULL" : q.value(i).toString());
      all << cells.join('|');
    }
    all.sort();
    out << QString("%1 %2 %3").arg(t.name).arg(all.size()).arg(
               QString::fromLatin1(QCryptographicHash::hash(all.join('\n').toUtf8(), QCryptographicHash::Sha1).toHex()));
  }
  for (const auto& h : kNumbered) out << QString("%1# %2").arg(h[0]).arg(lastNumber(h[0], h[1]));
  return out;
}

// Each staging table's rows, every value as text, in file order.
QStringList contents(Staging& s) {
  QStringList out;
  QSqlQuery t = s.exec("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name COLLATE NOCASE");
  QStringList tables;
  while (t.next()) tables << t.value(0).toString();
  for (const QString& name : tables) {
    if (name.startsWith("sqlite_")) continue;
    QSqlQuery q = s.exec("SELECT * FROM " + Staging::quoted(name) + " ORDER BY rowid");
    out << "[" + name + "]";
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < q.record().count(); ++i)
        cells << (q.value(i).isNull() ? QString("NULL") : q.value(i).toString());
      out << cells.join("|");
    }
  }
  return out;
}

QStringList column(Staging& s, const QString& sql) {
  QStringList out;
  QSqlQuery q = s.exec(sql);
  while (q.next()) out << (q.value(0).isNull() ? QString("NULL") : q.value(0).toString());
  return out;
}

// Copying routines of the tests' own: companies and items as the old rows
// give them (the real field maps come with the copying steps).
void plugTestRoutines() {
  SetStepRoutine(Step::TransCompany, [](StepContext& c) {
    QSqlQuery q = c.old().exec("SELECT SNO, Name FROM Company WHERE SNO <> 0 ORDER BY SNO");
    while (q.next()) db::exec({"INSERT INTO Company (ID, Name) VALUES (?, ?)", {q.value(0), q.value(1)}});
  });
  SetStepRoutine(Step::TransStock, [](StepContext& c) {
    const qint64 n = c.old().value("SELECT COUNT(*) FROM stock").toLongLong();
    c.start(n);
    QSqlQuery q = c.old().exec(
        "SELECT ItemCode, ItemName, CMP, OpStock FROM stock WHERE ItemCode IS NOT NULL ORDER BY ItemName");
    while (q.next()) {
      db::exec({"INSERT INTO Stock (Code, Name, CMP, OpQty, OpBonus, Qty) VALUES (?, ?, ?, ?, 0, 999)",
                {q.value(0), q.value(1), q.value(2), q.value(3)}});
      c.advance();
    }
  });
}

// Makes the target refuse an item, as a key or a check of the database would.
void refuseItem(const QString& code) {
  if (testdb::isPostgres()) {
    db::exec(Query::trusted("CREATE FUNCTION refuse_item() RETURNS trigger AS $$ BEGIN IF NEW.Code = '" + code +
                            "' THEN RAISE EXCEPTION 'item refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
    db::exec({"CREATE TRIGGER refuse_item BEFORE INSERT ON Stock FOR EACH ROW EXECUTE FUNCTION refuse_item()"});
  } else {
    db::exec(Query::trusted("CREATE TRIGGER refuse_item BEFORE INSERT ON Stock WHEN NEW.Code = '" + code +
                            "' BEGIN SELECT RAISE(ABORT, 'item refused'); END"));
  }
}

void acceptItems() {
  db::exec(testdb::isPostgres() ? Query("DROP TRIGGER refuse_item ON Stock") : Query("DROP TRIGGER refuse_item"));
}

class Import : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    build::User(1);
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    // A target in use: masters, a posted invoice, an order to a supplier.
    build::Item("T1").opening(50).add();
    build::Batch("T1", "B1").opening(50).add();
    build::Customer(7).add();
    build::Supplier(3).add();
    build::Document(documents::Kind::SaleInvoice).line("T1", "B1", 2).party(7).post();
    db::exec({"INSERT INTO SuppOM (Dat) VALUES (?)", {QDate(2026, 12, 1)}});
    db::exec({"INSERT INTO Cash (SNO, Code, AmtIn) VALUES (1, 0, 500)"});
    InfoSet(InfoCell::BusinessName, "Target Traders");
  }
  void TearDown() override {
    for (const StepDef& s : Steps()) SetStepRoutine(s.step, {});
    ui::LongJob::setInterval(-1);
    DbTest::TearDown();
  }
  Staging old;
};

}  // namespace

// ---- preparation on the old tables ----

TEST_F(Import, RepeatedCodesGetTheFirstLetterOfTheirNameInReadOrder) {
  struct Case {
    std::vector<QVariantList> stock;  // code, name in file order
    QStringList codes;                // by rowid after the repair
    QStringList listed;               // what the duplicate check lists
  };
  const Case cases[] = {
      {{{"X1", "Panadol"}, {"X1", "Ponstan"}, {"X1", "Brufen"}}, {"X1", "X1P", "X1B"}, {}},
      {{{"X1", "Panadol"}, {"X1", "Ponstan"}, {"X1", "Piriton"}}, {"X1", "X1P", "X1P"}, {"X1P", "X1P"}},
      // letter case and trailing blanks do not make codes different
      {{{"X1", "Panadol"}, {"x1 ", "Brufen"}, {QVariant(), "No code"}, {QVariant(), "No code 2"}},
       {"X1", "x1 B", "NULL", "NULL"},
       {}},
  };
  for (const Case& c : cases) {
    Staging s;
    jet::Table stock{"stock", {{"ItemCode", Type::Text}, {"ItemName", Type::Text}}, c.stock};
    oldfile_test::FillStaging(s, {stock, {"Customer", {{"AccNo", Type::Long}}, {}}});
    RemoveDuplicates(s);
    EXPECT_EQ(column(s, "SELECT ItemCode FROM stock ORDER BY rowid"), c.codes);
    QStringList listed;
    for (const DuplicateItem& d : FindDuplicates(s).items) listed << d.code;
    EXPECT_EQ(listed, c.listed);
  }
  // Codes that only differ in case or trailing blanks count as repeated.
  Staging s;
  oldfile_test::FillStaging(s, {{"stock", {{"ItemCode", Type::Text}, {"ItemName", Type::Text}},
                                 {{"X1", "Panadol"}, {"x1 ", "Brufen"}}},
                                {"Customer", {{"AccNo", Type::Long}}, {{4}, {4}}}});
  const Duplicates d = FindDuplicates(s);
  EXPECT_EQ(d.items.size(), 2u);
  EXPECT_EQ(d.customers, 2);
}

TEST_F(Import, ReferencesToMissingPartiesAndItemsAreRepaired) {
  oldfile_test::FillStaging(old, oldfile_test::Sample());
  AddOldUnitColumn(old);
  RemoveDuplicates(old);
  RemoveDuplicates(old);  // a second pass finds the columns added and goes on
  EXPECT_EQ(column(old, "SELECT AccNo FROM AccDet ORDER BY rowid"), QStringList({"1", "1"}));
  EXPECT_EQ(column(old, "SELECT AccNo FROM InvPar ORDER BY rowid"), QStringList({"2", "1"}));
  EXPECT_EQ(column(old, "SELECT ACCNo FROM STCard ORDER BY rowid"), QStringList({"1", "0"}));
  EXPECT_EQ(column(old, "SELECT AccNo FROM PartyDet ORDER BY rowid"), QStringList({"2", "0"}));
  EXPECT_EQ(column(old, "SELECT AccNo || ItemCode FROM SaleTrack ORDER BY rowid"), QStringList({"1A1"}));
  EXPECT_TRUE(old.hasColumn("Invoice", "RNDT"));
  EXPECT_EQ(column(old, "SELECT DISTINCT UNT FROM stock"), QStringList({"1"}));

  EXPECT_EQ(CountMissingCodes(old), 0);
  old.exec("INSERT INTO Invoice (Invno, ItemCode, ItemName) VALUES (3, 'Q7', 'Gone'), (4, 'Q7', 'Gone')");
  old.exec("INSERT INTO StockReturn (NBR, ItemCode, ItemName) VALUES (2, 'Q8', 'Gone too')");
  EXPECT_EQ(CountMissingCodes(old), 2);  // distinct code and name pairs
  DelMissing(old);
  EXPECT_EQ(CountMissingCodes(old), 0);
  EXPECT_EQ(old.RecCountOld("Invoice", "Invno=Invno"), 2);

  // Only the line tables the file has are looked at: a file without
  // them has no lines of unknown items, and deleting them leaves it as it was.
  Staging bare;
  const std::vector<jet::Column> codeAndName = {{"ItemCode", Type::Text}, {"ItemName", Type::Text}};
  oldfile_test::FillStaging(bare,
                            {{"STCard", codeAndName, {{"Q9", "Gone"}}}, {"stock", codeAndName, {{"A1", "Panadol"}}}});
  EXPECT_EQ(CountMissingCodes(bare), 1);
  DelMissing(bare);
  EXPECT_EQ(CountMissingCodes(bare), 0);
  EXPECT_FALSE(FindDuplicates(bare).any());
}

// ---- the run, on staging filled directly ----

TEST_F(Import, FullRunEmptiesTheTargetCopiesTheHeaderAndNumbersItems) {
  auto sample = oldfile_test::Sample();
  oldfile_test::Find(sample, "stock")->rows.push_back({"D4", "Augmentin", 1.0, 1.0, 0.0, 0, 4, 9, 9});
  oldfile_test::Find(sample, "stock")->rows.push_back({"E5", "Amoxil", 1.0, 1.0, 0.0, 0, 2, 1, 1});
  oldfile_test::FillStaging(old, sample);
  plugTestRoutines();
  ui::Script script;
  QStringList labels;
  ImportOptions o;
  o.fullRun = true;
  ImportDisplay d;
  d.label = [&](const QString& t) { labels << t; };
  ASSERT_EQ(RunImport(old, o, d), Outcome::Completed);
  EXPECT_TRUE(script.shown().empty());

  EXPECT_EQ(labels.first(), "Data Transfer in Progress .....");
  EXPECT_TRUE(labels.contains("Step 2 of  14   (Companies..)"));
  EXPECT_TRUE(labels.contains("Step 8 of  14   (Stock Purchase Return  ..)"));
  EXPECT_LT(labels.indexOf("Step 5 of  14   (Salesman  ..)"), labels.indexOf("Step 6 of  14   (Invoices  ..)"));
  EXPECT_FALSE(labels.contains("Step 9 of  14   (Bank Accounts  ..)"));  // no Bank table
  EXPECT_FALSE(labels.contains("Step 7 of  14   (Return Invoices  ..)"));  // no line with Ret > 0
  EXPECT_EQ(labels.mid(labels.size() - 2),
            QStringList({"Step 13 of  14   (Stock Qty setting..)", "Step 14 of  14   (Company Serial setting..)"}));

  // Header: rows 1, 14, 15 from Vallu, 16 from Vallu0 (an .mdb file).
  EXPECT_EQ(InfoValue(InfoCell::BusinessName).toString(), "Medico Traders");
  EXPECT_EQ(InfoValue(InfoCell::OwnerName).toString(), "Imran Ali");
  EXPECT_EQ(InfoValue(InfoCell::BusinessAddress1).toString(), "12 Mall Road");
  EXPECT_EQ(InfoValue(InfoCell::BusinessContact).toString(), "042-222");
  EXPECT_EQ(InfoValue(InfoCell::BusinessAddress2).toString(), "  ");

  // Cleared and refilled from the old rows, records 0 back, orders to
  // suppliers kept.
  for (const char* t : {"Cash", "BatchExpiry", "InvR"}) EXPECT_EQ(rows(t), 0) << t;
  for (const char* t : {"Invoice", "InvM", "CustAcc", "PurchM"}) EXPECT_EQ(rows(t), 2) << t;
  EXPECT_EQ(rows("SuppOM"), 1);
  EXPECT_EQ(ValText(GetValue("Customer", "Name", {"CID = 0"})), "General");  // a record 0 stays as it was
  EXPECT_EQ(rows("Customer"), 3);
  // The supplier copy empties its table and puts record 0 back.
  EXPECT_EQ(ValText(GetValue("Supplier", "Name", {"SID = 0"})), "General Supplier");
  EXPECT_EQ(ValText(GetValue("Regn", "Name", {"RID = 0"})), "General");
  EXPECT_EQ(rows("Supplier"), 3);
  EXPECT_EQ(nextNumbers().mid(0, 6),
            QStringList({"InvM# 3", "InvR# 1", "PurchM# 3", "PRetM# 2", "InvDM# 1", "COM# 1"}));

  // Step 13 recomputed the quantities; step 14 numbered by name per company.
  QSqlQuery q = db::exec({"SELECT Code, Qty, CmpSNO FROM Stock ORDER BY Code"});
  QStringList items;
  while (q.next()) items << q.value(0).toString() + "/" + q.value(1).toString() + "/" + q.value(2).toString();
  // A1 5 + 10 bought - 2 sold; B2 3 - 1 sold; C3 7 + 4 bought - 1 returned.
  EXPECT_EQ(items, QStringList({"A1/13/3", "B2/2/2", "C3/10/1", "D4/4/1", "E5/2/1"}));
}

TEST_F(Import, MastersRunCopiesOnlyTheTickedMastersAndAccdbHeaderReadsVallu0) {
  oldfile_test::FillStaging(old, oldfile_test::Sample());
  plugTestRoutines();
  ImportOptions o;
  o.stock = false;
  o.companies = false;
  o.oldFileKind = 2;
  ui::Script script;
  ASSERT_EQ(RunImport(old, o), Outcome::Completed);
  EXPECT_EQ(rows("Stock"), 0);
  EXPECT_EQ(rows("Company"), 1);  // record 0 only
  EXPECT_EQ(InfoValue(InfoCell::BusinessName).toString(), "Medico Traders 0");
  EXPECT_EQ(InfoValue(InfoCell::BusinessAddress1).toString(), "12 Mall Road 0");

  o.stock = true;  // a second run clears and fills the target again
  ASSERT_EQ(RunImport(old, o), Outcome::Completed);
  EXPECT_EQ(rows("Stock"), 3);
  EXPECT_EQ(rows("Company"), 1);  // the boxes decide, not the data
}

TEST_F(Import, RefusalsAndErrorsLeaveTheTargetAsItWas) {
  const QStringList before = target();
  plugTestRoutines();
  ImportOptions full;
  full.fullRun = true;

  {  // repeated codes (three P names): listed, refused
    Staging s;
    auto sample = oldfile_test::Sample();
    auto& stock = oldfile_test::Find(sample, "stock")->rows;
    stock.push_back({"X1", "Panadol", 1.0, 1.0, 0.0, 0, 0, 1, 1});
    stock.push_back({"X1", "Ponstan", 1.0, 1.0, 0.0, 0, 0, 1, 1});
    stock.push_back({"X1", "Piriton", 1.0, 1.0, 0.0, 0, 0, 1, 1});
    oldfile_test::FillStaging(s, sample);
    ui::Script script;
    Duplicates shown;
    ImportDisplay d;
    d.duplicates = [&](const Duplicates& x) { shown = x; };
    EXPECT_EQ(RunImport(s, full, d), Outcome::Duplicates);
    ASSERT_TRUE(script.last());
    EXPECT_EQ(script.last()->text, "Please Remove duplicates Code from stock");
    EXPECT_EQ(script.last()->title, "Duplicates");
    ASSERT_EQ(shown.items.size(), 2u);
    EXPECT_EQ(shown.items[0].code, "X1P");
    EXPECT_EQ(target(), before);
  }
  {  // lines of unknown items, with deletion not asked for
    Staging s;
    auto sample = oldfile_test::Sample();
    oldfile_test::Find(sample, "Invoice")->rows.push_back({5, "Q7", "Gone", 1, 0, 1.0});
    oldfile_test::FillStaging(s, sample);
    ui::Script script;
    ImportOptions o = full;
    o.deleteMissing = false;
    EXPECT_EQ(RunImport(s, o), Outcome::MissingCodes);
    EXPECT_EQ(script.texts(), QStringList({"You have Code Missing in Stock Table related to other Tables. Can not "
                                           "Transfer Data"}));
    EXPECT_EQ(script.last()->title, "Code Missing");
    EXPECT_EQ(target(), before);
  }
  {  // a target insert refused half way
    Staging s;
    oldfile_test::FillStaging(s, oldfile_test::Sample());
    refuseItem("C3");
    ui::Script script;
    try {
      RunImport(s, full);
      ADD_FAILURE() << "the refusal did not end the run";
    } catch (const db::Error& e) {
      EXPECT_TRUE(e.message().contains("item refused")) << e.message().toStdString();
    }
    EXPECT_EQ(target(), before);
    acceptItems();
  }
  {  // an .mdb whose Info has no Vallu: an error, unless updated first
    Staging s;
    auto sample = oldfile_test::Sample();
    jet::Table& info = *oldfile_test::Find(sample, "Info");
    info.columns.erase(info.columns.begin() + 2);
    for (QVariantList& r : info.rows) r.removeAt(2);
    oldfile_test::FillStaging(s, sample);
    ui::Script script;
    EXPECT_THROW(RunImport(s, full), db::Error);
    EXPECT_EQ(target(), before);

    ImportOptions o = full;
    o.updateFirst = true;
    EXPECT_EQ(RunImport(s, o), Outcome::Completed);
    EXPECT_EQ(script.texts(), QStringList({"Completed"}));
    EXPECT_EQ(script.last()->title, "Changes");
    EXPECT_EQ(InfoValue(InfoCell::BusinessName).toString(), "old name");  // Vallu now holds Valu
    EXPECT_EQ(InfoValue(InfoCell::BusinessContact).toString(), "042-222");
    const QStringList first = target();
    EXPECT_EQ(RunImport(s, o), Outcome::Completed);
    EXPECT_EQ(target(), first);
  }
  {  // fewer than four header rows
    Staging s;
    auto sample = oldfile_test::Sample();
    oldfile_test::Find(sample, "Info")->rows.resize(3);
    oldfile_test::FillStaging(s, sample);
    ui::Script script;
    const QStringList now = target();
    EXPECT_THROW(RunImport(s, full), db::Error);
    EXPECT_EQ(target(), now);
  }
}

// ---- the update of the old layout ----

TEST_F(Import, DataUpdateBringsAnyEarlierLayoutUpToDateAndCanRunAgain) {
  oldfile_test::FillStaging(
      old, {{"Info", {{"Nbr", Type::Long}, {"Valu", Type::Text}}, {{1, "Shop"}}},
            {"Accdet",
             {{"AccNo", Type::Long}, {"Dat", Type::Date}, {"INVno", Type::Long}},
             {{1, QDate(2015, 1, 2), 5}, {1, QDate(2015, 1, 1), 9}, {2, QDate(2015, 1, 2), 5}, {2, QDate(2015, 1, 2), 6}}},
            {"invpar", {{"Invno", Type::Long}, {"AccNo", Type::Long}}, {{1, 2}}},
            {"customer", {{"AccNo", Type::Long}, {"Terr", Type::Long}}, {{2, 8}}},
            {"CashInHand",
             {{"Detail", Type::Text}, {"LOC", Type::Long}, {"Inv_Card", Type::Long}},
             {{"Cash deposited in HBL", 0, 4}, {"Sale", 0, 5}}},
            {"stock", {{"ItemCode", Type::Text}, {"COMP", Type::Long}}, {{"A1", 3}}}});
  DataUpdate(old);
  EXPECT_EQ(column(old, "SELECT Vallu FROM Info"), QStringList({"Shop"}));
  EXPECT_EQ(column(old, "SELECT Entry FROM Accdet ORDER BY rowid"), QStringList({"2", "1", "2", "3"}));
  EXPECT_EQ(column(old, "SELECT Loc FROM Accdet ORDER BY rowid"), QStringList({"0", "0", "0", "0"}));
  EXPECT_EQ(column(old, "SELECT SID || '/' || Terr || '/' || Balance || '/' || Rec FROM invpar"),
            QStringList({"0/8.0/0.45/0.45"}));
  EXPECT_EQ(column(old, "SELECT LOC || '/' || RefNo FROM CashInHand ORDER BY rowid"), QStringList({"7/4", "0/5"}));
  EXPECT_EQ(column(old, "SELECT cmp || '/' || Pack || '/' || chk || '/' || Supp FROM stock"),
            QStringList({"3.0/10.0/1/0"}));
  EXPECT_EQ(column(old, "SELECT Type FROM customer"), QStringList({"W"}));
  // Expiry made by the creation row, without the columns of the earlier row.
  EXPECT_TRUE(old.hasColumn("Expiry", "BSno"));
  EXPECT_FALSE(old.hasColumn("Expiry", "CST"));
  EXPECT_TRUE(old.hasTable("NWLog"));

  old.exec("UPDATE Info SET Valu = 'Shop 2'");
  old.exec("INSERT INTO Accdet (AccNo, Dat, INVno) VALUES (3, '2015-01-01 00:00:00', 1)");
  DataUpdate(old);
  EXPECT_TRUE(old.hasColumn("Expiry", "CST"));
  EXPECT_EQ(column(old, "SELECT Vallu FROM Info"), QStringList({"Shop 2"}));
  EXPECT_EQ(column(old, "SELECT Entry FROM Accdet ORDER BY rowid"), QStringList({"2", "1", "2", "3", "1"}));
}

// ---- the old file itself ----

namespace {

// The acceptance file: the tables the earlier steps read, and stock over
// several pages with the awkward values.
std::vector<jet::Table> acceptanceFile() {
  auto t = oldfile_test::Sample();
  auto& stock = oldfile_test::Find(t, "stock")->rows;
  for (int i = 0; i < 295; ++i)
    stock.push_back({QString("K%1").arg(i, 3, 10, QChar('0')), QString("Item %1").arg(i), 12.5, 13.0, 0.1, i, i, 2, 2});
  stock.push_back({"X1", "Panadol", 1.0, 1.0, 0.0, 0, 0, 1, 1});
  stock.push_back({"X1", "Ponstan", 1.0, 1.0, 0.0, 0, 0, 1, 1});
  stock.push_back({"X1", "Brufen", 1.0, 1.0, 0.0, 0, 0, 1, 1});
  stock.push_back({"x1 ", "Zantac", 1.0, 1.0, 0.0, 0, 0, 1, 1});
  stock.push_back({QVariant(), "No code", 1.0, 1.0, 0.0, 0, 0, 1, 1});
  jet::Table& invoice = *oldfile_test::Find(t, "Invoice");
  invoice.columns.push_back({"Dat", Type::Date});
  for (QVariantList& r : invoice.rows) r << QDateTime(QDate(2015, 3, 1), QTime(14, 30, 5));
  return t;
}

QByteArray checksum(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST_F(Import, ReaderCopiesWrittenFilesAsTheyAreIntoStaging) {
  QTemporaryDir dir;
  const auto tables = acceptanceFile();
  ASSERT_EQ(oldfile_test::Find(const_cast<std::vector<jet::Table>&>(tables), "stock")->rows.size(), 303u);
  Staging expected;
  oldfile_test::FillStaging(expected, tables);
  const QStringList want = contents(expected);
  for (auto [version, name] : {std::pair{jet::Version::Jet4, "old.mdb"}, std::pair{jet::Version::Ace, "old.accdb"},
                               std::pair{jet::Version::Jet3, "old3.mdb"}}) {
    const QString path = dir.filePath(name);
    jet::Write(path, version, tables);
    // The file as mdbtools itself reads it.
    const QStringList listed = run("mdb-tables", {"-1", path}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(listed.size(), int(tables.size())) << name;
    EXPECT_TRUE(listed.contains("StockReturn"));
    const QStringList exported = run("mdb-export", {path, "stock"}).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(exported.size(), 304) << name;
    // the columns the field maps read besides come after these, empty
    EXPECT_TRUE(exported[1].startsWith("\"A1\",\"Panadol\",10,12.5,0.1,5,5,1,1,")) << exported[1].toStdString();
    EXPECT_TRUE(exported.last().startsWith(",\"No code\",1,1,0,0,0,1,1,"));

    Staging s;
    oldfile::CopyToStaging(path, s);
    EXPECT_EQ(contents(s), want) << name;
    EXPECT_EQ(s.value("SELECT Dat FROM Invoice").toString(), "2015-03-01 14:30:05");
    EXPECT_EQ(s.value("SELECT Stax FROM stock WHERE ItemCode = 'K000'").toDouble(), 0.1);
  }

  // A file that is no database gives its error and nothing else.
  const QString bad = dir.filePath("locked.accdb");
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, '\x5a'));
  }
  EXPECT_THROW(oldfile::Probe(bad), db::Error);
  Staging s;
  EXPECT_THROW(oldfile::CopyToStaging(bad, s), db::Error);
  EXPECT_THROW(oldfile::Probe(dir.filePath("missing.mdb")), db::Error);
}

// ---- the window ----

namespace {
template <class W>
W* child(QWidget& w, const char* name) {
  W* c = w.findChild<W*>(name);
  EXPECT_TRUE(c) << name;
  return c;
}
}  // namespace

TEST_F(Import, WindowUnlocksByPasswordConnectsAndRunsTheImport) {
  SetAdminPassword("secret");
  QTemporaryDir dir;
  const QString path = dir.filePath("Old Data.mdb");
  jet::Write(path, jet::Version::Jet4, acceptanceFile());
  const QByteArray sum = checksum(path);
  plugTestRoutines();

  frmDataTransfer w;
  w.resize(1000, 760);
  w.show();
  auto* text1 = child<QLineEdit>(w, "Text1");
  auto* browse = child<QPushButton>(w, "Command1");
  auto* start = child<QPushButton>(w, "Command2");
  EXPECT_EQ(text1->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(browse->isEnabled());
  EXPECT_FALSE(start->isEnabled());

  // Option couplings.
  auto* check1 = child<QCheckBox>(w, "Check1");
  auto* check2 = child<QCheckBox>(w, "Check2");
  auto* check6 = child<QCheckBox>(w, "Check6");
  EXPECT_FALSE(check2->isEnabled());  // ticked with Stock
  check1->setChecked(false);
  EXPECT_TRUE(check2->isEnabled());
  EXPECT_TRUE(check6->isHidden());
  check2->setChecked(false);
  check1->setChecked(true);
  EXPECT_TRUE(check2->isChecked());
  EXPECT_FALSE(check6->isHidden());
  child<QCheckBox>(w, "Check3")->setChecked(false);
  EXPECT_TRUE(child<QCheckBox>(w, "Check7")->isHidden());
  child<QRadioButton>(w, "Option2")->setChecked(true);
  for (const char* c : {"Check1", "Check3", "Check4", "Check5", "Check6", "Check8"})
    EXPECT_FALSE(child<QCheckBox>(w, c)->isEnabled()) << c;
  EXPECT_TRUE(child<QCheckBox>(w, "Check10")->isChecked());

  ui::Script script;
  text1->setText("wrong");
  testsupport::press(text1, Qt::Key_Return);
  EXPECT_EQ(script.last()->text, "Admin Password is invalid.");
  EXPECT_EQ(script.last()->title, "Invalid");
  EXPECT_FALSE(browse->isEnabled());

  text1->setText(" secret ");
  testsupport::press(text1, Qt::Key_Return);
  ASSERT_TRUE(browse->isEnabled());
  EXPECT_FALSE(start->isEnabled());

  script.clear();
  script.type(path);
  browse->click();
  EXPECT_EQ(script.last()->text, "Connected");
  EXPECT_EQ(script.last()->title, "Connection");
  EXPECT_EQ(w.OldFileKind(), 1);
  ASSERT_TRUE(start->isEnabled());

  // Codes X1 read as P.., P.., B.. become X1, X1P, X1B; "x1 " after them
  // repeats X1 too.
  script.clear();
  start->click();
  EXPECT_EQ(script.texts(), QStringList({"Data Transfer completed successfully."}));
  EXPECT_EQ(child<QLabel>(w, "Label4")->text(), "Data Transfer Completed Successfully.");
  EXPECT_TRUE(start->isEnabled());
  EXPECT_EQ(rows("Stock"), 302);
  QSqlQuery q = db::exec({"SELECT Code FROM Stock WHERE Code LIKE 'X1%' ORDER BY Name"});
  QStringList codes;
  while (q.next()) codes << q.value(0).toString();
  EXPECT_EQ(codes, QStringList({"X1B", "X1", "X1P", "x1 Z"}));
  EXPECT_EQ(InfoValue(InfoCell::BusinessName).toString(), "Medico Traders");
  EXPECT_EQ(checksum(path), sum);  // the user's file is never written
  testsupport::grabToPng(&w, "frmDataTransfer");

  // A refused insert: the error, the button back, the target as it was.
  const QStringList before = target();
  refuseItem("K005");
  script.clear();
  start->click();
  ASSERT_TRUE(script.last());
  EXPECT_EQ(script.last()->title, "Transfer Error");
  EXPECT_TRUE(script.last()->text.contains("item refused"));
  EXPECT_TRUE(start->isEnabled());
  EXPECT_EQ(child<QLabel>(w, "Label4")->text(), "");  // no longer "in progress"
  EXPECT_EQ(child<QProgressBar>(w, "PGB")->value(), 0);
  EXPECT_EQ(target(), before);

  // A wrong password locks both buttons again.
  text1->setText("nope");
  testsupport::press(text1, Qt::Key_Return);
  EXPECT_FALSE(browse->isEnabled());
  EXPECT_FALSE(start->isEnabled());
}

// Files that are damaged, cut short, of another program, or hold values
// that convert to no number or date: each ends with its reason, where the
// user meets it (on choosing the file or on starting), and the target stays
// as it was.
TEST_F(Import, DamagedAndForeignFilesEndWithTheirReasonAndLeaveTheTargetAsItWas) {
  SetAdminPassword("secret");
  QTemporaryDir dir;
  plugTestRoutines();
  using Tables = std::vector<jet::Table>;
  using Bytes = std::function<void(QByteArray&, const jet::Written&)>;
  auto placed = [](const jet::Written& w, const char* name) {
    for (const jet::Placed& p : w.tables)
      if (p.name.compare(name, Qt::CaseInsensitive) == 0) return p;
    ADD_FAILURE() << name;
    return jet::Placed{};
  };
  qint64 stockRowsLost = 0;  // the rows of the zeroed page, as its header counted them
  struct Case {
    const char* what;
    std::function<void(Tables&)> tables;  // changes to the acceptance file
    Bytes bytes;                          // damage done to the written file
    bool onBrowse;                        // refused as the file is chosen
    QString message;                      // the message, or its start
    bool fullRun = true;                  // else the masters run
  };
  const Case cases[] = {
      {"a zeroed page of stock", {},
       [&](QByteArray& b, const jet::Written& w) {
         const qint64 at = placed(w, "stock").dataPages.at(1) * w.pageSize;
         stockRowsLost = qFromLittleEndian<quint16>(b.constData() + at + 0x0c);  // a Jet 4 page's row count
         std::fill(b.begin() + at, b.begin() + at + w.pageSize, '\0');
       },
       false, "The old table stock is damaged: its definition counts 303 rows, but %1 could be read."},
      {"a raised row count", {},
       [&](QByteArray& b, const jet::Written& w) {
         qToLittleEndian<quint32>(4, b.data() + placed(w, "InvPar").rowCountAt);
       },
       false, "The old table InvPar is damaged: its definition counts 4 rows, but 2 could be read."},
      {"a file cut within a page", {}, [](QByteArray& b, const jet::Written&) { b.chop(1000); }, true,
       "The file is damaged: it ends part way through a page, as a file cut short does."},
      {"a file cut at a page's end", {},
       [&](QByteArray& b, const jet::Written& w) { b.truncate(placed(w, "stock").dataPages.at(1) * w.pageSize); },
       true, "The file's tables cannot be read (it may be damaged or encrypted):"},
      {"an empty file", {}, [](QByteArray& b, const jet::Written&) { b.clear(); }, true,
       "The file cannot be read: it is empty, not a database."},
      {"another program's file",
       [](Tables& t) {
         t = {{"Orders", {{"OrderID", Type::Counter}, {"Customer", Type::Text}}, {{1, "Acme"}}},
              {"Products", {{"ProductID", Type::Long}, {"Name", Type::Text}}, {{1, "Bolt"}}}};
       },
       {}, true, "The file is not a database of the older version: it has no table Info, Stock, STCard."},
      {"no STCard", [](Tables& t) { oldfile_test::Remove(t, "STCard"); }, {}, true,
       "The file is not a database of the older version: it has no table STCard."},
      {"a price that is no number",
       [](Tables& t) { oldfile_test::Find(t, "stock")->rows[1][2] = qQNaN(); }, {}, false,
       "The old file holds \"nan\" in table stock, column Perpr, row 2, which is not a number."},
      // a damaged date: where it lies, not the meaningless number it holds
      {"a day count that is no date",
       [](Tables& t) { oldfile_test::Find(t, "InvPar")->rows[1][2] = 1.0e9; }, {}, false,
       "The old file is damaged: table InvPar, column Dat, row 2 holds no date."},
      {"a day count far out of any range",
       [](Tables& t) { oldfile_test::Find(t, "AccDet")->rows[0][1] = -1.7431241151842866e+67; }, {}, false,
       "The old file is damaged: table AccDet, column Dat, row 1 holds no date."},
      // a table that a step reads and the file lacks, named plainly
      {"invoice headers without their lines", [](Tables& t) { oldfile_test::Remove(t, "Invoice"); }, {}, false,
       "The old file has no table Invoice."},
      {"customers without their ledger", [](Tables& t) { oldfile_test::Remove(t, "AccDet"); }, {}, false,
       "The old file has no table Accdet."},
      {"suppliers without their ledger", [](Tables& t) { oldfile_test::Remove(t, "PartyDet"); }, {}, false,
       "The old file has no table PartyDet."},
      {"invoices without salesmen", [](Tables& t) { oldfile_test::Remove(t, "Saleman"); }, {}, false,
       "The old file has no table Saleman."},
      {"returned lines without their headers",
       [](Tables& t) {
         oldfile_test::Remove(t, "InvPar");
         oldfile_test::Find(t, "Invoice")->rows[0][4] = 1;  // Ret
       },
       {}, false, "The old file has no table InvPar."},
      {"masters run without areas", [](Tables& t) { oldfile_test::Remove(t, "Terr"); }, {}, false,
       "The old file has no table Terr.", false},
      {"masters run without suppliers", [](Tables& t) { oldfile_test::Remove(t, "Topay"); }, {}, false,
       "The old file has no table Topay.", false},
  };

  frmDataTransfer w;
  auto* start = child<QPushButton>(w, "Command2");
  ui::Script script;
  child<QLineEdit>(w, "Text1")->setText("secret");
  testsupport::press(child<QLineEdit>(w, "Text1"), Qt::Key_Return);
  const QStringList before = everyTable();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    child<QRadioButton>(w, c.fullRun ? "Option2" : "Option1")->setChecked(true);
    Tables tables = acceptanceFile();
    if (c.tables) c.tables(tables);
    const QString path = dir.filePath(QString("case%1.mdb").arg(++n));
    const jet::Written written = jet::Write(path, jet::Version::Jet4, tables);
    if (c.bytes) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      QByteArray b = f.readAll();
      c.bytes(b, written);
      ASSERT_TRUE(f.resize(0));
      f.seek(0);
      f.write(b);
    }
    const QString message = QString(c.message).replace("%1", QString::number(303 - stockRowsLost));
    script.clear();
    script.type(path);
    child<QPushButton>(w, "Command1")->click();
    if (c.onBrowse) {
      ASSERT_TRUE(script.last());
      EXPECT_TRUE(script.last()->text.startsWith(message)) << script.last()->text.toStdString();
      EXPECT_FALSE(start->isEnabled());
    } else {
      EXPECT_EQ(script.texts(), QStringList({"Connected"}));
      script.clear();
      start->click();
      ASSERT_TRUE(script.last());
      EXPECT_EQ(script.last()->title, "Transfer Error");
      EXPECT_EQ(script.last()->text, message);
      EXPECT_EQ(child<QLabel>(w, "Label4")->text(), "");  // back to idle
      EXPECT_TRUE(start->isEnabled());
    }
    EXPECT_EQ(everyTable(), before);
  }
  EXPECT_GT(stockRowsLost, 0);
  child<QRadioButton>(w, "Option2")->setChecked(true);

  // Dates that libmdb's text cannot give arrive as they were stored.
  Tables tables = acceptanceFile();
  auto& invpar = oldfile_test::Find(tables, "InvPar")->rows;
  invpar[0][2] = QDate(1898, 1, 1);
  invpar[1][2] = QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59));
  oldfile_test::Find(tables, "AccDet")->rows[0][1] = QDateTime(QDate(1899, 12, 29), QTime(6, 0));
  const QString path = dir.filePath("dates.mdb");
  jet::Write(path, jet::Version::Jet4, tables);
  {
    Staging s;
    oldfile::CopyToStaging(path, s);
    EXPECT_EQ(column(s, "SELECT Dat FROM InvPar ORDER BY rowid"),
              QStringList({"1898-01-01 00:00:00", "9999-12-31 23:59:59"}));
    EXPECT_EQ(column(s, "SELECT Dat FROM AccDet ORDER BY rowid"),
              QStringList({"1899-12-29 06:00:00", "2015-03-02 00:00:00"}));
  }
  script.clear();
  script.type(path);
  child<QPushButton>(w, "Command1")->click();
  script.clear();
  start->click();
  EXPECT_EQ(script.texts(), QStringList({"Data Transfer completed successfully."}));
  QSqlQuery q = db::exec({"SELECT Dat FROM InvM ORDER BY InvNo"});
  QStringList days;
  while (q.next()) days << q.value(0).toDate().toString(Qt::ISODate);
  EXPECT_EQ(days, QStringList({"1898-01-01", "9999-12-31"}));
}

TEST_F(Import, WindowShowsTheDuplicatesAndTheReaderError) {
  SetAdminPassword("secret");
  QTemporaryDir dir;
  auto tables = acceptanceFile();
  oldfile_test::Find(tables, "stock")->rows.push_back({"X1", "Piriton", 1.0, 1.0, 0.0, 0, 0, 1, 1});
  const QString path = dir.filePath("dup.MDB");
  jet::Write(path, jet::Version::Jet4, tables);
  frmDataTransfer w;
  ui::Script script;
  child<QLineEdit>(w, "Text1")->setText("secret");
  testsupport::press(child<QLineEdit>(w, "Text1"), Qt::Key_Return);
  script.type(path);
  child<QPushButton>(w, "Command1")->click();
  EXPECT_EQ(w.OldFileKind(), 2);  // ".MDB" is not ".mdb"
  child<QRadioButton>(w, "Option2")->setChecked(true);
  const QStringList before = target();
  script.clear();
  child<QPushButton>(w, "Command2")->click();
  EXPECT_EQ(script.texts(), QStringList({"Please Remove duplicates Code from stock"}));
  auto* grid = child<FlexGrid>(w, "MDP");
  EXPECT_FALSE(grid->isHidden());
  EXPECT_EQ(grid->rows(), 3);  // the heading and the two X1P
  EXPECT_EQ(child<QLabel>(w, "Label5")->text(), "Duplication in Stock");
  EXPECT_EQ(target(), before);

  const QString bad = dir.filePath("secret.accdb");
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, '\x11'));
  }
  script.clear();
  script.type(bad);
  child<QPushButton>(w, "Command1")->click();
  ASSERT_EQ(script.shown().size(), 2u);
  EXPECT_TRUE(script.last()->text.contains("cannot"));
  EXPECT_FALSE(child<QPushButton>(w, "Command2")->isEnabled());
}

// A file of the older version without invoices or purchase returns: the
// check for lines of unknown items looks at the line tables the file has,
// and the run passes over the steps of the others, whether the lines of
// unknown items are to be deleted or refused.
TEST_F(Import, FileWithoutInvoicesOrPurchaseReturnsImports) {
  SetAdminPassword("secret");
  QTemporaryDir dir;
  struct Case {
    const char* what;
    QStringList removed;
    bool deleteMissing;
  };
  const Case cases[] = {
      {"no invoices, deleting", {"InvPar", "Invoice", "StockReturn"}, true},
      {"no invoices, refusing", {"InvPar", "Invoice", "StockReturn"}, false},
      {"only Info, Stock and STCard", {"InvPar", "Invoice", "StockReturn", "Company", "Customer", "Topay", "Terr",
                                       "Saleman", "AccDet", "PartyDet", "SaleTrack"}, true},
  };
  frmDataTransfer w;
  ui::Script script;
  child<QLineEdit>(w, "Text1")->setText("secret");
  testsupport::press(child<QLineEdit>(w, "Text1"), Qt::Key_Return);
  child<QRadioButton>(w, "Option2")->setChecked(true);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto tables = oldfile_test::Sample();
    for (const QString& t : c.removed) oldfile_test::Remove(tables, t);
    ASSERT_TRUE(oldfile_test::Find(tables, "STCard"));
    const qint64 purchaseLines = qint64(oldfile_test::Find(tables, "STCard")->rows.size());
    const QString path = dir.filePath(QString("part%1.mdb").arg(++n));
    jet::Write(path, jet::Version::Jet4, tables);
    child<QCheckBox>(w, "Check10")->setChecked(c.deleteMissing);
    script.clear();
    script.type(path);
    child<QPushButton>(w, "Command1")->click();
    script.clear();
    child<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(script.texts(), QStringList({"Data Transfer completed successfully."}));
    EXPECT_EQ(rows("Stock"), 3);
    EXPECT_EQ(rows("Purchase"), purchaseLines);
    EXPECT_EQ(rows("Invoice"), 0);
    EXPECT_EQ(rows("InvM"), 0);
  }
}

// The run shows that it has begun before the file is read, moves the bar
// while it is read, and keeps the window painting and its timers firing to
// the end; a click meanwhile is dropped, not kept for after the run.
TEST_F(Import, WindowStaysAliveAndShowsProgressWhileTheFileIsRead) {
  SetAdminPassword("secret");
  QTemporaryDir dir;
  const auto tables = acceptanceFile();
  qint64 rowsInAll = 0;
  for (const jet::Table& t : tables)
    if (oldfile::ImportedTables().contains(t.name, Qt::CaseInsensitive)) rowsInAll += qint64(t.rows.size());
  const QString path = dir.filePath("old.mdb");
  jet::Write(path, jet::Version::Jet4, tables);
  plugTestRoutines();
  ui::LongJob::setInterval(0);  // every chance to serve is taken: no waiting on the clock

  frmDataTransfer w;
  w.resize(1000, 760);
  w.show();
  ui::Script script;
  child<QLineEdit>(w, "Text1")->setText("secret");
  testsupport::press(child<QLineEdit>(w, "Text1"), Qt::Key_Return);
  script.type(path);
  child<QPushButton>(w, "Command1")->click();
  auto* start = child<QPushButton>(w, "Command2");
  auto* exit = child<QPushButton>(w, "Command3");
  auto* bar = child<QProgressBar>(w, "PGB");
  auto* label = child<QLabel>(w, "Label4");

  // What the window shows each time its timer fires during the run.
  struct Seen {
    QString label;
    int value, maximum;
  };
  std::vector<Seen> seen;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (start->isEnabled()) return;  // not running
    seen.push_back({label->text(), bar->value(), bar->maximum()});
    if (seen.size() == 1) QTest::mouseClick(exit, Qt::LeftButton);  // dropped
  });
  int paints = 0;
  struct PaintCount : QObject {
    int* n;
    QPushButton* start;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && !start->isEnabled()) ++*n;
      return false;
    }
  } paintCount;
  paintCount.n = &paints;
  paintCount.start = start;
  bar->installEventFilter(&paintCount);
  timer.start();
  script.clear();
  start->click();
  timer.stop();

  EXPECT_EQ(script.texts(), QStringList({"Data Transfer completed successfully."}));
  EXPECT_TRUE(w.isVisible());  // the click on "E&xit" was dropped
  ASSERT_FALSE(seen.empty());
  // The first served moment: the text of a run under way, the bar at 0 of
  // the file's rows.
  EXPECT_EQ(seen.front().label, "Data Transfer in Progress .....");
  EXPECT_EQ(seen.front().value, 0);
  // While the file is read the bar goes up through the file's rows.
  std::vector<int> reading;
  for (const Seen& x : seen)
    if (x.maximum == rowsInAll && x.value > 0 && x.value < rowsInAll) {
      EXPECT_EQ(x.label, "Data Transfer in Progress .....");
      reading.push_back(x.value);
    }
  ASSERT_GE(reading.size(), 2u);
  EXPECT_TRUE(std::is_sorted(reading.begin(), reading.end()));
  EXPECT_LT(reading.front(), reading.back());
  // The copying steps were served too, to the last.
  QStringList labels;
  for (const Seen& x : seen) labels << x.label;
  EXPECT_TRUE(labels.contains("Step 1 of  14   (Stock Items..)"));
  EXPECT_TRUE(labels.contains("Step 14 of  14   (Company Serial setting..)"));
  EXPECT_GT(paints, 0);
}
