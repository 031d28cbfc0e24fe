// The shapes of the ray tracer and their hit record. Every shape derives
// Geometry, which holds its name, its material and the transform matrices the
// scene file builds (translation, scaling and rotation with their inverses, and
// the composed object-to-world, world-to-object and direction matrices). All
// shapes but the plane test rays in object space: the world ray is mapped with
// the inverse matrices, the hit is found there and then mapped back. Textured
// and bumped materials are looked up through the shape, which knows how a hit
// point maps to a texel.
//
// Shapes are only read once the scene is built, so any number of threads may
// test rays against them at once.
#ifndef QUILLMARK_RAYTRACE_GEOMETRY_H_
#define QUILLMARK_RAYTRACE_GEOMETRY_H_

#include <memory>
#include <string>
#include <vector>

#include "base/image.h"
#include "quillmark/raytrace/math.h"

namespace quillmark {
namespace raytrace {

class Geometry;
class Material;
class Scene;
class RenderContext;

// What a ray hit.
struct Intersection {
  Point point;                       // world space
  Vector normal;                     // world space, unit length only where a shape makes it so
  Ray ray;                           // the world ray that produced the hit
  const Geometry* object = nullptr;  // the shape that is shaded
  const Scene* scene = nullptr;      // the scene node the hit was found in (set by the traversal)
  RenderContext* context = nullptr;  // the render call's sampling states (set by the traversal)

  // Copies point, normal, ray and object; scene and context stay as they were.
  void set_intersection(const Intersection& other);
};

class Geometry {
 public:
  Geometry() = default;
  virtual ~Geometry();
  Geometry(const Geometry&) = delete;
  Geometry& operator=(const Geometry&) = delete;

  // The nearest accepted hit: on true, *t is its distance and *hit is filled.
  virtual bool intersect(const Ray& ray, double* t, Intersection* hit) const = 0;
  // The same test for shadow rays: on true, *t is a hit distance; no record.
  virtual bool intersect_p(const Ray& ray, double* t) const = 0;
  // The texel of the shape's texture material under the hit, as a colour in
  // 0..1. Logs a failed assertion and returns black when the material is not a
  // texture material.
  virtual Color texture_map(const Intersection& hit) const;
  // The hit shaded by the inner material of the shape's bump material, with the
  // normal tilted by the height map's slope. Logs a failed assertion and
  // returns black when the material is not a bump material.
  virtual Color bump_map(const Intersection& hit) const;

  // Adds to the translation (and subtracts from its inverse).
  void translate(double dx, double dy, double dz);
  // Multiplies the scale factors (and divides those of the inverse).
  void scale(double sx, double sy, double sz);
  // Rotates about 'x', 'y' or 'z' by degrees; any other axis logs a WARNING and
  // leaves the rotation as it was.
  void rotate(char axis, double degrees);
  // Composes forward = T x R x S, inverse = S^-1 x R^-1 x T^-1 (its exact
  // inverse, whatever the scale) and direction_inverse = S^-1 x R^-1. Called
  // once the transforms have been applied.
  void compose();
  // Copies the nine matrices of other.
  void copy_transforms(const Geometry& other);
  // An object-space normal taken to world space with the inverse transpose of
  // the object transform (n times the inverse matrix); not normalised.
  Vector transform_normal(const Vector& n) const;

  std::string name;                    // from the scene file
  const Material* material = nullptr;  // not owned
  Matrix translation;
  Matrix scaling;
  Matrix rotation;
  Matrix forward;  // object to world
  Matrix inverse_translation;
  Matrix inverse_scaling;
  Matrix inverse_rotation;
  Matrix inverse;            // world to object, points
  Matrix direction_inverse;  // world to object, directions

 protected:
  // The world ray in object space (the direction is not renormalised, so hit
  // distances are the same along both).
  void to_object(const Ray& ray, Point* origin, Vector* direction) const;
  // Fills a record for the object-space hit at distance t.
  void fill_record(const Ray& ray, const Point& origin, const Vector& direction, double t,
                   const Vector& object_normal, Intersection* hit) const;
  // The texel column and row (not yet truncated) of the hit on an image of
  // the given size; false when the shape has no texture coordinates.
  virtual bool texel_position(const Intersection& hit, int width, int height, double* column,
                              double* row) const = 0;
};

class Plane : public Geometry {
 public:
  bool intersect(const Ray& ray, double* t, Intersection* hit) const override;
  bool intersect_p(const Ray& ray, double* t) const override;

  Point position;
  Vector normal;  // used as stored, not normalised

 protected:
  bool texel_position(const Intersection& hit, int width, int height, double* column,
                      double* row) const override;
};

class Sphere : public Geometry {
 public:
  bool intersect(const Ray& ray, double* t, Intersection* hit) const override;
  bool intersect_p(const Ray& ray, double* t) const override;

  Point center;
  double radius = 0;
  Vector pole;  // texture axes, set by the scene file
  Vector equator;
  Vector pole_cross_equator;

 protected:
  bool texel_position(const Intersection& hit, int width, int height, double* column,
                      double* row) const override;
};

class Triangle : public Geometry {
 public:
  // Sets the corners, the edges e1 = p1 - p0, e2 = p2 - p0 and the unit normal.
  void set_points(const Point& a, const Point& b, const Point& c);
  bool intersect(const Ray& ray, double* t, Intersection* hit) const override;
  bool intersect_p(const Ray& ray, double* t) const override;

  Point p0, p1, p2;
  Vector e1, e2;
  Vector normal;  // e1 x e2, normalised

 protected:
  bool texel_position(const Intersection&, int, int, double*, double*) const override {
    return false;
  }

 private:
  // Moller-Trumbore in object space.
  bool hit_distance(const Point& origin, const Vector& direction, double* t) const;
};

// Axis-aligned in object space.
class Box : public Geometry {
 public:
  bool intersect(const Ray& ray, double* t, Intersection* hit) const override;
  bool intersect_p(const Ray& ray, double* t) const override;

  Point min;
  Point max;

 protected:
  bool texel_position(const Intersection& hit, int width, int height, double* column,
                      double* row) const override;

 private:
  // The slab test; *axis and *outward name the face the chosen distance lies on.
  bool slabs(const Point& origin, const Vector& direction, double* t, int* axis,
             double* outward) const;
};

// Triangles in a bounding box: the box rejects rays before the triangles are
// visited. The triangles and the box carry copies of the mesh's matrices.
class Mesh : public Geometry {
 public:
  Mesh();
  ~Mesh() override;

  bool intersect(const Ray& ray, double* t, Intersection* hit) const override;
  bool intersect_p(const Ray& ray, double* t) const override;
  // The triangle test without the bounding-box test.
  bool intersect_mesh(const Ray& ray, double* t, Intersection* hit) const;

  std::vector<std::unique_ptr<Triangle>> triangles;
  std::unique_ptr<Box> bound;

 protected:
  bool texel_position(const Intersection&, int, int, double*, double*) const override {
    return false;
  }
};

// Axis parallel to y through position, which is the centre of the axis.
class Cylinder : public Geometry {
 public:
  bool intersect(const Ray& ray, double* t, Intersection* hit) const override;
  bool intersect_p(const Ray& ray, double* t) const override;

  Point position;
  double radius = 0;
  double height = 0;

 protected:
  bool texel_position(const Intersection& hit, int width, int height, double* column,
                      double* row) const override;
};

// Apex at position, axis parallel to y, opening downwards at 45 degrees.
class Cone : public Geometry {
 public:
  bool intersect(const Ray& ray, double* t, Intersection* hit) const override;
  bool intersect_p(const Ray& ray, double* t) const override;

  Point position;
  double height = 0;

 protected:
  bool texel_position(const Intersection& hit, int width, int height, double* column,
                      double* row) const override;
};

}  // namespace raytrace
}  // namespace quillmark

#endif  // QUILLMARK_RAYTRACE_GEOMETRY_H_
