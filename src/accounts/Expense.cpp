/*
 * Builds the queries and the printed layout for the Exp table and stores or deletes its rows.
 * Writes go through a NumberedRegister that reg() makes afresh for each call, so nothing is
 * remembered between calls. The list, the search and their sums are handed back as queries with
 * bound values for the caller to run. The search and its total share where(), so both cover the
 * same rows, and rptExp() lays its boxes out for the column order of BuildExpenseSql.
 */
#include "accounts/Expense.h"

#include "accounts/NumberedRegister.h"
#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"

using accounts::NumberedRegister;

namespace expense {
namespace {

NumberedRegister reg() { return NumberedRegister("Exp", "SNO", {}, "expense"); }

// The conditions of a search, each with its own placeholders.
Query where(const Criteria& c) {
  // The condition 1 = 1 holds for each row, so every further one can start with AND, and a search
  // with nothing ticked selects the whole table.
  Query q(" WHERE 1 = 1");
  // Both ends are included: with from and to on the same day, that day's expenses are found.
  if (c.byDate) q.append(" AND Dat >= ? AND Dat <= ?", {c.from, c.to});
  if (c.byHead) q.append(" AND EHead = ?", {c.head});
  if (c.byUser) q.append(" AND UID = ?", {c.uid});
  return q;
}

}  // namespace

qint64 ProposedNumber() { return reg().proposeNumber(); }

Head HeadOfItem(const QString& item) {
  Head h;
  const QString text = item.trimmed();
  // For "7      Rent" the id is "7", the code 7, and the text after it, trimmed, "Rent". An item
  // without a number leaves ok false and code 0.
  const QString id = ItemId(text);
  h.code = id.toLongLong(&h.ok);
  h.name = text.mid(id.size()).trimmed();
  return h;
}

qint64 SaveExpense(const Row& r) {
  // The head's name is stored beside its code, so lists need no join. The caller checks head.ok
  // first, because the code is written here as it stands.
  return reg().saveNumber(r.sno, r.proposed,
                          {{"Dat", r.date},
                           {"EHead", r.head.code},
                           {"HName", r.head.name},
                           {"Details", r.details},
                           {"Amount", r.amount},
                           {"UID", r.uid}},
                          {}, r.key);
}

bool DeleteExpense(qint64 sno) {
  if (!reg().exists(sno)) return false;
  reg().remove(sno);
  return true;
}

Query ExpenseList(const QDate& from) {
  return Query(
      "SELECT SNO, Dat AS Dated, EHead AS HD, HName AS Name, Details, Amount FROM Exp WHERE Dat >= ? ORDER BY SNO",
      {from});
}

// SUM over no rows gives Null rather than 0, so the reader of this query must allow for it.
Query ExpenseListSum(const QDate& from) { return Query("SELECT SUM(Amount) FROM Exp WHERE Dat >= ?", {from}); }

Query BuildExpenseSql(const Criteria& c) {
  Query q("SELECT SNO, Dat AS Dated, EHead AS HD, HName AS Name, Details, Amount, UID FROM Exp");
  q.append(where(c));
  q.append(" ORDER BY SNO");
  return q;
}

Query ExpenseSum(const Criteria& c) {
  Query q("SELECT SUM(Amount) FROM Exp");
  q.append(where(c));
  return q;
}

bool HeadInUse(qint64 code) { return HasRecords(Query("SELECT 1 FROM Exp WHERE EHead = ?", {code})); }

report::Layout rptExp() {
  report::Layout r("rptExp");
  r.caption = "Expense Report";
  auto& h = r.reportHeader();
  h.name = "Section4";
  h.height = 2200;
  AddCompanyHeader(h);
  h.label("Label5", {0, 1180, 10400, 320}, "Expense Report").size(12).bold().center();
  h.label("Label1", {0, 1540, 6400, 240}, QString()).bold();
  h.label("Label6", {6500, 1540, 3900, 240}, "Reporting Date :    %D").right();
  h.label("Label2", {0, 1780, 6400, 240}, QString()).bold();
  h.label("Label3", {0, 1980, 6400, 240}, QString()).bold();

  struct Col {
    const char* heading;
    int left, width;
  };
  // Captions in the order printed; the boxes bind in the query's order, the
  // amount printed after the user.
  constexpr Col sno{"SNO", 0, 600}, date{"Date", 600, 1000}, hd{"Head", 1600, 600}, name{"Name", 2200, 1800},
      details{"Details", 4000, 3600}, user{"User", 7600, 900}, amount{"Amount", 8500, 1900};
  auto& ph = r.pageHeader();
  ph.name = "Section2";
  ph.height = 320;
  // The loop raises n before use, so the captions are Label21 to Label27, clear of the header's
  // Label1 to Label6.
  int n = 20;
  for (const Col& c : {sno, date, hd, name, details, user, amount}) {
    auto& l = ph.label(QString("Label%1").arg(++n), {c.left, 20, c.width - 60, 260}, c.heading).bold();
    // The left edges all differ, so comparing them is enough to pick out the amount column.
    if (c.left == amount.left) l.right();
  }
  ph.hline("Line1", 300, 0, 10400);
  auto& d = r.detail();
  d.name = "Section1";
  d.height = 260;
  const auto box = [&](const char* boxName, const Col& c) -> report::Control& {
    return d.text(boxName, {c.left, 0, c.width - 60, 240});
  };
  box("Text1", sno);
  box("Text2", date).fmt("dd/mm/yy");
  box("Text3", hd);
  box("Text4", name);
  box("Text5", details).grow();
  box("Text6", amount).right().fmt("0.00");
  box("Text7", user);
  auto& f = r.reportFooter();
  f.name = "Section5";
  f.height = 400;
  f.hline("Line2", 40, 0, 10400);
  f.sum("Function1", {amount.left, 100, amount.width - 60, 260}, "Amount").right().bold().fmt("0.00");
  return r;
}

}  // namespace expense
