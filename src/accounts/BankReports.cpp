/*
 * Builds two printed layouts, the bank list and the bank statement, and shows the statement either
 * in a grid or as a report. Both layouts take their column headings and detail boxes from one
 * table-driven helper. The grid and the report run the same bank::QryDes query on the same parsed
 * bank code, so they list the same rows. The report also needs its captions filled in before the
 * layout is moved into ShowReport.
 */
#include "accounts/BankReports.h"

#include "accounts/NumberedRegister.h"
#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"

namespace {

struct Col {
  const char* heading;
  int left, width;
  const char* format;  // "" for text
};

// Column captions in the page header and one detail box per column, bound
// by position; a number column is right-aligned under its format.
template <size_t N>
void columns(report::Layout& r, const Col (&cols)[N], int right) {
  auto& ph = r.pageHeader();
  ph.name = "Section2";
  ph.height = 320;
  auto& d = r.detail();
  d.name = "Section1";
  d.height = 260;
  int n = 0;
  for (const Col& c : cols) {
    ++n;
    // Numbering starts at 21 to keep clear of the fixed header labels: the seven statement columns
    // become Label21 to Label27, while Label1 to Label15 stay free for captions.
    auto& l = ph.label(QString("Label%1").arg(20 + n), {c.left, 20, c.width - 60, 260}, c.heading).bold();
    auto& t = d.text(QString("Text%1").arg(n), {c.left, 0, c.width - 60, 240});
    if (*c.format) {
      t.fmt(c.format);
      // A leading 0 marks a number format. "dd-mm-yy" is applied too, but its column stays
      // left-aligned.
      if (QString(c.format).startsWith('0')) {
        l.right();
        t.right();
      }
    }
  }
  ph.hline("Line1", 300, 0, right);
}

}  // namespace

report::Layout rptBank() {
  report::Layout r("rptBank");
  r.caption = "Bank List";
  auto& h = r.reportHeader();
  h.name = "Section4";
  h.height = 1700;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, 10400, 320}, "BANK  LIST").size(12).bold().center();
  h.label("Label2", {6500, 1500, 3900, 200}, "Date: %D").right();
  constexpr Col cols[] = {{"Code", 0, 800, ""},
                          {"Name", 800, 3200, ""},
                          {"Account No.", 4000, 2200, ""},
                          {"Contact", 6200, 2200, ""},
                          {"Balance", 8400, 2000, "0.00"}};
  columns(r, cols, 10400);
  auto& f = r.reportFooter();
  f.name = "Section5";
  f.height = 400;
  f.hline("Line2", 40, 0, 10400);
  // Matches the Balance box, left 8400 and width 2000 - 60 = 1940, so the total's right edge falls
  // under the figures. Unlike the detail boxes it is bound by field name.
  f.sum("Function1", {8400, 100, 1940, 260}, "bal").right().bold().fmt("0.00");
  return r;
}

report::Layout rptBankStat() {
  report::Layout r("rptBankStat");
  r.caption = "Bank Statement";
  auto& h = r.reportHeader();
  h.name = "Section4";
  h.height = 2300;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, 10400, 320}, "BANK ACCOUNT DETAILS").size(12).bold().center();
  h.label("Label11", {0, 1540, 6400, 240}, QString()).bold();
  h.label("Label2", {6500, 1540, 3900, 240}, "Reporting Date :    %D").right();
  h.label("Label15", {0, 1800, 10400, 240}, QString());
  h.label("Label6", {0, 2040, 6400, 240}, "Opening Bal =  0.00").bold();
  constexpr Col cols[] = {{"NBR", 0, 700, ""},         {"Date", 700, 1000, "dd-mm-yy"},
                          {"Details", 1700, 3400, ""},  {"Deposite", 5100, 1400, "0.00"},
                          {"Withdrawal", 6500, 1400, "0.00"}, {"Balance", 7900, 1600, "0.00"},
                          {"User", 9500, 900, ""}};
  columns(r, cols, 10400);
  return r;
}

namespace {
// Text that does not yield a number gives 0, because toLongLong returns 0 on a failed conversion.
qint64 bankOf(const QString& item) { return ItemId(item.trimmed()).toLongLong(); }
}  // namespace

void ListBankStatement(const QString& bankItem, const QDate& from, const QDate& to, bank::TransType type,
                       FlexGrid* grid) {
  FillGrid(bank::QryDes(bankOf(bankItem), from, to, type), grid);
  accounts::ShowDates(grid, 2, "dd-MM-yy");
}

void ShowBankStatement(const QString& bankItem, const QDate& from, const QDate& to, bank::TransType type) {
  const qint64 b = bankOf(bankItem);
  report::Layout r = rptBankStat();
  r.setCaption("Label11", "Bank : " + bankItem);
  r.setCaption("Label15", "From : " + from.toString("dd/MM/yyyy") + "   To :" + to.toString("dd/MM/yyyy") +
                              ",   Type : " +
                              (type == bank::TransType::Deposits      ? "Deposite"
                               : type == bank::TransType::Withdrawals ? "Withdrawal"
                                                                      : "All Type Transactions"));
  double opening = 0;
  // The opening balance ignores `type`, so a deposits-only statement still opens with the bank's
  // full balance. Format 'g' with 15 digits drops trailing zeros: 1250.50 prints as 1250.5.
  r.setCaption("Label6", bank::OpeningBalance(b, from, &opening)
                             ? "Opening Balance : " + QString::number(opening, 'g', 15)
                             : QStringLiteral("Opening Balance :  0"));
  ShowReport(std::move(r), bank::QryDes(b, from, to, type), true, false, false);
}
