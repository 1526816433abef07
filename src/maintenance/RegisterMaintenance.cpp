#include "maintenance/RegisterMaintenance.h"

#include "core/Login.h"
#include "maintenance/StartOfDayCleanup.h"
#include "maintenance/frmChangeCode.h"
#include "maintenance/frmClosing.h"
#include "maintenance/frmStockSummary.h"
#include "maintenance/import/frmDataTransfer.h"
#include "shell/SingleWindow.h"

void registerMaintenanceWindows() {
  login::setStartOfDayCleanup(StartOfDayCleanup);
  windows::add("frmClosing", [](const OpenRequest& r) { return ShowSingle<frmClosing>(r); });
  windows::add("frmChangeCode", [](const OpenRequest& r) { return ShowSingle<frmChangeCode>(r); });
  windows::add("frmDataTransfer", [](const OpenRequest& r) { return ShowMaximised<frmDataTransfer>(r); });
  windows::add("frmStockSummary", [](const OpenRequest& r) { return ShowSingle<frmStockSummary>(r); });
}
