/*
 * Builds the filter controls of a report and turns each into a query condition on a column the
 * caller names. Dates, numbers and ids travel as bound values; only the column's text and the
 * fixed operators enter the SQL. A filter that is switched off gives an empty condition, which
 * restricts nothing. The lists are not filled on construction: the owner calls Fill first, and
 * typing in a search box or changing the region fills them again.
 */
#include "documents/ui/ReportFilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "platform/clock.h"
#include "platform/db/statement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"

namespace {

QHBoxLayout* row(QWidget* w) {
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  return h;
}

QDateEdit* picker(QWidget* parent, const char* name) { return DatePicker(parent, name, Clock::today()); }

// A check box that enables the controls it governs; they start disabled
// with the box unticked.
void governs(QCheckBox* check, std::initializer_list<QWidget*> controls) {
  // A filter built without a check box has nothing to govern it, so its controls stay enabled.
  if (!check) return;
  // The controls are copied into a vector because the lambda outlives this call, while the array
  // behind an initializer_list does not.
  const auto apply = [controls = std::vector<QWidget*>(controls)](bool on) {
    for (QWidget* c : controls) c->setEnabled(on);
  };
  // toggled fires only on a change, so the starting state has to be applied by hand.
  apply(check->isChecked());
  QObject::connect(check, &QCheckBox::toggled, check, apply);
}

db::Query equals(db::Sql column, qint64 id) { return db::Query::trusted(column.str() + " = ?", {id}); }

QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// --- DateRange

DateRange::DateRange(QWidget* parent, const char* check, const char* from, const char* to, const char* caption)
    : QWidget(parent) {
  auto* h = row(this);
  if (check) {
    check_ = named::checkBox(this, check, caption);
    h->addWidget(check_);
  }
  from_ = picker(this, from);
  to_ = picker(this, to);
  h->addWidget(new QLabel(QStringLiteral("From:"), this));
  h->addWidget(from_);
  h->addWidget(new QLabel(QStringLiteral("To:"), this));
  h->addWidget(to_);
  h->addStretch(1);
  governs(check_, {from_, to_});
}

QDate DateRange::FirstOfMonth() {
  const QDate t = Clock::today();
  // On the 17th this adds 1 - 17 = -16 days and lands on the 1st; on the 1st it adds 0.
  return t.addDays(1 - t.day());
}
QDate DateRange::from() const { return from_->date(); }
QDate DateRange::to() const { return to_->date(); }
// A range without a check box is in force at all times.
bool DateRange::on() const { return !check_ || check_->isChecked(); }

// Both pickers start at today; the span from the first of the month is set only here. The check
// box keeps its state.
void DateRange::Reset() {
  from_->setDate(FirstOfMonth());
  to_->setDate(Clock::today());
}

db::Query DateRange::condition(db::Sql column) const {
  if (!on()) return {};
  // Both ends are included, and they are not put in order: a start after the end matches no row.
  return db::Query::trusted(column.str() + " >= ? AND " + column.str() + " <= ?", {from(), to()});
}

QString DateRange::heading() const {
  if (!on()) return {};
  return "From :" + dmy(from()) + "  To : " + dmy(to());
}

// --- NumberRange

NumberRange::NumberRange(QWidget* parent, const char* check, const char* from, const char* to, const char* caption,
                         const char* fromCaption, const char* toCaption)
    : QWidget(parent) {
  auto* h = row(this);
  if (check) {
    check_ = named::checkBox(this, check, caption);
    h->addWidget(check_);
  } else if (caption && *caption) {
    h->addWidget(new QLabel(QString::fromUtf8(caption), this));
  }
  from_ = named::lineEdit(this, from);
  to_ = named::lineEdit(this, to);
  for (QLineEdit* e : {from_, to_}) {
    AttachKeyFilter(e, KeyFilterKind::Digit);
    e->setMaximumWidth(110);
  }
  h->addWidget(new QLabel(QString::fromUtf8(fromCaption), this));
  h->addWidget(from_);
  h->addWidget(new QLabel(QString::fromUtf8(toCaption), this));
  h->addWidget(to_);
  h->addStretch(1);
  // Enter in the first box moves to the second, so a range can be typed without the mouse.
  connect(from_, &QLineEdit::returnPressed, to_, [this] { to_->setFocus(); });
  governs(check_, {from_, to_});
}

// A bound the numbers' series cannot hold ("1e5", 2147483648) is 0, which no
// series draws.
qint64 NumberRange::from() const { return BoxCode(from_->text(), CodeColumn::Number).value_or(0); }
qint64 NumberRange::to() const { return BoxCode(to_->text(), CodeColumn::Number).value_or(0); }
bool NumberRange::on() const { return !check_ || check_->isChecked(); }

void NumberRange::set(qint64 from, qint64 to) {
  from_->setText(QString::number(from));
  to_->setText(QString::number(to));
}

db::Query NumberRange::condition(db::Sql column) const {
  if (!on()) return {};
  // A bound that cannot be read takes part as 0 instead of being dropped: from 5 to 2147483648
  // becomes BETWEEN 5 AND 0, which matches nothing.
  return db::Query::trusted(column.str() + " BETWEEN ? AND ?", {from(), to()});
}

// --- MasterCombo

MasterCombo::MasterCombo(QWidget* parent, const char* check, const char* caption, const char* combo,
                         const char* search, Rows rows)
    : QWidget(parent), rows_(std::move(rows)) {
  auto* h = row(this);
  if (check) {
    check_ = named::checkBox(this, check, caption);
    h->addWidget(check_);
  } else if (caption && *caption) {
    h->addWidget(new QLabel(QString::fromUtf8(caption), this));
  }
  combo_ = named::widget<QComboBox>(this, combo);
  combo_->setEditable(false);  // chosen from the list only
  combo_->setMinimumWidth(220);
  h->addWidget(combo_, 1);
  if (search) {
    search_ = named::lineEdit(this, search);
    search_->setPlaceholderText(QStringLiteral("Search"));
    h->addWidget(search_);
    // Each change of the search text runs the query again, with the text handed to rows_.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) { Fill(t); });
  }
  if (search_) governs(check_, {combo_, search_});
  else governs(check_, {combo_});
}

void MasterCombo::Fill(const QString& containing) {
  combo_->clear();
  try {
    // The query must give the id in column 0 and the name in column 1. The id is also kept as the
    // entry's data, so id() does not have to parse the text.
    db::Statement r(rows_(containing));
    while (r.next())
      combo_->addItem(r.value(0).toString().trimmed() + QStringLiteral("      ") + r.value(1).toString().trimmed(),
                      r.value(0).toLongLong());
  } catch (const db::Error&) {
    // the list stays empty, as a list whose query fails does
  }
  // The first match is chosen after each fill, so typing in the search box also changes which id
  // the condition uses.
  if (combo_->count()) combo_->setCurrentIndex(0);
}

bool MasterCombo::on() const { return !check_ || check_->isChecked(); }

std::optional<qint64> MasterCombo::id() const {
  // An empty list has no choice, and condition() then restricts nothing, even with the box ticked.
  if (combo_->currentIndex() < 0) return std::nullopt;
  return combo_->currentData().toLongLong();
}

// This is the whole entry as listed, with the id in front of the name.
QString MasterCombo::name() const { return combo_->currentText(); }

db::Query MasterCombo::condition(db::Sql column) const {
  const auto chosen = id();
  if (!on() || !chosen) return {};
  return equals(column, *chosen);
}

QDateEdit* DatePicker(QWidget* parent, const char* name, const QDate& date, const QString& format) {
  auto* d = named::widget<QDateEdit>(parent, name);
  d->setDisplayFormat(format);
  d->setCalendarPopup(true);
  d->setDate(date);
  return d;
}

// --- PartyList

PartyList::PartyList(QWidget* parent, Names names, Rows rows, std::vector<int> widths)
    : QWidget(parent), names_(names), rows_(std::move(rows)), widths_(std::move(widths)) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* h = new QHBoxLayout;
  check_ = named::checkBox(this, names.check, names.caption);
  search_ = named::lineEdit(this, names.search);
  search_->setPlaceholderText(QStringLiteral("Search"));
  h->addWidget(check_);
  h->addWidget(search_, 1);
  v->addLayout(h);
  list_ = named::widget<FlexGrid>(this, names.list);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  v->addWidget(list_, 1);
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) { Fill(t); });
  governs(check_, {list_, search_});
}

void PartyList::Fill(const QString& containing) { FillQuery(rows_(containing), widths_); }

// Takes a query and widths from the caller, so the list can show something other than rows_. The
// grid keeps column 0 for itself: widths[0] goes to column 1, where id() reads the id, and name()
// reads column 2.
void PartyList::FillQuery(const db::Query& query, const std::vector<int>& widths) {
  FillGrid(query, list_);
  for (size_t i = 0; i < widths.size(); ++i) list_->setColWidth(int(i) + 1, widths[i]);
  // More than one row means there is a party below the heading. The first is chosen at once, so
  // id() has an answer without a click.
  if (list_->rows() > 1) list_->setCell(1, 1);
}

bool PartyList::on() const { return check_->isChecked(); }

std::optional<qint64> PartyList::id() const {
  const int r = list_->row();
  // The heading row is no choice, and fewer than 3 columns means that the id and name columns are
  // not both there.
  if (r < 1 || r >= list_->rows() || list_->cols() < 3) return std::nullopt;
  return list_->textMatrix(r, 1).trimmed().toLongLong();
}

QString PartyList::name() const {
  const int r = list_->row();
  return r >= 1 && r < list_->rows() ? list_->textMatrix(r, 2).trimmed() : QString();
}

// To be asked before the report runs: a ticked list without a choice gives an empty condition, so
// without this check the report would cover every party. An unticked list is ready as it is.
bool PartyList::Ready() const {
  if (!on() || id()) return true;
  ui::MsgBox(QString::fromUtf8(names_.missingText), ui::Critical, QString::fromUtf8(names_.missingTitle));
  return false;
}

db::Query PartyList::condition(db::Sql column) const {
  const auto chosen = id();
  if (!on() || !chosen) return {};
  return equals(column, *chosen);
}

QString PartyList::heading(const QString& prefix) const {
  const auto chosen = id();
  if (!on() || !chosen) return {};
  // With the prefix "Party : " and id 12, this gives "Party : 12 / " followed by the name.
  return prefix + QString::number(*chosen) + " / " + name();
}

// --- AreaList

AreaList::AreaList(QWidget* parent, Names names, bool selectAllSelects)
    : QWidget(parent), selectAllSelects_(selectAllSelects) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  if (names.region) {
    region_ = named::widget<QComboBox>(this, names.region);
    v->addWidget(region_);
    // Choosing a region reads the areas again, which also drops the marks set in the list.
    connect(region_, &QComboBox::currentIndexChanged, this, [this] { fillAreas(); });
  }
  auto* h = new QHBoxLayout;
  use_ = named::checkBox(this, names.use, "Use Area");
  all_ = named::checkBox(this, names.selectAll, "Select All");
  h->addWidget(use_);
  h->addWidget(all_);
  h->addStretch(1);
  v->addLayout(h);
  list_ = named::widget<QListWidget>(this, names.list);
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  v->addWidget(list_, 1);
  governs(use_, {all_, list_});
  connect(all_, &QCheckBox::toggled, this, [this](bool on) {
    // Without selectAllSelects_ the tick marks no items. The condition does not need the marks, as
    // it leaves the areas unrestricted while the box is ticked.
    if (!selectAllSelects_) return;
    for (int i = 0; i < list_->count(); ++i) list_->item(i)->setSelected(on);
  });
}

void AreaList::Fill() {
  if (region_) {
    // Clearing and refilling the combo would fire currentIndexChanged and read the areas each
    // time. With the signals blocked, the call to fillAreas at the end reads them once.
    const QSignalBlocker quiet(region_);
    region_->clear();
    // -1 stands for all regions: fillAreas adds its WHERE only for an id of 0 or more. The entry
    // is added before the query, so it is there even if reading the regions fails.
    region_->addItem(QStringLiteral("-1    All Regions"), qint64(-1));
    try {
      db::Statement r(db::Query("SELECT RID, Name FROM Regn ORDER BY RID"));
      while (r.next())
        region_->addItem(r.value(0).toString() + QStringLiteral("    ") + r.value(1).toString().trimmed(),
                         r.value(0).toLongLong());
    } catch (const db::Error&) {
    }
    region_->setCurrentIndex(0);
  }
  fillAreas();
}

void AreaList::fillAreas() {
  list_->clear();
  db::Query q("SELECT AID, Name FROM Area");
  // Without a region combo, or with no entry chosen in it, the areas of all regions are listed.
  const qint64 rid = region_ && region_->currentIndex() >= 0 ? region_->currentData().toLongLong() : -1;
  if (rid >= 0) q.append(" WHERE RID = ?", {rid});
  q.append(" ORDER BY AID");
  try {
    db::Statement r(q);
    while (r.next()) {
      // Given list_ as its parent, the item adds itself to the list, which then owns and deletes
      // it.
      auto* item = new QListWidgetItem(r.value(0).toString() + QStringLiteral("   ") +
                                       r.value(1).toString().trimmed().toUpper(), list_);
      item->setData(Qt::UserRole, r.value(0).toLongLong());
    }
  } catch (const db::Error&) {
  }
}

QList<qint64> AreaList::selectedIds() const {
  QList<qint64> out;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) out << list_->item(i)->data(Qt::UserRole).toLongLong();
  return out;
}

db::Query AreaList::condition(db::Sql column) const {
  if (!use_->isChecked() || all_->isChecked()) return {};
  const QList<qint64> ids = selectedIds();
  // Areas in use but none marked must match nothing; an empty condition would let every area
  // through.
  if (ids.isEmpty()) return db::Query("1 = 0");
  // Three ids give "IN (?, ?, ?)": "?, " twice and a closing "?". The return above keeps the count
  // at 1 or more, so the repeat is not negative.
  db::Query q = db::Query::trusted(column.str() + " IN (" + QStringLiteral("?, ").repeated(ids.size() - 1) + "?)");
  // One value is bound for each placeholder, so the loop must run over the same list that set
  // their count.
  for (qint64 id : ids) q.bind(id);
  return q;
}

QString AreaList::heading() const {
  // The same test as in condition(), so that the printed heading agrees with the rows the report
  // selects.
  if (!use_->isChecked() || all_->isChecked()) return QStringLiteral("Areas : All");
  QStringList names;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) names << list_->item(i)->text();
  return "Area : " + (names.isEmpty() ? QStringLiteral(" ") : names.join(QStringLiteral(",  ")));
}
