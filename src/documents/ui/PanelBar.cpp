/*
 * Lays out a row of equally wide sunken labels and reports a press on one by its number. The bar
 * filters its labels' events, as a plain QLabel has no click signal. Callers count from 1 and
 * panels_ from 0.
 */
#include "documents/ui/PanelBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

PanelBar::PanelBar(const char* name, const QStringList& texts, QWidget* parent) : QFrame(parent) {
  setObjectName(QString::fromLatin1(name));
  setFrameShape(QFrame::StyledPanel);
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(2, 1, 2, 1);
  for (int i = 0; i < texts.size(); ++i) {
    auto* p = new QLabel(texts[i], this);
    p->setObjectName(QString("Panel%1").arg(i + 1));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->installEventFilter(this);
    l->addWidget(p, 1);
    panels_.push_back(p);
  }
}

// A number out of range gives null, which text() turns into an empty string and setText() ignores.
QLabel* PanelBar::panel(int n) const { return n >= 1 && n <= count() ? panels_[size_t(n - 1)] : nullptr; }

QString PanelBar::text(int n) const {
  QLabel* p = panel(n);
  return p ? p->text() : QString();
}

void PanelBar::setText(int n, const QString& text) {
  if (QLabel* p = panel(n)) p->setText(text);
}

bool PanelBar::eventFilter(QObject* watched, QEvent* event) {
  // A press of any mouse button counts, and the event still goes on to the label.
  if (event->type() == QEvent::MouseButtonPress)
    for (int i = 0; i < count(); ++i)
      if (watched == panels_[size_t(i)]) Q_EMIT clicked(i + 1);
  return QFrame::eventFilter(watched, event);
}
