// AES against FIPS-197 Appendix C and NIST SP 800-38A F.5 on the table-driven and
// the AES-instruction paths, and the counter rule: bytes 8-15 a big-endian 64-bit
// counter advancing by ceil(len / 16) and wrapping without touching bytes 0-7, in the
// single-block path and in every lane of the four- and eight-block paths.
#include "base/crypto/aes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/cpu_features.h"
#include "base/crypto/crypto_test_util.h"

namespace {

using crypto::detail::aes_aesni_impl;
using crypto::detail::aes_cxx_impl;
using crypto::detail::AESImplementation;
using crypto_test::from_hex;
using crypto_test::Path;
using crypto_test::PathScope;
using crypto_test::to_hex;
using Bytes = std::vector<unsigned char>;

// Reads bytes 8-15 as one big-endian 64-bit number, so a block ending in 00 00 00 00 00 00 01 02
// gives 0x102; bytes 0-7 are ignored.
uint64_t counter_value(const unsigned char* counter) {
  uint64_t v = 0;
  for (int i = 8; i < 16; ++i) v = (v << 8) | counter[i];
  return v;
}

// Builds a 16-byte counter block from the prefix's bytes, then the value big-endian, most
// significant byte first. For example, ("0001020304050607", 0x1122334455667788) gives
// 00010203040506071122334455667788.
Bytes counter_block(const std::string& prefix_hex, uint64_t value) {
  Bytes c = from_hex(prefix_hex);
  for (int i = 7; i >= 0; --i) c.push_back(static_cast<unsigned char>(value >> (8 * i)));
  return c;
}

// The same length and seed always give the same bytes, so a failing case can be rerun; each byte
// is the low eight bits of one 32-bit draw.
Bytes pattern(size_t len, unsigned seed) {
  Bytes b(len);
  std::mt19937 rng(seed);
  for (auto& x : b) x = static_cast<unsigned char>(rng());
  return b;
}

// Four 16-byte blocks, 64 bytes in all; from_hex skips the blanks.
const std::string kPlaintext =
    "6bc1bee22e409f96e93d7e117393172a ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef f69f2445df4f9b17ad2b417be66c3710";

struct CTRVector {
  const char* key;
  const char* ciphertext;
};

// One vector per key size, in the order 128, 192 and 256 bits; later tests pick their key by this
// index.
const CTRVector kSP80038A[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c",
     "874d6191b620e3261bef6864990db6ce 9806f66b7970fdff8617187bb9fffdff"
     "5ae4df3edbd5d35e5b4f09020db03eab 1e031dda2fbe03d1792170a0f3009cee"},
    {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
     "1abc932417521ca24f2b0459fe7e6e0b 090339ec0aa6faefd5ccc2c6f4ce8e94"
     "1e36b26bd1ebc670d1bd1d665620abf7 4f78a7f6d29809585a97daec58c6b050"},
    {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "601ec313775789a5b7a7f504bbf3d228 f443e3ca4d62b59aca84e990cacaf5c5"
     "2b0930daa23de94ce87017ba2d84988d dfc9c58db67aada613c2dd08457941a6"},
};

class AESPathTest : public testing::TestWithParam<Path> {
 protected:
  void SetUp() override { QM_SKIP_UNLESS_PATH_AVAILABLE(GetParam(), base::is_aesni_available()); }
  // The returned scope must be kept in a local for the whole test body: on the plain path it turns
  // off the AES-instruction probe, and a discarded temporary would restore it at the end of the
  // statement.
  PathScope scope() const { return PathScope(GetParam(), base::kCPUFeatureAESNI); }
};

TEST_P(AESPathTest, ECBMatchesFIPS197AppendixC) {
  auto path = scope();
  const Bytes plaintext = from_hex("00112233445566778899aabbccddeeff");
  const struct {
    const char* key;
    const char* ciphertext;
  } cases[] = {
      {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
      {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
       "8ea2b7ca516745bfeafc49904b496089"},
  };
  for (const auto& c : cases) {
    Bytes key = from_hex(c.key);
    Bytes out(16);
    // The key size is passed in bits, here 16, 24 or 32 bytes times 8; the call returns 1 on these
    // inputs.
    EXPECT_EQ(crypto::aes_ecb_encrypt(plaintext.data(), out.data(), 16, key.data(), key.size() * 8),
              1);
    EXPECT_EQ(to_hex(out), c.ciphertext) << key.size() * 8 << "-bit key";
  }
}

TEST_P(AESPathTest, CTRMatchesSP80038A) {
  auto path = scope();
  const Bytes plaintext = from_hex(kPlaintext);
  for (const CTRVector& v : kSP80038A) {
    Bytes key = from_hex(v.key);
    SCOPED_TRACE(std::to_string(key.size() * 8) + "-bit key");
    // The four blocks in one call (the four-block form on the instruction path) and
    // block by block: the same stream, the counter advanced by four either way.
    Bytes counter = from_hex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    Bytes out(64);
    EXPECT_EQ(crypto::aes_ctr_encrypt(plaintext.data(), out.data(), 64, key.data(), key.size() * 8,
                                      counter.data()),
              1);
    EXPECT_EQ(to_hex(out), to_hex(from_hex(v.ciphertext)));
    // Four blocks add 4 to the 64-bit counter: 0xf8f9fafbfcfdfeff + 4 = 0xf8f9fafbfcfdff03,
    // carrying into byte 14.
    EXPECT_EQ(to_hex(counter), "f0f1f2f3f4f5f6f7f8f9fafbfcfdff03");

    Bytes counter2 = from_hex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    Bytes out2(64);
    for (size_t at = 0; at < 64; at += 16) {
      crypto::aes_ctr_encrypt(plaintext.data() + at, out2.data() + at, 16, key.data(),
                              key.size() * 8, counter2.data());
    }
    EXPECT_EQ(out2, out);
    EXPECT_EQ(counter2, counter);
  }
}

TEST_P(AESPathTest, CounterAdvancesByWholeAndPartialBlocks) {
  auto path = scope();
  Bytes key = from_hex(kSP80038A[2].key);
  // Lengths straddle the 16-, 64- and 128-byte boundaries and include zero; the expected advance
  // is the block count rounded up, so 0 gives 0, 17 gives 2 and 1000 gives 63.
  for (size_t len : {0, 1, 15, 16, 17, 63, 64, 65, 127, 128, 129, 200, 256, 1000}) {
    const Bytes in = pattern(len, 7);
    // One sentinel byte past the output shows any write beyond len.
    Bytes out(len + 1, 0xA5);
    Bytes counter = counter_block("0001020304050607", 0x1122334455667788ull);
    crypto::aes_ctr_encrypt(in.data(), out.data(), len, key.data(), 256, counter.data());
    EXPECT_EQ(counter_value(counter.data()), 0x1122334455667788ull + (len + 15) / 16) << len;
    EXPECT_EQ(to_hex(counter.data(), 8), "0001020304050607");
    EXPECT_EQ(out[len], 0xA5) << "wrote past the end at length " << len;
  }
}

TEST_P(AESPathTest, ECBLeavesTheTrailingPartialBlockAlone) {
  auto path = scope();
  Bytes key = from_hex(kSP80038A[0].key);
  const Bytes in = pattern(20, 3);
  Bytes out(20, 0x77);
  crypto::aes_ecb_encrypt(in.data(), out.data(), 20, key.data(), 128);
  Bytes single(16);
  crypto::aes_ecb_encrypt(in.data(), single.data(), 16, key.data(), 128);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 16), single);
  EXPECT_EQ(Bytes(out.begin() + 16, out.end()), Bytes(4, 0x77));
}

TEST_P(AESPathTest, InPlaceEqualsSeparateBuffersAndCTRIsItsOwnInverse) {
  auto path = scope();
  Bytes key = from_hex(kSP80038A[1].key);
  for (size_t len : {16, 48, 64, 80, 128, 144, 200, 1024}) {
    SCOPED_TRACE(len);
    const Bytes plain = pattern(len, static_cast<unsigned>(len));
    // The same starting bytes in both, for the tail that ECB leaves alone.
    Bytes separate = plain;
    crypto::aes_ecb_encrypt(plain.data(), separate.data(), len, key.data(), 192);
    Bytes in_place = plain;
    crypto::aes_ecb_encrypt(in_place.data(), in_place.data(), len, key.data(), 192);
    EXPECT_EQ(in_place, separate);

    // The counter starts 16 blocks before the 64-bit wrap, so the longer lengths carry over it
    // (1024 bytes is 64 blocks).
    const Bytes start = counter_block("a0a1a2a3a4a5a6a7", 0xFFFFFFFFFFFFFFF0ull);
    Bytes c1 = start, c2 = start, c3 = start;
    crypto::aes_ctr_encrypt(plain.data(), separate.data(), len, key.data(), 192, c1.data());
    in_place = plain;
    crypto::aes_ctr_encrypt(in_place.data(), in_place.data(), len, key.data(), 192, c2.data());
    EXPECT_EQ(in_place, separate);
    EXPECT_EQ(c1, c2);
    // The third run starts from the same counter, so it XORs the same keystream again and must
    // give back the plaintext.
    crypto::aes_ctr_encrypt(in_place.data(), in_place.data(), len, key.data(), 192, c3.data());
    EXPECT_EQ(in_place, plain);
  }
}

// 300 bytes is 18 whole blocks and a 12-byte tail. The 144-byte first piece is 9 blocks and the
// 156-byte second piece is 10, so the counter ends 19 past its start either way.
TEST_P(AESPathTest, SplitCallsDropTheUnusedKeystream) {
  auto path = scope();
  Bytes key = from_hex(kSP80038A[0].key);
  const Bytes in = pattern(300, 11);
  Bytes whole(300), pieces(300);
  Bytes c_whole = counter_block("0000000000000000", 5), c_pieces = c_whole;
  crypto::aes_ctr_encrypt(in.data(), whole.data(), 300, key.data(), 128, c_whole.data());
  // Pieces that are multiples of 16 bytes, but the last: the same stream.
  crypto::aes_ctr_encrypt(in.data(), pieces.data(), 144, key.data(), 128, c_pieces.data());
  crypto::aes_ctr_encrypt(in.data() + 144, pieces.data() + 144, 156, key.data(), 128,
                          c_pieces.data());
  EXPECT_EQ(pieces, whole);
  EXPECT_EQ(c_pieces, c_whole);
  // A 10-byte piece uses a whole block: the next piece starts a fresh one.
  Bytes c_split = counter_block("0000000000000000", 5);
  Bytes split(32);
  // The 10 bytes use the keystream of counter 5 and advance the counter to 6, discarding the
  // remaining 6 bytes of that block.
  crypto::aes_ctr_encrypt(in.data(), split.data(), 10, key.data(), 128, c_split.data());
  crypto::aes_ctr_encrypt(in.data() + 10, split.data() + 10, 16, key.data(), 128, c_split.data());
  // Counter 5, plus one block for the 10 bytes and one for the next 16, gives 7.
  EXPECT_EQ(counter_value(c_split.data()), 7u);
  EXPECT_EQ(Bytes(split.begin(), split.begin() + 10), Bytes(whole.begin(), whole.begin() + 10));
  EXPECT_NE(Bytes(split.begin() + 10, split.begin() + 26),
            Bytes(whole.begin() + 10, whole.begin() + 26));
  Bytes block1(16);
  // In the whole run, bytes 16-31 are the plaintext XOR the keystream of counter 6, so XORing out
  // the plaintext gives that keystream. XORing it with input bytes 10-25 gives what the split run
  // should write there.
  for (int i = 0; i < 16; ++i) block1[i] = whole[16 + i] ^ in[16 + i] ^ in[10 + i];
  EXPECT_EQ(Bytes(split.begin() + 10, split.begin() + 26), block1);
}

// Every block of a CTR run on an all-zero input is the encryption of its counter
// block; the expected counter blocks are built here from the rule (start + i modulo
// 2^64 in bytes 8-15, bytes 0-7 as given) and encrypted with ECB, one block at a time.
TEST_P(AESPathTest, CounterWrapsInEveryLane) {
  auto path = scope();
  Bytes key = from_hex(kSP80038A[2].key);
  const std::string prefix = "fffffffffffffff7";  // a carry into byte 7 would show
  // 48 bytes run block by block, 112 through the four-block form, 256 through two
  // eight-block groups; the wrap is placed after each lane in turn.
  for (size_t len : {48, 112, 256}) {
    for (uint64_t lane = 0; lane < 8; ++lane) {
      SCOPED_TRACE("length " + std::to_string(len) + ", wrap after block " + std::to_string(lane));
      // Block number lane holds the counter 2^64-1 and the next block wraps to 0. For example,
      // lane 3 starts at 0xFFFFFFFFFFFFFFFC, so blocks 0-3 run from FC to FF and block 4 is 0.
      const uint64_t start = ~uint64_t{0} - lane;
      Bytes counter = counter_block(prefix, start);
      Bytes stream(len);
      const Bytes zeros(len, 0);
      crypto::aes_ctr_encrypt(zeros.data(), stream.data(), len, key.data(), 256, counter.data());
      for (size_t block = 0; block < len / 16; ++block) {
        // Unsigned addition wraps modulo 2^64, as the counter rule requires.
        Bytes expected = counter_block(prefix, start + block);
        // The expected blocks always come from the table-driven implementation, whatever path is
        // under test.
        crypto::detail::aes_ecb_encrypt(expected.data(), expected.data(), 16, key.data(), 256,
                                        &aes_cxx_impl);
        ASSERT_EQ(Bytes(stream.begin() + 16 * block, stream.begin() + 16 * (block + 1)), expected)
            << "block " << block;
      }
      // Each length here is a multiple of 16, so the counter ends exactly len / 16 past the start.
      EXPECT_EQ(to_hex(counter), to_hex(counter_block(prefix, start + len / 16)));
    }
  }
}

// Runs each AESPathTest on both paths, named Plain and Accelerated.
INSTANTIATE_TEST_SUITE_P(BothPaths, AESPathTest, testing::Values(Path::kPlain, Path::kAccelerated),
                         crypto_test::path_name);

// The carry runs from byte 15 toward byte 8 and stops there. An all-ff block clears bytes 8-15 and
// keeps bytes 0-7.
TEST(AESCounterTest, IncrementCarriesThroughBytes8To15Only) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"00000000000000000000000000000000", "00000000000000000000000000000001"},
      {"000000000000000000000000000000ff", "00000000000000000000000000000100"},
      {"0000000000000000000000ffffffffff", "00000000000000000000010000000000"},
      {"ffffffffffffffffffffffffffffffff", "ffffffffffffffff0000000000000000"},
      {"0102030405060708fffffffeffffffff", "0102030405060708ffffffff00000000"},
  };
  for (const auto& c : cases) {
    Bytes counter = from_hex(c.before);
    crypto::aes_ctr_increment(counter.data());
    EXPECT_EQ(to_hex(counter), c.after) << c.before;
  }
}

class AESInstructionTest : public testing::Test {
 protected:
  void SetUp() override {
    // These tests call the instruction-based functions directly, with no fallback, so they must
    // not run without the instructions.
    if (!base::is_aesni_available()) GTEST_SKIP() << "processor lacks the AES instructions";
  }
};

TEST_F(AESInstructionTest, LaneCountersAgreeWithTheSingleIncrement) {
  std::mt19937_64 rng(99);
  for (int trial = 0; trial < 200; ++trial) {
    // Values near the wrap as often as random ones.
    const uint64_t value = trial % 2 ? rng() : ~uint64_t{0} - (rng() % 10);
    const Bytes start = counter_block("08090a0b0c0d0e0f", value);
    const struct {
      crypto::detail::AESCounterFunction advance;
      int step;
    } steps[] = {{crypto::detail::aes_aesni_counter_increment, 1},
                 {crypto::detail::aes_aesni_counter_x4, 4}};
    for (const auto& s : steps) {
      Bytes fast = start, slow = start;
      s.advance(fast.data());
      for (int i = 0; i < s.step; ++i) crypto::aes_ctr_increment(slow.data());
      ASSERT_EQ(to_hex(fast), to_hex(slow)) << "step " << s.step << " from " << to_hex(start);
    }
  }
}

TEST_F(AESInstructionTest, GroupCiphersEqualSingleBlocksWithAndWithoutXor) {
  for (size_t key_bytes : {16, 24, 32}) {
    const Bytes key = pattern(key_bytes, 1);
    crypto::AESContext ctx;
    // Every lane function below reuses this one expanded key.
    crypto::aes_set_encrypt_key(&ctx, key.data(), key_bytes);
    const Bytes in = pattern(128, 2), mask = pattern(128, 3);
    Bytes expected(128), expected_xor(128);
    for (int b = 0; b < 8; ++b) {
      crypto::detail::aes_cxx_cipher(&ctx, in.data() + 16 * b, expected.data() + 16 * b);
      for (int i = 0; i < 16; ++i)
        expected_xor[16 * b + i] = expected[16 * b + i] ^ mask[16 * b + i];
    }
    for (int lanes : {4, 8}) {
      SCOPED_TRACE(std::to_string(key_bytes * 8) + "-bit key, " + std::to_string(lanes) + " lanes");
      const auto cipher = lanes == 4 ? aes_aesni_impl.cipher_x4 : aes_aesni_impl.cipher_x8;
      const size_t n = 16 * static_cast<size_t>(lanes);
      Bytes out(n);
      // A null third argument gives the bare encryption of each block.
      cipher(&ctx, in.data(), out.data(), nullptr);
      EXPECT_EQ(out, Bytes(expected.begin(), expected.begin() + n));
      // Output over the XOR input, as counter mode uses it in place.
      Bytes in_place(mask.begin(), mask.begin() + n);
      cipher(&ctx, in.data(), in_place.data(), in_place.data());
      EXPECT_EQ(in_place, Bytes(expected_xor.begin(), expected_xor.begin() + n));
    }
  }
}

// Both implementations through the workers directly, for lengths that reach each
// group form and the single-block tail: identical output and counter.
TEST_F(AESInstructionTest, ImplementationsAgreeOnEveryLengthAndKeySize) {
  // The counter starts 9 below the wrap, so it wraps within the first 10 blocks. Lengths up to 300
  // run through both group forms and every single-block tail length.
  for (size_t key_bits : {128, 192, 256}) {
    Bytes key = pattern(key_bits / 8, 5);
    for (size_t len = 0; len <= 300; ++len) {
      const Bytes in = pattern(len, static_cast<unsigned>(len));
      const Bytes start = counter_block("0706050403020100", ~uint64_t{0} - 9);
      Bytes out_cxx(len), out_ni(len), c_cxx = start, c_ni = start;
      crypto::detail::aes_ctr_encrypt(in.data(), out_cxx.data(), len, key.data(), key_bits,
                                      c_cxx.data(), &aes_cxx_impl);
      crypto::detail::aes_ctr_encrypt(in.data(), out_ni.data(), len, key.data(), key_bits,
                                      c_ni.data(), &aes_aesni_impl);
      ASSERT_EQ(out_cxx, out_ni) << "CTR, " << key_bits << " bits, length " << len;
      ASSERT_EQ(c_cxx, c_ni) << "CTR counter, " << key_bits << " bits, length " << len;
      // ECB leaves the trailing partial block untouched, so both buffers still hold the CTR tail
      // there. The assertion above made those tails equal, so the ECB comparison is not thrown off
      // by it.
      crypto::detail::aes_ecb_encrypt(in.data(), out_cxx.data(), len, key.data(), key_bits,
                                      &aes_cxx_impl);
      crypto::detail::aes_ecb_encrypt(in.data(), out_ni.data(), len, key.data(), key_bits,
                                      &aes_aesni_impl);
      ASSERT_EQ(out_cxx, out_ni) << "ECB, " << key_bits << " bits, length " << len;
    }
  }
}

}  // namespace
