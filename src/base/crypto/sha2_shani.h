// SHA-256 on the processor's SHA extensions: the same operations and context as
// sha2.h. The system's own callers always go through the plain names, which choose
// this path per call; these are public so both paths can be driven directly.
#ifndef BASE_CRYPTO_SHA2_SHANI_H_
#define BASE_CRYPTO_SHA2_SHANI_H_

#include "base/crypto/sha2.h"

namespace crypto {

// Only valid when base::is_shani_available() holds.
int sha2_shani_init(SHA2Context* ctx);
int sha2_shani_update(SHA2Context* ctx, const void* data, int len);
int sha2_shani_final(SHA2Context* ctx, unsigned char* digest);
// Compresses ctx->buffer into ctx->h and resets ctx->num.
void sha2_shani_process(SHA2Context* ctx);

}  // namespace crypto

#endif  // BASE_CRYPTO_SHA2_SHANI_H_
