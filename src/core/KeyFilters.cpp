#include "core/KeyFilters.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

int DigitKey(int k) { return (k == 8 || k == 13 || (k >= 48 && k <= 57)) ? k : 0; }
int DecimalKey(int k) { return (k == 46 || DigitKey(k)) ? k : 0; }
int NumDashKey(int k) { return (k == 8 || k == 13 || (k >= 45 && k <= 57)) ? k : 0; }

QString ValidKey(int k) {
  switch (k) {
    case 39: case 42: case 59: case 91: case 93: case 47: case 123:
    case 125: case 94: case 33: case 36: case 60: case 62:
      return QStringLiteral("0");
    default:
      return QString::number(k);
  }
}

namespace {

class KeyFilter : public QObject {
 public:
  KeyFilter(QObject* parent, KeyFilterKind kind) : QObject(parent), kind_(kind) {}

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(obj, e);
    auto* ke = static_cast<QKeyEvent*>(e);
    const QString t = ke->text();
    if (t.size() != 1) return false;
    const int code = t.at(0).unicode();
    if (code < 32 && code != 8 && code != 13) return false;
    int kept = 0;
    switch (kind_) {
      case KeyFilterKind::Digit: kept = DigitKey(code); break;
      case KeyFilterKind::Decimal: kept = DecimalKey(code); break;
      case KeyFilterKind::NumDash: kept = NumDashKey(code); break;
      case KeyFilterKind::Valid: kept = ValidKey(code).toInt(); break;
    }
    return kept == 0;
  }

 private:
  KeyFilterKind kind_;
};

class EnterFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* ke = static_cast<QKeyEvent*>(e);
      if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
          (qobject_cast<QLineEdit*>(obj) || qobject_cast<QComboBox*>(obj))) {
        // the box's own handler sees Enter first; the focus moves after it
        QMetaObject::invokeMethod(qApp, [] { ShellSendKeys(QStringLiteral("{TAB}")); }, Qt::QueuedConnection);
      }
    }
    return QObject::eventFilter(obj, e);
  }
};

}  // namespace

void AttachKeyFilter(QWidget* box, KeyFilterKind kind) { box->installEventFilter(new KeyFilter(box, kind)); }

void ShellSendKeys(const QString& keys, bool) {
  QWidget* w = QApplication::focusWidget();
  if (!w) return;
  const bool back = keys.startsWith('+');
  if (!keys.contains(QLatin1String("{TAB}"), Qt::CaseInsensitive)) return;
  QWidget* next = back ? w->previousInFocusChain() : w->nextInFocusChain();
  // skip widgets that cannot take the focus
  for (int guard = 0; next && next != w && guard < 1000; ++guard) {
    if (next->isEnabled() && next->isVisibleTo(w->window()) && (next->focusPolicy() & Qt::TabFocus)) break;
    next = back ? next->previousInFocusChain() : next->nextInFocusChain();
  }
  if (next && next != w) next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void EnterAsTab(QWidget* window) {
  auto* f = new EnterFilter(window);
  for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(f);
}
