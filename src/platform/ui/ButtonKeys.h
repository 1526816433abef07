#pragma once

// Enter or Return on a focused push button presses it, in every window of the
// program (as buttons behaved on the platform the users come from). Entry
// boxes keep their own Enter handling. Installed once at start-up; installing
// again does nothing.
namespace ui {
void InstallEnterPressesButtons();
}  // namespace ui
