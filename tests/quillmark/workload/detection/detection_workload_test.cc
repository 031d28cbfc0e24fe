// Tests of the Face Detection workload: the factory against the archive's
// photograph and cascade, the work (windows x workers), small pictures
// registered under test names, and a colour picture scanned on its first channel.
#include "quillmark/workload/detection/detection_workload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/archive_file.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/png_codec.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

using testing_assets::register_png;

Image<unsigned char> filled(int width, int height, unsigned char value) {
  Image<unsigned char> image(width, height, 1, 32);
  for (int y = 0; y < height; ++y) std::memset(image.row(y), value, width);
  return image;
}

// A crop of the workload's photograph around its middle portrait, as 1 or 3
// channels (the grey value in the first channel, noise in the others).
Image<unsigned char> portrait(int channels) {
  const Image<unsigned char> photo = PNGCodec::decompress(kDetectionImageAsset, 32);
  const int left = 260, top = 160, width = 300, height = 300;
  Image<unsigned char> out(width, height, channels, 32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        out.row(y)[x * channels + c] = c == 0 ? photo.row(top + y)[left + x]
                                              : static_cast<unsigned char>((x * 7 + y * c) & 255);
      }
    }
  }
  return out;
}

TEST(DetectionWorkloadTest, FactoryRunsTheArchiveInputs) {
  WorkloadOptions options;
  options.iterations = 1;
  options.workers = 3;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    SCOPED_TRACE(section);
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadFaceDetection));
    std::unique_ptr<Workload> workload(
        FactoryTable::instance().factory(section, kWorkloadFaceDetection)(section, &options));
    const int workers = section == kSectionSingleCore ? 1 : 3;
    EXPECT_EQ(workload->workload_id(), 309);
    EXPECT_EQ(workload->units(), kUnitSubwindowsSec);
    ASSERT_EQ(workload->workers(), workers);
    EXPECT_EQ(workload->compute_work(), 0u);
    const auto& detection = static_cast<const DetectionWorkload&>(*workload);
    EXPECT_EQ(detection.image().width(), 1280);
    EXPECT_EQ(detection.image().height(), 720);
    EXPECT_EQ(detection.cascade().stages().size(), 25u);
    // One full-size run is enough; the multi-core runs use small pictures below.
    if (section == kSectionSingleCore) {
      workload->run();
      EXPECT_TRUE(workload->result().valid);
      EXPECT_EQ(workload->compute_work(), 730066u);
    }
  }
}

TEST(DetectionWorkloadTest, WorkDependsOnTheSizeOnly) {
  // Two 60 x 60 pictures of different content count the same 639 windows;
  // pictures no wider or no taller than the window count none.
  Image<unsigned char> noisy = filled(60, 60, 0);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) noisy.row(y)[x] = static_cast<unsigned char>(x * y * 31 + x);
  }
  register_png("test/detection-dark.png", filled(60, 60, 3));
  register_png("test/detection-noisy.png", noisy);
  register_png("test/detection-narrow.png", filled(24, 60, 9));
  register_png("test/detection-flat.png", filled(60, 24, 9));
  const struct {
    const char* name;
    uint64_t windows;
  } cases[] = {{"test/detection-dark.png", 639},
               {"test/detection-noisy.png", 639},
               {"test/detection-narrow.png", 0},
               {"test/detection-flat.png", 0}};
  WorkloadOptions options;
  options.iterations = 1;
  options.workers = 2;
  for (const auto& c : cases) {
    DetectionWorkload workload(kSectionMultiCore, &options, c.name);
    workload.run();
    EXPECT_EQ(workload.compute_work(), c.windows * 2) << c.name;
  }
}

TEST(DetectionWorkloadTest, AColourPictureIsScannedOnItsFirstChannel) {
  register_png("test/detection-portrait-grey.png", portrait(1));
  register_png("test/detection-portrait-rgb.png", portrait(3));
  WorkloadOptions options;
  options.iterations = 1;
  DetectionWorkload grey(kSectionSingleCore, &options, "test/detection-portrait-grey.png");
  testing::internal::CaptureStderr();
  DetectionWorkload colour(kSectionSingleCore, &options, "test/detection-portrait-rgb.png");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Assert failed: src_.channels() == 1. "), std::string::npos) << log;
  ASSERT_EQ(colour.image().channels(), 3);
  const std::vector<CascadeRect> expected = grey.cascade().detect(grey.image());
  EXPECT_EQ(expected.size(), 1u);  // the portrait's face
  const std::vector<CascadeRect> found = colour.cascade().detect(colour.image());
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); ++i) EXPECT_TRUE(found[i] == expected[i]);
  colour.run();
  EXPECT_TRUE(colour.result().valid);
  EXPECT_EQ(colour.compute_work(), grey.cascade().windows());
}

TEST(DetectionWorkloadTest, MissingOrDamagedInputsThrow) {
  WorkloadOptions options;
  EXPECT_THROW(DetectionWorkload(kSectionSingleCore, &options, "test/no-such-picture.png"),
               std::runtime_error);
  register_png("test/detection-dark.png", filled(60, 60, 3));
  // The photograph is not a cascade.
  EXPECT_THROW(DetectionWorkload(kSectionSingleCore, &options, "test/detection-dark.png",
                                 "test/detection-dark.png"),
               std::runtime_error);
}

}  // namespace
}  // namespace quillmark
