// AES on the processor's AES instructions: one block, and four or eight blocks
// interleaved so the latency of AESENC is hidden, each round key loaded once for all
// lanes. Counter lanes advance with one byte shuffle and one 64-bit addition. The
// instructions are enabled per function; callers reach this code only when
// base::is_aesni_available() holds.
#include <immintrin.h>

#include "base/crypto/aes.h"

namespace crypto {
namespace detail {
namespace {

#define QM_AESNI_TARGET __attribute__((target("aes,ssse3")))

template <int kLanes>
QM_AESNI_TARGET inline void encrypt_round(__m128i* b, const __m128i* rk, int r) {
  const __m128i k = _mm_load_si128(rk + r);
#pragma GCC unroll 8
  for (int i = 0; i < kLanes; ++i) b[i] = _mm_aesenc_si128(b[i], k);
}

// Every round after the initial key addition, for all lanes: the middle rounds, then
// the last with AESENCLAST.
template <int kLanes>
QM_AESNI_TARGET inline void encrypt_all_rounds(__m128i* b, const __m128i* rk, int rounds) {
#pragma GCC unroll 9
  for (int r = 1; r <= 9; ++r) encrypt_round<kLanes>(b, rk, r);
  if (rounds >= 11) {
    encrypt_round<kLanes>(b, rk, 10);
    encrypt_round<kLanes>(b, rk, 11);
  }
  if (rounds >= 13) {
    encrypt_round<kLanes>(b, rk, 12);
    encrypt_round<kLanes>(b, rk, 13);
  }
  const __m128i last = _mm_load_si128(rk + rounds);
#pragma GCC unroll 8
  for (int i = 0; i < kLanes; ++i) b[i] = _mm_aesenclast_si128(b[i], last);
}

template <int kLanes>
QM_AESNI_TARGET inline void cipher_lanes(const AESContext* ctx, const unsigned char* in,
                                         unsigned char* out, const unsigned char* xor_in) {
  const __m128i* const rk = reinterpret_cast<const __m128i*>(ctx->round_keys);
  __m128i b[kLanes];
  const __m128i key = _mm_load_si128(rk);
#pragma GCC unroll 8
  for (int i = 0; i < kLanes; ++i) {
    b[i] = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * i)), key);
  }
  encrypt_all_rounds<kLanes>(b, rk, static_cast<int>(ctx->rounds));
  if (xor_in != nullptr) {
    // All of xor_in is read before anything is written: out may be xor_in.
#pragma GCC unroll 8
    for (int i = 0; i < kLanes; ++i) {
      b[i] =
          _mm_xor_si128(b[i], _mm_loadu_si128(reinterpret_cast<const __m128i*>(xor_in + 16 * i)));
    }
  }
#pragma GCC unroll 8
  for (int i = 0; i < kLanes; ++i) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * i), b[i]);
  }
}

// Reverses bytes 8-15 so the big-endian counter becomes the upper 64-bit lane, adds,
// and reverses back. Kept in a vector register with a full 16-byte store, so the
// cipher's 16-byte load of the lane right after is forwarded from the store.
template <int kStep>
QM_AESNI_TARGET inline void counter_add(unsigned char* counter) {
  const __m128i swap_high = _mm_set_epi8(8, 9, 10, 11, 12, 13, 14, 15, 7, 6, 5, 4, 3, 2, 1, 0);
  __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(counter));
  c = _mm_shuffle_epi8(c, swap_high);
  c = _mm_add_epi64(c, _mm_set_epi64x(kStep, 0));
  c = _mm_shuffle_epi8(c, swap_high);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(counter), c);
}

// Counter mode over whole groups of eight blocks with nothing kept in memory between
// groups: the counter lives in a register in byte-reversed form (its big-endian
// bytes 8-15 as the upper 64-bit lane), the lanes are derived from it with one
// addition and one shuffle each, and the round keys are loaded from the context,
// which never changes. The generic group loop stored every lane's counter, reloaded
// it and advanced it through an indirect call: eight stores, eight reloads and
// eight calls per 128 bytes, which cost little on an idle core and a third of the
// speed on one whose sibling hardware thread was busy.
QM_AESNI_TARGET size_t ctr_eight_lane_groups(const AESContext* ctx, const unsigned char* in,
                                             unsigned char* out, size_t groups,
                                             unsigned char* counter) {
  const __m128i swap_high = _mm_set_epi8(8, 9, 10, 11, 12, 13, 14, 15, 7, 6, 5, 4, 3, 2, 1, 0);
  const __m128i* const rk = reinterpret_cast<const __m128i*>(ctx->round_keys);
  const int rounds = static_cast<int>(ctx->rounds);
  __m128i c =
      _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(counter)), swap_high);
  const __m128i eight = _mm_set_epi64x(8, 0);
  for (size_t g = 0; g < groups; ++g) {
    __m128i b[8];
    const __m128i key0 = _mm_load_si128(rk);
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) {
      b[i] =
          _mm_xor_si128(_mm_shuffle_epi8(_mm_add_epi64(c, _mm_set_epi64x(i, 0)), swap_high), key0);
    }
    c = _mm_add_epi64(c, eight);
    encrypt_all_rounds<8>(b, rk, rounds);
    const unsigned char* const src = in + 128 * g;
    unsigned char* const dst = out + 128 * g;
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) {
      b[i] = _mm_xor_si128(b[i], _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16 * i)));
    }
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16 * i), b[i]);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(counter), _mm_shuffle_epi8(c, swap_high));
  return groups * 128;
}

}  // namespace

QM_AESNI_TARGET void aes_aesni_cipher(const AESContext* ctx, const unsigned char* in,
                                      unsigned char* out) {
  cipher_lanes<1>(ctx, in, out, nullptr);
}

QM_AESNI_TARGET void aes_aesni_cipher_x4(const AESContext* ctx, const unsigned char* in,
                                         unsigned char* out, const unsigned char* xor_in) {
  cipher_lanes<4>(ctx, in, out, xor_in);
}

QM_AESNI_TARGET void aes_aesni_cipher_x8(const AESContext* ctx, const unsigned char* in,
                                         unsigned char* out, const unsigned char* xor_in) {
  cipher_lanes<8>(ctx, in, out, xor_in);
}

QM_AESNI_TARGET void aes_aesni_counter_increment(unsigned char* counter) {
  counter_add<1>(counter);
}

QM_AESNI_TARGET void aes_aesni_counter_x4(unsigned char* counter) { counter_add<4>(counter); }

QM_AESNI_TARGET size_t aes_aesni_ctr_x8(const AESContext* ctx, const unsigned char* in,
                                        unsigned char* out, size_t groups, unsigned char* counter) {
  return ctr_eight_lane_groups(ctx, in, out, groups, counter);
}

#undef QM_AESNI_TARGET

const AESImplementation aes_aesni_impl = {
    aes_aesni_cipher,
    aes_aesni_cipher_x4,
    aes_aesni_cipher_x8,
    aes_aesni_counter_increment,
    aes_aesni_counter_x4,
    aes_aesni_ctr_x8,
    true,
    true,
};

}  // namespace detail
}  // namespace crypto
