// Tests of the scene traversal and the pixel loop: the colours of exhausted
// and missed rays, the byte conversion, how nodes and bounding groups compete,
// the per-pixel seeding of the sampling state, and that rendering is
// repeatable: twice in a row, on two threads at once, and against a committed
// reference picture of a small scene with every shape, material and light.
//
// To refresh the reference after an intended change of the renderer, run
//   QM_RAYTRACE_WRITE_REFERENCE=/tmp/reference.png build/bin/raytrace_tests
// look at the picture, and copy it over tests/data/raytrace/reference.png.
#include "quillmark/raytrace/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/png_codec.h"
#include "quillmark/raytrace/parse.h"
#include "test_assets.h"

namespace quillmark {
namespace raytrace {
namespace {

using testing_assets::png_bytes;
using testing_assets::read_file;
using testing_assets::register_bytes;

bool same_pixels(const Image<unsigned char>& a, const Image<unsigned char>& b) {
  if (a.width() != b.width() || a.height() != b.height() || a.channels() != b.channels()) {
    return false;
  }
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.row(y), b.row(y), static_cast<size_t>(a.width()) * a.channels()) != 0) {
      return false;
    }
  }
  return true;
}

TEST(RaytraceSceneTest, ColorBytes) {
  const struct {
    double component;
    int byte;
  } cases[] = {{1.2, 255}, {-0.1, 0}, {0.999, 254},      {0.2, 51},    {0.8, 204},
               {1.0, 255}, {0.0, 0},  {std::nan(""), 0}, {1e300, 255}, {-1e300, 0}};
  for (const auto& c : cases) EXPECT_EQ(color_byte(c.component), c.byte) << c.component;
}

TEST(RaytraceSceneTest, EmptySceneRendersTheMissGrey) {
  Scene scene;
  scene.camera.position = Point(0, 0, 5);
  scene.camera.up = Vector(0, 1, 0);
  scene.camera.distance = 1;
  scene.camera.fov = 60;
  scene.camera.compute_uvw();
  Image<unsigned char> image;
  scene.render(300, 300, &image);
  EXPECT_EQ(image.width(), 300);
  EXPECT_EQ(image.channels(), 3);
  EXPECT_EQ(image.stride(), 928);
  for (int y = 0; y < 300; ++y) {
    for (int i = 0; i < 900; ++i) ASSERT_EQ(image.row(y)[i], 204) << y << " " << i;
  }
  RenderContext context(scene);
  const Color none = scene.trace(Ray(Point(), Vector(0, 0, -1), 0), &context);
  EXPECT_EQ(none, Color(0.2, 0.2, 0.2));
}

// A material that always shows one colour.
class Flat : public Material {
 public:
  explicit Flat(const Color& c) : Material(MaterialType::kMaterialTypeDefault), color_(c) {}
  Color shade(const Intersection&) const override { return color_; }

 private:
  Color color_;
};

std::unique_ptr<Sphere> ball(double x, double radius, const Material* material) {
  auto sphere = std::make_unique<Sphere>();
  sphere->center = Point(x, 0, 0);
  sphere->radius = radius;
  sphere->material = material;
  return sphere;
}

std::unique_ptr<Box> cube(double x, double half, const Material* material) {
  auto box = std::make_unique<Box>();
  box->min = Point(x - half, -half, -half);
  box->max = Point(x + half, half, half);
  box->material = material;
  return box;
}

TEST(RaytraceSceneTest, NodesAndGroupsCompete) {
  Scene scene;
  const Material* red = scene.add_material("red", std::make_unique<Flat>(Color(1, 0, 0)));
  const Material* green = scene.add_material("green", std::make_unique<Flat>(Color(0, 1, 0)));
  const Material* blue = scene.add_material("blue", std::make_unique<Flat>(Color(0, 0, 1)));
  // Two identical balls: the earlier node is shaded.
  scene.add_shape(ball(0, 1, red));
  scene.add_shape(ball(0, 1, green));
  // A group around x = 10 whose only child sits at its edge, and a plain ball
  // behind the group at x = 20.
  std::unique_ptr<Scene> group = scene.make_group(cube(10, 2, blue));
  group->add_shape(ball(11.5, 0.5, green));
  scene.add_node(std::move(group));
  scene.add_shape(ball(20, 1, red));
  RenderContext context(scene);
  const Vector down_z(0, 0, -1);
  EXPECT_EQ(scene.trace(Ray(Point(0, 0, 5), down_z, 3), &context), Color(1, 0, 0));
  // Through the group's box onto its child: the child's material.
  EXPECT_EQ(scene.trace(Ray(Point(11.5, 0, 5), down_z, 3), &context), Color(0, 1, 0));
  // Through the box, missing the child: nothing else there, the miss grey.
  EXPECT_EQ(scene.trace(Ray(Point(9, 0, 5), down_z, 3), &context), Color(0.8, 0.8, 0.8));
  // Along x through the box onto its child, in front of the ball behind.
  EXPECT_EQ(scene.trace(Ray(Point(5, 0, 0), Vector(1, 0, 0), 3), &context), Color(0, 1, 0));
  // A ray through the box below the child reaches the ball behind.
  EXPECT_EQ(scene.trace(Ray(Point(5, -0.9, 0), Vector(1, 0, 0), 3), &context), Color(1, 0, 0));
  // The second-ray traversal skips the object it leaves from.
  Intersection from;
  from.object = scene.nodes[0]->geometry;
  from.context = &context;
  EXPECT_EQ(scene.trace_second(Ray(Point(0, 0, 5), down_z, 3), from), Color(0, 1, 0));

  Intersection out;
  EXPECT_EQ(scene.get_object(Ray(Point(0, 0, 5), down_z, 3), out), scene.nodes[0]->geometry);
  EXPECT_EQ(scene.get_object(Ray(Point(9, 0, 5), down_z, 3), out), scene.nodes[2]->geometry);
  EXPECT_EQ(scene.get_object(Ray(Point(50, 0, 5), down_z, 3), out), nullptr);
}

// A light that records the sampling state of the node it is asked about.
class StateProbe : public Light {
 public:
  Vector direction(const Intersection&) const override { return Vector(0, 0, 1); }
  Color L(const Intersection&) const override { return Color(); }
  double in_shadow(const Ray&, const Intersection& hit) const override {
    seen.push_back(*hit.context->state(hit.scene));
    return 1;
  }
  mutable std::vector<uint32_t> seen;  // single-threaded test use only
};

TEST(RaytraceSceneTest, EveryPixelSeedsTheRootStateFromTheTwister) {
  Scene scene;
  auto probe = std::make_unique<StateProbe>();
  StateProbe* raw = probe.get();
  scene.add_light(std::move(probe));
  auto matte = std::make_unique<MatteMaterial>();
  const Material* material = scene.add_material("m", std::move(matte));
  auto wall = std::make_unique<Plane>();
  wall->position = Point(0, 0, -10);
  wall->normal = Vector(0, 0, 1);
  wall->material = material;
  scene.add_shape(std::move(wall));
  scene.camera.position = Point(0, 0, 0);
  scene.camera.lookat = Point(0, 0, -1);
  scene.camera.up = Vector(0, 1, 0);
  scene.camera.distance = 1;
  scene.camera.fov = 40;
  scene.camera.compute_uvw();
  Image<unsigned char> image;
  scene.render(3, 2, &image);
  std::mt19937 twister(5489);
  ASSERT_EQ(raw->seen.size(), 6u);
  for (uint32_t state : raw->seen) {
    const uint32_t expected = twister() % 2147483647u;
    EXPECT_EQ(state, expected == 0 ? 1 : expected);
  }
  // The next render starts afresh.
  std::vector<uint32_t> first = raw->seen;
  raw->seen.clear();
  scene.render(3, 2, &image);
  EXPECT_EQ(raw->seen, first);
}

class RaytraceReferenceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { testing_assets::register_reference_scene(); }
  static std::string scene_text() {
    return AssetManager::find_file(testing_assets::kReferenceScene)->string();
  }
};

TEST_F(RaytraceReferenceTest, SmallSceneMatchesTheReferencePicture) {
  Scene scene;
  ASSERT_TRUE(parse_scene(scene_text(), &scene));
  Image<unsigned char> image;
  scene.render(64, 48, &image);
  if (const char* out = std::getenv("QM_RAYTRACE_WRITE_REFERENCE")) {
    const std::string bytes = png_bytes(image);
    std::ofstream(out, std::ios::binary).write(bytes.data(), bytes.size());
  }
  const std::string reference =
      read_file(std::string(QM_TEST_DATA_DIR) + "/raytrace/reference.png");
  ASSERT_FALSE(reference.empty()) << "tests/data/raytrace/reference.png is missing";
  const Image<unsigned char> expected = PNGCodec::decompress(
      reinterpret_cast<const unsigned char*>(reference.data()), reference.size(), 32);
  EXPECT_TRUE(same_pixels(image, expected));
}

TEST_F(RaytraceReferenceTest, RendersAreRepeatableAcrossThreads) {
  Scene scene;
  ASSERT_TRUE(parse_scene(scene_text(), &scene));
  Image<unsigned char> alone;
  scene.render(40, 30, &alone);
  Image<unsigned char> again;
  scene.render(40, 30, &again);
  EXPECT_TRUE(same_pixels(alone, again));
  Image<unsigned char> a, b;
  std::thread first([&] { scene.render(40, 30, &a); });
  std::thread second([&] { scene.render(40, 30, &b); });
  first.join();
  second.join();
  EXPECT_TRUE(same_pixels(a, alone));
  EXPECT_TRUE(same_pixels(b, alone));
}

}  // namespace
}  // namespace raytrace
}  // namespace quillmark
