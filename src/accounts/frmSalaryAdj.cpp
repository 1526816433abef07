/*
 * Edits one employee's pay row of the open month. An id or a part of a name is looked up in
 * MonthSalary, the row found fills the boxes, and leaving an edited figure has
 * payroll::RecalcMonthPay work the derived ones out again. loaded_ ties the steps together: it is
 * set once a month row has been read and is 0 otherwise, and Recalc, CheckDays, showBalance and
 * Save refuse to work without it. Saving reads the row back, so the boxes end with what the
 * database holds. Stepping and the salary slip go by the id box instead.
 */
#include "accounts/frmSalaryAdj.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounts/PayrollUi.h"
#include "accounts/Staff.h"
#include "accounts/StaffReports.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/ReportDisplay.h"
#include "core/TextValues.h"
#include "core/Rights.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "shell/TitleBand.h"
#include "platform/ui/BusyPointer.h"

using payrollui::isEnter;
using payrollui::showError;

namespace {

QPointer<frmSalaryAdj> g_window;

// A box's number value, signed: a loaded previous balance, grand total or
// balance may be below zero, and the recompute must keep its sign.
double value(const QLineEdit* box) { return BoxFigure(box); }

}  // namespace

frmSalaryAdj* frmSalaryAdj::current() { return g_window; }

frmSalaryAdj::frmSalaryAdj(QWidget* parent) : QWidget(parent) {
  g_window = this;
  setObjectName("frmSalaryAdj");
  setWindowTitle("Salary Adjustment");
  build();
  ClearAll();
  // Rights are asked once, at opening: saving needs SV, while the slip and the two step buttons
  // need Rpt.
  Command1->setEnabled(HasRight(SectEmployee.SV));
  for (QWidget* b : std::initializer_list<QWidget*>{Command2, Command5, Command6})
    b->setEnabled(HasRight(SectEmployee.Rpt));
}

void frmSalaryAdj::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  band_ = new TitleBand("Salary Adjustment", this);
  outer->addWidget(band_);
  auto* body = new QHBoxLayout;
  body->setContentsMargins(12, 8, 12, 8);
  outer->addLayout(body, 1);

  auto* form = new QGridLayout;
  form->setHorizontalSpacing(10);
  // One column here is two of the grid, caption then box: col 1 puts its caption in grid column 2
  // and its box in 3.
  const auto box = [&](const char* name, const char* caption, int row, int col) {
    auto* t = named::lineEdit(this, name);
    // Names as wide as they need; amounts wide enough for their figures.
    t->setMinimumWidth(col == 0 && row <= 3 ? 240 : 120);
    t->setMaximumWidth(col == 0 && row <= 3 ? 320 : 160);
    form->addWidget(new QLabel(caption, this), row, col * 2);
    form->addWidget(t, row, col * 2 + 1);
    return t;
  };
  Text1 = box("Text1", "Month", 0, 0);
  Text2 = box("Text2", "Employee ID:", 1, 0);
  Text3 = box("Text3", "Name:", 2, 0);
  Text21 = box("Text21", "Designation:", 3, 0);
  Text19 = box("Text19", "Basic Pay Scale:", 0, 1);
  Text20 = box("Text20", "Contact #", 1, 1);
  Text14 = box("Text14", "Gross Basic Pay:", 4, 0);
  Text4 = box("Text4", "Days:", 5, 0);
  Text5 = box("Text5", "Basic Pay:", 6, 0);
  Text6 = box("Text6", "Previous Credit:", 7, 0);
  Text7 = box("Text7", "Other Credit:", 8, 0);
  Text8 = box("Text8", "Deduction in Advance:", 4, 1);
  Text9 = box("Text9", "Deduction in Over Payment:", 5, 1);
  Text10 = box("Text10", "Security Deposite:", 6, 1);
  Text11 = box("Text11", "Other Deductions:", 7, 1);
  Text12 = box("Text12", "Total:", 9, 0);
  Text15 = box("Text15", "Previous Balance:", 9, 1);
  Text16 = box("Text16", "Grand Total:", 10, 0);
  Text17 = box("Text17", "Paid:", 10, 1);
  Text18 = box("Text18", "Balance:", 11, 1);
  form->setRowStretch(12, 1);
  form->setColumnStretch(4, 1);
  for (QLineEdit* t : {Text1, Text3, Text21, Text19, Text20, Text14, Text12, Text15, Text16, Text18})
    t->setReadOnly(true);
  for (QLineEdit* t : {Text14, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12, Text15, Text16, Text17,
                       Text18})
    t->setAlignment(Qt::AlignRight);

  auto* steps = new QHBoxLayout;
  Command5 = named::widget<QToolButton>(this, "Command5");
  Command5->setArrowType(Qt::LeftArrow);
  Command5->setToolTip("Previous");
  Command6 = named::widget<QToolButton>(this, "Command6");
  Command6->setArrowType(Qt::RightArrow);
  Command6->setToolTip("Next");
  steps->addWidget(Command5);
  steps->addWidget(Command6);
  steps->addStretch(1);
  form->addLayout(steps, 2, 3);

  auto* left = new QVBoxLayout;
  left->addLayout(form);
  MSS = named::widget<FlexGrid>(this, "MSS");
  MSS->setMinimumHeight(180);
  MSS->hide();
  left->addWidget(MSS);
  body->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  Pic1 = named::label(this, "Pic1", QString());
  Pic1->setFixedSize(160, 190);
  Pic1->setFrameShape(QFrame::Box);
  Pic1->setAlignment(Qt::AlignCenter);
  Pic1->setScaledContents(true);
  right->addWidget(Pic1);
  right->addStretch(1);
  body->addLayout(right);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(12, 0, 12, 10);
  Command1 = named::button(this, "Command1", "Save");
  Command2 = named::button(this, "Command2", "Salary Slip");
  Command3 = named::button(this, "Command3", "Clear");
  Command4 = named::button(this, "Command4", "Close");
  bar->addStretch(1);
  for (QPushButton* b : {Command1, Command2, Command3, Command4}) bar->addWidget(b);
  outer->addLayout(bar);

  AttachNumberBox(Text4, NumberBox::WholeQuantity);
  for (QLineEdit* t : {Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text17})
    AttachNumberBox(t, NumberBox::WholeAmount);
  for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text14, Text4, Text5, Text6, Text7, Text8, Text9, Text10,
                                                    Text11, Text17, MSS})
    w->installEventFilter(this);

  connect(Text17, &QLineEdit::textChanged, this, &frmSalaryAdj::showBalance);
  connect(Command1, &QPushButton::clicked, this, [this] { Save(); });
  connect(Command2, &QPushButton::clicked, this, &frmSalaryAdj::SalarySlip);
  connect(Command3, &QPushButton::clicked, this, [this] {
    ClearAll();
    Text2->setFocus();
  });
  connect(Command4, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  connect(Command5, &QToolButton::clicked, this, [this] { Step(-1); });
  connect(Command6, &QToolButton::clicked, this, [this] { Step(+1); });
}

// Handles the grid first, then the boxes. Enter in the id box starts the search, in the other
// watched boxes it acts as Tab except in Text17, and leaving an input of the calculation triggers
// it.
bool frmSalaryAdj::eventFilter(QObject* watched, QEvent* event) {
  if (watched == MSS) {
    if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      if (isEnter(k) || k->key() == Qt::Key_Escape) {
        pickFromGrid(k->key() == Qt::Key_Escape);
        return true;
      }
    } else if (event->type() == QEvent::FocusOut && MSS->isVisible() && !closingGrid_) {
      // hide() in pickFromGrid takes the focus from the grid and brings another FocusOut;
      // closingGrid_ keeps that one from picking a second time.
      pickFromGrid(true);
    }
    return QWidget::eventFilter(watched, event);
  }
  if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
    if (watched == Text2) {
      FindEmployee();
      return true;
    }
    if (watched == Text17) return true;  // the paid box keeps the focus
    ShellSendKeys("{TAB}");
    return true;
  }
  if (event->type() == QEvent::FocusOut) {
    if (watched == Text4) CheckDays();
    for (QLineEdit* t : {Text6, Text7, Text8, Text9, Text10, Text11})
      if (watched == t) Recalc();
  }
  // The selection waits for the event loop, since the mouse press that gave the focus would
  // otherwise set the cursor and drop it.
  if (event->type() == QEvent::FocusIn && watched == Text17) QTimer::singleShot(0, Text17, &QLineEdit::selectAll);
  return QWidget::eventFilter(watched, event);
}

void frmSalaryAdj::clearBoxes() {
  // Text18 has to come after Text17: clearing a filled Text17 runs showBalance while loaded_ still
  // names the old employee, which writes a figure into Text18, and the later clear removes it.
  for (QLineEdit* t : {Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12, Text14, Text15, Text16,
                       Text17, Text18, Text19, Text20, Text21})
    t->clear();
  Pic1->setPixmap(QPixmap());
  loaded_ = 0;
}

void frmSalaryAdj::ClearAll() {
  clearBoxes();
  try {
    Text1->setText(payroll::FirstOpenMonth().key);
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

void frmSalaryAdj::FindEmployee() {
  const QString text = Text2->text().trimmed();
  std::vector<qint64> found;
  try {
    // Two rows are enough to tell none, one and several apart, so no more are fetched.
    QSqlQuery r = db::exec(
        Query("SELECT EID FROM MonthSalary WHERE Mont = ? AND (EID = ? OR Name LIKE ? ESCAPE '!') LIMIT 2",
              {Text1->text().trimmed(), CodeOf(text), LikeContaining(text)}));
    while (r.next()) found.push_back(r.value(0).toLongLong());
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  if (found.size() == 1) {
    LoadMonthSalary(found.front());
    return;
  }
  if (found.empty()) return;
  // Resets loaded_, so nothing can be saved while the choice is open.
  ClearAll();
  // The grid lists active employees from Emp, not month rows, so a name picked here may have no
  // salary this month; LoadMonthSalary then shows the person and leaves loaded_ at 0.
  FillGrid(Query("SELECT EID, Name, Desg, BPS FROM Emp WHERE Act = 1 AND Name LIKE ? ESCAPE '!' ORDER BY Name",
                 {LikeContaining(text)}),
           MSS);
  int c = 0;
  // Width 0 hides column 0; the id therefore stands in column 1, where pickFromGrid reads it.
  for (int twips : {0, 800, 4000, 2000, 1200}) MSS->setColWidth(c++, twips);
  MSS->show();
  MSS->setFocus();
  if (MSS->rows() > 1) MSS->setCell(1, 1);
}

// Loads the employee of the current row, or of the first data row when the current one is a
// heading. clearGrid decides just whether the cells are emptied; the row is taken either way.
void frmSalaryAdj::pickFromGrid(bool clearGrid) {
  closingGrid_ = true;
  const int row = MSS->row() >= MSS->fixedRows() ? MSS->row() : MSS->fixedRows();
  const QString id = row < MSS->rows() ? MSS->textMatrix(row, 1).trimmed() : QString();
  if (!id.isEmpty()) {
    // Set here because LoadMonthSalary writes the id box only after finding a month row.
    Text2->setText(id);
    LoadMonthSalary(id.toLongLong());
  }
  if (clearGrid) MSS->clearCells();
  MSS->hide();
  Text2->setFocus();
  closingGrid_ = false;
}

// Reads the employee, then his newest row of the month, and stops at the first that is missing.
// Starting from cleared boxes and loaded_ 0, an early return or an error leaves the window in a
// state Save refuses.
void frmSalaryAdj::LoadMonthSalary(qint64 eid) {
  clearBoxes();
  try {
    QSqlQuery e = db::exec(Query("SELECT Name, Desg, BPS, PhNo FROM Emp WHERE Act = 1 AND EID = ?", {eid}));
    if (!e.next()) return;
    Text3->setText(ValText(e.value(0)));
    Text21->setText(ValText(e.value(1)));
    Text19->setText(ValText(e.value(2)).trimmed().isEmpty() ? QStringLiteral("0") : ValText(e.value(2)));
    Text20->setText(ValText(e.value(3)));
    staff::LoadEmpPicture(eid, Pic1);
    QSqlQuery m = db::exec(
        Query("SELECT Dys, Pay, GPay, PrevC, Pother, DAdv, DOP, DSec, Dother, Total, PrevT, Paid, Bal FROM MonthSalary "
              "WHERE EID = ? AND Mont = ? ORDER BY SNO DESC LIMIT 1",
              {eid, Text1->text().trimmed()}));
    if (!m.next()) return;
    Text2->setText(QString::number(eid));
    // In the order of the first eleven columns selected, Dys to PrevT; a change of one list needs
    // the same change in the other.
    QLineEdit* const shown[] = {Text4, Text5, Text14, Text6, Text7, Text8, Text9, Text10, Text11, Text12, Text15};
    int c = 0;
    for (QLineEdit* t : shown) t->setText(WholeUnits(ValNum(m.value(c++))));
    // The grand total is not read but added up from Total and PrevT: 12000 and -500 show 11500.
    Text16->setText(WholeUnits(ValNum(m.value(9)) + ValNum(m.value(10))));
    Text17->setText(WholeUnits(ValNum(m.value(11))));
    Text18->setText(WholeUnits(ValNum(m.value(12))));
    // Set last: filling Text17 fires showBalance, which with loaded_ still 0 returns and leaves
    // the stored Bal to be shown.
    loaded_ = eid;
  } catch (const db::Error& err) {
    showError(err.message());
  }
}

// Passes on the entered and stored figures alone. Pay, total, grand total and balance are results
// of RecalcMonthPay and are left out.
payroll::MonthPay frmSalaryAdj::boxes() const {
  payroll::MonthPay m;
  m.gpay = value(Text14);
  m.days = value(Text4);
  m.prevC = value(Text6);
  m.pother = value(Text7);
  m.dadv = value(Text8);
  m.dop = value(Text9);
  m.dsec = value(Text10);
  m.dother = value(Text11);
  m.prevT = value(Text15);
  m.paid = value(Text17);
  return m;
}

void frmSalaryAdj::Recalc() {
  if (!loaded_) return;
  const payroll::MonthPay m = payroll::RecalcMonthPay(boxes());
  Text5->setText(WholeUnits(m.pay));
  Text12->setText(WholeUnits(m.total));
  Text16->setText(WholeUnits(m.grand));
  Text18->setText(WholeUnits(m.bal));
}

// 31 itself passes; 32 is answered with the message and becomes 31. The recalculation follows in
// both cases, as this is also the ordinary path on leaving the box.
void frmSalaryAdj::CheckDays() {
  if (!loaded_) return;
  if (value(Text4) > 31) {
    showError("Days more than 31 can not be enter. Please adjust in Previous Credit Section.", "Days");
    Text4->setText("31");
  }
  Recalc();
}

// Works from the grand total on display: 11500 with 10000 paid shows 1500, with 12000 paid -500.
void frmSalaryAdj::showBalance() {
  if (!loaded_) return;
  Text18->setText(WholeUnits(value(Text16) - value(Text17)));
}

bool frmSalaryAdj::Save() {
  if (!loaded_) {
    ui::MsgBox("Salary is not generated for this month.", ui::OkOnly | ui::Exclamation, "Save");
    return false;
  }
  const qint64 eid = loaded_;
  // The first box TakeBoxNumber refuses ends the save before anything is written.
  for (QLineEdit* t : {Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text17})
    if (!TakeBoxNumber(t)) return false;
  // Must run before the figures are collected, because capping the days also changes the pay in
  // Text5.
  if (value(Text4) > 31) CheckDays();
  payroll::MonthEntry e;
  e.pay = value(Text5);
  e.days = value(Text4);
  e.prevC = value(Text6);
  e.pother = value(Text7);
  e.dadv = value(Text8);
  e.dop = value(Text9);
  e.dsec = value(Text10);
  e.dother = value(Text11);
  e.paid = value(Text17);
  try {
    if (!payroll::SaveMonthPay(eid, Text1->text(), e)) {
      ui::MsgBox("Salary is not generated for this month.", ui::OkOnly | ui::Exclamation, "Save");
      return false;
    }
  } catch (const db::Error& err) {
    showError(err.message());
    return false;
  }
  LoadMonthSalary(eid);
  ui::MsgBox("Salary Editting Saved", ui::OkOnly | ui::Information, "Save");
  return true;
}

// The month's open rows give the end of the range, Emp gives the next person. With open rows up to
// id 9 and id 5 in the box, +1 asks for the lowest active id above 5 and at most 9, so an inactive
// 6 is passed over and 7 loads.
void frmSalaryAdj::Step(int direction) {
  const QString month = Text1->text().trimmed();
  const qint64 id = WholeValue(value(Text2));
  try {
    const QVariant edge =
        direction < 0 ? GetValue("MonthSalary", "MIN(EID)", Query("Mont = ? AND Clos = 0", {month}))
                      : GetValue("MonthSalary", "MAX(EID)", Query("Mont = ? AND Clos = 0", {month}));
    if (edge.isNull() || IsEmptyValue(edge)) return;
    const qint64 m = edge.toLongLong();
    if (direction < 0 ? id <= m : id >= m) return;
    // The nearest active employee on the way, never past the month's range.
    const QVariant to =
        direction < 0 ? GetValue("Emp", "MAX(EID)", Query("Act = 1 AND EID < ? AND EID >= ?", {id, m}))
                      : GetValue("Emp", "MIN(EID)", Query("Act = 1 AND EID > ? AND EID <= ?", {id, m}));
    if (to.isNull() || IsEmptyValue(to)) return;
    // Written before loading, so that stepping moves on even from an employee without a month row.
    Text2->setText(QString::number(to.toLongLong()));
    LoadMonthSalary(to.toLongLong());
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

// The slip is queried by the id in the box and the month shown, so figures edited but not yet
// saved do not appear on it.
void frmSalaryAdj::SalarySlip() {
  // the box names an employee only by a whole number ("3abc" is none)
  const QVariant code = CodeOf(Text2->text());
  const qint64 eid = code.toLongLong();
  try {
    if (!RecExists("Emp", "EID", Query("EID = ?", {code}))) {
      showError("Employee does not exist with ID=" + Text2->text().trimmed(), "Employee");
      return;
    }
    report::Layout r = rptEmpSSlip();
    {
      ui::BusyPointer busy;
      const QImage photo = QImage::fromData(staff::EmpPictureBytes(eid));
      if (!photo.isNull()) r.control("image2").picture = photo;
    }
    const payroll::SlipSums s = payroll::SalarySlipSums(eid);
    r.setCaption("LbPrc", s.prevC);
    r.setCaption("LbPOth", s.pother);
    r.setCaption("LbDAd", s.dadv);
    r.setCaption("LbDOP", s.dop);
    r.setCaption("LbOth", s.dother);
    r.setCaption("LbSec", s.dsec);
    // The layout is moved away here, so its captions and picture have to be set before.
    ShowReport(std::move(r), payroll::SalarySlipQuery(eid, Text1->text()), true, false, false);
  } catch (const db::Error& e) {
    showError(e.message());
  } catch (const report::Error& e) {
    showError(e.message());
  }
}
