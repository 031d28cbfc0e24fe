// Tests of the Ray Tracing workload: the factory rows of both CPU sections
// with the archive's own scene (constructed, not run), runs of the small
// reference scene on several workers (every worker's picture is the scene's
// render), and scenes that must stop the construction with a clear error.
#include "quillmark/raytrace/raytrace_workload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "quillmark/factory_table.h"
#include "quillmark/raytrace/parse.h"
#include "test_assets.h"

namespace quillmark {
namespace {

using raytrace::testing_assets::register_bytes;

// Fixture that registers the reference scene plus three scenes that must fail construction in
// different ways.
class RaytraceWorkloadTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    raytrace::testing_assets::register_reference_scene();
    // The sphere names material "none", which no object defines, so parsing this scene fails.
    register_bytes("test/raytrace/broken-scene.json",
                   R"({"scene": [{"type": "sphere", "name": "s", "material": "none"}]})");
    // Face index 4 with only three vertices; the scene below loads this mesh, so the failure comes
    // from the mesh reader.
    register_bytes("test/raytrace/bad-face.mesh", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n");
    register_bytes("test/raytrace/bad-face-scene.json",
                   R"({"scene": [{"type": "matte material", "name": "m", "cd": [1, 1, 1],
                                  "ka": 1, "kd": 1},
                                 {"type": "mesh", "name": "x", "material": "m",
                                  "min": [0, 0, 0], "max": [1, 1, 1], "transform": [],
                                  "input type": "file", "mesh": "test/raytrace/bad-face.mesh"}]})");
  }
};

TEST_F(RaytraceWorkloadTest, FactoryRowsBuildTheBenchmarkScene) {
  WorkloadOptions options;
  // Three workers are requested, but the single-core row is expected to report 1.
  options.workers = 3;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadRaytrace));
    const WorkloadFactory factory = FactoryTable::instance().factory(section, kWorkloadRaytrace);
    // The factory returns a new Workload, which the unique_ptr owns and deletes at the end of each
    // loop pass.
    std::unique_ptr<Workload> workload(factory(section, &options));
    EXPECT_EQ(workload->workload_id(), 304);
    EXPECT_EQ(workload->units(), kUnitPixelsSec);
    const int workers = section == kSectionSingleCore ? 1 : 3;
    EXPECT_EQ(workload->workers(), workers);
    // 90000 units per worker: 90000 for the single-core row and 270000 for the multi-core row.
    EXPECT_EQ(workload->compute_work(), 90000u * workers);
    // The archive's scene parses in full and has something to render.
    const auto* raytrace = dynamic_cast<RaytraceWorkload*>(workload.get());
    ASSERT_NE(raytrace, nullptr);
    EXPECT_GE(raytrace->scene().nodes.size(), 5u);
    EXPECT_GE(raytrace->scene().lights.size(), 2u);
  }
}

TEST_F(RaytraceWorkloadTest, EveryWorkerRendersTheScene) {
  WorkloadOptions options;
  // Two iterations; the expected work below still counts each worker's pixels once.
  options.iterations = 2;
  options.workers = 3;
  RaytraceWorkload workload(kSectionMultiCore, &options, 24, 16,
                            raytrace::testing_assets::kReferenceScene);
  workload.run();
  const WorkloadResult& result = workload.result();
  EXPECT_TRUE(result.valid);
  // 24 x 16 pixels on each of 3 workers gives 1152.
  EXPECT_EQ(result.work, 24u * 16u * 3u);
  EXPECT_GT(result.rate, 0);

  Image<unsigned char> expected;
  // The picture every worker must match is a direct render of the same scene at the same size.
  workload.scene().render(24, 16, &expected);
  for (int tid = 0; tid < 3; ++tid) {
    const Image<unsigned char>& image = workload.output(tid);
    ASSERT_EQ(image.width(), 24) << tid;
    ASSERT_EQ(image.height(), 16) << tid;
    // 24 pixels x 3 channels is 72 bytes per row, padded to 96. The memcmp below compares only the
    // first 72 bytes, so the padding is never checked.
    ASSERT_EQ(image.stride(), 96) << tid;  // 72 rounded up to 32
    for (int y = 0; y < 16; ++y) {
      EXPECT_EQ(std::memcmp(image.row(y), expected.row(y), 72), 0) << tid << " row " << y;
    }
  }
  // After reset(1), worker 1's image is emptied: zero width and null data.
  workload.reset(1);
  EXPECT_EQ(workload.output(1).width(), 0);
  EXPECT_EQ(workload.output(1).data(), nullptr);
}

TEST_F(RaytraceWorkloadTest, ScenesThatCannotBeReadStopTheConstruction) {
  WorkloadOptions options;
  // Parsing logs the missing material to stderr; it is captured so the message can be found.
  testing::internal::CaptureStderr();
  try {
    // A scene that parses with an error must not yield a workload. The constructor throws a
    // runtime_error naming the file.
    RaytraceWorkload workload(kSectionSingleCore, &options, 8, 8,
                              "test/raytrace/broken-scene.json");
    ADD_FAILURE() << "a partial scene was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("test/raytrace/broken-scene.json"), std::string::npos)
        << e.what();
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Scene does not contain the material 'none'"), std::string::npos) << log;

  // The mesh reader's out_of_range reaches the caller as out_of_range, not as the runtime_error
  // used for failed parses.
  EXPECT_THROW(
      RaytraceWorkload(kSectionSingleCore, &options, 8, 8, "test/raytrace/bad-face-scene.json"),
      std::out_of_range);
  // A missing scene file also throws runtime_error. Its stderr output is captured only so it stays
  // out of the test log, and is discarded.
  testing::internal::CaptureStderr();
  EXPECT_THROW(RaytraceWorkload(kSectionSingleCore, &options, 8, 8, "test/raytrace/absent.json"),
               std::runtime_error);
  testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace quillmark
