/*
 * Checks how the program's options are read from and stored in the VSS files and the Info table,
 * and how the options window keeps its controls, the options in memory and the stored values in
 * step. Most tests let start-up create the files, load the window hidden, work its controls and
 * then save or decline. Opt() loads the files on first use and again after options::MarkUnloaded,
 * so a file has to be written before that call. Some choices show in Opt() at once, others take
 * effect only with a save, and a few are stored at the click. A ui::Script records the messages
 * and gives the answers, which must be queued before the call that asks.
 */
#include <gtest/gtest.h>
#include "core/Users.h"
#include "core/Passwords.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/MachineFiles.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/Startup.h"
#include "core/WindowRegistry.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/Commands.h"
#include "shell/frmMD.h"
#include "shell/frmOptions.h"
#include "support/EntryWays.h"
#include "support/Fixtures.h"
#include "support/HostileNumbers.h"
#include "support/TestDb.h"

namespace {

// Gives the bytes exactly as they are on disk, so that line endings can be checked too; lines()
// below gives only the separate lines.
QByteArray rawFile(const QString& rel) {
  QFile f(paths::sysFile(rel));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

QStringList lines(const char* rel) { return machinefiles::read(QString::fromLatin1(rel)); }

// Finds a control by object name and class; both must match. A missing control is recorded as a
// failure with its name, and null is returned.
template <class W>
W* ctl(QWidget* w, const char* name) {
  W* c = w->findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

}  // namespace

// Start-up leaves OpGen.mmc one line short of the 14 that the options need, so the first use of
// Opt() completes it, saves, and reports that.
TEST(OptionFiles, FirstStartCompletesOpGenAndRewritesPrtSet) {
  startup::LoadMachineFiles();
  ASSERT_EQ(lines("VSS/OpGen.mmc").size(), 13);
  // Created before the first call of Opt(), because that call shows the message.
  ui::Script s;
  Options& o = Opt();
  EXPECT_TRUE(s.sawText("Settings Saved"));
  EXPECT_EQ(s.last()->title, "Save");
  EXPECT_EQ(lines("VSS/OpGen.mmc"),
            QStringList({"Y", "N", "N", "Y", "Y", "Y", "Y", "0", "2", "N", "Y", "2", "Y", "N"}));
  // Compared as raw bytes because the CR LF after each line, the last one included, is part of
  // what is checked.
  EXPECT_EQ(rawFile("VSS/PrtSet.mmc"), QByteArray("L\r\nL1\r\n0\r\n6\r\n0\r\n7\r\n1\r\n"));
  EXPECT_EQ(lines("VSS/OpMisc.mmc"), QStringList({"0"}));
  EXPECT_EQ(lines("VSS/Softwr.mmc"), QStringList({"1"}));
  EXPECT_EQ(o.printerKind(), PrinterKind::Laser);
  EXPECT_EQ(o.InvoiceStyleNo(), 6);
  EXPECT_TRUE(o.PrintDirect());
  EXPECT_TRUE(o.BatchMode());
  EXPECT_EQ(o.DecLen(), 2);
  EXPECT_EQ(o.DecFmt(), "0.00");

  // a second load finds complete files and rewrites nothing
  ui::Script again;
  // Makes the next Opt() read the files again instead of returning what is already in memory.
  options::MarkUnloaded();
  EXPECT_EQ(Opt().InvoiceStyleNo(), 6);  // the printer settings come back from the file
  EXPECT_TRUE(again.shown().empty());
}

TEST(OptionFiles, ShortFileRewriteKeepsTheIntactFiles) {
  // A damaged OpGen.mmc must not throw away the trade style and purchase
  // layout kept in their own files.
  machinefiles::write("VSS/PrtSet.mmc", {"T", "U", "1", "14", "1", "3", "0"});
  // Three lines out of 14, enough to trigger the completing rewrite while the other files are
  // whole.
  machinefiles::write("VSS/OpGen.mmc", {"N", "Y", "Y"});
  machinefiles::write("VSS/OpMisc.mmc", {"1"});
  machinefiles::write("VSS/Softwr.mmc", {"4"});
  ui::Script s;
  const Options& o = Opt();
  EXPECT_TRUE(s.sawText("Settings Saved"));
  EXPECT_EQ(o.softwareStyle(), SoftwareStyle::GeneralStore);
  EXPECT_EQ(o.purchaseFormStyle(), PurchaseFormStyle::Short);
  // Batch mode follows the trade style in Softwr.mmc: 4 is the general store, which works without
  // batches.
  EXPECT_FALSE(o.BatchMode());
  EXPECT_EQ(lines("VSS/Softwr.mmc"), QStringList({"4"}));
  EXPECT_EQ(lines("VSS/OpMisc.mmc"), QStringList({"1"}));
  // the lines that were there are kept, the rest take the window's state
  EXPECT_EQ(lines("VSS/OpGen.mmc"),
            QStringList({"N", "Y", "Y", "N", "N", "N", "N", "0", "3", "N", "Y", "2", "N", "N"}));
  EXPECT_EQ(lines("VSS/PrtSet.mmc"), QStringList({"T", "U", "1", "14", "1", "3", "0"}));
}

// Writes each combination of file lines, loads it and compares every option that depends on it,
// including values outside the known range.
TEST(OptionFiles, LinesReadAsTheirOptions) {
  struct Case {
    QStringList prt, gen;
    QString soft;
    PrinterKind kind;
    DotMatrixPort port;
    int style;
    int warranty;
    CashRecovery cash;
    SoftwareStyle softStyle;
    bool batch;
    QString decFmt;
  };
  // A complete OpGen.mmc from which the cases vary one line. Counting from zero, entry 7 is the
  // warranty note, 8 the cash recovery, 11 the decimals and 12 direct printing.
  const QStringList full = {"Y", "Y", "N", "Y", "N", "Y", "N", "1", "1", "Y", "N", "0", "N", "Y"};
  auto gen = [&](int i, const QString& v) {
    QStringList l = full;
    l[i] = v;
    return l;
  };
  // Unknown values fall back without a message: printer "X" reads as thermal, port "Z" as USB,
  // thermal design 99 as 13, warranty 7 as 2 and cash recovery 9 as OnPermission. The third row
  // also shows that a PrtSet.mmc of six lines is accepted.
  const Case cases[] = {
      {{"D", "L3", "1", "3", "1", "9", "1"}, full, "1", PrinterKind::DotMatrix, DotMatrixPort::LPT3, 3, 1,
       CashRecovery::AlwaysOnCredit, SoftwareStyle::Distribution, true, "0."},
      {{"L", "L1", "0", "12", "0", "7", "0"}, gen(7, "0"), "2", PrinterKind::Laser, DotMatrixPort::LPT1, 12, 0,
       CashRecovery::AlwaysOnCredit, SoftwareStyle::WholeSale, false, "0."},
      {{"X", "Z", "0", "25", "0", "7"}, gen(7, "7"), "3", PrinterKind::Thermal, DotMatrixPort::USB, 25, 2,
       CashRecovery::AlwaysOnCredit, SoftwareStyle::Retail, false, "0."},
      {{"T", "U", "0", "99", "0", "7", "0"}, gen(8, "2"), "4", PrinterKind::Thermal, DotMatrixPort::USB, 13, 1,
       CashRecovery::AlwaysOnCash, SoftwareStyle::GeneralStore, false, "0."},
      {{"L", "L1", "0", "6", "0", "7", "0"}, gen(8, "9"), "1", PrinterKind::Laser, DotMatrixPort::LPT1, 6, 1,
       CashRecovery::OnPermission, SoftwareStyle::Distribution, true, "0."},
      {{"L", "L1", "0", "6", "0", "7", "0"}, gen(11, "3"), "1", PrinterKind::Laser, DotMatrixPort::LPT1, 6, 1,
       CashRecovery::AlwaysOnCredit, SoftwareStyle::Distribution, true, "0.000"},
  };
  for (const Case& c : cases) {
    machinefiles::write("VSS/PrtSet.mmc", c.prt);
    machinefiles::write("VSS/OpGen.mmc", c.gen);
    machinefiles::write("VSS/OpMisc.mmc", {"0"});
    machinefiles::write("VSS/Softwr.mmc", {c.soft});
    ui::Script s;
    // Without this the second and later cases would be compared with the options of the first.
    options::MarkUnloaded();
    const Options& o = Opt();
    // The file contents are attached to each check, since the cases have no name that would tell
    // which one failed.
    const std::string at = c.prt.join(',').toStdString() + " / " + c.gen.join(',').toStdString();
    EXPECT_TRUE(s.shown().empty()) << at;
    EXPECT_EQ(o.printerKind(), c.kind) << at;
    EXPECT_EQ(o.dotMatrixPort(), c.port) << at;
    EXPECT_EQ(o.InvoiceStyleNo(), c.style) << at;
    EXPECT_EQ(o.WarrantyNote(), c.warranty) << at;
    EXPECT_EQ(o.cashRecovery(), c.cash) << at;
    EXPECT_EQ(o.softwareStyle(), c.softStyle) << at;
    EXPECT_EQ(o.BatchMode(), c.batch) << at;
    EXPECT_EQ(o.DecFmt(), c.decFmt) << at;
    EXPECT_EQ(o.PrintDirect(), c.gen[12] == "Y") << at;  // line 13 decides over PrtSet line 7
    EXPECT_EQ(o.UpdateProfitOnEdit(), true) << at;
  }
}

TEST(OptionFiles, MissingFilesStopQuietly) {
  // start-up did not run: no PrtSet.mmc, so nothing is read and nothing is
  // written; the options stay in the window's design state.
  ui::Script s;
  const Options& o = Opt();
  EXPECT_TRUE(s.shown().empty());
  EXPECT_FALSE(machinefiles::exists("VSS/OpGen.mmc"));
  EXPECT_EQ(o.printerKind(), PrinterKind::Laser);  // from the start-up copies in memory
  EXPECT_EQ(o.cashRecovery(), CashRecovery::OnPermission);
  EXPECT_EQ(o.softwareStyle(), SoftwareStyle::Distribution);
  EXPECT_TRUE(o.RoundInvoiceTotal());

  // the window writes its own OpGen.mmc and Softwr.mmc when they are missing
  startup::LoadMachineFiles();
  QFile::remove(paths::sysFile("VSS/OpGen.mmc"));
  ui::Script s2;
  // The earlier call of Opt() counts as a load, so it has to be undone for the files to be looked
  // at again.
  options::MarkUnloaded();
  Opt();
  EXPECT_TRUE(s2.sawText("Settings Saved"));  // 13 lines: made good to 14
  EXPECT_EQ(lines("VSS/OpGen.mmc"),
            QStringList({"Y", "Y", "Y", "Y", "Y", "Y", "Y", "0", "2", "N", "Y", "2", "Y", "N"}));
  EXPECT_EQ(lines("VSS/Softwr.mmc"), QStringList({"1"}));
}

// Works on a separate Options object, without files or window, to check how setting one option
// changes others.
TEST(OptionValues, ClickEffectsBetweenOptions) {
  Options o;
  // The general store forces the short purchase layout and Distribution the detailed one; going on
  // to Whole Sale leaves the detailed layout in place.
  o.setSoftwareStyle(SoftwareStyle::GeneralStore);
  EXPECT_EQ(o.purchaseFormStyle(), PurchaseFormStyle::Short);
  o.setSoftwareStyle(SoftwareStyle::Distribution);
  EXPECT_EQ(o.purchaseFormStyle(), PurchaseFormStyle::Detailed);
  o.setSoftwareStyle(SoftwareStyle::WholeSale);
  EXPECT_EQ(o.purchaseFormStyle(), PurchaseFormStyle::Detailed);

  o.setAllowBonusNoQty(true);
  // Stopping bonus sales clears the other option and locks it. Lifting the stop unlocks it but
  // does not bring the old choice back.
  o.setStopBonusSale(true);
  EXPECT_FALSE(o.AllowBonusNoQty());
  EXPECT_FALSE(o.AllowBonusNoQtyEnabled());
  o.setStopBonusSale(false);
  EXPECT_TRUE(o.AllowBonusNoQtyEnabled());
  EXPECT_FALSE(o.AllowBonusNoQty());

  // each group keeps its own design; the kind decides which one is used
  o.setPrinterKind(PrinterKind::DotMatrix);
  o.setInvoiceStyle(4);
  // The number itself tells which printer group a design belongs to. 19 is a laser design, so it
  // is kept for later while the dot matrix printer stays at 4.
  o.setInvoiceStyle(19);
  EXPECT_EQ(o.InvoiceStyleNo(), 4);
  o.setPrinterKind(PrinterKind::Laser);
  EXPECT_EQ(o.InvoiceStyleNo(), 19);
  o.setPrinterKind(PrinterKind::Thermal);
  // No thermal design has been set on this object, so this is the default of that group.
  EXPECT_EQ(o.InvoiceStyleNo(), 13);
  o.setInvoiceStyle(30);  // no such design: nothing changes
  EXPECT_EQ(o.InvoiceStyleNo(), 13);

  // The underscore keeps the name apart from Qt's signals macro.
  int signals_ = 0;
  QObject::connect(&o, &Options::changed, [&] { ++signals_; });
  o.setWarrantyNote(1);
  // Setting the value already held must not announce a change, so the count stays at one.
  o.setWarrantyNote(1);
  EXPECT_EQ(signals_, 1);
}

// Works the controls of a hidden window and checks that options and controls follow each other in
// both directions.
TEST(OptionsWindow, ControlsFollowTheOptionsAndSetTheDirtyMark) {
  startup::LoadMachineFiles();
  ui::Script s;
  LoadOptionsHidden();
  // The window was created by the call above; this only fetches it. The result is null when no
  // options window is loaded.
  frmOptions* w = OptionsWindow(false);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->SST()->isTabVisible(4));
  // Loading has completed the files and filled the controls, and none of that may count as a
  // change by the user.
  EXPECT_FALSE(w->OptionsDirty());

  // kind: only its design frame is shown; port and location only for dot matrix
  ctl<QRadioButton>(w, "Option1")->click();
  EXPECT_TRUE(w->OptionsDirty());
  EXPECT_EQ(Opt().printerKind(), PrinterKind::DotMatrix);
  // isHidden is used for the frames because isVisible is false for every child as long as the
  // window itself is not shown.
  EXPECT_FALSE(ctl<QGroupBox>(w, "fraDotMatrix")->isHidden());
  EXPECT_TRUE(ctl<QGroupBox>(w, "fraLaser")->isHidden());
  EXPECT_TRUE(ctl<QGroupBox>(w, "fraPort")->isEnabled());
  ctl<QRadioButton>(w, "Option3")->click();
  EXPECT_TRUE(ctl<QGroupBox>(w, "fraDotMatrix")->isHidden());
  EXPECT_FALSE(ctl<QGroupBox>(w, "fraThermal")->isHidden());
  EXPECT_FALSE(ctl<QGroupBox>(w, "fraLocation")->isEnabled());
  ctl<QRadioButton>(w, "Option45")->click();
  // The thermal design is chosen while the thermal printer is selected.
  EXPECT_EQ(Opt().ThermalStyle(), 25);

  // forced combinations, shown on the controls
  ctl<QRadioButton>(w, "Option30")->click();
  EXPECT_TRUE(ctl<QRadioButton>(w, "Option24")->isChecked());
  ctl<QRadioButton>(w, "Option27")->click();
  EXPECT_TRUE(ctl<QRadioButton>(w, "Option23")->isChecked());
  ctl<QCheckBox>(w, "Check21")->click();
  // Check4 stops bonus sales, so the box ticked just before must lose its tick and be greyed out.
  ctl<QCheckBox>(w, "Check4")->click();
  EXPECT_FALSE(ctl<QCheckBox>(w, "Check21")->isChecked());
  EXPECT_FALSE(ctl<QCheckBox>(w, "Check21")->isEnabled());
  EXPECT_TRUE(ctl<QRadioButton>(w, "Option29")->isHidden());

  // decimals through the spin control, with the example
  auto* up = ctl<QScrollBar>(w, "UpDown1");
  // One step up from the two decimals in the start-up file gives 3, and the example is redrawn
  // with three digits after the point.
  up->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(ctl<QLineEdit>(w, "Text1")->text(), "3");
  EXPECT_EQ(ctl<QLabel>(w, "Label2")->text(), "Example:     125.345");

  // the frame of "&Save Settings" turns red while there are unsaved changes
  w->Timer1_Timer();
  EXPECT_EQ(ctl<QGroupBox>(w, "Frame16")->palette().color(QPalette::Window), QColor(Qt::red));

  // another window changing an option is shown at once
  Opt().setWarrantyNote(2);
  EXPECT_TRUE(ctl<QRadioButton>(w, "Option19")->isChecked());

  w->resize(1100, 700);
  // Renders these two tabs to pictures; the check is only that a picture results.
  for (int tab : {0, 2}) {
    w->SST()->setCurrentIndex(tab);
    EXPECT_FALSE(testsupport::grabToPng(w, QString("frmOptions-tab%1").arg(tab)).isNull());
  }
}

TEST(OptionsWindow, CloseWithNoRestoresTheStoredFileOptions) {
  startup::LoadMachineFiles();
  ui::Script s;
  LoadOptionsHidden();
  frmOptions* w = OptionsWindow(false);
  // Taken after loading, so that the rewrite at the first start does not show up as a difference
  // later.
  const QStringList before = lines("VSS/OpGen.mmc");
  ctl<QCheckBox>(w, "Check2")->click();
  ctl<QRadioButton>(w, "Option20")->click();
  EXPECT_FALSE(Opt().AllowDoubleItem());
  s.clear();
  // The answer is queued before the call, because the question is asked and answered inside
  // Command1_Click.
  s.answer(ui::No);
  w->Command1_Click();
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.shown()[0].text, "Do you want to save the changes?");
  EXPECT_EQ(s.shown()[0].style, ui::YesNo | ui::Question);
  // Declining brings back the stored value in memory as well as on the control, although the click
  // had already changed Opt().
  EXPECT_TRUE(Opt().AllowDoubleItem());
  EXPECT_EQ(Opt().cashRecovery(), CashRecovery::AlwaysOnCash);
  EXPECT_TRUE(ctl<QCheckBox>(w, "Check2")->isChecked());
  EXPECT_FALSE(w->OptionsDirty());
  // Answering No must leave the file untouched, not write the same options again.
  EXPECT_EQ(lines("VSS/OpGen.mmc"), before);

  // without changes "Close" asks nothing
  s.clear();
  w->Command1_Click();
  EXPECT_TRUE(s.shown().empty());
}

// Replaces the call of the external program with a recorder, so the test can see the exact
// arguments and choose the exit code without changing a real printer.
TEST(OptionsWindow, SetAsDefaultRunsLpoptionsWithTheName) {
  startup::LoadMachineFiles();
  QStringList ran;
  int exitCode = 0;
  // exitCode and ran are captured by reference. Changing exitCode later in the test therefore
  // alters what the next click receives.
  options::SetCommandRunner([&](const QString& program, const QStringList& args) {
    ran = QStringList{program} + args;
    return exitCode;
  });
  ui::Script s;
  LoadOptionsHidden();
  frmOptions* w = OptionsWindow(false);
  auto* list = ctl<QListWidget>(w, "List1");
  // A name with blanks and shell characters has to reach the program as one argument; putting it
  // into a command line for a shell would split it.
  list->addItem("Office; rm -rf ~");
  list->setCurrentRow(list->count() - 1);
  App().CurrentPrinterName = "Counter";
  s.clear();
  w->Command2_Click();
  EXPECT_EQ(ran, QStringList({"lpoptions", "-d", "Office; rm -rf ~"}));
  ASSERT_NE(s.last(), nullptr);
  // The text names the printer held in App(), not the entry chosen in the list.
  EXPECT_EQ(s.last()->text, "Default Printer set to : Counter");  // not an installed printer here
  EXPECT_EQ(s.last()->title, "Default Printer");

  exitCode = 1;
  s.clear();
  w->Command2_Click();
  // After a failing exit code the error is the only message; the confirmation must not follow it.
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.shown()[0].text, "SetPrinter Failed. Error code: 1");

  // nothing chosen: only the message
  ran.clear();
  list->setCurrentRow(-1);
  list->setCurrentItem(nullptr);
  s.clear();
  w->Command2_Click();
  // Without a selection the program is not run at all.
  EXPECT_TRUE(ran.isEmpty());
  EXPECT_EQ(s.last()->text, "Default Printer set to : Counter");
  // The recorder refers to local variables of this test, so it must be taken out before they go
  // out of scope.
  options::SetCommandRunner({});
}

// Follows an unsaved choice through the whole program: it applies to the next command at once and
// is lost when the Main Menu closes the options window.
TEST_F(EmptyDbTest, OptionsChosenInTheWindowApplyAtOnceAndMainMenuReloadsThem) {
  startup::LoadMachineFiles();
  ui::Script s;
  frmMD md;
  md.show();
  QStringList opened;
  for (const char* name : {"frmPurch", "frmPurchShort"})
    windows::add(name, [&](const OpenRequest& r) -> QWidget* {
      opened << r.name;
      auto* w = new QWidget;
      w->setObjectName(r.name);
      md.ShowChild(w);
      return w;
    });
  ClearRights();
  SetRight(SectPurchStock.SV, true);
  SetRight(SectOptions.SV, true);
  // The rights were changed after the main window was built, so the items have to be brought up to
  // date before commands are run.
  md.ActMenu();
  LoadOptionsHidden();
  frmOptions* w = OptionsWindow(false);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->isVisible());
  ASSERT_TRUE(RunCommand("mnuOptions"));
  // The same window that was loaded hidden is now shown; the command does not build a second one.
  EXPECT_TRUE(w->isVisible());

  // "General Store" selects the short purchase layout, unsaved
  ctl<QRadioButton>(w, "Option30")->click();
  // Nothing has been saved, so the short layout can only come from the options in memory.
  ASSERT_TRUE(RunCommand("mnuGenPurch"));
  EXPECT_EQ(opened, QStringList({"frmPurchShort"}));

  // Main Menu closes every window: the options are read again from the files
  md.CloseAllForms();
  // Delivers the pending deletions. From here on w may point to a destroyed window and must not be
  // used.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(OptionsWindow(false), nullptr);
  ASSERT_TRUE(RunCommand("mnuGenPurch"));
  // The files still say detailed, so reading them again brings back frmPurch.
  EXPECT_EQ(opened, QStringList({"frmPurchShort", "frmPurch"}));
}

namespace {

// Test bytes that depend on their position. The product alone would repeat every 256 bytes; the
// added quotient shifts the pattern, so byte 0 is 0 but byte 256 is 1. A lost or swapped block
// therefore shows up in the comparison.
QByteArray pattern(int size) {
  QByteArray b(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) b[i] = char((i * 7 + i / 251) & 0xFF);
  return b;
}

// Creates missing folders on the way and returns the path, so the call can be passed straight on.
// The file is closed when the function returns, before anyone reads it.
QString writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

}  // namespace

TEST_F(DbTest, LoadFillsEmptyTaxRatesOnlyAndPutsThemInEffect) {
  // One rate is stored and the other is empty. Only the empty one may be filled, with 1.0.
  InfoSet(InfoCell::FilerTaxRate, "2.5");
  InfoSet(InfoCell::NonFilerTaxRate, QVariant());
  InfoSet(InfoCell::BackTileNo, "3");
  InfoSet(InfoCell::AllowBonusNoQty, "1");
  InfoSet(InfoCell::ItemSearchAnywhere, "1");
  startup::LoadMachineFiles();
  ui::Script s;
  LoadOptionsHidden();
  EXPECT_TRUE(s.sawText("Settings Saved"));  // first start: OpGen.mmc made good
  // the rewrite of the files touches no shared cell
  EXPECT_EQ(InfoGet(InfoCell::FilerTaxRate), "2.5");
  EXPECT_EQ(InfoGet(InfoCell::NonFilerTaxRate), "1.0");
  EXPECT_EQ(InfoGet(InfoCell::BackTileNo), "3");
  EXPECT_DOUBLE_EQ(Opt().FilerTaxRate(), 2.5);
  EXPECT_DOUBLE_EQ(Opt().NonFilerTaxRate(), 1.0);
  EXPECT_EQ(Opt().BackTileNo(), 3);
  // The tile waiting to be saved starts out equal to the one in effect.
  EXPECT_EQ(Opt().PendingTileNo(), 3);
  EXPECT_TRUE(Opt().AllowBonusNoQty());
  frmOptions* w = OptionsWindow(false);
  EXPECT_EQ(ctl<QLineEdit>(w, "Text3")->text(), "2.5");
  EXPECT_TRUE(ctl<QCheckBox>(w, "Check9")->isChecked());
  EXPECT_EQ(ctl<QCheckBox>(w, "Check9")->text(), "Item Search any where (Yes)");
  EXPECT_EQ(ctl<QLineEdit>(w, "Text6")->text(), "");
  EXPECT_EQ(InfoGet(InfoCell::EndNoteImagePath), "C:\\mono\\En.jpg");
}

// Changes several options without saving, checks that the old values are still in effect, then
// answers Yes and checks files, Info, controls and memory together.
TEST_F(DbTest, CloseWithYesStoresFilesAndInfoAndTheValuesInEffectFollow) {
  InfoSet(InfoCell::EndNoteText, "Goods once sold");
  startup::LoadMachineFiles();
  ui::Script s;
  LoadOptionsHidden();
  frmOptions* w = OptionsWindow(false);
  // setText alone does not emit textEdited, so the signal is sent by hand to make the window treat
  // the text as typed.
  auto type = [&](const char* box, const QString& text) {
    auto* e = ctl<QLineEdit>(w, box);
    e->setText(text);
    emit e->textEdited(text);
  };
  // An emptied rate is not stored as empty: the save puts 0.5 into the cell and into the box.
  type("Text3", "");
  // The blanks are there to be removed; the cell receives plain "2".
  type("Text4", " 2 ");
  type("Text7", "");  // an emptied note keeps the stored one
  type("Text1", "3");
  ctl<QCheckBox>(w, "Check21")->click();
  ctl<QCheckBox>(w, "Check14")->click();
  ctl<QToolButton>(w, "Picture5")->click();
  ctl<QRadioButton>(w, "Option28")->click();
  EXPECT_FALSE(ctl<QRadioButton>(w, "Option24")->isEnabled());  // until "Whole Sale" is saved
  ASSERT_TRUE(w->OptionsDirty());
  EXPECT_DOUBLE_EQ(Opt().NonFilerTaxRate(), 0.0);  // not yet: the rate in effect follows the save
  // Whole Sale works without batches, yet batch mode stays on until the choice is saved. The
  // decimals and the tile wait in the same way.
  EXPECT_TRUE(Opt().BatchMode());
  EXPECT_EQ(Opt().DecFmt(), "0.00");
  EXPECT_EQ(Opt().BackTileNo(), 0);
  s.clear();
  s.answer(ui::Yes);
  w->Command1_Click();
  // The order matters: the question comes first, and the save is confirmed only after the answer.
  EXPECT_EQ(s.texts(), QStringList({"Do you want to save the changes?", "Settings Saved"}));
  EXPECT_EQ(InfoGet(InfoCell::FilerTaxRate), "0.5");
  EXPECT_EQ(InfoGet(InfoCell::NonFilerTaxRate), "2");
  EXPECT_EQ(InfoGet(InfoCell::AllowBonusNoQty), "1");
  EXPECT_EQ(InfoGet(InfoCell::AlertDuplicatePurchItem), "1");
  EXPECT_EQ(InfoGet(InfoCell::BackTileNo), "5");
  EXPECT_EQ(InfoGet(InfoCell::EndNoteText), "Goods once sold");
  EXPECT_EQ(ctl<QLineEdit>(w, "Text3")->text(), "0.5");
  EXPECT_DOUBLE_EQ(Opt().FilerTaxRate(), 0.5);
  EXPECT_DOUBLE_EQ(Opt().NonFilerTaxRate(), 2.0);
  EXPECT_TRUE(Opt().AllowBonusNoQty());
  EXPECT_EQ(Opt().BackTileNo(), 5);
  EXPECT_FALSE(Opt().BatchMode());
  EXPECT_EQ(Opt().DecLen(), 3);
  EXPECT_EQ(Opt().DecFmt(), "0.000");
  EXPECT_EQ(lines("VSS/Softwr.mmc"), QStringList({"2"}));
  EXPECT_EQ(lines("VSS/OpMisc.mmc"), QStringList({"0"}));
  EXPECT_TRUE(ctl<QRadioButton>(w, "Option24")->isEnabled());
  EXPECT_FALSE(w->OptionsDirty());

  // back to Distribution: the detailed layout is forced and, once saved, the
  // short one can no longer be chosen
  ctl<QRadioButton>(w, "Option27")->click();
  EXPECT_TRUE(ctl<QRadioButton>(w, "Option23")->isChecked());
  // Saves directly, without the question that closing would ask.
  w->Command3_Click();
  EXPECT_FALSE(ctl<QRadioButton>(w, "Option24")->isEnabled());
  EXPECT_TRUE(Opt().BatchMode());

  // No: a typed rate stays in its box, the program keeps the stored rate
  type("Text3", "9");
  s.clear();
  s.answer(ui::No);
  w->Command1_Click();
  EXPECT_EQ(ctl<QLineEdit>(w, "Text3")->text(), "9");
  EXPECT_DOUBLE_EQ(Opt().FilerTaxRate(), 0.5);
  // The text in the box and the rate used for calculation are kept apart: after No the text is
  // still 9 while the rate remains 0.5.
  EXPECT_EQ(Opt().FilerTaxRateText(), "9");
  EXPECT_EQ(InfoGet(InfoCell::FilerTaxRate), "0.5");
}

// These four boxes write their cell at the click, so there is nothing left to save and the dirty
// mark stays off.
TEST_F(DbTest, ImmediateOptionsAreStoredAtOnceWithoutTheDirtyMark) {
  startup::LoadMachineFiles();
  ui::Script s;
  LoadOptionsHidden();
  frmOptions* w = OptionsWindow(false);
  const struct {
    const char* box;
    InfoCell cell;
  } cases[] = {{"Check18", InfoCell::UseEndNote},
               {"Check20", InfoCell::FocusQty},
               {"Check19", InfoCell::SearchOnEmptyCode},
               {"Check9", InfoCell::ItemSearchAnywhere}};
  for (const auto& c : cases) {
    ctl<QCheckBox>(w, c.box)->click();
    EXPECT_EQ(InfoGet(c.cell), "1") << c.box;
    // The second click shows that clearing the box is stored as 0, not only that setting it is
    // stored.
    ctl<QCheckBox>(w, c.box)->click();
    EXPECT_EQ(InfoGet(c.cell), "0") << c.box;
  }
  EXPECT_FALSE(w->OptionsDirty());
}

TEST_F(DbTest, PicturesAreStoredWholeAndCachedUnderTheirOwnName) {
  startup::LoadMachineFiles();
  ui::Script s;
  LoadOptionsHidden();
  frmOptions* w = OptionsWindow(false);
  // Without its row in Info, storing the logo has to create the row first; the check of Details
  // further down shows that it did.
  db::exec(db::Query("DELETE FROM Info WHERE NBR = 24"));
  // files of the cache folder that merely share a name are left alone
  const QString mono = paths::sysFile("Mono/");
  for (const char* other : {"KorvaniMono.png.bak", "logo-old.jpg", "En.bmp"}) writeFile(mono + other, "x");

  // Each picture has its own size and file type, so a mix-up between the three would be noticed.
  const struct {
    const char* command;
    options::Picture picture;
    int size;
    const char* file;
  } cases[] = {{"Command9", options::Picture::Logo, 15000, "logo.jpg"},
               {"Command10", options::Picture::EndNote, 20000, "note.png"},
               {"Command4", options::Picture::Signature, 10001, "sign.bmp"}};
  for (const auto& c : cases) {
    const QByteArray bytes = pattern(c.size);
    s.clear();
    // Queues the path as the answer of the file dialog that the button opens.
    s.type(writeFile(paths::sysFile(QString("pick/") + c.file), bytes));
    ctl<QPushButton>(w, c.command)->click();
    EXPECT_EQ(s.shown().size(), 1u) << c.command;  // only the file dialog
    // Checked in the database and in the cache file separately, since each could be cut short
    // without the other.
    EXPECT_EQ(options::StoredPicture(c.picture), bytes) << c.command;
    QFile cache(options::CacheFile(c.picture));
    ASSERT_TRUE(cache.open(QIODevice::ReadOnly)) << c.command;
    EXPECT_EQ(cache.readAll(), bytes) << c.command;
  }
  EXPECT_EQ(GetValue("Info", "FileLength", {"NBR = ?", {24}}).toInt(), 15000);
  EXPECT_EQ(GetValue("Info", "FileLength", {"NBR = ?", {5}}).toInt(), 20000);
  EXPECT_EQ(ValText(GetValue("Info", "Details", {"NBR = ?", {24}})), "Logo");
  // This cell receives a fixed path, not the name of the chosen note.png, whereas the signature's
  // cell receives the path of its cache file.
  EXPECT_EQ(InfoGet(InfoCell::EndNoteImagePath), "C:\\Mono\\En.jpg");
  EXPECT_EQ(InfoGet(InfoCell::SignaturePath), options::CacheFile(options::Picture::Signature));
  EXPECT_EQ(ctl<QLabel>(w, "Label4")->text(), options::CacheFile(options::Picture::Signature));
  for (const char* other : {"KorvaniMono.png.bak", "logo-old.jpg", "En.bmp"})
    EXPECT_TRUE(QFileInfo::exists(mono + other)) << other;

  // a cancelled dialog changes nothing
  s.clear();
  // Queued before the click, like any other answer, so the dialog returns without a file.
  s.cancel();
  ctl<QPushButton>(w, "Command9")->click();
  EXPECT_EQ(GetValue("Info", "FileLength", {"NBR = ?", {24}}).toInt(), 15000);

  // another machine: the cache is written from Info at the next load
  for (auto p : {options::Picture::Logo, options::Picture::EndNote, options::Picture::Signature})
    QFile::remove(options::CacheFile(p));
  LoadOptionsHidden();
  QFile logo(options::CacheFile(options::Picture::Logo));
  ASSERT_TRUE(logo.open(QIODevice::ReadOnly));
  EXPECT_EQ(logo.readAll(), pattern(15000));
}

TEST_F(DbTest, ProfitPasswordIsStoredHashedAndChecks) {
  startup::LoadMachineFiles();
  ui::Script s;
  LoadOptionsHidden();
  frmOptions* w = OptionsWindow(false);
  // The blanks around the password are removed before hashing, which is why the check below
  // succeeds without them.
  ctl<QLineEdit>(w, "Text6")->setText("  s3cret ");
  ctl<QPushButton>(w, "Command8")->click();
  ASSERT_NE(s.last(), nullptr);
  EXPECT_EQ(s.last()->text, "Password Saved");
  EXPECT_EQ(s.last()->title, "Security");
  EXPECT_EQ(s.last()->icon(), unsigned(ui::Information));
  const QString stored = InfoGet(InfoCell::ProfitPassword);
  EXPECT_FALSE(stored.contains("s3cret"));
  // The stored text must be recognisable as a hash; the check above only shows that the password
  // does not appear in it.
  EXPECT_TRUE(IsPasswordHash(stored));
  EXPECT_TRUE(VerifyProfitPassword("s3cret"));
  EXPECT_FALSE(VerifyProfitPassword("wrong"));
}

// "Decimals after point" takes 0 to 4, whichever way a text comes into its
// box; what the box shows is the number in effect, with its example, and
// the number saved. A stored text that is no such number reads as the
// nearest of them.
TEST_F(DbTest, DecimalsBoxHoldsZeroToFourAndShowsWhatIsInEffect) {
  startup::LoadMachineFiles();
  ui::Script s;
  LoadOptionsHidden();
  frmOptions* w = OptionsWindow(false);
  ASSERT_NE(w, nullptr);
  auto* box = ctl<QLineEdit>(w, "Text1");
  // Typing delivers one character at a time, pasting the whole text at once, so the same text can
  // end differently.
  enum class Way { Typed, CtrlV, MenuPaste };
  struct Case {
    Way way;
    const char* text;
    const char* shown;
  } cases[] = {
      {Way::Typed, "12,5", "1"}, {Way::Typed, "9", "2"},      {Way::Typed, "1e5", "1"},
      {Way::Typed, "x7", "2"},   {Way::Typed, "4", "4"},      {Way::CtrlV, "12,5", "2"},
      {Way::CtrlV, "9", "2"},    {Way::CtrlV, "1e5", "2"},    {Way::CtrlV, "3", "3"},
      {Way::MenuPaste, "12,5", "2"}, {Way::MenuPaste, "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(int(c.way)).arg(c.text).toStdString());
    // Each case starts from 2, so a 2 shown afterwards means that the entry was refused.
    Opt().setDecimalPlaces("2");
    ASSERT_EQ(box->text(), "2");
    box->setFocus();
    // The old digit is selected so that an accepted entry replaces it instead of being added to
    // it.
    box->selectAll();
    switch (c.way) {
      case Way::Typed: testsupport::typeKeys(box, c.text); break;
      case Way::CtrlV: testsupport::pasteText(box, c.text); break;
      case Way::MenuPaste: testsupport::pasteFromMenu(box, c.text); break;
    }
    EXPECT_EQ(box->text(), c.shown);
    EXPECT_EQ(Opt().DecimalPlaces(), c.shown);
    EXPECT_EQ(Opt().DecimalPlacesValue(), QString(c.shown).toInt());
    EXPECT_EQ(ctl<QScrollBar>(w, "UpDown1")->value(), QString(c.shown).toInt());
  }
  // The last case leaves no decimals, so the example has no point either.
  EXPECT_EQ(ctl<QLabel>(w, "Label2")->text(), "Example:     125");
  // saved, the number shown is the one in effect and on file
  box->setText("3");
  emit box->textEdited("3");
  w->Command3_Click();
  EXPECT_EQ(Opt().DecLen(), 3);
  EXPECT_EQ(Opt().DecFmt(), "0.000");
  EXPECT_EQ(lines("VSS/OpGen.mmc").value(11), "3");

  // stored otherwise
  const std::pair<const char*, const char*> onFile[] = {{"12,5", "4"}, {"9", "4"}, {"1e5", "1"}, {"x7", "0"}, {"-1", "0"}};
  for (const auto& [stored, shown] : onFile) {
    SCOPED_TRACE(stored);
    // Only this one line is replaced, so the file stays complete and the reading is not mixed with
    // a repair.
    QStringList gen = lines("VSS/OpGen.mmc");
    gen[11] = stored;
    machinefiles::write("VSS/OpGen.mmc", gen);
    // Reads the file again into the existing options, and the open window has to follow.
    Opt().GeneralSettings();
    EXPECT_EQ(box->text(), shown);
    EXPECT_EQ(Opt().DecLen(), QString(shown).toInt());
  }
}

// The advance tax rates take a percentage as the number boxes do: digits and
// one point, whichever way they come in, and no more than 100 saved; a rate
// past it is refused plainly and nothing is saved or put in effect.
TEST_F(DbTest, TaxRateBoxesTakeAPercentageAsTheNumberBoxesDo) {
  startup::LoadMachineFiles();
  ui::Script s;
  LoadOptionsHidden();
  frmOptions* w = OptionsWindow(false);
  ASSERT_NE(w, nullptr);
  // Each box is paired with the Info cell it is saved in, so both rates go through the same
  // checks.
  const std::pair<const char*, InfoCell> rates[] = {{"Text3", InfoCell::FilerTaxRate}, {"Text4", InfoCell::NonFilerTaxRate}};
  for (const auto& [name, cell] : rates) {
    // A plain copy for the lambdas, because a structured binding cannot be captured in C++17.
    const InfoCell rate = cell;
    // The shared check receives the box, a way to reset the state, a way to save, and a way to
    // read back what was stored.
    testsupport::CheckHostileNumbers(
        {name, ctl<QLineEdit>(w, name), true, false,
         [rate] {
           // the other rate as loaded, this one not yet stored
           Opt().setFilerTaxRate("0.5");
           Opt().setNonFilerTaxRate("1.0");
           // The cell is emptied before each entry, so a value found afterwards must come from
           // this save.
           InfoSet(rate, QVariant());
         },
         [w] { w->Command3_Click(); },
         [rate] {
           const QString text = InfoGet(rate);
           // An empty cell means that the save was refused, which is reported as no value rather
           // than as zero.
           if (text.isEmpty()) return std::optional<double>();
           const double inEffect = rate == InfoCell::FilerTaxRate ? Opt().FilerTaxRate() : Opt().NonFilerTaxRate();
           // A stored rate must also be the one in effect, so a save that updates only the table
           // fails here.
           EXPECT_DOUBLE_EQ(inEffect, text.toDouble());
           return std::optional<double>(text.toDouble());
         },
         true});
  }
}
