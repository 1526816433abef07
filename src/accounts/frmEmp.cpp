/*
 * Runs the staff register window: a searchable employee list beside the fields, picture and
 * buttons of one employee. Picking a list row, or pressing Enter in the id box, reads an employee
 * through the staff functions and puts him into the boxes; Save gathers the boxes into a
 * staff::Employee and hands it back. The flag isNew_ tells Save whether the employee is new and
 * decides where a browsed picture goes, so loading, clearing and saving each have to set it. The
 * flag refreshing_ keeps a refill of the list from being taken for a pick by the user.
 */
#include "accounts/frmEmp.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "accounts/StaffReports.h"
#include "core/ActsInDoubt.h"
#include "core/AppState.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/ReportDisplay.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "shell/TitleBand.h"
#include "platform/numbers.h"

namespace {

// A QPointer turns null by itself when the window is destroyed, so current() then gives null and
// not a dangling pointer. A second window would take the place of the first.
QPointer<frmEmp> g_window;

void showError(const QString& text) { ui::MsgBox(text, ui::OkOnly | ui::Critical, "Error"); }

// The C locale keeps the month names in English whatever the system language, as in 07-Mar.
QDateEdit* datePicker(QWidget* parent, const char* name) {
  auto* d = named::widget<QDateEdit>(parent, name);
  d->setDisplayFormat("dd-MMM-yyyy");
  d->setLocale(QLocale::c());
  d->setCalendarPopup(true);
  return d;
}

}  // namespace

frmEmp* frmEmp::current() { return g_window; }

// build() has to come first, since the later steps use the widgets it creates. The list is filled
// explicitly because clearing a search box that is already empty sends no textChanged.
frmEmp::frmEmp(QWidget* parent) : QWidget(parent) {
  g_window = this;
  setObjectName("frmEmp");
  setWindowTitle("Employee ID:");
  build();
  ClearAll();
  // 240 months are 20 years, so a window opened on 15 March proposes 15 March twenty years
  // earlier. ClearAll does not touch the two date boxes, which is why they get their starting
  // values here.
  DoB->setDate(Clock::today().addMonths(-240));
  DOA->setDate(Clock::today());
  RefreshEmpList();
  // Save is not in this group because ClearAll has already set it through enableSave().
  Command2->setEnabled(HasRight(SectEmployee.Dlt));
  Command8->setEnabled(HasRight(SectEmployee.Rpt));
  Command7->setEnabled(HasRight(SectEmployee.Rpt));
}

void frmEmp::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  band_ = new TitleBand("Employee Section", this);
  outer->addWidget(band_);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(12, 8, 12, 8);
  outer->addLayout(body, 1);

  // The list at the left.
  auto* left = new QVBoxLayout;
  auto* search = new QHBoxLayout;
  search->addWidget(new QLabel("Search ", this));
  Text1 = named::lineEdit(this, "Text1");
  search->addWidget(Text1, 1);
  Check2 = named::checkBox(this, "Check2", "Show Active only", true);
  search->addWidget(Check2);
  left->addLayout(search);
  DG = named::widget<FlexGrid>(this, "DG");
  DG->setMinimumWidth(520);
  left->addWidget(DG, 1);
  auto* listButtons = new QHBoxLayout;
  Command6 = named::button(this, "Command6", "Show All");
  Command7 = named::button(this, "Command7", "Report List");
  listButtons->addStretch(1);
  listButtons->addWidget(Command6);
  listButtons->addWidget(Command7);
  left->addLayout(listButtons);
  body->addLayout(left, 3);

  // The employee at the right.
  auto* right = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  auto* form = new QFormLayout;
  Text2 = named::lineEdit(this, "Text2");
  Text2->setReadOnly(true);
  Text2->setStyleSheet("QLineEdit { background: #d4d0c8; }");
  Text2->setMaximumWidth(120);
  form->addRow("Employee ID:", Text2);
  Text3 = named::lineEdit(this, "Text3");
  form->addRow("Name:", Text3);
  Text4 = named::lineEdit(this, "Text4");
  form->addRow("Father Name:", Text4);
  auto* gender = new QHBoxLayout;
  Option1 = named::radio(this, "Option1", "Male", true);
  Option2 = named::radio(this, "Option2", "Female");
  gender->addWidget(Option1);
  gender->addWidget(Option2);
  gender->addStretch(1);
  form->addRow("Gender:", gender);
  Text5 = named::lineEdit(this, "Text5");
  form->addRow("NIC No:", Text5);
  Text6 = named::lineEdit(this, "Text6");
  form->addRow("Phone No:", Text6);
  Text10 = named::widget<QPlainTextEdit>(this, "Text10");
  // Without this, Tab would type a tab character into the address, and the Tab sent by
  // eventFilter() after Enter would not leave the box.
  Text10->setTabChangesFocus(true);
  Text10->setFixedHeight(56);
  form->addRow("Home Address:", Text10);
  DoB = datePicker(this, "DoB");
  form->addRow("Date of Birth:", DoB);
  DOA = datePicker(this, "DOA");
  form->addRow("Date of Appointment:", DOA);
  Text7 = named::lineEdit(this, "Text7");
  form->addRow("Designation:", Text7);
  Text8 = named::lineEdit(this, "Text8");
  form->addRow("Academic Qual:", Text8);
  Text9 = named::lineEdit(this, "Text9");
  form->addRow("Professional Qual:", Text9);
  Check1 = named::checkBox(this, "Check1", "Active", true);
  form->addRow(QString(), Check1);
  top->addLayout(form, 1);

  auto* picture = new QVBoxLayout;
  Pic1 = named::label(this, "Pic1", QString());
  Pic1->setFixedSize(160, 190);
  Pic1->setFrameShape(QFrame::Box);
  Pic1->setAlignment(Qt::AlignCenter);
  picture->addWidget(Pic1);
  Command5 = named::button(this, "Command5", "Browse for Picture");
  picture->addWidget(Command5);
  picture->addStretch(1);
  top->addLayout(picture);
  right->addLayout(top);
  right->addStretch(1);
  body->addLayout(right, 2);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(12, 0, 12, 10);
  Command1 = named::button(this, "Command1", "&Save");
  Command2 = named::button(this, "Command2", "&Delete");
  Command3 = named::button(this, "Command3", "&Clear");
  Command8 = named::button(this, "Command8", "&Pay Slip");
  Command9 = named::button(this, "Command9", "Salary Sectio&n");
  Command4 = named::button(this, "Command4", "Close");
  bar->addStretch(1);
  for (QPushButton* b : {Command1, Command2, Command3, Command8, Command9, Command4}) bar->addWidget(b);
  outer->addLayout(bar);

  AttachKeyFilter(Text5, KeyFilterKind::NumDash);
  AttachKeyFilter(Text6, KeyFilterKind::NumDash);
  // Enter moves on from the widgets in this list, so a new input box has to be added here as well.
  // The search box needs no Enter, as it filters at each change of its text.
  for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text3, Text4, Option1, Option2, Text5, Text6, Text10, DoB,
                                                    DOA, Text7, Text8, Text9, Check1})
    w->installEventFilter(this);

  connect(Text1, &QLineEdit::textChanged, this, [this] { RefreshEmpList(); });
  // clicked comes only from the user, so setting the box from code would not refill the list.
  connect(Check2, &QCheckBox::clicked, this, [this] { RefreshEmpList(); });
  // Clearing the text is enough: its textChanged signal refills the list. The "Show Active only"
  // choice stays as it is.
  connect(Command6, &QPushButton::clicked, this, [this] { Text1->clear(); });
  connect(Command7, &QPushButton::clicked, this, &frmEmp::ReportList);
  // A move along the same row would only load the same employee again, and row -1 means that no
  // row is current.
  connect(DG, &FlexGrid::currentCellChanged, this, [this](int row, int, int previousRow, int) {
    if (!refreshing_ && row >= 0 && row != previousRow) ChooseRow(row);
  });
  connect(Command1, &QPushButton::clicked, this, [this] { Save(); });
  // The id box already holds the proposed number, so typing starts at the name.
  connect(Command3, &QPushButton::clicked, this, [this] {
    ClearAll();
    Text3->setFocus();
  });
  connect(Command5, &QPushButton::clicked, this, &frmEmp::BrowsePicture);
  connect(Command8, &QPushButton::clicked, this, &frmEmp::PaySlip);
  connect(Command9, &QPushButton::clicked, this, &frmEmp::SalarySection);
  connect(Command4, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  // "&Delete" is shown for its right and has no action.
}

// Enter and keypad Enter act as Tab. Returning true swallows the key, so in the address box Enter
// moves on and adds no line.
bool frmEmp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // The employee is loaded before the focus moves on, so the user lands in a box that is
      // already filled.
      if (watched == Text2) LoadEmployee();
      ShellSendKeys("{TAB}");
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Save() switches the button off after a success; ClearAll() and ChooseRow() switch it on again
// through here, so that the user's right is asked each time.
void frmEmp::enableSave() { Command1->setEnabled(HasRight(SectEmployee.SV)); }

// Filling the grid and dropping the current cell can both change the current row. While
// refreshing_ is set, the handler connected in build() ignores those changes and the employee on
// the right stays.
void frmEmp::RefreshEmpList() {
  refreshing_ = true;
  // A list of thousands is refilled at each keystroke: the grid keeps one
  // text per cell, with the serial column hidden.
  FillGrid(staff::EmpListQuery(Text1->text(), Check2->isChecked()), DG);
  // The widths start at column 1 because column 0 is the serial column. Column 1 holds the id,
  // where ChooseRow() reads it.
  int c = 1;
  for (int twips : {500, 2500, 2500, 500, 1500, 1500, 500, 3500}) DG->setColWidth(c++, twips);
  // No row is chosen until the user picks one, so every pick loads.
  DG->setCurrentCell(-1, -1);
  refreshing_ = false;
}

// Copies the boxes as typed and judges nothing; CheckEmpFields does that in Save(). An id box that
// gives no code counts as id 0.
staff::Employee frmEmp::fields() const {
  staff::Employee e;
  e.eid = BoxCode(Text2->text()).value_or(0);
  e.name = Text3->text();
  e.fatherName = Text4->text();
  e.designation = Text7->text();
  e.birth = DoB->date();
  e.appointment = DOA->date();
  e.phone = Text6->text();
  e.address = Text10->toPlainText();
  e.nic = Text5->text();
  e.academic = Text8->text();
  e.professional = Text9->text();
  e.male = Option1->isChecked();
  e.active = Check1->isChecked();
  return e;
}

// Fills the boxes from a stored employee and makes him the one Save() will change. The picture is
// left to the callers, which load it afterwards by id.
void frmEmp::showEmployee(const staff::Employee& e) {
  Text2->setText(QString::number(e.eid));
  Text3->setText(e.name);
  Text4->setText(e.fatherName);
  Text7->setText(e.designation);
  if (e.birth.isValid()) DoB->setDate(e.birth);
  if (e.appointment.isValid()) DOA->setDate(e.appointment);
  Text6->setText(e.phone);
  Text10->setPlainText(e.address);
  Text5->setText(e.nic);
  Text8->setText(e.academic);
  Text9->setText(e.professional);
  (e.male ? Option1 : Option2)->setChecked(true);
  Check1->setChecked(e.active);
  // From here on the boxes belong to a stored employee. A key or a picture kept for an unsaved new
  // one must not be carried over to him.
  isNew_ = false;
  key_.clear();
  pendingPicture_.clear();
}

// The read ends before any box is changed, so after a database error the window still shows what
// it did. An unknown id leads to ClearAll(), which replaces the typed number by the next proposed
// one.
void frmEmp::LoadEmployee() {
  std::optional<staff::Employee> e;
  try {
    e = staff::ReadEmployee(BoxCode(Text2->text()).value_or(0));
  } catch (const db::Error& err) {
    showError(err.message());
    return;
  }
  if (!e) {
    ClearAll();
    return;
  }
  showEmployee(*e);
  staff::LoadEmpPicture(e->eid, Pic1);
}

// Called for a pick in the list. Fixed rows are headings and hold no employee, and a row without
// an id is ignored.
void frmEmp::ChooseRow(int row) {
  if (row < DG->fixedRows() || row >= DG->rows()) return;
  const QString id = DG->textMatrix(row, 1).trimmed();
  if (id.isEmpty()) return;
  // As the list's row change always did: a failed read leaves the window as
  // far as it got.
  try {
    std::optional<staff::Employee> e = staff::ReadEmployee(id.toLongLong());
    if (!e) return;
    showEmployee(*e);
    enableSave();
    staff::LoadEmpPicture(e->eid, Pic1);
  } catch (const db::Error&) {
  }
}

// Emptying Text1 also refills the list if a search was typed, because textChanged runs
// RefreshEmpList(). The gender, the active mark and the dates keep their values.
void frmEmp::clearFields() {
  for (QLineEdit* t : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9}) t->clear();
  Text10->clear();
  Pic1->setPixmap(QPixmap());
  pendingPicture_.clear();
}

// Starts a new employee. If the next id cannot be read, the message is shown and the id box stays
// empty, but the window still counts as holding a new employee.
void frmEmp::ClearAll() {
  clearFields();
  try {
    Text2->setText(QString::number(NewID("Emp", "EID")));
  } catch (const db::Error& e) {
    showError(e.message());
  }
  isNew_ = true;
  key_.clear();
  enableSave();
}

// The names are compared letter by letter with those CheckEmpFields returns. A name spelled
// differently on one side falls through to Text9, so both sides have to change together.
QWidget* frmEmp::fieldBox(const QString& field) const {
  if (field == QLatin1String("Employee ID")) return Text2;
  if (field == QLatin1String("Employee Name")) return Text3;
  if (field == QLatin1String("Employee Father Name")) return Text4;
  if (field == QLatin1String("Designation")) return Text7;
  if (field == QLatin1String("Academic Qalification")) return Text8;
  return Text9;
}

bool frmEmp::Save() {
  staff::Employee e = fields();
  const QString missing = staff::CheckEmpFields(e);
  // The stand-ins of empty boxes show where they will be stored.
  if (Text6->text().trimmed().isEmpty()) Text6->setText(e.phone);
  if (Text10->toPlainText().trimmed().isEmpty()) Text10->setPlainText(e.address);
  if (Text5->text().trimmed().isEmpty()) Text5->setText(e.nic);
  if (!missing.isEmpty()) {
    ui::MsgBox("Enter " + missing + " Please", ui::OkOnly | ui::Critical, "Null Value");
    fieldBox(missing)->setFocus();
    return false;
  }
  try {
    // Only a new employee takes his picture along; for a stored one BrowsePicture() has already
    // written it. The id that comes back is put into the box, since the picture and pay slip
    // actions read it from there.
    const qint64 id = staff::SaveEmployee(e, isNew_, App().CurUID, isNew_ ? pendingPicture_ : QByteArray(),
                                          indoubt::EntryKey(key_));
    Text2->setText(QString::number(id));
  } catch (const db::Error& err) {
    showError(err.message());
    return false;
  }
  // The next Save must change this employee and not add another. The button stays off until a row
  // is picked or the window is cleared.
  isNew_ = false;
  pendingPicture_.clear();
  Command1->setEnabled(false);
  RefreshEmpList();
  ui::MsgBox("Saved", ui::OkOnly | ui::Information, "Save");
  return true;
}

// Needs a name in the box first. Cancelling the file choice or picking an empty file changes
// nothing.
void frmEmp::BrowsePicture() {
  if (Text3->text().isEmpty()) return;
  const QString file = ui::OpenFileName(QString(), "Graphics Files (*.bmp *.ico *.jpg *.gif)");
  if (file.isEmpty()) return;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    ui::MsgBox(QStringLiteral("Error %1 selecting file.\n%2").arg(int(f.error())).arg(f.errorString()));
    return;
  }
  const QByteArray bytes = f.readAll();
  if (bytes.isEmpty()) return;
  if (isNew_) {
    // Stored now, the picture would sit under an id no employee has; Save
    // writes it with the employee.
    pendingPicture_ = bytes;
  } else {
    // A stored employee gets the picture at once, without a press of Save.
    try {
      staff::StoreEmpPicture(BoxCode(Text2->text()).value_or(0), Text3->text(), bytes);
    } catch (const db::Error& err) {
      showError(err.message());
      return;
    }
  }
  // Shown last, so a picture the database refused does not appear in the window.
  staff::ShowPicture(bytes, Pic1);
}

// The list is refilled first and the report takes the same search text and active mark, so both
// follow the same choice.
void frmEmp::ReportList() {
  RefreshEmpList();
  try {
    ShowReport(rptEmp(), staff::EmpReportQuery(Text1->text(), Check2->isChecked()), true, false, false);
  } catch (const db::Error& e) {
    showError(e.message());
  } catch (const report::Error& e) {
    showError(e.message());
  }
}

// The captions come from the boxes as they stand, including edits not yet saved, while the net
// figure and the rows are read by id. The captions have to be set before the layout is moved into
// ShowReport.
void frmEmp::PaySlip() {
  try {
    const qint64 eid = BoxCode(Text2->text()).value_or(0);
    report::Layout r = rptEmpSal();
    r.setCaption("Label5", Text3->text());
    r.setCaption("Label6", Text4->text());
    r.setCaption("Label7", QLocale::c().toString(DOA->date(), "dd/MM/yyyy"));
    r.setCaption("Label8", Text10->toPlainText());
    r.setCaption("Label17", FixedFigure(staff::PaySlipNet(eid), 2));
    ShowReport(std::move(r), staff::PaySlipQuery(eid), true, false, false);
  } catch (const db::Error& e) {
    showError(e.message());
  } catch (const report::Error& e) {
    showError(e.message());
  }
}

// The window may not open, in which case there is nothing to raise.
void frmEmp::SalarySection() {
  if (QWidget* w = windows::open("frmEmpSal")) w->raise();
}
