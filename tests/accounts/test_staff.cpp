/*
 * Exercises the employee and advance accounts code at two levels: the staff functions called
 * directly, then the frmEmp and frmAdv windows worked through their own boxes and buttons. The
 * direct tests seed tables with plain SQL, call a function and read the tables back, so the stored
 * rows are checked as well as the return values. The window tests find widgets by object name,
 * while a ui::Script records the messages and supplies answers, which have to be queued before the
 * click that asks. Reports are read as text from the preview widget, which is destroyed after
 * reading so that the next search cannot find it again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "accounts/MonthKey.h"
#include "accounts/Payroll.h"
#include "accounts/RegisterAccounts.h"
#include "accounts/Staff.h"
#include "accounts/frmAdv.h"
#include "accounts/frmEmp.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/clock.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using testsupport::press;

namespace {

void sql(const QString& text, const QVariantList& args = {}) { db::exec(Query::trusted(text, args)); }

// Gives the first row only, and an empty list when nothing matches, so a missing row shows up as a
// failed comparison or size check.
QVariantList row(const QString& text, const QVariantList& args = {}) {
  QSqlQuery q = db::exec(Query::trusted(text, args));
  QVariantList out;
  if (q.next())
    for (int c = 0; c < q.record().count(); ++c) out << q.value(c);
  return out;
}

// Writes straight to Emp and adds no BalSheet row, so a test that needs a pay structure inserts
// its own. The fixed DOA is the date the list and the pay slip are later expected to print, as
// 05-03-24 and 05/03/2024.
void employee(qint64 eid, const QString& name, bool active = true) {
  sql("INSERT INTO Emp (EID, Name, FName, Desg, Gender, Act, PhNo, DOA) VALUES (?, ?, 'F', 'Clerk', 'Male', ?, "
      "'0300', ?)",
      {eid, name, active ? 1 : 0, QDate(2024, 3, 5)});
}

// One column of a query's rows.
Query column(const Query& q, const QString& name) {
  // The inner query's arguments are handed on unchanged because its placeholders are the only ones
  // in the combined text.
  return Query::trusted("SELECT " + name + " FROM (" + q.text() + ") r", q.args());
}

// Keeps the order of the query, so comparing the result checks the sorting too. A NULL reads as an
// empty string.
QStringList ids(const Query& q) {
  QSqlQuery r = db::exec(q);
  QStringList out;
  while (r.next()) out << r.value(0).toString();
  return out;
}

// Leaves the id, phone, address and NIC unset for the tests to fill or check, and puts blanks
// round the name so that trimming can be seen in the stored row.
staff::Employee filled() {
  staff::Employee e;
  e.name = " Kamran Ali ";
  e.fatherName = "Akbar Ali";
  e.designation = "Driver";
  e.birth = QDate(1990, 1, 2);
  e.appointment = QDate(2020, 5, 6);
  e.academic = "Matric";
  e.professional = "Licence";
  return e;
}

// Encodes a one-colour picture in memory, so no image file has to come with the tests.
QByteArray pngBytes(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(40, 90, 160));
  QByteArray out;
  QBuffer b(&out);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "PNG");
  return out;
}

// Goes through the widgets of the whole application because the windows do not hand their preview
// out. Null means that no report was shown.
report::Preview* shownPreview() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* p = qobject_cast<report::Preview*>(w)) return p;
  return nullptr;
}

// Takes the text first, then deletes the preview at once; if it lingered, shownPreview would
// return it again for a later report, or where a test expects none. Without a preview the result
// is empty and the text checks fail.
QString previewText() {
  report::Preview* p = shownPreview();
  if (!p) return QString();
  const QString text = report::pageTexts(p->document()).join('\n');
  p->close();
  delete p;
  return text;
}

// Grants the rights the windows are used with and signs in as user 4, the id expected in the UID
// of the advance saved through its window.
class Staff : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    for (Right r : {SectEmployee.SV, SectEmployee.Rpt, SectEmployee.Dlt, SectOtherAccounts.SV, SectOtherAccounts.Rpt})
      SetRight(r, true);
    App().CurUID = 4;
  }
};

}  // namespace

TEST(MonthKey, EnglishWhateverTheMachineLanguage) {
  // A default-built QLocale copies the current default, so it must be taken before setDefault. The
  // checks in between are EXPECTs, which do not leave the test, so the default is put back even
  // after a failure.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(MonthKey(QDate(2015, 10, 31)), "Oct-2015");
  EXPECT_EQ(MonthKey(QDate(2026, 5, 1)), "May-2026");  // "Mai" in German
  // The day is lost on the way: 17 March 2024 becomes "Mar-2024" and comes back as 1 March 2024.
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthOfKey(MonthKey(QDate(2024, m, 17))), QDate(2024, m, 1)) << m;
  QLocale::setDefault(before);
  // Reading a key ignores surrounding blanks and letter case, but the list below shows that the
  // dash, the English three-letter month and a four-digit year are required.
  EXPECT_EQ(MonthOfKey(" dec-2026"), QDate(2026, 12, 1));
  for (const char* bad : {"", "Oct2015", "Okt-2015", "Oct-15", "Oct-20x5", "October-2015"})
    EXPECT_FALSE(MonthOfKey(bad).isValid()) << bad;
  EXPECT_EQ(MonthKey(QDate()), "");
}

TEST(StaffFields, CheckedInOrderWithStandIns) {
  struct Case {
    // A lambda without captures converts to this plain function pointer. It takes the employee by
    // reference so that it changes the copy made for the case.
    void (*blank)(staff::Employee&);
    const char* missing;
    bool standIns;  // the empty phone, address and NIC filled by then
  };
  const Case cases[] = {
      {[](staff::Employee& e) { e.eid = 0; }, "Employee ID", false},
      {[](staff::Employee& e) { e.name = "  "; }, "Employee Name", false},
      {[](staff::Employee& e) { e.fatherName.clear(); }, "Employee Father Name", false},
      {[](staff::Employee& e) { e.designation.clear(); }, "Designation", false},
      {[](staff::Employee& e) { e.academic.clear(); }, "Academic Qalification", true},
      {[](staff::Employee& e) { e.professional.clear(); }, "Professional Qalification", true},
      {[](staff::Employee&) {}, "", true},
  };
  for (const Case& c : cases) {
    staff::Employee e = filled();
    // Set before blank runs, so that the first case can put the id back to 0.
    e.eid = 1;
    c.blank(e);
    EXPECT_EQ(staff::CheckEmpFields(e), c.missing);
    EXPECT_EQ(e.phone + "|" + e.address + "|" + e.nic, c.standIns ? "00|Non|00" : "||") << c.missing;
  }
}

TEST_F(Staff, NewEmployeeGetsTheNextIdAZeroStructureKeptOnLaterSaves) {
  employee(7, "Existing");
  staff::Employee e = filled();
  // Employee 7 is the highest, so 8 is proposed.
  e.eid = NewID("Emp", "EID");
  ASSERT_EQ(staff::CheckEmpFields(e), "");
  const qint64 id = staff::SaveEmployee(e, true, 4);
  EXPECT_EQ(id, 8);
  EXPECT_EQ(row("SELECT Name, PhNo, Address, NIC, Gender, Act FROM Emp WHERE EID = 8"),
            (QVariantList{"Kamran Ali", "00", "Non", "00", "Male", 1}));
  const QVariantList bal =
      row("SELECT Pay, PrevC, Pother, DAdv, DOP, Dother, Act, UID, DSec FROM BalSheet WHERE EID = 8");
  // Stops here when the structure row is missing, because the indexes below would run past an
  // empty list.
  ASSERT_EQ(bal.size(), 9);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(bal[c].toDouble(), 0) << c;
  EXPECT_EQ(bal[6].toInt(), 1);
  EXPECT_EQ(bal[7].toInt(), 4);
  // The security deduction starts as NULL, unlike the six amounts, which start at 0.
  EXPECT_TRUE(bal[8].isNull());

  // His structure set elsewhere; saving him again changes his fields only.
  sql("UPDATE BalSheet SET Pay = 9000 WHERE EID = 8");
  e.eid = 8;
  e.designation = "Head Driver";
  e.active = false;
  // Saved by user 5, yet BalSheet keeps UID 4 and the pay of 9000, which shows that the structure
  // row is left alone.
  EXPECT_EQ(staff::SaveEmployee(e, false, 5), 8);
  EXPECT_EQ(row("SELECT COUNT(*), MAX(Pay), MAX(UID) FROM BalSheet"), (QVariantList{1, 9000, 4}));
  EXPECT_EQ(row("SELECT Desg, Act FROM Emp WHERE EID = 8"), (QVariantList{"Head Driver", 0}));
  EXPECT_EQ(staff::PaySlipNet(8), 9000);
  // An employee without a structure row nets 0 instead of failing.
  EXPECT_EQ(staff::PaySlipNet(99), 0);
}

// The id shown in a window is only a proposal. When it is taken by the time of the save, the next
// one is drawn, and the structure and the picture must follow the new id and not land on the other
// employee.
TEST_F(Staff, ProposedIdTakenMeanwhileIsDrawnAnewWithItsPicture) {
  staff::Employee e = filled();
  e.eid = NewID("Emp", "EID");  // 1, shown when the window was cleared
  staff::CheckEmpFields(e);
  employee(1, "Saved at another station");
  const QByteArray pic = pngBytes(20, 30);
  // The picture goes in with the save, because the caller does not know the final id before it
  // returns.
  EXPECT_EQ(staff::SaveEmployee(e, true, 4, pic), 2);
  EXPECT_EQ(row("SELECT Name FROM Emp WHERE EID = 1"), (QVariantList{"Saved at another station"}));
  EXPECT_EQ(ids(Query("SELECT EID FROM BalSheet")), QStringList{"2"});
  EXPECT_EQ(ids(Query("SELECT EID FROM EmpPic")), QStringList{"2"});
  EXPECT_EQ(staff::EmpPictureBytes(2), pic);
}

TEST_F(Staff, PictureBytesStoredWholeAndShownFromMemory) {
  employee(3, "Asif");
  QByteArray bytes(25000, '\0');
  // Covers zero bytes and high bytes, so a store that treats the data as text would show. The i /
  // 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, while byte 256 is 9472
  // + 1, which leaves 1. A piece dropped or moved by a multiple of 256 is therefore noticed.
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 37 + i / 251) & 0xFF);
  staff::StoreEmpPicture(3, "Asif", bytes);
  EXPECT_EQ(row("SELECT FileLength, Name FROM EmpPic WHERE EID = 3"), (QVariantList{25000, "Asif"}));
  EXPECT_EQ(staff::EmpPictureBytes(3), bytes);

  // A second picture replaces the first; nothing stores for an empty file.
  const QByteArray png = pngBytes(40, 60);
  staff::StoreEmpPicture(3, "Asif", png);
  staff::StoreEmpPicture(3, "Asif", QByteArray());
  // One row with the PNG's length: the second store replaced the first, and the empty one neither
  // stored nor deleted anything.
  EXPECT_EQ(row("SELECT COUNT(*), MAX(FileLength) FROM EmpPic"), (QVariantList{1, png.size()}));
  QLabel frame;
  frame.resize(160, 190);
  EXPECT_TRUE(staff::LoadEmpPicture(3, &frame));
  EXPECT_FALSE(frame.pixmap().isNull());
  // Without a stored picture the label is emptied as well, so the previous employee's face does
  // not stay on screen.
  EXPECT_FALSE(staff::LoadEmpPicture(4, &frame));
  EXPECT_TRUE(frame.pixmap().isNull());
}

TEST_F(Staff, ListSearchesIdOrNameBeginningUnderTheActiveFilter) {
  employee(12, "Zahid");
  employee(3, "12 Bore Guard");
  employee(4, "12 Retired", false);
  employee(120, "Bilal");
  employee(5, "Ali 12");
  // "12" matches the whole id 12 but not 120, and a name that begins with it but not "Ali 12". The
  // blanks are trimmed, and rows come by numeric id, 3 before 12.
  EXPECT_EQ(ids(staff::EmpListQuery(" 12 ", true)), (QStringList{"3", "12"}));
  EXPECT_EQ(ids(staff::EmpListQuery("12", false)), (QStringList{"3", "4", "12"}));
  EXPECT_EQ(ids(staff::EmpListQuery("", true)), (QStringList{"3", "5", "12", "120"}));
  EXPECT_EQ(ids(staff::EmpListQuery("bil", true)), QStringList{"120"});
  EXPECT_EQ(ids(staff::EmpListQuery("%", false)), QStringList{});  // a wildcard is a plain character
  EXPECT_EQ(ids(column(staff::EmpReportQuery("12", true), "DOA")), (QStringList{"05-03-24", "05-03-24"}));
}

TEST_F(Staff, AdvanceDrawsTheNextSerialAndWalksTheBalance) {
  employee(6, "Naveed");
  employee(9, "Other");
  // Employee 6's stored balances are all 0 on purpose: the 1200 expected below can only come from
  // 1000 + 500 - 300. The row of employee 9 shows that serials are counted per employee.
  sql("INSERT INTO Advance (SNO, EID, Credit, Debit, Bal) VALUES (1, 6, 1000, 0, 0), (2, 6, 500, 0, 0), "
      "(3, 6, 0, 300, 0), (1, 9, 50, 0, 50)");
  EXPECT_EQ(staff::AdvanceBalance(6), 1200);
  const QDate day(2026, 12, 16);
  EXPECT_EQ(staff::AddAdvance(6, " Naveed ", 800, day, 4), 4);
  EXPECT_EQ(row("SELECT Name, Mont, Credit, Debit, Bal, UID FROM Advance WHERE EID = 6 AND SNO = 4"),
            (QVariantList{"Naveed", "Dec-2026", 800, 0, 2000, 4}));
  EXPECT_EQ(row("SELECT Dat FROM Advance WHERE EID = 6 AND SNO = 4").value(0).toDate(), day);
  // the earlier rows were walked in the same save
  EXPECT_EQ(ids(Query("SELECT Bal FROM Advance WHERE EID = 6 ORDER BY SNO")),
            (QStringList{"1000", "1500", "1200", "2000"}));
  // Walking balances that are already right must leave them as they are.
  ReCalcAdvance(6);
  EXPECT_EQ(row("SELECT Bal FROM Advance WHERE EID = 6 AND SNO = 4"), QVariantList{2000});
  // Employee 9 has one row, so his serial is 2 although employee 6 has reached 4.
  EXPECT_EQ(staff::AddAdvance(9, "Other", 10, day, 4), 2);
  // The seeded row has no date and lists as an empty text.
  EXPECT_EQ(ids(column(staff::AdvanceRowsQuery(9), "Dated")), (QStringList{"", "16-12-26"}));
}

// ---- the windows, as a user drives them ----

namespace {

// Registers the windows on each call, so a test does not depend on another having run first. The
// cast gives null when the name opens a window of another class, which the callers stop on.
template <class W>
W* open(const char* name) {
  registerAccountsWindows();
  return qobject_cast<W*>(windows::open(QString::fromLatin1(name)));
}

// EXPECT_NE is used because an ASSERT returns without a value, which a function with a result does
// not allow. It names the missing widget before the caller uses the pointer.
template <class T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// QPushButton::click does nothing on a disabled button, so a test that needs the press to count
// checks isEnabled as well.
void click(QWidget* w, const char* button) { child<QPushButton>(w, button)->click(); }
void type(QWidget* w, const char* box, const QString& text) { child<QLineEdit>(w, box)->setText(text); }

}  // namespace

TEST_F(Staff, EmployeeWindowRefusesSavesHoldsThePictureAndListsAndPrints) {
  employee(12, "Zahid");
  employee(4, "12 Retired", false);
  // The slip's net is 9000 + 500 - 1000 = 8500. Taking off the 700 of DSec as well would give
  // 7800, so the slip test tells the two apart.
  sql("INSERT INTO BalSheet (EID, Pay, PrevC, Pother, DAdv, DOP, Dother, DSec) VALUES (12, 9000, 500, 0, 1000, 0, 0, "
      "700)");
  QTemporaryDir dir;
  const QString picFile = dir.filePath("face.jpg");
  {
    // The inner block closes the file, and so flushes it, before the window reads it. The content
    // is PNG under a .jpg name, so the picture has to be recognised by its bytes.
    QFile f(picFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pngBytes(120, 150));
  }
  auto* w = open<frmEmp>("frmEmp");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(child<QLineEdit>(w, "Text2")->text(), "13");
  EXPECT_EQ(child<FlexGrid>(w, "DG")->rows(), 2);  // the heading and Zahid: the inactive one is left out
  EXPECT_EQ(child<QDateEdit>(w, "DoB")->date(), Clock::today().addMonths(-240));

  ui::Script s;
  // The father's name in Text4 is left empty on purpose; it is the field the refusal names.
  type(w, "Text3", "Kamran");
  type(w, "Text7", "Driver");
  type(w, "Text8", "Matric");
  type(w, "Text9", "Licence");
  click(w, "Command1");
  // The pointer is null when no message was shown, and the next lines dereference it.
  ASSERT_NE(s.last(), nullptr);
  EXPECT_EQ(s.last()->text, "Enter Employee Father Name Please");
  EXPECT_EQ(s.last()->title, "Null Value");
  EXPECT_EQ(s.last()->icon(), unsigned(ui::Critical));
  EXPECT_EQ(RecCount("Emp"), 2);

  // A picture browsed before the first save waits for it.
  s.type(picFile);
  // The path queued in the script answers the file dialog this button opens.
  click(w, "Command5");
  EXPECT_FALSE(child<QLabel>(w, "Pic1")->pixmap().isNull());
  EXPECT_EQ(RecCount("EmpPic"), 0);
  type(w, "Text4", "Akbar");
  click(w, "Command1");
  EXPECT_EQ(s.last()->text, "Saved");
  EXPECT_EQ(s.last()->title, "Save");
  EXPECT_FALSE(child<QPushButton>(w, "Command1")->isEnabled());
  EXPECT_EQ(child<QLineEdit>(w, "Text6")->text(), "00");
  EXPECT_EQ(child<QPlainTextEdit>(w, "Text10")->toPlainText(), "Non");
  EXPECT_EQ(ids(Query("SELECT EID FROM EmpPic")), QStringList{"13"});
  EXPECT_EQ(RecCount("BalSheet", {"EID = ?", {13}}), 1);

  // Cancel and an empty file end quietly.
  s.clear();
  s.cancel();
  click(w, "Command5");
  // The only thing shown is the file dialog itself, with no message after the cancel.
  EXPECT_EQ(s.shown().size(), 1u);

  // Clear proposes the next id and drops the shown picture.
  click(w, "Command3");
  EXPECT_EQ(child<QLineEdit>(w, "Text2")->text(), "14");
  EXPECT_TRUE(child<QLabel>(w, "Pic1")->pixmap().isNull());
  EXPECT_TRUE(child<QPushButton>(w, "Command1")->isEnabled());

  // Search: the id or the name's beginning, active only until unticked.
  auto* dg = child<FlexGrid>(w, "DG");
  type(w, "Text1", "12");
  EXPECT_EQ(dg->rows(), 2);
  child<QCheckBox>(w, "Check2")->click();
  // The heading, then 12 Retired with id 4, then Zahid with id 12; the new employee 13 matches
  // neither way.
  ASSERT_EQ(dg->rows(), 3);
  EXPECT_EQ(dg->textMatrix(1, 2), "12 Retired");
  child<QCheckBox>(w, "Check2")->click();
  click(w, "Command7");
  const QString list = previewText();
  for (const char* part : {"Employee List", "Zahid", "Hiring Date", "05-03-24", "Total Records:"})
    EXPECT_TRUE(list.contains(part)) << part << "\n" << list.toStdString();
  // The report follows the search and the filter of the list, which is back to active employees
  // only.
  EXPECT_FALSE(list.contains("12 Retired"));

  // A row of the list loads the employee; his pay slip leaves the security
  // deduction out of the net.
  dg->setCell(1, 2);
  EXPECT_EQ(child<QLineEdit>(w, "Text3")->text(), "Zahid");
  EXPECT_EQ(child<QLineEdit>(w, "Text2")->text(), "12");
  EXPECT_FALSE(w->isNewEmployee());
  click(w, "Command8");
  const QString slip = previewText();
  for (const char* part : {"Monthly Salary Details", "Zahid", "05/03/2024", "9000.00", "1000.00", "8500.00"})
    EXPECT_TRUE(slip.contains(part)) << part << "\n" << slip.toStdString();
  // "Show All" empties the search and keeps the active filter.
  click(w, "Command6");
  EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), "");
  // The heading, Zahid and the newly saved employee; 12 Retired stays hidden.
  EXPECT_EQ(dg->rows(), 3);
  dg->setCell(2, 2);
  testsupport::grabToPng(w, "frmEmp");
  ui::CloseWindow(w);
}

TEST_F(Staff, AdvanceWindowFindsTotalsSavesOnceAndReports) {
  employee(6, "Ali Raza");
  employee(7, "Ali Khan");
  employee(8, "Sleeping", false);
  sql("INSERT INTO Advance (SNO, EID, Mont, Credit, Debit, Bal) VALUES (1, 6, 'Oct-2026', 1000, 0, 1000), "
      "(2, 6, 'Nov-2026', 500, 0, 1500), (3, 6, 'Nov-2026', 0, 300, 1200)");
  auto* w = open<frmAdv>("frmAdv");
  ASSERT_NE(w, nullptr);
  ui::Script s;
  click(w, "Command2");  // nobody found yet
  EXPECT_EQ(s.last()->text, "Enter Employee ID Please");
  EXPECT_EQ(s.last()->title, "Null Value");

  // "Al" finds two: the search frame offers them, Enter takes the row.
  auto* id = child<QLineEdit>(w, "Text1");
  id->setText("Al");
  press(id, Qt::Key_Return);
  auto* frame = child<QWidget>(w, "Frame2");
  auto* dg = child<DataGrid>(w, "DG");
  ASSERT_FALSE(frame->isHidden());
  // DataGrid does not count a heading in rows(), while FlexGrid does, so the three advances below
  // make four rows in MSG.
  EXPECT_EQ(dg->rows(), 2);
  press(dg, Qt::Key_Return);
  EXPECT_TRUE(frame->isHidden());
  EXPECT_EQ(id->text(), "6");
  // The id is locked once an employee is found, so an advance cannot be typed against one id and
  // saved under another.
  EXPECT_TRUE(id->isReadOnly());
  EXPECT_EQ(child<QLineEdit>(w, "Text2")->text(), "Ali Raza");
  EXPECT_EQ(child<QLineEdit>(w, "Text3")->text(), "1200");
  EXPECT_EQ(child<FlexGrid>(w, "MSG")->rows(), 4);

  auto* advance = child<QLineEdit>(w, "Text4");
  advance->setText("0");
  click(w, "Command2");
  EXPECT_EQ(s.last()->text, "Enter Amount Please");
  advance->setText("800");
  // The new balance follows the amount as it is entered: 1200 + 800.
  EXPECT_EQ(child<QLineEdit>(w, "Text5")->text(), "2000");
  s.answer(ui::No);
  click(w, "Command2");
  EXPECT_EQ(s.last()->text, "Do you want to save the record?");
  // Answering No leaves the three seeded rows alone.
  EXPECT_EQ(RecCount("Advance"), 3);
  s.answer(ui::Yes);
  click(w, "Command2");
  EXPECT_EQ(row("SELECT SNO, Credit, Bal, Mont, UID FROM Advance WHERE EID = 6 AND Credit = 800"),
            (QVariantList{4, 800, 2000, MonthKey(Clock::today()), 4}));
  // Save stays disabled until Clear, so a second click cannot give the same advance twice.
  EXPECT_FALSE(child<QPushButton>(w, "Command2")->isEnabled());
  EXPECT_EQ(child<FlexGrid>(w, "MSG")->rows(), 5);
  QApplication::processEvents();  // the layout after the search frame closed
  testsupport::grabToPng(w, "frmAdv");

  click(w, "Command3");
  const QString page = previewText();
  // The total of the credits is 1000 + 500 + 800 = 2300, while the balance is 2000 after the 300
  // paid back.
  for (const char* part : {"Advance Payments", "Employee : 6 / Ali Raza", "Oct-2026", "2000.00", "Total:", "2300.00"})
    EXPECT_TRUE(page.contains(part)) << part << "\n" << page.toStdString();

  // Clear opens the id box again and Save with it; an inactive employee is
  // found but given nothing.
  click(w, "Command1");
  EXPECT_FALSE(id->isReadOnly());
  EXPECT_TRUE(child<QPushButton>(w, "Command2")->isEnabled());
  id->setText("8");
  press(id, Qt::Key_Return);
  // A whole id that matches one employee loads him without the search frame.
  EXPECT_EQ(child<QLineEdit>(w, "Text2")->text(), "Sleeping");
  EXPECT_TRUE(advance->isReadOnly());
  // Report with no advance row shows nothing.
  click(w, "Command3");
  // This relies on previewText having deleted the preview of the earlier report.
  EXPECT_EQ(shownPreview(), nullptr);
  ui::CloseWindow(w);
}
