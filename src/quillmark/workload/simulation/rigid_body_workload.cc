// The Rigid Body Physics workload: the scene's recipe and the stepping.
#include "quillmark/workload/simulation/rigid_body_workload.h"

#include <box2d/box2d.h>

#include "base/logging.h"

namespace quillmark {
namespace {

constexpr int kGroundVertices = 20;

// Only the type and position are set; everything else keeps Box2D's defaults.
b2Body* add_dynamic_body(b2World* world, float x, float y) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(x, y);
  return world->CreateBody(&def);
}

// Box2D's CreateFixture copies the shape, so callers can pass shapes that live on their stack.
void add_fixture(b2Body* body, const b2Shape* shape, float friction, float restitution,
                 float density) {
  b2FixtureDef def;
  def.shape = shape;
  def.friction = friction;
  def.restitution = restitution;
  def.density = density;
  body->CreateFixture(&def);
}

}  // namespace

std::unique_ptr<Workload> RigidBodyWorkload::factory(SectionType section,
                                                     const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new RigidBodyWorkload(section, options, kSteps));
}

RigidBodyWorkload::RigidBodyWorkload(SectionType section, const WorkloadOptions* options, int steps)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor), steps_(steps) {
  QM_CHECK(steps >= 1);
  worlds_.resize(workers());
}

RigidBodyWorkload::~RigidBodyWorkload() = default;

void RigidBodyWorkload::initialize(int tid) { worlds_[tid] = new_world(); }

void RigidBodyWorkload::reset(int tid) {
  // The old world is destroyed before the new one is built, so a worker never holds two worlds at
  // once.
  worlds_[tid].reset();
  worlds_[tid] = new_world();
}

void RigidBodyWorkload::worker(int tid) {
  b2World* world = worlds_[tid].get();
  for (int i = 0; i < steps_; ++i) {
    world->Step(kTimeStep, kVelocityIterations, kPositionIterations);
  }
}

uint64_t RigidBodyWorkload::compute_work() const {
  // For 4 workers: 4 x 1500 = 6000 steps.
  return static_cast<uint64_t>(workers()) * static_cast<uint64_t>(steps_);
}

std::unique_ptr<b2World> RigidBodyWorkload::new_empty_world() {
  auto world = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
  world->SetAllowSleeping(true);
  world->SetWarmStarting(true);
  world->SetContinuousPhysics(true);
  world->SetSubStepping(false);
  return world;
}

std::unique_ptr<b2World> RigidBodyWorkload::new_world() {
  std::unique_ptr<b2World> world = new_empty_world();
  b2Body* ground = add_ground(world.get());
  // The span is 28.284272 at y = 5, in 10 planks each 2.8284272 wide; the first plank is centred
  // at -12.727922, with joints at every plank edge.
  add_bridge(world.get(), -14.142136f, 14.142136f, 5.0f, 10, ground);
  for (float y : {38.0f, 34.0f}) {
    // There are two rows of five spinners, each with three bodies and two joints: 30 bodies and 20
    // joints.
    for (float x : {-35.0f, -32.0f, -29.0f, -26.0f, -23.0f}) add_box_spinner(world.get(), x, y);
  }
  static const float xs[] = {-35.0f, -32.0f, -29.0f, -26.0f, -23.0f};
  static const float ys[] = {36.0f, 36.0f, 36.0f, 36.0f, 36.0f};
  for (int k = 0; k < 5; ++k) add_ball(world.get(), xs[k], ys[k], 0.5f);
  // Unit boxes sit above the bridge's middle at y = 5.5 to 14.5, one apart, so each touches the
  // next.
  for (int k = 0; k < 10; ++k) add_box(world.get(), 0.0f, 5.5f + static_cast<float>(k), 0.5f);
  return world;
}

b2Body* RigidBodyWorkload::add_ground(b2World* world) {
  b2BodyDef def;
  b2Body* ground = world->CreateBody(&def);
  // The vertices lie on y = x * x / 40, 80/19 apart in x. A chain collides on
  // the right of its direction of travel, so it runs from right to left to be
  // solid from above; the ghost vertices continue its two end edges.
  b2Vec2 vertices[kGroundVertices];
  for (int i = 0; i < kGroundVertices; ++i) {
    // Because i x 2/19 - 1 equals x / 40, y = x x x / 40; i = 0 gives (-40, 40), and i = 19 gives
    // about (40, 40).
    const float x = static_cast<float>(i) * 4.2105265f - 40.0f;
    const float y = (static_cast<float>(i) * 0.10526317f - 1.0f) * x;
    // The vertices are stored reversed, so vertices[0] is the right end at x = 40.
    vertices[kGroundVertices - 1 - i].Set(x, y);
  }
  // Each ghost vertex mirrors the second vertex through the end vertex, which extends the end edge
  // in a straight line.
  const b2Vec2 previous = vertices[0] + (vertices[0] - vertices[1]);
  const b2Vec2 next = vertices[kGroundVertices - 1] +
                      (vertices[kGroundVertices - 1] - vertices[kGroundVertices - 2]);
  b2ChainShape shape;
  shape.CreateChain(vertices, kGroundVertices, previous, next);
  // Density 0: the ground body is static and needs no mass.
  ground->CreateFixture(&shape, 0.0f);
  return ground;
}

void RigidBodyWorkload::add_bridge(b2World* world, float x_left, float x_right, float y, int planks,
                                   b2Body* ground) {
  const float w = (x_right - x_left) / static_cast<float>(planks);
  const float h = w * 0.5f;
  b2PolygonShape plank_shape;
  // Half-width h makes each plank exactly w long, so neighbouring planks meet at the joint points.
  plank_shape.SetAsBox(h, 0.125f);
  b2Body* previous = ground;
  for (int i = 0; i < planks; ++i) {
    b2Body* plank = add_dynamic_body(world, x_left + h + static_cast<float>(i) * w, y);
    add_fixture(plank, &plank_shape, 0.4f, 0.01f, 0.6f);
    b2RevoluteJointDef joint;
    joint.Initialize(previous, plank, b2Vec2(x_left + static_cast<float>(i) * w, y));
    world->CreateJoint(&joint);
    previous = plank;
  }
  b2RevoluteJointDef joint;
  // The last joint, at x_left + planks x w (that is, x_right), pins the far end to ground.
  joint.Initialize(previous, ground, b2Vec2(x_left + static_cast<float>(planks) * w, y));
  world->CreateJoint(&joint);
}

void RigidBodyWorkload::add_box_spinner(b2World* world, float x, float y) {
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  b2Body* a = add_dynamic_body(world, x - 0.75f, y);
  add_fixture(a, &box, 10.0f, 0.0f, 10.0f);
  b2Body* b = add_dynamic_body(world, x + 0.75f, y);
  add_fixture(b, &box, 10.0f, 0.0f, 10.0f);
  b2PolygonShape bar;
  // The bar reaches 0.85 to each side, past the box centres at 0.75 and into both boxes, which
  // span 0.25 to 1.25 from the centre.
  bar.SetAsBox(0.85f, 0.1f);
  b2Body* c = add_dynamic_body(world, x, y);
  add_fixture(c, &bar, 10.0f, 0.0f, 10.0f);
  b2RevoluteJointDef left;
  left.Initialize(a, c, b2Vec2(x - 0.75f, y));
  world->CreateJoint(&left);
  b2RevoluteJointDef right;
  right.Initialize(b, c, b2Vec2(x + 0.75f, y));
  world->CreateJoint(&right);
}

void RigidBodyWorkload::add_box(b2World* world, float x, float y, float half_size) {
  b2PolygonShape box;
  box.SetAsBox(half_size, half_size);
  add_fixture(add_dynamic_body(world, x, y), &box, 0.5f, 0.1f, 0.2f);
}

void RigidBodyWorkload::add_ball(b2World* world, float x, float y, float radius) {
  b2CircleShape circle;
  circle.m_radius = radius;
  add_fixture(add_dynamic_body(world, x, y), &circle, 1.0f, 0.6f, 1.0f);
}

}  // namespace quillmark
