// SHA-256 on the SHA extensions (SHA256RNDS2, SHA256MSG1/2) with SSSE3/SSE4.1
// shuffles. Only the compression differs from the plain code; buffering, padding and
// the context record are shared through block_hash.h. The instructions are enabled
// per function, so the rest of the program builds for the baseline processor.
#include "base/crypto/sha2_shani.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "base/crypto/block_hash.h"
#include "base/crypto/sha2_constants.h"
#include "base/logging.h"

namespace crypto {

namespace {

#define QM_SHANI_TARGET __attribute__((target("sha,sse4.1")))

// The hardware keeps the state as ABEF and CDGH register pairs.
struct ShaniState {
  __m128i abef;
  __m128i cdgh;
};

QM_SHANI_TARGET inline ShaniState load_state(const uint32_t* h) {
  __m128i tmp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[0]));
  __m128i state1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[4]));
  tmp = _mm_shuffle_epi32(tmp, 0xB1);           // CDAB
  state1 = _mm_shuffle_epi32(state1, 0x1B);     // EFGH
  return {_mm_alignr_epi8(tmp, state1, 8),      // ABEF
          _mm_blend_epi16(state1, tmp, 0xF0)};  // CDGH
}

QM_SHANI_TARGET inline void store_state(const ShaniState& s, uint32_t* h) {
  const __m128i tmp = _mm_shuffle_epi32(s.abef, 0x1B);                                      // FEBA
  const __m128i state1 = _mm_shuffle_epi32(s.cdgh, 0xB1);                                   // DCHG
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[0]), _mm_blend_epi16(tmp, state1, 0xF0));  // DCBA
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[4]), _mm_alignr_epi8(state1, tmp, 8));     // HGFE
}

// One 64-byte block. The message schedule rotates through four registers: group g
// (rounds 4g to 4g + 3) uses W[g % 4], finishes the next group's words with
// SHA256MSG2 and starts a later group's with SHA256MSG1.
QM_SHANI_TARGET inline void compress(ShaniState& s, const unsigned char* data) {
  const __m128i byte_swap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
  const __m128i* const k = reinterpret_cast<const __m128i*>(detail::kSHA256RoundConstants);
  __m128i state0 = s.abef;
  __m128i state1 = s.cdgh;
  __m128i w[4];
  __m128i msg;

#define QM_SHA256_GROUP(g)                                                                \
  do {                                                                                    \
    if ((g) < 4) {                                                                        \
      w[(g) % 4] = _mm_shuffle_epi8(                                                      \
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * (g))), byte_swap); \
    }                                                                                     \
    msg = _mm_add_epi32(w[(g) % 4], _mm_load_si128(k + (g)));                             \
    state1 = _mm_sha256rnds2_epu32(state1, state0, msg);                                  \
    if ((g) >= 3 && (g) <= 14) {                                                          \
      const __m128i carry = _mm_alignr_epi8(w[(g) % 4], w[((g) + 3) % 4], 4);             \
      w[((g) + 1) % 4] = _mm_add_epi32(w[((g) + 1) % 4], carry);                          \
      w[((g) + 1) % 4] = _mm_sha256msg2_epu32(w[((g) + 1) % 4], w[(g) % 4]);              \
    }                                                                                     \
    msg = _mm_shuffle_epi32(msg, 0x0E);                                                   \
    state0 = _mm_sha256rnds2_epu32(state0, state1, msg);                                  \
    if ((g) >= 1 && (g) <= 12) {                                                          \
      w[((g) + 3) % 4] = _mm_sha256msg1_epu32(w[((g) + 3) % 4], w[(g) % 4]);              \
    }                                                                                     \
  } while (0)

  QM_SHA256_GROUP(0);
  QM_SHA256_GROUP(1);
  QM_SHA256_GROUP(2);
  QM_SHA256_GROUP(3);
  QM_SHA256_GROUP(4);
  QM_SHA256_GROUP(5);
  QM_SHA256_GROUP(6);
  QM_SHA256_GROUP(7);
  QM_SHA256_GROUP(8);
  QM_SHA256_GROUP(9);
  QM_SHA256_GROUP(10);
  QM_SHA256_GROUP(11);
  QM_SHA256_GROUP(12);
  QM_SHA256_GROUP(13);
  QM_SHA256_GROUP(14);
  QM_SHA256_GROUP(15);
#undef QM_SHA256_GROUP

  s.abef = _mm_add_epi32(state0, s.abef);
  s.cdgh = _mm_add_epi32(state1, s.cdgh);
}

// Whole blocks with an empty buffer: each still passes through ctx->buffer, as on
// the plain path, but the state stays in registers from one block to the next
// instead of being converted to and from the record's order around each.
QM_SHANI_TARGET void update_whole_blocks(SHA2Context* ctx, const unsigned char* data,
                                         size_t blocks) {
  ShaniState s = load_state(ctx->h);
  for (size_t i = 0; i < blocks; ++i) {
    std::memcpy(ctx->buffer, data + 64 * i, 64);
    detail::ctx_counter_add(ctx, 512);
    compress(s, ctx->buffer);
  }
  store_state(s, ctx->h);
  ctx->num = 0;
}

}  // namespace

QM_SHANI_TARGET void sha2_shani_process(SHA2Context* ctx) {
  ShaniState s = load_state(ctx->h);
  compress(s, ctx->buffer);
  store_state(s, ctx->h);
  ctx->num = 0;
}

#undef QM_SHANI_TARGET

int sha2_shani_init(SHA2Context* ctx) {
  for (int i = 0; i < 8; ++i) ctx->h[i] = detail::kSHA256InitialHash[i];
  ctx->Nl = 0;
  ctx->Nh = 0;
  ctx->num = 0;
  return 1;
}

int sha2_shani_update(SHA2Context* ctx, const void* data, int len) {
  QM_CHECK(ctx);
  QM_CHECK(data);
  if (len <= 0) return 1;
  const auto* p = static_cast<const unsigned char*>(data);
  size_t remaining = static_cast<size_t>(len);
  if (ctx->num != 0) {
    // Top up the waiting partial block first.
    const size_t n = std::min(remaining, static_cast<size_t>(64 - ctx->num));
    detail::buffered_update<SHA2Context, sha2_shani_process>(ctx, p, static_cast<int>(n));
    p += n;
    remaining -= n;
  }
  if (remaining >= 64) {
    const size_t blocks = remaining / 64;
    update_whole_blocks(ctx, p, blocks);
    p += 64 * blocks;
    remaining -= 64 * blocks;
  }
  detail::buffered_update<SHA2Context, sha2_shani_process>(ctx, p, static_cast<int>(remaining));
  return 1;
}

int sha2_shani_final(SHA2Context* ctx, unsigned char* digest) {
  QM_CHECK(ctx);
  QM_CHECK(digest);
  detail::pad_and_compress<SHA2Context, sha2_shani_process, true>(ctx);
  for (int i = 0; i < 8; ++i) detail::store_be32(digest + 4 * i, ctx->h[i]);
  return 1;
}

}  // namespace crypto
