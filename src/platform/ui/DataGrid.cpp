#include "platform/ui/DataGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/numbers.h"
#include "platform/ui/EnteredText.h"
#include "platform/ui/PastedText.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/ui.h"

namespace {
constexpr int kTwipsPerPixel = 15;

bool isNumericType(const QMetaType& t) {
  switch (t.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
      return true;
    default:
      return false;
  }
}

bool isWholeType(const QMetaType& t) {
  return isNumericType(t) && t.id() != QMetaType::Double && t.id() != QMetaType::Float;
}

QString shown(const QVariant& v) {
  if (v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return PlainFigure(v.toDouble());
    case QMetaType::QDate:
      return v.toDate().toString("dd-MMM-yyyy");
    case QMetaType::Bool:
      return v.toBool() ? "1" : "0";
    default:
      return v.toString();
  }
}

// Keys that stay inside the cell being typed.
bool editingKey(int key) {
  return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right ||
         key == Qt::Key_Home || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt;
}

// The editor's own clipboard keys (Ctrl+V, Shift+Insert, Ctrl+C, Ctrl+X,
// Ctrl+A) act in the cell as its menu's entries do.
bool clipboardKey(const QKeyEvent* e) {
  return e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut) ||
         e->matches(QKeySequence::SelectAll);
}

bool isTypedChar(const QKeyEvent* e) {
  if (e->text().isEmpty()) return false;
  const QChar ch = e->text().at(0);
  return ch.isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

// Opens a plain line editor for a cell and lets the grid see its keys before
// the editor or the view act on them.
class DataGridDelegate : public QStyledItemDelegate {
 public:
  explicit DataGridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* e = new QLineEdit(parent);
    e->setFrame(false);
    // Put into the editor by the program as if typed, the text shows at once
    // what the cell will keep of it.
    HoldEnteredText(e, [grid = grid_, c = index.column()](const QString& text) { return grid->keptText(c, text); });
    // Pasted or dropped, a text is read whole as the column takes it.
    ReadPastes(e, [grid = grid_, c = index.column()](const QLineEdit* box, const QString& pasted) {
      return grid->pastedText(c, box, pasted);
    });
    grid_->editor_ = e;
    return e;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QLineEdit*>(editor)->setText(index.data().toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    grid_->userEdit(index.row(), index.column(), static_cast<QLineEdit*>(editor)->text());
  }
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    if (grid_->editor_ == editor) grid_->editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() == QEvent::KeyPress) {
      if (auto* editor = qobject_cast<QLineEdit*>(obj))
        if (grid_->editorKey(editor, static_cast<QKeyEvent*>(ev))) return true;
    }
    return QStyledItemDelegate::eventFilter(obj, ev);
  }

 private:
  DataGrid* grid_;
};

// ------------------------------------------------------------------ model

namespace {
const QString kNoText;
}

DataGridModel::DataGridModel(DataGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int DataGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int DataGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return text(index.row(), index.column());
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Whatever reaches the cells from the view goes through the grid, which
  // writes it to the row first.
  if (!index.isValid() || role != Qt::EditRole) return false;
  return grid_->setText(index.row(), index.column(), value.toString());
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headings_.size())
    return headings_[section];
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return grid_->isEditableColumn(index.column()) ? f | Qt::ItemIsEditable : f;
}

const QString& DataGridModel::text(int r, int c) const {
  if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return kNoText;
  return cells_[size_t(r) * size_t(cols_) + size_t(c)];
}

void DataGridModel::setText(int r, int c, const QString& text) {
  if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return;
  QString& cell = cells_[size_t(r) * size_t(cols_) + size_t(c)];
  if (cell == text) return;
  cell = text;
  const QModelIndex i = index(r, c);
  emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void DataGridModel::setHeading(int c, const QString& text) {
  if (c < 0 || c >= cols_) return;
  while (headings_.size() < cols_) headings_ << QString();
  headings_[c] = text;
  emit headerDataChanged(Qt::Horizontal, c, c);
}

// Only the rows and columns that come or go are announced, so the widths and
// hidden columns the window set stay over a rebind.
void DataGridModel::reset(QStringList headings, int rows, std::vector<QString>&& cells) {
  const int cols = int(headings.size());
  if (rows < rows_) {
    beginRemoveRows(QModelIndex(), rows, rows_ - 1);
    rows_ = rows;
    cells_.resize(size_t(rows_) * size_t(cols_));
    endRemoveRows();
  }
  if (cols < cols_) {
    beginRemoveColumns(QModelIndex(), cols, cols_ - 1);
    cols_ = cols;
    cells_.assign(size_t(rows_) * size_t(cols_), QString());
    headings_ = headings;
    endRemoveColumns();
  } else if (cols > cols_) {
    beginInsertColumns(QModelIndex(), cols_, cols - 1);
    cols_ = cols;
    cells_.assign(size_t(rows_) * size_t(cols_), QString());
    headings_ = headings;
    endInsertColumns();
  }
  headings_ = std::move(headings);
  cells.resize(size_t(rows) * size_t(cols));
  if (rows > rows_) {
    beginInsertRows(QModelIndex(), rows_, rows - 1);
    rows_ = rows;
    cells_ = std::move(cells);
    endInsertRows();
  } else {
    cells_ = std::move(cells);
  }
  if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
  if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::DisplayRole, Qt::EditRole});
}

void DataGridModel::appendRow() {
  beginInsertRows(QModelIndex(), rows_, rows_);
  ++rows_;
  cells_.resize(size_t(rows_) * size_t(cols_));
  endInsertRows();
}

void DataGridModel::removeRow(int r) {
  if (r < 0 || r >= rows_) return;
  beginRemoveRows(QModelIndex(), r, r);
  const auto first = cells_.begin() + qsizetype(r) * cols_;
  cells_.erase(first, first + cols_);
  --rows_;
  endRemoveRows();
}

// ------------------------------------------------------------------- grid

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DataGridModel(this)) {
  setModel(model_);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(20);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::EditKeyPressed);
  setItemDelegate(new DataGridDelegate(this));

  // The signals the windows connect to, by cell.
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { emit cellClicked(i.row(), i.column()); });
  connect(this, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& i) { emit cellDoubleClicked(i.row(), i.column()); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            emit currentCellChanged(now.row(), now.column(), before.row(), before.column());
          });
  ui::UpdateOnColumnResize(this);
}

QSize DataGrid::sizeHint() const { return ui::WholeColumnsHint(this, QTableView::sizeHint()); }

void DataGrid::bind(const QString& table, const QString& keyColumn, const db::Query& select) {
  table_ = table;
  keyColumn_ = keyColumn;
  select_ = select;
  rebind();
}

void DataGrid::unbind() {
  if (editor_) closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
  table_.clear();
  keyColumn_.clear();
  select_ = db::Query();
  keys_.clear();
  model_->reset({}, 0, {});
}

void DataGrid::rebind() {
  if (select_.isEmpty()) return;
  if (editor_) closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
  const int keepRow = currentRow(), keepCol = currentColumn();
  QSqlQuery q = db::exec(select_);
  const QSqlRecord rec = q.record();
  const int n = rec.count();
  names_.clear();
  types_.clear();
  QStringList headings;
  keyCol_ = -1;
  for (int c = 0; c < n; ++c) {
    names_ << rec.fieldName(c);
    types_ << rec.field(c).metaType();
    headings << db::displayName(rec.fieldName(c));
    if (rec.fieldName(c).compare(keyColumn_, Qt::CaseInsensitive) == 0) keyCol_ = c;
  }
  // A column of numbers takes only a number, on either engine, even while
  // it holds no value that would tell its type.
  if (!table_.isEmpty()) {
    if (realColumnsOf_ != table_) {
      realColumns_.clear();
      QSqlQuery r = db::exec(db::dialect::realColumns(table_));
      while (r.next()) realColumns_.insert(r.value(0).toString().toLower());
      realColumnsOf_ = table_;
    }
    for (int c = 0; c < n; ++c)
      if (!isNumericType(types_[c]) && realColumns_.contains(names_[c].toLower())) types_[c] = QMetaType::fromType<double>();
  }
  const QSignalBlocker block(this);
  // The old rows go before the new ones are read, so a long list reuses
  // their memory; the columns, and so the window's widths, stay.
  model_->reset(std::move(headings), 0, {});
  keys_.clear();
  std::vector<QString> cells;
  while (q.next()) {
    for (int c = 0; c < n; ++c) {
      const QVariant v = q.value(c);
      // SQLite names no type for some columns: the stored values tell.
      if (!v.isNull() && !isNumericType(types_[c]) && isNumericType(v.metaType())) types_[c] = v.metaType();
      cells.push_back(shownText(c, v));
      if (c == keyCol_) keys_.push_back(v);
    }
    if (keyCol_ < 0) keys_.emplace_back();
  }
  const int count = int(keys_.size());
  model_->reset(model_->headings(), count, std::move(cells));
  if (allowAddNew_) addBlankRow();
  if (keyCol_ >= 0) setColumnHidden(keyCol_, keyHidden_);
  if (rowCount() > 0 && n > 0)
    setCurrentCell(std::clamp(keepRow, 0, rowCount() - 1), std::clamp(keepCol, 0, n - 1));
}

QString DataGrid::shownText(int c, const QVariant& value) const {
  if (const int d = decimals_.value(c, -1); d >= 0 && !value.isNull()) {
    bool number = false;
    const double v = value.toDouble(&number);
    if (number) return FigureText(v, d);
  }
  return shown(value);
}

void DataGrid::addBlankRow() {
  model_->appendRow();
  keys_.emplace_back();
}

int DataGrid::rows() const {
  const int n = rowCount();
  return allowAddNew_ && n > 0 && keys_[size_t(n - 1)].isNull() ? n - 1 : n;
}

void DataGrid::setCell(int r, int c) {
  if (editor_) commitEditing();
  setCurrentCell(r, c);
}

void DataGrid::setCurrentCell(int r, int c) { setCurrentIndex(model_->index(r, c)); }

QString DataGrid::columnName(int c) const { return c >= 0 && c < names_.size() ? db::displayName(names_[c]) : QString(); }

int DataGrid::column(const QString& name) const {
  for (int c = 0; c < names_.size(); ++c)
    if (names_[c].compare(name, Qt::CaseInsensitive) == 0) return c;
  return -1;
}

QString DataGrid::heading(int c) const { return model_->headerData(c, Qt::Horizontal).toString(); }
void DataGrid::setHeading(int c, const QString& text) { model_->setHeading(c, text); }

QString DataGrid::text(int r, int c) const { return model_->text(r, c); }

QVariant DataGrid::key(int r) const { return r >= 0 && r < int(keys_.size()) ? keys_[size_t(r)] : QVariant(); }

QVariant DataGrid::bindValue(int c, const QString& text) const {
  const QString t = text.trimmed();
  if (c < types_.size() && isNumericType(types_[c])) {
    if (t.isEmpty()) return QVariant(types_[c]);
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) throw db::Error(QString("\"%1\" is not a number.").arg(text));
    if (isWholeType(types_[c])) {
      // digits read exactly, up to the largest a whole column holds
      if (const qlonglong n = t.toLongLong(&ok); ok) return n;
      if (d != std::floor(d) || std::abs(d) > 9e18) throw db::Error(QString("\"%1\" is not a whole number.").arg(text));
      return qlonglong(d);
    }
    return d;
  }
  if (text.isEmpty()) return QVariant(QMetaType::fromType<QString>());
  return text;
}

bool DataGrid::setText(int r, int c, const QString& text) {
  if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount()) return false;
  const QString old = model_->text(r, c);
  if (old == text) return true;
  if (beforeWrite && !key(r).isNull() && !beforeWrite(r, c, text)) return false;
  model_->setText(r, c, text);
  if (writeCell(r, c, text)) return true;
  model_->setText(r, c, old);
  return false;
}

bool DataGrid::writeCell(int r, int c, const QString& text) {
  if (table_.isEmpty() || c >= names_.size()) return true;
  try {
    if (key(r).isNull()) return insertPending(r);
    if (c == keyCol_) refuseTakenKey(r, text);
    const db::Query upd = db::Query::trusted(QString("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table_, names_[c], names_[keyCol_]),
                                             {bindValue(c, text), key(r)});
    db::exec(upd);
    if (c == keyCol_) keys_[size_t(r)] = bindValue(c, text);
    return true;
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Error");
    return false;
  }
}

// A key another row of the table holds is refused in plain words before
// the table is asked, so the rows stay as they were.
void DataGrid::refuseTakenKey(int r, const QString& keyText) const {
  const QVariant value = bindValue(keyCol_, keyText);
  if (value.isNull()) return;
  QString sql = QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table_, names_[keyCol_]);
  QVariantList args{value};
  if (!key(r).isNull()) {
    sql += QString(" AND NOT (%1 = ?)").arg(names_[keyCol_]);
    args << key(r);
  }
  QSqlQuery q = db::exec(db::Query::trusted(sql, args));
  if (q.next() && q.value(0).toLongLong() > 0)
    throw db::Error(QString("%1 %2 is already used by another row: each row needs its own %1.")
                        .arg(heading(keyCol_), keyText.trimmed()));
}

// A new record is stored once its key is known; until then its cells wait.
bool DataGrid::insertPending(int r) {
  if (keyCol_ < 0 || text(r, keyCol_).trimmed().isEmpty()) return true;
  refuseTakenKey(r, text(r, keyCol_));
  QStringList cols, marks;
  QVariantList vals;
  for (int c = 0; c < columnCount(); ++c) {
    if (c != keyCol_ && (!editable_.contains(c) || text(r, c).isEmpty())) continue;
    cols << names_[c];
    marks << "?";
    vals << bindValue(c, text(r, c));
  }
  db::exec(db::Query::trusted(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table_, cols.join(", "), marks.join(", ")), vals));
  keys_[size_t(r)] = bindValue(keyCol_, text(r, keyCol_));
  if (allowAddNew_ && r == rowCount() - 1) addBlankRow();
  return true;
}

QString DataGrid::keptText(int c, const QString& typed) const {
  QString text;
  for (QChar ch : typed) {
    const QChar kept = ch.unicode() < 32 ? QChar() : filtered(c, ch);
    if (!kept.isNull()) text += kept;
  }
  return enteredText ? enteredText(c, text) : text;
}

void DataGrid::userEdit(int r, int c, const QString& typed) {
  if (writing_) return;
  // What reached the cell's editor otherwise than by a typed key keeps only
  // what the column takes as keys.
  QString text = keptText(c, typed);
  // Nothing of it is taken (a cell locked by its filter): the cell keeps
  // what it held rather than being emptied.
  if (text.isEmpty() && !typed.isEmpty()) {
    editRefused_ = true;
    return;
  }
  if (takesEntry && text != model_->text(r, c) && !takesEntry(c, text)) {
    editRefused_ = true;
    return;
  }
  // A number cell read as the boxes read numbers holds the figure as the
  // cell shows it once the grid is read again ("007" is 7), so that the
  // cell and its row never differ.
  if (takesEntry && numberColumn(c) != NumberColumn::None && !text.trimmed().isEmpty()) {
    try {
      text = shownText(c, bindValue(c, text));
    } catch (const db::Error&) {
      // not a number: the write below refuses it
    }
  }
  writing_ = true;
  const bool ok = setText(r, c, text);
  writing_ = false;
  editRefused_ = !ok;
  if (ok) emit cellEdited(r, c);
}

void DataGrid::setColWidth(int c, int twips) {
  if (twips <= 0) {
    setColumnHidden(c, true);
    return;
  }
  setColumnHidden(c, false);
  setColumnWidth(c, std::max(1, twips / kTwipsPerPixel));
}

int DataGrid::colWidth(int c) const { return isColumnHidden(c) ? 0 : columnWidth(c) * kTwipsPerPixel; }

void DataGrid::setKeyHidden(bool hidden) {
  keyHidden_ = hidden;
  if (keyCol_ >= 0) setColumnHidden(keyCol_, hidden);
}

void DataGrid::setEditableColumns(const QList<int>& cols) { editable_ = QSet<int>(cols.begin(), cols.end()); }

void DataGrid::setAllowAddNew(bool on) {
  if (on == allowAddNew_) return;
  allowAddNew_ = on;
  if (isBound()) rebind();
}

bool DataGrid::deleteRow(int r) {
  if (r < 0 || r >= rowCount() || key(r).isNull()) return false;
  if (beforeDelete && !beforeDelete(r)) return false;
  if (!table_.isEmpty()) {
    QString err;
    if (!db::tryExec(db::Query::trusted(QString("DELETE FROM %1 WHERE %2 = ?").arg(table_, names_[keyCol_]), {key(r)}), &err)) {
      ui::MsgBox(err, ui::Critical, "Error");
      return false;
    }
  }
  model_->removeRow(r);
  keys_.erase(keys_.begin() + r);
  return true;
}

void DataGrid::editCurrent() {
  const QModelIndex idx = currentIndex();
  if (idx.isValid() && editable_.contains(idx.column()) && !editor_) edit(idx);
}

bool DataGrid::commitEditing() {
  if (!editor_) return true;
  QLineEdit* e = editor_;
  editRefused_ = false;
  commitData(e);
  closeEditor(e, QAbstractItemDelegate::NoHint);
  editor_ = nullptr;
  return !editRefused_;
}

void DataGrid::setColumnDecimals(int c, int decimals) {
  if (decimals < 0)
    decimals_.remove(c);
  else
    decimals_[c] = decimals;
}

void DataGrid::moveNext() {
  if (editor_) commitEditing();
  const QHeaderView* h = horizontalHeader();
  int r = std::max(currentRow(), 0), v = h->visualIndex(std::max(currentColumn(), 0));
  if (currentColumn() < 0) v = -1;
  int c = 0;
  do {
    if (++v >= columnCount()) {
      v = 0;
      if (++r >= rowCount()) return;
    }
    c = h->logicalIndex(v);
  } while (isColumnHidden(c));
  setCurrentCell(r, c);
}

QChar DataGrid::filtered(int c, QChar ch) const {
  const QChar kept = charFilter ? charFilter(c, ch) : ch;
  if (kept.isNull() || !enteredText) return kept;
  const QString one = enteredText(c, QString(kept));
  return one.size() == 1 ? one.at(0) : QChar();
}

bool DataGrid::takesNumbers(int c) const {
  // (a column locked by its filter takes no digit)
  return numberColumn(c) != NumberColumn::None && !keptText(c, QStringLiteral("0")).isEmpty();
}

void DataGrid::tellRefused(int c, QChar typed) const {
  // a cell of numbers that refuses a point holds whole numbers
  if (typed == QLatin1Char('.') && takesNumbers(c)) RefuseTypedPoint();
}

DataGrid::NumberColumn DataGrid::numberColumn(int c) const {
  if (c < 0 || c >= types_.size() || !isNumericType(types_[c]) || types_[c].id() == QMetaType::Bool)
    return NumberColumn::None;
  return isWholeType(types_[c]) ? NumberColumn::Whole : NumberColumn::Decimal;
}

bool DataGrid::editorKey(QLineEdit* editor, QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) {
    pasteInto(editor, QGuiApplication::clipboard()->text());
    return true;
  }
  if (isTypedChar(e)) {
    const QChar ch = e->text().at(0);
    const QChar kept = filtered(currentColumn(), ch);
    if (kept.isNull()) {
      tellRefused(currentColumn(), ch);
      return true;
    }
    if (kept != ch) {
      editor->insert(QString(kept));
      return true;
    }
    return false;
  }
  if (editingKey(e->key()) || clipboardKey(e)) return false;
  if (e->key() == Qt::Key_Escape && !(keyHook && keyHook(e))) {
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    editor_ = nullptr;
    setFocus();
    return true;
  }
  // A refused entry was told and its cell keeps what it held: the key that
  // ended it does nothing more, so the cell stays where it can be typed again.
  const bool written = commitEditing();
  setFocus();
  if (written) handleKey(e);
  return true;
}

void DataGrid::keyPressEvent(QKeyEvent* e) {
  if (editor_) {
    // Keys sent to the grid while a cell is being typed belong to that cell.
    if (!editorKey(editor_, e)) {
      QLineEdit* ed = editor_;
      QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text());
      ed->event(&copy);
    }
    return;
  }
  if (isTypedChar(e)) {
    if (keyHook && keyHook(e)) return;
    const QChar kept = filtered(currentColumn(), e->text().at(0));
    if (!editable_.contains(currentColumn())) return;
    if (kept.isNull()) {
      tellRefused(currentColumn(), e->text().at(0));
      return;
    }
    editCurrent();
    if (editor_) {
      editor_->clear();
      editor_->insert(QString(kept));
    }
    return;
  }
  if (pasteKey(e)) return;
  handleKey(e);
}

// The paste keys on a cell that can be typed into start its typing with
// what is pasted, as a typed character would; a text the cell does not take
// starts no typing.
bool DataGrid::pasteKey(QKeyEvent* e) {
  if (!e->matches(QKeySequence::Paste) || !editable_.contains(currentColumn())) return false;
  if (keyHook && keyHook(e)) return true;
  editCurrent();
  if (!editor_) return true;
  editor_->selectAll();
  if (!pasteInto(editor_, QGuiApplication::clipboard()->text())) {
    closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
    editor_ = nullptr;
    setFocus();
  }
  return true;
}

bool DataGrid::pasteInto(QLineEdit* editor, const QString& pasted) {
  return PasteInto(editor, pasted, [this, c = currentColumn()](const QLineEdit* box, const QString& text) {
    return pastedText(c, box, text);
  });
}

std::optional<QString> DataGrid::pastedText(int c, const QLineEdit* editor, const QString& pasted) const {
  // A number is read whole, as the number boxes read it; a column locked
  // by its filter takes no paste at all (kept below: nothing).
  if (takesNumbers(c))
    return PastedNumber(editor, pasted, keptText(c, QStringLiteral(".")) == QLatin1String("."));
  const QString kept = keptText(c, pasted);
  if (kept.isEmpty()) return std::nullopt;
  return kept;
}

void DataGrid::handleKey(QKeyEvent* e) {
  if (keyHook && keyHook(e)) return;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (currentRow() + 1 < rowCount()) setCurrentCell(currentRow() + 1, currentColumn());
      return;
    case Qt::Key_Tab:
      moveNext();
      return;
    case Qt::Key_Delete:
      if (allowDelete_) deleteRow(currentRow());
      return;
    case Qt::Key_F2:
      editCurrent();
      return;
    default:
      QTableView::keyPressEvent(e);
  }
}
