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
// Saves a picture (a rendered page) the same way.
void savePng(const QImage& img, const QString& name);

}  // namespace testsupport
