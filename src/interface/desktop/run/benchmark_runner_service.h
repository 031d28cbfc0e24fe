// QMBenchmarkRunnerService: the queue that runs benchmark operations, one at a
// time, on a thread of its own ("Main Benchmarking Queue"). It refuses a second
// operation while one is queued or running: the application runs one benchmark
// at a time, and the run sheet covers the window while it does. An operation
// cancelled before the queue started it no longer counts; the queue finishes it
// without running it.
//
// Destroying the service cancels what it holds and waits for the running
// backend to stop (the driver kills one that does not).
#ifndef INTERFACE_DESKTOP_RUN_BENCHMARK_RUNNER_SERVICE_H_
#define INTERFACE_DESKTOP_RUN_BENCHMARK_RUNNER_SERVICE_H_

#include <QObject>
#include <QThreadPool>
#include <list>
#include <memory>
#include <mutex>

class QMBenchmarkOperation;

class QMBenchmarkRunnerService : public QObject {
  Q_OBJECT

 public:
  explicit QMBenchmarkRunnerService(QObject* parent = nullptr);
  ~QMBenchmarkRunnerService() override;

  // Queues operation. Returns false, logs "Adding benchmark to non-empty runner
  // queue!" and queues nothing when another operation is queued or running.
  // A null operation is refused too.
  bool runBenchmarkOperation(std::shared_ptr<QMBenchmarkOperation> operation);

  // Operations queued or running, not counting ones cancelled before they
  // started.
  int operationCount() const;

  // The queue's thread pool: one thread.
  QThreadPool* operationQueue() { return &queue_; }

  // Waits up to msecs (-1: for ever) until the queue is empty; true when it is.
  bool waitForDone(int msecs = -1);

 private:
  int countLocked() const;

  mutable std::mutex mutex_;
  std::list<std::shared_ptr<QMBenchmarkOperation>> operations_;
  QThreadPool queue_;
};

#endif  // INTERFACE_DESKTOP_RUN_BENCHMARK_RUNNER_SERVICE_H_
