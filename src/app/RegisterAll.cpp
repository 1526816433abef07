#include "app/RegisterAll.h"

#include "core/RegisterCore.h"
#include "masters/RegisterMasters.h"
#include "reports/RegisterReports.h"

void registerAllWindows() {
  registerCoreWindows();
  registerMastersWindows();
  registerReportsWindows();
}
