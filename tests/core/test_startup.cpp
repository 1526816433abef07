/*
 * Covers the way from the first start to a usable main window: writing and keeping the machine
 * files, the version texts, the splash and the menus switched by rights, plus the Enter key moving
 * between boxes. The first test expects to begin without machine files. The files, App() and the
 * rights are shared within the process, so what one test leaves behind can reach the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include "core/AppState.h"
#include "core/KeyFilters.h"
#include "core/MachineFiles.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/Startup.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/Main.h"
#include "shell/frmMD.h"
#include "shell/frmSplash.h"
#include "support/Fixtures.h"

namespace {
// Opened without text mode, so the CR LF endings reach the check as they are in the file. A file
// that cannot be opened gives an empty array.
QByteArray rawFile(const QString& rel) {
  QFile f(paths::sysFile(rel));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}
}  // namespace

TEST(Startup, FirstRunWritesDefaultsAndSecondRunRewritesNothing) {
  startup::LoadMachineFiles();
  EXPECT_EQ(rawFile("VSS/PrtSet.mmc"), QByteArray("L\r\nL1\r\n0\r\n1\r\n0\r\n7\r\n0\r\n"));
  EXPECT_EQ(machinefiles::read("VSS/OpGen.mmc").size(), 13);
  EXPECT_EQ(machinefiles::read("VSS/OpMisc.mmc"), QStringList({"0"}));
  EXPECT_EQ(machinefiles::read("VSS/ADM.mmc"), QStringList({"Admin", "7351"}));
  EXPECT_EQ(QFileInfo(paths::sysFile("VSS/ADM.mmc")).permissions() &
                (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());
  EXPECT_EQ(App().CurUserName, "Admin");
  EXPECT_FALSE(App().LocalPCName.isEmpty());
  {
    ui::Script answers;  // the options complete OpGen.mmc and say so
    EXPECT_EQ(Opt().BlankLinesAfterInvoice(), 7);
    // Without this the options would stay as loaded here, and the checks further down would not
    // see the rewritten PrtSet.mmc.
    options::MarkUnloaded();
  }

  // the user's own values survive the next start
  machinefiles::write("VSS/ADM.mmc", {"Sana", "pw"}, true);
  // Six lines where the default has seven, the sixth not a number. Start-up must leave the file as
  // it is, and the options read T, L3, 1, 4 and 1 as thermal, LPT3, remote, style 4 and bold.
  machinefiles::write("VSS/PrtSet.mmc", {"T", "L3", "1", "4", "1", "x"});
  const QDateTime before = QFileInfo(paths::sysFile("VSS/OpGen.mmc")).lastModified();
  startup::LoadMachineFiles();
  EXPECT_EQ(App().CurUserName, "Sana");
  EXPECT_EQ(QFileInfo(paths::sysFile("VSS/OpGen.mmc")).lastModified(), before);
  EXPECT_EQ(machinefiles::read("VSS/PrtSet.mmc").size(), 6);

  // the options read the printer settings from the file start-up kept
  ui::Script answers;
  const Options& o = Opt();
  EXPECT_EQ(o.printerKind(), PrinterKind::Thermal);
  EXPECT_EQ(o.dotMatrixPort(), DotMatrixPort::LPT3);
  EXPECT_TRUE(o.PrintLocationRemote());
  EXPECT_EQ(o.DotMatrixStyle(), 4);
  EXPECT_TRUE(o.DotMatrixBold());
  EXPECT_EQ(o.BlankLinesAfterInvoice(), 7);  // "x" is not a number: default
}

TEST(Startup, Base64OfUtf16Text) {
  // The text is encoded as UTF-16, low byte first and with no byte order mark: four characters
  // make 8 bytes and so 12 Base64 characters, the last one padding.
  EXPECT_EQ(EncodeBase64Text("5.28"), "NQAuADIAOAA=");
  EXPECT_EQ(EncodeBase64Text(""), "");
  EXPECT_EQ(DecodeBase64Text(""), "");
  for (const QString& s : {QString("5.28"), QString("Adminstrator"), QString::fromUtf8("کوروانی ٹیسٹ"),
                           QString("a\r\nb")})
    EXPECT_EQ(DecodeBase64Text(EncodeBase64Text(s)), s);
}

TEST(Startup, VersionTexts) {
  EXPECT_EQ(VersionText(), "5.28");
  EXPECT_DOUBLE_EQ(VersionNumber(), 5.28);
  frmSplash splash;
  EXPECT_EQ(splash.lblVersion()->text(), "Version : 5.28");
  EXPECT_EQ(splash.Timer1()->interval(), 1000);
}

TEST(Startup, MainWindowLoadsWithCommandsDisabled) {
  frmMD* md = MainWindow();
  ASSERT_NE(md, nullptr);
  EXPECT_EQ(md->windowTitle(), "Tavin Korvani (V : 5.28)");
  md->resize(1024, 700);
  md->show();
  ASSERT_FALSE(md->menuBar()->actions().isEmpty());
  for (QAction* a : md->menuBar()->actions()) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  EXPECT_FALSE(md->TbMain()->isEnabled());
  const QImage img = testsupport::grabToPng(md, "frmMD-startup");
  EXPECT_FALSE(img.isNull());
  EXPECT_TRUE(machinefiles::exists("VSS/ADM.mmc"));
  delete md;
}

TEST(Startup, SplashTickOpensTheMainWindow) {
  auto* splash = new frmSplash();
  splash->show();
  // Called directly instead of waiting out the one-second timer.
  splash->Timer1_Timer();
  frmMD* md = frmMD::instance();
  ASSERT_NE(md, nullptr);
  EXPECT_TRUE(md->isVisible());
  delete md;
}

TEST(Startup, UnwritableSysPathEndsTheLoad) {
  const QByteArray old = qgetenv("KORVANI_SYSPATH");
  // /dev/null is a device, so no folder can be made below it, whatever rights the tests run with.
  qputenv("KORVANI_SYSPATH", "/dev/null/korvani");
  ui::Script s;
  frmMD md;
  EXPECT_FALSE(md.Load());
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.shown()[0].text, "Run the software as Adminstrator.");
  EXPECT_EQ(s.shown()[0].title, "Admin??");
  // Put back so that later tests in this process find their files again.
  qputenv("KORVANI_SYSPATH", old);
}

TEST(EnterAsTab, EnterMovesToTheNextBox) {
  QWidget w;
  auto* a = new QLineEdit(&w);
  auto* b = new QLineEdit(&w);
  auto* c = new QLineEdit(&w);
  AttachKeyFilter(a, KeyFilterKind::Digit);
  EnterAsTab(&w);
  w.show();
  // hasFocus() needs the active window, so the window has to be activated for the last check to
  // hold.
  QApplication::setActiveWindow(&w);
  a->setFocus();
  QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QApplication::sendEvent(a, &x);
  QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
  QApplication::sendEvent(a, &five);
  EXPECT_EQ(a->text(), "5");  // the digit filter swallowed the letter
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(a, &enter);
  QApplication::processEvents();
  EXPECT_TRUE(b->hasFocus());
  (void)c;
}

TEST(Startup, ActMenuOpensTheDataMenuOnlyWithItsRight) {
  frmMD md;
  App().ServerMode = true;  // on a Client station the Data menu is hidden
  // Rights are shared state, so they are cleared to make the first checks independent of earlier
  // tests.
  ClearRights();
  md.ActMenu();
  EXPECT_TRUE(md.topMenu("mnuMain")->menuAction()->isEnabled());
  EXPECT_FALSE(md.topMenu("mnuData")->menuAction()->isEnabled());
  SetRight(SectDataMenu.SV, true);
  // The menus are brought in line with the changed right by running ActMenu again.
  md.ActMenu();
  EXPECT_TRUE(md.topMenu("mnuData")->menuAction()->isEnabled());
  md.Disb();
  EXPECT_FALSE(md.topMenu("mnuMain")->menuAction()->isEnabled());
  EXPECT_FALSE(md.TbMain()->isEnabled());
}
