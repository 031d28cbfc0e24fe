// HMAC as two nested hashes over the key block XORed with the inner and outer pads.
// One template serves both hashes; the digest sizes and entry points come from a
// small traits struct.
#include "base/crypto/hmac.h"

#include <cstring>

#include "base/crypto/sha1.h"
#include "base/crypto/sha2.h"
#include "base/logging.h"

namespace crypto {
namespace {

// Bytes per hash input block for both SHA-1 and SHA-256; the key block and both pads have this
// size.
constexpr int kBlockSize = 64;

// Adapter giving hmac() one static interface over the SHA-1 functions; SHA2Hash mirrors it for
// SHA-256.
struct SHA1Hash {
  using Context = SHA1Context;
  static constexpr int kDigestLength = kSHA1DigestLength;
  static int init(Context* c) { return sha1_init(c); }
  static int update(Context* c, const void* d, int n) { return sha1_update(c, d, n); }
  static int final(Context* c, unsigned char* out) { return sha1_final(c, out); }
  static void digest(const void* d, int n, unsigned char* out) { sha1(d, n, out); }
};

struct SHA2Hash {
  using Context = SHA2Context;
  static constexpr int kDigestLength = kSHA2DigestLength;
  static int init(Context* c) { return sha2_init(c); }
  static int update(Context* c, const void* d, int n) { return sha2_update(c, d, n); }
  static int final(Context* c, unsigned char* out) { return sha2_final(c, out); }
  static void digest(const void* d, int n, unsigned char* out) { sha2(d, n, out); }
};

template <typename Hash>
unsigned char* hmac(const unsigned char* key, int key_len, const unsigned char* msg, int msg_len,
                    unsigned char* out) {
  QM_CHECK(key_len >= 0);
  // Zero-filled, so a short or hashed key is right-padded with zeros: a 100-byte key under SHA-1
  // becomes its 20-byte digest followed by 44 zero bytes.
  unsigned char key_block[kBlockSize] = {};
  if (key_len > kBlockSize) {
    Hash::digest(key, key_len, key_block);
  } else if (key_len > 0) {
    std::memcpy(key_block, key, static_cast<size_t>(key_len));
  }

  unsigned char pad[kBlockSize];
  for (int i = 0; i < kBlockSize; ++i) pad[i] = key_block[i] ^ 0x36;
  unsigned char inner[Hash::kDigestLength];
  // One context serves both passes; the second init resets it.
  typename Hash::Context ctx;
  Hash::init(&ctx);
  Hash::update(&ctx, pad, kBlockSize);
  Hash::update(&ctx, msg, msg_len);
  Hash::final(&ctx, inner);

  for (int i = 0; i < kBlockSize; ++i) pad[i] = key_block[i] ^ 0x5C;
  Hash::init(&ctx);
  Hash::update(&ctx, pad, kBlockSize);
  Hash::update(&ctx, inner, Hash::kDigestLength);
  // out is first written here, after msg was fully read in the inner pass, which is what lets
  // pbkdf2 pass the same buffer as msg and out; it must hold kDigestLength bytes.
  Hash::final(&ctx, out);
  return out;
}

}  // namespace

unsigned char* hmac_sha1(const unsigned char* key, int key_len, const unsigned char* msg,
                         int msg_len, unsigned char* out) {
  return hmac<SHA1Hash>(key, key_len, msg, msg_len, out);
}

unsigned char* hmac_sha2(const unsigned char* key, int key_len, const unsigned char* msg,
                         int msg_len, unsigned char* out) {
  return hmac<SHA2Hash>(key, key_len, msg, msg_len, out);
}

}  // namespace crypto
