/*
 * Builds a window that lists or prints batches by expiry and lets the user enter a batch's prices
 * and expiry date. On the report page both buttons read the ticked boxes through Criteria() at the
 * moment of the click and pass the result to BuildExpirySql. On the entry page, changes to the
 * code or batch box drive the work: they refresh the batch list and load the other boxes, and Add
 * then saves what the boxes hold. Database work started by these events goes through Run, except
 * for the item name lookup on the report page.
 */
#include "reports/search/frmExpiry.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <functional>

#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/ReportDisplay.h"
#include "core/TextValues.h"
#include "documents/ui/ReportFilters.h"
#include "platform/clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "reports/search/SearchLayouts.h"

namespace {

// A page that runs `init` each time it is selected.
class ExpiryTab : public ReportTab {
 public:
  explicit ExpiryTab(const QString& caption, std::function<void()> init = {})
      : ReportTab(caption), init_(std::move(init)) {}
  // The page without a start action holds an empty function, and calling an empty std::function
  // throws, hence the test.
  void Init() override {
    if (init_) init_();
  }

 private:
  std::function<void()> init_;
};

// The format shows month and year, but the date behind it still carries a day: six months after 15
// January is 15 July, shown as July.
QDateEdit* monthPicker(QWidget* parent, const char* name, const QDate& d) {
  return DatePicker(parent, name, d, QStringLiteral(" MMM,    yyyy"));
}

// A criterion: its check box enables the frame that holds its controls.
QGroupBox* criterion(QGridLayout* g, int row, QCheckBox* check, const char* frameCaption) {
  auto* frame = new QGroupBox(QString::fromUtf8(frameCaption), check->parentWidget());
  // toggled is sent only when the state changes, so the starting state has to be copied by hand
  // before connecting.
  frame->setEnabled(check->isChecked());
  QObject::connect(check, &QCheckBox::toggled, frame, &QWidget::setEnabled);
  g->addWidget(check, row, 0);
  g->addWidget(frame, row, 1);
  return frame;
}

// Qt reports the main key as Key_Return and the keypad's as Key_Enter.
bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// The default expiry lies three years ahead. addMonths falls back to the month's last day where
// needed: 29 February 2024 gives 28 February 2027.
QDate entryExpiry() { return Clock::today().addMonths(36); }

}  // namespace

// The tabs are added in the order of the Page enum. The entry page alone gets a start action, run
// when it is selected.
frmExpiry::frmExpiry(QWidget* parent) : ReportWindow(kName, QStringLiteral("Expiry Report"), parent) {
  auto* report = new ExpiryTab(QStringLiteral("Expiry Report"));
  buildReportPage(report);
  addTab(report);
  auto* entry = new ExpiryTab(QStringLiteral("Enter Batch Expiry"), [this] { EntryInit(); });
  buildEntryPage(entry);
  addTab(entry);
  addTab(new ExpiryTab(QStringLiteral("Others")));
  tabs()->setTabBarAutoHide(false);

  Command3 = named::button(this, "Command3", "Close");
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(Command3);
  // The cast relies on the base window using a QVBoxLayout as its layout, which puts the Close row
  // under the tabs.
  static_cast<QVBoxLayout*>(layout())->addLayout(closeRow);
  connect(Command3, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  resize(1100, 700);
}

// Check1 starts ticked, so the first list is limited by date unless the user unticks it.
QWidget* frmExpiry::buildReportPage(ReportTab* page) {
  auto* v = new QVBoxLayout(page);
  auto* frame = new QGroupBox(QStringLiteral("Search Criteria"), page);
  auto* g = new QGridLayout(frame);

  Check1 = named::checkBox(frame, "Check1", "Date", true);
  auto* dateFrame = criterion(g, 0, Check1, "Expiry Upto");
  DTP1 = monthPicker(dateFrame, "DTP1", Clock::today().addMonths(6));
  (new QHBoxLayout(dateFrame))->addWidget(DTP1);

  // the companies in id order, "id      name", chosen from the list only
  company_ = new MasterCombo(frame, "Check4", "Company", "Combo2", nullptr,
                             [](const QString&) { return db::Query("SELECT ID, Name FROM Company ORDER BY ID"); });
  g->addWidget(company_, 1, 0, 1, 2);

  Check2 = named::checkBox(frame, "Check2", "Batch #");
  auto* batchFrame = criterion(g, 2, Check2, "Batch Number");
  Text2 = named::lineEdit(batchFrame, "Text2");
  (new QHBoxLayout(batchFrame))->addWidget(Text2);

  Check7 = named::checkBox(frame, "Check7", "Item");
  auto* itemFrame = criterion(g, 3, Check7, "Item Code");
  Text1 = named::lineEdit(itemFrame, "Text1");
  Label1 = named::label(itemFrame, "Label1", QString(), 0, true);
  Label1->setMinimumWidth(240);
  auto* itemRow = new QHBoxLayout(itemFrame);
  itemRow->addWidget(Text1);
  itemRow->addWidget(Label1, 1);
  // the item's name follows what is typed; "0" for no item
  connect(Text1, &QLineEdit::textChanged, this,
          [this](const QString& t) { Label1->setText(ValText(GetValue("Stock", "Name", {"Code = ?", {t}}))); });
  // Set after the connection above, so that the change signal fills the name label at once.
  Text1->setText(QStringLiteral("00"));

  Command1 = named::button(frame, "Command1", "Show List");
  Command2 = named::button(frame, "Command2", "Report");
  g->addWidget(Command1, 0, 2);
  g->addWidget(Command2, 1, 2);
  g->setColumnStretch(3, 1);
  v->addWidget(frame);

  MSG = named::widget<FlexGrid>(page, "MSG");
  MSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSG->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->addWidget(MSG, 1);

  company_->Fill();
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  return page;
}

// The widgets are all created before the signals are connected, because the handlers write to the
// list, the count label and the boxes.
QWidget* frmExpiry::buildEntryPage(ReportTab* page) {
  auto* v = new QVBoxLayout(page);
  auto* g = new QGridLayout;
  Text3 = named::lineEdit(page, "Text3");
  Text4 = named::lineEdit(page, "Text4");
  // The name is shown for the code and is filled by LoadBoxes, not typed.
  Text4->setReadOnly(true);
  QFont bold = Text4->font();
  bold.setBold(true);
  Text4->setFont(bold);
  Text5 = named::lineEdit(page, "Text5");
  DTPEx = monthPicker(page, "DTPEx", entryExpiry());
  Text6 = named::lineEdit(page, "Text6");
  Text7 = named::lineEdit(page, "Text7");
  Text8 = named::lineEdit(page, "Text8");
  Command4 = named::button(page, "Command4", "Add");
  Command5 = named::button(page, "Command5", "Clear");
  const std::pair<const char*, QWidget*> rows[] = {{"Code", Text3},         {"Item Name", Text4}, {"Batch #", Text5},
                                                   {"Expiry Date", DTPEx}, {"Retail", Text6},    {"TP", Text7},
                                                   {"Sale Price", Text8}};
  int r = 0;
  // The caption and its box share row r, which steps on after the box. After seven rows r is 7,
  // the row of the buttons.
  for (const auto& [caption, box] : rows) {
    g->addWidget(new QLabel(QString::fromUtf8(caption), page), r, 0);
    g->addWidget(box, r++, 1);
  }
  g->addWidget(Command4, r, 0);
  g->addWidget(Command5, r, 1, Qt::AlignLeft);
  g->setColumnStretch(2, 1);
  v->addLayout(g);
  MSEx = named::widget<FlexGrid>(page, "MSEx");
  MSEx->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSEx->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->addWidget(MSEx, 1);
  Label9 = named::label(page, "Label9", QString(), 0, true);
  v->addWidget(Label9);

  for (QLineEdit* price : {Text6, Text7, Text8}) {
    AttachNumberBox(price, NumberBox::Amount);
    price->setText(QStringLiteral("0"));
  }
  // The casts give the list one element type. Text4 is left out because the Enter key passes over
  // it.
  for (QWidget* w : {static_cast<QWidget*>(Text3), static_cast<QWidget*>(Text5), static_cast<QWidget*>(DTPEx),
                     static_cast<QWidget*>(Text6), static_cast<QWidget*>(Text7), static_cast<QWidget*>(Text8)})
    w->installEventFilter(this);
  // A blank code starts no query and leaves the list as it was.
  connect(Text3, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!t.trimmed().isEmpty()) Run([this] {
        ListBatches();
        LoadBoxes();
      });
  });
  // A change of the batch reloads the prices and the expiry from the item's first batch, replacing
  // what was typed there. The batch therefore has to be entered before them, which is also the
  // order Enter follows.
  connect(Text5, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) {
      Text4->clear();
      return;
    }
    Run([this] {
      ListBatches();
      LoadBoxes();
    });
  });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  return page;
}

// An unticked criterion leaves its field at the default, even if its box still holds a text.
expiry::Criteria frmExpiry::Criteria() const {
  expiry::Criteria c;
  if (Check1->isChecked()) c.upto = DTP1->date();
  if (Check2->isChecked()) c.batch = Text2->text();
  if (company_->on()) c.company = company_->id();
  if (Check7->isChecked()) c.code = Text1->text();
  return c;
}

void frmExpiry::Command1_Click() {
  Run([this] {
    FillGridRows(expiry::BuildExpirySql(Criteria()), MSG);
    const int widths[] = {500, 585, 2000, 1530, 735, 550, 420, 855};
    // Columns past the eighth keep their width, and a result with fewer columns ends the loop
    // early.
    for (int c = 0; c < 8 && c < MSG->cols(); ++c) MSG->setColWidth(c, widths[c]);
  });
}

// The criteria are read again here, so the report follows the boxes as they stand now, not the
// rows listed earlier.
void frmExpiry::Command2_Click() {
  Run([this] {
    report::Layout r = rptExpiry();
    r.setCaption("Label1", company_->box()->isChecked() ? "Company :" + company_->name() : QStringLiteral("Company :  All"));
    SetReportHeader(r);
    SetReportLogo(r);
    ShowReport(std::move(r), expiry::BuildExpirySql(Criteria()), false, false, false);
  });
}

// Writing "1" sends the change signal, which lists the batches and loads the boxes. If the box
// already holds "1" no signal is sent and the page stays as it was.
void frmExpiry::EntryInit() {
  Text3->setText(QStringLiteral("1"));
  Text3->setFocus();
}

// Filters by both the code and the batch box. Widths start at column 1, so widths[0] belongs to
// column 1, and the count leaves out one row: 13 grid rows show "Items : 12".
void frmExpiry::ListBatches() {
  FillGridRows(expiry::BatchListQuery(Text3->text(), Text5->text()), MSEx);
  const int widths[] = {885, 3585, 3705, 1500, 780, 645, 1500};
  for (int c = 1; c <= 7 && c < MSEx->cols(); ++c) MSEx->setColWidth(c, widths[c - 1]);
  Label9->setText("Items : " + QString::number(MSEx->rows() - 1));
}

// Looks up by the code alone, whatever batch is typed. It must not write to Text3 or Text5, since
// their change signals lead back here.
void frmExpiry::LoadBoxes() {
  // a new batch of a known item starts with its first batch's prices
  if (const auto b = expiry::ItemFirstBatch(Text3->text())) {
    Text4->setText(b->name);
    Text6->setText(PlainNumber(b->retail));
    Text7->setText(PlainNumber(b->tp));
    Text8->setText(PlainNumber(b->stp));
    // A first batch without a valid expiry date gets the three-year default.
    DTPEx->setDate(b->expiry.isValid() ? b->expiry : entryExpiry());
  } else {
    // With no batch found, the boxes are reset so that the values of the item shown before cannot
    // be saved under this code.
    Text4->clear();
    for (QLineEdit* price : {Text6, Text7, Text8}) price->setText(QStringLiteral("0"));
    DTPEx->setDate(entryExpiry());
  }
}

// Checks code, then batch, then prices, and stops at the first failure with nothing saved.
void frmExpiry::Command4_Click() {
  if (Text3->text().trimmed().isEmpty()) {
    ui::MsgBox(QStringLiteral("Enter Item Code Please."), ui::Critical, QStringLiteral("Code?"));
    Text3->setFocus();
    return;
  }
  if (Text5->text().trimmed().isEmpty()) {
    ui::MsgBox(QStringLiteral("Enter Item Batch Please."), ui::Critical, QStringLiteral("Batch?"));
    Text5->setFocus();
    return;
  }
  // Blank prices become "0" before the number check below, so leaving one empty counts as a zero
  // price.
  for (QLineEdit* price : {Text6, Text7, Text8})
    if (price->text().trimmed().isEmpty()) price->setText(QStringLiteral("0"));
  for (QLineEdit* price : {Text6, Text7, Text8})
    if (!TakeBoxNumber(price)) return;
  Run([this] {
    const expiry::Saved s = expiry::SaveBatchExpiry(
        {Text3->text(), Text5->text(), Val(Text6->text()), Val(Text7->text()), Val(Text8->text()), DTPEx->date()});
    // The boxes keep their contents here, so the code can be corrected without typing the rest
    // again.
    if (s == expiry::Saved::NoItem) {
      ui::MsgBox(QStringLiteral("Item with given code does not exist."), ui::Critical, QStringLiteral("Item"));
      return;
    }
    // The list alone is refreshed; loading the boxes too would replace the prices just saved with
    // those of the first batch.
    ListBatches();
  });
}

// Clearing the code and the batch sends their change signals, but blank texts start no query. The
// batch list and its count stay on view.
void frmExpiry::Command5_Click() {
  DTPEx->setDate(entryExpiry());
  Text3->clear();
  Text4->clear();
  Text5->clear();
  for (QLineEdit* price : {Text6, Text7, Text8}) price->setText(QStringLiteral("0"));
  Text3->setFocus();
  Command4->setEnabled(true);
}

// Enter moves along the chain from the code to the Add button, and returning true keeps the key
// from the box itself. Other keys and events go on to the base class.
bool frmExpiry::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
    const std::pair<QObject*, QWidget*> chain[] = {{Text3, Text5}, {Text5, DTPEx}, {DTPEx, Text6},
                                                   {Text6, Text7}, {Text7, Text8}, {Text8, Command4}};
    for (const auto& [from, to] : chain)
      if (watched == from) {
        to->setFocus();
        return true;
      }
  }
  return ReportWindow::eventFilter(watched, event);
}
