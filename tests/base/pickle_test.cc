// Tests of the frame encoding: header layout, packed big-endian fields, exact
// buffer growth, bounded reads, read-only views and frame finding.
#include "base/pickle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/message.h"

namespace {

// Copies the whole frame, header included, so tests can compare every byte; size() counts header
// plus payload.
std::vector<uint8_t> bytes_of(const Pickle& p) {
  const auto* b = reinterpret_cast<const uint8_t*>(p.data());
  return std::vector<uint8_t>(b, b + p.size());
}

// Turns a byte list into the string form find_next takes, keeping zero bytes.
std::string frame_text(std::vector<uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(MessageTest, EmptyMessageIsItsEightByteHeader) {
  Message m;
  m.set_message_type(1);
  // The first four bytes are the payload size (0) and the next four the type word (1), both most
  // significant byte first.
  EXPECT_EQ(bytes_of(m), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(m.message_type(), 1u);
  EXPECT_EQ(m.header_size(), 8u);
}

TEST(MessageTest, TypeWordIsBigEndianAndZeroUntilSet) {
  Message m;
  EXPECT_EQ(m.message_type(), 0u);
  // 0x01020304 lands as 1, 2, 3, 4 in the type word, while the size word stays 0.
  m.set_message_type(0x01020304);
  EXPECT_EQ(bytes_of(m), (std::vector<uint8_t>{0, 0, 0, 0, 1, 2, 3, 4}));
}

TEST(PickleTest, FieldsArePackedWithoutAlignment) {
  Message m;
  m.set_message_type(3);
  ASSERT_TRUE(m.write_string("abc"));
  ASSERT_TRUE(m.write_uint32(1000));
  EXPECT_EQ(m.payload_size(), 4u + 3u + 4u);
  // No padding follows "abc": its length word 3, three bytes, then 1000 = 0x3E8 as 0, 0, 3, 0xE8;
  // the size word reads 11 = 4 + 3 + 4.
  EXPECT_EQ(bytes_of(m), (std::vector<uint8_t>{0, 0, 0, 11, 0, 0, 0, 3,    //
                                               0, 0, 0, 3, 'a', 'b', 'c',  //
                                               0, 0, 3, 0xE8}));
}

TEST(PickleTest, CountedAndRawBytes) {
  Pickle p;
  const char raw[] = {'x', '\0', 'y'};
  ASSERT_TRUE(p.write_data(raw, 3));
  ASSERT_TRUE(p.write_bytes(raw, 3));
  ASSERT_TRUE(p.write_string(""));
  // write_data puts a length word before its 3 bytes, write_bytes writes them bare, and the empty
  // string is just a zero length word: 7 + 3 + 4 = 14 payload bytes.
  EXPECT_EQ(bytes_of(p),
            (std::vector<uint8_t>{0, 0, 0, 14, 0, 0, 0, 3, 'x', 0, 'y', 'x', 0, 'y', 0, 0, 0, 0}));
}

TEST(PickleTest, BeginWriteCountsTheBytesItHandsOut) {
  Pickle p;
  char* dest = p.begin_write(5);
  ASSERT_NE(dest, nullptr);
  std::memcpy(dest, "hello", 5);
  // end_write takes the same pointer and length begin_write handed out; only then does the payload
  // size grow to 5.
  p.end_write(dest, 5);
  EXPECT_EQ(p.payload_size(), 5u);
  EXPECT_EQ(std::string(p.payload(), 5), "hello");
}

TEST(PickleTest, GrowsToExactlyWhatAWriteNeeds) {
  Pickle p;
  // A plain Pickle has a 4-byte header inside its first 64-byte buffer.
  EXPECT_EQ(p.capacity(), 64u);
  ASSERT_TRUE(p.write_string(std::string(70, 'q')));
  EXPECT_EQ(p.capacity(), 78u);  // 4 header + 4 length + 70 bytes
  ASSERT_TRUE(p.write_uint32(7));
  // One more 4-byte field grows the buffer from 78 to exactly 82, with no spare room added.
  EXPECT_EQ(p.capacity(), 82u);

  Message m;  // the first buffer is 64 bytes whatever the header size
  EXPECT_EQ(m.capacity(), 64u);
  // 8 header bytes plus 56 fill the 64-byte buffer exactly, so no growth happens.
  ASSERT_TRUE(m.write_bytes(std::string(56, 'z').data(), 56));
  EXPECT_EQ(m.capacity(), 64u);
}

TEST(PickleTest, ResizeNeverCutsIntoTheFrame) {
  Pickle p;
  ASSERT_TRUE(p.write_uint32(1));
  // The frame is 8 bytes (4 header plus one 4-byte field), so 7 is refused and 8 is allowed.
  EXPECT_FALSE(p.resize(7));
  EXPECT_TRUE(p.resize(8));
  EXPECT_EQ(p.capacity(), 8u);
  uint32_t v = 0;
  void* iter = nullptr;
  ASSERT_TRUE(p.read_uint32(&iter, &v));
  EXPECT_EQ(v, 1u);
}

TEST(PickleTest, ReadsReturnFieldsInWriteOrder) {
  Message m;
  const std::string binary("a\0b\xC3\xA9", 5);
  ASSERT_TRUE(m.write_uint32(0xDEADBEEF));
  ASSERT_TRUE(m.write_string(binary));
  ASSERT_TRUE(m.write_string(""));
  ASSERT_TRUE(m.write_uint32(42));

  void* iter = nullptr;
  uint32_t a = 0, d = 0;
  std::string b, c = "unchanged";
  // A null cursor starts at the first payload byte; each read moves it past the field it returns.
  ASSERT_TRUE(m.read_uint32(&iter, &a));
  ASSERT_TRUE(m.read_string(&iter, &b));
  // An empty string still overwrites "unchanged", so success means the output was set.
  ASSERT_TRUE(m.read_string(&iter, &c));
  ASSERT_TRUE(m.read_uint32(&iter, &d));
  EXPECT_EQ(a, 0xDEADBEEFu);
  EXPECT_EQ(b, binary);
  EXPECT_EQ(c, "");
  EXPECT_EQ(d, 42u);
  EXPECT_FALSE(m.read_uint32(&iter, &d));  // at the end
}

TEST(PickleTest, ReadsStopAtThePayloadEnd) {
  Pickle p;
  ASSERT_TRUE(p.write_bytes("\0\0\0", 3));
  uint32_t v = 99;
  void* iter = nullptr;
  EXPECT_FALSE(p.read_uint32(&iter, &v));
  // Three payload bytes cannot hold a 4-byte field; the failed read leaves the output at 99.
  EXPECT_EQ(v, 99u);

  // A string whose length runs past the end fails and leaves the cursor after
  // its length word.
  Pickle s;
  ASSERT_TRUE(s.write_uint32(10));
  ASSERT_TRUE(s.write_bytes("abcd", 4));
  std::string out = "kept";
  iter = nullptr;
  EXPECT_FALSE(s.read_string(&iter, &out));
  EXPECT_EQ(out, "kept");
  // The length word (10) was consumed, but only 4 bytes follow, so the string read fails after it.
  EXPECT_EQ(static_cast<const char*>(iter), s.payload() + 4);

  // Spare capacity past the payload is never read.
  Pickle q;
  ASSERT_TRUE(q.write_uint32(5));
  iter = nullptr;
  ASSERT_TRUE(q.read_uint32(&iter, &v));
  // The buffer still has 60 spare bytes, yet the read stops at the 4-byte payload end.
  EXPECT_FALSE(q.read_uint32(&iter, &v));
}

TEST(PickleTest, CursorOutsideThePayloadFails) {
  Pickle p;
  ASSERT_TRUE(p.write_uint32(1));
  ASSERT_TRUE(p.write_uint32(2));
  uint32_t v = 0;
  void* before = const_cast<char*>(p.data());  // inside the header
  EXPECT_FALSE(p.read_uint32(&before, &v));
  // Payload + 9 lies past the 8-byte payload, so this read fails as well.
  void* beyond = const_cast<char*>(p.payload() + 9);
  EXPECT_FALSE(p.read_uint32(&beyond, &v));
  EXPECT_EQ(v, 0u);
}

TEST(PickleTest, ReadOnlyViewRefusesEveryWrite) {
  Message source;
  source.set_message_type(5);
  ASSERT_TRUE(source.write_string("doc"));
  const std::string frame(source.data(), source.size());

  Message view(frame.data(), frame.size());
  EXPECT_TRUE(view.is_read_only());
  EXPECT_EQ(view.header_size(), 8u);
  EXPECT_EQ(view.message_type(), 5u);
  EXPECT_FALSE(view.write_uint32(1));
  EXPECT_FALSE(view.write_string("x"));
  EXPECT_FALSE(view.write_data("x", 1));
  EXPECT_FALSE(view.write_bytes("x", 1));
  EXPECT_EQ(view.begin_write(1), nullptr);
  EXPECT_FALSE(view.resize(128));
  view.set_message_type(9);
  view.set_payload_size(0);
  // The view points into `frame`; after the refused writes and setters its bytes still equal the
  // source's.
  EXPECT_EQ(frame, std::string(source.data(), source.size()));

  std::string doc;
  void* iter = nullptr;
  ASSERT_TRUE(view.read_string(&iter, &doc));
  EXPECT_EQ(doc, "doc");
}

TEST(PickleTest, ViewReadsOnlyItsOwnFrame) {
  // Two frames back to back: a view over the first never reads into the second.
  Message first;
  first.set_message_type(3);
  ASSERT_TRUE(first.write_uint32(7));
  Message second;
  second.set_message_type(3);
  ASSERT_TRUE(second.write_uint32(8));
  const std::string stream =
      std::string(first.data(), first.size()) + std::string(second.data(), second.size());
  // Each frame is 8 header bytes plus a 4-byte field, so the first ends at 12.
  const unsigned len = Pickle::find_next(8, stream.data(), stream.size());
  ASSERT_EQ(len, 12u);
  Message view(stream.data(), len);
  void* iter = nullptr;
  uint32_t v = 0;
  ASSERT_TRUE(view.read_uint32(&iter, &v));
  EXPECT_EQ(v, 7u);
  EXPECT_FALSE(view.read_uint32(&iter, &v));
}

struct FindNextCase {
  const char* name;
  std::vector<uint8_t> bytes;
  // The frame length find_next should give, or 0 when no whole frame is there.
  unsigned expected;
};

TEST(PickleTest, FindNext) {
  const std::vector<uint8_t> five = {0, 0, 0, 5, 0, 0, 0, 3, 1, 2, 3, 4, 5};
  std::vector<uint8_t> two_frames = {0, 0, 0, 0, 0, 0, 0, 1};
  two_frames.insert(two_frames.end(), five.begin(), five.end());
  const FindNextCase cases[] = {
      {"seven bytes", {0, 0, 0, 0, 0, 0, 0}, 0},
      {"empty message", {0, 0, 0, 0, 0, 0, 0, 1}, 8},
      {"payload 5, 12 bytes", std::vector<uint8_t>(five.begin(), five.end() - 1), 0},
      {"payload 5, 13 bytes", five, 13},
      {"payload 5, trailing bytes", {0, 0, 0, 5, 0, 0, 0, 3, 1, 2, 3, 4, 5, 9, 9}, 13},
      {"two frames", two_frames, 8},
      {"payload near 4 GiB", {0xFF, 0xFF, 0xFF, 0xFC, 0, 0, 0, 3, 1, 2, 3, 4}, 0},
      {"payload 4 GiB - 1", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 3}, 0},
  };
  for (const FindNextCase& c : cases) {
    const std::string data = frame_text(c.bytes);
    EXPECT_EQ(Pickle::find_next(8, data.data(), data.size()), c.expected) << c.name;
  }
  // With a 4-byte header the same bytes frame differently.
  const std::string plain = frame_text({0, 0, 0, 2, 7, 7});
  // The size word 2 plus the 4-byte header makes 6; with only 5 bytes, no frame is found.
  EXPECT_EQ(Pickle::find_next(4, plain.data(), plain.size()), 6u);
  EXPECT_EQ(Pickle::find_next(4, plain.data(), 5), 0u);
}

TEST(PickleTest, SetPayloadSizeKeepsTheLow32Bits) {
  Pickle p;
  // 2^32 + 3 keeps only its low 32 bits, 3.
  p.set_payload_size((uint64_t{1} << 32) + 3);
  EXPECT_EQ(p.payload_size(), 3u);
  p.set_payload_size(0);
  EXPECT_EQ(p.payload_size(), 0u);
}

TEST(PickleTest, ReadsNeverLeaveTheOwnedBuffer) {
  // A payload size set beyond the buffer does not let a reader walk off its end.
  Pickle p;
  p.set_payload_size(1000);
  // The 64-byte buffer leaves 60 payload bytes after the 4-byte header, so a read starting at
  // offset 60 would pass the end.
  void* iter = const_cast<char*>(p.payload() + 60);
  uint32_t v = 0;
  EXPECT_FALSE(p.read_uint32(&iter, &v));
  iter = const_cast<char*>(p.payload() + 56);
  // Offset 56 covers bytes 56 to 59, the last four inside the buffer.
  EXPECT_TRUE(p.read_uint32(&iter, &v));  // the last whole field inside 64 bytes
  p.set_payload_size(0);
}

TEST(PickleTest, WriterRefusesAFrameBeyond32Bits) {
  // The header claims a payload just under 4 GiB; no further field fits in the
  // 32-bit size fields, and the refusal must come before any allocation.
  Pickle p;
  // 0xFFFFFFFC plus any 4-byte field reaches 2^32, too big for the size word.
  p.set_payload_size(0xFFFFFFFCu);
  EXPECT_FALSE(p.write_uint32(1));
  EXPECT_FALSE(p.write_bytes("0123456789abcdef", 16));
  EXPECT_EQ(p.begin_write(16), nullptr);
  EXPECT_FALSE(p.write_string(std::string(16, 's')));
  EXPECT_EQ(p.payload_size(), 0xFFFFFFFCu);
  // The capacity is still 64, so no write grew the buffer before it was refused.
  EXPECT_EQ(p.capacity(), 64u);
  p.set_payload_size(0);
}

}  // namespace
