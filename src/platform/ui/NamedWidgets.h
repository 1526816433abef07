#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Controls made with the name tests and the windows find them by.
namespace named {

inline QLineEdit* lineEdit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

inline QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

inline QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption, bool on = false) {
  auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setChecked(on);
  return c;
}

inline QRadioButton* radio(QWidget* parent, const char* name, const char* caption, bool on = false) {
  auto* r = new QRadioButton(QString::fromUtf8(caption), parent);
  r->setObjectName(QString::fromLatin1(name));
  r->setChecked(on);
  return r;
}

// Any other control that needs only its name (grids, combo boxes).
template <class W>
W* widget(QWidget* parent, const char* name) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// A label in its own point size (0 keeps the window's), bold or not.
inline QLabel* label(QWidget* parent, const char* name, const QString& text, int points = 0, bool bold = false) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  if (points) {
    QFont f = l->font();
    f.setPointSize(points);
    f.setBold(bold);
    l->setFont(f);
  }
  return l;
}

}  // namespace named
