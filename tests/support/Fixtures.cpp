#include "support/Fixtures.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>

#include "core/Schema.h"
#include "platform/paths.h"
#include "support/TestDb.h"

namespace testsupport {

void registerSchemaBuilder() {
  schema::RegisterSchemaNames();
  testdb::setSchemaBuilder([] { schema::CreateSchema(); });
}

void savePng(const QImage& img, const QString& name) {
  QString dir = qEnvironmentVariable("KORVANI_SHOTS");
  if (dir.isEmpty()) dir = paths::sysPath() + "shots";
  QDir().mkpath(dir);
  img.save(dir + '/' + name + ".png");
}

void press(QWidget* w, int key) {
  QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? "\r" : QString());
  QApplication::sendEvent(w, &ev);
}

QImage grabToPng(QWidget* w, const QString& name) {
  const QImage img = w->grab().toImage();
  savePng(img, name);
  return img;
}

}  // namespace testsupport
