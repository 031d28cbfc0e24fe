// JPEGCodec and PNGCodec: round trips, channel layouts, the encoders' buffer
// sizes and growth, the memory source at the end of the data, and damaged
// streams, which must throw instead of ending the process. Every fixture is made
// here: images are generated, encoded and decoded again; PNG files of layouts
// the encoder never writes (palette, 16-bit, 1-bit, interlaced) come from
// libpng directly.
#include <gtest/gtest.h>
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/alloc.h"
#include "base/archive_file.h"
#include "base/asset_archive.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/image.h"
#include "base/jpeg_codec.h"
#include "base/png_codec.h"
#include "qmar/archive_writer.h"

namespace {

using Image8 = Image<unsigned char>;

// An encoded stream in a block from base::detail::alloc.
struct Encoded {
  // Owned pointer to the codec's output block; the destructor hands it back to base::free, so each
  // test frees whatever compress wrote here when the Encoded goes out of scope.
  unsigned char* data = nullptr;
  size_t length = 0;
  ~Encoded() { base::free(data); }
  std::string bytes() const { return std::string(reinterpret_cast<char*>(data), length); }
  // The size the block was allocated with (kept below it by the allocator).
  uint64_t block_size() const {
    uint64_t n;
    // Reads the 8 bytes stored 16 bytes below the data pointer, so it is meaningful only for a
    // non-null block that came from the base allocator.
    std::memcpy(&n, data - 16, sizeof(n));
    return n;
  }
};

// A smooth picture (JPEG keeps it close) or seeded noise (nothing compresses it).
Image8 gradient(int width, int height, int channels) {
  // Alignment 32 matches the default that decode_png and decode_jpeg ask for. Each sample is (x*2
  // + y + c*20) & 255; for example x=10, y=5, c=1 gives 45.
  Image8 image(width, height, channels, 32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        image.row(y)[x * channels + c] = static_cast<unsigned char>((x * 2 + y + c * 20) & 255);
      }
    }
  }
  return image;
}

Image8 noise(int width, int height, int channels, unsigned seed) {
  // Alignment 1 keeps rows packed, so row(y) + width*channels ends a row (InterlacedFilesDecode
  // relies on this). The same seed always yields the same image.
  Image8 image(width, height, channels, 1);
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y) {
    for (int i = 0; i < width * channels; ++i) image.row(y)[i] = static_cast<unsigned char>(rng());
  }
  return image;
}

// Asks similar for a tolerance of 0 over the whole image, so it is used where the codec must be
// lossless.
bool same_pixels(const Image8& a, const Image8& b) { return Image8::similar(a, b, 0, 1.0f); }

// --- PNG files written with libpng itself, for layouts our encoder never makes.

void append_bytes(png_structp png, png_bytep data, size_t n) {
  // The io pointer is the std::string passed to png_set_write_fn, so every chunk libpng emits is
  // appended in order.
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<char*>(data), n);
}

// Describes one fixture file: the IHDR fields, rows already packed to the bit depth, and the PLTE
// entries, which stay empty for non-palette types.
struct RawPng {
  int width, height, bit_depth, color_type;
  bool interlaced;
  std::vector<std::vector<unsigned char>> rows;  // packed as the file stores them
  std::vector<png_color> palette;
};

std::string write_raw_png(RawPng& spec) {
  std::string out;
  // With no error callbacks, libpng errors long-jump to the jump buffer set just below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // On any libpng error the structs are released and an empty string is returned. The failure is
  // recorded, so decoding that string fails the test rather than crashing it.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng could not write the fixture";
    return std::string();
  }
  // No flush function is needed because the output is an in-memory string.
  png_set_write_fn(png, &out, append_bytes, nullptr);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bit_depth, spec.color_type,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // PLTE is written only when entries were given, so palette fixtures must fill spec.palette
  // before calling.
  if (!spec.palette.empty()) {
    png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
  }
  png_write_info(png, info);
  // png_write_image takes non-const row pointers into spec.rows, which is why spec is passed by
  // non-const reference.
  std::vector<png_bytep> rows;
  for (auto& row : spec.rows) rows.push_back(row.data());
  // png_write_image handles the Adam7 passes itself when interlaced is set, so callers always
  // supply plain top-to-bottom rows.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Image8 decode_png(const std::string& bytes, int alignment = 32) {
  return PNGCodec::decompress(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                              alignment);
}

Image8 decode_jpeg(const std::string& bytes, int alignment = 32) {
  return JPEGCodec::decompress(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                               alignment);
}

// ------------------------------------------------------------------ JPEG

TEST(JPEGCodecTest, RoundTripKeepsGeometryAndChannels) {
  // A 4-channel source decodes to 3 channels because alpha does not survive JPEG. Alignments 1, 32
  // and 64 check that the decoder pads rows as requested.
  struct Case {
    int channels, alignment, decoded_channels;
  } cases[] = {{3, 32, 3}, {3, 1, 3}, {3, 64, 3}, {1, 32, 1}, {4, 32, 3}};
  for (const Case& c : cases) {
    const Image8 src = gradient(61, 37, c.channels);
    Encoded enc;
    JPEGCodec::compress(src, &enc.data, &enc.length, 95);
    ASSERT_GT(enc.length, 4u);
    // A stream must open with the start-of-image marker FF D8.
    EXPECT_EQ(enc.data[0], 0xFF);
    EXPECT_EQ(enc.data[1], 0xD8);
    const Image8 out = decode_jpeg(enc.bytes(), c.alignment);
    EXPECT_EQ(out.width(), 61);
    EXPECT_EQ(out.height(), 37);
    EXPECT_EQ(out.channels(), c.decoded_channels);
    EXPECT_EQ(out.alignment(), c.alignment);
    // The stride must be the smallest multiple of the alignment that holds a row. 61 RGB pixels
    // are 183 bytes, padded to 192 for both 32 and 64 and left at 183 for 1; grey rows of 61
    // become 64.
    EXPECT_EQ(out.stride() % c.alignment, 0);
    EXPECT_GE(out.stride(), 61 * c.decoded_channels);
    EXPECT_LT(out.stride(), 61 * c.decoded_channels + c.alignment);
    // Compared with its own RGB conversion because the decoder drops the alpha channel.
    const Image8 expected = c.channels == 4 ? src.convert_rgb() : src;
    // JPEG is lossy, so 99% of the samples need only lie within 12 of the source.
    EXPECT_TRUE(Image8::similar(expected, out, 12, 0.99f)) << c.channels << " channels";
  }
}

TEST(JPEGCodecTest, EncoderBufferStartsAtTheSpecifiedSizeAndDoubles) {
  // A stream that fits stays in the first block, sized from the image (a tenth
  // of its bytes, at least 65536), and comes back whole.
  struct Case {
    int width, height, channels;
    // The first block is max(65536, bytes/10). 1000x1000x1 is 1,000,000 bytes, giving 100000;
    // 800x600x3 is 1,440,000, giving 144000; 100x100x3 gives 3000, raised to 65536.
    uint64_t first_block;
  } cases[] = {
      {10, 10, 1, 65536}, {100, 100, 3, 65536}, {1000, 1000, 1, 100000}, {800, 600, 3, 144000}};
  for (const Case& c : cases) {
    Encoded enc;
    JPEGCodec::compress(gradient(c.width, c.height, c.channels), &enc.data, &enc.length, 50);
    // Asserting the stream fits first guarantees no growth happened, so block_size must be the
    // initial size.
    ASSERT_LT(enc.length, c.first_block) << c.width << "x" << c.height;
    EXPECT_EQ(enc.block_size(), c.first_block) << c.width << "x" << c.height;
    const Image8 back = decode_jpeg(enc.bytes());
    EXPECT_EQ(back.width(), c.width);
    EXPECT_EQ(back.height(), c.height);
  }

  // A small output stays in the first 65536-byte block; *out_len is the exact
  // stream (it ends with the end-of-image marker).
  Encoded small;
  JPEGCodec::compress(gradient(100, 100, 3), &small.data, &small.length, 90);
  EXPECT_EQ(small.block_size(), 65536u);
  ASSERT_LT(small.length, 65536u);
  // The length is exact: the last two bytes are the end-of-image marker FF D9, not slack from the
  // block.
  EXPECT_EQ(small.data[small.length - 2], 0xFF);
  EXPECT_EQ(small.data[small.length - 1], 0xD9);

  // Noise at quality 100 outgrows 65536 bytes: the block doubles until it fits.
  const Image8 src = noise(256, 256, 3, 42);
  Encoded big;
  // The first block here is still 65536, because 256x256x3/10 is only 19660. Noise at quality 100
  // overflows it.
  JPEGCodec::compress(src, &big.data, &big.length, 100);
  EXPECT_GT(big.length, 65536u);
  const uint64_t block = big.block_size();
  EXPECT_GE(block, big.length);
  EXPECT_EQ(block % 65536, 0u);
  // Growth only doubles from 65536, so the block stays a power of two; a 200000-byte stream would
  // end in a 262144-byte block.
  EXPECT_EQ(block & (block - 1), 0u);  // 65536 doubled, a power of two
  EXPECT_EQ(big.data[big.length - 2], 0xFF);
  EXPECT_EQ(big.data[big.length - 1], 0xD9);
  EXPECT_EQ(decode_jpeg(big.bytes()).width(), 256);
}

TEST(JPEGCodecTest, TruncatedStreamDecodesAtFullSizeWithOneWarning) {
  Encoded enc;
  JPEGCodec::compress(gradient(64, 48, 3), &enc.data, &enc.length, 90);
  // Cut half-way through the entropy-coded data that follows the scan header.
  const std::string whole = enc.bytes();
  // Finds the start-of-scan marker FF DA. The cut keeps the headers intact and half of what
  // follows; with sos at 600 in 2000 bytes, 1300 bytes remain.
  const size_t sos = whole.find("\xFF\xDA");
  ASSERT_NE(sos, std::string::npos);
  const std::string cut = whole.substr(0, sos + (whole.size() - sos) / 2);
  // The decoder is expected to warn on stderr and still return a full-size image rather than
  // throw.
  testing::internal::CaptureStderr();
  const Image8 out = decode_jpeg(cut);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.width(), 64);
  EXPECT_EQ(out.height(), 48);
  EXPECT_EQ(out.channels(), 3);
  const std::string warning = "Premature end of JPEG file";
  const size_t first = log.find(warning);
  EXPECT_NE(first, std::string::npos) << log;
  // A second search from just past the first hit must fail: the warning is printed exactly once.
  EXPECT_EQ(log.find(warning, first + 1), std::string::npos) << log;
}

TEST(JPEGCodecTest, SkippingPastTheEndHandsOverTheEndMarker) {
  const unsigned char data[] = {1, 2, 3, 4, 5};
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  // Drives the memory source manager directly on 5 bytes, without decoding, to check its buffer
  // bookkeeping.
  jpeg_codec_internal::set_memory_source(&cinfo, data, sizeof(data));
  jpeg_source_mgr* src = cinfo.src;
  src->init_source(&cinfo);
  // The whole input is handed over in one fill, so all 5 bytes are in the buffer.
  ASSERT_TRUE(src->fill_input_buffer(&cinfo));
  EXPECT_EQ(src->bytes_in_buffer, 5u);
  src->skip_input_data(&cinfo, 2);
  EXPECT_EQ(src->bytes_in_buffer, 3u);
  EXPECT_EQ(src->next_input_byte[0], 3);
  src->skip_input_data(&cinfo, 0);
  // Zero and negative skip counts must leave the position unchanged.
  src->skip_input_data(&cinfo, -4);
  EXPECT_EQ(src->bytes_in_buffer, 3u);

  testing::internal::CaptureStderr();
  // Skipping past the end must not run off the data. Any warning this prints is swallowed.
  src->skip_input_data(&cinfo, 1000);
  testing::internal::GetCapturedStderr();
  // After the overrun the buffer holds only a synthetic FF D9 end-of-image marker, so the decoder
  // sees a clean end.
  ASSERT_EQ(src->bytes_in_buffer, 2u);
  EXPECT_EQ(src->next_input_byte[0], 0xFF);
  EXPECT_EQ(src->next_input_byte[1], 0xD9);
  jpeg_destroy_decompress(&cinfo);
}

TEST(JPEGCodecTest, DamagedStreamsThrow) {
  Encoded enc;
  JPEGCodec::compress(gradient(32, 32, 3), &enc.data, &enc.length, 90);
  std::string precision = enc.bytes();
  // The search starts past the FF D8 at offset 0 to find the SOF0 marker. sof+4 skips the 2 marker
  // bytes and the 2 length bytes to reach the sample precision byte.
  const size_t sof = precision.find("\xFF\xC0", 2);
  ASSERT_NE(sof, std::string::npos);
  precision[sof + 4] = 13;  // sample precision 13: not decodable

  const std::string cases[] = {
      std::string(),                                    // nothing at all
      std::string("this is not a JPEG stream at all"),  // wrong signature
      std::string("\xFF\xD8\xFF\xD9", 4),               // a header without an image
      precision,
  };
  for (const std::string& bytes : cases) {
    testing::internal::CaptureStderr();
    // Each damaged stream must raise std::runtime_error instead of ending the process. The size in
    // the message identifies the failing case.
    EXPECT_THROW(decode_jpeg(bytes), std::runtime_error) << bytes.size() << " bytes";
    testing::internal::GetCapturedStderr();
  }
}

TEST(JPEGCodecTest, EncodingAnUnsupportedLayoutThrowsAndLeavesNothing) {
  // Non-null and non-zero starting values prove that a failed compress clears both outputs.
  unsigned char* out = reinterpret_cast<unsigned char*>(1);
  size_t len = 7;
  // Two channels is a layout the JPEG encoder rejects. The next call covers zero width.
  EXPECT_THROW(JPEGCodec::compress(Image8(4, 4, 2, 32), &out, &len, 90), std::runtime_error);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(len, 0u);
  EXPECT_THROW(JPEGCodec::compress(Image8(0, 4, 3, 32), &out, &len, 90), std::runtime_error);
  EXPECT_EQ(out, nullptr);
}

// ------------------------------------------------------------------- PNG

TEST(PNGCodecTest, RoundTripIsExactForEveryLayout) {
  for (int channels = 1; channels <= 4; ++channels) {
    for (int alignment : {1, 32, 64}) {
      // This runs 12 cases, four channel counts at three alignments. The seed differs per case; 3
      // channels at 64 uses 364.
      const Image8 src = noise(23, 11, channels, static_cast<unsigned>(channels * 100 + alignment));
      Encoded enc;
      PNGCodec::compress(src, &enc.data, &enc.length);
      const Image8 out = decode_png(enc.bytes(), alignment);
      EXPECT_EQ(out.channels(), channels);
      EXPECT_EQ(out.alignment(), alignment);
      EXPECT_EQ(out.stride() % alignment, 0);
      // PNG is lossless, so every sample must match exactly at every alignment.
      EXPECT_TRUE(same_pixels(src, out)) << channels << " channels @" << alignment;
    }
  }
}

TEST(PNGCodecTest, EncoderBufferSizesAndGrowth) {
  // A stream that fits stays in the first block, sized from the image (half of
  // its bytes, at least 65536), and decodes to the same pixels.
  struct Case {
    int width, height, channels;
    // The first block is max(65536, bytes/2). 400x400x3 is 480000 bytes, giving 240000; 200x200x4
    // is 160000, giving 80000; 100x100x3 gives 15000, raised to 65536.
    uint64_t first_block;
  } cases[] = {{100, 100, 3, 65536}, {400, 400, 3, 240000}, {200, 200, 4, 80000}};
  for (const Case& c : cases) {
    const Image8 src = gradient(c.width, c.height, c.channels);
    Encoded enc;
    PNGCodec::compress(src, &enc.data, &enc.length);
    ASSERT_LT(enc.length, c.first_block) << c.width << "x" << c.height;
    EXPECT_EQ(enc.block_size(), c.first_block) << c.width << "x" << c.height;
    EXPECT_TRUE(same_pixels(src, decode_png(enc.bytes()))) << c.width << "x" << c.height;
  }
  // Growth takes whichever is larger: twice the block or twice what is needed.
  // 60,000 written, 10,000 more: twice the 70,000 needed beats twice 65,536.
  EXPECT_EQ(png_codec_internal::grown_capacity(65536, 60000, 10000), 140000u);
  // Here 65000 + 500 needs 65500, and twice that is 131000, so twice the block, 131072, wins.
  EXPECT_EQ(png_codec_internal::grown_capacity(65536, 65000, 500), 131072u);

  Encoded small;
  PNGCodec::compress(gradient(100, 100, 3), &small.data, &small.length);
  EXPECT_EQ(small.block_size(), 65536u);
  // The fixed 12-byte end chunk: zero length, the IEND type and its CRC. The reported length must
  // end exactly there.
  const std::string iend("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
  ASSERT_GT(small.length, iend.size());
  EXPECT_EQ(small.bytes().substr(small.length - 12), iend);

  // Noise does not compress: 256 x 256 x 4 starts at 131,072 bytes and grows.
  const Image8 src = noise(256, 256, 4, 9);
  Encoded big;
  // The first block is 262144 / 2 = 131072 bytes, and incompressible noise overflows it.
  PNGCodec::compress(src, &big.data, &big.length);
  EXPECT_GT(big.length, 131072u);
  EXPECT_GT(big.block_size(), 131072u);
  EXPECT_GE(big.block_size(), big.length);
  EXPECT_EQ(big.bytes().substr(big.length - 12), iend);
  EXPECT_TRUE(same_pixels(src, decode_png(big.bytes())));
}

TEST(PNGCodecTest, TwoAndFiveChannelImages) {
  Encoded two;
  PNGCodec::compress(noise(5, 5, 2, 1), &two.data, &two.length);
  // Offset 25 is past the 8-byte signature, the IHDR length and type, width, height and bit depth,
  // so it holds the colour type.
  EXPECT_EQ(two.data[25], PNG_COLOR_TYPE_GRAY_ALPHA);  // colour type byte of IHDR

  const Image8 five = noise(6, 4, 5, 2);
  Encoded enc;
  // Five channels do not throw: the encoder logs a failed assertion and writes RGB.
  testing::internal::CaptureStderr();
  PNGCodec::compress(five, &enc.data, &enc.length);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Assert failed: false. "), std::string::npos) << log;
  const Image8 out = decode_png(enc.bytes());
  ASSERT_EQ(out.channels(), 3);
  EXPECT_EQ(out.width(), 6);
  // RGB rows are the first width x 3 samples of each 5-channel row.
  for (int y = 0; y < 4; ++y) {
    // Output pixel 1 is bytes 3 to 5 of the source row: channels 3 and 4 of pixel 0 and channel 0
    // of pixel 1. Samples are not picked per pixel.
    EXPECT_EQ(std::memcmp(out.row(y), five.row(y), 6 * 3), 0) << y;
  }
}

// Palette files must decode to one channel of palette indices, not to the palette colours.
TEST(PNGCodecTest, PaletteFilesDecodeToIndices) {
  for (int bit_depth : {8, 4, 2}) {
    RawPng spec{5, 3, bit_depth, PNG_COLOR_TYPE_PALETTE, false, {}, {}};
    const int colours = 4;  // indices 0..3 fit every depth tried
    for (int i = 0; i < colours; ++i) {
      spec.palette.push_back(png_color{static_cast<png_byte>(50 * i), 7, 9});
    }
    std::vector<std::vector<int>> indices(3, std::vector<int>(5));
    for (int y = 0; y < 3; ++y) {
      // Rows are packed most significant bits first. 5 pixels take (5*4+7)/8 = 3 bytes at depth 4
      // and 2 bytes at depth 2.
      std::vector<unsigned char> row((5 * bit_depth + 7) / 8, 0);
      for (int x = 0; x < 5; ++x) {
        const int index = (x + y) % colours;
        indices[y][x] = index;
        const int bit = x * bit_depth;
        // At depth 4, pixel x=1 sits at bit 4 with shift 8-4-4 = 0, the low nibble of byte 0. At
        // depth 2, x=3 also lands in the low bits of byte 0.
        row[bit / 8] |= static_cast<unsigned char>(index << (8 - bit_depth - bit % 8));
      }
      spec.rows.push_back(row);
    }
    const Image8 out = decode_png(write_raw_png(spec));
    ASSERT_EQ(out.channels(), 1) << bit_depth;
    ASSERT_EQ(out.width(), 5);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) EXPECT_EQ(out.row(y)[x], indices[y][x]) << bit_depth;
    }
  }
}

TEST(PNGCodecTest, SixteenBitAndOneBitFilesBecomeEightBit) {
  // 16-bit RGB: each sample keeps its high byte, rows never outgrow the image.
  RawPng wide{3, 2, 16, PNG_COLOR_TYPE_RGB, false, {}, {}};
  for (int y = 0; y < 2; ++y) {
    std::vector<unsigned char> row;
    for (int i = 0; i < 9; ++i) {
      // The high byte is 20*i + y, at most 161, so it fits a byte. The low byte 0xEE must be
      // dropped.
      row.push_back(static_cast<unsigned char>(20 * i + y));  // high byte
      row.push_back(0xEE);                                    // low byte
    }
    wide.rows.push_back(row);
  }
  const Image8 out = decode_png(write_raw_png(wide), 1);
  ASSERT_EQ(out.channels(), 3);
  // With alignment 1, a stride of 9 (3 pixels x 3 channels) shows the 16-bit rows were narrowed,
  // not kept at 18 bytes.
  EXPECT_EQ(out.stride(), 9);
  for (int y = 0; y < 2; ++y) {
    for (int i = 0; i < 9; ++i) EXPECT_EQ(out.row(y)[i], 20 * i + y);
  }

  // 1-bit grey: black and white pixels.
  RawPng bits{10, 1, 1, PNG_COLOR_TYPE_GRAY, false, {{0xA5, 0xC0}}, {}};
  const Image8 grey = decode_png(write_raw_png(bits));
  ASSERT_EQ(grey.channels(), 1);
  const int expected[10] = {255, 0, 255, 0, 0, 255, 0, 255, 255, 255};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(grey.row(0)[x], expected[x]) << x;
}

TEST(PNGCodecTest, InterlacedFilesDecode) {
  const Image8 src = noise(9, 7, 3, 77);
  RawPng spec{9, 7, 8, PNG_COLOR_TYPE_RGB, true, {}, {}};
  // Each source row is 9 x 3 = 27 packed bytes, since noise uses alignment 1.
  for (int y = 0; y < 7; ++y) spec.rows.emplace_back(src.row(y), src.row(y) + 27);
  EXPECT_TRUE(same_pixels(src, decode_png(write_raw_png(spec))));
}

TEST(PNGCodecTest, DamagedStreamsThrow) {
  Encoded enc;
  PNGCodec::compress(noise(40, 30, 3, 5), &enc.data, &enc.length);
  const std::string good = enc.bytes();
  std::string crc = good;
  // find points at the chunk type, so +20 is 16 bytes into the compressed data, well inside it for
  // 40x30 noise.
  crc[good.find("IDAT") + 20] ^= 0x5A;  // inside the compressed data: CRC mismatch
  std::string header = good;
  // Width occupies bytes 16 to 19. Width 40 has zero high bytes, so clearing byte 19 makes it 0.
  header[19] = 0;  // width 0 in IHDR (and a CRC mismatch)

  const std::string cases[] = {
      std::string(),
      std::string("definitely not a PNG"),
      good.substr(0, 8),                 // the signature only
      good.substr(0, good.size() / 2),   // cut inside the image data
      good.substr(0, good.size() - 12),  // the end chunk missing
      crc,
      header,
  };
  for (const std::string& bytes : cases) {
    testing::internal::CaptureStderr();
    EXPECT_THROW(decode_png(bytes), std::runtime_error) << bytes.size() << " bytes";
    testing::internal::GetCapturedStderr();
  }

  testing::internal::CaptureStderr();
  // 40 bytes hold the signature and IHDR (33 bytes) plus a partial chunk. The read callback's
  // bounds check must log an error from png_codec.cc before the throw.
  EXPECT_THROW(decode_png(good.substr(0, 40)), std::runtime_error);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Assert failed: buffer->length >= (buffer->offset + length). "),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(":ERROR:src/base/png_codec.cc"), std::string::npos) << log;
}

TEST(PNGCodecTest, EncodingAnImageWithoutChannelsThrows) {
  unsigned char* out = nullptr;
  size_t len = 0;
  // A default-constructed image has no channels and must be rejected before any output is
  // allocated.
  EXPECT_THROW(PNGCodec::compress(Image8(), &out, &len), std::runtime_error);
  EXPECT_EQ(out, nullptr);
  testing::internal::CaptureStderr();
  // A zero-width image is also rejected, and its log output is swallowed.
  EXPECT_THROW(PNGCodec::compress(Image8(0, 3, 3, 32), &out, &len), std::runtime_error);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(len, 0u);
}

// --------------------------------------------------------------- Assets

// A one-entry archive image (header, data, directory) holding bytes as name.
std::string archive_with(const std::string& name, const std::string& bytes) {
  // Encodes a value as 4 little-endian bytes.
  auto u32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  // Data follows the 12-byte header: the magic plus two u32 fields.
  const uint32_t data_offset = 12;
  // The directory comes straight after the data; a 100-byte payload puts it at 112.
  const uint32_t dir_offset = data_offset + static_cast<uint32_t>(bytes.size());
  // The entry holds the name length, the data offset, the size twice, the SHA-1 of the bytes, then
  // the name itself.
  std::string dir = u32(static_cast<uint32_t>(name.size())) + u32(data_offset) +
                    u32(static_cast<uint32_t>(bytes.size())) +
                    u32(static_cast<uint32_t>(bytes.size())) + qmar::sha1(bytes) + name;
  return "QMAR" + u32(dir_offset) + u32(static_cast<uint32_t>(dir.size())) + bytes + dir;
}

TEST(CodecAssetTest, DecodesArchiveEntries) {
  const Image8 src = noise(12, 8, 4, 3);
  Encoded png;
  PNGCodec::compress(src, &png.data, &png.length);
  Encoded jpeg;
  JPEGCodec::compress(gradient(16, 16, 3), &jpeg.data, &jpeg.length, 90);

  AssetManager registry;
  ASSERT_TRUE(AssetArchive::load_memory("mem", archive_with("Pic.PNG", png.bytes()), &registry));
  // The entry was stored as "Pic.PNG" and is found as "pic.png", so the lookup ignores case.
  FileAsset* asset = registry.get_file("pic.png");
  ASSERT_NE(asset, nullptr);
  EXPECT_TRUE(same_pixels(src, PNGCodec::decompress(asset, 32)));

  // A second registry keeps the JPEG entry apart from the PNG one.
  AssetManager jpeg_registry;
  ASSERT_TRUE(
      AssetArchive::load_memory("mem", archive_with("a.jpg", jpeg.bytes()), &jpeg_registry));
  EXPECT_EQ(JPEGCodec::decompress(jpeg_registry.get_file("a.jpg"), 32).width(), 16);
}

TEST(CodecAssetTest, DecodesByNameFromTheProcessRegistry) {
  const Image8 src = noise(7, 5, 3, 8);
  Encoded png;
  PNGCodec::compress(src, &png.data, &png.length);
  MemoryArchiveFile file("mem", png.bytes());
  auto asset =
      std::make_unique<FileAsset>("test/codec-fixture.png", static_cast<uint32_t>(png.length),
                                  static_cast<uint32_t>(png.length), 0);
  ASSERT_TRUE(asset->load(&file));
  // This registers the asset in the process-wide registry that name-based decompress searches. The
  // name is unique to this test.
  ASSERT_TRUE(AssetManager::add("test/codec-fixture.png", std::move(asset)));

  // The mixed-case name must still resolve to the registered asset.
  EXPECT_TRUE(same_pixels(src, PNGCodec::decompress("Test/Codec-Fixture.png", 32)));
  testing::internal::CaptureStderr();
  EXPECT_THROW(PNGCodec::decompress("test/no-such-image.png", 32), std::runtime_error);
  // Unknown names must throw from both codecs and log "Unable to find asset".
  EXPECT_THROW(JPEGCodec::decompress("test/no-such-image.jpg", 32), std::runtime_error);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Unable to find asset"), std::string::npos) << log;
}

}  // namespace
