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

struct Hostile {
  QString typed;
  QString wholeBox, decimalBox;  // what a digits box and a decimal box show
  std::optional<double> wholeStored, decimalStored;  // none: refused
};

std::vector<Hostile> hostileTexts(Limit l) {
  const LimitTexts t = limitTexts(l);
  const QString nines(20, QLatin1Char('9'));
  // past what a 32-bit column holds: within an amount's or a code's limit
  const bool wide = l == Limit::Amount || l == Limit::Code;
  const std::optional<double> wideValue = wide ? std::optional<double>(2147483648.0) : std::nullopt;
  return {
      {nines, nines, nines, std::nullopt, std::nullopt},
      {"1.2.3", "123", "1.23", 123, 1.23},
      {"-5", "5", "5", 5, 5},
      {"-1", "1", "1", 1, 1},
      {"1e5", "15", "15", 15, 15},
      {"x7y", "7", "7", 7, 7},
      {"x7", "7", "7", 7, 7},
      {"12abc.3.4", "1234", "12.34", 1234, 12.34},
      {t.limit, t.limit, t.limit, t.limit.toDouble(), t.limit.toDouble()},
      {"2147483648", "2147483648", "2147483648", wideValue, wideValue},
      {t.past, t.past, t.past, std::nullopt, std::nullopt},
  };
}

// The ways a text enters a box.
enum class Way { Typed, CtrlV, MenuPaste };

void enter(QLineEdit* box, Way way, const QString& text) {
  switch (way) {
    case Way::Typed: typeKeys(box, text); return;
    case Way::CtrlV: pasteText(box, text); return;
    case Way::MenuPaste: pasteFromMenu(box, text); return;
  }
}

const char* wayName(Way way) {
  switch (way) {
    case Way::Typed: return "typed";
    case Way::CtrlV: return "Ctrl+V";
    case Way::MenuPaste: return "menu Paste";
  }
  return "";
}

// Checks the message of a commit: the refusal with the title "Number" when
// nothing is to be taken, no message when the number is.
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
  const QString refusal = limitTexts(limit).refusal;
  for (const Hostile& h : hostileTexts(limit)) {
    for (const Way way : {Way::Typed, Way::CtrlV, Way::MenuPaste}) {
      SCOPED_TRACE(QString("%1: %2 %3").arg(p.name, wayName(way), h.typed).toStdString());
      if (p.prepare) p.prepare();
      ASSERT_FALSE(p.stored().has_value()) << "the probe starts with something stored";
      p.box->clear();
      p.box->setFocus();
      enter(p.box, way, h.typed);
      EXPECT_EQ(p.box->text(), p.decimals ? h.decimalBox : h.wholeBox);
      ui::Script s;
      p.commit();
      const std::optional<double> want = p.decimals ? h.decimalStored : h.wholeStored;
      const std::optional<double> got = p.stored();
      const bool refused = s.sawText(refusal);
      if (want) {
        EXPECT_FALSE(refused);
        ASSERT_TRUE(got.has_value()) << "nothing stored";
        EXPECT_DOUBLE_EQ(*got, *want);
      } else {
        EXPECT_TRUE(refused) << "shown: " << s.texts().join(" | ").toStdString();
        if (refused) EXPECT_EQ(s.shown().at(size_t(s.texts().indexOf(refusal))).title, "Number");
        EXPECT_FALSE(got.has_value()) << "stored " << got.value_or(0);
      }
    }
  }
}

namespace {

enum class CellWay { Typed, CtrlV, ShiftInsert, MenuPaste };

const char* cellWayName(CellWay way) {
  switch (way) {
    case CellWay::Typed: return "typed";
    case CellWay::CtrlV: return "Ctrl+V";
    case CellWay::ShiftInsert: return "Shift+Insert";
    case CellWay::MenuPaste: return "menu Paste";
  }
  return "";
}

// The editor of the cell being typed (editors closed before wait hidden for
// their deletion).
QLineEdit* cellEditor(DataGrid* g) {
  for (QLineEdit* e : g->findChildren<QLineEdit*>())
    if (e->isVisibleTo(g)) return e;
  return nullptr;
}

void enterCell(DataGrid* g, CellWay way, const QString& text) {
  g->setFocus();
  switch (way) {
    case CellWay::Typed: typeKeys(g, text); return;
    case CellWay::CtrlV: pasteText(g, text); return;
    case CellWay::ShiftInsert: {
      QGuiApplication::clipboard()->setText(text);
      QKeyEvent ev(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
      QApplication::sendEvent(g, &ev);
      return;
    }
    case CellWay::MenuPaste: {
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
  const QString refusal = limitTexts(limit).refusal;
  std::vector<Hostile> texts = hostileTexts(limit);
  texts.push_back({"150", "150", "150", 150, 150});
  // The row holds the figure as the cell shows it once the grid is read
  // again, and the cell shows it so at once: 7, not "007"; a decimal column
  // with no format of its own shows (and holds) at most 4 decimals.
  texts.push_back({"007", "007", "007", 7, 7});
  texts.push_back({"1.23456", "123456", "1.23456", 123456, 1.2346});
  const auto heldFigure = [](QString t) {
    while (t.size() > 1 && t.startsWith('0') && t.at(1).isDigit()) t.remove(0, 1);
    if (const qsizetype point = t.indexOf('.'); point >= 0 && t.size() - point - 1 > 4)
      t = QString::number(t.toDouble(), 'f', 4);
    return t;
  };
  const int col = p.grid->column(p.column);
  ASSERT_GE(col, 0) << p.name;
  for (const Hostile& h : texts) {
    for (const CellWay way : {CellWay::Typed, CellWay::CtrlV, CellWay::ShiftInsert, CellWay::MenuPaste}) {
      SCOPED_TRACE(QString("%1: %2 %3").arg(p.name, cellWayName(way), h.typed).toStdString());
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      const std::optional<double> before = p.stored();
      const QString shownBefore = p.grid->text(p.row, col);
      p.grid->setCell(p.row, col);
      enterCell(p.grid, way, h.typed);
      QLineEdit* editor = cellEditor(p.grid);
      ASSERT_NE(editor, nullptr) << "nothing entered the cell";
      const QString shown = p.decimals ? h.decimalBox : h.wholeBox;
      EXPECT_EQ(editor->text(), shown);
      ui::Script s;
      QTest::keyClick(editor, Qt::Key_Return);
      EXPECT_FALSE(p.grid->isTyping());
      const std::optional<double> want = p.decimals ? h.decimalStored : h.wholeStored;
      expectRefusal(s, refusal, !want);
      const std::optional<double> got = p.stored();
      if (want) {
        EXPECT_EQ(p.grid->text(p.row, col), heldFigure(shown));
        ASSERT_TRUE(got.has_value()) << "nothing stored";
        EXPECT_DOUBLE_EQ(*got, *want);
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
