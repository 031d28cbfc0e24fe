// Tests of the Barnes-Hut N-body simulator and its workload: the start grid, the
// periodic wrap, merging in the smallest cells, the opening rule of the force
// walk, bodies outside the box, and the workload's work count and runs.
#include "quillmark/workload/simulation/nbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "quillmark/factory_table.h"
#include "quillmark/workload/simulation/nbody_workload.h"

namespace quillmark {
namespace {

// A simulator over the given bodies with the workload's constants.
std::unique_ptr<BarnesHutNBodySimulator> simulator_for(std::vector<Body>* bodies) {
  auto sim = std::make_unique<BarnesHutNBodySimulator>();
  sim->init(bodies->data(), bodies->size(), NBodyWorkload::kPoolOctants, NBodyWorkload::kBoxMin,
            NBodyWorkload::kBoxMax, NBodyWorkload::kMinOctantSize, NBodyWorkload::kTheta,
            NBodyWorkload::kTimeStep);
  return sim;
}

// The attraction of a mass at `from` on body b, as the walk computes it.
std::vector<double> pull(const Body& b, const double* from, double mass) {
  const double d[3] = {from[0] - b.position[0], from[1] - b.position[1], from[2] - b.position[2]};
  const double r2 = d[2] * d[2] + d[0] * d[0] + d[1] * d[1];
  const double f = mass * kGravitationalConstant * b.mass / (std::sqrt(r2) * r2);
  return {f * d[0], f * d[1], f * d[2]};
}

TEST(NBodyTest, StartGridOfTheWorkload) {
  WorkloadOptions options;
  const struct {
    int bodies;
    double spacing;
    int per_axis;
  } cases[] = {{1000, 50.0 / 11, 10}, {8, 50.0 / 3, 2}};
  for (const auto& c : cases) {
    NBodyWorkload workload(kSectionSingleCore, &options, c.bodies, 1);
    const Body* bodies = workload.bodies(0);
    int k = 0;
    for (int i = 1; i <= c.per_axis; ++i) {
      for (int j = 1; j <= c.per_axis; ++j) {
        for (int l = 1; l <= c.per_axis; ++l, ++k) {
          const Body& b = bodies[k];
          ASSERT_EQ(b.position[0], i * c.spacing) << k;
          ASSERT_EQ(b.position[1], j * c.spacing) << k;
          ASSERT_EQ(b.position[2], l * c.spacing) << k;
          ASSERT_EQ(b.m_times_mc[0], i * c.spacing * 1000.0) << k;
          ASSERT_EQ(b.mass, 1000.0);
          ASSERT_FALSE(b.merged);
          ASSERT_EQ(b.velocity[0], 0.0);
        }
      }
    }
    EXPECT_EQ(k, c.bodies);
  }
}

TEST(NBodyTest, PositionsWrapOnceIntoTheBox) {
  std::vector<Body> none;
  auto sim = simulator_for(&none);
  const double cases[][2] = {{-1.0, 49.0}, {50.0, 0.0},  {51.5, 1.5},
                             {0.0, 0.0},   {25.0, 25.0}, {49.5, 49.5}};
  for (const auto& c : cases) {
    double p[3] = {c[0], 25.0, c[0]};
    sim->enforce_periodic_boundary(p);
    EXPECT_DOUBLE_EQ(p[0], c[1]) << c[0];
    EXPECT_EQ(p[1], 25.0);
    EXPECT_DOUBLE_EQ(p[2], c[1]) << c[0];
  }
}

TEST(NBodyTest, BodiesInTheSameSmallestCellMerge) {
  // Cells stop dividing at side 50 / 2^9 = 0.098; 1.01 and 1.02 share the cell
  // [0.977, 1.074), while 0.97 and 0.98 straddle its lower edge.
  std::vector<Body> close = {Body(1.01, 1.01, 1.01, 1000.0), Body(1.02, 1.02, 1.02, 1000.0),
                             Body(30.0, 30.0, 30.0, 1000.0)};
  auto sim = simulator_for(&close);
  sim->build_octree();
  EXPECT_FALSE(close[0].merged);
  EXPECT_TRUE(close[1].merged);
  EXPECT_EQ(close[0].mass, 2000.0);
  EXPECT_DOUBLE_EQ(close[0].position[0], 1.015);
  EXPECT_DOUBLE_EQ(close[0].m_times_mc[0], 2030.0);
  EXPECT_EQ(sim->root()->mass(), 3000.0);
  sim->delete_octree();
  // The merged body sits out the following steps: it neither moves nor counts.
  const double before[3] = {close[1].position[0], close[1].position[1], close[1].position[2]};
  sim->run_simulation(3);
  EXPECT_EQ(close[1].position[0], before[0]);
  EXPECT_EQ(close[1].velocity[0], 0.0);
  EXPECT_GT(close[0].velocity[0], 0.0);  // pulled toward the body at 30

  std::vector<Body> apart = {Body(0.97, 0.97, 0.97, 1000.0), Body(0.98, 0.98, 0.98, 1000.0)};
  auto sim2 = simulator_for(&apart);
  sim2->build_octree();
  EXPECT_FALSE(apart[0].merged);
  EXPECT_FALSE(apart[1].merged);
}

TEST(NBodyTest, NearBodiesPullOneByOneAndFarCellsAsOneMass) {
  // A at the low corner; B and C share the far upper octant (side 25), whose
  // centre of mass (40, 40, 37.5) is too far for the opening rule: it pulls A as
  // one mass of 2000. B is pulled by C directly and by A's leaf.
  std::vector<Body> bodies = {Body(5, 5, 5, 1000.0), Body(40, 40, 30, 1000.0),
                              Body(40, 40, 45, 1000.0)};
  auto sim = simulator_for(&bodies);
  sim->build_octree();
  sim->compute_forces();
  const double cluster[3] = {40, 40, 37.5};
  const std::vector<double> on_a = pull(bodies[0], cluster, 2000.0);
  for (int a = 0; a < 3; ++a) EXPECT_EQ(bodies[0].force[a], on_a[a]) << a;
  // The direct sum differs: the approximation really was taken.
  const std::vector<double> direct_b = pull(bodies[0], bodies[1].position, 1000.0);
  const std::vector<double> direct_c = pull(bodies[0], bodies[2].position, 1000.0);
  EXPECT_NE(bodies[0].force[2], direct_b[2] + direct_c[2]);
  // B: the leaf of C and the leaf of A (A's cell is a leaf of the root's child).
  const std::vector<double> from_c = pull(bodies[1], bodies[2].position, 1000.0);
  EXPECT_GT(bodies[1].force[2], 0.0);
  EXPECT_NEAR(bodies[1].force[2], from_c[2] + pull(bodies[1], bodies[0].position, 1000.0)[2],
              1e-20);
  sim->delete_octree();
  EXPECT_EQ(sim->root(), nullptr);
  EXPECT_EQ(sim->pool()->num_instances(), 0u);
}

TEST(NBodyTest, BodiesOutsideTheBoxStayOutOfTheTreeButMove) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<Body> bodies = {Body(10, 10, 10, 1000.0), Body(120, 10, 10, 1000.0),
                              Body(nan, 10, 10, 1000.0), Body(20, 10, 10, 1000.0)};
  auto sim = simulator_for(&bodies);
  sim->build_octree();
  EXPECT_EQ(sim->bodies_outside(), 2u);
  EXPECT_EQ(sim->root()->mass(), 2000.0);
  sim->compute_forces();
  sim->update_positions();
  sim->delete_octree();
  // The body at 120 was pulled (toward lower x) and wrapped once: 120 - 50 + 0.
  EXPECT_LT(bodies[1].force[0], 0.0);
  EXPECT_NEAR(bodies[1].position[0], 70.0, 1e-4);
  EXPECT_FALSE(bodies[1].merged);
  // One more step wraps it into the box (about 20) and the next tree holds it
  // again; the body that is not a number stays out.
  sim->run_simulation(2);
  EXPECT_EQ(sim->bodies_outside(), 1u);
  EXPECT_NEAR(bodies[1].position[0], 20.0, 1e-3);
  EXPECT_GT(bodies[0].velocity[0], 0.0);
}

TEST(NBodyWorkloadTest, FactoryWorkAndRuns) {
  WorkloadOptions options;
  options.iterations = 1;
  options.workers = 2;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    SCOPED_TRACE(section);
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadNBody));
    std::unique_ptr<Workload> workload(
        FactoryTable::instance().factory(section, kWorkloadNBody)(section, &options));
    const int workers = section == kSectionSingleCore ? 1 : 2;
    EXPECT_EQ(workload->workload_id(), 303);
    EXPECT_EQ(workload->units(), kUnitPairsSec);
    ASSERT_EQ(workload->workers(), workers);
    EXPECT_EQ(workload->compute_work(), 276280u * workers);
    workload->run();
    EXPECT_TRUE(workload->result().valid);
    EXPECT_GT(workload->result().rate, 0.0);
    // Every worker simulated the same start state: the same end state, nothing
    // left the tree, and the bodies moved.
    const auto& nbody = static_cast<const NBodyWorkload&>(*workload);
    for (int tid = 0; tid < workers; ++tid) {
      EXPECT_EQ(nbody.simulator(tid).bodies_outside(), 0u);
      for (int k = 0; k < NBodyWorkload::kBodies; ++k) {
        ASSERT_EQ(nbody.bodies(tid)[k].position[0], nbody.bodies(0)[k].position[0]) << k;
      }
    }
    EXPECT_NE(nbody.bodies(0)[0].position[0], 50.0 / 11);
  }
}

TEST(NBodyWorkloadTest, ResetReseedsEveryWorker) {
  WorkloadOptions options;
  options.workers = 3;
  NBodyWorkload workload(kSectionMultiCore, &options, 27, 5);
  for (int tid = 0; tid < 3; ++tid) workload.worker(tid);
  EXPECT_NE(workload.bodies(2)[0].position[0], 12.5);
  workload.reset(1);  // only worker 0 re-seeds
  EXPECT_NE(workload.bodies(2)[0].position[0], 12.5);
  workload.reset(0);
  for (int tid = 0; tid < 3; ++tid) EXPECT_EQ(workload.bodies(tid)[0].position[0], 12.5);
  EXPECT_EQ(workload.compute_work(), static_cast<uint64_t>(std::log(27.0) * 27) * 5 * 3);
}

}  // namespace
}  // namespace quillmark
