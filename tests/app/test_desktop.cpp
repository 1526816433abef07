// A first day on a 1366 x 768 desktop: log in, open windows from the menus,
// the toolbar and the board, close them, log in again. After each step the
// window asked for is in front with the keyboard in its first box, a closed
// window stays closed, and the board stays maximised behind the others.
#include <gtest/gtest.h>


#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/AppState.h"
#include "core/BoardLoad.h"
#include "core/MachineFiles.h"
#include "core/Passwords.h"
#include "core/Rights.h"
#include "core/Users.h"
#include "core/WindowRegistry.h"
#include "platform/ui/ui.h"
#include "shell/Commands.h"
#include "shell/DataMenu.h"
#include "shell/Main.h"
#include "shell/frmLogin.h"
#include "shell/frmMD.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/LoginWindow.h"
#include "support/TestDb.h"

namespace {

constexpr QSize kMainWindow{1366, 700};

void settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void sql(const QString& text) { db::exec(db::Query::trusted(text)); }

QString describe(const QRect& r) {
  return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

class Desktop : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    params_ = db::Database::params();  // a login replaces them with its own
    App().ServerMode = true;
    db::exec({"INSERT INTO USR (UID, Name, PW, Details, Login) VALUES (1, 'sana', ?, 'd', 'n')",
              {HashPassword("abc")}});
    RightsSet all;
    all.fill(true);
    SaveUserRights(1, all);
    build::Customer(1).name("Shifa Medical").add();
  }
  void TearDown() override {
    if (frmMD* md = frmMD::instance()) {
      md->CloseAllForms();
      windows::unload(QStringLiteral("frmMain"));
    }
    settle();
    DbTest::TearDown();
  }

  // Logs in through the login window, as a user types it.
  bool login(const QString& password = QStringLiteral("abc")) {
    md = ShowLoginWindow();
    if (!md) return false;
    md->showNormal();
    md->resize(kMainWindow);
    settle();
    auto* w = qobject_cast<frmLogin*>(windows::find("frmLogin"));
    if (!w) return false;
    testsupport::pointLoginAt(w, params_);
    App().ServerMode = true;
    w->txtUser()->setText("sana");
    w->txtPassword()->setText(password);
    ui::Script s;
    s.answer(ui::No);  // no backup at the start of the day
    w->Command1_Click();
    settle();
    said = s.texts().join('|');
    return windows::find("frmLogin") == nullptr;
  }
  QString said;  // the messages of the last login
  db::ConnectParams params_;

  QMdiArea* mdi() const { return md->mdi(); }
  QMdiSubWindow* frameOf(const char* name) const {
    QWidget* w = windows::find(QString::fromLatin1(name));
    return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
  }

  // The board fills the workspace, maximised, behind whatever is open.
  void expectBoardMaximised() const {
    QMdiSubWindow* board = frameOf("frmMain");
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isVisible());
    EXPECT_TRUE(board->isMaximized());
    EXPECT_EQ(board->geometry(), mdi()->viewport()->rect()) << describe(board->geometry()).toStdString();
  }

  // The window is the active child, on top of the others, with the keyboard
  // in a box of its own; a window of natural size sits whole in the middle
  // of the workspace.
  void expectInFront(const char* name) const {
    SCOPED_TRACE(name);
    QMdiSubWindow* frame = frameOf(name);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(mdi()->activeSubWindow(), nullptr);
    EXPECT_EQ(mdi()->activeSubWindow(), frame)
        << "active: " << mdi()->activeSubWindow()->widget()->objectName().toStdString();
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* s : mdi()->subWindowList(QMdiArea::StackingOrder))
      if (s->isVisible()) shown << s;
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), frame) << "on top: " << shown.last()->widget()->objectName().toStdString();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(frame->widget()->isAncestorOf(focus)) << "focus on " << focus->objectName().toStdString();
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(focus)) << "focus on the button " << focus->objectName().toStdString();
    const QRect room = mdi()->viewport()->rect();
    if (!frame->isMaximized()) {
      EXPECT_TRUE(room.contains(frame->geometry())) << describe(frame->geometry()).toStdString() << " in " << describe(room).toStdString();
      EXPECT_LE(std::abs(frame->geometry().center().x() - room.center().x()), 1) << describe(frame->geometry()).toStdString();
      if (frame->height() < room.height())
        EXPECT_LE(std::abs(frame->geometry().center().y() - room.center().y()), 1) << describe(frame->geometry()).toStdString();
    }
  }

  frmMD* md = nullptr;
};

TEST_F(Desktop, WindowsComeToTheFrontCloseForGoodAndTheBoardStaysMaximised) {
  ASSERT_FALSE(login("wrong"));  // a wrong password first
  ASSERT_TRUE(login()) << said.toStdString();
  expectBoardMaximised();
  EXPECT_EQ(mdi()->activeSubWindow(), frameOf("frmMain"));

  // a message box over the main window and back
  {
    QMessageBox box(QMessageBox::Information, "Save", "Record Saved", QMessageBox::Ok, md);
    box.show();
    QApplication::setActiveWindow(&box);
    settle();
    box.accept();
    QApplication::setActiveWindow(md);
    settle();
  }
  expectBoardMaximised();

  struct Step {
    const char* command;  // a menu item, a toolbar key or a board button
    const char* window;
  };
  const Step steps[] = {
      {"LaVolpeButton15", "frmCustAcc"},  // board: Customer Accounts
      {"M17", "frmReport"},               // toolbar: Reports
      {"mnuStock", "frmStockCard"},       // Add > Stock
      {"LaVolpeButton11", "frmAdd"},      // board: Adding
      {"mnuInv", "frmInv"},               // Manage Stock > Sale Invoice
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.command);
    ASSERT_TRUE(RunCommand(s.command));
    settle();
    expectInFront(s.window);
    expectBoardMaximised();
  }

  // the options window closed with its button stays closed when the window
  // opened after it goes
  ASSERT_TRUE(RunCommand("mnuOptions"));
  settle();
  QMdiSubWindow* options = frameOf("frmOptions");
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(mdi()->activeSubWindow(), options);
  windows::find("frmOptions")->findChild<QPushButton*>("Command1")->click();
  settle();
  EXPECT_FALSE(options->isVisible());
  ASSERT_NE(mdi()->activeSubWindow(), nullptr);
  EXPECT_TRUE(mdi()->activeSubWindow()->isVisible());
  ASSERT_TRUE(RunCommand("LaVolpeButton1"));  // board: Invoice
  settle();
  expectInFront("frmInv");
  windows::unload(QStringLiteral("frmInv"));
  settle();
  EXPECT_FALSE(options->isVisible());
  ASSERT_NE(mdi()->activeSubWindow(), nullptr);
  EXPECT_TRUE(mdi()->activeSubWindow()->isVisible());
  expectBoardMaximised();

  // Main Menu: everything closes but the board
  ASSERT_TRUE(RunCommand("mnuMainMenu"));
  settle();
  expectBoardMaximised();
  EXPECT_EQ(mdi()->activeSubWindow(), frameOf("frmMain"));

  // a second login: the board stays maximised and the first window opened
  // after it comes in front of it
  ASSERT_TRUE(login()) << said.toStdString();
  expectBoardMaximised();
  ASSERT_TRUE(RunCommand("LaVolpeButton9"));  // board: Stock Card
  settle();
  expectInFront("frmStockCard");
  expectBoardMaximised();
  testsupport::grabToPng(md, "desktop-stockcard-after-second-login");
}

// The main window's caption names the window in front and no other, as
// windows open (maximised or not), come forward and close, and after the
// program has rewritten its own caption with a maximised window in front.
TEST_F(Desktop, TheCaptionNamesTheWindowInFrontOnly) {
  ASSERT_TRUE(login()) << said.toStdString();
  const QString caption = board::MainCaption();
  ASSERT_TRUE(caption.startsWith("Tavin Korvani Distribution")) << caption.toStdString();
  auto expectCaption = [&](const char* front) {
    QString title = caption;
    if (front) {
      QWidget* w = windows::find(QString::fromLatin1(front));
      ASSERT_NE(w, nullptr) << front;
      title += " - [" + w->windowTitle() + "]";
    }
    EXPECT_EQ(md->windowTitle(), title);
  };
  expectCaption(nullptr);  // the board has no title of its own
  struct Step {
    const char* command;  // opens a window, or nullptr: closes the window in front
    const char* front;    // the window then in front; nullptr: the board
  } steps[] = {
      {"mnuCopyData", "frmDataSetting"},  // maximised
      {"mnucompInfo", "frmInfo"},         // maximised, over it
      {"mnuStock", "frmStockCard"},       // not maximised
      {nullptr, "frmInfo"},
      {nullptr, "frmDataSetting"},
      {nullptr, nullptr},
  };
  for (const Step& k : steps) {
    SCOPED_TRACE(k.command ? k.command : "close");
    if (k.command) {
      ASSERT_TRUE(RunCommand(k.command));
    } else {
      ASSERT_NE(mdi()->activeSubWindow(), nullptr);
      mdi()->activeSubWindow()->close();
    }
    settle();
    expectCaption(k.front);
    if (k.command && QString(k.command) == "mnuCopyData") {
      // a run of the Data menu shows its progress in the caption, then puts it back
      ui::Script done;  // "Completed"
      RunDataMenuJob([](const JobProgress& progress) { progress(1, 2); });
      settle();
      expectCaption(k.front);
    }
  }
}

// "Settings Saved" shows when the options make good a short settings file
// (the first start writes OpGen.mmc one line short), never on a login that
// finds the files whole.
TEST_F(Desktop, SettingsSavedOnlyWhenAShortSettingsFileIsMadeGood) {
  ASSERT_TRUE(login()) << said.toStdString();
  ASSERT_TRUE(login()) << said.toStdString();
  EXPECT_FALSE(said.contains("Settings Saved")) << said.toStdString();
  EXPECT_EQ(machinefiles::read("VSS/OpGen.mmc").size(), 14);
  QStringList gen = machinefiles::read("VSS/OpGen.mmc");
  machinefiles::write("VSS/OpGen.mmc", gen.mid(0, 12));
  ASSERT_TRUE(login()) << said.toStdString();
  EXPECT_EQ(said.count("Settings Saved"), 1) << said.toStdString();
  EXPECT_EQ(machinefiles::read("VSS/OpGen.mmc").size(), 14);
  ASSERT_TRUE(login()) << said.toStdString();
  EXPECT_FALSE(said.contains("Settings Saved")) << said.toStdString();
}

namespace {
QStringList g_warnings;
void keepWarning(QtMsgType, const QMessageLogContext&, const QString& text) { g_warnings << text; }
}  // namespace

// Every key of the menus, pressed where the keyboard is, with the windows
// opened before still open: its item runs once and opens its window once, in
// front; Qt never finds a key taken twice (a child window's own Close key
// among them).
TEST_F(Desktop, EveryMenuKeyOpensItsWindowOnce) {
  ASSERT_TRUE(login()) << said.toStdString();
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", "/nonexistent");  // the calculator is missing: its warning shows what the key ran
  g_warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
  int keys = 0;
  for (const Command& c : Commands()) {
    const QString place = QString::fromLatin1(c.place);
    if (!c.shortcut || place == QLatin1String("TbMain") || place == QLatin1String("frmMain")) continue;
    SCOPED_TRACE(c.shortcut);
    ++keys;
    QAction* a = md->commandAction(QString::fromLatin1(c.name));
    ASSERT_NE(a, nullptr);
    int ran = 0;
    const QMetaObject::Connection counted = QObject::connect(a, &QAction::triggered, [&] { ++ran; });
    ui::Script s;
    QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : md;
    QTest::keySequence(at, QKeySequence(QString::fromLatin1(c.shortcut)));
    settle();
    QObject::disconnect(counted);
    EXPECT_EQ(ran, 1);
    if (c.effect == Effect::Calculator) {
      EXPECT_EQ(s.texts(), QStringList{"Calculater missing"});
      continue;
    }
    if (!c.window || c.effect == Effect::Procedure) continue;
    const QString window = QString::fromLatin1(TargetWindow(c));
    int frames = 0;
    for (QMdiSubWindow* sub : mdi()->subWindowList())
      if (sub->widget() && sub->widget()->objectName() == window) ++frames;
    EXPECT_EQ(frames, 1) << window.toStdString();
    QMdiSubWindow* front = mdi()->activeSubWindow();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->widget()->objectName(), window);
  }
  qInstallMessageHandler(previous);
  qputenv("PATH", path);
  EXPECT_EQ(keys, 17);
  EXPECT_TRUE(g_warnings.filter("Ambiguous").isEmpty()) << g_warnings.join('|').toStdString();
}

// Up and Down step through the items of every combo box and list of every
// window, as they do in any desktop program; Alt+Down is not needed.
TEST_F(Desktop, ArrowKeysStepThroughCombosAndLists) {
  ASSERT_TRUE(login()) << said.toStdString();
  db::tryExec(db::Query::trusted("INSERT INTO Regn (RID, Name) VALUES (0, 'General')"));
  sql("INSERT INTO Area (AID, RID, Name) VALUES (1, 0, 'Gulberg'), (2, 0, 'Model Town'), (3, 0, 'Saddar')");
  for (const char* t : {"INSERT INTO Salesman (SMID, Name) VALUES (1, 'Akram'), (2, 'Bilal')",
                        "INSERT INTO SRep (SRID, Name) VALUES (1, 'Kashif'), (2, 'Zafar')",
                        "INSERT INTO Company (ID, Name) VALUES (1, 'Abbott'), (2, 'Getz'), (3, 'Searle')",
                        "INSERT INTO Bank (BSNO, Name) VALUES (1, 'HBL'), (2, 'MCB')",
                        "INSERT INTO Emp (EID, Name, Act) VALUES (1, 'Aslam', 1), (2, 'Sajid', 1)"})
    db::tryExec(db::Query::trusted(t));
  build::Supplier(1).name("Getz Pharma").add();
  build::Supplier(2).name("Searle").add();
  QStringList refused;
  int tried = 0;
  auto tryKeys = [&](const QString& where, QWidget* box, auto index, auto count) {
    if (count() < 2) return;
    ++tried;
    box->setFocus();
    const int before = index();
    QTest::keyClick(box, Qt::Key_Down);
    const int down = index();
    QTest::keyClick(box, Qt::Key_Up);
    const int up = index();
    if (down == before || up != before)
      refused << QStringLiteral("%1 %2: Down %3 -> %4, Up -> %5")
                     .arg(where, box->objectName()).arg(before).arg(down).arg(up);
  };
  auto check = [&](const QString& name, QWidget* w) {
    for (QComboBox* c : w->findChildren<QComboBox*>()) {
      if (!c->isVisible() || !c->isEnabled()) continue;
      const int keep = c->currentIndex();
      c->setCurrentIndex(c->count() > 2 ? 1 : 0);
      tryKeys(name, c, [c] { return c->currentIndex(); }, [c] { return c->count(); });
      if (!c->isEditable()) c->setCurrentIndex(keep);
    }
    for (QListWidget* l : w->findChildren<QListWidget*>()) {
      if (!l->isVisible() || !l->isEnabled()) continue;
      l->setCurrentRow(l->count() > 2 ? 1 : 0);
      tryKeys(name, l, [l] { return l->currentRow(); }, [l] { return l->count(); });
    }
  };
  for (const QString& name : windows::names()) {
    if (name == QLatin1String("frmLogin")) continue;
    ui::Script script;
    QWidget* w = windows::open(name);
    settle();
    if (!w) w = windows::find(name);
    if (!w) continue;
    check(name, w);
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>())
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
        tabs->setCurrentIndex(i);
        settle();
        check(name + " / " + tabs->tabText(i), w);
      }
    windows::unload(name);
    settle();
  }
  EXPECT_GT(tried, 20);
  EXPECT_TRUE(refused.isEmpty()) << refused.join('\n').toStdString();
}

}  // namespace
