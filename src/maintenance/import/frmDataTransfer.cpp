/*
 * Window that drives an import of the older version's database. Control passes through two gates:
 * an accepted administrator password enables browsing, and a chosen file that passes the probe
 * enables the start. StartTransfer then turns the ticks into options, copies the old file into a
 * Staging and hands that copy to RunImport. The run reports back through callbacks into ShowLabel,
 * ShowProgress and ShowDuplicates; the first two also serve the window's waiting events through
 * the current LongJob, so it keeps painting. busy_ spans the whole run and turns away a second
 * start.
 */
#include "maintenance/import/frmDataTransfer.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/StationSettings.h"
#include "core/Users.h"
#include "maintenance/import/ImportRun.h"
#include "maintenance/import/OldFileReader.h"
#include "maintenance/import/Staging.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LongJob.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "shell/TitleBand.h"

namespace {
// A QPointer turns null by itself when the window is destroyed, so current() never returns a
// dangling pointer.
QPointer<frmDataTransfer> g_current;

// The database password of the older version's .mdb files. libmdb reads
// Jet files without it; it is kept for the files that would need it.
const char* const kOldImportPassword = "OldImportPassword";
// Runs during static initialisation, so the default is registered before a window of this kind can
// be built.
const bool registered = [] {
  station::setDefault(kOldImportPassword, QStringLiteral("quoner"));
  return true;
}();
}  // namespace

frmDataTransfer* frmDataTransfer::current() { return g_current; }

// The newest window becomes the current one. Check1Click has to follow build(), as it touches the
// widgets made there; it is called by hand because the signals are connected only after the boxes
// got their first ticks.
frmDataTransfer::frmDataTransfer(QWidget* parent) : QWidget(parent) {
  g_current = this;
  setObjectName("frmDataTransfer");
  setWindowTitle("Data Transfer");
  build();
  Check1Click();  // "Companies" goes with a ticked "Stock"
  PGB->setValue(0);
}

void frmDataTransfer::build() {
  auto* outer = new QVBoxLayout(this);
  band_ = new TitleBand("Data Transfer Section", this);
  outer->addWidget(band_);
  auto* centre = new QHBoxLayout;
  outer->addLayout(centre, 1);
  auto* main = new QWidget(this);
  main->setMaximumWidth(760);
  centre->addStretch(1);
  centre->addWidget(main, 4);
  centre->addStretch(1);
  auto* v = new QVBoxLayout(main);

  Frame1 = new QGroupBox("Login", main);
  Frame1->setObjectName("Frame1");
  auto* login = new QHBoxLayout(Frame1);
  Label1 = named::label(Frame1, "Label1", "Enter PassWord :");
  Text1 = named::lineEdit(Frame1, "Text1");
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setAlignment(Qt::AlignCenter);
  Text1->installEventFilter(this);
  Command1 = named::button(Frame1, "Command1", "Browse Data");
  Command1->setEnabled(false);
  login->addWidget(Label1);
  login->addWidget(Text1, 1);
  login->addWidget(Command1);
  v->addWidget(Frame1);

  auto* file = new QHBoxLayout;
  Label2 = named::label(main, "Label2", "Data to Transfer:");
  Label3 = named::label(main, "Label3", QString());
  Label3->setStyleSheet("color: blue;");
  file->addWidget(Label2);
  file->addWidget(Label3, 1);
  v->addLayout(file);

  Option1 = named::radio(main, "Option1", "Transfer Basic Data", true);
  v->addWidget(Option1);
  Frame2 = new QGroupBox(main);
  Frame2->setObjectName("Frame2");
  auto* f2 = new QGridLayout(Frame2);
  Check1 = named::checkBox(Frame2, "Check1", "Stock", true);
  Check2 = named::checkBox(Frame2, "Check2", "Companies", true);
  Check3 = named::checkBox(Frame2, "Check3", "Customers", true);
  Check4 = named::checkBox(Frame2, "Check4", "Suppliers", true);
  Check5 = named::checkBox(Frame2, "Check5", "Areas", true);
  Check6 = named::checkBox(Frame2, "Check6", "Transfer in hand Quantity", true);
  Check7 = named::checkBox(Frame2, "Check7", "Transfer Cutsomer Balances", true);
  Check8 = named::checkBox(Frame2, "Check8", "Transfer Supplier Balances", true);
  f2->addWidget(Check1, 0, 0);
  f2->addWidget(Check6, 0, 1);
  f2->addWidget(Check2, 1, 0);
  f2->addWidget(Check3, 2, 0);
  f2->addWidget(Check7, 2, 1);
  f2->addWidget(Check4, 3, 0);
  f2->addWidget(Check8, 3, 1);
  f2->addWidget(Check5, 4, 0);
  Label5 = named::label(Frame2, "Label5", "Duplication ");
  // Stays hidden until a run reports duplicates through ShowDuplicates.
  MDP = named::widget<FlexGrid>(Frame2, "MDP");
  MDP->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MDP->hide();
  f2->addWidget(Label5, 5, 0, 1, 2);
  f2->addWidget(MDP, 6, 0, 1, 2);
  v->addWidget(Frame2);
  Option2 = named::radio(main, "Option2", "Transfer All Data");
  v->addWidget(Option2);
  Check9 = named::checkBox(main, "Check9", "Update Access Database Before Transfer");
  Check10 = named::checkBox(main, "Check10", "Delete Missing Itemcodes before transfer", true);
  v->addWidget(Check9);
  v->addWidget(Check10);

  PGB = named::widget<QProgressBar>(main, "PGB");
  PGB->setTextVisible(false);
  v->addWidget(PGB);
  auto* status = new QHBoxLayout;
  Label4 = named::label(main, "Label4", QString());
  Label6 = named::label(main, "Label6", QString());
  Label6->setAlignment(Qt::AlignCenter);
  status->addWidget(Label4, 3);
  status->addWidget(Label6, 1);
  v->addLayout(status);
  auto* buttons = new QHBoxLayout;
  Command2 = named::button(main, "Command2", "&Start Transfer");
  Command2->setEnabled(false);
  Command3 = named::button(main, "Command3", "E&xit");
  buttons->addStretch(1);
  buttons->addWidget(Command2);
  buttons->addWidget(Command3);
  v->addLayout(buttons);
  v->addStretch(1);

  // Connected last, when every widget the handlers touch exists. Unticking Customers or Suppliers
  // hides the matching balance box but leaves its tick as it was.
  connect(Command1, &QPushButton::clicked, this, &frmDataTransfer::BrowseData);
  connect(Command2, &QPushButton::clicked, this, &frmDataTransfer::StartTransfer);
  connect(Command3, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  connect(Option1, &QRadioButton::toggled, this, &frmDataTransfer::OptionsChanged);
  connect(Check1, &QCheckBox::toggled, this, &frmDataTransfer::Check1Click);
  connect(Check3, &QCheckBox::toggled, Check7, &QWidget::setVisible);
  connect(Check4, &QCheckBox::toggled, Check8, &QWidget::setVisible);
}

// Watches the password field only. Return and the keypad's Enter both check the password, and the
// key is consumed there; all else goes on to QWidget.
bool frmDataTransfer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1) {
    // Selecting waits for the next turn of the event loop: done at once, the mouse press that
    // brought the focus would place the cursor afterwards and drop the selection.
    if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        CheckPassword();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// A wrong password also takes back what an earlier right one had enabled. A right one enables the
// start only if a file has been connected and still exists on disk, so password and file may come
// in either order on a second check.
void frmDataTransfer::CheckPassword() {
  if (VerifyAdminPassword(Text1->text().trimmed())) {
    Command1->setEnabled(true);
    Command2->setEnabled(connected_ && QFileInfo::exists(oldFilePath_));
    return;
  }
  Command1->setEnabled(false);
  Command2->setEnabled(false);
  ui::MsgBox("Admin Password is invalid.", ui::Critical, "Invalid");
  Text1->setFocus();
}

void frmDataTransfer::BrowseData() {
  const QString chosen = ui::OpenFileName(QString(), "MS ACCESS Files (*.mdb *.accdb)", QDir::homePath());
  if (chosen.isEmpty()) return;  // cancelled: the connected file stays
  // Cleared before the probe, so a file that fails it leaves the start disabled, and a later
  // password check cannot enable it either.
  connected_ = false;
  Command2->setEnabled(false);
  oldFilePath_ = chosen;
  // 1 for a name ending in ".mdb" in small letters, 2 for anything else: "shop.mdb" gives 1,
  // "shop.accdb" gives 2. The number goes to the run in ImportOptions.
  oldFileKind_ = QFileInfo(chosen).fileName().endsWith(".mdb", Qt::CaseSensitive) ? 1 : 2;
  try {
    oldfile::Probe(oldFilePath_);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()));
    return;
  }
  connected_ = true;
  Label3->setText(QDir::toNativeSeparators(oldFilePath_));
  ui::MsgBox("Connected", ui::Information, "Connection");
  Command2->setEnabled(QFileInfo::exists(oldFilePath_));
}

// Follows Option1 alone, which is enough because the two radio buttons share a parent and exclude
// each other. Disabled boxes keep their ticks, so going back to basic data restores the earlier
// choice. Companies stays locked while Stock is ticked, the same rule as in Check1Click.
void frmDataTransfer::OptionsChanged() {
  const bool basic = Option1->isChecked();
  for (QCheckBox* c : {Check1, Check3, Check4, Check5, Check6, Check7, Check8}) c->setEnabled(basic);
  Check2->setEnabled(basic && !Check1->isChecked());
}

// Ticking Stock forces Companies on and locks it; unticking frees it but leaves it ticked. The
// test of Option1 keeps the box disabled while all data is chosen.
void frmDataTransfer::Check1Click() {
  const bool on = Check1->isChecked();
  Check6->setVisible(on);
  if (on) Check2->setChecked(true);
  Check2->setEnabled(!on && Option1->isChecked());
}

// Serves at once instead of waiting for the interval, so the new text shows before the next long
// step begins.
void frmDataTransfer::ShowLabel(const QString& text) {
  Label4->setText(text);
  serve(true);
}

void frmDataTransfer::ShowProgress(qint64 value, qint64 maximum) {
  // The upper end is at least 1 because a QProgressBar with the range 0 to 0 shows a moving busy
  // bar. An empty table (maximum 0) thus gives a bar standing at 0 of 1.
  PGB->setRange(0, int(std::max<qint64>(maximum, 1)));
  PGB->setValue(int(std::min(value, maximum)));
  // The percentage of the row before this one, as the bar advances after
  // showing it; set at most ten times a second.
  if (value <= 0 || value >= maximum || !sincePaint_.isValid() || sincePaint_.elapsed() >= 100) {
    // Whole-number division: row 50 of 200 shows 49 * 100 / 200 = 24, and the last row shows 99.
    Label6->setText(value > 0 && maximum > 0 ? QString::number((value - 1) * 100 / maximum) + "  %" : QString());
    sincePaint_.restart();
  }
  serve(false);
}

// Does nothing when no LongJob is alive, so the Show methods also work outside a run.
void frmDataTransfer::serve(bool now) {
  if (ui::LongJob* job = ui::LongJob::current()) job->serve(now);
}

// The cells are one flat list, three to a row, with the headings first: two duplicates make 9
// cells, and row ends at 2, so the grid gets 3 rows. The serial number column gets width 0.
void frmDataTransfer::ShowDuplicates(const import::Duplicates& d) {
  std::vector<QString> cells = {"S.NO", "ItemCode", "ItemName"};
  int row = 0;
  for (const import::DuplicateItem& i : d.items) cells.insert(cells.end(), {QString::number(++row), i.code, i.name});
  MDP->setFixedRows(1);
  MDP->setContents(row + 1, 3, std::move(cells));
  MDP->setColWidth(0, 0);
  MDP->setColWidth(1, 800);
  MDP->setColWidth(2, 2000);
  MDP->show();
  Label5->setText("Duplication in Stock");
}

// The busy pointer lives as long as the optional holds it; the test before emplace keeps a
// repeated call from making it anew. Enabling the start afterwards is right because a run can
// begin only when it was enabled.
void frmDataTransfer::setBusy(bool busy) {
  busy_ = busy;
  Command2->setEnabled(!busy);
  if (!busy)
    busyPointer_.reset();
  else if (!busyPointer_)
    busyPointer_.emplace();
}

void frmDataTransfer::StartTransfer() {
  if (busy_) return;
  import::ImportOptions o;
  // Ticks are passed on as they stand, those of hidden or disabled boxes too; fullRun tells the
  // run which of the two modes was chosen.
  o.fullRun = Option2->isChecked();
  o.stock = Check1->isChecked();
  o.companies = Check2->isChecked();
  o.customers = Check3->isChecked();
  o.suppliers = Check4->isChecked();
  o.areas = Check5->isChecked();
  o.inHandQty = Check6->isChecked();
  o.customerBalances = Check7->isChecked();
  o.supplierBalances = Check8->isChecked();
  o.updateFirst = Check9->isChecked();
  o.deleteMissing = Check10->isChecked();
  o.oldFileKind = oldFileKind_;
  import::ImportDisplay display;
  // The run knows the window only through these callbacks. The progress one also serves the
  // copying before the run, so the bar moves in both stages.
  display.label = [this](const QString& t) { ShowLabel(t); };
  display.progress = [this](qint64 v, qint64 m) { ShowProgress(v, m); };
  display.duplicates = [this](const import::Duplicates& d) { ShowDuplicates(d); };

  setBusy(true);
  // With the timer invalid, the first progress call of this run sets the percentage without
  // waiting for the tenth of a second.
  sincePaint_.invalidate();
  // Nothing is in progress any more: the labels and the bar go back to how
  // the window opened.
  const auto idle = [this] {
    // Shared by the failed and the refused run. A completed one does not use it, as its closing
    // message has to stay in Label4.
    setBusy(false);
    Label4->clear();
    Label6->clear();
    PGB->setValue(0);
  };
  import::Outcome outcome;
  // The staging copy and the LongJob are destroyed when this block is left, by an exception too,
  // and so before any message box below opens. The staging goes first, being declared last, so its
  // callback never outlives the job. outcome is declared outside because it is tested after both
  // are gone.
  try {
    // The window goes on painting while the file is read and the run works;
    // what the user types or clicks meanwhile is dropped.
    ui::LongJob job;
    PGB->setValue(0);
    Label6->clear();
    ShowLabel("Data Transfer in Progress .....");
    // The old file is read anew at every run: a run repairs only its copy.
    Staging old;
    old.whileWorking([this] { serve(false); });  // a repair of a large old table too
    oldfile::CopyToStaging(oldFilePath_, old, display.progress);
    outcome = import::RunImport(old, o, display);
  } catch (const std::exception& e) {
    idle();
    ui::MsgBox(QString::fromUtf8(e.what()), ui::OkOnly, "Transfer Error");
    return;
  }
  if (outcome != import::Outcome::Completed) {
    idle();  // refused before the target was touched, with its message shown
    return;
  }
  setBusy(false);
  Label4->setText("Data Transfer Completed Successfully.");
  Label6->clear();
  ui::MsgBox("Data Transfer completed successfully.", ui::Information, "Data Transfer");
}
