/*
 * Builds the stock card screen and its six tabs, on which items are entered, listed, given minimum
 * quantities, reported and classed, and moves values between the boxes and the stock functions.
 * The constructor builds the tabs first and then runs Load, which fills lists that the tabs must
 * already hold. On the Entry tab a code goes through LoadItemCode to ShowItem, and back through
 * CHK and Gather to SaveItem. The loading_ flag keeps the searches tied to typing quiet while code
 * fills the boxes. The other tabs bind grids to queries and rebind them after a change.
 */
#include "masters/frmStockCard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/TextValues.h"
#include "documents/ui/frmRepStyle.h"
#include "masters/StockReports.h"
#include "masters/StockSummary.h"
#include "masters/SuppOrder.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/ui.h"

namespace {

// The card handed out by current(). It is a plain pointer that owns nothing: the constructor sets
// it and the destructor resets it, so it is null while no card exists.
frmStockCard* g_card = nullptr;


// Shown in the company box by ShowItem when the loaded item comes without a company name. It has
// the same shape as a list entry, the id first and then the name, so that comboId can read it like
// one.
const char* const kNoCompany = "0    General Items";

using named::lineEdit;

// A list box that shows an id and a name but takes no typed characters; a
// loaded item can still show its own pair when it is not in the list.
QComboBox* pickBox(QWidget* parent, const char* name) {
  // The box has to be editable for setEditText to show a pair that is missing from the list, and
  // the read-only line edit then keeps typing out. NoInsert stops the shown text from being added
  // to the list.
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->lineEdit()->setReadOnly(true);
  return c;
}

// Reads the id from the text on show, not from the selected index, because ShowItem may have put
// in a pair that the list lacks. Text without a usable id gives 0.
qint64 comboId(const QComboBox* c) { return BoxCode(ItemId(c->currentText())).value_or(0); }

// A stored number as typed ("15", "12.5").
QString plain(double v) { return QString::number(v, 'g', 15); }

}  // namespace

// Gives null when no card is open, so a caller has to test the result. With two cards open it is
// the one constructed last.
frmStockCard* frmStockCard::current() { return g_card; }

// The order matters here: the tabs are built, then the fonts are set on the boxes found, then Load
// fills them. Load touches buttons and grids from several tabs, so running it earlier would use
// pointers that no builder has set.
frmStockCard::frmStockCard(QWidget* parent) : QWidget(parent) {
  setObjectName("frmStockCard");
  setWindowTitle("Stock Card");
  g_card = this;

  auto* outer = new QHBoxLayout(this);
  SST = new QTabWidget(this);
  SST->setObjectName("SST");
  outer->addWidget(SST, 1);
  // Exit beside the tabs, not beside the pages: the list's columns take the
  // whole width of a 1366-pixel screen.
  Command4 = new QPushButton("E&xit", this);
  Command4->setObjectName("Command4");
  SST->setCornerWidget(Command4, Qt::TopRightCorner);
  connect(Command4, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });

  // Each tab scrolls where a small screen cannot hold it whole.
  auto* entry = new QWidget(SST);
  SST->addTab(ui::Scrolled(entry), "Entry");
  buildEntryTab(entry);
  using Build = void (frmStockCard::*)(QWidget*);
  // The order of this table fixes the tab indexes, since Entry was added before it as 0: List is
  // 1, Minimum Qunatity 2, Stock Reporting 3, Category + Location 4 and Return Types 5. The
  // handler below and the jump back to Entry use these numbers, so a tab put in between shifts
  // them.
  const std::pair<const char*, Build> tabs[] = {{"List", &frmStockCard::buildListTab},
                                                {"Minimum Qunatity", &frmStockCard::buildMinQtyTab},
                                                {"Stock Reporting", &frmStockCard::buildReportingTab},
                                                {"Category + Location", &frmStockCard::buildCategoryTab},
                                                {"Return Types", &frmStockCard::buildReturnTypesTab}};
  for (const auto& [caption, build] : tabs) {
    auto* tab = new QWidget(SST);
    SST->addTab(ui::Scrolled(tab), caption);
    (this->*build)(tab);
  }
  // These two grids get their rows when their tab is opened, not in Load, and are read again on
  // each return to the tab. That way the category grid also picks up changes made since the last
  // visit. Connecting after the addTab calls keeps the handler from running while the tabs are
  // being built.
  connect(SST, &QTabWidget::currentChanged, this, [this](int tab) {
    if (tab == 2) ListMinQty(QString());
    if (tab == 4) BindCategories();
  });

  QFont boxFont(QStringLiteral("Arial"));
  boxFont.setBold(true);
  // findChildren sees just the widgets that exist now, so this has to stay after the last builder.
  // It also finds the line edits inside editable combo boxes.
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->setFont(boxFont);
  for (QComboBox* c : findChildren<QComboBox*>()) c->setFont(boxFont);

  Load();
  // the style is read live: a change in the options window shows at once
  connect(&Opt(), &Options::changed, this, &frmStockCard::ApplyStyle);
}

frmStockCard::~frmStockCard() {
  // A newer card may have taken over g_card while this one was still open. The test leaves that
  // pointer alone and resets it only when it points at the card being destroyed.
  if (g_card == this) g_card = nullptr;
}

// Lays out the entry boxes in a four-column grid, with captions in columns 0 and 2 and boxes in 1
// and 3, then the settings under it and the name search list at the side. Key filters, tab order
// and signals come last because they need the finished widgets.
void frmStockCard::buildEntryTab(QWidget* tab) {
  auto* grid = new QGridLayout;
  // Puts a caption at the row it is given and does not advance it. The addWidget or addLayout for
  // the box does that with r++, so the caption has to be made first: S.No takes row 0, and r is 1
  // when Search is added. The label is returned so that it can join storeHidden_.
  auto caption = [&](const char* text, int row, int col) {
    auto* l = new QLabel(text, tab);
    grid->addWidget(l, row, col, Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  auto label = [&](const char* name) {
    auto* l = new QLabel(tab);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(80);
    return l;
  };

  // left column
  int r = 0;
  Label2 = label("Label2");
  caption("S.No:", r, 0);
  grid->addWidget(Label2, r++, 1);
  Text17 = lineEdit(tab, "Text17");
  caption("Search:", r, 0);
  grid->addWidget(Text17, r++, 1);
  Combo1 = pickBox(tab, "Combo1");
  caption("Company:", r, 0);
  grid->addWidget(Combo1, r++, 1);
  Label11 = label("Label11");
  caption("Company SNO.", r, 0);
  grid->addWidget(Label11, r++, 1);
  Label17 = label("Label17");
  caption("Last Code:", r, 0);
  grid->addWidget(Label17, r++, 1);
  Text1 = lineEdit(tab, "Text1");
  caption("Item Code:", r, 0);
  grid->addWidget(Text1, r++, 1);
  Text2 = lineEdit(tab, "Text2");
  caption("Item Name:", r, 0);
  grid->addWidget(Text2, r++, 1);
  Text3 = lineEdit(tab, "Text3");
  caption("Packing:", r, 0);
  grid->addWidget(Text3, r++, 1);
  Text4 = lineEdit(tab, "Text4");
  caption("Retail:", r, 0);
  grid->addWidget(Text4, r++, 1);
  Text5 = lineEdit(tab, "Text5");
  caption("Comp. Disc:", r, 0);
  {
    auto* h = new QHBoxLayout;
    Text5->setMinimumWidth(70);
    h->addWidget(Text5, 1);
    auto* hint = new QLabel("Home key for reverse", tab);
    hint->setObjectName("LabelHome");
    h->addWidget(hint);
    grid->addLayout(h, r++, 1);
  }
  Text6 = lineEdit(tab, "Text6");
  caption("Trade Price:", r, 0);
  grid->addWidget(Text6, r++, 1);
  Text20 = lineEdit(tab, "Text20");
  // storeHidden_ collects the caption together with its box, so that ApplyStyle hides both and no
  // caption is left standing alone. A box added to it without its caption would leave the text on
  // the screen.
  storeHidden_ << caption("Details:", r, 0) << Text20;
  grid->addWidget(Text20, r++, 1);
  Text18 = lineEdit(tab, "Text18");
  storeHidden_ << caption("Loose Units in one Pack:", r, 0) << Text18;
  grid->addWidget(Text18, r++, 1);
  Check4 = new QCheckBox("Is Short Item?", tab);
  Check4->setObjectName("Check4");
  storeHidden_ << Check4;
  grid->addWidget(Check4, r++, 1);
  Check5 = new QCheckBox("Is Non Active Item?", tab);
  Check5->setObjectName("Check5");
  grid->addWidget(Check5, r++, 1);
  const int leftRows = r;

  // right column
  r = 0;
  // The second column starts again at row 0 and shares its rows with the first, which is why r was
  // reset.
  Combo7 = pickBox(tab, "Combo7");
  caption("Category:", r, 2);
  grid->addWidget(Combo7, r++, 3);
  Text7 = lineEdit(tab, "Text7");
  caption("Extra Disc:", r, 2);
  grid->addWidget(Text7, r++, 3);
  Text8 = lineEdit(tab, "Text8");
  caption("Cost Price:", r, 2);
  grid->addWidget(Text8, r++, 3);
  Text21 = lineEdit(tab, "Text21");
  Text9 = lineEdit(tab, "Text9");
  caption("Sale Price 1:", r, 2);
  {
    auto* h = new QHBoxLayout;
    Text21->setMaximumWidth(60);
    h->addWidget(Text21);
    h->addWidget(new QLabel("%", tab));
    h->addWidget(Text9, 1);
    grid->addLayout(h, r++, 3);
  }
  Text11 = lineEdit(tab, "Text11");
  storeHidden_ << caption("Sales Tax:", r, 2) << Text11;
  grid->addWidget(Text11, r++, 3);
  Text10 = lineEdit(tab, "Text10");
  storeHidden_ << caption("Opening Qty:", r, 2) << Text10;
  grid->addWidget(Text10, r++, 3);
  // Unlike the boxes made by pickBox, this one accepts typing, so an item can get a group that no
  // other item has yet. Gather takes the text as it stands, and NoInsert keeps a typed group out
  // of the list until FillLists reads it from the table.
  Combo2 = new QComboBox(tab);
  Combo2->setObjectName("Combo2");
  Combo2->setEditable(true);
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  caption("Group:", r, 2);
  grid->addWidget(Combo2, r++, 3);
  Text22 = lineEdit(tab, "Text22");
  storeHidden_ << caption("G. Name Search:", r, 2) << Text22;
  grid->addWidget(Text22, r++, 3);
  Combo9 = pickBox(tab, "Combo9");
  storeHidden_ << caption("Generic Name:", r, 2) << Combo9;
  grid->addWidget(Combo9, r++, 3);
  Text24 = lineEdit(tab, "Text24");
  caption("Location:", r, 2);
  grid->addWidget(Text24, r++, 3);

  Command1 = new QPushButton("&Save", tab);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton("&Clear", tab);
  Command2->setObjectName("Command2");
  {
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(Command1);
    h->addWidget(Command2);
    grid->addLayout(h, r++, 3);
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  // settings kept on this tab
  Check6 = new QCheckBox("Load Item Codes in Serial", tab);
  Check6->setObjectName("Check6");
  scheduleFrame_ = new QGroupBox("Short Item Sale Schedule", tab);
  scheduleFrame_->setObjectName("FrameShortItem");
  storeHidden_ << scheduleFrame_;
  {
    auto* v = new QVBoxLayout(scheduleFrame_);
    v->addWidget(new QLabel("Show Alter for sale of short item within this duration", scheduleFrame_));
    auto* h = new QHBoxLayout;
    Combo8 = new QComboBox(scheduleFrame_);
    Combo8->setObjectName("Combo8");
    Combo8->addItems(stock::kScheduleUnits);
    Text19 = lineEdit(scheduleFrame_, "Text19");
    Text19->setMaximumWidth(60);
    auto* updown = new QWidget(scheduleFrame_);
    updown->setObjectName("UpDown1");
    auto* ud = new QVBoxLayout(updown);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(0);
    auto* up = new QToolButton(updown);
    up->setArrowType(Qt::UpArrow);
    up->setObjectName("UpDown1Up");
    auto* down = new QToolButton(updown);
    down->setArrowType(Qt::DownArrow);
    down->setObjectName("UpDown1Down");
    ud->addWidget(up);
    ud->addWidget(down);
    // Both arrows share one handler and differ only in the captured step. The result is held at 0
    // or above: pressing Down at 0 gives max(0, -1), so the box stays at 0, while Up at 4 gives 5.
    for (auto [button, step] : {std::pair{up, 1}, std::pair{down, -1}})
      connect(button, &QToolButton::clicked, this, [this, step] {
        Text19->setText(QString::number(std::max<qint64>(0, WholeValue(Val(Text19->text())) + step)));
      });
    Command8 = new QPushButton("Save", scheduleFrame_);
    Command8->setObjectName("Command8");
    h->addWidget(Combo8, 1);
    h->addWidget(Text19);
    h->addWidget(updown);
    h->addWidget(Command8);
    v->addLayout(h);
  }

  DGSR = new FlexGrid(tab);
  DGSR->setObjectName("DGSR");
  DGSR->setCols(3);
  // Row 0 is the heading, so matches start at row 1 and a grid of one row is an empty list.
  // ItemNameSearch and the double-click handler both count on this.
  DGSR->setRows(1);
  DGSR->setTextMatrix(0, 0, "Code");
  DGSR->setTextMatrix(0, 1, "Name");
  DGSR->setTextMatrix(0, 2, "Company");
  DGSR->setColWidth(0, 800);
  DGSR->setColWidth(1, 2800);
  DGSR->setColWidth(2, 1300);
  DGSR->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DGSR->setSelectionBehavior(QAbstractItemView::SelectRows);
  DGSR->setMinimumWidth(330);

  auto* left = new QVBoxLayout;
  left->addLayout(grid);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Check6, 0, Qt::AlignTop);
  bottom->addWidget(scheduleFrame_, 1);
  left->addLayout(bottom);
  left->addStretch();
  auto* whole = new QHBoxLayout(tab);
  whole->addLayout(left, 3);
  whole->addWidget(DGSR, 2);
  (void)leftRows;

  // keys
  for (QLineEdit* e : {Text1, Text2, Text3}) AttachKeyFilter(e, KeyFilterKind::Valid);
  for (QLineEdit* e : {Text4, Text5, Text6, Text7, Text8, Text21, Text9, Text11}) AttachNumberBox(e, NumberBox::Amount);
  AttachNumberBox(Text10, NumberBox::Quantity);
  AttachNumberBox(Text18, NumberBox::WholeQuantity);
  AttachNumberBox(Text19, NumberBox::WholeQuantity);
  // The filter goes on the widgets that exist at this moment, which includes the line edits inside
  // the combos and the boxes in the schedule frame. A box created after this line would miss the
  // key handling in entryKey.
  for (QWidget* w : tab->findChildren<QWidget*>()) w->installEventFilter(this);

  // tab order: the price chain first, then the classification boxes
  const QList<QWidget*> order = {Text1,  Text2,  Text3,  Text4,  Text5,  Text6,  Text7,   Text8,
                                 Text21, Text9,  Text11, Text10, Text18, Text20, Text17,  Combo1,
                                 Combo7, Combo2, Text22, Combo9, Text24, Check4, Check5,  Command1,
                                 Command2};
  // Links each box to the one before it in the list. moveOn sends a Tab, so this order also
  // decides where Enter leads: after Text8 comes the percentage in Text21 and then Text9, the
  // price that the percentage works out.
  for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  connect(Command1, &QPushButton::clicked, this, &frmStockCard::SaveItem);
  connect(Command2, &QPushButton::clicked, this, [this] {
    ClearCard();
    Text1->setFocus();
  });
  connect(Command8, &QPushButton::clicked, this, &frmStockCard::SaveSchedule);
  // The clicked signal comes from the user's click and not from setChecked, so the value Load puts
  // in the box is not written straight back to the settings.
  connect(Check6, &QCheckBox::clicked, this, [this](bool on) {
    try {
      stock::SetLoadCodesInSerial(on);
    } catch (const db::Error& e) {
      ui::MsgBox(e.message(), ui::Critical, "Error");
    }
  });
  // Typing a name searches for similar items, but while a card is being loaded or cleared loading_
  // is set and the list at the side stays as it was.
  connect(Text2, &QLineEdit::textChanged, this, [this] {
    if (!loading_) ItemNameSearch();
  });
  // This refill does not look at loading_, so emptying Text17 in ClearCard also brings back the
  // full company list.
  connect(Text17, &QLineEdit::textChanged, this, [this](const QString& t) { FillCompanies(t); });
  connect(Text22, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!loading_) FillGenerics(t);
  });
  // The activated signal comes when the user picks an entry. Filling the list or showing a loaded
  // item does not send it, so the item's stored company serial is not replaced by a new one.
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { CompanyChosen(); });
  connect(DGSR, &FlexGrid::cellDoubleClicked, this, [this](int row, int) {
    // A double click on the heading row must not load anything. For other rows the code goes into
    // Text1 and takes the same path as Enter in that box.
    if (row < 1) return;
    Text1->setText(DGSR->textMatrix(row, 0));
    LoadItemCode();
  });
}

// ---- load ------------------------------------------------------------------

void frmStockCard::Load() {
  // These settings hold until a card is loaded: ClearCard and LoadItemCode set the Save button
  // again, by the save right for a new item and by the edit right for an existing one.
  Command1->setEnabled(HasRight(SectPurchStock.SV));
  Command8->setEnabled(HasRight(SectPurchStock.SV));
  Command5->setEnabled(HasRight(SectPurchStock.Dlt));
  for (QPushButton* b : {Command3, Command7, Command10, Command6}) b->setEnabled(HasRight(SectPurchStock.Rpt));
  // One try covers the whole sequence, so a database error shows a single message and skips the
  // steps after it. FillCompanies and FillGenerics catch their own errors, so a failure there
  // leaves an empty list and the loading goes on.
  try {
    // An empty category table gets a General row with id 0 before the lists are filled, so that
    // the category boxes have something to offer from the first start.
    if (RecCount("Category") == 0) db::exec({"INSERT INTO Category (CTID, CName) VALUES (?, ?)", {0, "General"}});
    FillLists();
    FillSideLists();
    // FillSideLists fills the supplier box with its signals blocked, so the links of the supplier
    // it shows have to be listed here by a direct call.
    ShowSupplierLinks();
    db::exec({"UPDATE Stock SET MinQty = 0 WHERE MinQty IS NULL"});
    db::exec({"UPDATE Stock SET Bonus = 0 WHERE Bonus IS NULL"});
    // The box must hold the stored setting before ClearCard runs, because ClearCard reads it to
    // decide whether to propose the next serial code.
    Check6->setChecked(stock::LoadCodesInSerial());
    ClearCard();
    // ClearCard empties the line edits of the Entry tab, and Text19 is one of them. The schedule
    // is therefore shown after that call; put before it, the count would be wiped. Unit 0 goes
    // with no count, so the box then stays blank.
    const stock::ShortItemSchedule s = stock::ReadShortItemSchedule();
    Combo8->setCurrentIndex(s.unit);
    Text19->setText(s.unit == 0 ? QString() : QString::number(s.count));
    RefreshStockList();
    ClearReturnType();
    ListReturnTypes();
    ListCategoryLocations();
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
  }
}

// Fills the company, category, generic and group boxes of the Entry tab. The groups offered are
// those already used in stock; while the stock table has no rows the letters A to Z stand in, so
// that the first items can be given one.
void frmStockCard::FillLists() {
  FillCompanies(QString());
  FillCombo({"SELECT CTID, CName FROM Category ORDER BY CTID"}, Combo7, true, false);
  FillGenerics(QString());
  Combo2->clear();
  if (RecCount("Stock") > 0) {
    QSqlQuery r = db::exec({"SELECT DISTINCT GRP FROM Stock WHERE GRP IS NOT NULL ORDER BY GRP"});
    while (r.next()) Combo2->addItem(r.value(0).toString());
  } else {
    for (char c = 'A'; c <= 'Z'; ++c) Combo2->addItem(QString(QChar(c)));
  }
  Combo2->setCurrentIndex(0);
}

// Lists the companies whose names begin with the typed text; empty text is passed by Load to get
// the whole list. The character in ESCAPE has to be the one that LikeBeginning writes before
// special characters. This runs on each change of the search text, so a failure empties the list
// without a message box.
void frmStockCard::FillCompanies(const QString& beginning) {
  try {
    FillCombo({"SELECT ID, Name FROM Company WHERE Name LIKE ? ESCAPE '!' ORDER BY ID", {LikeBeginning(beginning)}},
              Combo1,
              true, false);
  } catch (const db::Error&) {
    Combo1->clear();
  }
}

// Searches by name or by id: 12 finds names containing 12 and also ids such as 112. LIKE compares
// text, so the id is first converted in the way the database in use needs.
void frmStockCard::FillGenerics(const QString& containing) {
  const QString pattern = LikeContaining(containing);
  try {
    if (containing.isEmpty())
      FillCombo({"SELECT GID, GName FROM GenericNames ORDER BY GName"}, Combo9, true, false);
    else
      FillCombo(Query("SELECT GID, GName FROM GenericNames WHERE GName LIKE ? ESCAPE '!' OR ").append(
                    Query::trusted(db::dialect::toText("GID") + " LIKE ? ESCAPE '!' ORDER BY GName",
                                   {pattern, pattern})),
                Combo9, true, false);
  } catch (const db::Error&) {
    Combo9->clear();
  }
}

// Works in both directions, so switching the style back shows the widgets again. Hiding does not
// take a box out of the card: CHK and Gather still read it, and an empty hidden Opening Qty is
// saved as 0.
void frmStockCard::ApplyStyle() {
  const bool store = Opt().softwareStyle() == SoftwareStyle::GeneralStore;
  for (QWidget* w : storeHidden_) w->setVisible(!store);
}

// ---- card ------------------------------------------------------------------

void frmStockCard::ClearCard() {
  // From here to the end of the method loading_ is set, so that emptying Text2 and Text22 starts
  // neither a name search nor a refill of the generics. The category and group boxes are left
  // alone, so the next item starts with the same choices.
  loading_ = true;
  const QWidget* entry = SST->widget(0);  // the Entry tab, in its scroll area
  for (QLineEdit* e : entry->findChildren<QLineEdit*>())
    if (e != Text1 && !qobject_cast<QComboBox*>(e->parentWidget())) e->clear();
  // Done after the line edits are cleared: emptying Text17 refills this box, and the refill could
  // select an entry again.
  Combo1->setCurrentIndex(-1);
  Combo1->setEditText(QString());
  Combo9->setEditText(QString());
  Label11->clear();
  try {
    // This number is a forecast for a new item. SaveItem replaces it with the number that the save
    // returns.
    Label2->setText(QString::number(NewID("Stock", "SNO")));
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
  }
  Text10->setReadOnly(false);
  Check4->setChecked(false);
  Check5->setChecked(false);
  Text18->setText("1");
  Command1->setEnabled(HasRight(SectPurchStock.SV));
  itemExists_ = false;
  // Stays 0 if the read fails. The user has then seen the message, and the last code and any
  // proposed serial code are worked out from 0.
  double highest = 0;
  try {
    highest = stock::HighestNumericCode();
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Exclamation, "Item Code Error");
  }
  Label17->setText(stock::CodeNumberText(highest));
  Text1->setText(Check6->isChecked() ? stock::NextSerialCode(highest) : QString());
  FillGenerics(QString());
  ApplyStyle();
  loading_ = false;
}

// Looks up the code in Text1 and shows either that item or an empty card for a new one. It is
// reached by Enter in the box and by a double click in the search list or the stock list. A
// database error returns before anything on the card has changed.
void frmStockCard::LoadItemCode() {
  const QString code = Text1->text().trimmed();
  std::optional<stock::Item> it;
  try {
    it = stock::LoadItem(code);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
    return;
  }
  if (it) {
    ShowItem(*it);
    Command1->setEnabled(HasRight(SectPurchStock.Edt));
  } else {
    // ClearCard replaces the code with the next serial code or with nothing, so the typed text is
    // kept aside and put back. It becomes the code of the new item.
    const QString typed = Text1->text();
    ClearCard();
    Text1->setText(typed);
  }
  // Set after both branches because ClearCard resets the flag to false. An existing item has its
  // opening quantity locked, while a new one may still get it.
  itemExists_ = it.has_value();
  Text10->setReadOnly(itemExists_);
  Text2->setFocus();
}

// Copies an item into the boxes. With loading_ set, writing the name does not start a search, and
// writing Disc2 into Text22, which is also the search box for generics, does not refill Combo9.
void frmStockCard::ShowItem(const stock::Item& it) {
  loading_ = true;
  Label2->setText(QString::number(it.SNO));
  Text1->setText(it.Code);
  Text2->setText(it.Name);
  // A NULL packing is shown as one blank. CHK trims before it tests, so the next save finds this
  // box empty and writes 1x1. A NULL location shows as two dots, and Gather takes those as the
  // text to save.
  Text3->setText(it.Packing.isNull() ? QStringLiteral(" ") : it.Packing);
  Text4->setText(stock::Fixed3(it.Retail));
  Text5->setText(plain(it.Cdisc));
  Text6->setText(stock::Fixed3(it.TP));
  Text7->setText(plain(it.Disc));
  Text8->setText(stock::Fixed3(it.Cost));
  Text9->setText(stock::Fixed3(it.STP));
  Text11->setText(stock::Fixed3(it.Stax));
  Text10->setText(plain(it.OpQty));
  Text18->setText(QString::number(it.Pack));
  Text20->setText(it.Batch.isNull() ? QStringLiteral(" ") : it.Batch);
  Text21->setText(plain(it.Disc1));
  Text22->setText(plain(it.Disc2));
  Text24->setText(it.Location.isNull() ? QStringLiteral("..") : it.Location);
  Combo1->setEditText(it.CompanyName.isEmpty() ? QString(kNoCompany)
                                               : QString("%1    %2").arg(it.CMP).arg(it.CompanyName));
  Label11->setText(QString::number(it.CmpSNO));
  Combo9->setEditText(QString("%1    %2").arg(it.GID).arg(it.GenericName));
  // the item's own category, so that saving it keeps it
  const int cat = Combo7->findText(QString::number(it.CtID) + "      ", Qt::MatchStartsWith);
  if (cat >= 0)
    Combo7->setCurrentIndex(cat);
  else
    Combo7->setEditText(QString::number(it.CtID));
  Combo2->setEditText(it.GRP);
  Check4->setChecked(it.IsShort);
  Check5->setChecked(it.isNA);
  loading_ = false;
}

// Shows the next free serial number within the chosen company; Gather later takes it from this
// label into CmpSNO.
void frmStockCard::CompanyChosen() {
  try {
    Label11->setText(QString::number(stock::NextCompanySerial(comboId(Combo1))));
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
  }
}

// Checks the card before Gather reads it, and also alters it: optional boxes left empty get their
// defaults and the prices are rewritten. The required boxes come first, so a missing one stops the
// save before any default is written.
bool frmStockCard::CHK() {
  struct Required {
    QLineEdit* box;
    const char* message;
    const char* title;
  };
  const Required required[] = {{Text1, "Enter Item Code please", "Code"},
                               {Text2, "Enter Item Name please", "Name"},
                               {Text6, "Enter Trade Price please", "TP"},
                               {Text8, "Enter Cost Price please", "Cost"},
                               {Text9, "Enter Sale TP please", "STP"}};
  for (const Required& r : required) {
    if (r.box->text().trimmed().isEmpty()) {
      ui::MsgBox(r.message, ui::Critical, r.title);
      r.box->setFocus();
      return false;
    }
  }
  const std::pair<QLineEdit*, const char*> defaults[] = {{Text3, "1x1"}, {Text4, "0"},  {Text7, "0"},
                                                         {Text10, "0"},  {Text11, "0"}, {Text18, "1"}};
  for (auto [box, value] : defaults)
    if (box->text().trimmed().isEmpty()) box->setText(value);
  // A box that TakeBoxNumber refuses ends the check and so the save. Text5 and Text21 have no
  // default above, so they arrive here just as the user left them.
  for (QLineEdit* box : {Text4, Text5, Text6, Text7, Text8, Text21, Text9, Text11, Text10, Text18})
    if (!TakeBoxNumber(box)) return false;
  // Gather reads the text of the boxes, so rewriting the prices here makes the saved figures the
  // same as the ones on the screen.
  for (QLineEdit* box : {Text4, Text6, Text8, Text9, Text11}) box->setText(stock::Fixed3(Val(box->text())));
  return true;
}

// Builds the item from the boxes without checking it, so CHK has to have passed first. The serial
// number SNO is not filled in; the save determines it and returns it.
stock::Item frmStockCard::Gather() const {
  stock::Item it;
  it.Code = Text1->text().trimmed();
  it.Name = Text2->text().trimmed();
  it.Packing = Text3->text();
  it.Retail = Val(Text4->text());
  it.Cdisc = Val(Text5->text());
  it.TP = Val(Text6->text());
  it.Disc = Val(Text7->text());
  it.Cost = Val(Text8->text());
  it.STP = Val(Text9->text());
  it.Stax = Val(Text11->text());
  it.CtID = comboId(Combo7);
  it.CmpSNO = BoxCode(Label11->text()).value_or(0);
  it.CMP = comboId(Combo1);
  it.GRP = Combo2->currentText();
  it.IsShort = Check4->isChecked();
  it.isNA = Check5->isChecked();
  // The cast cuts off a fraction and does not round: 12.9 would become 12.
  it.Pack = qint64(Val(Text18->text()));
  it.Batch = Text20->text();
  it.Disc1 = Val(Text21->text());
  // the generic-name search text carries the column; a figure past what an
  // amount may be is no value to keep
  const double searched = Val(Text22->text());
  it.Disc2 = EntryNumberRefusal(searched, false).isEmpty() ? searched : 0;
  it.Location = Text24->text();
  // A blank generic box means no generic name and is stored as id 0.
  it.GID = Combo9->currentText().trimmed().isEmpty() ? 0 : comboId(Combo9);
  it.OpQty = Val(Text10->text());
  return it;
}

// Runs the check, the save and the refresh of the stock list in that order. After a refusal or a
// database error the card stays as typed, so the user can correct it and try again. After a save
// it also stays on show, with the focus on Clear as the likely next step.
void frmStockCard::SaveItem() {
  if (!Command1->isEnabled()) return;
  if (!CHK()) return;
  try {
    const stock::SaveResult res = stock::SaveItem(Gather());
    Label2->setText(QString::number(res.SNO));
  } catch (const stock::RightMissing&) {
    // The save checks the user's right itself and reports a missing one by its own exception, so
    // the message can differ from that of a database failure.
    ui::MsgBox("You do not have the permission to save stock.", ui::Critical, "Permission denied");
    return;
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
    return;
  }
  RefreshStockList();
  ui::MsgBox("Record Saved", ui::Information, "Saved");
  Command2->setFocus();
}

void frmStockCard::SaveSchedule() {
  if (!Command8->isEnabled()) return;
  if (!TakeBoxNumber(Text19)) return;
  stock::ShortItemSchedule s;
  // An unselected box gives index -1, which is taken as unit 0. Unit 0 is stored with count 0
  // whatever the box holds: unit 0 with 30 typed saves 0, in line with the blank box that Load
  // shows for it.
  s.unit = std::max(0, Combo8->currentIndex());
  s.count = s.unit == 0 ? 0 : int(Val(Text19->text()));
  try {
    stock::SaveShortItemSchedule(s);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
  }
}

// Fills the list at the side with items that match the typed name. No result at all leaves the old
// rows standing, whereas an empty result sets the grid to its heading row and so clears it.
void frmStockCard::ItemNameSearch() {
  std::optional<std::vector<stock::NameMatch>> found;
  try {
    found = stock::ItemNameSearch(Text2->text());
  } catch (const db::Error&) {
    return;  // a failing search leaves the list as it was
  }
  if (!found) return;
  // One row more than the matches, for the heading: three matches give four rows, and match i goes
  // to row i + 1.
  DGSR->setRows(int(found->size()) + 1);
  for (int i = 0; i < int(found->size()); ++i) {
    const stock::NameMatch& m = (*found)[size_t(i)];
    DGSR->setTextMatrix(i + 1, 0, m.Code);
    DGSR->setTextMatrix(i + 1, 1, m.Name);
    DGSR->setTextMatrix(i + 1, 2, m.Company);
  }
}

// ---- keys ------------------------------------------------------------------

void frmStockCard::moveOn() { ShellSendKeys("{TAB}"); }

// Handles the keys of the Entry tab and returns true when the key is used up. The boxes with a
// rule of their own are tested first; the general rules for Up, Down and Enter come after them and
// would otherwise catch those keys.
bool frmStockCard::entryKey(QWidget* box, int key) {
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (box == Text1 && enter) {
    LoadItemCode();
    return true;
  }
  if (box == Text5) {
    // Text5 works both ways. Enter takes retail and discount and writes the trade price; Home
    // takes trade price and discount and writes the retail. Each overwrites its target box.
    if (enter) {
      Text6->setText(stock::Fixed3(stock::TradeFromRetail(Val(Text4->text()), Val(Text5->text()))));
      moveOn();
      return true;
    }
    if (key == Qt::Key_Home) {
      const auto retail = stock::RetailFromTrade(Val(Text6->text()), Val(Text5->text()));
      // No retail can be worked out from this discount. The key still counts as used, so the
      // cursor stays in the box and the user can correct the figure.
      if (!retail) {
        ui::MsgBox("Comp. Disc must be less than 100 to work out the Retail.", ui::Critical, "Comp. Disc");
        return true;
      }
      Text4->setText(stock::Fixed3(*retail));
      moveOn();
      return true;
    }
  }
  // Works out the cost from the trade price and the extra discount, and proposes the trade price
  // itself as sale price. A percentage entered afterwards in Text21 replaces that proposal with a
  // price based on the retail.
  if (box == Text7 && enter) {
    Text8->setText(stock::Fixed3(stock::CostFromTrade(Val(Text6->text()), Val(Text7->text()))));
    Text9->setText(Text6->text());
    moveOn();
    return true;
  }
  if (box == Text21 && enter) {
    Text9->setText(stock::Fixed3(stock::SalePriceFromRetail(Val(Text4->text()), Val(Text21->text()))));
    moveOn();
    return true;
  }
  if (box == Combo1 && enter) {
    Combo2->setFocus();
    return true;
  }
  if (box == Combo2 && enter) {
    if (Command1->isEnabled())
      Command1->setFocus();
    else
      ui::MsgBox("You do not have the permission to save stock.", ui::Critical, "Permission denied");
    return true;
  }
  // Up and Down along the price chain
  const QList<QWidget*> chain = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text11, Text10};
  const int at = int(chain.indexOf(box));
  // Index 0 is Text1, which has no box before it, and -1 is a box outside the list. Both are left
  // to the normal key handling, and at - 1 stays a valid index.
  if (at > 0 && (key == Qt::Key_Up || key == Qt::Key_Down)) {
    if (key == Qt::Key_Up)
      chain[at - 1]->setFocus();
    else if (box == Text10)
      Combo1->setFocus();
    else
      chain[at + 1]->setFocus();
    return true;
  }
  // The Enter rule for the remaining line edits. A combo's inner line edit arrives here as the
  // combo itself, so Enter in a combo without its own rule above passes through unchanged.
  if (enter && qobject_cast<QLineEdit*>(box)) {
    moveOn();
    return true;
  }
  return false;
}

// Sees the events of the Entry tab's widgets before they do. A key that entryKey uses is stopped
// here; other events go on to the widget as usual.
bool frmStockCard::eventFilter(QObject* obj, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(obj);
  if (e->type() == QEvent::KeyPress && w) {
    QWidget* box = w;
    // an editable combo's line edit reports its keys as the combo's
    if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()); combo && combo->lineEdit() == w) box = combo;
    if (entryKey(box, static_cast<QKeyEvent*>(e)->key())) return true;
  } else if (e->type() == QEvent::FocusIn) {
    static const char* const selectAll[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6",
                                            "Text7", "Text8", "Text9", "Text11", "Text10"};
    if (auto* edit = qobject_cast<QLineEdit*>(obj))
      for (const char* name : selectAll)
        if (edit->objectName() == QLatin1String(name)) {
          // The selection is queued because the box is still handling the focus change and, after
          // a mouse click, would place the cursor and drop a selection made now.
          QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
          break;
        }
  }
  return QWidget::eventFilter(obj, e);
}

// ---- lists, reporting and side tables --------------------------------------

namespace {

using stocklists::StockFilter;

using named::checkBox;
using named::radio;

QComboBox* listBox(QWidget* parent, const char* name) { return named::widget<QComboBox>(parent, name); }

template <class Grid>
Grid* grid(QWidget* parent, const char* name) {
  return named::widget<Grid>(parent, name);
}

// Widths go to the columns by position, so each list has to follow the column order of the query
// bound to that grid.
void setWidths(DataGrid* g, std::initializer_list<int> twips) {
  int c = 0;
  for (int w : twips) g->setColWidth(c++, w);
}

// A caption and its box on one line.
QHBoxLayout* captioned(QWidget* parent, const char* caption, QWidget* box) {
  // The new layout has no parent yet. The caller has to add it to another layout, which then takes
  // ownership of it.
  auto* h = new QHBoxLayout;
  h->addWidget(new QLabel(QString::fromUtf8(caption), parent));
  h->addWidget(box, 1);
  return h;
}

void showError(const QString& text) { ui::MsgBox(text, ui::Critical, "Error"); }

}  // namespace

// Lays out the stock list with its filters and buttons. The name search and the company box each
// rebind the grid with a filter of their own, so the last one used decides what is listed.
void frmStockCard::buildListTab(QWidget* tab) {
  Text12 = lineEdit(tab, "Text12");
  Text23 = lineEdit(tab, "Text23");
  Combo3 = listBox(tab, "Combo3");
  DG1 = grid<DataGrid>(tab, "DG1");
  AttachNumberCells(DG1, stocklists::kStockQuantities);
  Command5 = named::button(tab, "Command5", "Delete");
  Command11 = named::button(tab, "Command11", "Refresh Quantity");
  Command3 = named::button(tab, "Command3", "Report");
  Label4 = new QLabel("Filtered Items : 0", tab);
  Label4->setObjectName("Label4");

  auto* top = new QHBoxLayout;
  top->addLayout(captioned(tab, "Search By Name:", Text12), 2);
  top->addLayout(captioned(tab, "Search:", Text23), 1);
  top->addLayout(captioned(tab, "Company:", Combo3), 2);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Label4);
  bottom->addStretch();
  for (QPushButton* b : {Command5, Command11, Command3}) bottom->addWidget(b);
  auto* v = new QVBoxLayout(tab);
  v->addLayout(top);
  v->addWidget(DG1, 1);
  v->addLayout(bottom);

  AttachKeyFilter(Text12, KeyFilterKind::Valid);
  connect(Text12, &QLineEdit::textChanged, this,
          [this](const QString& t) { RefreshStockList({StockFilter::ByName, t, {}}); });
  // Typing here narrows the company box and not the grid. FillListCompanies blocks the box's
  // signals, so the list of items changes when a company is picked.
  connect(Text23, &QLineEdit::textChanged, this, [this](const QString& t) { FillListCompanies(t); });
  connect(Combo3, &QComboBox::currentIndexChanged, this,
          [this] { RefreshStockList({StockFilter::ByCompany, {}, Combo3->currentText()}); });
  connect(DG1, &DataGrid::cellDoubleClicked, this, [this](int row, int) {
    // The key is the item code, since the grid is bound with Code as its key column. A row without
    // a key has no item to open.
    const QVariant code = DG1->key(row);
    if (code.isNull()) return;
    Text1->setText(code.toString());
    LoadItemCode();
    // LoadItemCode returns early after a database error and then leaves this box as it was.
    // Setting it here keeps the opening quantity closed in that case too.
    Text10->setReadOnly(true);
    SST->setCurrentIndex(0);
  });
  connect(Command5, &QPushButton::clicked, this, &frmStockCard::DeleteStockItem);
  connect(Command11, &QPushButton::clicked, this, &frmStockCard::RefreshQuantity);
  connect(Command3, &QPushButton::clicked, this, [this] { ReportBySize(stocklists::AllItemsReport); });
}

void frmStockCard::buildMinQtyTab(QWidget* tab) {
  Combo10 = listBox(tab, "Combo10");
  Text13 = lineEdit(tab, "Text13");
  DGMQ = grid<DataGrid>(tab, "DGMQ");
  AttachNumberCells(DGMQ, stocklists::kStockQuantities);
  Command7 = named::button(tab, "Command7", "Min Qty Report");
  Command10 = named::button(tab, "Command10", "Order to Company");
  auto* top = new QHBoxLayout;
  top->addLayout(captioned(tab, "Company:", Combo10), 2);
  top->addLayout(captioned(tab, "Search:", Text13), 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command7);
  buttons->addWidget(Command10);
  auto* v = new QVBoxLayout(tab);
  v->addLayout(top);
  v->addWidget(new QLabel(
      "Set here the minimum quantity for each product to be included in shortage of stock alert report.", tab));
  v->addWidget(DGMQ, 1);
  v->addLayout(buttons);

  // only the minimum takes keys, and only digits
  DGMQ->charFilter = [](int, QChar typed) { return DigitKey(typed.unicode()) ? typed : QChar(); };
  // Either filter rebinds the grid together with the other one: the company change passes the
  // search text, and ListMinQty reads the company box itself.
  connect(Combo10, &QComboBox::currentIndexChanged, this, [this] { ListMinQty(Text13->text()); });
  connect(Text13, &QLineEdit::textChanged, this, [this](const QString& t) { ListMinQty(t); });
  connect(Command7, &QPushButton::clicked, this, [this] { ReportBySize(stocklists::MinQtyReport); });
  connect(Command10, &QPushButton::clicked, this, [this] {
    try {
      ShowStockOrderReport(stocklists::OrderToCompanyReport(Combo10->currentText()));
    } catch (const db::Error& e) {
      showError(e.message());
    } catch (const report::Error& e) {
      showError(e.message());
    }
  });
}

void frmStockCard::buildReportingTab(QWidget* tab) {
  // the filtered stock report
  auto* filters = new QGroupBox(tab);
  Check1 = checkBox(filters, "Check1", "Company", true);
  Text14 = lineEdit(filters, "Text14");
  Combo4 = listBox(filters, "Combo4");
  Check2 = checkBox(filters, "Check2", "Category", false);
  Combo5 = listBox(filters, "Combo5");
  Check3 = checkBox(filters, "Check3", "Quantity", true);
  Combo6 = listBox(filters, "Combo6");
  Combo6->addItems(stocklists::kQtyTests);
  Text15 = lineEdit(filters, "Text15");
  Text15->setText("0");
  AttachNumberBox(Text15, NumberBox::WholeQuantity);
  Option1 = radio(filters, "Option1", "Cost");
  Option2 = radio(filters, "Option2", "TP");
  Option7 = radio(filters, "Option7", "Retail", true);
  Command6 = named::button(filters, "Command6", "Report");
  auto* fg = new QGridLayout(filters);
  fg->addWidget(Check1, 0, 0);
  fg->addWidget(Text14, 0, 1);
  fg->addWidget(Combo4, 0, 2, 1, 2);
  fg->addWidget(Check2, 1, 0);
  fg->addWidget(Combo5, 1, 1, 1, 3);
  fg->addWidget(Check3, 2, 0);
  fg->addWidget(Combo6, 2, 1);
  fg->addWidget(Text15, 2, 2);
  auto* basis = new QHBoxLayout;
  basis->addWidget(new QLabel("Value Based on ", filters));
  for (QRadioButton* o : {Option1, Option2, Option7}) basis->addWidget(o);
  basis->addStretch();
  basis->addWidget(Command6);
  fg->addLayout(basis, 3, 0, 1, 4);
  fg->setColumnStretch(2, 1);
  // Ties each filter's tick box to the boxes that belong to it. The first loop sets the starting
  // state, because toggled is not sent for the value the box was created with: Category starts
  // unticked, so Combo5 starts disabled.
  for (auto [check, boxes] : {std::pair{Check1, QList<QWidget*>{Text14, Combo4}},
                              std::pair{Check2, QList<QWidget*>{Combo5}},
                              std::pair{Check3, QList<QWidget*>{Combo6, Text15}}}) {
    for (QWidget* b : boxes) b->setEnabled(check->isChecked());
    connect(check, &QCheckBox::toggled, this, [boxes](bool on) {
      for (QWidget* b : boxes) b->setEnabled(on);
    });
  }
  AttachKeyFilter(Text15, KeyFilterKind::Digit);
  connect(Text14, &QLineEdit::textChanged, this, [this](const QString& t) { FillReportCompanies(t); });
  connect(Command6, &QPushButton::clicked, this, &frmStockCard::StockReport);

  // the three-column list
  auto* Frame2 = new QGroupBox("Three Column Report", tab);
  Frame2->setObjectName("Frame2");
  Option3 = radio(Frame2, "Option3", "All Stock", true);
  Option4 = radio(Frame2, "Option4", "Present Stock");
  // Radio buttons with the same parent exclude one another. The printer choice gets a frame of its
  // own so that picking a printer does not undo the choice between all and present stock.
  auto* Frame3 = new QGroupBox("Printer Option", Frame2);
  Frame3->setObjectName("Frame3");
  Option5 = radio(Frame3, "Option5", "View Report (Laser or Installed)", true);
  Option6 = radio(Frame3, "Option6", "Dot Matrix Printer");
  Command9 = named::button(Frame2, "Command9", "Report");
  {
    auto* f3 = new QVBoxLayout(Frame3);
    f3->addWidget(Option5);
    f3->addWidget(Option6);
    auto* f2 = new QVBoxLayout(Frame2);
    f2->addWidget(Option3);
    f2->addWidget(Option4);
    f2->addWidget(Frame3);
    f2->addWidget(Command9, 0, Qt::AlignRight);
  }

  // suppliers and the companies whose items they deliver
  auto* Frame4 = new QGroupBox("Company Distributors", tab);
  Frame4->setObjectName("Frame4");
  Combo12 = listBox(Frame4, "Combo12");
  Combo11 = listBox(Frame4, "Combo11");
  MSCS = grid<FlexGrid>(Frame4, "MSCS");
  Command17 = named::button(Frame4, "Command17", "Add");
  Command16 = named::button(Frame4, "Command16", "Delete");
  Command15 = named::button(Frame4, "Command15", "Print Order Form");
  {
    auto* f4 = new QVBoxLayout(Frame4);
    f4->addLayout(captioned(Frame4, "Distributor Name", Combo12));
    f4->addLayout(captioned(Frame4, "Company Name", Combo11));
    f4->addWidget(MSCS, 1);
    auto* h = new QHBoxLayout;
    for (QPushButton* b : {Command17, Command16, Command15}) h->addWidget(b);
    f4->addLayout(h);
  }
  connect(Command9, &QPushButton::clicked, this,
          [this] { ThreeColumnStockList(Option4->isChecked(), Option6->isChecked()); });
  connect(Combo12, &QComboBox::currentIndexChanged, this, &frmStockCard::ShowSupplierLinks);
  connect(Command17, &QPushButton::clicked, this, [this] {
    // The links are listed again only when the call reports a change; otherwise the grid keeps its
    // rows and its selection.
    if (AddSuppCompLink(Combo12->currentText(), Combo11->currentText())) ShowSupplierLinks();
  });
  connect(Command16, &QPushButton::clicked, this, [this] {
    if (DeleteSuppCompLink(MSCS)) ShowSupplierLinks();
  });
  connect(Command15, &QPushButton::clicked, this, [this] { PrintOrderForm(Combo12->currentText()); });

  auto* left = new QVBoxLayout;
  left->addWidget(filters);
  left->addWidget(Frame2);
  left->addStretch();
  auto* whole = new QHBoxLayout(tab);
  whole->addLayout(left, 1);
  whole->addWidget(Frame4, 1);
}

void frmStockCard::buildCategoryTab(QWidget* tab) {
  DGCat = grid<DataGrid>(tab, "DGCat");
  Text16 = lineEdit(tab, "Text16");
  DGCS = grid<DataGrid>(tab, "DGCS");
  AttachNumberCells(DGCat, {});
  AttachNumberCells(DGCS, stocklists::kStockQuantities);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("Category", tab));
  left->addWidget(DGCat, 1);
  auto* right = new QVBoxLayout;
  right->addLayout(captioned(tab, "Search:", Text16));
  right->addWidget(DGCS, 1);
  auto* whole = new QHBoxLayout(tab);
  whole->addLayout(left, 1);
  whole->addLayout(right, 2);

  // Asked before a category row is removed, and false keeps the row. A failed check also answers
  // false, so a category is not deleted while it is unknown whether stock items still use it.
  DGCat->beforeDelete = [this](int row) {
    try {
      if (stocklists::CategoryInUse(DGCat->key(row))) {
        ui::MsgBox("This Category is used in stock table. It can only be changed.", ui::Critical, "Delete");
        return false;
      }
    } catch (const db::Error& e) {
      showError(e.message());
      return false;
    }
    return true;
  };
  connect(Text16, &QLineEdit::textChanged, this, &frmStockCard::ListCategoryLocations);
}

void frmStockCard::buildReturnTypesTab(QWidget* tab) {
  Text25 = lineEdit(tab, "Text25");
  Text26 = lineEdit(tab, "Text26");
  MSRT = grid<FlexGrid>(tab, "MSRT");
  MSRT->setSelectionBehavior(QAbstractItemView::SelectRows);
  Command12 = named::button(tab, "Command12", "Save");
  Command13 = named::button(tab, "Command13", "Clear");
  Command14 = named::button(tab, "Command14", "Delete");
  auto* boxes = new QGridLayout;
  boxes->addWidget(new QLabel("Type ID:", tab), 0, 0);
  boxes->addWidget(Text25, 0, 1);
  boxes->addWidget(new QLabel("Type Name:", tab), 1, 0);
  boxes->addWidget(Text26, 1, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command12, Command13, Command14}) buttons->addWidget(b);
  buttons->addStretch();
  auto* v = new QVBoxLayout(tab);
  v->addLayout(boxes);
  v->addLayout(buttons);
  v->addWidget(MSRT, 1);

  connect(MSRT, &FlexGrid::cellDoubleClicked, this, [this](int row, int) {
    // Skips the heading row. The grid has the type id in column 1 and the name in column 2, and
    // ListReturnTypes sets its widths for the same columns.
    if (row < 1) return;
    Text25->setText(MSRT->textMatrix(row, 1));
    Text26->setText(MSRT->textMatrix(row, 2));
  });
  connect(Command12, &QPushButton::clicked, this, &frmStockCard::SaveReturnType);
  connect(Command13, &QPushButton::clicked, this, &frmStockCard::ClearReturnType);
  connect(Command14, &QPushButton::clicked, this, &frmStockCard::DeleteReturnType);
}

// ---- filling the side lists ------------------------------------------------

void frmStockCard::FillSideLists() {
  FillListCompanies(QString());
  {
    // Without the blocker, filling the box would run ListMinQty. The inner braces end the blocking
    // here, so that later choices by the user are noticed.
    const QSignalBlocker quiet(Combo10);
    FillCombo({"SELECT ID, Name FROM Company ORDER BY ID"}, Combo10, true, false);
  }
  FillCombo({"SELECT ID, Name FROM Company ORDER BY ID"}, Combo11, true, false);
  FillReportCompanies(QString());
  FillCombo({"SELECT CTID, CName FROM Category ORDER BY CTID"}, Combo5, true, false);
  Combo5->addItem("0  General");
  Combo5->setCurrentIndex(0);
  // Blocks the supplier box until the method returns. Load calls ShowSupplierLinks afterwards, so
  // the links are read once.
  const QSignalBlocker quiet(Combo12);
  FillCombo({"SELECT SID, Name FROM Supplier ORDER BY Name"}, Combo12, true, false);
}

void frmStockCard::FillListCompanies(const QString& containing) {
  // The blocker covers the refill, the inserted blank entry and the selection below. Otherwise
  // each of these could rebind the stock list while the user is typing a search.
  const QSignalBlocker quiet(Combo3);
  try {
    FillCombo({"SELECT ID, Name FROM Company WHERE Name LIKE ? ESCAPE '!' ORDER BY ID", {LikeContaining(containing)}},
              Combo3, true, false);
  } catch (const db::Error&) {
    Combo3->clear();
  }
  // the blank entry lists all items
  Combo3->insertItem(0, QStringLiteral("    "));
  Combo3->setCurrentIndex(0);
}

// Finds companies by part of the name or by their exact id. Typing 12 offers company 12, but
// company 112 only if its name contains 12. That is narrower than FillGenerics, which also matches
// part of an id.
void frmStockCard::FillReportCompanies(const QString& text) {
  try {
    FillCombo({"SELECT ID, Name FROM Company WHERE Name LIKE ? ESCAPE '!' OR ID = ? ORDER BY ID",
               {LikeContaining(text), CodeOf(text)}},
              Combo4, true, false);
  } catch (const db::Error&) {
    Combo4->clear();
  }
}

// ---- List tab --------------------------------------------------------------

void frmStockCard::RefreshStockList(const stocklists::StockFilter& filter) {
  // Guards against a call that comes before buildListTab has created the grid.
  if (!DG1) return;
  DG1->bind("Stock", "Code", stocklists::StockListQuery(filter));
  setWidths(DG1, {500, 800, 3000, 800, 850, 800, 850, 865, 1050, 600, 1000, 600, 800, 800, 800, 800, 800});
  // The columns are looked up by name after the bind, when the grid has the columns of the query.
  // Without the edit right the list stays empty, and the whole grid is read-only.
  QList<int> editable;
  if (HasRight(SectPurchStock.Edt))
    for (const QString& name : stocklists::kStockListEditable) editable << DG1->column(name);
  DG1->setEditableColumns(editable);
  Label4->setText(QStringLiteral("Filtered Items : %1").arg(DG1->rows()));
}

// Deletes the selected item after two checks for records that use it. The first comes before the
// question, so the user is not asked about a deletion that cannot happen. The second is part of
// the deletion and catches a record added while the question was open.
void frmStockCard::DeleteStockItem() {
  if (!Command5->isEnabled() || DG1->row() < 0) return;
  const QVariant code = DG1->key(DG1->row());
  if (code.isNull()) return;
  const auto refuse = [] {
    ui::MsgBox("Unable to delete the Item. Some records are associated with the Code", ui::Critical,
               "Can not Delete");
  };
  try {
    if (stocklists::ItemInUse(code.toString())) return refuse();
    if (ui::MsgBox("Are you sure to delete the selected Item?", ui::YesNo | ui::Question | ui::DefaultButton2,
                   "Delete?") != ui::Yes)
      return;
    if (stocklists::DeleteItem(code.toString()) == stocklists::DeleteOutcome::InUse) return refuse();
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  RefreshStockList();
}

// Recalculates the quantities and then binds the list again for the company now chosen. The list
// is also rebound after an error, so it shows what the table really holds.
void frmStockCard::RefreshQuantity() {
  try {
    stocklists::RefreshAllQuantities();
  } catch (const db::Error& e) {
    showError(e.message());
  }
  RefreshStockList({StockFilter::ByCompany, {}, Combo3->currentText()});
}

// Asks for the paper size before building the report, because the report depends on it; that is
// why a function is passed in and not a finished report. Any answer other than the two known sizes
// ends the method without a report.
void frmStockCard::ReportBySize(const std::function<stocklists::ReportSpec(bool thermal)>& make, bool retailColumn) {
  const int style = frmRepStyle::Ask(this);
  if (style != frmRepStyle::kFullPage && style != frmRepStyle::kThermal) return;
  const bool thermal = style == frmRepStyle::kThermal;
  try {
    ShowStockReport(make(thermal), thermal, retailColumn);
  } catch (const db::Error& e) {
    showError(e.message());
  } catch (const report::Error& e) {
    showError(e.message());
  }
}

// ---- Minimum Qunatity tab --------------------------------------------------

void frmStockCard::ListMinQty(const QString& name) {
  // The grid is bound with Code as its key, so an edited minimum belongs to the item of that row.
  // The editable column is looked up by name and therefore after the bind.
  DGMQ->bind("Stock", "Code", stocklists::MinQtyQuery(Combo10->currentText(), name));
  setWidths(DGMQ, {630, 1035, 5100, 1515});
  DGMQ->setEditableColumns({DGMQ->column("MinQty")});
}

// ---- Stock Reporting tab ---------------------------------------------------

void frmStockCard::StockReport() {
  // The number matters only while the quantity filter is ticked, so an unusable entry in a
  // disabled box does not block the report.
  if (Check3->isChecked() && !TakeBoxNumber(Text15)) return;
  stocklists::StockReportRequest r;
  r.byCompany = Check1->isChecked();
  r.companyText = Combo4->currentText();
  r.byCategory = Check2->isChecked();
  r.categoryText = Combo5->currentText();
  r.byQuantity = Check3->isChecked();
  // The index is cast straight to the enum, so the entries of kQtyTests have to stand in the same
  // order as the values of QtyTest. With nothing selected, -1 becomes 0, the first test.
  r.test = stocklists::QtyTest(std::max(0, Combo6->currentIndex()));
  r.value = Text15->text();
  r.basis = Option1->isChecked()   ? stocklists::ValueBasis::Cost
            : Option2->isChecked() ? stocklists::ValueBasis::TP
                                   : stocklists::ValueBasis::Retail;
  // The request is captured by value, so the lambda keeps its own copy and needs mutable to set
  // the paper size in it. The retail column is asked for only when the values are based on retail.
  ReportBySize(
      [r](bool thermal) mutable {
        r.thermal = thermal;
        return stocklists::BuildStockReportQuery(r);
      },
      r.basis == stocklists::ValueBasis::Retail);
}

void frmStockCard::ShowSupplierLinks() { ListSuppCompLinks(MSCS, Combo12->currentText()); }

// ---- Category + Location tab -----------------------------------------------

void frmStockCard::BindCategories() {
  DGCat->bind("Category", "CTID", stocklists::CategoryQuery());
  setWidths(DGCat, {800, 2800});
  DGCat->setEditableColumns({0, 1});
  DGCat->setAllowAddNew(true);
  DGCat->setAllowDelete(true);
}

void frmStockCard::ListCategoryLocations() {
  DGCS->bind("Stock", "Code", stocklists::CategoryLocationQuery(Text16->text()));
  setWidths(DGCS, {800, 2800, 800, 800, 2800});
  DGCS->setEditableColumns({1, 2, 3, 4});
}

// ---- Return Types tab ------------------------------------------------------

void frmStockCard::ListReturnTypes() {
  FillGrid(stocklists::ReturnTypesQuery(), MSRT);
  MSRT->setColWidth(1, 800);
  MSRT->setColWidth(2, 4000);
}

// Prepares the boxes for a new type by proposing the next free id. If that read fails, the id box
// keeps its old text, but the name is still emptied.
void frmStockCard::ClearReturnType() {
  try {
    Text25->setText(QString::number(stocklists::NextReturnTypeId()));
  } catch (const db::Error& e) {
    showError(e.message());
  }
  Text26->clear();
}

// When it returns nothing, the message has been shown and the cursor is back in the id box, so the
// callers just stop.
std::optional<qint64> frmStockCard::typedReturnType() {
  // the type's key: "1e5" must not rename or delete type 1
  const std::optional<qint64> id = BoxCode(Text25->text());
  if (!id) {
    ui::MsgBox("Type ID must be a whole number.", ui::Critical, "Type ID");
    Text25->setFocus();
    Text25->selectAll();
  }
  return id;
}

// The name is checked before the id, so with both missing the user is asked for the name first.
// The list is read again even after a failed save, so that it shows what is stored.
void frmStockCard::SaveReturnType() {
  if (Text26->text().trimmed().isEmpty()) {
    ui::MsgBox("Enter Retuen Type name, Please.", ui::Critical, "Type name");
    Text26->setFocus();
    return;
  }
  const std::optional<qint64> id = typedReturnType();
  if (!id) return;
  try {
    stocklists::SaveReturnType(*id, Text26->text());
  } catch (const db::Error& e) {
    showError(e.message());
  }
  ListReturnTypes();
}

// Types used in purchase returns are refused before the question is asked. No is the default
// button, so pressing Enter by habit deletes nothing.
void frmStockCard::DeleteReturnType() {
  const std::optional<qint64> typed = typedReturnType();
  if (!typed) return;
  const qint64 id = *typed;
  try {
    if (stocklists::ReturnTypeInUse(id)) {
      ui::MsgBox("Some records are attached with this type in purchase Return therefore cannot be deleted.",
                 ui::Critical, "Records");
      return;
    }
    if (ui::MsgBox("Do ypu wnat to delete this record?", ui::YesNo | ui::Question | ui::DefaultButton2, "Delete") !=
        ui::Yes)
      return;
    stocklists::DeleteReturnType(id);
  } catch (const db::Error& e) {
    showError(e.message());
  }
  ListReturnTypes();
}
