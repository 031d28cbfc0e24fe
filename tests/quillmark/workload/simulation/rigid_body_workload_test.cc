// Tests of the Rigid Body Physics workload: the factory's work count, the
// scene's recipe (bodies, joints, a bridge's joints), that a simulation repeats
// exactly, that the one-sided ground chain holds what falls on it, and that
// every iteration starts from a freshly built world.
#include "quillmark/workload/simulation/rigid_body_workload.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "quillmark/factory_table.h"

namespace quillmark {
namespace {

struct BodyState {
  float x, y, angle, vx, vy;
  bool operator==(const BodyState& o) const {
    return x == o.x && y == o.y && angle == o.angle && vx == o.vx && vy == o.vy;
  }
};

// Every body's position, angle and velocity, in creation order.
std::vector<BodyState> states(const b2World& world) {
  std::vector<BodyState> out;
  for (const b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
    out.push_back({body->GetPosition().x, body->GetPosition().y, body->GetAngle(),
                   body->GetLinearVelocity().x, body->GetLinearVelocity().y});
  }
  return out;
}

void step(b2World* world, int steps) {
  for (int i = 0; i < steps; ++i) {
    world->Step(RigidBodyWorkload::kTimeStep, RigidBodyWorkload::kVelocityIterations,
                RigidBodyWorkload::kPositionIterations);
  }
}

TEST(RigidBodyWorkloadTest, FactoryRowsCountStepsTimesWorkers) {
  WorkloadOptions options;
  options.workers = 3;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadRigidBody));
    std::unique_ptr<Workload> workload(
        FactoryTable::instance().factory(section, kWorkloadRigidBody)(section, &options));
    EXPECT_EQ(workload->workload_id(), 305);
    EXPECT_EQ(workload->units(), kUnitFramesSec);
    const int workers = section == kSectionSingleCore ? 1 : 3;
    EXPECT_EQ(workload->workers(), workers);
    EXPECT_EQ(workload->compute_work(), 1500u * workers);
  }
}

TEST(RigidBodyWorkloadTest, SceneHasItsBodiesAndJoints) {
  const std::unique_ptr<b2World> world = RigidBodyWorkload::new_world();
  EXPECT_EQ(world->GetBodyCount(), 56);
  EXPECT_EQ(world->GetJointCount(), 31);
  EXPECT_FLOAT_EQ(world->GetGravity().y, -10.0f);
  EXPECT_TRUE(world->GetAllowSleeping());
  EXPECT_FALSE(world->GetSubStepping());
  for (int planks : {1, 3, 10}) {
    const std::unique_ptr<b2World> bridge = RigidBodyWorkload::new_empty_world();
    b2Body* ground = RigidBodyWorkload::add_ground(bridge.get());
    RigidBodyWorkload::add_bridge(bridge.get(), -14.142136f, 14.142136f, 5.0f, planks, ground);
    EXPECT_EQ(bridge->GetBodyCount(), planks + 1) << planks;
    EXPECT_EQ(bridge->GetJointCount(), planks + 1) << planks;
  }
}

TEST(RigidBodyWorkloadTest, TwoWorldsSteppedAlikeEndAlike) {
  const std::unique_ptr<b2World> a = RigidBodyWorkload::new_world();
  const std::unique_ptr<b2World> b = RigidBodyWorkload::new_world();
  step(a.get(), 240);
  step(b.get(), 240);
  const std::vector<BodyState> sa = states(*a);
  EXPECT_TRUE(sa == states(*b));
  // Something moved: the scene is not at rest from the start.
  const std::unique_ptr<b2World> fresh = RigidBodyWorkload::new_world();
  EXPECT_FALSE(sa == states(*fresh));
}

TEST(RigidBodyWorkloadTest, GroundHoldsWhatFallsOnIt) {
  // A probe ball dropped over the curve rolls on it (the chain is solid from
  // above; built the other way round it would let the ball fall through).
  const std::unique_ptr<b2World> world = RigidBodyWorkload::new_empty_world();
  RigidBodyWorkload::add_ground(world.get());
  RigidBodyWorkload::add_ball(world.get(), 12.0f, 20.0f, 0.5f);
  const b2Body* ball = world->GetBodyList();  // the newest body comes first
  ASSERT_EQ(ball->GetType(), b2_dynamicBody);
  for (int second = 1; second <= 15; ++second) {
    step(world.get(), 60);
    const b2Vec2 p = ball->GetPosition();
    if (second >= 10) {  // done bouncing
      EXPECT_GT(p.y - p.x * p.x / 40.0f, 0.2f) << second << ": " << p.x << ", " << p.y;
      EXPECT_LT(p.y - p.x * p.x / 40.0f, 1.0f) << second << ": " << p.x << ", " << p.y;
    }
  }

  // In the whole scene no body ends below the ground.
  const std::unique_ptr<b2World> scene = RigidBodyWorkload::new_world();
  step(scene.get(), 600);
  for (const b2Body* body = scene->GetBodyList(); body != nullptr; body = body->GetNext()) {
    const b2Vec2 p = body->GetPosition();
    EXPECT_GT(p.y, p.x * p.x / 40.0f - 1.0f) << p.x << ", " << p.y;
  }
}

TEST(RigidBodyWorkloadTest, EveryIterationStartsFromANewWorld) {
  WorkloadOptions options;
  options.iterations = 3;
  options.workers = 2;
  RigidBodyWorkload workload(kSectionMultiCore, &options, 20);
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  EXPECT_EQ(workload.result().work, 40u);
  // Each world was stepped 20 times since its last rebuild, not 60.
  const std::unique_ptr<b2World> expected = RigidBodyWorkload::new_world();
  step(expected.get(), 20);
  for (int tid = 0; tid < 2; ++tid) {
    ASSERT_NE(workload.world(tid), nullptr);
    EXPECT_TRUE(states(*workload.world(tid)) == states(*expected)) << tid;
  }
}

}  // namespace
}  // namespace quillmark
