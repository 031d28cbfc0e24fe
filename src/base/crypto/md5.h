// MD5 (RFC 1321), one-shot only: the LLVM CPU workload checks its output with it.
// Stands in for the system MD5 of the original platform.
#ifndef BASE_CRYPTO_MD5_H_
#define BASE_CRYPTO_MD5_H_

namespace crypto {

constexpr int kMD5DigestLength = 16;

// MD5 of len bytes into digest (16 bytes); returns digest. Null pointers stop the
// process.
unsigned char* md5(const unsigned char* data, unsigned int len, unsigned char* digest);

}  // namespace crypto

#endif  // BASE_CRYPTO_MD5_H_
