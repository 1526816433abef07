#include "platform/report/RowFeed.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/db/database.h"
#include "platform/db/dialect.h"

namespace report {

namespace {
std::atomic<int> g_feeds{0};

// The driver's message without the statement's context lines, which may
// carry bound values.
QString messageOf(const QSqlError& e) {
  const QString t = e.databaseText().trimmed().isEmpty() ? e.text().trimmed() : e.databaseText().trimmed();
  return t.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Rows are handed over in batches that grow from a few tens (the first
// page comes at once) to a few thousand (little locking on a long read).
constexpr size_t kFirstBatch = 64;
constexpr size_t kLargestBatch = 4096;
}  // namespace

struct RowFeed::Shared {
  std::mutex m;
  std::condition_variable cv;
  bool ran = false;   // the statement ran (or failed)
  bool ended = false; // every row is in `rows` (or the read failed)
  bool stop = false;  // the feed's owner is gone
  QString error;
  QStringList fields;
  std::deque<QVariantList> rows;  // read, not yet moved out
};

RowFeed::RowFeed(const std::vector<db::Query>& parts) : shared_(std::make_shared<Shared>()) {
  // What the thread needs is read here: the program's state belongs to this
  // thread.
  const db::ConnectParams params = db::Database::paramsForAnother();
  const QStringList setup = db::dialect::sessionSetup();
  std::vector<std::pair<QString, QVariantList>> statements;
  for (const db::Query& part : parts) {
    QVariantList bound;
    for (const QVariant& a : part.args()) bound << db::toBound(a);
    statements.emplace_back(db::dialect::adaptStatement(part.text()), bound);
  }
  const QString name = QStringLiteral("RowFeed%1").arg(++g_feeds);
  thread_ = std::thread([s = shared_, params, setup, statements, name] {
    const auto fail = [&s](const QString& error) {
      std::lock_guard lock(s->m);
      s->error = error.isEmpty() ? QStringLiteral("The report's rows could not be read.") : error;
      s->ran = s->ended = true;
      s->cv.notify_all();
    };
    QString error;
    if (!db::Database::openAnother(name, params, setup, &error)) {
      fail(error);
      return;
    }
    std::vector<QVariantList> batch;
    size_t size = kFirstBatch;
    bool stopped = false, failed = false;
    const auto handOver = [&](bool last) {
      std::lock_guard lock(s->m);
      for (QVariantList& row : batch) s->rows.push_back(std::move(row));
      batch.clear();
      s->ran = true;
      s->ended = last;
      stopped = s->stop;
      s->cv.notify_all();
    };
    for (size_t k = 0; k < statements.size() && !stopped && !failed; ++k) {
      QSqlQuery q(QSqlDatabase::database(name, false));
      q.setForwardOnly(true);  // row by row on PostgreSQL too
      bool ok = q.prepare(statements[k].first);
      for (int i = 0; ok && i < statements[k].second.size(); ++i) q.bindValue(i, statements[k].second[i]);
      if (!ok || !q.exec()) {
        fail(messageOf(q.lastError()));
        failed = true;
        break;
      }
      const int n = q.record().count();
      if (k == 0) {
        std::lock_guard lock(s->m);
        for (int i = 0; i < n; ++i) s->fields << q.record().fieldName(i);
      }
      while (!stopped && q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) row << q.value(i);
        batch.push_back(std::move(row));
        if (batch.size() >= size) {
          handOver(false);
          size = std::min(size * 2, kLargestBatch);
        }
      }
      if (!stopped && q.lastError().isValid()) {
        fail(messageOf(q.lastError()));
        failed = true;
      } else if (!stopped && !batch.empty() && k + 1 < statements.size()) {
        handOver(false);  // a part's last rows wait for no other part
      }
    }
    if (!stopped && !failed) handOver(true);
    db::Database::closeAnother(name);
  });
  std::unique_lock lock(shared_->m);
  shared_->cv.wait(lock, [this] { return shared_->ran; });
  if (!shared_->error.isEmpty()) {
    lock.unlock();
    thread_.join();
    throw db::Error(shared_->error);
  }
  for (const QString& f : shared_->fields) columns_ << db::displayName(f);
}

RowFeed::~RowFeed() {
  {
    std::lock_guard lock(shared_->m);
    shared_->stop = true;
  }
  if (thread_.joinable()) thread_.join();
}

bool RowFeed::moveInto(std::vector<QVariantList>& into, size_t count, bool wait) {
  std::unique_lock lock(shared_->m);
  if (wait && into.size() < count) shared_->cv.wait(lock, [&] { return shared_->ended || !shared_->rows.empty(); });
  while (into.size() < count && !shared_->rows.empty()) {
    into.push_back(std::move(shared_->rows.front()));
    shared_->rows.pop_front();
  }
  if (!shared_->error.isEmpty()) throw db::Error(shared_->error);
  return shared_->ended && shared_->rows.empty();
}

}  // namespace report
