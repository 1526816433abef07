/*
 * Takes a document's lines through a strip of boxes, keeps them as work rows and posts them as one
 * document. Keys reach stripKey or gridKey through eventFilter; Enter walks along the boxes until
 * FinishLine checks the line and writes its row, and RefreshLines then rebuilds the grid and
 * totals. The work table, not the grid, is the source for edits, sums and the save. The boxes,
 * cfg_.fields and the values of a row share one order, and EditingLine decides whether a line is
 * added or replaced.
 */
#include "documents/ui/LineStripEntry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "core/KeyFilters.h"
#include "core/TextValues.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/ColumnStrip.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"

namespace {

bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// A null value shows as an empty text and not as 0, so a column without a value stays apart from a
// stored zero.
QString shown(const QVariant& v, StripField::Type t) {
  if (v.isNull()) return QString();
  if (t == StripField::Text) return v.toString();
  return PlainNumber(v.toDouble());
}

}  // namespace

LineStripEntry::LineStripEntry(LineStripConfig cfg, QWidget* parent)
    : DocumentWindow(cfg, parent), cfg_(std::move(cfg)) {}

QStringList LineStripEntry::keyHints() const {
  return DocumentWindow::keyHints() << "Edit Line = F3"
                                    << "Delete Line = F9";
}

void LineStripEntry::buildLines(QVBoxLayout* v) {
  QWidget* panel = v->parentWidget();
  MSF = named::widget<FlexGrid>(panel, "MSF");
  // Cells cannot be typed into: a change goes through the strip, so it meets the checks of
  // FinishLine.
  MSF->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSF->setSelectionBehavior(QAbstractItemView::SelectRows);
  // With the filter on the grid, gridKey sees F3, Enter and Delete before the table's own key
  // handling.
  MSF->installEventFilter(this);
  connect(MSF, &FlexGrid::cellDoubleClicked, this, [this](int r, int) { LoadLineForEdit(r); });
  // Each box stands over the grid column it fills, as wide as it.
  strip_ = new ui::ColumnStrip(MSF, panel);
  strip_->setObjectName("Frame5");
  if (cfg_.snoBox) {
    snoBox_ = named::lineEdit(strip_, cfg_.snoBox);
    snoBox_->setReadOnly(true);
    strip_->place(snoBox_, 0, cfg_.stripHeadings ? new QLabel("S.No", strip_) : nullptr);
  }
  // One box is made for each field, in order, so boxes_[i] belongs to cfg_.fields[i]. The loops
  // below index both with the same number.
  for (size_t i = 0; i < cfg_.fields.size(); ++i) {
    const StripField& f = cfg_.fields[i];
    auto* box = named::lineEdit(strip_, f.name);
    box->setReadOnly(f.filled);
    // a whole field of the strip is a quantity (Qty, Bonus), a decimal one an amount
    if (f.type == StripField::Whole) AttachNumberBox(box, NumberBox::WholeQuantity);
    if (f.type == StripField::Decimal) AttachNumberBox(box, NumberBox::Amount);
    box->installEventFilter(this);
    auto* heading = new QLabel(f.heading, strip_);
    heading->setObjectName(QString::fromLatin1(f.name) + "Heading");
    // A heading that is not wanted is hidden rather than left out, so the label still exists under
    // its object name.
    if (!cfg_.stripHeadings) heading->hide();
    strip_->place(box, stripColumn(int(i)), cfg_.stripHeadings ? heading : nullptr);
    boxes_.push_back(box);
  }
  // the keyboard goes from the strip to the grid, as the two stand
  if (!boxes_.empty()) QWidget::setTabOrder(boxes_.back(), MSF);
  v->addWidget(strip_);
  v->addWidget(MSF, 1);
}

// ---- columns and values ---------------------------------------------------

int LineStripEntry::indexOf(const QString& column) const {
  // Column names match without regard to case, and the first match wins. A column the strip lacks
  // gives -1, which field() turns into null and valueOf() into an invalid value.
  for (size_t i = 0; i < cfg_.fields.size(); ++i)
    if (same(column, cfg_.fields[i].column)) return int(i);
  return -1;
}

QLineEdit* LineStripEntry::field(const QString& column) const {
  const int i = indexOf(column);
  return i < 0 ? nullptr : boxes_[size_t(i)];
}

QVariant LineStripEntry::valueOf(const QVariantList& values, const QString& column) const {
  const int i = indexOf(column);
  // The second test covers a list of values shorter than the fields.
  return i < 0 || i >= values.size() ? QVariant() : values[i];
}

linework::Table LineStripEntry::workTable() const {
  linework::Table t{cfg_.kind.workTable, {}, workKey()};
  // The columns are listed in field order, so value i of a work row belongs to field i. cellText,
  // LoadLineForEdit and buildDocument rely on this.
  for (const StripField& f : cfg_.fields) t.columns << f.column;
  return t;
}

std::vector<linework::Row> LineStripEntry::workLines() const { return linework::Read(workTable(), owner()); }

// Gives one value for each field, also for an empty box, so that positions stay in step with
// cfg_.fields.
QVariantList LineStripEntry::stripValues() const {
  QVariantList v;
  for (size_t i = 0; i < cfg_.fields.size(); ++i) {
    const QString text = boxes_[i]->text().trimmed();
    switch (cfg_.fields[i].type) {
      case StripField::Text: v << text; break;
      case StripField::Whole: v << WholeValue(Val(text)); break;
      case StripField::Decimal: v << Val(text); break;
    }
  }
  return v;
}

bool LineStripEntry::numbersTaken(const QLineEdit* enteredIn) {
  for (size_t i = 0; i < cfg_.fields.size(); ++i) {
    if (cfg_.fields[i].type == StripField::Text) continue;
    QLineEdit* box = boxes_[i];
    // A box already refused for this very text is not refused again from a later box of the
    // line: the clerk is sent back to it without a second message.
    const bool told = enteredIn && enteredIn != box && refusedBox_ == box && refusedText_ == box->text();
    // An earlier refusal is passed over silently only if Enter came from another box and the text
    // is unchanged. The text is still tested again, so one that has become acceptable goes on to
    // TakeBoxNumber. FinishLine passes no box, so this shortcut does not apply there.
    if (told && !BoxNumberRefusal(box).isEmpty()) {
      if (!box->isReadOnly()) {
        box->setFocus();
        box->selectAll();
      }
      return false;
    }
    if (!TakeBoxNumber(box)) {
      refusedBox_ = box;
      refusedText_ = box->text();
      return false;
    }
  }
  // Once every number has passed, the remembered refusal is dropped, so the same text refused
  // later gets its message again.
  refusedBox_ = nullptr;
  return true;
}

// ---- the strip ------------------------------------------------------------

void LineStripEntry::ClearStrip() {
  for (QLineEdit* b : boxes_) b->clear();
  // With EditingLine at 0, the next FinishLine appends a line; left at the old number, it would
  // overwrite that line.
  EditingLine = 0;
  if (!boxes_.empty()) boxes_.front()->setFocus();
}

void LineStripEntry::ShowField(const QString& column, bool shown) {
  const int i = indexOf(column);
  if (i < 0) return;
  MSF->setColumnHidden(stripColumn(i), !shown);
  // The boxes stand over the grid's columns, so the strip is laid out again after a column has
  // been hidden or shown.
  strip_->relayout();
}

void LineStripEntry::takeItem(const items::Item& item) {
  // A column the strip lacks is passed over, so strips with different fields can share this one
  // list.
  const auto put = [this](const char* column, const QString& text) {
    if (QLineEdit* b = field(column)) b->setText(text);
  };
  const auto money = [](double v) { return PlainNumber(v); };
  put("code", item.code);
  put("Name", item.name);
  put("Batch", item.batch);
  put("STP", money(item.stp));
  put("TP", money(item.tp));
  put("Cost", money(item.cost));
  put("Retail", money(item.retail));
  put("Stax", money(item.stax));
}

std::optional<documents::Refusal> LineStripEntry::checkLine(const QVariantList& values) const {
  if (valueOf(values, "Name").toString().isEmpty()) return documents::Refusal{"Enter an item please", "Item", true};
  const QVariant qty = valueOf(values, "Qty");
  // A strip without a Qty column gives an invalid value and skips this check; with one, 0 and
  // negative quantities are refused.
  if (qty.isValid() && qty.toLongLong() <= 0) return documents::Refusal{"Enter Quantity please", "Qty"};
  return std::nullopt;
}

bool LineStripEntry::lookupCode() {
  // Exactly one match is needed to go on. With none or several, the focus returns to the code box
  // and false keeps EnterInStrip from moving ahead.
  const QStringList found = items::FindCodes(boxes_[0]->text(), searchMatch());
  if (found.size() != 1) {
    ui::MsgBox(found.isEmpty() ? "Item not found." : "More than one item matches. Type more of its name.",
               ui::OkOnly | ui::Critical, "Item");
    boxes_[0]->setFocus();
    return false;
  }
  takeItem(items::Find(found.first()));
  return true;
}

void LineStripEntry::EnterInStrip(int i) {
  if (i < 0 || i >= int(boxes_.size())) return;
  // Leaving the first box depends on the lookup, which fills the item's boxes before the focus
  // moves on.
  if (i == 0 && !lookupCode()) return;
  // Filled boxes are stepped over. With code, a filled name and a quantity, Enter in box 0 goes to
  // box 2. When nothing typed is left, the line is finished.
  int next = i + 1;
  while (next < int(boxes_.size()) && cfg_.fields[size_t(next)].filled) ++next;
  if (next < int(boxes_.size())) {
    boxes_[size_t(next)]->setFocus();
    boxes_[size_t(next)]->selectAll();
    return;
  }
  FinishLine();
}

// Checks run from the typed numbers to the derived ones to the line as a whole, and the work table
// is touched only after all of them. Each failure returns false with the strip unchanged, so the
// entry can be corrected and finished again.
bool LineStripEntry::FinishLine() {
  if (!numbersTaken()) return false;
  QVariantList values = stripValues();
  // Derived columns go into the values, not the boxes, and before the checks, so that checkLine
  // and the row written both see the completed line.
  completeLine(values);
  // what the line derives (its net) is an amount like any typed one
  for (const QVariant& v : values)
    if (v.typeId() == QMetaType::Double)
      if (const QString refused = EntryNumberRefusal(v.toDouble(), false); !refused.isEmpty()) {
        ui::MsgBox(refused, ui::OkOnly | ui::Critical, kEntryNumberTitle);
        return false;
      }
  if (auto r = checkLine(values)) {
    ui::MsgBox(r->text, ui::OkOnly | ui::Critical, r->title);
    if (r->backToCode && !boxes_.empty()) boxes_.front()->setFocus();
    return false;
  }
  try {
    // EditingLine must still hold the loaded line's number here; ClearStrip resets it only after
    // the write has succeeded.
    if (EditingLine > 0)
      linework::Replace(workTable(), owner(), EditingLine, values);
    else
      linework::Append(workTable(), owner(), values);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return false;
  }
  IsSaved = false;
  setMark(false);
  RefreshLines();
  // Clearing comes last and leaves the focus in the first box, ready for the next line.
  ClearStrip();
  return true;
}

// ---- the grid -------------------------------------------------------------

qint64 LineStripEntry::lineAt(int gridRow) const {
  // Row 0 is the heading. A padding row has an empty first cell, which reads as 0, so callers
  // treat it as no line.
  if (gridRow < 1 || gridRow >= MSF->rows()) return 0;
  return MSF->textMatrix(gridRow, 0).toLongLong();
}

void LineStripEntry::RefreshLines() {
  const std::vector<linework::Row> rows = workLines();
  MSF->clear();
  MSF->setCols(int(cfg_.fields.size()) + 1);
  // One row is added for the heading, and short documents are padded: 2 lines with minRows 10 give
  // 10 rows, of which rows 3 to 9 stay blank.
  MSF->setRows(std::max(int(rows.size()) + 1, cfg_.minRows));
  MSF->setTextMatrix(0, 0, "S.No");
  MSF->setColWidth(0, 600);
  for (size_t c = 0; c < cfg_.fields.size(); ++c) {
    MSF->setTextMatrix(0, int(c) + 1, cfg_.fields[c].heading);
    MSF->setColWidth(int(c) + 1, cfg_.fields[c].width);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    // With newestOnTop and 3 lines, the first goes to row 3 and the last to row 1; otherwise they
    // go to rows 1 to 3. Row and S.No can therefore differ, and lineAt reads the S.No from the
    // cell.
    const int r = cfg_.newestOnTop ? int(rows.size() - i) : int(i) + 1;
    MSF->setTextMatrix(r, 0, QString::number(rows[i].sno));
    for (size_t c = 0; c < cfg_.fields.size(); ++c)
      MSF->setTextMatrix(r, int(c) + 1, cellText(int(c), rows[i].values.value(int(c))));
  }
  computeTotals();
}

QString LineStripEntry::cellText(int field, const QVariant& value) const {
  return shown(value, cfg_.fields[size_t(field)].type);
}

void LineStripEntry::computeTotals() {
  NetTotal = 0;
  // A total column the strip lacks leaves NetTotal at 0. The sum below reads the work rows and not
  // the cells, so the way cellText writes a number does not affect it.
  if (indexOf(cfg_.totalColumn) < 0) return;
  for (const linework::Row& r : workLines()) NetTotal += valueOf(r.values, cfg_.totalColumn).toDouble();
}

// Ignores the heading, padding rows and a saved document. The values come from the work row and
// are written with shown(), so a cellText override changes the grid but not what the strip reads
// back.
void LineStripEntry::LoadLineForEdit(int gridRow) {
  const qint64 sno = lineAt(gridRow);
  if (sno <= 0 || IsSaved) return;
  const std::optional<linework::Row> row = linework::ReadOne(workTable(), owner(), sno);
  if (!row) return;
  for (size_t c = 0; c < cfg_.fields.size(); ++c)
    boxes_[c]->setText(shown(row->values.value(int(c)), cfg_.fields[c].type));
  // Set once the row has been read and shown, so a row that is not found leaves the strip's
  // present state alone.
  EditingLine = sno;
  // the code stays: the edit goes on from the box after it
  int next = 1;
  while (next < int(boxes_.size()) && cfg_.fields[size_t(next)].filled) ++next;
  boxes_[size_t(std::min(next, int(boxes_.size()) - 1))]->setFocus();
}

void LineStripEntry::DeleteLine(int gridRow) {
  // The same test stands in RemoveLine; made here first, it avoids asking about a row that holds
  // no line.
  if (lineAt(gridRow) <= 0 || IsSaved) return;
  if (ui::MsgBox("Are you sure to delete this item from Invoice?", ui::YesNo | ui::Question | ui::DefaultButton2,
                 "Delete?") != ui::Yes)
    return;
  RemoveLine(gridRow);
}

bool LineStripEntry::RemoveLine(int gridRow) {
  const qint64 sno = lineAt(gridRow);
  if (sno <= 0 || IsSaved) return false;
  try {
    linework::Remove(workTable(), owner(), sno);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return false;
  }
  // a line being edited moves up with the others after it
  if (EditingLine == sno)
    ClearStrip();
  else if (EditingLine > sno)
    --EditingLine;
  RefreshLines();
  // The cursor stays on its row, which now shows a neighbouring line. If the last row was deleted,
  // it steps up: with 4 rows left, row 4 becomes row 3.
  MSF->setCell(std::min(gridRow, MSF->rows() - 1), 0);
  return true;
}

void InsertRow(FlexGrid* grid, int row, const QString& sno) {
  if (row < 1 || row >= grid->rows()) return;
  // Going downwards instead would copy the first moved row over every row below it.
  for (int r = grid->rows() - 1; r > row; --r)
    for (int c = 0; c < grid->cols(); ++c) grid->setTextMatrix(r, c, grid->textMatrix(r - 1, c));
  for (int c = 0; c < grid->cols(); ++c) grid->setTextMatrix(row, c, sno);
}

// ---- keys -----------------------------------------------------------------

bool LineStripEntry::stripKey(int i, QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      EnterInStrip(i);
      return true;
    // F3 in the strip loads the grid's current row, replacing whatever has been typed into the
    // boxes.
    case Qt::Key_F3:
      LoadLineForEdit(MSF->row());
      return true;
    case Qt::Key_Escape:
      ClearStrip();
      return true;
    case Qt::Key_Down:
      // A grid with only its heading keeps the focus in the strip, and a current row of 0 or less
      // becomes 1, so the cursor does not land on the heading.
      if (MSF->rows() > 1) {
        MSF->setFocus();
        MSF->setCell(std::max(MSF->row(), 1), 0);
      }
      return true;
    default:
      return documentKey(e);
  }
}

bool LineStripEntry::gridKey(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_F3:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      LoadLineForEdit(MSF->row());
      return true;
    case Qt::Key_Delete:
    case Qt::Key_F9:
      DeleteLine(MSF->row());
      return true;
    case Qt::Key_Escape:
      // Escape in the grid only moves the focus to the strip; a line in edit stays loaded, whereas
      // Escape in the strip clears it.
      focusLines();
      return true;
    default:
      return documentKey(e);
  }
}

bool LineStripEntry::eventFilter(QObject* watched, QEvent* event) {
  // Returning true for a handled key keeps it from the box or the grid. Keys from other widgets,
  // and all other events, go to the base window.
  if (event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    if (watched == MSF) return gridKey(e);
    for (size_t i = 0; i < boxes_.size(); ++i)
      if (watched == boxes_[i]) return stripKey(int(i), e);
  }
  return DocumentWindow::eventFilter(watched, event);
}

void LineStripEntry::focusLines() {
  if (!boxes_.empty()) boxes_.front()->setFocus();
}

// ---- clear, open, save ----------------------------------------------------

void LineStripEntry::clearLines(bool) {
  linework::Clear(workTable(), owner());
  // The boxes are emptied here without ClearStrip, which would also move the focus to the first
  // box.
  for (QLineEdit* b : boxes_) b->clear();
  EditingLine = 0;
  RefreshLines();
}

std::optional<int> LineStripEntry::loadDocument(qint64 no) {
  QStringList extra;
  for (const StripField& f : cfg_.fields) {
    // A null stored name means the work column's own name. The code, batch, quantity and bonus
    // have members of their own in documents::Line, so only the remaining stored columns are asked
    // for as extras.
    const QString stored = f.stored ? f.stored : f.column;
    if (!stored.isEmpty() && !same(stored, "code") && !same(stored, "Batch") && !same(stored, "Qty") &&
        !same(stored, "Bon"))
      extra << stored;
  }
  const std::vector<documents::Line> lines = documents::LoadLines(cfg_.kind.kind, no, extra);
  // Returning before the work table is cleared leaves the current lines in place when the number
  // has none.
  if (lines.empty()) return std::nullopt;
  // The clear and all the appends belong to one transaction, committed after the last line.
  db::Transaction tx;
  linework::Clear(workTable(), owner());
  for (const documents::Line& l : lines) {
    QVariantList v;
    // Every field adds a value, a null one where it is not stored, so the row keeps the field
    // order that workTable() declares.
    for (const StripField& f : cfg_.fields) {
      const QString stored = f.stored ? f.stored : f.column;
      if (same(stored, "code")) v << l.code;
      else if (same(stored, "Batch")) v << l.batch;
      else if (same(stored, "Qty")) v << l.qty;
      else if (same(stored, "Bon")) v << l.bon;
      else v << (extra.contains(stored) ? l.values.value(int(extra.indexOf(stored))) : QVariant());
    }
    linework::Append(workTable(), owner(), v);
  }
  tx.commit();
  // The header is loaded before the refresh, so a computeTotals override can read the boxes of the
  // document just opened.
  loadHeader(no);
  RefreshLines();
  return int(lines.size());
}

bool LineStripEntry::confirmSave() {
  return ui::MsgBox("Do you want to save these records?", ui::YesNo | ui::Question, "Accounts") == ui::Yes;
}

documents::Document LineStripEntry::buildDocument() {
  documents::Document doc;
  doc.kind = cfg_.kind.kind;
  // The number is handed over only for an edited document; a new one gets its number from the
  // posting.
  if (IsEditing) doc.editing = DocNo;
  doc.ownerUid = owner().uid;
  doc.ownerCompN = owner().compN;
  std::vector<int> others;  // strip fields stored beyond the named columns
  for (size_t i = 0; i < cfg_.fields.size(); ++i) {
    const QString stored = cfg_.fields[i].stored ? cfg_.fields[i].stored : cfg_.fields[i].column;
    if (stored.isEmpty() || same(stored, "code") || same(stored, "Batch") || same(stored, "Qty") ||
        same(stored, "Bon"))
      continue;
    // lineColumns and others grow together, so extra value k of a line belongs to lineColumns[k].
    // For the fields code, Qty and TP, lineColumns holds TP and others holds 2.
    doc.lineColumns << stored;
    others.push_back(int(i));
  }
  for (const linework::Row& r : workLines()) {
    documents::Line l;
    l.code = valueOf(r.values, "code").toString();
    l.batch = valueOf(r.values, "Batch").toString();
    l.qty = valueOf(r.values, "Qty").toLongLong();
    l.bon = valueOf(r.values, "Bon").toLongLong();
    for (int i : others) l.values << r.values.value(i);
    doc.lines.push_back(l);
  }
  fillDocument(doc);
  return doc;
}

bool LineStripEntry::saveDocument() {
  // Tested before the question, so nobody is asked to confirm an empty document.
  if (linework::Count(workTable(), owner()) == 0) {
    ui::MsgBox("There is no line to save.", ui::OkOnly | ui::Critical, "Empty");
    return false;
  }
  if (!confirmSave()) return false;
  try {
    const documents::Posted p = documents::Post(buildDocument());
    // The posted number is taken over as DocNo and shown, as a new document had none before.
    DocNo = p.number;
    Text4->setText(QString::number(p.number));
    return true;
  } catch (const documents::Refused& e) {
    ui::MsgBox(e.refusal.text, ui::OkOnly | ui::Critical, e.refusal.title);
    // the refused line into the strip (lines are posted in serial order)
    const qint64 sno = e.line + 1;
    for (int r = 1; r < MSF->rows(); ++r)
      if (lineAt(r) == sno) LoadLineForEdit(r);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
  }
  return false;
}

void LineStripEntry::afterSave() {
  // the save cleared the kind's work rows; a window over another table
  // clears its own
  linework::Clear(workTable(), owner());
  // The grid is not refreshed, so the saved lines stay in view although their work rows are gone.
  for (QLineEdit* b : boxes_) b->clear();
  EditingLine = 0;
  MSF->setFocus();
}
