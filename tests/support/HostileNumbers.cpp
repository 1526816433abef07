#include "support/HostileNumbers.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "support/EntryWays.h"
#include "support/Fixtures.h"

namespace testsupport {

namespace {

struct Hostile {
  QString typed;
  QString wholeBox, decimalBox;  // what a digits box and a decimal box show
  std::optional<double> wholeStored, decimalStored;  // none: refused
};

std::vector<Hostile> hostileTexts(bool quantity) {
  const QString limit = quantity ? "9999999" : "9999999999";
  const QString past = quantity ? "10000000" : "10000000000";
  const QString nines(20, QLatin1Char('9'));
  return {
      {nines, nines, nines, std::nullopt, std::nullopt},
      {"1.2.3", "123", "1.23", 123, 1.23},
      {"-5", "5", "5", 5, 5},
      {"-1", "1", "1", 1, 1},
      {"1e5", "15", "15", 15, 15},
      {"x7y", "7", "7", 7, 7},
      {"x7", "7", "7", 7, 7},
      {"12abc.3.4", "1234", "12.34", 1234, 12.34},
      {limit, limit, limit, limit.toDouble(), limit.toDouble()},
      // past what a 32-bit column holds, within an amount's limit
      {"2147483648", "2147483648", "2147483648", quantity ? std::nullopt : std::optional<double>(2147483648.0),
       quantity ? std::nullopt : std::optional<double>(2147483648.0)},
      {past, past, past, std::nullopt, std::nullopt},
  };
}

}  // namespace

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

void CheckHostileNumbers(const NumberBoxProbe& p) {
  const QString refusal = p.quantity ? "Quantity can not be more than 9,999,999."
                                     : "Amount can not be more than 9,999,999,999.";
  for (const Hostile& h : hostileTexts(p.quantity)) {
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

std::optional<double> StoredNumber(const db::Query& q) {
  QSqlQuery r = db::exec(q);
  if (!r.next() || r.value(0).isNull()) return std::nullopt;
  return r.value(0).toDouble();
}

}  // namespace testsupport
