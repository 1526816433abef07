/*
 * Edits the monthly salary structure of one employee at a time and prints his pay slip. Choosing a
 * list row sets eid_, fills the basic information and loads the stored amounts and the advances.
 * Each change in an amount box runs SetTotals(), so the totals follow the typing. Save and the pay
 * slip both work on eid_ and not on the current row of the list, so the two may differ after the
 * list is filtered.
 */
#include "accounts/frmEmpSal.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "accounts/NumberedRegister.h"
#include "accounts/Payroll.h"
#include "accounts/PayrollUi.h"
#include "accounts/Staff.h"
#include "accounts/StaffReports.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/ReportDisplay.h"
#include "core/Rights.h"
#include "core/TextValues.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "shell/TitleBand.h"
#include "platform/numbers.h"

using payrollui::isEnter;
using payrollui::showError;

namespace {

// Turns null by itself when the window is destroyed, so current() never returns a dangling
// pointer.
QPointer<frmEmpSal> g_window;

double value(const QLineEdit* box) { return BoxFigure(box); }

}  // namespace

frmEmpSal* frmEmpSal::current() { return g_window; }

// The order matters: build() creates the widgets, and ClearAll() puts zeros into the boxes in case
// no employee can be chosen. ChooseRow(0) is called directly because RefreshEmpList() blocks the
// signals of the list.
frmEmpSal::frmEmpSal(QWidget* parent) : QWidget(parent) {
  g_window = this;
  setObjectName("frmEmpSal");
  setWindowTitle("Employee Salary Adjustment");
  build();
  ClearAll();
  RefreshEmpList();
  ChooseRow(0);
  Command1->setEnabled(HasRight(SectEmployee.SV));
  Command3->setEnabled(HasRight(SectEmployee.Rpt));
}

void frmEmpSal::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  band_ = new TitleBand("Emloyee Salary", this);
  outer->addWidget(band_);
  auto* body = new QHBoxLayout;
  body->setContentsMargins(12, 8, 12, 8);
  outer->addLayout(body, 1);

  // The list at the left.
  auto* left = new QVBoxLayout;
  auto* search = new QHBoxLayout;
  search->addWidget(new QLabel("Name", this));
  Text8 = named::lineEdit(this, "Text8");
  search->addWidget(Text8, 1);
  Check2 = named::checkBox(this, "Check2", "Show Active only", true);
  search->addWidget(Check2);
  left->addLayout(search);
  DG = named::widget<DataGrid>(this, "DG");
  DG->setMinimumWidth(460);
  left->addWidget(DG, 1);
  body->addLayout(left, 2);

  // The chosen employee under the list, his structure at the right: on a
  // 768-line screen the structure and the advance frame need the whole
  // height beside the list.
  auto* right = new QVBoxLayout;
  auto* basic = new QGroupBox("Basic Information", this);
  auto* bh = new QHBoxLayout(basic);
  auto* bf = new QFormLayout;
  Label2 = named::label(basic, "Label2", QString());
  Label3 = named::label(basic, "Label3", QString());
  Label4 = named::label(basic, "Label4", QString());
  Label5 = named::label(basic, "Label5", QString());
  Label12 = named::label(basic, "Label12", QString());
  bf->addRow("Emp ID:", Label2);
  bf->addRow("Name:", Label3);
  bf->addRow("F. Name:", Label4);
  bf->addRow("Desig:", Label5);
  bf->addRow("Active:", Label12);
  bh->addLayout(bf, 1);
  Pic1 = named::label(basic, "Pic1", QString());
  Pic1->setFixedSize(120, 140);
  Pic1->setFrameShape(QFrame::Box);
  Pic1->setScaledContents(true);
  bh->addWidget(Pic1);
  left->addWidget(basic);

  SST = named::widget<QTabWidget>(this, "SST");
  auto* page = new QWidget(SST);
  SST->addTab(page, "Salary and Allowances");
  auto* grid = new QGridLayout(page);
  // Makes one right-aligned amount box with its row in the form. The number filter and the signals
  // are attached further down, in the loop over the amount boxes.
  const auto amountBox = [&](QGroupBox* frame, QFormLayout* form, const char* name, const char* caption) {
    auto* t = named::lineEdit(frame, name);
    t->setAlignment(Qt::AlignRight);
    t->setMaximumWidth(140);
    form->addRow(caption, t);
    return t;
  };
  // Makes a bold figure that starts at "0" and is only written by code: SetTotals() fills the
  // salary ones and ShowAdvances() those of the advance frame.
  const auto total = [&](QFormLayout* form, QWidget* parent, const char* name, const char* caption) {
    auto* l = named::label(parent, name, "0", 0, true);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    form->addRow(caption, l);
    return l;
  };
  auto* pays = new QGroupBox("Salary", page);
  auto* pf = new QFormLayout(pays);
  Text1 = amountBox(pays, pf, "Text1", "Monthly Salary:");
  auto* adjust = new QGroupBox("Adjustment", page);
  auto* af = new QFormLayout(adjust);
  Text5 = amountBox(adjust, af, "Text5", "Previous Credet:");
  Text6 = amountBox(adjust, af, "Text6", "Other");
  Label9 = total(af, adjust, "Label9", "Monthly Total :");
  auto* deduct = new QGroupBox("Deductions", page);
  auto* df = new QFormLayout(deduct);
  Text2 = amountBox(deduct, df, "Text2", "Deduction in Advance:");
  Text3 = amountBox(deduct, df, "Text3", "Over Payment Adjustment:");
  Text4 = amountBox(deduct, df, "Text4", "Others:");
  Text7 = amountBox(deduct, df, "Text7", "Security:");
  Label11 = total(df, deduct, "Label11", "Deductions  Total :");
  auto* summary = new QGroupBox("Summary", page);
  auto* sf = new QFormLayout(summary);
  Label22 = total(sf, summary, "Label22", "Pay and Allowances");
  Label23 = total(sf, summary, "Label23", "Deductions:");
  Label24 = total(sf, summary, "Label24", "Net Payable:");
  auto* advance = new QGroupBox("Advance Details", page);
  auto* av = new QVBoxLayout(advance);
  auto* avf = new QFormLayout;
  Label14 = total(avf, advance, "Label14", "Advance Taken:");
  Label16 = total(avf, advance, "Label16", "Recovery:");
  Label13 = total(avf, advance, "Label13", "Total Balance:");
  av->addLayout(avf);
  MSG = named::widget<FlexGrid>(advance, "MSG");
  MSG->setMinimumHeight(140);
  av->addWidget(MSG, 1);
  grid->addWidget(pays, 0, 0);
  grid->addWidget(adjust, 1, 0);
  grid->addWidget(deduct, 0, 1, 2, 1);
  grid->addWidget(summary, 2, 0);
  grid->addWidget(advance, 2, 1);
  grid->setRowStretch(2, 1);
  right->addWidget(SST, 1);
  body->addLayout(right, 3);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(12, 0, 12, 10);
  Command1 = named::button(this, "Command1", "Save");
  Command2 = named::button(this, "Command2", "Clear");
  Command3 = named::button(this, "Command3", "Print Pay Slip");
  Command4 = named::button(this, "Command4", "Close");
  bar->addStretch(1);
  for (QPushButton* b : {Command1, Command2, Command3, Command4}) bar->addWidget(b);
  outer->addLayout(bar);

  // An amount box missing from this loop would take other characters than numbers and leave the
  // totals behind. A new amount also has to be added to SetTotals(), Save(), ClearAll() and
  // LoadSalaryStructure().
  for (QLineEdit* t : {Text1, Text5, Text6, Text2, Text3, Text4, Text7}) {
    AttachNumberBox(t, NumberBox::WholeAmount);
    t->installEventFilter(this);
    connect(t, &QLineEdit::textChanged, this, &frmEmpSal::SetTotals);
  }
  connect(Text8, &QLineEdit::textChanged, this, &frmEmpSal::RefreshEmpList);
  connect(Check2, &QCheckBox::clicked, this, &frmEmpSal::RefreshEmpList);
  // Moving between the cells of one row does not reload, which would throw away amounts typed but
  // not saved.
  connect(DG, &DataGrid::currentCellChanged, this, [this](int row, int, int previousRow, int) {
    if (row >= 0 && row != previousRow) ChooseRow(row);
  });
  connect(Command1, &QPushButton::clicked, this, [this] { Save(); });
  connect(Command2, &QPushButton::clicked, this, &frmEmpSal::ClearAll);
  connect(Command3, &QPushButton::clicked, this, &frmEmpSal::PrintPaySlip);
  connect(Command4, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
}

// Serves the amount boxes only. Enter is swallowed and sent on as Tab, so the amounts can be typed
// one after another.
bool frmEmpSal::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
    ShellSendKeys("{TAB}");
    return true;
  }
  // The selection waits for the next turn of the event loop, because the mouse press that gives
  // the focus would otherwise place the cursor afterwards and undo it. With the text selected,
  // typing replaces the old amount.
  if (event->type() == QEvent::FocusIn)
    if (auto* t = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, t, &QLineEdit::selectAll);
  return QWidget::eventFilter(watched, event);
}

// Fills the list and leaves the employee on the right as he is. After a failed read the message is
// shown and the widths are not set.
void frmEmpSal::RefreshEmpList() {
  // The column order is relied on elsewhere: ChooseRow() takes the id from column 0, and the
  // widths below go by position. "WHERE 1 = 1" lets each condition be added with AND, whether or
  // not another came before it.
  Query q = Query::trusted("SELECT EID, Name, FName, Desg, BPS, " + accounts::ListDateText("DOB") +
                           " AS DOB, Phno, Act, Address FROM Emp WHERE 1 = 1");
  if (Check2->isChecked()) q.append(" AND Act <> 0");
  const QString s = Text8->text().trimmed();
  // The typed text is passed as a bound value and not joined into the SQL. With "Al" and the
  // active mark set, the conditions read: Act <> 0 AND Name LIKE ? ESCAPE '!'.
  if (!s.isEmpty()) q.append(" AND Name LIKE ? ESCAPE '!'", {LikeBeginning(s)});
  q.append(" ORDER BY EID");
  // Binding may change the current row. Without the blocker, each letter typed in the search could
  // load another employee over the amounts being edited. It ends with the method.
  const QSignalBlocker quiet(DG);
  try {
    DG->bind(QString(), "EID", q);
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  int c = 0;
  for (int twips : {500, 2500, 2500, 1500, 500, 1500, 1500, 500, 3500}) DG->setColWidth(c++, twips);
}

// Shows the employee of a list row with his structure, advances and picture. Users without the
// right to save get nothing loaded, and a row outside the list is ignored, which covers the call
// from the constructor on an empty list.
void frmEmpSal::ChooseRow(int row) {
  if (!HasRight(SectEmployee.SV) || row < 0 || row >= DG->rows()) return;
  const qint64 eid = DG->text(row, 0).toLongLong();
  try {
    std::optional<staff::Employee> e = staff::ReadEmployee(eid);
    if (!e) return;
    // Set only once the employee is known to exist, so a row whose employee is gone leaves the
    // former one chosen.
    eid_ = eid;
    Label2->setText(QString::number(eid));
    Label3->setText(e->name);
    Label4->setText(e->fatherName);
    Label5->setText(e->designation);
    Label12->setText(e->active ? "Yes" : "No");
    LoadSalaryStructure(eid);
    ShowAdvances(eid);
  } catch (const db::Error& err) {
    showError(err.message());
    return;
  }
  staff::LoadEmpPicture(eid, Pic1);
  SST->setCurrentIndex(0);
}

// The boxes are zeroed first, so an employee without a stored structure shows zeros and not the
// amounts of the one before him. In that case the result is false.
bool frmEmpSal::LoadSalaryStructure(qint64 eid) {
  ClearAll();
  payroll::Structure s;
  if (!payroll::ReadSalaryStructure(eid, &s)) return false;
  Text1->setText(WholeUnits(s.pay));
  Text5->setText(WholeUnits(s.prevC));
  Text6->setText(WholeUnits(s.pother));
  Text2->setText(WholeUnits(s.dadv));
  Text3->setText(WholeUnits(s.dop));
  Text4->setText(WholeUnits(s.dother));
  Text7->setText(WholeUnits(s.dsec));
  // The boxes report only real changes of text, so this call settles the totals whichever of them
  // changed.
  SetTotals();
  return true;
}

// The advances are shown for information; nothing here is stored by Save().
void frmEmpSal::ShowAdvances(qint64 eid) {
  // The balance is the Bal of the last Advance row by SNO and is not worked out from the two sums
  // below. Credit rows count as advance taken, Debit rows as recovery.
  const double balance = GetLastValue("Advance", "Bal", Query("EID = ?", {eid}), "SNO");
  Label13->setText(FixedFigure(balance, 2));
  Label14->setText(SumQry(Query("SELECT Credit FROM Advance WHERE EID = ?", {eid})));
  Label16->setText(SumQry(Query("SELECT Debit FROM Advance WHERE EID = ?", {eid})));
  FillGrid(staff::AdvanceRowsQuery(eid), MSG);
  int c = 0;
  // The width 0 hides the first column.
  for (int twips : {0, 500, 1000, 1000, 1000, 1000, 1000, 1000}) MSG->setColWidth(c++, twips);
}

// The first three boxes are added and the other four deducted. For example 20000 + 500 + 1500
// gives 22000, the deductions 2000 + 0 + 100 + 400 give 2500, and the net is 19500. The net has no
// lower limit and goes below zero when the deductions are larger.
void frmEmpSal::SetTotals() {
  const double monthly = value(Text1) + value(Text5) + value(Text6);
  const double deductions = value(Text2) + value(Text3) + value(Text4) + value(Text7);
  Label9->setText(WholeUnits(monthly));
  Label11->setText(WholeUnits(deductions));
  Label22->setText(WholeUnits(monthly));
  Label23->setText(WholeUnits(deductions));
  Label24->setText(WholeUnits(monthly - deductions));
}

// Writes the seven amounts for eid_; the totals are not stored, as they follow from the amounts.
// Returns true only after the structure has been written.
bool frmEmpSal::Save() {
  if (!eid_) {
    ui::MsgBox("Enter Employee ID Please", ui::OkOnly | ui::Critical, "Null Value");
    return false;
  }
  // All boxes are checked before the first one is read, so one refused amount stops the save with
  // nothing written.
  for (QLineEdit* t : {Text1, Text5, Text6, Text2, Text3, Text4, Text7})
    if (!TakeBoxNumber(t)) return false;
  payroll::Structure s;
  s.pay = value(Text1);
  s.prevC = value(Text5);
  s.pother = value(Text6);
  s.dadv = value(Text2);
  s.dop = value(Text3);
  s.dother = value(Text4);
  s.dsec = value(Text7);
  try {
    payroll::SaveSalaryStructure(eid_, s);
  } catch (const db::Error& e) {
    showError(e.message());
    return false;
  }
  ui::MsgBox("Salary Information Saved", ui::OkOnly | ui::Information, "Save");
  return true;
}

// Zeroes the amounts but keeps eid_ and the employee shown. A Save after "Clear" therefore stores
// zeros for him.
void frmEmpSal::ClearAll() {
  for (QLineEdit* t : {Text1, Text2, Text3, Text4, Text5, Text6, Text7}) t->setText("0");
}

// Reads the employee and his structure again from the database, so amounts typed but not saved are
// not on the slip.
void frmEmpSal::PrintPaySlip() {
  try {
    const std::optional<staff::Employee> e = staff::ReadEmployee(eid_);
    payroll::Structure s;
    payroll::ReadSalaryStructure(eid_, &s);
    report::Layout r = rptEmpSal();
    // An employee that cannot be found gives empty captions, as does an appointment date that is
    // not valid.
    r.setCaption("Label5", e ? e->name : QString());
    r.setCaption("Label6", e ? e->fatherName : QString());
    r.setCaption("Label7", e && e->appointment.isValid() ? QLocale::c().toString(e->appointment, "dd/MM/yyyy")
                                                         : QString());
    r.setCaption("Label8", e ? e->address : QString());
    // Here the security deposit is a deduction like the others.
    r.setCaption("Label17",
                 FixedFigure(s.pay + s.prevC + s.pother - s.dadv - s.dop - s.dother - s.dsec, 2));
    // The layout is moved away here, so captions have to be set before this line. Errors of the
    // database and of the report are caught separately but shown in the same way.
    ShowReport(std::move(r), staff::PaySlipQuery(eid_), true, false, false);
  } catch (const db::Error& err) {
    showError(err.message());
  } catch (const report::Error& err) {
    showError(err.message());
  }
}
