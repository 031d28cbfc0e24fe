// Tests of the ray tracer's math and shapes: the quadratic solver, the
// boundary rules of the plane, triangle, mesh and box tests, the cylinder and
// cone branch tables, the transforms (hit points and normals of a rotated,
// non-uniformly scaled shape must lie on and be normal to the transformed
// surface), and texel look-ups that stay inside their image however far the
// hit lies off it.
#include "quillmark/raytrace/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "quillmark/raytrace/material.h"
#include "quillmark/raytrace/math.h"

namespace quillmark {
namespace raytrace {
namespace {

TEST(RaytraceMathTest, QuadraticReturnsTheSmallestRootAboveEpsilon) {
  const struct {
    double a, b, c, expected;
  } cases[] = {
      {1, 0, 1, 0.0},        // no real root
      {1, 0, -1, 1.0},       // roots -1 and 1
      {1, 4, 3, -1.0},       // roots -1 and -3: both behind
      {1, -5, 6, 2.0},       // roots 2 and 3: the nearer
      {1, -2, 1, 1.0},       // double root
      {1, 0, -1e-20, -1.0},  // roots +-1e-10, both at or below 1e-8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quadratic(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
  }
  EXPECT_EQ(quadratic(1, std::nan(""), 1), 0.0);
}

TEST(RaytraceMathTest, VectorsAndMatrices) {
  Vector tiny(1e-9, 0, 0);
  tiny.normalize();
  EXPECT_EQ(tiny.x, 1e-9);
  Vector v(3, 0, 4);
  v.normalize();
  EXPECT_DOUBLE_EQ(v.x, 0.6);
  EXPECT_DOUBLE_EQ(v.z, 0.8);

  Matrix m;
  m.m[0][3] = 5;
  m.m[1][3] = -2;
  const Vector moved = m * Vector(1, 1, 1);  // matrix x vector adds the translation
  EXPECT_EQ(moved.x, 6);
  EXPECT_EQ(moved.y, -1);
  EXPECT_EQ(moved.z, 1);
  const Vector row = Vector(1, 1, 1) * m;  // vector x matrix does not
  EXPECT_EQ(row.x, 1);
  EXPECT_EQ(row.y, 1);

  std::ostringstream os;
  os << Point(1, 2.5, -3) << " " << Vector(0, 0, 1);
  EXPECT_EQ(os.str(), "[1, 2.5, -3] [0, 0, 1]");
}

TEST(RaytraceGeometryTest, InvalidRotationAxisLeavesTheRotation) {
  Sphere sphere;
  sphere.rotate('y', 40);
  const Matrix before = sphere.rotation;
  testing::internal::CaptureStderr();
  sphere.rotate('q', 30);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Invalid axis of rotation: q"), std::string::npos) << log;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(sphere.rotation.m[r][c], before.m[r][c]);
  }
}

TEST(RaytraceGeometryTest, PlaneBoundaries) {
  Plane plane;
  plane.position = Point(0, 0, 0);
  plane.normal = Vector(0, 1, 0);
  double t = 0;
  Intersection hit;
  // Along the surface: parallel, no hit.
  EXPECT_FALSE(plane.intersect(Ray(Point(0, 0, 0), Vector(1, 0, 0), 1), &t, &hit));
  // Closer than epsilon.
  EXPECT_FALSE(plane.intersect_p(Ray(Point(0, 5e-9, 0), Vector(0, -1, 0), 1), &t));
  ASSERT_TRUE(plane.intersect(Ray(Point(1, 2, 3), Vector(0, -1, 0), 1), &t, &hit));
  EXPECT_EQ(t, 2);
  EXPECT_EQ(hit.point.x, 1);
  EXPECT_EQ(hit.point.y, 0);
  EXPECT_EQ(hit.object, &plane);
}

std::unique_ptr<Triangle> unit_triangle() {
  auto triangle = std::make_unique<Triangle>();
  triangle->set_points(Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0));
  return triangle;
}

TEST(RaytraceGeometryTest, TriangleEdgeRules) {
  const auto triangle = unit_triangle();
  double t = 0;
  const Vector down(0, 0, -1);
  // u = 1, v = 0 lies on the edge u + v = 1: a miss.
  EXPECT_FALSE(triangle->intersect_p(Ray(Point(1, 0, 1), down, 1), &t));
  // The far edge halfway: u + v = 1 again.
  EXPECT_FALSE(triangle->intersect_p(Ray(Point(0.5, 0.5, 1), down, 1), &t));
  // The vertex p0 (u = v = 0) counts.
  EXPECT_TRUE(triangle->intersect_p(Ray(Point(0, 0, 1), down, 1), &t));
  EXPECT_EQ(t, 1);
  // Parallel to the plane of the triangle: det is 0.
  EXPECT_FALSE(triangle->intersect_p(Ray(Point(0.2, 0.2, 0), Vector(1, 0, 0), 1), &t));
  Intersection hit;
  ASSERT_TRUE(triangle->intersect(Ray(Point(0.2, 0.2, 2), down, 1), &t, &hit));
  EXPECT_EQ(hit.normal.z, 1);
}

TEST(RaytraceGeometryTest, MeshTiesGoToTheFirstTriangleAndTheMeshIsTheObject) {
  Mesh mesh;
  mesh.bound = std::make_unique<Box>();
  mesh.bound->min = Point(-1, -1, -1);
  mesh.bound->max = Point(2, 2, 1);
  // Two triangles in the same plane, wound opposite ways: the normal tells
  // which one was reported.
  auto first = std::make_unique<Triangle>();
  first->set_points(Point(0, 0, 0), Point(0, 1, 0), Point(1, 0, 0));  // normal -z
  mesh.triangles.push_back(std::move(first));
  mesh.triangles.push_back(unit_triangle());  // normal +z
  double t = 0;
  Intersection hit;
  ASSERT_TRUE(mesh.intersect(Ray(Point(0.25, 0.25, 3), Vector(0, 0, -1), 1), &t, &hit));
  EXPECT_EQ(t, 3);
  EXPECT_EQ(hit.normal.z, -1);
  EXPECT_EQ(hit.object, &mesh);

  // A nearer later triangle replaces the first.
  auto nearer = std::make_unique<Triangle>();
  nearer->set_points(Point(0, 0, 1), Point(1, 0, 1), Point(0, 1, 1));
  mesh.triangles.push_back(std::move(nearer));
  ASSERT_TRUE(mesh.intersect(Ray(Point(0.25, 0.25, 3), Vector(0, 0, -1), 1), &t, &hit));
  EXPECT_EQ(t, 2);

  // Outside the bounding box nothing is hit, even where a triangle lies.
  mesh.bound->max = Point(0.1, 0.1, 1);
  EXPECT_FALSE(mesh.intersect(Ray(Point(0.25, 0.25, 3), Vector(0, 0, -1), 1), &t, &hit));
  EXPECT_FALSE(mesh.intersect_p(Ray(Point(0.25, 0.25, 3), Vector(0, 0, -1), 1), &t));
}

TEST(RaytraceGeometryTest, BoxFromInsideBehindAndInFront) {
  Box box;
  box.min = Point(-1, -1, -1);
  box.max = Point(1, 1, 1);
  double t = 0;
  Intersection hit;
  ASSERT_TRUE(box.intersect(Ray(Point(0, 0, 0), Vector(1, 0, 0), 1), &t, &hit));
  EXPECT_EQ(t, 1);  // tmin = -1 < 0 <= tmax
  EXPECT_EQ(hit.point.x, 1);
  EXPECT_FALSE(box.intersect_p(Ray(Point(0, 0, 5), Vector(0, 0, 1), 1), &t));  // behind
  ASSERT_TRUE(box.intersect(Ray(Point(0.5, 0.5, 5), Vector(0, 0, -1), 1), &t, &hit));
  EXPECT_EQ(t, 4);
  EXPECT_EQ(hit.normal.z, 1);  // the face towards the ray
  EXPECT_EQ(hit.normal.x, 0);
}

TEST(RaytraceGeometryTest, CylinderSidesAndCaps) {
  Cylinder cylinder;
  cylinder.position = Point(0, 0, 0);
  cylinder.radius = 1;
  cylinder.height = 2;  // y from -1 to 1
  const struct {
    const char* what;
    Ray ray;
    double t;
    Vector normal;
  } cases[] = {
      {"side, straight on", Ray(Point(0, 0, 5), Vector(0, 0, -1), 1), 4, Vector(0, 0, 1)},
      // Roots beyond both ends (rows 8 and 7).
      {"top cap from above", Ray(Point(0, 3, 0), Vector(0.1, -1, 0), 1), 2, Vector(0, 1, 0)},
      {"bottom cap from below", Ray(Point(0, -3, 0), Vector(0.1, 1, 0), 1), 2, Vector(0, -1, 0)},
      // In through the bottom cap, out through the side (row 2).
      {"bottom cap, then side", Ray(Point(0, -3, 0), Vector(0.4, 1, 0), 1), 2, Vector(0, -1, 0)},
  };
  for (const auto& c : cases) {
    double t = 0, tp = 0;
    Intersection hit;
    ASSERT_TRUE(cylinder.intersect(c.ray, &t, &hit)) << c.what;
    ASSERT_TRUE(cylinder.intersect_p(c.ray, &tp)) << c.what;
    EXPECT_NEAR(t, c.t, 1e-12) << c.what;
    EXPECT_NEAR(tp, c.t, 1e-12) << c.what;
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-12) << c.what;
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-12) << c.what;
    EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-12) << c.what;
  }
  double t = 0;
  EXPECT_FALSE(cylinder.intersect_p(Ray(Point(0, 3, 5), Vector(0, 0, -1), 1), &t));  // above
  EXPECT_FALSE(cylinder.intersect_p(Ray(Point(3, 0, 5), Vector(0, 0, -1), 1), &t));  // beside
}

TEST(RaytraceGeometryTest, ConeSideAndBase) {
  Cone cone;
  cone.position = Point(0, 2, 0);  // apex; the base is at y = 0 with radius 2
  cone.height = 2;
  double t = 0;
  Intersection hit;
  // Straight at the side at half height, where the radius is 1.
  ASSERT_TRUE(cone.intersect(Ray(Point(0, 1, 5), Vector(0, 0, -1), 1), &t, &hit));
  EXPECT_NEAR(t, 4, 1e-12);
  EXPECT_NEAR(hit.normal.z, 1, 1e-12);
  EXPECT_EQ(hit.normal.y, 0);
  // In through the base from below and outside.
  ASSERT_TRUE(cone.intersect(Ray(Point(-3, -1, 0), Vector(1, 0.5, 0), 1), &t, &hit));
  EXPECT_NEAR(t, 2, 1e-12);
  EXPECT_EQ(hit.normal.y, -1);
  EXPECT_NEAR(hit.point.x, -1, 1e-12);
  // Above the apex the mirrored nappe is not part of the cone.
  EXPECT_FALSE(cone.intersect_p(Ray(Point(0, 3, 5), Vector(0, 0, -1), 1), &t));
}

// A sphere of radius 1 scaled by (2, 1, 1), then turned 90 degrees about z and
// moved: the world surface is the ellipsoid (x - 3)^2 + (y / 2)^2 + z^2 = 1.
TEST(RaytraceGeometryTest, TransformedHitsLieOnTheSurfaceWithItsNormal) {
  Sphere sphere;
  sphere.radius = 1;
  sphere.rotate('z', 90);
  sphere.scale(2, 1, 1);
  sphere.translate(3, 0, 0);
  sphere.compose();
  const struct { double x, y; } aims[] = {{3, 0}, {3.5, 1}, {2.6, -1.2}, {3.2, 1.6}};
  for (const auto& aim : aims) {
    double t = 0;
    Intersection hit;
    ASSERT_TRUE(sphere.intersect(Ray(Point(aim.x, aim.y, 10), Vector(0, 0, -1), 1), &t, &hit));
    const Point& p = hit.point;
    const double dx = p.x - 3, dy = p.y / 2, dz = p.z;
    EXPECT_NEAR(dx * dx + dy * dy + dz * dz, 1, 1e-9) << aim.x << "," << aim.y;
    EXPECT_NEAR(p.x, aim.x, 1e-9);
    EXPECT_NEAR(p.y, aim.y, 1e-9);
    // The gradient of the surface, (x - 3, y / 4, z), is parallel to the normal.
    const Vector gradient(dx, p.y / 4, dz);
    const Vector cross = gradient.cross(hit.normal);
    EXPECT_NEAR(cross.length(), 0, 1e-9 * hit.normal.length()) << aim.x << "," << aim.y;
    EXPECT_GT(gradient.dot(hit.normal), 0);
  }
}

// A 4 x 2 texture whose texels are all different.
std::unique_ptr<TextureMaterial> small_texture() {
  auto texture = std::make_unique<TextureMaterial>();
  texture->image.reset(4, 2, 3, 32);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      unsigned char* p = texture->image.row(y) + x * 3;
      p[0] = static_cast<unsigned char>(x * 60);
      p[1] = static_cast<unsigned char>(y * 200);
      p[2] = 7;
    }
  }
  return texture;
}

Color texel_color(int x, int y) { return Color(x * 60 / 255.0, y * 200 / 255.0, 7 / 255.0); }

void expect_color(const Color& actual, const Color& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-12) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-12) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-12) << what;
}

TEST(RaytraceGeometryTest, TextureLookupsStayInsideTheImage) {
  const auto texture = small_texture();
  Plane plane;
  plane.position = Point(0, 0, 0);
  plane.normal = Vector(0, 0, 1);
  plane.material = texture.get();
  Intersection hit;
  // column = x + 1 - 0 + 2, row = 0 + 1 - y + 1.
  const struct {
    double x, y;
    int tx, ty;
  } plane_cases[] = {
      {-3, 2, 0, 0},      // column 0, row 0
      {-1.5, 1, 1, 1},    // column 1.5, row 1
      {1e6, -1e6, 3, 1},  // far off the image: held at the last column and row
      {-1e6, 1e6, 0, 0},  // far off the other way
  };
  for (const auto& c : plane_cases) {
    hit.point = Point(c.x, c.y, 0);
    expect_color(plane.texture_map(hit), texel_color(c.tx, c.ty),
                 "plane " + std::to_string(c.x) + "," + std::to_string(c.y));
  }
  hit.point = Point(std::nan(""), 0, 0);
  expect_color(plane.texture_map(hit), texel_color(0, 1), "plane NaN");  // row 2, held at 1

  // A sphere hit at its south pole has v = 1 (row 2 of 2): held at row 1.
  Sphere sphere;
  sphere.radius = 1;
  sphere.material = texture.get();
  sphere.pole = Vector(0, -1, 0);
  sphere.equator = Vector(1, 0, 0);
  sphere.pole_cross_equator = sphere.pole.cross(sphere.equator);
  hit.normal = Vector(0, -1, 0);
  expect_color(sphere.texture_map(hit), texel_color(0, 1), "sphere pole");
  // A normal longer than 1 would take acos out of its domain.
  hit.normal = Vector(0, 3, 0);
  expect_color(sphere.texture_map(hit), texel_color(0, 0), "sphere long normal");

  // The cylinder reads acos(p.x / radius) of the world point: beyond the
  // radius the argument is held to 1.
  Cylinder cylinder;
  cylinder.radius = 1;
  cylinder.height = 0;
  cylinder.material = texture.get();
  hit.point = Point(5, 0.6, 0);  // row 2 x 0.6 = 1.2
  expect_color(cylinder.texture_map(hit), texel_color(0, 1), "cylinder outside");
  hit.point = Point(-5, 0.2, 0);  // acos(-1) / 2 pi = 0.5: column 2
  expect_color(cylinder.texture_map(hit), texel_color(2, 0), "cylinder other side");

  // The cone divides by p.y: at 0 the quotient is not a number.
  Cone cone;
  cone.height = 1;
  cone.material = texture.get();
  hit.point = Point(0, 0, 0);
  expect_color(cone.texture_map(hit), texel_color(0, 1), "cone at the apex height");

  // Triangles have no texture coordinates.
  const auto triangle = unit_triangle();
  triangle->material = texture.get();
  expect_color(triangle->texture_map(hit), Color(), "triangle");
}

TEST(RaytraceGeometryTest, WrongMaterialKindLogsTheAssertionAndGivesBlack) {
  MatteMaterial matte;
  Plane plane;
  plane.material = &matte;
  Intersection hit;
  testing::internal::CaptureStderr();
  const Color texture = plane.texture_map(hit);
  const Color bump = plane.bump_map(hit);
  const std::string log = testing::internal::GetCapturedStderr();
  expect_color(texture, Color(), "texture");
  expect_color(bump, Color(), "bump");
  EXPECT_NE(log.find("Assert failed: material->material_type == "
                     "Material::MaterialType::kMaterialTypeTexture. "),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Assert failed: material->material_type == "
                     "Material::MaterialType::kMaterialTypeBump. "),
            std::string::npos)
      << log;
}

// Records the normal it is asked to shade.
class NormalProbe : public Material {
 public:
  NormalProbe() : Material(MaterialType::kMaterialTypeDefault) {}
  Color shade(const Intersection& hit) const override {
    return Color(hit.normal.x, hit.normal.y, hit.normal.z);
  }
};

TEST(RaytraceGeometryTest, BumpTiltsTheNormalByTheHeightSlopeAndHoldsTheBorder) {
  NormalProbe probe;
  BumpMaterial bump;
  bump.inner = &probe;
  // Heights (R + G + B) rise by 30 per column and 90 per row.
  bump.image.reset(4, 3, 3, 32);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      unsigned char* p = bump.image.row(y) + x * 3;
      p[0] = p[1] = p[2] = static_cast<unsigned char>(10 * x + 30 * y);
    }
  }
  Plane plane;
  plane.material = &bump;
  Intersection hit;
  hit.normal = Vector(0, 0, 1);
  // column = x + 3, row = 2 - y: (1, 1) is the middle of the picture.
  hit.point = Point(-2, 1, 0);
  Color n = plane.bump_map(hit);
  EXPECT_DOUBLE_EQ(n.r, (30.0 * 0 - 30.0 * 2) / 255);   // du = sum(c - 1) - sum(c + 1)
  EXPECT_DOUBLE_EQ(n.g, -(90.0 * 0 - 90.0 * 2) / 255);  // minus dv
  EXPECT_EQ(n.b, 1);
  // At the corner the missing neighbours are the border texels themselves.
  hit.point = Point(-3, 2, 0);  // column 0, row 0
  n = plane.bump_map(hit);
  EXPECT_DOUBLE_EQ(n.r, (0.0 - 30.0) / 255);
  EXPECT_DOUBLE_EQ(n.g, -(0.0 - 90.0) / 255);
}

}  // namespace
}  // namespace raytrace
}  // namespace quillmark
