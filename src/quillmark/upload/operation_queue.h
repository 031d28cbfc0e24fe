// Operation and OperationQueue: a small queue of work items run on worker
// threads of its own, at most a fixed number at a time, in the order they were
// added. An operation cancelled before the queue starts it is dropped without
// running; cancelling one that runs only sets its flag, which its own work may
// look at. The desktop application's uploads run on one such queue.
#ifndef QUILLMARK_UPLOAD_OPERATION_QUEUE_H_
#define QUILLMARK_UPLOAD_OPERATION_QUEUE_H_

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillmark {

class Operation {
 public:
  Operation() = default;
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;
  virtual ~Operation() = default;

  // The work, run once on a queue thread unless cancelled before it starts.
  virtual void main() = 0;

  // Marks the operation cancelled. It does not interrupt main().
  virtual void cancel() { cancelled_ = true; }
  bool is_cancelled() const { return cancelled_; }
  // True while main() runs.
  bool is_executing() const;
  // True once main() has returned, or once the queue dropped the operation
  // because it was cancelled first.
  bool is_finished() const;
  // Blocks until is_finished().
  void wait_until_finished() const;

 private:
  friend class OperationQueue;
  enum class State { kReady, kExecuting, kFinished };
  void set_state(State state);

  std::atomic<bool> cancelled_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  State state_ = State::kReady;
};

class OperationQueue {
 public:
  // A queue that runs at most max_concurrent (at least 1) operations at once.
  OperationQueue(const std::string& name, int max_concurrent);
  // Cancels every operation not yet started and waits for the running ones.
  ~OperationQueue();
  OperationQueue(const OperationQueue&) = delete;
  OperationQueue& operator=(const OperationQueue&) = delete;

  const std::string& name() const { return name_; }
  int max_concurrent() const { return max_concurrent_; }

  // Queues the operation; the queue keeps it until it has finished. An operation
  // is added to one queue once; null stops the process.
  void add_operation(std::shared_ptr<Operation> operation);
  // Operations waiting to start (cancelled ones included until they are dropped).
  size_t pending_count() const;
  // Operations whose main() runs now.
  size_t executing_count() const;
  // Blocks until nothing waits or runs.
  void wait_until_all_operations_are_finished() const;

 private:
  void worker();

  const std::string name_;
  const int max_concurrent_;
  mutable std::mutex mutex_;
  std::condition_variable work_ready_;
  mutable std::condition_variable idle_;
  std::deque<std::shared_ptr<Operation>> pending_;
  size_t executing_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;  // started on first use, up to max_concurrent_
};

}  // namespace quillmark

#endif  // QUILLMARK_UPLOAD_OPERATION_QUEUE_H_
