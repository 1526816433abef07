/*
 * Sets up the common document view window for stored purchase returns and adds the two things
 * particular to them: a red line with the return's type, and the hand-over to the printed return.
 * The settings are built before the base window, and the constructor then clears the window and
 * shows the record of the typed number. Both overrides work from a card number, while the print
 * also takes its header texts from what the window shows.
 */
#include "returns/frmPurchRetVw.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "core/TextValues.h"
#include "platform/db/database.h"
#include "platform/ui/NamedWidgets.h"
#include "returns/rptPurchRet.h"
#include "platform/numbers.h"

namespace {

// The window constructed last, or null. Its destructor resets this only if it still points at that
// window, so closing an older one does not hide a newer one.
frmPurchRetVw* g_open = nullptr;

DocumentViewConfig viewConfig() {
  DocumentViewConfig c = ViewConfigFor(documents::Describe(documents::Kind::PurchaseReturn));
  c.objectName = "frmPurchRetVw";
  c.caption = "Purchase View";
  c.section = "Purchase Return  View";
  c.entryWindow = "frmPReturn";
  c.buttons = {
      {{"Command3", "&Pint    (F6)"}, {"Command4", "&Edit  (F9)"}, {"Command19", ""}, {"Command1", "&Exit  (F8)"}}};
  c.gridName = "DG1";
  using V = ViewColumn;
  c.columns = {{"SNO", "SNO", 600},          {"Code", "Code", 1200},          {"Name", "Name", 3500},
               {"TP", "TP", 1200, V::TwoDecimals}, {"Qty", "Qty", 1200},        {"Bon", "Bon", 1200},
               {"Stax", "Stax", 1200, V::TwoDecimals}, {"STP", "STP", 1200, V::TwoDecimals},
               {"Disc", "Disc", 1200},        {"Net", "Net", 1800, V::TwoDecimals}};
  c.partyView = true;
  c.numberCaption = "Card No:";
  c.partyCaption = "Supplier:";
  c.printKey = Qt::Key_F6;
  c.editKey = Qt::Key_F9;
  c.stopAtMissing = true;
  return c;
}

}  // namespace

frmPurchRetVw* frmPurchRetVw::current() { return g_open; }

frmPurchRetVw::frmPurchRetVw(QWidget* parent) : DocumentViewWindow(viewConfig(), parent) {
  g_open = this;
  Label1_4 = named::label(this, "Label1(4)", "Type:");
  Label1_4->setStyleSheet("color: red");
  header_->addWidget(Label1_4, 2, 0, 1, 3);
  // Comes after Label1_4 exists, as readHeader writes to it. Inside this constructor body, virtual
  // calls already reach this class's overrides.
  ClearAll();
  ShowRecord(typedNumber());
}

frmPurchRetVw::~frmPurchRetVw() {
  if (g_open == this) g_open = nullptr;
}

void frmPurchRetVw::readHeader(qint64 n) {
  DocumentViewWindow::readHeader(n);
  // The left join keeps a return whose type is not in ReturnType: the name is then null and the
  // label shows "Type : " with nothing after it.
  QSqlQuery t = db::exec(
      {"SELECT t.TypeName FROM PRetM m LEFT JOIN ReturnType t ON t.TypID = m.TypID WHERE m.CRD = ?", {n}});
  if (t.next()) Label1_4->setText("Type : " + t.value(0).toString());
}

void frmPurchRetVw::printDocument(qint64 no) {
  // the header as shown, the lines stored under the number typed
  const auto two = [](const QLabel* l) { return FixedFigure(Val(l->text()), 2); };
  // The struct is filled by position (crd, supplier, date, advTax, grandTotal), so this order must
  // follow its declaration.
  PrintPurchaseReturn({no, Text1->text() + " / " + Text2->text(), Text5->text(), two(Label10), two(Label11)});
}
