// One-shot compression of whole buffers with zlib and bzip2. The zlib pair
// serves workloads that keep an input deflated and inflate it per iteration;
// the bzip2 pair mirrors the archive's own entry format (small-memory mode).
// Expansion is bounded to 16 times the compressed size: larger outputs fail.
#ifndef BASE_COMPRESSION_H_
#define BASE_COMPRESSION_H_

#include <cstddef>
#include <string>

#include "base/data.h"

namespace base {

// Deflates len bytes at zlib's default level. Throws std::runtime_error with
// "compress()" when zlib fails.
Data zlib_compress(const unsigned char* data, size_t len);

// Inflates a zlib stream into at most 16 * len bytes. Throws std::runtime_error
// with "uncompress()" when the input is not a complete zlib stream or inflates
// to more than 16 * len bytes.
Data zlib_decompress(const unsigned char* data, size_t len);

// Compresses in into *out (block size 100k). Returns false on a bzip2 error or
// an input too large for a 32-bit output capacity; *out is then unspecified.
bool bzip2_compress(const std::string& in, std::string* out);

// Decompresses in into *out, in small-memory mode, allowing at most 16 times
// the input's length. Returns false on a bzip2 error (corrupt or truncated
// input, output over the limit) or an input of 256 MiB or more; *out is then
// unspecified.
bool bzip2_decompress(const std::string& in, std::string* out);

}  // namespace base

#endif  // BASE_COMPRESSION_H_
