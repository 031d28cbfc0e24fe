// Tests of the message channel over real pipes: frame cutting however the stream
// is split, end of stream and read errors, the payload-size cap, send and its
// ownership, and shutting down without hanging. Byte-at-a-time delivery is made
// deterministic by waiting until the reader has drained the pipe (FIONREAD)
// before writing the next byte.
#include "base/channel.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/message.h"
#include "base/pipe.h"

namespace {

using namespace std::chrono_literals;

// Records every callback as a line: "connected", "message <type> <payload>",
// "closed", "error".
class Recorder : public Channel::Listener {
 public:
  // Records the payload as raw bytes from pointer and size, so NULs inside it survive. The hook
  // runs after add() has released the lock, so a hook that calls back into the channel cannot
  // block on this recorder's mutex.
  void on_message_received(Message* message) override {
    add("message " + std::to_string(message->message_type()) + " " +
        std::string(message->payload(), message->payload_size()));
    if (on_message) on_message();
  }
  void on_channel_connected() override { add("connected"); }
  void on_channel_error() override { add("error"); }
  void on_channel_closed() override { add("closed"); }

  // Waits (bounded, so a fault fails instead of hanging) until count events exist.
  std::vector<std::string> wait_for(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns the events even after the 10 s timeout. A missing event then fails the comparison
    // instead of hanging the test, and extra events show up in the failure message.
    changed_.wait_for(lock, 10s, [&] { return events_.size() >= count; });
    return events_;
  }
  std::vector<std::string> events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }

  // Called after each recorded message. It is empty by default, so nothing runs.
  std::function<void()> on_message;

 private:
  void add(const std::string& event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(event);
    // The predicate in wait_for re-checks the count, so waking every waiter on each event is
    // enough.
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
};

// Produces the wire form from Message itself: an 8-byte header, then the payload. For example,
// frame(1, "") is the 8 bytes 00 00 00 00 00 00 00 01.
std::string frame(uint32_t type, const std::string& payload) {
  Message m;
  m.set_message_type(type);
  EXPECT_TRUE(m.write_bytes(payload.data(), payload.size()));
  return std::string(m.data(), m.size());
}

// Builds a header by hand so a test can declare a size that its bytes never match. Both fields are
// big-endian: i = 0 shifts by 24 to take the top byte, so header(5, 3) is 00 00 00 05 00 00 00 03.
std::string header(uint32_t payload_size, uint32_t type) {
  std::string h(8, '\0');
  for (int i = 0; i < 4; ++i) {
    h[i] = static_cast<char>(payload_size >> (24 - 8 * i));
    h[4 + i] = static_cast<char>(type >> (24 - 8 * i));
  }
  return h;
}

void write_all(Pipe* pipe, const std::string& bytes) {
  size_t done = 0;
  // A pipe write may take fewer bytes than asked, so the loop writes the rest.
  while (done < bytes.size()) {
    const ssize_t n = pipe->write(bytes.data() + done, bytes.size() - done);
    ASSERT_GT(n, 0);
    done += static_cast<size_t>(n);
  }
}

// Waits until the reader has taken every byte out of the pipe.
void wait_drained(int read_fd) {
  // 10000 tries of 1 ms bounds the wait at about 10 s.
  for (int i = 0; i < 10000; ++i) {
    int queued = 0;
    // FIONREAD reports how many bytes are still unread in the pipe.
    ASSERT_EQ(ioctl(read_fd, FIONREAD, &queued), 0);
    if (queued == 0) return;
    std::this_thread::sleep_for(1ms);
  }
  FAIL() << "reader did not drain the pipe";
}

// A channel reading `in` and writing `out`; the test keeps the other two ends.
struct ChannelFixture : public ::testing::Test {
  Pipe in;   // the test writes in.write_handle(), the channel reads
  Pipe out;  // the channel writes, the test reads out.read_handle()
  Recorder recorder;

  // Closes only the test's own ends; the channel's ends are the channel's to close, as the later
  // tests check.
  void TearDown() override {
    in.close_write_end();
    out.close_read_end();
  }
};

using ChannelTest = ChannelFixture;

TEST_F(ChannelTest, FrameFedOneByteAtATimeIsDeliveredOnce) {
  Channel channel(in, out, Channel::kModeDefault, &recorder);
  ASSERT_TRUE(channel.connect());
  // The 11 payload bytes are a length 3, then "AES", then 0x1F4 = 500, with NULs inside. The whole
  // frame is 8 + 11 = 19 bytes.
  const std::string bytes = frame(3, std::string("\0\0\0\3AES\0\0\1\xF4", 11));
  for (char c : bytes) {
    ASSERT_EQ(in.write(&c, 1), 1);
    // Draining before the next byte makes each read see exactly one byte, so the reader is cut at
    // every point of both header and payload.
    wait_drained(in.read_handle());
  }
  in.close_write_end();
  EXPECT_EQ(recorder.wait_for(3),
            (std::vector<std::string>{
                "connected", "message 3 " + std::string("\0\0\0\3AES\0\0\1\xF4", 11), "closed"}));
}

TEST_F(ChannelTest, ThreeFramesInOneReadArriveInOrder) {
  Channel channel(in, out, Channel::kModeDefault, &recorder);
  ASSERT_TRUE(channel.connect());
  // A single write lets one read hold all three frames. The empty frame shows up as "message 1 "
  // with a trailing space.
  write_all(&in, frame(3, "one") + frame(1, "") + frame(5, "three"));
  in.close_write_end();
  EXPECT_EQ(recorder.wait_for(5),
            (std::vector<std::string>{"connected", "message 3 one", "message 1 ", "message 5 three",
                                      "closed"}));
}

TEST_F(ChannelTest, FramesLongerThanOneReadAreDeliveredWhole) {
  Channel channel(in, out, Channel::kModeDefault, &recorder);
  ASSERT_TRUE(channel.connect());
  std::string big(3000, 'x');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
  // Larger than the pipe's buffer too, so the writer blocks until the reader cuts.
  const std::string huge(300000, 'h');
  std::thread writer([&] {
    write_all(&in, frame(5, big) + frame(6, huge) + frame(3, "tail"));
    in.close_write_end();
  });
  // Waits before joining, because the writer stays blocked until the reader has taken the huge
  // frame out of the pipe.
  const std::vector<std::string> events = recorder.wait_for(5);
  writer.join();
  EXPECT_EQ(events, (std::vector<std::string>{"connected", "message 5 " + big, "message 6 " + huge,
                                              "message 3 tail", "closed"}));
}

TEST_F(ChannelTest, PartialFrameAtEndOfStreamGivesOnlyClosed) {
  // The cases are half of the size field, a full header with no payload, and a header with 4 of
  // its 5 payload bytes. Each ends as a plain close, not an error.
  const std::string partials[] = {std::string("\0\0", 2), header(5, 3), header(5, 3) + "abcd"};
  for (const std::string& partial : partials) {
    // Each case gets a fresh pipe and recorder; out is shared because nothing is sent.
    Pipe stream;
    Recorder rec;
    Channel channel(stream, out, Channel::kModeDefault, &rec);
    ASSERT_TRUE(channel.connect());
    write_all(&stream, frame(1, "") + partial);
    stream.close_write_end();
    EXPECT_EQ(rec.wait_for(3), (std::vector<std::string>{"connected", "message 1 ", "closed"}));
  }
}

TEST_F(ChannelTest, OversizedDeclaredSizeEndsTheChannelWithAnError) {
  Channel channel(in, out, Channel::kModeDefault, &recorder);
  ASSERT_TRUE(channel.connect());
  // The declared size is one byte over the cap. "data" never reaches the listener.
  write_all(&in, frame(3, "before") + header(Channel::kMaxPayloadSize + 1, 5) + "data");
  EXPECT_EQ(recorder.wait_for(3),
            (std::vector<std::string>{"connected", "message 3 before", "error"}));
  EXPECT_FALSE(channel.is_running());
  // Handed over without being deleted by the test, as in
  // SendWritesTheWholeFrameAndTakesTheMessage.
  Message* message = new Message;
  message->set_message_type(1);
  EXPECT_FALSE(channel.send(message));
  // The channel closed its read end: the writer now finds no reader.
  for (int i = 0; i < 1000 && in.write("x", 1) == 1; ++i) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(in.write("x", 1), -1);
}

TEST_F(ChannelTest, SizeAtTheCapIsStillAccepted) {
  Channel channel(in, out, Channel::kModeDefault, &recorder);
  ASSERT_TRUE(channel.connect());
  // A size exactly at the cap raises no error. The payload stays incomplete, so the stream just
  // ends with closed.
  write_all(&in, header(Channel::kMaxPayloadSize, 5) + "start of a large document");
  in.close_write_end();
  EXPECT_EQ(recorder.wait_for(2), (std::vector<std::string>{"connected", "closed"}));
}

TEST_F(ChannelTest, SendWritesTheWholeFrameAndTakesTheMessage) {
  Channel channel(in, out, Channel::kModeDefault, &recorder);
  ASSERT_TRUE(channel.connect());
  // Running from connect on: no race with the reader thread's start.
  auto message = std::make_unique<Message>();
  message->set_message_type(1);
  EXPECT_TRUE(channel.send(std::move(message)));
  Message* raw = new Message;
  raw->set_message_type(3);
  ASSERT_TRUE(raw->write_string("AES"));
  ASSERT_TRUE(raw->write_uint32(500));
  EXPECT_TRUE(channel.send(raw));
  // A null message is refused.
  EXPECT_FALSE(channel.send(static_cast<Message*>(nullptr)));

  // The first frame is size 0, type 1. The second declares size 0x0B = 11 and type 3; its payload
  // is the length-prefixed "AES" followed by 500 as 00 00 01 F4.
  const std::string expected = std::string("\0\0\0\0\0\0\0\1", 8) +
                               std::string("\0\0\0\x0B\0\0\0\3\0\0\0\3AES\0\0\1\xF4", 19);
  std::string got(expected.size(), '\0');
  size_t done = 0;
  while (done < got.size()) {
    const ssize_t n = out.read(&got[done], got.size() - done);
    ASSERT_GT(n, 0);
    done += static_cast<size_t>(n);
  }
  EXPECT_EQ(got, expected);
}

TEST_F(ChannelTest, SendToAnExitedPeerFailsWithoutSigpipe) {
  struct sigaction old_action;
  struct sigaction default_action = {};
  default_action.sa_handler = SIG_DFL;
  // With SIGPIPE at its default action, a send that raised it would end the whole test process.
  // The old action is restored afterwards.
  sigaction(SIGPIPE, &default_action, &old_action);
  {
    Channel channel(in, out, Channel::kModeDefault, &recorder);
    ASSERT_TRUE(channel.connect());
    // Closes the only read end of out.
    out.close_read_end();  // the peer is gone
    Message* message = new Message;
    message->set_message_type(1);
    EXPECT_FALSE(channel.send(message));
  }
  sigaction(SIGPIPE, &old_action, nullptr);
}

TEST_F(ChannelTest, SendAfterEndOfStreamFails) {
  Channel channel(in, out, Channel::kModeDefault, &recorder);
  ASSERT_TRUE(channel.connect());
  in.close_write_end();
  ASSERT_EQ(recorder.wait_for(2), (std::vector<std::string>{"connected", "closed"}));
  Message* message = new Message;
  message->set_message_type(1);
  EXPECT_FALSE(channel.send(message));
  // The channel closed its write end: the test reads end of stream.
  char c;
  // A read of 0 means end of stream, so no write end of out is left open, the channel's included.
  EXPECT_EQ(out.read(&c, 1), 0);
}

TEST_F(ChannelTest, DestructorWakesAReaderBlockedOnASilentPeer) {
  {
    Channel channel(in, out, Channel::kModeDefault, &recorder);
    ASSERT_TRUE(channel.connect());
    // Waits for connected, so the reader thread is running before the destructor runs.
    ASSERT_EQ(recorder.wait_for(1), std::vector<std::string>{"connected"});
    // Nobody writes and the write end stays open: only the wake-up ends the read.
  }
  // The destructor delivers neither closed nor error.
  EXPECT_EQ(recorder.events(), std::vector<std::string>{"connected"});
  // Both of the channel's ends were closed.
  EXPECT_EQ(in.write("x", 1), -1);
  char c;
  EXPECT_EQ(out.read(&c, 1), 0);
}

TEST_F(ChannelTest, CloseFromAnotherThreadEndsWithoutCallbacks) {
  Channel channel(in, out, Channel::kModeDefault, &recorder);
  ASSERT_TRUE(channel.connect());
  ASSERT_EQ(recorder.wait_for(1), std::vector<std::string>{"connected"});
  channel.close();
  EXPECT_FALSE(channel.is_running());
  Message* message = new Message;
  EXPECT_FALSE(channel.send(message));
  char c;
  EXPECT_EQ(out.read(&c, 1), 0);
  // Data arriving now is never delivered.
  in.write("\0\0\0\0\0\0\0\1", 8);
  // Gives the reader 20 ms to deliver, which it must not do.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(recorder.events(), std::vector<std::string>{"connected"});
}

TEST_F(ChannelTest, CloseFromTheListenerStillDeliversTheRestOfTheRead) {
  Channel channel(in, out, Channel::kModeDefault, &recorder);
  // Closes after the first message. The second frame came in the same write and is still
  // delivered, and closed is never reported.
  recorder.on_message = [&] { channel.close(); };
  ASSERT_TRUE(channel.connect());
  write_all(&in, frame(3, "a") + frame(3, "b"));
  EXPECT_EQ(recorder.wait_for(3),
            (std::vector<std::string>{"connected", "message 3 a", "message 3 b"}));
}

TEST_F(ChannelTest, ShutdownClosesOnlyTheWriteEnd) {
  Channel channel(in, out, Channel::kModeDefault, &recorder);
  ASSERT_TRUE(channel.connect());
  channel.shutdown();
  char c;
  // End of stream here shows that the write end is already closed, while reading goes on.
  EXPECT_EQ(out.read(&c, 1), 0);
  Message* message = new Message;
  EXPECT_FALSE(channel.send(message));
  write_all(&in, frame(4, "still reading"));
  in.close_write_end();
  EXPECT_EQ(recorder.wait_for(3),
            (std::vector<std::string>{"connected", "message 4 still reading", "closed"}));
}

TEST_F(ChannelTest, SecondConnectIsRefused) {
  Channel channel(in, out, Channel::kModeDefault, &recorder);
  ASSERT_TRUE(channel.connect());
  // Refused, and no second "connected" is recorded, as the exact count below checks.
  EXPECT_FALSE(channel.connect());
  in.close_write_end();
  EXPECT_EQ(recorder.wait_for(2), (std::vector<std::string>{"connected", "closed"}));
  EXPECT_EQ(recorder.events().size(), 2u);
}

TEST_F(ChannelTest, ChannelThatNeverRanLeavesTheDescriptorsOpen) {
  { Channel channel(in, out, Channel::kModeDefault, &recorder); }
  // Both of the channel's ends are still open, so writing through them succeeds.
  EXPECT_EQ(in.write("x", 1), 1);
  EXPECT_EQ(out.write("y", 1), 1);
  in.close_read_end();
  out.close_write_end();
  EXPECT_TRUE(recorder.events().empty());
}

TEST(ChannelDeathTest, ConnectRequiresValidEnds) {
  Recorder recorder;
  // Both handles are invalid, to trip the checks on connect().
  const Pipe none(kInvalidPipeHandle, kInvalidPipeHandle);
  Pipe pipe;
  // The statement runs in a child process, and the message is matched as a regular expression,
  // hence the escaped parentheses.
  EXPECT_DEATH(
      {
        Channel channel(none, pipe, Channel::kModeDefault, &recorder);
        channel.connect();
      },
      "m_read_pipe.read_handle\\(\\) != kInvalidPipeHandle");
  EXPECT_DEATH(
      {
        Channel channel(pipe, none, Channel::kModeDefault, &recorder);
        channel.connect();
      },
      "m_write_pipe.write_handle\\(\\) != kInvalidPipeHandle");
  // Closes the pipe in this process, since only the children used it.
  pipe.close();
}

}  // namespace
