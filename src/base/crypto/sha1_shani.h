// SHA-1 on the processor's SHA extensions: the same operations and context as
// sha1.h. The system's own callers always go through the plain names, which choose
// this path per call; these are public so both paths can be driven directly.
#ifndef BASE_CRYPTO_SHA1_SHANI_H_
#define BASE_CRYPTO_SHA1_SHANI_H_

#include "base/crypto/sha1.h"

namespace crypto {

// Only valid when base::is_shani_available() holds.
int sha1_shani_init(SHA1Context* ctx);
int sha1_shani_update(SHA1Context* ctx, const void* data, int len);
int sha1_shani_final(SHA1Context* ctx, unsigned char* digest);
// Compresses the 64 bytes at ctx->block into ctx->h and resets ctx->num.
void sha1_shani_process(SHA1Context* ctx);

}  // namespace crypto

#endif  // BASE_CRYPTO_SHA1_SHANI_H_
