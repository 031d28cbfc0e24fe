// Particle Physics on CUDA on the executing fake driver: small systems (tens
// of particles) so 200 emulated steps stay quick.
#include "quillmark/workload/cuda/particle_cuda_workload.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ferrite/cuda/cuda_library.h"
#include "ferrite/log_capture.h"
#include "quillmark/workload/cuda/fake_cuda_driver.h"

namespace quillmark {
namespace {

class ParticleCUDAWorkloadTest : public test_support::FakeCUDAWorkloadTest {
 protected:
  // 36 particles in a box so small that they meet each other and the walls.
  static ParticleData crowded(size_t steps) {
    ParticleData data;
    data.count = 36;
    data.width = 2.0f;
    data.height = 2.0f;
    data.steps = steps;
    data.reset();
    return data;
  }
};

TEST_F(ParticleCUDAWorkloadTest, DefaultsMatchTheModel) {
  ParticleCUDAWorkload workload(&options_, crowded(7));
  EXPECT_EQ(workload.workload_id(), kWorkloadParticlePhysics);
  EXPECT_EQ(workload.units(), kUnitFramesSec);
  EXPECT_EQ(workload.compute_work(), 7u);
  const CUDAKernelConfig& config = workload.kernel_config("particle");
  EXPECT_EQ(config.grid_size, (BlockSize{36, 1, 1}));
  EXPECT_EQ(config.dimensions, 1);
  EXPECT_FALSE(config.calculate_grid);
  EXPECT_EQ(config.arg_list.size(), 9u);
  // 2048 position floats at least, 2 per particle of velocity.
  EXPECT_EQ(workload.upload(), (2048u + 72u) * 4);
  EXPECT_EQ(ParticleCUDAWorkload(&options_).compute_work(), 200u);
}

// Collisions with walls, the floor and each other, for odd and even step
// counts: the src pair always holds the last step, every iteration restarts.
TEST_F(ParticleCUDAWorkloadTest, EveryStepCountMatchesTheCPUModel) {
  for (size_t steps : {size_t{1}, size_t{5}, size_t{200}}) {
    SCOPED_TRACE(steps);
    ParticleCUDAWorkload workload(&options_, crowded(steps));
    workload.run();
    EXPECT_TRUE(workload.result().valid);
    EXPECT_EQ(workload.result().work, steps);
    // The particles' floats (the array is padded to 2048; the padding is not
    // stepped).
    const std::vector<float> first(workload.data().positions.begin(),
                                   workload.data().positions.begin() + 72);
    // A further iteration by hand gives the same positions again.
    workload.reset(0);
    workload.upload();
    workload.worker(0);
    workload.download();
    EXPECT_EQ(std::vector<float>(workload.data().positions.begin(),
                                 workload.data().positions.begin() + 72),
              first);
    EXPECT_TRUE(workload.validate());
  }
}

TEST_F(ParticleCUDAWorkloadTest, MismatchIsLoggedWithItsIndex) {
  ParticleCUDAWorkload workload(&options_, crowded(3));
  workload.upload();
  workload.worker(0);
  workload.download();
  ASSERT_TRUE(workload.validate());
  const std::vector<float> good = workload.data().positions;
  for (size_t index : {size_t{6}, size_t{7}}) {
    SCOPED_TRACE(index);
    workload.data().positions = good;
    workload.data().positions[index] += 0.01f;
    LogCapture log;
    EXPECT_FALSE(workload.validate());
    EXPECT_EQ(log.count("INFO", std::to_string(index) + " "), 1);
  }
  // Nothing run: the start grid is not the result.
  workload.reset(0);
  EXPECT_FALSE(workload.validate());
}

TEST_F(ParticleCUDAWorkloadTest, EmptySystemIsRefused) {
  ParticleData data;
  data.count = 0;
  EXPECT_THROW(ParticleCUDAWorkload(&options_, data), std::invalid_argument);
}

}  // namespace
}  // namespace quillmark
