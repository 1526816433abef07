#include "app/RegisterAll.h"

#include "maintenance/RegisterMaintenance.h"
#include "masters/RegisterMasters.h"
#include "purchasing/RegisterPurchasing.h"
#include "reports/RegisterReports.h"
#include "shell/RegisterCore.h"

void registerAllWindows() {
  registerCoreWindows();
  registerMastersWindows();
  registerPurchasingWindows();
  registerMaintenanceWindows();
  registerReportsWindows();
}
