// Tests of the one-shot zlib and bzip2 functions: round trips, the 16-times
// expansion limit on both decompressors, and clean failures on damaged input.
#include "base/compression.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace base {
namespace {

// The output is fixed by the seed and is close to incompressible.
std::string random_bytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xff);
  return s;
}

// Text with enough repetition to compress, but well under 16:1.
std::string prose(size_t n) {
  // The fixed seed gives the same text on every call.
  std::mt19937 rng(7);
  static const char* const kWords[] = {"quill", "mark",       "ink ", "paper", "score ",
                                       "\n",    "benchmark ", "42 ",  "frame", ", "};
  std::string s;
  while (s.size() < n) s += kWords[rng() % 10];
  // Trims the last word so the length is exactly n.
  s.resize(n);
  return s;
}

const unsigned char* bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

const unsigned char* bytes(const Data& d) { return d.data(); }

std::string text_of(const Data& d) {
  return std::string(reinterpret_cast<const char*>(d.data()), d.size());
}

// Turns the outcome into a string, with "(no error)" when nothing was thrown, so tests compare it
// with the expected message.
std::string zlib_error_of(const unsigned char* data, size_t len) {
  try {
    zlib_decompress(data, len);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

struct Input {
  const char* name;
  std::string bytes;
};

std::vector<Input> round_trip_inputs() {
  return {{"empty", ""},
          {"one byte", "x"},
          {"prose", prose(20000)},
          {"random", random_bytes(4096, 1)},
          {"binary with zeros", std::string("\0\1\0\2\0\3", 6)}};
}

TEST(ZlibTest, RoundTrips) {
  for (const Input& in : round_trip_inputs()) {
    SCOPED_TRACE(in.name);
    Data packed = zlib_compress(bytes(in.bytes), in.bytes.size());
    ASSERT_GT(packed.size(), 0u);
    // Every round-trip input must lie within the 16-times limit, or decompression would refuse it
    // by design.
    ASSERT_LE(in.bytes.size(), 16 * packed.size());
    EXPECT_EQ(text_of(zlib_decompress(bytes(packed), packed.size())), in.bytes);
  }
}

TEST(ZlibTest, ThousandZerosExceedTheExpansionLimit) {
  const std::string zeros(1000, '\0');
  Data packed = zlib_compress(bytes(zeros), zeros.size());
  // 1000 zeros pack into 17 bytes, and 16 x 17 = 272 is below 1000, so inflation must fail.
  EXPECT_EQ(packed.size(), 17u);
  EXPECT_EQ(zlib_error_of(bytes(packed), packed.size()), "uncompress()");
}

// Inflation succeeds exactly when the output fits in 16 times the input.
TEST(ZlibTest, ExpansionLimitIsSixteenTimes) {
  int below = 0, above = 0;
  for (size_t n = 1; n <= 600; ++n) {
    const std::string zeros(n, '\0');
    Data packed = zlib_compress(bytes(zeros), n);
    // The expectation comes from each packed size rather than fixed byte counts, so it holds
    // whatever the zlib output lengths are.
    if (n <= 16 * packed.size()) {
      ++below;
      EXPECT_EQ(zlib_decompress(bytes(packed), packed.size()).size(), n) << n;
    } else {
      ++above;
      EXPECT_EQ(zlib_error_of(bytes(packed), packed.size()), "uncompress()") << n;
    }
  }
  // Both sides of the limit were exercised.
  EXPECT_GT(below, 0);
  EXPECT_GT(above, 0);
}

TEST(ZlibTest, DamagedInputThrows) {
  const std::string text = prose(5000);
  Data packed = zlib_compress(bytes(text), text.size());
  const std::string good = text_of(packed);

  std::string bad_checksum = good;
  // The last byte of a zlib stream belongs to its Adler-32 trailer.
  bad_checksum.back() ^= 0x01;
  std::string bad_header = good;
  // A zero first byte leaves the compression method unset, which is invalid.
  bad_header[0] = 0x00;
  std::string bad_body = good;
  bad_body[good.size() / 2] ^= 0x5a;
  bad_body[good.size() / 2 + 1] ^= 0xa5;

  const std::vector<Input> cases = {{"not a zlib stream", "this is plain text, not deflate"},
                                    {"empty", ""},
                                    {"truncated", good.substr(0, good.size() / 2)},
                                    {"header only", good.substr(0, 2)},
                                    {"bad checksum", bad_checksum},
                                    {"bad header", bad_header},
                                    {"bad body", bad_body}};
  for (const Input& c : cases) {
    SCOPED_TRACE(c.name);
    // Every kind of damage reports the same message, "uncompress()".
    EXPECT_EQ(zlib_error_of(bytes(c.bytes), c.bytes.size()), "uncompress()");
  }
}

TEST(Bzip2Test, EmptyInputCompresses) {
  std::string packed;
  ASSERT_TRUE(bzip2_compress("", &packed));
  EXPECT_FALSE(packed.empty());
  // A stale value must be replaced, not appended to.
  std::string out = "stale";
  ASSERT_TRUE(bzip2_decompress(packed, &out));
  EXPECT_EQ(out, "");
}

TEST(Bzip2Test, RoundTrips) {
  for (const Input& in : round_trip_inputs()) {
    SCOPED_TRACE(in.name);
    std::string packed;
    ASSERT_TRUE(bzip2_compress(in.bytes, &packed));
    std::string out;
    ASSERT_TRUE(bzip2_decompress(packed, &out));
    EXPECT_EQ(out, in.bytes);
  }
}

// Random data grows under bzip2; the capacity must still hold it (several 100k
// blocks, so the per-block overhead adds up).
TEST(Bzip2Test, IncompressibleInputFitsTheCapacity) {
  const std::string noise = random_bytes(350000, 2);
  std::string packed;
  ASSERT_TRUE(bzip2_compress(noise, &packed));
  EXPECT_GT(packed.size(), noise.size());
  std::string out;
  ASSERT_TRUE(bzip2_decompress(packed, &out));
  EXPECT_EQ(out, noise);
}

TEST(Bzip2Test, ExpansionLimitIsSixteenTimes) {
  // The sizes straddle the limit. The expected result comes from each packed size, so exact bzip2
  // output lengths do not matter.
  for (size_t n : {100u, 500u, 640u, 700u, 1000u, 100000u}) {
    SCOPED_TRACE(n);
    const std::string zeros(n, '\0');
    std::string packed;
    ASSERT_TRUE(bzip2_compress(zeros, &packed));
    std::string out;
    EXPECT_EQ(bzip2_decompress(packed, &out), n <= 16 * packed.size());
    if (n <= 16 * packed.size()) {
      EXPECT_EQ(out, zeros);
    }
  }
}

TEST(Bzip2Test, DamagedInputFails) {
  const std::string text = prose(5000);
  std::string good;
  ASSERT_TRUE(bzip2_compress(text, &good));

  std::string bad_body = good;
  bad_body[good.size() / 2] ^= 0x5a;
  std::string bad_magic = good;
  // Replaces the leading 'B' of the "BZh" signature.
  bad_magic[0] = 'C';

  const std::vector<Input> cases = {{"not bzip2", "plain text, no stream here"},
                                    {"empty", ""},
                                    {"truncated", good.substr(0, good.size() - 10)},
                                    {"bad body", bad_body},
                                    {"bad magic", bad_magic}};
  for (const Input& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    // Damaged input returns false instead of throwing.
    EXPECT_FALSE(bzip2_decompress(c.bytes, &out));
  }
}

}  // namespace
}  // namespace base
