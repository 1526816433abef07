// The registers a clerk adds rows to (banks and their entries, expenses,
// fixed assets, employees, advances, cash adjustments) on a Client station
// whose save's COMMIT is cut off while the server holds it: the clerk is told
// the row was saved with its number, and pressing Save again never stores it
// a second time under the next number.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "support/CutConnection.h"

using namespace cutlink;

namespace {

// A row typed into its register's window, ready for its Save button.
struct Register {
  const char* what;  // as the clerk is told of it
  const char* table;
  const char* numberColumn;
  const char* window;
  const char* save;  // the Save button
  std::function<void(QWidget&)> type;
};

QLineEdit* line(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }

std::vector<Register> registers() {
  return {
      {"bank", "Bank", "BSNO", "frmBank", "Command1",
       [](QWidget& w) {
         line(w, "Text2")->setText("Allied Bank");
         line(w, "Text3")->setText("0303-99");
         line(w, "Text4")->setText("042-333");
       }},
      {"bank entry", "BStat", "Nbr", "frmBank", "Command6",
       [](QWidget& w) {
         w.findChild<QTabWidget*>("SST")->setCurrentIndex(1);  // deposits, of the first bank
         line(w, "Text6")->setText("cash deposited");
         line(w, "Text7")->setText("5000");
       }},
      {"expense", "Exp", "SNO", "frmExp", "Command1",
       [](QWidget& w) {
         w.findChild<QComboBox*>("Combo3")->setCurrentIndex(0);
         w.findChild<QPlainTextEdit*>("Text4")->setPlainText("December rent");
         line(w, "Text5")->setText("800");
       }},
      {"fixed asset", "FixAss", "SNO", "frmFAss", "Command1",
       [](QWidget& w) {
         line(w, "Text2")->setText("Delivery van");
         line(w, "Text4")->setText("1");
         line(w, "Text5")->setText("90000");
       }},
      {"employee", "Emp", "EID", "frmEmp", "Command1",
       [](QWidget& w) {
         for (auto [box, text] : {std::pair{"Text3", "Kamran"}, std::pair{"Text4", "Akbar"},
                                  std::pair{"Text7", "Driver"}, std::pair{"Text8", "Matric"},
                                  std::pair{"Text9", "Licence"}})
           line(w, box)->setText(text);
       }},
      {"advance", "Advance", "SNO", "frmAdv", "Command2",
       [](QWidget& w) {
         line(w, "Text1")->setText("6");
         press(line(w, "Text1"), Qt::Key_Return);
         line(w, "Text4")->setText("700");
       }},
      {"cash adjustment", "Cash", "SNO", "frmCashTr", "Command2",
       [](QWidget& w) {
         line(w, "Text1")->setText("300");
         line(w, "Text3")->setText("0");
       }},
  };
}

// Closes the window as the clerk does: gone once control is back in the
// event loop, so that the next open builds it afresh.
void closeWindow(QPointer<QWidget>& w) {
  windows::unload(w);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

qint64 count(const char* table) {
  QSqlQuery q = db::exec(db::Query::trusted(QString("SELECT COUNT(*) FROM %1").arg(table)));
  return q.next() ? q.value(0).toLongLong() : -1;
}

}  // namespace

// Told at once when the server can be asked right after the cut. Kept in
// doubt when it could not be asked then: the window's next Save finds the
// row its earlier press stored and tells it, storing nothing; a save from a
// window opened afresh (another entry, as far as it knows) stops instead,
// leaving the clerk to clear what is typed.
TEST_F(CutConnection, ARegisterRowWhoseCommitWasCutOffIsToldSavedAndStoredOnce) {
  for (Right r : {SectBank.SV, SectEmployee.SV, SectFixedAssets.SV, SectOtherAccounts.SV, SectCashTrans.SV})
    SetRight(r, true);
  registerAccountsWindows();
  db::exec({"INSERT INTO Bank (BSNO, Name, AccNo, Contact) VALUES (1, 'Meezan', '01', '042')"});
  db::exec({"INSERT INTO ExpHead (EHead, HName) VALUES (7, 'Rent')"});
  db::exec({"INSERT INTO Emp (EID, Name, FName, Desg, Gender, Act) VALUES (6, 'Ali Raza', 'F', 'Clerk', 'Male', 1)"});
  enum class Asked { AtOnce, AtTheNextPress, FromAFreshWindow };
  for (const Register& c : registers()) {
    for (Asked asked : {Asked::AtOnce, Asked::AtTheNextPress, Asked::FromAFreshWindow}) {
      const bool closeDoors = asked != Asked::AtOnce;
      SCOPED_TRACE(std::string(c.what) + (asked == Asked::AtOnce           ? ", asked at once"
                                          : asked == Asked::AtTheNextPress ? ", asked at the next press"
                                                                           : ", asked from a fresh window"));
      const qint64 before = count(c.table);
      QPointer<QWidget> w = windows::open(c.window);
      ASSERT_TRUE(w);
      ui::Script s;
      s.answer(ui::Yes);  // "Do you want to save the record?"
      c.type(*w);
      auto* save = w->findChild<QPushButton*>(c.save);
      holdCommits();
      bool cut = false;
      const auto started = std::chrono::steady_clock::now();
      {
        CommitCutter cutter(srv(), shop, closeDoors);
        save->click();
        cutter.join();
        cut = cutter.cut();
      }
      openDoors();
      ASSERT_TRUE(cut) << s.texts().join(" | ").toStdString();
      EXPECT_LT(since(started), Ms(15000));
      EXPECT_EQ(count(c.table), before + 1) << s.texts().join(" | ").toStdString();
      QSqlQuery highest = db::exec(db::Query::trusted(QString("SELECT MAX(%1) FROM %2").arg(c.numberColumn, c.table)));
      ASSERT_TRUE(highest.next());
      const qint64 number = highest.value(0).toLongLong();
      if (closeDoors) {
        EXPECT_TRUE(s.sawText(db::kCommitInDoubtMessage));
        indoubt::Load();  // read back from the station's file, as a login reads it
        EXPECT_EQ(indoubt::Kept(c.table).size(), 1u);
        if (asked == Asked::FromAFreshWindow) {
          closeWindow(w);
          w = windows::open(c.window);
          ASSERT_TRUE(w);
          c.type(*w);
          save = w->findChild<QPushButton*>(c.save);
        }
        s.clear();
        s.answer(ui::Yes);
        save->click();
        if (asked == Asked::AtTheNextPress)
          EXPECT_TRUE(s.sawText(indoubt::SavedText(c.what, number, false))) << s.texts().join(" | ").toStdString();
        else
          EXPECT_TRUE(s.sawText(indoubt::LandedBeforeText(c.what, number))) << s.texts().join(" | ").toStdString();
        EXPECT_TRUE(indoubt::Kept(c.table).empty());
        EXPECT_EQ(count(c.table), before + 1);
        if (asked == Asked::FromAFreshWindow) {
          closeWindow(w);
          continue;
        }
      } else {
        EXPECT_TRUE(s.sawText(indoubt::SavedText(c.what, number, true)));
      }
      // the window goes on as after a save: Save again stores nothing more
      s.answer(ui::Yes);
      save->click();
      EXPECT_EQ(count(c.table), before + 1) << s.texts().join(" | ").toStdString();
      closeWindow(w);  // the next case opens it afresh
    }
  }
}
