/*
 * Runs the monthly payroll steps: generating salaries, closing a month and printing its salary
 * sheet. Two months can be in play at once: Generate and CloseMonth work on the text in Combo1,
 * while PrintReport takes the month of the current row in the list MSM. The payroll functions do
 * the work, and the window refills the list after each successful change. Open also proposes a
 * month anew, at the start and after a month is closed.
 */
#include "accounts/frmGenerate.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/Payroll.h"
#include "accounts/PayrollUi.h"
#include "accounts/StaffReports.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"
#include "core/Rights.h"
#include "platform/clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "shell/TitleBand.h"
#include "platform/ui/BusyPointer.h"

using payrollui::showError;

namespace {
QPointer<frmGenerate> g_window;
}  // namespace

frmGenerate* frmGenerate::current() { return g_window; }

frmGenerate::frmGenerate(QWidget* parent) : QWidget(parent) {
  g_window = this;
  setObjectName("frmGenerate");
  setWindowTitle("Salary Generations");
  build();
  Open();
  Command1->setEnabled(HasRight(SectEmployee.SV));
  Command4->setEnabled(HasRight(SectEmployee.SV));
  Command3->setEnabled(HasRight(SectEmployee.Rpt));
}

void frmGenerate::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  band_ = new TitleBand("Salary Generations", this);
  outer->addWidget(band_);
  auto* body = new QHBoxLayout;
  body->setContentsMargins(12, 8, 12, 8);
  outer->addLayout(body, 1);

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("Generate Salary for the Month:", this));
  Combo1 = named::widget<QComboBox>(this, "Combo1");
  // Nothing here adds items to the box; its text comes from Open or from typing.
  Combo1->setEditable(true);
  Combo1->setMinimumWidth(200);
  left->addWidget(Combo1);
  Command1 = named::button(this, "Command1", "Generate Salary");
  Command4 = named::button(this, "Command4", "Close this Month");
  Command3 = named::button(this, "Command3", "Print Salary Report");
  Command2 = named::button(this, "Command2", "Close");
  for (QPushButton* b : {Command1, Command4, Command3, Command2}) left->addWidget(b);
  left->addStretch(1);
  body->addLayout(left);

  auto* frame = new QGroupBox("Created Months", this);
  frame->setObjectName("Frame1");
  auto* fv = new QVBoxLayout(frame);
  MSM = named::widget<FlexGrid>(frame, "MSM");
  MSM->setMinimumWidth(300);
  fv->addWidget(MSM);
  body->addWidget(frame, 1);

  connect(Command1, &QPushButton::clicked, this, [this] { Generate(); });
  connect(Command4, &QPushButton::clicked, this, &frmGenerate::CloseMonth);
  connect(Command3, &QPushButton::clicked, this, &frmGenerate::PrintReport);
  connect(Command2, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
}

// The highest SNO comes first. The queried fields start at grid column 1, so Mont is column 3,
// where PrintReport reads it; changing the field order means changing that index too.
void frmGenerate::fillMonths() {
  FillGrid(Query("SELECT SNO AS sno, MonthNo, Mont, Clos FROM MonthCrt ORDER BY SNO DESC"), MSM);
  int c = 1;
  // Gives column 1 a width of 800, column 2 1000, column 3 1800 and column 4 500.
  for (int twips : {800, 1000, 1800, 500}) MSM->setColWidth(c++, twips);
  for (int r = 0; r < MSM->rows(); ++r)
    for (int col : {1, 2}) MSM->setCellAlignment(r, col, (Qt::AlignLeft | Qt::AlignVCenter).toInt());
}

// Overwrites whatever month was typed. If no month can be proposed, the error is shown and the
// list is still filled.
void frmGenerate::Open() {
  try {
    Combo1->setEditText(payroll::ProposedMonth(Clock::today()));
  } catch (const db::Error& e) {
    showError(e.message());
  }
  fillMonths();
}

// True only when the salaries were generated; a month that was not accepted and a database error
// both give false.
bool frmGenerate::Generate() {
  bool done = false;
  {
    ui::BusyPointer busy;
    try {
      done = payroll::GenerateSalary(Combo1->currentText(), Clock::today(), App().CurUID);
      if (!done) {
        showError("Enter the month as Oct-2015 please", "Salary");
        return false;
      }
    } catch (const db::Error& e) {
      showError(e.message());
      return false;
    }
    fillMonths();
  }
  ui::MsgBox("Salary Update Completed", ui::OkOnly | ui::Information, "Salary");
  return done;
}

// Closes the month in Combo1, whatever row is marked in the list. "No" is the default answer, so a
// stray Enter closes nothing.
void frmGenerate::CloseMonth() {
  if (ui::MsgBox("Are you sure to close thismonth?", ui::YesNo | ui::Question | ui::DefaultButton2, "Close Month") !=
      ui::Yes)
    return;
  try {
    // The payroll:: prefix is needed, because the bare name would find this method itself.
    payroll::CloseMonth(Combo1->currentText());
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  Open();
}

void frmGenerate::PrintReport() {
  if (MSM->rows() <= MSM->fixedRows()) return;
  // When the current row is a heading, the first data row is used, which is the month with the
  // highest SNO.
  const int row = MSM->row() >= MSM->fixedRows() ? MSM->row() : MSM->fixedRows();
  const QString month = MSM->textMatrix(row, 3).trimmed();
  ui::BusyPointer busy;
  try {
    report::Layout r = rptSalary();
    r.setCaption("Label2", "Salary Details for the Month of : " + month);
    ShowReport(std::move(r), payroll::SalarySheetQuery(month), true, false, true);
  } catch (const db::Error& e) {
    showError(e.message(), "Printer");
  } catch (const report::Error& e) {
    showError(e.message(), "Printer");
  }
}
