/*
 * Shows a table of values that the user can select but not type into, with leading rows and
 * columns set apart as headings. The grid keeps the display settings (fixed band, colours, date
 * format, figures per column), while the model keeps one flat array of values, row by row, and
 * consults those settings whenever a cell is read. Whole contents arrive through setValues, single
 * cells through setTextMatrix or setValue, which announce their change to the view. Texts added
 * with addText share one block of bytes and become a QString only when read, so the array and its
 * block must be replaced together.
 */
#include "platform/ui/FlexGrid.h"

#include <QBrush>
#include <QHeaderView>
#include <QLocale>

#include "platform/numbers.h"
#include "platform/ui/ScreenFit.h"

namespace {
constexpr int kTwipsPerPixel = 15;
// Packs a position into one number: row 2, column 3 gives 131075, and dividing by 65536 gives the
// row back, the remainder the column. This holds for columns below 65536. The row is widened first
// so that the product cannot overflow an int.
qint64 cellKey(int r, int c) { return qint64(r) * 65536 + c; }

// A cell whose text sits in the model's block of fetched texts: where it
// starts and how many bytes. It lives only inside the model; every reader
// of a cell gets the QString.
struct FetchedText {
  qsizetype at = 0, size = 0;
};
}  // namespace

// The macro has to stand at global scope, which is why the unnamed namespace is closed before it
// and opened again after it.
Q_DECLARE_METATYPE(FetchedText)

namespace {
const int kFetchedText = qMetaTypeId<FetchedText>();
}  // namespace

void FlexCells::addText(const char* utf8, qsizetype size) {
  // The start is the block's size before the append, so this line must come first. After "abc" and
  // "de" the cells hold start 0, size 3 and start 3, size 2.
  cells_.emplace_back(QVariant::fromValue(FetchedText{texts_.size(), size}));
  texts_.append(utf8, size);
}

// ------------------------------------------------------------------ model

FlexGridModel::FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int FlexGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = index.row(), c = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return text(r, c);
    case Qt::TextAlignmentRole: {
      // A cell without an entry answers with an empty QVariant, which leaves the view to its own
      // default alignment.
      const auto it = align_.constFind(cellKey(r, c));
      return it == align_.constEnd() ? QVariant() : QVariant(*it);
    }
    case Qt::BackgroundRole:
      if (r < grid_->fixedRows_ || c < grid_->fixedCols_) return QBrush(grid_->backColorFixed());
      return {};
    case Qt::ForegroundRole:
      if ((r < grid_->fixedRows_ || c < grid_->fixedCols_) && grid_->foreFixed_.isValid())
        return QBrush(grid_->foreFixed_);
      return {};
    default: return {};
  }
}

bool FlexGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || (role != Qt::EditRole && role != Qt::DisplayRole)) return false;
  setText(index.row(), index.column(), value.toString());
  return true;
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // The fixed band is headings: shown, never selected.
  if (index.row() < grid_->fixedRows_ || index.column() < grid_->fixedCols_) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Does no range check of its own; text and value check before they call it. With 3 columns, row 2,
// column 1 is element 7.
QVariant FlexGridModel::cell(int r, int c) const {
  const QVariant& v = cells_[size_t(r) * size_t(cols_) + size_t(c)];
  if (v.typeId() != kFetchedText) return v;
  const FetchedText& t = *static_cast<const FetchedText*>(v.constData());
  return QString::fromUtf8(texts_.constData() + t.at, t.size);
}

// Turns the stored value into what is shown, leaving the value itself as it is. Dates follow the
// grid's format when there is one; numbers follow the figures set for their column, but only below
// the fixed rows. Other fractional numbers become plain figures, and whatever is left takes
// QVariant's own conversion. A position outside the grid reads as empty text.
QString FlexGridModel::text(int r, int c) const {
  if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return QString();
  const QVariant v = cell(r, c);
  switch (v.typeId()) {
    case QMetaType::QDate:
      if (grid_->dateFormat_.isEmpty()) break;
      return QLocale::c().toString(v.toDate(), grid_->dateFormat_);
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
      const auto f = grid_->figures_.constFind(c);
      if (f != grid_->figures_.constEnd() && r >= grid_->fixedRows_)
        return FigureText(v.toDouble(), f->decimals, f->digits);
      if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return PlainFigure(v.toDouble());
      break;
    }
    default: break;
  }
  return v.toString();
}

// Hands back the value before any formatting, so a number stays a number whatever decimals its
// column shows. Outside the grid the result is an invalid QVariant.
QVariant FlexGridModel::value(int r, int c) const {
  if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return QVariant();
  return cell(r, c);
}

void FlexGridModel::setValue(int r, int c, const QVariant& value) {
  if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return;
  // Writing over a fetched text replaces only the reference to it; its bytes stay in the block
  // until the next reset or clearTexts.
  cells_[size_t(r) * size_t(cols_) + size_t(c)] = value;
  const QModelIndex i = index(r, c);
  emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void FlexGridModel::setText(int r, int c, const QString& text) {
  if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return;
  QVariant& cell = cells_[size_t(r) * size_t(cols_) + size_t(c)];
  // Only a cell already holding a QString can count as unchanged. A number or a fetched text is
  // replaced even when it would read the same, and the cell holds a QString from then on.
  if (cell.typeId() == QMetaType::QString && *static_cast<const QString*>(cell.constData()) == text) return;
  cell = text;
  const QModelIndex i = index(r, c);
  emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

int FlexGridModel::alignment(int r, int c) const { return align_.value(cellKey(r, c), 0); }

void FlexGridModel::setAlignment(int r, int c, int alignment) {
  if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return;
  align_.insert(cellKey(r, c), alignment);
  const QModelIndex i = index(r, c);
  emit dataChanged(i, i, {Qt::TextAlignmentRole});
}

// Changes the columns first and then the rows, each between its own begin and end calls, so the
// view keeps its state for what remains. Negative sizes count as 0. References to fetched texts
// stay valid because the block of bytes is not touched.
void FlexGridModel::resize(int rows, int cols) {
  rows = std::max(rows, 0);
  cols = std::max(cols, 0);
  if (cols != cols_) {
    // Columns change the place of every cell: copy what stays.
    std::vector<QVariant> moved(size_t(rows_) * size_t(cols));
    // The place is row times columns plus column, so going from 2 to 3 columns moves row 1, column
    // 0 from element 2 to element 3. Added columns start as null values.
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < std::min(cols, cols_); ++c)
        moved[size_t(r) * size_t(cols) + size_t(c)] = std::move(cells_[size_t(r) * size_t(cols_) + size_t(c)]);
    if (cols > cols_) {
      beginInsertColumns(QModelIndex(), cols_, cols - 1);
      cells_ = std::move(moved);
      cols_ = cols;
      endInsertColumns();
    } else {
      beginRemoveColumns(QModelIndex(), cols, cols_ - 1);
      cells_ = std::move(moved);
      cols_ = cols;
      // Alignments of removed columns are dropped, or they would come back if the grid were
      // widened again.
      for (auto it = align_.begin(); it != align_.end();)
        it = it.key() % 65536 >= cols ? align_.erase(it) : std::next(it);
      endRemoveColumns();
    }
  }
  if (rows > rows_) {
    beginInsertRows(QModelIndex(), rows_, rows - 1);
    // Rows lie one after another, so a new row only lengthens the array and no existing cell
    // moves.
    cells_.resize(size_t(rows) * size_t(cols_));
    rows_ = rows;
    endInsertRows();
  } else if (rows < rows_) {
    beginRemoveRows(QModelIndex(), rows, rows_ - 1);
    cells_.resize(size_t(rows) * size_t(cols_));
    rows_ = rows;
    for (auto it = align_.begin(); it != align_.end();)
      it = it.key() / 65536 >= rows ? align_.erase(it) : std::next(it);
    endRemoveRows();
  }
}

void FlexGridModel::reset(int rows, int cols, std::vector<QVariant>&& cells) {
  FlexCells all;
  all.cells_ = std::move(cells);
  reset(rows, cols, std::move(all));
}

// Replaces contents and size in one step. The array is fitted to rows times columns: missing cells
// become null, surplus ones are cut off. Alignments belong to the old contents and go with them.
void FlexGridModel::reset(int rows, int cols, FlexCells&& cells) {
  beginResetModel();
  rows_ = std::max(rows, 0);
  cols_ = std::max(cols, 0);
  cells_ = std::move(cells.cells_);
  texts_ = std::move(cells.texts_);
  cells_.resize(size_t(rows_) * size_t(cols_));
  align_.clear();
  endResetModel();
}

// Empties the values but keeps the size and the alignments, and as the model is not reset, the
// view keeps its current cell.
void FlexGridModel::clearTexts() {
  for (QVariant& v : cells_) v = QVariant();
  texts_.clear();
  if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::DisplayRole});
}

// Signals the whole grid, because cells leaving the fixed band need repainting as much as those
// entering it.
void FlexGridModel::fixedChanged() {
  if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::BackgroundRole});
}

// ------------------------------------------------------------------- cell

FlexCell::operator bool() const { return row_ >= 0 && col_ >= 0 && row_ < grid_->rows() && col_ < grid_->cols(); }
// Reads and writes go through the grid by position, so after removeRow the same row and column may
// refer to what moved up into that place.
QString FlexCell::text() const { return grid_->textMatrix(row_, col_); }
void FlexCell::setText(const QString& text) { grid_->setTextMatrix(row_, col_, text); }
int FlexCell::textAlignment() const { return grid_->cellAlignment(row_, col_); }
void FlexCell::setTextAlignment(int alignment) { grid_->setCellAlignment(row_, col_, alignment); }

// ------------------------------------------------------------------- grid

namespace {
// Works on a copy of the widget's palette, so the other roles keep their colours. Naming no colour
// group sets the active, inactive and disabled looks alike.
void setRole(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}
}  // namespace

QColor FlexGrid::foreColor() const { return palette().color(QPalette::Text); }
void FlexGrid::setForeColor(const QColor& c) { setRole(this, QPalette::Text, c); }
QColor FlexGrid::backColor() const { return palette().color(QPalette::Base); }
void FlexGrid::setBackColor(const QColor& c) { setRole(this, QPalette::Base, c); }
// The view draws its lines in the style's grid colour, which is the
// palette's mid colour.
QColor FlexGrid::gridColor() const { return palette().color(QPalette::Mid); }
void FlexGrid::setGridColor(const QColor& c) { setRole(this, QPalette::Mid, c); }
// An invalid colour means none was set; the answer then follows the palette, including later
// changes to it.
QColor FlexGrid::foreColorFixed() const { return foreFixed_.isValid() ? foreFixed_ : palette().color(QPalette::ButtonText); }
QColor FlexGrid::backColorFixed() const { return backFixed_.isValid() ? backFixed_ : palette().color(QPalette::Button); }

void FlexGrid::setForeColorFixed(const QColor& c) {
  foreFixed_ = c;
  // The model asks the grid for the fixed colours at each paint, so a repaint is enough and no
  // model signal is needed.
  viewport()->update();
}

void FlexGrid::setBackColorFixed(const QColor& c) {
  backFixed_ = c;
  viewport()->update();
}

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this)) {
  // Must come before the connections to selectionModel() below, since setModel is what creates the
  // selection model for this model.
  setModel(model_);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(20);
  // Every row has the default height: the view never measures 20,000 rows.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  model_->resize(2, 2);

  // The signals the windows connect to, by cell.
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { emit cellClicked(i.row(), i.column()); });
  connect(this, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& i) { emit cellDoubleClicked(i.row(), i.column()); });
  connect(this, &QAbstractItemView::activated, this,
          [this](const QModelIndex& i) { emit cellActivated(i.row(), i.column()); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            // When there was no current cell before, or there is none now, its row and column
            // arrive as -1.
            emit currentCellChanged(now.row(), now.column(), before.row(), before.column());
          });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit itemSelectionChanged(); });
  ui::UpdateOnColumnResize(this);
}

QSize FlexGrid::sizeHint() const { return ui::WholeColumnsHint(this, QTableView::sizeHint()); }

void FlexGrid::setRows(int n) { model_->resize(n, cols()); }
void FlexGrid::setCols(int n) { model_->resize(rows(), n); }

// Moves the contents below up by one and then cuts off the last row: removing row 1 of 4 copies
// row 2 to 1 and row 3 to 2, then leaves 3 rows. To the view it is the last row that goes, so a
// current cell further up keeps its row number and shows what moved in.
void FlexGrid::removeRow(int row) {
  if (row < 0 || row >= rows()) return;
  for (int r = row; r + 1 < rows(); ++r)
    for (int c = 0; c < cols(); ++c) {
      model_->setText(r, c, model_->text(r + 1, c));
      const int below = model_->alignment(r + 1, c);
      // Writing only differences keeps rows that never had an alignment from gaining an entry.
      if (below != model_->alignment(r, c)) model_->setAlignment(r, c, below);
    }
  setRows(rows() - 1);
}

void FlexGrid::setFixedRows(int n) {
  fixedRows_ = n;
  model_->fixedChanged();
}

void FlexGrid::setFixedCols(int n) {
  fixedCols_ = n;
  model_->fixedChanged();
}

QString FlexGrid::textMatrix(int r, int c) const { return model_->text(r, c); }
QVariant FlexGrid::value(int r, int c) const { return model_->value(r, c); }
void FlexGrid::setValue(int r, int c, const QVariant& value) { model_->setValue(r, c, value); }

void FlexGrid::setDateFormat(const QString& format) {
  dateFormat_ = format;
  // The format lives in the grid, where the model cannot notice a change, so the signal is sent
  // from here. The cells still hold dates.
  if (rowCount() > 0 && columnCount() > 0)
    emit model_->dataChanged(model_->index(0, 0), model_->index(rowCount() - 1, columnCount() - 1));
}
// Negative decimals remove the setting and the column goes back to plain figures. A column the
// grid does not have yet may be set too; the setting applies once that column exists.
void FlexGrid::setColumnFigures(int col, int decimals, FigureDigits digits) {
  if (decimals < 0)
    figures_.remove(col);
  else
    figures_.insert(col, {decimals, digits});
  if (rowCount() > 0 && col >= 0 && col < columnCount())
    emit model_->dataChanged(model_->index(0, col), model_->index(rowCount() - 1, col));
}

void FlexGrid::setTextMatrix(int r, int c, const QString& text) { model_->setText(r, c, text); }

void FlexGrid::setContents(int rows, int cols, std::vector<QString>&& cells) {
  std::vector<QVariant> values;
  values.reserve(cells.size());
  for (QString& s : cells) values.emplace_back(std::move(s));
  setValues(rows, cols, std::move(values));
}

void FlexGrid::setValues(int rows, int cols, std::vector<QVariant>&& cells) {
  FlexCells all;
  all.cells_ = std::move(cells);
  setValues(rows, cols, std::move(all));
}

void FlexGrid::setValues(int rows, int cols, FlexCells&& cells) {
  // Read before the reset, which makes the view forget its current cell.
  const int r = currentRow(), c = currentColumn();
  model_->reset(rows, cols, std::move(cells));
  // The current cell stays where it was when the new contents have it.
  if (r >= 0 && c >= 0 && r < rows && c < cols) setCurrentCell(r, c);
}

int FlexGrid::colWidth(int c) const { return isColumnHidden(c) ? 0 : columnWidth(c) * kTwipsPerPixel; }

// Whole pixels are kept, so 1510 twips ask for 100 pixels, which colWidth reports as 1500. Zero or
// less hides the column, and colWidth then gives 0.
void FlexGrid::setColWidth(int c, int twips) {
  if (twips <= 0) {
    setColumnHidden(c, true);
    return;
  }
  setColumnHidden(c, false);
  setColumnWidth(c, twips / kTwipsPerPixel);
}

// A position outside the grid, such as -1, -1, gives an invalid index and leaves the grid without
// a current cell.
void FlexGrid::setCurrentCell(int r, int c) {
  const QModelIndex i = model_->index(r, c);
  if (!i.isValid()) {
    selectionModel()->clearCurrentIndex();
    return;
  }
  selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
}

// The empty array is filled up with null cells, so the size stays, while alignments and the
// current cell are lost, unlike with clearCells.
void FlexGrid::clear() { model_->reset(rows(), cols(), std::vector<QVariant>()); }

void FlexGrid::clearCells() { model_->clearTexts(); }

// Gives the texts as shown, formatting included. A row outside the grid gives one empty text per
// column, not an empty list.
QStringList FlexGrid::rowTexts(int r) const {
  QStringList out;
  for (int c = 0; c < columnCount(); ++c) out << textMatrix(r, c);
  return out;
}
