// Tests of the ray tracer's reflectance functions, materials and lights, on
// small scenes built in code: which lights count, what a shadow test returns
// when shapes block every sample, how the area light's sample count and
// generator behave, and what the secondary-ray materials use when their ray
// runs out of depth or leaves the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "quillmark/raytrace/geometry.h"
#include "quillmark/raytrace/light.h"
#include "quillmark/raytrace/material.h"
#include "quillmark/raytrace/scene.h"

namespace quillmark {
namespace raytrace {
namespace {

void expect_color(const Color& actual, const Color& expected, const std::string& what = "") {
  EXPECT_NEAR(actual.r, expected.r, 1e-12) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-12) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-12) << what;
}

// A flat slab of the given material with its top at y.
std::unique_ptr<Box> slab(double y, const Material* material) {
  auto box = std::make_unique<Box>();
  box->min = Point(-10, y - 0.5, -10);
  box->max = Point(10, y, 10);
  box->material = material;
  return box;
}

// A hit at the origin of a floor facing up, seen from straight above.
Intersection floor_hit(const Scene& scene, RenderContext* context, const Geometry* object,
                       int depth = 3) {
  Intersection hit;
  hit.point = Point(0, 0, 0);
  hit.normal = Vector(0, 1, 0);
  hit.ray = Ray(Point(0, 5, 0), Vector(0, -1, 0), depth);
  hit.object = object;
  hit.scene = &scene;
  hit.context = context;
  return hit;
}

std::unique_ptr<MatteMaterial> matte(double ka, double kd, const Color& cd) {
  auto m = std::make_unique<MatteMaterial>();
  m->ambient_brdf.kd = ka;
  m->diffuse_brdf.kd = kd;
  m->ambient_brdf.cd = m->diffuse_brdf.cd = cd;
  return m;
}

TEST(RaytraceShadingTest, MatteCountsOnlyLitLightsInFront) {
  Scene scene;
  scene.ambient.ls = 1;
  scene.ambient.color = Color(0.2, 0.2, 0.2);
  const Material* white = scene.add_material("white", matte(0.5, 1, Color(1, 1, 1)));
  auto light = std::make_unique<PointLight>();
  light->position = Point(0, 5, 0);
  light->ls = 1;
  light->color = Color(1, 0.5, 0.25);
  scene.add_light(std::move(light));
  RenderContext context(scene);
  const Intersection hit = floor_hit(scene, &context, nullptr);
  // Ambient 0.5 x 0.2, plus the light straight above: kd cd L (n . wi) = L.
  expect_color(white->shade(hit), Color(1.1, 0.6, 0.35), "lit");

  // A light below the surface adds nothing.
  Scene below;
  below.ambient = scene.ambient;
  auto under = std::make_unique<PointLight>();
  under->position = Point(0, -5, 0);
  under->ls = 1;
  under->color = Color(1, 1, 1);
  below.add_light(std::move(under));
  RenderContext below_context(below);
  expect_color(white->shade(floor_hit(below, &below_context, nullptr)), Color(0.1, 0.1, 0.1),
               "behind");

  // A shape between the hit and the light leaves only the ambient term.
  scene.add_shape(slab(2.5, white));
  RenderContext blocked_context(scene);
  expect_color(white->shade(floor_hit(scene, &blocked_context, nullptr)), Color(0.1, 0.1, 0.1),
               "occluded");
}

TEST(RaytraceShadingTest, SpecularLobe) {
  Specular specular;
  specular.ks = 0.5;
  specular.cs = Color(1, 0.8, 0.6);
  specular.exp = 0;
  Intersection hit;
  hit.normal = Vector(0, 1, 0);
  const Vector wi(0, 1, 0);  // r = wi
  // Exponent 0: ks x cs whenever r . wo > 0.
  expect_color(specular.f(hit, wi, Vector(0.6, 0.8, 0)), Color(0.5, 0.4, 0.3), "exponent 0");
  // r . wo <= 0: no highlight.
  expect_color(specular.f(hit, wi, Vector(1, 0, 0)), Color(), "perpendicular");
  expect_color(specular.f(hit, wi, Vector(0, -1, 0)), Color(), "opposite");
  specular.exp = 2;
  const double lobe = std::pow(0.8f, 2.0f);  // single precision
  expect_color(specular.f(hit, wi, Vector(0.6, 0.8, 0)), Color(0.5 * lobe, 0.4 * lobe, 0.3 * lobe),
               "exponent 2");
}

TEST(RaytraceShadingTest, SampleUniformIsTwoMinimalStandardDraws) {
  for (uint32_t seed : {1u, 2u, 48271u, 2147483646u}) {
    uint32_t state = seed;
    const double u = sample_uniform(&state);
    std::minstd_rand engine(seed);
    std::minstd_rand reference(seed);
    const double expected = std::generate_canonical<double, 53>(reference);
    engine();
    EXPECT_EQ(state, engine()) << seed;
    EXPECT_NEAR(u, expected, 1e-15) << seed;
    EXPECT_GE(u, 0);
    EXPECT_LT(u, 1);
  }
}

// An area light straight above the origin (no spread) over a floor hit.
struct AreaScene {
  Scene scene;
  AreaLight* light = nullptr;
  const Material* grey = nullptr;

  explicit AreaScene(double samples) {
    grey = scene.add_material("grey", matte(0, 1, Color(1, 1, 1)));
    auto area = std::make_unique<AreaLight>();
    light = area.get();
    area->position = Point(0, 10, 0);
    area->samples = samples;
    area->ls = 1;
    area->color = Color(1, 1, 1);
    scene.add_light(std::move(area));
  }
};

TEST(RaytraceShadingTest, AreaLightCountsEveryOccluderOfEverySample) {
  AreaScene two(4);
  two.scene.add_shape(slab(3, two.grey));
  two.scene.add_shape(slab(6, two.grey));
  RenderContext context(two.scene);
  const Intersection hit = floor_hit(two.scene, &context, nullptr);
  // Every sample is blocked twice: 4 - 2 x 4 = -4, divided by 4.
  EXPECT_EQ(two.light->in_shadow(Ray(), hit), -1);
  // A negative fraction adds no light (the ambient term here is 0).
  expect_color(two.grey->shade(hit), Color(), "shade");

  AreaScene open(4);
  RenderContext open_context(open.scene);
  EXPECT_EQ(open.light->in_shadow(Ray(), floor_hit(open.scene, &open_context, nullptr)), 1);
}

TEST(RaytraceShadingTest, AreaLightSampleCounts) {
  // 2.5 samples: three draws, each blocked once, divided by 2.5.
  AreaScene partial(2.5);
  partial.scene.add_shape(slab(3, partial.grey));
  RenderContext context(partial.scene);
  *context.state(&partial.scene) = 1234;
  const Intersection hit = floor_hit(partial.scene, &context, nullptr);
  EXPECT_DOUBLE_EQ(partial.light->in_shadow(Ray(), hit), (2.5 - 3) / 2.5);
  uint32_t expected = 1234;
  for (int i = 0; i < 3; ++i) sample_uniform(&expected);
  EXPECT_EQ(*context.state(&partial.scene), expected);

  // No samples to take: lit, nothing drawn, no division by zero.
  for (double samples : {0.0, -2.0, std::nan("")}) {
    AreaScene none(samples);
    none.scene.add_shape(slab(3, none.grey));
    RenderContext none_context(none.scene);
    *none_context.state(&none.scene) = 77;
    const double lit = none.light->in_shadow(Ray(), floor_hit(none.scene, &none_context, nullptr));
    EXPECT_EQ(lit, 1) << samples;
    EXPECT_EQ(*none_context.state(&none.scene), 77u) << samples;
  }
}

TEST(RaytraceShadingTest, AreaLightSamplesTheGroupWithTheGroupsOwnState) {
  AreaScene grouped(2);
  auto bound = std::make_unique<Box>();
  bound->min = Point(-20, 1, -20);
  bound->max = Point(20, 8, 20);
  bound->material = grouped.grey;
  std::unique_ptr<Scene> group = grouped.scene.make_group(std::move(bound));
  group->add_shape(slab(3, grouped.grey));
  Scene* node = grouped.scene.add_node(std::move(group));
  RenderContext context(grouped.scene);
  const Intersection hit = floor_hit(grouped.scene, &context, nullptr);
  // Per outer sample the group's own test returns (2 - 2) / 2 = 0, so the
  // group counts once and its box once more: 2 - 2 x 2 = -2, over 2.
  EXPECT_EQ(grouped.light->in_shadow(Ray(), hit), -1);
  uint32_t expected_root = 1, expected_group = 1;
  for (int i = 0; i < 2; ++i) sample_uniform(&expected_root);
  for (int i = 0; i < 4; ++i) sample_uniform(&expected_group);
  EXPECT_EQ(*context.state(&grouped.scene), expected_root);
  EXPECT_EQ(*context.state(node), expected_group);
}

// A material that always shows one colour.
class Flat : public Material {
 public:
  explicit Flat(const Color& c) : Material(MaterialType::kMaterialTypeDefault), color_(c) {}
  Color shade(const Intersection&) const override { return color_; }

 private:
  Color color_;
};

std::unique_ptr<MirrorMaterial> mirror() {
  auto m = std::make_unique<MirrorMaterial>();
  m->specular_brdf.ks = 0.5;
  m->specular_brdf.cs = Color(1, 0.5, 0.25);
  return m;
}

TEST(RaytraceShadingTest, MirrorWeighsWhatItReflects) {
  Scene scene;  // no lights, black ambient: only the reflection shows
  const Material* m = scene.add_material("mirror", mirror());
  RenderContext context(scene);
  // Depth 1: the reflected ray has none left and returns the 0.2 grey, so m = cs.
  expect_color(m->shade(floor_hit(scene, &context, nullptr, 1)), Color(0.5, 0.25, 0.125),
               "out of depth");
  // Depth 2, nothing above: the miss grey 0.8 tints cs.
  expect_color(m->shade(floor_hit(scene, &context, nullptr, 2)), Color(0.4, 0.2, 0.1), "miss");
  // One component of exactly 0.2 counts as running out of depth.
  const Material* flat = scene.add_material("flat", std::make_unique<Flat>(Color(0.2, 0.5, 0.5)));
  auto ceiling = slab(20, flat);
  ceiling->min.y = 8;
  scene.add_shape(std::move(ceiling));
  RenderContext ceiling_context(scene);
  expect_color(m->shade(floor_hit(scene, &ceiling_context, nullptr, 2)), Color(0.5, 0.25, 0.125),
               "0.2 component");
}

TEST(RaytraceShadingTest, RefractAndTranslucentUseWhatTheirRaySees) {
  Scene scene;
  auto light = std::make_unique<PointLight>();
  light->position = Point(0, 5, 0);
  light->ls = 1;
  light->color = Color(1, 1, 1);
  scene.add_light(std::move(light));
  auto glass = std::make_unique<RefractMaterial>();
  glass->in = 1.5;
  glass->out = 1;
  glass->diffuse_brdf.cd = Color(0.1, 0.2, 0.3);
  const Material* refract = scene.add_material("glass", std::move(glass));
  auto ice = std::make_unique<TranslucentMaterial>();
  ice->diffuse_brdf.cd = Color(0.1, 0.2, 0.3);
  const Material* translucent = scene.add_material("ice", std::move(ice));
  RenderContext context(scene);
  // Their rays leave the empty scene: the miss grey replaces (refract) or is
  // added to (translucent) the diffuse colour; the light is straight above.
  expect_color(refract->shade(floor_hit(scene, &context, nullptr)), Color(0.8, 0.8, 0.8),
               "refract");
  expect_color(translucent->shade(floor_hit(scene, &context, nullptr)), Color(0.9, 1.0, 1.1),
               "translucent");
  // Out of depth: their own colour.
  expect_color(refract->shade(floor_hit(scene, &context, nullptr, 1)), Color(0.1, 0.2, 0.3),
               "refract out of depth");
}

TEST(RaytraceShadingTest, TextureAndBumpMaterialsCalledDirectly) {
  Intersection hit;
  expect_color(TextureMaterial().shade(hit), Color(0, 0, 1), "texture");
  expect_color(BumpMaterial().shade(hit), Color(0, 1, 0), "bump");
}

}  // namespace
}  // namespace raytrace
}  // namespace quillmark
