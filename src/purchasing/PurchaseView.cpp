/*
 * Shows stored purchase cards by number, prints them and hands them over for change. Config builds
 * the settings the two layouts share, and open shows the first card before it starts a one-second
 * clock. Each tick refreshes MaxCardNo, which all purchase views share and highestStep returns as
 * the upper bound. Printing joins the header on screen with the card number.
 */
#include "purchasing/PurchaseView.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTimer>

#include "core/TextValues.h"
#include "core/WindowRegistry.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "purchasing/PurchaseCardWindow.h"
#include "purchasing/rptPurch.h"

namespace purchasing {
qint64 MaxCardNo = 0;
}  // namespace purchasing

DocumentViewConfig PurchaseView::Config(const char* objectName, const char* entryWindow,
                                        std::vector<ViewColumn> columns, std::vector<ViewField> fields) {
  DocumentViewConfig c = ViewConfigFor(documents::Describe(documents::Kind::Purchase));
  c.objectName = objectName;
  c.caption = "Purchase View";
  c.section = "Purchase  View";
  c.entryWindow = entryWindow;
  c.buttons = {{{"Command3", "&Pint    (F4)"}, {"Command4", "&Edit  "}, {"Command19", ""}, {"Command1", "&Exit  (F8)"}}};
  c.gridName = "DG1";
  c.upToHigher = true;
  c.columns = std::move(columns);
  c.partyView = true;
  c.numberCaption = "Card No:";
  c.partyCaption = "Supplier:";
  c.fields = std::move(fields);
  c.itemCount = true;
  c.printKey = Qt::Key_F4;
  c.selectNumberOnFocus = true;
  return c;
}

PurchaseView::PurchaseView(DocumentViewConfig cfg, QWidget* parent) : DocumentViewWindow(std::move(cfg), parent) {
  Command3->setToolTip("Export to Excel");
  Command3->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &PurchaseView::Timer1Tick);
}

void PurchaseView::open() {
  ShowRecord(typedNumber());
  Timer1->start();
}

void PurchaseView::Timer1Tick() {
  try {
    // MAX over an empty table still gives one row holding NULL, which reads as 0.
    QSqlQuery q = db::exec({"SELECT MAX(CRD) FROM PurchM"});
    purchasing::MaxCardNo = q.next() ? q.value(0).toLongLong() : 0;
  } catch (const db::Error&) {
    // the bound stays as last read
  }
  if (ticked_) return;
  // Set before the call, so firstTick runs once even if it lets another tick in; a failed query
  // does not hold it back.
  ticked_ = true;
  firstTick();
}

void PurchaseView::printDocument(qint64 no) {
  // the header as shown, the lines as stored under the number typed
  const auto shown = [this](const char* name) {
    // The layouts have different header fields, so one that is absent prints as empty text.
    QLineEdit* e = findChild<QLineEdit*>(name);
    return e ? e->text() : QString();
  };
  purchasing::PurchasePrint p;
  p.crd = no;
  p.supplier = Text1->text() + " / " + Text2->text();
  // The C locale reads English month names, as in "05-Mar-2025", whatever the system language;
  // other text gives an invalid date.
  p.date = QLocale::c().toDate(Text5->text(), QStringLiteral("dd-MMM-yyyy"));
  p.builty = shown("Text6");
  p.refNo = shown("Text7");
  p.advTax = Val(Label10->text());
  p.grandTotal = Val(Label11->text());
  purchasing::PrintPurchase(p);
}

QWidget* PurchaseView::openForEdit(qint64 no) {
  QWidget* w = windows::open(QString::fromLatin1(cfg_.entryWindow));
  auto* card = qobject_cast<PurchaseCardWindow*>(w);
  // A window of another type, or none, goes back without a card loaded.
  if (!card) return w;
  card->OpenCard(no);
  card->raise();
  card->activateWindow();
  return card;
}
