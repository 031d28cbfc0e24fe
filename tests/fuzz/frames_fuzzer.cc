// Fuzz target: the backend protocol as the desktop application receives it. The
// input is the byte stream on the backend's standard output. A real Channel cuts
// it into frames on its reader thread; each frame is then read as every message
// kind, and what a kind read must survive being written and read again.
// Properties: the frames delivered are the stream's bytes back to back from its
// start; at end of stream what is left is less than one whole frame; the channel
// ends with an error only at a frame that declares more than the payload cap.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "base/channel.h"
#include "base/message.h"
#include "base/pickle.h"
#include "base/pipe.h"
#include "fuzz/fuzz_support.h"
#include "quillmark/messages.h"

namespace {

using quillmark::BatteryPreconditionMessage;
using quillmark::BenchmarkMessage;
using quillmark::CancelMessage;
using quillmark::ErrorMessage;
using quillmark::MessageBase;
using quillmark::ProgressMessage;
using quillmark::StressMessage;
using quillmark::StressProgressMessage;

bool same(const BatteryPreconditionMessage& a, const BatteryPreconditionMessage& b) {
  return a.text == b.text;
}
bool same(const CancelMessage&, const CancelMessage&) { return true; }
bool same(const ErrorMessage& a, const ErrorMessage& b) {
  return a.first_text == b.first_text && a.second_text == b.second_text;
}
bool same(const ProgressMessage& a, const ProgressMessage& b) {
  return a.text == b.text && a.progress == b.progress;
}
bool same(const StressProgressMessage& a, const StressProgressMessage& b) {
  return a.iterations == b.iterations && a.second_value == b.second_value &&
         a.average_score == b.average_score && a.top_score == b.top_score &&
         a.latest_score == b.latest_score;
}
bool same(const BenchmarkMessage& a, const BenchmarkMessage& b) { return a.document == b.document; }
bool same(const StressMessage& a, const StressMessage& b) { return a.document == b.document; }

// Reads the frame as Kind, writes what was read, and reads that back twice: from
// the written message itself and from a received-frame view of its bytes.
template <typename Kind>
void check_kind(Message* frame) {
  Kind read;
  read.deserialize_message(frame);
  std::unique_ptr<Message> written(read.serialize_message());
  FUZZ_CHECK(written != nullptr);
  FUZZ_CHECK(written->message_type() == read.message_type());
  FUZZ_CHECK(written->size() == Message::kHeaderSize + written->payload_size());

  Kind again;
  again.deserialize_message(written.get());
  FUZZ_CHECK(same(read, again));

  const unsigned len = Pickle::find_next(Message::kHeaderSize, written->data(),
                                         static_cast<unsigned>(written->size()));
  FUZZ_CHECK(len == written->size());
  Message view(written->data(), len);
  FUZZ_CHECK(view.message_type() == read.message_type());
  Kind received;
  received.deserialize_message(&view);
  FUZZ_CHECK(same(read, received));
}

// Collects what the channel delivers and checks each frame against the stream.
class Receiver : public Channel::Listener {
 public:
  explicit Receiver(const std::string& stream) : stream_(stream) {}

  void on_message_received(Message* message) override {
    FUZZ_CHECK(message->is_read_only());
    FUZZ_CHECK(message->header_size() == Message::kHeaderSize);
    const size_t size = message->size();
    FUZZ_CHECK(consumed_ + size <= stream_.size());
    FUZZ_CHECK(std::memcmp(message->data(), stream_.data() + consumed_, size) == 0);
    consumed_ += size;

    check_kind<BatteryPreconditionMessage>(message);
    check_kind<CancelMessage>(message);
    check_kind<ErrorMessage>(message);
    check_kind<ProgressMessage>(message);
    check_kind<StressProgressMessage>(message);
    check_kind<BenchmarkMessage>(message);
    check_kind<StressMessage>(message);
  }
  void on_channel_error() override { finish(true); }
  void on_channel_closed() override { finish(false); }

  // Waits for the closed or error callback; answers whether it was the error.
  bool wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_cv_.wait(lock, [this] { return done_; });
    return error_;
  }
  size_t consumed() const { return consumed_; }

 private:
  void finish(bool error) {
    std::lock_guard<std::mutex> lock(mutex_);
    error_ = error;
    done_ = true;
    done_cv_.notify_all();
  }

  const std::string& stream_;
  size_t consumed_ = 0;  // written on the reader thread, read after wait()
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  bool error_ = false;
};

uint32_t load_be32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

// find_next alone, for every header size a Pickle allows: it never claims more
// than the bytes given, and a frame it finds makes a valid view.
void check_find_next(const std::string& bytes) {
  const unsigned len = static_cast<unsigned>(bytes.size());
  for (unsigned header = 0; header <= Pickle::kInitialCapacity + 1; ++header) {
    const unsigned found = Pickle::find_next(header, bytes.data(), len);
    if (found == 0) continue;
    FUZZ_CHECK(header >= 4 && found <= len && found >= header);
    FUZZ_CHECK(found == header + load_be32(bytes.data()));
    Pickle view(bytes.data(), found);
    FUZZ_CHECK(view.header_size() == header && view.size() == found);
    void* iter = nullptr;
    uint32_t value;
    std::string text;
    while (view.read_uint32(&iter, &value)) {
    }
    iter = nullptr;
    while (view.read_string(&iter, &text)) FUZZ_CHECK(text.size() < found);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet_logging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string stream(reinterpret_cast<const char*>(data), size);
  check_find_next(stream);

  Pipe incoming;  // we write the stream, the channel reads it
  Pipe outgoing;  // the channel's write side; nothing is sent here
  Receiver receiver(stream);
  bool error;
  {
    Channel channel(incoming, outgoing, Channel::kModeDefault, &receiver);
    FUZZ_CHECK(channel.connect());
    size_t written = 0;
    while (written < size) {
      // A channel that gave up on a corrupt frame has closed its end: EPIPE.
      const ssize_t n =
          write_without_sigpipe(incoming.write_handle(), data + written, size - written);
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
    incoming.close_write_end();
    error = receiver.wait();
  }
  outgoing.close_read_end();

  const size_t consumed = receiver.consumed();
  const size_t left = size - consumed;
  if (error) {
    // The frame after the last delivered one declares too much.
    FUZZ_CHECK(left >= Message::kHeaderSize);
    FUZZ_CHECK(load_be32(stream.data() + consumed) > Channel::kMaxPayloadSize);
  } else {
    FUZZ_CHECK(Pickle::find_next(Message::kHeaderSize, stream.data() + consumed,
                                 static_cast<unsigned>(left)) == 0);
  }
  return 0;
}
