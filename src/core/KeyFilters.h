#pragma once
#include <QString>

class QWidget;

// Key filters of the entry boxes: each returns the key code to keep, or 0 to
// swallow the key.
int DigitKey(int keyAscii);     // Backspace, Enter, 0-9
int DecimalKey(int keyAscii);   // as DigitKey and "."
int NumDashKey(int keyAscii);   // Backspace, Enter, "-", ".", "/", 0-9
QString ValidKey(int keyAscii); // "0" for ' * ; [ ] / { } ^ ! $ < >, else the code

// Installs a filter on a box: typed characters the filter turns to 0 are not
// entered. Control keys (arrows, function keys) always pass.
enum class KeyFilterKind { Digit, Decimal, NumDash, Valid };
void AttachKeyFilter(QWidget* box, KeyFilterKind kind);

// Moves the focus as a typed Tab would ("{TAB}"; "+{TAB}" goes back).
void ShellSendKeys(const QString& keys, bool wait = false);
// Enter in any of the window's boxes moves on to the next field.
void EnterAsTab(QWidget* window);
