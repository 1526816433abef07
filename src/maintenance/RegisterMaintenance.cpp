#include "maintenance/RegisterMaintenance.h"

#include "core/Login.h"
#include "maintenance/StartOfDayCleanup.h"

void registerMaintenanceWindows() {
  login::setStartOfDayCleanup(StartOfDayCleanup);
}
