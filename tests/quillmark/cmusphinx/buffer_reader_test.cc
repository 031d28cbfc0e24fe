// The speech-model buffer readers: bounded cursor reads, byte swapping and the
// running checksum, line splitting, the binary header and the line iterator.
#include "quillmark/workload/speech/cmusphinx/buffer_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace quillmark {
namespace sphinx {
namespace {

TEST(BufferReader, ReadsAdvanceAndNeverPassTheEnd) {
  const unsigned char bytes[] = {1, 2, 3, 4, 5, 6};
  BufferCursor cursor(bytes, sizeof bytes);
  unsigned char out[4] = {};
  // Reads two 2-byte elements, bytes 1 to 4, into out.
  EXPECT_EQ(read_from_buf(out, 2, 2, &cursor), 2u);
  EXPECT_EQ(out[3], 4);
  EXPECT_EQ(cursor.remaining(), 2u);
  // Asks for three bytes when two remain.
  EXPECT_THROW(read_from_buf(out, 1, 3, &cursor), SpeechModelError);
  EXPECT_EQ(cursor.remaining(), 2u);  // a failed read leaves the cursor alone
  // 2^62 elements of 8 bytes is 2^65 bytes, which overflows size_t. The read must be refused
  // instead of wrapping to a small size.
  EXPECT_THROW(read_from_buf(out, size_t(1) << 62, 8, &cursor), SpeechModelError);
}

TEST(BufferReader, SwapsAndChecksumsElements) {
  // Two 16-bit and one 32-bit element in the other byte order.
  const unsigned char bytes[] = {0x01, 0x02, 0x03, 0x04, 0x11, 0x22, 0x33, 0x44};
  BufferCursor cursor(bytes, sizeof bytes);
  uint16_t halves[2];
  uint32_t sum = 0;
  bio_read_from_buf(halves, 2, 2, &cursor, true, &sum);
  EXPECT_EQ(halves[0], 0x0102);
  EXPECT_EQ(halves[1], 0x0304);
  // The running sum rotates left by 10 bits and then adds each element. From 0, the first element
  // gives 0x0102, and the second step rotates that and adds 0x0304.
  uint32_t expected = ((0u << 10) | (0u >> 22)) + 0x0102;
  expected = ((expected << 10) | (expected >> 22)) + 0x0304;
  EXPECT_EQ(sum, expected);
  uint32_t word;
  bio_read_from_buf(&word, 4, 1, &cursor, true, nullptr);
  EXPECT_EQ(word, 0x11223344u);
  BufferCursor again(bytes, sizeof bytes);
  double wide;
  // Eight-byte elements are refused when swapping is asked for, and also unswapped when a checksum
  // is asked for, even though the cursor holds eight bytes.
  EXPECT_THROW(bio_read_from_buf(&wide, 8, 1, &again, true, nullptr), SpeechModelError);
  EXPECT_THROW(bio_read_from_buf(&wide, 8, 1, &again, false, &sum), SpeechModelError);
}

TEST(BufferReader, VerifiesTheStoredChecksum) {
  const unsigned char stored[] = {0x78, 0x56, 0x34, 0x12};
  BufferCursor ok(stored, 4);
  // The same four stored bytes match 0x12345678 unswapped and 0x78563412 swapped.
  EXPECT_NO_THROW(bio_verify_chksum_from_buf(&ok, false, 0x12345678u));
  BufferCursor swapped(stored, 4);
  EXPECT_NO_THROW(bio_verify_chksum_from_buf(&swapped, true, 0x78563412u));
  BufferCursor bad(stored, 4);
  try {
    bio_verify_chksum_from_buf(&bad, false, 1);
    FAIL() << "no error";
  } catch (const SpeechModelError& e) {
    // Both sums are printed as eight hex digits, the stored one first.
    EXPECT_STREQ(e.what(), "Checksum error; file-checksum 12345678, computed 00000001");
  }
}

TEST(BufferReader, LinesEndAtEveryLineBreakByteAndAtTheRoom) {
  // Each of \r, \n, \v, \f and the NUL byte ends a line and stays in it, so \r\n gives two lines.
  // Tab and space do not end a line.
  const std::string text = std::string("ab\r\ncd\vx\fy") + '\0' + "z\t q";
  BufferCursor cursor(text.data(), text.size());
  std::vector<std::string> lines;
  char line[8];
  while (cursor.remaining() > 0) {
    // Eight bytes of room hold at most seven line bytes plus a terminating NUL. n counts the bytes
    // copied, so an embedded NUL survives into the string.
    const size_t n = buf_gets_with_room(line, sizeof line, &cursor);
    lines.emplace_back(line, n);
  }
  const std::vector<std::string> expected = {"ab\r", "\n", "cd\v", "x\f", std::string("y") + '\0',
                                             "z\t q"};
  EXPECT_EQ(lines, expected);
  BufferCursor small(text.data(), text.size());
  EXPECT_EQ(buf_gets_with_room(line, 2, &small), 1u);  // room for one byte and the NUL
  EXPECT_STREQ(line, "a");
}

TEST(BufferReader, LineIteratorStopsAtTheLengthAndKeepsLongAndLastLines) {
  const std::string long_line(1000, 'w');
  // The leading UTF-8 byte-order mark is dropped, and the 1000-byte line comes back whole rather
  // than split at a fixed room.
  const std::string text = "\xEF\xBB\xBFone\r\n" + long_line + "\nlast" + "\nnot read";
  // The length ends before the last break, so "last" is returned with no line break and "not read"
  // never is.
  const size_t length = text.size() - std::string("\nnot read").size();
  BufferLineIterator lines(text.data(), length);
  std::vector<std::string> seen;
  while (lines.next()) seen.push_back(lines.line());
  const std::vector<std::string> expected = {"one\r", "\n", long_line + "\n", "last"};
  EXPECT_EQ(seen, expected);
  BufferLineIterator empty("", 0);
  EXPECT_FALSE(empty.next());
}

TEST(BufferReader, ReadsBothHeaderForms) {
  const std::string magic("\x44\x33\x22\x11", 4);
  // Pairs run up to endhdr, # lines are skipped and endhdr may be indented. The four bytes after
  // endhdr decide swap: 44 33 22 11 gives false here, and the reversed bytes below give true.
  const std::string s3 = "s3\nversion 1.0\n# note\nchksum0 yes\n endhdr\n" + magic;
  BufferCursor cursor(s3.data(), s3.size());
  const BinaryHeader header = bio_readhdr_from_buf(&cursor);
  EXPECT_FALSE(header.swap);
  ASSERT_NE(header.find("chksum0"), nullptr);
  EXPECT_EQ(*header.find("version"), "1.0");
  // The cursor has consumed the header and the four magic bytes.
  EXPECT_EQ(cursor.remaining(), 0u);

  // The older form starts with a version number and comment lines that end at *end_comment*. The
  // version is the first word.
  const std::string old =
      "0.1 a comment\nmore\n*end_comment*\n" + std::string("\x11\x22\x33\x44", 4);
  BufferCursor old_cursor(old.data(), old.size());
  const BinaryHeader old_header = bio_readhdr_from_buf(&old_cursor);
  EXPECT_TRUE(old_header.swap);
  EXPECT_EQ(*old_header.find("version"), "0.1");
}

TEST(BufferReader, RejectsBrokenHeaders) {
  std::string many = "s3\n";
  // 33 pairs, one more than the 32 allowed.
  for (int i = 0; i < 33; ++i) many += "k" + std::to_string(i) + " v\n";
  many += "endhdr\n\x44\x33\x22\x11";
  const std::vector<std::string> cases = {
      "s3\nversion 1.0\n",              // no endhdr
      "s3\nendhdr\n\x44\x33",           // short magic
      "s3\nendhdr\nABCD",               // bad magic
      "0.1 old form\nno end marker\n",  // old form without its end line
      many,                             // more than 32 pairs
  };
  for (const auto& text : cases) {
    BufferCursor cursor(text.data(), text.size());
    EXPECT_THROW(bio_readhdr_from_buf(&cursor), SpeechModelError) << text;
  }
}

}  // namespace
}  // namespace sphinx
}  // namespace quillmark
