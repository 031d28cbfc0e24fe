// Lights of the ray tracer and their shadow tests. A shadow test walks the
// nodes of the hit's scene node: plain nodes by their shape's shadow-ray test,
// bounding groups by the same light's test on the group (whose sampling state
// an area light then draws from).
#include "quillmark/raytrace/light.h"

#include "base/logging.h"
#include "quillmark/raytrace/geometry.h"
#include "quillmark/raytrace/scene.h"

namespace quillmark {
namespace raytrace {

double sample_uniform(uint32_t* state) {
  constexpr uint64_t kModulus = 2147483647;
  // The products are formed in 64 bits, because 48271 times a 32-bit state does not fit in 32
  // bits. From state 1 this gives x1 = 48271 and x2 = 182605794, a draw of about 0.085.
  const uint32_t x1 = static_cast<uint32_t>(uint64_t{*state} * 48271 % kModulus);
  const uint32_t x2 = static_cast<uint32_t>(uint64_t{x1} * 48271 % kModulus);
  *state = x2;
  return ((static_cast<double>(x1) - 1) + (static_cast<double>(x2) - 1) * 2147483646.0) *
         2.1684043490099767e-19;
}

Light::~Light() = default;

Vector AmbientLight::direction(const Intersection&) const { return Vector(); }

Color AmbientLight::L(const Intersection&) const { return color * ls; }

double AmbientLight::in_shadow(const Ray&, const Intersection&) const { return 1; }

Vector PointLight::direction(const Intersection& hit) const {
  return (position - hit.point).normalized();
}

Color PointLight::L(const Intersection&) const { return color * ls; }

double PointLight::in_shadow(const Ray& ray, const Intersection& hit) const {
  const double d = hit.point.distance(position);
  const Ray shadow(hit.point, (position - hit.point).normalized(), 0);
  for (const auto& node : hit.scene->nodes) {
    // Skipping the hit's own shape keeps a surface from shadowing itself at its own hit point.
    if (node->geometry == hit.object) continue;
    if (node->nodes.empty()) {
      double t = 0;
      // Only a blocker nearer than the light counts, and leaf nodes without a shape are passed
      // over.
      if (node->geometry != nullptr && node->geometry->intersect_p(shadow, &t) && t < d) return 0;
    } else {
      Intersection inside = hit;
      // The recursion tests the group's own nodes and still skips the hit's shape.
      inside.scene = node.get();
      if (in_shadow(ray, inside) == 0) return 0;
    }
  }
  return 1;
}

Vector AreaLight::direction(const Intersection& hit) const {
  return (position - hit.point).normalized();
}

Color AreaLight::L(const Intersection&) const { return color * ls; }

double AreaLight::in_shadow(const Ray& ray, const Intersection& hit) const {
  if (!(samples > 0)) return 1;
  QM_CHECK(hit.context != nullptr);
  // The state is looked up per scene node in the render context, so the draws belong to this
  // render call and node, not to the shared scene.
  uint32_t* state = hit.context->state(hit.scene);
  double count = samples;
  for (double i = 0; i < samples; i += 1) {
    // With min 1, max 3 and a draw of 0.5, the offset is 2 + 1 = 3, so the sample sits at position
    // + (3, 3, 3).
    const double offset = 2 * min + sample_uniform(state) * (max - min);
    const Point sample = position + Vector(offset, offset, offset);
    const Ray shadow(hit.point, (sample - hit.point).normalized(), 0);
    const double d = hit.point.distance(sample);
    for (const auto& node : hit.scene->nodes) {
      if (node->geometry == hit.object) continue;
      if (!node->nodes.empty()) {
        Intersection inside = hit;
        inside.scene = node.get();
        // A group lowers the count only when the nested test leaves it fully shadowed.
        if (in_shadow(ray, inside) != 0) continue;
        count -= 1;
      }
      double t = 0;
      if (node->geometry != nullptr && node->geometry->intersect_p(shadow, &t) && t < d) count -= 1;
    }
  }
  // With samples 4 and one blocked sample, count is 3 and the result is 0.75.
  return count / samples;
}

}  // namespace raytrace
}  // namespace quillmark
