#include "sales/RegisterSales.h"

#include "sales/frmCO.h"
#include "sales/frmInv.h"
#include "sales/frmInvDM.h"
#include "sales/frmInvVw.h"
#include "shell/SingleWindow.h"

void registerSalesWindows() {
  // One sale window: opening it again brings the open one forward.
  windows::add("frmInv", [](const OpenRequest& r) { return ShowSingle<frmInv>(r); });
  // The menu item reopens the view afresh; the board and the toolbar bring
  // the open one forward.
  windows::add("frmInvVw", [](const OpenRequest& r) { return ShowSingle<frmInvVw>(r); });
  windows::add("frmCO", [](const OpenRequest& r) { return ShowSingle<frmCO>(r); });
  windows::add("frmInvDM", [](const OpenRequest& r) { return ShowSingle<frmInvDM>(r); });
}
