#include "sales/SaveInvoice.h"

#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "core/AppState.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/Rounding.h"
#include "core/Sms.h"
#include "core/TextValues.h"
#include "documents/Money.h"
#include "documents/Posting.h"
#include "platform/db/rows.h"
#include "platform/clock.h"
#include "platform/db/statement.h"
#include "platform/ui/ui.h"
#include "platform/numbers.h"

namespace sales {
namespace {

using documents::Kind;

const char* const kCrLf = "\r\n";

// A box's numeric value as the messages name it ("77").

bool refuse(const QString& text, const QString& title) {
  ui::MsgBox(text, ui::OkOnly | ui::Critical, title);
  return false;
}

// One work row of the invoice: a finished line.
struct WorkLine {
  qint64 sno = 0;
  QString code, name;
  QVariant batch;
  double stp = 0, qty = 0, bon = 0, stax = 0, disc = 0, net = 0, cost = 0, tp = 0, profit = 0;
};

// The selection every step of the save works on: this user's and this
// computer's rows of the invoice that are lines, in line order.
const char* const kWorkRowsWhere = " FROM AutoSaveInv WHERE RNDT = ? AND UID = ? AND CompN = ? AND Net IS NOT NULL";

std::vector<WorkLine> workLines(const QString& rndt) {
  std::vector<WorkLine> out;
  db::Statement r(Query::trusted(
      QString("SELECT SNO, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, TP, Profit") + kWorkRowsWhere +
          " ORDER BY SNO",
      {rndt, App().CurUID, App().LocalPCName}));
  while (r.next()) {
    WorkLine l;
    l.sno = r.value(0).toLongLong();
    l.code = r.value(1).toString();
    l.name = r.value(2).toString();
    l.batch = r.value(3);
    l.stp = ValNum(r.value(4));
    l.qty = ValNum(r.value(5));
    l.bon = ValNum(r.value(6));
    l.stax = ValNum(r.value(7));
    l.disc = ValNum(r.value(8));
    l.net = ValNum(r.value(9));
    l.cost = ValNum(r.value(10));
    l.tp = ValNum(r.value(11));
    l.profit = ValNum(r.value(12));
    out.push_back(std::move(l));
  }
  return out;
}

// The last rate at which each item was sold to the customer, as line after
// line leaves it: a pair without a row gets one dated InvDate, a pair with
// one row has it rewritten and dated today (so also the second line of an
// item in one invoice), a pair with more rows is left alone. Each pair is
// written once, with what its last line leaves. The customer's row is
// locked by the save, so no other station writes his pairs meanwhile.
void rememberRates(const std::vector<WorkLine>& lines, qint64 cid, const QDate& invDate, qint64 number) {
  struct Pair {
    QString code;
    qint64 stored = 0;  // rows before the save
    const WorkLine* last = nullptr;
    int lines = 0;
  };
  std::map<QString, Pair> pairs;  // by code, as the database compares codes
  QVariantList codes;
  for (const WorkLine& l : lines) {
    Pair& p = pairs[l.code.toLower()];
    if (p.code.isNull()) {
      p.code = l.code;
      codes << l.code;
    }
    p.last = &l;
    ++p.lines;
  }
  if (pairs.empty()) return;
  db::Statement c(Query::trusted(
      "SELECT Code, COUNT(*) FROM SaleTrack WHERE CID = ? AND Code IN (" + db::placeholders(codes.size()) +
          ") GROUP BY Code",
      QVariantList{cid} + codes));
  while (c.next()) {
    auto it = pairs.find(c.value(0).toString().toLower());
    if (it != pairs.end()) it->second.stored += c.value(1).toLongLong();
  }
  // New pairs in one statement, rewritten ones in another.
  const QDate today = Clock::today();
  QVariantList added, rewritten;
  for (const auto& [key, p] : pairs) {
    if (p.stored == 0)  // a second line of the item rewrites the row the first one made
      added << cid << p.code << p.last->stp << p.last->disc << (p.lines > 1 ? today : invDate) << number;
    else if (p.stored == 1)
      rewritten << p.code << p.last->stp << p.last->disc;
  }
  db::runInRows(
      [](qsizetype rows) {
        return "INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES " +
               db::tuples(rows, db::placeholders(6));
      },
      added, 6);
  using db::dialect::ListValue;
  db::runInRows(
      [](qsizetype rows) {
        return "WITH v(Code, TP, Disc) AS (VALUES " +
               db::tuples(rows, db::listTuple({ListValue::Caseless, ListValue::Real, ListValue::Real})) +
               ") UPDATE SaleTrack SET TP = v.TP, Disc = v.Disc, Dat = ?, Invno = ? FROM v "
               "WHERE SaleTrack.CID = ? AND SaleTrack.Code = v.Code";
      },
      rewritten, 3, {today, number, cid});
}

// The copy of the saved lines, replaced whole: each work row as it stands,
// with its own serial, the header's codes and date.
void copyLines(const InvoiceForm& f, qint64 number) {
  db::Statement cleared(Query("DELETE FROM InvTempSave WHERE InvNo = ?", {number}));
  db::Statement copied(Query::trusted(
      QString("INSERT INTO InvTempSave (SNO, InvNo, RNDT, Code, Name, Batch, TP, STP, Qty, Bon, Disc, Stax, Cost, "
              "Profit, Net, CID, SMID, SRID, Dat, CompN) SELECT SNO, ?, ?, Code, Name, Batch, TP, STP, Qty, Bon, Disc, "
              "Stax, Cost, Profit, Net, ?, ?, ?, ?, ?") +
          kWorkRowsWhere + " ORDER BY SNO",
      {number, f.rndt, BoxCode(f.customerCode).value_or(0), BoxCode(f.salesmanCode).value_or(0),
       BoxCode(f.srepCode).value_or(0), f.date, App().LocalPCName,
       f.rndt, App().CurUID, App().LocalPCName}));
}

// What the checks look up, in one read: whether the customer, the salesman
// and the representative (none named: 0) exist, and the customer's type.
struct Found {
  bool customer = false, salesman = false, srep = false;
  int typ = 0;
};
Found lookUp(const InvoiceForm& f) {
  const QString srep = f.srepCode.trimmed().isEmpty() ? QStringLiteral("0") : f.srepCode;
  db::Statement r(Query("SELECT (SELECT COUNT(*) FROM Customer WHERE CID = ?), (SELECT Typ FROM Customer WHERE CID = ? "
                        "LIMIT 1), (SELECT COUNT(*) FROM Salesman WHERE SMID = ?), (SELECT COUNT(*) FROM SRep WHERE "
                        "SRID = ?)",
                        {CodeOf(f.customerCode), CodeOf(f.customerCode), CodeOf(f.salesmanCode), CodeOf(srep)}));
  Found found;
  if (!r.next()) return found;
  found.customer = r.value(0).toLongLong() > 0;
  found.typ = int(ValNum(r.value(1)));
  found.salesman = r.value(2).toLongLong() > 0;
  found.srep = r.value(3).toLongLong() > 0;
  return found;
}

// Whether the checks before the question let the save go on; they normalise
// the representative and the reference as they go. `typ` gets the
// customer's type.
bool checked(InvoiceForm& f, const InvoiceState& s, Focus& focus, int& typ) {
  if (s.IsSaved) return refuse("Invoice is already saved.", "Already Saved");
  if (s.LineCount < 1) return false;
  if (!HasRight(SectInvoice.SV) || (s.IsEditing && !HasRight(SectInvoice.Edt)))
    return refuse("User Right Restrictions. Cannot proceed.", "User Rights");
  if (f.customerCode.trimmed().isEmpty()) {
    focus = Focus::CustomerCode;
    return refuse("Enter Customer Code Please", "Customer");
  }
  const Found found = lookUp(f);
  typ = found.typ;
  // a name left in a code box is no code: it never finds the walk-in customer 0
  if (!found.customer) {
    focus = Focus::CustomerCode;
    return refuse(" Customer with code " + f.customerCode.trimmed() + " does not exist.", "Customer");
  }
  if (f.salesmanCode.trimmed().isEmpty()) {
    focus = Focus::SalesmanCode;
    return refuse("Enter Salesman Code Please", "Salesman");
  }
  if (f.srepCode.trimmed().isEmpty()) {
    f.srepCode = "0";
    f.srepName = "General";
  }
  if (!found.salesman) {
    focus = Focus::SalesmanCode;
    return refuse(" Salesman with code " + f.salesmanCode.trimmed() + " does not exist.", "Salesman");
  }
  if (!found.srep) {
    focus = Focus::SrepCode;
    return refuse(" Sale Rep with code " + f.srepCode.trimmed() + " does not exist.", "SalesRep");
  }
  if (f.reference.trimmed().isEmpty()) f.reference = "0";
  return true;
}

// Paid and owed parts of the ledger row by the payment rule and the
// customer's type (a counter sale is always paid).
struct Payment {
  double credit = 0, debit = 0, paid = 0;
  bool waitsForReceived = false;  // posted as paid until the received amount splits it
};
Payment payment(double billTot, int typ) {
  const CashRecovery rule = Opt().cashRecovery();
  if (rule == CashRecovery::AlwaysOnCredit && typ != 0) return {billTot, 0, 0, false};
  if (typ == 0 || rule == CashRecovery::AlwaysOnCash) return {0, billTot, billTot, false};
  return {0, billTot, 0, true};
}

// An edit keeps what the invoice's ledger row holds as received (Debit)
// when the payment rule no longer says cash: an amount the clerk enters in
// the received box is posted to that row at once, so the row holds the
// latest. Nothing for an invoice without a ledger row.
std::optional<Payment> keptPayment(qint64 number, double billTot, const Payment& byRule) {
  QSqlQuery r = db::exec(Query("SELECT Debit FROM CustAcc WHERE RefNo = ? AND LOC = 1", {number}));
  if (!r.next()) return std::nullopt;
  const double received = ValNum(r.value(0));
  return Payment{billTot - received, received, received, byRule.waitsForReceived};
}

// Lines (by item and batch) whose short stock the clerk accepted at save.
using Accepted = std::set<QString>;
QString lineKey(const documents::Line& l) { return l.code.toLower() + QChar(0) + l.batch.toLower(); }

// The stock rule of line entry on the locked rows: what the line's batch
// holds (its item's stock when the line names no stored batch) against the
// line's quantity and bonus. The Distribution style refuses; the others ask
// when "Alert for Negative stock sale" is ticked, and else let the stock go
// below zero.
std::optional<documents::Refusal> stockRule(const documents::Line& l, const documents::StockFacts& f,
                                            const Accepted& accepted) {
  const bool refuses = Opt().softwareStyle() == SoftwareStyle::Distribution;
  if (!refuses && (!Opt().AlertNegativeStock() || accepted.count(lineKey(l)))) return std::nullopt;
  const qint64 left = std::max<qint64>(0, f.batchExists ? f.batchHolds() : f.itemHolds());
  if (l.qty + l.bon <= left) return std::nullopt;
  const QString only = "Item " + l.code + ": There are only " + QString::number(left) + " Items in this item.";
  if (refuses) return documents::Refusal{only + "Cannot proceed.", "Less Quantity"};
  return documents::Refusal{only + " Do you want to proceed?", "Less Quantity", false, true};
}

documents::Document invoiceDocument(const InvoiceForm& f, const InvoiceState& s, const std::vector<WorkLine>& lines,
                                    qint64 cid, int typ, double billTot, const Payment& pay,
                                    const std::shared_ptr<Accepted>& accepted) {
  documents::Document d;
  d.kind = Kind::SaleInvoice;
  if (s.IsEditing) d.editing = f.invoiceNumber();
  d.rndt = f.rndt;
  const bool tax = f.applyAdvanceTax;
  // an edit keeps the stored date (and key)
  if (!s.IsEditing) {
    d.headerColumns << "Dat";
    d.headerValues << f.date;
  }
  d.headerColumns << "CID" << "Txt" << "SMID" << "SRID" << "RefNo" << "AdvT" << "FLRTyp" << "FlrRatio" << "AdvTax"
                  << "UID" << "InvTime" << "Total";
  d.headerValues << cid << f.displayName.trimmed() << Val(f.salesmanCode) << Val(f.srepCode) << f.reference
                 << (tax ? 1 : 0) << (tax ? (f.filer ? 1 : 2) : 0) << (tax ? money::AdvanceTaxRate(f.filer) : 0.0)
                 << Val(f.advanceTax) << App().CurUID
                 << QLocale::c().toString(Clock::now().time(), QStringLiteral("h:mm:ss AP")) << qint64(lines.size());
  d.lineColumns = {"Name", "STP", "Stax", "Disc", "Net", "Cost", "TP", "Profit"};
  d.lines.reserve(lines.size());
  for (const WorkLine& l : lines) {
    documents::Line line;
    line.code = l.code;
    line.batch = l.batch.isNull() ? QStringLiteral("0") : l.batch.toString();
    line.qty = WholeValue(RoundFigure(l.qty, 0));
    line.bon = WholeValue(RoundFigure(l.bon, 0));
    line.values = {l.name, l.stp, l.stax, l.disc, l.net, l.cost, l.tp, l.profit};
    d.lines.push_back(std::move(line));
  }
  // The item may have been deleted since its line was finished, and other
  // stations may have sold its stock meanwhile: the stock rule of line
  // entry holds again on the locked rows.
  d.check = [accepted](const documents::Line& l,
                       const documents::StockFacts& facts) -> std::optional<documents::Refusal> {
    if (!facts.itemExists) return documents::Refusal{"Item with code : " + l.code + " does not exist", "No Item found"};
    return stockRule(l, facts, *accepted);
  };
  documents::LedgerPost p;
  p.party = cid;
  p.smid = BoxCode(f.salesmanCode).value_or(0);
  p.dat = f.date;
  const QString name = f.customerName;
  p.detailsFor = [name](qint64 n) { return "Inv #" + QString::number(n) + ". Sale Invoice to " + name; };
  p.billTot = billTot;
  p.credit = pay.credit;
  p.debit = pay.debit;
  d.ledger = p;
  d.ownerUid = App().CurUID;
  d.ownerCompN = App().LocalPCName;
  d.clearComputerWorkRows = true;
  const QDate invDate = s.InvDate.isValid() ? s.InvDate : Clock::today();
  d.writeOwnRows = [&f, &lines, cid, invDate](qint64 number) {
    rememberRates(lines, cid, invDate, number);
    copyLines(f, number);
  };
  return d;
}

QString counterSaleSms(qint64 number, double billTot) {
  return QStringLiteral("Dear Customer: ") + kCrLf + " On Dated :" + Clock::today().toString("dd-MM-yyyy") + kCrLf +
         "You purchased Inv:(" + QString::number(number) + ") of Net Total : " + Whole(billTot) + kCrLf + " " +
         kCrLf + " Thank You for visiting us.";
}

}  // namespace

QString Whole(double amount) { return FixedFigure(amount, 0); }

QString CustomerSmsText(const QString& name, qint64 number, double bill, double previous, double paid,
                        double netBalance) {
  return "Dear :" + name.trimmed() + kCrLf + " On Dated :" + Clock::today().toString("dd-MM-yyyy") + kCrLf +
         " Your Inv:(" + QString::number(number) + ") Net Total : " + Whole(bill) + "," + kCrLf +
         " Prev Balace: " + Whole(previous) + "," + kCrLf + " G.Total : " + Whole(previous + bill) + "," + kCrLf +
         " You Paid : " + Whole(paid) + "," + kCrLf + " Net Balance: " + Whole(netBalance) + kCrLf + " " + kCrLf +
         " Thank You for visiting us.";
}

QString PaymentLabel() {
  switch (Opt().cashRecovery()) {
    case CashRecovery::AlwaysOnCredit: return QStringLiteral("Credit");
    case CashRecovery::AlwaysOnCash: return QStringLiteral("Cash");
    default: return QStringLiteral("Optional");
  }
}

qint64 InvoiceForm::invoiceNumber() const { return BoxCode(number, CodeColumn::Number).value_or(0); }

bool IsStoredInvoice(const InvoiceForm& form) {
  const std::optional<qint64> number = BoxCode(form.number, CodeColumn::Number);
  if (!number || form.rndt.isEmpty()) return false;
  return RecCount("InvM", {"InvNo = ? AND RNDT = ?", {*number, form.rndt}}) > 0;
}

SaveResult SaveInvoice(InvoiceForm& form, InvoiceState& state) {
  SaveResult result;
  const qint64 cid = BoxCode(form.customerCode).value_or(0);
  int typ = 1;
  double billTot = 0;
  Payment pay;
  documents::Posted posted;
  try {
    if (!checked(form, state, result.focus, typ)) return result;
    const std::vector<WorkLine> lines = workLines(form.rndt);
    // A save of this invoice (new, or an edit) whose COMMIT was cut off may
    // have landed (and taken the work rows with it).
    std::optional<qint64> landed;
    if (lines.empty())
      landed = documents::SavedBeforeTheCut(Kind::SaleInvoice, form.rndt,
                                            state.IsEditing ? std::optional(form.invoiceNumber()) : std::nullopt);
    // the window counts lines its work rows no longer hold
    if (lines.empty() && !landed) {
      refuse("There is no line to save.", "Empty");
      return result;
    }
    if (!landed && ui::MsgBox("Do you want to save these records?", ui::YesNo | ui::Question, "Accounts") != ui::Yes)
      return result;
    billTot = money::RoundBillTotal(Kind::SaleInvoice, Val(form.grandTotal));
    pay = payment(billTot, typ);
    // Under "Always on Cash" a re-saved invoice is paid in full, as a new
    // one is; an amount the clerk entered in the received box since opening
    // it stands as typed.
    const bool paidInFull = Opt().cashRecovery() == CashRecovery::AlwaysOnCash && !state.ReceivedEntered;
    if (state.IsEditing && typ != 0 && !paidInFull)
      if (const std::optional<Payment> kept = keptPayment(form.invoiceNumber(), billTot, pay)) pay = *kept;
    const auto accepted = std::make_shared<Accepted>();
    const documents::Document doc = invoiceDocument(form, state, lines, cid, typ, billTot, pay, accepted);
    if (landed) posted.number = *landed;
    while (!landed) {
      try {
        posted = documents::Post(doc);
        break;
      } catch (const documents::Refused& e) {
        if (!e.refusal.question) throw;
        // asked with nothing held: the save starts again after a Yes
        if (ui::MsgBox(e.refusal.text, ui::YesNo | ui::Question | ui::DefaultButton2, e.refusal.title) != ui::Yes)
          return result;
        accepted->insert(lineKey(doc.lines[size_t(e.line)]));
      }
    }
  } catch (const documents::Refused& e) {
    ui::MsgBox(e.refusal.text, ui::OkOnly | ui::Critical, e.refusal.title);
    return result;
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return result;
  }

  // Stored: the window shows the invoice as it now stands.
  result.saved = true;
  state.CustTyp = typ;
  state.PrevBalance = Val(form.balance);
  state.BillAmount = Val(form.grandTotal);
  form.number = QString::number(posted.number);
  form.netTotal = Whole(money::RoundBillTotal(Kind::SaleInvoice, Val(form.netTotal))) + ".00";
  form.grandTotal = Whole(billTot) + ".00";
  state.PaidAmount = pay.paid;
  // an opened invoice shows what it now holds as received
  if (state.IsEditing) form.received = QString::number(pay.debit, 'g', 15);
  if (pay.waitsForReceived) result.focus = Focus::Received;
  state.IsSaved = true;
  // What follows only reads; an error here leaves the invoice saved.
  try {
    if (HasRight(SectProfitCost.SV))
      result.dayProfit = SumQry({"SELECT SUM(Profit) FROM SaleAndReturn WHERE Dat = ?", {Clock::today()}});
    state.LastInvNo = qint64(ValNum(GetValue("InvM", "MAX(InvNo)")));
    const bool onPermission = Opt().cashRecovery() == CashRecovery::OnPermission;
    if (!onPermission) {
      // the balance the save walked is the one stored
      form.balance = Whole(posted.balance ? *posted.balance
                                          : ValNum(GetValue("Customer", "Balance", {"CID = ?", {cid}})));
      form.newBalanceCaption = true;
    }
    state.NewBalance = Val(form.balance);
    state.SmsText = typ == 0 ? counterSaleSms(posted.number, billTot)
                             : CustomerSmsText(form.customerName, posted.number, state.BillAmount,
                                               state.PrevBalance, state.PaidAmount, state.NewBalance);
    if (form.phone.trimmed().isEmpty()) form.phone = "00";
    // With the payment left to the received amount, that entry sends it.
    if (!pay.waitsForReceived && App().SmsMode != 0 && form.sendSms && !App().SmsKey.trimmed().isEmpty())
      SendSMS(form.phone.trimmed(), state.SmsText);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
  }
  return result;
}

}  // namespace sales
