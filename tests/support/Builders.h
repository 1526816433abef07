#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "platform/db/sql.h"

// Rows of the master tables for tests, written with one bound INSERT each:
//
//   build::Item("P1").name("Panadol").stp(10).cost(6).opening(50).add();
//   build::Batch("P1", "B7").opening(20).expiry(QDate(2027, 6, 30)).add();
//   build::Customer(7).name("Rehman").add();
//   build::Supplier(3).name("Getz").add();
//
// A builder holds the fields a new record of the program gets (listed at
// each builder); every other column is written only when a setter names it,
// so it keeps the schema's default (mostly NULL). `set` reaches any column
// the named setters do not cover.
namespace build {

namespace detail {
// The columns and values of one row of a table, in the order first set.
class Row {
 public:
  explicit Row(db::Sql table) : table_(table) {}
  void set(db::Sql column, const QVariant& value);
  bool has(db::Sql column) const;
  void insert() const;

 private:
  db::Sql table_;
  std::vector<std::pair<QString, QVariant>> values_;
};
}  // namespace detail

template <class Self>
class RowBuilder {
 public:
  // Any column by its name; a null QVariant writes NULL.
  Self& set(db::Sql column, const QVariant& value) {
    row_.set(column, value);
    return static_cast<Self&>(*this);
  }

 protected:
  explicit RowBuilder(db::Sql table) : row_(table) {}
  detail::Row row_;
};

// A Stock row. Given: Code, Name ("Item " + code), SNO (the next serial).
class Item : public RowBuilder<Item> {
 public:
  explicit Item(const QString& code);
  Item& name(const QString& v) { return set("Name", v); }
  Item& sno(qint64 v) { return set("SNO", v); }
  Item& company(qint64 cmp) { return set("CMP", cmp); }
  Item& generic(qint64 gid) { return set("GID", gid); }
  Item& category(qint64 ctid) { return set("CtID", ctid); }
  Item& retail(double v) { return set("Retail", v); }
  Item& tp(double v) { return set("TP", v); }
  Item& cost(double v) { return set("Cost", v); }
  Item& stp(double v) { return set("STP", v); }
  Item& stax(double v) { return set("Stax", v); }
  Item& disc(double v) { return set("Disc", v); }
  Item& batch(const QString& v) { return set("Batch", v); }
  Item& pack(qint64 v) { return set("Pack", v); }
  Item& minQty(qint64 v) { return set("MinQty", v); }
  // Opening stock: OpQty and Qty; OpBonus and Bonus.
  Item& opening(qint64 qty) { return set("OpQty", qty).set("Qty", qty); }
  Item& openingBonus(qint64 bonus) { return set("OpBonus", bonus).set("Bonus", bonus); }
  // The stored quantity and bonus alone (as a recomputation left them).
  Item& qty(qint64 v) { return set("Qty", v); }
  Item& bonus(qint64 v) { return set("Bonus", v); }
  // Writes the row; the item's code.
  QString add();

 private:
  QString code_;
};

// A BatchExpiry row. Given: Code, Batch, SNO (the next serial).
class Batch : public RowBuilder<Batch> {
 public:
  Batch(const QString& code, const QString& batch);
  Batch& sno(qint64 v) { return set("SNO", v); }
  // Opening stock: OpQty and Qty; OpBon and Bon.
  Batch& opening(qint64 qty) { return set("OpQty", qty).set("Qty", qty); }
  Batch& openingBonus(qint64 bonus) { return set("OpBon", bonus).set("Bon", bonus); }
  Batch& qty(qint64 v) { return set("Qty", v); }
  Batch& expiry(const QDate& d) { return set("ExpDate", d); }
  Batch& prices(double tp, double stp) { return set("TP", tp).set("STP", stp); }
  void add();
};

// A Customer row. Given: CID, Name ("Customer " + cid), Typ 1 (retailer;
// 0 is a counter sale), the General area and region (0), Balance 0.
class Customer : public RowBuilder<Customer> {
 public:
  explicit Customer(qint64 cid);
  Customer& name(const QString& v) { return set("Name", v); }
  Customer& type(int typ) { return set("Typ", typ); }
  Customer& area(qint64 aid, qint64 rid = 0) { return set("AID", aid).set("RID", rid); }
  Customer& address(const QString& v) { return set("Address", v); }
  Customer& contact(const QString& v) { return set("Contact", v); }
  Customer& balance(double v) { return set("Balance", v); }
  Customer& filer(bool on) { return set("Filer", on ? 1 : 0); }
  // Writes the row; the customer's id.
  qint64 add();

 private:
  qint64 cid_;
};

// A Supplier row. Given: SID, Name ("Supplier " + sid), Address and Contact
// empty, Balance 0.
class Supplier : public RowBuilder<Supplier> {
 public:
  explicit Supplier(qint64 sid);
  Supplier& name(const QString& v) { return set("Name", v); }
  Supplier& address(const QString& v) { return set("Address", v); }
  Supplier& contact(const QString& v) { return set("Contact", v); }
  Supplier& balance(double v) { return set("Balance", v); }
  qint64 add();

 private:
  qint64 sid_;
};

}  // namespace build
