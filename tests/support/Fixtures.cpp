/*
 * Prepares the database, options and schema hook for tests, and feeds widgets input without a real
 * keyboard. The input helpers build each event on the stack and deliver it with sendEvent, so the
 * widget has handled it when the helper returns. grabToPng renders a widget and passes the image
 * to savePng, which picks and creates the folder.
 */
#include "support/Fixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>

#include "core/InfoCells.h"
#include "core/Options.h"
#include "core/Schema.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "support/TestDb.h"

namespace testsupport {

void prepareCounterEntry() {
  for (int nbr = 17; nbr <= 23; ++nbr) db::tryExec({"INSERT INTO Info (NBR) VALUES (?)", {nbr}});
  InfoSet(InfoCell::FilerTaxRate, QStringLiteral("0.5"));
  InfoSet(InfoCell::NonFilerTaxRate, QStringLiteral("1.0"));
  // The setters below follow Load, so values it loads cannot replace the ones set here.
  Opt().Load();
  Opt().setSoftwareStyle(SoftwareStyle::WholeSale);
  Opt().setAllowDoubleItem(false);
  Opt().setUseSalesman(false);
  Opt().setUseMedRep(false);
  Opt().setFocusQty(false);
  Opt().setSearchOnEmptyCode(false);
  // the default rows of id 0 (a fresh database may hold them already)
  db::tryExec({"INSERT INTO Salesman (SMID, Name) VALUES (0, 'General')"});
  db::tryExec({"INSERT INTO SRep (SRID, Name) VALUES (0, 'General')"});
}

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
  // Only Key_Return carries text; the keypad's Key_Enter goes out with an empty string.
  QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? "\r" : QString());
  QApplication::sendEvent(w, &ev);
}

void typeKeys(QWidget* w, const QString& text) {
  for (char32_t c : text.toUcs4()) {
    const QString ch = QString::fromUcs4(&c, 1);
    // With key code 0 the character travels only in text(), and key() names no key.
    QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, ch);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, ch);
    QApplication::sendEvent(w, &up);
  }
}

void pasteText(QWidget* w, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  // Character 22 is what Ctrl+V yields, V being the 22nd letter.
  QKeyEvent ev(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
  QApplication::sendEvent(w, &ev);
}

QImage grabToPng(QWidget* w, const QString& name) {
  const QImage img = w->grab().toImage();
  savePng(img, name);
  return img;
}

}  // namespace testsupport
