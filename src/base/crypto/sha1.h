// SHA-1 (FIPS 180-4): incremental and one-shot digests and the 40-digit hexadecimal
// form that result documents use as their checksum. Each call hands itself to the
// SHA-extension twin (sha1_shani.h) when the processor has the extensions; both use
// this context record, so a context may move between the paths between calls.
#ifndef BASE_CRYPTO_SHA1_H_
#define BASE_CRYPTO_SHA1_H_

#include <cstdint>
#include <string>

namespace crypto {

constexpr int kSHA1DigestLength = 20;

// Owns no memory: may be copied, moved or placed anywhere between calls.
struct SHA1Context {
  uint32_t h[5];               // chaining values H0..H4
  uint32_t Nl;                 // low 32 bits of the message length in bits
  uint32_t Nh;                 // high 32 bits of the message length in bits
  int32_t num;                 // bytes waiting in buffer, 0..63 between calls
  const unsigned char* block;  // block the next compression reads: buffer or caller data
  unsigned char buffer[64];    // partial block
};

// Incremental form: init, any number of updates, final. Each returns 1. A length
// of zero or less adds nothing; null pointers stop the process.
int sha1_init(SHA1Context* ctx);
int sha1_update(SHA1Context* ctx, const void* data, int len);
// Writes 20 bytes. The context must be initialised again before reuse.
int sha1_final(SHA1Context* ctx, unsigned char* digest);

// One-shot SHA-1 of len bytes into digest (20 bytes); returns digest.
unsigned char* sha1(const void* data, int len, unsigned char* digest);

// SHA-1 of the string's bytes as 40 lower-case hexadecimal digits.
std::string sha1_hex_digest(const std::string& data);

}  // namespace crypto

#endif  // BASE_CRYPTO_SHA1_H_
