#include "support/HostileNumbers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest/QTest>

#include "platform/db/database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ui.h"
#include "support/EntryWays.h"
#include "support/Fixtures.h"

namespace testsupport {

namespace {

// What a box or a cell refuses past: its largest number, the next one, and
// the message.
enum class Limit { Amount, Quantity, Percent, Code };
struct LimitTexts {
  QString limit, past, refusal;
};

LimitTexts limitTexts(Limit l) {
  switch (l) {
    case Limit::Amount: return {"9999999999", "10000000000", "Amount can not be more than 9,999,999,999."};
    case Limit::Quantity: return {"9999999", "10000000", "Quantity can not be more than 9,999,999."};
    case Limit::Percent: return {"100", "101", "Percentage can not be more than 100."};
    case Limit::Code:
      return {"9223372036854775807", "9223372036854775808", "Code can not be more than 9,223,372,036,854,775,807."};
  }
  return {};
}

// A hostile text: what typing it key by key leaves in a box of whole numbers
// and in one of decimals. A paste is read whole: taken when the text is
// digits (and, for decimals, one point), otherwise refused.
struct Hostile {
  QString text;
  QString wholeTyped, decimalTyped;
  bool pastedOnly = false;  // a text copied from elsewhere, not one a clerk types
};

std::vector<Hostile> hostileTexts(Limit l) {
  const LimitTexts t = limitTexts(l);
  const QString nines(20, QLatin1Char('9'));
  // typing stops at the message a point in a box of whole numbers brings
  // (the keys typed after it go to the message)
  return {
      {nines, nines, nines},
      {"1.2.3", "1", "1.23"},
      {"-5", "5", "5"},
      {"1e5", "15", "15"},
      {"x7y", "7", "7"},
      {"12abc.3.4", "12", "12.34"},
      {"12.50", "12", "12.50"},
      {"12345678.90", "12345678", "12345678.90"},
      {"Rs. 12.50", "", "", true},
      {"abc", "", ""},
      {"-", "", ""},
      {"\u0661\u0662\u0663", "", ""},  // Arabic-Indic digits
      {"150", "150", "150"},
      {"007", "007", "007"},
      {t.limit, t.limit, t.limit},
      {"2147483648", "2147483648", "2147483648"},
      {t.past, t.past, t.past},
  };
}

// Whether a figure written in digits (and a point) is past the limit,
// compared as written: past 2^53 a double no longer tells them apart.
bool pastLimit(const QString& figure, const QString& limit) {
  QString whole = figure.section('.', 0, 0);
  const QString cents = figure.section('.', 1);
  while (whole.size() > 1 && whole.startsWith('0')) whole.remove(0, 1);
  if (whole.size() != limit.size()) return whole.size() > limit.size();
  if (whole != limit) return whole > limit;
  return cents.count('0') != cents.size();
}

bool digitsOnly(const QString& t, bool decimals) {
  if (t.isEmpty() || t.count('.') > (decimals ? 1 : 0) || t.count('.') == t.size()) return false;
  for (QChar c : t)
    if (!(c.isDigit() && c.unicode() < 128) && c != '.') return false;
  return true;
}

// The ways a text enters a box or a cell.
enum class Way { Typed, CtrlV, ShiftInsert, MenuPaste };

const char* wayName(Way way) {
  switch (way) {
    case Way::Typed: return "typed";
    case Way::CtrlV: return "Ctrl+V";
    case Way::ShiftInsert: return "Shift+Insert";
    case Way::MenuPaste: return "menu Paste";
  }
  return "";
}

void shiftInsert(QWidget* w, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QKeyEvent ev(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
  QApplication::sendEvent(w, &ev);
}

// Types key by key as a clerk does: once a message is shown the keys typed
// on reach the message, not the box.
void typeUntilTold(QWidget* w, const QString& text, const ui::Script& s) {
  const size_t told = s.shown().size();
  for (QChar c : text) {
    typeKeys(w, QString(c));
    if (s.shown().size() > told) return;
  }
}

// What the clerk is told of an entry: nothing, a point refused as it is
// typed, or a paste refused whole.
QString entryMessage(const Hostile& h, Way way, bool decimals) {
  if (way == Way::Typed)
    return !decimals && h.text.contains('.') ? "Only whole numbers can be entered here: the point was not taken."
                                             : QString();
  if (digitsOnly(h.text, decimals)) return {};
  return QString("\"%1\" is not %2.").arg(h.text, decimals ? "a number" : "a whole number");
}

void expectTold(const ui::Script& s, const QString& message) {
  if (message.isEmpty()) {
    EXPECT_TRUE(s.shown().empty()) << "shown: " << s.texts().join(" | ").toStdString();
    return;
  }
  ASSERT_EQ(s.texts(), QStringList{message});
  EXPECT_EQ(s.last()->title, "Number");
}

void expectRefusal(const ui::Script& s, const QString& refusal, bool refused) {
  if (!refused) {
    EXPECT_TRUE(s.shown().empty()) << "shown: " << s.texts().join(" | ").toStdString();
    return;
  }
  ASSERT_TRUE(s.sawText(refusal)) << "shown: " << s.texts().join(" | ").toStdString();
  EXPECT_EQ(s.shown().at(size_t(s.texts().indexOf(refusal))).title, "Number");
}

}  // namespace

void CheckHostileNumbers(const NumberBoxProbe& p) {
  const Limit limit = p.percent ? Limit::Percent : p.quantity ? Limit::Quantity : Limit::Amount;
  const LimitTexts lt = limitTexts(limit);
  // a paste replaces the selected text the box holds, or leaves it
  const QString held = "7";
  for (const Hostile& h : hostileTexts(limit)) {
    for (const Way way : {Way::Typed, Way::CtrlV, Way::ShiftInsert, Way::MenuPaste}) {
      if (way == Way::Typed && h.pastedOnly) continue;
      SCOPED_TRACE(QString("%1: %2 %3").arg(p.name, wayName(way), h.text).toStdString());
      if (p.prepare) p.prepare();
      ASSERT_FALSE(p.stored().has_value()) << "the probe starts with something stored";
      p.box->setFocus();
      const QString message = entryMessage(h, way, p.decimals);
      QString want;
      {
        ui::Script s;
        if (way == Way::Typed) {
          p.box->clear();
          typeUntilTold(p.box, h.text, s);
          want = p.decimals ? h.decimalTyped : h.wholeTyped;
        } else {
          p.box->clear();
          typeKeys(p.box, held);  // typed, as the window hears of a clerk's figure
          p.box->selectAll();
          if (way == Way::CtrlV) pasteText(p.box, h.text);
          if (way == Way::ShiftInsert) shiftInsert(p.box, h.text);
          if (way == Way::MenuPaste) pasteFromMenu(p.box, h.text);
          want = message.isEmpty() ? h.text : held;
        }
        expectTold(s, message);
      }
      EXPECT_EQ(p.box->text(), want);
      if (want.isEmpty()) continue;  // nothing to commit
      // what the box shows is what is stored, unless past the limit
      const bool beyond = pastLimit(want, lt.limit);
      ui::Script s;  // the window's own questions answered Yes
      p.commit();
      if (beyond)
        expectRefusal(s, lt.refusal, true);
      else
        EXPECT_FALSE(s.sawText(lt.refusal));
      const std::optional<double> got = p.stored();
      if (beyond) {
        EXPECT_FALSE(got.has_value()) << "stored " << got.value_or(0);
      } else {
        ASSERT_TRUE(got.has_value()) << "nothing stored";
        EXPECT_DOUBLE_EQ(*got, want.toDouble());
      }
    }
  }
}

namespace {

// The editor of the cell being typed (editors closed before wait hidden for
// their deletion).
QLineEdit* cellEditor(DataGrid* g) {
  for (QLineEdit* e : g->findChildren<QLineEdit*>())
    if (e->isVisibleTo(g)) return e;
  return nullptr;
}

void enterCell(DataGrid* g, Way way, const QString& text, const ui::Script& s) {
  g->setFocus();
  switch (way) {
    case Way::Typed: typeUntilTold(g, text, s); return;
    case Way::CtrlV: pasteText(g, text); return;
    case Way::ShiftInsert: shiftInsert(g, text); return;
    case Way::MenuPaste: {
      g->editCurrent();
      QLineEdit* e = cellEditor(g);
      ASSERT_NE(e, nullptr) << "the cell opened no editor";
      e->selectAll();
      pasteFromMenu(e, text);
      return;
    }
  }
}

}  // namespace

void CheckHostileCells(const NumberCellProbe& p) {
  const Limit limit = p.limit == CellLimit::Code       ? Limit::Code
                      : p.limit == CellLimit::Quantity ? Limit::Quantity
                                                       : Limit::Amount;
  const LimitTexts lt = limitTexts(limit);
  std::vector<Hostile> texts = hostileTexts(limit);
  // a decimal column with no format of its own shows (and holds) at most 4
  // decimals
  texts.push_back({"1.23456", "1", "1.23456"});
  // The row holds the figure as the cell shows it once the grid is read
  // again, and the cell shows it so at once: 7, not "007".
  const auto heldFigure = [](QString t) {
    while (t.size() > 1 && t.startsWith('0') && t.at(1).isDigit()) t.remove(0, 1);
    if (const qsizetype point = t.indexOf('.'); point >= 0 && t.size() - point - 1 > 4)
      t = QString::number(t.toDouble(), 'f', 4);
    while (t.contains('.') && (t.endsWith('0') || t.endsWith('.'))) t.chop(1);
    return t;
  };
  const int col = p.grid->column(p.column);
  ASSERT_GE(col, 0) << p.name;
  for (const Hostile& h : texts) {
    for (const Way way : {Way::Typed, Way::CtrlV, Way::ShiftInsert, Way::MenuPaste}) {
      if (way == Way::Typed && h.pastedOnly) continue;
      SCOPED_TRACE(QString("%1: %2 %3").arg(p.name, wayName(way), h.text).toStdString());
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      const std::optional<double> before = p.stored();
      const QString shownBefore = p.grid->text(p.row, col);
      p.grid->setCell(p.row, col);
      const QString message = entryMessage(h, way, p.decimals);
      QString entered = way == Way::Typed ? (p.decimals ? h.decimalTyped : h.wholeTyped) : h.text;
      {
        ui::Script s;
        enterCell(p.grid, way, h.text, s);
        expectTold(s, message);
      }
      QLineEdit* editor = cellEditor(p.grid);
      if (way != Way::Typed && !message.isEmpty()) {
        // a refused paste starts no typing, or leaves the typing as it was
        if (editor) EXPECT_EQ(editor->text(), shownBefore);
        entered.clear();
      } else if (entered.isEmpty()) {
        EXPECT_EQ(editor, nullptr);
      } else {
        ASSERT_NE(editor, nullptr) << "nothing entered the cell";
        EXPECT_EQ(editor->text(), entered);
      }
      ui::Script s;
      if (editor) QTest::keyClick(editor, Qt::Key_Return);
      EXPECT_FALSE(p.grid->isTyping());
      const bool beyond = !entered.isEmpty() && pastLimit(entered, lt.limit);
      expectRefusal(s, lt.refusal, beyond);
      const std::optional<double> got = p.stored();
      if (!entered.isEmpty() && !beyond) {
        EXPECT_EQ(p.grid->text(p.row, col), heldFigure(entered));
        ASSERT_TRUE(got.has_value()) << "nothing stored";
        EXPECT_DOUBLE_EQ(*got, heldFigure(entered).toDouble());
      } else {
        EXPECT_EQ(p.grid->text(p.row, col), shownBefore);
        EXPECT_EQ(got, before);
      }
    }
  }
}

std::optional<double> StoredNumber(const db::Query& q) {
  QSqlQuery r = db::exec(q);
  if (!r.next() || r.value(0).isNull()) return std::nullopt;
  return r.value(0).toDouble();
}

}  // namespace testsupport
