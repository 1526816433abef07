/*
 * Lets the user enter expenses, search and report on them, and keep the heads they are booked
 * under, on three tabs. The entry boxes hold either a new expense under a proposed number or a
 * stored one loaded by EditRow, and proposed_ tells SaveExpense which of the two it gets. ClearAll
 * starts a new expense, and a successful Save or Delete refills the list through GRD. The search
 * tab turns its boxes into one Criteria, from which the list, its total and the report are built.
 * Changing tabs refills the head and user boxes, so heads edited in the grid can be chosen on the
 * other tabs.
 */
#include "accounts/frmExp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounts/Expense.h"
#include "accounts/NumberedRegister.h"
#include "core/ActsInDoubt.h"
#include "core/AppState.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/ReportDisplay.h"
#include "core/Rights.h"
#include "core/TextValues.h"
#include "platform/clock.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"

using namespace expense;

namespace {
// Falls back to null by itself when the window is destroyed, so current() then returns null and
// not a stale pointer.
QPointer<frmExp> g_open;

void showError(const QString& text) { ui::MsgBox(text, ui::OkOnly | ui::Critical, "Error"); }

QDateEdit* datePicker(QWidget* parent, const char* name) {
  auto* d = named::widget<QDateEdit>(parent, name);
  d->setDisplayFormat("dd/MM/yyyy");
  d->setCalendarPopup(true);
  return d;
}

// Goes back by the day of the month less one: on the 17th it adds 1 - 17 = -16 days and lands on
// the 1st, and on the 1st it adds 0.
QDate monthStart() { return Clock::today().addDays(1 - Clock::today().day()); }
}  // namespace

frmExp* frmExp::current() { return g_open.data(); }

// build() must run first, since everything after it uses the widgets it creates. Setting DTS can
// already run GRD through its signal; the explicit GRD() fills the list even when the date did not
// change. FillBoxes() is called here because the tab signal is connected too late to do it while
// the tabs are added.
frmExp::frmExp(QWidget* parent) : QWidget(parent) {
  g_open = this;
  setObjectName("frmExp");
  setWindowTitle("Expenses Details");
  build();
  ClearAll();
  DTS->setDate(monthStart());
  DT1->setDate(monthStart());
  DTP->setDate(Clock::today());
  DT2->setDate(Clock::today());
  GRD();
  FillBoxes();
  // Command8 needs no right of its own, as it only switches to the search tab, where listing and
  // reporting are governed by the report right.
  Command1->setEnabled(HasRight(SectEmployee.SV));
  Command3->setEnabled(HasRight(SectEmployee.Dlt));
  Command6->setEnabled(HasRight(SectEmployee.Rpt));
  Command7->setEnabled(HasRight(SectEmployee.Rpt));
  bindHeads();
}

void frmExp::build() {
  auto* outer = new QVBoxLayout(this);
  auto* section = named::label(this, "LbSec", "Expense Section", 14, true);
  outer->addWidget(section);
  SST = named::widget<QTabWidget>(this, "SST");
  outer->addWidget(SST, 1);

  // ---- "Add Expenses"
  auto* add = new QWidget;
  auto* addLayout = new QHBoxLayout(add);
  auto* form = new QGridLayout;
  Text1 = named::lineEdit(add, "Text1");
  // The number comes from ProposedNumber, a loaded row or SaveExpense, so it cannot be typed.
  Text1->setReadOnly(true);
  DTP = datePicker(add, "DTP");
  Combo3 = named::widget<QComboBox>(add, "Combo3");
  // Editable so that EditRow can show the head stored with an expense even if it is no longer
  // among the items; Save works from the text and not from the chosen index.
  Combo3->setEditable(true);
  Text4 = named::widget<QPlainTextEdit>(add, "Text4");
  Text4->setTabChangesFocus(true);
  Text4->setMaximumHeight(90);
  Text5 = named::lineEdit(add, "Text5");
  AttachNumberBox(Text5, NumberBox::WholeAmount);
  Command1 = named::button(add, "Command1", "&Save");
  Command2 = named::button(add, "Command2", "&Clear");
  Command5 = named::button(add, "Command5", "&Edit");
  Command3 = named::button(add, "Command3", "&Delete");
  Command8 = named::button(add, "Command8", "&Print");
  accounts::AddEntryRows(form,
                         {{"SNO.", Text1}, {"Date:", DTP}, {"Exp. Head:", Combo3}, {"Details:", Text4}, {"Amount:", Text5}},
                         {Command1, Command2, Command5, Command3, Command8});
  addLayout->addLayout(form, 2);
  auto* list = new QVBoxLayout;
  auto* from = new QHBoxLayout;
  from->addWidget(new QLabel("From Date:", add));
  DTS = datePicker(add, "DTS");
  from->addWidget(DTS);
  from->addStretch(1);
  list->addLayout(from);
  AsGrd = named::widget<FlexGrid>(add, "AsGrd");
  list->addWidget(AsGrd, 1);
  auto* foot = new QHBoxLayout;
  foot->addWidget(new QLabel("Double Click the Entry to edit or Delete.", add));
  foot->addStretch(1);
  Label3 = named::label(add, "Label3", "0.00", 11, true);
  foot->addWidget(Label3);
  list->addLayout(foot);
  addLayout->addLayout(list, 3);
  SST->addTab(add, "Add Expenses");

  // ---- "Search and Report"
  auto* search = new QWidget;
  auto* searchLayout = new QVBoxLayout(search);
  auto* criteria = named::widget<QGroupBox>(search, "Frame1");
  criteria->setTitle("Criteria");
  auto* cg = new QGridLayout(criteria);
  Check1 = named::checkBox(criteria, "Check1", "Date");
  DT1 = datePicker(criteria, "DT1");
  DT2 = datePicker(criteria, "DT2");
  Check2 = named::checkBox(criteria, "Check2", "Head");
  Combo1 = named::widget<QComboBox>(criteria, "Combo1");
  Check3 = named::checkBox(criteria, "Check3", "User");
  Combo2 = named::widget<QComboBox>(criteria, "Combo2");
  auto* fromLabel = new QLabel("From:", criteria);
  auto* toLabel = new QLabel("To:", criteria);
  cg->addWidget(Check1, 0, 0);
  cg->addWidget(fromLabel, 0, 1);
  cg->addWidget(DT1, 0, 2);
  cg->addWidget(toLabel, 0, 3);
  cg->addWidget(DT2, 0, 4);
  cg->addWidget(Check2, 1, 0);
  cg->addWidget(Combo1, 1, 1, 1, 4);
  cg->addWidget(Check3, 2, 0);
  cg->addWidget(Combo2, 2, 1, 1, 4);
  Command6 = named::button(criteria, "Command6", "Show &List");
  Command7 = named::button(criteria, "Command7", "Report");
  cg->addWidget(Command6, 0, 5);
  cg->addWidget(Command7, 1, 5);
  searchLayout->addWidget(criteria);
  MSS = named::widget<FlexGrid>(search, "MSS");
  searchLayout->addWidget(MSS, 1);
  Label4 = named::label(search, "Label4", "0.00", 11, true);
  Label4->setAlignment(Qt::AlignRight);
  searchLayout->addWidget(Label4);
  SST->addTab(search, "Search and Report");
  // Couples criteria controls to their check box. They are disabled at once because the box starts
  // unticked and toggled fires only on a change. The inner lambda keeps its own copy of the list,
  // since the parameter is gone by the time the signal arrives.
  const auto enable = [](QCheckBox* box, const QList<QWidget*>& controls) {
    for (QWidget* w : controls) w->setEnabled(false);
    QObject::connect(box, &QCheckBox::toggled, box, [controls](bool on) {
      for (QWidget* w : controls) w->setEnabled(on);
    });
  };
  enable(Check1, {DT1, DT2, fromLabel, toLabel});
  enable(Check2, {Combo1});
  enable(Check3, {Combo2});

  // ---- "Expense Head"
  auto* heads = new QWidget;
  auto* headLayout = new QVBoxLayout(heads);
  DGEx = named::widget<DataGrid>(heads, "DGEx");
  AttachNumberCells(DGEx, {});
  headLayout->addWidget(DGEx);
  SST->addTab(heads, "Expense Head");

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  Command4 = named::button(this, "Command4", "Close");
  bottom->addWidget(Command4);
  outer->addLayout(bottom);
  EnterAsTab(this);

  // The signals are connected after the tabs are added: the first tab added becomes the current
  // one and emits currentChanged, which would otherwise run FillBoxes in the middle of building.
  connect(Command1, &QPushButton::clicked, this, &frmExp::Save);
  connect(Command2, &QPushButton::clicked, this, &frmExp::ClearAll);
  connect(Command5, &QPushButton::clicked, this, &frmExp::EditRow);
  connect(Command3, &QPushButton::clicked, this, &frmExp::Delete);
  connect(Command8, &QPushButton::clicked, this, [this] { SST->setCurrentIndex(1); });
  connect(Command6, &QPushButton::clicked, this, &frmExp::ShowList);
  connect(Command7, &QPushButton::clicked, this, &frmExp::Report);
  connect(Command4, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  connect(DTS, &QDateEdit::dateChanged, this, &frmExp::GRD);
  connect(AsGrd, &QAbstractItemView::doubleClicked, this, &frmExp::EditRow);
  connect(SST, &QTabWidget::currentChanged, this, &frmExp::FillBoxes);
}

// Heads are added and renamed in the grid; a code changes, and a head goes,
// only while no expense names it, so no expense is left under a lost head.
void frmExp::bindHeads() {
  // The order of the query's columns matters below: column 0 is the code EHead, column 1 the name
  // HName.
  DGEx->bind("ExpHead", "EHead", Query("SELECT EHead, HName FROM ExpHead ORDER BY EHead"));
  DGEx->setColWidth(0, 800);
  DGEx->setColWidth(1, 3500);
  const bool canSave = HasRight(SectEmployee.SV);
  // Without the save right the list of editable columns is empty, so neither code nor name can be
  // changed.
  DGEx->setEditableColumns(canSave ? QList<int>{0, 1} : QList<int>{});
  DGEx->setAllowAddNew(canSave);
  DGEx->setAllowDelete(HasRight(SectEmployee.Dlt));
  // Answers true only when the lookup succeeded and found no expense under the head. A database
  // error also answers false, so a change whose check could not be made is refused.
  const auto free = [this](int row) {
    try {
      if (!HeadInUse(DGEx->key(row).toLongLong())) return true;
      ui::MsgBox("Expenses are entered under this head.", ui::OkOnly | ui::Critical, "Exp");
    } catch (const db::Error& e) {
      showError(e.message());
    }
    return false;
  };
  DGEx->beforeDelete = free;
  // Only the code column needs the lookup. Renaming head 12 in column 1 passes at once, while
  // changing its code in column 0 first asks whether 12 is in use.
  DGEx->beforeWrite = [free](int row, int col, const QString&) { return col != 0 || free(row); };
}

// The three fills share one try, so a failure in one leaves those after it as they were. Combo3 is
// emptied in either case, which means a head already picked for an entry must be picked again
// after a change of tab.
void frmExp::FillBoxes() {
  try {
    FillCombo(Query("SELECT EHead, HName FROM ExpHead ORDER BY EHead"), Combo3, true, false);
    FillCombo(Query("SELECT DISTINCT EHead, HName FROM ExpHead ORDER BY EHead"), Combo1, true, false);
    FillCombo(Query("SELECT DISTINCT UID FROM Exp ORDER BY UID"), Combo2, false, false);
  } catch (const db::Error& e) {
    showError(e.message());
  }
  // Both the selection and the text are reset, because an editable box can hold text that belongs
  // to no item, and Save reads the text.
  Combo3->setCurrentIndex(-1);
  Combo3->setEditText(QString());
}

// Makes the boxes stand for a new expense. DTP is left alone, so the date of the last entry
// carries over to the next one.
void frmExp::ClearAll() {
  Text5->clear();
  Text4->clear();
  Combo3->setCurrentIndex(-1);
  Combo3->setEditText(QString());
  proposed_ = true;
  // With the old key kept, the next expense could be taken for the one sent before it.
  key_.clear();
  try {
    Text1->setText(QString::number(ProposedNumber()));
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

// The list and its total both start from the date in DTS. The total comes from a query of its own
// and not from adding up grid cells, so it does not depend on how the amounts are displayed.
void frmExp::GRD() {
  FillGrid(ExpenseList(DTS->date()), AsGrd);
  accounts::ShowDates(AsGrd, 2, "dd-MM-yy");
  try {
    Label3->setText(SumQry(ExpenseListSum(DTS->date())));
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

void frmExp::EditRow() {
  // With only heading rows there is nothing to load.
  if (AsGrd->rows() <= AsGrd->fixedRows()) return;
  // The current row may be a heading row; it is then raised to the first data row. With one fixed
  // row, 0 becomes 1 and 4 stays 4.
  const int row = std::max(AsGrd->row(), AsGrd->fixedRows());
  const qint64 sno = AsGrd->textMatrix(row, 1).toLongLong();
  try {
    // The grid supplies only the number, and the values are read from the table again. If the
    // expense has been deleted meanwhile, no row comes back and the boxes stay as they are.
    QSqlQuery q = db::exec(Query("SELECT Dat, EHead, HName, Details, Amount FROM Exp WHERE SNO = ?", {sno}));
    if (!q.next()) return;
    Text1->setText(QString::number(sno));
    DTP->setDate(q.value(0).toDate());
    // Builds the code and name as one text, such as "12    Rent", which Save takes apart again
    // with HeadOfItem.
    Combo3->setEditText(q.value(1).toString() + "    " + q.value(2).toString());
    Text4->setPlainText(q.value(3).toString());
    // Fifteen digits keep large amounts in plain form: 1234567 stays "1234567", where the default
    // of six digits would give "1.23457e+06".
    Text5->setText(QString::number(ValNum(q.value(4)), 'g', 15));
    // From here on Save sends the number as that of a stored expense and not as a proposal.
    proposed_ = false;
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

// Checks head, details and amount in that order and stops at the first that fails, before anything
// is written. After a success the boxes stay filled with proposed_ false, so pressing Save again
// sends the same expense as a stored one.
void frmExp::Save() {
  const auto refuse = [](const QString& text, QWidget* focus) {
    ui::MsgBox(text, ui::OkOnly | ui::Critical, "Exp");
    focus->setFocus();
  };
  const Head head = HeadOfItem(Combo3->currentText());
  if (!head.ok) {
    // Opens the head grid, where a head can be added if the wanted one does not exist.
    SST->setCurrentIndex(2);
    return refuse("Enter expense head Please", Combo3);
  }
  if (Text4->toPlainText().trimmed().isEmpty()) return refuse("Enter Details Please", Text4);
  if (Text5->text().trimmed().isEmpty()) return refuse("Enter Amount Please", Text5);
  // An empty box was refused above, so no value here means the text was not accepted as a number.
  const std::optional<double> amount = TakeBoxNumber(Text5);
  if (!amount) return;
  Row row;
  row.sno = BoxCode(Text1->text()).value_or(0);
  row.proposed = proposed_;
  row.key = indoubt::EntryKey(key_);
  row.date = DTP->date();
  row.head = head;
  row.details = Text4->toPlainText();
  row.amount = *amount;
  row.uid = App().CurUID;
  try {
    // The number returned by SaveExpense replaces the one shown. proposed_ and key_ change only
    // after it has returned; if it throws, both keep their state and the next press goes out as
    // the same entry.
    Text1->setText(QString::number(SaveExpense(row)));
    proposed_ = false;
    key_.clear();
  } catch (const db::Error& e) {
    return showError(e.message());
  }
  GRD();
  // The stored expense is still in the boxes, so the focus moves to Clear, which starts the next
  // one.
  Command2->setFocus();
}

void frmExp::Delete() {
  const qint64 sno = BoxCode(Text1->text()).value_or(0);
  try {
    // A number that is only proposed has no row in Exp yet, so Delete ends here without asking.
    if (!RecExists("Exp", "SNO", {"SNO = ?", {sno}})) return;
    if (ui::MsgBox("Are you sure to delete this record?", ui::YesNo | ui::Question | ui::DefaultButton2, "Exp") !=
        ui::Yes)
      return;
    DeleteExpense(sno);
  } catch (const db::Error& e) {
    return showError(e.message());
  }
  ClearAll();
  GRD();
}

namespace {
// Dates, head and user are filled in whether or not their boxes are ticked; the by flags tell
// which of them count. Text that yields no number, such as an empty box, becomes 0.
Criteria criteriaOf(bool byDate, const QDate& from, const QDate& to, bool byHead, const QString& head,
                    bool byUser, const QString& user) {
  Criteria c;
  c.byDate = byDate;
  c.from = from;
  c.to = to;
  c.byHead = byHead;
  c.head = ItemId(head.trimmed()).toLongLong();
  c.byUser = byUser;
  c.uid = ItemId(user.trimmed()).toLongLong();
  return c;
}
}  // namespace

// One Criteria goes to both the list and the sum, so the total in Label4 belongs to the rows
// shown.
void frmExp::ShowList() {
  const Criteria c = criteriaOf(Check1->isChecked(), DT1->date(), DT2->date(), Check2->isChecked(),
                                Combo1->currentText(), Check3->isChecked(), Combo2->currentText());
  FillGrid(BuildExpenseSql(c), MSS);
  accounts::ShowDates(MSS, 2, "dd/MM/yy");
  const int widths[] = {0, 600, 1200, 600, 1500, 2000, 800, 1200};
  // The index is the column number, and the check against cols() ends the loop early when the grid
  // has fewer than eight columns.
  for (int i = 0; i < 8 && i < MSS->cols(); ++i) MSS->setColWidth(i, widths[i]);
  try {
    Label4->setText(SumQry(ExpenseSum(c)));
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

// Reads the boxes when pressed and does not use the list shown, so criteria changed after "Show
// List" apply to the report at once. The captions must be set before the layout is moved into
// ShowReport.
void frmExp::Report() {
  const Criteria c = criteriaOf(Check1->isChecked(), DT1->date(), DT2->date(), Check2->isChecked(),
                                Combo1->currentText(), Check3->isChecked(), Combo2->currentText());
  report::Layout r = rptExp();
  r.setCaption("Label1", "Date  : " + (c.byDate ? "From : " + c.from.toString("dd/MM/yyyy") + "   To : " +
                                                      c.to.toString("dd/MM/yyyy")
                                                : QStringLiteral("All")));
  r.setCaption("Label2", "Exp. Head  : " + (c.byHead ? Combo1->currentText() : QStringLiteral("All")));
  r.setCaption("Label3", "User Name : " + (c.byUser ? Combo2->currentText() : QStringLiteral("All")));
  try {
    ShowReport(std::move(r), BuildExpenseSql(c), true, false, false);
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
}
