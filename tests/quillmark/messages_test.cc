// Tests of the backend protocol's messages: their exact frames, round trips of
// every kind, tolerant decoding of short payloads, and a real exchange with a
// peer program (message_peer) over its standard streams.
#include "quillmark/messages.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/channel.h"
#include "base/command_line.h"
#include "base/file_path.h"
#include "base/process.h"

namespace quillmark {
namespace {

using namespace std::chrono_literals;

// Copies the whole serialized frame, header and payload, into a byte list so it can be compared
// with an expected one; the unique_ptr owns the Message that serialize_message returns.
std::vector<uint8_t> frame_of(const MessageBase& message) {
  std::unique_ptr<Message> m(message.serialize_message());
  const auto* b = reinterpret_cast<const uint8_t*>(m->data());
  return std::vector<uint8_t>(b, b + m->size());
}

// A received frame as the channel hands it over: a read-only view.
template <typename T>
T round_trip(const MessageBase& sent) {
  // Serializes the message, copies the frame into a string and decodes it through a Message built
  // over those bytes. wire is declared before view, so the bytes outlive the view that reads them.
  std::unique_ptr<Message> m(sent.serialize_message());
  const std::string wire(m->data(), m->size());
  Message view(wire.data(), wire.size());
  // The type is checked from the header before decoding, so a kind written under the wrong number
  // fails here, not in the field checks.
  EXPECT_EQ(view.message_type(), sent.message_type());
  T received;
  received.deserialize_message(&view);
  return received;
}

// These numbers travel in every frame header, so both processes must agree on them and changing
// one breaks the exchange.
TEST(MessagesTest, TypeNumbers) {
  EXPECT_EQ(BatteryPreconditionMessage().message_type(), 0u);
  EXPECT_EQ(CancelMessage().message_type(), 1u);
  EXPECT_EQ(ErrorMessage().message_type(), 2u);
  EXPECT_EQ(ProgressMessage().message_type(), 3u);
  EXPECT_EQ(StressProgressMessage().message_type(), 4u);
  EXPECT_EQ(BenchmarkMessage().message_type(), 5u);
  EXPECT_EQ(StressMessage().message_type(), 6u);
}

// Each frame is a four-byte big-endian payload length, then a four-byte big-endian type, then the
// payload. A text is a length word followed by its bytes, with no terminator or padding. Example:
// "AES" with 500 gives a payload of 4 + 3 + 4 = 11 bytes, and 500 is 0x01F4.
TEST(MessagesTest, ExactFrames) {
  ProgressMessage aes;
  aes.text = "AES";
  aes.progress = 500;
  StressProgressMessage stress;
  stress.iterations = 1;
  stress.second_value = 2;
  stress.average_score = 0x0300;
  stress.top_score = 0x040000;
  // Each score sets one nonzero byte in a different position, so the expected bytes show the byte
  // order of every word.
  stress.latest_score = 0x05000000;
  ErrorMessage error;
  error.first_text = "a";
  error.second_text = "bc";

  const struct {
    const char* name;
    const MessageBase& message;
    std::vector<uint8_t> frame;
  } cases[] = {
      {"cancel", CancelMessage(), {0, 0, 0, 0, 0, 0, 0, 1}},
      {"progress AES 500",
       aes,
       {0, 0, 0, 0x0B, 0, 0, 0, 3, 0, 0, 0, 3, 0x41, 0x45, 0x53, 0, 0, 1, 0xF4}},
      {"default progress", ProgressMessage(), {0, 0, 0, 8, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"empty benchmark", BenchmarkMessage(), {0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 0}},
      {"empty stress", StressMessage(), {0, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0, 0}},
      {"empty battery precondition",
       BatteryPreconditionMessage(),
       {0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"error", error, {0, 0, 0, 11, 0, 0, 0, 2, 0, 0, 0, 1, 'a', 0, 0, 0, 2, 'b', 'c'}},
      {"stress progress", stress, {0, 0, 0, 20, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0,
                                   0, 2, 0, 0,  3, 0, 0, 4, 0, 0, 5, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(frame_of(c.message), c.frame) << c.name;
}

TEST(MessagesTest, EveryKindRoundTrips) {
  ProgressMessage progress;
  progress.text = std::string("na\0me \xC3\xA9", 8);  // byte-counted: zero byte and UTF-8
  progress.progress = 1000;
  EXPECT_EQ(round_trip<ProgressMessage>(progress).text, progress.text);
  EXPECT_EQ(round_trip<ProgressMessage>(progress).progress, 1000u);

  StressProgressMessage stress;
  stress.iterations = 7;
  // The top of the uint32 range must come back unchanged.
  stress.second_value = 0xFFFFFFFF;
  stress.average_score = 1234;
  stress.top_score = 2345;
  stress.latest_score = 99;
  const StressProgressMessage s = round_trip<StressProgressMessage>(stress);
  EXPECT_EQ(std::vector<uint32_t>(
                {s.iterations, s.second_value, s.average_score, s.top_score, s.latest_score}),
            std::vector<uint32_t>({7, 0xFFFFFFFF, 1234, 2345, 99}));

  ErrorMessage error;
  error.first_text = "first";
  error.second_text = "second";
  const ErrorMessage e = round_trip<ErrorMessage>(error);
  EXPECT_EQ(e.first_text, "first");
  EXPECT_EQ(e.second_text, "second");

  BenchmarkMessage benchmark;
  benchmark.document = "{\"document_type\": 0, \"checksum\": \"x\"}";
  EXPECT_EQ(round_trip<BenchmarkMessage>(benchmark).document, benchmark.document);

  StressMessage stress_doc;
  // A long document checks that the length word and copy handle more than a handful of bytes.
  stress_doc.document = std::string(5000, 'd');
  EXPECT_EQ(round_trip<StressMessage>(stress_doc).document, stress_doc.document);

  BatteryPreconditionMessage battery;
  battery.text = "plug in";
  EXPECT_EQ(round_trip<BatteryPreconditionMessage>(battery).text, "plug in");
}

TEST(MessagesTest, ShortPayloadsLeaveTheMissingFieldsUnchanged) {
  // A progress frame with an empty payload.
  const std::string empty("\0\0\0\0\0\0\0\3", 8);
  // Eight header bytes give a payload length of 0 and type 3, so neither field can be read and
  // both keep their defaults.
  Message view(empty.data(), empty.size());
  ProgressMessage progress;
  progress.deserialize_message(&view);
  EXPECT_EQ(progress.text, "");
  EXPECT_EQ(progress.progress, 0u);

  // A stress progress frame cut after two values: the first two arrive.
  Message partial;
  // A frame built with write_uint32 carries only the words written: 8 payload bytes where a stress
  // progress message has five words.
  partial.set_message_type(kMessageTypeStressProgress);
  ASSERT_TRUE(partial.write_uint32(11));
  ASSERT_TRUE(partial.write_uint32(22));
  StressProgressMessage stress;
  stress.deserialize_message(&partial);
  EXPECT_EQ(stress.iterations, 11u);
  EXPECT_EQ(stress.second_value, 22u);
  EXPECT_EQ(stress.average_score, 0u);
  EXPECT_EQ(stress.latest_score, 0u);

  // A text whose length runs past the payload: the text stays empty, and the
  // following field is read from just after the length word.
  Message bad;
  bad.set_message_type(kMessageTypeProgress);
  // The length 100 claims more bytes than the 8-byte payload holds, so the text is not read.
  ASSERT_TRUE(bad.write_uint32(100));
  ASSERT_TRUE(bad.write_uint32(42));
  ProgressMessage p;
  p.deserialize_message(&bad);
  EXPECT_EQ(p.text, "");
  EXPECT_EQ(p.progress, 42u);
}

// The application's side of a run: collects progress and the document, and
// records how the channel ended.
class RunListener : public Channel::Listener {
 public:
  // Holds mutex_ while updating, because the test thread reads the same fields through the waits
  // and getters. Progress is kept as text, space and value, for example "AES 500".
  void on_message_received(Message* message) override {
    std::lock_guard<std::mutex> lock(mutex_);
    switch (message->message_type()) {
      case kMessageTypeProgress: {
        ProgressMessage progress;
        progress.deserialize_message(message);
        progress_.push_back(progress.text + " " + std::to_string(progress.progress));
        break;
      }
      case kMessageTypeBenchmark: {
        BenchmarkMessage benchmark;
        benchmark.deserialize_message(message);
        document_ = benchmark.document;
        has_document_ = true;
        break;
      }
      default:
        break;  // kinds the application does not handle are dropped
    }
    // Wakes both waits after every message, including dropped kinds; each wait rechecks its own
    // condition.
    changed_.notify_all();
  }
  void on_channel_closed() override { end("closed"); }
  void on_channel_error() override { end("error"); }

  // True only when a document arrived within 20 seconds. It is false when the channel ended first
  // or time ran out.
  bool wait_for_document() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, 20s, [this] { return has_document_ || !ending_.empty(); }) &&
           has_document_;
  }
  // Returns an empty string when the channel did not end within 20 seconds, which then fails the
  // "closed" check in run_peer.
  std::string wait_for_end() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, 20s, [this] { return !ending_.empty(); });
    return ending_;
  }
  std::vector<std::string> progress() {
    std::lock_guard<std::mutex> lock(mutex_);
    return progress_;
  }
  std::string document() {
    std::lock_guard<std::mutex> lock(mutex_);
    return document_;
  }

 private:
  // A later end overwrites an earlier one, so ending_ holds the last way the channel ended.
  void end(const char* how) {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = how;
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> progress_;
  std::string document_;
  bool has_document_ = false;
  std::string ending_;
};

// Starts the peer as the backend driver starts the backend program, exchanges the
// protocol and returns the peer's exit status. Without cancel, the peer's standard
// input is shut instead.
int run_peer(size_t document_size, RunListener* listener, bool cancel = true) {
  // QM_BIN_DIR is supplied by the build, so the peer is found next to the test binaries.
  CommandLine command_line(FilePath(std::string(QM_BIN_DIR) + "/message_peer"));
  command_line.append_switch("--document-size", std::to_string(document_size));
  Pipe from_peer;
  Pipe to_peer;
  // The same two pipes go to the channel and to launch: the channel reads what the peer writes and
  // writes what the peer reads.
  Channel channel(from_peer, to_peer, Channel::kModeDefault, listener);
  EXPECT_TRUE(channel.connect());
  Process process;
  EXPECT_TRUE(process.launch(command_line, &from_peer, &to_peer));
  // When no document arrives, nothing is sent and the test still waits for the channel to end and
  // for the peer's exit status.
  if (listener->wait_for_document()) {
    if (cancel) {
      EXPECT_TRUE(channel.send(CancelMessage().serialize_message()));
    } else {
      // Shutting the channel ends the peer's standard input, which makes the peer finish with
      // status 2.
      channel.shutdown();
    }
  }
  // On both paths the channel should see the peer's side close when the peer exits.
  EXPECT_EQ(listener->wait_for_end(), "closed");
  return process.wait();
}

TEST(MessagesTest, TwoProcessExchange) {
  RunListener listener;
  EXPECT_EQ(run_peer(64, &listener), 0);  // 0: the peer received the cancel
  EXPECT_EQ(listener.progress(), std::vector<std::string>{"AES 500"});
  std::string expected = "{\"document_type\": 0}";
  expected.resize(64, ' ');
  EXPECT_EQ(listener.document(), expected);
}

TEST(MessagesTest, TwoProcessExchangeWithADocumentLargerThanThePipe) {
  RunListener listener;
  // A 200000-byte document cannot pass in one piece, so the frame must be read across several
  // reads and still arrive whole.
  EXPECT_EQ(run_peer(200000, &listener), 0);
  EXPECT_EQ(listener.progress(), std::vector<std::string>{"AES 500"});
  EXPECT_EQ(listener.document().size(), 200000u);
}

TEST(MessagesTest, PeerSeesEndOfStreamWhenTheChannelShutsDown) {
  RunListener listener;
  EXPECT_EQ(run_peer(16, &listener, false), 2);  // 2: standard input ended, no cancel
  EXPECT_EQ(listener.document().size(), 16u);
}

}  // namespace
}  // namespace quillmark
