#include "platform/report/Render.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <climits>
#include <map>
#include <unordered_map>

#include "platform/clock.h"
#include "platform/report/Barcode.h"
#include "platform/report/Format.h"

namespace report {

namespace {

// A font sized in twips, for a painter that draws in twips.
QFont twipsFont(const QFont& f) {
  QFont t(f);
  t.setPixelSize(std::max(1, qRound(f.pointSizeF() * 20)));
  return t;
}

constexpr int kPad = 30;  // inner margin of text boxes, twips

// Text at a fixed pitch. Every character sits in its own cell of 1/pitch
// inch counted from the box's edge, in twips like everything else on the
// page, so the columns land where a printer's fixed-pitch face puts them on
// a screen, a printer or a PDF alike. A printer's face has no inner margin:
// column 1 is the box's edge, so a line as wide as the box fits it. The
// glyph is widened or narrowed to its cell, so that the characters of a
// word touch as printed characters do and a text reader takes them as one
// word.
void drawPitched(QPainter& painter, const QRect& box, const QString& text, double pitch, Align align) {
  const double cell = kTwipsPerInch / pitch;
  const QFontMetricsF fm(painter.font(), painter.device());
  const double advance = fm.horizontalAdvance(QLatin1Char('0'));
  if (advance <= 0) return;
  const double scaleX = cell / advance;
  const double width = cell * text.size();
  double left = box.left();
  if (align == Align::Right) left = box.right() + 1 - width;
  else if (align == Align::Center) left = box.left() + (box.width() - width) / 2;
  painter.save();
  painter.translate(left, box.top() + fm.ascent());
  painter.scale(scaleX, 1);
  for (int i = 0; i < text.size(); ++i) {
    const QChar ch = text.at(i);
    if (ch.isSpace()) continue;
    const double glyph = fm.horizontalAdvance(ch);
    painter.drawText(QPointF(i * advance + (advance - glyph) / 2, 0), QString(ch));
  }
  painter.restore();
}

// Where a box's column lives: in the (child) rows or in the parent rows.
struct Binding {
  bool parent = false;
  int column = -1;
};

// One row of the flattened data: a child row and its parent row. A parent
// without children gives one row with no child, which prints its group
// header and footer but no detail.
struct FlatRow {
  int child = -1;
  int parent = -1;
};

enum class Ev { ReportHeader, GroupHeader, Detail, GroupFooter, ReportFooter };

struct Event {
  Ev kind;
  int level = 0;
  int row = -1;         // row whose values the band shows
  int from = 0, to = 0; // rows the band's functions cover
};

class Builder {
 public:
  // `reader` is the layout itself when its rows may still be coming in
  // (Rowset::stream); without it the rows must all be there.
  Builder(const Layout& layout, const QPageSize& fallback, Layout* reader = nullptr) : L_(layout), reader_(reader) {
    if (!reader && !layout.rowsComplete())
      throw Error(QString("Report %1: its rows are still being read.").arg(layout.name));
    doc_.title = layout.caption.isEmpty() ? layout.name : layout.caption;
    doc_.name = layout.documentName.isEmpty() ? doc_.title : layout.documentName;
    doc_.paper = layout.paper.value_or(fallback);
    doc_.orientation = layout.orientation;
    if (layout.roll) {
      // The length is known once the content is laid out (endPage).
      doc_.orientation = QPageLayout::Portrait;
      doc_.sizeTwips = QSize(layout.leftMargin + *layout.roll + layout.rightMargin, 0);
    } else {
      QSizeF mm = doc_.paper.size(QPageSize::Millimeter);
      if (doc_.orientation == QPageLayout::Landscape) mm.transpose();
      doc_.sizeTwips = QSize(qRound(mm.width() * kTwipsPerInch / 25.4), qRound(mm.height() * kTwipsPerInch / 25.4));
    }
    flatten();
    resolveAll();
    // Functions of the report header and of the page header cover every
    // row: they wait for the last one.
    needsAllRows_ = hasFunctions(L_.reportHeader()) || hasFunctions(L_.pageHeader());
  }

  // Lays out until `pages` pages are complete (the next one has begun) or
  // the report ends; true once the whole report is laid out and numbered.
  bool run(int pages, bool wait = true) {
    if (!started_) {
      // A roll never runs out of paper: one page takes everything.
      footerTop_ = L_.roll ? INT_MAX / 2
                           : doc_.sizeTwips.height() - L_.bottomMargin -
                                 (L_.pageFooter().visible ? L_.pageFooter().height : 0);
      newPage(false);
      started_ = true;
    }
    for (;;) {
      if (next_ >= settled_) {
        if (eventsDone_) break;
        if (int(doc_.pages.size()) > pages) return false;
        if (!readMore(wait) && !wait) return false;
        continue;
      }
      if (int(doc_.pages.size()) > pages) return false;
      const Event& e = events_[next_++];
      if (e.kind != Ev::ReportHeader && !pageHeaderDone_) {
        placePageHeader(e.row);
        pageHeaderDone_ = true;
      }
      const Section* s = nullptr;
      switch (e.kind) {
        case Ev::ReportHeader: s = &L_.reportHeader(); break;
        case Ev::GroupHeader: s = &L_.groups()[e.level].header; break;
        case Ev::Detail: s = &L_.detail(); break;
        case Ev::GroupFooter: s = &L_.groups()[e.level].footer; break;
        case Ev::ReportFooter: s = &L_.reportFooter(); break;
      }
      place(*s, e);
    }
    if (!finished_) {
      if (!pageHeaderDone_) placePageHeader(-1);
      endPage();
      substitutePageNumbers();
      finished_ = true;
    }
    return true;
  }

  bool finished() const { return finished_; }
  const Document& document() const { return doc_; }
  Document take() { return std::move(doc_); }

 private:
  const Layout& L_;
  Document doc_;
  std::vector<FlatRow> rows_;
  std::unordered_map<const Control*, Binding> bindings_;
  std::vector<std::vector<Binding>> groupKeys_;
  int y_ = 0;
  int footerTop_ = 0;
  bool pageHasBody_ = false;
  bool breakPending_ = false;
  int firstRowOnPage_ = -1, lastRowOnPage_ = -1;
  Layout* reader_ = nullptr;
  bool needsAllRows_ = false;
  // The events of the rows so far: the first `settled_` are final (a group
  // header whose functions cover its group waits for the group's end).
  std::vector<Event> events_;
  size_t next_ = 0, settled_ = 0;
  bool eventsDone_ = false, hierarchyFlattened_ = false;
  int eventRows_ = 0;  // rows turned into events
  std::vector<size_t> openHeader_;
  std::vector<int> groupStart_;
  std::vector<QString> openKey_;
  bool started_ = false, pageHeaderDone_ = false, finished_ = false;
  // Rows taken in at a time from a rowset still being read: a few pages.
  static constexpr size_t kRowsPerRead = 256;

  static bool hasFunctions(const Section& s) {
    if (!s.visible) return false;
    for (const Control& c : s.controls)
      if (c.visible && c.kind == Kind::Function) return true;
    return false;
  }

  // Rows of the layout not yet flattened (a flat layout's rows come in as
  // they are read).
  void flatten() {
    const Rowset& child = L_.rows();
    if (!L_.isHierarchical()) {
      for (int i = int(rows_.size()); i < int(child.rows.size()); ++i) rows_.push_back({i, -1});
      return;
    }
    if (hierarchyFlattened_) return;
    hierarchyFlattened_ = true;
    const Rowset& parent = L_.parentRows();
    std::vector<int> pc, cc;
    for (const auto& [p, c] : L_.relation()) {
      pc.push_back(parent.column(p));
      cc.push_back(child.column(c));
    }
    auto key = [](const QVariantList& row, const std::vector<int>& cols) {
      QString k;
      for (int c : cols) k += row[c].toString() + QChar(0x1f);
      return k;
    };
    QHash<QString, std::vector<int>> byKey;
    for (int i = 0; i < int(child.rows.size()); ++i) byKey[key(child.rows[i], cc)].push_back(i);
    for (int p = 0; p < int(parent.rows.size()); ++p) {
      const auto it = byKey.constFind(key(parent.rows[p], pc));
      if (it == byKey.constEnd() || it->empty()) {
        rows_.push_back({-1, p});
        continue;
      }
      for (int c : *it) rows_.push_back({c, p});
    }
  }

  Binding resolve(const QString& field, const QString& controlName) const {
    const int c = L_.rows().column(field);
    if (c >= 0) return {false, c};
    if (L_.isHierarchical()) {
      const int p = L_.parentRows().column(field);
      if (p >= 0) return {true, p};
    }
    throw Error(QString("Report %1: %2 shows the column %3, which the query does not give.")
                    .arg(L_.name, controlName, field));
  }

  void resolveAll() {
    for (const Section* s : L_.sections())
      for (const Control& c : s->controls) {
        if (c.kind != Kind::TextBox && c.kind != Kind::Function) continue;
        if (c.field.isEmpty()) continue;  // an unbound text box shows nothing; a count counts rows
        bindings_[&c] = resolve(c.field, c.name);
      }
    for (const Group& g : L_.groups()) {
      std::vector<Binding> keys;
      for (const QString& k : g.keys) keys.push_back(resolve(k, "a group"));
      groupKeys_.push_back(std::move(keys));
    }
  }

  QVariant value(const Binding& b, int row) const {
    if (row < 0 || row >= int(rows_.size()) || b.column < 0) return QVariant();
    const FlatRow& r = rows_[row];
    if (b.parent) return r.parent < 0 ? QVariant() : L_.parentRows().rows[r.parent][b.column];
    return r.child < 0 ? QVariant() : L_.rows().rows[r.child][b.column];
  }

  QString groupKey(int level, int row) const {
    const std::vector<Binding>& keys = groupKeys_[level];
    if (keys.empty()) return L_.isHierarchical() ? QString::number(rows_[row].parent) : QString();
    QString k;
    for (const Binding& b : keys) k += value(b, row).toString() + QChar(0x1f);
    return k;
  }

  // Takes in the rows that have come (a few pages more when they are still
  // being read, waiting for them when `wait`) and makes their events; false
  // when nothing came.
  bool readMore(bool wait) {
    const size_t had = L_.rows().rows.size();
    const bool complete = !reader_ || reader_->readRows(had + kRowsPerRead, wait);
    flatten();
    addEvents(complete);
    return complete || L_.rows().rows.size() > had;
  }

  void closeGroupsFrom(int level, int end) {
    for (int g = int(L_.groups().size()) - 1; g >= level; --g) {
      events_[openHeader_[g]].to = end;
      events_.push_back({Ev::GroupFooter, g, end - 1, groupStart_[g], end});
    }
  }

  void addEvents(bool complete) {
    const int n = int(rows_.size());
    const int levels = int(L_.groups().size());
    if (events_.empty()) {
      if (n == 0 && !complete) return;  // whether there are rows at all is not known yet
      events_.push_back({Ev::ReportHeader, 0, n > 0 ? 0 : -1, 0, n});
      openHeader_.assign(levels, 0);
      groupStart_.assign(levels, 0);
      openKey_.assign(levels, QString());
    }
    for (int i = eventRows_; i < n; ++i) {
      int breakAt = i == 0 ? 0 : levels;
      for (int g = 0; g < levels && i > 0; ++g) {
        if (groupKey(g, i) != openKey_[g]) { breakAt = g; break; }
      }
      if (i > 0 && breakAt < levels) closeGroupsFrom(breakAt, i);
      for (int g = breakAt; g < levels; ++g) {
        openKey_[g] = groupKey(g, i);
        groupStart_[g] = i;
        openHeader_[g] = events_.size();
        events_.push_back({Ev::GroupHeader, g, i, i, i});
      }
      if (rows_[i].child >= 0) events_.push_back({Ev::Detail, 0, i, i, i + 1});
    }
    eventRows_ = n;
    settled_ = events_.size();
    if (complete) {
      if (n > 0) closeGroupsFrom(0, n);
      events_.front().to = n;
      events_.push_back({Ev::ReportFooter, 0, n > 0 ? n - 1 : -1, 0, n});
      settled_ = events_.size();
      eventsDone_ = true;
      return;
    }
    if (needsAllRows_) settled_ = 0;
    for (int g = 0; g < levels && n > 0; ++g)
      if (hasFunctions(L_.groups()[g].header)) settled_ = std::min(settled_, openHeader_[g]);
  }

  QVariant aggregate(const Control& c, int from, int to) const {
    const auto it = bindings_.find(&c);
    const bool bound = it != bindings_.end();
    double sum = 0;
    int count = 0;
    double best = 0;
    bool any = false;
    for (int i = from; i < to; ++i) {
      if (rows_[i].child < 0) continue;
      if (!bound) { ++count; continue; }
      const QVariant v = value(it->second, i);
      if (v.isNull()) continue;
      const double d = toNumber(v);
      ++count;
      sum += d;
      if (!any || (c.function == Fn::Min ? d < best : d > best)) best = d;
      any = true;
    }
    switch (c.function) {
      case Fn::Sum: return sum;
      case Fn::Count: return count;
      case Fn::Min:
      case Fn::Max: return any ? QVariant(best) : QVariant();
      case Fn::Average: return count ? QVariant(sum / count) : QVariant();
    }
    return QVariant();
  }

  QString textOf(const Control& c, const Event& e) const {
    switch (c.kind) {
      case Kind::Label: return c.caption;
      case Kind::TextBox: {
        const auto it = bindings_.find(&c);
        return it == bindings_.end() ? QString() : formatValue(value(it->second, e.row), c.format);
      }
      case Kind::Function: return formatValue(aggregate(c, e.from, e.to), c.format);
      default: return QString();
    }
  }

  // Moves the controls under each grown one down by its growth; the band's
  // height that holds them all.
  template <class PlacedList>
  static int pushDown(PlacedList& placed, int bandHeight) {
    for (const auto& g : placed) {
      const int growth = g.height - g.c->rect.height();
      if (growth <= 0) continue;
      const QRect& r = g.c->rect;
      for (auto& q : placed) {
        const QRect& o = q.c->rect;
        if (o.top() > r.bottom() && o.left() <= r.right() && o.right() >= r.left()) q.shift += growth;
      }
    }
    int height = bandHeight;
    for (const auto& p : placed) height = std::max(height, bandHeight + p.shift + p.height - p.c->rect.height());
    return height;
  }

  // Places a band at the current position; a band that does not fit starts
  // a new page.
  void place(const Section& s, const Event& e, bool fixedPosition = false) {
    if (!s.visible) return;
    struct Placed { const Control* c; QString text; int height; int shift = 0; };
    std::vector<Placed> placed;
    placed.reserve(s.controls.size());
    int height = s.height;
    for (const Control& c : s.controls) {
      if (!c.visible) continue;
      Placed p{&c, textOf(c, e), c.rect.height()};
      if (c.canGrow && !p.text.isEmpty()) {
        const QFontMetricsF fm(twipsFont(c.font));
        const QRectF need = fm.boundingRect(QRectF(0, 0, std::max(1, c.rect.width() - 2 * kPad), 1e7),
                                            Qt::TextWordWrap, p.text);
        p.height = std::max(p.height, int(std::ceil(need.height())));
        height = std::max(height, s.height + p.height - c.rect.height());
      }
      placed.push_back(std::move(p));
    }
    if (s.growPushesDown) height = std::max(height, pushDown(placed, s.height));
    if (!fixedPosition) {
      const bool isBody = s.kind != SectionKind::PageHeader;
      if (isBody && !L_.roll && (breakPending_ || (pageHasBody_ && y_ + height > footerTop_))) {
        breakPending_ = false;
        endPage();
        newPage(true, e.row);
      }
      if (isBody) pageHasBody_ = true;
      if (e.kind == Ev::Detail || e.kind == Ev::GroupHeader || e.kind == Ev::GroupFooter) {
        if (e.row >= 0) {
          if (firstRowOnPage_ < 0) firstRowOnPage_ = e.row;
          lastRowOnPage_ = e.row;
        }
      }
    }
    Page& page = doc_.pages.back();
    const QPoint origin(L_.leftMargin, y_);
    for (Placed& p : placed) {
      Item it;
      it.control = p.c;
      it.rect = p.c->rect.translated(origin + QPoint(0, p.shift));
      it.rect.setHeight(p.height);
      if (p.c->kind == Kind::Line) it.line = p.c->line.translated(origin + QPoint(0, p.shift));
      it.text = std::move(p.text);
      page.items.push_back(std::move(it));
    }
    y_ += height;
    if (s.pageBreakAfter && !fixedPosition) breakPending_ = true;
  }

  void placePageHeader(int row) {
    Event e{Ev::Detail, 0, row, 0, int(rows_.size())};
    place(L_.pageHeader(), e);
  }

  void newPage(bool withHeader, int nextRow = -1) {
    doc_.pages.emplace_back();
    y_ = L_.topMargin;
    pageHasBody_ = false;
    firstRowOnPage_ = lastRowOnPage_ = -1;
    if (withHeader) placePageHeader(nextRow);
  }

  void endPage() {
    if (L_.roll) {
      endRoll();
      return;
    }
    if (!L_.pageFooter().visible) return;
    const int from = firstRowOnPage_ < 0 ? 0 : firstRowOnPage_;
    const int to = lastRowOnPage_ < 0 ? 0 : lastRowOnPage_ + 1;
    Event e{Ev::Detail, 0, lastRowOnPage_, from, to};
    const int keepY = y_;
    y_ = footerTop_;
    place(L_.pageFooter(), e, true);
    y_ = keepY;
  }

  // The roll's one page: the page footer follows the content, and the paper
  // ends at the bottom margin under it.
  void endRoll() {
    if (L_.pageFooter().visible) {
      Event e{Ev::Detail, 0, lastRowOnPage_, std::max(0, firstRowOnPage_), lastRowOnPage_ + 1};
      place(L_.pageFooter(), e, true);
    }
    doc_.sizeTwips.setHeight(y_ + L_.bottomMargin);
    doc_.paper = QPageSize(QSizeF(doc_.sizeTwips.width(), doc_.sizeTwips.height()) / double(kTwipsPerInch),
                           QPageSize::Inch, QStringLiteral("Roll"), QPageSize::ExactMatch);
  }

  void substitutePageNumbers() {
    const QString total = QString::number(doc_.pages.size());
    for (size_t p = 0; p < doc_.pages.size(); ++p) numberPage(doc_.pages[p], int(p), total);
  }
};

}  // namespace

void numberPage(Page& page, int index, const QString& total) {
  // %d the short date, %D the long one ("Wednesday, December 16, 2026").
  const QString today = Clock::today().toString("M/d/yyyy");
  const QString longToday = QLocale::c().toString(Clock::today(), QStringLiteral("dddd, MMMM d, yyyy"));
  for (Item& it : page.items) {
    if (it.control->kind != Kind::Label || !it.text.contains('%')) continue;
    it.text.replace("%p", QString::number(index + 1));
    it.text.replace("%P", total);
    it.text.replace("%d", today);
    it.text.replace("%D", longToday);
  }
}

class Paginator::Impl : public Builder {
 public:
  using Builder::Builder;
};

Paginator::Paginator(const Layout& layout, const QPageSize& paper) : impl_(std::make_unique<Impl>(layout, paper)) {}
Paginator::Paginator(Layout& layout, const QPageSize& paper)
    : impl_(std::make_unique<Impl>(layout, paper, &layout)) {}
Paginator::~Paginator() = default;
bool Paginator::layOut(int pages, bool wait) { return impl_->run(pages, wait); }
bool Paginator::finished() const { return impl_->finished(); }
const Document& Paginator::document() const { return impl_->document(); }
Document Paginator::take() {
  impl_->run(INT_MAX);
  return impl_->take();
}

Document paginate(const Layout& layout, const QPageSize& paper) { return Paginator(layout, paper).take(); }

void paintPage(const Document& doc, int page, QPainter& painter, double dotsPerInch, double printerDpi) {
  if (page < 0 || page >= doc.pageCount()) return;
  // the printer's dot in the device's units
  const double dot = printerDpi > 0 ? dotsPerInch / printerDpi : 1;
  painter.save();
  const double scale = dotsPerInch / kTwipsPerInch;
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  std::unordered_map<const Control*, QFont> fonts;
  const Control* lastFont = nullptr;
  for (const Item& it : doc.pages[page].items) {
    const Control& c = *it.control;
    switch (c.kind) {
      case Kind::Label:
      case Kind::TextBox:
      case Kind::Function: {
        if (c.backColor.isValid()) painter.fillRect(it.rect, c.backColor);
        if (c.border) {
          painter.setPen(QPen(c.color, c.lineWidth));
          painter.setBrush(Qt::NoBrush);
          painter.drawRect(it.rect);
        }
        if (it.text.isEmpty()) break;
        if (c.font.family() == QLatin1String(kCode39Font)) {
          drawCode39(painter, it.rect, it.text, code39Module(c.font.pointSizeF()), kMinModuleTwips, c.color, dot);
          break;
        }
        if (lastFont != &c) {
          auto f = fonts.find(&c);
          if (f == fonts.end()) f = fonts.emplace(&c, twipsFont(c.font)).first;
          painter.setFont(f->second);
          lastFont = &c;
        }
        painter.setPen(c.color);
        if (c.pitch > 0) {
          drawPitched(painter, it.rect, it.text, c.pitch, c.alignment);
          break;
        }
        int flags = Qt::AlignTop | (c.canGrow ? Qt::TextWordWrap : Qt::TextSingleLine);
        flags |= c.alignment == Align::Right ? Qt::AlignRight : c.alignment == Align::Center ? Qt::AlignHCenter
                                                                                            : Qt::AlignLeft;
        painter.drawText(it.rect.adjusted(kPad, 0, -kPad, 0), flags, it.text);
        break;
      }
      case Kind::Picture: {
        if (!c.picture.isNull()) {
          QRectF target = it.rect;
          if (c.keepAspect) {
            QSizeF sz = QSizeF(c.picture.size()).scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(target.topLeft(), sz);
          }
          painter.drawImage(target, c.picture);
        }
        if (c.border) {
          painter.setPen(QPen(c.color, c.lineWidth));
          painter.setBrush(Qt::NoBrush);
          painter.drawRect(it.rect);
        }
        break;
      }
      case Kind::Line:
        painter.setPen(QPen(c.color, c.lineWidth));
        painter.drawLine(it.line);
        break;
      case Kind::Box:
        painter.setPen(QPen(c.color, c.lineWidth));
        painter.setBrush(c.backColor.isValid() ? QBrush(c.backColor) : QBrush(Qt::NoBrush));
        painter.drawRect(it.rect);
        break;
    }
  }
  painter.restore();
}

void paint(const Document& doc, QPagedPaintDevice& device, double dotsPerInch, double printerDpi) {
  QPainter painter(&device);
  if (!painter.isActive()) throw Error(QString("Cannot draw the report %1 on its output.").arg(doc.title));
  for (int i = 0; i < doc.pageCount(); ++i) {
    if (i > 0) device.newPage();
    paintPage(doc, i, painter, dotsPerInch, printerDpi);
  }
}

bool writePdf(const Document& doc, const QString& fileName) {
  QPdfWriter writer(fileName);
  writer.setTitle(doc.name);
  writer.setCreator("Korvani");
  writer.setResolution(600);
  writer.setPageLayout(QPageLayout(doc.paper, doc.orientation, QMarginsF(0, 0, 0, 0)));
  try {
    paint(doc, writer, writer.resolution(), kLabelPrinterDpi);
  } catch (const Error&) {
    return false;
  }
  return true;
}

namespace {

// The dots a printer prints: the coarsest resolution it offers (its finer
// ones are multiples of it on the printers labels go to). Where it names
// none (a driver that does not know says 72), or writes a PDF file, it is
// taken as a label printer, as writePdf does.
double printerDots(QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat) return kLabelPrinterDpi;
  int coarsest = 0;
  for (int r : printer.supportedResolutions())
    if (r >= kLabelPrinterDpi && (coarsest == 0 || r < coarsest)) coarsest = r;
  return coarsest > 0 ? coarsest : kLabelPrinterDpi;
}

}  // namespace

void print(const Document& doc, QPrinter& printer) {
  printer.setFullPage(true);
  printer.setDocName(doc.name);
  printer.setPageSize(doc.paper);
  printer.setPageOrientation(doc.orientation);
  paint(doc, printer, printer.resolution(), printerDots(printer));
}

QImage renderPage(const Document& doc, int page, double dotsPerInch) {
  const double scale = dotsPerInch / kTwipsPerInch;
  QImage img(std::max(1, qRound(doc.sizeTwips.width() * scale)), std::max(1, qRound(doc.sizeTwips.height() * scale)),
             QImage::Format_RGB32);
  img.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
  img.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
  img.fill(Qt::white);
  QPainter painter(&img);
  paintPage(doc, page, painter, dotsPerInch);
  return img;
}

QStringList pageTexts(const Document& doc) {
  QStringList out;
  for (const Page& page : doc.pages) {
    std::map<std::pair<int, int>, QString> cells;  // (top, left) -> text
    for (const Item& it : page.items)
      if (!it.text.isEmpty()) {
        QString& cell = cells[{it.rect.top(), it.rect.left()}];
        cell = cell.isEmpty() ? it.text : cell + ' ' + it.text;
      }
    QStringList lines;
    int top = INT_MIN;
    QString line;
    for (const auto& [pos, text] : cells) {
      if (pos.first != top) {
        if (top != INT_MIN) lines << line;
        top = pos.first;
        line = text;
      } else {
        line += '\t' + text;
      }
    }
    if (top != INT_MIN) lines << line;
    out << lines.join('\n');
  }
  return out;
}

}  // namespace report
