/*
 * Takes a stock snapshot while the window is being built, then recomputes the figures or shows
 * them on demand. The two long jobs, StockQTyCopy and ResetAllQuantities, report progress to a
 * MainStrip, which shows it in the main window for as long as the object lives. The report and the
 * grid both get their SQL from StockSummarySql: the radio buttons set its first argument, the kind
 * of output its second.
 */
#include "maintenance/frmStockSummary.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/DataHelpers.h"
#include "core/DatabaseUpdate.h"
#include "core/ListWindow.h"
#include "core/ReportDisplay.h"
#include "maintenance/StockSummary.h"
#include "maintenance/rptStockSummary.h"
#include "platform/clock.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"
#include "platform/ui/BusyPointer.h"

namespace {
QPointer<frmStockSummary> g_current;

// The main window's progress strip and the busy pointer while a job runs.
class MainStrip {
 public:
  MainStrip() {
    if (md_) {
      md_->PGS()->setValue(0);
      md_->PGPic()->show();
    }
  }
  // Runs on an exception too, and before the enclosing catch block is entered, so the strip is
  // already hidden when showError opens its box.
  ~MainStrip() {
    if (md_) {
      md_->PGPic()->hide();
      md_->PGS()->setValue(0);
    }
  }
  MainStrip(const MainStrip&) = delete;
  MainStrip& operator=(const MainStrip&) = delete;
  void operator()(int i, int n) const {
    if (!md_) return;
    // The range goes first: QProgressBar ignores a value outside its range, so one set against the
    // old range could be lost.
    md_->PGS()->setRange(0, n);
    md_->PGS()->setValue(i);
  }

 private:
  ui::BusyPointer busy_;
  // Null when there is no main window; the job then runs without a progress display.
  frmMD* md_ = frmMD::instance();
};

void showError(const std::exception& e) { ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, "Error"); }
}  // namespace

frmStockSummary* frmStockSummary::current() { return g_current; }

frmStockSummary::frmStockSummary(QWidget* parent) : QWidget(parent) {
  g_current = this;
  setObjectName("frmStockSummary");
  setWindowTitle("Stock Summary");
  auto* v = new QVBoxLayout(this);
  auto* options = new QGroupBox(this);
  auto* ol = new QHBoxLayout(options);
  Option1 = new QRadioButton("Over All Report", options);
  Option1->setObjectName("Option1");
  Option1->setChecked(true);
  Option2 = new QRadioButton("Quantity Difference", options);
  Option2->setObjectName("Option2");
  ol->addWidget(Option1);
  ol->addWidget(Option2);
  v->addWidget(options);
  auto* buttons = new QHBoxLayout;
  Command4 = new QPushButton("Refresh Entries", this);
  Command1 = new QPushButton("Report", this);
  Command2 = new QPushButton("Show in Grid", this);
  Command3 = new QPushButton("Close", this);
  const std::pair<QPushButton*, const char*> named[] = {
      {Command4, "Command4"}, {Command1, "Command1"}, {Command2, "Command2"}, {Command3, "Command3"}};
  for (const auto& [b, name] : named) {
    b->setObjectName(name);
    buttons->addWidget(b);
  }
  v->addLayout(buttons);
  v->addStretch(1);
  connect(Command4, &QPushButton::clicked, this, &frmStockSummary::RefreshEntries);
  connect(Command1, &QPushButton::clicked, this, &frmStockSummary::Report);
  connect(Command2, &QPushButton::clicked, this, &frmStockSummary::ShowInGrid);
  connect(Command3, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });

  // A failed snapshot is reported but does not stop the window from being built.
  try {
    MainStrip strip;
    // Passed by reference because MainStrip cannot be copied; the strip outlives the call.
    StockQTyCopy(std::cref(strip));
  } catch (const std::exception& e) {
    showError(e);
  }
}

void frmStockSummary::RefreshEntries() {
  try {
    MainStrip strip;
    RefreshStockSummary(Clock::today());
    // then every item's and batch's quantity from the documents
    ResetAllQuantities(std::cref(strip));
  } catch (const std::exception& e) {
    showError(e);
  }
}

void frmStockSummary::Report() {
  ui::BusyPointer busy;
  try {
    report::Layout r = rptStockSummary();
    r.setCaption("Label25", "Present Stock : " + SumQry({"SELECT Cost * Qty FROM Stock"}));
    ShowReport(std::move(r), StockSummarySql(Option2->isChecked(), true), true, false, true);
  } catch (const std::exception& e) {
    // busy stands outside the try block and is still alive here, unlike a MainStrip, so it is
    // ended by hand.
    busy.end();
    showError(e);
  }
}

void frmStockSummary::ShowInGrid() { listwindow::Show(StockSummarySql(Option2->isChecked(), false)); }
