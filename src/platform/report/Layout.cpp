/*
 * Builds report layouts as bands of controls and carries the rows they show, read whole or taken
 * in piece by piece from a feed. Layout::readRows passes its request to Rowset::readUpTo, which
 * drops the feed when the last row is in or the read fails; a null feed is the one sign that a
 * rowset is complete. That change also sets off the function given to whenRowsRead. Columns are
 * known before the rows, so fields can be bound and checked as soon as setData has run.
 */
#include "platform/report/Layout.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/db/database.h"
#include "platform/report/RowFeed.h"

namespace report {

namespace {
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

Section makeSection(SectionKind kind, const QString& name, int height) {
  Section s;
  s.kind = kind;
  s.name = name;
  s.height = height;
  return s;
}
}  // namespace

// The controls live in a vector, so the reference returned holds only until the next control is
// added to this band. Finish the chained setters before adding another, and look a control up
// again with find later on.
Control& Section::add(Kind kind, const QString& name, const QRect& r) {
  Control c;
  c.kind = kind;
  c.name = name;
  c.rect = r;
  controls.push_back(std::move(c));
  return controls.back();
}

Control& Section::label(const QString& name, const QRect& r, const QString& caption) {
  Control& c = add(Kind::Label, name, r);
  c.caption = caption;
  return c;
}

Control& Section::text(const QString& name, const QRect& r, const QString& field) {
  Control& c = add(Kind::TextBox, name, r);
  c.field = field;
  return c;
}

Control& Section::function(const QString& name, const QRect& r, Fn fn, const QString& field) {
  Control& c = add(Kind::Function, name, r);
  c.function = fn;
  c.field = field;
  return c;
}

Control& Section::picture(const QString& name, const QRect& r, const QImage& image) {
  Control& c = add(Kind::Picture, name, r);
  c.picture = image;
  return c;
}

Control& Section::line(const QString& name, const QPoint& from, const QPoint& to) {
  // The rectangle is normalized so that a line running up or to the left still has a positive
  // extent, while `line` keeps the end points in the order given.
  Control& c = add(Kind::Line, name, QRect(from, to).normalized());
  c.line = QLine(from, to);
  return c;
}

Control& Section::box(const QString& name, const QRect& r) { return add(Kind::Box, name, r); }

Control& Section::pageNumber(const QString& name, const QRect& r, const QString& pattern) {
  return label(name, r, pattern);
}

Control* Section::find(const QString& controlName) {
  for (Control& c : controls)
    if (sameName(c.name, controlName)) return &c;
  return nullptr;
}

const Control* Section::find(const QString& controlName) const {
  // The other overload only searches, so casting const away changes nothing in the band.
  return const_cast<Section*>(this)->find(controlName);
}

int Rowset::column(const QString& name) const {
  for (int i = 0; i < columns.size(); ++i)
    if (sameName(columns[i], name)) return i;
  return -1;
}

// Only a complete rowset gets past this check, so the copy's own feed stays null and it counts as
// complete too. Copying a Layout copies its rowsets and so throws in the same way while rows are
// to come.
RowsToCome::RowsToCome(const RowsToCome& other) {
  if (other.feed) throw Error(QStringLiteral("A report's rows still being read cannot be copied."));
}

RowsToCome& RowsToCome::operator=(const RowsToCome& other) {
  if (other.feed) throw Error(QStringLiteral("A report's rows still being read cannot be copied."));
  // The target may itself have been streaming; its feed must go, or rows of its old query would be
  // added to the copied ones.
  feed.reset();
  return *this;
}

bool Rowset::readUpTo(size_t count, bool wait) {
  // A reference, so that the resets below clear the member itself and not a second owner of the
  // feed.
  std::shared_ptr<RowFeed>& feed = toCome.feed;
  if (!feed) return true;
  try {
    if (feed->moveInto(rows, count, wait)) feed.reset();
  } catch (const db::Error&) {
    // Dropped before the error goes on, so the failure is reported once: later calls find no feed
    // and return true with the rows taken so far.
    feed.reset();
    throw;
  }
  // Tells whether the whole read is over, not whether `count` was reached: a call that gets its 50
  // rows out of 200 still returns false.
  return !feed;
}

Rowset Rowset::stream(const std::vector<db::Query>& parts) {
  Rowset r;
  r.toCome.feed = std::make_shared<RowFeed>(parts);
  r.columns = r.toCome.feed->columns();
  return r;
}

Rowset Rowset::fromQuery(const db::Query& query) {
  QSqlQuery q = db::exec(query);
  Rowset r;
  // The names are taken before the first row is fetched, so a query that yields no rows still
  // gives its columns to bind to.
  const QSqlRecord rec = q.record();
  const int n = rec.count();
  for (int i = 0; i < n; ++i) r.columns << db::displayName(rec.fieldName(i));
  while (q.next()) {
    QVariantList row;
    row.reserve(n);
    for (int i = 0; i < n; ++i) row << q.value(i);
    r.rows.push_back(std::move(row));
  }
  return r;
}

// Section names are those the layouts have always used: Section4 the report
// header, Section2 the page header, Section1 the detail, Section3 the page
// footer, Section5 the report footer.
Layout::Layout(QString layoutName)
    : name(std::move(layoutName)),
      reportHeader_(makeSection(SectionKind::ReportHeader, "Section4", 0)),
      pageHeader_(makeSection(SectionKind::PageHeader, "Section2", 0)),
      detail_(makeSection(SectionKind::Detail, "Section1", 300)),
      pageFooter_(makeSection(SectionKind::PageFooter, "Section3", 0)),
      reportFooter_(makeSection(SectionKind::ReportFooter, "Section5", 0)) {}

// As with controls, the reference holds only until the next group is added. Groups are added
// outermost first, since sections() takes their order as the nesting.
Group& Layout::addGroup(const QStringList& keys) {
  const int n = int(groups_.size());
  Group g;
  g.keys = keys;
  // The five fixed bands use the numbers 1 to 5, so groups go on from 6 in pairs: the first gets
  // Section6 and Section7, the second Section8 and Section9.
  g.header = makeSection(SectionKind::GroupHeader, QString("Section%1").arg(6 + 2 * n), 300);
  g.footer = makeSection(SectionKind::GroupFooter, QString("Section%1").arg(7 + 2 * n), 300);
  groups_.push_back(std::move(g));
  return groups_.back();
}

std::vector<const Section*> Layout::sections() const {
  std::vector<const Section*> out{&reportHeader_, &pageHeader_};
  for (const Group& g : groups_) out.push_back(&g.header);
  out.push_back(&detail_);
  // Footers close in the reverse order of the headers: groups A and B give header A, header B,
  // detail, footer B, footer A.
  for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) out.push_back(&it->footer);
  out.push_back(&pageFooter_);
  out.push_back(&reportFooter_);
  return out;
}

std::vector<Section*> Layout::sections() {
  std::vector<Section*> out;
  // Without as_const this would pick the non-const overload and call itself without end.
  for (const Section* s : std::as_const(*this).sections()) out.push_back(const_cast<Section*>(s));
  return out;
}

Control* Layout::find(const QString& controlName) {
  // Bands are searched in printing order, so when two bands hold a control of the same name the
  // earlier one is found.
  for (Section* s : sections())
    if (Control* c = s->find(controlName)) return c;
  return nullptr;
}

const Control* Layout::find(const QString& controlName) const {
  return const_cast<Layout*>(this)->find(controlName);
}

Control& Layout::control(const QString& controlName) {
  if (Control* c = find(controlName)) return *c;
  throw Error(QString("Report %1 has no control named %2.").arg(name, controlName));
}

Section& Layout::section(const QString& sectionName) {
  for (Section* s : sections())
    if (sameName(s->name, sectionName)) return *s;
  throw Error(QString("Report %1 has no section named %2.").arg(name, sectionName));
}

void Layout::setData(Rowset rows) {
  hierarchical_ = false;
  parent_ = Rowset();
  relation_.clear();
  child_ = std::move(rows);
  // Rows still to come leave the call to readRows, which makes it when the last one is in.
  if (whenRowsRead_ && child_.complete()) whenRowsRead_(*this);
}

bool Layout::readRows(size_t count, bool wait) {
  // Remembered so that the function runs only on the call that completes the rows, not on each
  // later call that finds them complete.
  const bool wasComplete = child_.complete();
  bool complete = wasComplete;
  try {
    complete = child_.readUpTo(count, wait);
  } catch (...) {
    // what was read still gets its totals
    if (!wasComplete && whenRowsRead_) whenRowsRead_(*this);
    throw;
  }
  if (complete && !wasComplete && whenRowsRead_) whenRowsRead_(*this);
  return complete;
}

void Layout::whenRowsRead(std::function<void(Layout&)> f) {
  whenRowsRead_ = std::move(f);
  // A layout without data counts as complete, so a function given before setData runs at once on
  // no rows and again when flat data arrives; it should set its captions afresh each time.
  if (whenRowsRead_ && child_.complete()) whenRowsRead_(*this);
}

void Layout::setData(Rowset parent, Rowset child, Relation relation) {
  parent.readAll();
  child.readAll();
  // Checked before anything is assigned, so a relation naming an absent column leaves the layout
  // with the data it had.
  for (const auto& [p, c] : relation) {
    if (parent.column(p) < 0) throw Error(QString("Report %1: the parent rows have no column %2.").arg(name, p));
    if (child.column(c) < 0) throw Error(QString("Report %1: the child rows have no column %2.").arg(name, c));
  }
  hierarchical_ = true;
  parent_ = std::move(parent);
  child_ = std::move(child);
  relation_ = std::move(relation);
}

// Needs setData first, and replaces fields named earlier. Only text boxes advance the column: a
// label, a text box, a line and a text box over the columns Code and Qty bind the two text boxes
// to Code and Qty. Spare columns are ignored.
void Layout::bindDetailByPosition() {
  int k = 0;
  for (Control& c : detail_.controls) {
    if (c.kind != Kind::TextBox) continue;
    if (k >= child_.columns.size())
      throw Error(QString("Report %1: the detail has more text boxes than the query has columns (%2).")
                      .arg(name)
                      .arg(child_.columns.size()));
    c.field = child_.columns[k++];
  }
}

QStringList Layout::unboundFields() const {
  QStringList missing;
  for (const Section* s : sections())
    for (const Control& c : s->controls) {
      if (c.kind != Kind::TextBox && c.kind != Kind::Function) continue;
      // A count needs no column, so only the other functions and text boxes are reported when
      // their field is empty.
      if (c.field.isEmpty()) {
        if (c.kind == Kind::TextBox) missing << c.name + ": no field";
        else if (c.function != Fn::Count) missing << c.name + ": no field";
        continue;
      }
      // Parent columns count only in a hierarchical layout; in a flat one the field has to be
      // among the rowset's own columns.
      if (child_.column(c.field) < 0 && (!hierarchical_ || parent_.column(c.field) < 0))
        missing << c.name + ": " + c.field;
    }
  return missing;
}

}  // namespace report
