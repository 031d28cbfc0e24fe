// Channel: carries Message frames (message.h) over two pipes (pipe.h). A reader
// thread of its own reads one pipe, cuts frames out of the byte stream and hands
// each to a Channel::Listener; send writes frames to the other pipe from any
// thread. The desktop application's backend driver reads the backend program's
// standard output and writes its standard input through one; the backend program
// runs one over its own standard streams.
//
// Descriptor ownership: the channel works on copies of the given pipes and only
// ever uses and closes the read end of the read pipe and the write end of the
// write pipe. An end is never closed while another thread is blocked on it: the
// reader waits in poll() together with a private wake-up pipe, so close() and the
// destructor wake it instead of pulling the descriptor from under it, and a write
// end that a send is using is closed when that send returns.
#ifndef BASE_CHANNEL_H_
#define BASE_CHANNEL_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "base/message.h"
#include "base/pipe.h"

class Channel {
 public:
  // Stored but not consulted; the backend driver passes 0.
  enum Mode : int { kModeDefault = 0 };

  // Bytes asked for by each read of the stream.
  static constexpr size_t kReadSize = 1024;
  // Largest payload a received frame may declare (256 MiB, far above any result
  // document). A larger declaration is taken as a corrupt or hostile stream: the
  // channel reports an error and ends instead of buffering toward 4 GiB.
  static constexpr uint32_t kMaxPayloadSize = 256u << 20;

  // The callbacks of a channel, all run on its reader thread, in order, never two
  // at once.
  class Listener {
   public:
    virtual ~Listener();
    // Once per complete frame. The message is a view into the channel's buffer,
    // valid only during the call; copy what is needed, never keep or delete it.
    virtual void on_message_received(Message* message) = 0;
    // First, when the reader thread starts.
    virtual void on_channel_connected();
    // Last, when reading failed or the stream was corrupt (oversized frame).
    virtual void on_channel_error();
    // Last, at end of stream; a partial frame still pending is dropped.
    virtual void on_channel_closed();
  };

  // Stores copies of the pipes, the mode and the listener (not owned). Throws
  // std::runtime_error "pipe() failed" when the wake-up pipe cannot be made.
  Channel(const Pipe& read_pipe, const Pipe& write_pipe, Mode mode, Listener* listener);
  // Ends a running channel as close() does, then waits for the reader thread.
  // Must not be called from a listener callback.
  virtual ~Channel();

  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  // Starts the reader thread. The read end of the read pipe and the write end of
  // the write pipe must be valid (checked; a violation stops the process). The
  // channel counts as running from here on, so a send right after connect is
  // written. False for a second connect; std::system_error when no thread can be
  // created.
  bool connect();
  // The reader loop, run on the reader thread.
  void run();
  // Takes ownership of message and deletes it in every case. When running, writes
  // the whole frame in one write; true only when all of it was written. False
  // (nothing written) when not running or message is null. A peer that has gone
  // gives false, never SIGPIPE.
  bool send(Message* message);
  bool send(std::unique_ptr<Message> message);
  // Ends the channel: clears running, closes both ends and wakes the reader. No
  // closed or error callback follows.
  void close();
  // Closes only the write end: the peer reads end of stream; reading goes on.
  void shutdown();

  bool is_running() const { return running_.load(); }
  Mode mode() const { return mode_; }

 private:
  enum class LoopEnd { kStopped, kClosed, kError };

  // Both run with fd_lock_ held.
  void close_read_end_locked();
  void close_write_end_locked();
  // Writes one byte to the wake-up pipe so a reader blocked in poll returns.
  void wake_reader();
  // Reads and delivers until the stream ends or a stop is requested.
  LoopEnd read_loop();

  Pipe read_pipe_;
  Pipe write_pipe_;
  Mode mode_;
  Listener* listener_;

  std::atomic<bool> running_{false};
  std::atomic<bool> stop_requested_{false};
  std::thread reader_;
  Pipe wake_pipe_;

  // Guards the two descriptors and who may close them. Never held across a
  // blocking call.
  std::mutex fd_lock_;
  bool connected_ = false;            // connect() or run() has been called
  bool reader_active_ = false;        // run() owns the read end until it returns
  std::thread::id reader_id_;         // the thread in run()
  int sends_in_flight_ = 0;           // sends writing to the write end right now
  bool write_close_pending_ = false;  // close the write end when they finish
};

#endif  // BASE_CHANNEL_H_
