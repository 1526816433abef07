/*
 * Drives the main window through its menu items, toolbar keys and board commands, and checks which
 * window each one opens, what is said when it is refused, and when an item is shown or enabled. A
 * test sets rights, options or registries, triggers an action or calls RunCommand, then reads the
 * outcome from the list of open requests, the build counts and the child area. A ui::Script
 * collects the message boxes meanwhile and supplies the texts to compare. Rights and open requests
 * outlast a single trigger, so the loops that reuse them clear them first.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include "StandInWindows.h"
#include "core/AppState.h"
#include "core/MachineFiles.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/ui/ui.h"
#include "shell/Commands.h"
#include "shell/frmMD.h"
#include "support/TestDb.h"

namespace {

// What a refused item shows. Nothing stands for a silent refusal and has no entry in the table of
// texts.
enum class Says { Nothing, Message, Options, Closing };

// One row of the gate test: the item to trigger, the window and tab expected in the open request,
// the rights it needs and the way it refuses.
struct GateCase {
  const char* item;
  const char* window;
  int tab;
  // These rights are needed together. The test withholds them one at a time, so a row with four
  // rights gives four refusals and then one opening.
  std::vector<Right> gate;
  Says refused;
};

}  // namespace

// Each gated item: refused without each one of its rights, opened with all.
TEST_F(MainWindowTest, GatedItemsRefuseOrOpen) {
  // Gate and message belong to the item, not to the window. frmBank is refused silently from
  // mnuBankLedger but with a message from mnuBankTrans, and frmInvVw needs Rpt and Edt from
  // mnuInvVw but SV and Edt from M4.
  const std::vector<GateCase> cases = {
      {"mnuCashTransaction", "frmCashTr", -1, {SectCashTrans.SV}, Says::Message},
      {"mnuDailySale", "DSale", -1, {SectInvoice.Rpt}, Says::Message},
      {"mnuOptions", "frmOptions", -1, {SectOptions.SV}, Says::Options},
      {"mnuExp", "frmExp", -1, {SectOtherAccounts.Rpt, SectOtherAccounts.SV}, Says::Nothing},
      {"mnuBankLedger", "frmBank", -1, {SectBank.Rpt, SectBank.SV}, Says::Nothing},
      {"mnuStaffReg", "frmEmp", -1, {SectEmployee.Rpt, SectEmployee.SV}, Says::Nothing},
      {"mnuGenPurch", "frmPurch", -1, {SectPurchStock.SV}, Says::Nothing},
      {"mnuPurchView", "frmPurchVw", -1, {SectPurchStock.Rpt, SectPurchStock.Edt}, Says::Nothing},
      {"mnuInv", "frmInv", -1, {SectInvoice.SV}, Says::Nothing},
      {"mnuInvVw", "frmInvVw", -1, {SectInvoice.Rpt, SectInvoice.Edt}, Says::Nothing},
      {"mnuTraIn", "frmTransIn", -1, {SectInvoice.SV, SectInvoice.Edt, SectPurchStock.SV, SectPurchStock.Edt}, Says::Nothing},
      {"mnuGenNm", "frmGeneric", -1, {SectMasterTables.SV, SectMasterTables.Edt}, Says::Nothing},
      {"mnuCustAcc1", "frmCustAcc", -1, {SectCreditDebit.Rpt, SectCreditDebit.SV}, Says::Message},
      {"mnuBankTrans", "frmBank", -1, {SectBank.Rpt}, Says::Message},
      {"mnBSheet", "frmBSheet", -1, {SectBalanceSheet.SV}, Says::Message},
      {"mnSalReport", "frmSalaryRep", -1, {SectOtherAccounts.Rpt}, Says::Message},
      {"mnuCustLedgr", "frmReport", 0, {SectTitleBarReports.SV, SectOtherAccounts.Rpt}, Says::Message},
      {"mnuStockLedger", "frmReport", 10, {SectTitleBarReports.SV}, Says::Message},
      {"mnuMedRepLed", "frmDist", 4, {SectDistribution.SV}, Says::Message},
      {"mnuEmpLdg", "frmReport", 4, {SectTitleBarReports.SV, SectEmployee.Rpt}, Says::Message},
      {"mnuBank", "frmReport", 7, {SectTitleBarReports.SV}, Says::Message},
      {"mnuTranscation", "frmReport", 9, {SectTitleBarReports.SV}, Says::Message},
      {"mnuAdvTax", "frmAdvTax", -1, {SectInvoice.Rpt}, Says::Message},
      {"mnuClosing", "frmClosing", -1, {SectClosing.SV}, Says::Closing},
      {"M4", "frmInvVw", -1, {SectInvoice.SV, SectInvoice.Edt}, Says::Nothing},
      {"M10", "frmDist", 0, {SectDistribution.SV}, Says::Message},
      {"M11", "frmStockCard", 0, {SectPurchStock.SV, SectPurchStock.Edt}, Says::Nothing},
      {"M13", "frmCustAcc", -1, {SectCreditDebit.Rpt, SectCreditDebit.SV}, Says::Message},
      {"M16", "frmBank", -1, {SectBank.Rpt, SectBank.SV}, Says::Nothing},
      {"M17", "frmReport", 0, {SectTitleBarReports.SV}, Says::Message},
  };
  // Looked up only for rows that expect a message, so a new value of Says that shows a box needs
  // an entry here or it would be compared with empty strings.
  const QHash<Says, std::pair<QString, QString>> texts = {
      {Says::Message, {"User Right Restrictions. Cannot proceed.", "User Rights"}},
      {Says::Options, {"User Rights restriction.", "User Rights"}},
      {Says::Closing, {"User authorization restriction for data closing.", "Authorization"}},
  };
  for (const GateCase& k : cases) {
    SCOPED_TRACE(k.item);
    // The item must be enabled before the loop starts. Triggering a disabled action does nothing,
    // which would look just like a silent refusal.
    QAction* a = act(k.item);
    ASSERT_TRUE(a && a->isEnabled());
    // With the gate Rpt, SV the first pass grants only SV and the second only Rpt, which shows
    // that neither right is enough alone.
    for (size_t missing = 0; missing < k.gate.size(); ++missing) {
      ClearRights();
      for (size_t i = 0; i < k.gate.size(); ++i) SetRight(k.gate[i], i != missing);
      // A new script for each pass, so the count below covers this one trigger.
      ui::Script s;
      opened.clear();
      a->trigger();
      EXPECT_TRUE(opened.empty());
      if (k.refused == Says::Nothing) {
        EXPECT_TRUE(s.shown().empty());
      } else {
        // An ASSERT because the lines below dereference the last message.
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(s.last()->text, texts[k.refused].first);
        EXPECT_EQ(s.last()->title, texts[k.refused].second);
        EXPECT_EQ(s.last()->icon(), unsigned(ui::Critical));
      }
    }
    // The last pass left one right off, so the whole gate is set again before the opening is
    // tried.
    ClearRights();
    for (Right r : k.gate) SetRight(r, true);
    ui::Script s;
    opened.clear();
    a->trigger();
    EXPECT_TRUE(s.shown().empty());
    // Exactly one request, so a doubled opening fails too, and the index below stays in range.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, k.window);
    EXPECT_EQ(opened[0].tab, k.tab);
  }
}

// The rights given at the start satisfy the toolbar's gate (SV and Edt) but not the menu's (Rpt
// and Edt), so the same window opens from one and not from the other.
TEST_F(MainWindowTest, InvoiceViewFromTheToolbarButNotFromTheMenu) {
  grant({SectInvoice.SV, SectInvoice.Edt});
  ui::Script s;
  act("mnuInvVw")->trigger();
  EXPECT_FALSE(isOpen("frmInvVw"));
  act("M4")->trigger();
  EXPECT_TRUE(isOpen("frmInvVw"));
  // The script has been listening since before the menu item was tried, so this also shows that
  // its refusal was silent.
  EXPECT_TRUE(s.shown().empty());

  // From the toolbar an open view is only brought forward; the menu (with
  // the reports right) always builds it afresh.
  act("M4")->trigger();
  // The toolbar key has been triggered twice by now, yet the window was built once.
  EXPECT_EQ(built["frmInvVw"], 1);
  // Only the missing right is named. The menu item needs Edt as well, so this relies on grant
  // adding to the rights already given.
  grant({SectInvoice.Rpt});
  act("mnuInvVw")->trigger();
  EXPECT_EQ(built["frmInvVw"], 2);
  // Built twice must still mean one window on screen: the fresh view has to replace the old one,
  // not stand beside it.
  int shown = 0;
  for (QMdiSubWindow* sub : md->mdi()->subWindowList())
    if (sub->widget() && sub->widget()->objectName() == "frmInvVw") ++shown;
  EXPECT_EQ(shown, 1);
}

// With the database closed, these items neither open a window nor show a message.
TEST_F(MainWindowTest, ItemsThatTestTheConnectionDoNothingWithoutIt) {
  db::Database::close();
  ui::Script s;
  for (const char* item : {"mnuCustAcc1", "mnuSuppAcc", "mnuBankTrans", "M10", "mnuMainMenu", "mnuCalculatot",
                           "mnuAddCust", "M8", "mnuInv"})
    act(item)->trigger();
  EXPECT_TRUE(s.shown().empty());
  EXPECT_TRUE(opened.empty());
}

// Opens the two windows in turn and checks after each step that the other one is gone.
TEST_F(MainWindowTest, SaleWindowAndCustomerVouchersAreNeverOpenTogether) {
  grant({SectInvoice.SV, SectCreditDebit.Rpt, SectCreditDebit.SV});
  // one opening by each of the menu, the toolbar and the board's commands
  const std::vector<std::pair<const char*, const char*>> steps = {
      {"mnuInv", "frmInv"},       {"mnuCustAcc1", "frmCustAcc"}, {"M3", "frmInv"},
      {"M13", "frmCustAcc"},      {"LaVolpeButton1", "frmInv"},  {"LaVolpeButton15", "frmCustAcc"},
  };
  // The steps alternate between the two windows, so each one after the first has to close what the
  // step before it opened. Two neighbouring steps for the same window would weaken the test.
  for (const auto& [command, window] : steps) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(RunCommand(command));
    // Wrapped in QByteArray to compare the characters; == on two plain char pointers would compare
    // addresses.
    const char* other = QByteArray(window) == "frmInv" ? "frmCustAcc" : "frmInv";
    EXPECT_TRUE(isOpen(window));
    EXPECT_FALSE(isOpen(other));
  }
}

TEST_F(MainWindowTest, OptionsUnloadTheSaleWindowAndTheInvoiceViewFirst) {
  grant({SectInvoice.SV, SectInvoice.Edt, SectOptions.SV});
  act("M3")->trigger();
  act("M4")->trigger();
  // Both must be open at this point, or the checks below that they are closed would prove nothing.
  ASSERT_TRUE(isOpen("frmInv") && isOpen("frmInvVw"));
  act("mnuOptions")->trigger();
  EXPECT_FALSE(isOpen("frmInv"));
  EXPECT_FALSE(isOpen("frmInvVw"));
  EXPECT_TRUE(isOpen("frmOptions"));
}

TEST_F(MainWindowTest, MainMenuClosesEveryWindowButTheBoard) {
  grant({SectInvoice.SV, SectTitleBarReports.SV});
  // Five openings, the board among them. Together with the stray child added below they make the
  // six subwindows counted before the main menu is used.
  for (const char* item : {"M1", "M3", "M17", "mnuStock", "mnuComp"}) act(item)->trigger();
  // a window loaded hidden, outside the child area, goes as well
  auto* hidden = new QWidget();
  // It has no parent and is never passed to ShowChild, so it does not count among the subwindows.
  hidden->setObjectName("frmOptions");
  // Becomes null when the widget is destroyed, which lets the test check the deletion without
  // touching a dangling pointer.
  QPointer<QWidget> hiddenGuard = hidden;
  // and a child that no registry knows
  auto* stray = new QWidget();
  stray->setObjectName("rptPreview");
  md->ShowChild(stray);
  ASSERT_EQ(md->mdi()->subWindowList().size(), 6);

  act("mnuMainMenu")->trigger();
  // Widgets released with deleteLater are destroyed only when their DeferredDelete event is
  // delivered. No event loop runs here, so the events are sent by hand before the remaining
  // windows are listed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QStringList left;
  for (QMdiSubWindow* sub : md->mdi()->subWindowList()) left << sub->widget()->objectName();
  EXPECT_EQ(left, QStringList({"frmMain"}));
  EXPECT_TRUE(md->mdi()->subWindowList()[0]->isMaximized());
  EXPECT_TRUE(hiddenGuard.isNull());
  // The list also holds the five earlier openings, so only its last entry tells what the Main Menu
  // item itself opened.
  EXPECT_EQ(opened.back().name, "frmMain");
}

// Runs the purchase commands of the menu, the toolbar and the board under both layouts. The option
// is changed between rounds without refreshing the commands, so the window has to be chosen when
// the command runs.
TEST_F(MainWindowTest, PurchaseWindowsFollowTheFormStyle) {
  grant({SectPurchStock.SV, SectPurchStock.Rpt, SectPurchStock.Edt});
  for (const char* style : {"0", "1"}) {
    const bool detailed = QByteArray(style) == "0";
    Opt().setPurchaseFormStyle(detailed ? PurchaseFormStyle::Detailed : PurchaseFormStyle::Short);
    for (const auto& [command, full, shortForm] :
         std::vector<std::tuple<const char*, const char*, const char*>>{
             {"mnuGenPurch", "frmPurch", "frmPurchShort"}, {"M5", "frmPurch", "frmPurchShort"},
             {"LaVolpeButton3", "frmPurch", "frmPurchShort"}, {"mnuPurchView", "frmPurchVw", "frmPurchVwSh"},
             {"M6", "frmPurchVw", "frmPurchVwSh"}, {"LaVolpeButton4", "frmPurchVw", "frmPurchVwSh"}}) {
      opened.clear();
      RunCommand(command);
      // Stops before the index below if the command opened nothing or opened more than one window.
      ASSERT_EQ(opened.size(), 1u) << command;
      EXPECT_EQ(opened[0].name, detailed ? full : shortForm) << command << " style " << style;
    }
  }
}

TEST_F(MainWindowTest, DataMenuOnlyOnTheServerAndWithItsRight) {
  QAction* data = md->topMenu("mnuData")->menuAction();
  struct Case {
    bool server, right, visible, enabled;
  };
  // Server mode alone decides whether the menu is visible; the right then decides whether it is
  // enabled.
  for (const Case& k : {Case{false, true, false, false}, Case{true, false, true, false}, Case{true, true, true, true}}) {
    App().ServerMode = k.server;
    ClearRights();
    SetRight(SectDataMenu.SV, k.right);
    // Mode and right are changed behind the window's back, so ActMenu has to run before the action
    // is looked at.
    md->ActMenu();
    EXPECT_EQ(data->isVisible(), k.visible) << k.server << k.right;
    // Compared only for a visible menu, so the enabled value in the first case is not used.
    if (k.visible) EXPECT_EQ(data->isEnabled(), k.enabled) << k.server << k.right;
  }
  // the Settings menu is never on the menu bar, but the entry windows find it
  EXPECT_FALSE(md->topMenu("mnuSet")->menuAction()->isVisible());
  ASSERT_NE(md->mnuSet(), nullptr);
  EXPECT_EQ(md->mnuSet()->actions().size(), 5);
}

TEST_F(MainWindowTest, ItemsWaitForTheirWindowsAndProcedures) {
  windows::clear();
  procedures::clear();
  // The items are refreshed after both registries are emptied, so the states checked below come
  // from having nothing registered.
  md->RefreshCommands();
  for (const char* item : {"mnuInv", "M3", "mnuDataUpdate", "mnuChDef", "mnuMainMenu", "mnuAbout",
                           "mnuAreWiseSTS", "mnuRegWiseRep"})
    EXPECT_FALSE(act(item)->isEnabled()) << item;
  // These three need neither a registered window nor a registered procedure.
  for (const char* item : {"mnuexit", "M19", "mnuCalculatot"})
    EXPECT_TRUE(act(item)->isEnabled()) << item;

  int ran = 0;
  procedures::add("mnuDataUpdate", [&] { ++ran; });
  standIn("frmInv");
  md->ActMenu();
  EXPECT_TRUE(act("mnuInv")->isEnabled());
  EXPECT_TRUE(act("M3")->isEnabled());
  ASSERT_TRUE(act("mnuDataUpdate")->isEnabled());
  act("mnuDataUpdate")->trigger();
  EXPECT_EQ(ran, 1);
  // never enabled, whatever is registered
  EXPECT_FALSE(act("mnuCashBook")->isEnabled());
  EXPECT_FALSE(act("mnuPrRules")->isEnabled());
}

// Items with no window or procedure behind them stay disabled even when every
// window and procedure the commands name is registered and every right is set.
TEST_F(MainWindowTest, ItemsWithNothingBehindThemStayDisabled) {
  // For a command whose effect is Procedure, the window field holds the name the procedure is
  // registered under. An empty procedure is enough to make the command count as available.
  for (const Command& c : Commands())
    if (c.effect == Effect::Procedure) procedures::add(QString::fromLatin1(c.window), [] {});
  for (const char* item : {"mnuAreWiseSTS", "mnuRegWiseRep"}) {
    const Command* c = FindCommand(item);
    ASSERT_NE(c, nullptr) << item;
    // The whole gate is granted so that a missing right cannot be why the item stays disabled.
    for (int i = 0; i < c->gate.count; ++i) SetRight(c->gate.rights[i], true);
  }
  md->RefreshCommands();
  md->ActMenu();
  QAction* area = act("mnuAreWiseSTS");
  QAction* region = act("mnuRegWiseRep");
  ASSERT_TRUE(area && region);
  EXPECT_EQ(area->text(), "Area Waise");
  EXPECT_FALSE(area->isEnabled());
  EXPECT_FALSE(region->isEnabled());
  EXPECT_FALSE(CommandAvailable(*FindCommand("mnuAreWiseSTS")));
  EXPECT_FALSE(CommandAvailable(*FindCommand("mnuRegWiseRep")));
  // their neighbours in the same menu, whose windows are registered, are on
  EXPECT_TRUE(act("mnuSaleRep")->isEnabled());
  // The list may already hold requests, so the count before and after is compared instead of
  // expecting it to be empty.
  const int before = int(opened.size());
  area->trigger();
  region->trigger();
  EXPECT_EQ(int(opened.size()), before);
}

TEST_F(MainWindowTest, MenuLayout) {
  // Turns a menu into one string that shows order, separators, shortcuts and submenus. "Main Menu"
  // with Ctrl+M becomes "Main Menu [Ctrl+M]", a separator becomes "-", and an entry that opens a
  // submenu ends in " >".
  auto layout = [](QMenu* m) {
    QStringList out;
    for (QAction* a : m->actions()) {
      QString t = a->isSeparator() ? "-" : a->text();
      if (!a->shortcut().isEmpty()) t += " [" + a->shortcut().toString() + "]";
      if (a->menu()) t += " >";
      out << t;
    }
    return out.join('|');
  };
  QStringList bar;
  // actions() returns hidden entries too, which is why Settings is listed although it is never
  // visible on the bar.
  for (QAction* a : md->menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar.join('|'), "&Main|&Add|Manage Stock|Accounts|Ledger|Report|Settings|Data|Tavin");
  EXPECT_EQ(layout(md->topMenu("mnuMain")),
            "Company Information [Ctrl+J]|Cash Transactions|Bar Code Generation|-|SMS API Setting|-|"
            "Admin and User Rights|Change User Password|Main Menu [Ctrl+M]|-|Search [Ctrl+G]|Daily  Sale|-|"
            "Printer Queue|Change Default Printer [F6]|-|&Options|Calculator [Ctrl+T]|Exit");
  EXPECT_EQ(layout(md->topMenu("mnuPurch")),
            "Purchase [Ctrl+K]|Purchase View [Ctrl+A]|-|Purchase Return|Return View|-|Sale Invoice [Ctrl+I]|"
            "Invoice View [Ctrl+W]|-|Sale Return [Ctrl+R]|Sale Return View|-|Transfer In|Transfer Out|"
            "Order to Supplier|Order from Customer|Dummy Invoice|Generic Name (Formula) [F11]|Expiry Report|"
            "Change Codes");
  EXPECT_EQ(layout(md->topMenu("mnuAccounts")),
            "Customer Accounts [Ctrl+B]|Supplier Accounts [Ctrl+E]|-|Bank Transactions [Ctrl+N]|"
            "Expense Transactions|Cash Book|Balance Sheet|-|Fixed Assets|Loan Advance|Salary Section|"
            "Generate Salary|Salary Payment|Salary Report");
  EXPECT_EQ(layout(md->topMenu("mnuReport")),
            "Distribution|Customer Accounts|Suppliers Acounts|Stock Report >|-|Invoice Reports|Purchase Reports|"
            "Sale Invoice Summary [Ctrl+F6]|-|Sale Representative|Bank Reports|Advance Tax|Other Reports >");
  // The blank before the bar in "Region Wise Sale |" belongs to the item's text, so these strings
  // must not be tidied.
  EXPECT_EQ(layout(md->topMenu("mnuStockRep")),
            "Sale Report|Sale Mod Analysis|Sale and Stock Report|Purchase Report|Area Waise|Region Wise Sale |"
            "Posting on Invoice and Return + P R S|Month Wise Report");
  EXPECT_EQ(layout(md->topMenu("mnuData")),
            "Data Transfer|Clear Data|General |Re-Adjust Customer Accounts|Reset Quantity|-|Database Update|"
            "Closing|SQL Views Update|Backup Data Base");
  EXPECT_EQ(layout(md->topMenu("mnuAdd")),
            "Company|Region|Area|Salesman|Supplier|Customer [Ctrl+H]|S.Representative|Expense Head|Bank Entry|"
            "Staff Registration|Stock [Ctrl+S]");
  QStringList keys;
  // Object names are listed with the texts because the commands are looked up by name; a renamed
  // key would fail here even if its label stayed the same.
  for (QAction* a : md->TbMain()->actions()) keys << (a->isSeparator() ? "-" : a->objectName() + "=" + a->text());
  EXPECT_EQ(keys.join('|'),
            "M1=Main|-|M3=Invoice|M4=InvView|M5=Purch|M6=PurView|M8=Customer|M10=Distrib.|M11=Stock Crd|"
            "M13=Cust.Acc|M14=Supp.Acc|M16=Bank|M17=Reports|-|M19=Close");
}

// The menu item, the toolbar key and the board button must each announce the end of the program,
// giving a total of three signals.
TEST_F(MainWindowTest, ExitCloseKeyAndMainWindowEndTheProgram) {
  int ending = 0;
  QObject::connect(md, &frmMD::programEnding, [&] { ++ending; });
  act("mnuexit")->trigger();
  act("M19")->trigger();
  RunCommand("LaVolpeButton21");
  EXPECT_EQ(ending, 3);
}

TEST_F(MainWindowTest, CalculatorMissingIsAWarning) {
  const QByteArray path = qgetenv("PATH");
  // With no usable search path the calculator program cannot be found, whatever is installed on
  // the machine.
  qputenv("PATH", "/nonexistent");
  ui::Script s;
  act("mnuCalculatot")->trigger();
  // Restored before the checks, because a failing ASSERT leaves the test at once and later tests
  // in the same process would inherit the broken path.
  qputenv("PATH", path);
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.last()->text, "Calculater missing");
  EXPECT_EQ(s.last()->title, "Calculater Missing");
  EXPECT_EQ(s.last()->icon(), unsigned(ui::Exclamation));
}

// Checks the tabClick argument carried by the open request: true for the first two items, false
// for the others.
TEST_F(MainWindowTest, ReportTabsAskForTheTabHandler) {
  grant({SectTitleBarReports.SV, SectDistribution.SV});
  for (const auto& [item, click] : std::vector<std::pair<const char*, bool>>{
           {"mnuInvRep", true}, {"mnuPosting", true}, {"mnuCustAcc", false}, {"mnuDistribution", false}}) {
    opened.clear();
    act(item)->trigger();
    ASSERT_EQ(opened.size(), 1u) << item;
    // A request without this argument reads as false as well, so the false rows do not require it
    // to be present.
    EXPECT_EQ(opened[0].args.value("tabClick").toBool(), click) << item;
  }
  // The list still holds the request of the loop's last item, so mnuDistribution has to stay at
  // the end.
  EXPECT_EQ(opened[0].tab, -1);  // Distribution leaves the tab as it was
}
