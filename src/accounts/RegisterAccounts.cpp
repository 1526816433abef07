#include "accounts/RegisterAccounts.h"

#include "accounts/VoucherWindow.h"
#include "core/WindowRegistry.h"
#include "shell/SingleWindow.h"

void registerAccountsWindows() {
  // One voucher window of each kind: opening it again brings it forward. The
  // registry keeps the customer vouchers and the sale window apart.
  windows::add("frmCustAcc", [](const OpenRequest& r) { return ShowSingle<frmCustAcc>(r); });
  windows::add("frmSuppAcc", [](const OpenRequest& r) { return ShowSingle<frmSuppAcc>(r); });
}
