// Lights of the ray tracer: the scene's one ambient light, point lights and area
// lights. A light tells a shaded hit where it is, how bright it is and how much
// of it reaches the hit (its shadow test against the scene's nodes). The area
// light samples its extent with a small generator whose state belongs to the
// render call (RenderContext), never to the shared scene.
#ifndef QUILLMARK_RAYTRACE_LIGHT_H_
#define QUILLMARK_RAYTRACE_LIGHT_H_

#include <cstdint>

#include "quillmark/raytrace/math.h"

namespace quillmark {
namespace raytrace {

struct Intersection;

class Light {
 public:
  virtual ~Light();
  // Unit direction from the hit towards the light (zero for the ambient light).
  virtual Vector direction(const Intersection& hit) const = 0;
  // Incident radiance.
  virtual Color L(const Intersection& hit) const = 0;
  // The lit fraction: 1 fully lit, 0 fully shadowed (an area light may go
  // below 0 when several shapes block its samples). The ray is not used; each
  // light builds its own shadow rays from the hit.
  virtual double in_shadow(const Ray& ray, const Intersection& hit) const = 0;
};

class AmbientLight : public Light {
 public:
  Vector direction(const Intersection& hit) const override;
  Color L(const Intersection& hit) const override;                           // ls x color
  double in_shadow(const Ray& ray, const Intersection& hit) const override;  // 1

  double ls = 0;
  Color color;
};

class PointLight : public Light {
 public:
  Vector direction(const Intersection& hit) const override;
  Color L(const Intersection& hit) const override;
  // 0 when a shape lies between the hit and the light, else 1.
  double in_shadow(const Ray& ray, const Intersection& hit) const override;

  Point position;
  double ls = 0;
  Color color;
};

// A light sampled along the diagonal position + (o, o, o), o drawn from
// [2 min, 2 min + (max - min)).
class AreaLight : public Light {
 public:
  Vector direction(const Intersection& hit) const override;  // towards position
  Color L(const Intersection& hit) const override;
  // Takes ceil(samples) samples, subtracts one per occluder of each and
  // returns what is left divided by samples. With samples 0 or less (or not a
  // number) no sample can be taken and the hit counts as lit (1).
  double in_shadow(const Ray& ray, const Intersection& hit) const override;

  Point position;
  double min = 0;
  double max = 0;
  double samples = 0;
  double ls = 0;
  Color color;
};

// One draw in [0, 1) from a sampling state: two steps of x' = 48271 x mod
// (2^31 - 1), combined as ((x1 - 1) + (x2 - 1) (2^31 - 2)) / (2^31 - 2)^2; the
// state keeps the second.
double sample_uniform(uint32_t* state);

}  // namespace raytrace
}  // namespace quillmark

#endif  // QUILLMARK_RAYTRACE_LIGHT_H_
