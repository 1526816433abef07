#include "core/ActsInDoubt.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <stdexcept>

#include "core/MachineFiles.h"
#include "core/SchemaCatalog.h"
#include "platform/ui/ui.h"

namespace indoubt {
namespace {

const char* const kFile = "VSS/InDoubt.mmc";

// Kept here as well, for the run, should the folder refuse the file.
std::vector<Act> g_unwritten;

bool sameKey(const Act& a, const QString& key) { return a.key == key; }

// The open database by its name (a server may be reached by more than one
// name), or its file.
QString openPlace() {
  const db::ConnectParams& p = db::Database::params();
  return p.engine == db::Engine::SQLite ? p.sqliteFile : p.database;
}

// A table or column name read back from the file; the file is the
// station's own, but its names still reach a statement only when they
// are plain names.
bool plainName(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
  return plain.match(name).hasMatch();
}

QString toLine(const Act& a) {
  const QJsonObject o{{"what", a.what},
                      {"table", a.table},
                      {"number", a.numberColumn},
                      {"key", a.key},
                      {"pid", QString::number(a.session.pid)},
                      {"started", QString::number(a.session.started)},
                      {"place", a.place},
                      {"edited", QString::number(a.edited)}};
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::vector<Act> readAll() {
  std::vector<Act> acts;
  for (const QString& line : machinefiles::read(kFile)) {
    const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
    Act a{o.value("what").toString(), o.value("table").toString(), o.value("number").toString(),
          o.value("key").toString(),
          {o.value("pid").toString().toLongLong(), o.value("started").toString().toLongLong()},
          o.value("place").toString(), o.value("edited").toString().toLongLong()};
    if (!a.key.isEmpty() && plainName(a.table) && plainName(a.numberColumn)) acts.push_back(a);
  }
  for (const Act& a : g_unwritten)
    if (std::none_of(acts.begin(), acts.end(), [&a](const Act& b) { return sameKey(b, a.key); })) acts.push_back(a);
  return acts;
}

void writeAll(const std::vector<Act>& acts) {
  QStringList lines;
  for (const Act& a : acts) lines << toLine(a);
  try {
    machinefiles::write(kFile, lines, true);
    g_unwritten.clear();
  } catch (const std::runtime_error&) {
    g_unwritten = acts;
  }
}

}  // namespace

void Keep(const Act& act) {
  std::vector<Act> acts = readAll();
  std::erase_if(acts, [&act](const Act& a) { return sameKey(a, act.key); });
  acts.push_back(act);
  acts.back().place = openPlace();
  writeAll(acts);
}

std::vector<Act> Kept(const QString& table) {
  std::vector<Act> acts = readAll();
  std::erase_if(acts, [place = openPlace()](const Act& a) { return a.place != place; });
  if (!table.isEmpty())
    std::erase_if(acts, [&table](const Act& a) { return a.table.compare(table, Qt::CaseInsensitive) != 0; });
  return acts;
}

void Forget(const QString& key) {
  std::vector<Act> acts = readAll();
  const size_t before = acts.size();
  std::erase_if(acts, [&key](const Act& a) { return sameKey(a, key); });
  if (acts.size() != before) writeAll(acts);
}

db::Query Asked(const Act& act) {
  const QString where = act.edited ? QString("%1 = ? AND %2 = ?").arg(act.numberColumn, schema::kSaveStamp)
                                   : QString(schema::kByKey);
  return db::Query::trusted(QString("SELECT %1 FROM %2 WHERE %3").arg(act.numberColumn, act.table, where),
                            act.edited ? QVariantList{act.edited, act.key} : QVariantList{act.key});
}

std::optional<qint64> StoredNumber(const Act& act) {
  QSqlQuery r = db::exec(Asked(act));
  if (!r.next()) return std::nullopt;
  return r.value(0).toLongLong();
}

Settled Settle(const Act& act) {
  Settled s{act, Outcome::InDoubt, 0};
  if (!db::endSession(act.session)) return s;
  if (const std::optional<qint64> stored = StoredNumber(act)) {
    s.outcome = Outcome::Landed;
    s.number = *stored;
  } else {
    s.outcome = Outcome::NotLanded;
  }
  Forget(act.key);
  return s;
}

QString SavedText(const QString& what, qint64 number, bool atCommit) {
  const QString saved = QString("the %1 was saved as No. %2").arg(what).arg(number);
  return atCommit ? "The connection to the Data Server was lost while the save was being completed. The server "
                    "holds it: " + saved + "."
                  : "Before the connection to the Data Server was lost, " + saved + ". It is not saved a second time.";
}

QString NotSavedText(const QString& what) {
  return QString("The save of a %1 that was in doubt when the connection to the Data Server was lost did not "
                 "land: nothing of it was stored. Its lines are kept: bring them back with \"Restore Unsaved\" "
                 "in its window and save it again.")
      .arg(what);
}

void Tell(const Settled& s) {
  switch (s.outcome) {
    case Outcome::Landed:
      ui::MsgBox(SavedText(s.act.what, s.number, false), ui::OkOnly | ui::Information, "Saved");
      break;
    case Outcome::NotLanded: ui::MsgBox(NotSavedText(s.act.what), ui::OkOnly | ui::Exclamation, "Not Saved"); break;
    case Outcome::InDoubt: break;
  }
}

void TellKept() {
  for (const Act& a : Kept()) {
    try {
      Tell(Settle(a));
    } catch (const db::Error&) {
      return;  // kept for the next login or save
    }
  }
}

}  // namespace indoubt
