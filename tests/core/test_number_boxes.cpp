#include <gtest/gtest.h>

#include <QLineEdit>
#include <functional>
#include <utility>
#include <vector>

#include "core/KeyFilters.h"
#include "platform/ui/ui.h"
#include "support/EntryWays.h"
#include "support/Fixtures.h"

// One decimal point in a box: a second one is refused as a key and dropped
// from pasted text, while a point that the typing replaces does not count.
TEST(NumberBoxes, ADecimalBoxHoldsOnePoint) {
  struct Case {
    const char* what;
    NumberBox kind;
    const char* start;
    int selFrom, selLength;  // selLength 0: the cursor at selFrom
    const char* entered;
    bool pasted;
    const char* want;
  } cases[] = {
      {"a second point typed", NumberBox::Amount, "1.5", 3, 0, ".", false, "1.5"},
      {"a point typed over the selected point", NumberBox::Amount, "1.5", 0, 3, ".", false, "."},
      {"pasted over the selected point", NumberBox::Amount, "1.5", 0, 2, "3.4", true, "3.45"},
      {"pasted into a box with a point", NumberBox::Quantity, "1.5", 3, 0, "2.3", true, "1.523"},
      {"pasted between digits", NumberBox::Amount, "15", 1, 0, "2x.3.4", true, "12.345"},
      {"pasted into a digits box", NumberBox::WholeAmount, "", 0, 0, "-1.5e3", true, "153"},
      {"typed into a digits box", NumberBox::WholeQuantity, "7", 1, 0, "-1.5", false, "715"},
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
    if (c.pasted)
      testsupport::pasteText(&box, c.entered);
    else
      testsupport::typeKeys(&box, c.entered);
    EXPECT_EQ(box.text(), c.want);
  }
}

// Every way a text comes into a box past its keys gives the box the same
// text: what its keys would let in, with the first point the box then holds.
TEST(NumberBoxes, EveryWayInGivesTheSameText) {
  struct Case {
    NumberBox kind;
    const char* start;
    int cursor;
    const char* entered;
    const char* want;
  } cases[] = {
      {NumberBox::WholeAmount, "", 0, "-1.5e3", "153"},
      {NumberBox::WholeAmount, "5", 1, "1e5", "515"},
      {NumberBox::WholeAmount, "", 0, "2147483648", "2147483648"},
      {NumberBox::Amount, "", 0, "-x1.2.3", "1.23"},
      {NumberBox::Amount, "1.5", 0, "2.3", "2.315"},
      {NumberBox::Quantity, "1.5", 3, "2.3", "1.523"},
  };
  const std::vector<std::pair<const char*, std::function<void(QLineEdit*, const QString&)>>> ways = {
      {"Ctrl+V", [](QLineEdit* b, const QString& t) { testsupport::pasteText(b, t); }},
      {"menu Paste", [](QLineEdit* b, const QString& t) { testsupport::pasteFromMenu(b, t); }},
      {"inserted", [](QLineEdit* b, const QString& t) { b->insert(t); }},
  };
  for (const Case& c : cases)
    for (const auto& [way, enter] : ways) {
      SCOPED_TRACE(QString("%1 %2 into \"%3\"").arg(way, c.entered, c.start).toStdString());
      QLineEdit box;
      AttachNumberBox(&box, c.kind);
      box.setText(c.start);
      box.setCursorPosition(c.cursor);
      enter(&box, c.entered);
      EXPECT_EQ(box.text(), c.want);
    }
}

// The limits of a box's kind, either way, and what a refusal shows.
TEST(NumberBoxes, TakenWithinTheLimitOfTheBoxKind) {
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
      ASSERT_EQ(s.shown().size(), 1u);
      const bool quantity = c.kind == NumberBox::WholeQuantity || c.kind == NumberBox::Quantity;
      EXPECT_EQ(s.last()->text, quantity ? "Quantity can not be more than 9,999,999."
                                         : "Amount can not be more than 9,999,999,999.");
      EXPECT_EQ(s.last()->title, "Number");
      EXPECT_EQ(box.selectedText(), box.text());
    }
  }
}
