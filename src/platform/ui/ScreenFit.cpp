/*
 * Bounds the room that contents may claim in a layout. InstallScreenFit wraps the desktop's style
 * to cap combo boxes, ElidedLabel caps its own hint and draws a shortened text when the width
 * falls short, and Scrolled puts a page in a scroll area. Grids go the other way: WholeColumnsHint
 * asks for the full width of the shown columns, and UpdateOnColumnResize makes the layout ask
 * again when they change.
 */
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollArea>
#include <QStyleOption>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>
#include <algorithm>

namespace ui {
namespace {

// The width a text of kComboWidthChars average characters takes.
int capFor(const QWidget* w) { return w->fontMetrics().averageCharWidth() * kComboWidthChars; }

// Every combo box asks the style for its size from the width of its longest
// item; the cap here holds for all of them, filled by a helper or by hand.
class ScreenFitStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QSize sizeFromContents(ContentsType type, const QStyleOption* opt, const QSize& contents,
                         const QWidget* w) const override {
    // Without a widget there is no font to measure, so the size passes unbounded. With characters
    // averaging 7 pixels the cap is 280: contents 500 wide become 280, 120 stay 120.
    if (type == CT_ComboBox && w) {
      QSize bounded = contents;
      bounded.setWidth(std::min(contents.width(), capFor(w)));
      return QProxyStyle::sizeFromContents(type, opt, bounded, w);
    }
    return QProxyStyle::sizeFromContents(type, opt, contents, w);
  }
};

}  // namespace

void InstallScreenFit() {
  if (!qApp || dynamic_cast<ScreenFitStyle*>(QApplication::style())) return;
  QApplication::setStyle(new ScreenFitStyle);
}

QSize ElidedLabel::sizeHint() const {
  QSize s = QLabel::sizeHint();
  s.setWidth(std::min(s.width(), capFor(this) + 2 * (frameWidth() + margin())));
  return s;
}

QSize ElidedLabel::minimumSizeHint() const {
  QSize s = QLabel::minimumSizeHint();
  // QLabel's own minimum is the whole unwrapped text; about four characters let a layout squeeze
  // the label until it elides.
  s.setWidth(std::min(s.width(), fontMetrics().averageCharWidth() * 4 + 2 * (frameWidth() + margin())));
  return s;
}

bool ElidedLabel::elided() const {
  const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  // The measure is of one plain line, so wrapped or rich text is left to QLabel.
  return !wordWrap() && textFormat() != Qt::RichText && fontMetrics().horizontalAdvance(text()) > r.width();
}

bool ElidedLabel::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && toolTip().isEmpty() && elided()) {
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
    return true;
  }
  return QLabel::event(e);
}

void ElidedLabel::paintEvent(QPaintEvent* e) {
  if (!elided()) {
    QLabel::paintEvent(e);
    return;
  }
  // Draws the frame only: QLabel's painting would put the full text under the shortened one.
  QFrame::paintEvent(e);
  const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  QPainter p(this);
  style()->drawItemText(&p, r, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                        fontMetrics().elidedText(text(), Qt::ElideRight, r.width()), foregroundRole());
}

namespace {
// Asks for the whole page (a window opens at its natural size where there is
// room), yet takes any smaller size and scrolls.
class PageScroll : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return widget()->sizeHint() + QSize(2 * frameWidth() + bar, 2 * frameWidth());
  }
};
}  // namespace

QSize WholeColumnsHint(const QTableView* grid, QSize base) {
  const QHeaderView* columns = grid->horizontalHeader();
  int width = 0;
  for (int c = 0; c < columns->count(); ++c)
    if (!columns->isSectionHidden(c)) width += columns->sectionSize(c);
  // isVisibleTo can hold before the window is shown, while isVisible is still false.
  if (grid->verticalHeader()->isVisibleTo(grid)) width += grid->verticalHeader()->width();
  if (grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
    width += grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
  width += 2 * grid->frameWidth();
  // Two shown columns of 100, a bar of 16 and a frame of 1 make 218; a base width of 256 would
  // win.
  return {std::max(base.width(), width), base.height()};
}

void UpdateOnColumnResize(QTableView* grid) {
  QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, grid, [grid] { grid->updateGeometry(); });
  QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionCountChanged, grid, [grid] { grid->updateGeometry(); });
}

QWidget* Scrolled(QWidget* page, QWidget* parent) {
  auto* area = new PageScroll(parent);
  area->setObjectName(page->objectName().isEmpty() ? QStringLiteral("PageScroll") : page->objectName() + "Scroll");
  area->setFrameShape(QFrame::NoFrame);
  // Lets the page grow with the area; it scrolls once the area is smaller than the page's minimum.
  area->setWidgetResizable(true);
  area->setWidget(page);
  return area;
}

}  // namespace ui
