#include "returns/RegisterReturns.h"

#include "core/WindowRegistry.h"
#include "returns/frmPReturn.h"
#include "shell/SingleWindow.h"

void registerReturnsWindows() {
  // One purchase return at a time: opening it again brings it forward.
  windows::add("frmPReturn", [](const OpenRequest& r) { return ShowSingle<frmPReturn>(r); });
}
