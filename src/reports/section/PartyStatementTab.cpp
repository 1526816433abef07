/*
 * One page class serves customers and suppliers; the PartyStatementNames passed in decides the
 * tables, widget names, captions and right. Text typed in the box goes through LookUp(), which
 * either takes the single match or opens the pick list, and take() then writes the number back
 * into the box. The box is the only link to the statement: ShowStatement() reads the number from
 * it, not from the name label. ShowPartyStatement() has the balances walked first and then reads
 * the opening and closing figures from the ledger rows.
 */
#include "reports/section/PartyStatementTab.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/TextValues.h"
#include "documents/PartyDetail.h"
#include "documents/Statements.h"
#include "documents/ui/ReportFilters.h"
#include "platform/clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"

// The values follow the order of the struct's fields. Most are plain strings, so two that are
// swapped still compile and only show up as wrong names or captions.
const PartyStatementNames PartyStatementTab::kCustomer{
    true, "Customer", "Text1", "Label1", "DG", "DTP1", "DTP2", "Command1", "Show Report", SectCreditDebit.Rpt};
const PartyStatementNames PartyStatementTab::kSupplier{
    false, "Suppliers", "Text2", "Label2", "DG2", "DT1", "DT2", "Command2", "Report", SectOtherAccounts.Rpt};

namespace {

QString statementDate(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd - MMM - yyyy")); }

}  // namespace

// The walk comes first because the Balance column read below is what it brings up to date. For 1
// to 31 March with the last earlier row on 27 February at 400, the opening is 400; if March has no
// rows, the closing is 400 too.
void ShowPartyStatement(bool customer, qint64 id, const QString& boxText, const QDate& from, const QDate& to) {
  if (customer)
    CustBalance(id);
  else
    SuppBalance(id);
  // The operator becomes part of the SQL text, so it may only be a literal such as the two below;
  // id and date are bound. The sort "Dat, Entry, SNO" settles which of several rows on one day is
  // the last.
  const auto last = [&](const QString& op, const QDate& d) {
    return customer ? GetLastValue("CustAcc", "Balance", Query::trusted("CID = ? AND Dat " + op + " ?", {id, d}),
                                   "Dat, Entry, SNO")
                    : GetLastValue("SuppAcc", "Balance", Query::trusted("SID = ? AND Dat " + op + " ?", {id, d}),
                                   "Dat, Entry, SNO");
  };
  const qint64 opening = last(QStringLiteral("<"), from);
  const qint64 closing = last(QStringLiteral("<="), to);
  const QString name = customer ? ValText(GetValue("Customer", "Name", {"CID = ?", {id}}))
                                : ValText(GetValue("Supplier", "Name", {"SID = ?", {id}}));
  documents::StatementText text;
  text.party = (customer ? "Customer : " : "Supplier : ") + boxText + " / " + name;
  text.second = "From Date : " + statementDate(from) + "      To : " + statementDate(to);
  text.opening = "Opening Balance :  " + QString::number(opening);
  // The balance is a whole number here, so the decimals are fixed text: 1250 prints as 1250.00.
  text.closing = QString::number(closing) + ".00";
  if (customer)
    documents::CustomerStatement(id, text, from, to);
  else
    SupplierStatement(id, text, from, to);
}

PartyStatementTab::PartyStatementTab(const PartyStatementNames& names, QWidget* parent)
    : ReportTab(names.caption, parent), n_(names) {
  auto* g = new QGridLayout(this);
  box_ = named::lineEdit(this, names.box);
  // With party 1 preset, the report button has a number to work with before anything is typed.
  box_->setText(QStringLiteral("1"));
  box_->setMaximumWidth(120);
  name_ = named::label(this, names.nameLabel, QString(), 0, true);
  list_ = named::widget<FlexGrid>(this, names.list);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->hide();
  // load: the last two months
  from_ = DatePicker(this, names.from, Clock::today().addMonths(-2));
  to_ = DatePicker(this, names.to, Clock::today());
  report_ = addButton(names.button, names.buttonCaption, names.right, [this] { ShowStatement(); });
  g->addWidget(new QLabel(names.customer ? QStringLiteral("Customer A/C #") : QStringLiteral("Supplier A/C #"), this),
               0, 0);
  g->addWidget(box_, 0, 1);
  g->addWidget(name_, 0, 2, 1, 3);
  g->addWidget(list_, 1, 1, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("From:"), this), 2, 0);
  g->addWidget(from_, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("To:"), this), 2, 2);
  g->addWidget(to_, 2, 3);
  g->addWidget(report_, 3, 3);
  g->setColumnStretch(4, 1);
  g->setRowStretch(4, 1);
  // The filters go on last, when the box, name label, list and button that eventFilter() uses all
  // exist.
  box_->installEventFilter(this);
  list_->installEventFilter(this);
}

void PartyStatementTab::take(qint64 id, const QString& name) {
  box_->setText(QString::number(id));
  name_->setText(name);
}

// The text is tried both as an account number and as the beginning of a name, so "12" finds
// account 12 and names starting with 12. With no match, box, name and focus stay as they are.
void PartyStatementTab::LookUp() {
  const QString typed = box_->text().trimmed();
  const QVariant number = CodeOf(typed);
  const db::Query q =
      n_.customer ? db::Query("SELECT CID, Name, Address FROM Customer WHERE CID = ? OR Name LIKE ? ESCAPE '!' "
                              "ORDER BY Name",
                              {number, LikeBeginning(typed)})
                  : db::Query("SELECT SID, Name, Address FROM Supplier WHERE SID = ? OR Name LIKE ? ESCAPE '!' "
                              "ORDER BY Name",
                              {number, LikeBeginning(typed)});
  FillGrid(q, list_);
  // Row 0 holds the headings, so it is not counted. The data starts in column 1: number, then
  // name.
  const int found = list_->rows() - 1;
  if (found == 1) {
    take(list_->textMatrix(1, 1).toLongLong(), list_->textMatrix(1, 2));
    report_->setFocus();
  } else if (found > 1) {
    list_->setColWidth(1, 500);
    list_->setColWidth(2, 2500);
    // The first match is made current, so that Enter alone takes it.
    list_->setCell(1, 1);
    list_->show();
    list_->setFocus();
  }
}

void PartyStatementTab::ShowStatement() {
  // A number typed without Enter works as well, since the name is fetched again for the statement.
  // A box that gives no code ends here.
  const std::optional<qint64> id = BoxCode(box_->text());
  if (!id) return;
  ShowPartyStatement(n_.customer, *id, box_->text(), from_->date(), to_->date());
}

bool PartyStatementTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::FocusIn) {
    // The zero timer selects the text after the current event is done; a mouse click would
    // otherwise set the cursor and clear the selection. With box_ as context, the call is dropped
    // if the box is destroyed first.
    QTimer::singleShot(0, box_, [b = box_] { b->selectAll(); });
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == box_ && enter) {
      LookUp();
      // Returning true stops the key here, so the box does not handle it as well.
      return true;
    }
    if (watched == list_ && enter) {
      const int r = list_->row();
      // The check keeps out the heading row and an empty list; the list is closed either way.
      if (r >= 1 && r < list_->rows()) take(list_->textMatrix(r, 1).toLongLong(), list_->textMatrix(r, 2));
      list_->hide();
      box_->setFocus();
      return true;
    }
    // Escape leaves the box as typed and moves on to the report button.
    if (watched == list_ && key == Qt::Key_Escape) {
      list_->setRows(1);  // emptied
      list_->hide();
      report_->setFocus();
      return true;
    }
  }
  return ReportTab::eventFilter(watched, event);
}
