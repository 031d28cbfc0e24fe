// Table-driven AES, the key expansion, and the ECB and CTR drivers shared by both
// implementations. The S-box and the four round tables are computed at compile time
// from the field arithmetic of FIPS 197 rather than typed in, so a wrong entry can
// only come from a wrong formula, which the standard vectors catch.
#include "base/crypto/aes.h"

#include <array>
#include <cstring>

#include "base/cpu_features.h"
#include "base/logging.h"

namespace crypto {
namespace detail {
namespace {

constexpr uint8_t rotl8(uint8_t x, int n) {
  return static_cast<uint8_t>((x << n) | (x >> (8 - n)));
}

constexpr uint8_t xtime(uint8_t x) {
  return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00));
}

// Walks the field with the generator 3 and its inverse together, so each element's
// inverse is known as it is reached, then applies the affine transform.
constexpr std::array<uint8_t, 256> make_sbox() {
  std::array<uint8_t, 256> sbox{};
  uint8_t p = 1;
  uint8_t q = 1;
  do {
    p = static_cast<uint8_t>(p ^ xtime(p));  // p * 3
    q = static_cast<uint8_t>(q ^ (q << 1));  // q / 3
    q = static_cast<uint8_t>(q ^ (q << 2));
    q = static_cast<uint8_t>(q ^ (q << 4));
    if (q & 0x80) q ^= 0x09;
    const uint8_t affine = q ^ rotl8(q, 1) ^ rotl8(q, 2) ^ rotl8(q, 3) ^ rotl8(q, 4);
    sbox[p] = static_cast<uint8_t>(affine ^ 0x63);
  } while (p != 1);
  sbox[0] = 0x63;
  return sbox;
}

constexpr std::array<uint8_t, 256> sbox = make_sbox();

constexpr uint32_t ror32(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// T0[x] is the MixColumns column of S(x) in the first row: (2s, s, s, 3s) as a
// big-endian word; T1..T3 are its byte rotations for the other rows.
constexpr std::array<uint32_t, 256> make_t_table(int rotation) {
  std::array<uint32_t, 256> t{};
  for (int x = 0; x < 256; ++x) {
    const uint8_t s = sbox[x];
    const uint8_t s2 = xtime(s);
    const uint8_t s3 = static_cast<uint8_t>(s2 ^ s);
    const uint32_t word =
        (uint32_t{s2} << 24) | (uint32_t{s} << 16) | (uint32_t{s} << 8) | uint32_t{s3};
    t[x] = rotation == 0 ? word : ror32(word, 8 * rotation);
  }
  return t;
}

constexpr std::array<uint32_t, 256> T0 = make_t_table(0);
constexpr std::array<uint32_t, 256> T1 = make_t_table(1);
constexpr std::array<uint32_t, 256> T2 = make_t_table(2);
constexpr std::array<uint32_t, 256> T3 = make_t_table(3);

// Round constants, one per key-expansion step (index i / Nk), in the top byte.
constexpr uint32_t rcon[11] = {0x00000000, 0x01000000, 0x02000000, 0x04000000,
                               0x08000000, 0x10000000, 0x20000000, 0x40000000,
                               0x80000000, 0x1B000000, 0x36000000};

inline uint32_t load_be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

inline void store_be32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

// Round-key word i as a big-endian value (the schedule keeps bytes in order).
inline uint32_t rk(const AESContext* ctx, int i) {
  return load_be32(reinterpret_cast<const unsigned char*>(ctx->round_keys + i));
}

inline uint32_t sub_word(uint32_t w) {
  return (uint32_t{sbox[w >> 24]} << 24) | (uint32_t{sbox[(w >> 16) & 0xFF]} << 16) |
         (uint32_t{sbox[(w >> 8) & 0xFF]} << 8) | uint32_t{sbox[w & 0xFF]};
}

}  // namespace

void aes_cxx_cipher(const AESContext* ctx, const unsigned char* in, unsigned char* out) {
  uint32_t s0 = load_be32(in) ^ rk(ctx, 0);
  uint32_t s1 = load_be32(in + 4) ^ rk(ctx, 1);
  uint32_t s2 = load_be32(in + 8) ^ rk(ctx, 2);
  uint32_t s3 = load_be32(in + 12) ^ rk(ctx, 3);

  // One full round: each output column takes one byte from each input column along
  // the ShiftRows diagonal.
  auto round = [&](int r) {
    const int k = 4 * r;
    const uint32_t t0 =
        T0[s0 >> 24] ^ T1[(s1 >> 16) & 0xFF] ^ T2[(s2 >> 8) & 0xFF] ^ T3[s3 & 0xFF] ^ rk(ctx, k);
    const uint32_t t1 = T0[s1 >> 24] ^ T1[(s2 >> 16) & 0xFF] ^ T2[(s3 >> 8) & 0xFF] ^
                        T3[s0 & 0xFF] ^ rk(ctx, k + 1);
    const uint32_t t2 = T0[s2 >> 24] ^ T1[(s3 >> 16) & 0xFF] ^ T2[(s0 >> 8) & 0xFF] ^
                        T3[s1 & 0xFF] ^ rk(ctx, k + 2);
    const uint32_t t3 = T0[s3 >> 24] ^ T1[(s0 >> 16) & 0xFF] ^ T2[(s1 >> 8) & 0xFF] ^
                        T3[s2 & 0xFF] ^ rk(ctx, k + 3);
    s0 = t0;
    s1 = t1;
    s2 = t2;
    s3 = t3;
  };
  for (int r = 1; r <= 9; ++r) round(r);
  if (ctx->rounds > 10) {
    round(10);
    round(11);
  }
  if (ctx->rounds > 12) {
    round(12);
    round(13);
  }

  // Last round without MixColumns: the S-box byte sits in a different position of
  // each table, so masking picks it out without a separate lookup.
  const int k = 4 * static_cast<int>(ctx->rounds);
  auto last = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d, int i) {
    return (T2[a >> 24] & 0xFF000000) ^ (T3[(b >> 16) & 0xFF] & 0x00FF0000) ^
           (T0[(c >> 8) & 0xFF] & 0x0000FF00) ^ (T1[d & 0xFF] & 0x000000FF) ^ rk(ctx, k + i);
  };
  const uint32_t o0 = last(s0, s1, s2, s3, 0);
  const uint32_t o1 = last(s1, s2, s3, s0, 1);
  const uint32_t o2 = last(s2, s3, s0, s1, 2);
  const uint32_t o3 = last(s3, s0, s1, s2, 3);
  store_be32(out, o0);
  store_be32(out + 4, o1);
  store_be32(out + 8, o2);
  store_be32(out + 12, o3);
}

const AESImplementation aes_cxx_impl = {
    aes_cxx_cipher, nullptr, nullptr, crypto::aes_ctr_increment, nullptr, nullptr, false, false,
};

int aes_ecb_encrypt(const unsigned char* in, unsigned char* out, size_t len, unsigned char* key,
                    size_t key_bits, const AESImplementation* impl) {
  AESContext ctx;
  aes_set_encrypt_key(&ctx, key, key_bits / 8);
  const size_t blocks = len / 16;
  size_t done = 0;
  if (len >= 128 && impl->has_x8) {
    const size_t groups = len / 128;
    for (size_t g = 0; g < groups; ++g) impl->cipher_x8(&ctx, in + 128 * g, out + 128 * g, nullptr);
    done = 8 * groups;
  } else if (len >= 64 && impl->has_x4) {
    const size_t groups = len / 64;
    for (size_t g = 0; g < groups; ++g) impl->cipher_x4(&ctx, in + 64 * g, out + 64 * g, nullptr);
    done = 4 * groups;
  }
  for (size_t b = done; b < blocks; ++b) impl->cipher(&ctx, in + 16 * b, out + 16 * b);
  return 1;
}

namespace {

// Runs whole groups of `lanes` blocks: the lanes hold consecutive counter values and
// each advances by `lanes` per group. Returns the bytes done; the caller's counter
// ends at the first lane's value, i.e. advanced by lanes x groups.
size_t ctr_groups(const AESContext* ctx, const unsigned char*& in, unsigned char*& out, size_t len,
                  unsigned char* counter, int lanes, AESCipherManyFunction cipher_many,
                  AESCounterFunction advance_lane, AESCounterFunction increment) {
  alignas(16) unsigned char lane[8 * 16];
  std::memcpy(lane, counter, 16);
  for (int j = 1; j < lanes; ++j) {
    std::memcpy(lane + 16 * j, lane + 16 * (j - 1), 16);
    increment(lane + 16 * j);
  }
  const size_t group_bytes = 16 * static_cast<size_t>(lanes);
  const size_t groups = len / group_bytes;
  for (size_t g = 0; g < groups; ++g) {
    cipher_many(ctx, lane, out, in);
    for (int j = 0; j < lanes; ++j) advance_lane(lane + 16 * j);
    in += group_bytes;
    out += group_bytes;
  }
  std::memcpy(counter, lane, 16);
  return groups * group_bytes;
}

}  // namespace

int aes_ctr_encrypt(const unsigned char* in, unsigned char* out, size_t len, unsigned char* key,
                    size_t key_bits, unsigned char* counter, const AESImplementation* impl) {
  AESContext ctx;
  aes_set_encrypt_key(&ctx, key, key_bits / 8);
  size_t done = 0;
  if (len >= 128 && impl->ctr_x8 != nullptr) {
    done = impl->ctr_x8(&ctx, in, out, len / 128, counter);
    in += done;
    out += done;
  } else if (len >= 64 && impl->has_x4) {
    done = ctr_groups(&ctx, in, out, len, counter, 4, impl->cipher_x4, impl->counter_x4,
                      impl->counter_increment);
  }
  alignas(16) unsigned char keystream[16];
  size_t k = 0;
  for (size_t i = done; i < len; ++i) {
    if (k == 0) {
      impl->cipher(&ctx, counter, keystream);
      impl->counter_increment(counter);
    }
    *out++ = *in++ ^ keystream[k];
    k = (k + 1) % 16;
  }
  return 1;
}

}  // namespace detail

int aes_set_encrypt_key(AESContext* ctx, const unsigned char* key, size_t key_bytes) {
  QM_CHECK(key_bytes == 16 || key_bytes == 24 || key_bytes == 32);
  const int nk = static_cast<int>(key_bytes / 4);
  const int nr = nk + 6;
  ctx->rounds = static_cast<uint32_t>(nr);
  unsigned char* const w = reinterpret_cast<unsigned char*>(ctx->round_keys);
  std::memcpy(w, key, key_bytes);
  for (int i = nk; i < 4 * (nr + 1); ++i) {
    uint32_t temp = detail::load_be32(w + 4 * (i - 1));
    if (i % nk == 0) {
      temp = detail::sub_word((temp << 8) | (temp >> 24)) ^ detail::rcon[i / nk];
    } else if (nk == 8 && i % 8 == 4) {
      temp = detail::sub_word(temp);
    }
    detail::store_be32(w + 4 * i, detail::load_be32(w + 4 * (i - nk)) ^ temp);
  }
  return 1;
}

int aes_ecb_encrypt(const unsigned char* in, unsigned char* out, size_t len, unsigned char* key,
                    size_t key_bits) {
  return detail::aes_ecb_encrypt(
      in, out, len, key, key_bits,
      base::is_aesni_available() ? &detail::aes_aesni_impl : &detail::aes_cxx_impl);
}

int aes_ctr_encrypt(const unsigned char* in, unsigned char* out, size_t len, unsigned char* key,
                    size_t key_bits, unsigned char* counter) {
  return detail::aes_ctr_encrypt(
      in, out, len, key, key_bits, counter,
      base::is_aesni_available() ? &detail::aes_aesni_impl : &detail::aes_cxx_impl);
}

void aes_ctr_increment(unsigned char* counter) {
  // Bytes 12-15 as a big-endian word, carrying into bytes 8-11 only on wrap.
  uint32_t low = detail::load_be32(counter + 12) + 1;
  detail::store_be32(counter + 12, low);
  if (low == 0) detail::store_be32(counter + 8, detail::load_be32(counter + 8) + 1);
}

}  // namespace crypto
