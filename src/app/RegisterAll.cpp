/*
 * Calls the registration function of each subsystem in turn, beginning with the core, so that a
 * subsystem added to the program needs both its include and its call here.
 */
#include "app/RegisterAll.h"

#include "accounts/RegisterAccounts.h"
#include "maintenance/RegisterMaintenance.h"
#include "masters/RegisterMasters.h"
#include "printing/RegisterPrinting.h"
#include "purchasing/RegisterPurchasing.h"
#include "reports/RegisterReports.h"
#include "returns/RegisterReturns.h"
#include "sales/RegisterSales.h"
#include "shell/RegisterCore.h"
#include "themes/RegisterThemes.h"

void registerAllWindows() {
  registerCoreWindows();
  registerMastersWindows();
  registerPrinting();
  registerSalesWindows();
  registerPurchasingWindows();
  registerAccountsWindows();
  registerReturnsWindows();
  registerMaintenanceWindows();
  registerReportsWindows();
  registerThemes();
}
