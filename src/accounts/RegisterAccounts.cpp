#include "accounts/RegisterAccounts.h"

#include "accounts/VoucherWindow.h"
#include "accounts/frmAdv.h"
#include "accounts/frmBSheet.h"
#include "accounts/frmBank.h"
#include "accounts/frmCashTr.h"
#include "accounts/frmEmp.h"
#include "accounts/frmExp.h"
#include "accounts/frmEmpSal.h"
#include "accounts/frmFAss.h"
#include "accounts/frmGenerate.h"
#include "accounts/frmSalaryAdj.h"
#include "accounts/frmSalaryRep.h"
#include "core/WindowRegistry.h"
#include "shell/SingleWindow.h"

void registerAccountsWindows() {
  // One voucher window of each kind: opening it again brings it forward. The
  // registry keeps the customer vouchers and the sale window apart. The
  // customer vouchers open maximised, the supplier vouchers at their natural
  // size.
  windows::add("frmCustAcc", [](const OpenRequest& r) { return ShowMaximised<frmCustAcc>(r); });
  windows::add("frmSuppAcc", [](const OpenRequest& r) { return ShowSingle<frmSuppAcc>(r); });
  // The registers: one window each.
  windows::add("frmEmp", [](const OpenRequest& r) { return ShowMaximised<frmEmp>(r); });
  windows::add("frmAdv", [](const OpenRequest& r) { return ShowMaximised<frmAdv>(r); });
  windows::add("frmBank", [](const OpenRequest& r) { return ShowSingle<frmBank>(r, "SST"); });
  windows::add("frmExp", [](const OpenRequest& r) { return ShowMaximised<frmExp>(r, "SST"); });
  windows::add("frmFAss", [](const OpenRequest& r) { return ShowMaximised<frmFAss>(r); });
  // The cash book and the balance sheet.
  windows::add("frmCashTr", [](const OpenRequest& r) { return ShowMaximised<frmCashTr>(r); });
  windows::add("frmBSheet", [](const OpenRequest& r) { return ShowMaximised<frmBSheet>(r); });
  // The salary windows: one each.
  windows::add("frmGenerate", [](const OpenRequest& r) { return ShowMaximised<frmGenerate>(r); });
  windows::add("frmSalaryAdj", [](const OpenRequest& r) { return ShowSingle<frmSalaryAdj>(r); });
  windows::add("frmEmpSal", [](const OpenRequest& r) { return ShowSingle<frmEmpSal>(r); });
  windows::add("frmSalaryRep", [](const OpenRequest& r) { return ShowMaximised<frmSalaryRep>(r); });
}
