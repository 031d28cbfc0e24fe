// PNGCodec over libpng: read and write callbacks over one memory record, and
// error and warning handlers that write to our log. The error handler never
// returns into the library: it records the message and jumps back to the codec
// (png_longjmp to the setjmp point), which throws. Only C frames of the library
// lie between the jump and its target, and all state that must survive the
// jump lives outside the function that calls setjmp.
#include "base/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "base/alloc.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"

namespace {

// The I/O record handed to libpng, for reading and for writing.
struct PngBuffer {
  unsigned char* data = nullptr;  // the bytes (owned only while writing)
  size_t length = 0;              // bytes available (reading) or allocated (writing)
  size_t offset = 0;              // bytes consumed (reading) or written (writing)
};

// Where the error handler leaves the library's message for the exception.
struct ErrorRecord {
  char message[256] = {};
};

void png_error_fn(png_structp png, png_const_charp message) {
  QM_LOG(kError) << message;
  auto* record = static_cast<ErrorRecord*>(png_get_error_ptr(png));
  if (record != nullptr) {
    std::strncpy(record->message, message, sizeof(record->message) - 1);
    record->message[sizeof(record->message) - 1] = '\0';
  }
  png_longjmp(png, 1);
}

void png_warning_fn(png_structp, png_const_charp message) { QM_LOG(kInfo) << message; }

void png_read_data(png_structp png, png_bytep out, size_t length) {
  auto* buffer = static_cast<PngBuffer*>(png_get_io_ptr(png));
  QM_ASSERT(buffer->length >= (buffer->offset + length));
  if (buffer->length < buffer->offset || length > buffer->length - buffer->offset) {
    png_error(png, "Read past the end of the PNG data");
  }
  std::memcpy(out, buffer->data + buffer->offset, length);
  buffer->offset += length;
}

void png_write_data(png_structp png, png_bytep in, size_t length) {
  auto* buffer = static_cast<PngBuffer*>(png_get_io_ptr(png));
  if (buffer->offset + length > buffer->length) {
    const size_t capacity =
        png_codec_internal::grown_capacity(buffer->length, buffer->offset, length);
    unsigned char* grown = base::detail::alloc(capacity, 32);
    if (grown == nullptr) png_error(png, "Out of memory for the PNG output");
    std::memcpy(grown, buffer->data, buffer->offset);
    base::free(buffer->data);
    buffer->data = grown;
    buffer->length = capacity;
  }
  std::memcpy(buffer->data + buffer->offset, in, length);
  buffer->offset += length;
}

void png_flush_data(png_structp) {}

struct ReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngBuffer buffer;
  ErrorRecord error;
  Image<unsigned char> image;
  std::vector<png_bytep> rows;
  ~ReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

bool run_read(ReadState* s, int alignment) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  png_set_read_fn(s->png, &s->buffer, png_read_data);
  png_read_info(s->png, s->info);

  // 8-bit files are read as they are. Others are brought to one byte per sample
  // so that every row fits the image: 16-bit samples keep their high byte,
  // packed grey samples are scaled to 0..255 and packed palette indices are
  // unpacked (they stay indices).
  const int bit_depth = png_get_bit_depth(s->png, s->info);
  const int color_type = png_get_color_type(s->png, s->info);
  if (bit_depth == 16) png_set_strip_16(s->png);
  if (bit_depth < 8) {
    if (color_type == PNG_COLOR_TYPE_GRAY) {
      png_set_expand_gray_1_2_4_to_8(s->png);
    } else {
      png_set_packing(s->png);
    }
  }
  png_set_interlace_handling(s->png);
  png_read_update_info(s->png, s->info);

  const png_uint_32 width = png_get_image_width(s->png, s->info);
  const png_uint_32 height = png_get_image_height(s->png, s->info);
  const int channels = png_get_channels(s->png, s->info);
  // libpng's own limits keep width and height far below INT_MAX.
  if (width > 0x7fffffffu || height > 0x7fffffffu ||
      png_get_rowbytes(s->png, s->info) != static_cast<size_t>(width) * channels) {
    png_error(s->png, "Unsupported PNG sample layout");
  }
  s->image.reset(static_cast<int>(width), static_cast<int>(height), channels, alignment);
  s->rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) s->rows[y] = s->image.row(static_cast<int>(y));
  png_read_image(s->png, s->rows.data());
  png_read_end(s->png, nullptr);
  return true;
}

struct WriteState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngBuffer buffer;
  ErrorRecord error;
  std::vector<png_bytep> rows;
  ~WriteState() {
    png_destroy_write_struct(&png, &info);
    base::free(buffer.data);
  }
};

bool run_write(WriteState* s, const Image<unsigned char>& image) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  png_set_write_fn(s->png, &s->buffer, png_write_data, png_flush_data);

  int color_type;
  switch (image.channels()) {
    case 1:
      color_type = PNG_COLOR_TYPE_GRAY;
      break;
    case 2:
      color_type = PNG_COLOR_TYPE_GRAY_ALPHA;
      break;
    case 3:
      color_type = PNG_COLOR_TYPE_RGB;
      break;
    case 4:
      color_type = PNG_COLOR_TYPE_RGBA;
      break;
    default:
      QM_ASSERT(false);
      color_type = PNG_COLOR_TYPE_RGB;
      break;
  }
  png_set_IHDR(s->png, s->info, static_cast<png_uint_32>(image.width()),
               static_cast<png_uint_32>(image.height()), 8, color_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(s->png, s->info);
  png_write_image(s->png, s->rows.data());
  png_write_end(s->png, nullptr);
  return true;
}

}  // namespace

namespace png_codec_internal {

size_t initial_capacity(int width, int height, int channels) {
  const size_t bytes =
      static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels) / 2;
  return bytes > 65536 ? bytes : 65536;
}

size_t grown_capacity(size_t capacity, size_t offset, size_t n) {
  const size_t doubled = 2 * capacity;
  const size_t needed = 2 * (offset + n);
  return doubled > needed ? doubled : needed;
}

}  // namespace png_codec_internal

Image<unsigned char> PNGCodec::decompress(const std::string& name, int alignment) {
  return decompress(AssetManager::find_file(name), alignment);
}

Image<unsigned char> PNGCodec::decompress(FileAsset* asset, int alignment) {
  // Only an expanded entry holds size() bytes; find_file expands every entry it
  // returns.
  if (asset->is_compressed()) {
    throw std::runtime_error("PNG decoding failed: asset \"" + asset->name() +
                             "\" is still compressed");
  }
  return decompress(asset->data(), asset->size(), alignment);
}

Image<unsigned char> PNGCodec::decompress(const unsigned char* data, size_t len, int alignment) {
  ReadState state;
  state.png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &state.error, png_error_fn, png_warning_fn);
  if (state.png != nullptr) state.info = png_create_info_struct(state.png);
  if (state.info == nullptr) throw std::runtime_error("PNG decoding failed: out of memory");
  // The reader never writes through the pointer.
  state.buffer.data = const_cast<unsigned char*>(data);
  state.buffer.length = data != nullptr ? len : 0;
  state.buffer.offset = 0;
  if (!run_read(&state, alignment)) {
    throw std::runtime_error(std::string("PNG decoding failed: ") + state.error.message);
  }
  return std::move(state.image);
}

void PNGCodec::compress(const Image<unsigned char>& image, unsigned char** out, size_t* out_len) {
  *out = nullptr;
  *out_len = 0;
  // Rows are handed to the library as they are; a count below 1 would make it
  // read RGB samples the image does not have.
  if (image.channels() < 1) {
    throw std::runtime_error("PNG encoding failed: an image without channels");
  }
  WriteState state;
  state.png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &state.error, png_error_fn, png_warning_fn);
  if (state.png != nullptr) state.info = png_create_info_struct(state.png);
  if (state.info == nullptr) throw std::runtime_error("PNG encoding failed: out of memory");
  state.rows.resize(static_cast<size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    state.rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.row(y));
  }
  state.buffer.length =
      png_codec_internal::initial_capacity(image.width(), image.height(), image.channels());
  state.buffer.data = base::detail::alloc(state.buffer.length, 32);
  if (state.buffer.data == nullptr) throw std::bad_alloc();
  state.buffer.offset = 0;
  if (!run_write(&state, image)) {
    throw std::runtime_error(std::string("PNG encoding failed: ") + state.error.message);
  }
  *out = state.buffer.data;
  *out_len = state.buffer.offset;
  state.buffer.data = nullptr;
}
