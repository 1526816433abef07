/*
 * Takes a database from its stored schema level to the present layout. DatabaseUpdatePending
 * compares level, version and fingerprint with what the program expects, and a full update runs
 * only if one of them is off. RunDatabaseUpdate then runs the steps from the stored level upward,
 * rebuilds the views, fills missing costs and writes the fingerprint last. Every step but the last
 * ends by storing the next level, so a step broken off by an error runs again and its statements
 * must bear repeating. Recalculating customer accounts and stock quantities can also be started
 * separately, with progress reported to the caller.
 */
#include "core/DatabaseUpdate.h"

#include <QApplication>
#include <QCursor>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QSqlQuery>
#include <algorithm>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Ledger.h"
#include "core/MachineFiles.h"
#include "core/Passwords.h"
#include "core/PrinterType.h"
#include "core/SchemaCatalog.h"
#include "core/SchemaSteps.h"
#include "core/ShellHooks.h"
#include "core/StationSettings.h"
#include "core/StockProcs.h"
#include "core/ThemeDefaults.h"
#include "core/Users.h"
#include "core/Views.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"
#include "platform/db/database.h"
#include "platform/ui/BusyPointer.h"

namespace {
namespace d = db::dialect;

using namespace schemasteps;

// Must be the last statement of a step: an error before it leaves the level naming the step that
// failed.
void setLevel(int next) { InfoSet(InfoCell::SchemaLevel, QString::number(next)); }

// A statement group of step 0 whose failure is skipped like any other.
void Guarded(const std::function<void()>& part) {
  // No transaction is opened here, so a part that fails midway may keep what it had already
  // written.
  try {
    part();
  } catch (const db::Error&) {
  }
}

// The tables that recorded their user by name before users had ids.
const QStringList kUserTables = {
    "InvM",   "InvR",   "CustAcc",  "AutoSaveInv", "TempInv", "TempSR",  "PurchM",     "PRetM",
    "TempPurch", "SuppAcc", "TempPR", "TempAcc",   "TempSupp", "TempTrOut", "TempTrIn", "InvDM",
    "TempDM", "AutoSaveDM", "COM",    "TempCO",    "SuppOM",  "TempSO",  "AutoSaveSO", "RemPrint",
    "BalSheet", "Advance", "Exp",     "CashTransaction", "BStat", "CThemes", "TransIn", "TransOut"};

// Also the starting step for a database that has no level, as RunDatabaseUpdate stores 0 there
// first.
void UpdateLevel0() {
  // STockCheckSp throws when its update fails; without the guard that would end the whole step.
  Guarded([] { STockCheckSp(true); });
  addColumns("General", {"H1", "J1", "K1", "L1", "M1", "N1", "O1", "P1", "Q1", "R1", "S1", "T1", "U1", "V1", "A2",
                         "B2", "C2", "D2", "E2", "F2", "G2", "T9", "T10"});
  addColumns("Customer", {"LicNo", "LicExp"});
  fillEmpty("Customer", "LicNo", "'00'");
  fillEmpty("Customer", "LicExp", "'..'");
  addKey("FK_SaleTrack_Stock");
  for (const char* c : {"CRD", "CRA", "CRR", "CRO", "DBD", "DBA", "DBR", "DBO", "BLD", "BLA", "BLR", "BLO"})
    Try(d::dropColumn("CustAcc", c));
  addColumn("InvM", "InvTime");
  fillEmpty("InvM", "InvTime", "'00.00.00'");
  addColumn("PRetM", "TypID");
  createTable("ReturnType");
  // Row 0 has to exist before TypID is filled with 0 and the key is added, or the key would find
  // returns without a type.
  if (RecCount("ReturnType", {"TypID = ?", {0}}) == 0)
    Try(db::Query("INSERT INTO ReturnType (TypID, TypeName) VALUES (0, 'General')"));
  fillEmpty("PRetM", "TypID", "0", false);
  addKey("FK_PRetM_ReturnType");
  addColumns("TempPR", {"Retail", "CDisc"});
  // The profit password's default "0" is kept as its hash, as every
  // password is: no password is ever stored in clear.
  for (int nbr = 21; nbr <= 26; ++nbr)
    if (RecCount("Info", {"NBR = ?", {nbr}}) == 0)
      Try(db::Query("INSERT INTO Info (NBR, Details, Vallu, Valu2, Valu3) VALUES (?, '0', ?, '0', '0')",
                    {nbr, nbr == 23 ? HashPassword("0") : QStringLiteral("0")}));
  // User ids that are not numbers become 0 first, since they would prevent the change of the
  // column to whole numbers below.
  Try(QString("UPDATE CThemes SET UID = 0 WHERE %1").arg(d::notNumber("UID")));
  Try(d::alterColumnType("CThemes", "UID", schema::TypeOf(schema::Kind::Whole)));
  Guarded([] {
    // A password already set is kept; only an empty cell takes the station's default.
    if (InfoIsEmpty(InfoCell::AdminPassword)) SetAdminPassword(station::get(station::kDefaultAdminPassword));
  });
  Guarded(ResetThemeDefaults);
  addColumn("CustAcc", "Ret");
  fillEmpty("CustAcc", "Ret", "0", false);
  createTable("BatchExpiry");
  addColumns("Info", {"Valu2", "Valu3"});
  addColumn("TempPR", "Cost");
  addColumns("TempPurch", {"Cost", "SID", "BLT", "PRCH", "TRP", "Dat"});
  for (const char* t : {"TempInv", "TempSR"}) addColumns(t, {"CID", "SMID", "SRID", "Dat"});
  addColumns("TempPR", {"SID", "BLT", "PRCH", "TRP", "Dat"});
  addColumns("PReturn", {"Retail", "Cdisc"});
  // A Null Retail marks a line from before the column was filled, and Cdisc is set along with it.
  Try(db::Query("UPDATE PReturn SET Retail = TP, Cdisc = 0 WHERE Retail IS NULL"));
  addColumn("TempPurch", "ExpDate");
  fillEmpty("TempPR", "Cost", "TP", false);
  addColumn("Salesman", "Address");
  fillEmpty("Salesman", "Address", "'...'");
  addColumn("TempAcc", "Loc");
  addColumn("Customer", "SMS");
  addColumn("InvM", "Txt");
  fillEmpty("InvM", "Txt", "'...'");
  fillEmpty("InvR", "SRID", "0", false);
  // RecCount gives 0 for an empty table and for one that does not exist. Either way the table is
  // made anew, while one with rows keeps its form.
  if (RecCount("MonthSalary") == 0) {
    Try(QString("DROP TABLE MonthSalary"));
    createTable("MonthSalary");
  }
  // Added only while the table counts as empty, when no existing row can violate the key.
  if (RecCount("BalSheet") == 0) addKey("FK_BalSheet_Emp");
  // A bill total of 500 with a debit of 420 gives 80 returned. ReAdjustCustomerAccounts uses the
  // same formula, so a change here belongs there too.
  Try(db::Query("UPDATE CustAcc SET Ret = BillTot - Debit WHERE LOC = 2"));
  createTable("SuppComp");
  addColumn("TempInv", "InvNo");
  setLevel(1);
}

void UpdateLevel1() {
  for (const char* t : {"TempSR", "TempInv", "AutoSaveInv"}) addColumn(t, "RNDT");
  Try(d::alterColumnType("InvM", "RefNo", schema::TypeOf(schema::Kind::Text)));
  if (RecCount("AutoSaveInv", {"RNDT IS NULL OR RNDT = ''"}) > 0) {
    // One key for all rows without one, so they stay together as a single group; rows that have a
    // key keep it.
    const QString key = GenRNDT(20, "InvM", "CustAcc");
    Try(db::Query("UPDATE AutoSaveInv SET RNDT = ? WHERE RNDT IS NULL OR RNDT = ''", {key}));
  }
  addColumns("AutoSaveInv", {"InvNo", "Dat"});
  createTable("AutoSaveInv");
  setLevel(2);
}

void UpdateLevel2() {
  Try(d::alterColumnType("InvM", "RefNo", schema::TypeOf(schema::Kind::Text)));
  // The default is quoted because RefNo has just been made a text column.
  fillEmpty("InvM", "RefNo", "'0'");
  for (const char* c : {"Disc", "Buillty", "Exp", "Frght", "Net", "RGN", "Area", "Rec", "Bal"})
    Try(d::dropColumn("InvM", c));
  createTable("DefaultPrinter");
  addColumn("BatchExpiry", "OpQty");
  fillEmpty("BatchExpiry", "OpQty", "0", false);
  setLevel(3);
}

void UpdateLevel3() {
  // The order is forced: a primary key needs a column without Nulls, and the foreign key from Area
  // needs a primary key to refer to.
  Try(d::setNotNull("Regn", "RID"));
  Try(d::addPrimaryKey("Regn", "PK_Regn", "RID"));
  addKey("FK_Area_Regn");
  createTable("InvTempSave");
  createTable("AutoSaveInv");
  setLevel(4);
}

void UpdateLevel4() {
  addColumns("General", {"H2", "J2", "K2", "L2", "M2", "N2"});
  ui::BusyPointer busy;
  // Any database error ends both passes, so a failure among the suppliers leaves the customers out
  // as well. The step still counts as done and the level moves to 5.
  try {
    // The ids are collected first, so SuppBalance runs its own statements after the list has been
    // read to its end.
    QList<qint64> ids;
    QSqlQuery s = db::exec(db::Query("SELECT SID FROM Supplier"));
    while (s.next()) ids << s.value(0).toLongLong();
    for (qint64 id : ids) SuppBalance(id);
    ids.clear();
    QSqlQuery c = db::exec(db::Query("SELECT CID FROM Customer"));
    while (c.next()) ids << c.value(0).toLongLong();
    for (qint64 id : ids) CustBalance(id);
  } catch (const db::Error&) {
  }
  busy.end();
  setLevel(5);
}

void UpdateLevel5() {
  addColumns("Customer", {"CNIC", "NTN", "Filer"});
  fillEmpty("Customer", "CNIC", "'00000-0000000-0'");
  fillEmpty("Customer", "NTN", "'00000'");
  fillEmpty("Customer", "Filer", "0", false);
  Try(db::Query("UPDATE Info SET Valu2 = '0' WHERE NBR = 6 AND (Valu2 IS NULL OR Valu2 = '')"));
  Try(db::Query("UPDATE Info SET Valu2 = '1' WHERE NBR = 21 AND (Valu2 IS NULL OR Valu2 = '')"));
  for (const char* t : {"InvM", "InvR", "PurchM", "PRetM"}) {
    addColumns(t, {"AdvT", "FLRTyp", "FlrRatio", "AdvTax"});
    // AdvT stands for all four columns: where it is Null they are set to 0 together, and a row
    // that has it is left alone.
    Try(QString("UPDATE %1 SET AdvT = 0, FLRTyp = 0, FlrRatio = 0, AdvTax = 0 WHERE AdvT IS NULL").arg(t));
  }
  Try(db::Query("UPDATE Info SET Valu3 = '0' WHERE NBR BETWEEN 14 AND 21 AND (Valu3 IS NULL OR Valu3 = '')"));
  Try(d::alterColumnType("Supplier", "Address", schema::TypeOf(schema::Kind::Text)));
  Try(db::Query("UPDATE Info SET Valu2 = '0' WHERE NBR IN (2, 3) AND (Valu2 IS NULL OR Valu2 = '')"));
  setLevel(6);
}

// Turns user names into user ids. The order is fixed: UID is added, filled by looking up the name,
// the name column dropped, and the keys to USR added once the ids are in place.
void UpdateLevel6() {
  // COALESCE gives 0 where the item is no longer in Stock, so the cost does not stay Null.
  Try(db::Query("UPDATE BatchExpiry SET Cost = COALESCE((SELECT Stock.Cost FROM Stock WHERE Stock.Code = "
                "BatchExpiry.Code), 0) WHERE Cost IS NULL"));
  for (const QString& t : kUserTables) addColumn(t, "UID");
  addColumn("BatchExpiry", "OpBon");
  // Only tables that still name their users (a new database has none).
  for (const QString& t : kUserTables) {
    bool named = false;
    Guarded([&] { named = ColumnExists(t, "USR"); });
    // MIN settles a name shared by several users: held by users 3 and 7, it becomes 3. Rows whose
    // name matches no user keep the UID they have.
    if (named)
      Try(QString("UPDATE %1 SET UID = (SELECT MIN(u.UID) FROM USR u WHERE u.Name = %1.USR) WHERE EXISTS "
                  "(SELECT 1 FROM USR u WHERE u.Name = %1.USR)")
              .arg(t));
  }
  // A separate pass after the conversion, because the name is what the UID is looked up from.
  for (const QString& t : kUserTables) Try(d::dropColumn(t, "USR"));
  // Taken from the catalog, so a key to USR added there later is also made by this step.
  for (const schema::ForeignKey& k : schema::ForeignKeys())
    if (k.key.refTable == "USR") addKey(k.key.name);
  setLevel(7);
}

void UpdateLevel7() {
  // Dropped under both names before being added, so that a single key with the catalog's present
  // definition remains.
  Try(d::dropConstraint("BatchExpiry", "FK_BatchExpiry_Stock1"));
  Try(d::dropConstraint("BatchExpiry", "FK_BatchExpiry_Stock"));
  addKey("FK_BatchExpiry_Stock");
  addColumn("DefaultPrinter", "Typ");
  // Only printers installed on the computer running this step are found; rows for other printers
  // keep their Typ.
  for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
    Try(db::Query("UPDATE DefaultPrinter SET Typ = ? WHERE PrinterName = ?",
                  {int(GetPrinterType(p.printerName())), p.printerName()}));
  ChangeNVarchar1To200();
  setLevel(8);
}

// Stores no next level: the level stays at 8, so this step runs in every full update and each
// statement must give the same result when repeated.
void UpdateLevel8() {
  // The prefix also marks the row as done: 'Stock in' with RefNo 15 becomes '15: Stock in', which
  // no longer begins with Stock and is passed over next time.
  Try(db::Query::trusted("UPDATE SuppAcc SET Details = " + d::toText("RefNo") +
                         " || ': ' || Details WHERE Loc = 2 AND Details LIKE 'Stock%'"));
  Try(db::Query("UPDATE Info SET Valu3 = '0' WHERE NBR = 23 AND (Valu3 IS NULL OR Valu3 = '')"));
  ChangeNVarchar1To200();
  AddWorkRowKeys();
  schema::RenewBlankBatchIndexes();
  schema::EnsureLedgerEntryIndexes();
  schema::EnsureCaselessNameIndexes();
  schema::KeepRoomForBalanceWalks();
  // Recovery rows are kept per computer.
  addColumn("SaleSummary", "CompN");
  // The area-wise pivot keeps each station's rows apart.
  for (const char* t : {"AreaSale1", "RT", "Arsale"}) addColumn(t, "CompN");
  // A save stamps its header (the keyed documents) or its rows (the others),
  // so that a save whose COMMIT was cut off can be asked about.
  for (const char* t : schema::kKeyedHeaderTables) addColumn(t, schema::kSaveStamp);
  for (const schema::StampedTable& t : schema::kStampedTables) addColumn(t.table, schema::kSaveStamp);
  // Asset quantities hold fractions; older databases kept whole numbers.
  Try(d::alterColumnType("FixAss", "Qty", schema::TypeOf(schema::Kind::Real)));
  // Indexes the program came to need after a database was made: one that
  // exists already is passed over by its name.
  for (const schema::Index& i : schema::Indexes()) Try(schema::CreateIndexSql(i));
  schema::EnsureUniqueDocumentKeys();
}

// Writes a version only where the stored one decodes to 0, which includes empty or unreadable
// text; a version already there is kept.
void versionStamp() {
  // A plain "0" is encoded first, because the next line decodes whatever the cell holds.
  if (InfoGet(InfoCell::DbVersionStamp).trimmed() == "0") InfoSet(InfoCell::DbVersionStamp, EncodeBase64Text("0"));
  const double stored = DecodeBase64Text(InfoGet(InfoCell::DbVersionStamp)).trimmed().toDouble();
  if (stored == 0) {
    // With a program version of 0 the stamp stays zero, and DatabaseUpdatePending goes on
    // reporting an update as due.
    const QString text = App().AppVersionNo == 0 ? QStringLiteral("0") : VersionText();
    InfoSet(InfoCell::DbVersionStamp, EncodeBase64Text(text));
  }
}

}  // namespace

// Replaces characters in item names: "Baby's Mix 5-10/20%" becomes "Baby,s Mix 5_10 20". The WHERE
// limits the write to names holding one of them, with '!%' standing for a literal percent sign.
// Does nothing unless clean is true.
void STockCheckSp(bool clean) {
  if (!clean) return;
  db::exec(db::Query(
      "UPDATE Stock SET Name = REPLACE(REPLACE(REPLACE(REPLACE(Name, '''', ','), '-', '_'), '/', ' '), '%', '') "
      "WHERE Name LIKE '%''%' OR Name LIKE '%-%' OR Name LIKE '%/%' OR Name LIKE '%!%%' ESCAPE '!'"));
}

void ChangeNVarchar1To200() {
  try {
    QList<QPair<QString, QString>> cols;
    QSqlQuery r = db::exec(d::narrowTextColumns());
    while (r.next()) cols.append({r.value(0).toString(), r.value(1).toString()});
    // The first refused column ends the run, and columns changed before it stay changed. Step 8
    // calls this in every full update, so the rest get another try.
    for (const auto& [t, c] : cols)
      if (!Try(d::alterColumnType(t, c, d::textType()))) return;
  } catch (const db::Error&) {
  }
}

void AddWorkRowKeys() {
  for (const char* t : {"TempTrIn", "TempTrOut", "TempCO", "TempDM", "TempAcc", "TempSupp", "TempSO"})
    try {
      // Missing tables, views and tables that already have RID are passed over, so this can be
      // repeated. The try sits inside the loop, so trouble with one table does not hold up the
      // others.
      if (ObjectType(t) == 1 && !ColumnExists(t, "RID")) d::addIdentityColumn(t, "RID");
    } catch (const db::Error&) {
    }
}

// A view of the same name gives type 2 and is left alone. No new table may take one of these
// names, as every full update would drop it.
void DropOldBaseTables() {
  for (const char* t : {"SaleAndReturn", "StockPurchase", "StockSale", "Stock_Qty"})
    if (ObjectType(t) == 1) Try(QString("DROP TABLE %1").arg(t));
}

void InfoDefaults() {
  // The closing folder is left empty here: the closing window asks for a
  // folder and gives its own default.
  for (InfoCell c : {InfoCell::LabelShowBusiness, InfoCell::LabelShowCode, InfoCell::LabelShowPrice}) try {
      // Each cell has its own try, so a failure on one does not keep the others from being set.
      InfoSetDefault(c, "1");
    } catch (const db::Error&) {
    }
}

// May be empty. It receives the step number before the step runs, and a db::Error thrown from it
// stops the update like a failing step, with the level unchanged.
std::function<void(int)> beforeUpdateStep;

namespace {
// The highest step number, tied to the step table by the static_assert. A step added after
// UpdateLevel8 needs this raised and a setLevel(9) at the end of UpdateLevel8; otherwise the
// stored level stays at 8, the stamp is not written and the update runs every time.
constexpr int kLastStep = 8;
// Raise when the work every full update does changes without a new program
// version or new view definitions, so databases stamped before run it again.
constexpr int kUpdateRevision = 10;

// A change in any of the four parts makes the stored stamp differ, and the full update runs again.
QString UpdateFingerprint() {
  return QStringLiteral("%1;%2;%3;%4").arg(VersionText()).arg(kLastStep).arg(kUpdateRevision).arg(ViewsFingerprint());
}
}  // namespace

bool DatabaseUpdatePending() {
  try {
    const int level = InfoPlace(InfoCell::SchemaLevel).nbr, version = InfoPlace(InfoCell::DbVersionStamp).nbr,
              stamp = InfoPlace(InfoCell::UpdateStamp).nbr;
    // One read of the three cells (the stamp is a Valu3, the others Valu2).
    db::Statement r(db::Query("SELECT NBR, Valu2, Valu3 FROM Info WHERE NBR IN (?, ?, ?)", {level, version, stamp}));
    // A cell whose row is missing leaves its text empty, which each of the tests below takes as an
    // update being due.
    QString levelText, versionText, stampText;
    while (r.next()) {
      const int nbr = r.value(0).toInt();
      if (nbr == level) levelText = r.value(1).toString();
      if (nbr == version) versionText = r.value(1).toString();
      if (nbr == stamp) stampText = r.value(2).toString();
    }
    return levelText.trimmed() != QString::number(kLastStep) ||
           DecodeBase64Text(versionText).trimmed().toDouble() == 0 || stampText != UpdateFingerprint();
  } catch (const db::Error&) {
    // If the state cannot be read, the update is taken as due rather than skipped.
    return true;
  }
}

// The updateDone hook, if set, is called on both paths, as RunDatabaseUpdate calls it itself.
void RunDatabaseUpdateIfPending() {
  if (DatabaseUpdatePending()) {
    RunDatabaseUpdate();
  } else if (shellhooks::updateDone) {
    shellhooks::updateDone();
  }
}

void RunDatabaseUpdate() {
  const db::LongAct update;
  if (shellhooks::updateDone) shellhooks::updateDone();
  DropOldBaseTables();
  try {
    versionStamp();
  } catch (const db::Error&) {
  }
  try {
    if (InfoIsEmpty(InfoCell::SchemaLevel)) InfoSet(InfoCell::SchemaLevel, "0");
  } catch (const db::Error&) {
  }
  const int level = int(InfoNum(InfoCell::SchemaLevel));
  void (*const steps[])() = {UpdateLevel0, UpdateLevel1, UpdateLevel2, UpdateLevel3, UpdateLevel4,
                             UpdateLevel5, UpdateLevel6, UpdateLevel7, UpdateLevel8};
  static_assert(std::size(steps) == kLastStep + 1);
  bool complete = true;
  // A stored level of 5 runs steps 5 to 8, and a negative one starts at 0. A level above 8 runs no
  // step, and the check at the end then withholds the stamp.
  for (int step = std::max(0, level); step <= kLastStep; ++step) {
    try {
      if (beforeUpdateStep) beforeUpdateStep(step);
      steps[step]();
    } catch (const db::Error&) {
      complete = false;
      break;  // SchemaLevel stays at this step, which runs again next time
    }
  }
  // Reached after a broken step too, so defaults, views and the fills below are renewed even when
  // the steps did not finish.
  InfoDefaults();
  RecreateViews();
  // These run without Try: an error leaves the function before the stamp is written, so the update
  // stays due.
  db::exec(db::Query("UPDATE Stock SET Cost = TP WHERE Cost <= 0"));
  db::exec(db::Query("UPDATE Purchase SET Cost = TP WHERE Cost <= 0"));
  // Must follow the Cost fill above: a line with TP 50 and both costs 0 gets Cost 50 first and
  // then PCost 50. In the other order PCost would stay 0.
  db::exec(db::Query("UPDATE Purchase SET PCost = Cost WHERE PCost <= 0"));
  db::exec(db::Query("UPDATE CustAcc SET Ret = 0 WHERE Ret IS NULL"));
  db::exec(db::Query("UPDATE BatchExpiry SET OpQty = 0 WHERE OpQty IS NULL"));
  db::exec(db::Query("UPDATE BatchExpiry SET OpBon = 0 WHERE OpBon IS NULL"));
  // What the next login's update may skip: written last, so an update
  // broken off anywhere above leaves the old stamp and runs again.
  if (complete && int(InfoNum(InfoCell::SchemaLevel)) == kLastStep) InfoSet(InfoCell::UpdateStamp, UpdateFingerprint());
}

// Opens no transaction of its own, so an error midway leaves the customers already walked with
// their new balances.
void ReAdjustCustomerAccounts(const std::function<void(int, int)>& progress) {
  db::exec(db::Query("UPDATE CustAcc SET Ret = BillTot - Debit WHERE Loc = 2"));
  QList<qint64> ids;
  QSqlQuery r = db::exec(db::Query("SELECT CID FROM Customer"));
  while (r.next()) ids << r.value(0).toLongLong();
  const int n = int(ids.size());
  for (int i = 0; i < n; ++i) {
    // Called before each customer with a count from 0, so three customers report 0, 1 and 2 of 3.
    // An empty function is allowed.
    if (progress) progress(i, n);
    CustBalance(ids[i]);
  }
}

void ResetAllQuantities(const std::function<void(int, int)>& progress) {
  const int items = UpdateAllQty(progress);
  // Holds the progress on the last item while the batches are recomputed: 40 items report 39 of
  // 40. The max keeps an empty stock from reporting -1.
  if (progress) progress(std::max(items - 1, 0), items);
  UpdateAllBatchQty();
}
