#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLineEdit>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "documents/ui/LineStripEntry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using testsupport::press;

namespace {

// A transfer in typed on a line strip, its lines waiting in TempSR: code,
// name, batch, quantity, bonus and a value column the total sums.
documents::DocumentKind stripKind() {
  documents::DocumentKind k = documents::Describe(documents::Kind::TransferIn);
  k.workTable = "TempSR";
  return k;
}

class StripTransfers : public LineStripEntry {
 public:
  explicit StripTransfers(bool newestOnTop) : LineStripEntry(config(newestOnTop)) { setUp(); }
  static LineStripConfig config(bool newestOnTop) {
    LineStripConfig c;
    static_cast<DocumentConfig&>(c) = ConfigFor(stripKind());
    c.objectName = "frmTestStrip";
    c.alreadySaved = "Record is already saved.";
    c.kind = stripKind();
    c.fields = {{"Text7", "code", "Code"},
                {"Text8", "Name", "Name", StripField::Text, true, 2500},
                {"Text9", "Batch", "Batch"},
                {"Text10", "Qty", "Qty", StripField::Whole},
                {"Text11", "Bon", "Bon", StripField::Whole},
                {"Text12", "Net", "Value", StripField::Decimal, true, 1000, ""}};
    c.newestOnTop = newestOnTop;
    c.totalColumn = "Net";
    return c;
  }

 protected:
  void buildHeader(QGridLayout* h) override {
    h->addWidget(Text1, 0, 0);
    h->addWidget(Text4, 0, 1);
    h->addWidget(Text5, 0, 2);
    h->addWidget(Label6, 0, 3);
  }
  qint64 nextDocNo() override { return NewID("TransIn", "RefNo"); }
  void Print() override {}
  void completeLine(QVariantList& v) const override { v[5] = v[3].toDouble() * 2.5; }
  void fillDocument(documents::Document& doc) override {
    doc.headerColumns = {"ORG", "Dat", "UID", "CompN"};
    doc.headerValues = {Text1->text(), DocDate, owner().uid, owner().compN};
    doc.lineColumns.removeAll("Net");
  }
};

class LineStrip : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    SetRight(SectPurchStock.SV, true);
    db::exec({"INSERT INTO USR (UID, Name) VALUES (3, 'asad')"});
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    for (const char* code : {"A1", "B2", "C3"}) {
      db::exec({"INSERT INTO Stock (SNO, Code, Name, Batch, OpQty, Qty, OpBonus, Bonus) VALUES (?, ?, ?, 'K1', 0, 0, 0, 0)",
                {NewID("Stock", "SNO"), code, QString("Tablet %1").arg(code)}});
      db::exec({"INSERT INTO BatchExpiry (SNO, Code, Batch, OpQty, Qty, Bon, OpBon) VALUES (?, ?, 'K1', 0, 0, 0, 0)",
                {NewID("BatchExpiry", "SNO"), code}});
    }
  }
  // Code, then Enter through the boxes; the name and value boxes are passed over.
  static void typeLine(LineStripEntry& w, const QString& code, int qty, int bon = 0) {
    w.field("code")->setText(code);
    press(w.field("code"), Qt::Key_Return);
    press(w.field("Batch"), Qt::Key_Return);
    w.field("Qty")->setText(QString::number(qty));
    press(w.field("Qty"), Qt::Key_Return);
    w.field("Bon")->setText(QString::number(bon));
    press(w.field("Bon"), Qt::Key_Return);
  }
  static QStringList column(FlexGrid* g, int c) {
    QStringList out;
    for (int r = 1; r < g->rows(); ++r) out << g->textMatrix(r, c);
    return out;
  }
  static QStringList workCodes() {
    QStringList out;
    QSqlQuery q = db::exec({"SELECT code FROM TempSR WHERE UID = 3 AND compN = 'PC1' ORDER BY sno"});
    while (q.next()) out << q.value(0).toString();
    return out;
  }
};

}  // namespace

TEST_F(LineStrip, LinesAreWrittenEditedAndDeletedInEitherOrder) {
  for (bool newestOnTop : {false, true}) {
    SCOPED_TRACE(newestOnTop);
    StripTransfers w(newestOnTop);
    ui::Script s;
    typeLine(w, "A1", 4);
    typeLine(w, "b2", 2, 1);
    typeLine(w, "C3", 1);
    EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
    EXPECT_EQ(workCodes(), (QStringList{"A1", "B2", "C3"}));
    EXPECT_EQ(w.field("code")->text(), "");  // the strip is empty for the next line
    auto* g = w.grid();
    const auto order = [&](QStringList l) {
      if (newestOnTop) std::reverse(l.begin(), l.end());
      return l;
    };
    EXPECT_EQ(column(g, 0), order({"1", "2", "3"}));
    EXPECT_EQ(column(g, 2), order({"Tablet A1", "Tablet B2", "Tablet C3"}));
    EXPECT_DOUBLE_EQ(w.NetTotal, (4 + 2 + 1) * 2.5);
    EXPECT_FALSE(w.IsSaved);

    // F3 on B2's row loads it into the strip; the edit replaces that line
    g->setCell(2, 0);  // the middle row either way
    press(g, Qt::Key_F3);
    EXPECT_EQ(w.EditingLine, 2);
    EXPECT_EQ(w.field("Qty")->text(), "2");
    w.field("Qty")->setText("6");
    press(w.field("Qty"), Qt::Key_Return);
    press(w.field("Bon"), Qt::Key_Return);
    EXPECT_EQ(w.EditingLine, 0);
    EXPECT_EQ(workCodes(), (QStringList{"A1", "B2", "C3"}));
    EXPECT_EQ(ValNum(GetValue("TempSR", "Qty", {"code = 'B2'"})), 6);
    EXPECT_DOUBLE_EQ(w.NetTotal, (4 + 6 + 1) * 2.5);

    // Del on A1's row, after a No and then a Yes: the others close up
    const int a1 = newestOnTop ? 3 : 1;
    g->setCell(a1, 0);
    s.answer(ui::No);
    press(g, Qt::Key_Delete);
    EXPECT_EQ(workCodes().size(), 3);
    s.answer(ui::Yes);
    press(g, Qt::Key_Delete);
    EXPECT_EQ(workCodes(), (QStringList{"B2", "C3"}));
    EXPECT_EQ(column(g, 0), order({"1", "2"}));
    EXPECT_EQ(column(g, 1), order({"B2", "C3"}));
    EXPECT_DOUBLE_EQ(w.NetTotal, 7 * 2.5);

    // a line without quantity is refused and not written
    w.field("code")->setText("A1");
    press(w.field("code"), Qt::Key_Return);
    w.field("Qty")->setText("0");
    EXPECT_FALSE(w.FinishLine());
    EXPECT_TRUE(s.sawText("Enter Quantity please"));
    EXPECT_EQ(workCodes().size(), 2);
    // an unknown item stays in the code box
    w.field("code")->setText("ZZ");
    press(w.field("code"), Qt::Key_Return);
    EXPECT_TRUE(s.sawText("Item not found."));
    press(w.field("code"), Qt::Key_F12);  // cleared for the next order
  }
}

TEST_F(LineStrip, TheSaveWritesTheLinesAndAnOpenedDocumentIsEditedUnderItsNumber) {
  StripTransfers w(true);
  ui::Script s;
  w.findChild<QLineEdit*>("Text1")->setText("From branch");
  typeLine(w, "A1", 4);
  typeLine(w, "B2", 2, 1);
  s.answer(ui::Yes);
  press(w.field("code"), Qt::Key_F5);
  ASSERT_TRUE(w.IsSaved) << s.texts().join('|').toStdString();
  EXPECT_EQ(RecCount("TransIn", {"RefNo = 1 AND ORG = 'From branch'"}), 2);
  EXPECT_EQ(ValText(GetValue("TransIn", "Code", {"RefNo = 1 AND SNO = 2"})), "B2");
  EXPECT_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'A1'"})), 4);
  EXPECT_EQ(RecCount("TempSR"), 0);
  w.Save();  // F5 is off after a save; the save itself refuses
  EXPECT_EQ(s.last()->text, "Record is already saved.");
  EXPECT_EQ(RecCount("TransIn"), 2);

  // opened again: the stored lines come back as work rows, then the edit
  // replaces them under the same number
  auto* number = w.findChild<QLineEdit*>("Text4");
  press(w.field("code"), Qt::Key_End);
  number->setText("1");
  press(number, Qt::Key_Return);
  EXPECT_TRUE(w.IsEditing);
  EXPECT_EQ(workCodes(), (QStringList{"A1", "B2"}));
  EXPECT_EQ(column(w.grid(), 3), (QStringList{"K1", "K1"}));
  w.grid()->setCell(2, 0);  // A1, at the bottom
  s.answer(ui::Yes);
  press(w.grid(), Qt::Key_F9);
  typeLine(w, "C3", 5);
  s.answer(ui::Yes);
  press(w.field("code"), Qt::Key_F5);
  ASSERT_TRUE(w.IsSaved) << s.texts().join('|').toStdString();
  EXPECT_EQ(RecCount("TransIn"), 2);
  EXPECT_EQ(RecCount("TransIn", {"RefNo = 1 AND Code = 'C3' AND Qty = 5"}), 1);
  EXPECT_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'A1'"})), 0);
}
