// One-shot zlib and bzip2 over whole buffers (see base/compression.h).
#include "base/compression.h"

#include <bzlib.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace base {

namespace {

// Expansion limit of both decompressors, relative to the compressed size.
constexpr size_t kMaxExpansion = 16;

}  // namespace

Data zlib_compress(const unsigned char* data, size_t len) {
  Data out(static_cast<size_t>(compressBound(len)));
  uLongf out_len = out.size();
  if (compress(out.data(), &out_len, data, len) != Z_OK) throw std::runtime_error("compress()");
  out.set_size(out_len);
  return out;
}

Data zlib_decompress(const unsigned char* data, size_t len) {
  if (len > SIZE_MAX / kMaxExpansion) throw std::runtime_error("uncompress()");
  Data out(kMaxExpansion * len);
  uLongf out_len = out.size();
  // Z_BUF_ERROR here covers both a truncated stream and one that inflates past
  // the limit; either way the caller gets no partial output.
  if (uncompress(out.data(), &out_len, data, len) != Z_OK) throw std::runtime_error("uncompress()");
  out.set_size(out_len);
  return out;
}

bool bzip2_compress(const std::string& in, std::string* out) {
  // bzip2's worst case is 1% growth plus 600 bytes; 2% leaves a margin. The
  // product is taken in single precision, as the capacity always has been.
  if (in.size() > UINT32_MAX) return false;
  const float scaled = static_cast<float>(in.size()) * 1.02f;
  const double capacity = std::trunc(static_cast<double>(scaled)) + 600.0;
  if (capacity > static_cast<double>(UINT32_MAX)) return false;

  unsigned int out_len = static_cast<unsigned int>(capacity);
  out->resize(out_len);
  const int rc = BZ2_bzBuffToBuffCompress(&(*out)[0], &out_len, const_cast<char*>(in.data()),
                                          static_cast<unsigned int>(in.size()),
                                          /*blockSize100k=*/1, /*verbosity=*/0,
                                          /*workFactor=*/0);
  if (rc != BZ_OK) return false;
  out->resize(out_len);
  return true;
}

bool bzip2_decompress(const std::string& in, std::string* out) {
  // The capacity is a 32-bit count: inputs of 256 MiB and more cannot be served.
  if (in.size() > UINT32_MAX / kMaxExpansion) return false;
  unsigned int out_len = static_cast<unsigned int>(kMaxExpansion * in.size());
  out->resize(out_len);
  const int rc = BZ2_bzBuffToBuffDecompress(&(*out)[0], &out_len, const_cast<char*>(in.data()),
                                            static_cast<unsigned int>(in.size()),
                                            /*small=*/1, /*verbosity=*/0);
  if (rc != BZ_OK) return false;
  out->resize(out_len);
  return true;
}

}  // namespace base
