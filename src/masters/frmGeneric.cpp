/*
 * Runs a three-tab form that keeps generic names, allots them to stock items and searches items by
 * them. Reads and writes go through the generics functions, and the results land in grids whose
 * row 0 is the heading, so data starts at row 1. The handlers depend on column positions: they
 * read codes and names back out of the grid cells. Signals carry most of the flow, as typing in a
 * search box refills its grid and choosing a name in Combo1 fills both grids of the middle tab.
 * Saving or deleting a name reloads both the name grid and Combo1, so the tabs stay in step.
 */
#include "masters/frmGeneric.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/TextValues.h"
#include "masters/GenericNames.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "platform/ui/NamedWidgets.h"

namespace {

// The form built last, or null when that one is gone. The constructor sets it and the destructor
// clears it; it does not own the form.
frmGeneric* g_generic = nullptr;

using named::lineEdit;

using named::button;

// Makes an empty, read-only grid that selects whole rows. One row is left for the heading, the
// same state that setRows(1) restores elsewhere to empty a grid.
FlexGrid* grid(QWidget* parent, const char* name) {
  auto* g = new FlexGrid(parent);
  g->setObjectName(name);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setRows(1);
  return g;
}

// FillGrid puts a hidden serial in column 0; widths are for the columns after it.
void setWidths(FlexGrid* g, std::initializer_list<int> twips) {
  // Starts at 1 to pass over the serial column. Widths beyond the last column are dropped, so a
  // grid with fewer columns than expected does no harm here.
  int c = 1;
  for (int w : twips)
    if (c < g->cols()) g->setColWidth(c++, w);
}

// Rows of a filled grid, without its heading.
int dataRows(const FlexGrid* g) { return std::max(0, g->rows() - 1); }

}  // namespace

frmGeneric* frmGeneric::current() { return g_generic; }

frmGeneric::frmGeneric(QWidget* parent) : QWidget(parent) {
  setObjectName("frmGeneric");
  setWindowTitle("Generics");
  g_generic = this;

  auto* outer = new QHBoxLayout(this);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  outer->addWidget(SSTab1, 1);
  Command4 = button(this, "Command4", "Close");
  auto* side = new QVBoxLayout;
  side->addWidget(Command4);
  side->addStretch();
  outer->addLayout(side);
  connect(Command4, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });

  // The order of the pairs is the order of the tabs. All three builders must run before ClearAll,
  // which uses boxes from different tabs.
  for (auto [caption, build] : {std::pair{"Generic Name List", &frmGeneric::buildListTab},
                                std::pair{"Allot Generic Name to Items", &frmGeneric::buildAllotTab},
                                std::pair{"Search", &frmGeneric::buildSearchTab}}) {
    auto* tab = new QWidget(SSTab1);
    SSTab1->addTab(tab, caption);
    (this->*build)(tab);
  }

  ClearAll();
  // The search boxes are still empty here, so ClearAll changed no text in them and no textChanged
  // signal filled the lists. They need this explicit first load.
  LoadGridGn(QString());
  ListGenName(QString());
}

frmGeneric::~frmGeneric() {
  // A newer form may have taken the pointer over; only the form it still points to may reset it.
  if (g_generic == this) g_generic = nullptr;
}

void frmGeneric::buildListTab(QWidget* tab) {
  auto* v = new QVBoxLayout(tab);
  auto* frame = new QGroupBox("Add Generic Name /Product Formula", tab);
  frame->setObjectName("Frame1");
  auto* f = new QGridLayout(frame);
  Text1 = lineEdit(frame, "Text1");
  // The code is never typed: it comes from NewID for a new name or from a double-clicked row for
  // an existing one.
  Text1->setReadOnly(true);
  Text2 = lineEdit(frame, "Text2");
  Text2->setMaxLength(50);
  f->addWidget(new QLabel("GID #", frame), 0, 0);
  f->addWidget(Text1, 0, 1);
  f->addWidget(new QLabel("Generic Name", frame), 1, 0);
  f->addWidget(Text2, 1, 1);
  Command1 = button(frame, "Command1", "Save");
  Command2 = button(frame, "Command2", "Clear");
  Command3 = button(frame, "Command3", "Delete");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {Command1, Command2, Command3}) buttons->addWidget(b);
  f->addLayout(buttons, 2, 1);
  v->addWidget(frame);
  auto* search = new QHBoxLayout;
  Text3 = lineEdit(tab, "Text3");
  search->addWidget(new QLabel("Search:", tab));
  search->addWidget(Text3, 1);
  v->addLayout(search);
  MSGn = grid(tab, "MSGn");
  v->addWidget(MSGn, 1);

  connect(Command1, &QPushButton::clicked, this, &frmGeneric::SaveName);
  connect(Command2, &QPushButton::clicked, this, &frmGeneric::ClearAll);
  connect(Command3, &QPushButton::clicked, this, &frmGeneric::DeleteName);
  connect(Text3, &QLineEdit::textChanged, this, [this](const QString& t) { LoadGridGn(t); });
  // Loads an existing name for editing. Save then writes under that row's code instead of a new
  // one. Row 0 is the heading and is ignored.
  connect(MSGn, &FlexGrid::cellDoubleClicked, this, [this](int row, int) {
    if (row < 1) return;
    Text1->setText(MSGn->textMatrix(row, 1));
    Text2->setText(MSGn->textMatrix(row, 2));
  });
}

void frmGeneric::buildAllotTab(QWidget* tab) {
  auto* v = new QVBoxLayout(tab);
  auto* top = new QGridLayout;
  Text4 = lineEdit(tab, "Text4");
  Combo1 = new QComboBox(tab);
  Combo1->setObjectName("Combo1");
  // Editable only so that the combo has a line edit and emits editTextChanged; that edit is then
  // made read-only.
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->lineEdit()->setReadOnly(true);  // chosen from the list only
  top->addWidget(new QLabel("Search:", tab), 0, 0);
  top->addWidget(Text4, 0, 1);
  top->addWidget(new QLabel("G.Name:", tab), 1, 0);
  top->addWidget(Combo1, 1, 1);
  top->setColumnStretch(1, 1);
  v->addLayout(top);
  MSGL = grid(tab, "MSGL");
  v->addWidget(MSGL, 1);
  auto* by = new QHBoxLayout;
  Option1 = named::radio(tab, "Option1", "Code");
  Option2 = named::radio(tab, "Option2", "Item Name", true);
  Text5 = lineEdit(tab, "Text5");
  Command5 = button(tab, "Command5", "Add");
  by->addWidget(new QLabel("Search by:", tab));
  by->addWidget(Option1);
  by->addWidget(Option2);
  by->addWidget(Text5, 1);
  by->addWidget(Command5);
  v->addLayout(by);
  MSPrd = grid(tab, "MSPrd");
  v->addWidget(MSPrd, 2);
  Label11 = new QLabel("Records: 0", tab);
  Label11->setObjectName("Label11");
  v->addWidget(Label11);

  connect(Text4, &QLineEdit::textChanged, this, [this](const QString& t) {
    // Needs three characters after trimming: "pa " leaves Combo1 as it was, "par" refills it.
    // Emptying the box therefore does not bring the full list back.
    if (t.trimmed().size() > 2) ListGenName(t.trimmed());
  });
  // activated comes only from a user's choice, so refilling Combo1 in code does not list items.
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { GenericChosen(); });
  // Also fires when code changes the text, so items listed for the former name cannot stay on
  // view. On a user's choice it comes before activated, which then fills the grid again.
  connect(Combo1, &QComboBox::editTextChanged, this, [this] { MSPrd->setRows(1); });
  connect(Text5, &QLineEdit::textChanged, this, [this] { ListItems(); });
  connect(MSPrd, &FlexGrid::cellDoubleClicked, this, [this](int row, int) {
    // AllotCurrentRow works on the current row, so the clicked row is made current first. Column 1
    // stands in when no column is current.
    MSPrd->setCurrentCell(row, MSPrd->currentColumn() < 0 ? 1 : MSPrd->currentColumn());
    AllotCurrentRow();
  });
  connect(Command5, &QPushButton::clicked, this, &frmGeneric::AllotCurrentRow);
}

void frmGeneric::buildSearchTab(QWidget* tab) {
  auto* v = new QVBoxLayout(tab);
  auto* frame = new QGroupBox("Item Search", tab);
  auto* h = new QHBoxLayout(frame);
  Option3 = named::radio(frame, "Option3", "Code");
  Option4 = named::radio(frame, "Option4", "Name", true);
  Text6 = lineEdit(frame, "Text6");
  h->addWidget(Option3);
  h->addWidget(Option4);
  h->addWidget(Text6, 1);
  v->addWidget(frame);
  MSP1 = grid(tab, "MSP1");
  v->addWidget(MSP1, 1);
  Label9 = new QLabel("Total : 0", tab);
  Label9->setObjectName("Label9");
  v->addWidget(Label9);
  auto* f = new QHBoxLayout;
  Text7 = lineEdit(tab, "Text7");
  f->addWidget(new QLabel("Formula /G.Name Search", tab));
  f->addWidget(Text7, 1);
  v->addLayout(f);
  MSP2 = grid(tab, "MSP2");
  v->addWidget(MSP2, 1);
  Label10 = new QLabel("Total : 0", tab);
  Label10->setObjectName("Label10");
  v->addWidget(Label10);

  connect(Text6, &QLineEdit::textChanged, this, [this] { SearchItemsWithGeneric(); });
  connect(MSP1, &FlexGrid::cellClicked, this, [this](int row, int) {
    // Setting Text7 fires its textChanged, and that lists the alternatives in MSP2. Clicking a row
    // with the same text again changes nothing and runs no new search.
    if (row >= 1) Text7->setText(MSP1->textMatrix(row, 4));
  });
  connect(Text7, &QLineEdit::textChanged, this, [this] { ListGenericAlternatives(); });
}

// ---- Generic Name List -----------------------------------------------------

void frmGeneric::ClearAll() {
  // Covers the edits of all tabs, so a filled Text3 or Text7 also refreshes its grid through
  // textChanged. Text5 keeps its item search, and the combo's inner edit is skipped because
  // clearing it would lose the chosen generic name.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (e != Text5 && !qobject_cast<QComboBox*>(e->parentWidget())) e->clear();
  try {
    // Must follow the loop, which empties Text1 too. If the lookup fails, the box stays empty.
    Text1->setText(QString::number(NewID("GenericNames", "GID")));
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
  }
}

void frmGeneric::SaveName() {
  // the code is the name's key: "1e5" is no code, never code 1
  const std::optional<qint64> gid = BoxCode(Text1->text());
  if (!gid) {
    ui::MsgBox("Enter Code Please", ui::Critical, "Code");
    Command3->setFocus();
    return;
  }
  if (Text2->text().trimmed().isEmpty()) {
    ui::MsgBox("Enter Name Please", ui::Critical, "Name");
    Text2->setFocus();
    return;
  }
  try {
    generics::SaveGenericName(*gid, Text2->text());
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
    return;
  }
  LoadGridGn(Text3->text());
  // Reloads Combo1 with all names, whatever Text4 holds, so a newly saved name can be chosen at
  // once.
  ListGenName(QString());
  Command2->setFocus();
}

void frmGeneric::DeleteName() {
  const std::optional<qint64> typed = BoxCode(Text1->text());
  if (!typed) return;
  const qint64 gid = *typed;
  try {
    // Asked before the question, so the user need not confirm a delete that would be refused.
    if (RecExists("Stock", "Code", {"GID = ?", {gid}})) {
      ui::MsgBox("Some items are using this generic name. Can not delete this.", ui::Critical, "Delete");
      return;
    }
    if (ui::MsgBox("Are you sure to delete this generic name?", ui::YesNo | ui::Question | ui::DefaultButton2,
                   "Delete") != ui::Yes)
      return;
    // The delete can still answer InUse, for instance when an item was given this name while the
    // question stood open, so the result is checked again.
    if (generics::DeleteGenericName(gid) == generics::DeleteResult::InUse) {
      ui::MsgBox("Some items are using this generic name. Can not delete this.", ui::Critical, "Delete");
      return;
    }
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
    return;
  }
  LoadGridGn(Text3->text());
  ListGenName(QString());
}

void frmGeneric::LoadGridGn(const QString& filter) {
  // The double-click handler takes the code from column 1 and the name from column 2, so the query
  // must keep that order.
  FillGrid(generics::NamesContaining(filter), MSGn);
  setWidths(MSGn, {1500, 5500});
}

void frmGeneric::ListGenName(const QString& filter) {
  try {
    FillCombo(generics::NamesContaining(filter), Combo1, true, false);
  } catch (const db::Error&) {
    // A failed read shows no message, since this runs while the user types in Text4; the combo is
    // left empty instead.
    Combo1->clear();
  }
}

// ---- Allot Generic Name to Items ---------------------------------------------

std::optional<qint64> frmGeneric::chosenGeneric() const {
  // The combo's text carries the code along with the name. ItemId takes the code out and BoxCode
  // turns it into a number; with no usable code the result is empty and callers list or allot
  // nothing.
  const QString id = ItemId(Combo1->currentText());
  return BoxCode(id);
}

void frmGeneric::GenericChosen() {
  MSPrd->setRows(1);
  ListItems();
  ListItemsShort();
}

// Runs on a new choice in Combo1 and on every change of Text5, so each listing uses the generic
// name, search mode and text of that moment.
void frmGeneric::ListItems() {
  const auto gid = chosenGeneric();
  if (!gid) {
    MSPrd->setRows(1);
    Label11->setText("Records : 0");
    return;
  }
  FillGrid(generics::ItemsToAllot(*gid, Option1->isChecked(), Text5->text()), MSPrd);
  setWidths(MSPrd, {1000, 8000, 1000});
  // The heading is not counted: a grid of 6 rows shows "Records : 5".
  Label11->setText(QString("Records : %1").arg(dataRows(MSPrd)));
}

void frmGeneric::ListItemsShort() {
  const auto gid = chosenGeneric();
  if (!gid) {
    MSGL->setRows(1);
    return;
  }
  FillGrid(generics::ItemsOfGeneric(*gid), MSGL);
  setWidths(MSGL, {800, 3000});
}

void frmGeneric::AllotCurrentRow() {
  const auto gid = chosenGeneric();
  const int row = MSPrd->currentRow();
  // The current row can be -1 with nothing selected or 0 on the heading, so only rows from 1 to
  // rows() - 1 are allotted.
  if (!gid || row < 1 || row >= MSPrd->rows()) return;
  try {
    generics::AllotGenericName(MSPrd->textMatrix(row, 1), *gid);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
    return;
  }
  // Done only after the database accepted the change. Writing the one cell shows the new code
  // without reloading MSPrd, so the user keeps the place in the list; only the short list is read
  // again.
  MSPrd->setTextMatrix(row, 3, QString::number(*gid));
  ListItemsShort();
}

// ---- Search --------------------------------------------------------------------

void frmGeneric::SearchItemsWithGeneric() {
  const bool byCode = Option3->isChecked();
  const QString text = Text6->text();
  // A name search waits for three characters, while a code search runs from the first. "as" by
  // name returns here and leaves the former rows and total in place; "7" by code searches at once.
  if (!byCode && text.trimmed().size() <= 2) return;
  FillGrid(generics::ItemsWithGeneric(byCode, text), MSP1);
  // The third width is 0, which takes column 3 out of view. Column 4, the first 1500, is the one a
  // click copies into Text7, so the two must change together.
  setWidths(MSP1, {700, 3300, 0, 1500, 1500});
  Label9->setText(QString("Total : %1").arg(dataRows(MSP1)));
}

// Runs for typed text and for text copied from MSP1 alike, with no minimum length.
void frmGeneric::ListGenericAlternatives() {
  FillGrid(generics::GenericAlternatives(Text7->text()), MSP2);
  setWidths(MSP2, {700, 3300, 0, 1500, 1500});
  Label10->setText(QString("Total : %1").arg(dataRows(MSP2)));
}
