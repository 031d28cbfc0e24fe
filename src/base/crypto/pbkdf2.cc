// PBKDF2: for each output block, T = U1 ^ U2 ^ ... with U1 = HMAC(P, S || INT(i)) and
// each later U the HMAC of the one before, computed in place.
#include "base/crypto/pbkdf2.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/crypto/block_hash.h"
#include "base/crypto/hmac.h"
#include "base/crypto/sha1.h"
#include "base/crypto/sha2.h"
#include "base/logging.h"

namespace crypto {
namespace {

using HMACFunction = unsigned char* (*)(const unsigned char*, int, const unsigned char*, int,
                                        unsigned char*);

// kHashLength must match the output size of kHMAC, since u and t are sized by it and the whole
// HMAC output is copied and XORed.
template <int kHashLength, HMACFunction kHMAC>
unsigned char* pbkdf2(const void* password, int password_len, const void* salt, int salt_len,
                      int iterations, unsigned char* out, int out_len) {
  // Checked first: with no output requested nothing else is validated or read.
  if (out_len <= 0) return out;
  QM_CHECK(password_len >= 0);
  // The upper bound keeps salt_len + 4, the HMAC message length below, within int.
  QM_CHECK(salt_len >= 0 && salt_len <= INT_MAX - 4);
  const auto* pass = static_cast<const unsigned char*>(password);
  // Ceiling division: out_len 32 with SHA-1's 20-byte hash gives (32 + 19) / 20 = 2 blocks.
  const int64_t blocks = (int64_t{out_len} + kHashLength - 1) / kHashLength;
  for (int64_t i = 1; i <= blocks; ++i) {
    std::vector<unsigned char> scratch(static_cast<size_t>(salt_len) + 4);
    if (salt_len > 0) std::memcpy(scratch.data(), salt, static_cast<size_t>(salt_len));
    // Block index i, starting at 1, is appended to the salt as four big-endian bytes.
    detail::store_be32(scratch.data() + salt_len, static_cast<uint32_t>(i));

    unsigned char u[kHashLength];
    unsigned char t[kHashLength];
    kHMAC(pass, password_len, scratch.data(), salt_len + 4, u);
    std::memcpy(t, u, kHashLength);
    // Adds iterations - 1 further HMACs; a count of 1 or less leaves t equal to U1.
    for (int n = 1; n < iterations; ++n) {
      // Input and output are both u: relies on hmac writing out only after reading the whole
      // message.
      kHMAC(pass, password_len, u, kHashLength, u);
      for (int j = 0; j < kHashLength; ++j) t[j] ^= u[j];
    }

    const int64_t offset = (i - 1) * kHashLength;
    // Only the final block can be cut short: in the example above, block 2 has offset 20 and takes
    // min(20, 12) = 12 bytes.
    const int64_t take = std::min<int64_t>(kHashLength, out_len - offset);
    std::memcpy(out + offset, t, static_cast<size_t>(take));
  }
  return out;
}

}  // namespace

unsigned char* pbkdf2_hmac_sha1(const void* password, int password_len, const void* salt,
                                int salt_len, int iterations, unsigned char* out, int out_len) {
  return pbkdf2<kSHA1DigestLength, hmac_sha1>(password, password_len, salt, salt_len, iterations,
                                              out, out_len);
}

unsigned char* pbkdf2_hmac_sha2(const void* password, int password_len, const void* salt,
                                int salt_len, int iterations, unsigned char* out, int out_len) {
  return pbkdf2<kSHA2DigestLength, hmac_sha2>(password, password_len, salt, salt_len, iterations,
                                              out, out_len);
}

}  // namespace crypto
