// Tests of the RAW pipeline and workload. The expected bytes of the small
// mosaics were worked out by hand in single precision (balance, matrix, table
// entry, x 255, truncation) and the sharpened ones from those; a larger random
// mosaic is checked against a plain per-pixel development written here from the
// pipeline's description, which catches indexing faults in the fast demosaic.
#include "quillmark/workload/image/raw_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "base/archive_file.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/png_codec.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/image/raw_workload.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

using testing_assets::register_png;

struct Pixel {
  int r, g, b, a;
};

Pixel pixel_at(const Image<unsigned char>& image, int x, int y) {
  const unsigned char* p = image.row(y) + 4 * x;
  return {p[0], p[1], p[2], p[3]};
}

void expect_pixel(const Image<unsigned char>& image, int x, int y, Pixel want) {
  const Pixel got = pixel_at(image, x, y);
  EXPECT_EQ(got.r, want.r) << "(" << x << ", " << y << ")";
  EXPECT_EQ(got.g, want.g) << "(" << x << ", " << y << ")";
  EXPECT_EQ(got.b, want.b) << "(" << x << ", " << y << ")";
  EXPECT_EQ(got.a, want.a) << "(" << x << ", " << y << ")";
}

// A mosaic from rows of 16-bit samples.
Image<unsigned short> mosaic(int width, int height, const std::vector<int>& samples) {
  Image<unsigned short> raw(width, height, 1, 32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      raw.row(y)[x] = static_cast<unsigned short>(samples[y * width + x]);
  }
  return raw;
}

TEST(RawPipelineTest, LookupTableHoldsSixDecimalPowers) {
  const float* table = powf_lookup();
  EXPECT_EQ(table[0], 0.0f);
  EXPECT_EQ(table[1], 0.042842f);
  EXPECT_EQ(table[18], 0.159387f);
  EXPECT_EQ(table[511], 0.729416f);
  EXPECT_EQ(table[1023], 1.0f);
  for (int i = 1; i < raw::kLookupSize; ++i) ASSERT_GT(table[i], table[i - 1]) << i;
}

TEST(RawPipelineTest, PixelPipelineByHand) {
  const struct {
    float r, g, b;
    Pixel want;
  } cases[] = {
      {0, 0, 0, {0, 0, 0, 255}},
      // Green alone: red and blue go negative and clamp to 0. 257 stays below
      // 0.018 and takes the linear branch (4.5 x 0.0065497 x 255 = 7.5).
      {0, 257, 0, {0, 7, 0, 255}},
      {0, 32768, 0, {0, 232, 0, 255}},
      {20000, 30000, 10000, {247, 180, 69, 255}},
      {20000, 12000, 10000, {255, 47, 118, 255}},
      {6000, 3000, 40000, {178, 0, 255, 255}},
      // Full scale: every balanced value clamps to 1. Green and blue saturate;
      // the red row's single-precision constants sum to 0.99999988, which
      // truncates to table entry 1022, so red is 254.
      {65535, 65535, 65535, {254, 255, 255, 255}},
      // A red sensor value far above its white point clamps like full scale.
      {30000, 65535, 65535, {254, 255, 255, 255}},
  };
  for (const auto& c : cases) {
    unsigned char out[4] = {1, 1, 1, 1};
    process_pixel(out, c.r, c.g, c.b);
    SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b);
    EXPECT_EQ(out[0], c.want.r);
    EXPECT_EQ(out[1], c.want.g);
    EXPECT_EQ(out[2], c.want.b);
    EXPECT_EQ(out[3], c.want.a);
  }
}

TEST(RawPipelineTest, TwoByTwoIsOneQuadWithoutSharpening) {
  // R G1 / G2 B: the upper pixels see G1, the lower ones G2.
  const Image<unsigned short> raw = mosaic(2, 2, {0, 257, 32768, 0});
  const Image<unsigned char> out = process_raw(raw);
  ASSERT_EQ(out.width(), 2);
  ASSERT_EQ(out.height(), 2);
  ASSERT_EQ(out.channels(), 4);
  EXPECT_EQ(out.alignment(), 32);
  EXPECT_EQ(out.stride(), 32);
  expect_pixel(out, 0, 0, {0, 7, 0, 255});
  expect_pixel(out, 1, 0, {0, 7, 0, 255});
  expect_pixel(out, 0, 1, {0, 232, 0, 255});
  expect_pixel(out, 1, 1, {0, 232, 0, 255});
}

TEST(RawPipelineTest, FourByFourSharpensTheMiddleOnly) {
  // Four green-only quads A B / C D developing to green levels a, b, c, d. The
  // middle pixels become 3a - b - c, 3b - a - d, 3c - a - d and 3d - b - c.
  const struct {
    int a, b, c, d;  // 8-bit sensor levels of the quads
    int middle[4];   // green of (1, 1), (2, 1), (1, 2), (2, 2)
  } cases[] = {
      // Developed 112, 75, 95, 47: 166, 66, 126 and -29 (clamped to 0).
      {32, 16, 24, 8, {166, 66, 126, 0}},
      // Developed 233, 75, 95, 47: 529 clamps to 255; -55 to 0; 5; -29 to 0.
      {128, 16, 24, 8, {255, 0, 5, 0}},
  };
  for (const auto& c : cases) {
    const int a = c.a * 257, b = c.b * 257, cc = c.c * 257, d = c.d * 257;
    const Image<unsigned short> raw = mosaic(4, 4,
                                             {0, a, 0, b,   //
                                              a, 0, b, 0,   //
                                              0, cc, 0, d,  //
                                              cc, 0, d, 0});
    const Image<unsigned char> out = process_raw(raw);
    SCOPED_TRACE(testing::Message() << "quads " << c.a << " " << c.b << " " << c.c << " " << c.d);
    expect_pixel(out, 1, 1, {0, c.middle[0], 0, 255});
    expect_pixel(out, 2, 1, {0, c.middle[1], 0, 255});
    expect_pixel(out, 1, 2, {0, c.middle[2], 0, 255});
    expect_pixel(out, 2, 2, {0, c.middle[3], 0, 255});
    // The outer ring is the unsharpened development of its own quad.
    unsigned char quad[4];
    process_pixel(quad, 0, static_cast<float>(a), 0);
    expect_pixel(out, 0, 0, {quad[0], quad[1], quad[2], 255});
    expect_pixel(out, 0, 1, {quad[0], quad[1], quad[2], 255});
    process_pixel(quad, 0, static_cast<float>(d), 0);
    expect_pixel(out, 3, 3, {quad[0], quad[1], quad[2], 255});
    expect_pixel(out, 3, 2, {quad[0], quad[1], quad[2], 255});
  }
}

TEST(RawPipelineTest, SaturatedSharpeningKeepsAlphaOpaque) {
  // A white quad beside black ones: the sharpen saturates colours both ways,
  // and alpha is 5 x 255 - 4 x 255 everywhere.
  const Image<unsigned short> raw = mosaic(6, 6, {65535, 65535, 0,     0,     0, 0,  //
                                                  65535, 65535, 0,     0,     0, 0,  //
                                                  0,     0,     65535, 65535, 0, 0,  //
                                                  0,     0,     65535, 65535, 0, 0,  //
                                                  0,     0,     0,     0,     0, 0,  //
                                                  0,     0,     0,     0,     0, 0});
  const Image<unsigned char> out = process_raw(raw);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) ASSERT_EQ(out.row(y)[4 * x + 3], 255) << x << ", " << y;
  }
  // Red of (1, 1): 5 x 254 - 254 - 254 - 0 - 0 clamps to 255; of (2, 1), a black
  // pixel between white ones: 0 - 254 - 254 clamps to 0.
  EXPECT_EQ(out.row(1)[4], 255);
  EXPECT_EQ(out.row(1)[8], 0);
}

// The development written plainly from the pipeline's description: per pixel,
// with the border test inline.
Image<unsigned char> plain_development(const Image<unsigned short>& raw) {
  const int w = raw.width(), h = raw.height();
  auto s = [&](int y, int x) { return static_cast<int>(raw.row(y)[x]); };
  auto mean = [](int sum, float scale) {
    return static_cast<float>(static_cast<int>(static_cast<float>(sum) * scale));
  };
  std::vector<unsigned char> temp(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int qy = y & ~1, qx = x & ~1;
      float r, g, b;
      const bool border = qy == 0 || qy == h - 2 || qx == 0 || qx == w - 2;
      if (border) {
        r = s(qy, qx);
        g = (y == qy) ? s(qy, qx + 1) : s(qy + 1, qx);
        b = s(qy + 1, qx + 1);
      } else if (y % 2 == 0 && x % 2 == 0) {
        r = s(y, x);
        g = mean(s(y, x - 1) + s(y - 1, x) + s(y, x + 1) + s(y + 1, x), 0.25f);
        b = mean(s(y - 1, x + 1) + s(y - 1, x - 1) + s(y + 1, x - 1) + s(y + 1, x + 1), 0.25f);
      } else if (y % 2 == 0) {
        r = mean(s(y, x + 1) + s(y, x - 1), 0.5f);
        g = s(y, x);
        b = mean(s(y + 1, x) + s(y - 1, x), 0.5f);
      } else if (x % 2 == 0) {
        r = mean(s(y + 1, x) + s(y - 1, x), 0.5f);
        g = s(y, x);
        b = mean(s(y, x + 1) + s(y, x - 1), 0.5f);
      } else {
        r = mean(s(y - 1, x + 1) + s(y - 1, x - 1) + s(y + 1, x - 1) + s(y + 1, x + 1), 0.25f);
        g = mean(s(y, x - 1) + s(y - 1, x) + s(y, x + 1) + s(y + 1, x), 0.25f);
        b = s(y, x);
      }
      process_pixel(&temp[(static_cast<size_t>(y) * w + x) * 4], r, g, b);
    }
  }
  Image<unsigned char> out(w, h, 4, 32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 4; ++c) {
        auto t = [&](int yy, int xx) { return static_cast<int>(temp[(yy * w + xx) * 4 + c]); };
        int v = t(y, x);
        if (y > 0 && y < h - 1 && x > 0 && x < w - 1) {
          v = 5 * t(y, x) - t(y, x - 1) - t(y - 1, x) - t(y, x + 1) - t(y + 1, x);
          v = std::min(255, std::max(0, v));
        }
        out.row(y)[4 * x + c] = static_cast<unsigned char>(v);
      }
    }
  }
  return out;
}

TEST(RawPipelineTest, InteriorQuadsMatchThePlainDevelopment) {
  for (const auto& size : {std::make_pair(6, 6), std::make_pair(12, 8), std::make_pair(10, 14)}) {
    std::mt19937 rng(size.first * 100 + size.second);
    std::vector<int> samples(size.first * size.second);
    for (int& v : samples) v = static_cast<int>(rng() % 65536);
    const Image<unsigned short> raw = mosaic(size.first, size.second, samples);
    const Image<unsigned char> fast = process_raw(raw);
    const Image<unsigned char> plain = plain_development(raw);
    for (int y = 0; y < size.second; ++y) {
      ASSERT_EQ(std::memcmp(fast.row(y), plain.row(y), size.first * 4), 0)
          << size.first << "x" << size.second << " row " << y;
    }
  }
}

TEST(RawPipelineTest, RefusesMosaicsWithoutWholeQuads) {
  const struct {
    int width, height, channels;
  } cases[] = {{3, 4, 1}, {4, 5, 1}, {0, 0, 1}, {2, 0, 1}, {4, 4, 3}};
  for (const auto& c : cases) {
    const Image<unsigned short> raw(c.width, c.height, c.channels, 32);
    EXPECT_THROW(process_raw(raw), std::invalid_argument)
        << c.width << "x" << c.height << "x" << c.channels;
  }
}

TEST(RawWorkloadTest, WorkersDevelopTheWidenedMosaic) {
  Image<unsigned char> small(20, 14, 1, 1);
  std::mt19937 rng(7);
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 20; ++x) small.row(y)[x] = static_cast<unsigned char>(rng() % 256);
  }
  register_png("test/raw-small.png", small);
  WorkloadOptions options;
  options.iterations = 2;
  options.workers = 3;
  RawWorkload workload(kSectionMultiCore, &options, "test/raw-small.png");
  EXPECT_EQ(workload.compute_work(), 0u);  // known once an output exists
  workload.run();
  const Image<unsigned char> expected = process_raw(small.convert_16bit());
  for (int tid = 0; tid < 3; ++tid) {
    EXPECT_EQ(workload.input(tid).row(3)[5], small.row(3)[5] * 257);
    const Image<unsigned char>& out = workload.output(tid);
    ASSERT_EQ(out.width(), 20);
    ASSERT_EQ(out.height(), 14);
    for (int y = 0; y < 14; ++y) {
      ASSERT_EQ(std::memcmp(out.row(y), expected.row(y), 20 * 4), 0) << "worker " << tid;
    }
  }
  EXPECT_EQ(workload.result().work, 20u * 14u * 3u);
}

TEST(RawWorkloadTest, DamagedMosaicsAreRefusedBeforeDevelopment) {
  register_png("test/raw-odd.png", Image<unsigned char>(21, 14, 1, 1));
  register_png("test/raw-colour.png", Image<unsigned char>(20, 14, 3, 1));
  WorkloadOptions options;
  options.iterations = 1;
  testing::internal::CaptureStderr();
  for (const char* name : {"test/raw-odd.png", "test/raw-colour.png", "test/raw-missing.png"}) {
    RawWorkload workload(kSectionSingleCore, &options, name);
    EXPECT_THROW(workload.run(), std::runtime_error) << name;
  }
  testing::internal::GetCapturedStderr();
}

TEST(RawWorkloadTest, FactoryBuildsFromTheArchive) {
  WorkloadOptions options;
  options.iterations = 1;
  options.workers = 2;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadRaw));
    std::unique_ptr<Workload> workload(
        FactoryTable::instance().factory(section, kWorkloadRaw)(section, &options));
    EXPECT_EQ(workload->workload_id(), kWorkloadRaw);
    EXPECT_EQ(workload->units(), kUnitPixelsSec);
    EXPECT_EQ(workload->workers(), section == kSectionSingleCore ? 1 : 2);
  }
  // The archive's mosaic: even, within what the GPU twins keep in local memory.
  const Image<unsigned char> archive = PNGCodec::decompress(kRawWorkloadAsset, 1);
  EXPECT_EQ(archive.channels(), 1);
  EXPECT_EQ(archive.width() % 2, 0);
  EXPECT_EQ(archive.height() % 2, 0);
  EXPECT_LE(archive.width(), 4000);
  EXPECT_LE(archive.height(), 3000);
}

}  // namespace
}  // namespace quillmark
