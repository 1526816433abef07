#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "core/Backup.h"
#include "core/Connection.h"
#include "core/Passwords.h"
#include "core/StationSettings.h"
#include "core/TextUtils.h"
#include "platform/paths.h"

TEST(Passwords, HashIsSaltedAndVerifiesOnlyTheSameText) {
  const QString a = HashPassword("s3cret");
  const QString b = HashPassword("s3cret");
  EXPECT_TRUE(IsPasswordHash(a));
  EXPECT_NE(a, b);  // a salt of its own
  EXPECT_FALSE(a.contains("s3cret"));
  EXPECT_TRUE(VerifyPassword(a, "s3cret"));
  EXPECT_TRUE(VerifyPassword(b, "s3cret"));
  for (const char* wrong : {"s3cret ", "S3cret", "", "s3cre"}) EXPECT_FALSE(VerifyPassword(a, wrong)) << wrong;
  EXPECT_TRUE(VerifyPassword(HashPassword(""), ""));
}

TEST(Passwords, OlderPlainValuesCompareExactlyAndBrokenHashesNeverMatch) {
  EXPECT_FALSE(IsPasswordHash("abc"));
  EXPECT_TRUE(VerifyPassword("abc", "abc"));
  EXPECT_FALSE(VerifyPassword("abc", "abc "));
  EXPECT_FALSE(VerifyPassword("abc", "ABC"));
  for (const char* broken : {"pbkdf2-sha256$", "pbkdf2-sha256$x$AAAA$AAAA", "pbkdf2-sha256$10$$",
                             "pbkdf2-sha256$10$AAAA"})
    EXPECT_FALSE(VerifyPassword(broken, "")) << broken;
}

TEST(Connection, ServerNameChoosesTheEngine) {
  const struct { const char* name; bool embedded; } cases[] = {
      {"", true},          {"   ", true},          {"(local)", true},    {".", true},
      {"KV-PC", true},     {"kv-pc", true},        {" KV-PC ", true},    {"localhost", false},
      {"10.0.0.5", false}, {"db.shop.lan", false}, {"/run/pgsock", false}, {"KV-PC2", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(connection::IsEmbeddedServerName(c.name, "KV-PC"), c.embedded) << c.name;
}

TEST(Connection, ParamsForEachStation) {
  const db::ConnectParams embedded = connection::ParamsFor("KV-PC", "KVRTAdTx", false, "KV-PC");
  EXPECT_EQ(embedded.engine, db::Engine::SQLite);
  EXPECT_EQ(embedded.sqliteFile, paths::sysPath() + "KVRTAdTx.sqlite");

  const db::ConnectParams server = connection::ParamsFor(" shopdb ", "KVRTAdTx", true, "KV-PC");
  EXPECT_EQ(server.engine, db::Engine::PostgreSQL);
  EXPECT_EQ(server.host, "shopdb");
  EXPECT_EQ(server.database, "KVRTAdTx");
  EXPECT_TRUE(server.integrated);
  EXPECT_TRUE(server.user.isEmpty());

  // a Client station: the station's SQL login, defaults until it is set
  db::ConnectParams client = connection::ParamsFor("shopdb", "KVRTAdTx", false, "KV-PC");
  EXPECT_FALSE(client.integrated);
  EXPECT_EQ(client.user, "sa");
  EXPECT_EQ(client.password, "pindu");
  station::set(station::kSqlLoginName, "counter2");
  station::set(station::kSqlLoginPassword, "x'y z");
  client = connection::ParamsFor("shopdb", "KVRTAdTx", false, "KV-PC");
  EXPECT_EQ(client.user, "counter2");
  EXPECT_EQ(client.password, "x'y z");
}

TEST(Connection, StationRoleFollowsTheMountOfTheProgramFolder) {
  const QString mounts =
      "/dev/sda2 / ext4 rw 0 0\n"
      "server:/export/apps /opt/korvani nfs4 rw 0 0\n"
      "//nas/share /mnt/nas cifs rw 0 0\n"
      "me@host:/srv /home/me/remote fuse.sshfs rw 0 0\n"
      "/dev/sdb1 /mnt/nas/local ext4 rw 0 0\n"
      "nas:/x /mnt/with\\040blank nfs rw 0 0\n";
  const struct { const char* path; const char* type; bool network; } cases[] = {
      {"/usr/bin", "ext4", false},
      {"/opt/korvani/bin", "nfs4", true},
      {"/opt/korvani", "nfs4", true},
      {"/opt/korvani2", "ext4", false},
      {"/mnt/nas/bin", "cifs", true},
      {"/mnt/nas/local/bin", "ext4", false},
      {"/home/me/remote/k", "fuse.sshfs", true},
      {"/mnt/with blank/k", "nfs", true},
  };
  for (const auto& c : cases) {
    const QString type = connection::MountTypeFor(c.path, mounts);
    EXPECT_EQ(type, c.type) << c.path;
    EXPECT_EQ(connection::IsNetworkFileSystem(type), c.network) << c.path;
  }
  for (const char* local : {"ext4", "xfs", "btrfs", "tmpfs", "overlay", "fuse.portal"})
    EXPECT_FALSE(connection::IsNetworkFileSystem(local)) << local;
  // the tests run from a local disk
  EXPECT_TRUE(connection::IsServerStation(paths::sysPath()));
}

TEST(Backup, FileNameCarriesDayHourAndMinute) {
  const QDateTime at(QDate(2025, 3, 5), QTime(9, 7));
  EXPECT_EQ(BackupFileName("/srv/bk/", at), "/srv/bk/Korvani_Backup(05_Mar_2025)9_7.bak");
  EXPECT_EQ(BackupFileName("/srv/bk", QDateTime(QDate(2026, 12, 16), QTime(23, 59))),
            "/srv/bk/Korvani_Backup(16_Dec_2026)23_59.bak");
  EXPECT_EQ(BackupFileName("/b/", QDateTime(QDate(2026, 1, 1), QTime(0, 0))), "/b/Korvani_Backup(01_Jan_2026)0_0.bak");
}

TEST(Backup, NamesHoldNoCharacterAUsbStickRefuses) {
  const QDateTime at(QDate(2025, 3, 5), QTime(9, 7));
  const struct { const char* tag; const char* name; } cases[] = {
      {"SQLite", "/bk/KorvaniAdvTax_Backup_SQLite(05_Mar_2025)9_7.bak"},
      {"PG15", "/bk/KorvaniAdvTax_Backup_PG15(05_Mar_2025)9_7.bak"},
      {"SQL?", "/bk/KorvaniAdvTax_Backup_SQL_(05_Mar_2025)9_7.bak"},
      {"a*b:c<d>e|f\"g\\h/i", "/bk/KorvaniAdvTax_Backup_a_b_c_d_e_f_g_h_i(05_Mar_2025)9_7.bak"},
  };
  for (const auto& c : cases) EXPECT_EQ(DemandBackupFileName("/bk/", c.tag, at), c.name) << c.tag;
  for (const QString& name : {BackupFileName("/bk/", at), ClosingBackupFileName("/bk/", at.date())}) {
    const QString file = name.mid(4);
    for (QChar ch : QStringLiteral("?*:<>|\"\\/")) EXPECT_FALSE(file.contains(ch)) << name.toStdString();
  }
}

// Exports go where a desktop user looks for them: the documents folder of the
// user, never a folder inside the settings folder.
TEST(Paths, DocumentsFolderIsTheUsersOwn) {
  const QByteArray keep = qgetenv("KORVANI_DOCDIR"), home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
  QTemporaryDir fakeHome;
  qunsetenv("KORVANI_DOCDIR");
  qputenv("HOME", fakeHome.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (fakeHome.path() + "/.config").toUtf8());
  const QString docs = paths::documentsDir();
  qputenv("KORVANI_DOCDIR", keep);
  qputenv("HOME", home);
  if (config.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", config);
  EXPECT_EQ(docs, fakeHome.path() + "/Documents/");
  EXPECT_TRUE(QFileInfo(docs).isDir());
  EXPECT_FALSE(docs.startsWith(paths::sysPath()));
}

TEST(TextUtils, ReplaceTextScansOnAfterEachReplacement) {
  const struct { const char* src; const char* find; const char* rep; const char* out; } cases[] = {
      {"Baby's Milk's", "'", ",", "Baby,s Milk,s"},
      {"20% 30%", "%", "", "20 30"},
      {"aaaa", "aa", "a", "aa"},
      {"abc", "", "x", "abc"},
      {"abc", "b", "b", "abc"},
      {"", "a", "b", ""},
      {"Abc abc", "a", "x", "Abc xbc"},
      {"a-b", "-", "--", "a--b"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceText(c.src, c.find, c.rep), c.out) << c.src;
}
