/*
 * Shows the rows of a query in a read-only grid and can export them to Excel or turn them into a
 * month-wise summary.
 */
#include "reports/frmGrid.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataHelpers.h"
#include "documents/FlexExcel.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "reports/MonthWiseRows.h"

frmGrid::frmGrid(QWidget* parent) : QWidget(parent) {
  setObjectName("frmGrid");
  setWindowTitle("List");
  auto* layout = new QVBoxLayout(this);
  GRD = new FlexGrid(this);
  GRD->setObjectName("GRD");
  GRD->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(GRD, 1);
  PG = new QProgressBar(this);
  PG->setObjectName("PG");
  PG->hide();
  layout->addWidget(PG);
  auto* buttons = new QHBoxLayout;
  Command2 = new QPushButton("&Transfer to Excel", this);
  Command2->setObjectName("Command2");
  Command1 = new QPushButton("E&xit", this);
  Command1->setObjectName("Command1");
  buttons->addStretch(1);
  buttons->addWidget(Command2);
  buttons->addWidget(Command1);
  layout->addLayout(buttons);
  // Exit closes the frame in the main window too, not only the list in it.
  connect(Command1, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  // The error is caught inside the slot, because an exception must not pass through Qt's event
  // loop.
  connect(Command2, &QPushButton::clicked, this, [this] {
    try {
      FlexExcel(GRD, PG);
    } catch (const std::exception& e) {
      ui::MsgBox(QString::fromStdString(e.what()), ui::Critical, "Error");
    }
  });
}

void frmGrid::ShowList(const db::Query& query) { FillGrid(query, GRD); }

// Works on what the grid holds, so ShowList() has to have filled it with the month list first. The
// caught exception becomes a message box and false, so callers need only test the result.
bool frmGrid::YearRep() {
  try {
    MonthWiseSummary(GRD);
    return true;
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, "Error");
    return false;
  }
}
