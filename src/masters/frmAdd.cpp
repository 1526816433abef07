/*
 * Maintains seven master lists, from companies to sales representatives, with one tab for each.
 * Every tab has its code box, name box and list in codes_, names_ and lists_, indexed by Tab, so
 * saving, deleting, clearing and printing are shared and work on the current tab. A code comes
 * from NextCode for a new record or from a double-clicked row for an existing one. Save looks that
 * code up to decide between insert and update. The constructor has to build the widgets before it
 * wires the keys and loads the data.
 */
#include "masters/frmAdd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/Rights.h"
#include "core/StationSettings.h"
#include "documents/FlexExcel.h"
#include "masters/MastersReports.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/ui.h"

using namespace masters;

namespace {

// Column widths (twips) of each list, from column 1 on; column 0 is the serial.
const std::vector<int> kWidths[TabCount] = {
    {800, 3500, 800, 2500, 2500},
    {800, 3000, 2500, 2500, 1200},
    {800, 2500, 5000},
    {800, 3000, 1500, 1500},
    {420, 1440, 1950, 1200, 0, 0, 500, 735, 500, 870, 0, 1230, 960, 585},
    {800, 3700, 3500, 1500},
    {800, 3700, 2500},
};

// Messages of a blank code and a blank name, by tab; the customer tab has one
// message for all its required boxes.
struct Required {
  // Shown by CheckEntry when the code box holds no usable code.
  const char* code;
  const char* name;
};
// Indexed by Tab, like the other tables here, so the rows have to stay in the order of the enum.
const Required kRequired[TabCount] = {
    {"Company Code is invalid", "Company name is invalid"},
    {"Supplier Code is invalid", "Supplier name is invalid"},
    {"Region Code is invalid", "Region name is invalid"},
    {"Area Code is invalid", "Area name is invalid"},
    {"Entry is Invalid", "Entry is Invalid"},
    {"Salesman Code is invalid", "Salesman name is invalid"},
    {"SaleRep Code is invalid", "Sale Rep name is invalid"},
};

// Asked only after DeleteRefusal has raised no objection.
const char* const kDeleteQuestion[TabCount] = {
    "Are you sure to delete the company?", "Are you sure to delete the Supplier?",
    "Are you sure to delete the Region?",  "Are you sure to delete the Area?",
    "Are you sure to delete the customer?", "Are you sure to delete the Salesman?",
    "Are you sure to delete the SRep?"};

const char* const kFrameCaption[TabCount] = {"Add Company", "Add Supplier", "Add Region", "Add Area",
                                             "Add Customer", "Add Salesman", "Add Representative"};

const char* const kTabCaption[TabCount] = {"&Company", "&Supplier", "&Region", "Area",
                                           "Customer", "Salesman", " S.Representative"};

// Text that is not blank is returned as typed, with its outer spaces.
QString blankAs(const QString& text, const char* dflt) {
  return text.trimmed().isEmpty() ? QString::fromUtf8(dflt) : text;
}

// A list cell back into a box: a stored whole number may read as "5.0".
QString cellText(const QString& s) {
  // "5.0" becomes "5", while "5.5" and a text like "0300" without a point stay as they are, so
  // leading zeros of a contact number survive. ShowCombo compares ids as text and would miss "5"
  // if it were given "5.0".
  bool ok = false;
  const double d = s.toDouble(&ok);
  if (ok && d == double(qint64(d)) && s.contains(QLatin1Char('.'))) return QString::number(qint64(d));
  return s;
}

// A flag may read as 1, -1 or true in a list; anything else, an empty cell included, counts as not
// set.
bool cellTrue(const QString& s) {
  const QString t = s.trimmed().toLower();
  return t == QLatin1String("1") || t == QLatin1String("-1") || t == QLatin1String("true");
}

QLineEdit* box(QWidget* parent, const char* name) { return named::lineEdit(parent, name); }
using named::button;

// Adds "label  widget" as the next row of a frame's grid.
void addRow(QGridLayout* g, const char* label, QWidget* w, QWidget* extra = nullptr) {
  // An empty grid layout already counts one row, so the first entry lands in row 1 and row 0 stays
  // empty.
  const int r = g->rowCount();
  g->addWidget(new QLabel(QString::fromUtf8(label)), r, 0);
  g->addWidget(w, r, 1);
  if (extra) g->addWidget(extra, r, 2);
}

}  // namespace

// The order matters: WireKeys links boxes and the save button that Build creates, and Load fills
// their lists and sets the rights on the buttons.
frmAdd::frmAdd(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmAdd"));
  setWindowTitle(QStringLiteral("Additin Section"));
  Build();
  WireKeys();
  Load();
}

// The pages are added in the order of the enum, so the page index is the Tab value.
Tab frmAdd::currentTab() const { return Tab(SST->currentIndex()); }

// ---------------------------------------------------------------- layout

void frmAdd::Build() {
  auto* outer = new QVBoxLayout(this);
  FrmMn = new QFrame(this);
  FrmMn->setObjectName(QStringLiteral("FrmMn"));
  outer->addWidget(FrmMn);
  auto* main = new QVBoxLayout(FrmMn);
  SST = new QTabWidget(FrmMn);
  SST->setObjectName(QStringLiteral("SST"));
  main->addWidget(SST);

  // Each builder also fills its entries in codes_, names_ and lists_, which the loop below and the
  // rest of the form rely on. The order here must follow the enum, as the position becomes the tab
  // index.
  QWidget* pages[TabCount] = {BuildCompany(), BuildSupplier(), BuildRegion(), BuildArea(),
                              BuildCustomer(), BuildSalesman(), BuildSRep()};
  for (int t = 0; t < TabCount; ++t) {
    lists_[t]->setMinimumHeight(220);
    // The tab number is captured by value, since the loop variable is gone by the time a row is
    // double-clicked.
    connect(lists_[t], &FlexGrid::cellDoubleClicked, this, [this, t](int row, int) { EditRow(Tab(t), row); });
    // each tab scrolls where a small screen cannot hold it whole
    SST->addTab(ui::Scrolled(pages[t]), QString::fromUtf8(kTabCaption[t]));
  }

  auto* buttons = new QHBoxLayout;
  cCommand1 = button(FrmMn, "cCommand1", "Add / &Save");
  cCommand2 = button(FrmMn, "cCommand2", "&Delete");
  cCommand3 = button(FrmMn, "cCommand3", "&Clear");
  Command13 = button(FrmMn, "Command13", "&Print");
  Command6 = button(FrmMn, "Command6", "&Export to Excel");
  Bx = button(FrmMn, "Bx", "E&xit");
  PG = new QProgressBar(FrmMn);
  PG->setObjectName(QStringLiteral("PG"));
  PG->setVisible(false);
  for (QPushButton* b : {cCommand1, cCommand2, cCommand3, Command13, Command6, Bx}) buttons->addWidget(b);
  buttons->addWidget(PG, 1);
  main->addLayout(buttons);

  connect(cCommand1, &QPushButton::clicked, this, &frmAdd::Save);
  connect(cCommand2, &QPushButton::clicked, this, &frmAdd::Delete);
  connect(cCommand3, &QPushButton::clicked, this, &frmAdd::ClearAll);
  connect(Command13, &QPushButton::clicked, this, &frmAdd::PrintList);
  connect(Command6, &QPushButton::clicked, this, &frmAdd::ExportList);
  connect(Bx, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  // Connected after the pages are in place, because adding the first one already changes the
  // current tab and would run SST_Click.
  connect(SST, &QTabWidget::currentChanged, this, &frmAdd::SST_Click);
}

namespace {
// A tab page: the entry frame on top, then whatever filter row, then the list.
struct Page {
  // Plain pointers without ownership: the widgets and layouts belong to their Qt parents, and a
  // Page is only passed around while a tab is being built.
  QWidget* page;
  QGridLayout* frame;
  QVBoxLayout* column;
};
// Creates the frame for the entry boxes and puts it first in the column. What is added to the
// column later appears below it, in the order of the calls.
Page newPage(QWidget* parent, Tab t) {
  auto* page = new QWidget(parent);
  auto* column = new QVBoxLayout(page);
  auto* group = new QGroupBox(QString::fromUtf8(kFrameCaption[t]), page);
  auto* grid = new QGridLayout(group);
  column->addWidget(group);
  return {page, grid, column};
}
// The list takes all spare height. A tab with a search row has to add that row first, otherwise it
// would end up below the list.
FlexGrid* newList(Page& p, const char* name) {
  auto* g = new FlexGrid(p.page);
  g->setObjectName(QString::fromLatin1(name));
  p.column->addWidget(g, 1);
  return g;
}
}  // namespace

// Builds the company tab. Its search box and order buttons both lead to FillList, which reads
// their state itself, so the handlers pass no values.
QWidget* frmAdd::BuildCompany() {
  Page p = newPage(this, TabCompany);
  codes_[TabCompany] = box(p.page, "cText1");
  names_[TabCompany] = cText2 = box(p.page, "cText2");
  Text24 = box(p.page, "Text24");
  Text24->setMaxLength(3);
  Text9 = box(p.page, "Text9");
  Text10 = box(p.page, "Text10");
  auto* next = button(p.page, "cCommand5", ">>");
  auto* copy = button(p.page, "Command3", ">>");
  addRow(p.frame, "Company Code", codes_[TabCompany], next);
  addRow(p.frame, "Company Name", cText2);
  addRow(p.frame, "Short Name", Text24);
  addRow(p.frame, "Address", Text9);
  addRow(p.frame, "Contact Number", Text10, copy);
  // The box is filled by the form's own NextCode, which also sets the focus for some tabs.
  connect(next, &QPushButton::clicked, this, [this] { NextCode(TabCompany); });
  connect(copy, &QPushButton::clicked, this, &frmAdd::CopyCompanies);

  auto* filter = new QHBoxLayout;
  cText4 = box(p.page, "cText4");
  // The two order buttons share the page as parent, which makes them exclusive without a button
  // group.
  cxpOption1 = new QRadioButton(QStringLiteral("Name"), p.page);
  cxpOption1->setObjectName(QStringLiteral("cxpOption1"));
  cxpOption1->setChecked(true);
  cxpOption2 = new QRadioButton(QStringLiteral("Serial"), p.page);
  cxpOption2->setObjectName(QStringLiteral("cxpOption2"));
  filter->addWidget(new QLabel(QStringLiteral("Search  Text")));
  filter->addWidget(cText4, 1);
  filter->addWidget(cxpOption1);
  filter->addWidget(cxpOption2);
  p.column->addLayout(filter);
  lists_[TabCompany] = newList(p, "cMSC");
  // Connected after the list exists, since each change of the text refills that list at once.
  connect(cText4, &QLineEdit::textChanged, this, [this] { FillList(TabCompany); });
  // The clicked signal comes only from the user; setting the default above by code does not raise
  // it, so building the tab runs no query.
  for (QRadioButton* o : {cxpOption1, cxpOption2})
    connect(o, &QRadioButton::clicked, this, [this] { FillList(TabCompany); });
  return p.page;
}

// Builds the supplier tab, which can be searched by name only. Its search text applies to every
// refill, including those after a save or delete.
QWidget* frmAdd::BuildSupplier() {
  Page p = newPage(this, TabSupplier);
  codes_[TabSupplier] = box(p.page, "Text7");
  names_[TabSupplier] = Text8 = box(p.page, "Text8");
  Text13 = box(p.page, "Text13");
  Text14 = box(p.page, "Text14");
  auto* next = button(p.page, "Command5", ">>");
  addRow(p.frame, "Code", codes_[TabSupplier], next);
  addRow(p.frame, "Name", Text8);
  addRow(p.frame, "Address", Text13);
  addRow(p.frame, "Contact", Text14);
  connect(next, &QPushButton::clicked, this, [this] { NextCode(TabSupplier); });

  auto* filter = new QHBoxLayout;
  Text28 = box(p.page, "Text28");
  filter->addWidget(new QLabel(QStringLiteral("Search  Name")));
  filter->addWidget(Text28, 1);
  p.column->addLayout(filter);
  lists_[TabSupplier] = newList(p, "PMSC");
  connect(Text28, &QLineEdit::textChanged, this, [this] { FillList(TabSupplier); });
  return p.page;
}

// Builds the region tab. It has no search row, so its list shows whatever PlainList selects.
QWidget* frmAdd::BuildRegion() {
  Page p = newPage(this, TabRegion);
  codes_[TabRegion] = box(p.page, "Text16");
  names_[TabRegion] = Text15 = box(p.page, "Text15");
  Text17 = box(p.page, "Text17");
  auto* next = button(p.page, "Command2", ">>");
  addRow(p.frame, "Code", codes_[TabRegion], next);
  addRow(p.frame, "Name", Text15);
  addRow(p.frame, "Details", Text17);
  connect(next, &QPushButton::clicked, this, [this] { NextCode(TabRegion); });
  lists_[TabRegion] = newList(p, "MSRG");
  return p.page;
}

// Builds the area tab. Combo2 offers the regions and stays empty until Load fills it; an area is
// stored with the id in front of the chosen item.
QWidget* frmAdd::BuildArea() {
  Page p = newPage(this, TabArea);
  codes_[TabArea] = box(p.page, "Text5");
  names_[TabArea] = Text6 = box(p.page, "Text6");
  Text23 = box(p.page, "Text23");
  Text23->setMaxLength(10);
  Combo2 = new QComboBox(p.page);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  auto* next = button(p.page, "Command1", ">>");
  addRow(p.frame, "Area Code", codes_[TabArea], next);
  addRow(p.frame, "Area Name", Text6);
  addRow(p.frame, "Short Name", Text23);
  addRow(p.frame, "Region", Combo2);
  connect(next, &QPushButton::clicked, this, [this] { NextCode(TabArea); });
  lists_[TabArea] = newList(p, "AMSC");
  return p.page;
}

// Builds the customer tab, the one with choice lists for type and area. Combo1 is the area being
// entered, while Combo4 only narrows the list and the printed report. The boxes are added in the
// order in which Enter should reach them, apart from the two check boxes that sit beside a text
// box.
QWidget* frmAdd::BuildCustomer() {
  Page p = newPage(this, TabCustomer);
  codes_[TabCustomer] = box(p.page, "Text1");
  names_[TabCustomer] = Text2 = box(p.page, "Text2");
  Text3 = box(p.page, "Text3");
  Text18 = box(p.page, "Text18");
  Combo3 = new QComboBox(p.page);
  Combo3->setObjectName(QStringLiteral("Combo3"));
  Combo1 = new QComboBox(p.page);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Check1 = new QCheckBox(QStringLiteral("Send SMS on Invoice Save"), p.page);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check2 = new QCheckBox(QStringLiteral("Filer"), p.page);
  Check2->setObjectName(QStringLiteral("Check2"));
  Text26 = box(p.page, "Text26");
  Text27 = box(p.page, "Text27");
  Text29 = box(p.page, "Text29");
  // five digits, seven digits, one digit; what is typed short of that is
  // refused at save
  Text29->setInputMask(QStringLiteral("99999-9999999-9"));
  Text30 = box(p.page, "Text30");
  auto* next = button(p.page, "C5", ">>");
  addRow(p.frame, "Customer Code", codes_[TabCustomer], next);
  addRow(p.frame, "Customer Name", Text2);
  addRow(p.frame, "Address", Text3);
  addRow(p.frame, "Contact Number", Text18, Check1);
  addRow(p.frame, "Type:", Combo3);
  addRow(p.frame, "Area Code and Name", Combo1);
  addRow(p.frame, "Licence #", Text26);
  addRow(p.frame, "Licence Expiry ", Text27);
  addRow(p.frame, "CNIC #", Text29, Check2);
  addRow(p.frame, "NTN #", Text30);
  connect(next, &QPushButton::clicked, this, [this] { NextCode(TabCustomer); });

  auto* filter = new QHBoxLayout;
  Text4 = box(p.page, "Text4");
  Combo4 = new QComboBox(p.page);
  Combo4->setObjectName(QStringLiteral("Combo4"));
  xpOption1 = new QRadioButton(QStringLiteral("Name"), p.page);
  xpOption1->setObjectName(QStringLiteral("xpOption1"));
  xpOption1->setChecked(true);
  xpOption2 = new QRadioButton(QStringLiteral("Serial No"), p.page);
  xpOption2->setObjectName(QStringLiteral("xpOption2"));
  xpOption3 = new QRadioButton(QStringLiteral("CustomerType"), p.page);
  xpOption3->setObjectName(QStringLiteral("xpOption3"));
  filter->addWidget(new QLabel(QStringLiteral("Search by Customer Name")));
  filter->addWidget(Text4, 1);
  filter->addWidget(new QLabel(QStringLiteral("Customer Area")));
  filter->addWidget(Combo4, 1);
  for (QRadioButton* o : {xpOption1, xpOption2, xpOption3}) {
    filter->addWidget(o);
    connect(o, &QRadioButton::clicked, this, [this] { FillList(TabCustomer); });
  }
  p.column->addLayout(filter);
  lists_[TabCustomer] = newList(p, "MSC");
  connect(Text4, &QLineEdit::textChanged, this, [this] { FillList(TabCustomer); });
  // The list follows any change of the selected area. FillAreaCombos blocks this signal while it
  // rebuilds the choices.
  connect(Combo4, &QComboBox::currentIndexChanged, this, [this] { FillList(TabCustomer); });
  // Also raised when the user picks the area that is already selected, so picking it again
  // refreshes the list.
  connect(Combo4, &QComboBox::activated, this, [this] { FillList(TabCustomer); });
  return p.page;
}

// Builds the salesman tab. The code box stays open for typing here, unlike those that WireKeys
// makes read-only.
QWidget* frmAdd::BuildSalesman() {
  Page p = newPage(this, TabSalesman);
  codes_[TabSalesman] = box(p.page, "Text12");
  names_[TabSalesman] = Text11 = box(p.page, "Text11");
  Text19 = box(p.page, "Text19");
  Text25 = box(p.page, "Text25");
  auto* next = button(p.page, "Command12", ">>");
  addRow(p.frame, "Salesman Code", codes_[TabSalesman], next);
  addRow(p.frame, "Name", Text11);
  addRow(p.frame, "Contact Number", Text19);
  addRow(p.frame, "Address", Text25);
  connect(next, &QPushButton::clicked, this, [this] { NextCode(TabSalesman); });
  lists_[TabSalesman] = newList(p, "MSM");
  return p.page;
}

// Builds the representative tab, whose code can be typed as well; this is why SST_Click puts the
// focus on the code there.
QWidget* frmAdd::BuildSRep() {
  Page p = newPage(this, TabSRep);
  codes_[TabSRep] = box(p.page, "Text21");
  names_[TabSRep] = Text22 = box(p.page, "Text22");
  Text20 = box(p.page, "Text20");
  auto* next = button(p.page, "Command4", ">>");
  addRow(p.frame, "Booker Code", codes_[TabSRep], next);
  addRow(p.frame, "Name", Text22);
  addRow(p.frame, "Contact Number", Text20);
  connect(next, &QPushButton::clicked, this, [this] { NextCode(TabSRep); });
  lists_[TabSRep] = newList(p, "MSSR");
  return p.page;
}

// ---------------------------------------------------------------- keys

void frmAdd::WireKeys() {
  // codes of companies, suppliers, regions, areas and customers come only
  // from ">>", Clear, the load or a list
  for (Tab t : {TabCompany, TabSupplier, TabRegion, TabArea, TabCustomer}) codes_[t]->setReadOnly(true);

  // The text boxes named here accept the Valid set of keys, those in the next loop only digits. A
  // filter covers typing; text set by the form itself, such as a code or a list row, does not pass
  // through it.
  for (QLineEdit* b : {codes_[TabCompany], cText2, Text24, Text9, Text10, Text8, Text13, Text14, codes_[TabRegion],
                       Text15, Text17, Text6, codes_[TabCustomer], Text2, Text3, Text11, Text19})
    AttachKeyFilter(b, KeyFilterKind::Valid);
  for (QLineEdit* b : {codes_[TabSupplier], codes_[TabArea], Text18}) AttachKeyFilter(b, KeyFilterKind::Digit);

  // Each pair names a box and the one Enter moves to. A new box has to be inserted into its chain
  // here, or Enter will skip it.
  const std::pair<QWidget*, QWidget*> enterGoesTo[] = {
      {codes_[TabCompany], cText2}, {cText2, Text24}, {Text24, Text9}, {Text9, Text10}, {Text10, cCommand1},
      {codes_[TabSupplier], Text8}, {Text8, Text13}, {Text13, Text14}, {Text14, cCommand1},
      {codes_[TabRegion], Text15}, {Text15, Text17}, {Text17, cCommand1},
      {codes_[TabArea], Text6}, {Text6, Text23}, {Text23, Combo2}, {Combo2, cCommand1},
      {codes_[TabCustomer], Text2}, {Text2, Text3}, {Text3, Text18}, {Text18, Combo3}, {Combo3, Combo1},
      {Combo1, Check1}, {Check1, Text26}, {Text26, Text27}, {Text27, Text29}, {Text29, Text30}, {Text30, Check2},
      {Check2, cCommand1},
      {codes_[TabSalesman], Text11}, {Text11, Text19}, {Text19, Text25}, {Text25, cCommand1},
      {codes_[TabSRep], Text22}, {Text22, Text20}, {Text20, cCommand1},
  };
  // Every box of a tab is reached, in the order of its frame, before the
  // focus comes to "Add / Save"; Tab follows the same order.
  for (const auto& [from, to] : enterGoesTo) {
    // Stored as a plain QObject pointer because eventFilter asks for exactly that type; a property
    // of another pointer type might not convert back.
    from->setProperty("enterGoesTo", QVariant::fromValue(static_cast<QObject*>(to)));
    from->installEventFilter(this);
    // All seven chains end at the one save button, and a widget has only one place in the tab
    // order, so the last step is left out.
    if (to != cCommand1) setTabOrder(from, to);
  }
  for (QLineEdit* b : {Text2, Text3}) b->installEventFilter(this);
}

// Sees the events of every box in the Enter chains. Returning true swallows a key, returning false
// lets the box handle it as usual.
bool frmAdd::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::FocusIn && (obj == Text2 || obj == Text3)) {
    auto* b = static_cast<QLineEdit*>(obj);
    // Queued so that it runs after a mouse click has been dealt with; selecting at once would be
    // undone when the click places the cursor.
    QMetaObject::invokeMethod(b, &QLineEdit::selectAll, Qt::QueuedConnection);
    return false;
  }
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(obj, e);
  auto* ke = static_cast<QKeyEvent*>(e);
  if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
    // An object without the property gives a null pointer here, and Enter then keeps its normal
    // effect.
    if (auto* to = qobject_cast<QWidget*>(obj->property("enterGoesTo").value<QObject*>())) {
      to->setFocus();
      return true;
    }
    return false;
  }
  const QString t = ke->text();
  if (t.size() != 1 || t.at(0).unicode() < 32) return false;  // arrows and the like pass
  if (obj == Combo3) {
    // a digit picks that type
    const int n = t.at(0).digitValue();
    // The items are listed by type number, so the digit is also the index: 2 picks the third
    // entry. Characters that are no digits give -1 and are swallowed without effect.
    if (n >= 0 && n < Combo3->count()) Combo3->setCurrentIndex(n);
    return true;
  }
  // Typing is swallowed in the area and region lists, so a stray letter cannot jump to another
  // entry; the arrow keys still move through them. In the other boxes the character goes through.
  return obj == Combo1 || obj == Combo2;
}

// ---------------------------------------------------------------- load

void frmAdd::Load() {
  // Each step on its own: one that fails leaves the others to run.
  auto step = [](auto&& f) {
    try {
      f();
    } catch (const std::exception&) {
    }
  };
  // The area choices are not there yet at this point, and chosenArea then falls back to all areas,
  // so the full customer list appears.
  step([&] { FillList(TabCustomer); });
  step([&] { NextCode(TabCustomer); });
  step([&] {
    FillAreaCombos();
  });
  step([&] {
    Combo3->clear();
    for (int i = 0; i < int(std::size(kCustomerTypes)); ++i)
      Combo3->addItem(QString::number(i) + QStringLiteral("   ") + QString::fromUtf8(kCustomerTypes[i]));
    // The entries are in the order of kCustomerTypes, and the index equals the stored type number.
    // EditRow and the digit keys depend on that. A new customer starts with type 1.
    Combo3->setCurrentIndex(1);
  });
  step([&] { FillList(TabCompany, false); });
  step([&] { NextCode(TabCompany); });
  step([&] { FillList(TabArea); });
  step([&] { NextCode(TabArea); });
  step([&] { FillList(TabSupplier); });
  step([&] { NextCode(TabSupplier); });
  // List and choice box share one step, so a failure of the list also skips the choices.
  step([&] {
    FillList(TabRegion);
    FillRegionCombo();
  });
  step([&] { NextCode(TabRegion); });
  step([&] { FillList(TabSalesman); });
  step([&] { NextCode(TabSalesman); });
  step([&] { FillList(TabSRep); });
  step([&] { NextCode(TabSRep); });
  // The rights are applied after the loading steps and outside them, so a failed query cannot
  // leave the buttons with the wrong state.
  cCommand1->setEnabled(HasRight(SectMasterTables.SV));
  cCommand2->setEnabled(HasRight(SectMasterTables.Dlt));
  Command13->setEnabled(HasRight(SectMasterTables.Rpt));
  Command6->setEnabled(HasRight(SectMasterTables.Rpt));
}

// Fills the entry choice and the filter choice with the same areas. The filter gets one more entry
// at the end for all areas, which is selected as the default.
void frmAdd::FillAreaCombos() {
  const Query areas("SELECT AID, Name FROM Area ORDER BY AID");
  FillCombo(areas, Combo1, true, false);
  // Without this, clearing, filling and selecting would each raise a change and query the customer
  // list again. It lasts until the function returns and covers Combo4 only.
  const QSignalBlocker block(Combo4);
  FillCombo(areas, Combo4, true, false);
  Combo4->addItem(QStringLiteral("-1     All Areas"));
  Combo4->setCurrentIndex(Combo4->count() - 1);
}

void frmAdd::FillRegionCombo() { FillCombo(Query("SELECT RID, Name FROM Regn ORDER BY RID"), Combo2, true, false); }

// Reads the id from the front of the chosen item. If there is no number, as before the choices are
// loaded, the result means all areas, so callers need no special case.
qint64 frmAdd::chosenArea() const {
  bool ok = false;
  const qint64 id = ItemId(Combo4->currentText()).toLongLong(&ok);
  return ok ? id : kAllAreas;
}

// Picks the query for a tab and fills its list. The argument matters for companies only: false
// ignores their search text, while suppliers and customers stay filtered by their boxes.
void frmAdd::FillList(Tab t, bool filtered) {
  Query q;
  switch (t) {
    case TabCompany:
      q = CompanyList(filtered ? cText4->text() : QString(),
                      cxpOption2->isChecked() ? CompanyOrder::ID : CompanyOrder::Name);
      break;
    case TabSupplier: q = SupplierList(Text28->text()); break;
    case TabCustomer:
      // Name, area and order are read from the controls on each call, so every handler can simply
      // call this function.
      q = CustomerList(Text4->text().trimmed(), chosenArea(),
                       xpOption2->isChecked()   ? CustomerOrder::CID
                       : xpOption3->isChecked() ? CustomerOrder::Typ
                                                : CustomerOrder::Name);
      break;
    default: q = PlainList(t); break;
  }
  FlexGrid* g = lists_[t];
  FillGrid(q, g);
  // Column 0 is passed over, so the first width goes to column 1, and the loop ends at whichever
  // runs out first, widths or columns. For customers RID, AID and LicExp get width 0; they must
  // stay in the query because EditRow reads them back.
  for (int c = 0; c < int(kWidths[t].size()) && c + 1 < g->cols(); ++c) g->setColWidth(c + 1, kWidths[t][c]);
}

// Supplier, area, salesman and representative get a newly drawn code each time their tab is
// opened. Company, region and customer keep the code they show, so a record picked there is still
// loaded after a visit to another tab.
void frmAdd::SST_Click(int tab) {
  auto next = [this](Tab t) {
    try {
      // A database error is swallowed, so the tab still opens and receives the focus; the code box
      // then keeps its earlier content.
      NextCode(t);
    } catch (const db::Error&) {
    }
  };
  switch (Tab(tab)) {
    case TabCompany: cText2->setFocus(); break;
    case TabSupplier: next(TabSupplier); Text8->setFocus(); break;
    case TabRegion: Text15->setFocus(); break;
    case TabArea: next(TabArea); Text6->setFocus(); break;
    case TabCustomer: Text2->setFocus(); break;
    case TabSalesman: next(TabSalesman); Text11->setFocus(); break;
    // Drawing the code moves the focus to the name, so it is set back to the code afterwards.
    case TabSRep: next(TabSRep); codes_[TabSRep]->setFocus(); break;
    default: break;
  }
}

// ---------------------------------------------------------------- actions

void frmAdd::NextCode(Tab t) {
  // The qualified name is needed, as the unqualified one would call this method again. Setting the
  // text works on read-only boxes too, which block only typing.
  codes_[t]->setText(QString::number(masters::NextCode(t)));
  // A new customer starts as not being a filer, so the tick of the previous record is removed.
  if (t == TabCustomer) Check2->setChecked(false);
  if (t == TabCustomer || t == TabSalesman || t == TabSRep) names_[t]->setFocus();
}

// The checks before anything is written; false when the save stops.
bool frmAdd::CheckEntry(Tab t) {
  // Shows the message, moves to the box at fault and returns false, so each test can report and
  // leave in a single statement.
  auto refuse = [](QWidget* focus, const char* text, const char* title) {
    ui::MsgBox(QString::fromUtf8(text), ui::Critical, QString::fromUtf8(title));
    focus->setFocus();
    return false;
  };
  QLineEdit* code = codes_[t];
  if (t == TabCompany) {
    // The short name is refused when any other company carries it.
    const QString shortName = Text24->text().trimmed();
    // This runs before the code itself is tested, so the code may still be unusable; -1 then takes
    // its place. A company's own record is passed along so that keeping its short name is no
    // conflict. A blank short name is not compared.
    if (!shortName.isEmpty() && ShortNameUsers(shortName, BoxCode(code->text()).value_or(-1)) > 0) {
      ui::MsgBox(QStringLiteral("Short Name already in use. Can not save. Change it please."));
      Text24->setFocus();
      return false;
    }
  }
  const bool customer = t == TabCustomer;
  const char* codeTitle = customer ? "Invalid" : "Code";
  const char* nameTitle = customer ? "Invalid" : "Name";
  // every code is its record's key: "1e5" or "x7" is none (never code 1 or 0)
  if (!BoxCode(code->text())) return refuse(code, kRequired[t].code, codeTitle);
  // A name of spaces only counts as blank, because EntryFields trims it before writing.
  if (names_[t]->text().trimmed().isEmpty()) return refuse(names_[t], kRequired[t].name, nameTitle);
  if (t == TabSupplier && Text13->text().trimmed().isEmpty())
    return refuse(Text13, "Supplier Address is invalid", "Address");
  if (customer) {
    if (Text3->text().trimmed().isEmpty()) return refuse(Text3, "Entry is Invalid", "Invalid");
    // A missing number is replaced in the box itself, so EntryFields later writes the placeholder.
    // A partly typed one stops the save.
    switch (CheckCnic(Text29->text().trimmed())) {
      case Cnic::None: Text29->setText(QString::fromLatin1(kNoCnic)); break;
      case Cnic::Incomplete: return refuse(Text29, "The CNIN Number is incomplete.", "CNIC #");
      case Cnic::Complete: break;
    }
    // The contact is tested only when messages are to be sent; otherwise any text will do, and a
    // blank one is filled in by ApplyDefaults.
    if (Check1->isChecked() && !IsMobileForSMS(Text18->text().trimmed()))
      return refuse(Text18, "The mobile number entered is not valid for SMS. Please correct it.", "Mobile No.");
  }
  return true;
}

// Blank boxes get the value written for them, before the record is looked up.
void frmAdd::ApplyDefaults(Tab t) {
  // The supplier's and the customer's address are not listed because CheckEntry refuses them when
  // blank. A default added here for a required box would have no effect, since the check comes
  // first.
  const std::pair<QLineEdit*, const char*> defaults[] = {
      {Text9, " "},    {Text10, "00"}, {Text14, " "},  {Text17, " "},   {Text18, "000"}, {Text30, "000"},
      {Text26, "00"},  {Text27, ".."}, {Text19, "000"}, {Text25, "..."}, {Text20, "000"},
  };
  for (const auto& [b, value] : defaults)
    if (pageOf(b) == t) b->setText(blankAs(b->text(), value));
  // The area's short name falls back to the first five characters of its name: "Central" gives
  // "Centr".
  if (t == TabArea && Text23->text().trimmed().isEmpty()) Text23->setText(Text6->text().left(5));
}

// The columns to write from the entry boxes.
Fields frmAdd::EntryFields(Tab t, bool inserting) const {
  auto trimmed = [](const QLineEdit* b) { return b->text().trimmed(); };
  switch (t) {
    case TabCompany:
      return {{"Name", trimmed(cText2)}, {"SHTName", Text24->text()}, {"Address", Text9->text()},
              {"Contact", Text10->text()}};
    case TabSupplier: return {{"Name", trimmed(Text8)}, {"Address", Text13->text()}, {"Contact", Text14->text()}};
    case TabRegion: return {{"Name", trimmed(Text15)}, {"Details", Text17->text()}};
    case TabArea:
      return {{"Name", trimmed(Text6)},
              {"ShortName", inserting ? trimmed(Text23) : Text23->text()},
              {"RID", ItemId(Combo2->currentText()).toLongLong()}};
    case TabCustomer: {
      // An item without a leading number gives 0 as the area. The region is not entered for a
      // customer but derived from the area, so both ids stay in step at the time of saving.
      const qint64 aid = ItemId(Combo1->currentText()).toLongLong();
      return {{"Name", trimmed(Text2)},         {"Address", trimmed(Text3)},
              {"Contact", Text18->text()},      {"AID", aid},
              {"RID", RegionOfArea(aid)},       {"Typ", ItemId(Combo3->currentText()).toInt()},
              {"SMS", Check1->isChecked() ? 1 : 0}, {"CNIC", trimmed(Text29)},
              {"NTN", trimmed(Text30)},         {"Filer", Check2->isChecked() ? 1 : 0},
              {"LicNo", trimmed(Text26)},       {"LicExp", trimmed(Text27)}};
    }
    case TabSalesman:
      return {{"Name", trimmed(Text11)}, {"Contact", trimmed(Text19)}, {"Address", trimmed(Text25)}};
    case TabSRep: return {{"Name", trimmed(Text22)}, {"Contact", trimmed(Text20)}};
    default: return {};
  }
}

// The tab whose page holds a control.
Tab frmAdd::pageOf(const QWidget* w) const {
  // Looks for an ancestor rather than a direct parent, as the boxes sit in a frame on a page
  // inside a scrolling wrapper. TabCount is returned for a control on no tab, and it matches none.
  for (int t = 0; t < TabCount; ++t)
    if (SST->widget(t)->isAncestorOf(w)) return Tab(t);
  return TabCount;
}

// Checks, fills in defaults, looks the code up, asks before replacing and then writes. The
// defaults remain in the boxes even if the question is declined, but nothing has been written by
// then.
void frmAdd::Save() {
  const Tab t = currentTab();
  if (!CheckEntry(t)) return;
  ApplyDefaults(t);
  const qint64 id = *BoxCode(codes_[t]->text());  // CheckEntry took it
  try {
    const bool exists = Exists(t, id);
    if (exists && ui::MsgBox(ReplaceQuestion(t, id), ui::YesNo | ui::Information | ui::DefaultButton2,
                             QString::fromUtf8(kind(t).existsTitle)) != ui::Yes)
      return;
    // Collected inside the try block, because the customer's region has to be looked up.
    const Fields fields = EntryFields(t, !exists);
    if (exists)
      UpdateMaster(t, id, fields);
    else
      InsertMaster(t, id, fields);
    if (t == TabCustomer)
      ui::MsgBox(QStringLiteral("Recode Saved"), ui::Information, QStringLiteral("Save"));
    else if (exists)
      ui::MsgBox(QStringLiteral("Record updated "), ui::Information, QStringLiteral("Update Record"));
    else
      ui::MsgBox(QStringLiteral("Record Added"), ui::Information, QStringLiteral("New Record"));
  } catch (const db::Error& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, QStringLiteral("Error"));
    return;
  }
  // For companies the search text is ignored here, so the saved record is listed even if it does
  // not match.
  FillList(t, false);
  try {
    // A saved area or region becomes available to the tabs that refer to it. An error is ignored
    // at this point, because the record itself is already stored.
    if (t == TabArea) FillCombo(Query("SELECT AID, Name FROM Area ORDER BY AID"), Combo1, true, false);
    if (t == TabRegion) FillRegionCombo();
  } catch (const db::Error&) {
  }
  cCommand3->setFocus();
}

// A missing or unreadable code ends this without a message. Otherwise a record that cannot go is
// refused before the question is asked.
void frmAdd::Delete() {
  const Tab t = currentTab();
  const std::optional<qint64> code = BoxCode(codes_[t]->text());
  if (!code) return;
  const qint64 id = *code;
  try {
    QString refusal = DeleteRefusal(t, id);
    if (refusal.isEmpty()) {
      if (ui::MsgBox(QString::fromUtf8(kDeleteQuestion[t]), ui::YesNo | ui::Exclamation, QStringLiteral("Delete")) !=
          ui::Yes)
        return;
      // The delete can still refuse by returning a text, which goes through the same message as
      // the first test. An empty text means the record is gone.
      refusal = DeleteMaster(t, id);
    }
    if (!refusal.isEmpty()) {
      ui::MsgBox(refusal, ui::Critical, QStringLiteral("Delete"));
      return;
    }
  } catch (const db::Error& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, QStringLiteral("Error"));
    return;
  }
  FillList(t, false);
  ui::MsgBox(QStringLiteral("Record Deleted"), ui::Information, QStringLiteral("Delete"));
  // Only the company tab is emptied afterwards; on the others the boxes keep the deleted record's
  // text, so saving would insert it again.
  if (t == TabCompany) ClearAll();
}

void frmAdd::ClearAll() {
  // Emptying the search boxes refills the company and customer lists.
  for (QLineEdit* b : findChildren<QLineEdit*>()) {
    // An editable combo box contains a line edit of its own; clearing that would wipe the shown
    // choice.
    if (b->parent() && b->parent()->inherits("QComboBox")) continue;
    b->clear();
  }
  try {
    // The loop above also emptied the codes. The region's and the current tab's are drawn again
    // here, and those of supplier, area, salesman and representative whenever their tab is opened.
    NextCode(TabRegion);
    const Tab t = currentTab();
    if (t == TabCustomer) {
      if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
      NextCode(TabCustomer);
    } else {
      NextCode(t);
      names_[t]->setFocus();
    }
  } catch (const db::Error&) {
  }
}

// Copies a list row into the entry boxes; the next save then finds the code and asks to replace
// the record. Without the edit right a double-click does nothing.
void frmAdd::EditRow(Tab t, int row) {
  if (!HasRight(SectMasterTables.Edt)) return;
  FlexGrid* g = lists_[t];
  // Row 0 is the heading.
  if (row < 1 || row >= g->rows()) return;
  auto cell = [&](int c) { return cellText(g->textMatrix(row, c)); };
  // Takes the boxes in column order, starting at column 1. A null entry skips a column, so the
  // order in each call has to match the select list of that tab's query.
  auto put = [&](std::initializer_list<QLineEdit*> boxes) {
    int c = 1;
    for (QLineEdit* b : boxes) {
      if (b) b->setText(cell(c));
      ++c;
    }
  };
  switch (t) {
    case TabCompany:
      put({codes_[t], cText2, Text24, Text9, Text10});
      codes_[t]->setFocus();
      break;
    case TabSupplier:
      put({codes_[t], Text8, Text13, Text14});
      Text8->setFocus();
      break;
    case TabRegion:
      put({codes_[t], Text15, Text17});
      Text15->setFocus();
      break;
    case TabArea:
      put({codes_[t], Text6, Text23});
      // The name is fetched for the case that the region is missing from the choices; ShowCombo
      // uses it only then.
      ShowCombo(Combo2, cell(4), ValText(GetValue("Regn", "Name", {"RID = ?", {cell(4).toLongLong()}})));
      Text6->setFocus();
      break;
    case TabCustomer: {
      // CID, Name, Address, Contact, RID, AID, Typ, Balance, SMS, LicNo, LicExp, CNIC, NTN, Filer
      put({codes_[t], Text2, Text3, Text18, nullptr, nullptr, nullptr, nullptr, nullptr, Text26, Text27, Text29,
           Text30});
      ShowCombo(Combo1, cell(6), ValText(GetValue("Area", "Name", {"AID = ?", {cell(6).toLongLong()}})));
      const int typ = cell(7).toInt();
      // The stored type is used as the index, which works because Load lists the types in number
      // order. A number outside the list is not selected.
      if (typ >= 0 && typ < Combo3->count()) Combo3->setCurrentIndex(typ);
      Check1->setChecked(cellTrue(cell(9)));
      Check2->setChecked(cellTrue(cell(14)));
      break;
    }
    case TabSalesman:
      // The list holds the address before the contact, the reverse of the entry frame, hence this
      // order.
      put({codes_[t], Text11, Text25, Text19});
      Text11->setFocus();
      break;
    case TabSRep:
      put({codes_[t], Text22, Text20});
      Text22->setFocus();
      break;
    default: break;
  }
}

// Shows the item of `id` in a choice list; a record whose area or region is
// no longer listed shows its id and the name it had.
void frmAdd::ShowCombo(QComboBox* combo, const QString& id, const QString& name) {
  for (int i = 0; i < combo->count(); ++i)
    if (ItemId(combo->itemText(i)) == id) {
      combo->setCurrentIndex(i);
      return;
    }
  // The added entry has the id in front like the others, so a save writes the same id back instead
  // of moving the record to another area or region.
  combo->addItem(id + QStringLiteral("    ") + name);
  combo->setCurrentIndex(combo->count() - 1);
}

void frmAdd::PrintList() {
  const Tab t = currentTab();
  // There is no printed list for representatives, so the button does nothing on that tab.
  if (t == TabSRep) return;
  try {
    const QString areas = chosenArea() == kAllAreas ? QStringLiteral("Areas : All")
                                                    : QStringLiteral("Areas : ") + Combo4->currentText();
    // The chosen area is passed for every tab, together with a line of text naming it for the
    // report.
    ShowMastersReport(t, PrintQuery(t, chosenArea()), areas);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, QStringLiteral("Error"));
  }
}

// Exports the list as it stands in the grid, so rows hidden by a search are not included.
void frmAdd::ExportList() { FlexExcel(lists_[currentTab()], PG); }

void frmAdd::CopyCompanies() {
  const QString answer = ui::InputBox(QStringLiteral("Enter code please."), QStringLiteral("Code"),
                                      QStringLiteral("000"), true);
  // An empty answer ends the copy before the setting is compared; any other has to match it
  // exactly.
  if (answer.isEmpty() || answer != station::get(station::kAccessCode)) return;
  try {
    CopyCompaniesToSuppliers();
  } catch (const db::Error& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, QStringLiteral("Error"));
    return;
  }
  // Only the supplier list is filled again, since the companies are merely read.
  FillList(TabSupplier);
  ui::MsgBox(QStringLiteral("Record shifted."), ui::Information, QStringLiteral("Shifting"));
}
