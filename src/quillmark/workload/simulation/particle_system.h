// A two-dimensional system of equal circular particles in a box with two side
// walls and a floor (no ceiling), under gravity and quadratic air drag, with
// impulse-based collisions between particles and with the walls. ParticleData is
// the start state (1024 particles on a grid with a horizontal velocity spread);
// ParticleSystem advances it in fixed steps: collisions, forces, positions.
//
// This is the reference of the GPU particle workloads, so the step order and the
// float arithmetic are a contract: products and sums are evaluated in the order
// the code writes them, and every square root is a reciprocal-square-root
// estimate refined by one Newton-Raphson step (particle_sqrt). Particles collide
// when their squared distance is below 2 r^2, a wall's impulse replaces what the
// particle had gathered from earlier pairs, and a collided particle feels neither
// drag nor gravity in that step.
#ifndef QUILLMARK_WORKLOAD_SIMULATION_PARTICLE_SYSTEM_H_
#define QUILLMARK_WORKLOAD_SIMULATION_PARTICLE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillmark {

// Constants of the model (float).
constexpr float kParticleMass = 0.624f;
constexpr float kParticleInverseMass = 1.6025641f;
constexpr float kParticlePairMass = 0.312f;  // half the mass, for particle pairs
constexpr float kImpulseBase = 1.79125f;     // impulse factor base - slope x |normal speed|
constexpr float kImpulseSlope = -0.0061515747f;
constexpr float kDragCoefficient = 1.0053097f;  // times r^2
constexpr float kDragSoftening = 1e-4f;
constexpr float kGravityForce = -6.1152f;  // mass x 9.8, downwards

// sqrt(e) as the reference computes it: y = rsqrt estimate of e (the
// processor's single-precision approximation), y' = 0.5 y (3 - e y y), result
// e y'. 0 for e = 0. Within a few units in the last place of sqrtf.
float particle_sqrt(float e);

struct ParticleData {
  static constexpr size_t kPositionFloats = 2048;

  float width = 500.0f;
  float height = 500.0f;
  size_t count = 1024;
  float radius = 0.12065f;
  std::vector<float> positions;   // x, y of particle i at 2i, 2i + 1; at least 2048 floats
  std::vector<float> velocities;  // 2 x count, same layout
  size_t steps = 200;
  float dt = 0.01f;

  // The values above on the start grid.
  ParticleData();
  // Writes the start grid again: c = ceil(sqrt(count)) per row, particle i at
  // (width (i mod c + 1) / (c + 1), height (i div c + 1) / (c + 1)) with
  // velocity ((fx - 0.5) x 10, 0).
  void reset();
};

class ParticleSystem {
 public:
  // Borrows the interleaved position and velocity arrays of n particles (they
  // must outlive the system); forces and impulses start at zero.
  ParticleSystem(float* positions, float* velocities, size_t n, float radius, float width);

  // Clears the impulses and flags, then for each particle j in order: the left
  // wall, the right wall and the floor (each sets j's impulse), then the pair
  // test with every particle k > j.
  void check_for_collisions(float dt);
  // A collided particle's force is its impulse; any other feels drag and gravity.
  void compute_forces();
  // Velocity from force (times the inverse mass and dt), then position from the
  // new velocity.
  void update_positions(float dt);

  // The pair test of particles i and j: closer than sqrt(2) r and approaching.
  // Two particles at exactly the same place have no collision normal and are
  // left alone.
  void check_for_collision_with_object(size_t i, size_t j, float dt);
  // The general wall test: a plane with unit normal and offset (the walls of
  // check_for_collisions are normal (1, 0) offset 0, (-1, 0) offset width and
  // (0, 1) offset 0). Sets particle i's impulse.
  void check_for_collision_with_plane(size_t i, float offset, const float* normal, float dt);

  size_t count() const { return n_; }
  const float* force(size_t i) const { return &forces_[2 * i]; }
  const float* impulse(size_t i) const { return &impulses_[2 * i]; }
  bool collided(size_t i) const { return collided_[i]; }

 private:
  float* positions_;
  float* velocities_;
  size_t n_;
  float r_;
  float width_;
  std::vector<float> forces_;
  std::vector<float> impulses_;
  std::vector<bool> collided_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_SIMULATION_PARTICLE_SYSTEM_H_
