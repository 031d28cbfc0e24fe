// Channel reader loop, frame cutting and the descriptor hand-over rules described
// in channel.h.
#include "base/channel.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "base/logging.h"

namespace {

// The wake-up pipe never blocks its writer: one pending byte is enough to wake
// the reader, so a full pipe may simply refuse more.
Pipe make_wake_pipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe() failed");
  return Pipe(fds[0], fds[1]);
}

uint32_t declared_payload(const char* header) {
  const auto* b = reinterpret_cast<const unsigned char*>(header);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

}  // namespace

Channel::Listener::~Listener() = default;
void Channel::Listener::on_channel_connected() {}
void Channel::Listener::on_channel_error() {}
void Channel::Listener::on_channel_closed() {}

Channel::Channel(const Pipe& read_pipe, const Pipe& write_pipe, Mode mode, Listener* listener)
    : read_pipe_(read_pipe),
      write_pipe_(write_pipe),
      mode_(mode),
      listener_(listener),
      wake_pipe_(make_wake_pipe()) {}

Channel::~Channel() {
  bool reader_active;
  {
    std::lock_guard<std::mutex> lock(fd_lock_);
    reader_active = reader_active_;
  }
  // A channel that never ran leaves the caller's descriptors alone; one whose
  // loop already ended has closed its ends.
  if (running_.load() || reader_active) close();
  if (reader_.joinable()) {
    QM_CHECK(reader_.get_id() != std::this_thread::get_id());
    reader_.join();
  }
  wake_pipe_.close();
}

bool Channel::connect() {
  // The failure texts name the pipes as the channel's contract always has.
  QM_CHECK_TEXT(read_pipe_.read_handle() != kInvalidPipeHandle,
                "m_read_pipe.read_handle() != kInvalidPipeHandle");
  QM_CHECK_TEXT(write_pipe_.write_handle() != kInvalidPipeHandle,
                "m_write_pipe.write_handle() != kInvalidPipeHandle");
  {
    std::lock_guard<std::mutex> lock(fd_lock_);
    if (connected_) return false;
    connected_ = true;
    // From here the read end belongs to the reader thread, even before it runs.
    reader_active_ = true;
  }
  running_ = true;
  try {
    reader_ = std::thread(&Channel::run, this);
  } catch (...) {
    running_ = false;
    std::lock_guard<std::mutex> lock(fd_lock_);
    reader_active_ = false;
    connected_ = false;
    throw;
  }
  return true;
}

void Channel::run() {
  {
    std::lock_guard<std::mutex> lock(fd_lock_);
    connected_ = true;
    reader_active_ = true;
    reader_id_ = std::this_thread::get_id();
  }
  if (!stop_requested_.load()) running_ = true;
  listener_->on_channel_connected();

  const LoopEnd end = read_loop();

  running_ = false;
  {
    std::lock_guard<std::mutex> lock(fd_lock_);
    close_read_end_locked();
    close_write_end_locked();
    reader_active_ = false;
  }
  // The channel is fully ended before the listener hears of it, so a send made
  // from the callback already fails.
  if (end == LoopEnd::kClosed) listener_->on_channel_closed();
  if (end == LoopEnd::kError) listener_->on_channel_error();
}

Channel::LoopEnd Channel::read_loop() {
  std::vector<char> pending;
  char chunk[kReadSize];
  // Only this thread changes the read end while it is active (close() from a
  // callback runs here too), so it can be read without the lock.
  while (!stop_requested_.load()) {
    pollfd fds[2] = {{read_pipe_.read_handle(), POLLIN, 0}, {wake_pipe_.read_handle(), POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;  // a signal is no stream failure
      return LoopEnd::kError;
    }
    if (fds[1].revents != 0) return LoopEnd::kStopped;
    if (fds[0].revents == 0) continue;

    const ssize_t n = read_pipe_.read(chunk, sizeof(chunk));
    if (n == 0) return LoopEnd::kClosed;
    if (n < 0) return LoopEnd::kError;
    pending.insert(pending.end(), chunk, chunk + n);

    size_t offset = 0;
    while (pending.size() - offset >= Message::kHeaderSize) {
      const uint32_t payload = declared_payload(pending.data() + offset);
      if (payload > kMaxPayloadSize) {
        QM_LOG(kError) << "Channel: frame declares " << payload << " payload bytes, more than the "
                       << kMaxPayloadSize << " allowed";
        return LoopEnd::kError;
      }
      // pending never exceeds the cap plus one read, so its size fits unsigned.
      const unsigned len = Pickle::find_next(Message::kHeaderSize, pending.data() + offset,
                                             static_cast<unsigned>(pending.size() - offset));
      if (len == 0) break;
      Message view(pending.data() + offset, len);
      listener_->on_message_received(&view);
      offset += len;
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  return LoopEnd::kStopped;
}

bool Channel::send(Message* message) { return send(std::unique_ptr<Message>(message)); }

bool Channel::send(std::unique_ptr<Message> message) {
  if (!message) return false;
  int fd;
  {
    std::lock_guard<std::mutex> lock(fd_lock_);
    if (!running_.load() || write_close_pending_ ||
        write_pipe_.write_handle() == kInvalidPipeHandle) {
      return false;
    }
    fd = write_pipe_.write_handle();
    ++sends_in_flight_;
  }
  const size_t len = message->size();
  const ssize_t written = write_without_sigpipe(fd, message->data(), len);
  {
    std::lock_guard<std::mutex> lock(fd_lock_);
    if (--sends_in_flight_ == 0 && write_close_pending_) {
      write_close_pending_ = false;
      write_pipe_.close_write_end();
    }
  }
  return written >= 0 && static_cast<size_t>(written) == len;
}

void Channel::close() {
  running_ = false;
  stop_requested_ = true;
  {
    std::lock_guard<std::mutex> lock(fd_lock_);
    // The reader thread closes the read end itself when its loop ends, unless
    // this is the reader thread (a callback) or there is none.
    if (!reader_active_ || reader_id_ == std::this_thread::get_id()) close_read_end_locked();
    close_write_end_locked();
  }
  wake_reader();
}

void Channel::shutdown() {
  std::lock_guard<std::mutex> lock(fd_lock_);
  close_write_end_locked();
}

void Channel::close_read_end_locked() { read_pipe_.close_read_end(); }

void Channel::close_write_end_locked() {
  if (sends_in_flight_ > 0) {
    write_close_pending_ = true;
  } else {
    write_pipe_.close_write_end();
  }
}

void Channel::wake_reader() {
  const char byte = 0;
  // Failure means the pipe already holds a byte, which wakes the reader as well.
  (void)::write(wake_pipe_.write_handle(), &byte, 1);
}
