/*
 * Prints the salary sheet for a span of months, narrowed to a designation or an employee if those
 * boxes are filled. Opening it proposes the first open month at both ends. Report calls
 * BuildSalaryRepSql, which turns the boxes into a payroll::SalaryRepChoice and also composes
 * caption_, so the query has to be built before the caption is used. The search box and its grid
 * do no more than put an id and a name into Text1 and Label4.
 */
#include "accounts/frmSalaryRep.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "accounts/Payroll.h"
#include "accounts/PayrollUi.h"
#include "accounts/StaffReports.h"
#include "core/CodeBoxes.h"
#include "core/TextValues.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/ReportDisplay.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "shell/TitleBand.h"
#include "platform/ui/BusyPointer.h"

using payrollui::isEnter;
using payrollui::showError;

namespace {

QPointer<frmSalaryRep> g_window;

// A month box: items chosen from the list, nothing typed.
QComboBox* monthBox(QWidget* parent, const char* name) {
  auto* c = named::widget<QComboBox>(parent, name);
  c->setEditable(true);
  // Editable but read-only: setEditText can then show a text that is no item, while the user
  // cannot type one.
  c->lineEdit()->setReadOnly(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setMinimumWidth(180);
  return c;
}

// The month key of a month item: what follows its serial.
QString itemKey(const QString& item) {
  const QString t = item.trimmed();
  // The text after the first blank: "7     X" gives "X", and a text without a blank gives an empty
  // key.
  const qsizetype blank = t.indexOf(QLatin1Char(' '));
  return blank < 0 ? QString() : t.mid(blank).trimmed();
}

}  // namespace

frmSalaryRep* frmSalaryRep::current() { return g_window; }

frmSalaryRep::frmSalaryRep(QWidget* parent) : QWidget(parent) {
  g_window = this;
  setObjectName("frmSalaryRep");
  setWindowTitle("Salary Reporting");
  build();
  try {
    FillCombo(Query("SELECT SNO, Mont FROM MonthCrt ORDER BY SNO"), Combo2, true, false);
    FillCombo(Query("SELECT SNO, Mont FROM MonthCrt ORDER BY SNO"), Combo3, true, false);
    FillCombo(Query("SELECT DISTINCT Desg FROM Emp WHERE Act = 1 ORDER BY Desg"), Combo5, false, true);
    const payroll::OpenMonth open = payroll::FirstOpenMonth();
    const QString text = QString::number(open.sno) + "     " + (open.key.isEmpty() ? QStringLiteral("0") : open.key);
    for (QComboBox* c : {Combo2, Combo3}) {
      // A search for serial 1 also matches an item starting with 12, so the item's whole serial is
      // compared before it is selected.
      const int at = c->findText(QString::number(open.sno), Qt::MatchStartsWith);
      if (open.sno && at >= 0 && ItemId(c->itemText(at)) == QString::number(open.sno)) c->setCurrentIndex(at);
      // Shown even when no item matched; BuildSalaryRepSql reads this text, not the index.
      c->setEditText(text);
    }
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

void frmSalaryRep::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  band_ = new TitleBand("Salary Reporting", this);
  outer->addWidget(band_);
  auto* body = new QHBoxLayout;
  body->setContentsMargins(12, 8, 12, 8);
  outer->addLayout(body, 1);

  auto* form = new QGridLayout;
  Combo2 = monthBox(this, "Combo2");
  Combo3 = monthBox(this, "Combo3");
  Combo5 = monthBox(this, "Combo5");
  Text1 = named::lineEdit(this, "Text1");
  Text1->setMaximumWidth(120);
  Label4 = named::label(this, "Label4", QString());
  Label4->setMinimumWidth(300);
  form->addWidget(new QLabel("From Month:", this), 0, 0);
  form->addWidget(Combo2, 0, 1);
  form->addWidget(new QLabel("To Month:", this), 1, 0);
  form->addWidget(Combo3, 1, 1);
  form->addWidget(new QLabel("Designation:", this), 2, 0);
  form->addWidget(Combo5, 2, 1);
  form->addWidget(new QLabel("Employee ID:", this), 3, 0);
  form->addWidget(Text1, 3, 1);
  form->addWidget(Label4, 3, 2);
  auto* options = new QHBoxLayout;
  // These three narrow the search list; BuildSalaryRepSql does not read them.
  Option3 = named::radio(this, "Option3", "Active", true);
  Option4 = named::radio(this, "Option4", "Non Active");
  Option5 = named::radio(this, "Option5", "All");
  for (QRadioButton* o : {Option3, Option4, Option5}) options->addWidget(o);
  options->addStretch(1);
  form->addLayout(options, 4, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  Command1 = named::button(this, "Command1", "Report");
  Command2 = named::button(this, "Command2", "Close");
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  buttons->addStretch(1);
  form->addLayout(buttons, 5, 1, 1, 2);
  form->setRowStretch(6, 1);
  form->setColumnStretch(2, 1);
  body->addLayout(form, 1);

  auto* right = new QVBoxLayout;
  auto* search = new QHBoxLayout;
  search->addStretch(1);
  search->addWidget(new QLabel("Search", this));
  Text13 = named::lineEdit(this, "Text13");
  Text13->setMaximumWidth(240);
  search->addWidget(Text13);
  right->addLayout(search);
  MSS = named::widget<FlexGrid>(this, "MSS");
  MSS->setMinimumWidth(520);
  MSS->hide();
  right->addWidget(MSS, 1);
  right->addStretch(0);
  body->addLayout(right, 1);

  AttachKeyFilter(Text1, KeyFilterKind::Digit);
  for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text13, MSS}) w->installEventFilter(this);
  // activated comes from the user's choice alone, so the constructor's preset does not run
  // fromChanged.
  connect(Combo2, &QComboBox::activated, this, &frmSalaryRep::fromChanged);
  connect(Text13, &QLineEdit::textChanged, this, &frmSalaryRep::Search);
  connect(Command1, &QPushButton::clicked, this, &frmSalaryRep::Report);
  connect(Command2, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
}

// Enter in Text1 looks the employee up, in the search box it moves to the grid, and in the grid it
// takes the row. Escape or leaving the grid closes it without taking one.
bool frmSalaryRep::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == Text1 && isEnter(k)) {
      showEmployeeLabel();
      return true;
    }
    if (watched == Text13 && isEnter(k)) {
      if (MSS->isVisible()) MSS->setFocus();
      return true;
    }
    if (watched == MSS && (isEnter(k) || k->key() == Qt::Key_Escape)) {
      closeGrid(isEnter(k));
      return true;
    }
  } else if (event->type() == QEvent::FocusOut && watched == MSS && MSS->isVisible() && !closingGrid_) {
    closeGrid(false);
  }
  return QWidget::eventFilter(watched, event);
}

// Keeps the end of the range from lying before its start: choosing item 4 moves an end at 2 to 4
// and leaves one at 6.
void frmSalaryRep::fromChanged(int index) {
  if (index <= 0) return;
  const int to = Combo3->currentIndex();
  // The text is compared too, because the constructor writes it by hand and it may differ from the
  // item selected.
  if (to > 0 && to >= index && Combo3->currentText() == Combo3->itemText(to)) return;
  Combo3->setCurrentIndex(index);
  Combo3->setEditText(Combo3->itemText(index));
}

void frmSalaryRep::showEmployeeLabel() {
  const Query byId("EID = ?", {CodeOf(Text1->text())});
  Label4->setText(ValText(GetValue("EMP", "Name", byId)) + "  ( " + ValText(GetValue("EMP", "Desg", byId)) + " )");
}

// Option3 and Option4 each add a condition on Act; with Option5 neither does, and active and
// inactive employees are listed alike.
void frmSalaryRep::Search() {
  Query q("SELECT EID, Name, FName, Desg FROM EMP WHERE Name LIKE ? ESCAPE '!'", {LikeContaining(Text13->text())});
  if (Option3->isChecked()) q.append(" AND Act = 1");
  if (Option4->isChecked()) q.append(" AND Act = 0");
  q.append(" ORDER BY Name");
  MSS->show();
  FillGrid(q, MSS);
  int c = 0;
  // Column 0 is hidden by width 0; closeGrid reads id, name and Desg from columns 1, 2 and 4.
  for (int twips : {0, 800, 2500, 2500, 1500}) MSS->setColWidth(c++, twips);
}

void frmSalaryRep::closeGrid(bool take) {
  // hide() below costs the grid its focus; the flag keeps eventFilter from closing it again on
  // that FocusOut.
  closingGrid_ = true;
  if (take) {
    const int row = MSS->row() >= MSS->fixedRows() ? MSS->row() : MSS->fixedRows();
    // Without data rows there is nothing to take and the boxes stay as they are.
    if (row < MSS->rows()) {
      Text1->setText(MSS->textMatrix(row, 1).trimmed());
      Label4->setText(MSS->textMatrix(row, 2).trimmed() + "  ( " + MSS->textMatrix(row, 4).trimmed() + " )");
    }
  }
  MSS->clearCells();
  MSS->setRows(1);
  MSS->hide();
  if (take) Text1->setFocus();
  closingGrid_ = false;
}

Query frmSalaryRep::BuildSalaryRepSql() {
  payroll::SalaryRepChoice c;
  QString period, desig, emp;
  const QString from = Combo2->currentText().trimmed();
  // An empty start month leaves c.period unset, and no month is mentioned in the caption.
  if (!from.isEmpty()) {
    c.period = true;
    c.fromSno = ItemId(from).toLongLong();
    c.toSno = ItemId(Combo3->currentText().trimmed()).toLongLong();
    period = " From :" + itemKey(from) + " To : " + itemKey(Combo3->currentText());
  }
  c.designation = Combo5->currentText().trimmed();
  if (!c.designation.isEmpty()) desig = " Desig : " + c.designation;
  if (!Text1->text().trimmed().isEmpty()) {
    // a text that is no code ("1e5") names no employee (-1), not all of them
    c.eid = BoxCode(Text1->text()).value_or(-1);
    emp = " Emp Name :" + Label4->text();
  }
  // The commas stand even between empty parts: with only the designation Clerk the line is ",
  // Desig : Clerk,".
  caption_ = period + "," + desig + "," + emp;
  return payroll::SalaryRepQuery(c);
}

void frmSalaryRep::Report() {
  ui::BusyPointer busy;
  try {
    const Query q = BuildSalaryRepSql();
    report::Layout r = rptSalary();
    r.setCaption("Label2", caption_);
    ShowReport(std::move(r), q, true, false, true);
  } catch (const db::Error& e) {
    showError(e.message());
  } catch (const report::Error& e) {
    showError(e.message());
  }
}
