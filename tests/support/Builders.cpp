#include "support/Builders.h"

#include <QStringList>

#include "core/DataHelpers.h"
#include "platform/db/database.h"

namespace build {

namespace detail {

void Row::set(db::Sql column, const QVariant& value) {
  const QString c = column.str();
  for (auto& [name, v] : values_)
    if (name == c) {
      v = value;
      return;
    }
  values_.emplace_back(c, value);
}

bool Row::has(db::Sql column) const {
  for (const auto& [name, v] : values_)
    if (name == column.str()) return true;
  return false;
}

void Row::insert() const {
  QStringList columns, marks;
  QVariantList args;
  for (const auto& [name, v] : values_) {
    columns << name;
    marks << QStringLiteral("?");
    args << v;
  }
  // Table and column names are literals of the tests; values are bound.
  db::exec(db::Query::trusted(
      "INSERT INTO " + table_.str() + " (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")", args));
}

}  // namespace detail

Item::Item(const QString& code) : RowBuilder("Stock"), code_(code) {
  set("Code", code).name("Item " + code);
}

QString Item::add() {
  if (!row_.has("SNO")) sno(NewID("Stock", "SNO"));
  row_.insert();
  return code_;
}

Batch::Batch(const QString& code, const QString& batch) : RowBuilder("BatchExpiry") {
  set("Code", code).set("Batch", batch);
}

void Batch::add() {
  if (!row_.has("SNO")) sno(NewID("BatchExpiry", "SNO"));
  row_.insert();
}

Customer::Customer(qint64 cid) : RowBuilder("Customer"), cid_(cid) {
  set("CID", cid).name(QString("Customer %1").arg(cid)).type(1).area(0).balance(0);
}

qint64 Customer::add() {
  row_.insert();
  return cid_;
}

Supplier::Supplier(qint64 sid) : RowBuilder("Supplier"), sid_(sid) {
  set("SID", sid).name(QString("Supplier %1").arg(sid)).address("").contact("").balance(0);
}

qint64 Supplier::add() {
  row_.insert();
  return sid_;
}

Document::Document(documents::Kind kind) {
  using namespace documents;
  doc_.kind = kind;
  doc_.ownerUid = 1;
  doc_.ownerCompN = "PC1";
  const DocumentKind& k = Describe(kind);
  const QDate day(2026, 12, 16);
  if (!*k.headerTable) {
    doc_.headerColumns = {"ORG", "Dat", "CompN"};
    doc_.headerValues = {"General", day, doc_.ownerCompN};
  } else if (k.posts()) {
    doc_.headerColumns = {"Dat", k.partyColumn()};
    doc_.headerValues = {day, 1};
  } else {
    doc_.headerColumns = {"Dat"};
    doc_.headerValues = {day};
  }
  if (k.posts()) {
    LedgerPost p;
    p.party = 1;
    p.dat = day;
    p.details = k.name;
    doc_.ledger = p;
  }
  if (k.stockSign < 0)
    doc_.check = [](const Line& l, const StockFacts& f) -> std::optional<Refusal> {
      if (!f.itemExists) return Refusal{"Item with code : " + l.code + " does not exist", "No Item found", true};
      if (f.itemClaimed + l.qty + l.bon > f.itemQty + f.itemBack)
        return Refusal{"The item does not have sufficient stock.", "Less Quantity"};
      return std::nullopt;
    };
}

Document& Document::line(const QString& code, const QString& batch, qint64 qty, qint64 bon) {
  doc_.lines.push_back({code, batch, qty, bon, {}, 0});
  return refreshAmount();
}

Document& Document::lines(std::vector<documents::Line> ls) {
  doc_.lines = std::move(ls);
  return refreshAmount();
}

Document& Document::refreshAmount() {
  if (doc_.ledger) {
    double total = 0;
    for (const documents::Line& l : doc_.lines) total += 10.0 * double(l.qty);
    doc_.ledger->billTot = doc_.ledger->credit = amount_.value_or(total);
  }
  return *this;
}

Document& Document::editing(qint64 number) {
  doc_.editing = number;
  return *this;
}

Document& Document::party(qint64 id) {
  if (doc_.ledger) doc_.ledger->party = id;
  if (doc_.headerColumns.size() > 1) doc_.headerValues[1] = id;
  return *this;
}

Document& Document::amount(double billTot) {
  amount_ = billTot;
  return refreshAmount();
}

Document& Document::station(const QString& compN) {
  doc_.ownerCompN = compN;
  if (!*documents::Describe(doc_.kind).headerTable) doc_.headerValues[2] = compN;
  return *this;
}

Document& Document::redate(const QDate& d) {
  if (doc_.ledger) {
    doc_.ledger->dat = d;
    doc_.ledger->redate = true;
  }
  return *this;
}

documents::Posted Document::post() { return documents::Post(doc_); }

void User(qint64 uid, const QString& name) {
  db::exec(db::Query("INSERT INTO USR (UID, Name) VALUES (?, ?)", {uid, name}));
}

}  // namespace build
