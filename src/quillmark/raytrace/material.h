// Materials of the ray tracer and the two reflectance functions they combine.
// Five materials shade with the scene's lights (matte, Phong, mirror, refracting
// and translucent; the last three trace one secondary ray first); texture and
// bump materials are looked up through the shape instead (Geometry::texture_map
// and bump_map). Materials are shared by every render of a scene and shading
// never writes into them.
#ifndef QUILLMARK_RAYTRACE_MATERIAL_H_
#define QUILLMARK_RAYTRACE_MATERIAL_H_

#include "base/image.h"
#include "quillmark/raytrace/math.h"

namespace quillmark {
namespace raytrace {

struct Intersection;

class BRDF {
 public:
  virtual ~BRDF();
  // Reflected radiance factor for light arriving along wi and leaving along wo.
  virtual Color f(const Intersection& hit, const Vector& wi, const Vector& wo) const = 0;
  // Hemispherical reflectance.
  virtual Color rho(const Intersection& hit, const Vector& wo) const = 0;
};

// f = rho = kd x cd (no division by pi).
class Lambertian : public BRDF {
 public:
  Color f(const Intersection& hit, const Vector& wi, const Vector& wo) const override;
  Color rho(const Intersection& hit, const Vector& wo) const override;

  double kd = 0;
  Color cd;
};

// A Phong lobe around the mirror direction; rho is black.
class Specular : public BRDF {
 public:
  Color f(const Intersection& hit, const Vector& wi, const Vector& wo) const override;
  Color rho(const Intersection& hit, const Vector& wo) const override;

  double ks = 0;
  Color cs;
  double exp = 0;
};

class Material {
 public:
  enum class MaterialType {
    kMaterialTypeDefault = 0,
    kMaterialTypeTexture = 1,
    kMaterialTypeBump = 2
  };

  explicit Material(MaterialType type) : material_type(type) {}
  virtual ~Material();
  Material(const Material&) = delete;
  Material& operator=(const Material&) = delete;

  // The colour seen at the hit; reads its point, normal, ray, scene and context.
  virtual Color shade(const Intersection& hit) const = 0;

  const MaterialType material_type;
};

// Ambient and diffuse reflection of the lights.
class MatteMaterial : public Material {
 public:
  MatteMaterial() : Material(MaterialType::kMaterialTypeDefault) {}
  Color shade(const Intersection& hit) const override;

  Lambertian ambient_brdf;
  Lambertian diffuse_brdf;
};

// Ambient, diffuse and specular reflection of the lights.
class PhongMaterial : public Material {
 public:
  PhongMaterial() : Material(MaterialType::kMaterialTypeDefault) {}
  Color shade(const Intersection& hit) const override;

  Lambertian ambient_brdf;
  Lambertian diffuse_brdf;
  Specular specular_brdf;
};

// Phong plus one reflected ray weighted by ks x cs.
class MirrorMaterial : public PhongMaterial {
 public:
  Color shade(const Intersection& hit) const override;
};

// Phong whose diffuse colour is what a refracted ray sees.
class RefractMaterial : public PhongMaterial {
 public:
  Color shade(const Intersection& hit) const override;

  double in = 1;   // refraction index inside
  double out = 1;  // refraction index outside
};

// Phong whose diffuse colour adds what the ray sees straight through.
class TranslucentMaterial : public PhongMaterial {
 public:
  Color shade(const Intersection& hit) const override;
};

// A picture mapped onto the shape. Its shade (only reached when it is the inner
// material of a bump material) is blue.
class TextureMaterial : public Material {
 public:
  TextureMaterial() : Material(MaterialType::kMaterialTypeTexture) {}
  Color shade(const Intersection& hit) const override;

  Image<unsigned char> image;  // three or more channels
};

// A height map that tilts the normal before the inner material shades the hit.
// Its own shade (only reached when a bump material names itself) is green.
class BumpMaterial : public Material {
 public:
  BumpMaterial() : Material(MaterialType::kMaterialTypeBump) {}
  Color shade(const Intersection& hit) const override;

  Image<unsigned char> image;       // the height map, three or more channels
  const Material* inner = nullptr;  // not owned
};

// The colour a ray with no depth left returns, and the colour of a ray that
// hits nothing.
extern const Color kNoDepthColor;  // (0.2, 0.2, 0.2)
extern const Color kMissColor;     // (0.8, 0.8, 0.8)

}  // namespace raytrace
}  // namespace quillmark

#endif  // QUILLMARK_RAYTRACE_MATERIAL_H_
