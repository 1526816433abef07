#include "sales/frmContInv.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/Options.h"
#include "documents/PrintEntry.h"
#include "platform/clock.h"
#include "platform/db/dialect.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"

namespace sales {

InvoiceRange TodaysInvoices() {
  QSqlQuery r = db::exec({"SELECT MIN(InvNo), MAX(InvNo) FROM InvM WHERE Dat = ?", {Clock::today()}});
  if (r.next() && !r.value(0).isNull()) return {r.value(0).toLongLong(), r.value(1).toLongLong()};
  const qint64 next = NewID("InvM", "InvNo");
  return {next, next};
}

// Invoices read at once by the walk: a page is small, and the next one starts
// after the last number of this one, through the number's index.
constexpr int kPageSize = 200;

InvoiceNumbers::InvoiceNumbers(qint64 from, qint64 to, std::optional<qint64> area)
    : after_(from - 1), to_(to), area_(area) {}

void InvoiceNumbers::readPage() {
  page_.clear();
  at_ = 0;
  if (last_ || after_ >= to_) {
    last_ = true;
    return;
  }
  db::Query q("SELECT m.InvNo FROM InvM m");
  if (area_) q.append(" JOIN Customer c ON c.CID = m.CID WHERE c.AID = ? AND", {*area_});
  else q.append(" WHERE");
  // the bounds as whole numbers of any size: a ten-digit To compares with
  // the narrower number column instead of failing to fit it
  const QString whole = db::dialect::listValue(db::dialect::ListValue::Whole);
  q.append(db::Query::trusted(QStringLiteral(" m.InvNo > %1 AND m.InvNo <= %1 ORDER BY m.InvNo LIMIT ?").arg(whole),
                              {after_, to_, kPageSize}));
  QSqlQuery r = db::exec(q);
  while (r.next()) page_.push_back(r.value(0).toLongLong());
  last_ = page_.size() < std::size_t(kPageSize);
  if (!page_.empty()) after_ = page_.back();
}

std::optional<qint64> InvoiceNumbers::next() {
  if (at_ == page_.size()) readPage();
  if (at_ == page_.size()) return std::nullopt;
  return page_[at_++];
}

bool InvoiceNumbers::empty() {
  if (at_ == page_.size()) readPage();
  return at_ == page_.size();
}

std::size_t PrintRun(InvoiceNumbers& numbers) {
  const bool direct = Opt().PrintDirect();
  // the designs go straight to the printer, one after another
  struct PutBack {
    bool value;
    ~PutBack() { Opt().setPrintDirect(value); }
  } putBack{direct};
  Opt().setPrintDirect(true);
  std::size_t printed = 0;
  while (const std::optional<qint64> n = numbers.next()) {
    // every number walked has an invoice: nothing printed means the print
    // failed, and the entry has said why
    if (!documents::PrintDocument(documents::Kind::SaleInvoice, {QStringLiteral("INV"), *n, true, 2, 0, false})) break;
    ++printed;
  }
  return printed;
}

}  // namespace sales

frmContInv::frmContInv(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("frmContInv");
  setWindowTitle("Continuous Invoice Printing");
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  auto* v = new QVBoxLayout(this);
  v->addWidget(named::label(this, "Label1(0)", "Print Invoices Continuously ", 12, true));
  auto* g = new QGridLayout;
  Combo1 = named::widget<QComboBox>(this, "Combo1");
  Combo1->setEditable(false);  // an area is chosen from the list
  Text1 = named::lineEdit(this, "Text1");
  Text2 = named::lineEdit(this, "Text2");
  for (QLineEdit* e : {Text1, Text2}) {
    e->setAlignment(Qt::AlignCenter);
    AttachKeyFilter(e, KeyFilterKind::Digit);
    e->installEventFilter(this);
  }
  g->addWidget(new QLabel("Selected Area:", this), 0, 0);
  g->addWidget(Combo1, 0, 1);
  g->addWidget(new QLabel("From Invoice #", this), 1, 0);
  g->addWidget(Text1, 1, 1);
  g->addWidget(new QLabel("To Invoice    #", this), 2, 0);
  g->addWidget(Text2, 2, 1);
  v->addLayout(g);
  auto* row = new QHBoxLayout;
  Command1 = named::button(this, "Command1", "Start Printing");
  Command2 = named::button(this, "Command2", "Close");
  row->addStretch(1);
  row->addWidget(Command1);
  row->addWidget(Command2);
  v->addLayout(row);
  connect(Command1, &QPushButton::clicked, this, &frmContInv::StartPrinting);
  connect(Command2, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  ClearAll();
  setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}

void frmContInv::ClearAll() {
  Text1->clear();
  Text2->clear();
  try {
    FillCombo({"SELECT AID, Name FROM Area ORDER BY AID"}, Combo1, true, true);
    Combo1->setCurrentIndex(0);
    const sales::InvoiceRange r = sales::TodaysInvoices();
    Text1->setText(QString::number(r.from));
    Text2->setText(QString::number(r.to));
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
  }
}

void frmContInv::StartPrinting() {
  // the bounds are compared as whole numbers of any size (InvoiceNumbers), so
  // a To past the last invoice, however long, is taken as it stands
  const qint64 from = BoxCode(Text1->text()).value_or(0), to = BoxCode(Text2->text()).value_or(0);
  if (to < from) {
    ui::MsgBox("Please correct the order.", ui::OkOnly | ui::Critical, "Order");
    Text1->setFocus();
    return;
  }
  const QString area = ItemId(Combo1->currentText().trimmed());
  try {
    // Only numbers with a saved invoice are walked: a number without one
    // prints nothing, and a range far past the last invoice ends with it.
    sales::InvoiceNumbers numbers(from, to, area.isEmpty() ? std::nullopt : std::optional<qint64>(area.toLongLong()));
    if (!area.isEmpty() && numbers.empty())
      ui::MsgBox("Invoice not found for the selected area.", ui::OkOnly | ui::Exclamation, "No Invoice");
    if (ui::MsgBox("Do you want to print these invoices?", ui::YesNo | ui::Question | ui::DefaultButton2) != ui::Yes)
      return;
    if (area.isEmpty()) ui::CloseWindow(this);
    sales::PrintRun(numbers);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::OkOnly | ui::Critical, "Error");
  }
}

bool frmContInv::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(event)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (watched == Text1) {
        Text2->setFocus();
        return true;
      }
      if (watched == Text2) {
        Command1->setFocus();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}
