/*
 * Drives the stock card's entry tab through its named controls and checks the boxes, the messages
 * and the Stock and Info tables behind it. A test usually adds rows, opens the card, types into
 * boxes, presses a key or clicks a button, and reads back the result. Messages are caught by a
 * script that lives as long as the fixture, so a test clears it where an earlier message could be
 * mistaken for a new one. Rights and options are global settings, some changed before the card
 * opens and some while it is open, to show when the card takes notice of them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "masters/RegisterMasters.h"
#include "masters/StockItems.h"
#include "masters/frmStockCard.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

namespace {

using testsupport::press;

class StockCard : public DbTest {
 protected:
  // The tests start with the four purchase and stock rights granted and take away the one they are
  // about.
  void SetUp() override {
    DbTest::SetUp();
    for (Right r : {SectPurchStock.SV, SectPurchStock.Edt, SectPurchStock.Dlt, SectPurchStock.Rpt}) SetRight(r, true);
  }
  void addCompany(int id, const QString& name) {
    db::exec({"INSERT INTO Company (ID, Name) VALUES (?, ?)", {id, name}});
  }
  // The prices are fixed (TP 10, cost 9, sale price 11), so a test that changes one can tell the
  // new value from the starting one.
  void addItem(const QString& code, const QString& name, int cmp = 0, int gid = 0, int opQty = 0) {
    build::Item(code).name(name).company(cmp).generic(gid).opening(opQty).bonus(0).tp(10).cost(9).stp(11).category(0)
        .add();
  }
  // The card is really shown, because isVisible() on a control is false while its window is
  // hidden. Opening again replaces the earlier card.
  frmStockCard* open() {
    card_ = std::make_unique<frmStockCard>();
    card_->show();
    return card_.get();
  }
  QLineEdit* box(const char* name) { return card_->findChild<QLineEdit*>(name); }
  QComboBox* combo(const char* name) { return card_->findChild<QComboBox*>(name); }
  // Looks for a line edit first, then a label, and takes the name for a combo box if neither is
  // found.
  QString text(const char* name) {
    if (auto* e = box(name)) return e->text();
    if (auto* l = card_->findChild<QLabel*>(name)) return l->text();
    return combo(name)->currentText();
  }
  // setText() works on a read-only box too, which lets a test put a value in a locked box and see
  // that the save ignores it.
  void type(const char* name, const QString& t) { box(name)->setText(t); }
  // Types an item code and presses Enter in it.
  void loadCode(const QString& code) {
    type("Text1", code);
    press(box("Text1"), Qt::Key_Return);
  }
  // The code has to be loaded first: Enter on an unknown code clears the other boxes and would
  // wipe the name and prices typed before it.
  void fillRequired(const QString& code, const QString& name) {
    loadCode(code);
    type("Text2", name);
    type("Text6", "85");
    type("Text8", "80");
    type("Text9", "90");
  }
  QVariant stockValue(Sql column, const QString& code) { return GetValue("Stock", column, {"Code = ?", {code}}); }

  ui::Script script_;
  std::unique_ptr<frmStockCard> card_;
};

}  // namespace

TEST_F(StockCard, PriceChainKeys) {
  open();
  struct Case {
    const char* label;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* box;
    int key;
    std::vector<std::pair<const char*, const char*>> shown;
  };
  // The cases run on one card and in this order, so boxes a case does not type keep their earlier
  // values. The sums are: 100 less 15% = 85; 85 less 10% = 76.5; 100 less 5% = 95; and backwards,
  // 85 / (1 - 0.15) = 100. In the last case an empty discount counts as 0, so the trade price
  // equals the retail.
  const Case cases[] = {
      {"trade from retail", {{"Text4", "100"}, {"Text5", "15"}}, "Text5", Qt::Key_Return, {{"Text6", "85.000"}}},
      {"cost from trade, sale price starts at TP",
       {{"Text6", "85.000"}, {"Text7", "10"}},
       "Text7",
       Qt::Key_Return,
       {{"Text8", "76.500"}, {"Text9", "85.000"}}},
      {"sale price from retail", {{"Text4", "100"}, {"Text21", "5"}}, "Text21", Qt::Key_Return, {{"Text9", "95.000"}}},
      {"retail from trade", {{"Text6", "85"}, {"Text5", "15"}, {"Text4", ""}}, "Text5", Qt::Key_Home,
       {{"Text4", "100.000"}}},
      {"leading number of a box", {{"Text4", "120abc"}, {"Text5", ""}}, "Text5", Qt::Key_Return,
       {{"Text6", "120.000"}}},
  };
  for (const Case& c : cases) {
    for (auto [name, value] : c.typed) type(name, value);
    press(box(c.box), c.key);
    for (auto [name, value] : c.shown) EXPECT_EQ(text(name), value) << c.label << " " << name;
  }
  EXPECT_TRUE(script_.shown().empty());

  // a company discount of 100 leaves nothing to work the retail out from
  type("Text6", "85");
  // The backward sum would divide by 1 - 100/100 = 0. The card must report it and leave the retail
  // box as typed, here 7.
  type("Text5", "100");
  type("Text4", "7");
  press(box("Text5"), Qt::Key_Home);
  ASSERT_NE(script_.last(), nullptr);
  EXPECT_EQ(script_.last()->title, "Comp. Disc");
  EXPECT_EQ(script_.last()->icon(), unsigned(ui::Critical));
  EXPECT_EQ(text("Text4"), "7");
}

TEST_F(StockCard, NewItemSavesItsOpeningQuantityAndReloadsLocked) {
  addItem("5", "Panadol");
  open();
  // The blanks around the name are there to be trimmed; the saved name is "Brufen 400".
  fillRequired("N-1", "  Brufen 400  ");
  type("Text10", "12");
  type("Text3", "");
  card_->findChild<QPushButton*>("Command1")->click();
  EXPECT_TRUE(script_.sawText("Record Saved"));
  EXPECT_EQ(script_.last()->title, "Saved");

  // With no movements yet the stock equals the opening quantity of 12. The serial is 2 because
  // Panadol is already in the table, and the empty packing box is stored as "1x1" with a pack of
  // 1.
  QSqlQuery r = db::exec({"SELECT OpQty, Qty, Bonus, Packing, Pack, SNO, Name, TP FROM Stock WHERE Code = ?", {"N-1"}});
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toInt(), 12);
  EXPECT_EQ(r.value(1).toInt(), 12);
  EXPECT_EQ(r.value(2).toInt(), 0);
  EXPECT_EQ(r.value(3).toString(), "1x1");
  EXPECT_EQ(r.value(4).toInt(), 1);
  EXPECT_EQ(r.value(5).toInt(), 2);
  EXPECT_EQ(r.value(6).toString(), "Brufen 400");
  EXPECT_DOUBLE_EQ(r.value(7).toDouble(), 85);
  EXPECT_EQ(text("Label2"), "2");
  EXPECT_EQ(text("Text6"), "85.000");

  // reloaded: the opening quantity is locked and Save follows the edit right
  auto* save = card_->findChild<QPushButton*>("Command1");
  // The cleared card unlocks the quantity box, so the lock seen after the next load comes from
  // that load and not from the earlier save.
  card_->findChild<QPushButton*>("Command2")->click();
  EXPECT_FALSE(box("Text10")->isReadOnly());
  // The two rights are set against each other. With only the save right a loaded item cannot be
  // saved; with only the edit right it can, since saving it changes an existing row.
  SetRight(SectPurchStock.Edt, false);
  loadCode("N-1");
  EXPECT_TRUE(box("Text10")->isReadOnly());
  EXPECT_EQ(text("Text10"), "12");
  EXPECT_FALSE(save->isEnabled());
  SetRight(SectPurchStock.Edt, true);
  SetRight(SectPurchStock.SV, false);
  loadCode("N-1");
  EXPECT_TRUE(save->isEnabled());

  // an edit changes the prices but never the opening quantity
  type("Text10", "99");
  type("Text6", "70");
  save->click();
  EXPECT_EQ(stockValue("OpQty", "N-1").toInt(), 12);
  EXPECT_DOUBLE_EQ(stockValue("TP", "N-1").toDouble(), 70);
  // Still Panadol and N-1: saving a loaded code updates its row and adds none.
  EXPECT_EQ(RecCount("Stock"), 2);

  // an unknown code keeps the code, clears the rest and unlocks the quantity
  loadCode("N-2");
  EXPECT_EQ(text("Text1"), "N-2");
  EXPECT_EQ(text("Text2"), "");
  EXPECT_FALSE(box("Text10")->isReadOnly());
}

TEST_F(StockCard, CodesInSerialProposeAfterTheHighestNumber) {
  for (const char* code : {"7", "12", "A3"}) addItem(code, QString("Item %1").arg(code));
  // Set before the card is built, because the tick and the proposed code are expected as soon as
  // it opens. Of 7, 12 and A3 the highest number is 12, so 13 is proposed.
  stock::SetLoadCodesInSerial(true);
  open();
  EXPECT_TRUE(card_->findChild<QCheckBox*>("Check6")->isChecked());
  EXPECT_EQ(text("Label17"), "12");
  EXPECT_EQ(text("Text1"), "13");

  // ticking the box stores the setting at once
  card_->findChild<QCheckBox*>("Check6")->click();
  EXPECT_FALSE(stock::LoadCodesInSerial());
  // With the setting off, clearing the card leaves the code box empty instead of proposing a
  // number.
  card_->findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(text("Text1"), "");
}

TEST_F(StockCard, HighestNumericCodeReadsLeadingNumbers) {
  EXPECT_EQ(stock::HighestNumericCode(), 0);
  // The items pile up, so each step gives the highest over the codes added so far. "009" counts as
  // 9 and "12abc" as 12, while "Z99" has no leading number and changes nothing. "1.5" and "99"
  // stay below the 100 already there.
  const struct {
    const char* code;
    double highest;
  } steps[] = {{"A3", 0}, {"009", 9}, {"12abc", 12}, {"Z99", 12}, {"100", 100}, {"1.5", 100}, {"99", 100}};
  for (const auto& s : steps) {
    addItem(s.code, s.code);
    EXPECT_EQ(stock::HighestNumericCode(), s.highest) << s.code;
  }
}

TEST_F(StockCard, ValidationMessagesAndDefaults) {
  open();
  struct Case {
    const char* empty;
    const char* message;
    const char* title;
  };
  const Case cases[] = {{"Text1", "Enter Item Code please", "Code"},
                        {"Text2", "Enter Item Name please", "Name"},
                        {"Text6", "Enter Trade Price please", "TP"},
                        {"Text8", "Enter Cost Price please", "Cost"},
                        {"Text9", "Enter Sale TP please", "STP"}};
  for (const Case& c : cases) {
    // The form is filled completely before one box is blanked, so the message can only be about
    // that box. Two blanks are typed, which shows that a box of spaces counts as empty.
    fillRequired("V1", "Item");
    type(c.empty, "  ");
    script_.clear();
    card_->findChild<QPushButton*>("Command1")->click();
    ASSERT_NE(script_.last(), nullptr) << c.empty;
    EXPECT_EQ(script_.last()->text, c.message);
    EXPECT_EQ(script_.last()->title, c.title);
    EXPECT_EQ(script_.last()->icon(), unsigned(ui::Critical));
  }
  EXPECT_EQ(RecCount("Stock"), 0);

  // only emptiness is tested; empty boxes take their defaults
  fillRequired("V1", "Item");
  for (const char* name : {"Text3", "Text4", "Text7", "Text11", "Text10", "Text18"}) type(name, "");
  // A trade price of 0 is accepted, since the box is not empty.
  type("Text6", "0");
  card_->findChild<QPushButton*>("Command1")->click();
  QSqlQuery r = db::exec({"SELECT Packing, Retail, Disc, Stax, OpQty, Pack, TP FROM Stock WHERE Code = ?", {"V1"}});
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toString(), "1x1");
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(r.value(c).toDouble(), 0) << c;
  EXPECT_EQ(r.value(5).toInt(), 1);
  EXPECT_EQ(r.value(6).toDouble(), 0);
  EXPECT_EQ(text("Text4"), "0.000");
  EXPECT_EQ(text("Text11"), "0.000");
}

TEST_F(StockCard, CompanyCategoryAndGenericSurviveALoadAndSave) {
  addCompany(7, "Getz Pharma");
  addCompany(123456, "Long Id Pharma");
  db::exec({"INSERT INTO Category (CTID, CName) VALUES (3, 'Syrup')"});
  db::exec({"INSERT INTO GenericNames (GID, GName) VALUES (4, 'Ibuprofen')"});
  addItem("20", "Brufen", 7, 4);
  // Serial 5 within company 7 is the base for the next serial checked further down.
  db::exec({"UPDATE Stock SET CtID = 3, CmpSNO = 5 WHERE Code = '20'"});
  addItem("21", "Orphan", 99);
  open();

  loadCode("20");
  EXPECT_EQ(text("Combo1"), "7    Getz Pharma");
  EXPECT_EQ(text("Combo9"), "4    Ibuprofen");
  EXPECT_EQ(text("Combo7").left(1), "3");
  EXPECT_EQ(text("Label11"), "5");
  card_->findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(stockValue("CMP", "20").toInt(), 7);
  EXPECT_EQ(stockValue("CtID", "20").toInt(), 3);
  EXPECT_EQ(stockValue("GID", "20").toInt(), 4);
  EXPECT_EQ(stockValue("CmpSNO", "20").toInt(), 5);

  // a company whose row is gone reads as the general one, and is saved so
  loadCode("21");
  EXPECT_EQ(text("Combo1"), "0    General Items");
  card_->findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(stockValue("CMP", "21").toInt(), 0);

  // choosing a company gives the next serial in it; a long id is read whole
  QComboBox* company = combo("Combo1");
  // The entries in the list pad the id with six blanks, while the text shown after a load has
  // four, so the search needs the list's own form.
  const int getz = company->findText("7      Getz Pharma");
  ASSERT_GE(getz, 0);
  company->setCurrentIndex(getz);
  // Qt emits activated() for a user's choice and not for setCurrentIndex(), so the test emits it
  // itself. Company 7 has serial 5 in use and gives 6; company 123456 has no items and gives 1.
  emit company->activated(getz);
  EXPECT_EQ(text("Label11"), "6");
  const int longId = company->findText("123456", Qt::MatchStartsWith);
  ASSERT_GE(longId, 0);
  company->setCurrentIndex(longId);
  emit company->activated(longId);
  EXPECT_EQ(text("Label11"), "1");
  card_->findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(stockValue("CMP", "21").toInt(), 123456);
}

TEST_F(StockCard, SaveRightsFollowWhatTheSaveDoes) {
  addItem("30", "Existing");
  SetRight(SectPurchStock.SV, false);
  open();
  EXPECT_FALSE(card_->findChild<QPushButton*>("Command1")->isEnabled());
  EXPECT_FALSE(card_->findChild<QPushButton*>("Command8")->isEnabled());
  // Enter in Group without the right to save
  press(combo("Combo2"), Qt::Key_Return);
  EXPECT_TRUE(script_.sawText("You do not have the permission to save stock."));
  EXPECT_EQ(script_.last()->title, "Permission denied");

  // loaded with the edit right, then the code changed to a new one: the save
  // would create an item, which needs the save right
  loadCode("30");
  ASSERT_TRUE(card_->findChild<QPushButton*>("Command1")->isEnabled());
  // Only the text changes, without Enter, so the button keeps the state it got from loading code
  // 30. The save itself has to notice that 31 is new and refuse it.
  type("Text1", "31");
  script_.clear();
  card_->findChild<QPushButton*>("Command1")->click();
  EXPECT_TRUE(script_.sawText("You do not have the permission to save stock."));
  EXPECT_FALSE(script_.sawText("Record Saved"));
  EXPECT_EQ(RecCount("Stock", {"Code = ?", {"31"}}), 0);
  // Called without the card, the save function refuses as well, so the rule does not rest on the
  // button state.
  EXPECT_THROW(stock::SaveItem(stock::Item{.Code = "32", .Name = "x"}), stock::RightMissing);
  EXPECT_EQ(RecCount("Stock"), 1);
}

TEST_F(StockCard, ItemListBesideTheCard) {
  // P0 to P100 are 101 items, one more than the list will show.
  for (int i = 0; i < 101; ++i) addItem(QString("P%1").arg(i), QString("Para %1").arg(i, 3, 10, QChar('0')));
  addItem("X1", "Pan 50% off");
  addItem("X2", "Panx");
  addCompany(7, "Getz Pharma");
  addItem("X3", "Pan_a", 7);
  open();
  auto* grid = card_->findChild<FlexGrid*>("DGSR");
  type("Text2", "pan");
  // One heading row and three matches, found whatever the case and sorted by name. An item of
  // company 0 shows "General" in the company column.
  ASSERT_EQ(grid->rows(), 4);
  EXPECT_EQ(grid->rowTexts(1), QStringList({"X1", "Pan 50% off", "General"}));
  EXPECT_EQ(grid->rowTexts(2), QStringList({"X3", "Pan_a", "Getz Pharma"}));
  EXPECT_EQ(grid->textMatrix(3, 0), "X2");
  // typed wildcards are plain characters
  type("Text2", "Pan_");
  ASSERT_EQ(grid->rows(), 2);
  EXPECT_EQ(grid->textMatrix(1, 0), "X3");
  // more than 100 matches leave the list as it was
  type("Text2", "Para");
  EXPECT_EQ(grid->rows(), 2);
  type("Text2", "Para 09");
  // Para 090 to Para 099 are ten items, plus the heading row.
  EXPECT_EQ(grid->rows(), 11);
  emit grid->cellDoubleClicked(1, 1);
  EXPECT_EQ(text("Text1"), "P90");
  EXPECT_EQ(text("Text2"), "Para 090");
}

TEST_F(StockCard, ShortItemScheduleKeepsItsCount) {
  open();
  auto* unit = combo("Combo8");
  EXPECT_EQ(unit->currentIndex(), 0);
  EXPECT_EQ(GetValue("Info", "Vallu", {"NBR = ?", {17}}).toString(), "-1");
  // Vallu is the count times 1, 7 or 30 for units 1, 2 and 3: 2 x 7 = 14 and 120 x 30 = 3600. Unit
  // 0 stores -1 whatever was typed. Since 14 could be 14 of unit 1 or 2 of unit 2, Details keeps
  // unit and count as entered.
  const struct {
    int unit;
    const char* count;
    const char* vallu;
    const char* details;
  } cases[] = {{2, "2", "14", "2   2"}, {3, "120", "3600", "3   120"}, {1, "5", "5", "1   5"}, {0, "9", "-1", "0"}};
  for (const auto& c : cases) {
    unit->setCurrentIndex(c.unit);
    type("Text19", c.count);
    card_->findChild<QPushButton*>("Command8")->click();
    EXPECT_EQ(GetValue("Info", "Vallu", {"NBR = ?", {17}}).toString(), c.vallu) << c.details;
    EXPECT_EQ(GetValue("Info", "Details", {"NBR = ?", {17}}).toString(), c.details);
    // A second card, built after the save, must show the stored unit and count; for unit 0 the
    // typed 9 is not kept and the box comes up empty.
    frmStockCard again;
    EXPECT_EQ(again.findChild<QComboBox*>("Combo8")->currentIndex(), c.unit);
    EXPECT_EQ(again.findChild<QLineEdit*>("Text19")->text(), c.unit ? c.count : "") << c.details;
  }
}

TEST_F(StockCard, OpensOnceByNameAndLooksRight) {
  addCompany(7, "Getz Pharma");
  db::exec({"INSERT INTO GenericNames (GID, GName) VALUES (4, 'Ibuprofen')"});
  addItem("20", "Brufen 400mg Tablets", 7, 4, 120);
  addItem("21", "Brufen Syrup 90ml", 7, 4);
  registerMastersWindows();
  QWidget* w = windows::open("frmStockCard", 0);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(windows::open("frmStockCard"), w);
  auto* card = qobject_cast<frmStockCard*>(w);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->findChild<QTabWidget*>("SST")->count(), 6);
  card->findChild<QLineEdit*>("Text1")->setText("20");
  press(card->findChild<QLineEdit*>("Text1"), Qt::Key_Return);
  // Setting the text a box already holds emits no textChanged() in Qt, so going through "Bru"
  // makes the final name a real change.
  card->findChild<QLineEdit*>("Text2")->setText("Bru");
  card->findChild<QLineEdit*>("Text2")->setText("Brufen 400mg Tablets");
  card->resize(1100, 620);
  card->show();
  // Lets the pending resize and show events run, so the layout is settled before the picture is
  // taken and the positions are measured.
  QApplication::processEvents();
  const QImage img = testsupport::grabToPng(card, "frmStockCard");
  ASSERT_FALSE(img.isNull());
  // The picture is in device pixels; dividing by the pixel ratio makes it comparable with the
  // window size on a scaled screen.
  EXPECT_EQ(img.size() / img.devicePixelRatio(), card->size());
  // the named controls a user works with are shown, have a size and lie
  // wholly inside the window at this size
  for (const char* name : {"SST", "Text1", "Text2"}) {
    auto* c = card->findChild<QWidget*>(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_TRUE(c->isVisible()) << name;
    const QRect r(c->mapTo(card, QPoint(0, 0)), c->size());
    EXPECT_GT(r.width(), 10) << name;
    EXPECT_GT(r.height(), 10) << name;
    EXPECT_TRUE(card->rect().contains(r)) << name << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                          << r.height();
  }
  EXPECT_EQ(card->findChild<QLineEdit*>("Text2")->text(), "Brufen 400mg Tablets");
  // This card came from the window registry and is not held in card_, so the test deletes it.
  delete card;
}

TEST_F(StockCard, GeneralStoreStyleHidesTheBatchBoxes) {
  // Set before opening, so the card comes up in this style; the switch at the end is made while it
  // is open.
  Opt().setSoftwareStyle(SoftwareStyle::GeneralStore);
  open();
  const char* hidden[] = {"Text20", "Text18", "Text10", "Text11", "Text22", "Combo9", "Check4", "FrameShortItem"};
  for (const char* name : hidden) EXPECT_FALSE(card_->findChild<QWidget*>(name)->isVisible()) << name;
  EXPECT_TRUE(box("Text6")->isVisible());
  fillRequired("G1", "Soap");
  card_->findChild<QPushButton*>("Command1")->click();
  QSqlQuery r = db::exec({"SELECT OpQty, Stax, Pack FROM Stock WHERE Code = ?", {"G1"}});
  ASSERT_TRUE(r.next());
  // The hidden boxes must still save usable values: no opening quantity, no Stax and a pack of 1.
  EXPECT_EQ(r.value(0).toInt(), 0);
  EXPECT_EQ(r.value(1).toDouble(), 0);
  EXPECT_EQ(r.value(2).toInt(), 1);
  // the style is read live
  Opt().setSoftwareStyle(SoftwareStyle::Distribution);
  for (const char* name : hidden) EXPECT_TRUE(card_->findChild<QWidget*>(name)->isVisible()) << name;
}
