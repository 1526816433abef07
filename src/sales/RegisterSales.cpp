#include "sales/RegisterSales.h"

#include "sales/frmInv.h"
#include "shell/SingleWindow.h"

void registerSalesWindows() {
  // One sale window: opening it again brings the open one forward.
  windows::add("frmInv", [](const OpenRequest& r) { return ShowSingle<frmInv>(r); });
}
