// Plain SHA-1 and the per-call choice of the SHA-extension path. Whole blocks are
// compressed straight from the caller's memory through ctx->block.
#include "base/crypto/sha1.h"

#include <climits>

#include "base/cpu_features.h"
#include "base/crypto/block_hash.h"
#include "base/crypto/sha1_shani.h"
#include "base/logging.h"
#include "base/string_util.h"

namespace crypto {
namespace {

// Called only with 1, 5 and 30, so neither shift reaches 32.
inline uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Compresses the 64 bytes at ctx->block, which update may point at caller memory and the padding
// step at buffer, into h.
void sha1_process(SHA1Context* ctx) {
  uint32_t w[80];
  for (int t = 0; t < 16; ++t) w[t] = detail::load_be32(ctx->block + 4 * t);
#pragma GCC unroll 64
  for (int t = 16; t < 80; ++t) w[t] = rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

  uint32_t a = ctx->h[0], b = ctx->h[1], c = ctx->h[2], d = ctx->h[3], e = ctx->h[4];
  // Each round computes the new a and shifts the others down one place, with b rotated by 30 on
  // its way to c.
  auto round = [&](uint32_t f, uint32_t k, uint32_t wt) {
    const uint32_t temp = rotl(a, 5) + f + e + k + wt;
    e = d;
    d = c;
    c = rotl(b, 30);
    b = a;
    a = temp;
  };
#pragma GCC unroll 20
  // Four stages of 20 rounds, each with its own mixing function and constant.
  for (int t = 0; t < 20; ++t) round((b & c) | (~b & d), 0x5A827999, w[t]);
#pragma GCC unroll 20
  for (int t = 20; t < 40; ++t) round(b ^ c ^ d, 0x6ED9EBA1, w[t]);
#pragma GCC unroll 20
  for (int t = 40; t < 60; ++t) round((b & c) | (b & d) | (c & d), 0x8F1BBCDC, w[t]);
#pragma GCC unroll 20
  for (int t = 60; t < 80; ++t) round(b ^ c ^ d, 0xCA62C1D6, w[t]);

  ctx->h[0] += a;
  ctx->h[1] += b;
  ctx->h[2] += c;
  ctx->h[3] += d;
  ctx->h[4] += e;
  // The block has been consumed, so no bytes remain pending in buffer.
  ctx->num = 0;
}

// Padding blocks are built in buffer, so this points block there before compressing.
void sha1_process_buffer(SHA1Context* ctx) {
  ctx->block = ctx->buffer;
  sha1_process(ctx);
}

}  // namespace

int sha1_init(SHA1Context* ctx) {
  // The test runs on each call, so a context may move between paths between calls; on that path
  // the null check is made by sha1_shani_init.
  if (base::is_shani_available()) return sha1_shani_init(ctx);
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

int sha1_update(SHA1Context* ctx, const void* data, int len) {
  if (base::is_shani_available()) return sha1_shani_update(ctx, data, len);
  QM_CHECK(ctx);
  QM_CHECK(data);
  detail::block_pointer_update<SHA1Context, sha1_process>(
      ctx, static_cast<const unsigned char*>(data), len);
  return 1;
}

int sha1_final(SHA1Context* ctx, unsigned char* digest) {
  if (base::is_shani_available()) return sha1_shani_final(ctx, digest);
  QM_CHECK(ctx);
  QM_CHECK(digest);
  // Passes true where md5_final passes false; MD5's length is little-endian, SHA-1's big-endian.
  detail::pad_and_compress<SHA1Context, sha1_process_buffer, true>(ctx);
  for (int i = 0; i < 5; ++i) detail::store_be32(digest + 4 * i, ctx->h[i]);
  return 1;
}

unsigned char* sha1(const void* data, int len, unsigned char* digest) {
  SHA1Context ctx;
  sha1_init(&ctx);
  sha1_update(&ctx, data, len);
  sha1_final(&ctx, digest);
  return digest;
}

std::string sha1_hex_digest(const std::string& data) {
  SHA1Context ctx;
  sha1_init(&ctx);
  // An update takes an int length; longer texts go through in pieces so the digest
  // stays the digest of the whole text.
  const char* p = data.data();
  size_t remaining = data.size();
  // A do-while, so the empty string still gets one zero-length update before final.
  do {
    // Pieces of INT_MAX / 64 * 64 = 2147483584 bytes are whole multiples of the 64-byte block and
    // fit in int.
    const size_t n = std::min(remaining, static_cast<size_t>(INT_MAX / 64 * 64));
    sha1_update(&ctx, p, static_cast<int>(n));
    p += n;
    remaining -= n;
  } while (remaining > 0);
  unsigned char digest[kSHA1DigestLength];
  sha1_final(&ctx, digest);
  return hex_string(digest, kSHA1DigestLength);
}

}  // namespace crypto
