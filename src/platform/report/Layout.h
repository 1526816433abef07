#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/db/sql.h"

// Report layouts declared in code. A layout is a set of bands (sections) of
// controls placed in twips (1/1440 inch), bound to the rows of a query:
//
//   report::Layout r("rptStock");
//   r.caption = "Stock List";
//   r.reportHeader().height = 900;
//   r.reportHeader().label("Lbcomp", {0, 0, 6000, 360}, "Company").size(14).bold();
//   r.pageHeader().label("Label1", {0, 0, 1200, 240}, "Code").bold();
//   r.detail().height = 260;
//   r.detail().text("Text1", {0, 0, 1200, 240});              // column 1 of the query
//   r.detail().text("Text2", {1300, 0, 4000, 240});           // column 2
//   r.detail().text("Text3", {5400, 0, 1200, 240}).right().fmt("#,##0.00");
//   r.reportFooter().sum("Function1", {5400, 0, 1200, 240}, "Qty").right().fmt("#,##0.00");
//   r.pageFooter().pageNumber("Label9", {7000, 0, 2500, 240});
//
// Text boxes show a column: by their own field name, or, after
// bindDetailByPosition(), the k-th text box of the detail shows the k-th
// column. Function boxes (sums, counts) always name their column. Names of
// controls, sections and columns are compared without regard to case.
namespace report {

class Error : public std::runtime_error {
 public:
  explicit Error(const QString& message) : std::runtime_error(message.toStdString()), msg_(message) {}
  const QString& message() const { return msg_; }

 private:
  QString msg_;
};

// Twips from other units.
constexpr int kTwipsPerInch = 1440;
constexpr int mm(double millimetres) { return int(millimetres * kTwipsPerInch / 25.4 + 0.5); }
constexpr int pt(double points) { return int(points * 20 + 0.5); }

enum class Kind { Label, TextBox, Function, Picture, Line, Box };
enum class Align { Left, Center, Right };
enum class Fn { Sum, Count, Min, Max, Average };

// One control of a band. Setters return the control so a declaration reads
// as one line.
struct Control {
  Kind kind = Kind::Label;
  QString name;
  QRect rect;            // twips, relative to the band's top left
  QLine line;            // Line controls: end points, relative to the band
  QString caption;       // labels; "%p" page number, "%P" page count, "%d" today
  QString field;         // text and function boxes: the column shown
  Fn function = Fn::Sum;
  QString format;        // "#,##0.00", "0.00", "dd-MMM-yyyy", "mmm-yy"...
  Align alignment = Align::Left;
  QFont font{QStringLiteral("Arial"), 8};
  QColor color = Qt::black;
  QColor backColor;      // invalid: transparent
  bool border = false;
  bool visible = true;
  bool canGrow = false;  // wraps and grows downward to show all of its text
  bool keepAspect = true;  // pictures
  QImage picture;
  int lineWidth = 15;    // lines and boxes, twips
  // Fixed pitch (labels, text and function boxes): characters per inch. Each
  // character is placed in its own cell of 1/pitch inch whatever the paint
  // device, as a printer's built-in fixed-pitch face prints, from the box's
  // edge without the inner margin of other text; 0 draws the text as the
  // font lays it out.
  double pitch = 0;

  Control& right() { alignment = Align::Right; return *this; }
  Control& center() { alignment = Align::Center; return *this; }
  Control& fmt(const QString& f) { format = f; return *this; }
  Control& bold(bool on = true) { font.setBold(on); return *this; }
  Control& italic(bool on = true) { font.setItalic(on); return *this; }
  Control& underline(bool on = true) { font.setUnderline(on); return *this; }
  Control& size(double points) { font.setPointSizeF(points); return *this; }
  Control& family(const QString& f) { font.setFamily(f); return *this; }
  Control& grow(bool on = true) { canGrow = on; return *this; }
  Control& boxed(bool on = true) { border = on; return *this; }
  Control& hidden(bool on = true) { visible = !on; return *this; }
  Control& back(const QColor& c) { backColor = c; return *this; }
  Control& width(int twips) { lineWidth = twips; return *this; }
  Control& cpi(double charactersPerInch) { pitch = charactersPerInch; return *this; }
};

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct Section {
  SectionKind kind = SectionKind::Detail;
  QString name;
  int height = 300;          // twips; grows with controls that grow
  bool visible = true;        // a band is never split across pages
  bool pageBreakAfter = false;
  // A control that grows moves the controls under it (starting below its
  // bottom, side by side with it) down by as much as it grew.
  bool growPushesDown = false;
  QColor backColor;
  std::vector<Control> controls;  // in control order

  Control& label(const QString& name, const QRect& r, const QString& caption);
  Control& text(const QString& name, const QRect& r, const QString& field = QString());
  Control& function(const QString& name, const QRect& r, Fn fn, const QString& field);
  Control& sum(const QString& name, const QRect& r, const QString& field) { return function(name, r, Fn::Sum, field); }
  Control& count(const QString& name, const QRect& r, const QString& field = QString()) {
    return function(name, r, Fn::Count, field);
  }
  Control& picture(const QString& name, const QRect& r, const QImage& image = QImage());
  Control& line(const QString& name, const QPoint& from, const QPoint& to);
  Control& hline(const QString& name, int y, int x1, int x2) { return line(name, {x1, y}, {x2, y}); }
  Control& box(const QString& name, const QRect& r);
  // A label showing "Page n of m" (or another pattern with %p and %P).
  Control& pageNumber(const QString& name, const QRect& r, const QString& pattern = QStringLiteral("Page %p of %P"));

  Control* find(const QString& controlName);
  const Control* find(const QString& controlName) const;

 private:
  Control& add(Kind kind, const QString& name, const QRect& r);
};

// A group level: header and footer around the rows that share the key
// columns. In a hierarchical layout a group with no keys is the parent row.
struct Group {
  QStringList keys;
  Section header;
  Section footer;
};

class RowFeed;

// The rows of a rowset still being read (Rowset::stream). A rowset still
// being read is moved, never copied: a copy would share, and take away,
// the rows to come, so copying one throws Error.
class RowsToCome {
 public:
  RowsToCome() = default;
  RowsToCome(RowsToCome&&) = default;
  RowsToCome& operator=(RowsToCome&&) = default;
  RowsToCome(const RowsToCome& other);
  RowsToCome& operator=(const RowsToCome& other);

  std::shared_ptr<RowFeed> feed;  // null once every row is in
};

// Rows of a query, with their column names as the query gave them.
struct Rowset {
  QStringList columns;
  std::vector<QVariantList> rows;
  RowsToCome toCome;

  int column(const QString& name) const;  // -1 when absent
  bool complete() const { return !toCome.feed; }
  // Takes the rows read meanwhile in until `rows` holds `count`, first
  // waiting (when `wait`) for one while none has come and the read goes
  // on. True once every row is in. Throws db::Error when the read failed;
  // the rowset is complete then, with the rows taken before.
  bool readUpTo(size_t count, bool wait = true);
  void readAll() {
    while (!readUpTo(SIZE_MAX)) {
    }
  }
  // Runs the query on the main connection (throws db::Error).
  static Rowset fromQuery(const db::Query& query);
  // Runs the query on a connection of its own, on another thread, and
  // returns once the statement has run (throws db::Error when it fails):
  // the columns are known, the rows come in as readUpTo asks for them. A
  // query in parts gives the rows of each part in turn (see RowFeed).
  static Rowset stream(const std::vector<db::Query>& parts);
};

// Parent and child columns that join a child row to its parent row.
using Relation = std::vector<std::pair<QString, QString>>;

class Layout {
 public:
  explicit Layout(QString name = QString());
  Layout(const Layout&) = default;
  Layout& operator=(const Layout&) = default;
  Layout(Layout&&) = default;
  Layout& operator=(Layout&&) = default;

  QString name;
  QString caption;  // title of the preview window
  // What is printed, with its number where it has one ("Invoice 12"): the
  // name proposed for a saved PDF file and the PDF's title. Empty: the
  // caption.
  QString documentName;
  // Paper; unset: the paper of the printer the report is laid out for (A4
  // without a printer).
  std::optional<QPageSize> paper;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  int leftMargin = 720, rightMargin = 720, topMargin = 720, bottomMargin = 720;  // twips
  // Roll paper (receipt printers): the report is this many twips wide and
  // prints as one page whatever its length: the page is the report width
  // plus the left and right margins wide, and its content plus the top and
  // bottom margins long. The paper above plays no part then.
  std::optional<int> roll;

  Section& reportHeader() { return reportHeader_; }
  Section& pageHeader() { return pageHeader_; }
  Section& detail() { return detail_; }
  Section& pageFooter() { return pageFooter_; }
  Section& reportFooter() { return reportFooter_; }
  const Section& reportHeader() const { return reportHeader_; }
  const Section& pageHeader() const { return pageHeader_; }
  const Section& detail() const { return detail_; }
  const Section& pageFooter() const { return pageFooter_; }
  const Section& reportFooter() const { return reportFooter_; }

  // Group levels, outermost first.
  Group& addGroup(const QStringList& keys = QStringList());
  std::vector<Group>& groups() { return groups_; }
  const std::vector<Group>& groups() const { return groups_; }

  // A control of any band; throws Error when the layout has none of that name.
  Control& control(const QString& controlName);
  Control* find(const QString& controlName);
  const Control* find(const QString& controlName) const;
  Section& section(const QString& sectionName);  // throws Error
  // Every band in order: report header, page header, group headers, detail,
  // group footers (innermost first), page footer, report footer.
  std::vector<const Section*> sections() const;
  std::vector<Section*> sections();

  // Shortcuts of what fillers do before showing a report.
  void setCaption(const QString& controlName, const QString& text) { control(controlName).caption = text; }
  void setVisible(const QString& controlName, bool on) { control(controlName).visible = on; }

  // Data. A flat report takes one rowset; a hierarchical one a parent and a
  // child rowset joined on the relation (each parent row is the outermost
  // group when a group without keys is declared). A flat report's rowset
  // may still be being read (Rowset::stream): its pages are laid out as
  // its rows come in; a hierarchical report's rowsets are read whole here.
  void setData(Rowset rows);
  void setData(Rowset parent, Rowset child, Relation relation);
  bool isHierarchical() const { return hierarchical_; }
  // Columns the detail binds to: the rowset's, or the child's.
  const QStringList& columns() const { return child_.columns; }
  const Rowset& rows() const { return child_; }
  const Rowset& parentRows() const { return parent_; }
  const Relation& relation() const { return relation_; }
  // Whether every row of the data is in rows().
  bool rowsComplete() const { return child_.complete(); }
  // Takes rows of a streamed rowset in as Rowset::readUpTo does; true once
  // every row is in and the function given to whenRowsRead has run.
  bool readRows(size_t count, bool wait = true);
  // `f` runs on the layout once every row of its data is in (at once when
  // they are): captions that need the whole data, such as the totals of the
  // report footer, are set there before the footer is laid out.
  void whenRowsRead(std::function<void(Layout&)> f);

  // The k-th text box of the detail, in control order, shows the k-th
  // column of the data. Throws Error when there are more text boxes than
  // columns.
  void bindDetailByPosition();
  // Fields named by text and function boxes that the data does not carry.
  QStringList unboundFields() const;

 private:
  Section reportHeader_, pageHeader_, detail_, pageFooter_, reportFooter_;
  std::vector<Group> groups_;
  bool hierarchical_ = false;
  Rowset parent_;
  Rowset child_;
  Relation relation_;
  std::function<void(Layout&)> whenRowsRead_;
};

}  // namespace report
