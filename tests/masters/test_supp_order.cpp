/*
 * Checks the links between suppliers and the companies they deliver, and the HTML order form built
 * from those links. The fixture stores suppliers and companies and replaces the file opener, so
 * the path of a finished page lands in opened and nothing starts on the desktop. Tests add links
 * with AddSuppCompLink, then list or delete them through a FlexGrid or print the form, while a
 * ui::Script supplies answers and records the message boxes. The written page is read back and
 * taken apart by tablesOf.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "core/DataHelpers.h"
#include "masters/SuppOrder.h"
#include "platform/paths.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/TestDb.h"

using db::Query;

namespace {

class SupplierLinks : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    ui::setFileOpener([this](const QString& path) {
      opened << path;
      return true;
    });
    // Supplier ids 1000 and 10001, like company ids 1234 and 12345 below, begin with the same four
    // digits, so an id cut short would find a wrong but existing record.
    for (auto [sid, name] : {std::pair{1, "Rehman Distributors"}, {1000, "Short Id"}, {10001, "Long Id Traders"}})
      build::Supplier(sid).name(name).add();
    for (auto [id, name] : {std::pair{3, "<b>&"}, {5, "Beta Pharma"}, {7, "Gamma Labs"}, {1234, "Wrong One"},
                            {12345, "Far Company"}})
      db::exec(Query("INSERT INTO Company (ID, Name, Address, Contact, SHTName) VALUES (?, ?, '', '', '')", {id, name}));
  }
  void TearDown() override {
    // The opener holds a pointer to this fixture, so it has to be cleared before the fixture goes
    // away.
    ui::setFileOpener({});
    DbTest::TearDown();
  }

  static qint64 links(qint64 sid, qint64 id) { return RecCount("SuppComp", {"SID = ? AND ID = ?", {sid, id}}); }
  static void item(const QString& code, const QString& name, int qty, int cmp) {
    build::Item(code).name(name).sno(0).qty(qty).bonus(0).company(cmp).add();
  }

  QStringList opened;
};

// The tables of a page, each a list of rows of cell texts (entities
// decoded). Fails the test when an element is closed out of order or left
// open.
std::vector<std::vector<QStringList>> tablesOf(const QString& html) {
  // The pattern takes an optional slash and the tag name, and skips attributes up to the next
  // closing bracket. Tags are visited in page order, with open as the stack of elements not yet
  // closed.
  static const QRegularExpression tag(R"(<(/?)([A-Za-z0-9]+)[^>]*>)");
  const QStringList empty = {"br", "hr", "meta"};
  std::vector<std::vector<QStringList>> tables;
  QStringList open;
  bool inCell = false;
  qsizetype at = 0;
  auto text = [](QString s) {
    // The ampersand is decoded last. Done first, an escaped ampersand followed by "lt;" would turn
    // into a bracket that the page never meant.
    return s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&").trimmed();
  };
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    // Text is added to the cell before the tag itself is looked at, so what stands on both sides
    // of a br or an inner tag ends up in one cell. Each piece is trimmed first, so spaces at the
    // joints are lost.
    if (inCell) tables.back().back().last() += text(html.mid(at, m.capturedStart() - at));
    at = m.capturedEnd();
    const QString name = m.captured(2).toLower();
    if (empty.contains(name)) continue;
    if (m.captured(1).isEmpty()) {
      open << name;
      if (name == "table") tables.emplace_back();
      // A row needs a table before it and a cell needs a row, since back() on an empty vector is
      // undefined.
      if (name == "tr") tables.back().emplace_back();
      if (name == "td") tables.back().back() << QString();
      inCell = inCell || name == "td";
    } else {
      // A mismatch is reported but the stack is still popped, so reading goes on to the end.
      EXPECT_TRUE(!open.isEmpty() && open.last() == name) << "</" << name.toStdString() << "> closes "
                                                          << open.join('/').toStdString();
      if (!open.isEmpty()) open.removeLast();
      if (name == "td") inCell = false;
    }
  }
  EXPECT_TRUE(open.isEmpty()) << "left open: " << open.join('/').toStdString();
  return tables;
}

}  // namespace

TEST_F(SupplierLinks, AddStoresAPairOnceAndRefusesUnknownParties) {
  struct Case { QString supplier, company, says, title; qint64 sid, id; };
  const std::vector<Case> cases = {
      {"1      Rehman Distributors", "3      <b>&", "", "", 1, 3},
      {"1      Rehman Distributors", "3      <b>&", "", "", 1, 3},  // already there
      {"10001      Long Id Traders", "12345      Far Company", "", "", 10001, 12345},
      {"99      Nobody", "3      <b>&", "Supplier does not exist.", "Supplier", 99, 3},
      {"", "3      <b>&", "Supplier does not exist.", "Supplier", 0, 3},
      {"1      Rehman Distributors", "77      Nothing", "Company does not exist.", "Company", 1, 77},
      {"1      Rehman Distributors", "", "Company does not exist.", "Company", 1, 0},
  };
  for (const Case& c : cases) {
    ui::Script s;
    EXPECT_EQ(AddSuppCompLink(c.supplier, c.company), c.says.isEmpty()) << c.supplier.toStdString();
    if (c.says.isEmpty()) {
      EXPECT_TRUE(s.shown().empty());
      EXPECT_EQ(links(c.sid, c.id), 1);
    } else {
      ASSERT_EQ(s.shown().size(), 1u);
      EXPECT_EQ(s.last()->text, c.says);
      EXPECT_EQ(s.last()->title, c.title);
      EXPECT_EQ(s.last()->icon(), unsigned(ui::Critical));
      EXPECT_EQ(links(c.sid, c.id), 0);
    }
  }
  EXPECT_EQ(RecCount("SuppComp"), 2);  // the long ids were not cut to 1000 / 1234
}

TEST_F(SupplierLinks, ListAndDeleteTheCurrentLink) {
  ui::Script quiet;
  AddSuppCompLink("1      Rehman Distributors", "5      Beta Pharma");
  AddSuppCompLink("1      Rehman Distributors", "3      <b>&");
  AddSuppCompLink("1000      Short Id", "7      Gamma Labs");
  FlexGrid g;
  ListSuppCompLinks(&g, "1      Rehman Distributors");
  // One heading row and two links. Company 3 comes first although 5 was linked before it.
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.rowTexts(0), QStringList({"S.NO", "SID", "Supplier", "ID", "Company"}));
  EXPECT_EQ(g.rowTexts(1), QStringList({"1", "1", "Rehman Distributors", "3", "<b>&"}));
  EXPECT_EQ(g.rowTexts(2).mid(3), QStringList({"5", "Beta Pharma"}));
  const int widths[] = {600, 600, 2220, 500, 1500};
  for (int c = 0; c < 5; ++c) EXPECT_NEAR(g.colWidth(c), widths[c], 15);  // whole pixels

  // The current row picks the link to delete: row 2 is supplier 1 with company 5.
  g.setCell(2, 2);
  {
    ui::Script s;
    s.answer(ui::No);
    EXPECT_FALSE(DeleteSuppCompLink(&g));
    EXPECT_EQ(s.last()->text, "Do you want to delete the selected record?");
    EXPECT_EQ(s.last()->title, "Delete");
    // The second button is No, so plain Enter keeps the record.
    EXPECT_EQ(s.last()->style, ui::YesNo | ui::Question | ui::DefaultButton2);
    EXPECT_EQ(links(1, 5), 1);
    s.answer(ui::Yes);
    EXPECT_TRUE(DeleteSuppCompLink(&g));
    EXPECT_EQ(links(1, 5), 0);
    EXPECT_EQ(links(1, 3), 1);
  }
  ListSuppCompLinks(&g, "1000      Short Id");
  EXPECT_EQ(g.rows(), 2);
  ListSuppCompLinks(&g, "");
  ASSERT_EQ(g.rows(), 1);
  // Row 0 is the heading, the only row left when no supplier is given.
  g.setCell(0, 1);
  ui::Script s;
  EXPECT_FALSE(DeleteSuppCompLink(&g));  // no link row: nothing asked, nothing deleted
  EXPECT_TRUE(s.shown().empty());
  EXPECT_EQ(RecCount("SuppComp"), 2);
}

TEST_F(SupplierLinks, OrderPageHasATableOfThreeItemsARowPerCompany) {
  ui::Script quiet;
  AddSuppCompLink("1      Rehman Distributors", "3      <b>&");
  AddSuppCompLink("1      Rehman Distributors", "5      Beta Pharma");
  // Four items for company 3 force a second row in a table that holds three items a row.
  for (int i = 1; i <= 4; ++i) item(QString("A%1").arg(i), QString("Alpha %1").arg(i), i * 10, 3);
  item("B&1", "Beta <Tab>", 7, 5);
  item("B2", "Beta Syrup", 0, 5);
  item("G1", "Gamma Drops", 3, 7);  // a company the supplier does not deliver
  PrintOrderForm("1      Rehman Distributors");
  EXPECT_TRUE(quiet.shown().empty());
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QDir(paths::documentsDir()).filePath("PurchOrder.htm"));
  QFile f(opened[0]);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<HTML>\n<style>table {border-collapse: collapse;}\n"));  // UTF-8 marked
  const QString html = QString::fromUtf8(bytes);
  EXPECT_TRUE(html.endsWith("</Table>\n</BODY>\n</HTML>\n"));
  EXPECT_TRUE(html.contains("&lt;b&gt;&amp;"));
  EXPECT_FALSE(html.contains("<b>&<")) ;
  EXPECT_FALSE(html.contains("Gamma"));

  const auto t = tablesOf(html);
  // title, "Order To:", then per company its name and its items
  ASSERT_EQ(t.size(), 6u);
  EXPECT_TRUE(t[0][0][0].endsWith("PURCHASE ORDER"));
  EXPECT_EQ(t[1][0], QStringList({"Order To: Rehman Distributors", "Dated: 16-Dec-2026"}));
  EXPECT_EQ(t[2].back(), QStringList({"<b>&"}));
  EXPECT_EQ(t[4], std::vector<QStringList>({{"Beta Pharma"}}));
  const QStringList head = {"Code", "Item Name", "Qty", "Order"};
  const QStringList none = {"", "", "", ""};
  // Joins groups of four cells into one row, so three items make a row of twelve. The second row
  // for company 3 has only A4, and two empty groups fill it up.
  auto groups = [](std::initializer_list<QStringList> g) {
    QStringList row;
    for (const QStringList& one : g) row += one;
    return row;
  };
  EXPECT_EQ(t[3], std::vector<QStringList>({groups({head, head, head}),
                                            groups({{"A1", "Alpha 1", "10", ""}, {"A2", "Alpha 2", "20", ""},
                                                    {"A3", "Alpha 3", "30", ""}}),
                                            groups({{"A4", "Alpha 4", "40", ""}, none, none})}));
  // B2 has no stock and is listed all the same, with a quantity of 0.
  EXPECT_EQ(t[5], std::vector<QStringList>({groups({head, head, head}),
                                            groups({{"B&1", "Beta <Tab>", "7", ""}, {"B2", "Beta Syrup", "0", ""},
                                                    none})}));
}

TEST_F(SupplierLinks, NoOrderPageWithoutCompaniesOrItems) {
  struct Case { QString supplier, says; };
  ui::Script quiet;
  AddSuppCompLink("1000      Short Id", "7      Gamma Labs");  // Gamma has no items
  // Supplier 1 has no link in this test and an empty text names no supplier, so both get the same
  // message.
  const std::vector<Case> cases = {
      {"1      Rehman Distributors", "No company is linked to this distributor."},
      {"", "No company is linked to this distributor."},
      {"1000      Short Id", "The companies of this distributor have no items."},
  };
  for (const Case& c : cases) {
    ui::Script s;
    PrintOrderForm(c.supplier);
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.last()->text, c.says);
    EXPECT_EQ(s.last()->title, "Order Form");
  }
  EXPECT_TRUE(opened.isEmpty());
  // No page may be written either. This holds only while the documents folder starts without a
  // page from another test.
  EXPECT_FALSE(QFile::exists(QDir(paths::documentsDir()).filePath("PurchOrder.htm")));
}
