#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QString>

#include "platform/ui/ui.h"
#include "platform/numbers.h"

// What the salary windows share on screen.
namespace payrollui {

inline void showError(const QString& text, const QString& title = QStringLiteral("Error")) {
  ui::MsgBox(text, ui::OkOnly | ui::Critical, title);
}

inline bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }


}  // namespace payrollui
