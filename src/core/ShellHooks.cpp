/*
 * Holds the main window's callbacks, both empty until assigned.
 */
#include "core/ShellHooks.h"

namespace shellhooks {
std::function<void(QWidget*)> showChild;
std::function<void()> updateDone;
}  // namespace shellhooks
