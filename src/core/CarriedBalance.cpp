#include "core/CarriedBalance.h"

namespace {

// 1 for a carried row, 0 for any other (NULLs included).
QString flag(const QString& table) {
  const QString t = table.isEmpty() ? QString() : table + ".";
  return QString("CASE WHEN %1Details = 'Opening Balance' AND %1BillTot = 0 AND %1RefNo <> 0 THEN 1 ELSE 0 END")
      .arg(t);
}

}  // namespace

QString NotCarriedBalance(const QString& table) { return "(" + flag(table) + " = 0)"; }
