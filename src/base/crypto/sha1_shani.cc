// SHA-1 on the SHA extensions (SHA1RNDS4, SHA1NEXTE, SHA1MSG1/2) with SSSE3/SSE4.1
// shuffles. Only the compression differs from the plain code; buffering, padding and
// the context record are shared through block_hash.h. The instructions are enabled
// per function, so the rest of the program builds for the baseline processor.
#include "base/crypto/sha1_shani.h"

#include <immintrin.h>

#include "base/crypto/block_hash.h"
#include "base/logging.h"

namespace crypto {
namespace {

void sha1_shani_process_buffer(SHA1Context* ctx) {
  ctx->block = ctx->buffer;
  sha1_shani_process(ctx);
}

}  // namespace

// The message schedule lives in four registers that rotate: group g (rounds 4g to
// 4g + 3) uses W[g % 4] and, while words remain to be made, finishes the next group's
// words with SHA1MSG2, starts a later one with SHA1MSG1 and XORs in the one between.
__attribute__((target("sha,sse4.1"))) void sha1_shani_process(SHA1Context* ctx) {
  const __m128i byte_swap = _mm_set_epi64x(0x0001020304050607ULL, 0x08090a0b0c0d0e0fULL);
  const unsigned char* const data = ctx->block;

  __m128i abcd = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ctx->h));
  abcd = _mm_shuffle_epi32(abcd, 0x1B);
  __m128i e0 = _mm_set_epi32(static_cast<int>(ctx->h[4]), 0, 0, 0);
  const __m128i abcd_save = abcd;
  const __m128i e_save = e0;
  __m128i e1;
  __m128i w[4];

#define QM_SHA1_GROUP(g, E_CUR, E_NEXT)                                                   \
  do {                                                                                    \
    if ((g) < 4) {                                                                        \
      w[(g) % 4] = _mm_shuffle_epi8(                                                      \
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * (g))), byte_swap); \
    }                                                                                     \
    if ((g) == 0) {                                                                       \
      E_CUR = _mm_add_epi32(E_CUR, w[0]);                                                 \
    } else {                                                                              \
      E_CUR = _mm_sha1nexte_epu32(E_CUR, w[(g) % 4]);                                     \
    }                                                                                     \
    E_NEXT = abcd;                                                                        \
    if ((g) >= 3 && (g) <= 18) {                                                          \
      w[((g) + 1) % 4] = _mm_sha1msg2_epu32(w[((g) + 1) % 4], w[(g) % 4]);                \
    }                                                                                     \
    abcd = _mm_sha1rnds4_epu32(abcd, E_CUR, (g) / 5);                                     \
    if ((g) >= 1 && (g) <= 16) {                                                          \
      w[((g) + 3) % 4] = _mm_sha1msg1_epu32(w[((g) + 3) % 4], w[(g) % 4]);                \
    }                                                                                     \
    if ((g) >= 2 && (g) <= 17) {                                                          \
      w[((g) + 2) % 4] = _mm_xor_si128(w[((g) + 2) % 4], w[(g) % 4]);                     \
    }                                                                                     \
  } while (0)

  QM_SHA1_GROUP(0, e0, e1);
  QM_SHA1_GROUP(1, e1, e0);
  QM_SHA1_GROUP(2, e0, e1);
  QM_SHA1_GROUP(3, e1, e0);
  QM_SHA1_GROUP(4, e0, e1);
  QM_SHA1_GROUP(5, e1, e0);
  QM_SHA1_GROUP(6, e0, e1);
  QM_SHA1_GROUP(7, e1, e0);
  QM_SHA1_GROUP(8, e0, e1);
  QM_SHA1_GROUP(9, e1, e0);
  QM_SHA1_GROUP(10, e0, e1);
  QM_SHA1_GROUP(11, e1, e0);
  QM_SHA1_GROUP(12, e0, e1);
  QM_SHA1_GROUP(13, e1, e0);
  QM_SHA1_GROUP(14, e0, e1);
  QM_SHA1_GROUP(15, e1, e0);
  QM_SHA1_GROUP(16, e0, e1);
  QM_SHA1_GROUP(17, e1, e0);
  QM_SHA1_GROUP(18, e0, e1);
  QM_SHA1_GROUP(19, e1, e0);
#undef QM_SHA1_GROUP

  e0 = _mm_sha1nexte_epu32(e0, e_save);
  abcd = _mm_add_epi32(abcd, abcd_save);
  abcd = _mm_shuffle_epi32(abcd, 0x1B);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(ctx->h), abcd);
  ctx->h[4] = static_cast<uint32_t>(_mm_extract_epi32(e0, 3));
  ctx->num = 0;
}

int sha1_shani_init(SHA1Context* ctx) {
  QM_CHECK(ctx);
  ctx->h[0] = 0x67452301;
  ctx->h[1] = 0xEFCDAB89;
  ctx->h[2] = 0x98BADCFE;
  ctx->h[3] = 0x10325476;
  ctx->h[4] = 0xC3D2E1F0;
  ctx->Nl = 0;
  ctx->Nh = 0;
  ctx->num = 0;
  ctx->block = ctx->buffer;
  return 1;
}

int sha1_shani_update(SHA1Context* ctx, const void* data, int len) {
  QM_CHECK(ctx);
  QM_CHECK(data);
  detail::block_pointer_update<SHA1Context, sha1_shani_process>(
      ctx, static_cast<const unsigned char*>(data), len);
  return 1;
}

int sha1_shani_final(SHA1Context* ctx, unsigned char* digest) {
  QM_CHECK(ctx);
  QM_CHECK(digest);
  detail::pad_and_compress<SHA1Context, sha1_shani_process_buffer, true>(ctx);
  for (int i = 0; i < 5; ++i) detail::store_be32(digest + 4 * i, ctx->h[i]);
  return 1;
}

}  // namespace crypto
