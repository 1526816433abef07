// The station's file of saves in doubt is input like any other: an entry
// that names no document's number is dropped with a line in the log and
// stops nothing; a file that cannot be read or written is told to the
// clerk once; the file is read at login and kept current in memory.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/ActsInDoubt.h"
#include "core/DataHelpers.h"
#include "core/MachineFiles.h"
#include "core/SchemaCatalog.h"
#include "documents/Posting.h"
#include "masters/Transfers.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/TestDb.h"

namespace {

// What the program wrote into its log meanwhile.
class LogLines {
 public:
  LogLines() {
    lines_().clear();
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { lines_() << m; });
  }
  ~LogLines() { qInstallMessageHandler(previous_); }
  static QStringList& lines_() {
    static QStringList l;
    return l;
  }
  QStringList lines() const { return lines_(); }

 private:
  QtMessageHandler previous_ = nullptr;
};

// An entry of the file as the program writes it, for the open database.
QString entry(const QString& table, const QString& number, const QString& key, const QString& what = "purchase") {
  const db::ConnectParams& p = db::Database::params();
  const QJsonObject o{{"what", what},
                      {"table", table},
                      {"number", number},
                      {"key", key},
                      {"pid", "0"},
                      {"started", "0"},
                      {"place", p.engine == db::Engine::SQLite ? p.sqliteFile : p.database}};
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QStringList fileLines() { return machinefiles::read(indoubt::kKeptFile); }
void writeFile(const QStringList& lines) { machinefiles::write(indoubt::kKeptFile, lines, true); }

class KeptActs : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    build::User(1);
    build::Supplier(1).add();
    build::Item("A1").opening(20).add();
    build::Batch("A1", "B1").opening(20).add();
  }
  void TearDown() override {
    QDir(paths::sysFile(indoubt::kKeptFile)).removeRecursively();
    QFile::remove(paths::sysFile(indoubt::kKeptFile));
    DbTest::TearDown();
  }
  // The clerk's F5 of a new purchase with its key.
  static documents::Posted savePurchase(const QString& key) {
    build::Document d(documents::Kind::Purchase);
    d.line("A1", "B1", 1);
    d.doc().rndt = key;
    return d.post();
  }
};

struct Hostile {
  const char* what;
  const char* table;
  const char* number;
};
const Hostile kHostile[] = {
    {"a column that does not exist", "PurchM", "NoSuchColumn"},
    {"a column that is not the document's number", "PurchM", "SID"},
    {"a table outside the documents", "Stock", "Qty"},
};

}  // namespace

TEST_F(KeptActs, AnEntryNamingNoDocumentsNumberIsDroppedWithALogLineAndStopsNothing) {
  for (const Hostile& c : kHostile) {
    SCOPED_TRACE(c.what);
    const QString hostile = entry(c.table, c.number, "HOSTILE");
    // at login: the entry kept beside it is still told
    writeFile({hostile, entry("PurchM", "CRD", "NEVER-STORED")});
    {
      ui::Script s;
      LogLines log;
      indoubt::TellKept();
      EXPECT_EQ(s.texts(), QStringList{indoubt::NotSavedText("purchase")});
      ASSERT_EQ(log.lines().size(), 1);
      EXPECT_TRUE(log.lines()[0].contains("dropped")) << log.lines()[0].toStdString();
      EXPECT_EQ(fileLines(), QStringList());
    }
    // at the F5 of its kind: the save lands
    writeFile({hostile});
    indoubt::Load();
    ui::Script s;
    const qint64 before = RecCount("PurchM");
    EXPECT_NO_THROW(savePurchase(QString("KEY-%1").arg(c.number)));
    EXPECT_EQ(RecCount("PurchM"), before + 1);
    EXPECT_EQ(s.texts(), QStringList());
    EXPECT_TRUE(indoubt::Kept().empty());
  }
}

TEST_F(KeptActs, AFileThatCannotBeReadOrWrittenIsToldOnce) {
  const QString path = paths::sysFile(indoubt::kKeptFile);
  const QString unreadable = indoubt::UnreadableText("It is a folder.");
  const QString unwritable = indoubt::UnwritableText("").section(':', 0, 0);
  // read at login: a folder where the file belongs
  ASSERT_TRUE(QDir().mkpath(path));
  {
    ui::Script s;
    indoubt::TellKept();
    for (int f5 = 0; f5 < 2; ++f5) EXPECT_TRUE(indoubt::Kept("PurchM").empty());
    EXPECT_EQ(s.texts(), QStringList{unreadable});
  }
  // written as a save falls in doubt: kept for the run, and told what that
  // means (the folder came after the login had read no file)
  ASSERT_TRUE(QDir(path).removeRecursively());
  indoubt::Load();
  ASSERT_TRUE(QDir().mkpath(path));
  ui::Script s;
  for (const char* key : {"CUT-1", "CUT-2"}) indoubt::Keep({"purchase", "PurchM", "CRD", key, {}, QString()});
  ASSERT_EQ(s.texts().size(), 1);
  EXPECT_TRUE(s.texts()[0].startsWith(unwritable)) << s.texts()[0].toStdString();
  EXPECT_EQ(indoubt::Kept("PurchM").size(), 2u);
}

TEST_F(KeptActs, TheFileIsReadOnceALoginAndKeptCurrentAsActsAreSettled) {
  indoubt::TellKept();  // the login: no file
  const qint64 stored = savePurchase("LANDED").number;
  // another program of the station keeps an act meanwhile: this one hears
  // of it at its next login, not at each F5
  writeFile({entry("PurchM", "CRD", "LANDED")});
  ui::Script s;
  const qint64 before = RecCount("PurchM");
  savePurchase("NEXT");
  EXPECT_EQ(RecCount("PurchM"), before + 1);
  EXPECT_EQ(s.texts(), QStringList());
  indoubt::TellKept();
  EXPECT_EQ(s.texts(), QStringList{indoubt::SavedText("purchase", stored, false)});
  EXPECT_EQ(fileLines(), QStringList());
  // an act kept now is in the file at once, and gone from it once settled
  indoubt::Keep({"purchase", "PurchM", "CRD", "CUT", {}, QString()});
  EXPECT_EQ(fileLines().size(), 1);
  indoubt::Load();  // a restart
  ASSERT_EQ(indoubt::Kept().size(), 1u);
  EXPECT_EQ(indoubt::Settle(indoubt::Kept()[0]).outcome, indoubt::Outcome::NotLanded);
  EXPECT_TRUE(indoubt::Kept().empty());
  EXPECT_EQ(fileLines(), QStringList());
}

namespace {

// An entry for a save without a document key, found by its stamp.
QString stampedEntry(const QString& table, const QString& number, const QString& stamp, const QString& what) {
  QJsonObject o = QJsonDocument::fromJson(entry(table, number, stamp, what).toUtf8()).object();
  o.insert("stamped", "1");
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

}  // namespace

TEST_F(KeptActs, ASaveWithoutAKeyIsFoundByTheStampOnItsRowsAndStopsTheNextSaveOnlyWhenItLanded) {
  const transfers::Header h{"General", "Issue", QDate(2026, 12, 16)};
  const gridwork::Owner me{1, "PC1"};
  const qint64 first = transfers::SaveTransfer(transfers::Direction::Out, h, {{"A1", "Amoxil", "B1", 5, 0}},
                                               std::nullopt, me);
  const QString stamp = GetValue("TransOut", schema::kSaveStamp, {"RefNo = ?", {first}}).toString();
  ASSERT_FALSE(stamp.isEmpty());
  EXPECT_EQ(RecCount("TransOut", {"SaveStamp = ?", {stamp}}), 1);

  // Entries that name what no stamped save writes are dropped; the one of a
  // stamped table and its number is kept.
  writeFile({stampedEntry("Stock", "Qty", "S-1", "transfer out"), stampedEntry("CustAcc", "Balance", "S-2", "voucher"),
             stampedEntry("TransOut", "RefNo", stamp, "transfer out")});
  {
    LogLines log;
    indoubt::Load();
    EXPECT_EQ(log.lines().size(), 2);
  }
  ASSERT_EQ(indoubt::Kept("TransOut").size(), 1u);

  // Landed: the next transfer out stops, saying which number holds it.
  {
    ui::Script s;
    const qint64 before = RecCount("TransOut");
    try {
      indoubt::SettleBeforeSave("TransOut");
      ADD_FAILURE() << "a landed save kept in doubt did not stop the next one";
    } catch (const db::Error& e) {
      EXPECT_EQ(e.message(), indoubt::LandedBeforeText("transfer out", first));
    }
    EXPECT_EQ(RecCount("TransOut"), before);
    EXPECT_TRUE(indoubt::Kept().empty());
  }
  // Not landed: told (no "Restore Unsaved" for a save whose window keeps
  // no lines of it), and the next save goes on.
  writeFile({stampedEntry("TransOut", "RefNo", "NEVER-STORED", "transfer out")});
  indoubt::Load();
  ui::Script s;
  indoubt::SettleBeforeSave("TransOut");
  EXPECT_EQ(s.texts(), QStringList{indoubt::NotSavedText("transfer out", false)});
  EXPECT_FALSE(s.texts()[0].contains("Restore Unsaved"));
  EXPECT_TRUE(indoubt::Kept().empty());
}
