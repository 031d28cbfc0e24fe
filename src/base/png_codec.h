// PNGCodec: in-memory PNG decoding into Image<unsigned char> and encoding into a
// growing aligned buffer, over libpng 1.6. Decoding keeps the file's channel
// layout (1 grey, 2 grey + alpha, 3 RGB, 4 RGBA, palette files as 1 channel of
// indices), turning 16-bit samples into their high bytes and sub-byte samples
// into whole bytes. Library errors are logged at ERROR and thrown as
// std::runtime_error instead of ending the process; the caller decides.
#ifndef BASE_PNG_CODEC_H_
#define BASE_PNG_CODEC_H_

#include <cstddef>
#include <string>

#include "base/image.h"

class FileAsset;

class PNGCodec {
 public:
  // Decodes the archive entry name (AssetManager::find_file throws when it is
  // missing). Rows of the result are width x channels rounded up to alignment.
  static Image<unsigned char> decompress(const std::string& name, int alignment);
  // Decodes len bytes at data. Throws std::runtime_error for data that is not a
  // complete, intact PNG stream (reads never go past len).
  static Image<unsigned char> decompress(const unsigned char* data, size_t len, int alignment);
  // Decodes the bytes of an archive entry.
  static Image<unsigned char> decompress(FileAsset* asset, int alignment);

  // Encodes image as an 8-bit PNG: grey, grey + alpha, RGB or RGBA by its
  // channel count (any other count is a caller error, logged, and written as
  // RGB). *out receives a new block from base::detail::alloc that the caller
  // releases with base::free, *out_len the stream's exact length. On failure
  // nothing is left allocated, *out is null, *out_len 0, and std::runtime_error
  // is thrown.
  static void compress(const Image<unsigned char>& image, unsigned char** out, size_t* out_len);
};

namespace png_codec_internal {

// The encoder's first buffer size: max(65536, width x height x channels / 2).
size_t initial_capacity(int width, int height, int channels);

// The size a full buffer of capacity bytes, offset of them written, grows to so
// that n more bytes fit: max(2 x capacity, 2 x (offset + n)).
size_t grown_capacity(size_t capacity, size_t offset, size_t n);

}  // namespace png_codec_internal

#endif  // BASE_PNG_CODEC_H_
