/*
 * Fills the salesman and representative pairs of a sale header and moves the focus along them. A
 * lookup with one match fills its pair at once; several matches open the list and put ".." in the
 * name box, the mark by which take and cancel recognise the waiting pair. The options decide which
 * box comes next, ending at the window's focusCode_.
 */
#include "documents/ui/StaffPick.h"

#include <QLineEdit>
#include <QListWidget>
#include <vector>

#include "core/Options.h"
#include "documents/PartyLookups.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

StaffPick::StaffPick(QWidget* window, const Boxes& boxes, std::function<void()> focusCode)
    : window_(window), b_(boxes), focusCode_(std::move(focusCode)) {}

void StaffPick::setGeneral(bool salesman, bool rep) {
  if (salesman) {
    b_.salesmanCode->setText("0");
    b_.salesmanName->setText("General");
  }
  if (rep) {
    b_.repCode->setText("0");
    b_.repName->setText("General");
  }
}

// With both options off, both pairs become 0 / General and the focus goes straight to the item
// code. With salesmen in use and `focusSalesman` false, nothing changes.
void StaffPick::afterCustomer(bool focusSalesman) {
  if (Opt().UseSalesman()) {
    if (focusSalesman) b_.salesmanCode->setFocus();
  } else {
    setGeneral(true, false);
    if (Opt().UseMedRep()) {
      b_.repCode->setFocus();
    } else {
      setGeneral(false, true);
      focusCode_();
    }
  }
}

void StaffPick::afterSalesman() {
  if (Opt().UseMedRep()) {
    // isHidden tells whether the box itself was hidden, even while its window is not yet on
    // screen.
    if (!b_.repCode->isHidden())
      b_.repCode->setFocus();
    else
      focusCode_();
  } else {
    setGeneral(false, true);
    focusCode_();
  }
}

void StaffPick::lookup(bool salesman) {
  QLineEdit* code = salesman ? b_.salesmanCode : b_.repCode;
  QLineEdit* name = salesman ? b_.salesmanName : b_.repName;
  std::vector<documents::PartyRow> rows;
  try {
    rows = documents::FindParty(salesman ? documents::Party::Salesman : documents::Party::Representative,
                                code->text());
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return;
  }
  // No match falls through both branches: the boxes and the focus stay as they are.
  if (rows.size() == 1) {
    code->setText(QString::number(rows.front().id));
    name->setText(rows.front().name);
    if (salesman)
      afterSalesman();
    else
      focusCode_();
  } else if (rows.size() > 1) {
    QListWidget* list = b_.list;
    list->clear();
    for (const documents::PartyRow& r : rows) list->addItem(documents::ListEntry(r));
    name->setText("..");
    // The list is placed in the coordinates of window_, which must be an ancestor of the name box
    // for mapTo.
    list->move(name->mapTo(window_, QPoint(0, name->height())));
    list->show();
    list->raise();
    list->setCurrentRow(0);
    list->setFocus();
  }
}

bool StaffPick::take() {
  if (!b_.list->currentItem()) return false;
  const documents::PartyRow r = documents::FromListEntry(b_.list->currentItem()->text());
  // The salesman is tested first, so the order decides if both names show "..".
  if (b_.salesmanName->text() == "..") {
    b_.salesmanCode->setText(QString::number(r.id));
    b_.salesmanName->setText(r.name);
    afterSalesman();
  } else if (b_.repName->text() == "..") {
    b_.repCode->setText(QString::number(r.id));
    b_.repName->setText(r.name);
    focusCode_();
  }
  // Closed after the focus has moved on, since Qt passes the focus of a widget being hidden to the
  // next one in the chain.
  close();
  return true;
}

void StaffPick::cancel(const QString& leave) {
  close();
  for (QLineEdit* n : {b_.salesmanName, b_.repName})
    if (n->text() == "..") n->setText(leave);
}

void StaffPick::close() {
  b_.list->clear();
  b_.list->hide();
}
