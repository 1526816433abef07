/*
 * These tests drive the label form from its input boxes to finished barcodes and read the result
 * back. A typical test opens a frmBC, fills its slots, calls Command3_Click, then checks the label
 * rows stored in General for this computer, the messages held by a ui::Script, or the document
 * behind ShownReport. Barcodes are judged from pixels: decodeCode39 follows one row of a form or
 * page image, while readback::barcodes reads rendered pages and rasterised PDFs. Stored settings
 * are read when the form opens, so a test writes them first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <iostream>
#include <map>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Rights.h"
#include "platform/report/Barcode.h"
#include "platform/report/Preview.h"
#include "platform/report/Printers.h"
#include "platform/report/Render.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "printing/Labels.h"
#include "printing/frmBC.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/ReadBack.h"
#include "support/TestDb.h"

namespace {

// Object names of the code box and the copies box of each slot, in that order. The numbers do not
// run in sequence: the second slot is Text5 with Text4, and Text3 is the business name, so tests
// go by slot index rather than by box number.
const char* kSlots[3][2] = {{"Text1", "Text2"}, {"Text5", "Text4"}, {"Text7", "Text6"}};

// Reads a Code 39 symbol from a row of pixels: bars and spaces, each narrow
// or wide, nine to a character with a narrow gap between characters.
QString decodeCode39(const QImage& img, int y, int x0, int x1) {
  // Each key lists five bars and four spaces in turn, with 1 for a wide one: the asterisk is a
  // narrow bar, a wide space, two narrow, a wide bar, and so on. Only the characters these tests
  // decode are here, so a code with others comes back with question marks.
  static const std::map<QString, QChar> table = {
      {"010010100", '*'}, {"100001001", 'A'}, {"001001001", 'B'}, {"100100001", '1'}, {"001100001", '2'},
      {"101001000", '3'}, {"000110001", '4'}, {"100110000", '5'}, {"001110000", '6'}, {"000100101", '7'}};
  std::vector<int> runs;
  bool dark = false;
  int len = 0;
  for (int x = x0; x < x1; ++x) {
    const bool d = qGray(img.pixel(x, y)) < 128;
    // A run is opened by the first dark pixel, so the list begins with a bar and even positions
    // are bars from then on. The patterns would be shifted by one if the left margin were counted
    // as a run.
    if (runs.empty() && len == 0 && !d) continue;  // leading white
    if (d == dark || len == 0) {
      dark = d;
      ++len;
    } else {
      runs.push_back(len);
      dark = d;
      len = 1;
    }
  }
  if (dark) runs.push_back(len);  // a trailing white run is the margin
  if (runs.empty()) return QString();
  const auto [mn, mx] = std::minmax_element(runs.begin(), runs.end());
  // Wide and narrow are told apart by the midpoint between the shortest and longest run, so no bar
  // width need be known beforehand. With narrow runs of 3 pixels and wide ones of 8 the split is
  // 5.5.
  const double split = (*mn + *mx) / 2.0;
  QString out;
  // Steps of ten skip the gap after each nine-run character. The six characters of "*AB12*" make 6
  // x 9 + 5 = 59 runs; the last starts at 50 and ends exactly at 59. An incomplete character at
  // the end is dropped.
  for (size_t i = 0; i + 9 <= runs.size(); i += 10) {
    QString pattern;
    for (size_t k = i; k < i + 9; ++k) pattern += runs[k] > split ? '1' : '0';
    const auto it = table.find(pattern);
    out += it == table.end() ? QChar('?') : it->second;
  }
  return out;
}

// Base of the label tests: it puts four items in a test database, opens the form and reads back
// the rows a run has written. The helpers find controls by object name, so renaming a control in
// the form breaks the tests at run time, not at compile time.
class LabelTest : public DbTest {
 protected:
  // The base set-up must come first, because the items are added to its database. The codes are
  // picked for their edges: a lower-case one, one with an underscore, which Code 39 cannot encode,
  // and one with a percent sign, which Code 39 has but which is also an SQL LIKE wildcard.
  void SetUp() override {
    DbTest::SetUp();
    App().LocalPCName = "PC-LABELS";
    App().BusinessName = "Al-Noor Pharmacy";
    build::Item("AB12").name("Amoxil 250").stp(150).cost(90).opening(40).add();
    build::Item("ab7").name("Brufen 400").stp(12.5).add();
    build::Item("A_B").name("Odd code").stp(5).add();
    build::Item("P%1").name("Percent item").stp(7).add();
  }

  // The form is really shown, since isVisible on a child is true only while its parents are
  // visible too. The caller owns the form and it closes with the unique_ptr.
  std::unique_ptr<frmBC> open() {
    auto w = std::make_unique<frmBC>();
    w->resize(1200, 700);
    w->show();
    return w;
  }
  template <class T>
  static T* ctl(QWidget* w, const char* name) {
    // A missing control is reported by name with EXPECT, as the ASSERT macros cannot be used in a
    // function that returns a value. The null pointer is still returned, so the caller's next
    // access stops the test program.
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static void fill(frmBC* w, int slot, const QString& code, const QString& copies) {
    ctl<QLineEdit>(w, kSlots[slot][0])->setText(code);
    ctl<QLineEdit>(w, kSlots[slot][1])->setText(copies);
  }
  // This computer's label rows, cells joined by '|', empty cells as "".
  static QStringList rows(const char* columns) {
    QStringList out;
    // The column list goes straight into the SQL text and so must be a literal from a test; the
    // computer name is bound as a parameter. Ordering by SNO makes the list follow the printed
    // order.
    QSqlQuery r = db::exec(db::Query::trusted(QString("SELECT %1 FROM General WHERE CompN = ? ORDER BY SNO").arg(columns),
                                              {App().LocalPCName}));
    while (r.next()) {
      QStringList cells;
      for (int i = 0; i < r.record().count(); ++i) cells << r.value(i).toString();
      out << cells.join('|');
    }
    return out;
  }
};

}  // namespace

TEST_F(LabelTest, RunsWriteOneRowPerPrintedLine) {
  InfoSet(InfoCell::LabelShowCode, "1");
  InfoSet(InfoCell::LabelShowPrice, "1");
  InfoSet(InfoCell::LabelCaptionField, "1");
  auto w = open();
  ui::Script s;
  // Full page large fonts: slot 1 x 4, slot 2 x 2.
  fill(w.get(), 0, "AB12", "4");
  // The code is typed with blanks around it: the row must hold it trimmed, upper-cased between
  // asterisks in the barcode but as stored in the caption.
  fill(w.get(), 1, " ab7 ", "2");
  w->Command3_Click();
  const QString ab = "*AB12*|AB12  Rs. 150";
  EXPECT_EQ(rows("SNO, F2, A2, B2, C2, D2, E2"),
            QStringList({"1|" + ab + "|" + ab + "|" + ab, "2|" + ab + "||||",
                         "3|*AB7*|ab7  Rs. 12.5|*AB7*|ab7  Rs. 12.5||"}));
  ASSERT_NE(w->ShownReport(), nullptr);
  EXPECT_EQ(w->ShownReport()->layout().name, "rptBC");
  EXPECT_EQ(w->ShownReport()->layout().rows().rows.size(), 3u);

  // Small fonts: 30 copies are 7 lines of 4 and one of 2; the barcode as read.
  ctl<QRadioButton>(w.get(), "Option2")->click();
  fill(w.get(), 0, "ab7", "30");
  // Copies without a code add nothing, so the eight lines below come from the first slot alone: 7
  // x 4 + 2 = 30. They also show that a run replaces this computer's earlier rows, since the three
  // from the run before are gone.
  fill(w.get(), 1, "", "2");
  w->Command3_Click();
  const QStringList small = rows("SNO, Des, A2, B2, C2, D2, E2, F2, G2");
  ASSERT_EQ(small.size(), 8);
  const QString lab = "*ab7*|ab7  Rs. 12.5";
  EXPECT_EQ(small[6], "7|" + QStringList(4, lab).join('|'));
  EXPECT_EQ(small[7], "8|" + lab + "|" + lab + "||||");

  // Thermal single: one row per copy across the slots.
  ctl<QRadioButton>(w.get(), "Option3")->click();
  ctl<QRadioButton>(w.get(), "Option4")->click();
  fill(w.get(), 0, "AB12", "3");
  fill(w.get(), 1, "ab7", "2");
  w->Command3_Click();
  // SNO runs on from one slot to the next: three copies take 1 to 3 and the two of the second slot
  // take 4 and 5.
  EXPECT_EQ(rows("SNO, Typ"), QStringList({"1|*AB12*", "2|*AB12*", "3|*AB12*", "4|*ab7*", "5|*ab7*"}));
  EXPECT_EQ(w->ShownReport()->layout().name, "rptBCThermal");
  EXPECT_TRUE(s.shown().empty()) << s.texts().join('\n').toStdString();
}

// Calls LabelCaption without the form. The first flag shows the item, the second the price, and
// the third picks code over name, which has no effect when the first is off. Two spaces part item
// and price, and the price loses trailing zeros, so 150 stays "150" here while the form's own
// label reads "150.00".
TEST_F(LabelTest, CaptionFollowsTheTicks) {
  using labels::CaptionChoice;
  struct Case {
    CaptionChoice choice;
    double stp;
    const char* caption;
  };
  const Case cases[] = {
      {{true, true, true}, 150, "AB12  Rs. 150"},  {{true, true, false}, 12.5, "Amoxil 250  Rs. 12.5"},
      {{true, false, true}, 150, "AB12"},          {{true, false, false}, 150, "Amoxil 250"},
      {{false, true, true}, 150, "Rs. 150"},       {{false, false, false}, 150, " "},
  };
  for (const Case& c : cases) EXPECT_EQ(labels::LabelCaption(c.choice, "AB12", "Amoxil 250", c.stp), c.caption);
}

// A good run leaves one row as the mark to compare with. Every refused run after it pairs a good
// first slot of three copies with a bad second slot, so a row written before the second code was
// checked would show as a difference.
TEST_F(LabelTest, RefusedRunsNameTheCodeAndLeaveTheRowsAsTheyWere) {
  auto w = open();
  ui::Script s;
  fill(w.get(), 0, "AB12", "2");
  w->Command3_Click();
  const QStringList before = rows("SNO, F2, A2, B2, C2, D2, E2");
  ASSERT_EQ(before.size(), 1);

  struct Case {
    const char* printOption;
    const char* columnOption;
    const char* code;
  };
  // A_B is a stocked item whose underscore has no Code 39 pattern, while ZZ9 is no item at all.
  // The single thermal layout is tried with A_B only, because there an unknown code is skipped
  // without a message, as the end of this test checks.
  const Case cases[] = {{"Option1", nullptr, "A_B"},
                        {"Option1", nullptr, "ZZ9"},
                        {"Option2", nullptr, "ZZ9"},
                        {"Option3", "Option5", "ZZ9"},
                        {"Option3", "Option4", "A_B"}};
  for (const Case& c : cases) {
    ctl<QRadioButton>(w.get(), c.printOption)->setChecked(true);
    if (c.columnOption) ctl<QRadioButton>(w.get(), c.columnOption)->setChecked(true);
    fill(w.get(), 0, "AB12", "3");
    fill(w.get(), 1, c.code, "2");
    s.clear();
    w->Command3_Click();
    ASSERT_EQ(s.shown().size(), 1u) << c.code;
    EXPECT_TRUE(s.shown()[0].text.contains(c.code)) << s.shown()[0].text.toStdString();
    // Cases without a column option hold a null pointer, which QString turns into a null string,
    // so the comparison is simply false for them. The single thermal layout reports with a
    // critical icon and the title "Error"; the others use no icon and the program's title.
    const bool single = QString(c.columnOption) == "Option4";
    EXPECT_EQ(s.shown()[0].icon(), single ? ui::Critical : 0u);
    EXPECT_EQ(s.shown()[0].title, single ? QString("Error") : ui::appTitle());
    EXPECT_EQ(rows("SNO, F2, A2, B2, C2, D2, E2"), before) << c.code;
  }

  // copies are a quantity: twenty nines typed are refused before any row is
  // written, never read as an undefined count
  const QStringList kept = rows("SNO, F2, A2, B2, C2, D2, E2");
  fill(w.get(), 1, "ab7", "");
  // The keys are sent one by one because setText would bypass whatever filters typing. The minus
  // sign and the letter are dropped, leaving 21 digits, about 2 x 10^20, well past what a 64-bit
  // integer can hold.
  testsupport::typeKeys(ctl<QLineEdit>(w.get(), kSlots[1][1]), "-1" + QString(20, '9') + "x");
  EXPECT_EQ(ctl<QLineEdit>(w.get(), kSlots[1][1])->text(), "1" + QString(20, '9'));
  s.clear();
  w->Command3_Click();
  EXPECT_EQ(s.texts(), QStringList{"Quantity can not be more than 9,999,999."});
  EXPECT_EQ(rows("SNO, F2, A2, B2, C2, D2, E2"), kept);

  // Thermal single passes over an unknown code.
  fill(w.get(), 1, "ZZ9", "2");
  s.clear();
  // The last case of the loop left the single thermal layout chosen. The first slot's three copies
  // are printed and the unknown code adds none, hence three rows.
  w->Command3_Click();
  EXPECT_TRUE(s.shown().empty());
  EXPECT_EQ(rows("SNO, Typ").size(), 3);
}

TEST_F(LabelTest, SettingsAreStoredAtEachChangeAndAStrangeColumnValueLeavesTheDefault) {
  // Both an out-of-range text and a null are tried, each with a fresh form. The middle column
  // option is the default, and merely opening the form must not write that default over the stored
  // value.
  for (const QVariant& v : {QVariant(QString("5")), QVariant()}) {
    InfoSet(InfoCell::LabelColumns, v);
    InfoSet(InfoCell::LabelPrintMode, "3");
    auto w = open();
    EXPECT_TRUE(ctl<QRadioButton>(w.get(), "Option5")->isChecked());
    EXPECT_TRUE(ctl<QRadioButton>(w.get(), "Option3")->isChecked());
    EXPECT_TRUE(ctl<QWidget>(w.get(), "Frame6")->isVisible());
    EXPECT_EQ(InfoGet(InfoCell::LabelColumns), v.toString());
  }
  // With no stored name the form falls back to the program's business name and shows it as it is.
  // A stored name is shown in capitals instead, as the reopened form below proves.
  InfoSet(InfoCell::LabelBusinessName, QVariant());
  InfoSet(InfoCell::LabelShowBusiness, "0");
  auto w = open();
  EXPECT_EQ(ctl<QLineEdit>(w.get(), "Text3")->text(), "Al-Noor Pharmacy");
  ctl<QRadioButton>(w.get(), "Option6")->click();
  ctl<QRadioButton>(w.get(), "Option1")->click();
  ctl<QCheckBox>(w.get(), "Check1")->click();
  ctl<QRadioButton>(w.get(), "Option8")->click();
  ctl<QLineEdit>(w.get(), "Text3")->setText("  City Store ");
  // setText does not emit editingFinished, so the signal is sent by hand to have the form store
  // the name. It is stored trimmed but in the case typed; the capitals appear only when it is
  // loaded.
  emit ctl<QLineEdit>(w.get(), "Text3")->editingFinished();
  EXPECT_EQ(InfoGet(InfoCell::LabelColumns), "3");
  EXPECT_EQ(InfoGet(InfoCell::LabelPrintMode), "1");
  EXPECT_EQ(InfoGet(InfoCell::LabelShowBusiness), "1");
  EXPECT_EQ(InfoGet(InfoCell::LabelCaptionField), "0");
  EXPECT_EQ(InfoGet(InfoCell::LabelBusinessName), "City Store");
  EXPECT_FALSE(ctl<QWidget>(w.get(), "Frame6")->isVisible());
  // The first form is still open here, so what the second one shows can only come from the stored
  // settings.
  auto again = open();
  EXPECT_EQ(ctl<QLineEdit>(again.get(), "Text3")->text(), "CITY STORE");
  EXPECT_TRUE(ctl<QRadioButton>(again.get(), "Option6")->isChecked());
  EXPECT_TRUE(ctl<QRadioButton>(again.get(), "Option8")->isChecked());
}

TEST_F(LabelTest, FindLabelItemFillsTheSlotOrOffersThePickList) {
  // A second item beginning with "Amox" is needed so that the search finds more than one and opens
  // the pick list.
  build::Item("AM5").name("Amoxil 500").stp(180).cost(120).add();
  auto w = open();
  auto* code = ctl<QLineEdit>(w.get(), "Text1");
  auto* frame = ctl<QFrame>(w.get(), "Frame3");
  auto* grid = ctl<FlexGrid>(w.get(), "MSG");

  // "%" matches as typed: only the item whose name begins with it.
  code->setText("p%");
  w->FindLabelItem(0);
  EXPECT_EQ(ctl<QLabel>(w.get(), "Label4")->text(), "");
  code->setText("Percent");
  w->FindLabelItem(0);
  EXPECT_EQ(code->text(), "P%1");
  EXPECT_EQ(ctl<QLabel>(w.get(), "Label4")->text(), "Percent item");
  EXPECT_FALSE(frame->isVisible());

  // Several: the pick list, without cost unless the profit right is held.
  auto* second = ctl<QLineEdit>(w.get(), "Text5");
  second->setText("amox");
  w->FindLabelItem(1);
  ASSERT_TRUE(frame->isVisible());
  EXPECT_EQ(grid->rowTexts(0).mid(1).join(',').toLower(), "code,name,stp,qty");
  EXPECT_EQ(grid->rowTexts(1).mid(1, 2), QStringList({"AB12", "Amoxil 250"}));
  // Row 1 is AB12, so row 2 is AM5. Return closes the list and puts the choice into the slot the
  // search was started for, here the second, together with its name and caption.
  grid->setCell(2, 1);
  testsupport::press(grid, Qt::Key_Return);
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(second->text(), "AM5");
  EXPECT_EQ(ctl<QLabel>(w.get(), "Label9")->text(), "Amoxil 500");
  EXPECT_EQ(ctl<QLabel>(w.get(), "Label8")->text(), "AM5  Rs. 180.00");

  SetRight(SectProfitCost.SV, true);
  second->setText("amox");
  w->FindLabelItem(1);
  EXPECT_EQ(grid->rowTexts(0).mid(1).join(',').toLower(), "code,name,cost,stp,qty");
  // Column 0 comes before the data, which is why the headings are read from position 1. With the
  // right held, cost becomes column 3 and price and quantity move one to the right. Escape then
  // closes the list and leaves the typed text alone.
  EXPECT_EQ(grid->textMatrix(1, 3).toDouble(), 90);
  testsupport::press(grid, Qt::Key_Escape);
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(second->text(), "amox");
}

TEST_F(LabelTest, BarcodesAreCode39OfTheCodeOnThePageAndInThePreview) {
  InfoSet(InfoCell::LabelShowBusiness, "1");
  InfoSet(InfoCell::LabelShowCode, "1");
  InfoSet(InfoCell::LabelShowPrice, "1");
  InfoSet(InfoCell::LabelCaptionField, "1");
  InfoSet(InfoCell::LabelBusinessName, "Al-Noor Pharmacy");
  auto w = open();
  fill(w.get(), 0, "AB12", "4");
  fill(w.get(), 1, "ab7", "2");
  fill(w.get(), 2, "P%1", "1");
  // Pending layout and paint events are handled before the grab, because the barcode is decoded
  // from the picture and not from the label's text. That text is the bare code, while the bars
  // also carry the start and stop asterisks.
  QApplication::processEvents();
  const QImage form = testsupport::grabToPng(w.get(), "frmBC");
  auto* lbc1 = ctl<QLabel>(w.get(), "LBC1");
  EXPECT_EQ(lbc1->text(), "AB12");
  EXPECT_EQ(ctl<QLabel>(w.get(), "Label7")->text(), "AB12  Rs. 150.00");
  const QPoint at = lbc1->mapTo(w.get(), QPoint(0, lbc1->height() / 2));
  // Widget coordinates are logical pixels but the image holds device pixels, so at a ratio of 2 a
  // label at x = 100 starts at image column 200. The row sampled lies halfway down the label,
  // clear of its edges.
  const qreal dpr = form.devicePixelRatio();
  EXPECT_EQ(decodeCode39(form, int(at.y() * dpr), int(at.x() * dpr), int((at.x() + lbc1->width()) * dpr)), "*AB12*");

  ui::Script s;
  w->Command3_Click();
  ASSERT_NE(w->ShownReport(), nullptr);
  const report::Document& doc = w->ShownReport()->document();
  ASSERT_EQ(doc.pageCount(), 1);
  const QStringList text = report::pageTexts(doc);
  EXPECT_TRUE(text[0].contains("AL-NOOR PHARMACY")) << text[0].toStdString();
  const double dpi = 300;
  const QImage page = report::renderPage(doc, 0, dpi);
  testsupport::savePng(page, "rptBC");
  const report::Item* bar = nullptr;
  // The control repeats on each printed line, so the first match is kept: it belongs to the first
  // copy of AB12.
  for (const report::Item& it : doc.pages[0].items)
    if (it.control->name == "TxtBar1" && !bar) bar = &it;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->text, "*AB12*");
  // Report positions are in twips, 1440 to the inch: at 300 dpi, 720 twips become 150 pixels. The
  // conversion cuts off fractions, so the decoder gets two more pixels on the right to keep the
  // last bar whole.
  auto px = [&](int twips) { return int(twips * dpi / 1440); };
  EXPECT_EQ(decodeCode39(page, px(bar->rect.center().y()), px(bar->rect.left()), px(bar->rect.right()) + 2), "*AB12*");

  // Unticked "Print Business Name" hides every heading.
  ctl<QCheckBox>(w.get(), "Check1")->click();
  // A new run makes the page afresh, so ShownReport is asked again instead of reusing doc, which
  // refers to the earlier report.
  w->Command3_Click();
  EXPECT_FALSE(report::pageTexts(w->ShownReport()->document())[0].contains("AL-NOOR PHARMACY"));
}

namespace {

// Chooses a print design as the user does: the mode, then for the thermal
// printer the columns.
void choose(frmBC* w, const char* mode, const char* columns = nullptr) {
  // click is used rather than setChecked so that the form's click handling runs as well. Without a
  // column name the earlier column choice stays as it was.
  w->findChild<QRadioButton*>(mode)->click();
  if (columns) w->findChild<QRadioButton*>(columns)->click();
}

// Every barcode on the pages, each read by zbar where it lies: its box and a
// tenth of an inch on either side, neighbours included.
void expectEveryLabelScans(const report::Document& doc, double dpi, const QString& shot) {
  int labels = 0;
  for (int p = 0; p < doc.pageCount(); ++p) {
    const QImage page = report::renderPage(doc, p, dpi);
    if (p == 0) testsupport::savePng(page, shot);
    auto px = [&](double twips) { return int(std::lround(twips * dpi / 1440)); };
    for (const report::Item& it : doc.pages[size_t(p)].items) {
      // Barcodes are recognised by their font, which works for every design whatever its controls
      // are called. Empty ones are unused places on a partly filled line.
      if (it.control->font.family() != QLatin1String(report::kCode39Font) || it.text.isEmpty()) continue;
      ++labels;
      // The 144 twips at either side are 30 pixels at 300 dpi and 20 at 203. They take in the
      // quiet zone a scanner needs and also anything that intrudes on it; the cut to the page
      // keeps edge labels inside the image.
      const QRect area = QRect(QPoint(px(it.rect.left() - 144), px(it.rect.top() - 30)),
                               QPoint(px(it.rect.right() + 144), px(it.rect.bottom() + 30)))
                             .intersected(page.rect());
      // The stored text may be "*ab7*", but Code 39 has no lower-case letters, so the asterisks
      // come off and the rest is compared in capitals. Comparing whole lists also fails when a
      // neighbour's code is read along with it.
      const QString code = it.text.mid(1, it.text.size() - 2).toUpper();
      EXPECT_EQ(readback::barcodes(page, area), QStringList{"CODE-39:" + code})
          << shot.toStdString() << " page " << p + 1 << " " << it.control->name.toStdString() << " at "
          << it.rect.left() << "," << it.rect.top();
    }
  }
  // Without this check a page with no barcodes would pass, as the loop would have compared
  // nothing.
  EXPECT_GT(labels, 0) << shot.toStdString();
}

}  // namespace

TEST_F(LabelTest, EveryLabelOfTheFiveDesignsScansToItsCode) {
  build::Item("PANADOL500").name("Panadol 500").stp(20).add();
  InfoSet(InfoCell::LabelShowBusiness, "1");
  InfoSet(InfoCell::LabelShowCode, "1");
  InfoSet(InfoCell::LabelShowPrice, "1");
  auto w = open();
  // The copies differ so that lines end partly filled: five labels at three across make a full
  // line and one of two.
  fill(w.get(), 0, "AB12", "5");
  fill(w.get(), 1, "PANADOL500", "4");
  fill(w.get(), 2, "ab7", "3");
  struct Case {
    const char *mode, *columns, *layout;
    std::vector<double> dpis;
  };
  const Case cases[] = {{"Option1", nullptr, "rptBC", {300}},
                        {"Option2", nullptr, "rptBarcode", {300}},
                        {"Option3", "Option4", "rptBCThermal", {300, 203}},
                        {"Option3", "Option5", "rptTBC2", {300, 203}},
                        {"Option3", "Option6", "rptTBC3", {300, 203}}};
  for (const Case& c : cases) {
    choose(w.get(), c.mode, c.columns);
    ui::Script s;
    w->Command3_Click();
    EXPECT_TRUE(s.shown().empty()) << c.layout << ": " << s.texts().join('|').toStdString();
    ASSERT_NE(w->ShownReport(), nullptr);
    const report::Document& doc = w->ShownReport()->document();
    ASSERT_EQ(w->ShownReport()->layout().name, c.layout);
    for (double dpi : c.dpis) expectEveryLabelScans(doc, dpi, QStringLiteral("%1-%2dpi").arg(c.layout).arg(dpi));
  }
}

// Twenty characters and two asterisks are 22 symbols. With wide bars twice the narrow ones a
// symbol takes 12 units and its gap 1, so the barcode needs 22 x 13 - 1 = 285 units of width. The
// refusal must come before any report is made, and the same form must then print the code on wider
// labels.
TEST_F(LabelTest, ACodeTooLongForItsLabelsIsRefusedAndFitsWiderOnes) {
  build::Item("ABCDEFGHIJ0123456789").name("Long code").stp(9).add();
  auto w = open();
  fill(w.get(), 0, "ABCDEFGHIJ0123456789", "3");
  // the narrow labels of the triple thermal roll cannot hold it
  choose(w.get(), "Option3", "Option6");
  {
    ui::Script s;
    w->Command3_Click();
    EXPECT_EQ(s.texts(), QStringList{"The code ABCDEFGHIJ0123456789 is too long for the barcodes of these labels. No "
                                     "label was printed."});
    EXPECT_EQ(w->ShownReport(), nullptr);
  }
  // the large full-page labels narrow its bars and it still scans
  choose(w.get(), "Option1");
  ui::Script s;
  w->Command3_Click();
  EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  ASSERT_NE(w->ShownReport(), nullptr);
  expectEveryLabelScans(w->ShownReport()->document(), 300, "rptBC-long-code");
}

// Choosing an option again must not clear it, whether by a click call or by real mouse press and
// release events. The run inside the loop proves that the form still knows its mode afterwards.
TEST_F(LabelTest, ClickingTheChosenPrintOptionKeepsItChosen) {
  auto w = open();
  fill(w.get(), 0, "AB12", "2");
  for (const char* mode : {"Option1", "Option2", "Option3"}) {
    auto* option = ctl<QRadioButton>(w.get(), mode);
    option->click();
    option->click();
    EXPECT_TRUE(option->isChecked()) << mode;
    QTest::mouseClick(option, Qt::LeftButton);
    EXPECT_TRUE(option->isChecked()) << mode;
    ui::Script s;
    w->Command3_Click();
    EXPECT_NE(w->ShownReport(), nullptr) << mode;
  }
  auto* columns = ctl<QRadioButton>(w.get(), "Option5");
  columns->click();
  EXPECT_TRUE(columns->isChecked());
}


namespace {

// One printer for the preview's Print button to offer while it lives.
struct OnePrinter {
  // The printer source is global to the report code, so an object of this type must outlive each
  // Print call that needs it. The destructor puts an empty source back for later tests.
  OnePrinter() {
    report::setPrinterSource([] { return report::PrinterInventory{{report::PrinterDesc{"Labels"}}, "Labels"}; });
  }
  ~OnePrinter() { report::setPrinterSource({}); }
};

// The codes zbar reads from each label of a PDF rasterised at `dpi`, each
// label read where it lies: its barcode box and a tenth of an inch on
// either side, neighbours included. One entry per barcode of `doc`, in page
// order: the code printed and what was read.
std::vector<std::pair<QString, QStringList>> readLabels(const QString& pdf, const report::Document& doc, int dpi,
                                                        const QString& shot) {
  std::vector<std::pair<QString, QStringList>> out;
  const std::vector<QImage> pages = readback::pdfPages(pdf, dpi);
  EXPECT_EQ(int(pages.size()), doc.pageCount()) << pdf.toStdString();
  // The page counts are compared with EXPECT, which lets the function go on, so the loop stops at
  // the smaller count and never indexes past either list.
  for (int p = 0; p < std::min(int(pages.size()), doc.pageCount()); ++p) {
    if (p == 0 && !shot.isEmpty()) testsupport::savePng(pages[0], shot);
    auto px = [&](double twips) { return int(std::lround(twips * dpi / 1440)); };
    std::vector<QRect> areas;
    for (const report::Item& it : doc.pages[size_t(p)].items) {
      if (it.control->font.family() != QLatin1String(report::kCode39Font) || it.text.isEmpty()) continue;
      // The entry is added before the image is read, so a barcode that cannot be read stays in the
      // result with an empty list instead of vanishing and shifting the others.
      out.push_back({it.text.mid(1, it.text.size() - 2).toUpper(), {}});
      areas.push_back(QRect(QPoint(px(it.rect.left() - 144), px(it.rect.top() - 30)),
                            QPoint(px(it.rect.right() + 144), px(it.rect.bottom() + 30)))
                          .intersected(pages[size_t(p)].rect()));
    }
    const std::vector<QStringList> read = readback::barcodes(pages[size_t(p)], areas);
    // The results belong to the last entries of out, as earlier pages come before them. With 6
    // entries from page one and 4 areas on page two, out holds 10 and writing starts at 10 - 4 =
    // 6. This relies on one result per area, in the same order.
    for (size_t i = 0; i < read.size(); ++i) out[out.size() - read.size() + i].second = read[i];
  }
  return out;
}

}  // namespace

// Labels as they leave for paper: saved by the preview's Save as PDF and
// printed by its Print button into a PDF, then rasterised by poppler at a
// label printer's 203 dpi and at 300 dpi; every label scans to its code.
TEST_F(LabelTest, SavedAndPrintedLabelsScanAtLabelPrinterResolutions) {
  for (const char* code : {"AB-12", "AB 12", "8964000123456", "PANADOL500"})
    build::Item(code).name(QString("Item ") + code).stp(20).add();
  InfoSet(InfoCell::LabelShowBusiness, "1");
  InfoSet(InfoCell::LabelShowCode, "1");
  InfoSet(InfoCell::LabelShowPrice, "1");
  InfoSet(InfoCell::LabelCaptionField, "1");
  OnePrinter printer;
  QTemporaryDir dir;
  auto w = open();
  struct Design {
    const char *mode, *columns, *layout;
  };
  const Design designs[] = {{"Option1", nullptr, "rptBC"},
                            {"Option2", nullptr, "rptBarcode"},
                            {"Option3", "Option4", "rptBCThermal"},
                            {"Option3", "Option5", "rptTBC2"},
                            {"Option3", "Option6", "rptTBC3"}};
  // the short codes that fell off a 203 dpi printer's dots, a 13-digit one,
  // a lower-case one and a longer one; three to a run, two copies each
  const std::vector<QStringList> codeSets = {{"AB-12", "AB 12", "8964000123456"}, {"AB12", "ab7", "PANADOL500"}};
  int labels = 0, finestAt300 = 0;
  for (const Design& d : designs) {
    choose(w.get(), d.mode, d.columns);
    for (size_t set = 0; set < codeSets.size(); ++set) {
      for (int slot = 0; slot < 3; ++slot) fill(w.get(), slot, codeSets[set][slot], "2");
      ui::Script s;
      w->Command3_Click();
      ASSERT_TRUE(s.shown().empty()) << d.layout << ": " << s.texts().join('|').toStdString();
      report::Preview* preview = w->ShownReport();
      ASSERT_NE(preview, nullptr);
      ASSERT_EQ(preview->layout().name, d.layout);
      const QString saved = dir.filePath(QString("%1-%2-saved.pdf").arg(d.layout).arg(set));
      const QString printed = dir.filePath(QString("%1-%2-printed.pdf").arg(d.layout).arg(set));
      // Two answers are queued before either dialog opens and are used in order: the first path
      // goes to SaveAsPdf, the second to Print. Swapping the two calls below would swap the files.
      s.type(saved).type(printed);
      preview->SaveAsPdf();
      preview->Print();
      ASSERT_EQ(s.shown().size(), 2u) << s.texts().join('|').toStdString();
      EXPECT_EQ(s.shown()[1].kind, "print");
      for (const QString& pdf : {saved, printed})
        for (int dpi : {203, 300}) {
          const QString shot =
              pdf == saved && set == 0 && dpi == 203 ? QString("%1-saved-pdf-203dpi").arg(d.layout) : QString();
          const auto read = readLabels(pdf, preview->document(), dpi, shot);
          // Three slots with two copies each give six barcodes in either file.
          EXPECT_EQ(read.size(), 6u) << d.layout;
          for (const auto& [code, got] : read) {
            ++labels;
            // The one label whose bars are single dots of a 203 dpi printer
            // with wide bars of two: a 300 dpi raster of the PDF cannot hold
            // them (1.48 pixels each); a 300 dpi printer draws it in its own
            // dots, checked below.
            if (dpi == 300 && QString(d.layout) == "rptTBC3" && code.size() >= 13) {
              ++finestAt300;
              continue;
            }
            EXPECT_EQ(got.join(", ").toStdString(), "CODE-39:" + code.toStdString())
                << d.layout << " " << QFileInfo(pdf).fileName().toStdString() << " at " << dpi << " dpi";
          }
          if (!shot.isEmpty()) {
            QStringList decoded;
            for (const auto& [code, got] : read) decoded << got.join(',');
            std::cout << shot.toStdString() << ": " << decoded.join(" | ").toStdString() << "\n";
          }
        }
      // Here the document itself is drawn at 300 dpi instead of rasterising a PDF made earlier, so
      // the bars fall on whole dots of that resolution.
      if (QString(d.layout) == "rptTBC3" && set == 0) expectEveryLabelScans(preview->document(), 300, "rptTBC3-13-digits");
    }
  }
  // Five designs, two code sets, two files, two resolutions and six labels make 240. The skipped
  // ones are two copies in each of two files, 4 in all. Changing the designs, codes or copies
  // means changing these figures.
  EXPECT_EQ(labels, 5 * 2 * 2 * 2 * 6);
  EXPECT_EQ(finestAt300, 2 * 2);
}
