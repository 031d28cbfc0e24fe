// The Rigid Body Physics workload (305, frames per second): every worker steps
// its own two-dimensional Box2D world, built from a fixed recipe (a curved
// ground, a suspension bridge, ten spinning box pairs, five balls and a column
// of ten boxes), a fixed number of 1/60 s steps per call. Every iteration starts
// from a freshly built world, so each one simulates the same scene.
#ifndef QUILLMARK_WORKLOAD_SIMULATION_RIGID_BODY_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_SIMULATION_RIGID_BODY_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "quillmark/workload/cpu_workload.h"

class b2Body;
class b2World;

namespace quillmark {

class RigidBodyWorkload : public CPUWorkload {
 public:
  static constexpr int kSteps = 1500;
  // The step: 1/60 s in single precision, 8 velocity and 3 position iterations.
  static constexpr float kTimeStep = 1.0f / 60.0f;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  // The workload with kSteps steps per call.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);

  // steps must be at least 1 (a programming error otherwise).
  RigidBodyWorkload(SectionType section, const WorkloadOptions* options, int steps);
  ~RigidBodyWorkload() override;

  int workload_id() const override { return kWorkloadRigidBody; }
  // 0.1 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{1} << 20; }
  WorkloadUnit units() const override { return kUnitFramesSec; }
  // Builds worker tid's world.
  void initialize(int tid) override;
  // Replaces worker tid's world by a freshly built one.
  void reset(int tid) override;
  // Steps worker tid's world steps times.
  void worker(int tid) override;
  // workers x steps.
  uint64_t compute_work() const override;

  // Worker tid's world (null before its initialize).
  const b2World* world(int tid) const { return worlds_.at(tid).get(); }

  // The scene: 56 bodies and 31 joints, created in a fixed order.
  static std::unique_ptr<b2World> new_world();
  // A world with gravity (0, -10) and the solver settings of the scene, empty.
  static std::unique_ptr<b2World> new_empty_world();
  // The static ground: a chain along y = x * x / 40 from x = -40 to 40. Box2D
  // chains collide on one side only; the ground is solid from above.
  static b2Body* add_ground(b2World* world);
  // planks dynamic planks between x_left and x_right at height y, joined to
  // each other and at both ends to ground: planks + 1 revolute joints.
  static void add_bridge(b2World* world, float x_left, float x_right, float y, int planks,
                         b2Body* ground);
  // Two boxes joined by a bar, centred on (x, y).
  static void add_box_spinner(b2World* world, float x, float y);
  // One dynamic square of half-width half_size at (x, y).
  static void add_box(b2World* world, float x, float y, float half_size);
  // One dynamic ball at (x, y).
  static void add_ball(b2World* world, float x, float y, float radius);

 private:
  int steps_;
  std::vector<std::unique_ptr<b2World>> worlds_;  // slot tid: worker tid only
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_SIMULATION_RIGID_BODY_WORKLOAD_H_
