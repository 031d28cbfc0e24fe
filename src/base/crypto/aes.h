// AES (FIPS 197) encryption with 128-, 192- and 256-bit keys in ECB and counter
// mode. Two implementations stand behind one interface: a table-driven one, one
// block at a time, and one on the processor's AES instructions that also runs four
// and eight blocks at once. Every call picks one with base::is_aesni_available();
// both give identical output and leave the counter in the same state. There is no
// decryption: a CTR stream is decrypted by encrypting it again from the same
// starting counter.
#ifndef BASE_CRYPTO_AES_H_
#define BASE_CRYPTO_AES_H_

#include <cstddef>
#include <cstdint>

namespace crypto {

// The expanded key. Aligned because the instruction path loads round keys with
// aligned 16-byte loads.
struct alignas(16) AESContext {
  // Key schedule words w[0]..w[4(Nr+1)-1], each keeping its bytes in schedule order
  // in memory, so round key r is the 16 bytes starting at word 4r.
  uint32_t round_keys[60];
  uint32_t rounds;  // Nr: 10, 12 or 14
};

// Expands a key of key_bytes (16, 24 or 32) into ctx. Returns 1. Other key sizes
// are a programming error and stop the process.
int aes_set_encrypt_key(AESContext* ctx, const unsigned char* key, size_t key_bytes);

// ECB: encrypts the len / 16 whole blocks of in into out; the last len % 16 bytes
// are neither read nor written. key_bits is 128, 192 or 256. Returns 1.
int aes_ecb_encrypt(const unsigned char* in, unsigned char* out, size_t len, unsigned char* key,
                    size_t key_bits);

// CTR: out = in XOR keystream, the keystream being the encryptions of successive
// counter blocks. Bytes 0-7 of the 16-byte counter never change; bytes 8-15 are a
// big-endian 64-bit counter that advances by ceil(len / 16) modulo 2^64. Keystream
// bytes left over in a partial last block are dropped. in and out are the same
// buffer or do not overlap. Returns 1.
int aes_ctr_encrypt(const unsigned char* in, unsigned char* out, size_t len, unsigned char* key,
                    size_t key_bits, unsigned char* counter);

// Advances a counter block by one (bytes 8-15, big-endian, modulo 2^64).
void aes_ctr_increment(unsigned char* counter);

namespace detail {

using AESCipherFunction = void (*)(const AESContext* ctx, const unsigned char* in,
                                   unsigned char* out);
// Encrypts several consecutive blocks of in; when xor_in is not null the same
// number of its blocks are XORed into the results. Reads everything before writing.
using AESCipherManyFunction = void (*)(const AESContext* ctx, const unsigned char* in,
                                       unsigned char* out, const unsigned char* xor_in);
using AESCounterFunction = void (*)(unsigned char* counter);
// Counter mode over `groups` whole groups of eight blocks from `counter`, which it
// leaves advanced by 8 x groups. Returns the bytes done (128 x groups).
using AESCounterModeGroupsFunction = size_t (*)(const AESContext* ctx, const unsigned char* in,
                                                unsigned char* out, size_t groups,
                                                unsigned char* counter);

// The entry points of one implementation; the group entries are null when has_x4
// or has_x8 is false. Counter mode runs eight-block groups only through ctr_x8
// (null: none), and four-block groups through cipher_x4 and counter_x4.
struct AESImplementation {
  AESCipherFunction cipher;
  AESCipherManyFunction cipher_x4;
  AESCipherManyFunction cipher_x8;
  AESCounterFunction counter_increment;
  AESCounterFunction counter_x4;
  AESCounterModeGroupsFunction ctr_x8;
  bool has_x4;
  bool has_x8;
};

extern const AESImplementation aes_cxx_impl;    // table-driven, one block at a time
extern const AESImplementation aes_aesni_impl;  // AES instructions; only when available

// The workers behind the public calls, with the implementation chosen by the caller.
int aes_ecb_encrypt(const unsigned char* in, unsigned char* out, size_t len, unsigned char* key,
                    size_t key_bits, const AESImplementation* impl);
int aes_ctr_encrypt(const unsigned char* in, unsigned char* out, size_t len, unsigned char* key,
                    size_t key_bits, unsigned char* counter, const AESImplementation* impl);

void aes_cxx_cipher(const AESContext* ctx, const unsigned char* in, unsigned char* out);
void aes_aesni_cipher(const AESContext* ctx, const unsigned char* in, unsigned char* out);
void aes_aesni_cipher_x4(const AESContext* ctx, const unsigned char* in, unsigned char* out,
                         const unsigned char* xor_in);
void aes_aesni_cipher_x8(const AESContext* ctx, const unsigned char* in, unsigned char* out,
                         const unsigned char* xor_in);
void aes_aesni_counter_increment(unsigned char* counter);
void aes_aesni_counter_x4(unsigned char* counter);
size_t aes_aesni_ctr_x8(const AESContext* ctx, const unsigned char* in, unsigned char* out,
                        size_t groups, unsigned char* counter);

}  // namespace detail
}  // namespace crypto

#endif  // BASE_CRYPTO_AES_H_
