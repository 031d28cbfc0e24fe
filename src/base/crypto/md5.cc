// MD5 with the same block buffering and padding as SHA-1 (block_hash.h), little-endian
// words and length. The context is private: md5() is the only entry.
#include "base/crypto/md5.h"

#include <cstdint>

#include "base/crypto/block_hash.h"
#include "base/logging.h"

namespace crypto {
namespace {

struct MD5Context {
  uint32_t h[4];               // chaining values A, B, C, D
  uint32_t Nl;                 // low 32 bits of the message length in bits
  uint32_t Nh;                 // high 32 bits of the message length in bits
  int32_t num;                 // bytes waiting in buffer
  const unsigned char* block;  // block the next compression reads
  unsigned char buffer[64];    // partial block
};

// T[i] = floor(2^32 * abs(sin(i + 1))) and the per-step rotations, RFC 1321 3.4.
constexpr uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

inline uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void md5_process(MD5Context* ctx) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = detail::load_le32(ctx->block + 4 * i);
  uint32_t a = ctx->h[0], b = ctx->h[1], c = ctx->h[2], d = ctx->h[3];
#pragma GCC unroll 64
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (b & d) | (c & ~d);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    const uint32_t next = b + rotl(a + f + kT[i] + x[g], kShift[i / 16][i % 4]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  ctx->h[0] += a;
  ctx->h[1] += b;
  ctx->h[2] += c;
  ctx->h[3] += d;
  ctx->num = 0;
}

void md5_process_buffer(MD5Context* ctx) {
  ctx->block = ctx->buffer;
  md5_process(ctx);
}

void md5_init(MD5Context* ctx) {
  ctx->h[0] = 0x67452301;
  ctx->h[1] = 0xefcdab89;
  ctx->h[2] = 0x98badcfe;
  ctx->h[3] = 0x10325476;
  ctx->Nl = 0;
  ctx->Nh = 0;
  ctx->num = 0;
  ctx->block = ctx->buffer;
}

void md5_update(MD5Context* ctx, const unsigned char* data, unsigned int len) {
  QM_CHECK(data);
  // The shared update takes an int length; an unsigned length beyond it goes
  // through in block-aligned pieces.
  constexpr unsigned int kPiece = 1u << 30;
  while (len > 0) {
    const unsigned int n = len < kPiece ? len : kPiece;
    detail::block_pointer_update<MD5Context, md5_process>(ctx, data, static_cast<int>(n));
    data += n;
    len -= n;
  }
}

void md5_final(MD5Context* ctx, unsigned char* digest) {
  QM_CHECK(digest);
  detail::pad_and_compress<MD5Context, md5_process_buffer, false>(ctx);
  for (int i = 0; i < 4; ++i) detail::store_le32(digest + 4 * i, ctx->h[i]);
}

}  // namespace

unsigned char* md5(const unsigned char* data, unsigned int len, unsigned char* digest) {
  MD5Context ctx;
  md5_init(&ctx);
  md5_update(&ctx, data, len);
  md5_final(&ctx, digest);
  return digest;
}

}  // namespace crypto
