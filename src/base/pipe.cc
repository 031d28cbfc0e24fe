// Pipe creation (close-on-exec), single reads and writes, and explicit closing.
// SIGPIPE is suppressed per write rather than ignored process-wide: a program
// embedding this library keeps its own signal dispositions, and children started
// by Process do not inherit an ignored SIGPIPE.
#include "base/pipe.h"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <stdexcept>

Pipe::Pipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe() failed");
  read_handle_ = fds[0];
  write_handle_ = fds[1];
}

Pipe::Pipe(int read_handle, int write_handle)
    : read_handle_(read_handle), write_handle_(write_handle) {}

ssize_t Pipe::read(void* buffer, size_t len) { return ::read(read_handle_, buffer, len); }

ssize_t Pipe::write(const void* data, size_t len) {
  return write_without_sigpipe(write_handle_, data, len);
}

void Pipe::close() {
  close_read_end();
  close_write_end();
}

void Pipe::close_read_end() {
  close_handle(read_handle_);
  read_handle_ = kInvalidPipeHandle;
}

void Pipe::close_write_end() {
  close_handle(write_handle_);
  write_handle_ = kInvalidPipeHandle;
}

void Pipe::close_handle(int handle) {
  // Not retried on EINTR: on Linux the descriptor is released either way, and a
  // second close could hit a descriptor another thread has just been given.
  if (handle != kInvalidPipeHandle) ::close(handle);
}

ssize_t write_without_sigpipe(int fd, const void* data, size_t len) {
  sigset_t sigpipe_only;
  sigemptyset(&sigpipe_only);
  sigaddset(&sigpipe_only, SIGPIPE);
  sigset_t old_mask;
  pthread_sigmask(SIG_BLOCK, &sigpipe_only, &old_mask);

  // A SIGPIPE that was already pending belongs to someone else: leave it.
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;

  const ssize_t written = ::write(fd, data, len);
  const int saved_errno = errno;

  if (written < 0 && saved_errno == EPIPE && !was_pending) {
    const struct timespec no_wait = {0, 0};
    while (sigtimedwait(&sigpipe_only, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  errno = saved_errno;
  return written;
}
