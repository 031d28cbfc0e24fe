// JPEGCodec: in-memory JPEG decoding into Image<unsigned char> and encoding into
// a growing aligned buffer, over libjpeg (62 ABI). Sources are archive assets or
// byte buffers; nothing touches the file system. A stream that ends early is
// completed with an end-of-image marker and still decodes at full size; a stream
// the library cannot decode throws std::runtime_error with the library's message
// instead of ending the process, and the caller decides what to do.
#ifndef BASE_JPEG_CODEC_H_
#define BASE_JPEG_CODEC_H_

#include <cstddef>
#include <string>

#include "base/image.h"

class FileAsset;
struct jpeg_decompress_struct;

class JPEGCodec {
 public:
  // Decodes the archive entry name (AssetManager::find_file throws when it is
  // missing). Rows of the result are width x channels rounded up to alignment.
  static Image<unsigned char> decompress(const std::string& name, int alignment);
  // Decodes len bytes at data: 3 channels (RGB) for colour files, 1 for grey
  // ones, 4 for CMYK. Throws std::runtime_error when the stream is not a
  // decodable JPEG.
  static Image<unsigned char> decompress(const unsigned char* data, size_t len, int alignment);
  // Decodes the bytes of an archive entry.
  static Image<unsigned char> decompress(FileAsset* asset, int alignment);

  // Encodes image (3 channels RGB; 1-channel grey and 4-channel RGBX, whose
  // fourth sample is ignored, are accepted too) at the given quality. *out
  // receives a new block from base::detail::alloc that the caller releases with
  // base::free, *out_len the stream's exact length. On failure nothing is left
  // allocated, *out is null, *out_len 0, and std::runtime_error is thrown.
  static void compress(const Image<unsigned char>& image, unsigned char** out, size_t* out_len,
                       int quality);
};

namespace jpeg_codec_internal {

// The encoder's first buffer size: max(65536, width x height x channels / 10).
size_t initial_capacity(int width, int height, int channels);

// Installs the memory source over len bytes at data in a decompressor (created
// in its permanent pool unless one is installed already). When the data run
// out, the source issues the library's premature-end warning and supplies an
// end-of-image marker.
void set_memory_source(jpeg_decompress_struct* cinfo, const unsigned char* data, size_t len);

}  // namespace jpeg_codec_internal

#endif  // BASE_JPEG_CODEC_H_
