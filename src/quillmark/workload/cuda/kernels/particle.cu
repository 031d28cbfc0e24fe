// Particle Physics: one step of the particle model for every particle, one
// block per particle. Reads the "src" positions and velocities of all particles
// and writes the particle's own "dst" pair. The step follows the CPU model in
// its order of operations: impulses from the pairs with lower-numbered
// particles, the walls and the floor (each replacing the impulse gathered so
// far), the pairs with higher-numbered particles; then the force (the impulse
// of a collided particle, drag and gravity otherwise), the velocity and the
// position. The sums run in particle order on the block's first thread, so the
// result does not depend on the block width.
#ifndef QM_KERNEL
#define QM_KERNEL extern "C" __global__
#endif

#define QM_PARTICLE_MASS 0.624f
#define QM_PARTICLE_INVERSE_MASS 1.6025641f
#define QM_PARTICLE_PAIR_MASS 0.312f
#define QM_IMPULSE_BASE 1.79125f
#define QM_IMPULSE_SLOPE -0.0061515747f
#define QM_DRAG_COEFFICIENT 1.0053097f
#define QM_DRAG_SOFTENING 1e-4f
#define QM_GRAVITY_FORCE -6.1152f

// A reciprocal-square-root estimate refined by one Newton-Raphson step.
__device__ __forceinline__ float particle_sqrt(float e) {
  if (e == 0.0f) return 0.0f;
  const float y = rsqrtf(e);
  const float refined =
      __fmul_rn(__fmul_rn(0.5f, y), __fsub_rn(3.0f, __fmul_rn(__fmul_rn(e, y), y)));
  return __fmul_rn(e, refined);
}

__device__ __forceinline__ float impulse_for(float vn, float mass, float dt) {
  return __fdiv_rn(__fmul_rn(__fmul_rn(vn, -mass),
                             __fadd_rn(__fmul_rn(fabsf(vn), QM_IMPULSE_SLOPE), QM_IMPULSE_BASE)),
                   dt);
}

// The impulse pair (lo, hi) gives, as the CPU computes it for lo < hi; `sign`
// +1 for the lower particle, -1 for the higher. False when they do not collide.
__device__ __forceinline__ bool pair_impulse(const float* p, const float* v, unsigned long long lo,
                                             unsigned long long hi, float radius, float dt,
                                             float* gx, float* gy) {
  const float dx = __fsub_rn(p[2 * lo], p[2 * hi]);
  const float dy = __fsub_rn(p[2 * lo + 1], p[2 * hi + 1]);
  const float e = __fadd_rn(__fmul_rn(dy, dy), __fmul_rn(dx, dx));
  if (__fadd_rn(__fmul_rn(__fmul_rn(radius, radius), -2.0f), e) >= 0.0f) return false;
  const float len = particle_sqrt(e);
  if (!(len > 0.0f)) return false;
  const float inverse = __fdiv_rn(1.0f, len);
  const float nx = __fmul_rn(dx, inverse);
  const float ny = __fmul_rn(dy, inverse);
  const float dvx = __fsub_rn(v[2 * lo], v[2 * hi]);
  const float dvy = __fsub_rn(v[2 * lo + 1], v[2 * hi + 1]);
  const float vn = __fadd_rn(__fmul_rn(dvy, ny), __fmul_rn(dvx, nx));
  if (vn >= 0.0f) return false;
  const float g = impulse_for(vn, QM_PARTICLE_PAIR_MASS, dt);
  *gx = __fmul_rn(g, nx);
  *gy = __fmul_rn(g, ny);
  return true;
}

QM_KERNEL void particle(float width, float height, const float* positions_src, float* positions_dst,
                        const float* velocities_src, float* velocities_dst, float dt, float radius,
                        unsigned long long count) {
  (void)height;  // the box has no ceiling
  const unsigned long long i = blockIdx.x;
  if (threadIdx.x != 0 || i >= count) return;
  const float* p = positions_src;
  const float* v = velocities_src;
  float ix = 0.0f;
  float iy = 0.0f;
  bool collided = false;
  float gx = 0.0f;
  float gy = 0.0f;
  for (unsigned long long j = 0; j < i; ++j) {
    if (pair_impulse(p, v, j, i, radius, dt, &gx, &gy)) {
      ix = __fsub_rn(ix, gx);
      iy = __fsub_rn(iy, gy);
      collided = true;
    }
  }
  const float x = p[2 * i];
  const float y = p[2 * i + 1];
  float vx = v[2 * i];
  float vy = v[2 * i + 1];
  if (vx < 0.0f && __fsub_rn(x, radius) < 0.0f) {
    ix = impulse_for(vx, QM_PARTICLE_MASS, dt);
    iy = 0.0f;
    collided = true;
  }
  if (vx > 0.0f && __fsub_rn(__fsub_rn(width, x), radius) < 0.0f) {
    ix = impulse_for(vx, QM_PARTICLE_MASS, dt);
    iy = 0.0f;
    collided = true;
  }
  if (vy < 0.0f && __fsub_rn(y, radius) < 0.0f) {
    ix = 0.0f;
    iy = impulse_for(vy, QM_PARTICLE_MASS, dt);
    collided = true;
  }
  for (unsigned long long k = i + 1; k < count; ++k) {
    if (pair_impulse(p, v, i, k, radius, dt, &gx, &gy)) {
      ix = __fadd_rn(ix, gx);
      iy = __fadd_rn(iy, gy);
      collided = true;
    }
  }
  float fx = ix;
  float fy = iy;
  if (!collided) {
    const float s2 = __fadd_rn(__fmul_rn(vy, vy), __fmul_rn(vx, vx));
    const float len = particle_sqrt(s2);
    const float k = __fmul_rn(__fmul_rn(__fmul_rn(radius, radius), QM_DRAG_COEFFICIENT), s2);
    const float q = __fdiv_rn(1.0f, __fadd_rn(len, QM_DRAG_SOFTENING));
    fx = __fmul_rn(__fmul_rn(-vx, k), q);
    fy = __fsub_rn(QM_GRAVITY_FORCE, __fmul_rn(__fmul_rn(k, vy), q));
  }
  const float c = __fmul_rn(QM_PARTICLE_INVERSE_MASS, dt);
  vx = __fadd_rn(__fmul_rn(fx, c), vx);
  vy = __fadd_rn(__fmul_rn(fy, c), vy);
  velocities_dst[2 * i] = vx;
  velocities_dst[2 * i + 1] = vy;
  positions_dst[2 * i] = __fadd_rn(__fmul_rn(vx, dt), x);
  positions_dst[2 * i + 1] = __fadd_rn(__fmul_rn(vy, dt), y);
}
