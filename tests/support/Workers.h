#pragma once
#include <QString>
#include <memory>
#include <vector>

// Other processes of the test program, each a station of its own on the
// database the test has open: a test starts them with runWorkers and waits
// for their exit codes. A worker is a function registered by name; the test
// program runs it instead of the tests when started as that worker, with
// the database open as MainConn.
namespace testsupport {

using WorkerFn = int (*)(int index);

struct RegisterWorker {
  RegisterWorker(const char* name, WorkerFn fn);
};

// Starts `count` workers (index 0..count-1) on the open database and waits
// for all of them; their exit codes, in index order (-1: did not finish).
// Each has a SysPath of its own, or, with `thisStation`, the test's: this
// station started again.
std::vector<int> runWorkers(const char* name, int count, bool thisStation = false);

// One worker started and left running while the test goes on; wait()
// gives its exit code (-1: did not finish within `ms`). The destructor
// waits for it.
class StartedWorker {
 public:
  StartedWorker(const char* name, int index, bool thisStation = false);
  ~StartedWorker();
  StartedWorker(const StartedWorker&) = delete;
  StartedWorker& operator=(const StartedWorker&) = delete;
  int wait(int ms = 240000);

 private:
  struct Process;
  std::unique_ptr<Process> proc_;
  int code_ = -1;
  bool waited_ = false;
};

// Called first by the test program's main: runs the worker it was started
// as and returns its exit code, or -1 when it is not a worker.
int runWorkerIfAsked();

}  // namespace testsupport
