#include "core/DataHelpers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include "core/AppState.h"
#include "core/Rounding.h"
#include "platform/db/dialect.h"
#include "platform/db/rowreader.h"
#include "platform/db/statement.h"
#include "platform/numbers.h"
#include "platform/ui/FlexGrid.h"

namespace {

Query select(const QString& what, Sql table, const Query& condition) {
  Query q = Query::trusted(QString("SELECT %1 FROM %2").arg(what, table.str()));
  if (!condition.isEmpty()) q.appendTrusted(" WHERE ").append(condition);
  return q;
}

// "A, B DESC" -> "A DESC, B ASC": the last row of one order is the first of
// the reversed one, so the last value is read with one indexed row.
QString reverseOrder(const QString& order) {
  QStringList out;
  for (QString term : order.split(',')) {
    term = term.trimmed();
    if (term.endsWith(" DESC", Qt::CaseInsensitive))
      out << term.left(term.size() - 5).trimmed() + " ASC";
    else if (term.endsWith(" ASC", Qt::CaseInsensitive))
      out << term.left(term.size() - 4).trimmed() + " DESC";
    else
      out << term + " DESC";
  }
  return out.join(", ");
}

bool isNumeric(const QVariant& v, double* out) {
  if (v.isNull() || !v.isValid()) return false;
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::Bool:
      *out = v.toDouble();
      return true;
    default: {
      bool ok = false;
      const double d = v.toString().trimmed().toDouble(&ok);
      if (ok) *out = d;
      return ok;
    }
  }
}

}  // namespace

QVariant GetValue(Sql table, Sql column, const Query& condition) {
  try {
    db::Statement r(select(column.str(), table, condition).appendTrusted(" LIMIT 1"));
    if (!r.next()) return QVariant(0);
    return r.value(0);
  } catch (const db::ConnectionLost&) {
    throw;  // not "no row": the server could not be asked
  } catch (const db::Error&) {
    return QVariant();
  }
}

bool IsEmptyValue(const QVariant& v) { return !v.isValid(); }
double ValNum(const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }
QString ValText(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

qint64 RecCount(Sql table, const Query& condition) {
  try {
    db::Statement r(select("COUNT(*)", table, condition));
    return r.next() ? r.value(0).toLongLong() : 0;
  } catch (const db::ConnectionLost&) {
    throw;  // not "no row": the server could not be asked
  } catch (const db::Error&) {
    return 0;
  }
}

qint64 DistinctCount(Sql table, Sql column, const Query& condition) {
  try {
    Query inner = select("DISTINCT " + column.str(), table, condition);
    db::Statement r(Query::trusted("SELECT COUNT(*) FROM (").append(inner).appendTrusted(") d"));
    return r.next() ? r.value(0).toLongLong() : 0;
  } catch (const db::ConnectionLost&) {
    throw;  // not "no row": the server could not be asked
  } catch (const db::Error&) {
    return 0;
  }
}

qint64 NewIDWhere(Sql table, Sql column, const Query& condition) {
  db::Statement r(select("MAX(" + column.str() + ")", table, condition));
  if (!r.next() || r.value(0).isNull()) return 1;
  return qRound64(r.value(0).toDouble()) + 1;
}

qint64 NewID(Sql table, Sql column) { return NewIDWhere(table, column, Query()); }

qint64 GetLastValue(Sql table, Sql column, const Query& condition, Sql order) {
  try {
    Query q = select(column.str(), table, condition);
    q.appendTrusted(" ORDER BY " + reverseOrder(order.str()) + " LIMIT 1");
    db::Statement r(q);
    if (!r.next()) return 0;
    // the figure as written, halves away from zero: a running balance
    // 0.1 + 4.1 + 0.3 is held as 4.499999999999999 and is 5
    return qint64(RoundHalfAway(ValNum(r.value(0))));
  } catch (const db::ConnectionLost&) {
    throw;  // not "no row": the server could not be asked
  } catch (const db::Error&) {
    return 0;
  }
}

bool RecExists(Sql table, Sql column, const Query& condition) {
  db::Statement r(select(column.str(), table, condition).appendTrusted(" LIMIT 1"));
  return r.next();
}

bool HasRecords(const Query& query) {
  db::Statement r(query);
  return r.next();
}

namespace {
// Sum rules: one row must be numeric or Null; of several rows only the
// numeric values count. T is the precision the caller sums in.
template <typename T>
T sumRows(const Query& query) {
  db::Statement r(query);
  std::vector<QVariant> values;
  while (r.next()) values.push_back(r.value(0));
  if (values.empty()) return 0;
  if (values.size() == 1) {
    if (values[0].isNull()) return 0;
    double d = 0;
    if (!isNumeric(values[0], &d)) throw db::Error(QStringLiteral("Type mismatch"));
    return T(d);
  }
  T total = 0;
  for (const QVariant& v : values) {
    double d = 0;
    if (isNumeric(v, &d)) total += T(d);
  }
  return total;
}
}  // namespace

QString SumQry(const Query& query) { return FigureText(sumRows<double>(query), 2); }
double SumQrySingle(const Query& query) { return sumRows<double>(query); }

void FillGridRows(const Query& query, FlexGrid* grid) {
  const int keepRow = grid->currentRow(), keepCol = grid->currentColumn();
  FlexCells cells;
  int n = 0, rows = 0;
  {
    // A list of thousands of rows: read through the engine's own library,
    // which builds the same values at about half the cost of the driver.
    db::RowReader r(query);
    n = r.columnCount();
    // Row 0: "S.NO" and the field names; then a serial and the values, a
    // Null shown as 0. The values are kept as fetched: the grid makes a
    // number or a text its QString only when it is shown.
    // Where the engine cannot tell the rows ahead, the list is taken to be
    // as long as it was.
    const int expected = r.size() >= 0 ? r.size() : std::max(grid->rows() - 1, 63);
    // The old cells go before the new ones are read, so a long list reuses
    // their memory instead of touching as much again.
    grid->setValues(0, 0, std::vector<QVariant>());
    cells.reserve(size_t(n + 1) * size_t(expected + 1));
    cells.add(QStringLiteral("S.NO"));
    for (int c = 0; c < n; ++c) cells.add(db::displayName(r.columnName(c)));
    const QVariant zero(QStringLiteral("0"));
    QByteArrayView text;
    while (r.next()) {
      cells.add(++rows);
      for (int c = 0; c < n; ++c) {
        if (r.text(c, &text)) {
          cells.addText(text.data(), text.size());
          continue;
        }
        QVariant v = r.value(c);
        cells.add(v.isNull() ? zero : std::move(v));
      }
    }
  }
  grid->setFixedRows(1);
  grid->setValues(rows + 1, n + 1, std::move(cells));
  if (keepRow >= 0 && keepCol >= 0 && keepRow <= rows && keepCol <= n) grid->setCurrentCell(keepRow, keepCol);
  for (int c = 1; c <= n; ++c) grid->setColWidth(c, 1500);
  grid->setColWidth(0, 0);
  if (n > 0) grid->setColWidth(1, 600);
}

void FillGrid(const Query& query, FlexGrid* grid) {
  try {
    FillGridRows(query, grid);
  } catch (const db::ConnectionLost&) {
    throw;  // not "no row": the server could not be asked
  } catch (const db::Error&) {
    // the grid keeps its emptied heading row and nothing is shown
    grid->setFixedRows(1);
    grid->setContents(1, 2, {});
    grid->setColWidth(0, 0);
  }
}

void FillCombo(const Query& query, QComboBox* combo, bool twoColumns, bool blankItem) {
  combo->clear();
  db::Statement r(query);
  QStringList items;
  while (r.next()) {
    if (twoColumns)
      items << r.value(0).toString().trimmed() + QStringLiteral("      ") + r.value(1).toString().trimmed();
    else
      items << r.value(0).toString();
  }
  if (items.isEmpty()) return;
  if (blankItem) items.prepend(QStringLiteral(" "));
  combo->addItems(items);
  combo->setCurrentIndex(0);
}

QString ItemId(const QString& itemText) {
  const QString t = itemText.trimmed();
  const int sp = t.indexOf(' ');
  return sp < 0 ? t : t.left(sp);
}

namespace {
QString likeEscaped(QString text) { return text.replace('!', "!!").replace('%', "!%").replace('_', "!_"); }
}  // namespace

QString LikeBeginning(const QString& text) { return likeEscaped(text) + '%'; }
QString LikeContaining(const QString& text) { return '%' + likeEscaped(text) + '%'; }

int ObjectType(const QString& name) {
  try {
    db::Statement r(db::dialect::objectType(name));
    if (!r.next()) return 0;
    const QString t = r.value(0).toString().trimmed().toUpper();
    if (t == QLatin1String("BASE TABLE")) return 1;
    if (t == QLatin1String("VIEW")) return 2;
    return 9;
  } catch (const db::ConnectionLost&) {
    throw;  // not "no row": the server could not be asked
  } catch (const db::Error&) {
    return 99;
  }
}

bool ColumnExists(const QString& table, const QString& column) {
  db::Statement r(db::dialect::listColumns(table));
  const QString want = column.toUpper();
  while (r.next())
    if (r.value(0).toString().toUpper() == want) return true;
  return false;
}

void SaveTheme(int uid, const QString& section, const QString& item, const QString& value) {
  const Query where("UID = ? AND Frm = ? AND Itm = ?", {uid, section, item});
  if (RecExists("CThemes", "SNO", where)) {
    db::exec(Query("UPDATE CThemes SET Styl = ? WHERE UID = ? AND Frm = ? AND Itm = ?",
                   {value, uid, section, item}));
    return;
  }
  const qint64 sno = NewID("CThemes", "SNO");
  db::exec(Query("INSERT INTO CThemes (SNO, UID, Frm, Itm, Styl) VALUES (?, ?, ?, ?, ?)",
                 {sno, uid, section, item, value}));
}

QString TempFileName() {
  QTemporaryFile f(QDir::tempPath() + QStringLiteral("/perXXXXXX.tmp"));
  f.setAutoRemove(false);
  if (!f.open()) return QString();
  return f.fileName();
}

void RenameFiles(QString folder, const QString& find, const QString& replace) {
  if (!folder.endsWith('/')) folder += '/';
  const QString target = folder + replace + QStringLiteral(".jpg");
  if (QFile::exists(target)) QFile::remove(target);
  if (find.isEmpty()) return;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files)) {
    if (!name.contains(find)) continue;
    QString renamed = name;
    renamed.replace(find, replace);
    QFile::rename(folder + name, folder + renamed);
  }
}

void SetPrinterByName(const QString& name) {
  for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
    if (p.printerName() == name) {
      App().CurrentPrinterName = name;
      return;
    }
}
