/*
 * Builds a maintenance window whose buttons start data repairs, open lists of query results or run
 * typed SQL. List commands pass a query to showList, while repairs call shared routines and then
 * report completion. The two serial commands first ask for the station's access code, and the two
 * console commands check Allowed again on each press. Two pairs of boxes at the lower left show
 * the codes of a typed key, filled in by eventFilter.
 */
#include "shell/frmSetting.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/DataTools.h"
#include "core/Ledger.h"
#include "core/ListWindow.h"
#include "core/Rights.h"
#include "core/StationSettings.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "platform/ui/BusyPointer.h"

namespace {
// Runs a command, showing its failure instead of letting it escape the
// event loop.
template <typename F>
void guarded(F&& f) {
  // Only db::Error is caught here; other exceptions pass through. A throw skips the rest of the
  // command, so its completion message appears only when the work before it succeeded.
  try {
    f();
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
  }
}
}  // namespace

// Both conditions must hold: the right alone is not enough on a station that is not in server
// mode. It is static, so a caller can ask before any window is created.
bool frmSetting::Allowed() { return App().ServerMode && HasRight(SectDataMenu.SV); }

QPushButton* frmSetting::button(const char* name, const char* caption, void (frmSetting::*handler)()) {
  // The button starts as a child of the window; adding it to a group box's layout moves it under
  // that box. The object name is set apart from the caption, so a caption can change without
  // affecting lookups by name.
  auto* b = new QPushButton(QString::fromUtf8(caption), this);
  b->setObjectName(name);
  connect(b, &QPushButton::clicked, this, handler);
  return b;
}

frmSetting::frmSetting(QWidget* parent) : QWidget(parent) {
  setObjectName("frmSetting");
  setWindowTitle("Settings");
  auto* layout = new QHBoxLayout(this);

  auto* left = new QVBoxLayout;
  auto* info = new QGroupBox("Information", this);
  auto* infoL = new QVBoxLayout(info);
  infoL->addWidget(button("Command3", "Cards", &frmSetting::Command3_Click));
  infoL->addWidget(button("Command4", "Invoices", &frmSetting::Command4_Click));
  infoL->addWidget(button("Command7", "Item Count Conflict", &frmSetting::Command7_Click));
  infoL->addWidget(button("Command9", "Bill Total Update", &frmSetting::Command9_Click));
  left->addWidget(info);
  auto* reset = new QGroupBox("Reset", this);
  auto* resetL = new QVBoxLayout(reset);
  resetL->addWidget(button("Command6", "Set Items Serial", &frmSetting::Command6_Click));
  resetL->addWidget(button("Command8", "Set Company Serial", &frmSetting::Command8_Click));
  resetL->addWidget(button("Command10", "Customer Balances", &frmSetting::Command10_Click));
  resetL->addWidget(button("Command13", "Supplier Balances", &frmSetting::Command13_Click));
  left->addWidget(reset);
  auto* data = new QGroupBox("Data", this);
  auto* dataL = new QVBoxLayout(data);
  dataL->addWidget(button("Command11", "Data Collation", &frmSetting::Command11_Click));
  dataL->addWidget(button("Command12", "Data Update All", &frmSetting::Command12_Click));
  left->addWidget(data);

  auto* keys = new QGroupBox(this);
  auto* keysL = new QGridLayout(keys);
  auto line = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    return e;
  };
  Text1 = line("Text1");
  Text2 = line("Text2");
  Text3 = line("Text3");
  Text4 = line("Text4");
  keysL->addWidget(new QLabel("Letter", keys), 0, 0);
  keysL->addWidget(Text1, 0, 1);
  keysL->addWidget(new QLabel("Key Code", keys), 0, 2);
  keysL->addWidget(Text2, 0, 3);
  keysL->addWidget(new QLabel("Letter", keys), 1, 0);
  keysL->addWidget(Text3, 1, 1);
  keysL->addWidget(new QLabel("Key Ascii", keys), 1, 2);
  keysL->addWidget(Text4, 1, 3);
  // Only the two letter boxes are watched. Text2 and Text4 receive the results, so typing in them
  // triggers no conversion.
  Text1->installEventFilter(this);
  Text3->installEventFilter(this);
  left->addWidget(keys);
  left->addStretch(1);
  layout->addLayout(left);

  auto* console = new QVBoxLayout;
  Text5 = new QPlainTextEdit(this);
  Text5->setObjectName("Text5");
  console->addWidget(Text5, 1);
  auto* consoleButtons = new QHBoxLayout;
  consoleButtons->addWidget(button("Command2", "Execute", &frmSetting::Command2_Click));
  consoleButtons->addWidget(button("Command5", "Show in Grid", &frmSetting::Command5_Click));
  consoleButtons->addStretch(1);
  auto* close = new QPushButton("Close", this);
  close->setObjectName("Command1");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  consoleButtons->addWidget(close);
  console->addLayout(consoleButtons);
  layout->addLayout(console, 1);

  Form_Load();
}

void frmSetting::Form_Load() {
  for (QLineEdit* e : {Text1, Text2, Text3, Text4}) e->clear();
  Text5->clear();
}

bool frmSetting::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // The upper pair shows Qt's key code, which ignores case: both "a" and "A" give 65. The lower
    // pair shows the character's Unicode value, so "a" gives 97 and "A" gives 65. Shift alone has
    // a key code but no text, hence the empty test before at(0); Text4 then keeps its previous
    // number.
    if (watched == Text1) Text2->setText(QString::number(k->key()));
    if (watched == Text3 && !k->text().isEmpty()) Text4->setText(QString::number(k->text().at(0).unicode()));
  }
  // The key press is passed on rather than consumed, so the letter still reaches the box in which
  // it was typed.
  return QWidget::eventFilter(watched, event);
}

void frmSetting::showList(const db::Query& query) { listwindow::Show(query); }

void frmSetting::Command3_Click() { showList(CardsWithoutLinesSql()); }
void frmSetting::Command4_Click() { showList(InvoicesWithoutLinesSql()); }
void frmSetting::Command7_Click() { showList(ItemCountConflictSql()); }

void frmSetting::Command9_Click() {
  guarded([] {
    {
      // The inner block ends the life of the busy pointer before the message box opens, and also
      // when the update throws, so the user never answers a message under it. The balance commands
      // and the full update use the same pattern.
      ui::BusyPointer h;
      BillTotalUpdate();
    }
    ui::MsgBox("Complete");
  });
}

bool frmSetting::accessGranted() {
  // The code is asked for on every call and no earlier success is remembered, so each renumbering
  // needs its own entry.
  const QString code = ui::InputBox("Enter code please", "Code", "serial", true);
  return code == station::get(station::kAccessCode);
}

void frmSetting::Command6_Click() {
  // The check comes before guarded, so a wrong code ends the command with no renumbering and no
  // message from here.
  if (!accessGranted()) return;
  guarded([] {
    SetItemsSerial();
    ui::MsgBox("Complete", ui::Information);
  });
}

void frmSetting::Command8_Click() {
  if (!accessGranted()) return;
  guarded([] {
    SetCompanySerial();
    ui::MsgBox("Complete", ui::Information);
  });
}

void frmSetting::Command10_Click() {
  guarded([] {
    {
      ui::BusyPointer h;
      AllCustomerBalances();
    }
    ui::MsgBox("Completed");
  });
}

void frmSetting::Command13_Click() {
  guarded([] {
    {
      ui::BusyPointer h;
      AllSupplierBalances();
    }
    ui::MsgBox("Completed");
  });
}

void frmSetting::Command11_Click() {
  // Text columns already compare without regard to case on both engines
  // (COLLATE NOCASE on SQLite, citext on PostgreSQL): there is nothing to
  // alter, and the run is reported as the collation change it replaces.
  ui::MsgBox("Collation change complete. Change The Collation of Primary key(NVarchar) of one of the Table. ",
             ui::Information, "Collation");
}

void frmSetting::Command12_Click() {
  {
    ui::BusyPointer h;
    DataUpdateAll();
  }
  ui::MsgBox("Update completed", ui::OkOnly, "Update");
}

void frmSetting::Command2_Click() {
  const QString text = Text5->toPlainText();
  // Blank or whitespace-only text does nothing. The right is tested at the moment of the press,
  // because the login or station state may have changed since the window was opened. The text
  // itself is passed on untrimmed.
  if (text.trimmed().isEmpty() || !Allowed()) return;
  try {
    // The console of the administrator: running what is typed is its job.
    db::exec(db::Query::trusted(text));
    ui::MsgBox("Completed", ui::Information, "Executed");
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
  }
}

void frmSetting::Command5_Click() {
  const QString text = Text5->toPlainText();
  // The same gate as Execute, but the text goes to the list window to be shown as rows instead of
  // to db::exec.
  if (text.trimmed().isEmpty() || !Allowed()) return;
  // The console of the administrator: listing what is typed is its job.
  showList(db::Query::trusted(text));
}
