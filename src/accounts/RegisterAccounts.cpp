#include "accounts/RegisterAccounts.h"

#include <QMdiSubWindow>

#include "accounts/VoucherWindow.h"
#include "accounts/frmBank.h"
#include "accounts/frmExp.h"
#include "accounts/frmFAss.h"
#include "core/WindowRegistry.h"
#include "shell/SingleWindow.h"

void registerAccountsWindows() {
  // One voucher window of each kind: opening it again brings it forward. The
  // registry keeps the customer vouchers and the sale window apart.
  windows::add("frmCustAcc", [](const OpenRequest& r) { return ShowSingle<frmCustAcc>(r); });
  windows::add("frmSuppAcc", [](const OpenRequest& r) { return ShowSingle<frmSuppAcc>(r); });
  // The registers: one window each.
  windows::add("frmBank", [](const OpenRequest& r) { return ShowSingle<frmBank>(r, "SST"); });
  const auto maximised = [](QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->showMaximized();
    return w;
  };
  windows::add("frmExp", [maximised](const OpenRequest& r) { return maximised(ShowSingle<frmExp>(r, "SST")); });
  windows::add("frmFAss", [maximised](const OpenRequest& r) { return maximised(ShowSingle<frmFAss>(r)); });
}
