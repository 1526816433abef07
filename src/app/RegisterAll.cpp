#include "app/RegisterAll.h"

#include "core/RegisterCore.h"

void registerAllWindows() {
  registerCoreWindows();
}
