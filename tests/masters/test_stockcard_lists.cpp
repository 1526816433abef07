/*
 * Works the stock card's list, minimum, reporting, category and return type tabs through their
 * grids and buttons, and checks the tables, messages and report previews that result. The fixture
 * opens a main window before the card, because previews appear as sub-windows of its MDI area.
 * Reports that ask for a size are answered by a handler set beforehand, and message boxes by a
 * script created before the click. Grid edits are checked twice over, by what the grid shows and
 * by what the row in the database holds.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Rights.h"
#include "documents/ui/frmRepStyle.h"
#include "masters/frmStockCard.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/HostileNumbers.h"
#include "support/TestDb.h"

namespace {

// How the size chooser is answered: View Report with full page or thermal,
// or Close.
enum class Size { Full, Thermal, Closed };

class StockCardLists : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    for (Right r : {SectPurchStock.SV, SectPurchStock.Edt, SectPurchStock.Dlt, SectPurchStock.Rpt}) SetRight(r, true);
  }
  // The chooser's handler is static and captures the fixture, so it is removed first. The windows
  // then go before the base class cleans up, the card ahead of the main window.
  void TearDown() override {
    frmRepStyle::setTestAnswer({});
    card_.reset();
    md_.reset();
    DbTest::TearDown();
  }
  // The opening quantity and bonus make up the stock; the minimum of 0 and pack of 1 keep items
  // out of the way of tests that are not about them.
  void addItem(const QString& code, const QString& name, int qty, int bonus = 0, double tp = 10) {
    build::Item(code).name(name).company(0).opening(qty).bonus(bonus).tp(tp).cost(8).retail(12).stp(11).disc(0)
        .category(0).minQty(0).pack(1).add();
  }
  frmStockCard* open() {
    md_ = std::make_unique<frmMD>();
    card_ = std::make_unique<frmStockCard>();
    card_->show();
    return card_.get();
  }
  template <class T>
  T* get(const char* name) {
    // gtest's ASSERT macros need a function returning void, so a control that is not found is
    // reported by name through EXPECT.
    T* w = card_->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void click(const char* name) { get<QPushButton>(name)->click(); }
  // The chooser's last answer is kept in `sizeAnswer_`.
  void answerSize(Size s) {
    frmRepStyle::setTestAnswer([s, this](frmRepStyle& d) {
      if (s == Size::Thermal) d.findChild<QRadioButton*>("Option2")->setChecked(true);
      d.findChild<QPushButton*>(s == Size::Closed ? "Command2" : "Command1")->click();
      sizeAnswer_ = d.choice();
    });
  }
  // -1 is none of the chooser's answers, so it shows that no chooser has been answered yet.
  int sizeAnswer_ = -1;
  QList<report::Preview*> previews() {
    QList<report::Preview*> out;
    for (QMdiSubWindow* s : md_->mdi()->subWindowList())
      if (auto* p = qobject_cast<report::Preview*>(s->widget())) out << p;
    return out;
  }
  // The codes shown in the item grid, top to bottom.
  QStringList gridCodes(DataGrid* g) {
    QStringList out;
    for (int r = 0; r < g->rows(); ++r) out << g->text(r, g->column("Code"));
    return out;
  }

  std::unique_ptr<frmMD> md_;
  std::unique_ptr<frmStockCard> card_;
};

}  // namespace

TEST_F(StockCardLists, DeleteFromTheListRefusesItemsInUse) {
  addItem("S", "Sold", 5);
  addItem("T", "Transferred", 5);
  addItem("U", "Unused", 5);
  addItem("V", "Vitamin", 5);
  // One item is tied to a sale and another to a transfer, so both kinds of movement are shown to
  // block a delete.
  db::exec({"INSERT INTO Invoice (Code, Batch, Qty) VALUES ('S', '0', 1)"});
  db::exec({"INSERT INTO TransIn (Code, Batch, Qty) VALUES ('T', '0', 1)"});
  open();
  auto* dg = get<DataGrid>("DG1");
  EXPECT_EQ(gridCodes(dg), (QStringList{"S", "T", "U", "V"}));
  EXPECT_EQ(get<QLabel>("Label4")->text(), "Filtered Items : 4");

  struct Case {
    const char* code;
    bool used;
  } cases[] = {{"S", true}, {"T", true}, {"U", false}};
  for (const Case& c : cases) {
    // The row is looked up afresh by code, as rows move up after a delete. The delete acts on the
    // current cell's row.
    dg->setCell(int(gridCodes(dg).indexOf(c.code)), 1);
    ui::Script s;
    s.answer(ui::Yes);
    click("Command5");
    // Exactly one box: an item in use is refused at once, without asking first, even though Yes
    // stands ready as an answer. For an unused item the question has its second button as the
    // default, so a careless Enter does not delete.
    ASSERT_EQ(s.shown().size(), 1u) << c.code;
    if (c.used) {
      EXPECT_EQ(s.last()->text, "Unable to delete the Item. Some records are associated with the Code");
      EXPECT_EQ(s.last()->title, "Can not Delete");
      EXPECT_EQ(s.last()->icon(), unsigned(ui::Critical));
    } else {
      EXPECT_EQ(s.last()->text, "Are you sure to delete the selected Item?");
      EXPECT_EQ(s.last()->style & ui::DefaultButton2, ui::DefaultButton2);
    }
    EXPECT_EQ(RecCount("Stock", {"Code = ?", {c.code}}), c.used ? 1 : 0) << c.code;
  }
  EXPECT_EQ(gridCodes(dg), (QStringList{"S", "T", "V"}));
  EXPECT_EQ(get<QLabel>("Label4")->text(), "Filtered Items : 3");
  QSqlQuery r = db::exec({"SELECT SNO FROM Stock ORDER BY SNO"});
  // The delete closes the gap in the serials: four items less one leaves 1, 2, 3.
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toInt(), n);
  }

  // "No" keeps the item
  dg->setCell(int(gridCodes(dg).indexOf("V")), 1);
  ui::Script s;
  s.answer(ui::No);
  click("Command5");
  EXPECT_EQ(RecCount("Stock", {"Code = ?", {"V"}}), 1);
}

TEST_F(StockCardLists, ListFiltersEditsAndQuantityRefresh) {
  db::exec({"INSERT INTO Company (ID, Name) VALUES (12345, 'Getz Pharma')"});
  addItem("A", "Amoxil", 5);
  addItem("B", "Brufen", 5);
  addItem("C", "Ambroxol", 5);
  db::exec({"UPDATE Stock SET CMP = 12345 WHERE Code = 'B'"});
  open();
  auto* dg = get<DataGrid>("DG1");
  get<QLineEdit>("Text12")->setText("Am");
  // Sorted by name, Ambroxol (C) comes before Amoxil (A).
  EXPECT_EQ(gridCodes(dg), (QStringList{"C", "A"}));
  // the whole company id is read from the box
  get<QLineEdit>("Text23")->setText("Getz");
  auto* company = get<QComboBox>("Combo3");
  // The typed text narrows the box to its first entry, which stands for all companies, and Getz
  // Pharma.
  ASSERT_EQ(company->count(), 2);
  company->setCurrentIndex(1);
  // Brufen does not start with the "Am" still typed in the name box, so choosing a company
  // replaces the name filter instead of adding to it.
  EXPECT_EQ(gridCodes(dg), QStringList{"B"});
  company->setCurrentIndex(0);
  EXPECT_EQ(gridCodes(dg).size(), 3);
  get<QTabWidget>("SST")->setCurrentIndex(1);
  testsupport::grabToPng(card_.get(), "frmStockCard-list");

  // a typed name is written to the item; Qty is not editable
  dg->setCell(0, dg->column("Name"));
  EXPECT_TRUE(dg->isEditableColumn(dg->column("Name")));
  EXPECT_FALSE(dg->isEditableColumn(dg->column("Qty")));
  EXPECT_FALSE(dg->isEditableColumn(dg->column("Code")));
  EXPECT_TRUE(dg->setText(0, dg->column("Name"), "Ambroxol Syrup"));
  EXPECT_EQ(GetValue("Stock", "Name", {"Code = ?", {"C"}}).toString(), "Ambroxol Syrup");
  // without the edit right nothing can be typed
  SetRight(SectPurchStock.Edt, false);
  // The list is rebuilt here so that the columns take up the changed right.
  card_->RefreshStockList();
  for (int c = 0; c < dg->cols(); ++c) EXPECT_FALSE(dg->isEditableColumn(c)) << c;
  SetRight(SectPurchStock.Edt, true);

  // Refresh Quantity recomputes from the movements
  db::exec({"INSERT INTO Invoice (Code, Batch, Qty, Bon) VALUES ('A', '0', 2, 0)"});
  click("Command11");
  EXPECT_EQ(GetValue("Stock", "Qty", {"Code = ?", {"A"}}).toInt(), 3);
  EXPECT_EQ(dg->text(int(gridCodes(dg).indexOf("A")), dg->column("Qty")), "3");

  // double click opens the item on the Entry tab, opening quantity locked
  emit dg->cellDoubleClicked(int(gridCodes(dg).indexOf("B")), 2);
  EXPECT_EQ(get<QTabWidget>("SST")->currentIndex(), 0);
  EXPECT_EQ(get<QLineEdit>("Text2")->text(), "Brufen");
  EXPECT_TRUE(get<QLineEdit>("Text10")->isReadOnly());
}

TEST_F(StockCardLists, StockReportLessThanFiveOnTradePrice) {
  App().BusinessName = "Al-Noor Medicine Distributors";
  // The trailing notes give quantity plus bonus. Against "less than 5" Amoxil and Calpol pass with
  // 4, and Brufen with exactly 5 shows that the limit itself is left out.
  addItem("A", "Amoxil", 3, 1, 2.5);   // 4
  addItem("B", "Brufen", 5, 0, 3);     // 5
  addItem("C", "Calpol", 2, 2, 4);     // 4
  addItem("D", "Disprin", 9, 0, 1);    // 9
  open();
  get<QTabWidget>("SST")->setCurrentIndex(3);
  get<QCheckBox>("Check1")->setChecked(false);
  EXPECT_FALSE(get<QComboBox>("Combo4")->isEnabled());
  get<QComboBox>("Combo6")->setCurrentText("Less than");
  get<QLineEdit>("Text15")->setText("5");
  // This Option2 is the card's own and picks the trade price as the basis. The size chooser has a
  // control of the same name that picks thermal.
  get<QRadioButton>("Option2")->setChecked(true);
  testsupport::grabToPng(card_.get(), "frmStockCard-reporting");

  answerSize(Size::Closed);
  click("Command6");
  // Closing the chooser cancels the report: the answer is 9 and no preview opens.
  EXPECT_TRUE(previews().isEmpty());
  EXPECT_EQ(sizeAnswer_, 9);

  answerSize(Size::Full);
  {
    ui::Script s;
    click("Command6");
    EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  }
  EXPECT_EQ(sizeAnswer_, 0);
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews()[0];
  EXPECT_EQ(p->windowTitle(), "Stock Report");
  EXPECT_EQ(p->layout().find("Label14")->caption, " and (Qty+Bonus)<5 Based on Trade Price");
  const QString page = report::pageTexts(p->document())[0];
  EXPECT_TRUE(page.contains("Al-Noor Medicine Distributors"));
  EXPECT_TRUE(page.contains("and (Qty+Bonus)<5 Based on Trade Price")) << page.toStdString();
  // Net = TP x (Qty + Bonus)
  EXPECT_TRUE(page.contains("A\tAmoxil\t1\t12.00\t2.50\t0\t8.00\t3\t10.00\t1\t4")) << page.toStdString();
  EXPECT_TRUE(page.contains("C\tCalpol\t1\t12.00\t4.00\t0\t8.00\t2\t16.00\t2\t4"));
  EXPECT_FALSE(page.contains("Brufen"));
  EXPECT_FALSE(page.contains("Disprin"));
  EXPECT_TRUE(page.contains("TOTAL:\t2\t26.00")) << page.toStdString();
  testsupport::savePng(report::renderPage(p->document(), 0, 110), "stock-report-full");

  // the thermal size builds the thermal query for that run
  answerSize(Size::Thermal);
  click("Command6");
  ASSERT_EQ(previews().size(), 2);
  // The first preview is still open, and sub-windows are listed in the order they were created by
  // default, so the new one is at index 1.
  p = previews()[1];
  EXPECT_EQ(p->layout().name, "rptStockTherm");
  EXPECT_EQ(p->layout().find("Label5")->caption, " and (Qty+Bonus)<5 Based on Trade Price");
  EXPECT_TRUE(report::pageTexts(p->document())[0].contains("C\tCalpol\t4.00\t8.00\t2\t16"));
  testsupport::savePng(report::renderPage(p->document(), 0, 110), "stock-report-thermal");
}

TEST_F(StockCardLists, SizeChooserAnswers) {
  // the close box counts as Close, also after an option was picked; each
  // chooser answers for itself
  const struct {
    std::function<void(frmRepStyle&)> answer;
    int size;
  } cases[] = {
      {[](frmRepStyle& d) { d.close(); }, 9},
      {[](frmRepStyle& d) {
         d.findChild<QRadioButton*>("Option2")->setChecked(true);
         d.findChild<QPushButton*>("Command1")->click();
       },
       1},
      {[](frmRepStyle& d) {
         d.findChild<QRadioButton*>("Option2")->setChecked(true);
         d.close();
       },
       9},
      {[](frmRepStyle&) {}, 9},  // left open
  };
  for (const auto& c : cases) {
    frmRepStyle::setTestAnswer(c.answer);
    EXPECT_EQ(frmRepStyle::Ask(), c.size);
  }
  frmRepStyle::setTestAnswer([](frmRepStyle& d) {
    EXPECT_EQ(d.windowTitle(), "Report Stype");
    EXPECT_TRUE(d.findChild<QRadioButton*>("Option1")->isChecked());
    d.findChild<QPushButton*>("Command1")->click();
  });
  // The full page option is ticked from the start, so View Report without touching anything gives
  // 0.
  EXPECT_EQ(frmRepStyle::Ask(), 0);
}

TEST_F(StockCardLists, MinimumQuantitiesAndCategories) {
  db::exec({"INSERT INTO Company (ID, Name) VALUES (7, 'Seven')"});
  db::exec({"INSERT INTO Category (CTID, CName) VALUES (4, 'Tablets')"});
  addItem("A", "Amoxil", 2);
  addItem("B", "Brufen", 9);
  db::exec({"UPDATE Stock SET CMP = 7, MinQty = 10"});
  open();
  get<QTabWidget>("SST")->setCurrentIndex(2);
  auto* mq = get<DataGrid>("DGMQ");
  auto* company = get<QComboBox>("Combo10");
  // The blank after the 7 ends the id, so a longer id beginning with 7 would not match.
  company->setCurrentIndex(company->findText("7 ", Qt::MatchStartsWith));
  EXPECT_EQ(gridCodes(mq), (QStringList{"A", "B"}));
  // only digits reach the minimum
  EXPECT_EQ(mq->charFilter(3, QChar('x')), QChar());
  EXPECT_EQ(mq->charFilter(3, QChar('5')), QChar('5'));
  ASSERT_TRUE(mq->setText(1, 3, "12"));
  EXPECT_EQ(GetValue("Stock", "MinQty", {"Code = ?", {"B"}}).toInt(), 12);
  get<QLineEdit>("Text13")->setText("bru");
  EXPECT_EQ(gridCodes(mq), QStringList{"B"});

  // Order to Company: what each item lacks
  click("Command10");
  ASSERT_EQ(previews().size(), 1);
  const QString page = report::pageTexts(previews()[0]->document())[0];
  EXPECT_TRUE(page.contains("Company: 7      Seven"));
  EXPECT_TRUE(page.contains("A\tAmoxil\t8")) << page.toStdString();
  EXPECT_TRUE(page.contains("B\tBrufen\t3"));

  // a category in use cannot be deleted; an unused one can
  get<QTabWidget>("SST")->setCurrentIndex(4);
  auto* cat = get<DataGrid>("DGCat");
  ASSERT_EQ(cat->rows(), 2);
  {
    ui::Script s;
    // Row 0 is the general category 0, which both items carry. Row 1 is Tablets, which no item
    // uses.
    EXPECT_FALSE(cat->deleteRow(0));
    EXPECT_TRUE(s.sawText("This Category is used in stock table. It can only be changed."));
    EXPECT_EQ(s.last()->title, "Delete");
    EXPECT_TRUE(cat->deleteRow(1));
  }
  EXPECT_EQ(RecCount("Category"), 1);
  // locations edited in place
  get<QLineEdit>("Text16")->setText("amo");
  auto* cs = get<DataGrid>("DGCS");
  ASSERT_EQ(gridCodes(cs), QStringList{"A"});
  EXPECT_FALSE(cs->isEditableColumn(0));
  ASSERT_TRUE(cs->setText(0, cs->column("Location"), "Rack 3"));
  EXPECT_EQ(GetValue("Stock", "Location", {"Code = ?", {"A"}}).toString(), "Rack 3");
}

TEST_F(StockCardLists, ReturnTypes) {
  db::exec({"INSERT INTO ReturnType (TypID, TypeName) VALUES (3, 'Expired')"});
  // A purchase return with type 3 ties that type down for the delete case below.
  db::exec({"INSERT INTO PRetM (RNDT, SID, TypID) VALUES ('x', 1, 3)"});
  open();
  get<QTabWidget>("SST")->setCurrentIndex(5);
  auto* id = get<QLineEdit>("Text25");
  auto* name = get<QLineEdit>("Text26");
  // The proposed id is one above the highest in the table, 3 + 1 = 4.
  EXPECT_EQ(id->text(), "4");
  struct Case {
    const char* button;
    QString id, name;
    ui::Answer answer;
    QString message, title;
  } cases[] = {
      {"Command12", "4", "  ", ui::Ok, "Enter Retuen Type name, Please.", "Type name"},
      {"Command12", "4", " Damaged ", ui::Ok, "", ""},
      {"Command14", "3", "Expired", ui::Yes,
       "Some records are attached with this type in purchase Return therefore cannot be deleted.", "Records"},
      {"Command14", "4", "Damaged", ui::No, "Do ypu wnat to delete this record?", "Delete"},
  };
  for (const Case& c : cases) {
    id->setText(c.id);
    name->setText(c.name);
    ui::Script s;
    s.answer(c.answer);
    click(c.button);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(s.shown().empty()) << c.button;
    } else {
      ASSERT_EQ(s.shown().size(), 1u) << c.message.toStdString();
      EXPECT_EQ(s.last()->text, c.message);
      EXPECT_EQ(s.last()->title, c.title);
    }
  }
  // Shows two things at once: the name was trimmed when saved, and the declined delete kept the
  // row.
  EXPECT_EQ(GetValue("ReturnType", "TypeName", {"TypID = ?", {4}}).toString(), "Damaged");
  auto* grid = get<FlexGrid>("MSRT");
  EXPECT_EQ(grid->rows(), 4);  // headings, 0 General, 3, 4
  emit grid->cellDoubleClicked(2, 1);
  EXPECT_EQ(id->text(), "3");
  EXPECT_EQ(name->text(), "Expired");
  click("Command13");
  // With 4 now in the table the next proposed id is 5.
  EXPECT_EQ(id->text(), "5");
  EXPECT_TRUE(name->text().isEmpty());
  id->setText("4");
  ui::Script s;
  s.answer(ui::Yes);
  click("Command14");
  EXPECT_EQ(RecCount("ReturnType", {"TypID = ?", {4}}), 0);
  EXPECT_EQ(grid->rows(), 3);
}

TEST_F(StockCardLists, SupplierLinksThroughTheButtons) {
  build::Supplier(12).name("Shah Distributors").add();
  db::exec({"INSERT INTO Company (ID, Name) VALUES (12345, 'Getz Pharma')"});
  open();
  auto* supplier = get<QComboBox>("Combo12");
  auto* company = get<QComboBox>("Combo11");
  // The blank after 12 keeps the search from matching an id such as 12345.
  supplier->setCurrentIndex(supplier->findText("12 ", Qt::MatchStartsWith));
  company->setCurrentIndex(company->findText("12345 ", Qt::MatchStartsWith));
  auto* grid = get<FlexGrid>("MSCS");
  EXPECT_EQ(grid->rows(), 1);  // headings only
  // Adding the same link a second time must be silent and leave a single row.
  for (int twice = 0; twice < 2; ++twice) {
    ui::Script s;
    click("Command17");
    EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  }
  EXPECT_EQ(RecCount("SuppComp", {"SID = ? AND ID = ?", {12, 12345}}), 1);
  ASSERT_EQ(grid->rows(), 2);
  EXPECT_TRUE(grid->rowTexts(1).contains("Getz Pharma")) << grid->rowTexts(1).join('|').toStdString();

  // the delete asks, then the grid follows
  grid->setCell(1, 1);
  ui::Script s;
  s.answer(ui::Yes);
  click("Command16");
  EXPECT_TRUE(s.sawText("Do you want to delete the selected record?"));
  EXPECT_EQ(RecCount("SuppComp"), 0);
  EXPECT_EQ(grid->rows(), 1);
}

TEST_F(StockCardLists, ThreeColumnListFromTheFrame) {
  // Items 1 to 8 have their own number as quantity and item 9 has none. Present stock therefore
  // counts 8, one too few for a list, while all items make 9.
  for (int i = 1; i <= 9; ++i) addItem(QString::number(i), QString("Item %1").arg(i), i == 9 ? 0 : i);
  App().LocalPCName = "COUNTER-1";
  open();
  get<QRadioButton>("Option4")->setChecked(true);  // present stock: eight items make no list
  click("Command9");
  EXPECT_TRUE(previews().isEmpty());
  get<QRadioButton>("Option3")->setChecked(true);
  {
    ui::Script s;
    click("Command9");
    EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  }
  ASSERT_EQ(previews().size(), 1);
  EXPECT_EQ(previews()[0]->layout().name, "rptStkSmry");
  const QString page = report::pageTexts(previews()[0]->document())[0];
  // Nine items make three lines of three, so the first line holds items 1, 4 and 7, with the first
  // column in capitals.
  EXPECT_TRUE(page.contains("ITEM 1\t1\tItem 4\t4\tItem 7\t7")) << page.toStdString();
  EXPECT_EQ(RecCount("General"), 0);  // the lines are scratch
}

// Every number column that the stock card's grids write to their rows takes
// a number as the number boxes do, typed or pasted every way: the prices and
// discounts of the item list with decimals up to an amount's limit, its
// quantities and the minimum as whole quantities, the category and company
// ids as whole codes.
TEST_F(StockCardLists, GridColumnsWrittenToTheirRowsTakeNumbersAsTheBoxesDo) {
  db::exec({"INSERT INTO Company (ID, Name) VALUES (7, 'Seven')"});
  db::exec({"INSERT INTO Category (CTID, CName) VALUES (4, 'Tablets')"});
  addItem("A", "Amoxil", 2);
  db::exec({"UPDATE Stock SET CMP = 7"});
  open();
  using testsupport::CellLimit;
  // Gives back a reader for one column of item A, which the check can call after an edit to see
  // what was stored. SQL cannot bind a column name as a parameter, so it is put into the query
  // text from the fixed names in the table below.
  const auto item = [](const char* column) {
    return [column] {
      return testsupport::StoredNumber(db::Query::trusted(QString("SELECT %1 FROM Stock WHERE Code = 'A'").arg(column)));
    };
  };
  struct Column {
    int tab;
    const char* grid;
    const char* column;
    bool decimals;
    CellLimit limit;
    std::function<std::optional<double>()> stored;
  };
  // Tab is the page to bring forward before its grid is used. The reader for the category code
  // looks the row up by name, because the code is the very value being changed.
  const std::vector<Column> columns = {
      {1, "DG1", "Retail", true, CellLimit::Amount, item("Retail")},
      {1, "DG1", "Cost", true, CellLimit::Amount, item("Cost")},
      {1, "DG1", "STP", true, CellLimit::Amount, item("STP")},
      {1, "DG1", "CDisc", true, CellLimit::Amount, item("CDisc")},
      {1, "DG1", "TP", true, CellLimit::Amount, item("TP")},
      {1, "DG1", "Disc", true, CellLimit::Amount, item("Disc")},
      {1, "DG1", "Pack", false, CellLimit::Quantity, item("Pack")},
      {1, "DG1", "OpQty", false, CellLimit::Quantity, item("OpQty")},
      {1, "DG1", "Bonus", false, CellLimit::Quantity, item("Bonus")},
      {2, "DGMQ", "MinQty", false, CellLimit::Quantity, item("MinQty")},
      {4, "DGCS", "Cmp", false, CellLimit::Code, item("CMP")},
      {4, "DGCS", "CtID", false, CellLimit::Code, item("CtID")},
      {4, "DGCat", "CTID", false, CellLimit::Code,
       [] { return testsupport::StoredNumber({"SELECT CTID FROM Category WHERE CName = 'Tablets'"}); }},
  };
  for (const Column& c : columns) {
    get<QTabWidget>("SST")->setCurrentIndex(c.tab);
    // The minimum grid lists the items of the company chosen in Combo10, so without this choice
    // item A would not be there. That is why the item was moved to company 7 above.
    if (c.tab == 2) {
      auto* company = get<QComboBox>("Combo10");
      company->setCurrentIndex(company->findText("7 ", Qt::MatchStartsWith));
    }
    auto* g = get<DataGrid>(c.grid);
    int row = int(gridCodes(g).indexOf("A"));
    // The category grid has no item A; its row is found by the category's name, which stays the
    // same while its code is edited.
    for (int r = 0; r < g->rows(); ++r)
      if (g->text(r, g->column("CName")) == "Tablets") row = r;
    ASSERT_GE(row, 0) << c.grid;
    testsupport::CheckHostileCells({c.grid, g, row, c.column, c.decimals, c.limit, c.stored});
  }
}

// A category code another category holds, typed or pasted into the new row
// or over a category's own code, is refused in plain words: no engine
// message, and the categories stay as they were.
TEST_F(StockCardLists, ADuplicateCategoryCodeIsRefusedPlainly) {
  db::exec({"INSERT INTO Category (CTID, CName) VALUES (4, 'Tablets')"});
  open();
  get<QTabWidget>("SST")->setCurrentIndex(4);
  auto* g = get<DataGrid>("DGCat");
  ASSERT_EQ(g->rows(), 2);
  const int ctid = g->column("CTID");
  // The row index one past the last category, 2 here, is the empty row where a new category is
  // typed.
  const int newRow = g->rows();
  const auto categories = [] {
    QStringList out;
    QSqlQuery q = db::exec({"SELECT CTID, CName FROM Category ORDER BY CTID"});
    while (q.next()) out << q.value(0).toString() + " " + q.value(1).toString();
    return out;
  };
  const QStringList before = categories();
  ASSERT_EQ(before, (QStringList{"0 General", "4 Tablets"}));
  struct Case {
    const char* what;
    int row;
    const char* code;
    bool pasted;
  } cases[] = {
      {"typed into the new row", newRow, "4", false},
      {"pasted into the new row", newRow, "0", true},
      {"typed over a category's code", 1, "0", false},
      {"pasted over a category's code", 1, "0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Objects given to deleteLater() are freed when an event loop runs, and the test runs none
    // between cases. Flushing them here keeps leftovers of the previous case out of this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString held = g->text(c.row, ctid);
    // The cell is made current and focused first, as the keys and the pasted text go to the grid's
    // current cell.
    g->setCell(c.row, ctid);
    g->setFocus();
    ui::Script s;
    c.pasted ? testsupport::pasteText(g, c.code) : testsupport::typeKeys(g, c.code);
    // Typing or pasting alone must leave the cell open, so that it is the Enter below that tries
    // to store the code and brings the refusal.
    ASSERT_TRUE(g->isTyping());
    testsupport::press(g, Qt::Key_Return);
    ASSERT_EQ(s.texts(),
              QStringList{QString("CTID %1 is already used by another row: each row needs its own CTID.").arg(c.code)});
    EXPECT_FALSE(s.last()->text.contains("UNIQUE"));
    // The cell falls back to what it held before: 4 for Tablets, or the new row's starting text.
    EXPECT_EQ(g->text(c.row, ctid), held);
    EXPECT_EQ(categories(), before);
    EXPECT_EQ(g->rows(), 2);
  }
}
