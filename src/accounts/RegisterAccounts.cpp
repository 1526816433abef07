#include "accounts/RegisterAccounts.h"

#include "accounts/VoucherWindow.h"
#include "accounts/frmAdv.h"
#include "accounts/frmEmp.h"
#include "core/WindowRegistry.h"
#include "shell/SingleWindow.h"

#include <QMdiSubWindow>

namespace {
// The staff windows open maximised inside the main window.
template <typename W>
QWidget* ShowMaximised(const OpenRequest& r) {
  QWidget* w = ShowSingle<W>(r);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->showMaximized();
  return w;
}
}  // namespace

void registerAccountsWindows() {
  // One voucher window of each kind: opening it again brings it forward. The
  // registry keeps the customer vouchers and the sale window apart.
  windows::add("frmCustAcc", [](const OpenRequest& r) { return ShowSingle<frmCustAcc>(r); });
  windows::add("frmSuppAcc", [](const OpenRequest& r) { return ShowSingle<frmSuppAcc>(r); });
  windows::add("frmEmp", [](const OpenRequest& r) { return ShowMaximised<frmEmp>(r); });
  windows::add("frmAdv", [](const OpenRequest& r) { return ShowMaximised<frmAdv>(r); });
}
