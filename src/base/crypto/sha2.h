// SHA-256 (FIPS 180-4) under the name sha2: incremental and one-shot digests. Each
// call hands itself to the SHA-extension twin (sha2_shani.h) when the processor has
// the extensions; both use this context record, so a context may move between the
// paths between calls.
#ifndef BASE_CRYPTO_SHA2_H_
#define BASE_CRYPTO_SHA2_H_

#include <cstdint>

namespace crypto {

constexpr int kSHA2DigestLength = 32;

// Owns no memory: may be copied, moved or placed anywhere between calls.
struct SHA2Context {
  uint32_t h[8];             // chaining values H0..H7
  uint32_t Nl;               // low 32 bits of the message length in bits
  uint32_t Nh;               // high 32 bits of the message length in bits
  int32_t num;               // bytes waiting in buffer, 0..63 between calls
  unsigned char buffer[64];  // partial block; the compression always reads it
};

// Incremental form: init, any number of updates, final. Each returns 1. A length
// of zero or less adds nothing; null pointers stop the process.
int sha2_init(SHA2Context* ctx);
int sha2_update(SHA2Context* ctx, const void* data, int len);
// Writes 32 bytes. The context must be initialised again before reuse.
int sha2_final(SHA2Context* ctx, unsigned char* digest);

// One-shot SHA-256 of len bytes into digest (32 bytes); returns digest.
unsigned char* sha2(const void* data, int len, unsigned char* digest);

}  // namespace crypto

#endif  // BASE_CRYPTO_SHA2_H_
