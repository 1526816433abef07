/*
 * Runs functions of the test program in processes of their own, so that tests can have several
 * database clients at once. The parent starts its own executable again with the worker's name and
 * its connection parameters in environment variables; the child finds the function by name, opens
 * the same database, and returns the function's result as its exit code. Workers must be
 * registered before runWorkerIfAsked() looks for them.
 */
#include "support/Workers.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <cstdio>
#include <memory>

#include "platform/db/database.h"
#include "platform/paths.h"

namespace testsupport {
namespace {

QHash<QString, WorkerFn>& registry() {
  // A static inside the function exists from its first use, so registrations made by static
  // objects before main() find it ready, in whatever order they run.
  static QHash<QString, WorkerFn> r;
  return r;
}

}  // namespace

RegisterWorker::RegisterWorker(const char* name, WorkerFn fn) { registry().insert(name, fn); }

namespace {

std::unique_ptr<QProcess> startWorker(const char* name, int index, bool thisStation) {
  const db::ConnectParams& p = db::Database::params();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KORVANI_TEST_WORKER", name);
  env.insert("KORVANI_WORKER_ENGINE", p.engine == db::Engine::PostgreSQL ? "psql" : "sqlite");
  env.insert("KORVANI_WORKER_FILE", p.sqliteFile);
  env.insert("KORVANI_WORKER_HOST", p.host);
  env.insert("KORVANI_WORKER_PORT", QString::number(p.port));
  env.insert("KORVANI_WORKER_DB", p.database);
  env.insert("KORVANI_WORKER_USER", p.user);
  // Only a worker of this station shares the parent's SysPath.
  if (thisStation) env.insert("KORVANI_WORKER_SYSPATH", paths::sysPath());
  env.insert("KORVANI_WORKER_INDEX", QString::number(index));
  auto proc = std::make_unique<QProcess>();
  proc->setProcessEnvironment(env);
  // The worker's output appears in the test's own output.
  proc->setProcessChannelMode(QProcess::ForwardedChannels);
  proc->start(QCoreApplication::applicationFilePath(), {});
  return proc;
}

int exitCode(QProcess& proc, int ms) {
  const bool done = proc.waitForFinished(ms);
  // -1 stands for a worker that did not start, crashed or was not done in time.
  return done && proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
}

}  // namespace

std::vector<int> runWorkers(const char* name, int count, bool thisStation) {
  std::vector<std::unique_ptr<QProcess>> procs;
  // All are started before the first is waited for, so they run at the same time. The 240 seconds
  // count anew for each wait.
  for (int i = 0; i < count; ++i) procs.push_back(startWorker(name, i, thisStation));
  std::vector<int> codes;
  for (auto& proc : procs) codes.push_back(exitCode(*proc, 240000));
  return codes;
}

struct StartedWorker::Process {
  std::unique_ptr<QProcess> proc;
};

StartedWorker::StartedWorker(const char* name, int index, bool thisStation)
    : proc_(std::make_unique<Process>(Process{startWorker(name, index, thisStation)})) {}

StartedWorker::~StartedWorker() { wait(); }

int StartedWorker::wait(int ms) {
  // The first result is kept, even a -1 after a timeout, so the destructor's wait() does nothing
  // more once a test has waited.
  if (!waited_) {
    code_ = exitCode(*proc_->proc, ms);
    waited_ = true;
  }
  return code_;
}

int runWorkerIfAsked() {
  const QString name = qEnvironmentVariable("KORVANI_TEST_WORKER");
  // -1 tells the caller that this is an ordinary test run. 100 and 101 report failures before the
  // worker's function starts.
  if (name.isEmpty()) return -1;
  WorkerFn fn = registry().value(name);
  if (!fn) {
    std::fprintf(stderr, "no worker %s\n", qPrintable(name));
    return 100;
  }
  if (const QString sys = qEnvironmentVariable("KORVANI_WORKER_SYSPATH"); !sys.isEmpty())
    qputenv("KORVANI_SYSPATH", sys.toUtf8());
  db::ConnectParams p;
  p.engine = qEnvironmentVariable("KORVANI_WORKER_ENGINE") == "psql" ? db::Engine::PostgreSQL : db::Engine::SQLite;
  p.sqliteFile = qEnvironmentVariable("KORVANI_WORKER_FILE");
  p.host = qEnvironmentVariable("KORVANI_WORKER_HOST");
  p.port = qEnvironmentVariableIntValue("KORVANI_WORKER_PORT");
  p.database = qEnvironmentVariable("KORVANI_WORKER_DB");
  p.user = qEnvironmentVariable("KORVANI_WORKER_USER");
  // Without a user name the worker logs in as the parent did, by integrated login.
  p.integrated = p.user.isEmpty();
  QString err;
  if (!db::Database::open(p, &err)) {
    std::fprintf(stderr, "worker cannot connect: %s\n", qPrintable(err));
    return 101;
  }
  const int code = fn(qEnvironmentVariableIntValue("KORVANI_WORKER_INDEX"));
  db::Database::close();
  return code;
}

}  // namespace testsupport
