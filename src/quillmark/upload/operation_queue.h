// Operation and OperationQueue: a small queue of work items run on worker
// threads of its own, at most a fixed number at a time, in the order they were
// added. An operation cancelled before the queue starts it does not run: the
// queue calls its finish_cancelled() instead, so that whoever waits for its
// completion hears of it and what it holds is let go. Cancelling one that runs
// sets its flag, which its own work looks at (an upload stops its request).
// The desktop application's uploads run on one such queue.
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

class OperationQueue;

class Operation {
 public:
  Operation() = default;
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;
  virtual ~Operation() = default;

  // The work, run once on a queue thread unless cancelled before it starts.
  virtual void main() = 0;

  // Called once, on a queue thread or in the queue's destructor, in place of
  // main() when the operation was cancelled before it started. An operation
  // that promises a completion reports it here, marked cancelled.
  virtual void finish_cancelled() {}

  // Marks the operation cancelled. One still waiting in a queue leaves it at
  // once, its finish_cancelled() called on this thread; main() sees it only
  // where it looks at is_cancelled(), and an override may also stop its work
  // (and must call this). Not while the queue itself is being destroyed.
  virtual void cancel();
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
  // The queue it waits in; null once a worker or a cancel has taken it out.
  std::atomic<OperationQueue*> queue_{nullptr};
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  State state_ = State::kReady;
};

class OperationQueue {
 public:
  // A queue that runs at most max_concurrent (at least 1) operations at once.
  OperationQueue(const std::string& name, int max_concurrent);
  // Cancels every operation, finishing those not yet started at once, and
  // waits for the running ones to return.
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
  friend class Operation;
  // Finishes an operation cancelled before it started.
  void drop(const std::shared_ptr<Operation>& operation);
  // Takes a cancelled operation out of the waiting ones and finishes it.
  void drop_if_pending(Operation* operation);
  bool idle_locked() const { return pending_.empty() && executing_ == 0 && finishing_ == 0; }

  const std::string name_;
  const int max_concurrent_;
  mutable std::mutex mutex_;
  std::condition_variable work_ready_;
  mutable std::condition_variable idle_;
  std::deque<std::shared_ptr<Operation>> pending_;
  size_t executing_ = 0;
  size_t finishing_ = 0;             // cancelled ones whose finish_cancelled() runs
  std::vector<Operation*> running_;  // the operations in main(); their workers own them
  bool stopping_ = false;
  std::vector<std::thread> workers_;  // started on first use, up to max_concurrent_
};

}  // namespace quillmark

#endif  // QUILLMARK_UPLOAD_OPERATION_QUEUE_H_
