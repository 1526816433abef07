/*
 * Builds tabbed report windows and runs their report actions under one error handler.
 * OpenReportWindow finds or makes a window and calls Open, which shows it and selects a page; a
 * change of page on SST goes through SST_Click to that page's Init. Clicks on the report buttons
 * go through ReportWindow::Run, where an exception ends as a message box. ApplyRights reads the
 * buttons recorded by addButton, so it has to run after the pages and their buttons have been
 * added.
 */
#include "documents/ui/ReportWindow.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/WindowRegistry.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"
#include "platform/db/database.h"
#include "platform/ui/BusyPointer.h"

ReportTab::ReportTab(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {}

QPushButton* ReportTab::addButton(const char* name, const char* caption, std::optional<Right> right,
                                  std::function<void()> run) {
  QPushButton* b = named::button(this, name, caption);
  connect(b, &QPushButton::clicked, this, [run = std::move(run)] { ReportWindow::Run(run); });
  // Recorded for ApplyRights; an entry without a right is passed over there and keeps its state.
  buttons_.push_back({b, right});
  return b;
}

namespace {

// The spreadsheet picture of the export buttons: a green sheet with a white
// "X" and the lines of a grid.
QIcon ExcelPicture() {
  // Painted at the first call and then reused. A QPixmap needs the running application object, so
  // this cannot become a constant at namespace level.
  static const QIcon icon = [] {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(255, 255, 255));
    g.setPen(QColor(33, 115, 70));
    g.drawRect(10, 4, 20, 24);
    // Draws at y = 10, 16 and 22; 28 is already the sheet's lower edge (4 + 24).
    for (int y = 10; y < 28; y += 6) g.drawLine(10, y, 30, y);
    g.drawLine(20, 4, 20, 28);
    // The badge is painted over the finished grid, and the two white strokes come last so that
    // they lie on top of it.
    g.setBrush(QColor(33, 115, 70));
    g.drawRoundedRect(2, 8, 16, 16, 2, 2);
    g.setPen(QPen(Qt::white, 2.5));
    g.drawLine(6, 12, 14, 20);
    g.drawLine(14, 12, 6, 20);
    return QIcon(p);
  }();
  return icon;
}

}  // namespace

// Unlike addButton, this does not enter the button in buttons_, so ApplyRights leaves it alone.
QPushButton* ReportTab::addExcelButton(const char* name, std::function<void()> run) {
  QPushButton* b = named::button(this, name, "");
  b->setIcon(ExcelPicture());
  b->setIconSize(QSize(28, 28));
  b->setFixedSize(36, 36);
  b->setToolTip(QStringLiteral("Export to Excel"));
  if (run) connect(b, &QPushButton::clicked, this, [run = std::move(run)] { ReportWindow::Run(run); });
  return b;
}

ReportWindow::ReportWindow(const char* name, const QString& caption, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(caption);
  auto* v = new QVBoxLayout(this);
  SST = named::widget<QTabWidget>(this, "SST");
  SST->setTabBarAutoHide(true);  // a window of one page shows no tabs
  v->addWidget(SST, 1);
  // Connected before a page exists, so adding the first page already makes it current and runs its
  // Init. A page must be ready for Init when it is handed to addTab.
  connect(SST, &QTabWidget::currentChanged, this, [this](int) { SST_Click(0); });
}

void ReportWindow::addTab(ReportTab* page) { SST->addTab(page, page->caption()); }

// Null for an index out of range or a page that is not a ReportTab; callers test for it.
ReportTab* ReportWindow::tab(int index) const { return qobject_cast<ReportTab*>(SST->widget(index)); }
ReportTab* ReportWindow::currentTab() const { return tab(SST->currentIndex()); }

void ReportWindow::addCloseMark() {
  auto* frame = named::widget<QFrame>(this, "FrameX");
  frame->setFrameShape(QFrame::Box);
  auto* h = new QHBoxLayout(frame);
  // the tab bar's height is all the corner has: the mark takes it whole
  h->setContentsMargins(0, 0, 0, 0);
  auto* mark = named::widget<QToolButton>(frame, "lblX");
  mark->setText(QStringLiteral("X"));
  mark->setAutoRaise(true);
  h->addWidget(mark);
  connect(mark, &QToolButton::clicked, this, [this] { ui::CloseWindow(this); });
  SST->setCornerWidget(frame, Qt::TopRightCorner);
}

void ReportWindow::ApplyRights() {
  for (int i = 0; i < SST->count(); ++i)
    if (ReportTab* t = tab(i))
      for (const ReportTab::Gated& g : t->buttons())
        if (g.right) g.button->setEnabled(HasRight(*g.right));
}

void ReportWindow::SST_Click(int /*previousTab*/) {
  if (ReportTab* t = currentTab()) t->Init();
}

void ReportWindow::Open(const OpenRequest& r) {
  if (frmMD* md = frmMD::instance())
    md->ShowChild(this);
  else
    show();
  // A request without "front" counts as true.
  if (r.args.value(QStringLiteral("front"), true).toBool()) {
    QWidget* frame = parentWidget() ? parentWidget() : this;
    frame->raise();
    activateWindow();
  }
  // An index out of range, or that of the current page, is no change and gives no signal. A first
  // opening at page 0 therefore needs the explicit SST_Click below, while reopening at the page
  // already shown keeps its criteria unless "tabClick" is set.
  const bool changes = r.tab >= 0 && r.tab < SST->count() && r.tab != SST->currentIndex();
  if (changes)
    SST->setCurrentIndex(r.tab);  // its initialisation runs with the change
  else if (!opened_)
    SST_Click(0);
  opened_ = true;
  if (r.args.value(QStringLiteral("tabClick")).toBool()) SST_Click(0);
}

bool ReportWindow::Run(const std::function<void()>& action) {
  const ui::BusyPointer busy;
  try {
    // Lives inside the try block, so it has ended before the handler opens the message box.
    const db::LongAct report;
    action();
    return true;
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, QStringLiteral("Error"));
    return false;
  }
}

QWidget* OpenReportWindow(const OpenRequest& r, const std::function<ReportWindow*()>& make) {
  // A window found under the name but of another type also gives null here, and a new one is made.
  auto* w = qobject_cast<ReportWindow*>(windows::find(r.name));
  if (!w) {
    w = make();
    // Closing destroys the window, so the criteria do not carry over to the next opening.
    w->setAttribute(Qt::WA_DeleteOnClose);
  }
  w->Open(r);
  return w;
}
