// Peer program for the two-process channel test: it plays the backend's side of
// the protocol over its own standard streams. It sends a progress message and a
// benchmark message (whose document is --document-size bytes long, default 64),
// then waits for a cancel message on standard input.
// Exit status: 0 after a cancel, 2 when standard input ended without one, 1 when
// a send failed or the arguments were wrong.
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "base/channel.h"
#include "quillmark/messages.h"

namespace {

class CancelWaiter : public Channel::Listener {
 public:
  void on_message_received(Message* message) override {
    if (message->message_type() == quillmark::kMessageTypeCancel) finish(0);
  }
  void on_channel_error() override { finish(2); }
  void on_channel_closed() override { finish(2); }

  int wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return status_ >= 0; });
    return status_;
  }

 private:
  void finish(int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (status_ < 0) status_ = status;
    done_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable done_;
  int status_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  size_t document_size = 64;
  if (argc == 3 && std::strcmp(argv[1], "--document-size") == 0) {
    document_size = std::strtoul(argv[2], nullptr, 10);
  } else if (argc != 1) {
    return 1;
  }

  CancelWaiter waiter;
  Channel channel(Pipe(STDIN_FILENO, kInvalidPipeHandle), Pipe(kInvalidPipeHandle, STDOUT_FILENO),
                  Channel::kModeDefault, &waiter);
  channel.connect();

  quillmark::ProgressMessage progress;
  progress.text = "AES";
  progress.progress = 500;
  if (!channel.send(progress.serialize_message())) return 1;

  quillmark::BenchmarkMessage benchmark;
  benchmark.document = "{\"document_type\": 0}";
  benchmark.document.resize(document_size, ' ');
  if (!channel.send(benchmark.serialize_message())) return 1;

  return waiter.wait();
}
