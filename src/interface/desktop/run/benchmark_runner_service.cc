// The benchmark runner's queue.
#include "interface/desktop/run/benchmark_runner_service.h"

#include <QtGlobal>
#include <utility>

#include "interface/desktop/run/run_operation.h"

QMBenchmarkRunnerService::QMBenchmarkRunnerService(QObject* parent) : QObject(parent) {
  queue_.setObjectName("Main Benchmarking Queue");
  // One thread makes the queue serial; together with the refusal in runBenchmarkOperation, at most
  // one operation is queued or running at a time.
  queue_.setMaxThreadCount(1);
}

QMBenchmarkRunnerService::~QMBenchmarkRunnerService() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Every held operation is cancelled under the lock before the wait: ones not yet started then
    // finish without running, and the running one passes the cancel on to its driver.
    for (const auto& operation : operations_) operation->cancel();
  }
  queue_.waitForDone();
}

int QMBenchmarkRunnerService::operationCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return countLocked();
}

int QMBenchmarkRunnerService::countLocked() const {
  int count = 0;
  for (const auto& operation : operations_) {
    if (operation->isFinished()) continue;
    // A cancelled operation the queue has not started stays in the list until the queue reaches
    // it, but it will finish without running, so it no longer blocks a new run.
    if (operation->isCancelled() && !operation->isExecuting()) continue;
    ++count;
  }
  return count;
}

bool QMBenchmarkRunnerService::runBenchmarkOperation(
    std::shared_ptr<QMBenchmarkOperation> operation) {
  if (!operation) {
    qWarning("Quillmark: no benchmark operation to run");
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (countLocked() != 0) {
      qWarning("Quillmark: Adding benchmark to non-empty runner queue!");
      return false;
    }
    operations_.push_back(operation);
  }
  // The task holds its own reference to operation and removes it under the mutex only after
  // start() returns, whether the operation ran or was skipped.
  queue_.start([this, operation] {
    operation->start();
    std::lock_guard<std::mutex> lock(mutex_);
    operations_.remove(operation);
  });
  return true;
}

bool QMBenchmarkRunnerService::waitForDone(int msecs) { return queue_.waitForDone(msecs); }
