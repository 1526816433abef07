/*
 * Runs the long jobs of the data menu, through their menu actions and once through RunDataMenuJob
 * directly, and checks what the user sees while they run and after. A ui::Script stands ready
 * before each job starts and keeps the messages shown. The strip is hidden again by the time the
 * call returns, so the tests watch it from within, by an event filter, the progress bar's signal
 * or the job's own body.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QProgressBar>
#include <QSqlQuery>
#include <stdexcept>

#include "StandInWindows.h"
#include "core/DataHelpers.h"
#include "platform/ui/ui.h"
#include "shell/DataMenu.h"
#include "shell/frmMD.h"
#include "support/TestDb.h"

namespace {

// Records each showing of the main window's progress strip and whether the
// busy pointer was up at that moment.
class StripWatch : public QObject {
 public:
  // The watch must end before the strip does, because its destructor takes the filter off through
  // the stored pointer. A new watch per menu item starts the count at zero again.
  explicit StripWatch(QWidget* strip) : strip_(strip) { strip->installEventFilter(this); }
  ~StripWatch() override { strip_->removeEventFilter(this); }
  int shown = 0;
  bool busyWhenShown = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      ++shown;
      // overrideCursor() gives null when no override is set, hence the test before shape().
      const QCursor* c = QApplication::overrideCursor();
      busyWhenShown = c && c->shape() == Qt::WaitCursor;
    }
    // Returning false passes the event on, so the strip still shows as usual.
    return false;
  }

 private:
  QWidget* strip_;
};

void sql(const QString& text) { db::exec(Query::trusted(text, {})); }

}  // namespace

using DataMenuTest = StandInTest<DbTest>;

TEST_F(DataMenuTest, LongJobsShowTheBusyPointerAndTheStripThenSayCompleted) {
  const QString caption = md->windowTitle();
  for (const char* item : {"mnuResetQty", "mnuDataUpdate", "mnuViewUpdate", "mnuRAddCust"}) {
    SCOPED_TRACE(item);
    QAction* a = act(item);
    ASSERT_TRUE(a && a->isEnabled());
    StripWatch watch(md->PGPic());
    ui::Script script;
    a->trigger();
    EXPECT_EQ(watch.shown, 1);
    EXPECT_TRUE(watch.busyWhenShown);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last()->kind, "msgbox");
    EXPECT_EQ(script.last()->text, "Completed");
    // everything is back once the message is up
    EXPECT_FALSE(md->PGPic()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(md->windowTitle(), caption);
  }
}

TEST_F(DataMenuTest, ResetQuantityStepsThroughTheItemsOnTheStrip) {
  sql("INSERT INTO Stock (Code, Name, OpQty, OpBonus, Qty, Bonus) VALUES "
      "('A', 'a', 5, 1, 99, 7), ('B', 'b', 3, 0, -4, 2), ('C', 'c', 0, 0, 12, 0)");
  // Each entry pairs a value with the maximum at that moment, so a maximum set too late would
  // show.
  QList<std::pair<int, int>> steps;
  QObject::connect(md->PGS(), &QProgressBar::valueChanged, md,
                   [&](int v) { steps.append({v, md->PGS()->maximum()}); });
  ui::Script script;
  act("mnuResetQty")->trigger();
  EXPECT_TRUE(script.sawText("Completed"));
  // With no bills in the database the opening figures are all that count: Qty 99 becomes 5, -4
  // becomes 3 and 12 becomes 0.
  EXPECT_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'A'"})), 5);
  EXPECT_EQ(ValNum(GetValue("Stock", "Bonus", {"Code = 'A'"})), 1);
  EXPECT_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'B'"})), 3);
  EXPECT_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'C'"})), 0);
  // one step for each item, on a strip as long as the item count
  ASSERT_GE(steps.size(), 3);
  EXPECT_TRUE(steps.contains(std::make_pair(0, 3)));
  EXPECT_TRUE(steps.contains(std::make_pair(2, 3)));
}

TEST_F(DataMenuTest, AFailingJobPutsEverythingBackAndSaysNothing) {
  const QString caption = md->windowTitle();
  ui::Script script;
  bool sawStrip = false;
  // The exception has to reach the caller, but only after the strip, pointer and title are
  // restored.
  EXPECT_THROW(RunDataMenuJob([&](const JobProgress& progress) {
                 sawStrip = md->PGPic()->isVisible();
                 progress(1, 4);
                 EXPECT_EQ(md->PGS()->maximum(), 4);
                 throw std::runtime_error("disk full");
               }),
               std::runtime_error);
  EXPECT_TRUE(sawStrip);
  EXPECT_TRUE(script.shown().empty());
  EXPECT_FALSE(md->PGPic()->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(md->windowTitle(), caption);
}
