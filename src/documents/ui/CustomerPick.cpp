/*
 * Lists the customers a typed text finds in a grid inside the window's frame, and hands the
 * highlighted one to a callback on Enter. The window opens the list and also closes it after a
 * pick; closing hides the frame before the grid is unbound, and a second close does nothing.
 */
#include "documents/ui/CustomerPick.h"

#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>

#include "core/TextValues.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NamedWidgets.h"

CustomerPick::CustomerPick(QWidget* frame, QLineEdit* customerBox,
                           std::function<void(const documents::CustomerRow&)> take)
    : Frame2(frame), customerBox_(customerBox), take_(std::move(take)) {
  DG = named::widget<DataGrid>(Frame2, "DG");
  DG->keyHook = [this](QKeyEvent* e) { return key(e); };
  Frame2->layout()->addWidget(DG);
}

bool CustomerPick::isOpen() const { return Frame2->isVisible(); }

void CustomerPick::open(const QString& typed) {
  DG->bind(QString(), "CID", documents::CustomerQuery(typed));
  // Columns from the fifth on get no width but stay bound, since row() still reads Filer, CNIC and
  // NTN from them by name.
  for (int c = 4; c < DG->cols(); ++c) DG->setColWidth(c, 0);
  Frame2->show();
  Frame2->raise();
  DG->setFocus();
  DG->setCell(0, 0);
}

void CustomerPick::close() {
  if (!Frame2->isVisible()) return;
  Frame2->hide();
  DG->unbind();
}

documents::CustomerRow CustomerPick::row(int r) const {
  documents::CustomerRow c;
  c.cid = DG->text(r, 0).toLongLong();
  c.name = DG->text(r, 1);
  c.address = DG->text(r, 2);
  c.balance = Val(DG->text(r, 3));
  c.filer = int(Val(DG->text(r, DG->column("Filer"))));
  c.cnic = DG->text(r, DG->column("CNIC"));
  c.ntn = DG->text(r, DG->column("NTN"));
  return c;
}

bool CustomerPick::key(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    const int r = DG->row();
    // With no row highlighted Enter takes nothing, yet it still counts as handled.
    if (r >= 0 && r < DG->rows()) take_(row(r));
    return true;
  }
  if (e->key() == Qt::Key_Escape) {
    close();
    customerBox_->setFocus();
    return true;
  }
  return false;
}
