// The line strips of the entry windows in a 1366 x 768 main window: every
// box stands over its grid column at both edges, and stays there when a
// column is widened, the window narrowed and the grid scrolled sideways. An
// expiry month is shown whole in its column, its box and its picker.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include "core/AppState.h"
#include "core/MachineFiles.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/Startup.h"
#include "core/WindowRegistry.h"
#include "platform/clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using testsupport::press;

namespace {

constexpr QSize kMainWindow{1366, 768};
// A box may be off its column by a grid line's or a frame's pixel.
constexpr int kSlack = 2;

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

struct OverColumn {
  const char* box;
  const char* caption;  // the grid column's heading
};

struct StripWindow {
  const char* window;
  std::vector<OverColumn> boxes;
};

const StripWindow kStrips[] = {
    {"frmPurch",
     {{"txtSno", "S.No"}, {"txtCode", "Code"}, {"txtName", "Item Name"}, {"txtBatch", "Batch"},
      {"txtExpDate", "ExpDate"}, {"txtRetail", "Retail"}, {"txtCdisc", "CDisc"}, {"txtTP", "TP"}, {"txtQty", "Qty"},
      {"txtBonus", "Bonus"}, {"txtStax", "S.Tax"}, {"txtDisc", "Disc"}, {"txtSTP", "STP"}, {"txtNet", "Net Amount"}}},
    {"frmPReturn",
     {{"txtSno", "S.No"}, {"txtCode", "Code"}, {"txtName", "Item Name"}, {"txtBatch", "Batch"}, {"txtRetail", "Retail"},
      {"txtCdisc", "CDisc"}, {"txtTP", "TP"}, {"txtQty", "Qty"}, {"txtBonus", "Bonus"}, {"txtStax", "S.Tax"},
      {"txtDisc", "Disc"}, {"txtSTP", "STP"}, {"txtNet", "Net Amount"}}},
    {"frmPurchShort",
     {{"txtSno", "S.No"}, {"txtCode", "Code"}, {"txtName", "Item Name"}, {"txtTP", "TP"}, {"txtQty", "Qty"},
      {"txtBonus", "Bonus"}, {"txtStax", "S.Tax"}, {"txtDisc", "Disc"}, {"txtSTP", "STP"}, {"txtNet", "Net Amount"}}},
    {"frmInvR",
     {{"txtSno", "S.No"}, {"txtCode", "Code"}, {"txtName", "Item Name"}, {"txtBatch", "Batch"}, {"txtSTP", "S.Price"},
      {"txtQty", "Quantity"}, {"txtBonus", "Bonus"}, {"txtStax", "S.Tax"}, {"txtDisc", "Disc"},
      {"txtNet", "Net Amount"}}},
    {"frmInv",
     {{"txtSno", "S.No"}, {"txtCode", "Code"}, {"txtName", "Item Name"}, {"txtBatch", "Batch"}, {"txtSTP", "S.Price"},
      {"txtQty", "Quantity"}, {"txtBonus", "Bonus"}, {"txtStax", "S.Tax"}, {"txtDisc", "Disc"},
      {"txtNet", "Net Amount"}}},
};

int columnOf(const FlexGrid* g, const QString& caption) {
  for (int c = 0; c < g->cols(); ++c)
    if (g->textMatrix(0, c) == caption) return c;
  return -1;
}

// Every box of the strip that does not stand over its column, one line each.
QStringList offTheirColumns(QWidget* w, const StripWindow& s, const QString& when) {
  QStringList out;
  auto* grid = w->findChild<FlexGrid*>("MSF");
  if (!grid) return {QStringLiteral("%1: no grid MSF").arg(s.window)};
  for (const OverColumn& o : s.boxes) {
    auto* box = w->findChild<QLineEdit*>(o.box);
    const int c = columnOf(grid, o.caption);
    if (!box || c < 0) {
      out << QStringLiteral("%1 %2: no box or no column \"%3\"").arg(s.window, o.box, o.caption);
      continue;
    }
    // only what the grid shows of its columns counts
    const int colLeft = grid->viewport()->mapToGlobal(QPoint(grid->columnViewportPosition(c), 0)).x();
    const int colRight = colLeft + grid->columnWidth(c);
    const int viewLeft = grid->viewport()->mapToGlobal(QPoint(0, 0)).x();
    const int viewRight = viewLeft + grid->viewport()->width();
    if (colRight <= viewLeft || colLeft >= viewRight) continue;
    const int left = box->mapToGlobal(QPoint(0, 0)).x(), right = left + box->width();
    if (!box->isVisible() || std::abs(left - colLeft) > kSlack || std::abs(right - colRight) > kSlack)
      out << QStringLiteral("%1 %2 %3: box %4..%5%6, column \"%7\" %8..%9")
                 .arg(s.window, when, o.box)
                 .arg(left)
                 .arg(right)
                 .arg(box->isVisible() ? QString() : QStringLiteral(" (hidden)"), o.caption)
                 .arg(colLeft)
                 .arg(colRight);
  }
  return out;
}

// The room a line box leaves its text: its contents less the frame, the text
// margins and the two pixels it keeps each side.
int textRoom(const QLineEdit* e) {
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.rect = e->rect();
  opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  opt.state |= QStyle::State_Sunken;
  const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
  return r.width() - 2 * 2;
}

// The room a grid's cell leaves its text: the column less its grid line and
// the item view's margin each side.
int cellRoom(const FlexGrid* g, int c) {
  const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
  return g->columnWidth(c) - (g->showGrid() ? 1 : 0) - 2 * margin;
}

class LineStrips : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Clock::setFixed(testsupport::kFixedNow);
    for (int i = 0; i < kRightCount; ++i) SetRight(Right{i}, true);
    testsupport::prepareCounterEntry();
    // Distribution (Batch Expiry): the purchase strip with its expiry box
    startup::LoadMachineFiles();
    machinefiles::write("VSS/Softwr.mmc", {"1"});
    {
      ui::Script quiet;
      Opt().GeneralSettings();
    }
    build::User(3, "asad");
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    build::Supplier(5).name("Getz Pharma").address("Karachi").add();
    build::Item("A1").name("Amoxil").tp(100).cost(80).stp(120).opening(20).add();
    md = new frmMD();
    md->resize(kMainWindow);
    md->show();
    md->ActMenu();
    settle();
  }
  void TearDown() override {
    delete md;
    settle();
    ResetAppState();
    DbTest::TearDown();
  }
  frmMD* md = nullptr;
};

// The one step every line-strip window goes through: its boxes over their
// columns as it opens, after a column is widened, with the grid scrolled to
// its right end, and in a narrowed window.
QStringList stripFollowsItsGrid(const StripWindow& s) {
  QWidget* w = windows::open(s.window);
  settle();
  if (!w) w = windows::find(s.window);
  if (!w) return {QStringLiteral("%1 does not open").arg(s.window)};
  testsupport::grabToPng(w, QStringLiteral("strip_%1").arg(s.window));
  QStringList out = offTheirColumns(w, s, "as opened");
  auto* grid = w->findChild<FlexGrid*>("MSF");
  const int name = columnOf(grid, "Item Name");
  grid->setColumnWidth(name, grid->columnWidth(name) + 40);
  settle();
  out << offTheirColumns(w, s, "with Item Name widened");
  grid->setColumnWidth(name, grid->columnWidth(name) + 700);
  settle();
  QScrollBar* across = grid->horizontalScrollBar();
  across->setValue(across->maximum());
  settle();
  if (across->value() == 0) out << QStringLiteral("%1: the grid does not scroll sideways").arg(s.window);
  out << offTheirColumns(w, s, "scrolled to the right");
  across->setValue(0);
  grid->setColumnWidth(name, grid->columnWidth(name) - 740);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
    sub->showNormal();
    sub->resize(sub->width() - 150, sub->height());
    settle();
    out << offTheirColumns(w, s, "narrowed");
  }
  w->close();
  settle();
  return out;
}

TEST_F(LineStrips, EveryBoxStandsOverItsColumn) {
  for (const StripWindow& s : kStrips) {
    ui::Script script;
    const QStringList off = stripFollowsItsGrid(s);
    EXPECT_TRUE(off.isEmpty()) << off.join('\n').toStdString();
  }
}

// "Jun-2029" whole in the expiry column, in its box and in the picker over
// the box, which covers no other box.
TEST_F(LineStrips, AnExpiryMonthIsShownWhole) {
  ui::Script script;
  QWidget* w = windows::open("frmPurch");
  settle();
  ASSERT_NE(w, nullptr);
  const auto box = [w](const char* name) { return w->findChild<QLineEdit*>(name); };
  auto* grid = w->findChild<FlexGrid*>("MSF");
  auto* dtp = w->findChild<QDateEdit*>("DTP");
  ASSERT_TRUE(grid && dtp && box("txtExpDate"));
  box("txtCode")->setText("A1");
  press(box("txtCode"), Qt::Key_Return);
  box("txtBatch")->setText("N7");
  press(box("txtBatch"), Qt::Key_Return);
  ASSERT_TRUE(dtp->isVisible());
  dtp->setDate(QDate(2029, 6, 15));
  settle();
  testsupport::grabToPng(w, "strip_frmPurch_picker");
  const QString month = QStringLiteral("Jun-2029");
  auto* pickerText = dtp->findChild<QLineEdit*>();
  ASSERT_NE(pickerText, nullptr);
  EXPECT_EQ(pickerText->text(), month);
  EXPECT_LE(pickerText->fontMetrics().horizontalAdvance(month) + 1, textRoom(pickerText));
  const int pickerRight = dtp->mapToGlobal(QPoint(dtp->width(), 0)).x();
  EXPECT_LE(pickerRight, box("txtRetail")->mapToGlobal(QPoint(0, 0)).x() + kSlack) << "the picker covers Retail";

  press(dtp, Qt::Key_Return);
  ASSERT_EQ(box("txtExpDate")->text(), month);
  EXPECT_LE(box("txtExpDate")->fontMetrics().horizontalAdvance(month) + 1, textRoom(box("txtExpDate")));

  box("txtQty")->setText("10");
  box("txtSTP")->setText("130");
  press(box("txtSTP"), Qt::Key_Return);
  const int c = columnOf(grid, "ExpDate");
  ASSERT_EQ(grid->textMatrix(1, c), month) << script.texts().join(" | ").toStdString();
  settle();
  testsupport::grabToPng(w, "strip_frmPurch_line");
  EXPECT_LE(grid->fontMetrics().horizontalAdvance(month), cellRoom(grid, c));
}

}  // namespace
