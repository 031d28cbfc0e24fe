// One time step of the particle system for every particle: collisions with the
// other particles and the walls, then drag and gravity (or the collision
// impulse), then velocity and position. It reads the input pair of buffers
// (2 and 4) and writes the output pair (3 and 5). The arithmetic follows the
// CPU model step by step and in the same order, so the results stay within a
// few units in the last place of it: a particle gathers the pair impulses of
// the particles before it in index order, a wall impulse replaces what it has
// gathered so far, then the pairs after it are added. RADIUS is given when the
// library is built. Positions and velocities of the other particles pass
// through two threadgroup tiles, one x/y pair per thread; threads past the
// last particle only help fill the tiles.
{{>workload/metal/prelude.metal}}
{{>workload/metal/upload.metal}}
{{#opencl}}
#pragma OPENCL FP_CONTRACT OFF
{{/}}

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
// normal in x and y, and 1 in z when they collide (0 and no impulse when not).
float3 pair_impulse(float2 p1, float2 v1, float2 p2, float2 v2, float dt) {
  const float3 none = MAKE(float3, 0.0f, 0.0f, 0.0f);
  const float dx = p1.x - p2.x;
  const float dy = p1.y - p2.y;
  const float e = dy * dy + dx * dx;
  if (RADIUS * RADIUS * -2.0f + e >= 0.0f) return none;
  const float len = particle_sqrt(e);
  if (!(len > 0.0f)) return none;
  const float inverse = 1.0f / len;
  const float nx = dx * inverse;
  const float ny = dy * inverse;
  const float dvx = v1.x - v2.x;
  const float dvy = v1.y - v2.y;
  const float vn = dvy * ny + dvx * nx;
  if (vn >= 0.0f) return none;
  const float g = impulse_for(vn, PAIR_MASS, dt);
  return MAKE(float3, g * nx, g * ny, 1.0f);
}

kernel void particle(BYTES(float) width {{buffer(0)}}, BYTES(float) height {{buffer(1)}},
                     device const float2* positions_in {{buffer(2)}},
                     device float2* positions_out {{buffer(3)}},
                     device const float2* velocities_in {{buffer(4)}},
                     device float2* velocities_out {{buffer(5)}}, BYTES(float) dt {{buffer(6)}},
                     BYTES(int) count {{buffer(7)}},
                     threadgroup float2* tile_positions {{threadgroup(0)}},
                     threadgroup float2* tile_velocities {{threadgroup(1)}}{{gid1}}{{lid1}}{{tsize1}}) {
  {{gid1_init}}
  {{lid1_init}}
  {{tsize1_init}}
  const int j = (int)gid;
  const int l = (int)lid;
  const int tile = (int)tsize;
  const bool active = j < count;
  const float2 p = active ? positions_in[j] : MAKE(float2, 0.0f, 0.0f);
  const float2 v = active ? velocities_in[j] : MAKE(float2, 0.0f, 0.0f);

  float2 impulse = MAKE(float2, 0.0f, 0.0f);
  bool collided = false;
  for (int first = 0; first < count; first += tile) {
    if (first + l < count) {
      tile_positions[l] = positions_in[first + l];
      tile_velocities[l] = velocities_in[first + l];
    }
    BARRIER();
    const int in_tile = min(tile, count - first);
    for (int t = 0; active && t < in_tile; ++t) {
      const int k = first + t;
      if (k < j) {
        // The pair as the earlier particle sees it; this one takes the opposite.
        const float3 g = pair_impulse(tile_positions[t], tile_velocities[t], p, v, dt);
        if (g.z != 0.0f) {
          impulse.x -= g.x;
          impulse.y -= g.y;
          collided = true;
        }
      } else if (k == j) {
        if (v.x < 0.0f && p.x - RADIUS < 0.0f) {
          impulse = MAKE(float2, impulse_for(v.x, MASS, dt), 0.0f);
          collided = true;
        }
        if (v.x > 0.0f && (width - p.x) - RADIUS < 0.0f) {
          impulse = MAKE(float2, impulse_for(v.x, MASS, dt), 0.0f);
          collided = true;
        }
        if (v.y < 0.0f && p.y - RADIUS < 0.0f) {
          impulse = MAKE(float2, 0.0f, impulse_for(v.y, MASS, dt));
          collided = true;
        }
      } else {
        const float3 g = pair_impulse(p, v, tile_positions[t], tile_velocities[t], dt);
        if (g.z != 0.0f) {
          impulse.x += g.x;
          impulse.y += g.y;
          collided = true;
        }
      }
    }
    BARRIER();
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
    force = MAKE(float2, (-v.x) * k * q, GRAVITY_FORCE - k * v.y * q);
  }
  const float c = INVERSE_MASS * dt;
  const float2 nv = MAKE(float2, force.x * c + v.x, force.y * c + v.y);
  velocities_out[j] = nv;
  positions_out[j] = MAKE(float2, nv.x * dt + p.x, nv.y * dt + p.y);
}
