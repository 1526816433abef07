#include "app/RegisterAll.h"

#include "core/RegisterCore.h"
#include "masters/RegisterMasters.h"

void registerAllWindows() {
  registerCoreWindows();
  registerMastersWindows();
}
