/*
 * Runs a window with four tabs, one per kind of record, that finds a record and gives it a new
 * key. The table kTabs describes each tab, and one index i links its entry, its page and its
 * widgets in tabs_. Enter in the present code box starts LookUp, which fills the tab from a single
 * match or lists several in the grid shared by all tabs, where Enter picks one through
 * FillFromGrid. Typing a new code runs CheckNewCode, which switches the Change button; Change then
 * hands both keys to ChangeCode and reports its answer.
 */
#include "maintenance/frmChangeCode.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "maintenance/ChangeCode.h"
#include "platform/db/dialect.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"

namespace {
// A QPointer turns null when the window is destroyed, so current() returns null rather than a
// dangling pointer.
QPointer<frmChangeCode> g_current;

struct TabText {
  MasterKey key;
  const char* caption;
  const char* boxes[4];      // present, shown, shown, new ("" for none)
  const char* captions[4];
  const char* label;
  const char* change;
  const char* close;
  const char* notFound;
  const char* notFoundTitle;
  const char* inUse;
  // The number of widths also sets the number of grid columns: serial, tab number, then the
  // columns of lookupSql. Six widths on the item tab leave four for Code, Name, STP and CMP.
  std::vector<int> widths;   // twips, from the serial column on
};

// The position in this table is the tab's index everywhere, including the tab number kept in the
// grid, so entries can't be reordered apart from the pages.
const TabText kTabs[4] = {
    {MasterKey::Item, "Item", {"Text1", "Text2", "Text3", "Text4"},
     {"Present Code:", "Item Name:", "Company:", "New Code:"}, "Label5", "CMD1", "LaVolpeButton2",
     "Item having code : ", "No Item", "This code is already in use for the item : ", {500, 1, 2000, 5500, 1000, 500}},
    {MasterKey::Company, "Company", {"Text8", "Text7", "", "Text5"}, {"Present Code:", "Company Name:", "", "New Code:"},
     "Label6", "Cmd2", "LaVolpeButton4", "Company having code : ", "No Company",
     "This code is already in use for the Company : ", {700, 1, 800, 7500}},
    {MasterKey::Customer, "Customer", {"Text11", "Text10", "Text9", "Text6"}, {"Code:", "Name:", "Address:", "New Code:"},
     "Label8", "Cmd3", "LaVolpeButton6", "Customer having code : ", "No Customer",
     "This code is already in use for the Customer : ", {500, 1, 1000, 3000, 2000, 2000}},
    {MasterKey::Supplier, "Supplier", {"Text12", "Text13", "Text14", "Text15"}, {"Code:", "Name:", "Address:", "New Code:"},
     "Label19", "Cmd4", "LaVolpeButton8", "Supplier having code : ", "No Supplier",
     "This code is already in use for the Supplier : ", {500, 1, 1000, 3000, 2000, 2000}},
};

// Rows whose key is the typed value or whose name begins with the text:
// key, name and the tab's extra columns.
Query lookupSql(MasterKey key, const QString& typed) {
  const QString like = db::dialect::caselessLike("Name");
  // A name's beginning is no number: it looks for no key (read as 0 it
  // would list the General record with every name).
  const QVariant value = key == MasterKey::Item || BoxCode(typed) ? KeyValue(key, typed) : QVariant();
  // The column order is a contract with fill(): key first, name second, then the address, or for
  // an item the price and the company's ID. Typed text enters only as bound values; the joined
  // piece is just the test on Name.
  switch (key) {
    case MasterKey::Item:
      return Query::trusted("SELECT Code, Name, STP, CMP FROM Stock WHERE Code = ? OR " + like + " ORDER BY Name",
                            {value, LikeBeginning(typed)});
    case MasterKey::Company:
      return Query::trusted("SELECT ID, Name FROM Company WHERE ID = ? OR " + like + " ORDER BY Name",
                            {value, LikeBeginning(typed)});
    case MasterKey::Customer:
      return Query::trusted(
          "SELECT CID, Name, Address, Contact FROM Customer WHERE CID = ? OR " + like + " ORDER BY Name",
          {value, LikeBeginning(typed)});
    case MasterKey::Supplier:
      return Query::trusted(
          "SELECT SID, Name, Address, Contact FROM Supplier WHERE SID = ? OR " + like + " ORDER BY Name",
          {value, LikeBeginning(typed)});
  }
  return Query();
}

void showError(const std::exception& e) { ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, "Error"); }
}  // namespace

frmChangeCode* frmChangeCode::current() { return g_current; }

frmChangeCode::frmChangeCode(QWidget* parent) : QWidget(parent) {
  g_current = this;
  setObjectName("frmChangeCode");
  setWindowTitle("Change Code");
  auto* outer = new QVBoxLayout(this);
  auto* frame = new QFrame(this);
  frame->setObjectName("FrmMn");
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setMinimumWidth(560);  // the four tabs side by side
  outer->addWidget(frame, 0, Qt::AlignHCenter);
  auto* fv = new QVBoxLayout(frame);
  SST = new QTabWidget(frame);
  SST->setObjectName("SST");
  fv->addWidget(SST);
  MSI = new FlexGrid(frame);
  MSI->setObjectName("MSI");
  MSI->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The grid's key presses come to this window's eventFilter first, where Enter and Escape get
  // their meaning.
  MSI->installEventFilter(this);
  MSI->hide();
  fv->addWidget(MSI);

  for (int i = 0; i < 4; ++i) {
    const TabText& t = kTabs[i];
    auto* page = new QWidget;
    SST->addTab(page, t.caption);
    auto* form = new QFormLayout(page);
    QLineEdit* boxes[4] = {};
    for (int b = 0; b < 4; ++b) {
      // An empty name means the tab has no such box. Its pointer stays null, as shown2 does on the
      // company tab, and users of it must test for that.
      if (!*t.boxes[b]) continue;
      boxes[b] = new QLineEdit(page);
      boxes[b]->setObjectName(t.boxes[b]);
      if (b == 1 || b == 2) boxes[b]->setReadOnly(true);
      form->addRow(t.captions[b], boxes[b]);
    }
    Tab& tab = tabs_[i];
    // The values follow the order of the members in Tab: present, shown1, shown2, newCode,
    // message, change.
    tab = {boxes[0], boxes[1], boxes[2], boxes[3], new QLabel(page), new QPushButton("Change", page)};
    tab.message->setObjectName(t.label);
    tab.message->setStyleSheet("color: red;");
    form->addRow(tab.message);
    tab.change->setObjectName(t.change);
    auto* close = new QPushButton("Close", page);
    close->setObjectName(t.close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(tab.change);
    buttons->addWidget(close);
    form->addRow(buttons);
    connect(tab.present, &QLineEdit::returnPressed, this, [this, i] { LookUp(i); });
    // textChanged also fires when the program changes the text, so clearing a filled box in LookUp
    // runs CheckNewCode with an empty one.
    connect(tab.newCode, &QLineEdit::textChanged, this, [this, i] { CheckNewCode(i); });
    connect(tab.change, &QPushButton::clicked, this, [this, i] { Change(i); });
    connect(close, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  }
  tabs_[0].change->setEnabled(false);  // until a free code is typed
}

// Takes one row in the column order of lookupSql. Writing the key into the present box starts no
// new lookup, since only Enter in that box does.
void frmChangeCode::fill(int i, const QStringList& row) {
  Tab& t = tabs_[i];
  t.present->setText(row.value(0));
  t.shown1->setText(row.value(1));
  if (!t.shown2) return;
  // An item row holds the company's ID in its fourth column, so the name to show is fetched from
  // Company. Other tabs show their third column as it is.
  if (kTabs[i].key == MasterKey::Item)
    t.shown2->setText(ValText(GetValue("Company", "Name", {"ID = ?", {row.value(3).toLongLong()}})));
  else
    t.shown2->setText(row.value(2));
}

// One match fills the tab at once, none returns the focus to the present code, and several are
// listed in the grid for a choice.
void frmChangeCode::LookUp(int i) {
  Tab& t = tabs_[i];
  const QString typed = t.present->text().trimmed();
  if (typed.isEmpty()) return;
  // The previous record's details go before the query runs, so a failed or empty lookup doesn't
  // leave them beside a different code.
  for (QLineEdit* b : {t.shown1, t.shown2, t.newCode})
    if (b) b->clear();
  t.message->clear();
  std::vector<QStringList> rows;
  try {
    QSqlQuery q = db::exec(lookupSql(kTabs[i].key, typed));
    const int n = q.record().count();
    while (q.next()) {
      QStringList r;
      for (int c = 0; c < n; ++c) r << q.value(c).toString();
      rows.push_back(r);
    }
  } catch (const std::exception& e) {
    showError(e);
    return;
  }
  if (kTabs[i].key == MasterKey::Supplier) ui::MsgBox(QString::number(rows.size()));
  if (rows.size() == 1) {
    MSI->hide();
    fill(i, rows.front());
    if (kTabs[i].key != MasterKey::Item) t.newCode->setFocus();
    return;
  }
  if (rows.empty()) {
    MSI->hide();
    t.present->setFocus();
    return;
  }
  const std::vector<int>& widths = kTabs[i].widths;
  const int cols = int(widths.size());
  // The cells form one flat list, row after row, with row 0 left blank as the heading. With 6
  // columns the first match starts at cell 6: serial in 6, tab number in 7 and code in 8.
  std::vector<QString> cells(size_t(rows.size() + 1) * cols);
  for (size_t r = 0; r < rows.size(); ++r) {
    cells[(r + 1) * cols] = QString::number(r + 1);
    // Counted from 1, so that an empty cell, which reads as 0, can't pass for the first tab.
    cells[(r + 1) * cols + 1] = QString::number(i + 1);
    for (int c = 2; c < cols; ++c) cells[(r + 1) * cols + c] = rows[r].value(c - 2);
  }
  MSI->setContents(int(rows.size()) + 1, cols, std::move(cells));
  MSI->setFixedRows(1);
  for (int c = 0; c < cols; ++c) MSI->setColWidth(c, widths[c]);
  // Columns 4 and 5 hold STP and CMP on the item tab.
  if (kTabs[i].key == MasterKey::Item)
    for (int r = 1; r < MSI->rows(); ++r) {
      MSI->setCellAlignment(r, 4, (Qt::AlignRight | Qt::AlignVCenter).toInt());
      MSI->setCellAlignment(r, 5, Qt::AlignCenter);
    }
  MSI->show();
  // Starts on the first match, so pressing Enter straight away takes it.
  MSI->setCurrentCell(1, 2);
  MSI->setFocus();
}

// The tab comes from the row and not from the page now in front, because the grid stays in view
// when the user switches pages. A blank heading row gives index -1 and fills nothing; the grid is
// hidden either way.
void frmChangeCode::FillFromGrid() {
  const int r = MSI->currentRow();
  const int i = MSI->textMatrix(r, 1).toInt() - 1;
  if (r >= 1 && i >= 0 && i < 4) {
    QStringList row;
    for (int c = 2; c < MSI->cols(); ++c) row << MSI->textMatrix(r, c);
    fill(i, row);
    tabs_[i].newCode->setFocus();
  }
  MSI->hide();
}

// Returning true keeps the handled key from reaching the grid; other keys go on to it as usual.
bool frmChangeCode::eventFilter(QObject* watched, QEvent* event) {
  if (watched == MSI && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      FillFromGrid();
      return true;
    }
    if (key == Qt::Key_Escape) {
      MSI->hide();
      tabs_[SST->currentIndex()].present->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmChangeCode::CheckNewCode(int i) {
  Tab& t = tabs_[i];
  const MasterKey key = kTabs[i].key;
  const QString typed = t.newCode->text().trimmed();
  if (typed.isEmpty()) {
    t.message->clear();
    if (key == MasterKey::Item) t.change->setEnabled(false);  // an item never gets a blank code
    return;
  }
  try {
    // KeyHolder gives the name of the record that has the key, or nothing when it is free. The
    // name goes into the message and the button is locked until another code is typed.
    if (auto holder = KeyHolder(key, KeyValue(key, typed))) {
      t.message->setText(kTabs[i].inUse + *holder + ". Please try another code");
      t.change->setEnabled(false);
    } else {
      t.message->clear();
      t.change->setEnabled(true);
    }
  } catch (const std::exception& e) {
    t.change->setEnabled(false);  // a failed test is never a free code
    showError(e);
  }
}

// The test made while typing is only a hint: another station may take the code before the click.
// What counts is the answer of ChangeCode, which can still be InUse or NotFound.
void frmChangeCode::Change(int i) {
  Tab& t = tabs_[i];
  const TabText& x = kTabs[i];
  const QString present = t.present->text().trimmed();
  if (present.isEmpty()) return;
  // Only the item tab stops at a blank new code here; on the other tabs ChangeCode decides what a
  // blank means.
  if (x.key == MasterKey::Item && t.newCode->text().trimmed().isEmpty()) return;
  try {
    const CodeChange c = ChangeCode(x.key, KeyValue(x.key, present), KeyValue(x.key, t.newCode->text()));
    if (c.result == CodeChange::Blank) return;  // as a blank box: nothing happens
    if (c.result == CodeChange::NotFound) {
      ui::MsgBox(x.notFound + present + " does not exist.", ui::Critical, x.notFoundTitle);
      t.present->setFocus();
    } else if (c.result == CodeChange::InUse) {
      ui::MsgBox(x.inUse + c.holder + ". Please try another code", ui::Critical, "Code Exists");
      t.newCode->setFocus();
    } else {
      ui::MsgBox("Code Changed", ui::Information, "Code Changed");
      // The boxes keep their text after the change, so the button is locked against a repeated
      // click until a free code is typed.
      t.change->setEnabled(false);
    }
  } catch (const std::exception& e) {
    showError(e);
  }
}
