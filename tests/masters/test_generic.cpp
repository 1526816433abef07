/*
 * Tests the generic names window by filling its boxes, clicking its buttons and reading back its
 * grids, its messages and the database. Each test inserts its generics and items first and then
 * opens the window, which the fixture owns and the helpers search by object name. The three tests
 * cover keeping the names themselves, giving a name to items, and finding items that can stand in
 * for another.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/DataHelpers.h"
#include "masters/GenericNames.h"
#include "masters/frmGeneric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/TestDb.h"

namespace {

// The helpers child, box, click, column and choose all go through win_, so open() must have run
// before them.
class Generics : public DbTest {
 protected:
  void addGeneric(int gid, const QString& name) {
    db::exec({"INSERT INTO GenericNames (GID, GName) VALUES (?, ?)", {gid, name}});
  }
  void addItem(const QString& code, const QString& name, int gid, int cmp = 0) {
    build::Item(code).name(name).generic(gid).company(cmp).add();
  }
  // The fixture keeps ownership; the returned pointer is valid until the next open() or the end of
  // the test.
  frmGeneric* open() {
    win_ = std::make_unique<frmGeneric>();
    return win_.get();
  }
  template <typename T>
  T* child(const char* name) {
    // Yields null when no child has both this name and this type, and the callers use the result
    // unchecked.
    return win_->findChild<T*>(name);
  }
  QLineEdit* box(const char* name) { return child<QLineEdit>(name); }
  void click(const char* name) { child<QPushButton>(name)->click(); }
  // Column `col` of every data row of a grid.
  QStringList column(const char* grid, int col) {
    auto* g = child<FlexGrid>(grid);
    QStringList out;
    // Row 0 is the heading, so a grid without data gives an empty list.
    for (int r = 1; r < g->rows(); ++r) out << g->textMatrix(r, col);
    return out;
  }
  void choose(const QString& generic) {
    auto* c = child<QComboBox>("Combo1");
    // findText compares the whole entry, so callers pass it with its number and spacing; a missing
    // entry gives -1.
    const int i = c->findText(generic);
    ASSERT_GE(i, 0) << generic.toStdString();
    c->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is
    // emitted by hand.
    emit c->activated(i);
  }

  // Declared before win_ and so destroyed after it: the script outlives the window.
  ui::Script script_;
  std::unique_ptr<frmGeneric> win_;
};

}  // namespace

TEST_F(Generics, SaveRenameAndDelete) {
  addGeneric(4, "Ibuprofen");
  addItem("20", "Brufen", 4);
  open();
  // The proposed number is one above the highest in use, 4 + 1.
  EXPECT_EQ(box("Text1")->text(), "5");
  EXPECT_EQ(column("MSGn", 2), QStringList({"General", "Ibuprofen"}));

  // The blanks around the name must be gone in the stored row.
  box("Text2")->setText("  Paracetamol ");
  click("Command1");
  EXPECT_EQ(GetValue("GenericNames", "GName", {"GID = ?", {5}}).toString(), "Paracetamol");
  // Text1 still holds 5, so the second save renames that row. The count stays at 3: General,
  // Ibuprofen and this one.
  box("Text2")->setText("Acetaminophen");
  click("Command1");
  EXPECT_EQ(RecCount("GenericNames"), 3);
  EXPECT_EQ(column("MSGn", 2), QStringList({"Acetaminophen", "General", "Ibuprofen"}));
  EXPECT_TRUE(script_.shown().empty());

  // validation
  box("Text2")->clear();
  click("Command1");
  EXPECT_EQ(script_.last()->text, "Enter Name Please");
  EXPECT_EQ(script_.last()->title, "Name");

  // a name an item carries is refused; the item stays
  box("Text1")->setText("4");
  click("Command3");
  EXPECT_EQ(script_.last()->text, "Some items are using this generic name. Can not delete this.");
  EXPECT_EQ(script_.last()->title, "Delete");
  EXPECT_EQ(RecCount("GenericNames", {"GID = ?", {4}}), 1);

  // an unused one goes after a Yes, and no item with it
  script_.clear();
  // The first click is answered No and must keep the row; the second is answered Yes and deletes
  // it.
  script_.answer(ui::No).answer(ui::Yes);
  box("Text1")->setText("5");
  click("Command3");
  EXPECT_EQ(script_.last()->text, "Are you sure to delete this generic name?");
  EXPECT_EQ(RecCount("GenericNames", {"GID = ?", {5}}), 1);
  click("Command3");
  EXPECT_EQ(RecCount("GenericNames", {"GID = ?", {5}}), 0);
  EXPECT_EQ(RecCount("Stock"), 1);
  // With 5 deleted the highest number is 4 again, so 5 is proposed once more.
  EXPECT_EQ(box("Text1")->text(), "5");
  // The same refusal without the window: the rule sits in DeleteGenericName, too.
  EXPECT_EQ(generics::DeleteGenericName(4), generics::DeleteResult::InUse);
  EXPECT_EQ(RecCount("Stock"), 1);
}

TEST_F(Generics, AllotItemsByCodeAndName) {
  addGeneric(4, "Ibuprofen");
  addGeneric(5, "Paracetamol");
  addItem("12", "Brufen", 0);
  addItem("012", "Brufen Syrup", 0);
  addItem("12A", "Panadol", 5);
  addItem("A12", "Calpol", 0);
  addItem("13", "Nurofen", 4);
  open();
  // the generic list box filters only from the third letter
  auto* list = child<QComboBox>("Combo1");
  EXPECT_EQ(list->count(), 3);
  box("Text4")->setText("Ib");
  EXPECT_EQ(list->count(), 3);
  box("Text4")->setText("Ibu");
  EXPECT_EQ(list->count(), 1);
  box("Text4")->setText("");

  choose("4      Ibuprofen");
  // Choosing a generic lists the items that already carry it, here only 13.
  EXPECT_EQ(column("MSGL", 1), QStringList({"13"}));
  child<QRadioButton>("Option1")->setChecked(true);
  box("Text5")->setText("12");
  // code compared as a number: 12, 012 and 12A (leading number 12), never A12
  EXPECT_EQ(column("MSPrd", 1), QStringList({"12", "012", "12A"}));
  EXPECT_EQ(child<QLabel>("Label11")->text(), "Records : 3");

  child<QRadioButton>("Option2")->setChecked(true);
  box("Text5")->setText("brufen");
  EXPECT_EQ(column("MSPrd", 1), QStringList({"12", "012"}));
  auto* found = child<FlexGrid>("MSPrd");
  // Row 2 is 012, the second hit below the heading. Command5 acts on the current row, so 12 keeps
  // its old generic.
  found->setCurrentCell(2, 1);
  click("Command5");
  EXPECT_EQ(found->textMatrix(2, 3), "4");
  EXPECT_EQ(GetValue("Stock", "GID", {"Code = ?", {"012"}}).toInt(), 4);
  EXPECT_EQ(column("MSGL", 1), QStringList({"012", "13"}));
}

TEST_F(Generics, AlternativesOfAnItem) {
  db::exec({"INSERT INTO Company (ID, Name) VALUES (7, 'Getz Pharma')"});
  addGeneric(4, "Ibuprofen");
  addGeneric(5, "Ibuprofen + Codeine");
  addGeneric(6, "Paracetamol");
  addItem("20", "Brufen", 4, 7);
  addItem("21", "Nurofen", 4);
  addItem("22", "Codafen", 5);
  addItem("23", "Panadol", 6);
  open();
  box("Text6")->setText("Br");
  // Two letters are too few for a name search: only the heading row is there.
  EXPECT_EQ(child<FlexGrid>("MSP1")->rows(), 1);
  box("Text6")->setText("Bru");
  ASSERT_EQ(column("MSP1", 1), QStringList({"20"}));
  EXPECT_EQ(column("MSP1", 5), QStringList({"Getz Pharma"}));
  EXPECT_EQ(child<QLabel>("Label9")->text(), "Total : 1");
  // The signal is emitted by hand to stand for a click on the first data row.
  emit child<FlexGrid>("MSP1")->cellClicked(1, 1);
  EXPECT_EQ(box("Text7")->text(), "Ibuprofen");
  // Alternatives are matched on the generic's name, not its number: 22 has generic 5, but
  // "Ibuprofen + Codeine" contains "Ibuprofen". The item itself is listed as well.
  EXPECT_EQ(column("MSP2", 1), QStringList({"20", "21", "22"}));
  EXPECT_EQ(child<QLabel>("Label10")->text(), "Total : 3");

  child<QRadioButton>("Option3")->setChecked(true);
  // With Option3 a single character is enough, and all four codes begin with 2.
  box("Text6")->setText("2");
  EXPECT_EQ(child<QLabel>("Label9")->text(), "Total : 4");
}
