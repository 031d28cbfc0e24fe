// The queue's workers take operations in order; a cancelled operation is
// finished without running, through its finish_cancelled(). Worker threads are started as work
// arrives and live until the queue ends.
#include "quillmark/upload/operation_queue.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/logging.h"

namespace quillmark {

void Operation::cancel() {
  cancelled_ = true;
  if (OperationQueue* queue = queue_.exchange(nullptr)) queue->drop_if_pending(this);
}

bool Operation::is_executing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_ == State::kExecuting;
}

bool Operation::is_finished() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_ == State::kFinished;
}

void Operation::wait_until_finished() const {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return state_ == State::kFinished; });
}

void Operation::set_state(State state) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    state_ = state;
  }
  changed_.notify_all();
}

OperationQueue::OperationQueue(const std::string& name, int max_concurrent)
    : name_(name), max_concurrent_(max_concurrent < 1 ? 1 : max_concurrent) {}

OperationQueue::~OperationQueue() {
  std::deque<std::shared_ptr<Operation>> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    dropped.swap(pending_);
    // A running operation that can stop early does so: the program that ends
    // here must not wait for a server that never answers.
    for (Operation* operation : running_) operation->cancel();
  }
  for (const auto& operation : dropped) {
    operation->queue_ = nullptr;  // its cancel must not come back here
    operation->cancel();
    drop(operation);
  }
  work_ready_.notify_all();
  for (std::thread& thread : workers_) thread.join();
}

void OperationQueue::add_operation(std::shared_ptr<Operation> operation) {
  QM_CHECK(operation != nullptr);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    QM_CHECK(!stopping_);
    operation->queue_ = this;
    pending_.push_back(std::move(operation));
    // One more worker while there is more work than workers, up to the limit.
    if (workers_.size() < static_cast<size_t>(max_concurrent_) &&
        executing_ + pending_.size() > workers_.size()) {
      workers_.emplace_back(&OperationQueue::worker, this);
    }
  }
  work_ready_.notify_one();
}

void OperationQueue::drop_if_pending(Operation* operation) {
  std::shared_ptr<Operation> found;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->get() != operation) continue;
      found = std::move(*it);
      pending_.erase(it);
      ++finishing_;
      break;
    }
  }
  // Not found: a worker has just taken it and finishes it itself.
  if (!found) return;
  drop(found);
  std::lock_guard<std::mutex> lock(mutex_);
  --finishing_;
  if (idle_locked()) idle_.notify_all();
}

void OperationQueue::drop(const std::shared_ptr<Operation>& operation) {
  try {
    operation->finish_cancelled();
  } catch (const std::exception& e) {
    QM_LOG(kError) << "Operation on " << name_ << " failed: " << e.what();
  }
  operation->set_state(Operation::State::kFinished);
}

size_t OperationQueue::pending_count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size();
}

size_t OperationQueue::executing_count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return executing_;
}

void OperationQueue::wait_until_all_operations_are_finished() const {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return idle_locked(); });
}

void OperationQueue::worker() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (stopping_) return;
    std::shared_ptr<Operation> operation = std::move(pending_.front());
    pending_.pop_front();
    operation->queue_ = nullptr;
    if (operation->is_cancelled()) {
      ++finishing_;  // idle only once its completion has run
      lock.unlock();
      drop(operation);
      operation.reset();
      lock.lock();
      --finishing_;
      if (idle_locked()) idle_.notify_all();
      continue;
    }
    ++executing_;
    running_.push_back(operation.get());
    operation->set_state(Operation::State::kExecuting);
    lock.unlock();
    try {
      operation->main();
    } catch (const std::exception& e) {
      // An operation reports its own failures; one that throws must not end the
      // program with it.
      QM_LOG(kError) << "Operation on " << name_ << " failed: " << e.what();
    }
    lock.lock();
    running_.erase(std::find(running_.begin(), running_.end(), operation.get()));
    lock.unlock();
    operation->set_state(Operation::State::kFinished);
    operation.reset();  // the queue's reference goes before the next one is taken
    lock.lock();
    --executing_;
    if (idle_locked()) idle_.notify_all();
  }
}

}  // namespace quillmark
