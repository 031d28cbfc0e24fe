// PBKDF2 (RFC 8018 section 5.2) over HMAC-SHA1 and HMAC-SHA256: the Camera CPU
// workload derives its AES keys with PBKDF2-HMAC-SHA1.
#ifndef BASE_CRYPTO_PBKDF2_H_
#define BASE_CRYPTO_PBKDF2_H_

namespace crypto {

// Derives out_len bytes into out and returns out. An iteration count of 1 or less
// means one HMAC per block; an out_len of 0 or less writes nothing. Negative
// password or salt lengths stop the process.
unsigned char* pbkdf2_hmac_sha1(const void* password, int password_len, const void* salt,
                                int salt_len, int iterations, unsigned char* out, int out_len);

// As pbkdf2_hmac_sha1 over HMAC-SHA256.
unsigned char* pbkdf2_hmac_sha2(const void* password, int password_len, const void* salt,
                                int salt_len, int iterations, unsigned char* out, int out_len);

}  // namespace crypto

#endif  // BASE_CRYPTO_PBKDF2_H_
