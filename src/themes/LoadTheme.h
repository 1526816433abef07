#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

// The theme loader of the five entry windows: one procedure applied to the
// control set of each window.
namespace themes {

// What a theme item sets on each of its controls.
enum class Prop { Fore, Back, Bold, Italic, Size, Name, GridLines, FixedBack, FixedFore, Nothing };

// A theme item: its code and the property it sets.
struct Item {
  const char* code;
  Prop prop;
};

// An entry window with a theme: its section, its loader and which controls
// (by objectName, "" for the window itself) each item reaches.
struct ThemedWindow {
  const char* window;
  const char* section;
  const char* loader;
  QStringList top;        // UFC, UFB
  QStringList topBack;    // UBG
  QStringList lowerBold;  // LFB
  const char* lowerBoldRef;  // the control whose bold the toggle reads
  QStringList lowerBack;  // LBG
  QStringList buttons;    // BTBC, BTFF, BTFS, BTBL
  // The controls of an item, in the order they are set.
  QStringList controls(const QString& code) const;
};

// The window's entry by its class (or object) name; nullptr for a window
// without a theme.
const ThemedWindow* themedWindow(const QWidget* window);
const ThemedWindow* themedWindowNamed(const QString& name);
const Item* item(const QString& code);

// Reads the logged-in user's rows of the window's section in one query and
// applies them. A value that cannot be read leaves its controls unchanged; a
// failing query leaves the window as it is. Shows nothing.
void LoadTheme(QWidget* window);

// Applies one stored value to a control (false: unreadable, unchanged).
bool applyValue(QWidget* control, Prop prop, const QString& styl);
// The present colour and font of a control as an item sees them.
QColor presentColour(const QWidget* control, Prop prop);
QFont presentFont(const QWidget* control);

// The control `name` of the window ("" the window itself), or nullptr.
QWidget* control(QWidget* window, const QString& name);

}  // namespace themes
