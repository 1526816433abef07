/*
 * Enters, changes and prints returns of goods to a supplier. Picking an item fills the line boxes
 * and notes its stock and cost; lineChecks turns these into the line's unit cost, and extraCells
 * and extraWork carry them into the grid and the user's work rows. saveCard posts from the work
 * rows, not from the grid, and loadCard writes a stored return back into both. The number in
 * storedNo_, set by a save or a load and zeroed on clearing, decides what is edited and printed,
 * whatever is typed into Text4 meanwhile.
 */
#include "returns/frmPReturn.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolButton>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/KeyFilters.h"
#include "core/Ledger.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/TextValues.h"
#include "core/WindowRegistry.h"
#include "documents/Money.h"
#include "documents/PartyDetail.h"
#include "documents/Posting.h"
#include "documents/ui/SupplierSearchPanel.h"
#include "platform/db/database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "returns/PurchaseReturnSave.h"
#include "returns/rptPurchRet.h"
#include "platform/numbers.h"

namespace {

// Follows the window constructed last; the destructor resets it only if it still points to the
// window going away.
frmPReturn* g_open = nullptr;

// The keys that eventFilter swallows in the header boxes and on the Command buttons it names.
bool isFunctionKey(int key) {
  return key == Qt::Key_F4 || key == Qt::Key_F5 || key == Qt::Key_F8 || key == Qt::Key_F12;
}

}  // namespace

// Static because the constructor needs the result for its base class, before any member of this
// window exists.
EntryFrameConfig frmPReturn::Config() {
  const documents::DocumentKind& kind = documents::Describe(documents::Kind::PurchaseReturn);
  EntryFrameConfig c;
  // Copies the settings of the document kind into the DocumentConfig part alone. It has to stay
  // ahead of the other assignments, since it would overwrite any base member set earlier.
  static_cast<DocumentConfig&>(c) = ConfigFor(kind);
  c.objectName = "frmPReturn";
  c.kind = kind;
  // Save and Edit follow the Save right.
  c.editRight = SectPurchStock.SV;
  using F = StripField;
  c.fields = {{"txtSno", "sno", "S.No", F::Whole},
              {"txtCode", "code", "Code"},
              {"txtName", "Name", "Item Name", F::Text, true},
              {"txtBatch", "Batch", "Batch"},
              {"txtRetail", "Retail", "Retail", F::Decimal},
              {"txtCdisc", "Cdisc", "CDisc", F::Decimal},
              {"txtTP", "TP", "TP", F::Decimal},
              {"txtQty", "Qty", "Qty", F::Whole},
              {"txtBonus", "Bon", "Bonus", F::Whole},
              {"txtStax", "Stax", "S.Tax", F::Decimal, true},
              {"txtDisc", "Disc", "Disc", F::Decimal},
              {"txtSTP", "STP", "STP", F::Decimal},
              {"txtNet", "Net", "Net Amount", F::Decimal, true}};
  c.stripHeadings = false;
  c.newestOnTop = true;
  using C = FrameColumn;
  // The last three columns have no width and carry data for the code. PQty and PCost keep the
  // item's stock and cost from before the line, which takeLineState reads back when the line is
  // changed. CRD names no work column, so extraCells and restoredCells fill it from Text4.
  c.columns = {{"S.No", "sno", 630, 630},
               {"Code", "code", 1035, 1035},
               {"Item Name", "Name", 3470, 3470},
               {"Batch", "Batch", 1120, 1120},
               {"Retail", "Retail", 1020, 1020, C::Amount},
               {"CDisc", "Cdisc", 630, 630, C::Cents, true},
               {"TP", "TP", 1080, 1080, C::Amount},
               {"Qty", "Qty", 960, 960, C::Number, true},
               {"Bonus", "Bon", 800, 800, C::Number, true},
               {"S.Tax", "Stax", 690, 690, C::Cents},
               {"Disc", "Disc", 750, 750, C::Cents},
               {"STP", "STP", 1035, 1035, C::Amount},
               {"Net Amount", "Net", 1500, 1500, C::Amount},
               {"PQty", "PQty", 0, 0, C::Number},
               {"PCost", "PCost", 0, 0, C::Amount},
               {"CRD", "", 0, 0}};
  // Name, S.Tax and Net are left out: takeFound or takeListed fills the first two, and showNet and
  // lineChecks work out the third.
  c.chain = {"txtCode", "txtBatch", "txtRetail", "txtCdisc", "txtTP", "txtQty", "txtBonus", "txtDisc", "txtSTP"};
  c.zeroWhenEmpty = {"Disc", "Bon", "Stax", "Cdisc"};
  c.editFocus = "txtRetail";
  c.upLoadsNext = false;  // Up: the previous return, Down: the next
  c.editLineKey = QKeyCombination(Qt::ControlModifier, Qt::Key_F);
  c.deleteLineKey = QKeyCombination(Qt::ControlModifier, Qt::Key_Delete);
  c.deleteByCode = "Do you want to delete this item from the invoice?";
  c.deleteInGrid = "Do you want to delete this item?";
  c.deleteInList = "Do you want to delete this item from the Purchase?";
  c.restoreQuestion = "The current Purchase is not saved. Do you want to load unsaved Purchase?";
  return c;
}

// The order matters: openingDefaults uses suppliers_, which buildHeader makes, so setUp has to run
// before it. Both run in this constructor's body because virtual calls made from the base
// constructor would not reach the overrides here.
frmPReturn::frmPReturn(QWidget* parent) : EntryFrame(Config(), parent) {
  g_open = this;
  setUp();
  openingDefaults();
  Text5->setMinimumWidth(110);
  resize(1200, 720);
}

frmPReturn::~frmPReturn() {
  if (g_open == this) g_open = nullptr;
}

frmPReturn* frmPReturn::current() { return g_open; }

// ---- header -----------------------------------------------------------------

void frmPReturn::buildHeader(QGridLayout* h) {
  QWidget* panel = Text1->parentWidget();
  Text2 = named::lineEdit(panel, "Text2");
  Text2->setReadOnly(true);
  Text8 = named::lineEdit(panel, "Text8");
  Text3 = named::lineEdit(panel, "Text3");
  Text3->setReadOnly(true);
  Text7 = named::lineEdit(panel, "Text7");
  AttachKeyFilter(Text7, KeyFilterKind::Valid);
  Label1_1 = named::label(panel, "Label1(1)", "Prev Balance:");
  Combo1 = named::widget<QComboBox>(panel, "Combo1");
  Combo1->setEditable(false);
  // a long type name does not widen the header
  Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Combo1->setMinimumContentsLength(20);
  Image3 = named::widget<QToolButton>(panel, "Image3");
  Image3->setText("...");
  Image3->setToolTip("All suppliers");
  Command7 = named::button(panel, "Command7", "A");
  Command6 = named::button(panel, "Command6", "R");
  // Qt makes radio buttons exclude each other within one parent, so the cash and debit pair gets a
  // group box of its own and choosing one clears only the other.
  auto* terms = new QGroupBox("Terms:", panel);
  terms->setObjectName("Frame7");
  auto* termRow = new QHBoxLayout(terms);
  Option1 = named::radio(terms, "Option1", "On Cash");
  Option2 = named::radio(terms, "Option2", "On Debit", true);
  termRow->addWidget(Option1);
  termRow->addWidget(Option2);

  QGridLayout* f = headerFrame(h);
  PlaceSupplierHeader(f, {Text1, Text2, Text8, Text3, Text4, Text5, Label1_1, Label6, Image3, Command7, Command6, terms,
                          advanceTaxFrame(panel)});
  f->addWidget(named::label(panel, "Label1(5)", "Ref. No:"), 2, 0);
  f->addWidget(Text7, 2, 1, 1, 2);
  f->addWidget(named::label(panel, "Label1(6)", "Type:"), 2, 3);
  f->addWidget(Combo1, 2, 4, 1, 2);

  suppliers_ = new SupplierSearchPanel({Text1, Text2, Text8, Text3, Label1_1, Text7, nullptr}, panel);
  suppliers_->ListAllOn(Image3);

  // These three need the filter for Enter in Text1 and Text7, the lookup when Text1 loses focus,
  // and the block on typing in Combo1.
  for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text7, Combo1}) w->installEventFilter(this);
  connect(Command6, &QPushButton::clicked, this, [this] { ShowStatement(); });
  connect(Command7, &QPushButton::clicked, this, [] { OpenSupplierAccounts(); });
}

void frmPReturn::clearHeader() {
  // Kept so that restoreHeader can put the same number back after a clear. Zeroing storedNo_ next
  // makes Print do nothing until a return is saved or loaded again.
  shownNo_ = Text4->text();
  storedNo_ = 0;
  for (QLineEdit* e : {Text2, Text8}) e->clear();
  Text3->setText("0");
  Text7->setText("0");
  Label1_1->setText("Prev. Balance");
  suppliers_->hide();
  try {
    FillCombo(db::Query("SELECT TypID, TypeName FROM ReturnType ORDER BY TypID"), Combo1, true, false);
  } catch (const db::Error&) {
    Combo1->clear();  // the window still clears
  }
  Option2->setChecked(true);
  LineUnitCost = 0;
  Command6->setEnabled(HasRight(SectOtherAccounts.Rpt));
}

// Only a proposal for the number box: after posting, saveCard replaces it with the number the save
// returned. A database error gives 0 instead of stopping the window.
qint64 frmPReturn::nextDocNo() {
  try {
    return NewID("PRetM", "CRD");
  } catch (const db::Error&) {
    return 0;
  }
}

void frmPReturn::openingDefaults() {
  suppliers_->setFocusAfterList(box("txtCode"));
  // A return loads no supplier order.
  delete Command9;
  Command9 = nullptr;
  // textEdited fires for typing only, not for setText, so filling the box from an item does not
  // recalculate the net here.
  connect(box("txtDisc"), &QLineEdit::textEdited, this, [this] { showNet(); });
  // Clear also drops the unsaved lines; the Edit button keeps them.
  connect(Command5, &QPushButton::clicked, this, [this] {
    try {
      linework::Clear(frameTable(), owner());
    } catch (const db::Error& e) {
      ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    }
  });
  entrylook::popSettingsOnRightPress(this);
  // The setting is cut to a whole number before the test, so only a value from 1 up to just under
  // 2 ticks the box.
  Check3->setChecked(qint64(InfoNum(InfoCell::ApplyAdvTaxDefault)) == 1);
  Option4->setChecked(true);
  CalcAdvTax();
  procedures::run("LoadThemePRet", this);
}

// An sid without a Supplier row puts just the number into Text1 and leaves name and address alone.
// Database errors are not caught here; loadCard turns them into a message.
void frmPReturn::takeSupplier(qint64 sid) {
  QSqlQuery q = db::exec({"SELECT Name, Address FROM Supplier WHERE SID = ?", {sid}});
  if (q.next())
    suppliers_->Take(sid, q.value(0).toString(), q.value(1).toString());
  else
    Text1->setText(QString::number(sid));
  Label1_1->setText("Prev. Balance");
}

void frmPReturn::ShowStatement() {
  const std::optional<qint64> sid = BoxCode(Text1->text());
  if (!sid) return;
  try {
    SupplierStatement(*sid, Text2->text(), QString());
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::OkOnly | ui::Critical, "Error");
  }
}

// Selects by the id at the start of the item text, not by name, so a renamed type is still found.
void frmPReturn::selectType(qint64 typId, const QString& name) {
  for (int i = 0; i < Combo1->count(); ++i)
    if (ItemId(Combo1->itemText(i)) == QString::number(typId)) {
      Combo1->setCurrentIndex(i);
      return;
    }
  // a type no longer in the list still shows as stored
  Combo1->addItem(QString::number(typId) + QString(4, ' ') + name.trimmed());
  Combo1->setCurrentIndex(Combo1->count() - 1);
}

// ---- the item ---------------------------------------------------------------

void frmPReturn::afterItem() { focusBox(Opt().FocusQty() ? "txtQty" : "txtRetail"); }

// Fills the line from the item record. An item without a batch gets 0, because txtBatch is one of
// the boxes the user steps through and is not in zeroWhenEmpty.
void frmPReturn::takeFound(const items::Item& it) {
  box("txtName")->setText(it.name);
  box("txtCode")->setText(it.code);
  box("txtRetail")->setText(Amount(it.retail));
  box("txtTP")->setText(Amount(it.tp));
  box("txtSTP")->setText(Amount(it.stp));
  box("txtCdisc")->setText(Cents(it.cdisc));
  box("txtStax")->setText(Cents(it.stax));
  box("txtDisc")->setText(Cents(it.disc.toDouble()));
  box("txtBatch")->setText(it.batch.isEmpty() ? QString("0") : it.batch);
  // Stock on hand counts bonus units too: 100 bought and 10 bonus give 110.
  PrevStockQty = double(it.qty + it.bonus);
  // Going through Amount and back gives the cost the same rounding as the PCost cell, so a line
  // reopened later works from the same figure.
  PrevStockCost = Val(Amount(it.cost));
  afterItem();
}

// Works like takeFound, but the figures of the chosen list row win over those of the item record,
// which fills in for columns the list does not have. The discount is the exception and always
// comes from the item.
bool frmPReturn::takeListed(int r) {
  const QString code = DGp2->text(r, DGp2->column("Code"));
  const items::Item it = items::Find(code);
  // The generic-name list (F7) has no TP and CDisc: those come from the item.
  const auto listed = [&](const char* column, double stored) { return listedNumber(r, column, stored); };
  box("txtCode")->setText(code);
  box("txtName")->setText(DGp2->text(r, DGp2->column("Name")));
  // A negative index means the list has no such column.
  const int b = DGp2->column("Batch");
  box("txtBatch")->setText(b < 0 ? it.batch : DGp2->text(r, b));
  box("txtRetail")->setText(Amount(listed("Retail", it.retail)));
  box("txtTP")->setText(Amount(listed("TP", it.tp)));
  box("txtSTP")->setText(Amount(listed("STP", it.stp)));
  box("txtCdisc")->setText(Cents(listed("CDisc", it.cdisc)));
  box("txtStax")->setText(Cents(listed("Stax", it.stax)));
  box("txtDisc")->setText(Cents(it.disc.toDouble()));
  PrevStockCost = listed("Cost", it.cost);
  PrevStockQty = listed("Qty", double(it.qty + it.bonus));
  Text6->clear();
  hideItemPanel();
  afterItem();
  return true;
}

// ---- the line ---------------------------------------------------------------

void frmPReturn::showNet() {
  // The bonus does not enter the net. lineChecks uses the same function, so the preview and the
  // stored amount agree for equal input.
  box("txtNet")->setText(Amount(money::ReturnLineNet(Val(box("txtTP")->text()), Val(box("txtDisc")->text()),
                                                     Val(box("txtQty")->text()), Val(box("txtStax")->text()))));
}

// Enter in a line box. True means the key was dealt with here and the focus already moved; false
// leaves the box to the entry frame.
bool frmPReturn::enterBox(QLineEdit* b) {
  if (b == box("txtCdisc")) {
    // Retail less the company discount replaces whatever TP held: retail 200 with CDisc 15 gives
    // 200 * 0.85 = 170.
    box("txtTP")->setText(Amount(Val(box("txtRetail")->text()) * (1 - Val(b->text()) / 100)));
    focusBox("txtTP");
    return true;
  }
  if (b == box("txtQty")) {
    // a return sends back units; bonus alone is no return
    if (Val(b->text()) == 0) {
      ui::MsgBox("Enter Quantity Please", ui::OkOnly | ui::Critical, "Quantity");
      focusBox("txtQty");
    } else {
      focusBox("txtBonus");
    }
    return true;
  }
  return false;
}

// Last gate before a line is taken. On failure it moves the focus to the box at fault and leaves
// LineUnitCost as it was; on success it sets LineUnitCost, which extraWork then writes, so the two
// must run in that order.
bool frmPReturn::lineChecks() {
  const double tp = Val(box("txtTP")->text()), disc = Val(box("txtDisc")->text());
  const double qty = Val(box("txtQty")->text()), bon = Val(box("txtBonus")->text());
  const double stax = Val(box("txtStax")->text()), stp = Val(box("txtSTP")->text());
  if (qty == 0) {
    ui::MsgBox("Enter Quantity Please", ui::OkOnly | ui::Critical, "Quantity");
    focusBox("txtQty");
    return false;
  }
  // The bonus goes into the unit cost of this line only; the averaging with the earlier stock is
  // given qty alone.
  const double c = money::AveragedCost(money::PurchaseUnitCost(tp, disc, qty, bon), qty, PrevStockCost, PrevStockQty);
  // An STP equal to the cost is refused as well: with a cost of 85, 85 fails and 85.5 passes.
  // CleanFigure is applied to both sides so that they are compared in the same form.
  if (CleanFigure(stp) <= CleanFigure(c)) {
    ui::MsgBox("Sale TP should not be less than Cost Price", ui::OkOnly | ui::Critical);
    focusBox("txtSTP");
    return false;
  }
  LineUnitCost = c;
  // Worked out again because showNet follows edits of the discount only; a quantity or TP changed
  // afterwards would otherwise leave an old net.
  box("txtNet")->setText(Amount(money::ReturnLineNet(tp, disc, qty, stax)));
  return true;
}

void frmPReturn::extraCells(int row, bool) {
  setCell(row, "PQty", PlainNumber(PrevStockQty));
  setCell(row, "PCost", Amount(PrevStockCost));
  setCell(row, "CRD", Text4->text());
}

// Adds the work row columns that have no box. Columns and values are matched by position, so each
// name needs its value at the same place. CRD is added only when an existing line is edited;
// stampWork writes it across the work rows.
void frmPReturn::extraWork(QStringList& columns, QVariantList& values, bool lineEdit) {
  if (Text7->text().trimmed().isEmpty()) Text7->setText("0");
  columns << "Cost" << "PCost" << "PQty";
  // The stock is stored as a whole number; a fraction would be cut off, not rounded.
  values << LineUnitCost << PrevStockCost << qint64(PrevStockQty);
  if (lineEdit) {
    columns << "CRD";
    values << BoxCode(Text4->text(), CodeColumn::Number).value_or(0);
  }
}

// Puts the supplier and the return number on this user's work rows. restoreHeader finds the
// supplier again through this SID; a box without a valid code is stamped as 0.
void frmPReturn::stampWork() {
  linework::Stamp(frameTable(), owner(), {"SID", "CRD"},
                  {BoxCode(Text1->text()).value_or(0), BoxCode(Text4->text(), CodeColumn::Number).value_or(0)});
}

// The counterpart of extraCells. A reopened line is averaged against the stock and cost noted when
// it was entered, not those the item has now.
void frmPReturn::takeLineState(int row) {
  PrevStockCost = Val(cell(row, "PCost"));
  PrevStockQty = Val(cell(row, "PQty"));
}

// ---- restore ----------------------------------------------------------------

void frmPReturn::restoreHeader() {
  // The number shown before stays; the save draws the real one.
  Text4->setText(shownNo_);
  // One row is enough, since stampWork gives the rows the same SID. With no row, takeSupplier gets
  // 0.
  QSqlQuery q = db::exec(
      {"SELECT SID FROM TempPR WHERE UID = ? AND compN = ? ORDER BY sno LIMIT 1", {owner().uid, owner().compN}});
  takeSupplier(q.next() ? q.value(0).toLongLong() : 0);
}

void frmPReturn::restoredCells(int row) { setCell(row, "CRD", Text4->text()); }

// ---- save, load, print ------------------------------------------------------

void frmPReturn::Save() {
  if (LineCount < 1) return;
  EntryFrame::Save();
}

// Checks and asks first, then collects the header, posts, and only after success changes the
// window. A false return leaves the boxes, the grid and storedNo_ as they were, so the user can
// correct and try again.
bool frmPReturn::saveCard() {
  if (LineCount < 1) return false;
  const std::optional<qint64> supplier = CheckedSupplier(Text1);
  if (!supplier) return false;
  const qint64 sid = *supplier;
  if (ui::MsgBox("Do you want to save these records?", ui::YesNo | ui::Question, "Accounts") != ui::Yes) return false;

  returns::PurchaseReturn r;
  r.sid = sid;
  r.supplierText = Text2->text();
  r.refNo = Text7->text();
  r.typId = ItemId(Combo1->currentText()).toLongLong();
  r.advanceTax = Check3->isChecked();
  r.filer = Option3->isChecked();
  r.advTax = Val(Text18->text());
  r.grandTotal = Val(Text19->text());
  r.onCash = Option1->isChecked();
  r.dat = DocDate;
  r.uid = owner().uid;
  r.compN = owner().compN;
  documents::Posted p;
  try {
    if (EditMode) {
      // The return being replaced is the one loaded or last saved here, not the number now in
      // Text4.
      r.editing = storedNo_;
      r.rndt = Rndt;
    } else {
      // the key drawn when the window was cleared, the same at every
      // try: a save whose COMMIT was cut off is found by it
      r.rndt = Rndt.isEmpty() ? GenRNDT(20, "PRetM", "SuppAcc") : Rndt;
    }
    r.lines = returns::WorkLines(owner());
    // A save of this return whose COMMIT was cut off may have landed (and
    // taken the work rows with it).
    const std::optional<qint64> landed =
        r.lines.empty() ? documents::SavedBeforeTheCut(documents::Kind::PurchaseReturn, r.rndt, r.editing)
                        : std::nullopt;
    if (r.lines.empty() && !landed) {
      ui::MsgBox("There is no line to save.", ui::OkOnly | ui::Critical, "Empty");
      return false;
    }
    // With a landed save only its number is taken over; posting again would enter the return
    // twice.
    if (landed)
      p.number = *landed;
    else
      p = returns::SavePurchaseReturn(r);
  } catch (const documents::Refused& e) {
    ui::MsgBox(e.refusal.text, ui::OkOnly | ui::Critical, e.refusal.title);
    return false;
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return false;
  }
  Text4->setText(QString::number(p.number));
  DocNo = p.number;
  storedNo_ = p.number;
  Rndt = r.rndt;
  Label9->setText(Rndt);
  MSEdt->clear();
  MSEdt->setRows(1);
  // Read again after posting so that the box shows the balance with this return in it, hence the
  // changed caption.
  Text3->setText(PlainFigure(ValNum(GetValue("Supplier", "Balance", db::Query("SID = ?", {sid})))));
  Label1_1->setText("New Balance");
  focusBox("txtCode");
  return true;
}

// Gives the number of lines loaded, where 0 is a valid result; nullopt means no such return or a
// database error. The stored data is read and the work rows are written before any box changes, so
// a failure in those steps leaves the header showing what it did.
std::optional<int> frmPReturn::loadCard(qint64 no) {
  std::optional<returns::StoredReturn> s;
  std::vector<returns::PurchaseReturnLine> lines;
  try {
    s = returns::FindPurchaseReturn(no);
    if (!s) return std::nullopt;
    lines = returns::StoredLines(no);
    returns::WriteWorkLines(owner(), lines, no, s->sid);
    takeSupplier(s->sid);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return std::nullopt;
  }
  selectType(s->typId, s->typeName);
  Text7->setText(s->refNo);
  Rndt = s->rndt;
  Label9->setText(Rndt);
  Check3->setChecked(s->advanceTax);
  (s->filer ? Option3 : Option4)->setChecked(true);
  DocDate = s->dat;
  Text5->setText(QLocale::c().toString(s->dat, QStringLiteral("dd-MMM-yyyy")));

  // These names and the values pushed below are matched by position and must stay in step; sno is
  // passed separately as the row's key. PQty and PCost are included because changing a line later
  // needs them.
  const linework::Table t{"TempPR",
                          {"code", "Name", "Batch", "Retail", "Cdisc", "TP", "Qty", "Bon", "Stax", "Disc", "STP", "Net",
                           "PQty", "PCost"}};
  std::vector<linework::Row> rows;
  for (const returns::PurchaseReturnLine& l : lines)
    rows.push_back({l.sno,
                    {l.code, l.name, l.batch, l.retail, l.cdisc, l.tp, l.qty, l.bon, l.stax, l.disc, l.stp, l.net,
                     l.pqty, l.pcost}});
  PlaceRows(rows, t);
  storedNo_ = no;
  CalcTotals();
  return int(lines.size());
}

void frmPReturn::Text4_KeyPress(int key) {
  if (key != 13) return;
  OpenNumber();
  // Focus goes to the item code only if the window is in edit mode after OpenNumber.
  if (EditMode) focusBox("txtCode");
}

void frmPReturn::Print() {
  // Without a saved or loaded return there is nothing to print. The lines are identified by
  // storedNo_, while supplier, date and totals are taken from the screen.
  if (storedNo_ <= 0) return;
  try {
    PrintPurchaseReturn({storedNo_, Text1->text().trimmed() + " / " + Text2->text(), Text5->text(),
                         Cents(Val(Text18->text())), Cents(Val(Text19->text()))});
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::OkOnly | ui::Critical, "Error");
  }
}

// ---- keys -------------------------------------------------------------------

bool frmPReturn::eventFilter(QObject* watched, QEvent* event) {
  // Returning true ends the key here; what is not handled goes on to the entry frame at the
  // bottom.
  if (event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The function keys act in the code box alone.
    if (isFunctionKey(e->key()) && (watched == Text1 || watched == Text4 || watched == Text7 ||
                                    watched == Command3 || watched == Command4 || watched == Command5))
      return true;
    if (watched == Text1 && enter) {
      suppliers_->LookUp();
      return true;
    }
    if (watched == Text7 && enter) {
      focusBox("txtCode");
      return true;
    }
    if (watched == Text4 && enter) {
      Text4_KeyPress(13);
      return true;
    }
    // Letters and digits would otherwise jump to a matching type. Arrow keys carry no text, so
    // they still change the selection.
    if (watched == Combo1 && !e->text().isEmpty() && e->text().at(0).isPrint()) return true;  // no typing
    if (watched == box("txtCode") && e->key() == Qt::Key_F12 && e->modifiers() == Qt::NoModifier) {
      // Going through click() runs the handlers connected to the button, including the one that
      // drops the unsaved work rows.
      if (Command5->isEnabled()) Command5->click();
      return true;
    }
  } else if (event->type() == QEvent::FocusOut && watched == Text1) {
    // Fills in the supplier when the box is left without Enter. The event is not swallowed, so the
    // box still gets its own focus handling.
    suppliers_->NameFromCode();
  }
  return EntryFrame::eventFilter(watched, event);
}
