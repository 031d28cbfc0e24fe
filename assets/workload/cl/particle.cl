// One time step of the particle system for every particle: collisions with the
// other particles and the walls, then drag and gravity (or the collision
// impulse), then velocity and position. It reads the input pair of buffers and
// writes the output pair. The arithmetic follows the CPU model step by step and
// in the same order, so the results stay within a few units in the last place
// of it: a particle gathers the pair impulses of the particles before it in
// index order, a wall impulse replaces what it has gathered so far, then the
// pairs after it are added. RADIUS is given when the program is built.
// Positions and velocities of the other particles pass through local tiles, one
// x/y pair per work-item; the work-group width must be a power of two.
#pragma OPENCL FP_CONTRACT OFF

#define MASS 0.624f
#define INVERSE_MASS 1.6025641f
#define PAIR_MASS 0.312f
#define IMPULSE_BASE 1.79125f
#define IMPULSE_SLOPE -0.0061515747f
#define DRAG_COEFFICIENT 1.0053097f
#define DRAG_SOFTENING 1e-4f
#define GRAVITY_FORCE -6.1152f

// A reciprocal square root refined by one Newton-Raphson step, times e.
float particle_sqrt(float e) {
  if (e == 0.0f) return 0.0f;
  const float y = rsqrt(e);
  const float refined = 0.5f * y * (3.0f - e * y * y);
  return e * refined;
}

float impulse_for(float vn, float mass, float dt) {
  return vn * -mass * (fabs(vn) * IMPULSE_SLOPE + IMPULSE_BASE) / dt;
}

// The impulse the pair (first, second) gives the first particle along the
// normal, or false when they do not collide.
bool pair_impulse(float2 p1, float2 v1, float2 p2, float2 v2, float dt, float2* out) {
  const float dx = p1.x - p2.x;
  const float dy = p1.y - p2.y;
  const float e = dy * dy + dx * dx;
  if (RADIUS * RADIUS * -2.0f + e >= 0.0f) return false;
  const float len = particle_sqrt(e);
  if (!(len > 0.0f)) return false;
  const float inverse = 1.0f / len;
  const float nx = dx * inverse;
  const float ny = dy * inverse;
  const float dvx = v1.x - v2.x;
  const float dvy = v1.y - v2.y;
  const float vn = dvy * ny + dvx * nx;
  if (vn >= 0.0f) return false;
  const float g = impulse_for(vn, PAIR_MASS, dt);
  *out = (float2)(g * nx, g * ny);
  return true;
}

__kernel void particle(float width, float height, __global const float2* positions_in,
                       __global float2* positions_out, __global const float2* velocities_in,
                       __global float2* velocities_out, __local float2* tile_positions,
                       __local float2* tile_velocities, float dt, int count) {
  const int j = get_global_id(0);
  const int l = get_local_id(0);
  const int tile = get_local_size(0);
  const bool active = j < count;
  const float2 p = active ? positions_in[j] : (float2)(0.0f, 0.0f);
  const float2 v = active ? velocities_in[j] : (float2)(0.0f, 0.0f);

  float2 impulse = (float2)(0.0f, 0.0f);
  bool collided = false;
  for (int first = 0; first < count; first += tile) {
    if (first + l < count) {
      tile_positions[l] = positions_in[first + l];
      tile_velocities[l] = velocities_in[first + l];
    }
    barrier(CLK_LOCAL_MEM_FENCE);
    const int in_tile = min(tile, count - first);
    for (int t = 0; active && t < in_tile; ++t) {
      const int k = first + t;
      float2 g;
      if (k < j) {
        // The pair as the earlier particle sees it; this one takes the opposite.
        if (pair_impulse(tile_positions[t], tile_velocities[t], p, v, dt, &g)) {
          impulse.x -= g.x;
          impulse.y -= g.y;
          collided = true;
        }
      } else if (k == j) {
        if (v.x < 0.0f && p.x - RADIUS < 0.0f) {
          impulse = (float2)(impulse_for(v.x, MASS, dt), 0.0f);
          collided = true;
        }
        if (v.x > 0.0f && (width - p.x) - RADIUS < 0.0f) {
          impulse = (float2)(impulse_for(v.x, MASS, dt), 0.0f);
          collided = true;
        }
        if (v.y < 0.0f && p.y - RADIUS < 0.0f) {
          impulse = (float2)(0.0f, impulse_for(v.y, MASS, dt));
          collided = true;
        }
      } else if (pair_impulse(p, v, tile_positions[t], tile_velocities[t], dt, &g)) {
        impulse.x += g.x;
        impulse.y += g.y;
        collided = true;
      }
    }
    barrier(CLK_LOCAL_MEM_FENCE);
  }
  if (!active) return;

  float2 force;
  if (collided) {
    force = impulse;
  } else {
    const float s2 = v.y * v.y + v.x * v.x;
    const float len = particle_sqrt(s2);
    const float k = RADIUS * RADIUS * DRAG_COEFFICIENT * s2;
    const float q = 1.0f / (len + DRAG_SOFTENING);
    force = (float2)((-v.x) * k * q, GRAVITY_FORCE - k * v.y * q);
  }
  const float c = INVERSE_MASS * dt;
  const float2 nv = (float2)(force.x * c + v.x, force.y * c + v.y);
  velocities_out[j] = nv;
  positions_out[j] = (float2)(nv.x * dt + p.x, nv.y * dt + p.y);
}
