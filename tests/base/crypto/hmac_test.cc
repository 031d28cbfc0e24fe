// HMAC-SHA1 and HMAC-SHA256 against RFC 2202 and RFC 4231, and PBKDF2-HMAC-SHA1
// against RFC 6070 (PBKDF2-HMAC-SHA256 against RFC 7914's vectors), on the plain and
// the SHA-extension paths, with the key-block and output-length edges.
#include "base/crypto/hmac.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/cpu_features.h"
#include "base/crypto/crypto_test_util.h"
#include "base/crypto/pbkdf2.h"
#include "base/crypto/sha1.h"
#include "base/crypto/sha2.h"

namespace {

using crypto_test::bytes;
using crypto_test::from_hex;
using crypto_test::Path;
using crypto_test::PathScope;
using crypto_test::to_hex;

// One HMAC case: a name for the trace, the key as bytes (it may be empty), and the expected hex
// for either hash or both.
struct HMACCase {
  const char* name;
  std::vector<unsigned char> key;
  std::string message;
  const char* sha1;    // null: no vector for this hash
  const char* sha256;  // compared over its own length (RFC 4231 case 5 is truncated)
};

std::vector<HMACCase> hmac_cases() {
  // One message shared by the RFC 2202 and RFC 4231 truncation cases.
  const std::string kTestWithTruncation = "Test With Truncation";
  return {
      {"RFC2202-1", std::vector<unsigned char>(20, 0x0b), "Hi There",
       "b617318655057264e28bc0b6fb378c8ef146be00", nullptr},
      {"RFC4231-1", std::vector<unsigned char>(20, 0x0b), "Hi There", nullptr,
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", from_hex("4a656665"), "what do ya want for nothing?",
       "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {"0xaa key, 0xdd data", std::vector<unsigned char>(20, 0xaa), std::string(50, '\xdd'),
       "125d7342b9ac11cd91a39af48aa17b4f63f175d3",
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {"25-byte key, 0xcd data", from_hex("0102030405060708090a0b0c0d0e0f10111213141516171819"),
       std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da",
       "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {"RFC2202-5 truncation", std::vector<unsigned char>(20, 0x0c), kTestWithTruncation,
       "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04", nullptr},
      {"RFC4231-5 truncation", std::vector<unsigned char>(20, 0x0c), kTestWithTruncation, nullptr,
       "a3b6167473100ee06e0c796c2955552b"},
      {"RFC2202-6 80-byte key", std::vector<unsigned char>(80, 0xaa),
       "Test Using Larger Than Block-Size Key - Hash Key First",
       "aa4ae5e15272d00e95705637ce8a3b55ed402112", nullptr},
      {"RFC2202-7 80-byte key", std::vector<unsigned char>(80, 0xaa),
       "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
       "e8e99d0f45237d786d6bbaa7965c7808bbff1a91", nullptr},
      {"RFC4231-6 131-byte key", std::vector<unsigned char>(131, 0xaa),
       "Test Using Larger Than Block-Size Key - Hash Key First", nullptr,
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {"RFC4231-7 131-byte key", std::vector<unsigned char>(131, 0xaa),
       "This is a test using a larger than block-size key and a larger than block-size data. "
       "The key needs to be hashed before being used by the HMAC algorithm.",
       nullptr, "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
      // Edges of the key block, checked against an independent HMAC: a 64-byte key
      // is used as it is, a 65-byte key is hashed first, an empty key is all zeros.
      {"64-byte key",
       from_hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"
                "202122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e3f"),
       "Sample message for keylen=blocklen", "5fd596ee78d5553c8ff4e72d266dfd192366da29",
       "8bb9a1db9806f20df7f77b82138c7914d174d59e13dc4d0169c9057b133e1d62"},
      {"65-byte key",
       from_hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"
                "202122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e3f"
                "40"),
       "Sample message for keylen=blocklen", "71f22b25314c80adc73b44fd0ebb2ff5bbf8c5cc", nullptr},
      {"empty key and message",
       {},
       "",
       "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d",
       "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
  };
}

// Same per-path arrangement as the hash tests: each HMAC and PBKDF2 test runs once per path.
class HMACPathTest : public testing::TestWithParam<Path> {
 protected:
  void SetUp() override { QM_SKIP_UNLESS_PATH_AVAILABLE(GetParam(), base::is_shani_available()); }
};

TEST_P(HMACPathTest, MatchesPublishedVectors) {
  PathScope scope(GetParam(), base::kCPUFeatureSHANI);
  for (const HMACCase& c : hmac_cases()) {
    SCOPED_TRACE(c.name);
    // c.key.data() may be null for an empty vector, so an empty key gets a pointer from bytes("")
    // instead; the length passed stays 0.
    const unsigned char* key = c.key.empty() ? bytes("") : c.key.data();
    const int key_len = static_cast<int>(c.key.size());
    const int msg_len = static_cast<int>(c.message.size());
    if (c.sha1 != nullptr) {
      unsigned char out[20];
      // hmac_sha1 is expected to return the output pointer it was given.
      EXPECT_EQ(crypto::hmac_sha1(key, key_len, bytes(c.message), msg_len, out), out);
      EXPECT_EQ(to_hex(out, 20), c.sha1);
    }
    if (c.sha256 != nullptr) {
      unsigned char out[32];
      EXPECT_EQ(crypto::hmac_sha2(key, key_len, bytes(c.message), msg_len, out), out);
      // Compares only as many bytes as the expected hex holds: 16 for the 32-digit truncated case,
      // 32 for the others.
      EXPECT_EQ(to_hex(out, std::strlen(c.sha256) / 2), c.sha256);
    }
  }
}

// Checks that the result is the same when the output overwrites the message it is computed from.
TEST_P(HMACPathTest, OutputMayBeTheMessageBuffer) {
  PathScope scope(GetParam(), base::kCPUFeatureSHANI);
  const std::vector<unsigned char> key = from_hex("4a656665");
  std::vector<unsigned char> buffer(32, 0x5a);
  // The expected values come from a separate output buffer, with the message left untouched.
  unsigned char expected1[20], expected2[32];
  crypto::hmac_sha1(key.data(), 4, buffer.data(), 20, expected1);
  crypto::hmac_sha2(key.data(), 4, buffer.data(), 32, expected2);
  // A copy, so buffer keeps its original bytes for the second in-place run.
  std::vector<unsigned char> in_place = buffer;
  crypto::hmac_sha1(key.data(), 4, in_place.data(), 20, in_place.data());
  EXPECT_EQ(to_hex(in_place.data(), 20), to_hex(expected1, 20));
  // Restored because the SHA-1 run overwrote the first 20 bytes of in_place.
  in_place = buffer;
  crypto::hmac_sha2(key.data(), 4, in_place.data(), 32, in_place.data());
  EXPECT_EQ(to_hex(in_place.data(), 32), to_hex(expected2, 32));
}

struct PBKDF2Case {
  std::string password;
  std::string salt;
  int iterations;
  const char* derived;
};

TEST_P(HMACPathTest, PBKDF2MatchesPublishedVectors) {
  PathScope scope(GetParam(), base::kCPUFeatureSHANI);
  // RFC 6070. Its 16,777,216-iteration vector is left out: it takes minutes.
  const std::vector<PBKDF2Case> sha1_cases = {
      {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096,
       "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const PBKDF2Case& c : sha1_cases) {
    // The output length comes from the expected hex: 50 digits give 25 bytes, 32 digits give 16.
    std::vector<unsigned char> out(std::strlen(c.derived) / 2);
    const int out_len = static_cast<int>(out.size());
    // pbkdf2_hmac_sha1 is expected to return the output pointer.
    EXPECT_EQ(crypto::pbkdf2_hmac_sha1(c.password.data(), static_cast<int>(c.password.size()),
                                       c.salt.data(), static_cast<int>(c.salt.size()), c.iterations,
                                       out.data(), out_len),
              out.data());
    EXPECT_EQ(to_hex(out), c.derived) << c.password << " / " << c.iterations;
  }
  // RFC 7914 section 11 (two 32-byte blocks), and a 4096-iteration single block.
  const std::vector<PBKDF2Case> sha256_cases = {
      {"passwd", "salt", 1,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
       "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
      {"password", "salt", 4096,
       "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
  };
  // The first vector has 128 hex digits, so 64 bytes, taking two 32-byte blocks.
  for (const PBKDF2Case& c : sha256_cases) {
    std::vector<unsigned char> out(std::strlen(c.derived) / 2);
    crypto::pbkdf2_hmac_sha2(c.password.data(), static_cast<int>(c.password.size()), c.salt.data(),
                             static_cast<int>(c.salt.size()), c.iterations, out.data(),
                             static_cast<int>(out.size()));
    EXPECT_EQ(to_hex(out), c.derived) << c.password << " / " << c.iterations;
  }
}

TEST_P(HMACPathTest, PBKDF2OutputLengthEdges) {
  PathScope scope(GetParam(), base::kCPUFeatureSHANI);
  // 21 bytes take two blocks: the first block whole and the first byte of the second,
  // and not one byte more.
  const std::string two_blocks = "ea600e44311f192490414fa62d3027f05da0c066ca";
  // Filled with 0xEE beyond the 21 requested bytes, so any write past them shows up.
  std::vector<unsigned char> out(32, 0xEE);
  crypto::pbkdf2_hmac_sha1("password", 8, "salt", 4, 2, out.data(), 21);
  EXPECT_EQ(to_hex(out.data(), 21), two_blocks);
  for (size_t i = 21; i < out.size(); ++i) EXPECT_EQ(out[i], 0xEE) << i;

  // Nothing is written for an output length of 0 (or less).
  std::vector<unsigned char> untouched(8, 0xEE);
  // Both lengths must leave the buffer unchanged and still return it.
  for (int len : {0, -1}) {
    EXPECT_EQ(crypto::pbkdf2_hmac_sha1("password", 8, "salt", 4, 2, untouched.data(), len),
              untouched.data());
    crypto::pbkdf2_hmac_sha2("password", 8, "salt", 4, 2, untouched.data(), len);
  }
  EXPECT_EQ(untouched, std::vector<unsigned char>(8, 0xEE));

  // Iteration counts of 0 and 1 both mean one HMAC per block.
  unsigned char once[20], zero[20], negative[20];
  crypto::pbkdf2_hmac_sha1("password", 8, "salt", 4, 1, once, 20);
  crypto::pbkdf2_hmac_sha1("password", 8, "salt", 4, 0, zero, 20);
  crypto::pbkdf2_hmac_sha1("password", 8, "salt", 4, -5, negative, 20);
  // The 1-iteration RFC 6070 vector, so once is known to be right before the others are compared
  // with it.
  EXPECT_EQ(to_hex(once, 20), "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6");
  EXPECT_EQ(to_hex(zero, 20), to_hex(once, 20));
  EXPECT_EQ(to_hex(negative, 20), to_hex(once, 20));
}

INSTANTIATE_TEST_SUITE_P(BothPaths, HMACPathTest, testing::Values(Path::kPlain, Path::kAccelerated),
                         crypto_test::path_name);

TEST(HMACDeathTest, NegativeKeyLengthsStopTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  unsigned char out[32];
  // The expected text is the failed condition; the check stops the process before any hashing.
  EXPECT_DEATH(crypto::hmac_sha1(bytes("k"), -1, bytes("m"), 1, out), "key_len >= 0");
  // The -1 here is the salt length, the fourth argument.
  EXPECT_DEATH(crypto::pbkdf2_hmac_sha1("p", 1, "s", -1, 1, out, 20), "salt_len >= 0");
}

}  // namespace
