/*
 * Lets the user choose a folder, close the accounting period into it and see the balances that
 * were carried over. Browse stores the folder in InfoCell::ClosingFolder, and CloseTheData reads
 * it back from there and passes it to ClosePeriod. While that runs, setIdle(false) locks the
 * controls and ShowClosingStep draws the advance it reports. Each way out after that goes through
 * setIdle(true). After a completed closing the grid lists the customers' and suppliers' balances.
 */
#include "maintenance/frmClosing.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "maintenance/Closing.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FolderName.h"
#include "platform/ui/ui.h"
#include "platform/numbers.h"

namespace {
// Becomes null by itself when the window is destroyed.
QPointer<frmClosing> g_current;
}

frmClosing* frmClosing::current() { return g_current; }

frmClosing::frmClosing(QWidget* parent) : QWidget(parent) {
  g_current = this;
  setObjectName("frmClosing");
  setWindowTitle("Closing");
  auto* outer = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("SSTab1");
  outer->addWidget(tabs);
  auto* page = new QWidget;
  tabs->addTab(page, "New Closing");
  auto* v = new QVBoxLayout(page);

  auto* frame = new QGroupBox("Location of Closing Data", page);
  auto* fl = new QHBoxLayout(frame);
  Label9 = new QLabel(frame);
  Label9->setObjectName("Label9");
  Label9->setStyleSheet("color: blue;");
  Command3 = new QPushButton("Browse", frame);
  Command3->setObjectName("Command3");
  fl->addWidget(Label9, 1);
  fl->addWidget(Command3);
  v->addWidget(frame);

  Check1 = new QCheckBox("Make Stock Quantity equal to zero.", page);
  Check1->setObjectName("Check1");
  Check1->setStyleSheet("color: red;");
  v->addWidget(Check1);

  MSA = new FlexGrid(page);
  MSA->setObjectName("MSA");
  MSA->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->addWidget(MSA, 1);

  PGB = new QProgressBar(page);
  PGB->setObjectName("PGB");
  PGB->setRange(0, kClosingSteps);
  PGB->setValue(0);
  v->addWidget(PGB);
  auto* status = new QHBoxLayout;
  Label4 = new QLabel(page);
  Label4->setObjectName("Label4");
  Label2 = new QLabel(page);
  Label2->setObjectName("Label2");
  status->addWidget(Label4, 1);
  status->addWidget(Label2);
  v->addLayout(status);
  Label3 = new QLabel("Please Wait !", page);
  Label3->setObjectName("Label3");
  Label3->setAlignment(Qt::AlignCenter);
  Label3->setStyleSheet("color: grey; font-size: 24pt; font-weight: bold;");
  Label3->hide();
  v->addWidget(Label3);

  auto* buttons = new QHBoxLayout;
  Command1 = new QPushButton("Close the Data", page);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton("Exit", page);
  Command2->setObjectName("Command2");
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  v->addLayout(buttons);

  connect(Command1, &QPushButton::clicked, this, &frmClosing::CloseTheData);
  connect(Command2, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  connect(Command3, &QPushButton::clicked, this, &frmClosing::Browse);

  // A failure here is shown but doesn't keep the window from opening; the folder label then stays
  // empty.
  try {
    EnsureOpenPeriod();
    Label9->setText(ClosingFolderOrDefault());
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, "Error");
  }
}

// The percentage multiplies before dividing, since whole numbers would otherwise give 0 until the
// last step: with 8 steps, step 3 shows 300 / 8 = 37. The labels are repainted at once because
// ClosePeriod runs inside the click handler, and no event loop turns meanwhile to draw them.
void frmClosing::ShowClosingStep(int step, const QString& text) {
  PGB->setValue(step);
  Label4->setText(text);
  Label2->setText(QString::number(step * 100 / kClosingSteps) + "  %");
  Label4->repaint();
  Label2->repaint();
}

void frmClosing::Browse() {
  QString folder = ui::FolderName("Location of Closing Data", Label9->text());
  if (folder.isEmpty()) return;
  // The stored folder ends with a slash whichever way the dialog returned it. The label changes
  // only after the cell is written, so a failed save leaves the old folder on show.
  if (!folder.endsWith('/')) folder += '/';
  try {
    InfoSet(InfoCell::ClosingFolder, folder);
    Label9->setText(folder);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, "Error");
  }
}

// The busy pointer lives in busy_ from the first call with false until a call with true; repeating
// false keeps the one already there.
void frmClosing::setIdle(bool idle) {
  for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2),
                     static_cast<QWidget*>(Command3), static_cast<QWidget*>(Check1)})
    w->setEnabled(idle);
  Label3->setVisible(!idle);
  if (idle)
    busy_.reset();
  else if (!busy_)
    busy_.emplace();
}

void frmClosing::CloseTheData() {
  if (ui::MsgBox("Do you want to operate the closing?", ui::YesNo | ui::Question | ui::DefaultButton2, "Clsoing") !=
      ui::Yes)
    return;
  // Taken from the cell that Browse writes, not from the text of the label.
  const QString folder = ValText(InfoValue(InfoCell::ClosingFolder)).trimmed();
  setIdle(false);
  PGB->setRange(0, kClosingSteps);
  ClosingOutcome out;
  try {
    out = ClosePeriod(folder, Check1->isChecked(),
                      [this](int step, const QString& text) { ShowClosingStep(step, text); });
  } catch (const std::exception& e) {
    setIdle(true);
    PGB->setValue(0);
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, "Error");
    return;
  }
  // A missing folder comes back as an outcome and not as an exception, so it needs its own way out
  // that frees the controls.
  if (out.folderMissing) {
    setIdle(true);
    ui::MsgBox("Closing Folder does not exist.", ui::Critical, "Distination");
    return;
  }
  // The balances looked at: customers, then suppliers.
  std::vector<QString> cells = {"S.NO", "Party", "ID", "Balance"};
  int row = 0;
  // The serial number runs on through both lists: 3 customers and 2 suppliers are numbered 1 to 5.
  auto add = [&](const char* party, const std::vector<CarriedBalance>& list) {
    for (const CarriedBalance& b : list)
      cells.insert(cells.end(), {QString::number(++row), party, QString::number(b.party), FixedFigure(b.balance, 2)});
  };
  add("Customer", out.customers);
  add("Supplier", out.suppliers);
  // One row more than the parties, for the heading: 5 parties make 6 rows and 24 cells, which must
  // match what add() put in.
  MSA->setContents(row + 1, 4, std::move(cells));
  MSA->setFixedRows(1);
  MSA->setColWidth(0, 0);
  setIdle(true);
  // Must come after setIdle(true), which enables this button along with the others.
  Command1->setEnabled(false);  // until the window is opened anew
  ui::MsgBox("Data Closing Completed", ui::Information, "Data Closing");
}
