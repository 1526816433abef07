/*
 * Checks the line edits that AttachNumberBox turns into number boxes: what pasting, typing and the
 * final reading by TakeBoxNumber leave in the box, and which message the user gets. Each case
 * builds a new box, attaches its kind, sets the starting text and cursor, and only then enters
 * something. A ui::Script gathers the messages meanwhile, so that silence is checked as strictly
 * as a refusal.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "core/KeyFilters.h"
#include "platform/ui/ui.h"
#include "support/EntryWays.h"
#include "support/Fixtures.h"

// A text pasted into a box of numbers is read whole: taken as the figure
// copied, or refused with a message and the box keeping what it held, never
// stripped into another figure. Typed keys keep their filter: one point in
// a decimal box, and a point typed into a box of whole numbers told at once.
TEST(NumberBoxes, APasteIsReadWholeAndAPointIsNeverDroppedUnseen) {
  const QString whole = "Only whole numbers can be entered here: the point was not taken.";
  // start and the selection describe the box before the entry, want the text afterwards. pasted
  // tells a paste, judged as a whole, from keys that are filtered one by one.
  struct Case {
    const char* what;
    NumberBox kind;
    const char* start;
    int selFrom, selLength;  // selLength 0: the cursor at selFrom
    const char* entered;
    bool pasted;
    const char* want;
    QString told;  // empty: nothing
  } cases[] = {
      {"a bank statement's amount", NumberBox::WholeAmount, "", 0, 0, "12345678.90", true, "",
       "\"12345678.90\" is not a whole number."},
      {"cents into whole units", NumberBox::WholeAmount, "500", 0, 3, "12.50", true, "500",
       "\"12.50\" is not a whole number."},
      {"a currency sign", NumberBox::Amount, "5", 0, 1, "Rs. 12.50", true, "5", "\"Rs. 12.50\" is not a number."},
      {"a thousands comma", NumberBox::WholeAmount, "", 0, 0, "12,500", true, "", "\"12,500\" is not a whole number."},
      {"a sign and an exponent", NumberBox::WholeAmount, "", 0, 0, "-1.5e3", true, "",
       "\"-1.5e3\" is not a whole number."},
      {"digits of another script", NumberBox::Amount, "", 0, 0, "\u0661\u0662", true, "",
       "\"\u0661\u0662\" is not a number."},
      {"a spreadsheet cell with its line end", NumberBox::WholeAmount, "", 0, 0, " 12500\r\n", true, "12500", {}},
      {"cents into a decimal box", NumberBox::Amount, "", 0, 0, "12.50", true, "12.50", {}},
      {"pasted over the selected point", NumberBox::Amount, "1.5", 0, 2, "3.4", true, "3.45", {}},
      {"pasted beside a point that stays", NumberBox::Quantity, "1.5", 3, 0, "2.3", true, "1.5",
       "\"1.52.3\" is not a number."},
      {"digits pasted between digits", NumberBox::Amount, "15", 1, 0, "2", true, "125", {}},
      {"a second point typed", NumberBox::Amount, "1.5", 3, 0, ".", false, "1.5", {}},
      {"a point typed over the selected point", NumberBox::Amount, "1.5", 0, 3, ".", false, ".", {}},
      {"a point typed into whole units", NumberBox::WholeAmount, "250000", 6, 0, ".", false, "250000", whole},
      {"a point typed into a whole quantity", NumberBox::WholeQuantity, "7", 1, 0, "-.", false, "7", whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QLineEdit box;
    AttachNumberBox(&box, c.kind);
    box.setText(c.start);
    if (c.selLength)
      box.setSelection(c.selFrom, c.selLength);
    else
      box.setCursorPosition(c.selFrom);
    // Made before the text goes in, because a message comes up during the entry itself.
    ui::Script s;
    if (c.pasted)
      testsupport::pasteText(&box, c.entered);
    else
      testsupport::typeKeys(&box, c.entered);
    // A paste is judged by the text the box would then hold. With "1." selected in 1.5, pasting
    // 3.4 leaves 3.45 and is taken; pasted behind 1.5, 2.3 would make 1.52.3, so the box keeps 1.5
    // and the message quotes the joined text.
    EXPECT_EQ(box.text(), c.want);
    if (c.told.isEmpty()) {
      EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
    } else {
      // Comparing the whole list also demands a single message. For the typed "-." the minus is
      // dropped in silence and only the point is told.
      EXPECT_EQ(s.texts(), QStringList{c.told});
      ASSERT_NE(s.last(), nullptr);
      EXPECT_EQ(s.last()->title, "Number");
    }
  }
}

// Every way a user pastes a text into a box reads it alike.
TEST(NumberBoxes, EveryWayOfPastingReadsTheTextAlike) {
  // 2147483648 is one more than a signed 32-bit integer can hold, so whole amounts must not pass
  // through one. With the cursor at 0 in 1.5, pasting 2 gives 21.5, while 2.3 would give 2.31.5
  // and is refused.
  struct Case {
    NumberBox kind;
    const char* start;
    int cursor;
    const char* entered;
    const char* want;
  } cases[] = {
      {NumberBox::WholeAmount, "", 0, "-1.5e3", ""},
      {NumberBox::WholeAmount, "5", 1, "12.50", "5"},
      {NumberBox::WholeAmount, "", 0, "2147483648", "2147483648"},
      {NumberBox::Amount, "", 0, "Rs. 12.50", ""},
      {NumberBox::Amount, "1.5", 0, "2.3", "1.5"},
      {NumberBox::Amount, "1.5", 0, "2", "21.5"},
      {NumberBox::Quantity, "", 0, "2.5", "2.5"},
  };
  const std::vector<std::pair<const char*, std::function<void(QLineEdit*, const QString&)>>> ways = {
      {"Ctrl+V", [](QLineEdit* b, const QString& t) { testsupport::pasteText(b, t); }},
      {"Shift+Insert",
       [](QLineEdit* b, const QString& t) {
         // The key press pastes from the clipboard, so the text has to be there first.
         QGuiApplication::clipboard()->setText(t);
         QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
       }},
      {"menu Paste", [](QLineEdit* b, const QString& t) { testsupport::pasteFromMenu(b, t); }},
  };
  for (const Case& c : cases)
    for (const auto& [way, enter] : ways) {
      SCOPED_TRACE(QString("%1 %2 into \"%3\"").arg(way, c.entered, c.start).toStdString());
      QLineEdit box;
      AttachNumberBox(&box, c.kind);
      box.setText(c.start);
      box.setCursorPosition(c.cursor);
      ui::Script s;
      enter(&box, c.entered);
      EXPECT_EQ(box.text(), c.want);
      // A refusal leaves the box as it started, so an unchanged text calls for one message and a
      // changed one for none. This holds only while no case pastes an acceptable text that leaves
      // the box the same.
      EXPECT_EQ(s.shown().size(), QString(c.want) == QString(c.start) ? 1u : 0u);
    }
}

// The limits of a box's kind, either way, and what a refusal shows.
TEST(NumberBoxes, TakenWithinTheLimitOfTheBoxKind) {
  // The limits themselves are taken, and amounts are bounded on both sides. An empty box counts as
  // 0 without a message. Reading ends at the first letter: 12abc gives 12, and 1e400 gives 1 and
  // not an exponent.
  struct Case {
    NumberBox kind;
    const char* text;
    std::optional<double> taken;  // none: refused
  } cases[] = {
      {NumberBox::Amount, "9999999999", 9999999999.0},  {NumberBox::Amount, "9999999999.01", std::nullopt},
      {NumberBox::Amount, "-9999999999", -9999999999.0}, {NumberBox::Amount, "-10000000000", std::nullopt},
      {NumberBox::WholeAmount, "", 0.0},                  {NumberBox::WholeAmount, "12abc", 12.0},
      {NumberBox::WholeQuantity, "9999999", 9999999.0},   {NumberBox::WholeQuantity, "10000000", std::nullopt},
      {NumberBox::Quantity, "2.5", 2.5},                  {NumberBox::Quantity, "1e400", 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QLineEdit box;
    AttachNumberBox(&box, c.kind);
    box.setText(c.text);
    ui::Script s;
    EXPECT_EQ(TakeBoxNumber(&box), c.taken);
    if (c.taken) {
      EXPECT_TRUE(s.shown().empty());
    } else {
      // Must hold before last() is followed, which would have no message to point to.
      ASSERT_EQ(s.shown().size(), 1u);
      // Both quantity kinds share one limit text and both amount kinds the other, also for an
      // amount below the negative limit.
      const bool quantity = c.kind == NumberBox::WholeQuantity || c.kind == NumberBox::Quantity;
      EXPECT_EQ(s.last()->text, quantity ? "Quantity can not be more than 9,999,999."
                                         : "Amount can not be more than 9,999,999,999.");
      EXPECT_EQ(s.last()->title, "Number");
      // The refused text stays in the box, fully selected, so the next key typed replaces it.
      EXPECT_EQ(box.selectedText(), box.text());
    }
  }
}
