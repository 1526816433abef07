/*
 * Exports grids to real xlsx workbooks and reads them back to check values, cell types, formats
 * and file names. The fixture swaps the desktop's file opener for one that notes each path and
 * answers as openerWorks says, so a test can play a desktop that fails. Messages to the user are
 * caught by a ui::Script that has to exist before the export runs. Two text helpers are checked on
 * their own, without the fixture.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProgressBar>

#include "documents/FlexExcel.h"
#include "platform/paths.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "support/Xlsx.h"

using testsupport::readFirstSheet;

namespace {

// Records the workbooks the export hands to the desktop instead of opening them.
class Export : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::setFileOpener([this](const QString& path) {
      opened << path;
      return openerWorks;
    });
  }
  // The opener holds a pointer to this fixture and must not outlive it.
  void TearDown() override { ui::setFileOpener({}); }

  // A grid as FillGrid leaves it: headings in row 0, hidden serial in column 0.
  static void fill(FlexGrid& g, const QStringList& headings, const QList<QStringList>& records) {
    g.setCols(int(headings.size()));
    // The extra row is for the headings, so record r lands in grid row r + 1.
    g.setRows(int(records.size()) + 1);
    for (int c = 0; c < headings.size(); ++c) g.setTextMatrix(0, c, headings[c]);
    for (int r = 0; r < records.size(); ++r)
      for (int c = 0; c < records[r].size(); ++c) g.setTextMatrix(r + 1, c, records[r][c]);
    // Zero width only hides the serial on screen; the export still writes it, as column A.
    g.setColWidth(0, 0);
  }

  QStringList opened;
  // Read at each call, so a test can flip it between two exports.
  bool openerWorks = true;
};

}  // namespace

TEST(ExportText, ParseLineAndFlexGet) {
  struct Case { QString text; int n; QString field; };
  const std::vector<Case> cases = {
      {"a\tb\tc", 1, "a"}, {"a\tb\tc", 3, "c"}, {"a\tb\tc", 4, ""},
      {"alone", 1, "alone"}, {"alone", 2, ""}, {"", 1, ""},
      {"\tx", 1, ""}, {"\tx", 2, "x"}, {"a\t", 2, ""}, {"a\t", 3, ""},
  };
  // Fields count from 1. A number past the last field gives an empty text, just as an empty field
  // does: "a" and a tab has an empty field 2 and no field 3.
  for (const Case& c : cases) EXPECT_EQ(ParseLine(c.text, "\t", c.n), c.field) << c.text.toStdString() << c.n;
  EXPECT_EQ(ParseLine("1,2", ",", 2), "2");

  FlexGrid g;
  g.setCols(3);
  g.setRows(2);
  g.setTextMatrix(1, 0, "1");
  g.setTextMatrix(1, 2, "Ali");
  // The cell never set still takes its place between two tabs, so ParseLine would find Ali as
  // field 3.
  EXPECT_EQ(FlexGet(&g, 1), "1\t\tAli");
}

TEST_F(Export, WritesHeadingsDataAndKeepsTextAsText) {
  FlexGrid g;
  g.setObjectName("MSC");
  // Each value is a trap: a leading zero that a number would lose, dashes, texts that look like
  // formulas, a lone zero, and a tab that would push later cells aside if rows were split on tabs.
  fill(g, {"S.NO", "CID", "Name", "Contact", "CNIC", "Balance", "Note"},
       {{"1", "7", "Ali Medicos", "03001234567", "35202-1234567-1", "1500", "=1+2"},
        {"2", "12", "Tab\tInside", "0", "00000-0000000-0", "-250.5", "@SUM(A1)"}});
  // Set on one cell of the first record only, yet expected below for the whole column: F1 is right
  // aligned like F2, and C3 is centred although only grid row 1 was set.
  g.item(1, 5)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  g.item(1, 2)->setTextAlignment(Qt::AlignHCenter);
  g.item(1, 1)->setTextAlignment(Qt::AlignLeft);
  QProgressBar pg;
  pg.setVisible(false);
  ui::Script script;

  FlexExcel(&g, &pg);

  EXPECT_TRUE(script.shown().empty()) << script.texts().join('|').toStdString();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].startsWith(paths::documentsDir())) << opened[0].toStdString();
  EXPECT_TRUE(opened[0].endsWith(".xlsx"));
  EXPECT_FALSE(pg.isVisible());
  // Equals two records of seven cells; the seven headings would make it 21.
  EXPECT_EQ(pg.value(), 14);

  const auto sheet = readFirstSheet(opened[0]);
  ASSERT_TRUE(sheet.ok);
  EXPECT_EQ(sheet.cells.size(), 21);  // 3 rows of 7, nothing shifted
  // row 1: the headings, bold, bordered, as text; the hidden serial is column A
  const QStringList heads = {"S.NO", "CID", "Name", "Contact", "CNIC", "Balance", "Note"};
  for (int c = 0; c < heads.size(); ++c) {
    const auto cell = sheet.at(QString(QChar('A' + c)) + "1");
    EXPECT_EQ(cell.value, heads[c]);
    EXPECT_TRUE(cell.isText && cell.bold && cell.bordered) << c;
  }
  struct Want { QString addr; QString value; bool text; };
  // A plain figure such as -250.5 becomes a number, while 03001234567 stays text to keep its zero.
  // A text starting with = or @ must come out as text and never as a formula.
  const std::vector<Want> want = {
      {"A2", "1", false},          {"B2", "7", false},
      {"C2", "Ali Medicos", true}, {"D2", "03001234567", true},
      {"E2", "35202-1234567-1", true}, {"F2", "1500", false},
      {"G2", "=1+2", true},        {"C3", "Tab\tInside", true},
      {"D3", "0", false},          {"E3", "00000-0000000-0", true},
      {"F3", "-250.5", false},     {"G3", "@SUM(A1)", true},
  };
  for (const Want& w : want) {
    const auto cell = sheet.at(w.addr);
    EXPECT_EQ(cell.value, w.value) << w.addr.toStdString();
    EXPECT_EQ(cell.isText, w.text) << w.addr.toStdString();
    EXPECT_FALSE(cell.isFormula) << w.addr.toStdString();
    EXPECT_TRUE(cell.bordered && !cell.bold) << w.addr.toStdString();
  }
  // the grid's column alignment, general where the grid sets none
  EXPECT_EQ(sheet.at("F2").align, "right");
  EXPECT_EQ(sheet.at("F1").align, "right");
  EXPECT_EQ(sheet.at("C3").align, "center");
  EXPECT_EQ(sheet.at("B2").align, "left");
  EXPECT_EQ(sheet.at("D2").align, "");
  // widths follow the longest text
  EXPECT_GT(sheet.widths.value("E"), sheet.widths.value("B"));
  // The longest text in E is a 15 character CNIC, while B holds nothing longer than its heading
  // CID.
  EXPECT_GE(sheet.widths.value("E"), 15);
}

TEST_F(Export, OneRecordAndWideGrids) {
  // Thirty columns run past Z, where the address takes two letters: index 26 is AA and index 29 is
  // AD.
  for (int cols : {1, 30}) {
    // Cleared so that the count of one below belongs to this round alone.
    opened.clear();
    FlexGrid g;
    g.setCols(cols);
    g.setRows(2);
    for (int c = 0; c < cols; ++c) {
      g.setTextMatrix(0, c, QString("H%1").arg(c));
      g.setTextMatrix(1, c, QString("v%1").arg(c));
    }
    // The progress bar is optional; null is accepted.
    FlexExcel(&g, nullptr);
    ASSERT_EQ(opened.size(), 1);
    const auto sheet = readFirstSheet(opened[0]);
    EXPECT_EQ(sheet.cells.size(), 2 * cols);
    EXPECT_EQ(sheet.at("A2").value, "v0");
    if (cols == 30) {
      EXPECT_EQ(sheet.at("AA1").value, "H26");
      EXPECT_EQ(sheet.at("AD2").value, "v29");
    }
  }
  // a second export in the same second gets a name of its own
  const QStringList files = QDir(paths::documentsDir()).entryList({"*.xlsx"});
  EXPECT_EQ(files.size(), 2);
}

TEST_F(Export, RefusalsAndFailures) {
  QProgressBar pg;
  {
    // no record: refused, nothing written
    FlexGrid g;
    // Headings alone make one row, which counts as no records.
    fill(g, {"S.NO", "Name"}, {});
    ui::Script script;
    FlexExcel(&g, &pg);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last()->text, "Zero records to export");
    EXPECT_EQ(script.last()->icon(), ui::Critical);
    EXPECT_FALSE(pg.isVisible());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QDir(paths::documentsDir()).entryList({"*.xlsx"}).isEmpty());
  }
  FlexGrid g;
  fill(g, {"S.NO", "Name"}, {{"1", "Ali"}});
  {
    // nothing can open the workbook: it is kept and the user told where
    openerWorks = false;
    ui::Script script;
    FlexExcel(&g, &pg);
    // The opener notes the path before it reports failure, so the workbook can still be found.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(QFile::exists(opened[0]));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.last()->text.contains(opened[0]));
    EXPECT_EQ(script.last()->icon(), ui::Information);  // the workbook is there: no error
    openerWorks = true;
  }
  {
    // the folder cannot be written: the library's error, its number as title
    QFile blocker(paths::sysPath() + "blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder cannot be made beneath a plain file, so the write fails whatever rights the user
    // running the test has.
    qputenv("KORVANI_DOCDIR", (blocker.fileName() + "/sub").toUtf8());
    ui::Script script;
    FlexExcel(&g, &pg);
    // Still the one path from the block before: after a failed write the opener is not called.
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last()->icon(), ui::Critical);
    EXPECT_FALSE(script.last()->title.isEmpty());
    EXPECT_FALSE(script.last()->text.isEmpty());
    EXPECT_FALSE(pg.isVisible());
  }
}

// A figure the grid holds goes in as the stored number, whatever its size
// and however the grid shows it; the sheet shows it with the grid's decimals.
TEST_F(Export, HeldFiguresGoInAsTheStoredNumbers) {
  FlexGrid g;
  g.setObjectName("MSRv");
  // Values are given row by row, headings first, and keep their types: numbers are held as
  // numbers, and the quoted 0 stays a text.
  g.setValues(4, 3,
              {QString("S.NO"), QString("Net"), QString("Rate"),           //
               1, 1234.567, 0.1 + 0.2,                                     //
               2, 12345670.0, 2.5,                                         //
               3, QString("0"), -1234567890123.25});
  // Gives column 1 two decimals on screen. Column 2 gets no such setting and shows each figure
  // with the decimals it needs.
  g.setColumnFigures(1, 2);
  EXPECT_EQ(g.rowTexts(1), (QStringList{"1", "1234.57", "0.3"}));
  EXPECT_EQ(g.rowTexts(2), (QStringList{"2", "12345670.00", "2.5"}));
  EXPECT_EQ(g.rowTexts(3), (QStringList{"3", "0", "-1234567890123.25"}));
  FlexExcel(&g, nullptr);
  ASSERT_EQ(opened.size(), 1);
  const auto sheet = readFirstSheet(opened[0]);
  struct Want {
    QString addr;
    double value;
    QString format;
  };
  // B2 expects the held 1234.567, not the 1234.57 on screen. C2 expects exactly 0.3, although 0.1
  // + 0.2 as doubles is slightly more, so that tail must be gone from the sheet. C4 has 15 digits
  // and must keep them all. In column C the format follows each cell: one decimal for 2.5, two for
  // C4.
  for (const Want& w : std::vector<Want>{{"B2", 1234.567, "0.00"},
                                         {"B3", 12345670, "0.00"},
                                         {"C2", 0.3, "0.0"},
                                         {"C3", 2.5, "0.0"},
                                         {"C4", -1234567890123.25, "0.00"}}) {
    const auto cell = sheet.at(w.addr);
    EXPECT_FALSE(cell.isText) << w.addr.toStdString();
    EXPECT_EQ(cell.value.toDouble(), w.value) << w.addr.toStdString();
    EXPECT_EQ(cell.numFmt, w.format) << w.addr.toStdString();
  }
  // a text "0" stays the plain number it was
  EXPECT_EQ(sheet.at("B4").value, "0");
  EXPECT_EQ(sheet.at("B4").numFmt, "");
}
