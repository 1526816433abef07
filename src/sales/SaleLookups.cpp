/*
 * Reads the day's sale and profit figures from the database and formats rates and colours for
 * display, keeping no state between calls.
 */
#include "sales/SaleLookups.h"

#include <QSqlQuery>
#include <charconv>

#include "core/DataHelpers.h"
#include "core/TextValues.h"
#include "platform/db/database.h"

namespace sales {

// SUM is null on a day without rows; COALESCE makes it 0, so sales of 500 without returns still
// give 500.
double CounterSaleToday(const QDate& day) {
  QSqlQuery q = db::exec(db::Query(
      "SELECT COALESCE((SELECT SUM(Invoice.NET) FROM Invoice INNER JOIN InvM ON Invoice.Invno = InvM.InvNo "
      "INNER JOIN Customer ON InvM.CID = Customer.CID WHERE InvM.Dat = ? AND Customer.Typ = 0), 0) - "
      "COALESCE((SELECT SUM(InvoiceR.NET) FROM InvoiceR INNER JOIN InvR ON InvoiceR.Invno = InvR.InvNo "
      "INNER JOIN Customer ON InvR.CID = Customer.CID WHERE InvR.Dat = ? AND Customer.Typ = 0), 0)",
      {day, day}));
  return q.next() ? q.value(0).toDouble() : 0;
}

double ProfitOfDay(const QDate& day) {
  QSqlQuery q = db::exec(db::Query("SELECT COALESCE(SUM(Profit), 0) FROM SaleAndReturn WHERE Dat = ?", {day}));
  return q.next() ? q.value(0).toDouble() : 0;
}

QString RateCaption(const QString& prefix, double rate) {
  char buf[32];
  // Without the float cast a rate stored as single-precision 0.1 would print as
  // 0.10000000149011612. to_chars adds no terminator, so the length comes from r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, float(rate));
  return prefix + QString::fromLatin1(buf, int(r.ptr - buf)) + " %";
}

// Red is the lowest byte: 0xC0FFFF gives red 255, green 255, blue 192, a light yellow.
QColor VbColour(unsigned bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

std::optional<QColor> PhoneColour(const QString& text) {
  const int n = int(text.size());
  const bool mobile = text.startsWith("03");
  if (n >= 2 && n <= 10) return mobile ? QColor(Qt::white) : VbColour(0xC0E0FF);
  if (n == 11) return mobile ? VbColour(0xC0FFC0) : VbColour(0xC0E0FF);
  return std::nullopt;
}

}  // namespace sales
