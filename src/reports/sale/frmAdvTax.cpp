/*
 * Prints the advance tax lists for sales and for purchases from one page class driven by two
 * tables of settings. A tab creates its widgets from its Config and loads the highest document
 * number and the parties. On request Build() turns the widgets into a query and four heading
 * texts, and Report() puts these into the Config's layout. The headings and the conditions are
 * decided side by side in Build(), so the printed text tells which rows were chosen.
 */
#include "reports/sale/frmAdvTax.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"
#include "documents/ReportQuery.h"
#include "documents/ui/ReportFilters.h"
#include "platform/db/statement.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "reports/sale/SaleReportLayouts.h"

// Both tables below fill this struct by position, without field names. A new field must therefore
// be added at the same place in each of them, or the values after it shift.
struct AdvTaxTab::Config {
  const char* caption;
  const char* options[3][2];  // name, caption: the kind, the return, both
  // Two conditions for three options: the third choice takes both kinds and adds no condition.
  db::Sql kindCondition[2];
  const char* typeHeadings[3];
  const char *dateCheck, *dateFrom, *dateTo;
  const char *numberCheck, *numberCaption, *numberFrom, *numberTo;
  const char* numberHeading;  // "From Inv # "
  const char* numbersAll;     // "Invices : All"
  db::Sql numberColumn;
  db::Sql lastNumber;  // the highest document number
  const char *partyCombo, *partyCaption;
  db::Sql parties;  // id, name in name order
  const char* partyHeading;  // "Customer : "
  const char* partiesAll;
  db::Sql partyColumn;
  const char *button, *buttonCaption;
  Right right;
  // The order of these columns has to match the columns of the layout in the same table.
  db::Sql select;  // the view's columns, no WHERE
  db::Sql order;
  report::Layout (*layout)();
  bool allDisablesNumbers;
};

// The selected names InvTotal and AdvT are also the fields that rptAdvTax() adds up. The CASE
// prints Filer 1 as "Filer" and any other value, null included, as "Non Filer".
const AdvTaxTab::Config AdvTaxTab::kSale = {
    "Sale",
    {{"Option1", "Sale"}, {"Option2", "Sale Return"}, {"Option3", "All (Sale +Return)"}},
    {"SaleType = 'S'", "SaleType = 'R'"},
    {"Type : Sale Only", "Type : Sale Return Only", "Type : Sale and Return"},
    "Check1", "DTP1", "DTP2",
    "Check2", "Invoices", "Text4", "Text5",
    "From Inv # ", "Invices : All",
    "InvNo",
    "SELECT MAX(InvNo) FROM InvM",
    "Combo1", "Customer:",
    "SELECT CID, Name FROM Customer ORDER BY Name",
    "Customer : ", "Customers : All",
    "CID",
    "Command2", "Report",
    SectInvoice.Rpt,
    "SELECT Dat, CID, Name, CNIC, NTN, CASE WHEN Filer = 1 THEN 'Filer' ELSE 'Non Filer' END AS FLR, InvNo, "
    "InvTotal, AdvT FROM QAdvTax",
    "Dat, InvNo",
    rptAdvTax,
    true};

// The option names run backwards here, Option6 to Option4. It is the place in the list that
// decides the kind, so purchases come first, as index 0. The card range stays usable with all
// three kinds.
const AdvTaxTab::Config AdvTaxTab::kPurchase = {
    "Purchase",
    {{"Option6", "Prchase"}, {"Option5", "Purchase Return"}, {"Option4", "All Purchase + Return)"}},
    {"PType = 'P'", "PType = 'R'"},
    {"Type : Purchase Only", "Type : Purchase Return Only", "Type : Purchase and Return"},
    "Check4", "DT1", "DT2",
    "Check3", "Card #", "Text1", "Text2",
    "From Crd # ", "Cards : All",
    "CRD",
    "SELECT MAX(CRD) FROM PurchM",
    "Combo2", "Suppliers:",
    "SELECT SID, Name FROM Supplier ORDER BY Name",
    "Supplier : ", "Supplier : All",
    "SID",
    "CMD1", "Report",
    SectPurchStock.Rpt,
    "SELECT Dat, SID, Name, Address, CRD, TTL, AdvTax FROM QPurAdvTax",
    "Dat, CRD",
    rptAdvTaxPurch,
    false};

namespace {
// The C locale keeps the month names English on any system: the fifth of March starts with
// "05-Mar".
QString dayHeading(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MMM,yyyy")); }
}  // namespace

// c_ is a reference, so the Config must outlive the tab, as the two static tables do.
AdvTaxTab::AdvTaxTab(const Config& config, QWidget* parent)
    : ReportTab(QString::fromLatin1(config.caption), parent), c_(config) {
  auto* g = new QGridLayout(this);
  auto* kinds = new QGroupBox(this);
  auto* kh = new QHBoxLayout(kinds);
  for (int i = 0; i < 3; ++i) {
    options_[i] = named::radio(kinds, c_.options[i][0], c_.options[i][1], i == 0);
    kh->addWidget(options_[i]);
  }
  dates_ = new DateRange(this, c_.dateCheck, c_.dateFrom, c_.dateTo);
  numbers_ = new NumberRange(this, c_.numberCheck, c_.numberFrom, c_.numberTo, c_.numberCaption, "From:", "To:");
  party_ = named::widget<QComboBox>(this, c_.partyCombo);
  party_->setEditable(false);
  party_->setMinimumWidth(320);
  QPushButton* report = addButton(c_.button, c_.buttonCaption, c_.right, [this] { Report(); });
  g->addWidget(kinds, 0, 0, 1, 2);
  g->addWidget(dates_, 1, 0, 1, 2);
  g->addWidget(numbers_, 2, 0, 1, 2);
  g->addWidget(new QLabel(QString::fromLatin1(c_.partyCaption), this), 3, 0);
  g->addWidget(party_, 3, 1);
  g->addWidget(report, 4, 0);
  g->setRowStretch(5, 1);
  g->setColumnStretch(1, 1);

  // "All" on the sale page leaves no invoice range.
  if (c_.allDisablesNumbers) {
    // toggled also fires when the button loses its check, which clicked would not do, so leaving
    // "All" enables the box again. The range is unchecked first, as a disabled box could no longer
    // be cleared by the user; it is not checked again afterwards.
    connect(options_[2], &QRadioButton::toggled, this, [this](bool all) {
      if (all) numbers_->box()->setChecked(false);
      numbers_->box()->setEnabled(!all);
    });
  }

  // Loading
  dates_->box()->setChecked(true);
  dates_->Reset();
  // Stays 0 when the read fails or the table is empty, since MAX is then null and converts to 0.
  // The range is then set from 1 to 0.
  qint64 last = 0;
  try {
    db::Statement r{db::Query(c_.lastNumber)};
    if (r.next()) last = r.value(0).toLongLong();
  } catch (const db::Error&) {
  }
  numbers_->set(1, last);
  // Party items: name, six blanks, id; a blank item last, chosen.
  try {
    // The id is also stored as the item's data, and the query uses that, not the id within the
    // text. If the read breaks off, the parties added so far remain.
    db::Statement r{db::Query(c_.parties)};
    while (r.next())
      party_->addItem(r.value(1).toString().trimmed() + QStringLiteral("      ") + r.value(0).toString().trimmed(),
                      r.value(0).toLongLong());
  } catch (const db::Error&) {
  }
  // This item carries no data, which is how Build() recognises the choice of all parties.
  party_->addItem(QString());
  party_->setCurrentIndex(party_->count() - 1);
}

// Only reads the widgets and changes nothing, so it can be called without printing. Each filter
// left open gets an "All" heading and, for number and party, no condition.
AdvTaxTab::Built AdvTaxTab::Build() const {
  Built b;
  int kind = options_[0]->isChecked() ? 0 : options_[1]->isChecked() ? 1 : 2;
  b.type = QString::fromLatin1(c_.typeHeadings[kind]);
  b.date = dates_->on() ? "Date From : " + dayHeading(dates_->from()) + "   To : " + dayHeading(dates_->to())
                        : QStringLiteral("Date : All ");
  b.numbers = numbers_->on() ? QString::fromLatin1(c_.numberHeading) + QString::number(numbers_->from()) + " To : " +
                                   QString::number(numbers_->to())
                             : QString::fromLatin1(c_.numbersAll);
  documents::ReportQuery q{db::Query(c_.select)};
  q.where(dates_->condition("Dat"));
  const QVariant id = party_->currentData();
  // Both tests must pass before a party is bound: the text must not be blank and the item must
  // carry an id. With customer 12 chosen the condition is CID = ? with 12.
  if (!party_->currentText().trimmed().isEmpty() && id.isValid()) {
    q.where(db::Query::trusted(c_.partyColumn.str() + " = ?", {id}));
    b.party = QString::fromLatin1(c_.partyHeading) + party_->currentText();
  } else {
    b.party = QString::fromLatin1(c_.partiesAll);
  }
  // Only the column name from the Config goes into the SQL text; the two limits are bound. Both
  // ends are included, so 5 to 5 finds the single document 5.
  if (numbers_->on())
    q.where(db::Query::trusted(c_.numberColumn.str() + " >= ? AND " + c_.numberColumn.str() + " <= ?",
                               {numbers_->from(), numbers_->to()}));
  if (kind < 2) q.where(db::Query(c_.kindCondition[kind]));
  q.orderBy(c_.order);
  b.query = q.query();
  return b;
}

// The query and its headings come from a single Build() call, so they describe the same state of
// the widgets. The captions are set before the layout is moved into ShowReport().
void AdvTaxTab::Report() {
  const Built b = Build();
  report::Layout r = c_.layout();
  r.setCaption("Label1", b.date);
  r.setCaption("Label14", b.numbers);
  r.setCaption("Label15", b.party);
  r.setCaption("Label13", b.type);
  ShowReport(std::move(r), b.query);
}

frmAdvTax::frmAdvTax(QWidget* parent) : ReportWindow(kName, QStringLiteral("Advanced Tax Report"), parent) {
  addTab(new AdvTaxTab(AdvTaxTab::kSale));
  addTab(new AdvTaxTab(AdvTaxTab::kPurchase));
  QPushButton* close = named::button(this, "LaVolpeButton1", "Close");
  connect(close, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  layout()->addWidget(close);
  // Comes after both tabs have been added, so that their report buttons, created with a right of
  // their own, exist by then.
  ApplyRights();
  resize(760, 420);
}
