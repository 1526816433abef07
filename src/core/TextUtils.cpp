/*
 * Text helpers: a one-pass substitution, and a clipboard write that needs a QGuiApplication to
 * exist.
 */
#include "core/TextUtils.h"

#include <QClipboard>
#include <QGuiApplication>

QString ReplaceText(const QString& source, const QString& find, const QString& replacement) {
  if (find.isEmpty() || replacement == find || source.isEmpty()) return source;
  QString out;
  qsizetype from = 0;
  for (qsizetype at = source.indexOf(find, from, Qt::CaseSensitive); at >= 0;
       at = source.indexOf(find, from, Qt::CaseSensitive)) {
    out += source.mid(from, at - from);
    out += replacement;
    // Going on past the whole match keeps matches from overlapping: "aaa" with "aa" replaced by
    // "b" gives "ba".
    from = at + find.size();
  }
  out += source.mid(from);
  return out;
}

void CopyToClipboard(const QString& text) {
  QClipboard* c = QGuiApplication::clipboard();
  c->clear();
  c->setText(text);
}
