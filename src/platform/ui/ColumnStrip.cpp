/*
 * Lays boxes over a grid's columns from the grid's own geometry: signals of its header and scroll
 * bar, and events of the grid, its viewport and the strip, lead to relayout(). Widgets are held
 * through QPointer, so one deleted elsewhere is skipped. The functions at the end work out how
 * wide a cell, line box or spin box must be to show a text, the last two by asking the style.
 */
#include "platform/ui/ColumnStrip.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QTableView>
#include <algorithm>

namespace ui {

namespace {

// A line box keeps this much room left and right of its text, and one pixel
// for the cursor after it.
constexpr int kLineMargin = 2;
constexpr int kCursor = 1;

bool columnShown(const QTableView* grid, int column) {
  return column >= 0 && column < grid->horizontalHeader()->count() && !grid->isColumnHidden(column) &&
         grid->columnWidth(column) > 0;
}

}  // namespace

ColumnStrip::ColumnStrip(QTableView* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  QHeaderView* header = grid->horizontalHeader();
  const auto again = [this] { relayout(); };
  connect(header, &QHeaderView::sectionResized, this, again);
  connect(header, &QHeaderView::sectionCountChanged, this, again);
  connect(header, &QHeaderView::geometriesChanged, this, again);
  connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, again);
  connect(grid->horizontalScrollBar(), &QScrollBar::rangeChanged, this, again);
  grid->installEventFilter(this);
  grid->viewport()->installEventFilter(this);
}

void ColumnStrip::place(QWidget* box, int column, QWidget* heading) {
  if (box->parentWidget() != this) box->setParent(this);
  if (heading && heading->parentWidget() != this) heading->setParent(this);
  spots_.push_back({box, heading, column});
  // A taller box or a first heading changes sizeHint(), which a surrounding layout asks for again
  // only when told.
  updateGeometry();
  relayout();
}

void ColumnStrip::addAfter(QWidget* w) {
  if (w->parentWidget() != this) w->setParent(this);
  // A child added to a strip already on screen stays hidden until shown, and relayout() passes
  // over hidden widgets here.
  w->show();
  after_.push_back(w);
  relayout();
}

int ColumnStrip::columnOf(const QWidget* box) const {
  for (const Spot& s : spots_)
    if (s.box == box) return s.column;
  return -1;
}

// Boxes over hidden columns count too, so the strip keeps its height as columns come and go.
int ColumnStrip::boxHeight() const {
  int h = 0;
  for (const Spot& s : spots_)
    if (s.box) h = std::max(h, s.box->sizeHint().height());
  for (const QPointer<QWidget>& w : after_)
    if (w) h = std::max(h, w->sizeHint().height());
  return h;
}

int ColumnStrip::headingHeight() const {
  int h = 0;
  for (const Spot& s : spots_)
    if (s.heading) h = std::max(h, s.heading->sizeHint().height());
  return h;
}

QSize ColumnStrip::sizeHint() const { return {0, headingHeight() + boxHeight()}; }
QSize ColumnStrip::minimumSizeHint() const { return sizeHint(); }

void ColumnStrip::relayout() {
  // Showing and moving the children can bring events back to the strip that lead here again; the
  // flag ends such a nested call at once.
  if (laying_) return;
  laying_ = true;
  const int top = headingHeight(), height = boxHeight();
  QWidget* top_level = window();
  QWidget* viewport = grid_->viewport();
  // The right edge of the furthest box shown, where the added widgets begin: boxes at 0 and 80,
  // each 80 wide, give 160, and a label 50 wide moves it on to 210.
  int right = 0;
  for (const Spot& s : spots_) {
    if (!s.box) continue;
    const bool shown = columnShown(grid_, s.column);
    s.box->setVisible(shown);
    if (s.heading) s.heading->setVisible(shown);
    if (!shown) continue;
    // the column's left edge as the grid shows it, in the strip's terms
    const QPoint at = viewport->mapTo(top_level, QPoint(grid_->columnViewportPosition(s.column), 0));
    // The point goes through the window, so the grid must sit in the same window as the strip.
    // With the viewport at 12 in the window, the column at 30 in the viewport and the strip at 10,
    // x is 12 + 30 - 10 = 32.
    const int x = mapFrom(top_level, at).x();
    const int w = grid_->columnWidth(s.column);
    s.box->setGeometry(x, top, w, height);
    if (s.heading) s.heading->setGeometry(x, 0, w, top);
    right = std::max(right, x + w);
  }
  for (const QPointer<QWidget>& w : after_) {
    if (!w || w->isHidden()) continue;
    const int width = std::max(w->sizeHint().width(), w->minimumWidth());
    w->setGeometry(right, top, width, height);
    right += width;
  }
  laying_ = false;
}

bool ColumnStrip::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::LayoutRequest:  // a box asks for another height
      updateGeometry();
      relayout();
      break;
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
      relayout();
      break;
    default: break;
  }
  return QWidget::event(e);
}

bool ColumnStrip::eventFilter(QObject* watched, QEvent* e) {
  if (watched == grid_ || watched == grid_->viewport()) {
    const QEvent::Type t = e->type();
    if (t == QEvent::Resize || t == QEvent::Move || t == QEvent::Show) relayout();
  }
  // The base class returns false, so the grid and its viewport still handle the event themselves.
  return QWidget::eventFilter(watched, e);
}

// ---- widths that show a text whole -----------------------------------------

int CellWidthFor(const QTableView* grid, const QString& text) {
  // an item view keeps the focus frame's margin and one pixel each side of a
  // cell's text; the grid line takes the column's last pixel
  const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
  // With a focus margin of 2, margin is 3: a text 60 pixels wide needs 60 + 6 + 1 = 67 with the
  // grid lines shown.
  return grid->fontMetrics().horizontalAdvance(text) + 2 * margin + (grid->showGrid() ? 1 : 0);
}

// QLineEdit's initStyleOption() is protected, so the option is filled here from the public
// getters.
int BoxWidthFor(const QLineEdit* box, const QString& text) {
  QStyleOptionFrame opt;
  opt.initFrom(box);
  opt.rect = box->rect();
  opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
  opt.midLineWidth = 0;
  opt.state |= QStyle::State_Sunken;
  const QMargins m = box->textMargins();
  // A text 50 pixels wide in a box without text margins asks for 50 + 1 + 4 = 55, to which the
  // style adds the frame.
  const QSize content(box->fontMetrics().horizontalAdvance(text) + kCursor + 2 * kLineMargin + m.left() + m.right(),
                      box->fontMetrics().height());
  return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, content, box).width();
}

int SpinWidthFor(const QAbstractSpinBox* spin, const QString& text) {
  QStyleOptionSpinBox opt;
  opt.initFrom(spin);
  opt.frame = spin->hasFrame();
  opt.buttonSymbols = spin->buttonSymbols();
  opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
  // The buttons are named as parts only when the box has them, so that a style that goes by the
  // parts leaves no room for absent ones.
  if (spin->buttonSymbols() != QAbstractSpinBox::NoButtons)
    opt.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
  opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  // the picker's text sits in a line box of its own, without a frame
  const QSize content(spin->fontMetrics().horizontalAdvance(text) + kCursor + 2 * kLineMargin,
                      spin->fontMetrics().height());
  return spin->style()->sizeFromContents(QStyle::CT_SpinBox, &opt, content, spin).width();
}

}  // namespace ui
