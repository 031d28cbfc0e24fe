// Particle Physics on Metal through the layer's OpenCL backing (skipped
// without an OpenCL device), on a small crowded box where particles hit each
// other, the walls and the floor within a few steps: the final positions match
// the CPU system for an even and an odd number of steps (download follows
// flip), every iteration starts from the same state, no step at all gives the
// start state back, a position 500 units in the last place off still passes
// and one further off fails, and systems the kernel cannot take are refused.
#include "quillmark/workload/metal/particle_metal_workload.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ferrite/log_capture.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/metal/metal_test_support.h"

namespace quillmark {
namespace {

// 200 particles 0.25 apart in a 4 x 4 box (the benchmark's radius and speeds):
// neighbours close in on each other and the floor within a few steps. 200 is
// no multiple of the threadgroup widths, so the padded grid is exercised.
ParticleData crowded(size_t steps) {
  ParticleData data;
  data.width = 4.0f;
  data.height = 4.0f;
  data.count = 200;
  data.steps = steps;
  data.reset();
  return data;
}

// Keeps the first two candidates (pocl compiles every new threadgroup size)
// and opens the final positions to the test.
class QuickParticles : public ParticleMetalWorkload {
 public:
  using ParticleMetalWorkload::ParticleMetalWorkload;
  bool skip_local_size(const std::string& /*name*/, MTLSize /*size*/) override {
    return ++seen_ > 2;
  }
  std::vector<float>& mutable_positions() { return final_positions_; }

 private:
  int seen_ = 0;
};

class ParticleMetalWorkloadTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!test_support::use_opencl_backing(&options_)) GTEST_SKIP() << "no OpenCL device";
    options_.iterations = 2;
  }
  WorkloadOptions options_;
};

TEST(ParticleMetalFixtureTest, TheCrowdedBoxHasPairAndWallCollisions) {
  ParticleData data = crowded(20);
  ParticleSystem system(data.positions.data(), data.velocities.data(), data.count, data.radius,
                        data.width);
  int pairs = 0;  // collided away from the walls and the floor: with another particle
  int walls = 0;
  for (size_t step = 0; step < data.steps; ++step) {
    system.check_for_collisions(data.dt);
    for (size_t i = 0; i < data.count; ++i) {
      if (!system.collided(i)) continue;
      const float x = data.positions[2 * i];
      const float y = data.positions[2 * i + 1];
      const bool inside = x >= data.radius && data.width - x >= data.radius && y >= data.radius;
      ++(inside ? pairs : walls);
    }
    system.compute_forces();
    system.update_positions(data.dt);
  }
  EXPECT_GT(pairs, 20);
  EXPECT_GT(walls, 0);
}

TEST_F(ParticleMetalWorkloadTest, MatchesTheCPUSystemForEitherStepParity) {
  for (size_t steps : {20u, 21u}) {
    SCOPED_TRACE(steps);
    const ParticleData start = crowded(steps);
    QuickParticles workload(&options_, start);
    EXPECT_EQ(workload.workload_id(), kWorkloadParticlePhysics);
    EXPECT_EQ(workload.units(), kUnitFramesSec);
    workload.run();
    EXPECT_TRUE(workload.result().valid);
    EXPECT_EQ(workload.result().work, steps);
    // After an even number of steps the output lies in pair A, after an odd one in B.
    EXPECT_EQ(workload.flip(), steps % 2 == 0);
    EXPECT_EQ(workload.download(), 2u * 200 * 4);
    EXPECT_NE(workload.final_positions()[1], start.positions[1]);  // it fell
    EXPECT_EQ(workload.upload(), 2u * 2 * 200 * 4);
    EXPECT_TRUE(workload.flip());
  }
}

TEST_F(ParticleMetalWorkloadTest, EveryIterationStartsFromTheSameState) {
  QuickParticles workload(&options_, crowded(30));
  workload.optimize_local_sizes();  // steps the device buffers on without uploading
  std::vector<std::vector<float>> results;
  for (int i = 0; i < 3; ++i) {
    workload.reset(0);
    workload.upload();
    workload.worker(0);
    workload.download();
    results.push_back(workload.final_positions());
  }
  EXPECT_EQ(results[1], results[0]);
  EXPECT_EQ(results[2], results[0]);
  EXPECT_TRUE(workload.validate());

  // 500 units in the last place are tolerated, 600 are not.
  float& x = workload.mutable_positions()[37];
  const float right = x;
  for (int i = 0; i < 500; ++i) x = std::nextafter(x, std::numeric_limits<float>::infinity());
  EXPECT_TRUE(workload.validate());
  for (int i = 0; i < 100; ++i) x = std::nextafter(x, std::numeric_limits<float>::infinity());
  LogCapture log;
  EXPECT_FALSE(workload.validate());
  EXPECT_EQ(log.count("INFO", "37 "), 1);
  x = right;
  EXPECT_TRUE(workload.validate());
}

TEST_F(ParticleMetalWorkloadTest, NoStepGivesTheStartStateBack) {
  const ParticleData start = crowded(0);
  QuickParticles workload(&options_, start);
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  EXPECT_EQ(workload.result().work, 0u);
  EXPECT_TRUE(workload.flip());
  EXPECT_EQ(workload.final_positions(),
            std::vector<float>(start.positions.begin(), start.positions.begin() + 400));
}

TEST_F(ParticleMetalWorkloadTest, SystemsTheKernelCannotTakeAreRefused) {
  ParticleData empty = crowded(2);
  empty.count = 0;
  ParticleData short_velocities = crowded(2);
  short_velocities.velocities.resize(10);
  ParticleData infinite = crowded(2);
  infinite.radius = std::numeric_limits<float>::infinity();
  for (const ParticleData* data : {&empty, &short_velocities, &infinite}) {
    EXPECT_THROW(ParticleMetalWorkload(&options_, *data), std::invalid_argument);
  }
}

TEST_F(ParticleMetalWorkloadTest, FactoryIsTheMetalRow) {
  const FactoryTable& table = FactoryTable::instance();
  ASSERT_TRUE(table.is_built(kSectionMetal, kWorkloadParticlePhysics));
  std::unique_ptr<Workload> workload(
      table.factory(kSectionMetal, kWorkloadParticlePhysics)(kSectionMetal, &options_));
  EXPECT_EQ(workload->workload_id(), kWorkloadParticlePhysics);
  EXPECT_EQ(workload->compute_work(), 200u);
}

}  // namespace
}  // namespace quillmark
