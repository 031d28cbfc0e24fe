// Pipe: an anonymous pipe as a plain pair of descriptors. It is a value: copies
// share the numbers, and nothing is closed on destruction; every end is closed
// explicitly (close, close_read_end/close_write_end, Process::launch, Channel),
// and whoever closes an end marks it kInvalidPipeHandle. Process (process.h) puts
// a child's standard streams on pipes; Channel (channel.h) carries frames on them.
#ifndef BASE_PIPE_H_
#define BASE_PIPE_H_

#include <sys/types.h>

#include <cstddef>

// Marks an end that is closed or absent.
constexpr int kInvalidPipeHandle = -1;

class Pipe {
 public:
  // Creates an anonymous pipe. Both ends are close-on-exec, so no child started
  // later inherits them by accident and the reader always sees end of stream once
  // the intended writers are gone; Process::launch hands the child its own ends
  // explicitly. Throws std::runtime_error "pipe() failed" on failure.
  Pipe();
  // Adopts existing descriptors (kInvalidPipeHandle for an absent end), for
  // example a program's own standard input and output.
  Pipe(int read_handle, int write_handle);

  int read_handle() const { return read_handle_; }
  int write_handle() const { return write_handle_; }

  // One read of at most len bytes from the read end: the system's result (bytes
  // read, 0 at end of stream, negative on error).
  ssize_t read(void* buffer, size_t len);
  // One write to the write end: the system's result; a short write is not
  // retried. Writing to a pipe whose reader has gone fails with EPIPE and never
  // raises SIGPIPE (see pipe.cc).
  ssize_t write(const void* data, size_t len);

  // Closes both ends that are open and marks them kInvalidPipeHandle.
  void close();
  // Closes one end, when open, and marks it kInvalidPipeHandle.
  void close_read_end();
  void close_write_end();
  // Closes handle unless it is kInvalidPipeHandle; the caller resets whatever
  // stored it.
  void close_handle(int handle);

 private:
  int read_handle_ = kInvalidPipeHandle;
  int write_handle_ = kInvalidPipeHandle;
};

// write(2) on any descriptor without SIGPIPE: the signal is blocked on the calling
// thread for the duration of the call and a SIGPIPE raised by it is consumed, so
// the caller sees -1/EPIPE instead of being killed. Process-wide signal handling
// is left alone, and children keep the default disposition.
ssize_t write_without_sigpipe(int fd, const void* data, size_t len);

#endif  // BASE_PIPE_H_
