/*
 * Handles line entry for a document: a strip of boxes takes one line, FinishFrameLine checks it,
 * writes it to a work table and then shows it in the grid MSF. The grid holds the newest line in
 * row 1, so line i of n sits in row n - i + 1. The work table is changed before the grid, so a
 * database error leaves the grid as it was. LineCount, NextLineNo, LineEditMode and LineEditRow
 * tie strip, grid and work rows together, and CalcTotals refreshes LineCount. Keys arrive through
 * eventFilter, or through DGp2's keyHook for the search list.
 */
#include "documents/ui/EntryFrame.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/SchemaCatalog.h"
#include "core/Ledger.h"
#include "core/Options.h"
#include "core/Rounding.h"
#include "core/TextValues.h"
#include "documents/Money.h"
#include "platform/db/transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "platform/numbers.h"

namespace {
constexpr int kGridRows = 16;   // the heading row and 15 line rows
constexpr int kWideNet = 1500;  // the Net Amount column once the grid grows
const char* const kNetCaption = "Net Amount";
}  // namespace

// The base is initialised before fcfg_, so it reads cfg while it is still whole; only afterwards
// is cfg moved from.
EntryFrame::EntryFrame(EntryFrameConfig cfg, QWidget* parent) : LineStripEntry(cfg, parent), fcfg_(std::move(cfg)) {}

// ---- helpers ----------------------------------------------------------------

QString EntryFrame::Amount(double v) {
  const int d = Opt().DecLen();
  return FixedFigure(v, d);
}

QString EntryFrame::Cents(double v) { return FixedFigure(v, 2); }

// boxes_ runs parallel to cfg_.fields, so the index of the name is the index of the box. Gives
// nullptr for a name this window does not configure, which callers with optional boxes test for.
QLineEdit* EntryFrame::box(const char* name) const {
  for (size_t i = 0; i < cfg_.fields.size(); ++i)
    if (QLatin1String(cfg_.fields[i].name) == QLatin1String(name)) return boxes_[i];
  return nullptr;
}

void EntryFrame::focusBox(const char* name) {
  if (QLineEdit* b = box(name)) {
    b->setFocus();
    b->selectAll();
  }
}

// Finds a column by its caption, so captions work as keys: cell, setCell, the totals and the line
// copy all depend on their exact spelling. -1 when the window has no such column.
int EntryFrame::gridColumn(const QString& caption) const {
  for (size_t c = 0; c < fcfg_.columns.size(); ++c)
    if (caption == QLatin1String(fcfg_.columns[c].caption)) return int(c);
  return -1;
}

QString EntryFrame::cell(int row, const QString& caption) const {
  const int c = gridColumn(caption);
  return c < 0 ? QString() : MSF->textMatrix(row, c);
}

void EntryFrame::setCell(int row, const QString& caption, const QString& text) {
  const int c = gridColumn(caption);
  if (c >= 0) MSF->setTextMatrix(row, c, text);
}

// Position of a box in the Enter order, or -1 for a box outside it.
int EntryFrame::chainIndex(QLineEdit* b) const {
  for (size_t i = 0; i < fcfg_.chain.size(); ++i)
    if (box(fcfg_.chain[i]) == b) return int(i);
  return -1;
}

linework::Table EntryFrame::frameTable() const {
  // Field 0 is the line number and is left out, because the linework calls take it as a separate
  // argument. Values passed along with this table must follow the same order from field 1 on.
  linework::Table t{cfg_.kind.workTable, {}};
  for (size_t i = 1; i < cfg_.fields.size(); ++i) t.columns << cfg_.fields[i].column;
  return t;
}

// ---- building ---------------------------------------------------------------

void EntryFrame::openFrame() {
  // the lower portion's status bar, as the theme knows it
  StatusBar1->setObjectName(QStringLiteral("SB1"));
  // Needs setUp to have run, since Text1, StatusBar1 and the layout come from it. The entrylook
  // functions are pointers that may be unset, hence the tests.
  if (entrylook::loadTheme) entrylook::loadTheme(this, fcfg_.themeLoader);
  if (QWidget* panel = Text1->parentWidget(); panel && layout()) layout()->setAlignment(panel, Qt::AlignHCenter);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  // The timer keeps running because GridExitUp is reset on every tick. The tiling is done once, on
  // the first tick about a second after this call, and tiled_ blocks it from then on.
  connect(Timer1, &QTimer::timeout, this, [this] {
    App().GridExitUp = 0;
    if (tiled_ || !fcfg_.tiled) return;
    tiled_ = true;
    if (entrylook::tile) entrylook::tile(this);
  });
  Timer1->start();
  entrylook::popSettingsOnRightPress(this);
}

void EntryFrame::buildLines(QVBoxLayout* v) {
  LineStripEntry::buildLines(v);
  QWidget* panel = v->parentWidget();
  // The frame's own ways into a line replace the base strip's.
  disconnect(MSF, &FlexGrid::cellDoubleClicked, this, nullptr);
  // Has to follow the disconnect, which drops every double-click connection to this window. An
  // empty row leads to the code box for a new line; a filled one is loaded for editing.
  connect(MSF, &FlexGrid::cellDoubleClicked, this, [this](int r, int) {
    if (MSF->textMatrix(r, 0).trimmed().isEmpty()) {
      focusBox("txtCode");
      return;
    }
    EditLineNo(MSF->textMatrix(r, 0));
  });
  if (QLineEdit* sno = box("txtSno")) sno->setReadOnly(true);
  if (QLineEdit* code = box("txtCode")) {
    // The code box fills in the name when editing ends, also when the code was typed and left
    // without the Enter lookup.
    connect(code, &QLineEdit::editingFinished, this, [this] {
      QLineEdit* name = box("txtName");
      QLineEdit* code = box("txtCode");
      if (name && !code->text().trimmed().isEmpty())
        name->setText(ValText(GetValue("Stock", "Name", db::Query("Code = ?", {code->text().trimmed()}))));
    });
  }

  MSEdt = named::widget<FlexGrid>(panel, "MSEdt");
  MSEdt->hide();

  // totals and advance tax under the grid
  auto* totals = new QHBoxLayout;
  Label8 = named::label(panel, "Label8", QString());
  Label11 = named::label(panel, "Label11", QString());
  Label2 = named::label(panel, "Label2", "Total:", 0, true);
  Label3 = named::label(panel, "Label3", "0", 11, true);
  Label7 = named::label(panel, "Label7", "Adv. Tax:", 0, true);
  Text18 = named::lineEdit(panel, "Text18");
  Text18->setReadOnly(true);
  Label15 = named::label(panel, "Label15", "G.Total:", 0, true);
  Text19 = named::lineEdit(panel, "Text19");
  Text19->setReadOnly(true);
  for (QLabel* l : {Label8, Label11}) {
    l->setMinimumWidth(180);
    totals->addWidget(l);
  }
  Label3->setMinimumWidth(110);
  totals->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label3, Label7, Text18, Label15, Text19})
    totals->addWidget(w);
  v->addLayout(totals);

  // advance tax choice, when the window's header has not taken it
  if (!Frame6) v->addWidget(advanceTaxFrame(panel));

  // ItemSearchPanel
  Frame4 = new QGroupBox("Search", panel);
  Frame4->setObjectName("Frame4");
  auto* search = new QGridLayout(Frame4);
  Text6 = named::lineEdit(Frame4, "Text6");
  AttachKeyFilter(Text6, KeyFilterKind::Valid);
  Text6->installEventFilter(this);
  DGp2 = named::widget<DataGrid>(Frame4, "DGp2");
  // The list's keys come through this hook and not through eventFilter, which serves the search
  // box Text6.
  DGp2->keyHook = [this](QKeyEvent* e) { return listKey(e); };
  search->addWidget(new QLabel("Name:", Frame4), 0, 0);
  search->addWidget(Text6, 0, 1);
  search->addWidget(DGp2, 1, 0, 1, 2);
  Frame4->hide();
  connect(Text6, &QLineEdit::textChanged, this, [this] { refreshItemList(); });
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setInterval(10);
  Timer2->setSingleShot(true);
  // Runs once, 10 ms after showItemPanel starts it. It puts the cursor behind the text without
  // selecting it, so further typing extends the search.
  connect(Timer2, &QTimer::timeout, this, [this] {
    Text6->setFocus();
    Text6->end(false);
  });
  v->addWidget(Frame4);

  // ImportLinesPanel
  Frame8 = new QFrame(panel);
  Frame8->setObjectName("Frame8");
  Frame8->setFrameShape(QFrame::Box);
  auto* imp = new QVBoxLayout(Frame8);
  List2 = named::widget<QListWidget>(Frame8, "List2");
  imp->addWidget(List2);
  auto* impButtons = new QHBoxLayout;
  Command10 = named::button(Frame8, "Command10", "OK");
  Command11 = named::button(Frame8, "Command11", "Close");
  impButtons->addWidget(Command10);
  impButtons->addWidget(Command11);
  imp->addLayout(impButtons);
  Frame8->hide();
  connect(Command11, &QPushButton::clicked, this, [this] {
    List2->clear();
    Frame8->hide();
  });
  // Passes on the texts of the ticked entries only. The panel is not closed here, so that is left
  // to importChosen.
  connect(Command10, &QPushButton::clicked, this, [this] {
    QStringList ticked;
    for (int i = 0; i < List2->count(); ++i)
      if (List2->item(i)->checkState() == Qt::Checked) ticked << List2->item(i)->text();
    importChosen(ticked);
  });
  v->addWidget(Frame8);

  Label9 = named::label(panel, "Label9", QString());
  Label9->hide();
}

QGridLayout* EntryFrame::headerFrame(QGridLayout* header) {
  auto* frame = named::widget<QFrame>(Text1->parentWidget(), "Frame1");
  frame->setFrameShape(QFrame::StyledPanel);
  header->addWidget(frame, 0, 0);
  return new QGridLayout(frame);
}

// For a member's buildLines that wants the lines area framed. The call below names EntryFrame
// explicitly, as a virtual call would come back to that override and recurse without end.
QFrame* EntryFrame::framedLines(QVBoxLayout* v) {
  auto* frame = named::widget<QFrame>(v->parentWidget(), "Frame3");
  auto* l = new QVBoxLayout(frame);
  l->setContentsMargins(2, 2, 2, 2);
  EntryFrame::buildLines(l);
  v->addWidget(frame, 1);
  return frame;
}

QWidget* EntryFrame::advanceTaxFrame(QWidget* parent) {
  // Made once. A header that wants the choice calls this from buildHeader, which runs before
  // buildLines; buildLines then finds Frame6 set and adds nothing. On a later call the parent
  // argument is ignored.
  if (Frame6) return Frame6;
  Frame6 = new QGroupBox("Advance Tax", parent);
  Frame6->setObjectName("Frame6");
  auto* tax = new QHBoxLayout(Frame6);
  Check3 = named::checkBox(Frame6, "Check3", "Apply Advance Tax");
  Option3 = named::radio(Frame6, "Option3", "Filer", true);
  Option4 = named::radio(Frame6, "Option4", "Non Filer");
  tax->addWidget(Check3);
  tax->addWidget(Option3);
  tax->addWidget(Option4);
  // clicked comes from the user and not from setChecked, so code that sets these buttons has to
  // call CalcAdvTax itself.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{Check3, Option3, Option4})
    connect(b, &QAbstractButton::clicked, this, [this] { CalcAdvTax(); });
  return Frame6;
}

void EntryFrame::addButtons(QHBoxLayout* buttons) {
  QWidget* panel = Command2->parentWidget();
  Command2->setText("&Save  (F5)");
  Command3->setText("&Pint    (F4)");
  Command4->setText("&Edit ");
  Command5->setText("&Clear");
  Command1->setText("&Exit ");
  Command8 = named::button(panel, "Command8", "&Restore Unsaved");
  Command9 = named::button(panel, "Command9", "&Load Order");
  buttons->addWidget(Command8);
  buttons->addWidget(Command9);
  connect(Command8, &QPushButton::clicked, this, [this] { RestoreUnsaved(); });
  connect(Command9, &QPushButton::clicked, this, [this] {
    // Emptied before each filling, or a second press would list the entries twice.
    List2->clear();
    fillImportList(List2);
    Frame8->show();
    List2->setFocus();
  });
  // Lets commandKey handle the function keys while one of these buttons has the focus.
  for (QPushButton* b : {Command3, Command4, Command5}) b->installEventFilter(this);
}

QStringList EntryFrame::keyHints() const {
  return {"Save  = F5", "Delet Item = F9", "Save + Print = F4", "Print Only = F8", "Clear = F112", "Edit Item =F3"};
}

// ---- the grid ---------------------------------------------------------------

void EntryFrame::SetGrid() {
  // The option is read at each call, so a change of batch mode shows in the column widths from the
  // next clear or restore on.
  const bool batch = Opt().BatchMode();
  MSF->clear();
  MSF->setCols(int(fcfg_.columns.size()));
  MSF->setRows(kGridRows);
  for (size_t c = 0; c < fcfg_.columns.size(); ++c) {
    MSF->setTextMatrix(0, int(c), fcfg_.columns[c].caption);
    MSF->setColWidth(int(c), batch ? fcfg_.columns[c].widthOn : fcfg_.columns[c].widthOff);
  }
  fitColumns();
  NextLineNo = 1;
  LineCount = 0;
}

void EntryFrame::InsertRow(int row) { ::InsertRow(MSF, row, QString::number(NextLineNo)); }

void EntryFrame::ReNumberGrid() {
  std::vector<std::pair<qint64, qint64>> moves;
  for (int i = 1; i <= LineCount; ++i) {
    const int row = LineCount - i + 1;
    const qint64 old = MSF->textMatrix(row, 0).toLongLong();
    if (old != i) moves.push_back({old, i});
  }
  try {
    // The work rows are renumbered before the grid, because later edits and deletions find a work
    // row by the number shown in the grid.
    if (!moves.empty()) linework::Renumber(frameTable(), owner(), moves);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return;  // the grid keeps the numbers its work rows have
  }
  for (int i = 1; i <= LineCount; ++i) MSF->setTextMatrix(LineCount - i + 1, 0, QString::number(i));
  NextLineNo = LineCount + 1;
  if (QLineEdit* sno = box("txtSno")) sno->setText(QString::number(NextLineNo));
}

bool EntryFrame::ItemInGrid(const QString& code) const {
  // Compares with the code as Stock spells it, ignoring case. A code that Stock does not have is
  // compared as "0".
  const QVariant stored = GetValue("Stock", "Code", db::Query("Code = ?", {code.trimmed()}));
  const QString c = stored.isNull() || !stored.isValid() ? QString("0") : stored.toString();
  const int col = gridColumn("Code");
  for (int r = 1; r < MSF->rows(); ++r)
    if (MSF->textMatrix(r, col).toUpper() == c.trimmed().toUpper()) return true;
  return false;
}

// Exact comparison, case included. The first hit from the top is the latest line with that code. 0
// can mean none because row 0 is the heading.
int EntryFrame::RowOfCode(const QString& code) const {
  const int col = gridColumn("Code");
  for (int r = 1; r < MSF->rows(); ++r)
    if (MSF->textMatrix(r, col) == code) return r;
  return 0;
}

// Sums the net figures as the grid shows them, so the total agrees with the visible cells. It also
// recounts the numbered rows into LineCount, which EditLineNo and ReNumberGrid rely on. The tax
// comes last because the grand total reads Label3.
void EntryFrame::CalcTotals() {
  double total = 0;
  const int net = gridColumn(kNetCaption);
  LineCount = 0;
  for (int r = 1; r < MSF->rows(); ++r) {
    if (net >= 0) total += Val(MSF->textMatrix(r, net));
    if (!MSF->textMatrix(r, 0).trimmed().isEmpty()) ++LineCount;
  }
  Label3->setText(Cents(total));
  CalcAdvTax();
}

void EntryFrame::CalcAdvTax() {
  double tax = 0;
  if (Check3->isChecked()) {
    std::vector<money::TaxLine> lines;
    try {
      // The tax base comes from the work rows and not from the grid, so a line must be stored or
      // deleted there before the totals are calculated. The values are read by position, in the
      // order of the SELECT.
      QSqlQuery q = db::exec(db::Query::trusted(
          QString("SELECT STP, Qty, Bon, Stax FROM ") + cfg_.kind.workTable + " WHERE UID = ? AND compN = ?",
          {owner().uid, owner().compN}));
      while (q.next())
        lines.push_back({q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()});
    } catch (const db::Error&) {
      lines.clear();  // shown as no tax, as a failing sum reads
    }
    // The rate is a percentage: a rate of 0.5 on a base of 2000 gives 0.5 * 2000 / 100 = 10.
    tax = money::AdvanceTaxRate(Option3->isChecked()) * money::AdvanceTaxBase(lines) / 100;
  }
  Text18->setText(Cents(tax));
  // Adds the two figures as shown, so the grand total matches what the user can add up on screen.
  Text19->setText(Cents(Val(Label3->text()) + Val(Text18->text())));
}

// ---- clear ------------------------------------------------------------------

void EntryFrame::newRndt() {
  const QString header = cfg_.kind.headerTable;
  try {
    // For a new document, draws again until no header row has the key. In edit mode the first draw
    // is kept. A database error leaves the key empty.
    do {
      Rndt = GenRNDT(20, header, cfg_.kind.ledgerTable());
    } while (!EditMode && HasRecords(db::Query::trusted("SELECT 1 FROM " + header + " WHERE " + schema::kByKey, {Rndt})));
  } catch (const db::Error&) {
    Rndt.clear();
  }
  Label9->setText(Rndt);
}

void EntryFrame::clearStripBoxes() {
  // Starts at 1 so that the line number stays, which FinishFrameLine has set just before.
  for (size_t i = 1; i < boxes_.size(); ++i) boxes_[i]->clear();
  PrevStockCost = 0;
  PrevStockQty = 0;
}

void EntryFrame::clearLines(bool) {
  // The work rows stay: they go with the first line of the next document,
  // so that Restore Unsaved can still bring them back.
  for (QLineEdit* b : boxes_) b->clear();
  Text6->clear();
  hideItemPanel();
  List2->clear();
  Frame8->hide();
  PrevStockCost = 0;
  PrevStockQty = 0;
  Option3->setText("Filer: " + QString::number(money::AdvanceTaxRate(true)) + " %");
  Option4->setText("Non Filer: " + QString::number(money::AdvanceTaxRate(false)) + " %");
  // Must come before newRndt, which checks the new key against stored headers only when EditMode
  // is off.
  EditMode = false;
  newRndt();
  MSEdt->clear();
  MSEdt->setRows(1);
  LineEditMode = false;
  LineEditRow = 0;
  // Also sets NextLineNo back to 1, which makes the next finished line drop the old work rows.
  SetGrid();
  if (QLineEdit* sno = box("txtSno")) sno->setText("1");
  Label3->setText("0");
  Text18->setText("0");
  Text19->setText("0");
  Label8->clear();
  Label11->clear();
  // ClearAll calls this after setUp has enabled the buttons, so Edit follows editRight here and
  // not the save right the base used.
  Command3->setEnabled(HasRight(cfg_.reportRight));
  Command4->setEnabled(HasRight(fcfg_.editRight));
}

void EntryFrame::focusLines() { focusBox("txtCode"); }

// ---- a line -----------------------------------------------------------------

void EntryFrame::takeFound(const items::Item& item) { takeItem(item); }

// Prefers the figure in the list when the bound query has that column, and otherwise falls back to
// the stored one.
double EntryFrame::listedNumber(int row, const char* column, double stored) const {
  const int c = DGp2->column(column);
  return c < 0 ? stored : Val(DGp2->text(row, c));
}

bool EntryFrame::takeListed(int row) {
  items::Item it = items::Find(DGp2->text(row, DGp2->column("Code")));
  takeItem(it);
  return true;
}

void EntryFrame::LookUpItem() {
  QLineEdit* code = box("txtCode");
  const QString typed = code->text();
  // An empty code opens the search only when the option allows it. With Save disabled no line can
  // be added, so the lookup stops silently below.
  if (typed.trimmed().isEmpty() && !Opt().SearchOnEmptyCode()) return;
  if (!Command2->isEnabled()) return;
  QStringList found;
  try {
    for (const items::Item& it : items::OfferedMatches(typed, items::OptionMatch())) found << it.code;
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return;
  }
  if (found.isEmpty()) {
    ui::MsgBox("Item Not found. Please add the item in stock card first.", ui::OkOnly | ui::Critical, "New Item");
    code->setFocus();
    return;
  }
  // A single match is taken at once; several open the search panel with the typed text as its
  // filter.
  if (found.size() == 1) {
    takeFound(items::Find(found.first()));
    return;
  }
  showItemPanel(typed);
}

QVariant EntryFrame::workValue(int i) const {
  const QString text = boxes_[size_t(i)]->text().trimmed();
  switch (cfg_.fields[size_t(i)].type) {
    case StripField::Whole: return WholeValue(Val(text));
    case StripField::Decimal: return Val(text);
    case StripField::Text: break;
  }
  return text;
}

bool EntryFrame::SaveRowTemp(qint64 sno, bool lineEdit) {
  linework::Table t = frameTable();
  QVariantList values;
  for (size_t i = 1; i < cfg_.fields.size(); ++i) values << workValue(int(i));
  // May append further columns together with their values. Both lists must grow in step, since
  // they are matched by position.
  extraWork(t.columns, values, lineEdit);
  try {
    // The row and stampWork share one transaction, and commit is reached only when both went
    // through. The caller shows the line in the grid only after a true result.
    db::Transaction tx;
    if (lineEdit) {
      linework::Replace(t, owner(), sno, values);
    } else {
      linework::Insert(t, owner(), sno, values);
    }
    stampWork();
    tx.commit();
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return false;
  }
  return true;
}

bool EntryFrame::QuantityGiven() {
  // Tests the sum, so a bonus alone is enough: 0 and 2 pass. 5 and -5 add up to 0 and are refused.
  if (Val(box("txtQty")->text()) + Val(box("txtBonus")->text()) != 0) return true;
  ui::MsgBox("Enter Quantity Please", ui::OkOnly | ui::Critical, "Quantity");
  focusBox("txtQty");
  return false;
}

void EntryFrame::FinishFrameLine() {
  QLineEdit* code = box("txtCode");
  // The first line of a document drops the work rows that clearLines left for Restore Unsaved;
  // otherwise they would mix with the new lines.
  if (NextLineNo <= 1) {
    try {
      linework::Clear(frameTable(), owner());
    } catch (const db::Error& e) {
      ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
      return;
    }
  }
  if (!QuantityGiven()) return;
  if (!Command2->isEnabled()) return;
  if (RecCount("Stock", db::Query("Code = ?", {code->text().trimmed()})) == 0) {
    ui::MsgBox("Item with code : " + code->text() + " does not exist", ui::OkOnly | ui::Critical, "No Item found");
    focusBox("txtCode");
    return;
  }
  for (const char* c : fcfg_.zeroWhenEmpty)
    if (QLineEdit* b = field(c))
      if (b->text().trimmed().isEmpty()) b->setText("0");
  if (!numbersTaken() || !lineChecks()) return;

  // The work row first: a line the database did not take stays in the boxes.
  const qint64 sno = LineEditMode ? Val(box("txtSno")->text()) : NextLineNo;
  if (!SaveRowTemp(sno, LineEditMode)) return;

  int row = LineEditRow;
  if (!LineEditMode) {
    if (NextLineNo >= MSF->rows()) MSF->setRows(MSF->rows() + 1);
    if (MSF->rows() > kGridRows) MSF->setColWidth(gridColumn(kNetCaption), kWideNet);
    InsertRow(1);
    row = 1;
  }
  MSF->setTextMatrix(row, 0, QString::number(sno));
  for (size_t i = 1; i < cfg_.fields.size(); ++i) {
    // Strip fields and grid columns are joined by heading and caption. A field without a column is
    // stored in the work row but not shown.
    const int c = gridColumn(cfg_.fields[i].heading);
    if (c < 0) continue;
    const FrameColumn& col = fcfg_.columns[size_t(c)];
    const QString text = boxes_[i]->text();
    // a number shows as it is read and stored, also where it shows as typed
    QString shown = cfg_.fields[i].type == StripField::Text ? text : PlainNumber(Val(text));
    // A column marked typed keeps the text chosen above; the others are formatted by their kind.
    // Plain and Month columns also keep that text.
    if (!col.typed) switch (col.shown) {
        case FrameColumn::Number: shown = PlainNumber(Val(text)); break;
        case FrameColumn::Amount: shown = Amount(Val(text)); break;
        case FrameColumn::Cents: shown = Cents(Val(text)); break;
        case FrameColumn::Plain:
        case FrameColumn::Month: break;
      }
    MSF->setTextMatrix(row, c, shown);
  }
  extraCells(row, !LineEditMode);
  // Only a new line uses up a number; an edited line keeps its own, and the strip returns to the
  // next free one.
  if (!LineEditMode) ++NextLineNo;

  box("txtSno")->setText(QString::number(NextLineNo));
  clearStripBoxes();
  focusBox("txtCode");
  LineEditMode = false;
  LineEditRow = 0;
  SavedState = false;
  // Comes after the row is filled, so that the new line counts in LineCount and its net figure in
  // the total.
  CalcTotals();
}

void EntryFrame::EditLineNo(const QString& number) {
  QLineEdit* sno = box("txtSno");
  sno->setText(number);
  if (number.trimmed().isEmpty()) return;
  const std::optional<qint64> n = BoxCode(number);
  if (!n) return;
  // The next free number means a new line, so there is nothing to load.
  if (*n == NextLineNo) {
    focusBox("txtCode");
    return;
  }
  int row = 0;
  // Stops at LineCount because the rows below are empty filler.
  for (int r = 1; r <= LineCount && r < MSF->rows(); ++r)
    if (BoxCode(MSF->textMatrix(r, 0)) == n) {
      row = r;
      break;
    }
  if (row == 0) return;
  // Refills the strip from the grid cells, so a box gets the figure as the grid shows it.
  // takeLineState follows for state that has no cell of its own.
  for (size_t i = 1; i < cfg_.fields.size(); ++i) {
    const int c = gridColumn(cfg_.fields[i].heading);
    if (c >= 0) boxes_[i]->setText(MSF->textMatrix(row, c));
  }
  takeLineState(row);
  sno->setReadOnly(true);
  focusBox(Opt().FocusQty() ? "txtQty" : fcfg_.editFocus);
  // From here FinishFrameLine replaces work row and grid row instead of adding a line.
  LineEditRow = row;
  LineEditMode = true;
}

// ---- deletions --------------------------------------------------------------

namespace {
bool askDelete(const char* question) {
  // The second button, No, is the default, so a stray Enter deletes nothing.
  return ui::MsgBox(question, ui::YesNo | ui::Question | ui::DefaultButton2) == ui::Yes;
}
}  // namespace

void EntryFrame::DeleteGridRow(int row) {
  // Changes the grid alone; the caller has already deleted the work row. An empty row is added
  // when needed to keep the grid at 16 rows.
  if (row < 1 || row >= MSF->rows()) return;
  MSF->removeRow(row);
  if (MSF->rows() < kGridRows) MSF->setRows(MSF->rows() + 1);
  CalcTotals();
  ReNumberGrid();
}

void EntryFrame::DeleteByCode(const QString& code, const char* question) {
  if (code.trimmed().isEmpty()) return;
  if (!askDelete(question)) return;
  // When a code stands on several lines, this removes the topmost, which is the latest. The work
  // row goes first, so an error leaves the line in both places.
  const int row = RowOfCode(code);
  if (row > 0) {
    try {
      linework::Delete(frameTable(), owner(), MSF->textMatrix(row, 0).toLongLong());
    } catch (const db::Error& e) {
      ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
      return;
    }
    DeleteGridRow(row);
  }
  LineEditMode = false;
  focusBox("txtCode");
  Text6->clear();
  hideItemPanel();
}

// ---- restore ----------------------------------------------------------------

void EntryFrame::PlaceRows(const std::vector<linework::Row>& rows, const linework::Table& t) {
  SetGrid();
  const int count = int(rows.size());
  if (count + 1 > MSF->rows()) MSF->setRows(count + 1);
  for (int k = 0; k < count; ++k) {
    // The first row read goes to the bottom: with 3 rows, k = 0 lands in row 3 and k = 2 in row 1,
    // the same order typed lines have.
    const int row = count - k;
    MSF->setTextMatrix(row, 0, QString::number(rows[size_t(k)].sno));
    for (size_t c = 1; c < fcfg_.columns.size(); ++c) {
      const FrameColumn& col = fcfg_.columns[c];
      const int i = int(t.columns.indexOf(col.work));
      // A column without a work column, or one that was not read, stays empty here and is left to
      // restoredCells.
      if (!*col.work || i < 0) continue;
      const QVariant v = rows[size_t(k)].values.value(i);
      QString shown;
      switch (col.shown) {
        case FrameColumn::Plain: shown = v.toString(); break;
        case FrameColumn::Number: shown = PlainNumber(v.toDouble()); break;
        case FrameColumn::Amount: shown = Amount(v.toDouble()); break;
        case FrameColumn::Cents: shown = Cents(v.toDouble()); break;
        case FrameColumn::Month: shown = QLocale::c().toString(v.toDate(), QStringLiteral("MMM-yyyy")); break;
      }
      MSF->setTextMatrix(row, int(c), shown);
    }
    restoredCells(row);
  }
  // Takes the restored numbers to run from 1 to count without gaps, as ReNumberGrid keeps them.
  // Being above 1, it also stops FinishFrameLine from clearing the work rows just restored.
  NextLineNo = count + 1;
  if (QLineEdit* sno = box("txtSno")) sno->setText(QString::number(NextLineNo));
}

void EntryFrame::RestoreUnsaved() {
  // The question comes only while SavedState is off, that is when typed work could be lost.
  if (!SavedState && ui::MsgBox(fcfg_.restoreQuestion, ui::YesNo | ui::Question | ui::DefaultButton2,
                                fcfg_.restoreTitle) != ui::Yes)
    return;
  // Leaves the work rows in place, so they can still be read below. If there are none, the window
  // stays cleared.
  ClearAll();
  linework::Table t{cfg_.kind.workTable, {}};
  for (const FrameColumn& c : fcfg_.columns)
    if (*c.work && QLatin1String(c.work) != QLatin1String("sno")) t.columns << c.work;
  std::vector<linework::Row> rows;
  try {
    rows = linework::Read(t, owner());
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return;
  }
  if (rows.empty()) {
    ui::MsgBox("Record does not exist", ui::OkOnly | ui::Critical, "Record?");
    return;
  }
  restoreHeader();
  EditMode = false;
  SavedState = false;
  setMark(false);
  PlaceRows(rows, t);
  CalcTotals();
  focusBox("txtCode");
}

// ---- item search panel ------------------------------------------------------

void EntryFrame::showItemPanel(const QString& text) {
  Text6->setText(text);
  // setText emits textChanged only when the text differs, so the list is refreshed here for an
  // unchanged text as well.
  refreshItemList();
  Frame4->show();
  Frame4->raise();
  Timer2->start();
}

void EntryFrame::hideItemPanel() {
  DGp2->unbind();
  Frame4->hide();
}

void EntryFrame::refreshItemList() {
  // Clearing the search box while the panel is hidden, as a window clear does, must not run a
  // query.
  if (Text6->text().isEmpty() && !Frame4->isVisible()) return;
  try {
    DGp2->bind(QString(), "Code", items::OfferedSearchQuery(Text6->text(), items::OptionMatch()));
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
  }
}

// ---- keys -------------------------------------------------------------------

namespace {
// The key with its Ctrl, Shift and Alt, whichever keypad it came from.
bool pressed(QKeyEvent* e, QKeyCombination k) {
  return e->key() == k.key() && (e->modifiers() & ~Qt::KeypadModifier) == k.keyboardModifiers();
}
}  // namespace

bool EntryFrame::commandKey(QKeyEvent* e) {
  // With f4SavesOnly, F4 saves without printing, and the key is consumed even when Save is
  // disabled.
  if (e->key() == Qt::Key_F4 && fcfg_.f4SavesOnly) {
    if (Command2->isEnabled()) Save();
    return true;
  }
  switch (e->key()) {
    case Qt::Key_F5:
    case Qt::Key_F8:
    case Qt::Key_F12:
      return documentKey(e);
    default:
      return false;
  }
}

bool EntryFrame::codeKey(QKeyEvent* e) {
  QLineEdit* code = box("txtCode");
  // The configured line keys are tested before the fixed ones, so they win if both name the same
  // key.
  if (pressed(e, fcfg_.editLineKey)) {
    if (!code->text().isEmpty())
      if (const int r = RowOfCode(code->text())) EditLineNo(MSF->textMatrix(r, 0));
    return true;
  }
  if (pressed(e, fcfg_.deleteLineKey)) {
    DeleteByCode(code->text(), fcfg_.deleteByCode);
    return true;
  }
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      LookUpItem();
      return true;
    // Opens the number box so a line can be picked by typing its number. Enter there loads the
    // line, and leaving the box locks it again.
    case Qt::Key_Left: {
      QLineEdit* sno = box("txtSno");
      sno->setReadOnly(false);
      sno->setFocus();
      sno->selectAll();
      return true;
    }
    case Qt::Key_Down:
      MSF->setFocus();
      MSF->setCell(1, 0);
      return true;
    case Qt::Key_End:
      // Goes through the button, so a disabled Edit does nothing; an enabled one also clears the
      // window, unlike End in the base, which only unlocks the number.
      Command4->click();
      return true;
    default:
      return commandKey(e);
  }
}

bool EntryFrame::frameBoxKey(QLineEdit* b, QKeyEvent* e) {
  if (b == box("txtCode")) return codeKey(e);
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (b == box("txtSno")) {
    if (enter) EditLineNo(b->text());
    return enter;
  }
  const int i = chainIndex(b);
  if (enter) {
    // The member's hook comes first and may take the key over. Otherwise Enter moves along the
    // chain, and on its last box it finishes the line. In a box outside the chain it does nothing.
    if (enterBox(b)) return true;
    if (i < 0) return true;
    if (i + 1 < int(fcfg_.chain.size()))
      focusBox(fcfg_.chain[size_t(i) + 1]);
    else
      FinishFrameLine();
    return true;
  }
  // Steps back whatever the cursor position. In the first box of the chain the key goes on to the
  // box and moves its cursor.
  if (e->key() == Qt::Key_Left) {
    if (leftBox(b)) return true;
    if (i > 0) {
      focusBox(fcfg_.chain[size_t(i) - 1]);
      return true;
    }
  }
  return false;
}

bool EntryFrame::gridKey(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Delete: {
      const int r = MSF->row();
      if (r < 1 || MSF->textMatrix(r, 0).trimmed().isEmpty()) return true;
      if (!askDelete(fcfg_.deleteInGrid)) return true;
      try {
        linework::Table t{cfg_.kind.workTable, {}};
        // Matches code and number together, so only the work row that the grid row shows is
        // deleted. The grid row follows once this has succeeded.
        db::exec(db::Query::trusted("DELETE FROM " + t.name + " WHERE UID = ? AND compN = ? AND code = ? AND sno = ?",
                                    {owner().uid, owner().compN, cell(r, "Code"), MSF->textMatrix(r, 0).toLongLong()}));
      } catch (const db::Error& ex) {
        ui::MsgBox(ex.message(), ui::OkOnly | ui::Critical, "Error");
        return true;
      }
      DeleteGridRow(r);
      MSF->setFocus();
      return true;
    }
    case Qt::Key_Escape:
      focusBox("txtCode");
      return true;
    default:
      return false;
  }
}

bool EntryFrame::searchKey(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Down:
      if (DGp2->rows() > 0) {
        DGp2->setFocus();
        DGp2->setCell(0, 0);
      }
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter moves into the list and does not take an item yet; that needs a second Enter there.
      // With no hits it closes the panel.
      if (DGp2->rows() > 0) {
        DGp2->setFocus();
        DGp2->setCell(0, 0);
      } else {
        hideItemPanel();
        focusBox("txtCode");
      }
      return true;
    case Qt::Key_Escape:
      Text6->clear();
      hideItemPanel();
      focusBox("txtCode");
      return true;
    default:
      return false;
  }
}

bool EntryFrame::listKey(QKeyEvent* e) {
  const int r = DGp2->row();
  // Copied out before anything else, since hiding the panel unbinds the list. Empty when no row is
  // current, and the keys below then do nothing.
  const QString code = r >= 0 && r < DGp2->rows() ? DGp2->text(r, DGp2->column("Code")) : QString();
  if (pressed(e, fcfg_.editLineKey)) {
    if (!code.isEmpty()) {
      Text6->clear();
      hideItemPanel();
      if (const int row = RowOfCode(code)) EditLineNo(MSF->textMatrix(row, 0));
    }
    return true;
  }
  if (pressed(e, fcfg_.deleteLineKey)) {
    if (!code.isEmpty()) DeleteByCode(code, fcfg_.deleteInList);
    return true;
  }
  switch (e->key()) {
    case Qt::Key_Escape:
      Text6->clear();
      hideItemPanel();
      focusBox("txtCode");
      return true;
    case Qt::Key_Home:
      Text6->setFocus();
      return true;
    case Qt::Key_F7:
      if (!code.isEmpty()) {
        // Replaces the search result with the group of the current item, in the same list, and
        // shows the number of records.
        DGp2->bind(QString(), "Code", items::GenericGroupQuery(code));
        Label8->setText("Records : " + QString::number(DGp2->rows()));
      }
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Taken while the list is still bound. If takeListed returns false, the panel stays open for
      // another choice.
      if (r >= 0 && r < DGp2->rows() && takeListed(r)) {
        Text6->clear();
        hideItemPanel();
      }
      return true;
    default:
      return false;
  }
}

bool EntryFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    if (watched == MSF) return gridKey(e);
    if (watched == Text6) return searchKey(e);
    for (QLineEdit* b : boxes_)
      if (watched == b) return frameBoxKey(b, e);
    if (watched == Command3 || watched == Command4 || watched == Command5) return commandKey(e);
    // Handled ahead of the base, whose Up always goes down by one. Here upLoadsNext sets the
    // direction: when on, with HighestDocNo 40, Up on 39 opens 40 and then stops, and Down stops
    // at 1. Without the edit right the keys are consumed and do nothing.
    if (watched == Text4 && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
      if (!HasRight(fcfg_.editRight)) return true;
      const qint64 n = BoxCode(Text4->text(), CodeColumn::Number).value_or(0);
      const bool next = (e->key() == Qt::Key_Up) == fcfg_.upLoadsNext;
      if (next ? n < HighestDocNo : n > 1) {
        Text4->setText(QString::number(next ? n + 1 : n - 1));
        OpenNumber();
        Text4->setFocus();
      }
      return true;
    }
    if ((watched == Text4 || watched == Text1) && e->key() == Qt::Key_F4) return commandKey(e);
  } else if (event->type() == QEvent::FocusOut) {
    // Locks the number box again after the Left key opened it. A number left blank returns to the
    // next free one, so FinishFrameLine and the user see a valid line number.
    if (QLineEdit* sno = box("txtSno"); watched == sno) {
      sno->setReadOnly(true);
      if (sno->text().trimmed().isEmpty()) sno->setText(QString::number(NextLineNo));
    }
  }
  // Calls DocumentWindow directly, so an event filter of LineStripEntry in between would not run.
  return DocumentWindow::eventFilter(watched, event);
}
