/*
 * Runs a code box through every pairing of hostile text and way of entry, and checks that what the
 * probe reports as stored stays the same. Each round enters the text under one ui::Script and,
 * unless the paste was refused, commits under a second, so entry messages and commit messages are
 * judged apart. The stored value to compare with is read once, before the first entry.
 */
#include "support/HostileCodes.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/ui/ui.h"
#include "support/EntryWays.h"
#include "support/Fixtures.h"

namespace testsupport {

namespace {

enum class Way { Typed, CtrlV, MenuPaste };

QString wayName(Way w) {
  switch (w) {
    case Way::Typed: return "typed";
    case Way::CtrlV: return "Ctrl+V";
    case Way::MenuPaste: return "menu Paste";
  }
  return {};
}

// Tests for ASCII digits by range, since QChar::isDigit would also accept those of other scripts.
QString digitsOf(const QString& text) {
  QString out;
  for (QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
  return out;
}

// A message that only the database server writes.
bool fromServer(const QString& text) {
  return text.contains("out of range", Qt::CaseInsensitive) || text.contains("22003") ||
         text.contains("ERROR:") || text.contains("invalid input syntax", Qt::CaseInsensitive);
}

}  // namespace

void CheckHostileCodes(const CodeBoxProbe& p) {
  const QStringList texts{QString(20, QLatin1Char('9')), "1e5", "-1", "-5", "2147483648", "x7", "1.2.3"};
  // Prepared here as well as in each round, because stored() is read before the loop starts.
  if (p.prepare) p.prepare();
  const QString before = p.stored();
  for (const QString& text : texts) {
    for (const Way way : {Way::Typed, Way::CtrlV, Way::MenuPaste}) {
      if (way == Way::MenuPaste && !p.menu) continue;
      SCOPED_TRACE(QString("%1: %2 %3").arg(p.name, wayName(way), text).toStdString());
      if (p.prepare) p.prepare();
      p.box->clear();
      p.box->setFocus();
      // typed, the box keeps what its keys let in; a box of digits reads a
      // paste whole, and refuses one that is not digits with a message
      const bool refusedPaste = p.digitsOnly && way != Way::Typed && digitsOf(text) != text;
      {
        ui::Script told;
        switch (way) {
          case Way::Typed: typeKeys(p.box, text); break;
          case Way::CtrlV: pasteText(p.box, text); break;
          case Way::MenuPaste: pasteFromMenu(p.box, text); break;
        }
        EXPECT_EQ(told.texts(), refusedPaste ? QStringList{QString("\"%1\" is not a whole number.").arg(text)}
                                             : QStringList{});
      }
      // In a digits-only box a typed "1e5" shows "15" and "-1" shows "1"; a refused paste leaves
      // the box empty, as it was cleared first.
      const QString shown = refusedPaste ? QString() : p.digitsOnly ? digitsOf(text) : text;
      EXPECT_EQ(p.box->text(), shown);
      if (refusedPaste) {
        EXPECT_EQ(p.stored(), before);
        continue;  // nothing entered, nothing to commit
      }
      ui::Script s;
      p.commit();
      // Asked after the commit, so the probe gets the text the box shows by then.
      const QString refusal = p.refusal(p.box->text());
      if (!refusal.isEmpty()) EXPECT_TRUE(s.sawText(refusal)) << "shown: " << s.texts().join(" | ").toStdString();
      for (const QString& t : s.texts()) EXPECT_FALSE(fromServer(t)) << t.toStdString();
      EXPECT_EQ(p.stored(), before);
    }
  }
}

}  // namespace testsupport
