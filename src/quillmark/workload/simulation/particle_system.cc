// The particle model's start grid and its three step phases, in float
// arithmetic evaluated in the written order.
#include "quillmark/workload/simulation/particle_system.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace quillmark {

float particle_sqrt(float e) {
  // The estimate for 0 is infinity and 0 times infinity is NaN, so zero returns directly.
  if (e == 0.0f) return 0.0f;
#if defined(__SSE__) || defined(__x86_64__)
  const float y = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(e)));
#else
  const float y = 1.0f / std::sqrt(e);
#endif
  // One Newton-Raphson step; for e = 4 and y = 0.5 it gives 0.5 x 0.5 x (3 - 1) = 0.5, and the
  // result is 4 x 0.5 = 2.
  const float refined = 0.5f * y * (3.0f - e * y * y);
  return e * refined;
}

namespace {

// The impulse magnitude for a normal speed vn: vn x -mass x (|vn| slope + base) / dt.
inline float impulse_for(float vn, float mass, float dt) {
  // For vn = -2, mass 0.624 and dt 0.01: the factor is 1.79125 - 2 x 0.0061515747 = 1.7789468;
  // times 1.248 and divided by dt, that gives about 222.01, opposite to vn.
  return vn * -mass * (std::fabs(vn) * kImpulseSlope + kImpulseBase) / dt;
}

}  // namespace

// ParticleData

ParticleData::ParticleData() { reset(); }

void ParticleData::reset() {
  positions.resize(std::max(kPositionFloats, 2 * count));
  velocities.resize(2 * count);
  // With count 1024, c = 32 and inv = 1/33: particle 0 starts near (15.15, 15.15) moving at about
  // -4.70, and particle 32 begins row two. With count 0 the loop never runs.
  const size_t c = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(count))));
  const float inv = 1.0f / static_cast<float>(c + 1);
  for (size_t i = 0; i < count; ++i) {
    const float fx = static_cast<float>(i % c + 1) * inv;
    const float fy = static_cast<float>(i / c + 1) * inv;
    positions[2 * i] = width * fx;
    positions[2 * i + 1] = fy * height;
    velocities[2 * i] = (fx + -0.5f) * 10.0f;
    velocities[2 * i + 1] = 0.0f;
  }
}

// ParticleSystem

ParticleSystem::ParticleSystem(float* positions, float* velocities, size_t n, float radius,
                               float width)
    : positions_(positions),
      velocities_(velocities),
      n_(n),
      r_(radius),
      width_(width),
      forces_(2 * n, 0.0f),
      impulses_(2 * n, 0.0f),
      collided_(n, false) {}

void ParticleSystem::check_for_collisions(float dt) {
  // Pair impulses accumulate with +=, so values from the previous step must be cleared first.
  std::fill(impulses_.begin(), impulses_.end(), 0.0f);
  std::fill(collided_.begin(), collided_.end(), false);
  for (size_t j = 0; j < n_; ++j) {
    const float x = positions_[2 * j];
    const float y = positions_[2 * j + 1];
    const float vx = velocities_[2 * j];
    const float vy = velocities_[2 * j + 1];
    if (vx < 0.0f && x - r_ < 0.0f) {
      impulses_[2 * j] = impulse_for(vx, kParticleMass, dt);
      impulses_[2 * j + 1] = 0.0f;
      collided_[j] = true;
    }
    if (vx > 0.0f && (width_ - x) - r_ < 0.0f) {
      impulses_[2 * j] = impulse_for(vx, kParticleMass, dt);
      impulses_[2 * j + 1] = 0.0f;
      collided_[j] = true;
    }
    // The floor test runs last and zeroes the x impulse, so a particle at a side wall and the
    // floor keeps only the floor's impulse.
    if (vy < 0.0f && y - r_ < 0.0f) {
      impulses_[2 * j] = 0.0f;
      impulses_[2 * j + 1] = impulse_for(vy, kParticleMass, dt);
      collided_[j] = true;
    }
    for (size_t k = j + 1; k < n_; ++k) check_for_collision_with_object(j, k, dt);
  }
}

void ParticleSystem::check_for_collision_with_object(size_t i, size_t j, float dt) {
  const float dx = positions_[2 * i] - positions_[2 * j];
  const float dy = positions_[2 * i + 1] - positions_[2 * j + 1];
  const float e = dy * dy + dx * dx;
  // Squared distance is compared with 2 r^2: for r = 0.12065 that is about 0.02911, so centres
  // closer than about 0.1706 collide.
  if (r_ * r_ * -2.0f + e >= 0.0f) return;
  // Coincident particles (or a distance too small for the estimate) have no
  // normal to push along; they are left alone rather than divided by zero.
  const float len = particle_sqrt(e);
  if (!(len > 0.0f)) return;
  const float inverse = 1.0f / len;
  const float nx = dx * inverse;
  const float ny = dy * inverse;
  const float dvx = velocities_[2 * i] - velocities_[2 * j];
  const float dvy = velocities_[2 * i + 1] - velocities_[2 * j + 1];
  const float vn = dvy * ny + dvx * nx;
  if (vn >= 0.0f) return;
  // dx and dy point from j to i, so vn < 0 means closing; g is then positive and pushes the two
  // apart equally and oppositely.
  const float g = impulse_for(vn, kParticlePairMass, dt);
  impulses_[2 * i] += g * nx;
  impulses_[2 * i + 1] += g * ny;
  impulses_[2 * j] -= g * nx;
  impulses_[2 * j + 1] -= g * ny;
  collided_[i] = true;
  collided_[j] = true;
}

void ParticleSystem::check_for_collision_with_plane(size_t i, float offset, const float* normal,
                                                    float dt) {
  const float x = positions_[2 * i];
  const float y = positions_[2 * i + 1];
  const float vn = velocities_[2 * i + 1] * normal[1] + velocities_[2 * i] * normal[0];
  // For normal (-1, 0) and offset width this is width - x - r; the impulse is assigned, not added.
  if (vn < 0.0f && (x * normal[0] + offset) + y * normal[1] - r_ < 0.0f) {
    const float g = impulse_for(vn, kParticleMass, dt);
    impulses_[2 * i] = g * normal[0];
    impulses_[2 * i + 1] = g * normal[1];
    collided_[i] = true;
  }
}

void ParticleSystem::compute_forces() {
  for (size_t i = 0; i < n_; ++i) {
    if (collided_[i]) {
      forces_[2 * i] = impulses_[2 * i];
      forces_[2 * i + 1] = impulses_[2 * i + 1];
      continue;
    }
    const float vx = velocities_[2 * i];
    const float vy = velocities_[2 * i + 1];
    const float s2 = vy * vy + vx * vx;
    const float len = particle_sqrt(s2);
    // Drag is about r^2 x kDragCoefficient x speed^2 against the velocity; at rest k is 0, and the
    // softening keeps q finite.
    const float k = r_ * r_ * kDragCoefficient * s2;
    const float q = 1.0f / (len + kDragSoftening);
    forces_[2 * i] = (-vx) * k * q;
    forces_[2 * i + 1] = kGravityForce - k * vy * q;
  }
}

void ParticleSystem::update_positions(float dt) {
  // For dt 0.01, c = 0.016025641: gravity adds -0.098 to vy per step, and the 222.01 force of a vn
  // = -2 wall hit lifts vx to about 1.558.
  const float c = kParticleInverseMass * dt;
  for (size_t i = 0; i < n_; ++i) {
    float& vx = velocities_[2 * i];
    float& vy = velocities_[2 * i + 1];
    vx = forces_[2 * i] * c + vx;
    vy = forces_[2 * i + 1] * c + vy;
    positions_[2 * i] = vx * dt + positions_[2 * i];
    positions_[2 * i + 1] = vy * dt + positions_[2 * i + 1];
  }
}

}  // namespace quillmark
