// SHA-1, SHA-256 and MD5 against the published vectors (FIPS 180-4 examples,
// RFC 1321 test suite) on the plain and the SHA-extension paths, the padding
// boundaries, incremental feeding, contexts that move between the paths, and the
// hard checks on programming errors.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/cpu_features.h"
#include "base/crypto/crypto_test_util.h"
#include "base/crypto/md5.h"
#include "base/crypto/sha1.h"
#include "base/crypto/sha1_shani.h"
#include "base/crypto/sha2.h"
#include "base/crypto/sha2_shani.h"

namespace {

using crypto_test::bytes;
using crypto_test::Path;
using crypto_test::PathScope;
using crypto_test::to_hex;

// One million 'a' bytes, built once here and copied into every vector that digest_cases() returns.
const std::string kMillionA(1000000, 'a');
// Fifty-six characters (448 bits): one byte past the 55 that still leave room for the padding, so
// the padding spills into a second block.
const std::string k448Bits = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
// One hundred twelve characters (896 bits): one full 64-byte block plus 48 bytes, and those 48
// bytes leave room for the padding in the second block.
const std::string k896Bits =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmn"
    "opqrsmnopqrstnopqrstu";

// One message and its expected digests as lower-case hex, compared as strings with the to_hex()
// output of both hashes.
struct DigestCase {
  std::string message;
  const char* sha1;
  const char* sha256;
};

// FIPS 180-4 example messages, plus 'a' repeated 55, 56, 63, 64 and 65 times: the
// padding fits the last block at 55 and needs another one from 56 to 63.
std::vector<DigestCase> digest_cases() {
  // Builds a fresh vector on each call, million-byte message included, so each loop over it pays
  // that copy once.
  return {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
       "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {k448Bits, "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {k896Bits, "a49b2446a02c645bf419f995b67091253a04a259",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {kMillionA, "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a",
       "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699",
       "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(63, 'a'), "03f09f5b158a7a8cdad920bddc29b81c18a551f5",
       "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
      {std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d",
       "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(65, 'a'), "11655326c708d70319be2610e8a57d9a5b959d3b",
       "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
  };
}

// One-shot SHA-1 on whichever path is active; the size is cast to int, which holds every message
// used here (at most 1,000,000 bytes).
std::string sha1_hex(const std::string& m) {
  unsigned char d[crypto::kSHA1DigestLength];
  crypto::sha1(m.data(), static_cast<int>(m.size()), d);
  return to_hex(d, sizeof d);
}

// The one-shot SHA-256 counterpart of sha1_hex, producing 64 hex digits.
std::string sha2_hex(const std::string& m) {
  unsigned char d[crypto::kSHA2DigestLength];
  crypto::sha2(m.data(), static_cast<int>(m.size()), d);
  return to_hex(d, sizeof d);
}

// Feeds the message in pieces whose sizes cycle through `pieces`.
template <typename Context, int (*Init)(Context*), int (*Update)(Context*, const void*, int),
          int (*Final)(Context*, unsigned char*), int kLength>
std::string digest_in_pieces(const std::string& m, const std::vector<size_t>& pieces) {
  // The context holds nothing usable until Init has run on it.
  Context ctx;
  Init(&ctx);
  size_t at = 0;
  // i counts pieces and cycles through the pattern; e.g. {7, 64, 129} on a 65-byte message gives
  // 7, then min(64, 58) = 58 and stops; an empty message makes no Update call, so Final follows
  // Init directly.
  for (size_t i = 0; at < m.size(); ++i) {
    const size_t n = std::min(pieces[i % pieces.size()], m.size() - at);
    Update(&ctx, m.data() + at, static_cast<int>(n));
    at += n;
  }
  // kLength must equal the digest size of the hash chosen (20 or 32), since Final writes that many
  // bytes here.
  unsigned char d[kLength];
  Final(&ctx, d);
  return to_hex(d, kLength);
}

// Each test runs once per Path; SetUp hands the parameter and the processor's SHA-extension check
// to the skip macro before the body runs.
class HashPathTest : public testing::TestWithParam<Path> {
 protected:
  void SetUp() override { QM_SKIP_UNLESS_PATH_AVAILABLE(GetParam(), base::is_shani_available()); }
};

TEST_P(HashPathTest, OneShotDigestsMatchPublishedVectors) {
  // Held for the whole body so every hash call below runs under the parameter's path.
  PathScope scope(GetParam(), base::kCPUFeatureSHANI);
  for (const DigestCase& c : digest_cases()) {
    // Several messages are runs of 'a', so the trace names the length to tell which one failed.
    SCOPED_TRACE("message length " + std::to_string(c.message.size()));
    EXPECT_EQ(sha1_hex(c.message), c.sha1);
    EXPECT_EQ(sha2_hex(c.message), c.sha256);
  }
}

TEST_P(HashPathTest, PiecewiseFeedingGivesTheOneShotDigest) {
  PathScope scope(GetParam(), base::kCPUFeatureSHANI);
  // Byte by byte, pieces straddling block boundaries, and whole blocks after a
  // partial one.
  const std::vector<std::vector<size_t>> patterns = {{1}, {63, 2}, {7, 64, 129}, {64}, {1, 128}};
  for (const DigestCase& c : digest_cases()) {
    if (c.message.size() > 100000) continue;  // the byte-by-byte run would dominate
    for (const auto& pattern : patterns) {
      SCOPED_TRACE("message length " + std::to_string(c.message.size()) + ", first piece " +
                   std::to_string(pattern[0]));
      // The extra parentheses keep the commas in the template argument list from splitting the
      // macro's arguments.
      EXPECT_EQ((digest_in_pieces<crypto::SHA1Context, crypto::sha1_init, crypto::sha1_update,
                                  crypto::sha1_final, 20>(c.message, pattern)),
                c.sha1);
      EXPECT_EQ((digest_in_pieces<crypto::SHA2Context, crypto::sha2_init, crypto::sha2_update,
                                  crypto::sha2_final, 32>(c.message, pattern)),
                c.sha256);
    }
  }
}

// Expected strings are lower case, so an upper-case hex digest fails the comparison.
TEST_P(HashPathTest, HexDigestIsFortyLowerCaseDigits) {
  PathScope scope(GetParam(), base::kCPUFeatureSHANI);
  EXPECT_EQ(crypto::sha1_hex_digest(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(crypto::sha1_hex_digest("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // Embedded zero bytes belong to the message.
  EXPECT_EQ(crypto::sha1_hex_digest(std::string("a\0b", 3)), sha1_hex(std::string("a\0b", 3)));
}

// Checks that a negative length leaves the context byte-for-byte as it was, both with nothing
// buffered and with part of a block pending.
TEST_P(HashPathTest, NegativeLengthChangesNothing) {
  PathScope scope(GetParam(), base::kCPUFeatureSHANI);
  // waiting is how many bytes of "hello" are fed first: 0 leaves an empty buffer, 5 leaves a
  // partial block.
  for (int waiting : {0, 5}) {
    crypto::SHA1Context c1;
    crypto::sha1_init(&c1);
    crypto::sha1_update(&c1, "hello", waiting);
    const crypto::SHA1Context before1 = c1;
    crypto::sha1_update(&c1, "xyz", -3);
    EXPECT_EQ(std::memcmp(&c1, &before1, sizeof c1), 0) << "waiting " << waiting;

    crypto::SHA2Context c2;
    crypto::sha2_init(&c2);
    crypto::sha2_update(&c2, "hello", waiting);
    const crypto::SHA2Context before2 = c2;
    crypto::sha2_update(&c2, "xyz", -3);
    EXPECT_EQ(std::memcmp(&c2, &before2, sizeof c2), 0) << "waiting " << waiting;
  }
}

// path_name supplies the suffix that names each instantiation after its path.
INSTANTIATE_TEST_SUITE_P(BothPaths, HashPathTest, testing::Values(Path::kPlain, Path::kAccelerated),
                         crypto_test::path_name);

// Both tests need both paths, so without the SHA extensions the whole fixture is skipped.
class HashCrossPathTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!base::is_shani_available()) GTEST_SKIP() << "processor lacks the SHA extensions";
  }
};

// A context moves between the paths at every call: each call picks its path anew
// and the record means the same on both.
TEST_F(HashCrossPathTest, ContextMovesBetweenPathsAtEveryCall) {
  // A fixed seed makes the piece sizes and path choices repeat on every run, so a failure can be
  // reproduced.
  std::mt19937 rng(20240517);
  for (const DigestCase& c : digest_cases()) {
    for (int trial = 0; trial < 4; ++trial) {
      SCOPED_TRACE("message length " + std::to_string(c.message.size()) + ", trial " +
                   std::to_string(trial));
      // With equal odds, returns a scope that either disables the SHA extensions or disables
      // nothing; each result is held in a named variable so the choice lasts for the calls that
      // follow it.
      auto pick = [&] {
        return base::ScopedDisableCPUFeatures(rng() % 2 ? base::kCPUFeatureSHANI : 0u);
      };
      crypto::SHA1Context c1;
      crypto::SHA2Context c2;
      {
        auto path = pick();
        crypto::sha1_init(&c1);
        crypto::sha2_init(&c2);
      }
      size_t at = 0;
      while (at < c.message.size()) {
        // Pieces of 1 to 150 bytes, clamped to what is left, so they start and end at varied
        // offsets within and across 64-byte blocks.
        const size_t n = std::min<size_t>(1 + rng() % 150, c.message.size() - at);
        auto path = pick();
        crypto::sha1_update(&c1, c.message.data() + at, static_cast<int>(n));
        crypto::sha2_update(&c2, c.message.data() + at, static_cast<int>(n));
        at += n;
        // Only the million-'a' message is longer than 1000 bytes; after its first random piece,
        // the rest goes in a single update instead of thousands of small ones.
        if (c.message.size() > 1000 && at < c.message.size()) {
          // Long messages: the rest in one piece, still on a random path.
          auto rest = pick();
          const int left = static_cast<int>(c.message.size() - at);
          crypto::sha1_update(&c1, c.message.data() + at, left);
          crypto::sha2_update(&c2, c.message.data() + at, left);
          at = c.message.size();
        }
      }
      unsigned char d1[20], d2[32];
      {
        // The final step gets its own random path, which can differ from the one used for init and
        // for every update.
        auto path = pick();
        crypto::sha1_final(&c1, d1);
        crypto::sha2_final(&c2, d2);
      }
      EXPECT_EQ(to_hex(d1, 20), c.sha1);
      EXPECT_EQ(to_hex(d2, 32), c.sha256);
    }
  }
}

// The hardware twins called directly agree with the plain path on every length
// around the block boundaries, and leave the same context record behind.
TEST_F(HashCrossPathTest, TwinsLeaveTheSameRecordAsThePlainPath) {
  // Lengths 0 through 300 cover four full 64-byte blocks and, in each block, the 55/56 and
  // 63/64/65 edges.
  std::string message;
  for (int i = 0; i < 300; ++i) message += static_cast<char>((i * 131 + 7) & 0xFF);
  for (int len = 0; len <= 300; ++len) {
    crypto::SHA1Context plain1, shani1;
    crypto::SHA2Context plain2, shani2;
    {
      // Only the plain contexts are built under this scope; the twins below are called directly,
      // so no dispatch decides their path.
      base::ScopedDisableCPUFeatures plain(base::kCPUFeatureSHANI);
      crypto::sha1_init(&plain1);
      crypto::sha1_update(&plain1, message.data(), len);
      crypto::sha2_init(&plain2);
      crypto::sha2_update(&plain2, message.data(), len);
    }
    crypto::sha1_shani_init(&shani1);
    crypto::sha1_shani_update(&shani1, message.data(), len);
    crypto::sha2_shani_init(&shani2);
    crypto::sha2_shani_update(&shani2, message.data(), len);
    // ASSERT ends the test at the first length that differs, and the streamed len names it.
    ASSERT_EQ(std::memcmp(plain1.h, shani1.h, sizeof plain1.h), 0) << len;
    ASSERT_EQ(plain1.num, shani1.num) << len;
    ASSERT_EQ(plain1.Nl, shani1.Nl) << len;
    ASSERT_EQ(std::memcmp(plain2.h, shani2.h, sizeof plain2.h), 0) << len;
    ASSERT_EQ(plain2.num, shani2.num) << len;
    ASSERT_EQ(plain2.Nl, shani2.Nl) << len;

    unsigned char p1[20], s1[20], p2[32], s2[32];
    {
      // Finalised on the plain path again, so each digest comes wholly from one implementation.
      base::ScopedDisableCPUFeatures plain(base::kCPUFeatureSHANI);
      crypto::sha1_final(&plain1, p1);
      crypto::sha2_final(&plain2, p2);
    }
    crypto::sha1_shani_final(&shani1, s1);
    crypto::sha2_shani_final(&shani2, s2);
    ASSERT_EQ(to_hex(p1, 20), to_hex(s1, 20)) << len;
    ASSERT_EQ(to_hex(p2, 32), to_hex(s2, 32)) << len;
  }
}

TEST(HashLengthTest, LengthCountCarriesIntoTheHighWord) {
  // 2^32 bits: the low word wraps, the high word takes the carry.
  crypto::SHA1Context ctx;
  crypto::sha1_init(&ctx);
  // Set after init so that one 64-byte update adds 512: 0xFFFFFE00 + 512 = 2^32, which wraps Nl to
  // 0 and carries 1 into Nh.
  ctx.Nl = 0xFFFFFE00u;
  crypto::sha1_update(&ctx, std::string(64, 'x').data(), 64);
  EXPECT_EQ(ctx.Nl, 0u);
  EXPECT_EQ(ctx.Nh, 1u);
}

struct MD5Case {
  std::string message;
  const char* digest;
};

// Same padding edges as the SHA cases (55 to 65 bytes), since MD5 also pads in 64-byte blocks.
TEST(MD5Test, MatchesRFC1321TestSuiteAndPaddingBoundaries) {
  const std::vector<MD5Case> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
  };
  for (const MD5Case& c : cases) {
    unsigned char d[crypto::kMD5DigestLength];
    // md5 is expected to return the digest pointer it was given; the size is passed as unsigned,
    // not int.
    EXPECT_EQ(crypto::md5(bytes(c.message), static_cast<unsigned>(c.message.size()), d), d);
    EXPECT_EQ(to_hex(d, sizeof d), c.digest) << "message length " << c.message.size();
  }
}

TEST(HashDeathTest, ProgrammingErrorsStopTheProcess) {
  // The threadsafe style re-runs the test binary for each death check, so the contexts are set up
  // again in every child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  crypto::SHA1Context c1;
  crypto::SHA2Context c2;
  unsigned char d[32];
  crypto::sha1_init(&c1);
  crypto::sha2_init(&c2);
  // data is checked before the length is looked at.
  EXPECT_DEATH(crypto::sha1_update(&c1, nullptr, 0), "Check failed: data");
  EXPECT_DEATH(crypto::sha2_update(&c2, nullptr, 0), "Check failed: data");
  // A null context is rejected even when data and length are valid.
  EXPECT_DEATH(crypto::sha1_update(nullptr, "x", 1), "Check failed: ctx");
  EXPECT_DEATH(crypto::sha1_final(&c1, nullptr), "Check failed: digest");
  EXPECT_DEATH(crypto::sha2_final(&c2, nullptr), "Check failed: digest");
  EXPECT_DEATH(crypto::sha1_init(nullptr), "Check failed: ctx");
  EXPECT_DEATH(crypto::md5(nullptr, 0, d), "Check failed: data");
  EXPECT_DEATH(crypto::md5(bytes("x"), 1, nullptr), "Check failed: digest");
  // 2^64 - 512 bits so far; one more block passes 2^64 - 1.
  c1.Nl = 0xFFFFFE00u;
  c1.Nh = 0xFFFFFFFFu;
  // The 512 wraps Nl to 0, and the carry would take Nh from 0xFFFFFFFF to 0, which the expected
  // check text names.
  EXPECT_DEATH(crypto::sha1_update(&c1, std::string(64, 'x').data(), 64),
               "Check failed: ctx->Nh > 0");
}

}  // namespace
