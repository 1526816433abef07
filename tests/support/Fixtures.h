#pragma once
#include <QDateTime>
#include <QImage>
#include <QString>

class QWidget;

namespace testsupport {

// The moment every test runs at.
inline const QDateTime kFixedNow{QDate(2026, 12, 16), QTime(10, 0, 0)};

// Hands the program's schema to the test databases (testdb::setSchemaBuilder).
void registerSchemaBuilder();

// Grabs a window to a PNG under $KORVANI_SHOTS (or the temporary SysPath)
// and returns the image, so a test run leaves pictures to look at.
QImage grabToPng(QWidget* w, const QString& name);
// Sends one key press to a widget, as the keyboard would (Enter carries "\r").
void press(QWidget* w, int key);
// Types a text into a widget key by key, one key per character as a
// keyboard sends it (a character outside the basic plane, an emoji, is one
// key whose text is two UTF-16 units).
void typeKeys(QWidget* w, const QString& text);
// Puts a text on the clipboard and pastes it into a widget with Ctrl+V.
void pasteText(QWidget* w, const QString& text);
// Saves a picture (a rendered page) the same way.
void savePng(const QImage& img, const QString& name);
// What the sale and return windows' tests start from: the option cells, the
// default advance-tax rates, the Whole Sale style with salesman, medical rep,
// double items, quantity focus and the search on an empty code off, and the
// default salesman and representative rows of id 0.
void prepareCounterEntry();

}  // namespace testsupport
