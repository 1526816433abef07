/*
 * Checks the parts a station relies on before and around login: password hashes, the reading of
 * the server name into connection parameters, the wording of connection errors, backup file names,
 * the documents folder and plain text replacement. Most tests run a table of inputs and expected
 * results through one function. The connection tests build on each other: a name is judged
 * embedded or not, split into host and port, and turned into parameters that the error texts then
 * quote. Station settings and environment variables are process-wide, so tests that change them
 * affect what later calls see.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "core/Backup.h"
#include "core/Connection.h"
#include "core/Passwords.h"
#include "core/StationSettings.h"
#include "core/TextUtils.h"
#include "platform/paths.h"

// Two hashes of one text differ because of their salts, so hashes can't be compared with each
// other; a password is checked by deriving the key again with the salt held in the stored text.
// The empty password is hashed like any other.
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
  // Each value has the prefix of a hash but lacks a usable part. They are tried with the empty
  // password because the third row has an empty salt and an empty key, and a comparison of no
  // bytes at all would otherwise succeed.
  for (const char* broken : {"pbkdf2-sha256$", "pbkdf2-sha256$x$AAAA$AAAA", "pbkdf2-sha256$10$$",
                             "pbkdf2-sha256$10$AAAA"})
    EXPECT_FALSE(VerifyPassword(broken, "")) << broken;
}

// Hashes stored by any PBKDF2-HMAC-SHA256 (an older version of ours, which
// used the library's own) verify: the published vectors, and the library's
// result over passwords at and past the block length, text beyond ASCII,
// and keys that end inside a block.
TEST(Passwords, StoredHashesOfTheStandardAlgorithmVerify) {
  // Puts together the stored form: the algorithm's name, the iteration count, the salt and the
  // key, parted by dollar signs, with salt and key in base64.
  auto stored = [](int iterations, const QByteArray& salt, const QByteArray& key) {
    return QString("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
  };
  const QString published[][2] = {
      {"pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLxJypzM8Xm2RZkWZLOdd+8xfHG4RbHjC9UJESBB06GXgw==",
       "passwd"},
      {"pbkdf2-sha256$80000$TmFDbA==$TdzY9guYviGDDO5e8icB+WQaRBjQTAQUrv8Ih2s0q1ah1CWhIlgzVJrbhBtRybMXaicr3ruh0HhHj2Kzl/M8jQ==",
       "Password"},
  };
  for (const auto& [hash, password] : published) {
    EXPECT_TRUE(VerifyPassword(hash, password)) << password.toStdString();
    EXPECT_FALSE(VerifyPassword(hash, password + "x")) << password.toStdString();
  }
  // The HMAC block of SHA-256 is 64 bytes: a password of 64 fills it, while one of 65 is hashed
  // down first. Output comes in pieces of 32 bytes, so keys of 20 and 70 bytes (2 x 32 + 6) end
  // inside a piece.
  const struct {
    QString password;
    int iterations;
    int keyBytes;
  } cases[] = {
      {"", 2, 32},
      {QString(64, 'k'), 3, 32},
      {QString(65, 'k'), 3, 20},
      {QString::fromUtf8("Kar\u00e2chi \u062f\u0648\u0627"), 1000, 70},
      {QString(200, 'z'), 1, 64},
  };
  const QByteArray salt = QByteArray::fromHex("00ff10ee20dd30cc40bb50aa60996088");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.password.toStdString());
    const QByteArray pw = c.password.toUtf8();
    QByteArray key(c.keyBytes, '\0');
    // The library derives the reference key and returns 1 on success. The password's length is
    // counted in UTF-8 bytes, not characters, which matters for the row beyond ASCII.
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                                int(salt.size()), c.iterations, EVP_sha256(), c.keyBytes,
                                reinterpret_cast<unsigned char*>(key.data())),
              1);
    EXPECT_TRUE(VerifyPassword(stored(c.iterations, salt, key), c.password));
    // The wrong text swaps the last character for an exclamation mark and so keeps the length; for
    // the empty password, where nothing can be chopped, it is the mark alone.
    EXPECT_FALSE(VerifyPassword(stored(c.iterations, salt, key), c.password.chopped(c.password.isEmpty() ? 0 : 1) + "!"));
    // One more iteration gives another key, which shows that the count is taken from the stored
    // text and not assumed.
    EXPECT_FALSE(VerifyPassword(stored(c.iterations + 1, salt, key), c.password));
  }
  // and what is stored now is that algorithm, at full strength, for a
  // station still running the older version
  const QStringList parts = HashPassword("s3cret").split('$');
  // Stops the test here if the form is wrong, since the indexes 1 to 3 are used below.
  ASSERT_EQ(parts.size(), 4);
  EXPECT_EQ(parts[1], "100000");
  const QByteArray saltNow = QByteArray::fromBase64(parts[2].toLatin1()), keyNow = QByteArray::fromBase64(parts[3].toLatin1());
  QByteArray expected(int(keyNow.size()), '\0');
  // Derives the key again with the salt just stored, as a new salt is made for each hash. The 6 is
  // the password's length in bytes, and the output length follows the stored key.
  ASSERT_EQ(PKCS5_PBKDF2_HMAC("s3cret", 6, reinterpret_cast<const unsigned char*>(saltNow.constData()), int(saltNow.size()),
                              100000, EVP_sha256(), int(expected.size()), reinterpret_cast<unsigned char*>(expected.data())),
            1);
  EXPECT_EQ(keyNow.toHex(), expected.toHex());
}

// Embedded are a blank name, "(local)", "." and this machine's own name, whatever its case and the
// blanks around it. The name is compared whole, so "KV-PC2" is another machine, and "localhost"
// means a database server even though it is this computer.
TEST(Connection, ServerNameChoosesTheEngine) {
  const struct { const char* name; bool embedded; } cases[] = {
      {"", true},          {"   ", true},          {"(local)", true},    {".", true},
      {"KV-PC", true},     {"kv-pc", true},        {" KV-PC ", true},    {"localhost", false},
      {"10.0.0.5", false}, {"db.shop.lan", false}, {"/run/pgsock", false}, {"KV-PC2", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(connection::IsEmbeddedServerName(c.name, "KV-PC"), c.embedded) << c.name;
}

// A port is split off only when it is a number that can be one: 0, 70000 and "x1" leave the whole
// text as the host. Port 0 in the result means that none was given. Brackets mark an IPv6 address
// and are removed, which is how "[fe80::1]:5433" can be told from the colons of the address
// itself.
TEST(Connection, ServerNameMayCarryAPort) {
  const struct { const char* name; const char* host; int port; } cases[] = {
      {"shopdb", "shopdb", 0},
      {" shopdb:5433 ", "shopdb", 5433},
      {"192.168.1.10:6000", "192.168.1.10", 6000},
      {"/var/run/postgresql:5433", "/var/run/postgresql", 5433},
      {"/var/run/postgresql", "/var/run/postgresql", 0},
      {"[fe80::1]:5433", "fe80::1", 5433},
      {"[::1]", "::1", 0},
      {"::1", "::1", 0},            // a bare IPv6 address keeps its colons
      {"shopdb:", "shopdb:", 0},    // no port: the text as typed
      {"shopdb:x1", "shopdb:x1", 0},
      {"shopdb:70000", "shopdb:70000", 0},
      {"shopdb:0", "shopdb:0", 0},
  };
  for (const auto& c : cases) {
    const connection::ServerAddress a = connection::SplitServerName(c.name);
    EXPECT_EQ(a.host, c.host) << c.name;
    EXPECT_EQ(a.port, c.port) << c.name;
  }
  // a port always means a server, also on this machine's own name
  EXPECT_FALSE(connection::IsEmbeddedServerName("KV-PC:5433", "KV-PC"));
  const db::ConnectParams p = connection::ParamsFor("shopdb:5433", "KVRTAdTx", false, "KV-PC");
  EXPECT_EQ(p.engine, db::Engine::PostgreSQL);
  EXPECT_EQ(p.host, "shopdb");
  EXPECT_EQ(p.port, 5433);
  EXPECT_EQ(connection::ParamsFor("shopdb", "KVRTAdTx", false, "KV-PC").port, 0);
}

// A setting of Client or Server decides by itself; a blank or unknown one leaves the decision to
// the server name. There the embedded database, a socket folder, a loopback address and the
// machine's own name count as a server station, with or without a port.
TEST(Connection, StationKindFollowsTheServerBoxUnlessTheSettingSaysOtherwise) {
  const QString local = paths::sysPath();  // a folder on a local disk
  const struct { const char* setting; const char* server; bool isServer; } cases[] = {
      {"", "KV-PC", true},                   // the embedded database
      {"", "", true},
      {"", "/var/run/postgresql", true},     // this machine's socket
      {"", "/var/run/postgresql:5433", true},
      {"", "localhost:5433", true},
      {"", "127.0.0.1", true},
      {"", "[::1]:5432", true},
      {"", "kv-pc:5433", true},              // its own name, with a port
      {"", "shopdb", false},                 // another machine
      {"", "192.0.2.7:5432", false},
      {"Client", "/var/run/postgresql", false},
      {" client ", "localhost", false},
      {"Server", "shopdb", true},
      {"other", "shopdb", false},
  };
  for (const auto& c : cases) {
    station::set(station::kStationKind, c.setting);
    EXPECT_EQ(connection::StationIsServer(c.server, "KV-PC", local), c.isServer) << c.setting << " " << c.server;
  }
  // The last row leaves "other" in the setting, which outlives this test, so it is blanked again.
  station::set(station::kStationKind, "");
}

TEST(Connection, EachConnectionFaultIsExplained) {
  db::ConnectParams client;
  client.engine = db::Engine::PostgreSQL;
  client.host = "shopdb";
  client.port = 5433;
  client.database = "KVRTAdTx";
  client.integrated = false;
  client.user = "counter";
  client.password = "s3cret";
  // Copied once the client's fields are set, then changed to a login without a password over a
  // socket folder. Its port 0 means the default, which is why the expected text names port 5432.
  db::ConnectParams server = client;
  server.integrated = true;
  server.host = "/var/run/postgresql";
  server.port = 0;
  const struct { const db::ConnectParams* p; const char* driver; const char* says; } cases[] = {
      {&client, "could not translate host name \"shopdb\" to address: Name or service not known",
       "The server name \"shopdb\" is not known on the network."},
      {&client,
       "connection to server at \"10.0.0.5\", port 5433 failed: Connection refused\n\tIs the server running on "
       "that host and accepting TCP/IP connections?",
       "The server computer \"shopdb\" refused the connection on port 5433."},
      {&server,
       "connection to server on socket \"/var/run/postgresql/.s.PGSQL.5432\" failed: No such file or directory",
       "No database server answers in the folder \"/var/run/postgresql\" (port 5432)."},
      {&client, "connection to server at \"10.0.0.5\", port 5433 failed: timeout expired",
       "The server computer \"shopdb\" does not answer."},
      {&client, "connection to server at \"10.0.0.5\", port 5433 failed: FATAL:  database \"KVRTAdTx\" does not exist",
       "The server \"shopdb\" has no database \"KVRTAdTx\"."},
      {&client, "connection to server at \"10.0.0.5\", port 5433 failed: FATAL:  role \"counter\" does not exist",
       "The server \"shopdb\" has no login \"counter\". Create that login (role) on the server, or set SqlLoginName"},
      {&server, "FATAL:  role \"ali\" does not exist", "has no login \"ali\" for this computer's user."},
      {&client, "FATAL:  password authentication failed for user \"counter\"",
       "The server \"shopdb\" refused the password of the login \"counter\". Check SqlLoginPassword"},
      {&server, "fe_sendauth: no password supplied", "asks for a password, and this Server station logs in without one."},
      {&client, "FATAL:  no pg_hba.conf entry for host \"10.0.0.9\", user \"counter\", database \"KVRTAdTx\"",
       "does not let this computer in to the database \"KVRTAdTx\": that database may be missing there, or not "
       "allowed for this computer."},
  };
  // A row may give just a fragment of the explanation, since some texts go on with advice. The
  // parameters hold a password and the driver's words hold "FATAL"; neither may reach the clerk.
  for (const auto& c : cases) {
    const QString text = connection::ExplainConnectError(c.driver, *c.p);
    EXPECT_TRUE(text.startsWith(c.says) || text.contains(c.says)) << text.toStdString();
    EXPECT_FALSE(text.contains("s3cret"));
    EXPECT_FALSE(text.contains("FATAL")) << text.toStdString();
  }
  // what it does not know it still names, after its own words
  EXPECT_EQ(connection::ExplainConnectError("something new", client),
            "The database server \"shopdb\" could not be reached (something new).");
}

TEST(Connection, ParamsForEachStation) {
  const db::ConnectParams embedded = connection::ParamsFor("KV-PC", "KVRTAdTx", false, "KV-PC");
  EXPECT_EQ(embedded.engine, db::Engine::SQLite);
  EXPECT_EQ(embedded.sqliteFile, paths::sysPath() + "KVRTAdTx.sqlite");

  // The blanks around the name are dropped. An integrated login carries no user name, so user
  // stays empty.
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
  // The login is read from the settings at each call, so the next ParamsFor sees the change
  // without a restart. The quote and the blank in the password must come through unaltered.
  station::set(station::kSqlLoginName, "counter2");
  station::set(station::kSqlLoginPassword, "x'y z");
  client = connection::ParamsFor("shopdb", "KVRTAdTx", false, "KV-PC");
  EXPECT_EQ(client.user, "counter2");
  EXPECT_EQ(client.password, "x'y z");
}

TEST(Connection, StationRoleFollowsTheMountOfTheProgramFolder) {
  // Text in the form of the Linux mount table: device, mount point, type, options. A blank inside
  // a mount point is written there as the octal escape \040 and must be decoded before it is
  // compared with a path.
  const QString mounts =
      "/dev/sda2 / ext4 rw 0 0\n"
      "server:/export/apps /opt/korvani nfs4 rw 0 0\n"
      "//nas/share /mnt/nas cifs rw 0 0\n"
      "me@host:/srv /home/me/remote fuse.sshfs rw 0 0\n"
      "/dev/sdb1 /mnt/nas/local ext4 rw 0 0\n"
      "nas:/x /mnt/with\\040blank nfs rw 0 0\n";
  // The deepest mount point holding the path wins: "/mnt/nas/local/bin" is on the local disk
  // although "/mnt/nas" is a network share. A match must end at a folder boundary, so
  // "/opt/korvani2" falls back to the root's ext4.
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
  // "fuse.portal" is local while "fuse.sshfs" above is not, so the "fuse." prefix alone can't
  // decide.
  for (const char* local : {"ext4", "xfs", "btrfs", "tmpfs", "overlay", "fuse.portal"})
    EXPECT_FALSE(connection::IsNetworkFileSystem(local)) << local;
  // the tests run from a local disk
  EXPECT_TRUE(connection::IsServerStation(paths::sysPath()));
}

// One rule for the day's backup and the backup window's: the engine, the
// day, the hour and the minute, in a name a USB stick takes.
TEST(Backup, FileNameCarriesEngineDayHourAndMinute) {
  // Hour and minute carry no leading zero, so 9:07 becomes "9_7", while the day has two digits. A
  // missing slash after the folder is added, and each character of the tag that a file name can't
  // take becomes one underscore.
  const QDateTime at(QDate(2025, 3, 5), QTime(9, 7));
  const struct { const char* folder; const char* tag; QDateTime at; const char* name; } cases[] = {
      {"/srv/bk/", "SQLite", at, "/srv/bk/Korvani_Backup_SQLite(05_Mar_2025)9_7.bak"},
      {"/srv/bk", "PG15", QDateTime(QDate(2026, 12, 16), QTime(23, 59)), "/srv/bk/Korvani_Backup_PG15(16_Dec_2026)23_59.bak"},
      {"/b/", "PG16", QDateTime(QDate(2026, 1, 1), QTime(0, 0)), "/b/Korvani_Backup_PG16(01_Jan_2026)0_0.bak"},
      {"/bk/", "SQL?", at, "/bk/Korvani_Backup_SQL_(05_Mar_2025)9_7.bak"},
      {"/bk/", "a*b:c<d>e|f\"g\\h/i", at, "/bk/Korvani_Backup_a_b_c_d_e_f_g_h_i(05_Mar_2025)9_7.bak"},
  };
  for (const auto& c : cases) EXPECT_EQ(BackupFileName(c.folder, c.tag, c.at), c.name) << c.tag;
  // Cuts off the four characters of "/bk/", whose slashes are allowed, so that only the name
  // itself is searched.
  const QString closing = ClosingBackupFileName("/bk/", at.date()).mid(4);
  for (QChar ch : QStringLiteral("?*:<>|\"\\/")) EXPECT_FALSE(closing.contains(ch)) << closing.toStdString();
}

// Exports go where a desktop user looks for them: the documents folder of the
// user, never a folder inside the settings folder.
TEST(Paths, DocumentsFolderIsTheUsersOwn) {
  const QByteArray keep = qgetenv("KORVANI_DOCDIR"), home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
  QTemporaryDir fakeHome;
  // With the override gone and both home variables pointing at an empty temporary folder, the
  // result can come only from there.
  qunsetenv("KORVANI_DOCDIR");
  qputenv("HOME", fakeHome.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (fakeHome.path() + "/.config").toUtf8());
  const QString docs = paths::documentsDir();
  // The environment is put back before the checks, so that a failing one can't leave the false
  // home behind and sysPath below is asked under the real settings.
  qputenv("KORVANI_DOCDIR", keep);
  qputenv("HOME", home);
  // A null value means the variable was not set at all, which differs from set but empty, so it is
  // removed again.
  if (config.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", config);
  EXPECT_EQ(docs, fakeHome.path() + "/Documents/");
  // The temporary home began empty, so the folder exists only because documentsDir created it.
  EXPECT_TRUE(QFileInfo(docs).isDir());
  EXPECT_FALSE(docs.startsWith(paths::sysPath()));
}

TEST(TextUtils, ReplaceTextScansOnAfterEachReplacement) {
  // The search goes on behind the inserted text and never looks at it again: "aaaa" has matches at
  // 0 and 2 and gives "aa", not "a", and "-" to "--" comes to an end. An empty search text changes
  // nothing, and case counts.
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
