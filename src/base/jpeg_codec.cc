// JPEGCodec over libjpeg: a memory source that hands the library the whole
// stream at once and an end-of-image marker when it runs dry, a memory
// destination that doubles its aligned buffer when full, and an error manager
// whose error exit jumps back into the codec (setjmp/longjmp) so that a corrupt
// stream becomes a C++ exception rather than the library's exit(). Only C frames
// of the library lie between the jump and its target, and all state that must
// survive the jump lives outside the function that calls setjmp.
#include "base/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "base/alloc.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"

namespace {

// Stands in for data that is missing at the end of a truncated stream.
const JOCTET kEof[2] = {0xFF, JPEG_EOI};

struct MemorySource {
  jpeg_source_mgr pub;        // the library's fields and callbacks; must come first
  const unsigned char* data;  // compressed bytes, not owned
  size_t length;              // number of compressed bytes
  size_t offset;              // bytes already handed to the library
};

void init_source(j_decompress_ptr cinfo) { cinfo->src->bytes_in_buffer = 0; }

boolean fill_input_buffer(j_decompress_ptr cinfo) {
  auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
  if (src->offset < src->length) {
    src->pub.next_input_byte = src->data + src->offset;
    src->pub.bytes_in_buffer = src->length - src->offset;
    src->offset = src->length;
  } else {
    // The library completes the image from here; the warning tells the user.
    WARNMS(cinfo, JWRN_JPEG_EOF);
    src->pub.next_input_byte = kEof;
    src->pub.bytes_in_buffer = sizeof(kEof);
  }
  return TRUE;  // never suspend
}

void skip_input_data(j_decompress_ptr cinfo, long n) {
  if (n <= 0) return;
  auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
  while (n > static_cast<long>(src->pub.bytes_in_buffer)) {
    n -= static_cast<long>(src->pub.bytes_in_buffer);
    fill_input_buffer(cinfo);
    // Skipping beyond the end of the data lands on the end-of-image marker.
    if (src->pub.next_input_byte == kEof) return;
  }
  src->pub.next_input_byte += n;
  src->pub.bytes_in_buffer -= static_cast<size_t>(n);
}

void term_source(j_decompress_ptr) {}

struct MemoryDestination {
  jpeg_destination_mgr pub;  // the library's fields and callbacks; must come first
  size_t capacity;           // bytes allocated at buffer
  size_t written;            // bytes of output, set by term_destination
  unsigned char* buffer;     // from base::detail::alloc, 32-byte aligned
};

void init_destination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
  dest->pub.next_output_byte = dest->buffer;
  dest->pub.free_in_buffer = dest->capacity;
}

boolean empty_output_buffer(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
  const size_t old_capacity = dest->capacity;
  if (old_capacity > SIZE_MAX / 2) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
  const size_t capacity = 2 * old_capacity;
  unsigned char* buffer = base::detail::alloc(capacity, 32);
  if (buffer == nullptr) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
  std::memcpy(buffer, dest->buffer, old_capacity);
  base::free(dest->buffer);
  dest->buffer = buffer;
  dest->capacity = capacity;
  dest->pub.next_output_byte = buffer + old_capacity;
  dest->pub.free_in_buffer = capacity - old_capacity;
  return TRUE;
}

void term_destination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
  dest->written = dest->capacity - dest->pub.free_in_buffer;
}

// The standard error manager, except that a fatal error records the library's
// message and jumps back to the codec instead of ending the process. Warnings
// keep the standard handling (the first one is written to standard error).
struct ErrorManager {
  jpeg_error_mgr pub;  // must come first
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void error_exit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void install_error_manager(ErrorManager* err) {
  jpeg_std_error(&err->pub);
  err->pub.error_exit = error_exit;
  err->message[0] = '\0';
}

// Everything a decode touches after setjmp, kept out of run_decode's frame.
struct DecodeState {
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  Image<unsigned char> image;
  // Safe on a never-created decompressor too: its memory manager is null.
  ~DecodeState() { jpeg_destroy_decompress(&cinfo); }
};

bool run_decode(DecodeState* s, const unsigned char* data, size_t len, int alignment) {
  install_error_manager(&s->err);
  s->cinfo.err = &s->err.pub;
  if (setjmp(s->err.jump)) return false;
  jpeg_create_decompress(&s->cinfo);
  jpeg_codec_internal::set_memory_source(&s->cinfo, data, len);
  jpeg_read_header(&s->cinfo, TRUE);
  jpeg_start_decompress(&s->cinfo);

  const int channels = s->cinfo.output_components;
  s->image.reset(static_cast<int>(s->cinfo.output_width), static_cast<int>(s->cinfo.output_height),
                 channels, alignment);
  const size_t row_bytes = static_cast<size_t>(s->cinfo.output_width) * channels;
  JSAMPARRAY row =
      (*s->cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&s->cinfo), JPOOL_IMAGE,
                                    static_cast<JDIMENSION>(row_bytes), 1);
  while (s->cinfo.output_scanline < s->cinfo.output_height) {
    if (jpeg_read_scanlines(&s->cinfo, row, 1) != 1) ERREXIT(&s->cinfo, JERR_INPUT_EMPTY);
    std::memcpy(s->image.row(static_cast<int>(s->cinfo.output_scanline) - 1), row[0], row_bytes);
  }
  jpeg_finish_decompress(&s->cinfo);
  return true;
}

struct EncodeState {
  jpeg_compress_struct cinfo{};
  ErrorManager err{};
  MemoryDestination dest{};
  ~EncodeState() {
    jpeg_destroy_compress(&cinfo);
    base::free(dest.buffer);
  }
};

bool run_encode(EncodeState* s, const Image<unsigned char>& image, J_COLOR_SPACE space,
                int quality) {
  install_error_manager(&s->err);
  s->cinfo.err = &s->err.pub;
  if (setjmp(s->err.jump)) return false;
  jpeg_create_compress(&s->cinfo);
  s->dest.pub.init_destination = init_destination;
  s->dest.pub.empty_output_buffer = empty_output_buffer;
  s->dest.pub.term_destination = term_destination;
  s->cinfo.dest = &s->dest.pub;

  s->cinfo.image_width = static_cast<JDIMENSION>(image.width());
  s->cinfo.image_height = static_cast<JDIMENSION>(image.height());
  s->cinfo.input_components = image.channels();
  s->cinfo.in_color_space = space;
  jpeg_set_defaults(&s->cinfo);
  jpeg_set_quality(&s->cinfo, quality, TRUE);
  jpeg_start_compress(&s->cinfo, TRUE);
  while (s->cinfo.next_scanline < s->cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.row(static_cast<int>(s->cinfo.next_scanline)));
    jpeg_write_scanlines(&s->cinfo, &row, 1);
  }
  jpeg_finish_compress(&s->cinfo);
  return true;
}

}  // namespace

namespace jpeg_codec_internal {

size_t initial_capacity(int width, int height, int channels) {
  const size_t bytes =
      static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels) / 10;
  return bytes > 65536 ? bytes : 65536;
}

void set_memory_source(jpeg_decompress_struct* cinfo, const unsigned char* data, size_t len) {
  if (cinfo->src == nullptr) {
    cinfo->src = static_cast<jpeg_source_mgr*>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(MemorySource)));
  }
  auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
  src->pub.init_source = init_source;
  src->pub.fill_input_buffer = fill_input_buffer;
  src->pub.skip_input_data = skip_input_data;
  src->pub.resync_to_restart = jpeg_resync_to_restart;
  src->pub.term_source = term_source;
  src->pub.bytes_in_buffer = 0;
  src->pub.next_input_byte = nullptr;
  src->data = data;
  src->length = len;
  src->offset = 0;
}

}  // namespace jpeg_codec_internal

Image<unsigned char> JPEGCodec::decompress(const std::string& name, int alignment) {
  return decompress(AssetManager::find_file(name), alignment);
}

Image<unsigned char> JPEGCodec::decompress(FileAsset* asset, int alignment) {
  // Only an expanded entry holds size() bytes; find_file expands every entry it
  // returns.
  if (asset->is_compressed()) {
    throw std::runtime_error("JPEG decoding failed: asset \"" + asset->name() +
                             "\" is still compressed");
  }
  return decompress(asset->data(), asset->size(), alignment);
}

Image<unsigned char> JPEGCodec::decompress(const unsigned char* data, size_t len, int alignment) {
  DecodeState state;
  if (!run_decode(&state, data, len, alignment)) {
    throw std::runtime_error(std::string("JPEG decoding failed: ") + state.err.message);
  }
  return std::move(state.image);
}

void JPEGCodec::compress(const Image<unsigned char>& image, unsigned char** out, size_t* out_len,
                         int quality) {
  *out = nullptr;
  *out_len = 0;
  J_COLOR_SPACE space;
  switch (image.channels()) {
    case 1:
      space = JCS_GRAYSCALE;
      break;
    case 3:
      space = JCS_RGB;
      break;
    case 4:
      space = JCS_EXT_RGBX;
      break;
    default:
      throw std::runtime_error("JPEG encoding failed: an image of " +
                               std::to_string(image.channels()) + " channels");
  }

  EncodeState state;
  state.dest.capacity =
      jpeg_codec_internal::initial_capacity(image.width(), image.height(), image.channels());
  state.dest.buffer = base::detail::alloc(state.dest.capacity, 32);
  if (state.dest.buffer == nullptr) throw std::bad_alloc();
  if (!run_encode(&state, image, space, quality)) {
    throw std::runtime_error(std::string("JPEG encoding failed: ") + state.err.message);
  }
  *out = state.dest.buffer;
  *out_len = state.dest.written;
  state.dest.buffer = nullptr;
}
