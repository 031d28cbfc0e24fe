// Tests of the Camera workload on small pictures registered under test names:
// the overlay cipher's round trip and its failure under another name, the
// stored filter, the rows each worker records (their hash checked against the
// filter chain applied directly), and inputs the filters cannot take failing
// the workload with an exception instead of ending the process.
#include "quillmark/workload/image/camera_workload.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/archive_file.h"
#include "base/asset_manager.h"
#include "base/compression.h"
#include "base/crypto/sha2.h"
#include "base/file_asset.h"
#include "base/jpeg_codec.h"
#include "base/png_codec.h"
#include "base/string_util.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/image/convolution.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

using testing_assets::register_bytes;

// The photo is 48 by 32; the leak overlay is built at the same size, and the expected rows check
// these two numbers as the recorded width and height.
constexpr int kWidth = 48;
constexpr int kHeight = 32;
// Each name is both an asset name and, for the overlays, the key handed to the cipher, so a name
// that differs by one letter reads different bytes.
const char kPhoto[] = "test/camera-photo.jpeg";
const char kGreyPhoto[] = "test/camera-photo-grey.jpeg";
const char kLeak[] = "test/camera-leak.png";
const char kCorner[] = "test/camera-corner.png";  // smaller than the photo
const char kSchema[] = "workload/camera.sql";     // the archive's own

// The values are reproducible: the same seed gives the same bytes every run. The largest sample is
// 199 + 49 = 248, so the sum never wraps in an unsigned char.
Image<unsigned char> picture(int width, int height, int channels, unsigned seed) {
  Image<unsigned char> image(width, height, channels, 32);
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y) {
    // The index runs over width times channels samples, so each channel of a pixel gets its own
    // value.
    for (int i = 0; i < width * channels; ++i) {
      image.row(y)[i] = static_cast<unsigned char>((i * 7 + y * 5) % 200 + rng() % 50);
    }
  }
  return image;
}

std::string jpeg(const Image<unsigned char>& image) {
  unsigned char* data = nullptr;
  size_t length = 0;
  // The codec allocates the buffer. It is copied into the string before base::free releases it.
  JPEGCodec::compress(image, &data, &length, 95);
  std::string bytes(reinterpret_cast<const char*>(data), length);
  base::free(data);
  return bytes;
}

std::string png(const Image<unsigned char>& image) {
  unsigned char* data = nullptr;
  size_t length = 0;
  PNGCodec::compress(image, &data, &length);
  std::string bytes(reinterpret_cast<const char*>(data), length);
  base::free(data);
  return bytes;
}

// Reads back the registered bytes so they can be compared with what the workload stored.
std::string bytes_of(const std::string& name) { return AssetManager::find_file(name)->string(); }

// A filter file of the given operations, registered under name.
std::string filter(const std::string& name, const std::string& operations) {
  // An empty operations string yields an empty array, which is the "no operations" case.
  register_bytes(name, "{\"operations\": [" + operations + "]}");
  return name;
}

// Five operations that name the leak twice and the corner once. expected_encoding repeats them in
// this order, and the filenames must equal kLeak and kCorner so the constructor finds the
// registered overlays.
const char kChain[] =
    R"({"type": "blur", "sigma": 1.3},
       {"type": "composite", "filename": "test/camera-leak.png"},
       {"type": "contrast", "black_point": [0.1, 0.05, 0.0], "white_point": [0.9, 1.0, 0.8]},
       {"type": "composite", "filename": "test/camera-corner.png"},
       {"type": "composite", "filename": "test/camera-leak.png"})";

class CameraWorkloadTest : public testing::Test {
 protected:
  // Runs once before any test in the suite. The colour photo has 3 channels, the grey one 1, and
  // both overlays 4; the grey photo feeds the cases the filters must refuse.
  static void SetUpTestSuite() {
    register_bytes(kPhoto, jpeg(picture(kWidth, kHeight, 3, 1)));
    register_bytes(kGreyPhoto, jpeg(picture(kWidth, kHeight, 1, 2)));
    register_bytes(kLeak, png(picture(kWidth, kHeight, 4, 3)));
    register_bytes(kCorner, png(picture(20, 12, 4, 4)));
  }

  // SHA-256 (hex) of the photo run through the test chain by hand, encoded at
  // quality 70, and the encoded length.
  static std::pair<std::string, int> expected_encoding(bool with_chain) {
    Image<unsigned char> image = JPEGCodec::decompress(kPhoto, 32);
    // Without the chain the result is only the decoded photo encoded again, which is what empty or
    // unknown operations are expected to produce.
    if (with_chain) {
      image = gaussian_blur_image(image, 1.3f);
      image.composite(PNGCodec::decompress(kLeak, 32));
      image.contrast({0.1f, 0.05f, 0.0f}, {0.9f, 1.0f, 0.8f});
      image.composite(PNGCodec::decompress(kCorner, 32));
      image.composite(PNGCodec::decompress(kLeak, 32));
    }
    unsigned char* data = nullptr;
    size_t length = 0;
    // The workload's recorded hash and size are compared with this output, so the quality and the
    // order of filters here must agree with the workload's own.
    JPEGCodec::compress(image, &data, &length, 70);
    unsigned char digest[32];
    // The 32-byte digest becomes 64 hex characters, the string matched against the fileHash
    // column.
    crypto::sha2(data, static_cast<int>(length), digest);
    base::free(data);
    return {hex_string(digest, 32), static_cast<int>(length)};
  }

  // Every row of worker tid's table: uuid, then the other columns joined.
  static std::vector<std::pair<std::string, std::string>> rows(const CameraWorkload& workload,
                                                               int tid) {
    std::vector<std::pair<std::string, std::string>> out;
    sqlite3_stmt* stmt = nullptr;
    // ORDER BY id returns rows in insertion order. Column 0, the uuid, is kept apart, and columns
    // 1 to 9 are joined, each followed by '|', so the joined string ends with '|'.
    EXPECT_EQ(sqlite3_prepare_v2(workload.database(tid),
                                 "SELECT uuid, createDate, fileName, fileSize, fileHash, width, "
                                 "height, filterName, originalFileName, originalFileSize "
                                 "FROM CWPhotos ORDER BY id",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string rest;
      for (int c = 1; c < 10; ++c) {
        rest += reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        rest += "|";
      }
      out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), rest});
    }
    sqlite3_finalize(stmt);
    return out;
  }
};

TEST_F(CameraWorkloadTest, OverlayCipherRoundTripsOnlyUnderItsOwnName) {
  const std::string original = bytes_of(kLeak);
  const auto* in = reinterpret_cast<const unsigned char*>(original.data());
  // The cipher keeps the length, and applying it twice with the same name restores the input, as
  // the second call below shows.
  const base::Data sealed = camera_workload_internal::encrypt(in, original.size(), kLeak);
  ASSERT_EQ(sealed.size(), original.size());
  EXPECT_NE(std::memcmp(sealed.data(), in, original.size()), 0);

  const base::Data opened = camera_workload_internal::encrypt(sealed.data(), sealed.size(), kLeak);
  ASSERT_EQ(opened.size(), original.size());
  EXPECT_EQ(std::memcmp(opened.data(), in, original.size()), 0);

  // Another name derives another key: the bytes stay scrambled, and decoding
  // them fails cleanly.
  const base::Data wrong =
      camera_workload_internal::encrypt(sealed.data(), sealed.size(), "test/camera-Leak.png");
  EXPECT_NE(std::memcmp(wrong.data(), in, original.size()), 0);
  // The decoder's messages on stderr are captured and dropped; the failure must surface as
  // std::runtime_error.
  testing::internal::CaptureStderr();
  EXPECT_THROW(PNGCodec::decompress(wrong.data(), wrong.size(), 32), std::runtime_error);
  testing::internal::GetCapturedStderr();
}

TEST_F(CameraWorkloadTest, KeepsTheFilterCompressedAndOneOverlayPerName) {
  const std::string name = filter("test/camera-chain.json", kChain);
  WorkloadOptions options;
  CameraWorkload workload(kSectionSingleCore, &options, kPhoto, kSchema, name);
  // The workload keeps the filter file zlib-compressed; inflating it must reproduce the registered
  // file byte for byte.
  const base::Data& stored = workload.compressed_filter();
  const base::Data text = base::zlib_decompress(stored.data(), stored.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data()), text.size()), bytes_of(name));

  // The leak is composited twice but stored once.
  ASSERT_EQ(workload.overlays().size(), 2u);
  for (const char* overlay : {kLeak, kCorner}) {
    // at() throws if the name is missing, which fails the test.
    const base::Data& sealed = workload.overlays().at(overlay);
    const base::Data opened =
        camera_workload_internal::encrypt(sealed.data(), sealed.size(), overlay);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(opened.data()), opened.size()),
              bytes_of(overlay))
        << overlay;
  }
}

TEST_F(CameraWorkloadTest, EveryWorkerRecordsOneRowPerIteration) {
  const std::string name = filter("test/camera-chain.json", kChain);
  const auto [hash, length] = expected_encoding(true);
  WorkloadOptions options;
  options.iterations = 3;
  // Three workers, so a compute_work of 3 is one image per worker; the factory test with two
  // workers expects 2.
  options.workers = 3;
  CameraWorkload workload(kSectionMultiCore, &options, kPhoto, kSchema, name);
  EXPECT_EQ(workload.workload_id(), kWorkloadCamera);
  EXPECT_EQ(workload.units(), kUnitImagesSec);
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  EXPECT_EQ(workload.compute_work(), 3u);

  // Columns in order: createDate, fileName, fileSize, fileHash, width, height, filterName,
  // originalFileName, originalFileSize. Both sizes equal the encoded length of the filtered photo.
  const std::string expected = "2014-12-15 11:31:42|IMG_2638.JPG|" + std::to_string(length) + "|" +
                               hash + "|" + std::to_string(kWidth) + "|" + std::to_string(kHeight) +
                               "|toy|IMG_2638.JPG|" + std::to_string(length) + "|";
  std::set<std::string> uuids;
  for (int tid = 0; tid < 3; ++tid) {
    // The schema ran before the last iteration, so its table holds that
    // iteration's row alone.
    const auto table = rows(workload, tid);
    ASSERT_EQ(table.size(), 1u) << "worker " << tid;
    EXPECT_EQ(table[0].second, expected) << "worker " << tid;
    // Each uuid is 32 characters, and the set below proves the three workers produced distinct
    // ones.
    EXPECT_EQ(table[0].first.size(), 32u);
    uuids.insert(table[0].first);
  }
  EXPECT_EQ(uuids.size(), 3u);

  // Driven by hand: each worker call adds exactly one row, and the schema
  // starts the table afresh.
  workload.worker(1);
  EXPECT_EQ(rows(workload, 1).size(), 2u);
  workload.reset(1);
  EXPECT_EQ(rows(workload, 1).size(), 0u);
  workload.worker(1);
  ASSERT_EQ(rows(workload, 1).size(), 1u);
  EXPECT_EQ(rows(workload, 1)[0].second, expected);
}

// An empty list and an unrecognised operation type both leave the photo untouched and register no
// overlays.
TEST_F(CameraWorkloadTest, NoOperationsOrUnknownOnesReencodeThePhotoUnchanged) {
  const auto [hash, length] = expected_encoding(false);
  const struct {
    const char* name;
    const char* operations;
  } cases[] = {{"test/camera-empty.json", ""},
               {"test/camera-unknown.json", R"({"type": "sepia", "amount": 3})"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorkloadOptions options;
    options.iterations = 1;
    CameraWorkload workload(kSectionSingleCore, &options, kPhoto, kSchema,
                            filter(c.name, c.operations));
    EXPECT_TRUE(workload.overlays().empty());
    workload.run();
    const auto table = rows(workload, 0);
    ASSERT_EQ(table.size(), 1u);
    // fileSize and fileHash are adjacent columns, so this one substring checks both.
    EXPECT_NE(table[0].second.find("|" + std::to_string(length) + "|" + hash + "|"),
              std::string::npos)
        << table[0].second;
  }
}

// Sigma of zero, negative, huge or non-numeric; a black point of two values; and valid blur or
// contrast on a one-channel photo.
TEST_F(CameraWorkloadTest, InputsTheFiltersCannotTakeFailTheWorkload) {
  const struct {
    const char* name;
    const char* operations;
    const char* photo;
  } cases[] = {
      {"test/camera-sigma-zero.json", R"({"type": "blur", "sigma": 0})", kPhoto},
      {"test/camera-sigma-negative.json", R"({"type": "blur", "sigma": -2.5})", kPhoto},
      {"test/camera-sigma-huge.json", R"({"type": "blur", "sigma": 1e30})", kPhoto},
      {"test/camera-sigma-text.json", R"({"type": "blur", "sigma": "wide"})", kPhoto},
      {"test/camera-short-point.json",
       R"({"type": "contrast", "black_point": [0, 0], "white_point": [1, 1, 1]})", kPhoto},
      {"test/camera-blur.json", R"({"type": "blur", "sigma": 1})", kGreyPhoto},
      {"test/camera-contrast.json",
       R"({"type": "contrast", "black_point": [0, 0, 0], "white_point": [1, 1, 1]})", kGreyPhoto},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " on " << c.photo);
    WorkloadOptions options;
    // With several workers and iterations the exception must still reach the caller of run and
    // leave the result marked invalid rather than ending the process.
    options.iterations = 2;
    options.workers = 2;
    CameraWorkload workload(kSectionMultiCore, &options, c.photo, kSchema,
                            filter(c.name, c.operations));
    testing::internal::CaptureStderr();
    EXPECT_THROW(workload.run(), std::exception);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(workload.result().valid);
  }
}

// Malformed JSON, no "operations" key, an overlay that was never registered, a composite without a
// filename, and a file whose compressed form cannot be inflated back all make the constructor
// throw.
TEST_F(CameraWorkloadTest, BadFilterFilesFailConstruction) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"test/camera-malformed.json", "{\"operations\": ["},
      {"test/camera-no-operations.json", "{\"steps\": []}"},
      {"test/camera-missing-overlay.json",
       R"({"operations": [{"type": "composite", "filename": "test/no-such-overlay.png"}]})"},
      {"test/camera-no-filename.json", R"({"operations": [{"type": "composite"}]})"},
      // Valid, but it deflates beyond what can be inflated again.
      {"test/camera-repetitive.json",
       R"({"operations": [], "padding": ")" + std::string(20000, ' ') + R"("})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Registered directly, because these texts are not wrapped the way filter() wraps them.
    register_bytes(c.name, c.text);
    WorkloadOptions options;
    testing::internal::CaptureStderr();
    EXPECT_THROW(CameraWorkload(kSectionSingleCore, &options, kPhoto, kSchema, c.name),
                 std::runtime_error);
    testing::internal::GetCapturedStderr();
  }
}

TEST_F(CameraWorkloadTest, FactoryReadsTheArchiveInputs) {
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    // Both sections must have a camera factory before the multi-core one is used below.
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadCamera));
  }
  WorkloadOptions options;
  options.workers = 2;
  std::unique_ptr<Workload> made(FactoryTable::instance().factory(
      kSectionMultiCore, kWorkloadCamera)(kSectionMultiCore, &options));
  // The factory must produce a CameraWorkload; a null result stops the test before the overlays
  // are read.
  auto* workload = dynamic_cast<CameraWorkload*>(made.get());
  ASSERT_NE(workload, nullptr);
  EXPECT_EQ(workload->workers(), 2);
  EXPECT_EQ(workload->compute_work(), 2u);
  // The archive's overlays are RGBA pictures the size of the photo.
  const Image<unsigned char> photo = JPEGCodec::decompress(kCameraPhotoAsset, 32);
  EXPECT_EQ(photo.channels(), 3);
  ASSERT_FALSE(workload->overlays().empty());
  for (const auto& [name, sealed] : workload->overlays()) {
    // Each overlay is decrypted with its own map key and decoded. It must be RGBA with the photo's
    // width and height.
    const base::Data opened = camera_workload_internal::encrypt(sealed.data(), sealed.size(), name);
    const Image<unsigned char> overlay = PNGCodec::decompress(opened.data(), opened.size(), 32);
    EXPECT_EQ(overlay.channels(), 4) << name;
    EXPECT_EQ(overlay.width(), photo.width()) << name;
    EXPECT_EQ(overlay.height(), photo.height()) << name;
  }
}

}  // namespace
}  // namespace quillmark
