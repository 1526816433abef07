#pragma once
#include <functional>

class QPoint;
class QWidget;

// The appearance of the entry windows (sale, purchase, returns): the themes
// set these when they are there; unset, a window keeps its plain look and the
// right mouse button pops up nothing.
namespace entrylook {
// Loads the user's colours and fonts by the window's theme loader.
extern std::function<void(QWidget* window, const char* loader)> loadTheme;
// Paints the window's background picture.
extern std::function<void(QWidget* window)> tile;
// Pops up the main window's Settings menu at a point of the screen.
extern std::function<void(QWidget* window, const QPoint& global)> settingsMenu;

// Binds the right mouse button (pressed, no other) on the window itself, its
// main frame (EntryPanel, which holds the rest), its top and lower frames (Frame1, Frame3) and its
// grid MSF to the Settings menu. A press over any other control (a box, a
// label, a button) pops up nothing, also inside those frames.
void popSettingsOnRightPress(QWidget* window);
}  // namespace entrylook
