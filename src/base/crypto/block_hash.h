// Message-length counting, block buffering and padding shared by the Merkle-Damgard
// hashes (MD5, SHA-1, SHA-256) and by their plain and SHA-extension variants. Only
// the compression function differs between the variants, so both paths keep one
// context record with the same meaning of every field and a context begun on one
// path can be finished on the other. Private to src/base/crypto.
#ifndef BASE_CRYPTO_BLOCK_HASH_H_
#define BASE_CRYPTO_BLOCK_HASH_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/logging.h"

namespace crypto {
namespace detail {

constexpr int kHashBlockSize = 64;

inline uint32_t load_be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

inline uint32_t load_le32(const unsigned char* p) {
  return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

inline void store_be32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

inline void store_le32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

// Adds to the 64-bit bit count held as Nh:Nl. Running past 2^64 - 1 bits is a
// programming error (no caller hashes that much), so it stops the process.
template <typename Context>
inline void ctx_counter_add(Context* ctx, uint32_t bits) {
  const uint32_t before = ctx->Nl;
  ctx->Nl += bits;
  if (ctx->Nl < before) {
    ++ctx->Nh;
    QM_CHECK(ctx->Nh > 0);
  }
}

// Update for the hashes whose compression reads ctx->block (MD5, SHA-1): whole
// blocks are compressed where they lie in the caller's memory and only a partial
// block at either end is copied.
template <typename Context, void (*Process)(Context*)>
void block_pointer_update(Context* ctx, const unsigned char* data, int len) {
  if (len <= 0) return;
  size_t remaining = static_cast<size_t>(len);
  if (ctx->num != 0) {
    const size_t n = std::min(remaining, static_cast<size_t>(kHashBlockSize - ctx->num));
    std::memcpy(ctx->buffer + ctx->num, data, n);
    ctx->num += static_cast<int32_t>(n);
    ctx_counter_add(ctx, static_cast<uint32_t>(8 * n));
    data += n;
    remaining -= n;
    if (ctx->num == kHashBlockSize) {
      ctx->block = ctx->buffer;
      Process(ctx);
    }
  }
  while (remaining >= kHashBlockSize) {
    ctx_counter_add(ctx, 8 * kHashBlockSize);
    ctx->block = data;
    Process(ctx);
    data += kHashBlockSize;
    remaining -= kHashBlockSize;
  }
  if (remaining > 0) {
    std::memcpy(ctx->buffer, data, remaining);
    ctx->num = static_cast<int32_t>(remaining);
    ctx_counter_add(ctx, static_cast<uint32_t>(8 * remaining));
  }
}

// Update for SHA-256, whose compression always reads ctx->buffer: every byte is
// copied into the buffer first.
template <typename Context, void (*Process)(Context*)>
void buffered_update(Context* ctx, const unsigned char* data, int len) {
  if (len <= 0) return;
  size_t remaining = static_cast<size_t>(len);
  while (remaining > 0) {
    const size_t n = std::min(remaining, static_cast<size_t>(kHashBlockSize - ctx->num));
    std::memcpy(ctx->buffer + ctx->num, data, n);
    ctx->num += static_cast<int32_t>(n);
    ctx_counter_add(ctx, static_cast<uint32_t>(8 * n));
    data += n;
    remaining -= n;
    if (ctx->num == kHashBlockSize) Process(ctx);
  }
}

// Appends the 0x80 byte, the zero fill and the 64-bit bit length (big-endian for
// the SHA family, little-endian for MD5) and compresses what is left. ProcessBuffer
// compresses ctx->buffer. The caller writes the digest from the chaining values.
template <typename Context, void (*ProcessBuffer)(Context*), bool kBigEndianLength>
void pad_and_compress(Context* ctx) {
  unsigned char* const buf = ctx->buffer;
  buf[ctx->num++] = 0x80;
  if (ctx->num > kHashBlockSize - 8) {
    std::memset(buf + ctx->num, 0, kHashBlockSize - ctx->num);
    ProcessBuffer(ctx);
    std::memset(buf, 0, kHashBlockSize - 8);
  } else {
    std::memset(buf + ctx->num, 0, kHashBlockSize - 8 - ctx->num);
  }
  ctx->num = kHashBlockSize - 8;
  if (kBigEndianLength) {
    store_be32(buf + 56, ctx->Nh);
    store_be32(buf + 60, ctx->Nl);
  } else {
    store_le32(buf + 56, ctx->Nl);
    store_le32(buf + 60, ctx->Nh);
  }
  ProcessBuffer(ctx);
}

}  // namespace detail
}  // namespace crypto

#endif  // BASE_CRYPTO_BLOCK_HASH_H_
