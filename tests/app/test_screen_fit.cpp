// Every registered window on a 1366 x 768 screen, with a 300-character name in
// every master table: each fits the main window and its buttons are on screen.
// Report previews open in front of the window that asked for them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

#include "core/AppState.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "documents/ui/frmRepStyle.h"
#include "platform/db/database.h"
#include "platform/report/Preview.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

namespace {

// The room of the main window on a 1366 x 768 screen: the desktop's panel and
// the window's own title bar take about 70 pixels of the height.
constexpr QSize kScreen{1366, 768};
constexpr QSize kMainWindow{1366, 700};

// A 300-character name of words, as a long stored name is typed.
QString longName(const QString& start) {
  QString s = start + ' ';
  while (s.size() < 300) s += QStringLiteral("Pharmaceutical Distributors and Medical Suppliers ");
  return s.left(300);
}

void settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

QString describe(const QRect& r) {
  return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The scroll area around a control inside the window, if any: what lies in
// one is reached by scrolling it.
const QAbstractScrollArea* scrolledIn(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (auto* a = qobject_cast<const QAbstractScrollArea*>(p)) return a;
  return nullptr;
}

class ScreenFit : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    ui::InstallScreenFit();
    for (int i = 0; i < kRightCount; ++i) SetRight(Right{i}, true);
    App().ServerMode = true;
    seedLongNames();
    md = new frmMD();
    md->resize(kMainWindow);
    md->show();
    md->ActMenu();
    settle();
  }
  void TearDown() override {
    frmRepStyle::setTestAnswer({});
    delete md;
    settle();
    ResetAppState();
    DbTest::TearDown();
  }

  static void seedLongNames() {
    struct Master {
      const char* table;
      const char* id;
      const char* name;
    };
    const Master masters[] = {{"Company", "ID", "Name"},       {"Supplier", "SID", "Name"},
                              {"Regn", "RID", "Name"},         {"Area", "AID", "Name"},
                              {"Salesman", "SMID", "Name"},    {"SRep", "SRID", "Name"},
                              {"Category", "CTID", "CName"},   {"GenericNames", "GID", "GName"},
                              {"ReturnType", "TypID", "TypeName"}};
    for (const Master& m : masters)
      db::exec(db::Query::trusted(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(m.table, m.id, m.name),
                                  {7, longName(QString::fromLatin1(m.table))}));
    build::Customer(7).name(longName("Customer")).add();
    build::Supplier(8).name(longName("Supplier")).add();
    build::Item("L1").name(longName("Item")).company(7).add();
    // the company header the board and the reports show
    for (int nbr : {1, 2, 3}) db::exec(db::Query("UPDATE Info SET Vallu = ? WHERE NBR = ?", {longName("Business"), nbr}));
    App().BusinessName = longName("Business");
    App().BusinessAddress1 = longName("Address");
    App().CurUserName = longName("User");
  }

  // Where the window is and how much room it has, both in screen coordinates.
  struct Place {
    QWidget* frame = nullptr;
    QRect room;
  };
  Place placeOf(QWidget* w) const {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
      return {sub, globalRect(md->mdi()->viewport())};
    return {w->window(), QRect(w->window()->mapToGlobal(QPoint(0, 0)), kScreen)};
  }

  // Everything of a window that is out of reach, one line each, on the tab
  // that is showing.
  QStringList outOfReach(const QString& name, QWidget* w, const QString& tab) const {
    QStringList out;
    const Place at = placeOf(w);
    const QRect frame = globalRect(at.frame);
    if (frame.width() > at.room.width() || frame.height() > at.room.height())
      out << QStringLiteral("%1: the window is %2 x %3, larger than its room %4 x %5")
                 .arg(name).arg(frame.width()).arg(frame.height()).arg(at.room.width()).arg(at.room.height());
    const QRect visible = frame.intersected(at.room);
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
      if (!b->isVisibleTo(w) || !b->isVisible()) continue;
      if (qobject_cast<QAbstractItemView*>(b->parentWidget())) continue;  // a grid's own corner button
      QString where = tab.isEmpty() ? QString() : QStringLiteral(" on tab \"%1\"").arg(tab);
      QRect reach = visible;
      if (const QAbstractScrollArea* area = scrolledIn(b, w)) {
        // reached by scrolling: the scroll area itself must be on screen
        const QRect port = globalRect(area->viewport());
        if (!visible.contains(port.topLeft()) || port.width() < 20 || port.height() < 20)
          out << QStringLiteral("%1: the scroll area %2%3 at %4 is out of reach")
                     .arg(name, area->objectName(), where, describe(port));
        continue;
      }
      const QRect r = globalRect(b);
      if (!reach.contains(r))
        out << QStringLiteral("%1: %2 \"%3\"%4 at %5 is outside the window's room %6")
                   .arg(name, b->objectName().isEmpty() ? QString::fromLatin1(b->metaObject()->className())
                                                        : b->objectName(),
                        b->text(), where, describe(r), describe(reach));
    }
    return out;
  }

  // The window on every tab of its tab controls.
  QStringList check(const QString& name, QWidget* w) {
    QStringList out = outOfReach(name, w, QString());
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
      const int was = tabs->currentIndex();
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i)) continue;
        tabs->setCurrentIndex(i);
        settle();
        out << outOfReach(name, w, tabs->tabText(i));
      }
      tabs->setCurrentIndex(was);
    }
    out.removeDuplicates();
    return out;
  }

  frmMD* md = nullptr;
};

TEST_F(ScreenFit, EveryWindowFitsWithLongNames) {
  const QStringList names = windows::names();
  ASSERT_FALSE(names.isEmpty());
  // a window that asks for the report size on opening is answered "Close"
  frmRepStyle::setTestAnswer([](frmRepStyle& d) { d.findChild<QPushButton*>("Command2")->click(); });
  QStringList problems;
  for (const QString& name : names) {
    ui::Script script;  // boxes a window shows on opening are answered
    QWidget* w = windows::open(name);
    settle();
    if (!w) w = windows::find(name);
    if (!w) continue;  // a window its own gate keeps closed
    problems << check(name, w);
    windows::unload(name);
    if (windows::find(name)) windows::unload(w);
    settle();
  }
  EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

// The windows that open maximised in the main window; every other one opens
// at its natural size, bounded by the main window's room.
const QStringList kMaximised = {
    "frmMain",     "frmAdmin",      "frmSetting",   "frmInfo",         "frmTransIn",      "frmTransOut",
    "frmPrinter",  "frmBC",         "frmPurchVw",   "frmPurchVwSh",    "frmPurchRetVw",   "frmCustAcc",
    "frmCashTr",   "frmBSheet",     "frmEmp",       "frmGenerate",     "frmSalaryRep",    "frmAdv",
    "frmExp",      "frmFAss",       "frmGrid",      "frmExpiry",       "frmAdvTax",       "frmModSale",
    "DSale",       "frmDSaleInv",   "frmDataTransfer", "frmStockSummary", "frmDataClear", "frmDataSetting"};

// Lists whose columns, at the widths the program gives them, are wider than
// the room their window has beside its other frames: they scroll sideways.
const QStringList kWiderLists = {
    "frmEmp/DG",         // nine columns of the staff register beside the staff form
    "frmEmpSal/DG",      // the same list beside the salary structure
    "frmInvRView/DG1",   // eighteen columns of a return's lines, 1800 px
};

// What a window shows cut at 1366 x 768, on the tab that is showing: a label,
// box or button outside the window's room or lower than its text needs, a
// grid column past the right edge of its grid.
QStringList cutShort(const QString& name, QWidget* w, const QRect& room, const QString& tab) {
  QStringList out;
  const QString where = tab.isEmpty() ? QString() : QStringLiteral(" on tab \"%1\"").arg(tab);
  const auto id = [](const QWidget* c) {
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(c)) text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(c)) text = b->text();
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(c->metaObject()->className()), c->objectName(),
                                               text.left(40));
  };
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (!c->isVisible()) continue;
    const bool box = qobject_cast<QLabel*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                     qobject_cast<QAbstractButton*>(c) || qobject_cast<QAbstractSpinBox*>(c);
    if (!box) continue;
    if (auto* l = qobject_cast<QLabel*>(c); l && l->text().isEmpty() && l->pixmap().isNull()) continue;
    // an arrow button has no text to cut
    if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->text().isEmpty()) continue;
    if (qobject_cast<QLineEdit*>(c) && qobject_cast<QAbstractSpinBox*>(c->parentWidget())) continue;
    if (qobject_cast<QLineEdit*>(c) && qobject_cast<QComboBox*>(c->parentWidget())) continue;
    // cells being typed, a grid's own corner button, what a scroll area pans
    bool inView = false;
    for (const QWidget* p = c->parentWidget(); p && p != w; p = p->parentWidget())
      if (qobject_cast<const QAbstractScrollArea*>(p)) inView = true;
    if (inView) continue;
    const QRect r = globalRect(c);
    if (!room.contains(r))
      out << QStringLiteral("%1: %2%3 at %4 is outside the room %5").arg(name, id(c), where, describe(r), describe(room));
    const int needs = c->hasHeightForWidth() ? c->heightForWidth(c->width()) : c->sizeHint().height();
    if (c->height() < needs)
      out << QStringLiteral("%1: %2%3 is %4 px high, its text needs %5").arg(name, id(c), where).arg(c->height()).arg(needs);
  }
  for (QTableView* grid : w->findChildren<QTableView*>()) {
    if (!grid->isVisible() || kWiderLists.contains(name + '/' + grid->objectName())) continue;
    const int width = grid->viewport()->width();
    for (int col = 0; col < grid->horizontalHeader()->count(); ++col) {
      if (grid->isColumnHidden(col) || grid->columnWidth(col) <= 0) continue;
      const int right = grid->horizontalHeader()->sectionPosition(col) + grid->columnWidth(col);
      if (right > width)
        out << QStringLiteral("%1: grid %2%3 column %4 \"%5\" ends at %6, its grid shows %7")
                   .arg(name, grid->objectName(), where)
                   .arg(col)
                   .arg(grid->model() ? grid->model()->headerData(col, Qt::Horizontal).toString() : QString())
                   .arg(right)
                   .arg(width);
    }
  }
  return out;
}

// Every window of the registry on a 1366 x 768 screen: maximised where it
// opens so; every label, box, button and grid column whole and in reach.
TEST_F(ScreenFit, EveryWindowShowsItsBoxesAndColumnsWhole) {
  frmRepStyle::setTestAnswer([](frmRepStyle& d) { d.findChild<QPushButton*>("Command2")->click(); });
  QStringList problems;
  for (const QString& name : windows::names()) {
    ui::Script script;
    QWidget* w = windows::open(name);
    settle();
    if (!w) w = windows::find(name);
    if (!w) continue;
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    if (kMaximised.contains(name) && !(sub && sub->isMaximized()))
      problems << QStringLiteral("%1: opens at %2 x %3, not maximised").arg(name).arg(w->width()).arg(w->height());
    const QRect room = sub ? globalRect(w).intersected(globalRect(md->mdi()->viewport())) : globalRect(w);
    QStringList cut = cutShort(name, w, room, QString());
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
      const int was = tabs->currentIndex();
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i) || i == was) continue;
        tabs->setCurrentIndex(i);
        settle();
        cut << cutShort(name, w, room, tabs->tabText(i));
      }
      tabs->setCurrentIndex(was);
      settle();
    }
    if (name == "frmCustAcc" || name == "frmSuppAcc" || name == "frmEmpSal") testsupport::grabToPng(md, "whole-" + name);
    problems << cut;
    windows::unload(name);
    if (windows::find(name)) windows::unload(w);
    settle();
  }
  problems.removeDuplicates();
  EXPECT_TRUE(problems.isEmpty()) << problems.size() << " problems\n" << problems.join('\n').toStdString();
}

TEST_F(ScreenFit, OptionsAndStockCardOnTheSmallScreen) {
  QWidget* options = windows::open("frmOptions");
  settle();
  EXPECT_EQ(check("frmOptions", options).join('\n').toStdString(), "");
  testsupport::grabToPng(md, "fit-options");
  windows::unload("frmOptions");
  settle();

  QWidget* card = windows::open("frmStockCard");
  settle();
  auto* company = card->findChild<QComboBox*>("Combo1");
  ASSERT_NE(company, nullptr);
  company->setCurrentIndex(company->findText("7", Qt::MatchStartsWith));
  settle();
  EXPECT_EQ(check("frmStockCard", card).join('\n').toStdString(), "");
  EXPECT_LE(card->parentWidget()->width(), kScreen.width());
  testsupport::grabToPng(md, "fit-stockcard");
}

}  // namespace

namespace {

// The report preview a window asks for comes in front of it with the
// keyboard focus, and closing the preview goes back to that window, not to
// the board.
TEST_F(ScreenFit, PreviewComesInFrontOfTheStockCardAndGoesBackToIt) {
  build::Item("P1").name("Panadol").company(7).add();
  QWidget* board = windows::open("frmMain");
  settle();
  QWidget* card = windows::open("frmStockCard");
  settle();
  ASSERT_NE(card, nullptr);
  card->findChild<QTabWidget*>("SST")->setCurrentIndex(1);  // "List"
  frmRepStyle::setTestAnswer([](frmRepStyle& d) { d.findChild<QPushButton*>("Command1")->click(); });
  card->findChild<QPushButton*>("Command3")->click();  // "Report"
  settle();

  QMdiArea* mdi = md->mdi();
  ASSERT_NE(mdi->activeSubWindow(), nullptr);
  auto* preview = qobject_cast<report::Preview*>(mdi->activeSubWindow()->widget());
  ASSERT_NE(preview, nullptr) << "in front: " << mdi->activeSubWindow()->widget()->objectName().toStdString();
  EXPECT_EQ(mdi->subWindowList(QMdiArea::StackingOrder).last(), mdi->activeSubWindow());
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "PageArea");  // the keys scroll the page
  testsupport::grabToPng(md, "preview-over-stockcard");

  preview->findChild<QPushButton*>("cmdClose")->click();
  settle();
  ASSERT_NE(mdi->activeSubWindow(), nullptr);
  EXPECT_EQ(mdi->activeSubWindow()->widget(), card);
  EXPECT_TRUE(card->isAncestorOf(QApplication::focusWidget()));
  (void)board;
}

}  // namespace
