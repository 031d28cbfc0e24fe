// Tests of the particle system and the Particle Physics workload: the start grid,
// the reference square root, the wall and pair impulses (with the order in which
// a wall replaces pair impulses), drag and gravity, the position update, and the
// workload's work and runs.
#include "quillmark/workload/simulation/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "quillmark/factory_table.h"
#include "quillmark/workload/simulation/particle_workload.h"

namespace quillmark {
namespace {

constexpr float kRadius = 0.12065f;
constexpr float kWidth = 500.0f;
constexpr float kDt = 0.01f;

// A few particles with their own arrays and a system over them.
struct Scene {
  std::vector<float> positions;
  std::vector<float> velocities;
  std::unique_ptr<ParticleSystem> system;

  // {x, y, vx, vy} per particle.
  explicit Scene(const std::vector<std::vector<float>>& particles) {
    for (const auto& p : particles) {
      positions.insert(positions.end(), {p[0], p[1]});
      velocities.insert(velocities.end(), {p[2], p[3]});
    }
    system = std::make_unique<ParticleSystem>(positions.data(), velocities.data(), particles.size(),
                                              kRadius, kWidth);
  }
};

// vn x -mass x (|vn| x slope + base) / dt.
float impulse(float vn, float mass) {
  return vn * -mass * (std::fabs(vn) * -0.0061515747f + 1.79125f) / kDt;
}

TEST(ParticleDataTest, StartGrid) {
  const ParticleData data;
  EXPECT_EQ(data.count, 1024u);
  EXPECT_EQ(data.steps, 200u);
  ASSERT_EQ(data.positions.size(), 2048u);
  ASSERT_EQ(data.velocities.size(), 2048u);
  const struct {
    size_t index;
    float x, y, vx;
  } cases[] = {{0, 500.0f / 33, 500.0f / 33, -4.6969697f},
               {31, 500.0f * 32 / 33, 500.0f / 33, 4.6969697f},
               {32, 500.0f / 33, 1000.0f / 33, -4.6969697f},
               {1023, 500.0f * 32 / 33, 500.0f * 32 / 33, 4.6969697f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(data.positions[2 * c.index], c.x, 1e-3) << c.index;
    EXPECT_NEAR(data.positions[2 * c.index + 1], c.y, 1e-3) << c.index;
    EXPECT_NEAR(data.velocities[2 * c.index], c.vx, 1e-5) << c.index;
    EXPECT_EQ(data.velocities[2 * c.index + 1], 0.0f);
  }
  ParticleData moved;
  moved.positions[0] = -3.0f;
  moved.velocities[1] = 9.0f;
  moved.reset();
  EXPECT_EQ(moved.positions, data.positions);
  EXPECT_EQ(moved.velocities, data.velocities);
}

TEST(ParticleSystemTest, SquareRootIsCloseToTheCorrectlyRoundedOne) {
  EXPECT_EQ(particle_sqrt(0.0f), 0.0f);
  for (float e : {1e-6f, 0.0289f, 0.029113f, 1.0f, 2.0f, 22.06f, 1e4f, 3e7f}) {
    EXPECT_NEAR(particle_sqrt(e), std::sqrt(e), std::sqrt(e) * 1e-6f) << e;
  }
}

TEST(ParticleSystemTest, WallImpulses) {
  const float g = impulse(-1.0f, 0.624f);
  EXPECT_NEAR(g, 111.39f, 0.01f);
  const struct {
    const char* name;
    std::vector<float> particle;  // x, y, vx, vy
    bool collided;
    float ix, iy;
  } cases[] = {
      {"left wall", {0.1f, 100.0f, -1.0f, 0.0f}, true, g, 0.0f},
      {"right wall", {499.9f, 100.0f, 1.0f, 0.0f}, true, -g, 0.0f},
      {"floor", {100.0f, 0.1f, 0.0f, -1.0f}, true, 0.0f, g},
      {"leaving the left wall", {0.1f, 100.0f, 1.0f, 0.0f}, false, 0.0f, 0.0f},
      {"clear of the wall", {0.2f, 100.0f, -1.0f, 0.0f}, false, 0.0f, 0.0f},
      {"corner: the floor replaces the wall",
       {0.1f, 0.1f, -1.0f, -2.0f},
       true,
       0.0f,
       impulse(-2.0f, 0.624f)},
  };
  for (const auto& c : cases) {
    Scene scene({c.particle});
    scene.system->check_for_collisions(kDt);
    EXPECT_EQ(scene.system->collided(0), c.collided) << c.name;
    EXPECT_FLOAT_EQ(scene.system->impulse(0)[0], c.ix) << c.name;
    EXPECT_FLOAT_EQ(scene.system->impulse(0)[1], c.iy) << c.name;
    // A collided particle's force is its impulse: no drag, no gravity.
    scene.system->compute_forces();
    if (c.collided) {
      EXPECT_EQ(scene.system->force(0)[0], c.ix) << c.name;
      EXPECT_EQ(scene.system->force(0)[1], c.iy) << c.name;
    }
    // The general plane test gives the same impulses for the three walls.
    const float normals[3][2] = {{1, 0}, {-1, 0}, {0, 1}};
    const float offsets[3] = {0.0f, kWidth, 0.0f};
    Scene by_plane({c.particle});
    for (int w = 0; w < 3; ++w) {
      by_plane.system->check_for_collision_with_plane(0, offsets[w], normals[w], kDt);
    }
    EXPECT_EQ(by_plane.system->collided(0), c.collided) << c.name;
    EXPECT_FLOAT_EQ(by_plane.system->impulse(0)[0], c.ix) << c.name;
    EXPECT_FLOAT_EQ(by_plane.system->impulse(0)[1], c.iy) << c.name;
  }
}

TEST(ParticleSystemTest, PairsCollideBelowSqrt2Radii) {
  // sqrt(2) r = 0.1706: 0.17 apart collide when approaching, 0.2 apart never.
  const float pair = impulse(-2.0f, 0.312f);
  const struct {
    const char* name;
    float gap, vi, vj;
    bool collided;
  } cases[] = {
      {"0.17 apart, approaching", 0.17f, -1.0f, 1.0f, true},
      {"0.2 apart, approaching", 0.2f, -1.0f, 1.0f, false},
      {"0.17 apart, separating", 0.17f, 1.0f, -1.0f, false},
      {"0.17 apart, side by side", 0.17f, 0.0f, 0.0f, false},
  };
  for (const auto& c : cases) {
    Scene scene({{200.0f + c.gap, 100.0f, c.vi, 0.0f}, {200.0f, 100.0f, c.vj, 0.0f}});
    scene.system->check_for_collisions(kDt);
    EXPECT_EQ(scene.system->collided(0), c.collided) << c.name;
    EXPECT_EQ(scene.system->collided(1), c.collided) << c.name;
    if (c.collided) {
      // Pushed apart along the line between them.
      EXPECT_NEAR(scene.system->impulse(0)[0], pair, pair * 1e-5f) << c.name;
      EXPECT_NEAR(scene.system->impulse(1)[0], -pair, pair * 1e-5f) << c.name;
      EXPECT_EQ(scene.system->impulse(0)[1], 0.0f);
    }
  }
}

TEST(ParticleSystemTest, CoincidentParticlesAreLeftAlone) {
  Scene scene({{200.0f, 100.0f, 1.0f, 0.0f}, {200.0f, 100.0f, -1.0f, 0.0f}});
  scene.system->check_for_collisions(kDt);
  scene.system->compute_forces();
  scene.system->update_positions(kDt);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(scene.system->collided(i));
    EXPECT_TRUE(std::isfinite(scene.system->force(i)[0]));
    EXPECT_TRUE(std::isfinite(scene.positions[2 * i]));
  }
}

TEST(ParticleSystemTest, AWallReplacesTheImpulsesOfEarlierPairs) {
  // Particle 1 touches the left wall and is caught up by particle 0: the pair
  // (0, 1) is tested while handling 0, then 1's wall replaces its share.
  Scene scene({{0.27f, 100.0f, -3.0f, 0.0f}, {0.1f, 100.0f, -1.0f, 0.0f}});
  scene.system->check_for_collisions(kDt);
  const float pair = impulse(-2.0f, 0.312f);
  EXPECT_NEAR(scene.system->impulse(0)[0], pair, pair * 1e-5f);
  EXPECT_FLOAT_EQ(scene.system->impulse(1)[0], impulse(-1.0f, 0.624f));
  EXPECT_TRUE(scene.system->collided(0));
  EXPECT_TRUE(scene.system->collided(1));
}

TEST(ParticleSystemTest, DragGravityAndTheUpdate) {
  Scene scene({{200.0f, 100.0f, 3.0f, 4.0f}, {300.0f, 100.0f, 0.0f, 0.0f}});
  scene.system->check_for_collisions(kDt);
  scene.system->compute_forces();
  const float k = kRadius * kRadius * 1.0053097f * 25.0f;
  const float q = 1.0f / (5.0f + 1e-4f);
  EXPECT_NEAR(scene.system->force(0)[0], -3.0f * k * q, 1e-6f);
  EXPECT_NEAR(scene.system->force(0)[1], -6.1152f - k * 4.0f * q, 1e-6f);
  // At rest: gravity only.
  EXPECT_EQ(scene.system->force(1)[0], 0.0f);
  EXPECT_EQ(scene.system->force(1)[1], -6.1152f);
  scene.system->update_positions(kDt);
  const float vy = -6.1152f * (1.6025641f * kDt);
  EXPECT_FLOAT_EQ(scene.velocities[3], vy);  // about -0.098: 9.8 x dt
  EXPECT_FLOAT_EQ(scene.positions[3], vy * kDt + 100.0f);
  EXPECT_EQ(scene.positions[2], 300.0f);
}

TEST(ParticleWorkloadTest, FactoryWorkAndRuns) {
  WorkloadOptions options;
  options.iterations = 1;
  options.workers = 2;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    SCOPED_TRACE(section);
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadParticlePhysics));
    std::unique_ptr<Workload> workload(
        FactoryTable::instance().factory(section, kWorkloadParticlePhysics)(section, &options));
    const int workers = section == kSectionSingleCore ? 1 : 2;
    EXPECT_EQ(workload->workload_id(), 312);
    EXPECT_EQ(workload->units(), kUnitFramesSec);
    ASSERT_EQ(workload->workers(), workers);
    EXPECT_EQ(workload->compute_work(), 0u);
    // One run (two workers) is enough: a full iteration is 105 million pair tests.
    if (section == kSectionSingleCore) continue;
    workload->run();
    EXPECT_TRUE(workload->result().valid);
    EXPECT_EQ(workload->compute_work(), 200u * workers);
    // After 2 s of simulated time the particles have fallen and stayed between
    // the walls and above the floor; both workers computed the same thing.
    const auto& particles = static_cast<const ParticleWorkload&>(*workload);
    const ParticleData& data = *particles.data(0);
    float lowest = 1e9f, highest = -1e9f;
    for (size_t i = 0; i < data.count; ++i) {
      const float x = data.positions[2 * i], y = data.positions[2 * i + 1];
      ASSERT_GT(x, -1.0f) << i;
      ASSERT_LT(x, 501.0f) << i;
      ASSERT_GT(y, -1.0f) << i;
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
      ASSERT_EQ(data.positions[2 * i], particles.data(1)->positions[2 * i]);
    }
    EXPECT_LT(highest, 500.0f * 32 / 33 - 5.0f);  // every row fell
    EXPECT_LT(lowest, 500.0f / 33 - 5.0f);
  }
}

}  // namespace
}  // namespace quillmark
