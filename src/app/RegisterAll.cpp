#include "app/RegisterAll.h"

#include "core/RegisterCore.h"
#include "maintenance/RegisterMaintenance.h"
#include "masters/RegisterMasters.h"
#include "reports/RegisterReports.h"

void registerAllWindows() {
  registerCoreWindows();
  registerMastersWindows();
  registerMaintenanceWindows();
  registerReportsWindows();
}
