// Plain SHA-256 and the per-call choice of the SHA-extension path. Every byte passes
// through ctx->buffer, which is what the compression reads.
#include "base/crypto/sha2.h"

#include "base/cpu_features.h"
#include "base/crypto/block_hash.h"
#include "base/crypto/sha2_constants.h"
#include "base/crypto/sha2_shani.h"
#include "base/logging.h"

namespace crypto {
namespace {

// Called only with shift counts from 2 to 25, so neither shift reaches 32.
inline uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Reads ctx->buffer, never caller memory, so every byte must first be copied there; this is why
// update uses buffered_update rather than the pointer form SHA-1 uses.
void sha2_process(SHA2Context* ctx) {
  const uint32_t* const k = detail::kSHA256RoundConstants;
  uint32_t w[64];
  for (int t = 0; t < 16; ++t) w[t] = detail::load_be32(ctx->buffer + 4 * t);
#pragma GCC unroll 48
  // Each new schedule word mixes four earlier ones, two of them through the small functions s0 and
  // s1.
  for (int t = 16; t < 64; ++t) {
    const uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
    const uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
    w[t] = w[t - 16] + s0 + w[t - 7] + s1;
  }

  uint32_t a = ctx->h[0], b = ctx->h[1], c = ctx->h[2], d = ctx->h[3];
  uint32_t e = ctx->h[4], f = ctx->h[5], g = ctx->h[6], h = ctx->h[7];
#pragma GCC unroll 64
  // 64 rounds, one per round constant and schedule word.
  for (int t = 0; t < 64; ++t) {
    const uint32_t s1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
    const uint32_t ch = (e & f) ^ (~e & g);
    const uint32_t t1 = h + s1 + ch + k[t] + w[t];
    const uint32_t s0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
    const uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
    const uint32_t t2 = s0 + maj;
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }

  // Adds the working values back into the chaining values, so each block builds on all blocks
  // before it.
  ctx->h[0] += a;
  ctx->h[1] += b;
  ctx->h[2] += c;
  ctx->h[3] += d;
  ctx->h[4] += e;
  ctx->h[5] += f;
  ctx->h[6] += g;
  ctx->h[7] += h;
  ctx->num = 0;
}

}  // namespace

int sha2_init(SHA2Context* ctx) {
  // Chosen per call, as in SHA-1, so a context may change path between calls.
  if (base::is_shani_available()) return sha2_shani_init(ctx);
  for (int i = 0; i < 8; ++i) ctx->h[i] = detail::kSHA256InitialHash[i];
  ctx->Nl = 0;
  ctx->Nh = 0;
  ctx->num = 0;
  return 1;
}

int sha2_update(SHA2Context* ctx, const void* data, int len) {
  if (base::is_shani_available()) return sha2_shani_update(ctx, data, len);
  QM_CHECK(ctx);
  QM_CHECK(data);
  detail::buffered_update<SHA2Context, sha2_process>(ctx, static_cast<const unsigned char*>(data),
                                                     len);
  return 1;
}

int sha2_final(SHA2Context* ctx, unsigned char* digest) {
  if (base::is_shani_available()) return sha2_shani_final(ctx, digest);
  QM_CHECK(ctx);
  QM_CHECK(digest);
  // sha2_process already reads buffer, so unlike SHA-1 it needs no wrapper to point at the padded
  // block.
  detail::pad_and_compress<SHA2Context, sha2_process, true>(ctx);
  // Eight big-endian words give the 32-byte digest.
  for (int i = 0; i < 8; ++i) detail::store_be32(digest + 4 * i, ctx->h[i]);
  return 1;
}

// digest must hold kSHA2DigestLength (32) bytes.
unsigned char* sha2(const void* data, int len, unsigned char* digest) {
  SHA2Context ctx;
  sha2_init(&ctx);
  sha2_update(&ctx, data, len);
  sha2_final(&ctx, digest);
  return digest;
}

}  // namespace crypto
