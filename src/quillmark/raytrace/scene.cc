// Traversal, camera and pixel loop of the ray tracer. The traversal looks at
// the root's nodes in file order: plain nodes compete by their shape's hit
// distance, bounding groups by their box's distance, and inside a group the
// children compete by their own. Only one level of grouping is descended; a
// group nested in a group is seen (and shaded) as its box.
#include "quillmark/raytrace/scene.h"

#include <cmath>
#include <random>

#include "base/logging.h"

namespace quillmark {
namespace raytrace {

namespace {
constexpr double kSurfaceOffset = 0.01;  // how far secondary rays start off the surface
// Primary rays start with this depth; trace_skipping answers kNoDepthColor once a ray's depth
// reaches 0.
constexpr int kPrimaryDepth = 3;
}  // namespace

// Camera

void Camera::compute_uvw() {
  // w points from the look-at point back to the eye, so the viewing direction is -w, which
  // compute_direction follows.
  w = (position - lookat).normalized();
  u = up.cross(w).normalized();
  v = w.cross(u);
}

Vector Camera::compute_direction(double x, double y) const {
  return (u * x + v * y - w * distance).normalized();
}

// RenderContext

RenderContext::RenderContext(const Scene& root) { add(root); }

void RenderContext::add(const Scene& node) {
  // Each entry starts from its node's own sampling_state; the root comes first, then the groups
  // depth-first in file order.
  states_.emplace_back(&node, node.sampling_state);
  for (const auto& child : node.nodes) {
    // Only nodes with children are entered, at every depth, so a plain shape node has no state and
    // asking state() for it fails the check.
    if (!child->nodes.empty()) add(*child);
  }
}

uint32_t* RenderContext::state(const Scene* node) {
  // Linear search over one entry for the root plus one per group.
  for (auto& entry : states_) {
    if (entry.first == node) return &entry.second;
  }
  QM_CHECK(false && "scene node outside the render context");
  return nullptr;
}

// Scene

Scene::Scene() = default;
Scene::~Scene() = default;

Material* Scene::add_material(const std::string& name, std::unique_ptr<Material> material) {
  Material* raw = material.get();
  owned_materials_.push_back(std::move(material));
  materials[name] = raw;
  return raw;
}

const Material* Scene::find_material(const std::string& name) const {
  const auto it = materials.find(name);
  return it == materials.end() ? nullptr : it->second;
}

void Scene::add_light(std::unique_ptr<Light> light) {
  lights.push_back(light.get());
  owned_lights_.push_back(std::move(light));
}

Scene* Scene::add_shape(std::unique_ptr<Geometry> shape) {
  auto node = std::make_unique<Scene>();
  node->geometry = shape.get();
  node->owned_geometry_ = std::move(shape);
  return add_node(std::move(node));
}

Scene* Scene::add_node(std::unique_ptr<Scene> node) {
  nodes.push_back(std::move(node));
  return nodes.back().get();
}

std::unique_ptr<Scene> Scene::make_group(std::unique_ptr<Box> box) const {
  auto group = std::make_unique<Scene>();
  group->geometry = box.get();
  group->owned_geometry_ = std::move(box);
  // The group gets copies of the table and the light list as they stand now; the pointers still
  // refer to objects this node owns, and materials added here later are not seen by the group.
  group->materials = materials;
  group->lights = lights;
  group->ambient = ambient;
  group->camera = camera;
  return group;
}

Color Scene::trace(const Ray& ray, RenderContext* context) const {
  return trace_skipping(ray, context, nullptr);
}

Color Scene::trace_second(const Ray& ray, const Intersection& from) const {
  return trace_skipping(ray, from.context, from.object);
}

Color Scene::trace_skipping(const Ray& ray, RenderContext* context, const Geometry* skip) const {
  // A depth below 0 only comes from a caller outside the traversal; it is
  // treated as exhausted so that mirrors facing each other cannot recurse
  // without end.
  if (ray.depth <= 0) return kNoDepthColor;
  const Geometry* best = nullptr;
  double best_t = 0;
  Intersection best_hit;
  for (const auto& node : nodes) {
    // A node without geometry is passed over; skip is compared only with top-level shapes, not
    // with the children inside a group.
    if (node->geometry == nullptr || (skip != nullptr && node->geometry == skip)) continue;
    Intersection hit;
    double tn = 0;
    // A group whose box is missed is dropped together with all its children.
    if (!node->geometry->intersect(ray, &tn, &hit)) continue;
    // A node must be strictly nearer to replace the best, so on equal distances the earlier node
    // in file order keeps it; a NaN distance never replaces a best already found.
    if (best != nullptr && !(tn < best_t)) continue;
    if (node->nodes.empty()) {
      best_hit = hit;
      best = node->geometry;
      best_t = tn;
      continue;
    }
    // Inside a group the nearest child wins by its own distance; a child that has children of its
    // own is tested only by its box.
    const Geometry* child_best = nullptr;
    double child_t = 0;
    Intersection child_hit;
    for (const auto& child : node->nodes) {
      Intersection candidate;
      double tc = 0;
      if (child->geometry != nullptr && child->geometry->intersect(ray, &tc, &candidate) &&
          (child_best == nullptr || tc < child_t)) {
        child_best = child->geometry;
        child_t = tc;
        child_hit = candidate;
      }
    }
    if (child_best != nullptr) {
      best_hit = child_hit;
      best = child_best;
      // The group competes with its box's distance tn, not the child's: with the box at 2, its
      // child at 5 and a later plain shape at 3, the shape is not nearer than 2, so the child at 5
      // is shaded. A box hit with no child hit leaves the best unchanged.
      best_t = tn;
    }
  }
  if (best == nullptr) return kMissColor;
  // trace_second reads the scene and the context back from the hit record, so secondary rays use
  // this render's states.
  best_hit.scene = this;
  best_hit.context = context;
  // Everything that shades this hit sees the offset point, not the exact surface point.
  best_hit.point = best_hit.point + best_hit.normal * kSurfaceOffset;
  return shade(ray, best, best_hit);
}

Color Scene::shade(const Ray&, const Geometry* object, const Intersection& hit) const {
  const Material* material = object->material;
  // A shape without a material shows as the default Color.
  if (material == nullptr) return Color();
  switch (material->material_type) {
    case Material::MaterialType::kMaterialTypeBump:
      return object->bump_map(hit);
    case Material::MaterialType::kMaterialTypeTexture:
      return object->texture_map(hit);
    default:
      return material->shade(hit);
  }
}

const Geometry* Scene::get_object(const Ray& ray, Intersection& out) const {
  const Geometry* best = nullptr;
  double best_t = 0;
  for (const auto& node : nodes) {
    Intersection hit;
    double t = 0;
    if (node->geometry != nullptr && node->geometry->intersect(ray, &t, &hit) &&
        (best == nullptr || t < best_t)) {
      best = node->geometry;
      best_t = t;
      out = hit;
    }
  }
  return best;
}

unsigned char color_byte(double component) {
  const double scaled = component * 255;
  // One test catches negatives, zero and NaN, since NaN fails every comparison; 0.5 gives 127.5,
  // which truncates to 127.
  if (!(scaled > 0)) return 0;
  if (scaled >= 255) return 255;
  return static_cast<unsigned char>(static_cast<int>(scaled));
}

void Scene::render(int width, int height, Image<unsigned char>* image) const {
  image->release();
  // Three channels with rows padded to 32 bytes, so rows are addressed through stride(), not width
  // x 3.
  image->reset(width, height, 3, 32);
  const float half_angle = static_cast<float>(camera.fov * 0.00872664625);
  // pixel is the image plane's width (2 x distance x tan of the half angle) over the pixel count;
  // with distance 1, a tangent of 1 and width 300 it is 2/300. The same size is used vertically.
  const double pixel = camera.distance * 2 * static_cast<double>(std::tan(half_angle)) / width;
  // A fixed seed makes every render, whatever the worker or iteration, draw the same sequence of
  // states, so all pictures come out identical.
  std::mt19937 generator(5489);
  RenderContext context(*this);
  // Only the root's state is reseeded per pixel; group states carry over from pixel to pixel
  // within this render.
  uint32_t* root_state = context.state(this);
  const int stride = image->stride();
  unsigned char* samples = image->data();
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      // Pixel centres lie symmetric about the axis: for width 300, column 0 sits at -149.5 pixels
      // and column 299 at +149.5; y grows upward, so row 0 is the top.
      const double x = (c - (width - 1) / 2.0) * pixel;
      const double y = ((height - 1) / 2.0 - r) * pixel;
      // Reduced below 2147483647 with 0 replaced by 1, so the root starts each pixel at a state in
      // 1 .. 2147483646.
      const uint32_t state = generator() % 2147483647u;
      *root_state = state == 0 ? 1 : state;
      const Ray ray(camera.position, camera.compute_direction(x, y), kPrimaryDepth);
      const Color color = trace(ray, &context);
      unsigned char* out = samples + static_cast<size_t>(r) * stride + static_cast<size_t>(c) * 3;
      out[0] = color_byte(color.r);
      out[1] = color_byte(color.g);
      out[2] = color_byte(color.b);
    }
  }
}

}  // namespace raytrace
}  // namespace quillmark
