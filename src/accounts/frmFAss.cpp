/*
 * Keeps the register of fixed assets, with entry boxes beside the list of stored assets. ClearAll
 * prepares the boxes for a new asset under a proposed number and LoadRow fills them from a list
 * row; Save turns them into an Asset for SaveFixedAsset. proposed_ and key_ belong to what the
 * boxes hold and tell the store whether it gets a new asset or a known one. The total cost is not
 * typed but worked out from quantity and unit cost. After a successful Save or Delete the list is
 * filled again.
 */
#include "accounts/frmFAss.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "accounts/FixedAsset.h"
#include "accounts/NumberedRegister.h"
#include "core/ActsInDoubt.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/TextValues.h"
#include "core/ReportDisplay.h"
#include "core/Rights.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "shell/TitleBand.h"

using namespace fixedasset;

namespace {
// Becomes null by itself once the window is destroyed.
QPointer<frmFAss> g_open;

void refuse(const QString& text, const QString& title, QWidget* focus) {
  ui::MsgBox(text, ui::OkOnly | ui::Critical, title);
  focus->setFocus();
}
}  // namespace

frmFAss* frmFAss::current() { return g_open.data(); }

frmFAss::frmFAss(QWidget* parent) : QWidget(parent) {
  g_open = this;
  setObjectName("frmFAss");
  setWindowTitle("Fixed Assets");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  band_ = new TitleBand("Fixed Assets", this);
  outer->addWidget(band_);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(12, 8, 12, 8);
  outer->addLayout(body, 1);
  auto* form = new QGridLayout;
  Text1 = named::lineEdit(this, "Text1");
  Text1->setReadOnly(true);
  Text2 = named::lineEdit(this, "Text2");
  Text3 = named::widget<QPlainTextEdit>(this, "Text3");
  Text3->setTabChangesFocus(true);
  Text3->setMaximumHeight(80);
  Text4 = named::lineEdit(this, "Text4");
  Text5 = named::lineEdit(this, "Text5");
  Text6 = named::lineEdit(this, "Text6");
  Text6->setReadOnly(true);
  AttachNumberBox(Text4, NumberBox::Quantity);
  // Text6 is read-only but is set up as an amount too, because Save puts the total through the
  // same check as the typed figures.
  for (QLineEdit* e : {Text5, Text6}) AttachNumberBox(e, NumberBox::Amount);
  // Leaving the unit cost box brings the total up to date. Save works it out again, so a quantity
  // changed afterwards is still counted.
  Text5->installEventFilter(this);
  Command1 = named::button(this, "Command1", "&Save");
  Command2 = named::button(this, "Command2", "&Clear");
  Command3 = named::button(this, "Command3", "&Delete");
  Command5 = named::button(this, "Command5", "&Report");
  Command4 = named::button(this, "Command4", "E&xit");
  accounts::AddEntryRows(form,
                         {{"SNO.", Text1}, {"Assets Name:", Text2}, {"Details:", Text3}, {"Quantity:", Text4},
                          {"Unit Cost:", Text5}, {"Total Cost:", Text6}},
                         {Command1, Command2, Command3, Command5, Command4});
  body->addLayout(form, 2);

  AsGrd = named::widget<FlexGrid>(this, "AsGrd");
  body->addWidget(AsGrd, 3);
  EnterAsTab(this);

  connect(Command1, &QPushButton::clicked, this, &frmFAss::Save);
  connect(Command2, &QPushButton::clicked, this, [this] {
    ClearAll();
    Text2->setFocus();
  });
  connect(Command3, &QPushButton::clicked, this, &frmFAss::Delete);
  connect(Command5, &QPushButton::clicked, this, &frmFAss::Report);
  connect(Command4, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  connect(AsGrd, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { LoadRow(i.row()); });

  Command1->setEnabled(HasRight(SectFixedAssets.SV));
  Command3->setEnabled(HasRight(SectFixedAssets.Dlt));
  Command5->setEnabled(HasRight(SectFixedAssets.Rpt));
  ClearAll();
  GRD();
}

// The event is only watched and then passed on. Returning true for FocusOut would keep it from the
// box itself.
bool frmFAss::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text5 && event->type() == QEvent::FocusOut) showTotal();
  return QWidget::eventFilter(watched, event);
}

// A quantity of 4 at a unit cost of 250 gives a total of 1000.
void frmFAss::showTotal() {
  Text6->setText(PlainNumber(BoxFigure(Text5) * BoxFigure(Text4)));
}

// The number box is emptied with the others, so when no number can be proposed it stays blank and
// does not show that of the previous asset.
void frmFAss::ClearAll() {
  for (QLineEdit* e : {Text1, Text2, Text4, Text5, Text6}) e->clear();
  Text3->clear();
  proposed_ = true;
  key_.clear();
  try {
    Text1->setText(QString::number(ProposedNumber()));
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
  }
}

void frmFAss::GRD() {
  FillGrid(FixedAssetList(), AsGrd);
  accounts::ShowDates(AsGrd, 7, "dd-MM-yy");
}

// Heading rows and rows outside the list are ignored. The values come from the grid and not from
// the database, so they are as old as the last GRD(). The column numbers must follow the order of
// FixedAssetList; column 3 is copied on its own because Text3 is not a line edit.
void frmFAss::LoadRow(int row) {
  if (row < AsGrd->fixedRows() || row >= AsGrd->rows()) return;
  accounts::CopyRowBack(AsGrd, row, {1, 2, 4, 5, 6}, {Text1, Text2, Text4, Text5, Text6});
  Text3->setPlainText(AsGrd->textMatrix(row, 3));
  proposed_ = false;
}

void frmFAss::Save() {
  if (Text2->text().trimmed().isEmpty()) return refuse("Enter Name of Assets Please", "Assets", Text2);
  // Details are optional: an empty box is filled with two spaces and not refused. The test does
  // not trim, so these spaces are left alone at the next save.
  if (Text3->toPlainText().isEmpty()) Text3->setPlainText("  ");
  if (Text4->text().trimmed().isEmpty()) return refuse("Enter Quantity of Assets Please", "Quantity", Text4);
  if (Text5->text().trimmed().isEmpty()) return refuse("Enter Unit Cost of Assets Please", "Cost", Text5);
  const std::optional<double> qty = TakeBoxNumber(Text4);
  if (!qty) return;
  const std::optional<double> cost = TakeBoxNumber(Text5);
  if (!cost) return;
  // the total cost is an amount like the typed ones
  showTotal();
  // Quantity and unit cost can each be accepted while their product is not. The focus then goes to
  // the unit cost, since the total itself cannot be edited.
  if (!TakeBoxNumber(Text6)) {
    Text5->setFocus();
    return;
  }
  Asset a;
  a.sno = BoxCode(Text1->text()).value_or(0);
  a.proposed = proposed_;
  a.key = indoubt::EntryKey(key_);
  a.name = Text2->text();
  a.details = Text3->toPlainText();
  a.qty = *qty;
  a.cost = *cost;
  try {
    // If this throws, proposed_ and key_ are left as they were, so another press of Save sends the
    // same entry.
    const qint64 saved = SaveFixedAsset(a);
    Text1->setText(QString::number(saved));
    proposed_ = false;  // a second Save rewrites the same asset
    key_.clear();
    showTotal();
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return;
  }
  GRD();
}

void frmFAss::Delete() {
  const qint64 sno = BoxCode(Text1->text()).value_or(0);
  try {
    // A proposed number that has not been saved is not in FixAss, so there is nothing to confirm
    // or delete.
    if (!RecExists("FixAss", "SNO", {"SNO = ?", {sno}})) return;
    if (ui::MsgBox("Are you sure to delete this record?", ui::YesNo | ui::DefaultButton2, QString()) != ui::Yes)
      return;
    DeleteFixedAsset(sno);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return;
  }
  ClearAll();
  GRD();
}

// The report takes nothing from the entry boxes or the selected row.
void frmFAss::Report() {
  try {
    ShowReport(rptFixAss(), FixedAssetReportSql(), true, false, false);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromStdString(e.what()), ui::OkOnly | ui::Critical, "Error");
  }
}
