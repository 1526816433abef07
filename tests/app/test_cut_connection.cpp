// A Client station whose connection to the server is cut in the middle of a
// save, on a server of the test's own: a link that goes silent (a relay that
// stops forwarding while its kernel still acknowledges) is told within
// seconds with nothing written, and the next save after it lands, for a
// document, a voucher and a look-up of the line entry alike; a save whose
// connection is ended while the server holds its COMMIT is found stored by
// its key and never stored twice; a save behind a number series another
// session holds is refused within the lock-wait limit.
#include "support/CutConnection.h"

using namespace cutlink;

TEST_F(CutConnection, ALinkThatGoesSilentMidSaveIsToldWithinSecondsAndTheNextSaveLands) {
  frmPurch w;
  typePurchase(w);
  ASSERT_EQ(RecCount("TempPurch"), 2);
  std::chrono::steady_clock::time_point cutAt;
  documents::afterLinesWritten = [&] {
    relay->pause();
    cutAt = std::chrono::steady_clock::now();
  };
  ui::Script s;
  s.answer(ui::Yes);
  press(box(w, "txtCode"), Qt::Key_F5);
  const auto told = std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - cutAt);
  documents::afterLinesWritten = nullptr;
  std::printf("cut to message: %lld ms\n", static_cast<long long>(told.count()));
  EXPECT_LT(told, Ms(15000));
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, db::kServerUnreachableMessage);

  // the link is back: nothing of the save landed, what was typed is kept,
  // and the next save connects again and lands whole
  relay->resume();
  EXPECT_EQ(RecCount("PurchM"), 0);
  EXPECT_EQ(RecCount("Purchase"), 0);
  EXPECT_EQ(RecCount("SuppAcc"), 0);
  EXPECT_EQ(stock("A1"), 20);
  EXPECT_EQ(RecCount("TempPurch"), 2);
  s.answer(ui::Yes);
  press(box(w, "txtCode"), Qt::Key_F5);
  EXPECT_EQ(RecCount("PurchM"), 1);
  EXPECT_EQ(RecCount("Purchase"), 2);
  EXPECT_EQ(RecCount("SuppAcc"), 1);
  EXPECT_EQ(stock("A1"), 30);
  EXPECT_EQ(stock("B2"), 30);
}

namespace {
// When the program learns that the save whose COMMIT was cut off landed:
// asked at once on a new connection, or (no connection then) at the next F5.
struct Asked {
  const char* what;
  bool closeDoors;
};
const Asked kAsked[] = {{"asked at once", false}, {"asked at the next F5", true}};
const QString kSavedAtCommit = "The connection to the Data Server was lost while the save was being completed. ";
const QString kSavedBefore = "Before the connection to the Data Server was lost, ";
}  // namespace

TEST_F(CutConnection, APurchaseWhoseCommitWasCutOffIsFoundByItsKeyAndNeverStoredTwice) {
  for (const Asked& c : kAsked) {
    SCOPED_TRACE(c.what);
    const qint64 before = RecCount("PurchM");
    frmPurch w;
    typePurchase(w);
    ui::Script s;
    ASSERT_TRUE(saveWithTheCommitCut(w, s, c.closeDoors));
    if (c.closeDoors) {
      s.answer(ui::Yes);
      press(box(w, "txtCode"), Qt::Key_F5);
      ASSERT_TRUE(s.last());
    }
    const qint64 crd = qint64(ValNum(GetValue("PurchM", "MAX(CRD)")));
    EXPECT_EQ(s.last()->text, (c.closeDoors ? kSavedBefore : kSavedAtCommit) +
                                  (c.closeDoors ? QString("the purchase was saved as No. %1. It is not saved a "
                                                          "second time.")
                                                : QString("The server holds it: the purchase was saved as No. %1."))
                                      .arg(crd))
        << s.last()->text.toStdString();
    EXPECT_EQ(s.last()->title, "Saved");
    EXPECT_EQ(box(w, "Text4")->text(), QString::number(crd));
    EXPECT_EQ(RecCount("PurchM"), before + 1);
    EXPECT_EQ(RecCount("Purchase", {"CRD = ?", {crd}}), 2);
    EXPECT_EQ(RecCount("SuppAcc"), before + 1);
    // F5 once more stores nothing
    s.answer(ui::Yes);
    press(box(w, "txtCode"), Qt::Key_F5);
    EXPECT_EQ(RecCount("PurchM"), before + 1);
  }
  EXPECT_EQ(stock("A1"), 40);  // moved once by each purchase
}

TEST_F(CutConnection, ASaleWhoseCommitWasCutOffIsFoundByItsKeyNotCalledEmpty) {
  for (const Asked& c : kAsked) {
    SCOPED_TRACE(c.what);
    const qint64 before = RecCount("InvM");
    frmInv w;
    w.resize(1280, 760);
    w.show();
    typeSale(w);
    ASSERT_EQ(RecCount("AutoSaveInv"), 2);
    ui::Script s;
    ASSERT_TRUE(saveWithTheCommitCut(w, s, c.closeDoors));
    if (c.closeDoors) {
      // the landed save took the work rows with it
      EXPECT_EQ(RecCount("AutoSaveInv"), 0);
      s.answer(ui::Yes);
      press(box(w, "txtCode"), Qt::Key_F5);
      ASSERT_TRUE(s.last());
      EXPECT_FALSE(s.sawText("There is no line to save."));
    }
    const qint64 no = qint64(ValNum(GetValue("InvM", "MAX(InvNo)")));
    EXPECT_TRUE(s.last()->text.endsWith(QString("the sale invoice was saved as No. %1.").arg(no) +
                                        (c.closeDoors ? " It is not saved a second time." : "")))
        << s.last()->text.toStdString();
    EXPECT_EQ(box(w, "Text4")->text(), QString::number(no));
    EXPECT_EQ(RecCount("InvM"), before + 1);
    EXPECT_EQ(RecCount("Invoice", {"Invno = ?", {no}}), 2);
    EXPECT_EQ(RecCount("CustAcc", {"RefNo = ?", {no}}), 1);
  }
  EXPECT_EQ(stock("A1"), 16);
}

TEST_F(CutConnection, EveryKindWithAKeyIsAskedByItThroughTheOneSavePath) {
  build::Batch("A1", "B1").opening(20).add();
  ui::Script s;
  for (const documents::DocumentKind& k : documents::AllKinds()) {
    if (!*k.headerTable) continue;  // transfers carry no key
    SCOPED_TRACE(k.name);
    const documents::Document doc = oneLine(k);
    // cut off with no server to ask: in doubt
    ASSERT_TRUE(postedInDoubt(doc));
    const db::Query byKey("RNDT = ?", {doc.rndt});
    EXPECT_EQ(rows(k.headerTable, byKey), 1);
    // the same save again (the clerk's next F5) finds it and stores nothing more
    const qint64 number = documents::Post(doc).number;
    ASSERT_TRUE(s.last());
    EXPECT_TRUE(s.last()->text.startsWith(kSavedBefore)) << s.last()->text.toStdString();
    EXPECT_EQ(rows(k.headerTable, byKey), 1);
    EXPECT_EQ(rows(k.linesTable, db::Query::trusted(QString(k.lineNumberColumn) + " = ?", {number})), 1);
  }
}

std::vector<Typed> CutConnection::typedWindows() {
  return {{"purchase", "PurchM",
           [] {
             auto w = std::make_unique<frmPurch>();
             typePurchase(*w);
             return std::unique_ptr<QWidget>(std::move(w));
           }},
          {"sale", "InvM", [] {
             auto w = std::make_unique<frmInv>();
             w->resize(1280, 760);
             w->show();
             typeSale(*w);
             return std::unique_ptr<QWidget>(std::move(w));
           }}};
}

void CutConnection::cutMidSaveThenSaveAgain() {
  for (const Typed& k : typedWindows()) {
    SCOPED_TRACE(k.what);
    std::unique_ptr<QWidget> w = k.open();
    // the route goes mid-save: the server's session stays, holding the
    // save's locks, and hears nothing more
    std::chrono::steady_clock::time_point cutAt;
    documents::afterLinesWritten = [this, &cutAt] {
      relay->cut();
      cutAt = std::chrono::steady_clock::now();
    };
    ui::Script s;
    s.answer(ui::Yes);
    press(box(*w, "txtCode"), Qt::Key_F5);
    documents::afterLinesWritten = nullptr;
    std::printf("%s: cut to message: %lld ms\n", k.what, static_cast<long long>(since(cutAt).count()));
    ASSERT_TRUE(s.last());
    EXPECT_EQ(s.last()->text, db::kServerUnreachableMessage);

    relay->resume();
    const auto back = std::chrono::steady_clock::now();
    s.answer(ui::Yes);
    press(box(*w, "txtCode"), Qt::Key_F5);
    const auto stored = since(back);
    std::printf("%s: link back to stored: %lld ms\n", k.what, static_cast<long long>(stored.count()));
    EXPECT_FALSE(s.sawText(db::kConflictMessage));
    EXPECT_EQ(rows(k.header, db::Query("1 = 1")), 1);
    // it never waited for a lock of the session the cut left
    EXPECT_LT(stored, Ms(db::kLockWaitMs));
    EXPECT_EQ(otherSessions(), 0);
  }
  EXPECT_EQ(stock("A1"), 28);  // +10 bought, -2 sold
}

TEST_F(CutConnection, ALinkCutMidSaveLeavesNoSessionBehindAndTheFirstSaveAfterItLandsAtOnce) {
  cutMidSaveThenSaveAgain();
}

namespace {
// A COMMIT that outlasts the answer deadline: held for a standby that is
// not there (it lands once its session is ended), or held by a check at
// commit that never ends, run by the server past the deadline until its
// session is ended (which rolls it back).
struct Held {
  const char* what;
  bool lands;
};
const Held kHeld[] = {{"waits for a standby", true}, {"runs a check that never ends", false}};
}  // namespace

TEST_F(CutConnection, ACommitHeldPastTheAnswerDeadlineIsToldAsItEndsNeverNotSavedWhenItLands) {
  srv().admin({"CREATE FUNCTION endless() RETURNS trigger LANGUAGE plpgsql AS "
               "'BEGIN IF NEW.Buillty = ''endless'' THEN PERFORM pg_sleep(600); END IF; RETURN NULL; END'",
               "CREATE CONSTRAINT TRIGGER endless AFTER INSERT ON PurchM DEFERRABLE INITIALLY DEFERRED "
               "FOR EACH ROW EXECUTE FUNCTION endless()"},
              shop);
  for (const Held& c : kHeld) {
    SCOPED_TRACE(c.what);
    const qint64 before = RecCount("PurchM");
    frmPurch w;
    typePurchase(w);
    if (c.lands)
      holdCommits();
    else
      box(w, "Text8")->setText("endless");  // its builty number
    ui::Script s;
    s.answer(ui::Yes);
    {
      // a check the server is still running is waited for: it fails only
      // when its session is ended
      std::optional<CommitCutter> ended;
      if (!c.lands) ended.emplace(srv(), shop, false, kChecksPastTheDeadline);
      press(box(w, "txtCode"), Qt::Key_F5);
      if (ended) {
        ended->join();
        EXPECT_TRUE(ended->cut());
      }
    }
    ASSERT_TRUE(s.last());
    const qint64 crd = qint64(ValNum(GetValue("PurchM", "MAX(CRD)")));
    if (c.lands) {
      EXPECT_FALSE(s.sawText(db::kCommitNotLandedMessage));
      EXPECT_EQ(s.last()->text,
                kSavedAtCommit + QString("The server holds it: the purchase was saved as No. %1.").arg(crd));
      EXPECT_EQ(RecCount("PurchM"), before + 1);
      EXPECT_EQ(RecCount("Purchase", {"CRD = ?", {crd}}), 2);
    } else {
      EXPECT_EQ(s.last()->text, db::kCommitNotLandedMessage);
      EXPECT_EQ(RecCount("PurchM"), before);
      EXPECT_EQ(RecCount("TempPurch"), 2);  // what was typed is kept
    }
    EXPECT_EQ(otherSessions(), 0);
  }
  EXPECT_EQ(stock("A1"), 30);  // the purchase that landed, once
}

namespace {
// This station started again (a process of its own, with the station's
// folder): a Client login through the network.
int restartedStation(int) {
  db::Database::close();
  App().LocalPCName = "PC1";
  ShowLoginWindow();
  auto* w = qobject_cast<frmLogin*>(windows::find("frmLogin"));
  if (!w) return 1;
  App().CatalogName = qEnvironmentVariable("KORVANI_SHOP");
  w->txtServer()->setText(qEnvironmentVariable("KORVANI_SHOP_SERVER"));
  w->txtUser()->setText("asad");
  w->txtPassword()->setText("abc");
  ui::Script s;
  w->Command1_Click();
  std::fprintf(stderr, "restarted station was told: %s\n", qPrintable(s.texts().join(" | ")));
  if (windows::find("frmLogin")) return 2;
  const int told = int(s.texts().count(qEnvironmentVariable("KORVANI_TOLD")));
  if (told != 1) return 10 + told;
  return indoubt::Kept().empty() ? 0 : 3;
}
const testsupport::RegisterWorker kRestarted("restarted-station", restartedStation);
}  // namespace

TEST_F(CutConnection, ASaveInDoubtIsToldWithItsNumberAtTheFirstLoginAfterARestart) {
  db::exec({"UPDATE USR SET PW = 'abc' WHERE UID = 3"});
  {
    frmPurch w;
    typePurchase(w);
    ui::Script s;
    ASSERT_TRUE(saveWithTheCommitCut(w, s, true));
  }
  ASSERT_EQ(indoubt::Kept().size(), 1u);
  // the station stops: what it held in memory goes with it
  db::Database::close();
  ASSERT_TRUE(db::Database::open(params(shop, srv().socketFolder(), srv().port())));
  const qint64 crd = qint64(ValNum(GetValue("PurchM", "MAX(CRD)")));
  ASSERT_GT(crd, 0);
  station::set(station::kStationKind, "Client");
  station::set(station::kSqlLoginName, srv().superuser());
  station::set(station::kSqlLoginPassword, kPassword);
  qputenv("KORVANI_SHOP", shop.toUtf8());
  qputenv("KORVANI_SHOP_SERVER", QString("127.0.0.1:%1").arg(srv().port()).toUtf8());
  qputenv("KORVANI_TOLD", indoubt::SavedText("purchase", crd, false).toUtf8());
  EXPECT_EQ(testsupport::runWorkers("restarted-station", 1, true), std::vector<int>({0}));
  // told once: the station's folder no longer holds it (as this station
  // reads at its next login), and it is stored once
  indoubt::Load();
  EXPECT_TRUE(indoubt::Kept().empty());
  EXPECT_EQ(RecCount("PurchM"), 1);
  EXPECT_EQ(stock("A1"), 30);
}

namespace {
// A look-up made on Enter in a code box of an entry window: how the window
// is opened and brought to the box, and the box with what is typed into it.
struct LookUp {
  const char* what;
  std::function<std::unique_ptr<QWidget>()> open;
  const char* box;
  const char* typed;
};
}  // namespace

TEST_F(CutConnection, ALookUpOverASilentLinkIsToldWithinSecondsAndKeepsWhatWasTyped) {
  const LookUp cases[] = {
      {"the supplier code of a purchase", [] { return std::make_unique<frmPurch>(); }, "Text1", "5"},
      {"the item code of a purchase line",
       [] {
         auto w = std::make_unique<frmPurch>();
         box(*w, "Text1")->setText("5");
         press(box(*w, "Text1"), Qt::Key_Return);
         w->findChild<QRadioButton*>("Option2")->click();
         return std::unique_ptr<QWidget>(std::move(w));
       },
       "txtCode", "A1"},
      {"the item code of a sale line",
       [] {
         auto w = std::make_unique<frmInv>();
         w->resize(1280, 760);
         w->show();
         box(*w, "Text1")->setText("12");
         press(box(*w, "Text1"), Qt::Key_Return);
         return std::unique_ptr<QWidget>(std::move(w));
       },
       "txtCode", "A1"},
  };
  for (const LookUp& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QWidget> w = c.open();
    ui::Script s;
    QLineEdit* typed = box(*w, c.box);
    ASSERT_NE(typed, nullptr);
    typed->setText(c.typed);
    relay->pause();
    const auto cutAt = std::chrono::steady_clock::now();
    {
      Deadline resume(30000, [this] { relay->resume(); });
      press(typed, Qt::Key_Return);
    }
    const Ms told = since(cutAt);
    std::printf("%s: cut to message %lld ms\n", c.what, static_cast<long long>(told.count()));
    relay->resume();
    EXPECT_LT(told, Ms(15000));
    EXPECT_TRUE(s.sawText(db::kServerUnreachableMessage)) << s.texts().join('|').toStdString();
    EXPECT_EQ(typed->text(), c.typed);
    // the link is back: the same Enter is answered
    s.clear();
    press(typed, Qt::Key_Return);
    EXPECT_FALSE(s.sawText(db::kServerUnreachableMessage));
  }
}

TEST_F(CutConnection, ASupplierVoucherSaveOverASilentLinkIsToldWithinSecondsAndNothingIsHalfWritten) {
  frmSuppAcc* w = openSupplierVouchers();
  ASSERT_NE(w, nullptr);
  DataGrid* g = w->grid();
  // two payments typed into the grid, as a clerk types them
  build::Supplier(6).name("Hilton Pharma").add();
  for (int row : {0, 1}) typePayment(g, row, 5 + row, "2000");
  const db::Query typedLines("SID > 0");
  ASSERT_EQ(RecCount("TempSupp", typedLines), 2);
  // the link goes silent once the first ledger row is written
  std::chrono::steady_clock::time_point cutAt;
  vouchers::afterVoucherLine = [&](int line) {
    if (line != 0) return;
    relay->pause();
    cutAt = std::chrono::steady_clock::now();
  };
  ui::Script s;
  s.answer(ui::Yes);
  {
    Deadline resume(30000, [this] { relay->resume(); });
    w->findChild<QPushButton*>("Command2")->click();
  }
  vouchers::afterVoucherLine = nullptr;
  const Ms told = since(cutAt);
  std::printf("voucher: cut to message %lld ms\n", static_cast<long long>(told.count()));
  relay->resume();
  EXPECT_LT(told, Ms(15000));
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, db::kServerUnreachableMessage);
  EXPECT_FALSE(s.sawText("Record Saved"));

  // nothing of it landed, the typed lines are kept, and Save again lands
  EXPECT_EQ(RecCount("SuppAcc", {"RefNo = 0"}), 0);
  EXPECT_EQ(RecCount("TempSupp", typedLines), 2);
  EXPECT_EQ(g->text(1, vouchers::Credit), "2000");
  s.clear();
  s.answer(ui::Yes);
  w->findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(s.texts(), (QStringList{"Do you want to save these records?", "Record Saved"}));
  EXPECT_EQ(RecCount("SuppAcc", {"RefNo = 0"}), 2);
  ui::CloseWindow(w);
}

namespace {
// An act with a statement the server takes longer over than the answer
// deadline (a trigger on `table` that sleeps once per statement), and
// whether the link goes silent while the server runs it.
struct Slow {
  const char* what;
  const char* table;
  const char* event;
  bool silent;
};
const Slow kSlow[] = {
    {"a supplier voucher's save", "SuppAcc", "INSERT", false},
    {"the balance sheet's opening", "Customer", "UPDATE", false},
    {"a supplier voucher's save over a link gone silent", "SuppAcc", "INSERT", true},
};
constexpr int kSlowMs = 12000;
}  // namespace

TEST_F(CutConnection, AStatementALiveServerRunsPastTheDeadlineIsWaitedForAndLandsWhileASilentLinkIsTold) {
  logInAsTheShopsCounter();
  srv().admin({QString("CREATE FUNCTION slow() RETURNS trigger LANGUAGE plpgsql AS "
                       "'BEGIN PERFORM pg_sleep(%1); RETURN NULL; END'")
                   .arg(kSlowMs / 1000)},
              shop);
  // a customer whose stored balance was never walked: his bill of 1000
  db::exec({"INSERT INTO CustAcc (CID, SNO, EntSNO, Entry, Dat, RefNo, Details, BillTot, Credit, Debit, Ret, LOC, UID) "
            "VALUES (12, 1, 1, 1, ?, 0, 'Inv 1', 1000, 1000, 0, 0, 1, 3)",
            {testsupport::kFixedNow.date()}});
  for (const Slow& c : kSlow) {
    SCOPED_TRACE(c.what);
    srv().admin({QString("CREATE TRIGGER slow AFTER %1 ON %2 FOR EACH STATEMENT EXECUTE FUNCTION slow()")
                     .arg(c.event, c.table)},
                shop);
    const bool sheet = QString(c.table) == "Customer";
    frmSuppAcc* w = nullptr;
    if (!sheet) {
      w = openSupplierVouchers();
      ASSERT_NE(w, nullptr);
      typePayment(w->grid(), 0, 5, "2000");
    }
    ui::Script s;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point cutAt = start;
    {
      // the route goes while the server is at work on the statement
      std::optional<Deadline> cut;
      if (c.silent) cut.emplace(2000, [&] {
        cutAt = std::chrono::steady_clock::now();
        relay->cut();
      });
      Deadline resume(60000, [this] { relay->resume(); });
      if (sheet) {
        s.answer(ui::No);  // "Are you sure to calculate from start?"
        frmBSheet b;
      } else {
        s.answer(ui::Yes);
        w->findChild<QPushButton*>("Command2")->click();
      }
    }
    const Ms took = since(start), told = since(cutAt);
    std::printf("%s: %lld ms\n", c.what, static_cast<long long>(took.count()));
    relay->resume();
    // (a session the cut left, still asleep in the trigger, holds its table)
    srv().admin({"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE wait_event = 'PgSleep'",
                 QString("DROP TRIGGER slow ON %1").arg(c.table)},
                shop);
    if (w) {
      // closed for good: the next case opens a window of its own
      QPointer<QWidget> closed(w);
      ui::CloseWindow(w);
      delete closed.data();
    }
    if (c.silent) {
      EXPECT_LT(told, Ms(15000));
      EXPECT_TRUE(s.sawText(db::kServerUnreachableMessage)) << s.texts().join('|').toStdString();
      EXPECT_FALSE(s.sawText("Record Saved"));
      continue;
    }
    EXPECT_GE(took, Ms(kSlowMs));
    EXPECT_FALSE(s.sawText(db::kServerUnreachableMessage)) << s.texts().join('|').toStdString();
    if (sheet) {
      EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 12"})), 1000);
      EXPECT_EQ(ValNum(GetValue("General", "A1", {"CompN = 'PC1' AND Detail = 'Account Receivable'"})), 1000);
    } else {
      EXPECT_TRUE(s.sawText("Record Saved")) << s.texts().join('|').toStdString();
      EXPECT_EQ(RecCount("SuppAcc", {"RefNo = 0 AND SID = 5 AND Credit = 2000"}), 1);
    }
  }
}

namespace {
// A document window whose save draws from a number series.
struct HeldSeries {
  const char* what;
  documents::Series series;
  const char* header;
  const char* workRows;
};
const HeldSeries kHeldSeries[] = {
    {"purchase", documents::Series::Purchase, "PurchM", "TempPurch"},
    {"sale", documents::Series::SaleInvoice, "InvM", "AutoSaveInv"},
};
}  // namespace

TEST_F(CutConnection, ASaveBehindANumberSeriesAnotherSessionHoldsIsRefusedWithinTheLimit) {
  for (const HeldSeries& c : kHeldSeries) {
    SCOPED_TRACE(c.what);
    const bool purchase = c.series == documents::Series::Purchase;
    std::unique_ptr<QWidget> w;
    if (purchase) {
      auto p = std::make_unique<frmPurch>();
      typePurchase(*p);
      w = std::move(p);
    } else {
      auto i = std::make_unique<frmInv>();
      i->resize(1280, 760);
      i->show();
      typeSale(*i);
      w = std::move(i);
    }
    const db::Query all = db::Query::trusted("1 = 1");
    ASSERT_EQ(rows(c.workRows, all), 2);
    const qint64 before = rows(c.header, all);
    ui::Script s;
    Ms refused{};
    {
      SeriesHolder holder(srv(), shop, documents::SeriesName(c.series));
      ASSERT_TRUE(holder.held());
      s.answer(ui::Yes);
      const auto start = std::chrono::steady_clock::now();
      press(box(*w, "txtCode"), Qt::Key_F5);
      refused = since(start);
    }
    std::printf("%s behind a held series: refused after %lld ms\n", c.what, static_cast<long long>(refused.count()));
    // the limit, and the one retry of a conflict
    EXPECT_LT(refused, Ms(2 * db::kLockWaitMs + 4000));
    ASSERT_TRUE(s.last());
    EXPECT_EQ(s.last()->text, db::kConflictMessage);
    EXPECT_EQ(rows(c.header, all), before);
    EXPECT_EQ(rows(c.workRows, all), 2);
    // the lock released, the next F5 stores it
    s.answer(ui::Yes);
    press(box(*w, "txtCode"), Qt::Key_F5);
    EXPECT_EQ(rows(c.header, all), before + 1);
  }
}

TEST_F(CutConnectionUnderShopLogins, ACommitHeldPastTheAnswerDeadlineIsToldSavedWithItsNumberWhenItLands) {
  for (const Typed& k : typedWindows()) {
    SCOPED_TRACE(k.what);
    std::unique_ptr<QWidget> w = k.open();
    const db::Query all("1 = 1");
    const qint64 before = rows(k.header, all);
    holdCommits();
    ui::Script s;
    s.answer(ui::Yes);
    const auto start = std::chrono::steady_clock::now();
    press(box(*w, "txtCode"), Qt::Key_F5);
    std::printf("%s: F5 to message, its COMMIT held: %lld ms\n", k.what,
                static_cast<long long>(since(start).count()));
    ASSERT_TRUE(s.last());
    EXPECT_FALSE(s.sawText(db::kCommitNotLandedMessage));
    QSqlQuery last = db::exec(db::Query::trusted(
        QString("SELECT MAX(%1) FROM %2").arg(k.header == QString("PurchM") ? "CRD" : "InvNo", k.header)));
    const qint64 no = last.next() ? last.value(0).toLongLong() : -1;
    EXPECT_TRUE(s.last()->text.startsWith(kSavedAtCommit)) << s.last()->text.toStdString();
    EXPECT_TRUE(s.last()->text.endsWith(QString(" was saved as No. %1.").arg(no))) << s.last()->text.toStdString();
    EXPECT_EQ(rows(k.header, all), before + 1);
    EXPECT_EQ(otherSessions(), 0);
  }
}

TEST_F(CutConnectionUnderShopLogins, TheStationsOwnSessionIsFoundAndEndedAfterACut) {
  cutMidSaveThenSaveAgain();
}

// (and one naming a session whose start the login cannot see: a server
// administrator's)
TEST_F(CutConnectionUnderShopLogins, AKeptActNamingAnotherStationsSessionLeavesThatSessionRunning) {
  // another station: the same login and program, another address (here the
  // server's own socket)
  QSqlDatabase other = QSqlDatabase::addDatabase("QPSQL", "other station");
  other.setHostName(srv().socketFolder());
  other.setPort(srv().port());
  other.setDatabaseName(shop);
  other.setUserName(testsupport::PrivateServer::kShopClient);
  other.setConnectOptions(QString("application_name=") + db::kApplicationName);
  ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
  QSqlQuery q(other);
  ASSERT_TRUE(q.exec("SET ROLE NONE"));
  ASSERT_TRUE(q.exec("SELECT pid, CAST(EXTRACT(EPOCH FROM backend_start) * 1000000 AS BIGINT) FROM pg_stat_activity "
                     "WHERE pid = pg_backend_pid()") &&
              q.next());
  const db::Session its{q.value(0).toLongLong(), q.value(1).toLongLong()};
  ASSERT_GT(its.started, 0);
  q.finish();
  indoubt::Keep({"purchase", "PurchM", "CRD", "SOMEONE ELSES", its, QString()});
  QSqlDatabase admin = QSqlDatabase::addDatabase("QPSQL", "administrator");
  admin.setHostName(srv().socketFolder());
  admin.setPort(srv().port());
  admin.setDatabaseName(shop);
  admin.setUserName(srv().superuser());
  ASSERT_TRUE(admin.open()) << admin.lastError().text().toStdString();
  QSqlQuery a(admin);
  ASSERT_TRUE(a.exec("SELECT pg_backend_pid(), CAST(EXTRACT(EPOCH FROM backend_start) * 1000000 AS BIGINT) FROM "
                     "pg_stat_activity WHERE pid = pg_backend_pid()") &&
              a.next());
  const db::Session hidden{a.value(0).toLongLong(), a.value(1).toLongLong()};
  a.finish();
  const indoubt::Act hiddenAct{"purchase", "PurchM", "CRD", "HIDDEN START", hidden, QString()};
  indoubt::Keep(hiddenAct);
  // at this station's next login and F5
  {
    ui::Script s;
    indoubt::TellKept();
    frmPurch w;
    typePurchase(w);
    s.answer(ui::Yes);
    press(box(w, "txtCode"), Qt::Key_F5);
    EXPECT_EQ(RecCount("PurchM"), 1);
    EXPECT_FALSE(s.sawText(indoubt::NotSavedText("purchase")));
  }
  // Neither is waited for nor taken among this run's own lost sessions: a
  // COMMIT of this run cut off later can still be told.
  EXPECT_TRUE(db::detail::earlierSessionsEnded());
  QElapsedTimer asked;
  asked.start();
  EXPECT_EQ(indoubt::Settle(hiddenAct).outcome, indoubt::Outcome::InDoubt);
  EXPECT_LT(asked.elapsed(), db::kSessionEndWaitMs);
  // those sessions live on, and the acts stay in doubt
  EXPECT_TRUE(q.exec("SELECT 1") && q.next()) << q.lastError().text().toStdString();
  EXPECT_TRUE(a.exec("SELECT 1") && a.next()) << a.lastError().text().toStdString();
  EXPECT_EQ(indoubt::Kept().size(), 2u);
  a = QSqlQuery();
  admin.close();
  admin = QSqlDatabase();
  QSqlDatabase::removeDatabase("administrator");
  q = QSqlQuery();
  other.close();
  other = QSqlDatabase();
  QSqlDatabase::removeDatabase("other station");
}

namespace {
// How the COMMIT of an edit ends: it lands once its session is ended (the
// program asks at once or, let in nowhere then, at the next F5), or a check
// at commit sleeps until its session is ended and it never lands.
struct EditCut {
  const char* what;
  bool lands;
  bool closeDoors;
};
const EditCut kEditCuts[] = {{"lands, asked at once", true, false},
                             {"lands, asked at the next F5", true, true},
                             {"does not land", false, false}};
// A document saved in its window and opened there again as an edit: what
// the clerk is told it is, where it is stored, and how a line is added.
struct Reopened {
  const char* what;
  const char* header;
  const char* number;
  const char* lines;
  std::function<std::unique_ptr<QWidget>(ui::Script&)> open;
  std::function<void(QWidget&)> addLine;
  int moves;  // what the added line does to the stock
  // The window's next F5 after an edit that landed unseen finds its lines
  // gone from the work rows (the save cleared them) and tells it saved; a
  // window that keeps its lines saves them once more, and tells that the
  // earlier save landed and is saved over.
  bool toldAtNextF5;
};
}  // namespace

TEST_F(CutConnection, AnEditWhoseCommitIsCutIsToldSavedWhenItLandedAndSavedAgainWhenItDidNot) {
  build::Item("C3").name("Calpol").tp(30).cost(25).stp(40).opening(20).add();
  srv().admin({"CREATE FUNCTION sleepy() RETURNS trigger LANGUAGE plpgsql AS "
               "'BEGIN PERFORM pg_sleep(600); RETURN NULL; END'"},
              shop);
  const Reopened kinds[] = {
      {"sale invoice", "InvM", "InvNo", "Invoice",
       [](ui::Script& s) {
         auto w = std::make_unique<frmInv>();
         w->resize(1280, 760);
         w->show();
         typeSale(*w);
         s.answer(ui::Yes);
         press(box(*w, "txtCode"), Qt::Key_F5);
         box(*w, "Text4")->setText(box(*w, "Text4")->text());
         press(box(*w, "Text4"), Qt::Key_Return);
         EXPECT_TRUE(w->IsEditing);
         return std::unique_ptr<QWidget>(std::move(w));
       },
       [](QWidget& w) { typeSaleLine(static_cast<frmInv&>(w), "C3"); }, -2, true},
      {"purchase", "PurchM", "CRD", "Purchase",
       [](ui::Script& s) {
         auto w = std::make_unique<frmPurch>();
         typePurchase(*w);
         s.answer(ui::Yes);
         press(box(*w, "txtCode"), Qt::Key_F5);
         const QString crd = box(*w, "Text4")->text();
         w->findChild<QPushButton*>("Command4")->click();
         box(*w, "Text4")->setText(crd);
         press(box(*w, "Text4"), Qt::Key_Return);
         EXPECT_TRUE(w->EditMode);
         return std::unique_ptr<QWidget>(std::move(w));
       },
       [](QWidget& w) { typePurchaseLine(static_cast<frmPurch&>(w), "C3", "45"); }, 10, false},
  };
  for (const Reopened& k : kinds) {
    for (const EditCut& c : kEditCuts) {
      SCOPED_TRACE(std::string(k.what) + ": " + c.what);
      ui::Script s;
      std::unique_ptr<QWidget> w = k.open(s);
      const qint64 headers = rows(k.header, db::Query("1 = 1"));
      QSqlQuery last = db::exec(db::Query::trusted(QString("SELECT MAX(%1) FROM %2").arg(k.number, k.header)));
      const qint64 no = last.next() ? last.value(0).toLongLong() : 0;
      last.finish();
      const db::Query ofIt = db::Query::trusted(QString(k.lines) + "." + k.number + " = ?", {no});
      ASSERT_EQ(rows(k.lines, ofIt), 2);
      const qint64 before = stock("C3");
      k.addLine(*w);
      const QString trigger = QString("CREATE CONSTRAINT TRIGGER sleepy AFTER UPDATE ON %1 DEFERRABLE INITIALLY "
                                      "DEFERRED FOR EACH ROW EXECUTE FUNCTION sleepy()")
                                  .arg(k.header);
      if (!c.lands) srv().admin({trigger}, shop);
      s.clear();
      ASSERT_TRUE(saveWithTheCommitCut(*w, s, c.closeDoors, c.lands ? kWaitsForTheStandby : kSleepsAtCommit));
      ASSERT_TRUE(s.last());
      const QString saved = QString("the %1 was saved as No. %2.").arg(k.what).arg(no);
      if (!c.lands) {
        EXPECT_EQ(s.last()->text, db::kCommitNotLandedMessage);
        EXPECT_EQ(rows(k.lines, ofIt), 2);
        EXPECT_EQ(stock("C3"), before);
        srv().admin({QString("DROP TRIGGER sleepy ON %1").arg(k.header)}, shop);
      } else if (!c.closeDoors) {
        EXPECT_EQ(s.last()->text, kSavedAtCommit + "The server holds it: " + saved);
      }
      // the next F5: told what became of the edit, or the same edit saved
      // again, never "nothing to save" beside the lines the window shows
      if (!c.lands || c.closeDoors) {
        s.clear();
        s.answer(ui::Yes);
        press(box(*w, "txtCode"), Qt::Key_F5);
        ASSERT_TRUE(s.last());
        if (c.lands && k.toldAtNextF5) {
          EXPECT_EQ(s.last()->text, kSavedBefore + saved + " It is not saved a second time.");
          EXPECT_EQ(s.last()->title, "Saved");
        } else if (c.lands) {
          EXPECT_TRUE(s.sawText(indoubt::EditSavedText(k.what, no))) << s.texts().join('|').toStdString();
        }
      }
      EXPECT_EQ(box(*w, "Text4")->text(), QString::number(no));
      // one more F5 stores nothing more
      s.answer(ui::Yes);
      press(box(*w, "txtCode"), Qt::Key_F5);
      EXPECT_FALSE(s.sawText("There is no line to save.")) << s.texts().join('|').toStdString();
      EXPECT_EQ(rows(k.header, db::Query("1 = 1")), headers);
      EXPECT_EQ(rows(k.lines, ofIt), 3);
      EXPECT_EQ(stock("C3"), before + k.moves);  // moved once
      EXPECT_TRUE(indoubt::Kept().empty());
    }
  }
}

TEST_F(CutConnection, EveryKindsEditIsAskedByTheStampOfItsSaveThroughTheOneSavePath) {
  build::Batch("A1", "B1").opening(20).add();
  build::Item("B3").name("Panadol").tp(50).cost(40).stp(60).opening(100).add();
  ui::Script s;
  for (const documents::DocumentKind& k : documents::AllKinds()) {
    if (!*k.headerTable) continue;  // transfers carry no key
    SCOPED_TRACE(k.name);
    documents::Document doc = oneLine(k);
    doc.editing = documents::Post(doc).number;
    doc.lines.push_back({"B2", "", 3, 0, {}, 0});
    const db::Query ofIt = db::Query::trusted(QString(k.lineNumberColumn) + " = ?", {*doc.editing});
    // the edit cut off with no server to ask: in doubt, and kept
    ASSERT_TRUE(postedInDoubt(doc));
    ASSERT_EQ(indoubt::Kept(k.headerTable).size(), 1u);
    EXPECT_EQ(indoubt::Kept(k.headerTable)[0].edited, *doc.editing);
    // the same edit again (the clerk's next F5) replaces it: stored once
    s.clear();
    EXPECT_EQ(documents::Post(doc).number, *doc.editing);
    EXPECT_EQ(rows(k.linesTable, ofIt), 2);
    EXPECT_EQ(rows(k.headerTable, db::Query("RNDT = ?", {doc.rndt})), 1);
    EXPECT_TRUE(indoubt::Kept().empty());
    // an edit cut off, then the document opened anew and a line added: what
    // is typed now is stored, not taken for the earlier edit
    ASSERT_TRUE(postedInDoubt(doc));
    doc.lines.push_back({"B3", "", 4, 0, {}, 0});
    EXPECT_EQ(documents::Post(doc).number, *doc.editing);
    EXPECT_EQ(rows(k.linesTable, ofIt), 3);
    EXPECT_EQ(rows(k.headerTable, db::Query("RNDT = ?", {doc.rndt})), 1);
    EXPECT_TRUE(indoubt::Kept().empty());
  }
}
