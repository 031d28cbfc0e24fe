// HMAC (RFC 2104) over SHA-1 and SHA-256, block size 64 bytes. The hashing goes
// through the plain entry points, so each call takes the SHA-extension path when
// the processor has it.
#ifndef BASE_CRYPTO_HMAC_H_
#define BASE_CRYPTO_HMAC_H_

namespace crypto {

// HMAC-SHA1 of the message under the key into out (20 bytes); returns out. Keys
// longer than 64 bytes are hashed first. out may be the message buffer itself: it is
// written only after the message has been read. Negative key lengths stop the
// process.
unsigned char* hmac_sha1(const unsigned char* key, int key_len, const unsigned char* msg,
                         int msg_len, unsigned char* out);

// HMAC-SHA256, as hmac_sha1 with a 32-byte output.
unsigned char* hmac_sha2(const unsigned char* key, int key_len, const unsigned char* msg,
                         int msg_len, unsigned char* out);

}  // namespace crypto

#endif  // BASE_CRYPTO_HMAC_H_
