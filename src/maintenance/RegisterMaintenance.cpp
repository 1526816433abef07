/*
 * Ties the maintenance windows to the names they are opened by, and the start-of-day cleanup to
 * the login. No window is made here: each lambda is only stored, and builds or shows its window
 * when called with a request.
 */
#include "maintenance/RegisterMaintenance.h"

#include "core/Login.h"
#include "maintenance/StartOfDayCleanup.h"
#include "maintenance/frmChangeCode.h"
#include "maintenance/frmClosing.h"
#include "maintenance/frmDataClear.h"
#include "maintenance/frmDataSetting.h"
#include "maintenance/frmStockSummary.h"
#include "maintenance/import/frmDataTransfer.h"
#include "shell/SingleWindow.h"

void registerMaintenanceWindows() {
  // The function is passed, not called, so registering touches no database.
  login::setStartOfDayCleanup(StartOfDayCleanup);
  windows::add("frmClosing", [](const OpenRequest& r) { return ShowSingle<frmClosing>(r); });
  windows::add("frmChangeCode", [](const OpenRequest& r) { return ShowSingle<frmChangeCode>(r); });
  windows::add("frmDataTransfer", [](const OpenRequest& r) { return ShowMaximised<frmDataTransfer>(r); });
  windows::add("frmDataClear", [](const OpenRequest& r) { return ShowMaximised<frmDataClear>(r); });
  windows::add("frmDataSetting", [](const OpenRequest& r) { return ShowMaximised<frmDataSetting>(r); });
  windows::add("frmStockSummary", [](const OpenRequest& r) { return ShowMaximised<frmStockSummary>(r); });
}
