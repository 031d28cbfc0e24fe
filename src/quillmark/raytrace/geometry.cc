// Ray tests, transforms and texel look-ups of the ray tracer's shapes. The
// branch order of the cylinder and cone tests decides which surface a ray sees
// when both roots are near the ends, so it is kept exactly as listed in each.
#include "quillmark/raytrace/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/logging.h"
#include "quillmark/raytrace/material.h"
#include "quillmark/raytrace/scene.h"

namespace quillmark {
namespace raytrace {

namespace {

// 255 maps to 1.0 and 128 to about 0.502.
constexpr double kTexelScale = 0.00392156862745098;  // 1 / 255
// 1 / (2π): turns an angle in radians into a fraction of a full turn.
constexpr double kInverseTwoPi = 0.15915494309189535;
constexpr double kPi = 3.14159265358979323846;

// acos with its argument held to [-1, 1] (not-a-number stays so).
double clamped_acos(double x) {
  // Rounding can push a dot product of unit vectors slightly past ±1, where acos would return NaN.
  if (x > 1) x = 1;
  if (x < -1) x = -1;
  return std::acos(x);
}

// A texel index on an axis of n texels: truncated toward zero and held inside
// the image (not-a-number gives 0).
int texel_index(double v, int n) {
  // On an axis of 10 texels: 0.7, -3 and NaN give 0; 4.8 gives 4; 9.5 and 40 give 9.
  if (!(v >= 1)) return 0;  // below 1 truncates to 0 (or is negative or NaN)
  if (v >= n - 1) return n - 1;
  return static_cast<int>(v);
}

const unsigned char* texel(const Image<unsigned char>& image, double column, double row) {
  const int c = texel_index(column, image.width());
  const int r = texel_index(row, image.height());
  // Needs at least three channels and a non-empty image, which callers check with usable first.
  // Row and column are already clamped, so the pointer stays inside the image.
  return image.row(r) + static_cast<size_t>(c) * image.channels();
}

int texel_sum(const Image<unsigned char>& image, double column, double row) {
  const unsigned char* p = texel(image, column, row);
  // The sum of the first three channels, from 0 to 765.
  return p[0] + p[1] + p[2];
}

bool usable(const Image<unsigned char>& image) {
  return image.width() > 0 && image.height() > 0 && image.channels() >= 3;
}

}  // namespace

void Intersection::set_intersection(const Intersection& other) {
  point = other.point;
  normal = other.normal;
  ray = other.ray;
  object = other.object;
}

// Geometry

Geometry::~Geometry() = default;

// Only the component matrices change here; forward and inverse keep their old values until compose
// runs. Translations add, so subtracting the same amounts keeps inverse_translation the exact
// inverse.
void Geometry::translate(double dx, double dy, double dz) {
  translation.m[0][3] += dx;
  translation.m[1][3] += dy;
  translation.m[2][3] += dz;
  inverse_translation.m[0][3] -= dx;
  inverse_translation.m[1][3] -= dy;
  inverse_translation.m[2][3] -= dz;
}

void Geometry::scale(double sx, double sy, double sz) {
  // Factors multiply into the scaling and divide the inverse, so repeated calls accumulate. A
  // factor of 2 followed by 3 leaves 6 and 1/6.
  scaling.m[0][0] *= sx;
  scaling.m[1][1] *= sy;
  scaling.m[2][2] *= sz;
  inverse_scaling.m[0][0] /= sx;
  inverse_scaling.m[1][1] /= sy;
  inverse_scaling.m[2][2] /= sz;
}

void Geometry::rotate(char axis, double degrees) {
  // Degrees to radians (π / 180).
  const double angle = degrees * 0.017453292519943295;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  Matrix rn;
  switch (axis) {
    case 'z':
      rn.m[0][0] = c;
      rn.m[0][1] = -s;
      rn.m[1][0] = s;
      rn.m[1][1] = c;
      break;
    case 'y':
      rn.m[0][0] = c;
      rn.m[0][2] = s;
      rn.m[2][0] = -s;
      rn.m[2][2] = c;
      break;
    case 'x':
      rn.m[1][1] = c;
      rn.m[1][2] = -s;
      rn.m[2][1] = s;
      rn.m[2][2] = c;
      break;
    default:
      QM_LOG(kWarning) << "Invalid axis of rotation: " << axis;
      break;
  }
  // Each call post-multiplies the new rotation onto the accumulated one. The inverse is the
  // transpose because a product of rotation matrices is orthogonal. For an unknown axis, only the
  // warning is logged and the default-constructed rn is still multiplied in.
  rotation = rotation * rn;
  inverse_rotation = rotation.transposed();
}

void Geometry::compose() {
  // Scale first, then rotate, then translate: the inverse below undoes exactly
  // this order, so hit points map back onto the shape even for a non-uniform
  // scale combined with a rotation.
  forward = translation * rotation * scaling;
  inverse = inverse_scaling * inverse_rotation * inverse_translation;
  // Directions take no translation, so their inverse leaves out inverse_translation; to_object
  // applies it to ray directions.
  direction_inverse = inverse_scaling * inverse_rotation;
}

void Geometry::copy_transforms(const Geometry& other) {
  // All nine matrices are copied, the composed ones included, so the copy needs no compose call.
  // The material is left as it is.
  translation = other.translation;
  scaling = other.scaling;
  rotation = other.rotation;
  forward = other.forward;
  inverse_translation = other.inverse_translation;
  inverse_scaling = other.inverse_scaling;
  inverse_rotation = other.inverse_rotation;
  inverse = other.inverse;
  direction_inverse = other.direction_inverse;
}

Vector Geometry::transform_normal(const Vector& n) const { return n * inverse; }

// Maps the world ray into the shape's own space, where each shape tests its untransformed form.
// Because the mapping is affine, a parameter t found there names the same point on the world ray.
void Geometry::to_object(const Ray& ray, Point* origin, Vector* direction) const {
  *origin = inverse * ray.origin;
  *direction = direction_inverse * ray.direction;
}

void Geometry::fill_record(const Ray& ray, const Point& origin, const Vector& direction, double t,
                           const Vector& object_normal, Intersection* hit) const {
  // forward undoes to_object, so this point equals ray.origin + ray.direction * t. The
  // object-space t can therefore be reported as the world distance and compared across shapes.
  hit->point = forward * (origin + direction * t);
  hit->normal = transform_normal(object_normal);
  hit->ray = ray;
  hit->object = this;
}

Color Geometry::texture_map(const Intersection& hit) const {
  // Only a texture material may reach this point. Anything else logs a fatal assertion and yields
  // a default Color.
  if (material == nullptr ||
      material->material_type != Material::MaterialType::kMaterialTypeTexture) {
    QM_LOG(kFatal) << "Assert failed: material->material_type == "
                      "Material::MaterialType::kMaterialTypeTexture. ";
    return Color();
  }
  const Image<unsigned char>& image = static_cast<const TextureMaterial*>(material)->image;
  double column = 0, row = 0;
  // A texel is looked up only in an image with non-zero width and height and at least three
  // channels.
  if (!usable(image) || !texel_position(hit, image.width(), image.height(), &column, &row)) {
    return Color();
  }
  const unsigned char* p = texel(image, column, row);
  return Color(p[0] * kTexelScale, p[1] * kTexelScale, p[2] * kTexelScale);
}

Color Geometry::bump_map(const Intersection& hit) const {
  if (material == nullptr || material->material_type != Material::MaterialType::kMaterialTypeBump) {
    QM_LOG(kFatal) << "Assert failed: material->material_type == "
                      "Material::MaterialType::kMaterialTypeBump. ";
    return Color();
  }
  const auto* bump = static_cast<const BumpMaterial*>(material);
  const Image<unsigned char>& image = bump->image;
  double c = 0, r = 0;
  if (!usable(image) || !texel_position(hit, image.width(), image.height(), &c, &r)) {
    return Color();
  }
  // Central differences of brightness around the texel, each from -3 to 3. For example, a left sum
  // of 300 and a right sum of 45 give du = (300 - 45) / 255 = 1.0. A neighbour past an edge is
  // clamped to the edge texel.
  const double du = (texel_sum(image, c - 1, r) - texel_sum(image, c + 1, r)) / 255.0;
  const double dv = (texel_sum(image, c, r - 1) - texel_sum(image, c, r + 1)) / 255.0;
  // The tilted normal goes to the inner material's shade, which colours the point; the bump
  // material itself adds no colour.
  Intersection tilted = hit;
  tilted.normal.x += du;
  tilted.normal.y -= dv;
  if (bump->inner == nullptr) return Color();
  return bump->inner->shade(tilted);
}

// Plane

bool Plane::intersect(const Ray& ray, double* t, Intersection* hit) const {
  // Unlike the other shapes, the plane is not mapped through to_object: position and normal are
  // used in world space, and its transforms play no part.
  double distance = 0;
  if (!intersect_p(ray, &distance)) return false;
  hit->point = ray.origin + ray.direction * distance;
  hit->normal = normal;
  hit->ray = ray;
  hit->object = this;
  *t = distance;
  return true;
}

bool Plane::intersect_p(const Ray& ray, double* t) const {
  const double distance = (position - ray.origin).dot(normal) / ray.direction.dot(normal);
  // The negated test also rejects NaN, which a ray lying in the plane gives (0 / 0), as well as
  // hits at or below epsilon.
  if (!(distance > kEpsilon)) return false;
  *t = distance;
  return true;
}

// Centres the image on the plane's position, with y flipped; width / 2 is integer division. For
// width 256 and a hit 10 units right of position, column = 10 + 1 + 128 = 139.
bool Plane::texel_position(const Intersection& hit, int width, int height, double* column,
                           double* row) const {
  *column = hit.point.x + 1 - position.x + width / 2;
  *row = position.y + 1 - hit.point.y + height / 2;
  return true;
}

// Sphere

namespace {

// The nearer root of the sphere's quadratic for an object-space ray; a miss
// unless it lies above epsilon.
bool sphere_distance(const Point& o, const Vector& d, const Point& center, double radius,
                     double* t) {
  // These are the terms of |o + t d - center|² = radius². d is not taken as unit length, since
  // to_object may have scaled it.
  const Vector oc = o - center;
  const double distance = quadratic(d.dot(d), 2 * d.dot(oc), oc.dot(oc) - radius * radius);
  if (!(distance > kEpsilon)) return false;
  *t = distance;
  return true;
}

}  // namespace

bool Sphere::intersect(const Ray& ray, double* t, Intersection* hit) const {
  Point o;
  Vector d;
  to_object(ray, &o, &d);
  double distance = 0;
  if (!sphere_distance(o, d, center, radius, &distance)) return false;
  // The object-space normal is the hit point's offset from the centre, normalised; fill_record
  // then maps it to world space.
  fill_record(ray, o, d, distance, ((o + d * distance) - center).normalized(), hit);
  *t = distance;
  return true;
}

bool Sphere::intersect_p(const Ray& ray, double* t) const {
  Point o;
  Vector d;
  to_object(ray, &o, &d);
  return sphere_distance(o, d, center, radius, t);
}

bool Sphere::texel_position(const Intersection& hit, int width, int height, double* column,
                            double* row) const {
  const Vector& n = hit.normal;
  // v is the angle from -pole as a fraction of π: 0 at n = -pole, 0.5 on the equator and 1 at n =
  // pole.
  const double v = clamped_acos(-n.dot(pole)) / kPi;
  double u = 0;
  // At v of 0 or 1, sin(πv) is 0 and the longitude is undefined, so u stays 0.
  if (v != 0 && v != 1) {
    double q = -n.dot(equator) / std::sin(kPi * v);
    q = std::max(-1.0, std::min(1.0, q));
    const double theta = clamped_acos(q) * kInverseTwoPi;
    // acos covers only half a turn, and the sign against pole_cross_equator picks which half, so u
    // spans 0 to 1. For example, theta = 0.25 gives u = 0.25 on the positive side and 0.75 on the
    // other.
    u = n.dot(pole_cross_equator) > 0 ? theta : 1 - theta;
  }
  *column = width * u;
  *row = height * v;
  return true;
}

// Triangle

void Triangle::set_points(const Point& a, const Point& b, const Point& c) {
  p0 = a;
  p1 = b;
  p2 = c;
  // The edges and normal are cached here, and hit_distance reads e1 and e2 rather than the points.
  // Points must therefore be changed only through this method.
  e1 = p1 - p0;
  e2 = p2 - p0;
  normal = e1.cross(e2).normalized();
}

bool Triangle::hit_distance(const Point& origin, const Vector& direction, double* t) const {
  // This is the Möller–Trumbore test. u and v are the barycentric weights of p1 and p2, and the
  // hit lies inside when u ≥ 0, v ≥ 0 and u + v < 1.
  const Vector pvec = direction.cross(e2);
  const double det = e1.dot(pvec);
  // A det of 0 means the ray is parallel to the triangle's plane. Only an exact zero is caught.
  if (det == 0) return false;
  const double inv = 1 / det;
  const Vector tvec = origin - p0;
  const double u = tvec.dot(pvec) * inv;
  if (!(u >= 0 && u <= 1)) return false;
  const Vector qvec = tvec.cross(e1);
  const double v = direction.dot(qvec) * inv;
  // The bound is strict, so a point with u + v exactly 1, on the edge from p1 to p2, counts as a
  // miss.
  if (!(v >= 0 && u + v < 1)) return false;
  const double distance = e2.dot(qvec) * inv;
  if (!(distance > kEpsilon)) return false;
  *t = distance;
  return true;
}

bool Triangle::intersect(const Ray& ray, double* t, Intersection* hit) const {
  Point o;
  Vector d;
  to_object(ray, &o, &d);
  double distance = 0;
  if (!hit_distance(o, d, &distance)) return false;
  fill_record(ray, o, d, distance, normal, hit);
  *t = distance;
  return true;
}

bool Triangle::intersect_p(const Ray& ray, double* t) const {
  Point o;
  Vector d;
  to_object(ray, &o, &d);
  return hit_distance(o, d, t);
}

// Box

bool Box::slabs(const Point& o, const Vector& d, double* t, int* axis, double* outward) const {
  // Copies the vectors into arrays so the three slabs can be handled by one loop over the axes.
  const double origin[3] = {o.x, o.y, o.z};
  const double direction[3] = {d.x, d.y, d.z};
  const double lo[3] = {min.x, min.y, min.z};
  const double hi[3] = {max.x, max.y, max.z};
  double t_near[3], t_far[3], inv[3];
  for (int a = 0; a < 3; ++a) {
    // A zero direction component gives an infinite inverse, so that slab's interval becomes
    // infinite rather than causing a division fault.
    inv[a] = 1 / direction[a];
    // A negative direction meets the hi face first, so near and far swap; this keeps t_near ≤
    // t_far on every axis.
    const double near = inv[a] < 0 ? hi[a] : lo[a];
    const double far = inv[a] < 0 ? lo[a] : hi[a];
    t_near[a] = (near - origin[a]) * inv[a];
    t_far[a] = (far - origin[a]) * inv[a];
  }
  // The intervals are intersected axis by axis. Each step rejects a disjoint pair and remembers
  // which axis set the current bound, for the normal.
  if (t_near[0] > t_far[1] || t_far[0] < t_near[1]) return false;
  double tmax = std::min(t_far[0], t_far[1]);
  int far_axis = t_far[0] < t_far[1] ? 0 : 1;
  if (tmax < t_near[2]) return false;
  double tmin = std::max(t_near[0], t_near[1]);
  int near_axis = t_near[0] > t_near[1] ? 0 : 1;
  if (tmin > t_far[2]) return false;
  if (t_near[2] > tmin) {
    tmin = t_near[2];
    near_axis = 2;
  }
  if (t_far[2] < tmax) {
    tmax = t_far[2];
    far_axis = 2;
  }
  // Worked case: box -1 to 1, origin (0, 0, -5), direction (0, 0, 1). x and y give -inf to inf and
  // z gives 4 to 6, so tmin = 4 on axis 2 and tmax = 6; the hit is at t = 4 with outward -1. Hits
  // count from t = 0, without the epsilon the other shapes use.
  if (tmin < 0 && tmax < 0) return false;
  if (tmin >= 0) {
    // Entering: the near face, whose outward side faces the ray.
    *t = tmin;
    *axis = near_axis;
    *outward = inv[near_axis] < 0 ? 1 : -1;
  } else {
    // Leaving from inside: the far face.
    *t = tmax;
    *axis = far_axis;
    *outward = inv[far_axis] < 0 ? -1 : 1;
  }
  return true;
}

bool Box::intersect(const Ray& ray, double* t, Intersection* hit) const {
  Point o;
  Vector d;
  to_object(ray, &o, &d);
  double distance = 0, outward = 0;
  int axis = 0;
  if (!slabs(o, d, &distance, &axis, &outward)) return false;
  // Only the chosen axis gets the ±1 sign, so the normal is a unit axis vector, e.g. (0, 0, -1) in
  // the worked case of slabs.
  Vector n;
  (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = outward;
  fill_record(ray, o, d, distance, n, hit);
  *t = distance;
  return true;
}

bool Box::intersect_p(const Ray& ray, double* t) const {
  Point o;
  Vector d;
  to_object(ray, &o, &d);
  double outward = 0;
  int axis = 0;
  return slabs(o, d, t, &axis, &outward);
}

bool Box::texel_position(const Intersection& hit, int width, int height, double* column,
                         double* row) const {
  *column = hit.point.x + 1 - min.x + width / 2;
  *row = min.y + 1 - hit.point.y + height / 2;
  return true;
}

// Mesh

Mesh::Mesh() = default;
Mesh::~Mesh() = default;

bool Mesh::intersect(const Ray& ray, double* t, Intersection* hit) const {
  double box_t = 0;
  // The bound box rejects a ray before the triangle scan, and a mesh without a bound never reports
  // a hit. The mesh's own transforms are not applied: the bound and each triangle use their own.
  if (bound == nullptr || !bound->intersect_p(ray, &box_t)) return false;
  return intersect_mesh(ray, t, hit);
}

bool Mesh::intersect_mesh(const Ray& ray, double* t, Intersection* hit) const {
  bool found = false;
  double best = 0;
  Intersection record;
  for (const auto& triangle : triangles) {
    double distance = 0;
    Intersection candidate;
    // Keeps the nearest triangle; on equal distances the earlier triangle wins because the
    // comparison is strict.
    if (triangle->intersect(ray, &distance, &candidate) && (!found || distance < best)) {
      found = true;
      best = distance;
      record = candidate;
    }
  }
  if (!found) return false;
  hit->set_intersection(record);
  // The mesh, not the triangle, is reported as the hit object.
  hit->object = this;
  *t = best;
  return true;
}

bool Mesh::intersect_p(const Ray& ray, double* t) const {
  double box_t = 0;
  if (bound == nullptr || !bound->intersect_p(ray, &box_t)) return false;
  // Returns on the first triangle hit in list order, which need not be the nearest; t is that
  // triangle's distance.
  for (const auto& triangle : triangles) {
    if (triangle->intersect_p(ray, t)) return true;
  }
  return false;
}

// Cylinder

namespace {

// What both cylinder tests start from: the two roots of the side's quadratic,
// the heights where the ray meets the side at each, and the cap planes'
// heights. The two tests then choose among them by rows of their own.
struct CylinderRoots {
  double t0 = 0, t1 = 0;              // the side roots, t0 from the minus sign
  double y0 = 0, y1 = 0;              // object-space heights at t0 and t1
  double ymin = 0, ymax = 0;          // the bottom and top cap planes
  bool y0_in = false, y1_in = false;  // strictly between the caps
};

// False for a miss: no real root, or neither root above epsilon.
bool cylinder_roots(const Point& o, const Vector& d, const Point& position, double radius,
                    double height, CylinderRoots* r) {
  const double dx = o.x - position.x, dz = o.z - position.z;
  // The side of an infinite cylinder along y through position: (x - px)² + (z - pz)² = radius²,
  // with y ignored.
  const double a = d.x * d.x + d.z * d.z;
  const double b = 2 * (dx * d.x + dz * d.z);
  const double c = dx * dx + dz * dz - radius * radius;
  const double disc = b * b - 4 * a * c;
  if (!(disc >= 0)) return false;
  const double root = std::sqrt(disc);
  // Worked case: origin (-5, 0, 0), direction (1, 0, 0) and radius 1 at the origin give a = 1, b =
  // -10, c = 24 and disc = 4, so t0 = 4 and t1 = 6.
  r->t0 = (-b - root) / (2 * a);
  r->t1 = (root - b) / (2 * a);
  // One root above epsilon is enough, since the origin may lie inside the cylinder.
  if (!(r->t0 > kEpsilon) && !(r->t1 > kEpsilon)) return false;
  r->y0 = o.y + r->t0 * d.y;
  r->y1 = o.y + r->t1 * d.y;
  r->ymin = position.y - height / 2;
  r->ymax = position.y + height / 2;
  r->y0_in = r->ymin < r->y0 && r->y0 < r->ymax;
  r->y1_in = r->ymin < r->y1 && r->y1 < r->ymax;
  return true;
}

}  // namespace

bool Cylinder::intersect(const Ray& ray, double* t, Intersection* hit) const {
  Point o;
  Vector d;
  to_object(ray, &o, &d);
  CylinderRoots r;
  if (!cylinder_roots(o, d, position, radius, height, &r)) return false;
  const double t0 = r.t0, t1 = r.t1, y0 = r.y0, y1 = r.y1, ymin = r.ymin, ymax = r.ymax;
  // Cap distances are computed for every ray but used only by the cap rows. A cap is picked only
  // when the two side points straddle its plane, so no radius check is needed.
  const double t_bottom = (ymin - o.y) / d.y, t_top = (ymax - o.y) / d.y;
  const bool y0_in = r.y0_in, y1_in = r.y1_in;

  enum { kMiss, kSide0, kSide1, kBottom, kTop } pick = kMiss;
  // Rows in order: enter the side and leave through the bottom; enter through the bottom; enter
  // through the top; both side points within the height; a root ahead and within the height; pass
  // through both caps. In the worked case with height 2 (caps at -1 and 1), y0 = y1 = 0, and the
  // fourth row picks t0 = 4.
  if (y0_in && y1 < ymin) {
    pick = kSide0;
  } else if (y0 < ymin && y1_in) {
    pick = kBottom;
  } else if (y0 > ymax && y1_in) {
    pick = kTop;
  } else if (y0_in && ymin <= y1 && y1 < ymax) {
    pick = kSide0;
  } else if (t0 > kEpsilon && y0_in) {
    pick = kSide0;
  } else if (t1 > kEpsilon && y1_in) {
    pick = kSide1;
  } else if (y0 < ymin && y1 > ymax) {
    pick = kBottom;
  } else if (y1 < ymin && y0 > ymax) {
    pick = kTop;
  }
  double distance = 0;
  Vector n;
  switch (pick) {
    case kMiss:
      return false;
    case kSide0:
    case kSide1: {
      distance = pick == kSide0 ? t0 : t1;
      const Point p = o + d * distance;
      // The side normal is the horizontal offset from the axis, with y dropped. In the worked case
      // p = (-1, 0, 0) gives (-1, 0, 0).
      n = Vector(p.x - position.x, 0, p.z - position.z).normalized();
      break;
    }
    case kBottom:
      distance = t_bottom;
      n = Vector(0, -1, 0);
      break;
    case kTop:
      distance = t_top;
      n = Vector(0, 1, 0);
      break;
  }
  fill_record(ray, o, d, distance, n, hit);
  *t = distance;
  return true;
}

bool Cylinder::intersect_p(const Ray& ray, double* t) const {
  Point o;
  Vector d;
  to_object(ray, &o, &d);
  CylinderRoots r;
  if (!cylinder_roots(o, d, position, radius, height, &r)) return false;
  const double t0 = r.t0, t1 = r.t1, y0 = r.y0, y1 = r.y1, ymin = r.ymin, ymax = r.ymax;
  const bool y0_in = r.y0_in, y1_in = r.y1_in;
  // Same candidates as intersect, but the fourth row also accepts t0 when y1 is above the top or
  // when t0 is ahead.
  if (y0_in && y1 < ymin) {
    *t = t0;
  } else if (y0 < ymin && y1_in) {
    *t = (ymin - o.y) / d.y;
  } else if (y0 > ymax && y1_in) {
    *t = (ymax - o.y) / d.y;
  } else if (y0_in && (y1 > ymax || t0 > kEpsilon)) {
    *t = t0;
  } else if (t1 > kEpsilon && y1_in) {
    *t = t1;
  } else if (y0 < ymin && y1 > ymax) {
    *t = (ymin - o.y) / d.y;
  } else if (y1 < ymin && y0 > ymax) {
    *t = (ymax - o.y) / d.y;
  } else {
    return false;
  }
  return true;
}

// hit.point is the world-space point set by fill_record. acos returns 0 to π, so column runs from
// 0 to width / 2.
bool Cylinder::texel_position(const Intersection& hit, int width, int image_height, double* column,
                              double* row) const {
  *column = width * clamped_acos(hit.point.x / radius) * kInverseTwoPi;
  *row = image_height * (height + hit.point.y);
  return true;
}

// Cone

namespace {

enum class ConePick { kMiss, kSide0, kSide1, kBase };

// The chosen surface and its distance; a kMiss pick leaves t at 0.
struct ConeTest {
  ConePick pick = ConePick::kMiss;
  double t = 0;
};

ConeTest cone_test(const Point& o, const Vector& d, const Point& apex, double height) {
  ConeTest result;
  // Offsets from the apex for the double cone x² + z² = y² around it. The slope is 1, so the base
  // radius equals height.
  const double dx = o.x - apex.x, dy = o.y - apex.y, dz = o.z - apex.z;
  const double a = d.x * d.x + d.z * d.z - d.y * d.y;
  const double b = 2 * d.x * dx + 2 * d.z * dz - 2 * d.y * dy;
  const double disc = b * b - 4 * a * (dx * dx + dz * dz - dy * dy);
  if (!(disc >= 0)) return result;
  const double root = std::sqrt(disc);
  const double t0 = (-b - root) / (2 * a), t1 = (root - b) / (2 * a);
  if (!(t0 > kEpsilon) && !(t1 > kEpsilon)) return result;
  const double y0 = o.y + t0 * d.y, y1 = o.y + t1 * d.y;
  // The base plane lies height below the apex. Only the part between it and the apex counts, and
  // there is no top cap.
  const double ybase = apex.y - height, yapex = apex.y;
  const bool y0_in = ybase < y0 && y0 < yapex;
  const bool y1_in = ybase < y1 && y1 < yapex;
  // Rows in order: enter the side and leave below the base; enter through the base; the nearer
  // root when ahead and within the height; the farther root likewise. Anything else stays a miss.
  if (y0_in && y1 < ybase) {
    result = {ConePick::kSide0, t0};
  } else if (y0 < ybase && y1_in) {
    result = {ConePick::kBase, (ybase - o.y) / d.y};
  } else if (y0_in && t0 > kEpsilon) {
    result = {ConePick::kSide0, t0};
  } else if (t1 > kEpsilon && y1_in) {
    result = {ConePick::kSide1, t1};
  }
  return result;
}

}  // namespace

bool Cone::intersect(const Ray& ray, double* t, Intersection* hit) const {
  Point o;
  Vector d;
  to_object(ray, &o, &d);
  const ConeTest test = cone_test(o, d, position, height);
  if (test.pick == ConePick::kMiss) return false;
  // The downward base normal is the default; side hits replace it.
  Vector n(0, -1, 0);
  if (test.pick != ConePick::kBase) {
    const Point p = o + d * test.t;
    // The side normal has y set to 0, as the cylinder's does.
    n = Vector(p.x - position.x, 0, p.z - position.z).normalized();
  }
  fill_record(ray, o, d, test.t, n, hit);
  *t = test.t;
  return true;
}

bool Cone::intersect_p(const Ray& ray, double* t) const {
  Point o;
  Vector d;
  to_object(ray, &o, &d);
  const ConeTest test = cone_test(o, d, position, height);
  if (test.pick == ConePick::kMiss) return false;
  *t = test.t;
  return true;
}

bool Cone::texel_position(const Intersection& hit, int width, int image_height, double* column,
                          double* row) const {
  *column = width * clamped_acos(hit.point.x / hit.point.y) * kInverseTwoPi;
  *row = image_height * (hit.point.y + height) / height;
  return true;
}

}  // namespace raytrace
}  // namespace quillmark
