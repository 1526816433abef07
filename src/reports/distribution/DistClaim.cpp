/*
 * Builds the discount, bonus and trade-price claims as one SQL statement and shows it in a grid or
 * as a printed report. The page's controls are read into a criteria value, from which Build makes
 * the query and the matching heading texts, so list and report rest on the same rows. Returns,
 * when wanted, are a second select of the same shape with negated quantities, joined to the sales.
 * Both buttons check the two limits before the criteria are read.
 */
#include "reports/distribution/DistClaim.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/ReportDisplay.h"
#include "core/TextValues.h"
#include "documents/FlexExcel.h"
#include "documents/ui/ReportFilters.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "reports/distribution/ClaimLayouts.h"
#include "reports/distribution/DistPages.h"

namespace claim {
namespace {

// One part of a claim: the sale lines (Invoice of InvM, the item's current
// trade price) or the return lines (InvoiceR of InvR, the line's own trade
// price) with quantities, bonus and values negated.
db::Query part(const Criteria& c, bool returns, const QString& itemNameAs) {
  const QString l = returns ? "InvoiceR" : "Invoice", h = returns ? "InvR" : "InvM";
  // Put before quantities and bonus, so a returned quantity of 3 counts as -3 and lowers the claim
  // when the rows are summed.
  const QString neg = returns ? "-1 * " : "";
  const QString tp = returns ? "l.TP" : "s.TP";
  QString select;
  QVariantList args;
  QString condition;
  switch (c.kind) {
    case Kind::Discount:
      select = QString("h.Dat AS Dat, cu.Name, h.InvNo AS InvNo, l.Code, l.Name AS Product, %1l.Qty AS Qty, %2 AS TP, l.Disc, "
                       "l.Disc - ? AS Extra, s.TP * (l.Disc - ?) / 100 * %1l.Qty AS Total")
                   .arg(neg, tp);
      // Bound by position: the lower limit twice in the select list (Extra and Total), then both
      // limits in the condition. For a sale with limits 3 and 10, discount 5, price 100 and
      // quantity 2, Extra is 2 and Total is 100 * 2 / 100 * 2 = 4.
      args = {c.lower, c.lower, c.lower, c.upper};
      // The lower limit is exclusive and the upper inclusive: with 3 and 10, a discount of 3 is
      // left out and one of 10 is taken.
      condition = "l.Disc > ? AND l.Disc <= ?";
      break;
    case Kind::Bonus:
      select = QString("h.Dat AS Dat, h.InvNo AS InvNo, cu.Name, l.Name AS %3, %1l.Qty AS Qty, %1l.Bon AS Bon, %2 AS TP, "
                       "%1l.Bon * %2 AS TPVal")
                   .arg(neg, tp, itemNameAs);
      condition = "l.Bon > 0";
      break;
    case Kind::TradePrice:
      // Claims the gap between the trade price and the line's STP: 100 against 92 on a quantity of
      // 5 gives Diff 8 and Total 40, or -40 for a return.
      select = QString("h.Dat AS Dat, cu.Name, h.InvNo AS InvNo, l.Name AS Product, %1l.Qty AS Qty, %2 AS TP, l.STP, "
                       "%2 - l.STP AS Diff, (%2 - l.STP) * %1l.Qty AS Total")
                   .arg(neg, tp);
      condition = QString("%1 - l.STP > 0").arg(tp);
      break;
  }
  db::Query q = db::Query::trusted(
      QString("SELECT %1 FROM %2 l INNER JOIN %3 h ON h.InvNo = l.Invno INNER JOIN Stock s ON s.Code = l.Code "
              "INNER JOIN Customer cu ON cu.CID = h.CID WHERE %4")
          .arg(select, l, h, condition),
      args);
  // The optional conditions go at the end of the text, so their values follow those already bound.
  // Both dates are included in the period.
  if (c.byDate) q.append(" AND h.Dat >= ? AND h.Dat <= ?", {c.from, c.to});
  if (c.company) q.append(" AND s.CMP = ?", {*c.company});
  return q;
}


}  // namespace

// Both halves come from the same select template, so they agree in number and order of columns, as
// a union requires.
Claim Build(const Criteria& c) {
  Claim out;
  const QString itemName = c.withReturns ? "ItemName" : "Name";
  db::Query q = part(c, false, itemName);
  if (c.withReturns) {
    // UNION ALL keeps identical lines; a plain UNION would merge them and lose quantities.
    q.appendTrusted(" UNION ALL ");
    q.append(part(c, true, itemName));
  }
  // Sorts the joined result, so it must come after the second part and can name only output
  // columns, which is why each select yields Dat and InvNo.
  q.appendTrusted(" ORDER BY Dat, InvNo");
  out.query = q;
  const auto dmy = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
  out.period = c.byDate ? "From : " + dmy(c.from) + "  To : " + dmy(c.to) : QStringLiteral(" ");
  out.company = c.company ? "Company : " + c.companyText : QStringLiteral("Company :  All");
  out.mark = c.withReturns ? "* + *" : "*";
  return out;
}

}  // namespace claim

// Relies on the page having built its frames with grid layouts, the date filter and the limit
// boxes, as they are used here without a check.
ClaimReports::ClaimReports(ClaimTab* tab) : QObject(tab), tab_(tab) {
  QGroupBox* f = tab->Frame2;
  Option6 = named::radio(f, "Option6", "Discount:", true);
  Option5 = named::radio(f, "Option5", "Bonus:");
  Option4 = named::radio(f, "Option4", "Trade Price");
  Option7 = named::radio(tab->Frame3, "Option7", "Only Sale");
  Option8 = named::radio(tab->Frame3, "Option8", "Sale and Return", true);
  // One choice of each set, whatever the page's visibility.
  for (auto set : {std::initializer_list<QRadioButton*>{Option6, Option5, Option4}, {Option7, Option8}}) {
    auto* group = new QButtonGroup(this);
    for (QRadioButton* o : set) group->addButton(o);
  }
  Check5 = named::checkBox(f, "Check5", "Company", true);
  tab->dates->box()->setChecked(true);
  tab->Text2->setText("3.00");
  tab->Text15->setText("10.00");
  for (QLabel* l : f->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (l->text() == "Company") l->hide();  // the check box names it
  auto* f3 = static_cast<QGridLayout*>(tab->Frame3->layout());
  f3->addWidget(new QLabel(QStringLiteral("Lower Limit  %"), tab->Frame3), 1, 0);
  f3->addWidget(new QLabel(QStringLiteral("Upper Limit  %"), tab->Frame3), 1, 1);
  f3->addWidget(Option7, 2, 0);
  f3->addWidget(Option8, 2, 1);
  auto* g = static_cast<QGridLayout*>(f->layout());
  g->addWidget(Check5, 1, 0);
  auto* kinds = new QHBoxLayout;
  for (QRadioButton* o : {Option6, Option5, Option4}) kinds->addWidget(o);
  kinds->addStretch(1);
  g->addLayout(kinds, 4, 0, 1, 3);
  QPushButton* list = named::button(f, "Command5", "Show List");
  QPushButton* report = named::button(f, "Command4", "Report");
  connect(list, &QPushButton::clicked, this, [this] { ReportWindow::Run([this] { ShowList(); }); });
  connect(report, &QPushButton::clicked, this, [this] { ReportWindow::Run([this] { Report(); }); });
  connect(tab->Command21, &QPushButton::clicked, this,
          [this] { ReportWindow::Run([this] { FlexExcel(tab_->MSC, tab_->PG2); }); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(list);
  buttons->addWidget(report);
  buttons->addStretch(1);
  g->addLayout(buttons, 5, 0, 1, 3);
}

claim::Criteria ClaimReports::criteria() const {
  claim::Criteria c;
  // Discount is the fallback when neither of the other two is checked.
  c.kind = Option5->isChecked()   ? claim::Kind::Bonus
           : Option4->isChecked() ? claim::Kind::TradePrice
                                  : claim::Kind::Discount;
  c.withReturns = Option8->isChecked();
  c.lower = Val(tab_->Text2->text());
  c.upper = Val(tab_->Text15->text());
  c.byDate = tab_->dates->on();
  c.from = tab_->dates->from();
  c.to = tab_->dates->to();
  // The company counts only when its box is ticked and an item is chosen; otherwise the optional
  // stays empty, the query has no company condition and the heading says All.
  if (Check5->isChecked() && tab_->Combo6->currentIndex() >= 0) {
    c.company = ItemId(tab_->Combo6->currentText()).toLongLong();
    c.companyText = tab_->Combo6->currentText();
  }
  return c;
}

// Stops at the first refused box, so the second is not examined until the first is accepted.
bool ClaimReports::limitsTaken() const { return TakeBoxNumber(tab_->Text2) && TakeBoxNumber(tab_->Text15); }

void ClaimReports::ShowList() {
  if (!limitsTaken()) return;
  const claim::Criteria c = criteria();
  FillGridRows(claim::Build(c).query, tab_->MSC);
  // the dates as the claim reports print them, dates in the workbook too
  ShowDateColumns(tab_->MSC, QStringLiteral("Dat"), QStringLiteral("dd-MM-yy"));
  static const std::vector<int> widths[] = {
      {990, 2280, 570, 840, 2685, 600, 690, 615, 585, 975},
      {1485, 1050, 1920, 2460, 800, 800, 1000, 1300},
      {1400, 1815, 800, 2460, 615, 915, 885, 780, 1035}};
  // Indexed by the kind, so the three lists must stay in the order of the enum. Their 10, 8 and 9
  // widths match the columns each kind selects.
  const std::vector<int>& w = widths[int(c.kind)];
  // Starts at column 1, leaving column 0 as it is, and stops at the grid's last column.
  for (size_t i = 0; i < w.size() && int(i) + 1 < tab_->MSC->cols(); ++i) tab_->MSC->setColWidth(int(i) + 1, w[i]);
  // A count of 1 is the heading row alone, so the transfer is enabled only when there are data
  // rows.
  tab_->Command21->setEnabled(tab_->MSC->rows() > 1);
}

void ClaimReports::Report() {
  if (!limitsTaken()) return;
  const claim::Criteria c = criteria();
  const claim::Claim k = claim::Build(c);
  report::Layout r;
  const QString scope = ",  ( " + k.mark + ")";
  switch (c.kind) {
    case claim::Kind::Discount:
      r = rptDiscClaim();
      r.setCaption("Label11", k.period);
      r.setCaption("Label15", k.company);
      // The 'g' format drops trailing zeros, so a limit typed as 3.00 is printed as 3.
      r.setCaption("Label16", "Discount Exceeding within: " + QString::number(c.lower, 'g', 12) + " to " +
                                  QString::number(c.upper, 'g', 12) + scope);
      break;
    case claim::Kind::Bonus:
    case claim::Kind::TradePrice:
      // Both layouts take the period and the company under the same label names, so they share the
      // captions below.
      r = c.kind == claim::Kind::Bonus ? rptBonClaim() : rptTPS();
      r.setCaption("Label12", k.period);
      r.setCaption("Label13", k.company + scope);
      break;
  }
  SetReportLogo(r);
  ShowReport(std::move(r), k.query);
}
