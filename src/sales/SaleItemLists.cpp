/*
 * Builds the item search list and the batch list over the sale window and turns their keys into
 * calls of the window's hooks. Text typed in the search box reruns the query bound to the grid;
 * the grid's own keys arrive through its keyHook, those of the search box and batch list through
 * the window's event filter. Changes to invoice lines are left to the hooks, while this code moves
 * the focus, hides the lists and fills in a sole batch. The search frame must be visible before a
 * search runs.
 */
#include "sales/SaleItemLists.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

#include "core/KeyFilters.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "documents/ItemLookup.h"
#include "platform/db/database.h"
#include "platform/numbers.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "sales/SaleLookups.h"

namespace {

bool distribution() { return Opt().softwareStyle() == SoftwareStyle::Distribution; }

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

void showError(const QString& text) { ui::MsgBox(text, ui::OkOnly | ui::Critical, "Error"); }

}  // namespace

// The lambdas capture this object while their connections have the window as context, so it must
// live as long as those signals can arrive.
SaleItemLists::SaleItemLists(QWidget* window, const Boxes& boxes, Hooks hooks)
    : window_(window), b_(boxes), hooks_(std::move(hooks)) {
  Frame4 = named::widget<QFrame>(window, "Frame4");
  Frame4->setFrameShape(QFrame::Box);
  Frame4->setAutoFillBackground(true);
  auto* f4 = new QVBoxLayout(Frame4);
  f4->addWidget(new QLabel("Search", Frame4));
  Text6 = named::lineEdit(Frame4, "Text6");
  AttachKeyFilter(Text6, KeyFilterKind::Valid);
  Text6->installEventFilter(window);
  QObject::connect(Text6, &QLineEdit::textChanged, window, [this] { RunSearch(); });
  f4->addWidget(Text6);
  DGp2 = named::widget<DataGrid>(Frame4, "DGp2");
  DGp2->keyHook = [this](QKeyEvent* e) { return searchKey(e); };
  f4->addWidget(DGp2);
  Label8 = named::label(Frame4, "Label8", "Records: 0");
  f4->addWidget(Label8);
  f4->addWidget(named::label(Frame4, "Label10", "Press \"Home\" button to come to Name search."));
  Frame4->resize(760, 360);
  Frame4->hide();

  DGExp = named::widget<FlexGrid>(window, "DGExp");
  DGExp->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DGExp->setSelectionBehavior(QAbstractItemView::SelectRows);
  DGExp->installEventFilter(window);
  QObject::connect(DGExp, &FlexGrid::cellDoubleClicked, window, [this](int r, int) { hooks_.takeBatch(r); });
  DGExp->resize(420, 160);
  DGExp->hide();

  // the search text takes the focus once the list is up
  Timer2 = new QTimer(window);
  Timer2->setObjectName("Timer2");
  Timer2->setSingleShot(true);
  Timer2->setInterval(10);
  // end(false) drops any selection, so the next key adds to the search text instead of replacing
  // it.
  QObject::connect(Timer2, &QTimer::timeout, window, [this] {
    Text6->setFocus();
    Text6->end(false);
  });
}

// ---- the search list ------------------------------------------------------------

void SaleItemLists::openSearch(const QString& typed) {
  Frame4->show();
  Frame4->raise();
  DGp2->show();
  // Signals are blocked so that setText does not run the query as well as the call below. That
  // call is needed anyway, since setting an unchanged text emits no textChanged.
  Text6->blockSignals(true);
  Text6->setText(typed);
  Text6->blockSignals(false);
  RunSearch();
  Text6->setFocus();
  Timer2->start();
}

void SaleItemLists::RunSearch() {
  // Showing the frame comes first in openSearch because a hidden frame ends the search here.
  if (!Frame4->isVisible()) return;
  try {
    DGp2->bind(QString(), "Code", items::SaleSearchQuery(Text6->text(), items::OptionMatch()));
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  Label8->setText("Records : " + QString::number(DGp2->rows()));
  DGp2->show();
  // Width 0 hides column 3 from a user without this right; F7 repeats the step after its own bind.
  DGp2->setColWidth(3, HasRight(SectProfitCost.SV) ? 1000 : 0);
}

void SaleItemLists::closeSearch() {
  DGp2->unbind();
  Frame4->hide();
  b_.code->setFocus();
}

void SaleItemLists::hideSearch() {
  DGp2->unbind();
  // The frame is still visible here, so an unblocked clear would run RunSearch and bind the list
  // again.
  Text6->blockSignals(true);
  Text6->clear();
  Text6->blockSignals(false);
  Frame4->hide();
}

bool SaleItemLists::searchBoxKey(QKeyEvent* e) {
  if (isEnter(e)) {
    if (DGp2->rows() > 0) {
      DGp2->setFocus();
      DGp2->setCell(0, 0);
    } else {
      closeSearch();
    }
    return true;
  }
  // Unlike Enter, Down moves to the list even when it is empty and does not close it.
  if (e->key() == Qt::Key_Down) {
    DGp2->setFocus();
    if (DGp2->rows() > 0) DGp2->setCell(0, 0);
    return true;
  }
  if (e->key() == Qt::Key_Escape) {
    Text6->blockSignals(true);
    Text6->clear();
    Text6->blockSignals(false);
    closeSearch();
    return true;
  }
  return false;
}

bool SaleItemLists::searchKey(QKeyEvent* e) {
  const int r = DGp2->row();
  // The code stays empty when no row is current, and the cases below test for that.
  const QString code = r >= 0 && r < DGp2->rows() ? DGp2->text(r, 0).trimmed() : QString();
  const bool ctrl = e->modifiers().testFlag(Qt::ControlModifier);
  if (isEnter(e)) {
    // pickItem gets only the row index, so the list must stay filled until the hook has read the
    // row.
    if (r >= 0 && r < DGp2->rows()) hooks_.pickItem(r);
    return true;
  }
  switch (e->key()) {
    case Qt::Key_Escape:
      Text6->clear();
      closeSearch();
      return true;
    case Qt::Key_Home:
      Text6->setFocus();
      return true;
    // F9 leaves the list open after a deletion, while Ctrl+Delete closes it after a Yes.
    case Qt::Key_F9:
      if (!code.isEmpty() && hooks_.lineCount() > 0 &&
          ui::MsgBox("Do you want to delete the item?", ui::YesNo | ui::DefaultButton2, "Delete Item") == ui::Yes)
        hooks_.deleteLine(code);
      return true;
    case Qt::Key_F3:
      if (code.isEmpty() || hooks_.lineCount() == 0) return true;
      [[fallthrough]];
    // F2 skips the test F3 makes, so editLine can receive an empty code.
    case Qt::Key_F2:
      hooks_.editLine(code);
      closeSearch();
      return true;
    // The generic group replaces the results but not the search text; the next change of that text
    // brings the normal search back.
    case Qt::Key_F7:
      if (code.isEmpty()) return true;
      DGp2->bind(QString(), "Code", items::GenericGroupQuery(code));
      Label8->setText("Records : " + QString::number(DGp2->rows()));
      DGp2->setColWidth(3, HasRight(SectProfitCost.SV) ? 1000 : 0);
      return true;
    case Qt::Key_F:
      if (!ctrl || code.isEmpty()) return false;
      hooks_.editLine(code);
      Text6->clear();
      closeSearch();
      return true;
    case Qt::Key_Delete:
      if (!ctrl || code.isEmpty()) return false;
      if (ui::MsgBox("Do you want to delete this item from the invoice?", ui::YesNo | ui::DefaultButton2) == ui::Yes) {
        hooks_.deleteLine(code);
        closeSearch();
      }
      return true;
    default:
      return false;
  }
}

// ---- the batch list -----------------------------------------------------------

void SaleItemLists::focusBatch() {
  // The focus event can arrive inside setFocus; the flag makes batchFocused skip it, and the
  // direct call also serves a box that already had the focus.
  batchByCode_ = true;
  b_.batch->setFocus();
  batchByCode_ = false;
  BatchChoice();
}

void SaleItemLists::batchFocused() {
  if (!batchByCode_) BatchChoice();
}

void SaleItemLists::BatchChoice() {
  QLineEdit* batch = b_.batch;
  batch->setStyleSheet(QString("background-color: %1").arg(sales::VbColour(0xC0FFFF).name()));
  if (!distribution()) {
    batch->setReadOnly(false);
    batch->selectAll();
    DGExp->hide();
    return;
  }
  batch->setReadOnly(true);
  std::vector<items::Batch> rows;
  try {
    rows = items::BatchesBySerial(b_.code->text().trimmed());
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  // With one batch there is nothing to choose, so it is filled in; with none the box keeps its
  // text. Both go on to the quantity.
  if (rows.size() <= 1) {
    if (rows.size() == 1) batch->setText(rows[0].batch);
    DGExp->hide();
    b_.qty->setFocus();
    return;
  }
  DGExp->clear();
  DGExp->setCols(8);
  // Row 0 holds the headings, so three batches need four rows and the first batch is row 1.
  DGExp->setRows(int(rows.size()) + 1);
  const char* heads[] = {"SNO", "Code", "Batch", "Expiry", "NQty", "STP", "Cost", ""};
  const int widths[] = {500, 800, 1000, 1000, 800, 800, 800, 0};
  for (int c = 0; c < 8; ++c) {
    DGExp->setTextMatrix(0, c, heads[c]);
    DGExp->setColWidth(c, widths[c]);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const items::Batch& b = rows[i];
    const int r = int(i) + 1;
    DGExp->setTextMatrix(r, 0, QString::number(b.sno));
    DGExp->setTextMatrix(r, 1, b_.code->text().trimmed());
    DGExp->setTextMatrix(r, 2, b.batch);
    // The C locale keeps English month names whatever the user's settings: March 2027 shows as
    // Mar-27.
    DGExp->setTextMatrix(r, 3, QLocale::c().toString(b.expiry, "MMM-yy"));
    // Bonus pieces count as stock here: 10 and 2 bonus show as 12.
    DGExp->setTextMatrix(r, 4, QString::number(b.qty + b.bon));
    DGExp->setTextMatrix(r, 5, PlainNumber(b.stp));
    DGExp->setTextMatrix(r, 6, PlainNumber(b.cost));
    DGExp->setTextMatrix(r, 7, QLocale::c().toString(b.expiry, "MMM-yyyy"));  // hidden: the month blinked
  }
  // Places the list just under the batch box; mapTo needs the window to be an ancestor of that
  // box.
  DGExp->move(batch->mapTo(window_, QPoint(0, batch->height())));
  DGExp->show();
  DGExp->raise();
  DGExp->setFocus();
  // Starts on the first batch, so Enter takes it at once.
  DGExp->setCell(1, 2);
}

bool SaleItemLists::batchKey(QKeyEvent* e) {
  if (isEnter(e)) {
    hooks_.takeBatch(DGExp->row());
    return true;
  }
  // Left goes back to the code box and empties the list; Escape goes on to the quantity with the
  // batch box unchanged.
  if (e->key() == Qt::Key_Left) {
    DGExp->hide();
    DGExp->clear();
    b_.code->setFocus();
    return true;
  }
  if (e->key() == Qt::Key_Escape) {
    DGExp->hide();
    b_.qty->setFocus();
    return true;
  }
  return false;
}
