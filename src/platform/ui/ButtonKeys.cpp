/*
 * An event filter on the application object sees key presses before their receivers do and turns a
 * plain Enter on a focused push button into a click.
 */
#include "platform/ui/ButtonKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace ui {
namespace {

class EnterPressesButton : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) return false;
    // The keypad's Enter carries KeypadModifier and passes; Enter with Shift, Ctrl or Alt does
    // not.
    if (ke->modifiers() & ~Qt::KeypadModifier) return false;
    auto* button = qobject_cast<QPushButton*>(obj);
    if (!button || !button->hasFocus() || !button->isEnabled()) return false;
    // A dialog's buttons already click on Enter by themselves.
    if (button->autoDefault()) return false;
    // A held key is consumed but clicks only once.
    if (!ke->isAutoRepeat()) button->click();
    return true;
  }
};

QPointer<EnterPressesButton> g_filter;

}  // namespace

void InstallEnterPressesButtons() {
  if (g_filter || !qApp) return;
  g_filter = new EnterPressesButton(qApp);
  qApp->installEventFilter(g_filter);
}

}  // namespace ui
