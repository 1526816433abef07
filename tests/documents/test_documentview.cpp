/*
 * Stores two incoming transfers in a test database and checks a window that pages through them,
 * prints, exports and hands over to the entry window. The fixture saves the transfers before any
 * test builds its window, since the window opens on the highest number. Key presses and clicks
 * drive the window, and its text boxes, grid rows and the recorded print numbers tell the result.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/WindowRegistry.h"
#include "documents/ui/DataGridEntry.h"
#include "documents/ui/DocumentViewWindow.h"
#include "masters/RegisterMasters.h"
#include "masters/Transfers.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/Xlsx.h"

using testsupport::press;

namespace {

// A view of the stored transfer lines, with a print that records its number.
class TransInView : public DocumentViewWindow {
 public:
  TransInView() : DocumentViewWindow(config()) {}
  static DocumentViewConfig config() {
    DocumentViewConfig c = ViewConfigFor(documents::Describe(documents::Kind::TransferIn));
    c.objectName = "frmTestTransInView";
    // The first part is an SQL expression, so the quantity shown is a sum: 5 plus a bonus of 1
    // reads as 6.
    c.columns = {{"Code", "Code", 900}, {"Name", "Item", 2500}, {"Batch", "Batch"}, {"Qty + Bon", "T.Qty"}};
    // EditDocument opens the window of this name, so a test that uses it must register the
    // masters' windows first.
    c.entryWindow = "frmTransIn";
    return c;
  }
  std::vector<qint64> printed;

 protected:
  void printDocument(qint64 no) override { printed.push_back(no); }
};

class DocumentView : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Rights must be in place before a window is built. The rights test takes two of them back
    // before it constructs its own.
    for (Right r : {SectPurchStock.SV, SectPurchStock.Rpt, SectPurchStock.Edt}) SetRight(r, true);
    db::exec({"INSERT INTO USR (UID, Name) VALUES (3, 'asad')"});
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    for (const char* code : {"A1", "B2"}) {
      db::exec({"INSERT INTO Stock (SNO, Code, Name, Batch, OpQty, Qty, OpBonus, Bonus) VALUES (?, ?, ?, 'B1', 0, 0, 0, 0)",
                {NewID("Stock", "SNO"), code, QString("Tablet %1").arg(code)}});
      db::exec({"INSERT INTO BatchExpiry (SNO, Code, Batch, OpQty, Qty, Bon, OpBon) VALUES (?, ?, 'B1', 0, 0, 0, 0)",
                {NewID("BatchExpiry", "SNO"), code}});
    }
    using transfers::Line;
    const auto owner = gridwork::CurrentOwner();
    // The order of the saves fixes the numbers the tests rely on: First becomes 1 with two lines,
    // Second becomes 2 with one.
    transfers::SaveTransfer(transfers::Direction::In, {"First", "", QDate(2026, 12, 1)},
                            {Line{"A1", "Tablet A1", "B1", 5, 1}, Line{"B2", "Tablet B2", "B1", 2, 0}}, {}, owner);
    transfers::SaveTransfer(transfers::Direction::In, {"Second", "", QDate(2026, 12, 9)},
                            {Line{"B2", "Tablet B2", "B1", 7, 0}}, {}, owner);
  }
  // Serves the view and the entry window alike, since both keep their number in Text4. A window
  // without that box would crash here.
  static QString number(QWidget& w) { return w.findChild<QLineEdit*>("Text4")->text(); }
};

}  // namespace

TEST_F(DocumentView, BrowsesByNumberAndShowsTheKindsColumns) {
  TransInView w;
  auto* box = w.findChild<QLineEdit*>("Text4");
  auto* g = w.grid();
  // opens on the last document
  EXPECT_EQ(number(w), "2");
  EXPECT_EQ(w.findChild<QLineEdit*>("Text5")->text(), "09-Dec-2026");
  EXPECT_EQ(g->rowTexts(0).mid(1), (QStringList{"Code", "Item", "Batch", "T.Qty"}));
  EXPECT_EQ(g->rowTexts(1).mid(1), (QStringList{"B2", "Tablet B2", "B1", "7"}));
  ui::Script s;
  press(box, Qt::Key_Down);  // past the last: stays
  EXPECT_EQ(number(w), "2");
  press(box, Qt::Key_Up);
  EXPECT_EQ(number(w), "1");
  // One heading row plus the two lines of document 1.
  ASSERT_EQ(g->rows(), 3);
  EXPECT_EQ(g->rowTexts(1).mid(1), (QStringList{"A1", "Tablet A1", "B1", "6"}));
  EXPECT_EQ(g->rowTexts(2).mid(1, 2), (QStringList{"B2", "Tablet B2"}));
  press(box, Qt::Key_Up);  // no number 0
  EXPECT_EQ(number(w), "1");
  // Running into either end is silent; a missing number typed by hand gives a message.
  EXPECT_TRUE(s.shown().empty());

  box->setText("7");
  press(box, Qt::Key_Return);
  EXPECT_TRUE(s.sawText("Record does not exist"));
  // Only the heading row is left, so lines of the document shown before cannot be taken for those
  // of number 7.
  EXPECT_EQ(g->rows(), 1);
  EXPECT_EQ(w.findChild<QLineEdit*>("Text5")->text(), "");
  box->setText("2");
  press(box, Qt::Key_Return);
  EXPECT_EQ(g->rows(), 2);
  w.findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(w.printed, std::vector<qint64>{2});
}

TEST_F(DocumentView, EditOpensTheEntryWindowOnTheNumberAndExportWritesTheGrid) {
  frmMD md;
  registerMastersWindows();
  TransInView w;
  // Moves off document 2, where the window opens, so that a 1 in the entry window proves the shown
  // number was passed on.
  w.ShowDocument(1);
  QWidget* opened = w.EditDocument();
  auto* entry = qobject_cast<DataGridEntry*>(opened);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->objectName(), "frmTransIn");
  EXPECT_TRUE(entry->IsEditing);
  EXPECT_EQ(number(*entry), "1");
  // The entry grid has no heading row: its row 1 is the second line, which the view holds in row
  // 2.
  EXPECT_EQ(entry->grid()->text(1, gridwork::Code), "B2");

  QStringList files;
  ui::setFileOpener([&](const QString& path) {
    files << path;
    return true;
  });
  ui::Script s;
  w.findChild<QPushButton*>("Command3")->click();
  // The opener refers to the local list of files, so it is removed before that list goes out of
  // scope.
  ui::setFileOpener({});
  ASSERT_EQ(files.size(), 1) << s.texts().join('|').toStdString();
  const testsupport::Sheet sheet = testsupport::readFirstSheet(files[0]);
  ASSERT_TRUE(sheet.ok);
  EXPECT_EQ(sheet.at("C1").value, "Item");
  EXPECT_EQ(sheet.at("C2").value, "Tablet A1");
  EXPECT_EQ(sheet.at("B3").value, "B2");
}

TEST_F(DocumentView, RightsGateTheButtons) {
  SetRight(SectPurchStock.Edt, false);
  SetRight(SectPurchStock.Rpt, false);
  TransInView w;
  for (const char* b : {"Command1", "Command2", "Command3"})
    EXPECT_FALSE(w.findChild<QPushButton*>(b)->isEnabled()) << b;
  // Called directly, past the disabled button, the method still checks the right and returns null.
  EXPECT_FALSE(w.EditDocument());
  w.PrintDocument();
  EXPECT_TRUE(w.printed.empty());
}
