#include "core/SchemaCatalog.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

namespace schema {
namespace {

// One column per comma: "Name kind [pk] [nn] [uq] [='default'] [@step]".
// kinds: n whole, r real, t text, d date, b flag, i flag (int), blob, id.
std::vector<Column> parse(const QString& spec) {
  static const QRegularExpression colRe(R"(^\s*(\w+)\s+(\w+)(.*)$)");
  static const QRegularExpression defRe(R"(=('[^']*'|\S+))");
  static const QRegularExpression stepRe(R"(@(\d))");
  std::vector<Column> out;
  // Commas inside a quoted default do not occur in this catalogue.
  for (const QString& part : spec.split(',', Qt::SkipEmptyParts)) {
    const auto m = colRe.match(part);
    if (!m.hasMatch()) continue;
    Column c;
    c.name = m.captured(1);
    const QString k = m.captured(2);
    c.kind = k == "n" ? Kind::Whole
             : k == "r" ? Kind::Real
             : k == "d" ? Kind::Date
             : (k == "b" || k == "i") ? Kind::Flag
             : k == "blob" ? Kind::Blob
             : k == "id" ? Kind::Identity
                         : Kind::Text;
    const QString rest = m.captured(3);
    const QStringList words = QString(rest).remove(defRe).split(' ', Qt::SkipEmptyParts);
    c.primaryKey = words.contains("pk");
    c.notNull = words.contains("nn");
    c.unique = words.contains("uq");
    if (const auto d = defRe.match(rest); d.hasMatch()) c.defaultSql = d.captured(1);
    if (const auto s = stepRe.match(rest); s.hasMatch()) c.addedAtStep = s.captured(1).toInt();
    out.push_back(c);
  }
  return out;
}

QString seq(const QString& prefix, int from, int to, const QString& kind) {
  QStringList cols;
  for (int i = from; i <= to; ++i) cols << QString("%1%2 %3").arg(prefix).arg(i).arg(kind);
  return cols.join(", ");
}

// Column lists shared by tables of the same shape.
const QString kSaleLines =
    "SNO n, RNDT t, Code t, Name t, Batch t, STP r, Qty n, Bon n, Stax r, Disc r, Net r, Invno n, Cost r, TP r, "
    "Profit r";
const QString kDocHeads = "InvNo id, rndt t, DAT d, CID n, SMID n, SRID n, RefNo t, UID n @6, SaveStamp t @8";
const QString kGridRows =
    "SNO n, code t, Name t, Batch t, STP r, Qty n, Bon n, TP r, Disc r, Stax r, Net r, Cost r, profit r, UID n @6, "
    "compN t, RID id @8";
const QString kGridCopies =
    "sno n, code t, Name t, Batch t, STP r, Qty n, Bon n, TP r, Disc r, Stax r, Net r, Cost r, Profit r, compN t, "
    "UID n @6, CID n, SMID n, SRID n";
const QString kTransfers =
    "SNO n, Code t, Name t, Batch t, Qty n, Bon n, RefNo n, ORG t, UID n @6, CompN t, Dat d, SaveStamp t @8";
// RID tells apart two work rows of one serial: the bound grid writes an edit
// to the row by it.
const QString kTransferRows = "SNO n, code t, Name t, Batch t, Qty n, Bon n, UID n @6, compN t, RID id @8";
const QString kVoucherRows =
    "SNO n, %1 n, Name t, Details t, Dat d, PrevB r, Credit r, Debit r, Bal r, UID n @6, CompN t, Loc n%2, "
    "RID id @8";
const QString kAutoSaveHead =
    "SNO n, Code t, Name t, Batch t, STP r, Qty r, Bon r, Stax r, Disc r, Net r, Cost r, Profit r, TP r, UID n, "
    "CompN t";
const QString kAutoSaveTail = "CID n, SMID n, SRID n, Dat d, InvNo n, RNDT t";

std::vector<Table> build() {
  struct Decl {
    const char* name;
    QString cols;
    int created;
  };
  const std::vector<Decl> decls = {
      // masters (parents before the tables that refer to them)
      {"USR", "UID n pk, Name t, PW t, Details t, Login t", -1},
      {"UsrRight", "UID n, Sect n, Edt i, Dlt i, Rpt i, SV i", -1},
      {"UserCateg", "UID n", -1},
      {"GenericNames", "GID n pk nn, GName t", -1},
      {"Category", "CTID n pk, CName t", -1},
      {"Company", "ID n pk, Name t, Address t, Contact t, SHTName t", -1},
      {"Supplier", "SID n pk, Name t, Address t, Contact t, Balance r", -1},
      {"SuppComp", "SID n nn, ID n", 0},
      {"Regn", "RID n pk nn, Name t, Details t", -1},
      {"Area", "AID n pk, RID n, Name t, SMID n, ShortName t", -1},
      {"Salesman", "SMID n pk, Name t, Contact t, Address t @0", -1},
      {"SRep", "SRID n pk, Name t, Contact t", -1},
      {"Customer",
       "CID n pk, Name t, Address t, Contact t, RID n, AID n, Typ n, Balance r, SMS b @0, LicNo t ='00' @0, "
       "LicExp t ='..' @0, CNIC t ='00000-0000000-0' @5, NTN t ='00000' @5, Filer i =0 @5",
       -1},
      {"ReturnType", "TypID n pk nn, TypeName t", 0},
      {"Stock",
       "SNO n, Code t pk, Name t, Packing t, Retail r, Cdisc r, TP r, Disc r, Cost r, STP r, Stax r, CtID n, CMP n, "
       "CmpSNO n, GRP t ='A', IsShort b, isNA b, Pack n =1, Batch t =' ', Disc1 r, Disc2 r, "
       "Location t ='Not Specified', GID n =0, OpQty n, Qty n, OpBonus n, Bonus n, MinQty n, UNT n, Categ n =0",
       -1},
      {"BatchExpiry",
       "SNO n, Code t, Batch t, STP r, Qty n, Bon n, Retail r, TP r, Cost r, ExpDate d, OpQty n, OpBon r", 0},
      // sales
      {"InvM",
       "InvNo id, RNDT t, Dat d, CID n, Txt t @0, SMID n, SRID n, RefNo t, AdvT i @5, FLRTyp n @5, FlrRatio r @5, "
       "AdvTax r @5, UID n @6, InvTime t @0, Total n, TAr n, SaveStamp t @8",
       -1},
      {"Invoice", kSaleLines + ", Pack n, UNT n", -1},
      {"SaleTrack", "CID n, Code t, TP r, Disc r, Dat d, Invno n", -1},
      {"AutoSaveInv", kAutoSaveHead + ", Pack n, URT r, " + kAutoSaveTail, 1},
      {"InvTempSave", kAutoSaveHead + ", " + kAutoSaveTail, 3},
      {"TempInv",
       "CID n @0, SMID n @0, SRID n @0, Dat d @0, InvNo n @0, RNDT t @1, URT r, Pack n, UID n @6", -1},
      {"InvDM", kDocHeads, -1},
      {"InvoiceDM", kSaleLines, -1},
      {"TempDM", kGridRows, -1},
      {"AutoSaveDM", kGridCopies, -1},
      {"COM", kDocHeads, -1},
      {"CustomerOrder", kSaleLines, -1},
      {"TempCO", kGridRows, -1},
      {"AutoSaveCO", kGridCopies, -1},
      {"Warranty", "SNO n, Txt t", -1},
      // returns
      {"InvR",
       "InvNo id, RNDT t, Dat d, CID n, SMID n, SRID n, RefNo t, AdvT i @5, FLRTyp n @5, FlrRatio r @5, "
       "AdvTax r @5, UID n @6, TAr n, SaveStamp t @8",
       -1},
      {"InvoiceR", kSaleLines + ", Pack n, UNT n", -1},
      {"TempSR",
       "sno n, code t, RNDT t @1, Name t, Batch t, STP r, Qty n, Bon n, TP r, Disc r, Stax r, Net r, Cost r, "
       "Profit r, UID n @6, compN t, CID n @0, SMID n @0, SRID n @0, Dat d @0, Pack n",
       -1},
      {"PRetM",
       "CRD id, RNDT t, Dat d, SID n, RefNo t, Buillty t, TypID n @0, AdvT i @5, FLRTyp n @5, FlrRatio r @5, "
       "AdvTax r @5, UID n @6, SaveStamp t @8",
       -1},
      {"PReturn",
       "SNO n, RNDT t, Code t, Name t, Batch t, Retail r @0, Cdisc r @0, TP r, Disc r, Stax r, Cost r, STP r, "
       "Qty n, Bon n, Net r, CRD n, PQty n, PCost r",
       -1},
      {"TempPR",
       "sno n, code t, Name t, Batch t, Retail r @0, Cdisc r @0, STP r, Qty n, Bon n, TP r, Disc r, Stax r, Net r, "
       "Cost r @0, PCost r, PQty n, compN t, UID n @6, SID n @0, BLT n @0, PRCH t @0, TRP t @0, Dat d @0, CRD n",
       -1},
      // purchasing
      {"PurchM",
       "CRD id, RNDT t, Dat d, SID n, RefNo t, Transport t, Buillty t, AdvT i @5, FLRTyp n @5, FlrRatio r @5, "
       "AdvTax r @5, UID n @6, SaveStamp t @8",
       -1},
      {"Purchase",
       "SNO n, RNDT t, Code t, Name t, Batch t, Expiry d, Retail r, CDisc r, TP r, Disc r, Stax r, Cost r, STP r, "
       "Qty n, Bon n, Net r, CRD n, PQty n, PCost r",
       -1},
      {"TempPurch",
       "sno n, code t, Name t, Batch t, ExpDate d @0, Retail r, Cdisc r, STP r, Qty n, Bon n, TP r, Disc r, "
       "Stax r, Net r, Cost r @0, PCost r, PQty n, compN t, UID n @6, SID n @0, BLT n @0, PRCH t @0, TRP t @0, "
       "Dat d @0, CRD n",
       -1},
      {"SuppOM", "CRD id, rndt t, DAT d, SID n, RefNo t, UID n @6, SaveStamp t @8", -1},
      {"SuppOrder",
       "SNO n, RNDT t, Code t, Name t, Batch t, TP r, Disc r, Stax r, Cost r, STP r, Qty n, Bon n, Net r, CRD n, "
       "PQty n, PCost r",
       -1},
      {"TempSO",
       "SNO n, code t, Name t, Batch t, STP r, Qty n, Bon n, TP r, Disc r, Stax r, Net r, PCost r, PQty n, "
       "UID n @6, compN t, RID id @8",
       -1},
      {"AutoSaveSO",
       "sno n, code t, Name t, Batch t, STP r, Qty n, Bon n, TP r, Disc r, Stax r, Net r, compN t, UID n @6, SID n",
       -1},
      // stock movements
      {"TransIn", kTransfers, -1},
      {"TransOut", kTransfers + ", Typ t", -1},
      {"TempTrIn", kTransferRows, -1},
      {"TempTrOut", kTransferRows, -1},
      {"StockSummary",
       "SNO n, Code t, Name t, CMP n, Qty n, Bonus n, Cost r, Pqty n, Pcost r, PNet r, PRqty n, PRcost r, PRNet r, "
       "Sqty n, Scost r, SSTP r, SNet r, SRqty n, SRcost r, SRSTP r, SRNet r, TRqty n, TRcost r, TRNet r, "
       "TROqty n, TRocost r, TRONet r, FQty n, STKQty n",
       -1},
      // ledgers and accounts
      {"CustAcc",
       "SNO n, EntSNO n, Dat d, RefNo n, CID n, Entry n, Details t, BillTot r, Credit r, Debit r, Balance r, "
       "UID n @6, RNDT t, SMID n, CompN t, LOC n, Ret r @0, SaveStamp t @8",
       -1},
      {"SuppAcc",
       "SNO n, EntSNO n, Dat d, RefNo n, SID n, Entry n, Details t, BillTot r, Debit r, Credit r, Balance r, "
       "UID n @6, RNDT t, CompN t, Loc n, Ret r, SaveStamp t @8",
       -1},
      {"TempAcc", kVoucherRows.arg("CID", " @0"), -1},
      {"TempSupp", kVoucherRows.arg("SID", ""), -1},
      {"Bank", "BSNO n pk, Name t, AccNo t, Contact t, SaveStamp t @8", -1},
      {"BStat", "Nbr n, BSNO n, Dat d, Detail t, Deposite r, Withdrawal r, Bal r, UID n @6, SaveStamp t @8", -1},
      {"Cash", "SNO n, Code n, Details t, Dat d, AmtIn r, AmtOut r, UID n, SaveStamp t @8", -1},
      {"CashTransaction", "SNO n, Dat d, Details t, Type t, AmtIn r, AmtOut r, Balance r, UID n @6", -1},
      {"Exp", "SNO n, Dat d, EHead n, HName t, Details t, Amount r, UID n @6, SaveStamp t @8", -1},
      {"ExpHead", "EHead n pk, HName t", -1},
      {"FixAss", "SNO n, Name t, Details t, Qty r, Cost r, Total r, Dat d, SaveStamp t @8", -1},
      // payroll
      {"Emp",
       "EID n pk, Name t, FName t, Desg t, DoB d, DOA d, PhNo t, Address t, Gender t, NIC t, Academic t, Prof t, "
       "Act i, BPS t, SaveStamp t @8",
       -1},
      {"EmpPic", "EID n, Name t, Picture blob, FileLength i", -1},
      {"BalSheet", "EID n, Pay r, PrevC r, Pother r, DAdv r, DOP r, Dother r, DSec r, Act i, UID n @6", -1},
      {"MonthCrt", "SNO n, MonthNo n, Mont t uq, Yr n, Clos i", -1},
      {"MonthSalary",
       "SNO n, EID n, Name t, Mont t, MonthNo n, Dat d, GPay r, Dys n, Pay r, PrevC r, Pother r, DAdv r, DOP r, "
       "Dother r, DSec r, Total r, PrevT r, Paid r, Bal r, Clos i, MCNo n",
       0},
      {"Advance", "SNO n, EID n, Name t, Mont t, Dat d, Credit r, Debit r, Bal r, UID n @6, SaveStamp t @8", -1},
      // settings
      {"Info", "NBR n pk, Details t, Vallu t, Valu2 t, Valu3 t, Picture blob, FileLength i", -1},
      {"CThemes", "SNO n, UID n, Frm t, ITM t, Styl t", -1},
      {"DefaultPrinter", "SNO n nn, PrinterName t, Def b, Typ i", 2},
      {"RemPrint", "sno n, LC n, NBR n, UID n @6", -1},
      // report scratch
      {"General",
       "SNO n, Des t, Detail t, RefNo t, Typ t, Dat d, A1 r, B1 r, C1 r, D1 i, E1 i, F1 i, G1 i, "
       "H1 n @0, J1 n @0, K1 n @0, L1 n @0, M1 n @0, N1 n @0, O1 n @0, P1 n @0, Q1 n @0, R1 n @0, S1 n @0, "
       "T1 n @0, U1 r @0, V1 r @0, A2 t @0, B2 t @0, C2 t @0, D2 t @0, E2 t @0, F2 t @0, G2 t @0, T9 t @0, "
       "T10 t @0, H2 n @4, J2 n @4, K2 n @4, L2 n @4, M2 n @4, N2 n @4, CompN t",
       -1},
      {"AreaSale1", "SNO n, Area t, Code t, Name t, QTy n, Bon n, Ret n, BRet n, Cost r, TP r, STP r, CompN t @8", -1},
      {"RT",
       "SNO n, ICode t, IName t, QTy n, Bon n, Area t, Cost r, TP r, STP r, NetQty n, NetBon n, CRTA t, CompN t @8", -1},
      {"Arsale",
       "Code t, Name t, " + seq("A", 1, 60, "r") + ", " + seq("B", 1, 60, "r") +
           ", TPTotal r, STPTotal r, costTotal r, TP r, STP r, Cost r, TPTotalP r, STPTotalP r, costTotalP r, "
           "CompN t @8",
       -1},
      {"YearRep", "Mont t, Yr n, Sale r, Profit r, Exp r, Assets r, Liab r, CSale r, CProfit r", -1},
      {"SaleSummary",
       "SNO n, Profit r, CID n, Name t, Invno n, Rec r, PrevB r, TotB r, Address t, BillTot r, CompN t", -1},
      {"Closing", "SNO n, DateStart d, DateEnd d, Dys n, Inv n, Profit r", -1},
  };
  std::vector<Table> out;
  for (const Decl& d : decls) out.push_back({d.name, parse(d.cols), d.created});
  return out;
}

db::dialect::ForeignKey fk(const char* name, const char* table, const char* column, const char* refTable,
                           const char* refColumn, const char* onUpdate = "CASCADE",
                           const char* onDelete = "CASCADE") {
  return {name, table, column, refTable, refColumn, onUpdate, onDelete};
}

std::vector<ForeignKey> buildKeys() {
  std::vector<ForeignKey> out = {
      {fk("FK_SaleTrack_Stock", "SaleTrack", "Code", "Stock", "Code"), 0, true},
      {fk("FK_BatchExpiry_Stock", "BatchExpiry", "Code", "Stock", "Code"), -1, false},
      {fk("FK_InvTempSave_Stock", "InvTempSave", "Code", "Stock", "Code"), -1, true},
      {fk("FK_Stock_GenericNames", "Stock", "GID", "GenericNames", "GID"), -1, true},
      {fk("FK_SuppComp_Company", "SuppComp", "ID", "Company", "ID"), -1, true},
      {fk("FK_SuppComp_Supplier", "SuppComp", "SID", "Supplier", "SID"), -1, true},
      {fk("FK_Area_Regn", "Area", "RID", "Regn", "RID"), 3, true},
      {fk("FK_PRetM_ReturnType", "PRetM", "TypID", "ReturnType", "TypID", "CASCADE", "SET NULL"), 0, true},
      {fk("FK_MonthSalary_Emp", "MonthSalary", "EID", "Emp", "EID"), -1, true},
      {fk("FK_MonthSalary_MonthCrt", "MonthSalary", "Mont", "MonthCrt", "Mont", "NO ACTION", "NO ACTION"), -1, true},
      {fk("FK_BalSheet_Emp", "BalSheet", "EID", "Emp", "EID"), 0, true},
  };
  for (const char* t : {"InvM", "InvR", "CustAcc", "SuppAcc", "PurchM", "PRetM", "TempPurch", "TempPR", "TransIn",
                        "TransOut", "UserCateg"}) {
    const QString name = QString("FK_%1_USR").arg(t);
    db::dialect::ForeignKey k{name, t, "UID", "USR", "UID", "CASCADE", "NO ACTION"};
    out.push_back({k, 6, true});
  }
  return out;
}

std::vector<Index> buildIndexes() {
  std::vector<Index> out;
  auto add = [&](const QString& table, const QString& cols, bool unique = false) {
    QString name = "IX_" + table + "_" + QString(cols).remove(' ').replace(',', '_');
    out.push_back({name, table, cols, unique});
  };
  // Movements by item and batch; the quantities ride along so that the stock
  // recomputation reads the index alone.
  for (const char* t : {"Invoice", "InvoiceR", "Purchase", "PReturn", "TransIn", "TransOut"})
    add(t, "Code, Batch, Qty, Bon");
  add("BatchExpiry", "Code, Batch");
  // The unit-wise statements read every line of a movement table grouped by
  // item with its document's date: by item with the document number (the
  // transfers with their own date) and the quantities, so that the lines
  // come from the index alone, in item order.
  for (const char* t : {"Invoice", "InvoiceR"}) add(t, "Code, Invno, Qty, Bon");
  for (const char* t : {"Purchase", "PReturn"}) add(t, "Code, CRD, Qty, Bon");
  for (const char* t : {"TransIn", "TransOut"}) add(t, "Code, Dat, Qty, Bon");
  // Lines by document number.
  for (const char* t : {"Invoice", "InvoiceR", "InvoiceDM", "CustomerOrder"}) add(t, "Invno");
  for (const char* t : {"Purchase", "PReturn", "SuppOrder"}) add(t, "CRD");
  add("TransIn", "RefNo");
  add("TransOut", "RefNo");
  // Lines of orders and dummy invoices by item: an item is deleted only while
  // none of them names it.
  for (const char* t : {"SuppOrder", "CustomerOrder", "InvoiceDM"}) add(t, "Code");
  add("InvTempSave", "InvNo");
  add("InvTempSave", "Code");
  // Document keys, which must stay unique when drawn (the headers' keys are
  // found through their unique index, see EnsureUniqueDocumentKeys).
  for (const char* t : {"CustAcc", "SuppAcc"}) add(t, "RNDT");
  // A save without a document key, asked about by its stamp after its
  // COMMIT was cut off (at most once per save, but at login for every act
  // kept in doubt).
  for (const StampedTable& t : kStampedTables) add(t.table, kSaveStamp);
  // Headers by party and date.
  for (const char* t : {"InvM", "InvR"}) {
    add(t, "CID");
    add(t, "Dat");
    // a salesman or representative is deleted only while no sale refers to it
    add(t, "SMID");
    add(t, "SRID");
  }
  for (const char* t : {"PurchM", "PRetM"}) {
    add(t, "SID");
    add(t, "Dat");
  }
  add("PRetM", "TypID");
  // Ledgers in walking order.
  add("CustAcc", "CID, Dat, Entry, SNO");
  add("CustAcc", "RefNo");
  add("SuppAcc", "SID, Dat, Entry, SNO");
  add("SuppAcc", "RefNo");
  // Every posting draws the ledger's next Entry (its highest + 1).
  add("CustAcc", "Entry");
  add("SuppAcc", "Entry");
  // ... and the party's next serial (his highest SNO + 1), which the walking
  // order's index gives only by reading all his rows.
  add("CustAcc", "CID, SNO");
  add("SuppAcc", "SID, SNO");
  // Masters looked up by their references.
  add("Stock", "Name");
  add("Stock", "CMP");
  add("Stock", "CtID");
  add("Stock", "GID");
  add("Customer", "AID");
  add("Customer", "Name");
  add("Area", "RID");
  add("SaleTrack", "CID, Code");
  add("SaleTrack", "Code");
  add("SuppComp", "SID");
  add("SuppComp", "ID");
  add("UsrRight", "UID, Sect");
  add("CThemes", "UID, Frm, ITM");
  add("Advance", "EID");
  add("MonthSalary", "EID");
  add("BalSheet", "EID");
  add("BStat", "BSNO");
  // A bank's rows in number order: its balance walk, its last balance and
  // the balance before an edited entry are read along it.
  add("BStat", "BSNO, Nbr");
  add("Exp", "EHead");
  // Registers read and write their rows by number.
  add("BStat", "Nbr");
  add("Exp", "SNO");
  add("FixAss", "SNO");
  // Work rows of one user on one computer.
  for (const char* t : {"AutoSaveInv", "TempPurch", "TempSR", "TempPR", "TempDM", "TempCO", "TempSO", "TempTrIn",
                        "TempTrOut", "TempAcc", "TempSupp", "AutoSaveDM", "AutoSaveCO", "AutoSaveSO"})
    add(t, "UID, CompN");
  add("General", "CompN");
  add("SaleSummary", "CompN");
  // each station's area-wise pivot
  for (const char* t : {"AreaSale1", "RT", "Arsale"}) add(t, "CompN");
  // The stock summary's refresh writes its rows back by item.
  add("StockSummary", "Code");
  // The few rows the update's value fixes look for at every run.
  auto partial = [&](const QString& name, const QString& table, const QString& cols, const QString& where) {
    out.push_back({name, table, cols, false, where});
  };
  partial("IX_Stock_NoCost", "Stock", "Code", "Cost <= 0");
  partial("IX_Purchase_NoCost", "Purchase", "CRD", "Cost <= 0");
  partial("IX_Purchase_NoPCost", "Purchase", "CRD", "PCost <= 0");
  partial("IX_CustAcc_NoRet", "CustAcc", "CID", "Ret IS NULL");
  partial("IX_BatchExpiry_NoOpQty", "BatchExpiry", "Code", "OpQty IS NULL");
  partial("IX_BatchExpiry_NoOpBon", "BatchExpiry", "Code", "OpBon IS NULL");
  partial("IX_SuppAcc_Returns", "SuppAcc", "SID", "Loc = 2");
  // Lines saved without a batch, which the button board's load fixes. The
  // condition does not name Batch alone, so a statement that binds a batch
  // value is not planned again for each value.
  for (const char* t : kBatchLineTables) partial(BlankBatchIndex(t), t, "Code", kBlankBatch);
  return out;
}

}  // namespace

const std::vector<Table>& Tables() {
  static const std::vector<Table> t = build();
  return t;
}

const Table* FindTable(const QString& name) {
  for (const Table& t : Tables())
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

const Column* FindColumn(const QString& table, const QString& column) {
  const Table* t = FindTable(table);
  if (!t) return nullptr;
  for (const Column& c : t->columns)
    if (c.name.compare(column, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

const std::vector<ForeignKey>& ForeignKeys() {
  static const std::vector<ForeignKey> k = buildKeys();
  return k;
}

const ForeignKey* FindForeignKey(const QString& name) {
  for (const ForeignKey& k : ForeignKeys())
    if (k.key.name.compare(name, Qt::CaseInsensitive) == 0) return &k;
  return nullptr;
}

const std::vector<Index>& Indexes() {
  static const std::vector<Index> i = buildIndexes();
  return i;
}

QString TypeOf(Kind kind) {
  namespace d = db::dialect;
  switch (kind) {
    case Kind::Whole: return d::wholeType();
    case Kind::Real: return d::realType();
    case Kind::Text: return d::textType();
    case Kind::Date: return d::dateType();
    case Kind::Flag: return d::flagType();
    case Kind::Blob: return d::blobType();
    case Kind::Identity: return d::identityPrimaryKey();
  }
  return d::textType();
}

QString ColumnDecl(const Column& c) {
  QString s = c.name + ' ' + TypeOf(c.kind);
  if (c.kind == Kind::Identity) return s;
  if (c.notNull) s += " NOT NULL";
  if (c.primaryKey) s += " PRIMARY KEY";
  if (c.unique) s += " UNIQUE";
  if (!c.defaultSql.isEmpty()) s += " DEFAULT " + c.defaultSql;
  return s;
}

QString CreateTableSql(const Table& t, bool withLaterParts) {
  QStringList parts;
  for (const Column& c : t.columns)
    if (withLaterParts || c.addedAtStep < 0) parts << ColumnDecl(c);
  for (const ForeignKey& k : ForeignKeys())
    if (k.key.table == t.name && (withLaterParts || k.addedAtStep < 0))
      parts << db::dialect::foreignKeyClause(k.key);
  return QString("CREATE TABLE %1 (%2)").arg(t.name, parts.join(", "));
}

QString BlankBatchIndex(const QString& table) { return QString("IX_%1_BatchBlank").arg(table); }

void EnsureLedgerEntryIndexes() {
  for (const char* t : {"CustAcc", "SuppAcc"})
    db::tryExecIsolated(db::Query::trusted(QString("CREATE INDEX IF NOT EXISTS IX_%1_Entry ON %1 (Entry)").arg(t)));
}

void EnsureCaselessNameIndexes() {
  for (const char* t : {"Stock", "Customer"}) {
    const QString expr = db::dialect::caselessIndexExpression("Name");
    if (expr.isEmpty()) return;
    db::tryExecIsolated(
        db::Query::trusted(QString("CREATE INDEX IF NOT EXISTS IX_%1_NameCaseless ON %1 (%2)").arg(t, expr)));
  }
}

void EnsureUniqueDocumentKeys() {
  for (const char* t : kKeyedHeaderTables) {
    const Table* table = FindTable(t);
    if (!table) continue;
    QString number;
    for (const Column& c : table->columns)
      if (c.kind == Kind::Identity) number = c.name;
    const QString index = QString("UX_%1_RNDT").arg(t);
    const QString make = QString("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (RNDT) WHERE RNDT <> ''").arg(index, t);
    // The plain index on the key that every header had before the unique
    // one: redundant beside the whole unique index, needed beside one over
    // the later rows only.
    const QString plain = QString("IX_%1_RNDT").arg(t);
    if (db::tryExecIsolated(db::Query::trusted(make))) {
      QString made;
      if (QSqlQuery d = db::exec(db::dialect::indexDefinition(index)); d.next()) made = d.value(0).toString();
      if (made.contains(number, Qt::CaseInsensitive))
        db::tryExecIsolated(db::Query::trusted(QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (RNDT)").arg(plain, t)));
      else
        db::tryExecIsolated(db::Query::trusted("DROP INDEX IF EXISTS " + plain));
      continue;
    }
    // Older rows repeat a key (saved twice by an earlier version): they
    // stay as they are, and every document after the last of them is held
    // to one row per key.
    QString last;
    try {
      QSqlQuery r = db::exec(db::Query::trusted(
          QString("SELECT MAX(%1) FROM %2 WHERE RNDT IN (SELECT RNDT FROM %2 WHERE RNDT <> '' GROUP BY RNDT "
                  "HAVING COUNT(*) > 1)")
              .arg(number, t)));
      if (r.next() && !r.value(0).isNull()) last = QString::number(r.value(0).toLongLong());
    } catch (const db::Error&) {
      continue;
    }
    if (!last.isEmpty()) db::tryExecIsolated(db::Query::trusted(make + QString(" AND %1 > %2").arg(number, last)));
    db::tryExecIsolated(db::Query::trusted(QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (RNDT)").arg(plain, t)));
  }
}

void KeepRoomForBalanceWalks() {
  // An edit of a bank's early entry rewrites the balance of every later row
  // of the bank. Where a rewritten row finds no room in its own page it
  // moves to another and takes a new entry in each index of the table; the
  // bank's rows, gathered at the end of the table, then find no room at the
  // next edit either. With a third of each page kept free the rows are
  // rewritten where they are.
  const QString sql = db::dialect::keepRoomForUpdates("BStat", 30);
  if (!sql.isEmpty()) db::tryExecIsolated(db::Query::trusted(sql));
}

void RenewBlankBatchIndexes() {
  for (const char* t : kBatchLineTables) {
    db::tryExecIsolated(db::Query::trusted(QString("DROP INDEX IF EXISTS IX_%1_NoBatch").arg(t)));
    db::tryExecIsolated(db::Query::trusted(QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (Code) WHERE %3")
                                               .arg(BlankBatchIndex(t), t, kBlankBatch)));
  }
}

QString CreateIndexSql(const Index& i) {
  // an index made before is passed over by its name, without an error
  QString s = QString("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)").arg(i.unique ? "UNIQUE " : "", i.name, i.table, i.columns);
  if (!i.where.isEmpty()) s += " WHERE " + i.where;
  return s;
}

QStringList AllNames() {
  // A name spelled in several cases keeps its first spelling (the masters
  // and headers come first and carry the usual one).
  QStringList out;
  QSet<QString> seen;
  auto take = [&](const QString& n) {
    if (!seen.contains(n.toLower())) {
      seen.insert(n.toLower());
      out << n;
    }
  };
  for (const Table& t : Tables()) {
    take(t.name);
    for (const Column& c : t.columns) take(c.name);
  }
  return out;
}

}  // namespace schema
