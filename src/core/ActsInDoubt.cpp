/*
 * Follows up saves whose commit was sent but whose answer was lost with the connection. StampSave
 * marks a save and, when its outcome cannot be told, hands it to Keep, which lists it in the
 * station's file. Settle later has db::endSessions say which of the sending sessions are gone,
 * looks for their stamps or keys and forgets what it has settled; SettleBeforeSave and TellKept
 * turn the results into messages. g_store mirrors the file for all of them: loadOnce fills it, and
 * changes are written back whole by writeAll.
 */
#include "core/ActsInDoubt.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/MachineFiles.h"
#include "core/SchemaCatalog.h"
#include "platform/db/connections.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"

namespace indoubt {
namespace {

// What the run knows of the file: read once a login, then kept current.
struct Store {
  QString path;  // the file read (a run may change the station's folder)
  bool loaded = false;
  std::vector<Act> acts;
  bool unreadable = false;  // what it holds is not known: never written over
  bool toldUnreadable = false, toldUnwritable = false;
};
Store g_store;

bool sameKey(const Act& a, const QString& key) { return a.key == key; }

// The open database by its name (a server may be reached by more than one
// name), or its file.
QString openPlace() {
  const db::ConnectParams& p = db::Database::params();
  return p.engine == db::Engine::SQLite ? p.sqliteFile : p.database;
}

// Numbers go in as strings: fromLine and count read them with toString(), which gives an empty
// string for a JSON number.
QString toLine(const Act& a) {
  const QJsonObject o{{"what", a.what},
                      {"table", a.table},
                      {"number", a.numberColumn},
                      {"key", a.key},
                      {"pid", QString::number(a.session.pid)},
                      {"started", QString::number(a.session.started)},
                      {"place", a.place},
                      {"edited", QString::number(a.edited)},
                      {"stamped", a.stamped ? "1" : "0"}};
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A whole number of the file's (pid, start), never below 0.
std::optional<qint64> count(const QJsonObject& o, const char* name) {
  // A missing entry or one that is not a string becomes an empty text, fails the conversion and so
  // gives nullopt.
  bool ok = false;
  const qint64 n = o.value(name).toString().toLongLong(&ok);
  if (!ok || n < 0) return std::nullopt;
  return n;
}

bool sameName(const QString& a, const char* b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The stamped table of that name, if it is one.
const schema::StampedTable* stampedTable(const QString& name) {
  for (const schema::StampedTable& t : schema::kStampedTables)
    if (sameName(name, t.table)) return &t;
  return nullptr;
}

// Whether `column` is what the act's table is numbered by: a keyed header's
// identity column, a stamped table's catalogued number.
bool numberedBy(const schema::Table& table, bool stamped, const schema::Column& c) {
  // With stamped set, fromLine has found the table through stampedTable already, so the lookup by
  // name succeeds again.
  if (stamped) return sameName(c.name, stampedTable(table.name)->numberColumn);
  return c.kind == schema::Kind::Identity;
}

// An entry of the file as an act, or why it cannot be one. Its names reach
// a statement only as the schema spells them, and only a keyed document
// header, or a stamped table, with its number column.
std::optional<Act> fromLine(const QString& line, QString* why) {
  // Text that is not a JSON object gives an empty object; its table name is then empty and the
  // entry is refused below.
  const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
  Act a{o.value("what").toString(), o.value("table").toString(), o.value("number").toString(),
        o.value("key").toString(),  {},                           o.value("place").toString(),
        o.value("edited").toString().toLongLong(), o.value("stamped").toString() == "1"};
  const schema::Table* table = nullptr;
  if (a.stamped) {
    if (const schema::StampedTable* t = stampedTable(a.table)) table = schema::FindTable(t->table);
  } else {
    const auto keyed = std::find_if(std::begin(schema::kKeyedHeaderTables), std::end(schema::kKeyedHeaderTables),
                                    [&a](const char* t) { return sameName(a.table, t); });
    if (keyed != std::end(schema::kKeyedHeaderTables)) table = schema::FindTable(*keyed);
  }
  if (!table) {
    *why = QString("table \"%1\" is none of the documents").arg(a.table);
    return std::nullopt;
  }
  const auto number = std::find_if(table->columns.begin(), table->columns.end(), [&a, table](const schema::Column& c) {
    return numberedBy(*table, a.stamped, c) && c.name.compare(a.numberColumn, Qt::CaseInsensitive) == 0;
  });
  if (number == table->columns.end()) {
    *why = QString("column \"%1\" is not the number of %2").arg(a.numberColumn, table->name);
    return std::nullopt;
  }
  // Lower-case words with single blanks, since the text goes into messages: "purchase order"
  // passes, "Purchase 7" does not.
  static const QRegularExpression words(QStringLiteral("^[a-z]+( [a-z]+)*$"));
  const std::optional<qint64> pid = count(o, "pid"), started = count(o, "started");
  if (a.key.isEmpty() || a.place.isEmpty() || !pid || !started || a.edited < 0 || a.what.size() > 40 ||
      !words.match(a.what).hasMatch()) {
    *why = QStringLiteral("its key, session, place or name is not one of a save");
    return std::nullopt;
  }
  a.table = table->name;
  a.numberColumn = number->name;
  a.session = {*pid, *started};
  return a;
}

void tellOnce(bool* told, const QString& text) {
  // The flag is set before the box opens, so a second call made while it is open stays silent.
  if (std::exchange(*told, true)) return;
  ui::MsgBox(text, ui::OkOnly | ui::Exclamation, "Saves in Doubt");
}

void loadOnce() {
  if (!g_store.loaded || g_store.path != paths::sysFile(kKeptFile)) Load();
}

// Rewrites the whole list. A failure to write is told and not thrown, so the caller goes on and
// the acts stay in memory until the next Load.
void writeAll() {
  if (g_store.unreadable)
    return tellOnce(&g_store.toldUnwritable,
                    UnwritableText("The file could not be read, and what it holds is not written over."));
  QStringList lines;
  for (const Act& a : g_store.acts) lines << toLine(a);
  try {
    machinefiles::write(kKeptFile, lines, true);
  } catch (const std::runtime_error& e) {
    tellOnce(&g_store.toldUnwritable, UnwritableText(QString::fromStdString(e.what())));
  }
}

}  // namespace

void Load() {
  g_store = Store();
  // Set before the read, so that an unreadable file is not tried again at every call of loadOnce.
  g_store.loaded = true;
  g_store.path = paths::sysFile(kKeptFile);
  QStringList lines;
  try {
    lines = machinefiles::readThere(kKeptFile);
  } catch (const std::runtime_error& e) {
    g_store.unreadable = true;
    tellOnce(&g_store.toldUnreadable, UnreadableText(QString::fromStdString(e.what())));
    return;
  }
  bool dropped = false;
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty()) continue;
    QString why;
    if (const std::optional<Act> a = fromLine(line, &why)) {
      // Of two lines with the same key the later one stands.
      std::erase_if(g_store.acts, [&a](const Act& b) { return sameKey(b, a->key); });
      g_store.acts.push_back(*a);
    } else {
      qWarning("%s: an entry is dropped: %s", kKeptFile, qPrintable(why));
      dropped = true;
    }
  }
  // (the file keeps no entry that is never used)
  if (dropped) writeAll();
}

void Keep(const Act& act) {
  loadOnce();
  std::erase_if(g_store.acts, [&act](const Act& a) { return sameKey(a, act.key); });
  g_store.acts.push_back(act);
  // The place is that of the open database, whatever the caller passed; StampSave leaves it empty.
  g_store.acts.back().place = openPlace();
  writeAll();
}

// Gives a copy, so SettleBeforeSave can walk it while Settle removes acts from the store.
std::vector<Act> Kept(const QString& table) {
  loadOnce();
  std::vector<Act> acts = g_store.acts;
  // Acts of another database stay in the file but are not asked here, where their absence would
  // read as not saved.
  std::erase_if(acts, [place = openPlace()](const Act& a) { return a.place != place; });
  if (!table.isEmpty())
    std::erase_if(acts, [&table](const Act& a) { return a.table.compare(table, Qt::CaseInsensitive) != 0; });
  return acts;
}

void Forget(const QString& key) { Forget(QStringList{key}); }

void Forget(const QStringList& keys) {
  loadOnce();
  const QSet<QString> gone(keys.begin(), keys.end());
  if (std::erase_if(g_store.acts, [&gone](const Act& a) { return gone.contains(a.key); }) > 0) writeAll();
}

// Names cannot be bound as parameters and are put into the text, so an act must carry them as the
// schema spells them; fromLine and StampSave see to that.
db::Query Asked(const Act& act) {
  // The row of an edit exists whether or not the edit landed, so its number proves nothing; the
  // stamp must be on it as well.
  if (act.edited)
    return db::Query::trusted(QString("SELECT %1 FROM %2 WHERE %1 = ? AND %3 = ?")
                                  .arg(act.numberColumn, act.table, schema::kSaveStamp),
                              {act.edited, act.key});
  // (a stamp is on every row the save wrote: one of them answers)
  if (act.stamped)
    return db::Query::trusted(
        QString("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1").arg(act.numberColumn, act.table, schema::kSaveStamp),
        {act.key});
  return db::Query::trusted(QString("SELECT %1 FROM %2 WHERE %3").arg(act.numberColumn, act.table, schema::kByKey),
                            {act.key});
}

QString NewStamp() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Makes the key at the first call and returns the same one afterwards, so a repeated save of an
// entry can be recognised. The caller has to empty held when a new entry begins.
QString EntryKey(QString& held) {
  if (held.isEmpty()) held = NewStamp();
  return held;
}

// Does not write the stamp: the caller puts the returned value on its rows. The transaction gets a
// query that finds the save, what to do if it is found, and what to do if it stays in doubt.
QString StampSave(db::Transaction& tx, const QString& what, const QString& table, qint64 number, bool edit,
                  const QString& key, bool* toldAtCommit) {
  const schema::StampedTable* t = stampedTable(table);
  if (!t) throw std::logic_error("a save stamps only a table of schema::kStampedTables");
  // (an edit's stamp is its own, so that it is never taken for the rows
  // of the earlier save it replaces)
  const QString stamp = edit || key.isEmpty() ? NewStamp() : key;
  // Session and place are still empty: the session comes with the in-doubt handler, the place from
  // Keep. edited stays 0 for a new save, which makes Asked go by the stamp alone.
  const Act act{what, t->table, t->numberColumn, stamp, {}, QString(), edit ? number : 0, true};
  tx.recognisedBy(
      Asked(act),
      [what, number, toldAtCommit] {
        ui::MsgBox(SavedText(what, number, true), ui::OkOnly | ui::Information, "Saved");
        if (toldAtCommit) *toldAtCommit = true;
      },
      [act](const db::Session& sent) {
        Act kept = act;
        kept.session = sent;
        Keep(kept);
      });
  return stamp;
}

// Clears up the kept acts of the table before a new save. Throwing stops that save; returning lets
// it go on.
void SettleBeforeSave(const QString& table, const QString& ownKey, qint64 editing) {
  for (const Act& act : Kept(table)) {
    const Settled s = Settle(act);
    // An edit is this save's own if it has the number being edited, a new entry if it has the same
    // key; editing 0 and an empty key match nothing.
    const bool own = act.edited ? editing != 0 && act.edited == editing : !ownKey.isEmpty() && act.key == ownKey;
    // Still kept, to be asked again another time; it does not hold up this save.
    if (s.outcome == Outcome::InDoubt) continue;
    if (own) {
      // this very save: stored already, its own save finds it and says so
      // (SavedBefore); not stored, it is stored now; an edit is saved over
      if (s.outcome == Outcome::Landed && act.edited)
        ui::MsgBox(EditSavedText(act.what, s.number), ui::OkOnly | ui::Information, "Saved");
      continue;
    }
    // An earlier new entry did land, and the window may still show it, so the save stops for the
    // user to decide. Settle has forgotten the act by now, so saving again gets past this point.
    if (s.outcome == Outcome::Landed && !act.edited) throw db::Error(LandedBeforeText(act.what, s.number));
    // What is left, a save that did not land or an edit of another document that did, is just
    // told.
    Tell(s);
  }
}

// Asks whether this entry's key is stored already; a number returned means the caller must not
// store it again.
std::optional<qint64> SavedBefore(db::Transaction& tx, const QString& what, const QString& table,
                                  const QString& key) {
  const schema::StampedTable* t = stampedTable(table);
  if (!t) throw std::logic_error("a save is found by its stamp only in a table of schema::kStampedTables");
  if (key.isEmpty()) return std::nullopt;
  const std::optional<qint64> stored =
      StoredNumber(Act{what, t->table, t->numberColumn, key, {}, QString(), 0, true});
  if (!stored) return std::nullopt;
  // Left until after the commit, so a transaction that fails leaves the act kept and tells
  // nothing.
  tx.afterCommit([what, key, n = *stored] {
    Forget(key);
    ui::MsgBox(SavedText(what, n, false), ui::OkOnly | ui::Information, "Saved");
  });
  return stored;
}

QString LandedBeforeText(const QString& what, qint64 number) {
  return QString("Before the connection to the Data Server was lost, the %1 was saved as No. %2. What is typed now "
                 "is not saved yet: if it is that %1 again, clear it; if it is another, save it again.")
      .arg(what)
      .arg(number);
}

std::optional<qint64> StoredNumber(const Act& act) { return StoredNumbers({act})[0]; }

// The answer runs parallel to acts, with nullopt where nothing is stored. Acts with the same table
// and columns are asked together, which spares a round trip for each.
std::vector<std::optional<qint64>> StoredNumbers(const std::vector<Act>& acts) {
  std::vector<std::optional<qint64>> numbers(acts.size());
  // The acts asked by the same column of the same table, asked together.
  struct Asking {
    QString table, numberColumn, keyColumn;
    std::vector<size_t> acts;
  };
  std::vector<Asking> groups;
  for (size_t i = 0; i < acts.size(); ++i) {
    const Act& a = acts[i];
    // (see Asked: an edit and a save without a document key by their stamp)
    const QString keyColumn = a.edited || a.stamped ? QString(schema::kSaveStamp) : QStringLiteral("RNDT");
    auto g = std::find_if(groups.begin(), groups.end(), [&](const Asking& g) {
      return g.table == a.table && g.numberColumn == a.numberColumn && g.keyColumn == keyColumn;
    });
    // insert may move the groups in memory, so g is taken again from its result.
    if (g == groups.end()) g = groups.insert(groups.end(), {a.table, a.numberColumn, keyColumn, {}});
    g->acts.push_back(i);
  }
  for (const Asking& g : groups) {
    QVariantList keys;
    for (size_t i : g.acts) keys << acts[i].key;
    // the numbers each key is stored under (a stamp is on every row its save wrote)
    QHash<QString, QList<qint64>> stored;
    db::readInRows(
        [&g](qsizetype n) {
          // An empty key is kept from matching rows whose key column is empty.
          return QString("SELECT DISTINCT %1, %2 FROM %3 WHERE %1 IN (%4) AND %1 <> ''")
              .arg(g.keyColumn, g.numberColumn, g.table, db::placeholders(n));
        },
        keys, 1, [&stored](const QSqlQuery& r) { stored[r.value(0).toString().toLower()] << r.value(1).toLongLong(); });
    // Both sides are put in lower case, so a key the database returns in another case is still
    // matched.
    for (size_t i : g.acts) {
      const Act& a = acts[i];
      // For an edit of No. 12 a stamp found on 12 counts, one on any other number does not.
      for (qint64 n : stored.value(a.key.toLower()))
        if (!a.edited || n == a.edited) numbers[i] = n;
    }
  }
  return numbers;
}

Settled Settle(const Act& act) { return Settle(std::vector<Act>{act})[0]; }

// Results come in the order of acts. The caller must tell them, because settled acts are forgotten
// here; a db::Error thrown by the lookup leaves them all kept.
std::vector<Settled> Settle(const std::vector<Act>& acts) {
  std::vector<Settled> settled;
  for (const Act& a : acts) settled.push_back({a, Outcome::InDoubt, 0});
  std::vector<db::Session> sessions;
  for (const Act& a : acts) sessions.push_back(a.session);
  // Must precede the lookup: a session still alive could commit after it, and a stamp not found
  // would then prove nothing.
  const std::vector<bool> gone = db::endSessions(sessions);
  std::vector<Act> asked;
  std::vector<size_t> at;
  for (size_t i = 0; i < acts.size(); ++i)
    if (gone[i]) {
      asked.push_back(acts[i]);
      // Maps an answer back to its act: with the sessions of acts 0 and 2 gone, at is {0, 2} and
      // stored[1] belongs to settled[2].
      at.push_back(i);
    }
  const std::vector<std::optional<qint64>> stored = StoredNumbers(asked);
  QStringList settledKeys;
  for (size_t k = 0; k < at.size(); ++k) {
    Settled& s = settled[at[k]];
    s.outcome = stored[k] ? Outcome::Landed : Outcome::NotLanded;
    s.number = stored[k].value_or(0);
    settledKeys << s.act.key;
  }
  Forget(settledKeys);
  return settled;
}

QString SavedText(const QString& what, qint64 number, bool atCommit) {
  const QString saved = QString("the %1 was saved as No. %2").arg(what).arg(number);
  return atCommit ? "The connection to the Data Server was lost while the save was being completed. The server "
                    "holds it: " + saved + "."
                  : "Before the connection to the Data Server was lost, " + saved + ". It is not saved a second time.";
}

QString EditSavedText(const QString& what, qint64 number) {
  return QString("Before the connection to the Data Server was lost, the %1 No. %2 was saved. What its window "
                 "shows now is saved over it; nothing is stored twice.")
      .arg(what)
      .arg(number);
}

QString NotSavedText(const QString& what, bool restorable) {
  return QString("The save of a %1 that was in doubt when the connection to the Data Server was lost did not "
                 "land: nothing of it was stored. %2")
      .arg(what, restorable ? "Its lines are kept: bring them back with \"Restore Unsaved\" in its window and save "
                              "it again."
                            : "If its window still shows it, save it again; else type it again.");
}

QString UnreadableText(const QString& reason) {
  return QString("The station's list of saves in doubt (%1) cannot be read: %2 A save that was in doubt when the "
                 "connection to the Data Server was lost is not told until it can be read; let this user read "
                 "the file, or ask whoever looks after this computer, then log in again.")
      .arg(kKeptFile, reason.endsWith('.') ? reason : reason + '.');
}

QString UnwritableText(const QString& reason) {
  return QString("A save in doubt cannot be written to the station's list of saves in doubt (%1): %2 It is kept "
                 "only while the program runs: if the program is closed before the Data Server answers, you are "
                 "not told whether it was saved. Keep the program open until you are told, and let this user "
                 "write to the file and its folder.")
      .arg(kKeptFile, reason.endsWith('.') ? reason : reason + '.');
}

void Tell(const Settled& s) {
  switch (s.outcome) {
    case Outcome::Landed:
      ui::MsgBox(SavedText(s.act.what, s.number, false), ui::OkOnly | ui::Information, "Saved");
      break;
    case Outcome::NotLanded:
      // Saves that are not stamped are the keyed documents, whose lines the message offers to
      // restore.
      ui::MsgBox(NotSavedText(s.act.what, !s.act.stamped), ui::OkOnly | ui::Exclamation, "Not Saved");
      break;
    case Outcome::InDoubt: break;
  }
}

namespace {
// "purchase No. 7, 9-12": numbers in order, a run of them as its ends.
QString numbered(const QString& what, std::vector<qint64> numbers) {
  std::sort(numbers.begin(), numbers.end());
  QStringList runs;
  // Equal neighbours join a run as well as successive ones: 7, 7, 8 gives "7-8", and 7, 7 gives
  // "7".
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] <= numbers[j] + 1) ++j;
    runs << (numbers[j] == numbers[i] ? QString::number(numbers[i])
                                      : QString("%1-%2").arg(numbers[i]).arg(numbers[j]));
    i = j + 1;
  }
  return QString("%1 No. %2").arg(what, runs.join(", "));
}
}  // namespace

// Counts and groups by kind, skipping what is still in doubt. Purchases 7 and 9 landed and one
// receipt not give "Saved: 2 (purchase No. 7, 9)" and "Not saved: 1 (receipt: 1)". The wording is
// plural, so TellKept sends a single result to Tell.
QString SettledText(const std::vector<Settled>& settled) {
  // each kind in the order it first comes
  QStringList kinds;
  QHash<QString, std::vector<qint64>> saved;
  QHash<QString, int> notSaved;
  int savedCount = 0, notSavedCount = 0;
  bool restorable = false, typedAgain = false;
  for (const Settled& s : settled) {
    if (s.outcome == Outcome::InDoubt) continue;
    if (!kinds.contains(s.act.what)) kinds << s.act.what;
    if (s.outcome == Outcome::Landed) {
      saved[s.act.what].push_back(s.number);
      ++savedCount;
    } else {
      ++notSaved[s.act.what];
      ++notSavedCount;
      (s.act.stamped ? typedAgain : restorable) = true;
    }
  }
  QString text = QString("The Data Server now says what became of %1 saves that were in doubt when the connection "
                         "to it was lost.")
                     .arg(savedCount + notSavedCount);
  if (savedCount > 0) {
    QStringList each;
    for (const QString& k : kinds)
      if (saved.contains(k)) each << numbered(k, saved.value(k));
    text += QString("\n\nSaved: %1 (%2). They are not saved a second time.").arg(savedCount).arg(each.join("; "));
  }
  if (notSavedCount > 0) {
    QStringList each;
    for (const QString& k : kinds)
      if (notSaved.contains(k)) each << QString("%1: %2").arg(k).arg(notSaved.value(k));
    text += QString("\n\nNot saved: %1 (%2). Nothing of them was stored.").arg(notSavedCount).arg(each.join("; "));
    if (restorable)
      text += " The lines of a document are kept: bring them back with \"Restore Unsaved\" in its window and save "
              "it again.";
    if (typedAgain)
      text += restorable ? " The others: if their windows still show them, save them again; else type them again."
                         : " If their windows still show them, save them again; else type them again.";
  }
  return text;
}

// Reads the file afresh, settles the acts of the open database in one go and shows one box for the
// lot. If the database fails to answer it stays quiet, and the acts remain kept.
void TellKept() {
  Load();
  const std::vector<Act> kept = Kept();
  if (kept.empty()) return;
  std::vector<Settled> settled;
  try {
    settled = Settle(kept);
  } catch (const db::Error&) {
    return;  // kept for the next login or save
  }
  std::erase_if(settled, [](const Settled& s) { return s.outcome == Outcome::InDoubt; });
  if (settled.size() == 1) return Tell(settled[0]);
  if (settled.empty()) return;
  const bool allSaved = std::all_of(settled.begin(), settled.end(),
                                    [](const Settled& s) { return s.outcome == Outcome::Landed; });
  ui::MsgBox(SettledText(settled), ui::OkOnly | (allSaved ? ui::Information : ui::Exclamation), "Saves in Doubt");
}

}  // namespace indoubt
