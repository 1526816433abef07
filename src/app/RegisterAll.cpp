#include "app/RegisterAll.h"

#include "core/RegisterCore.h"
#include "maintenance/RegisterMaintenance.h"
#include "masters/RegisterMasters.h"

void registerAllWindows() {
  registerCoreWindows();
  registerMastersWindows();
  registerMaintenanceWindows();
}
