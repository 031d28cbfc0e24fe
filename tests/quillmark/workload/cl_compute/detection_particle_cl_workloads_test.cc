// Face Detection and Particle Physics on the registered OpenCL device (skipped
// when there is none). Detection scans exactly the CPU cascade's windows and
// finds exactly its detections, on a small picture with a cascade made to accept
// some windows and on the archive's face picture with the real cascade; inputs it
// cannot take are refused at construction with a clear error. Particles build
// with the radius as a literal, tune only power-of-two widths, follow the step
// parity to the right buffer pair, start every iteration from the same state and
// stay within 500 units in the last place of the CPU system.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/file_asset.h"
#include "base/png_codec.h"
#include "ferrite/cl/opencl_library.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/cl/detection_cl_workload.h"
#include "quillmark/workload/cl/particle_cl_workload.h"
#include "quillmark/workload/detection/cascade.h"
#include "quillmark/workload/detection_test_inputs.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

using test_support::cpu_detections;

const char kFacePicture[] = "workload/detection-workload.png";
const char kPicture[] = "test/cl-detection/picture.png";
const char kColourPicture[] = "test/cl-detection/colour.png";
const char kCascade[] = "test/cl-detection/cascade.json";
const char kWideCascade[] = "test/cl-detection/wide-cascade.json";
const char kFourRectCascade[] = "test/cl-detection/four-rects.json";

class CLComputeWorkloadsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    test_support::register_detection_test_assets(
        {kPicture, kColourPicture, kCascade, kFourRectCascade});
    testing_assets::register_bytes(kWideCascade,
                                   test_support::detection_cascade_json(96, R"("4 4 16 8 -1.")"));
  }

  void SetUp() override {
    setenv("QUILLMARK_OPENCL_DEVICE_TYPES", "all", 0);
    const std::vector<ComputeDevice> devices = ferrite::available_opencl_devices();
    if (devices.empty()) GTEST_SKIP() << "no OpenCL device";
    options_.opencl_device = ferrite::opencl_device(devices.front());
    options_.iterations = 2;
  }

  WorkloadOptions options_;
};

TEST_F(CLComputeWorkloadsTest, DetectionFindsTheCPUCascadesDetections) {
  DetectionCLWorkload workload(&options_, kPicture, kCascade);
  EXPECT_EQ(workload.workload_id(), kWorkloadFaceDetection);
  EXPECT_EQ(workload.units(), kUnitSubwindowsSec);
  EXPECT_EQ(workload.kernels().size(), 4u);
  // Columns outer, rows inner, from the corner, stride 2 at the base scale.
  ASSERT_GE(workload.windows().size(), 2u);
  EXPECT_EQ(workload.windows()[0].y2, 24);
  EXPECT_EQ(workload.windows()[1].x1, 0);
  EXPECT_EQ(workload.windows()[1].y1, 2);
  EXPECT_EQ(workload.windows()[1].y2, 26);
  EXPECT_FALSE(workload.optimize_local_sizes());

  workload.run();
  EXPECT_TRUE(workload.result().valid);
  uint64_t windows = 0;
  const std::vector<CascadeRect> expected = cpu_detections(kPicture, kCascade, &windows);
  EXPECT_EQ(workload.result().work, windows);
  ASSERT_FALSE(expected.empty()) << "the test cascade should accept some windows";
  test_support::expect_same_detections(workload.detections(), expected);
  if (HasFatalFailure()) return;
  test_support::expect_some_windows_accepted(workload.results(), 0, workload.windows().size());
}

TEST_F(CLComputeWorkloadsTest, DetectionValidatesOnTheFacePicture) {
  options_.iterations = 1;
  DetectionCLWorkload workload(&options_, kFacePicture, kDetectionCascadeAsset);
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  uint64_t windows = 0;
  const std::vector<CascadeRect> expected =
      cpu_detections(kFacePicture, kDetectionCascadeAsset, &windows);
  EXPECT_EQ(workload.compute_work(), windows);
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(workload.detections().size(), expected.size());
}

TEST_F(CLComputeWorkloadsTest, DetectionRefusesInputsItCannotTake) {
  test_support::expect_detection_refusals<DetectionCLWorkload>(
      &options_, {{kColourPicture, kCascade, "channels"},
                  {kPicture, kWideCascade, "no window"},
                  {kPicture, kFourRectCascade, "4 rectangles"}});
}

// A smaller system than the benchmark's: 256 particles and a few steps.
ParticleData small_system(size_t steps) {
  ParticleData data;
  data.count = 256;
  data.steps = steps;
  data.reset();
  return data;
}

template <typename W>
class QuickParticles : public W {
 public:
  using W::W;
  // The first two widths the workload keeps.
  bool skip_local_size(const std::string& name, LocalSize local) override {
    return W::skip_local_size(name, local) || ++seen_ > 2;
  }

 private:
  int seen_ = 0;
};

TEST(ParticleBuildOptionsTest, TheRadiusIsAFloatLiteral) {
  EXPECT_EQ(particle_build_options(ParticleData().radius), "-D RADIUS=0.12065f");
  const struct {
    float radius;
    const char* options;
  } cases[] = {
      {0.5f, "-D RADIUS=0.5f"},
      {2.0f, "-D RADIUS=2.0f"},  // "2f" is no float literal
      {1e-5f, "-D RADIUS=1e-05f"},
      {0.1234567f, "-D RADIUS=0.123456702f"},  // six digits would change the value
  };
  for (const auto& c : cases) EXPECT_EQ(particle_build_options(c.radius), c.options);
  EXPECT_THROW(particle_build_options(std::numeric_limits<float>::infinity()),
               std::invalid_argument);
}

TEST_F(CLComputeWorkloadsTest, ParticlesTuneOnlyPowerOfTwoWidths) {
  ParticleCLWorkload workload(&options_, small_system(2));
  EXPECT_EQ(workload.build_options(), "-D RADIUS=0.12065f");
  const struct {
    LocalSize local;
    bool skipped;
  } cases[] = {
      {{48, 1, 1}, true}, {{0, 1, 1}, true},  {{64, 1, 1}, false},
      {{1, 1, 1}, false}, {{96, 1, 1}, true}, {{size_t{1} << 32, 1, 1}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(workload.skip_local_size("particle", c.local), c.skipped) << c.local[0];
  }
}

TEST_F(CLComputeWorkloadsTest, ParticlesMatchTheCPUSystemForEitherStepParity) {
  for (size_t steps : {20u, 21u}) {
    SCOPED_TRACE(steps);
    QuickParticles<ParticleCLWorkload> workload(&options_, small_system(steps));
    EXPECT_EQ(workload.workload_id(), kWorkloadParticlePhysics);
    EXPECT_EQ(workload.units(), kUnitFramesSec);
    EXPECT_EQ(workload.upload(), 2u * 2 * 256 * 4);
    workload.run();
    EXPECT_TRUE(workload.result().valid);
    EXPECT_EQ(workload.result().work, steps);
    // After an even number of steps the result is in pair A, after an odd one in B.
    EXPECT_EQ(workload.flip(), steps % 2 == 0);
    const LocalSize local = workload.get_kernel_config(workload.kernels()[0]).local_size;
    EXPECT_FALSE(workload.ParticleCLWorkload::skip_local_size("particle", local));
  }
}

TEST_F(CLComputeWorkloadsTest, EveryParticleIterationStartsFromTheSameState) {
  // Particles close enough to collide, so pair impulses are part of the result.
  ParticleData data = small_system(30);
  data.radius = 2.0f;
  data.positions[2] = data.positions[0] + 1.0f;
  data.velocities[0] = 3.0f;
  data.velocities[2] = -3.0f;
  ParticleData start = data;
  QuickParticles<ParticleCLWorkload> workload(&options_, data);
  workload.optimize_local_sizes();
  std::vector<std::vector<float>> results;
  for (int i = 0; i < 3; ++i) {
    workload.reset(0);
    workload.upload();
    workload.worker(0);
    EXPECT_EQ(workload.download(), 2u * 256 * 4);
    results.push_back(workload.data().positions);
  }
  EXPECT_EQ(results[1], results[0]);
  EXPECT_EQ(results[2], results[0]);
  EXPECT_NE(results[0], start.positions);
  EXPECT_TRUE(workload.validate());
}

TEST_F(CLComputeWorkloadsTest, ParticlesRefuseAnEmptySystem) {
  EXPECT_THROW(ParticleCLWorkload(&options_, small_system(0)), std::invalid_argument);
}

TEST_F(CLComputeWorkloadsTest, FactoriesAreTheOpenCLRows) {
  const FactoryTable& table = FactoryTable::instance();
  for (int id : {kWorkloadFaceDetection, kWorkloadParticlePhysics}) {
    EXPECT_TRUE(table.is_built(kSectionOpenCL, id)) << id;
  }
  std::unique_ptr<Workload> particles(
      table.factory(kSectionOpenCL, kWorkloadParticlePhysics)(kSectionOpenCL, &options_));
  EXPECT_EQ(particles->compute_work(), 200u);
}

}  // namespace
}  // namespace quillmark
