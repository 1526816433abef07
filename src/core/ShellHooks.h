#pragma once
#include <functional>

class QWidget;

// What services of the core need of the main window, which lives above
// them: the main window sets these when it loads. Without a main window
// (tests of the services, a window shown alone) they stay empty and the
// services do without.
namespace shellhooks {

// Shows a window as a child of the main window (report previews). Unset:
// the window is shown on its own.
extern std::function<void(QWidget*)> showChild;
// The database update has run: the station's Data menu is shown or hidden
// again.
extern std::function<void()> updateDone;

}  // namespace shellhooks
