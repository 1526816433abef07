/*
 * Holds the program's commands in one table and runs them, whether they come from the menu, the
 * toolbar or the button board. An entry names its place, caption, required rights, effect and
 * target. CommandAvailable tells whether something stands behind an entry, and RunCommand checks
 * connection and rights and then acts on the effect; opening a window goes through TargetWindow
 * and openWindow to the window registry. The two checks are separate: an available command can
 * still be refused when it is run. For a procedure the window field holds the procedure's name
 * instead of a window's.
 */
#include "shell/Commands.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cstring>
#include <exception>

#include "core/MonthWise.h"
#include "core/Options.h"
#include "core/WindowRegistry.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"
#include "platform/ui/BusyPointer.h"

namespace {

// Being zero, it sets no bit: the flag tests in openWindow all fail and the request carries front
// as false. It must be used alone, since combining it with another flag adds nothing.
constexpr unsigned Show = 0;  // shown, not brought in front

// clang-format off
constexpr Command kCommands[] = {
  // &Main
  {.name = "mnucompInfo", .place = "mnuMain", .caption = "Company Information", .shortcut = "Ctrl+J", .window = "frmInfo"},
  {.name = "mnuCashTransaction", .place = "mnuMain", .caption = "Cash Transactions", .gate = {SectCashTrans.SV}, .refused = Refusal::Message, .window = "frmCashTr"},
  {.name = "mnuBarcode", .place = "mnuMain", .caption = "Bar Code Generation", .window = "frmBC", .separatorAfter = true},
  {.name = "mnuAPI", .place = "mnuMain", .caption = "SMS API Setting", .window = "frmAPICon", .flags = Modal, .separatorAfter = true},
  {.name = "mnuAdminLogin", .place = "mnuMain", .caption = "Admin and User Rights", .window = "frmAdmin", .tab = 0},
  {.name = "mnuChUserPW", .place = "mnuMain", .caption = "Change User Password", .window = "frmChangePW"},
  {.name = "mnuMainMenu", .place = "mnuMain", .caption = "Main Menu", .shortcut = "Ctrl+M", .connection = true, .effect = Effect::MainMenu, .window = "frmMain", .separatorAfter = true},
  {.name = "mnuSearch", .place = "mnuMain", .caption = "Search", .shortcut = "Ctrl+G", .connection = true, .window = "frmSRCH"},
  {.name = "mnuDailySale", .place = "mnuMain", .caption = "Daily  Sale", .gate = {SectInvoice.Rpt}, .refused = Refusal::Message, .window = "DSale", .separatorAfter = true},
  {.name = "mnuPrinterQ", .place = "mnuMain", .caption = "Printer Queue", .window = "frmPrinter"},
  {.name = "mnuChDef", .place = "mnuMain", .caption = "Change Default Printer", .shortcut = "F6", .effect = Effect::Procedure, .window = "mnuChDef", .separatorAfter = true},
  {.name = "mnuOptions", .place = "mnuMain", .caption = "&Options", .gate = {SectOptions.SV}, .refused = Refusal::Options, .window = "frmOptions", .flags = UnloadSale | Normal},
  {.name = "mnuCalculatot", .place = "mnuMain", .caption = "Calculator", .shortcut = "Ctrl+T", .connection = true, .effect = Effect::Calculator},
  {.name = "mnuexit", .place = "mnuMain", .caption = "Exit", .effect = Effect::Exit},

  // &Add
  {.name = "mnuComp", .place = "mnuAdd", .caption = "Company", .window = "frmAdd", .tab = 0},
  {.name = "mnuRegn", .place = "mnuAdd", .caption = "Region", .window = "frmAdd", .tab = 2},
  {.name = "mnuArea", .place = "mnuAdd", .caption = "Area", .window = "frmAdd", .tab = 3},
  {.name = "mnuSalesman", .place = "mnuAdd", .caption = "Salesman", .window = "frmAdd", .tab = 5},
  {.name = "mnuAddSupp", .place = "mnuAdd", .caption = "Supplier", .window = "frmAdd", .tab = 1},
  {.name = "mnuAddCust", .place = "mnuAdd", .caption = "Customer", .shortcut = "Ctrl+H", .connection = true, .window = "frmAdd", .tab = 4},
  {.name = "mnuSRep", .place = "mnuAdd", .caption = "S.Representative", .window = "frmAdd", .tab = 6},
  {.name = "mnuExp", .place = "mnuAdd", .caption = "Expense Head", .gate = {SectOtherAccounts.Rpt, SectOtherAccounts.SV}, .window = "frmExp", .flags = Show},
  {.name = "mnuBankLedger", .place = "mnuAdd", .caption = "Bank Entry", .gate = {SectBank.Rpt, SectBank.SV}, .window = "frmBank"},
  {.name = "mnuStaffReg", .place = "mnuAdd", .caption = "Staff Registration", .gate = {SectEmployee.Rpt, SectEmployee.SV}, .window = "frmEmp", .flags = Show},
  {.name = "mnuStock", .place = "mnuAdd", .caption = "Stock", .shortcut = "Ctrl+S", .window = "frmStockCard"},

  // Manage Stock
  {.name = "mnuGenPurch", .place = "mnuPurch", .caption = "Purchase", .shortcut = "Ctrl+K", .connection = true, .gate = {SectPurchStock.SV}, .window = "frmPurch", .shortWindow = "frmPurchShort"},
  {.name = "mnuPurchView", .place = "mnuPurch", .caption = "Purchase View", .shortcut = "Ctrl+A", .gate = {SectPurchStock.Rpt, SectPurchStock.Edt}, .window = "frmPurchVw", .shortWindow = "frmPurchVwSh", .separatorAfter = true},
  {.name = "mnuPReturn", .place = "mnuPurch", .caption = "Purchase Return", .gate = {SectPurchStock.SV}, .window = "frmPReturn"},
  {.name = "mnuRetView", .place = "mnuPurch", .caption = "Return View", .gate = {SectPurchStock.Rpt, SectPurchStock.Edt}, .window = "frmPurchRetVw", .separatorAfter = true},
  {.name = "mnuInv", .place = "mnuPurch", .caption = "Sale Invoice", .shortcut = "Ctrl+I", .connection = true, .gate = {SectInvoice.SV}, .window = "frmInv"},
  {.name = "mnuInvVw", .place = "mnuPurch", .caption = "Invoice View", .shortcut = "Ctrl+W", .connection = true, .gate = {SectInvoice.Rpt, SectInvoice.Edt}, .window = "frmInvVw", .flags = Front | Reload, .separatorAfter = true},
  {.name = "mnuSaleReturn", .place = "mnuPurch", .caption = "Sale Return", .shortcut = "Ctrl+R", .connection = true, .gate = {SectInvoice.SV}, .window = "frmInvR"},
  {.name = "mnuSRetView", .place = "mnuPurch", .caption = "Sale Return View", .gate = {SectInvoice.Rpt, SectInvoice.Edt}, .window = "frmInvRView", .separatorAfter = true},
  {.name = "mnuTraIn", .place = "mnuPurch", .caption = "Transfer In", .gate = {SectInvoice.SV, SectInvoice.Edt, SectPurchStock.SV, SectPurchStock.Edt}, .window = "frmTransIn"},
  {.name = "mnuTrOut", .place = "mnuPurch", .caption = "Transfer Out", .gate = {SectInvoice.SV, SectInvoice.Edt, SectPurchStock.SV, SectPurchStock.Edt}, .window = "frmTransOut"},
  {.name = "mnuOrderToSupplier", .place = "mnuPurch", .caption = "Order to Supplier", .window = "frmSuppOrder"},
  {.name = "mnuOCust", .place = "mnuPurch", .caption = "Order from Customer", .window = "frmCO"},
  {.name = "mnuDummyInv", .place = "mnuPurch", .caption = "Dummy Invoice", .window = "frmInvDM"},
  {.name = "mnuGenNm", .place = "mnuPurch", .caption = "Generic Name (Formula)", .shortcut = "F11", .gate = {SectMasterTables.SV, SectMasterTables.Edt}, .window = "frmGeneric"},
  {.name = "mnuExpiry", .place = "mnuPurch", .caption = "Expiry Report", .window = "frmExpiry"},
  {.name = "mnuChangeCode", .place = "mnuPurch", .caption = "Change Codes", .gate = {SectMasterTables.Edt}, .refused = Refusal::Message, .window = "frmChangeCode"},

  // Accounts
  {.name = "mnuCustAcc1", .place = "mnuAccounts", .caption = "Customer Accounts", .shortcut = "Ctrl+B", .connection = true, .gate = {SectCreditDebit.Rpt, SectCreditDebit.SV}, .refused = Refusal::Message, .window = "frmCustAcc"},
  {.name = "mnuSuppAcc", .place = "mnuAccounts", .caption = "Supplier Accounts", .shortcut = "Ctrl+E", .connection = true, .gate = {SectCreditDebit.Rpt, SectCreditDebit.SV}, .refused = Refusal::Message, .window = "frmSuppAcc", .separatorAfter = true},
  {.name = "mnuBankTrans", .place = "mnuAccounts", .caption = "Bank Transactions", .shortcut = "Ctrl+N", .connection = true, .gate = {SectBank.Rpt}, .refused = Refusal::Message, .window = "frmBank"},
  {.name = "mnuExpTrans", .place = "mnuAccounts", .caption = "Expense Transactions", .gate = {SectOtherAccounts.Rpt, SectOtherAccounts.SV}, .window = "frmExp"},
  {.name = "mnuCashBook", .place = "mnuAccounts", .caption = "Cash Book", .effect = Effect::AlwaysDisabled},
  {.name = "mnBSheet", .place = "mnuAccounts", .caption = "Balance Sheet", .gate = {SectBalanceSheet.SV}, .refused = Refusal::Message, .window = "frmBSheet", .separatorAfter = true},
  {.name = "mnuFixedAss", .place = "mnuAccounts", .caption = "Fixed Assets", .gate = {SectOtherAccounts.Rpt, SectOtherAccounts.SV}, .refused = Refusal::Message, .window = "frmFAss"},
  {.name = "mnoLoanAdv", .place = "mnuAccounts", .caption = "Loan Advance", .gate = {SectOtherAccounts.Rpt, SectOtherAccounts.SV}, .refused = Refusal::Message, .window = "frmAdv", .flags = Show},
  {.name = "mnuEmpSal", .place = "mnuAccounts", .caption = "Salary Section", .gate = {SectOtherAccounts.Rpt, SectOtherAccounts.SV}, .refused = Refusal::Message, .window = "frmEmpSal", .flags = Show},
  {.name = "mnuGenSal", .place = "mnuAccounts", .caption = "Generate Salary", .gate = {SectOtherAccounts.Rpt, SectOtherAccounts.SV}, .refused = Refusal::Message, .window = "frmGenerate", .flags = Show},
  {.name = "mnSalPay", .place = "mnuAccounts", .caption = "Salary Payment", .gate = {SectOtherAccounts.Rpt, SectOtherAccounts.SV}, .refused = Refusal::Message, .window = "frmSalaryAdj", .flags = Show},
  {.name = "mnSalReport", .place = "mnuAccounts", .caption = "Salary Report", .gate = {SectOtherAccounts.Rpt}, .refused = Refusal::Message, .window = "frmSalaryRep", .flags = Show},

  // Ledger
  {.name = "mnuCustLedgr", .place = "mnuLedger", .caption = "Customer Ledger", .gate = {SectTitleBarReports.SV, SectOtherAccounts.Rpt}, .refused = Refusal::Message, .window = "frmReport", .tab = 0},
  {.name = "mnuSuppLedgr", .place = "mnuLedger", .caption = "Supplier Ledger", .gate = {SectTitleBarReports.SV, SectOtherAccounts.Rpt}, .refused = Refusal::Message, .window = "frmReport", .tab = 1},
  {.name = "mnuStockLedger", .place = "mnuLedger", .caption = "Stock Ledger", .gate = {SectTitleBarReports.SV}, .refused = Refusal::Message, .window = "frmReport", .tab = 10},
  {.name = "mnuSalesmanLedger", .place = "mnuLedger", .caption = "Salesman Ledger", .gate = {SectDistribution.SV}, .refused = Refusal::Message, .window = "frmDist", .tab = 3},
  {.name = "mnuMedRepLed", .place = "mnuLedger", .caption = "M.Rep Ledger", .gate = {SectDistribution.SV}, .refused = Refusal::Message, .window = "frmDist", .tab = 4},
  {.name = "mnuEmpLdg", .place = "mnuLedger", .caption = "Employee Ledger", .gate = {SectTitleBarReports.SV, SectEmployee.Rpt}, .refused = Refusal::Message, .window = "frmReport", .tab = 4},

  // Report
  {.name = "mnuDistribution", .place = "mnuReport", .caption = "Distribution", .gate = {SectDistribution.SV}, .refused = Refusal::Message, .window = "frmDist"},
  {.name = "mnuCustAcc", .place = "mnuReport", .caption = "Customer Accounts", .gate = {SectTitleBarReports.SV}, .refused = Refusal::Message, .window = "frmReport", .tab = 0},
  {.name = "mnuSupAcc", .place = "mnuReport", .caption = "Suppliers Acounts", .gate = {SectTitleBarReports.SV}, .refused = Refusal::Message, .window = "frmReport", .tab = 1},
  {.name = "mnuStockRep", .place = "mnuReport", .caption = "Stock Report", .effect = Effect::Submenu, .separatorAfter = true},
  {.name = "mnuSaleRep", .place = "mnuStockRep", .caption = "Sale Report", .window = "frmSale"},
  {.name = "nuSaleMod", .place = "mnuStockRep", .caption = "Sale Mod Analysis", .window = "frmModSale", .flags = Front | Hourglass},
  {.name = "mnuSaleStock", .place = "mnuStockRep", .caption = "Sale and Stock Report", .window = "frmStockSummary", .flags = Show},
  {.name = "mnuPurchRep", .place = "mnuStockRep", .caption = "Purchase Report", .window = "frmPurchRep"},
  {.name = "mnuAreWiseSTS", .place = "mnuStockRep", .caption = "Area Waise", .effect = Effect::NoAction},
  {.name = "mnuRegWiseRep", .place = "mnuStockRep", .caption = "Region Wise Sale ", .effect = Effect::NoAction},
  {.name = "mnuPosting", .place = "mnuStockRep", .caption = "Posting on Invoice and Return + P R S", .gate = {SectTitleBarReports.SV}, .refused = Refusal::Message, .window = "frmReport", .tab = 2, .flags = Front | TabClick},
  {.name = "mnuMonthwise", .place = "mnuStockRep", .caption = "Month Wise Report", .effect = Effect::MonthWise, .window = "frmGrid"},
  {.name = "mnuInvRep", .place = "mnuReport", .caption = "Invoice Reports", .gate = {SectTitleBarReports.SV}, .refused = Refusal::Message, .window = "frmReport", .tab = 2, .flags = Front | TabClick},
  {.name = "mnuPuchRep", .place = "mnuReport", .caption = "Purchase Reports", .gate = {SectTitleBarReports.SV}, .refused = Refusal::Message, .window = "frmReport", .tab = 3, .flags = Front | TabClick},
  {.name = "mnuSaleinvSm", .place = "mnuReport", .caption = "Sale Invoice Summary", .shortcut = "Ctrl+F6", .window = "frmDSaleInv", .separatorAfter = true},
  {.name = "mnuRepresentative", .place = "mnuReport", .caption = "Sale Representative", .gate = {SectTitleBarReports.SV}, .refused = Refusal::Message, .window = "frmReport", .tab = 8, .flags = Front | TabClick},
  {.name = "mnuBank", .place = "mnuReport", .caption = "Bank Reports", .gate = {SectTitleBarReports.SV}, .refused = Refusal::Message, .window = "frmReport", .tab = 7, .flags = Front | TabClick},
  {.name = "mnuAdvTax", .place = "mnuReport", .caption = "Advance Tax", .gate = {SectInvoice.Rpt}, .refused = Refusal::Message, .window = "frmAdvTax"},
  {.name = "mnuotherRep", .place = "mnuReport", .caption = "Other Reports", .effect = Effect::Submenu},
  {.name = "mnuSalRep", .place = "mnuotherRep", .caption = "Salary Reports", .gate = {SectTitleBarReports.SV}, .refused = Refusal::Message, .window = "frmReport", .tab = 6, .flags = Front | TabClick},
  {.name = "mnuEmpRep", .place = "mnuotherRep", .caption = "Employee Reports", .gate = {SectTitleBarReports.SV}, .refused = Refusal::Message, .window = "frmReport", .tab = 4, .flags = Front | TabClick},
  {.name = "mnuDWOPRep", .place = "mnuotherRep", .caption = "Salesman reports", .gate = {SectTitleBarReports.SV}, .refused = Refusal::Message, .window = "frmReport", .tab = 5, .flags = Front | TabClick},
  {.name = "mnuTranscation", .place = "mnuotherRep", .caption = "Cash Transaction", .gate = {SectTitleBarReports.SV}, .refused = Refusal::Message, .window = "frmReport", .tab = 9, .flags = Front | TabClick},

  // Settings: never on the menu bar; the entry windows pop it up. Each item
  // is a procedure of the appearance themes.
  {.name = "mnuTopPortion", .place = "mnuSet", .caption = "Top Portion", .effect = Effect::Submenu},
  {.name = "mnuCGrid", .place = "mnuSet", .caption = "Central Grid", .effect = Effect::Submenu},
  {.name = "mnuLowerP", .place = "mnuSet", .caption = "Lower Portion", .effect = Effect::Submenu},
  {.name = "mnuButtons", .place = "mnuSet", .caption = "Buttons", .effect = Effect::Submenu},
  {.name = "mnuFontColor", .place = "mnuTopPortion", .caption = "Font Color", .effect = Effect::Procedure, .window = "mnuFontColor"},
  {.name = "mnuTopFB", .place = "mnuTopPortion", .caption = "Font Bold", .effect = Effect::Procedure, .window = "mnuTopFB"},
  {.name = "mnuTopBGC", .place = "mnuTopPortion", .caption = "Background Color", .effect = Effect::Procedure, .window = "mnuTopBGC"},
  {.name = "mnuCFC", .place = "mnuCGrid", .caption = "Font Color", .effect = Effect::Procedure, .window = "mnuCFC"},
  {.name = "mnuCFS", .place = "mnuCGrid", .caption = "Font Size", .effect = Effect::Procedure, .window = "mnuCFS"},
  {.name = "mnuCFN", .place = "mnuCGrid", .caption = "Font Name", .effect = Effect::Procedure, .window = "mnuCFN"},
  {.name = "mnuCFB", .place = "mnuCGrid", .caption = "Font Bold", .effect = Effect::Procedure, .window = "mnuCFB"},
  {.name = "mnuCFI", .place = "mnuCGrid", .caption = "Font Italc", .effect = Effect::Procedure, .window = "mnuCFI"},
  {.name = "MnuCBGC", .place = "mnuCGrid", .caption = "Backgroud Color", .effect = Effect::Procedure, .window = "MnuCBGC"},
  {.name = "mnuCGLC", .place = "mnuCGrid", .caption = "Grid Lins Color", .effect = Effect::Procedure, .window = "mnuCGLC"},
  {.name = "mnuFixBGC", .place = "mnuCGrid", .caption = "Fix Backgroud Color", .effect = Effect::Procedure, .window = "mnuFixBGC"},
  {.name = "mnuFixFC", .place = "mnuCGrid", .caption = "Fix Font Color", .effect = Effect::Procedure, .window = "mnuFixFC"},
  {.name = "mnuLFC", .place = "mnuLowerP", .caption = "Font Color", .effect = Effect::Procedure, .window = "mnuLFC"},
  {.name = "mnuLFB", .place = "mnuLowerP", .caption = "Font Bold", .effect = Effect::Procedure, .window = "mnuLFB"},
  {.name = "mnuLBGC", .place = "mnuLowerP", .caption = "Backgroud Color", .effect = Effect::Procedure, .window = "mnuLBGC"},
  {.name = "mnubtBack", .place = "mnuButtons", .caption = "Background Color", .effect = Effect::Procedure, .window = "mnubtBack"},
  {.name = "mnuBtnFN", .place = "mnuButtons", .caption = "Font Name", .effect = Effect::Procedure, .window = "mnuBtnFN"},
  {.name = "mnuBtFB", .place = "mnuButtons", .caption = "Font Bold", .effect = Effect::Procedure, .window = "mnuBtFB"},
  {.name = "mnuBtFS", .place = "mnuButtons", .caption = "Font Size", .effect = Effect::Procedure, .window = "mnuBtFS"},
  {.name = "mnuDefaulttheme", .place = "mnuSet", .caption = "Set the Default Theme for this section", .effect = Effect::Procedure, .window = "mnuDefaulttheme"},

  // Data
  {.name = "mnuDataTransfer", .place = "mnuData", .caption = "Data Transfer", .window = "frmDataTransfer", .flags = Show},
  {.name = "mnuClearData", .place = "mnuData", .caption = "Clear Data", .window = "frmDataClear"},
  {.name = "mnuGeneral", .place = "mnuData", .caption = "General ", .window = "frmSetting", .flags = Show},
  {.name = "mnuRAddCust", .place = "mnuData", .caption = "Re-Adjust Customer Accounts", .effect = Effect::Procedure, .window = "mnuRAddCust"},
  {.name = "mnuResetQty", .place = "mnuData", .caption = "Reset Quantity", .effect = Effect::Procedure, .window = "mnuResetQty", .separatorAfter = true},
  {.name = "mnuDataUpdate", .place = "mnuData", .caption = "Database Update", .effect = Effect::Procedure, .window = "mnuDataUpdate"},
  {.name = "mnuClosing", .place = "mnuData", .caption = "Closing", .gate = {SectClosing.SV}, .refused = Refusal::Closing, .window = "frmClosing"},
  {.name = "mnuViewUpdate", .place = "mnuData", .caption = "SQL Views Update", .effect = Effect::Procedure, .window = "mnuViewUpdate"},
  {.name = "mnuCopyData", .place = "mnuData", .caption = "Backup Data Base", .window = "frmDataSetting"},

  // Tavin
  {.name = "mnuAbout", .place = "mnuTavin", .caption = "About us", .window = "frmabout"},
  {.name = "mnuPrRules", .place = "mnuTavin", .caption = "Rules and Regulations", .effect = Effect::AlwaysDisabled},
  {.name = "mnuWeb", .place = "mnuTavin", .caption = "", .effect = Effect::Web},

  // Toolbar
  {.name = "M1", .place = "TbMain", .caption = "Main", .window = "frmMain"},
  {.name = "sd", .place = "TbMain", .caption = "", .effect = Effect::Separator},
  {.name = "M3", .place = "TbMain", .caption = "Invoice", .gate = {SectInvoice.SV}, .window = "frmInv"},
  {.name = "M4", .place = "TbMain", .caption = "InvView", .gate = {SectInvoice.SV, SectInvoice.Edt}, .window = "frmInvVw"},
  {.name = "M5", .place = "TbMain", .caption = "Purch", .gate = {SectPurchStock.SV}, .window = "frmPurch", .shortWindow = "frmPurchShort"},
  {.name = "M6", .place = "TbMain", .caption = "PurView", .gate = {SectPurchStock.SV, SectPurchStock.Edt}, .window = "frmPurchVw", .shortWindow = "frmPurchVwSh"},
  {.name = "M8", .place = "TbMain", .caption = "Customer", .connection = true, .window = "frmAdd", .tab = 4},
  {.name = "M10", .place = "TbMain", .caption = "Distrib.", .connection = true, .gate = {SectDistribution.SV}, .refused = Refusal::Message, .window = "frmDist", .tab = 0},
  {.name = "M11", .place = "TbMain", .caption = "Stock Crd", .gate = {SectPurchStock.SV, SectPurchStock.Edt}, .window = "frmStockCard", .tab = 0},
  {.name = "M13", .place = "TbMain", .caption = "Cust.Acc", .gate = {SectCreditDebit.Rpt, SectCreditDebit.SV}, .refused = Refusal::Message, .window = "frmCustAcc"},
  {.name = "M14", .place = "TbMain", .caption = "Supp.Acc", .gate = {SectCreditDebit.Rpt, SectCreditDebit.SV}, .refused = Refusal::Message, .window = "frmSuppAcc"},
  {.name = "M16", .place = "TbMain", .caption = "Bank", .gate = {SectBank.Rpt, SectBank.SV}, .window = "frmBank"},
  {.name = "M17", .place = "TbMain", .caption = "Reports", .gate = {SectTitleBarReports.SV}, .refused = Refusal::Message, .window = "frmReport", .tab = 0},
  {.name = "rwewe", .place = "TbMain", .caption = "", .effect = Effect::Separator},
  {.name = "M19", .place = "TbMain", .caption = "Close", .effect = Effect::Exit},

  // Button board: left half (Main Section), then right half (Detailed Section)
  {.name = "LaVolpeButton1", .place = "frmMain", .caption = "Invoice", .gate = {SectInvoice.SV}, .window = "frmInv"},
  {.name = "LaVolpeButton2", .place = "frmMain", .caption = "Invoice View", .gate = {SectInvoice.Rpt, SectInvoice.Edt}, .window = "frmInvVw"},
  {.name = "LaVolpeButton3", .place = "frmMain", .caption = "Stock Purchase", .gate = {SectPurchStock.SV}, .window = "frmPurch", .shortWindow = "frmPurchShort"},
  {.name = "LaVolpeButton4", .place = "frmMain", .caption = "Purchase View", .gate = {SectPurchStock.Rpt, SectPurchStock.Edt}, .window = "frmPurchVw", .shortWindow = "frmPurchVwSh"},
  {.name = "LaVolpeButton5", .place = "frmMain", .caption = "Invoice Return", .gate = {SectInvoice.SV}, .window = "frmInvR"},
  {.name = "LaVolpeButton6", .place = "frmMain", .caption = "Invoice Return View", .gate = {SectInvoice.Rpt, SectInvoice.Edt}, .window = "frmInvRView"},
  {.name = "LaVolpeButton7", .place = "frmMain", .caption = "Purchase Return", .gate = {SectPurchStock.SV}, .window = "frmPReturn"},
  {.name = "LaVolpeButton8", .place = "frmMain", .caption = "Purchase Return View", .gate = {SectPurchStock.Rpt, SectPurchStock.Edt}, .window = "frmPurchRetVw"},
  {.name = "LaVolpeButton9", .place = "frmMain", .caption = "Stock Card", .gate = {SectPurchStock.Rpt, SectPurchStock.SV}, .window = "frmStockCard"},
  {.name = "LaVolpeButton10", .place = "frmMain", .caption = "Reports", .gate = {SectTitleBarReports.SV}, .window = "frmReport"},
  {.name = "LaVolpeButton11", .place = "frmMain", .caption = "Adding", .window = "frmAdd"},
  {.name = "LaVolpeButton12", .place = "frmMain", .caption = "Distribution", .gate = {SectDistribution.SV}, .window = "frmDist", .tab = 0},
  {.name = "LaVolpeButton13", .place = "frmMain", .caption = "Banking", .gate = {SectBank.Rpt, SectBank.SV}, .window = "frmBank"},
  {.name = "LaVolpeButton14", .place = "frmMain", .caption = "Expenses", .gate = {SectOtherAccounts.Rpt, SectOtherAccounts.SV}, .window = "frmExp"},
  {.name = "LaVolpeButton15", .place = "frmMain", .caption = "Customer Accounts", .gate = {SectCreditDebit.Rpt, SectCreditDebit.SV}, .window = "frmCustAcc"},
  {.name = "LaVolpeButton16", .place = "frmMain", .caption = "Supplier Accounts", .gate = {SectCreditDebit.Rpt, SectCreditDebit.SV}, .window = "frmSuppAcc"},
  {.name = "LaVolpeButton17", .place = "frmMain", .caption = "Staff", .gate = {SectEmployee.Rpt, SectEmployee.SV}, .window = "frmEmp"},
  {.name = "LaVolpeButton18", .place = "frmMain", .caption = "Daily Sale", .gate = {SectOtherAccounts.Rpt, SectOtherAccounts.SV}, .window = "DSale"},
  {.name = "LaVolpeButton19", .place = "frmMain", .caption = "Cash Transactions", .gate = {SectCashTrans.SV}, .window = "frmCashTr"},
  {.name = "LaVolpeButton20", .place = "frmMain", .caption = "Balance Sheet", .gate = {SectBalanceSheet.SV}, .window = "frmBSheet"},
  {.name = "LaVolpeButton21", .place = "frmMain", .caption = "Close", .effect = Effect::Exit},
};
// clang-format on

void refuse(Refusal r) {
  // Picks the reply to a missing right; the command has been stopped by the caller already.
  // Nothing ends it without a word, while the other values differ just in wording and title. There
  // is no default case, so a compiler that checks switches over enums can point out a new value
  // that has no reply here.
  switch (r) {
    case Refusal::Nothing:
      return;
    case Refusal::Message:
      ui::MsgBox("User Right Restrictions. Cannot proceed.", ui::Critical, "User Rights");
      return;
    case Refusal::Options:
      ui::MsgBox("User Rights restriction.", ui::Critical, "User Rights");
      return;
    case Refusal::Closing:
      ui::MsgBox("User authorization restriction for data closing.", ui::Critical, "Authorization");
      return;
  }
}

// A window shown inside the main window's area has a QMdiSubWindow as its parent, and that frame
// carries the title bar and the size. The result is null for a null widget, for one without a
// parent and for one whose parent is something else, so callers need a fallback.
QMdiSubWindow* subWindowOf(QWidget* w) {
  return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}

// Programs that stand in for the calculator, the first found on PATH wins.
constexpr const char* kCalculators[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc",
                                        "qalculate-gtk", "speedcrunch", "xcalc"};

// Tries the names in the order of the list. A program that is found but does not start is passed
// over like one that is missing, and the message comes when the whole list has failed. A detached
// process does not belong to this one, so the calculator stays open after the program ends.
void startCalculator() {
  for (const char* name : kCalculators) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty() && QProcess::startDetached(path, {})) return;
  }
  ui::MsgBox("Calculater missing", ui::Exclamation, "Calculater Missing");
}

// Carries out the opening of a window as the entry's flags ask. The order matters: unloading comes
// first so that the open call builds a new window, the request is filled before it is sent, and
// the size is set last, when there is a frame to size. Rights and connection are not looked at
// here; RunCommand has done that.
void openWindow(const Command& c) {
  const QString target = QString::fromLatin1(TargetWindow(c));
  // Used for the options window. The sale windows must go before options can change under them:
  // the invoice view, for one, chooses its columns and headings from the options while it is being
  // built, and would keep the old layout if it stayed open.
  if (c.flags & UnloadSale) {
    windows::unload(QStringLiteral("frmInv"));
    windows::unload(QStringLiteral("frmInvVw"));
  }
  // Throws away an open copy so that the window is built again and starts from its first state.
  // For the invoice view this means the highest invoice is shown, not the one left on screen.
  if (c.flags & Reload) windows::unload(target);
  // Lives until the function returns, so the pointer covers the loading of the window as well as
  // its sizing. As a named object it lasts that long; a temporary would be gone at the end of this
  // line.
  const ui::BusyPointer busy((c.flags & Hourglass) != 0);
  // The tab goes along with the request, so one window can serve several commands: frmAdd is
  // opened with tab 4 for customers and with tab 1 for suppliers.
  OpenRequest r{target, c.tab, {}};
  // Front is sent in both states, true or false, while tabClick and modal are added just when
  // their flag is set. A window reading those two has to take a missing entry as no.
  r.args.insert("front", (c.flags & Front) != 0);
  if (c.flags & TabClick) r.args.insert("tabClick", true);
  if (c.flags & Modal) r.args.insert("modal", true);
  QWidget* w = windows::open(r);
  // With no window there is no frame to size, so the remaining flags are dropped.
  if (!w) return;
  // The state must be set on the frame where there is one, because resizing the inner widget would
  // leave its MDI frame unchanged. A window standing on its own is its own frame.
  QWidget* frame = subWindowOf(w) ? subWindowOf(w) : w;
  if (c.flags & Normal) frame->showNormal();
  // Checked after Normal, so if both flags were given the window would end up maximised. The main
  // menu case in RunCommand is the one that asks for it here.
  if (c.flags & Maximised) frame->showMaximized();
}

}  // namespace

// A view of the table, not a copy. The table is constant and lives as long as the program, so
// pointers and references to its entries may be kept. A submenu is an entry of its own whose name
// the items below it use as their place: mnuSaleRep sits in mnuStockRep, which sits in mnuReport.
// Such a parent stands before its items, so a pass in table order meets it first.
std::span<const Command> Commands() { return kCommands; }

// Looks through the table from the top and compares the text, as the same name in two places need
// not be the same pointer. Upper and lower case count: MnuCBGC is found, mnuCBGC is not. If a name
// stood in the table twice, the later entry could not be reached this way. The name must not be
// null; an unknown one gives null.
const Command* FindCommand(const char* name) {
  for (const Command& c : kCommands)
    if (std::strcmp(c.name, name) == 0) return &c;
  return nullptr;
}

bool PurchaseFormDetailed() {
  // Read live: a choice made in the options window applies at once.
  return Opt().purchaseFormStyle() == PurchaseFormStyle::Detailed;
}

// Chooses between the two purchase layouts. With the detailed style mnuGenPurch gives frmPurch,
// with another style frmPurchShort. The test for a short window comes first, so commands without
// one do not touch the options at all. The pointer belongs to the table and is not to be freed.
const char* TargetWindow(const Command& c) {
  if (c.shortWindow && !PurchaseFormDetailed()) return c.shortWindow;
  return c.window;
}

// Tells whether there is something to run behind the command, going by what is registered. It
// looks neither at the user's rights nor at the database connection, so the answer does not depend
// on who is logged in; RunCommand tests both when the command is used.
bool CommandAvailable(const Command& c) {
  switch (c.effect) {
    case Effect::Open:
      // The purchase layout is read at the click; checking here must not
      // load the options before anyone has logged in.
      if (c.shortWindow && windows::has(QString::fromLatin1(c.shortWindow))) return true;
      // Reached when the entry has no short layout or when that one is not registered. One of the
      // two layouts is enough: with frmPurchShort registered and frmPurch not, the purchase
      // command still counts as available.
      return windows::has(QString::fromLatin1(c.window));
    case Effect::MainMenu:
      // The short window is not considered, in step with RunCommand, which opens this effect with
      // the plain window name alone.
      return windows::has(QString::fromLatin1(c.window));
    case Effect::Procedure:
      // Here the window field is looked up among the procedures, a registry apart from the
      // windows. A name registered as a window alone does not make such a command available.
      return procedures::has(QString::fromLatin1(c.window));
    case Effect::MonthWise:
      // The report answers for itself; the window named in its entry is not consulted, neither
      // here nor when the command is run.
      return MonthWiseAvailable();
    case Effect::Web:
      // Without an address there is no page to open, and the command is reported as not available.
      return !frmMD::WebAddress().isEmpty();
    case Effect::AlwaysDisabled:
    case Effect::Separator:
    case Effect::NoAction:  // nothing is built behind it: an enabled item would do nothing
      return false;
    // These need no registration. A submenu counts as available even if none of its items is, and
    // the calculator is not searched for in advance: a missing one is reported when the command is
    // used.
    case Effect::Submenu:
    case Effect::Calculator:
    case Effect::Exit:
      return true;
  }
  // The cases above return for the effects they list. This line answers for a value outside them,
  // so that an effect added without a case here shows up as unavailable and the function still
  // returns a value.
  return false;
}

// Runs one command. False means it was stopped before it began, for want of a connection or a
// right. True means the checks were passed and the effect was tried; it does not say that the
// effect succeeded, because an error is shown to the user and then counts as done.
bool RunCommand(const Command& c) {
  // Stops without a message, unlike a missing right, which can bring one. The connection is tested
  // first, so without it the rights are not asked for.
  if (c.connection && !db::Database::isOpen()) return false;
  // The rights in a gate are joined by "and": mnuCustAcc1 lists the report and the save right and
  // needs both, and mnuTraIn needs its four. The first one missing ends the check, so at most one
  // message appears. A gate with a count of 0 lets the command through.
  for (int i = 0; i < c.gate.count; ++i)
    if (!HasRight(c.gate.rights[i])) {
      refuse(c.refused);
      return false;
    }
  // The effect alone runs inside the try block. The checks above stand outside it, so an exception
  // from them would go on to the caller.
  try {
    switch (c.effect) {
      case Effect::Open:
        openWindow(c);
        break;
      case Effect::Procedure:
        // The same name that CommandAvailable looked up. No window is passed along here, unlike
        // the call in the invoice view's timer, which hands over itself.
        procedures::run(QString::fromLatin1(c.window));
        break;
      case Effect::MainMenu:
        // Closes the other forms before the board is opened; in the opposite order the board would
        // be closed with them. Without a main window this step is left out and the board is opened
        // all the same.
        if (frmMD* md = frmMD::instance()) md->CloseAllForms();
        // A copy is made because the table is constant and the flags have to be replaced. Name,
        // place, caption and window are carried over; the gate is left out, having been checked
        // above. A field added to Command that openWindow reads must be added here too, or the
        // main menu will run with its default.
        openWindow(Command{.name = c.name, .place = c.place, .caption = c.caption, .window = c.window,
                           .flags = Front | Maximised});
        break;
      case Effect::Calculator:
        startCalculator();
        break;
      case Effect::Exit:
        frmMD::EndProgram();
        break;
      case Effect::MonthWise:
        MonthWiseReport();
        break;
      case Effect::Web:
        // fromUserInput also accepts a host name written without a scheme and completes it, where
        // a plain QUrl would treat it as a relative path. The page is opened by the system's
        // browser, and whether that worked is not looked at.
        QDesktopServices::openUrl(QUrl::fromUserInput(frmMD::WebAddress()));
        break;
      // Nothing happens for these, but they are listed so that each effect has its place in the
      // switch. Running one still returns true, provided the checks above were passed.
      case Effect::Submenu:
      case Effect::Separator:
      case Effect::NoAction:
      case Effect::AlwaysDisabled:
        break;
    }
  } catch (const std::exception& e) {
    // A failing window load or procedure shows its error; the run goes on.
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical);
  }
  // Also reached after the catch block, so a caller cannot tell a failed window from one that
  // opened.
  return true;
}

// For callers that know a command by its name. An unknown name gives false without a message, the
// same answer as a missing connection or a refused right, so a misspelt name is easy to overlook.
// The dereference is reached with a found entry alone, since the test on its left stops at null.
bool RunCommand(const char* name) {
  const Command* c = FindCommand(name);
  return c && RunCommand(*c);
}
