// Boxes that take a code, an id or a document number read it one way: a
// whole number the column can hold, or no code at all. Hostile text typed,
// pasted with Ctrl+V or with the box's own menu is "not found" with the
// box's own message, is never stored, never finds another record ("1e5" is
// not code 1) and never reaches the server as a number it cannot hold.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <functional>
#include <limits>
#include <memory>

#include "accounts/RegisterAccounts.h"
#include "accounts/VoucherWindow.h"
#include "core/AppState.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/TextValues.h"
#include "core/WindowRegistry.h"
#include "documents/ui/DocumentWindow.h"
#include "platform/ui/ui.h"
#include "purchasing/frmPurch.h"
#include "purchasing/frmSuppOrder.h"
#include "returns/frmInvR.h"
#include "returns/frmPReturn.h"
#include "sales/frmCO.h"
#include "sales/frmInv.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/HostileCodes.h"
#include "support/TestDb.h"

using testsupport::CodeBoxProbe;
using testsupport::press;

namespace {

TEST(CodeBoxReading, OnlyWholeNumbersTheColumnHolds) {
  constexpr qint64 kIntMax = std::numeric_limits<qint32>::max();
  constexpr qint64 kBigMax = std::numeric_limits<qint64>::max();
  using Code = std::optional<qint64>;
  const struct Case {
    QString text;
    Code code, number;  // in a code column, in a document-number column
  } cases[] = {
      {"7", 7, 7},
      {" 12 ", 12, 12},
      {"007", 7, 7},
      {"0", 0, 0},
      {"2147483647", kIntMax, kIntMax},
      {"2147483648", kIntMax + 1, std::nullopt},
      {"9223372036854775807", kBigMax, std::nullopt},
      {"9223372036854775808", std::nullopt, std::nullopt},
      {QString(20, QLatin1Char('9')), std::nullopt, std::nullopt},
      {"1e5", std::nullopt, std::nullopt},
      {"-1", std::nullopt, std::nullopt},
      {"+5", std::nullopt, std::nullopt},
      {"1.2.3", std::nullopt, std::nullopt},
      {"12.0", std::nullopt, std::nullopt},
      {"x7", std::nullopt, std::nullopt},
      {"7x", std::nullopt, std::nullopt},
      {"1 2", std::nullopt, std::nullopt},
      {"0x1F", std::nullopt, std::nullopt},
      {QString::fromUtf8("\u0663"), std::nullopt, std::nullopt},  // a digit of another script
      {"", std::nullopt, std::nullopt},
      {"   ", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(BoxCode(c.text), c.code);
    EXPECT_EQ(BoxCode(c.text, CodeColumn::Number), c.number);
    // the lookups by code or name bind the same reading
    const QVariant bound = CodeOf(c.text);
    EXPECT_EQ(bound.isNull(), !c.code.has_value());
    if (c.code) EXPECT_EQ(bound.toLongLong(), *c.code);
  }
}

class CodeBoxes : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    ClearRights();
    for (Right r : {SectInvoice.SV, SectInvoice.Rpt, SectInvoice.Edt, SectPurchStock.SV, SectPurchStock.Rpt,
                    SectPurchStock.Edt, SectOtherAccounts.SV, SectOtherAccounts.Rpt, SectCreditDebit.SV,
                    SectCreditDebit.Rpt})
      SetRight(r, true);
    build::User(3, "asad");
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    testsupport::prepareCounterEntry();
    build::Customer(1).name("Akbar Medicos").add();
    build::Customer(7).name("Shifa Store").add();
    db::exec({"INSERT INTO Salesman (SMID, Name) VALUES (4, 'Kashif')"});
    db::exec({"INSERT INTO SRep (SRID, Name) VALUES (2, 'Rizwan')"});
    build::Supplier(5).name("Getz Pharma").address("Karachi").add();
    build::Item("A1").name("Amoxil").stp(200).tp(180).cost(150).opening(50).add();
  }
  static QLineEdit* box(QWidget& w, const char* name) {
    auto* b = w.findChild<QLineEdit*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  static void typeIn(QWidget& w, const char* name, const QString& text) {
    box(w, name)->setText(text);
    press(box(w, name), Qt::Key_Return);
  }
  static QString count(db::Sql table) { return QString::number(RecCount(table)); }
  // The message of a save that finds no record with the code in the box.
  static std::function<QString(const QString&)> missing(const QString& what) {
    return [what](const QString& shown) { return what + shown.trimmed() + " does not exist."; };
  }
};

// The party and staff boxes of the sale return, the purchase and the
// purchase return: a save names only records on file, and nothing of it is
// stored.
TEST_F(CodeBoxes, PartyAndStaffBoxesSaveOnlyCodesOnFile) {
  // the supplier box of a purchase card with one line typed
  const auto supplierBox = [](auto& w, const char* what, db::Sql header, db::Sql lines) {
    w.show();
    typeIn(w, "txtCode", "A1");
    box(w, "txtQty")->setText("2");
    box(w, "txtBonus")->setText("0");
    typeIn(w, "txtSTP", "200");
    ASSERT_EQ(w.LineCount, 1);
    testsupport::CheckHostileCodes({what, box(w, "Text1"), false, [&w] { press(box(w, "txtCode"), Qt::Key_F5); },
                                    missing(" Supplier with code "),
                                    [header, lines] { return count(header) + "|" + count(lines); }});
  };
  {
    frmPurch w;
    supplierBox(w, "purchase supplier", "PurchM", "Purchase");
  }
  {
    frmPReturn w;
    supplierBox(w, "purchase return supplier", "PRetM", "PReturn");
  }
  frmInvR w;
  w.show();
  typeIn(w, "Text1", "7");
  typeIn(w, "txtCode", "A1");
  box(w, "txtQty")->setText("2");
  box(w, "txtBonus")->setText("0");
  typeIn(w, "txtDisc", "0");
  ASSERT_EQ(w.LineCount, 1);
  const auto save = [&w] { press(box(w, "txtCode"), Qt::Key_F5); };
  const auto stored = [] { return count("InvR") + "|" + count("InvoiceR"); };
  testsupport::CheckHostileCodes({"customer", box(w, "Text1"), false, save, missing(" Customer with code "), stored});
  box(w, "Text1")->setText("7");
  testsupport::CheckHostileCodes({"salesman", box(w, "Text7"), false, save, missing(" Salesman with code "), stored});
  box(w, "Text7")->setText("4");
  testsupport::CheckHostileCodes({"sale rep", box(w, "Text11"), false, save, missing(" Sale Rep with code "), stored});
  // the codes on file save
  box(w, "Text11")->setText("2");
  ui::Script s;
  s.answer(ui::Yes);
  save();
  QSqlQuery m = db::exec({"SELECT CID, SMID, SRID FROM InvR"});
  ASSERT_TRUE(m.next()) << s.texts().join(" | ").toStdString();
  EXPECT_EQ(QString("%1 %2 %3").arg(m.value(0).toString(), m.value(1).toString(), m.value(2).toString()), "7 4 2");
  QSqlQuery k = db::exec({"SELECT SMID FROM CustAcc WHERE LOC = 2"});
  ASSERT_TRUE(k.next());
  EXPECT_EQ(k.value(0).toLongLong(), 4);
}

// The filter of the sale invoices a return takes lines from lists the
// invoices up to the number typed: a text that is no number lists none
// ("1e5" never lists invoice 1).
TEST_F(CodeBoxes, ReturnsInvoiceFilterListsNoneForWhatIsNoNumber) {
  db::exec({"INSERT INTO InvM (InvNo, Dat, CID, SMID, SRID) VALUES (1, ?, 1, 0, 0)", {testsupport::kFixedNow.date()}});
  frmInvR w;
  w.show();
  w.findChild<QPushButton*>("Command9")->click();
  QListWidget* list = w.findChild<QListWidget*>("List2");
  ASSERT_NE(list, nullptr);
  box(w, "Text14")->setText("x");
  box(w, "Text14")->clear();
  const auto listed = [list] {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out.join('|');
  };
  ASSERT_EQ(listed(), "");
  testsupport::CheckHostileCodes({"invoice filter", box(w, "Text14"), false, [] {},
                                  [](const QString&) { return QString(); }, listed});
  box(w, "Text14")->setText("1");
  EXPECT_EQ(list->count(), 1);
}

// The number box of every document window, and the voucher's, opens no
// document for a number its series cannot hold, and says so: never the
// server's own error.
TEST_F(CodeBoxes, NumberBoxesOpenNothingForANumberTheSeriesCannotHold) {
  const std::function<DocumentWindow*()> makers[] = {
      [] { return new frmInv; },     [] { return new frmInvR; }, [] { return new frmPurch; },
      [] { return new frmPReturn; }, [] { return new frmCO; },   [] { return new frmSuppOrder; },
  };
  for (const auto& make : makers) {
    std::unique_ptr<DocumentWindow> w(make());
    w->show();
    SCOPED_TRACE(w->objectName().toStdString());
    QLineEdit* number = box(*w, "Text4");
    auto* edit = w->findChild<QPushButton*>("Command4");
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled());
    edit->click();
    CodeBoxProbe p{"number", number, true, [number] { press(number, Qt::Key_Return); },
                   [](const QString&) { return QString("Record does not exist"); },
                   [&w] { return QString("%1 %2").arg(w->IsEditing).arg(box(*w, "Text1")->text()); }};
    p.prepare = [edit] { edit->click(); };
    testsupport::CheckHostileCodes(p);
  }
  // the voucher number box, opened for editing
  registerAccountsWindows();
  auto* w = qobject_cast<frmCustAcc*>(windows::open("frmCustAcc"));
  ASSERT_NE(w, nullptr);
  QLineEdit* number = box(*w, "Text1");
  auto* edit = w->findChild<QPushButton*>("Command3");
  ASSERT_NE(edit, nullptr);
  edit->click();
  CodeBoxProbe p{"voucher number", number, true, [number] { press(number, Qt::Key_Return); },
                 [](const QString&) { return QString("Record does not exist"); },
                 [w] { return QString::number(w->IsEditing); }};
  p.prepare = [edit] { edit->click(); };
  p.menu = false;  // the box locks itself when its menu takes the focus
  testsupport::CheckHostileCodes(p);
  windows::unload(w);
}

// A sale window's customer box that holds no code gives the line no one's
// track rate: "1e5" is not customer 1, whose rate is 150 less 5%.
TEST_F(CodeBoxes, SaleCustomerBoxHoldingNoCodeTakesNoOnesTrackRate) {
  db::exec({"INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES (1, 'A1', 150, 5, ?, 3)",
            {testsupport::kFixedNow.date().addDays(-5)}});
  InfoSet(InfoCell::UseTrackRate, "1");
  for (const QString& typed : {QString("1e5"), QString("1.2.3"), QString("1x"), QString("+1")}) {
    SCOPED_TRACE(typed.toStdString());
    frmInv w;
    w.show();
    ASSERT_TRUE(w.findChild<QCheckBox*>("Check1")->isChecked());
    ui::Script s;
    typeIn(w, "Text1", typed);
    typeIn(w, "txtCode", "A1");
    EXPECT_EQ(box(w, "txtSTP")->text(), "200.00");  // the item's own price
    EXPECT_NE(box(w, "txtDisc")->text(), "5");
  }
  // the customer's own code takes the rate
  frmInv w;
  w.show();
  typeIn(w, "Text1", "1");
  typeIn(w, "txtCode", "A1");
  EXPECT_EQ(box(w, "txtSTP")->text(), "150");
  EXPECT_EQ(box(w, "txtDisc")->text(), "5");
}

}  // namespace
