// Shading of the ray tracer's materials. Direct lighting is shared by the five
// materials that shade themselves: the ambient term, then each light of the
// scene that reaches the hit from in front. The mirror, refracting and
// translucent materials trace their secondary ray before the direct lighting,
// so their secondary shading draws from the sampling state first.
#include "quillmark/raytrace/material.h"

#include <cmath>

#include "quillmark/raytrace/geometry.h"
#include "quillmark/raytrace/light.h"
#include "quillmark/raytrace/scene.h"

namespace quillmark {
namespace raytrace {

const Color kNoDepthColor(0.2, 0.2, 0.2);
const Color kMissColor(0.8, 0.8, 0.8);

namespace {

// Whether a traced colour is the one a ray without depth returns; any one
// component equal to 0.2 counts (exact comparison).
bool ran_out_of_depth(const Color& c) { return c.r == 0.2 || c.g == 0.2 || c.b == 0.2; }

// The ambient term plus every light's contribution. `diffuse` is the per-light
// reflectance: kd x cd for the matte material, cd (or its substitute) plus
// the specular lobe for the others (specular non-null).
Color direct_lighting(const Intersection& hit, const Lambertian& ambient, const Color& diffuse,
                      const Specular* specular) {
  const Scene& scene = *hit.scene;
  const Vector& n = hit.normal;
  const Vector wo = -hit.ray.direction;
  Color result = ambient.rho(hit, wo) * scene.ambient.L(hit);
  for (const Light* light : scene.lights) {
    const Vector wi = light->direction(hit);
    const double lit = light->in_shadow(Ray(hit.point, -wi, 0), hit);
    const double facing = n.dot(wi);
    if (!(lit > 0) || !(facing > 0)) continue;
    Color reflectance = diffuse;
    if (specular != nullptr) reflectance += specular->f(hit, wi, wo);
    result += reflectance * light->L(hit) * (facing * lit);
  }
  return result;
}

}  // namespace

BRDF::~BRDF() = default;

Color Lambertian::f(const Intersection&, const Vector&, const Vector&) const { return cd * kd; }

Color Lambertian::rho(const Intersection&, const Vector&) const { return cd * kd; }

Color Specular::f(const Intersection& hit, const Vector& wi, const Vector& wo) const {
  const Vector& n = hit.normal;
  const Vector r = n * (2 * n.dot(wi)) - wi;
  const double x = r.dot(wo);
  if (!(x > 0)) return Color();
  const double lobe = static_cast<double>(std::pow(static_cast<float>(x), static_cast<float>(exp)));
  return cs * (ks * lobe);
}

Color Specular::rho(const Intersection&, const Vector&) const { return Color(); }

Material::~Material() = default;

Color MatteMaterial::shade(const Intersection& hit) const {
  return direct_lighting(hit, ambient_brdf, diffuse_brdf.f(hit, Vector(), Vector()), nullptr);
}

Color PhongMaterial::shade(const Intersection& hit) const {
  return direct_lighting(hit, ambient_brdf, diffuse_brdf.cd, &specular_brdf);
}

Color MirrorMaterial::shade(const Intersection& hit) const {
  const Vector& n = hit.normal;
  const Vector& d = hit.ray.direction;
  const Ray reflected(hit.point, d - n * (2 * n.dot(d)), hit.ray.depth - 1);
  const Color seen = hit.scene->trace(reflected, hit.context);
  Color m = specular_brdf.cs;
  if (!ran_out_of_depth(seen)) m = m * seen;
  return m * specular_brdf.ks + direct_lighting(hit, ambient_brdf, diffuse_brdf.cd, &specular_brdf);
}

Color RefractMaterial::shade(const Intersection& hit) const {
  const Vector& n = hit.normal;
  const Vector& d = hit.ray.direction;
  const double eta = -(in / out);
  const double c = n.dot(d);
  const double k = std::sqrt((c * c - 1) * n.dot(n) + 1);
  const Ray refracted(hit.point, d * eta + n * (-c * eta - k), hit.ray.depth - 1);
  const Color seen = hit.scene->trace_second(refracted, hit);
  const Color diffuse = ran_out_of_depth(seen) ? diffuse_brdf.cd : seen;
  return direct_lighting(hit, ambient_brdf, diffuse, &specular_brdf);
}

Color TranslucentMaterial::shade(const Intersection& hit) const {
  const Ray transmitted(hit.point, hit.ray.direction, hit.ray.depth - 1);
  const Color seen = hit.scene->trace_second(transmitted, hit);
  const Color diffuse = ran_out_of_depth(seen) ? diffuse_brdf.cd : diffuse_brdf.cd + seen;
  return direct_lighting(hit, ambient_brdf, diffuse, &specular_brdf);
}

Color TextureMaterial::shade(const Intersection&) const { return Color(0, 0, 1); }

Color BumpMaterial::shade(const Intersection&) const { return Color(0, 1, 0); }

}  // namespace raytrace
}  // namespace quillmark
