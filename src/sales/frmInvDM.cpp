/*
 * Runs the dummy invoice window as a specialised SaleDraftWindow: it sets up the grid, makes the
 * invoice date editable and adds its own checks while a line is typed. Enter on a grid cell
 * arrives in enterOnColumn, which either answers for the column itself or hands it to
 * DataGridEntry. The date lives in DocDate, with Text5 showing it and DTP taking Text5's place
 * while it is edited. The open window is kept in one file-wide pointer that current() returns.
 */
#include "sales/frmInvDM.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QSqlQuery>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/StockProcs.h"
#include "core/TextValues.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ui.h"
#include "platform/numbers.h"

using namespace gridwork;

namespace {

frmInvDM* g_open = nullptr;

DataGridConfig dummyConfig() {
  DataGridConfig c = SaleDraftWindow::Config(drafts::Kind::DummyInvoice, "frmInvDM", "Dummy Invoice");
  // The lookup takes the batch too and goes on from it to STP; the double
  // test waits for an Enter on the Name column.
  c.doubleTest = false;
  c.doubleTestColumn = Batch;
  c.afterPickColumn = STP;
  c.searchWithBatch = true;
  return c;
}

}  // namespace

frmInvDM::frmInvDM(QWidget* parent) : SaleDraftWindow(drafts::Kind::DummyInvoice, dummyConfig(), parent) {
  g_open = this;
  // Called from this constructor because virtual calls made while a base constructor runs would
  // not reach the overrides of this class.
  setUp();
  // the total keeps room for a large order's figure
  Label3->setMinimumWidth(160);
  // the number is typed for a new dummy invoice
  Text4->setReadOnly(false);
  resize(1000, 620);
}

frmInvDM::~frmInvDM() {
  // A window opened later has already replaced the pointer, so an older one closing must leave it
  // alone.
  if (g_open == this) g_open = nullptr;
}

frmInvDM* frmInvDM::current() { return g_open; }

// ---- header -----------------------------------------------------------------------

void frmInvDM::clearHeader() {
  SaleDraftWindow::clearHeader();
  // The picker is built on the first clear and reused afterwards; building it each time would
  // stack widgets and connections.
  if (!DTP) {
    DTP = new QDateEdit(Text5->parentWidget());
    DTP->setObjectName("DTP");
    DTP->setDisplayFormat("dd-MMM-yyyy");
    DTP->setCalendarPopup(true);
    DTP->hide();
    header_->addWidget(DTP, 1, 10);
    // DocDate follows each change in the picker at once, while Text5 is rewritten only when the
    // picker closes.
    connect(DTP, &QDateEdit::dateChanged, this, [this](const QDate& d) { DocDate = d; });
    DTP->installEventFilter(this);
    Text5->installEventFilter(this);
  }
  // Without the blocker, setting today's date would fire dateChanged and overwrite DocDate from
  // here.
  const QSignalBlocker quiet(DTP);
  DTP->setDate(Clock::today());
}

void frmInvDM::ShowDatePicker() {
  Text5->hide();
  DTP->show();
  DTP->setFocus();
}

void frmInvDM::closeDatePicker() {
  // Enter and loss of focus both lead here; once the picker is hidden, a further call changes
  // nothing.
  if (!DTP->isVisible()) return;
  DocDate = DTP->date();
  // The C locale keeps month names in English whatever the system language, as in 05-Mar-2024.
  Text5->setText(QLocale::c().toString(DocDate, QStringLiteral("dd-MMM-yyyy")));
  DTP->hide();
  Text5->show();
}

QString frmInvDM::balanceOf(qint64 cid, const std::optional<QString>& listed) {
  if (listed) return *listed;
  return FixedFigure(ValNum(GetValue("Customer", "Balance", db::Query("CID = ?", {cid}))), 2);
}

bool frmInvDM::numberAccepted() {
  // a number no series can hold ("1e5") names no stored invoice
  const std::optional<qint64> typed = BoxCode(Text4->text(), CodeColumn::Number);
  // An invoice being edited keeps its own stored number, and the empty test must precede the
  // dereference of typed.
  if (IsEditing || !typed || !drafts::Exists(draftKind(), *typed)) return true;
  ui::MsgBox("Invoice already exists. Change the invoice number", ui::OkOnly | ui::Critical, "Duplicate");
  Text4->setFocus();
  return false;
}

// ---- lines ------------------------------------------------------------------------

void frmInvDM::takeItem(int row, const QString& code, bool fromSearch) {
  // The base fills the row first, so the batch read from Stock afterwards is the one that stays.
  DataGridEntry::takeItem(row, code, fromSearch);
  const QVariant batch = GetValue("Stock", "Batch", db::Query("Code = ?", {code}));
  setCellText(row, Batch, batch.toString());
  if (fromSearch) setPanel(2, "Qty : " + QString::number(UpdateStockQty(code)));
}

DataGridEntry::EnterResult frmInvDM::enterOnColumn(int row, int col) {
  const Options& o = Opt();
  switch (col) {
    case Name:
      if (!o.AllowDoubleItem() && BD(cell(row, Code), cell(row, SNO).toLongLong())) {
        setCellText(row, Name, QString());
        ui::MsgBox("This Item is already entered.", ui::OkOnly | ui::Critical, "Double");
        // The cursor is placed by hand, so Stay is returned to keep the grid from advancing it
        // again.
        moveToColumn(row, Code);
        return EnterResult::Stay;
      }
      return EnterResult::Next;
    case Qty: {
      const EnterResult r = DataGridEntry::enterOnColumn(row, col);
      // The base step must accept the quantity first; only then does StopBonusSale send the cursor
      // past Bon to Stax.
      if (r != EnterResult::Next || !o.StopBonusSale()) return r;
      moveToColumn(row, Stax);
      return EnterResult::Stay;
    }
    case Bon: {
      const qint64 stock = qint64(ValNum(GetValue("Stock", "Qty", db::Query("Code = ?", {cell(row, Code)}))));
      // Quantity and bonus count together: with 10 in stock, 8 plus 2 passes, while 8 plus 3 asks.
      // No is the default button and keeps the cursor on Bon.
      if (Val(cell(row, Qty)) + Val(cell(row, Bon)) > double(stock) &&
          ui::MsgBox("The item does not have sufficient stock. It has only : " + QString::number(stock) +
                         " quantity. Do you want to continue?",
                     ui::YesNo | ui::DefaultButton2, "Less Quantity") == ui::No)
        return EnterResult::Stay;
      return EnterResult::Next;
    }
    case Disc: {
      const QString code = cell(row, Code);
      // The code is checked again before the base handles the discount Enter, so a code without a
      // Stock row is emptied and must be retyped.
      if (RecCount("Stock", db::Query("Code = ?", {code})) == 0) {
        ui::MsgBox("Item with code : " + code + " does not exist", ui::OkOnly | ui::Critical, "No Item found");
        setCellText(row, Code, QString());
        moveToColumn(row, Code);
        return EnterResult::Stay;
      }
      return DataGridEntry::enterOnColumn(row, col);
    }
    default:
      return DataGridEntry::enterOnColumn(row, col);
  }
}

// ---- keys -------------------------------------------------------------------------

bool frmInvDM::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text5 && event->type() == QEvent::MouseButtonDblClick) {
    ShowDatePicker();
    return true;
  }
  if (watched == DTP) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        closeDatePicker();
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // Unlike Enter, the focus event is not consumed and still goes on to the base filter.
      closeDatePicker();
    }
  }
  return SaleDraftWindow::eventFilter(watched, event);
}
