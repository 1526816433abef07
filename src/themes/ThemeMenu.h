#pragma once
#include <QString>

class QWidget;

namespace themes {

// Sets the user's existing rows of the section to the defaults (the rows of
// user 0 of that section), one trailing "&" dropped. Only updates: an item
// the user has no row for gets none. One transaction; throws db::Error.
void ApplyDefaultTheme(const QString& section, int uid);

// The entry window the Settings menu works on: the main window's active
// child (nullptr without a main window or child).
QWidget* activeChild();

// The handlers of the Settings menu, by item code ("UFC") and by the last
// item. Each works on the active child; another window stores nothing.
void colourItem(const QString& code);
void fontSizeItem(const QString& code);
void fontNameItem(const QString& code, bool showName);
void toggleItem(const QString& code);
void defaultTheme();

}  // namespace themes
