/*
 * Drives the customer header shared by the two draft windows and connects it to the drafts
 * functions that load, store and print. A customer found by a lookup, picked in the list or read
 * with an opened document goes through takeCustomer, where the member's balanceOf supplies the
 * balance box. Two keys follow the document: Rndt is the one the next save writes, storedKey_ the
 * one the print must find in the stored header. Lines travel through the owner's working rows,
 * which loadDocument fills and drafts::Save reads, so saveDocument itself collects only header
 * values.
 */
#include "sales/SaleDraftWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>
#include <vector>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/Ledger.h"
#include "core/Rights.h"
#include "core/TextValues.h"
#include "core/WindowRegistry.h"
#include "documents/Posting.h"
#include "documents/Statements.h"
#include "platform/db/database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"

using namespace gridwork;

namespace {

// The C locale keeps English month names on any system, and boxDate parses the same pattern: 5
// March 2024 reads 05-Mar-2024 both ways.
QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")); }

void showError(const QString& text) { ui::MsgBox(text, ui::OkOnly | ui::Critical, "Error"); }

}  // namespace

DataGridConfig SaleDraftWindow::Config(drafts::Kind k, const char* objectName, const char* section) {
  DataGridConfig c;
  // Fills only the DocumentConfig part of c and has to come first: a field set below that belongs
  // to that part would be overwritten by it.
  static_cast<DocumentConfig&>(c) = ConfigFor(documents::Describe(k));
  c.objectName = objectName;
  c.caption = "Dummy Invoice Section";
  c.section = section;
  c.kind = drafts::WorkKind(k);
  c.columns = {SNO, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, Profit, TP};
  c.twoDecimals = {Net, Profit};
  return c;
}

SaleDraftWindow::SaleDraftWindow(drafts::Kind k, DataGridConfig cfg, QWidget* parent)
    : DataGridEntry(std::move(cfg), parent), kind_(k) {}

// ---- header ---------------------------------------------------------------------

void SaleDraftWindow::buildHeader(QGridLayout* h) {
  header_ = h;
  // Text1 must already exist here. Its parent also becomes the parent of the widgets made below,
  // so old and new boxes share one layout.
  QWidget* panel = Text1->parentWidget();
  Text2 = named::lineEdit(panel, "Text2");
  Text12 = named::lineEdit(panel, "Text12");
  Text3 = named::lineEdit(panel, "Text3");
  Text3->setReadOnly(true);
  Text9 = named::lineEdit(panel, "Text9");
  Text9->setMaxLength(6);
  AttachKeyFilter(Text9, KeyFilterKind::Valid);
  Label1 = named::label(panel, "Label1", "Prev. Balance");
  Label9 = named::label(panel, "Label9", QString());
  Label9->hide();
  Image3 = named::widget<QToolButton>(panel, "Image3");
  Image3->setText("...");
  Image3->setToolTip("All customers");
  Command6 = named::button(panel, "Command6", "R");
  Command7 = named::button(panel, "Command7", "A");
  Command6->setToolTip("Customer ledger");
  Command7->setToolTip("Customer accounts");
  for (QPushButton* b : {Command6, Command7}) b->setMaximumWidth(32);
  Command6->setEnabled(HasRight(SectCreditDebit.Rpt));

  h->addWidget(new QLabel("Customer:", panel), 0, 0);
  h->addWidget(Text1, 0, 1);
  h->addWidget(Image3, 0, 2);
  h->addWidget(Text2, 0, 3, 1, 3);
  h->addWidget(Command6, 0, 6);
  h->addWidget(Command7, 0, 7);
  h->addWidget(new QLabel("Invoice No:", panel), 0, 8);
  h->addWidget(Text4, 0, 9);
  h->addWidget(Label6, 0, 11, 2, 1);
  h->addWidget(new QLabel("Address:", panel), 1, 0);
  h->addWidget(Text12, 1, 1, 1, 5);
  h->addWidget(Label1, 1, 6, 1, 2);
  h->addWidget(Text3, 1, 8);
  h->addWidget(new QLabel("Date:", panel), 1, 9);
  h->addWidget(Text5, 1, 10);
  h->addWidget(new QLabel("Ref. No", panel), 2, 0);
  h->addWidget(Text9, 2, 1);
  h->addWidget(Label9, 2, 3);
  h->setColumnStretch(3, 1);
  Text1->setMaximumWidth(110);
  Text9->setMaximumWidth(110);

  // The customer list, over the window under the code box.
  Frame2 = new QGroupBox("Search", this);
  // Frame2 is a child of the window but sits in no layout, so it can float over the other widgets;
  // CustomerLookup places it each time it opens.
  Frame2->setObjectName("Frame2");
  auto* v = new QVBoxLayout(Frame2);
  DG = named::widget<DataGrid>(Frame2, "DG");
  // Keys reach listKey through this hook; the event filter on the next line is what notices the
  // list losing the focus.
  DG->keyHook = [this](QKeyEvent* e) { return listKey(e); };
  DG->installEventFilter(this);
  v->addWidget(DG);
  Frame2->hide();
  // A double click is replayed as Enter, so both ways of choosing a customer run the same code in
  // listKey.
  connect(DG, &DataGrid::cellDoubleClicked, this, [this] {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    listKey(&enter);
  });

  connect(Text1, &QLineEdit::returnPressed, this, &SaleDraftWindow::CustomerLookup);
  connect(Image3, &QToolButton::clicked, this, [this] {
    Text1->clear();
    CustomerLookup();
  });
  connect(Command6, &QPushButton::clicked, this, &SaleDraftWindow::ShowLedger);
  connect(Command7, &QPushButton::clicked, this, &SaleDraftWindow::OpenCustomerAccounts);
  for (QLineEdit* e : {Text2, Text12}) e->installEventFilter(this);
}

void SaleDraftWindow::newKey() {
  try {
    Rndt = GenRNDT(20, documents::Describe(kind_).headerTable, "CustAcc");
  } catch (const db::Error& e) {
    // The key is emptied on failure, so the previous document's key cannot be written on the next
    // one.
    Rndt.clear();
    showError(e.message());
  }
  Label9->setText(Rndt);
}

void SaleDraftWindow::clearHeader() {
  closeList(nullptr);
  for (QLineEdit* e : {Text2, Text12}) e->clear();
  Text3->setText("0");
  Text9->setText("0");
  Text2->setReadOnly(false);
  Label1->setText("Prev. Balance");
  newKey();
  // A fresh key is in no stored header, so Print on a cleared window finds nothing, even if
  // another station has meanwhile stored a document under the number shown.
  storedKey_ = Rndt;
}

qint64 SaleDraftWindow::nextDocNo() {
  try {
    return kind_ == drafts::Kind::CustomerOrder ? NewID("COM", "InvNo") : NewID("InvDM", "InvNo");
  } catch (const db::Error&) {
    // 0 means no number could be read; drafts::Print refuses it.
    return 0;
  }
}

qint64 SaleDraftWindow::partyId() const { return BoxCode(Text1->text()).value_or(0); }

void SaleDraftWindow::partyLookup() { CustomerLookup(); }

QDate SaleDraftWindow::boxDate() const {
  // Text that is no real date, such as 31-Feb-2024, falls back to DocDate, so the save gets a date
  // even from a half-typed box.
  const QDate typed = QLocale::c().toDate(Text5->text().trimmed(), QStringLiteral("dd-MMM-yyyy"));
  return typed.isValid() ? typed : DocDate;
}

// ---- the customer -----------------------------------------------------------------

void SaleDraftWindow::CustomerLookup() {
  const QString typed = Text1->text();
  std::vector<std::tuple<qint64, QString, QString>> found;
  try {
    QSqlQuery q = db::exec(drafts::CustomerQuery(typed));
    // Two rows are enough to tell a single match from several; the list below runs the query again
    // for all of them.
    while (q.next() && found.size() < 2)
      found.emplace_back(q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString());
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  // a code that finds no customer leaves the name to be typed
  Text2->setReadOnly(!found.empty());
  if (found.size() == 1) {
    const auto& [cid, name, address] = found.front();
    takeCustomer(cid, name, address, std::nullopt);
    focusLines();
  } else if (found.size() > 1) {
    // Must run the same CustomerQuery as above: listKey reads code, name, address and balance from
    // columns 0 to 3 by position.
    DG->bind(QString(), "CID", drafts::CustomerQuery(typed));
    DG->setColWidth(4, 0);  // Contact
    // Frame2's geometry is in window coordinates while Text1 sits in the header panel, so the
    // point just under the box is mapped first.
    const QPoint at = Text1->mapTo(this, QPoint(0, Text1->height() + 2));
    Frame2->setGeometry(at.x(), at.y(), 640, 260);
    Frame2->show();
    Frame2->raise();
    DG->setFocus();
    DG->setCell(0, 0);
  }
  Label1->setText("Prev. Balance");
}

// `listed` is the balance text of the chosen list row, or empty when there was no list; the member
// decides what to make of it. If the balance fails, the error is shown and the customer stays
// chosen.
void SaleDraftWindow::takeCustomer(qint64 cid, const QString& name, const QString& address,
                                   const std::optional<QString>& listed) {
  Text1->setText(QString::number(cid));
  Text2->setText(name);
  Text12->setText(address);
  try {
    Text3->setText(balanceOf(cid, listed));
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

bool SaleDraftWindow::listKey(QKeyEvent* e) {
  Text2->setReadOnly(true);
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const int r = DG->row();
      // With no row to take, Enter is still consumed and the list stays open.
      if (r < 0 || r >= DG->rows()) return true;
      const qint64 cid = DG->text(r, 0).toLongLong();
      // The cells are copied before closeList, because that unbinds DG from its rows.
      const QString name = DG->text(r, 1), address = DG->text(r, 2), balance = DG->text(r, 3);
      closeList(nullptr);
      takeCustomer(cid, name, address, balance);
      focusLines();
      return true;
    }
    case Qt::Key_Escape:
      closeList(Text1);
      return true;
    default:
      return false;
  }
}

void SaleDraftWindow::closeList(QWidget* focus) {
  // Calling this with the list already closed only moves the focus, and a null focus leaves it
  // where it is, so callers need not check first.
  if (Frame2 && Frame2->isVisible()) {
    Frame2->hide();
    DG->unbind();
  }
  if (focus) focus->setFocus();
}

void SaleDraftWindow::nameFromCode() {
  // Text1 also accepts the beginning of a name; when BoxCode finds no code in it, the name box is
  // left alone.
  const std::optional<qint64> cid = BoxCode(Text1->text());
  if (!cid) return;
  // "0" when there is no such customer
  Text2->setText(GetValue("Customer", "Name", db::Query("CID = ?", {*cid})).toString());
}

std::optional<qint64> SaleDraftWindow::checkedCustomer() {
  const QString typed = Text1->text().trimmed();
  if (typed.isEmpty()) {
    ui::MsgBox("Enter Customer Code Please", ui::OkOnly | ui::Critical, "Customer");
    Text1->setFocus();
    return std::nullopt;
  }
  // The conversion CustomerQuery also applies to the box, so the save and the lookup read a typed
  // code alike.
  const QVariant cid = CodeOf(typed);
  if (RecCount("Customer", db::Query("CID = ?", {cid})) == 0) {
    ui::MsgBox(" Customer with code " + typed + " does not exist.", ui::OkOnly | ui::Critical,
               "Customer");
    Text1->setFocus();
    return std::nullopt;
  }
  return cid.toLongLong();
}

void SaleDraftWindow::ShowLedger() {
  try {
    documents::ShowCustomerLedger(Text1->text().trimmed(), Text2->text(), "Rs : ");
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
}

void SaleDraftWindow::OpenCustomerAccounts() {
  if (!documents::CustomerAccountsAllowed()) return;
  // It is the sale window frmInv that is unloaded here, not the window this runs in.
  windows::unload(QStringLiteral("frmInv"));
  if (QWidget* w = windows::open(QStringLiteral("frmCustAcc"))) w->raise();
}

// ---- open, save, print --------------------------------------------------------

std::optional<int> SaleDraftWindow::loadDocument(qint64 no) {
  std::optional<drafts::Stored> s;
  try {
    // Both a database error and an unknown number return nullopt, but only the error shows a
    // message here.
    s = drafts::Load(kind_, no);
  } catch (const db::Error& e) {
    showError(e.message());
    return std::nullopt;
  }
  if (!s) return std::nullopt;
  // the customer as a lookup of its code finds it
  QSqlQuery c = db::exec(db::Query("SELECT Name, Address FROM Customer WHERE CID = ?", {s->cid}));
  // When the customer's row is gone, only the code is filled in and Text2 is opened for typing a
  // name.
  const bool found = c.next();
  Text2->setReadOnly(found);
  if (found)
    takeCustomer(s->cid, c.value(0).toString(), c.value(1).toString(), std::nullopt);
  else
    Text1->setText(QString::number(s->cid));
  Text9->setText(s->refNo);
  // Taken as stored, even when empty, before Rndt may get a new key below. An older document then
  // has storedKey_ "" for Print, which looks for a header without a key, and a fresh Rndt, which
  // drafts::Save writes into that header.
  storedKey_ = s->rndt;
  // an older document without a key is given one by its next save
  if (s->rndt.isEmpty())
    newKey();
  else
    Rndt = s->rndt;
  Label9->setText(Rndt);
  // DocDate is also what boxDate falls back to. A document without a valid date keeps the date the
  // window already had.
  if (s->dat.isValid()) DocDate = s->dat;
  Text5->setText(dateText(DocDate));
  gridwork::LoadLines(config().kind, owner(), s->lines);
  return int(s->lines.size());
}

bool SaleDraftWindow::saveDocument() {
  const std::optional<qint64> cid = checkedCustomer();
  if (!cid) return false;
  if (!numberAccepted()) return false;
  if (Text9->text().trimmed().isEmpty()) Text9->setText("0");
  // Asked last, after the customer and number checks, so a Yes leads straight to the save.
  if (ui::MsgBox("Do you want to save these records?", ui::YesNo | ui::Question, "Accounts") != ui::Yes) return false;
  drafts::Header h;
  // Left empty for a new document, which tells the posting to store one and not to replace one.
  if (IsEditing) h.editing = DocNo;
  h.rndt = Rndt;
  h.dat = boxDate();
  h.cid = *cid;
  h.refNo = Text9->text();
  try {
    // The number comes from the posting. For a new document the number shown while typing is not
    // passed on, so DocNo and Text4 are both set from the result.
    DocNo = drafts::Save(kind_, h, owner());
  } catch (const documents::Refused& e) {
    ui::MsgBox(e.refusal.text, ui::OkOnly | ui::Critical, e.refusal.title);
    return false;
  } catch (const db::Error& e) {
    showError(e.message());
    return false;
  }
  // Only now does the stored header carry Rndt, so only after a successful save may Print look for
  // it.
  storedKey_ = Rndt;
  Text4->setText(QString::number(DocNo));
  return true;
}

// The save takes only finished lines (Net set): a looked-up row whose Disc
// never had its Enter is no line, so a cleared window holding only such a row
// is still "already saved" and stores no header without lines.
bool SaleDraftWindow::hasTypedLines() const {
  for (int r = 0; r < DG1->rows(); ++r)
    if (!cell(r, gridwork::Net).trimmed().isEmpty()) return true;
  return false;
}

void SaleDraftWindow::Print() {
  try {
    // The result is not used: when no header has this number and key, nothing is printed and no
    // message appears.
    drafts::Print(kind_, DocNo, storedKey_);
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
}

// ---- keys -------------------------------------------------------------------------

bool SaleDraftWindow::eventFilter(QObject* watched, QEvent* event) {
  // Focus changes are only observed here and still reach the base class at the end; the keys
  // handled below are consumed.
  if (event->type() == QEvent::FocusOut) {
    if (watched == Text1) nameFromCode();
    // a list left open behind the user's back would take the next Enter
    if (watched == DG && Frame2->isVisible()) closeList(nullptr);
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == Text2 && key == Qt::Key_Left) {
      Text1->setFocus();
      return true;
    }
    if (watched == Text12 && key == Qt::Key_Up) {
      Text2->setFocus();
      return true;
    }
    // Enter in the address goes straight to the lines, past the reference box, which the save
    // fills with "0" if it is blank.
    if (watched == Text12 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      focusLines();
      return true;
    }
  }
  return DataGridEntry::eventFilter(watched, event);
}
