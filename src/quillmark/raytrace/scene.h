// The scene graph of the ray tracer, its traversal and its pixel loop. A Scene
// is one node: the root holds the camera, the lights, the materials and the
// top-level nodes; every shape is a node of its own, and a bounding group is a
// node whose box is tested before its children. The root owns everything the
// scene file created: nodes own their child nodes and their shapes, the root
// owns the materials and lights that groups share.
//
// Rendering only reads the scene. What changes while a picture is made (the
// area lights' sampling states) lives in the render call's RenderContext, so
// any number of threads may render one scene at once.
#ifndef QUILLMARK_RAYTRACE_SCENE_H_
#define QUILLMARK_RAYTRACE_SCENE_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/image.h"
#include "quillmark/raytrace/geometry.h"
#include "quillmark/raytrace/light.h"
#include "quillmark/raytrace/material.h"
#include "quillmark/raytrace/math.h"

namespace quillmark {
namespace raytrace {

// A pinhole camera.
struct Camera {
  Point position;  // the eye
  Point lookat;
  Vector up;
  Vector u, v, w;       // orthonormal basis, from compute_uvw
  double distance = 0;  // eye to image plane
  double fov = 0;       // full horizontal field of view, degrees

  // w = (position - lookat) normalised, u = (up x w) normalised, v = w x u.
  void compute_uvw();
  // (x u + y v - distance w) normalised.
  Vector compute_direction(double x, double y) const;
};

// The sampling states of one render call: one per node that a shadow test can
// be asked about (the root and every bounding group, nested ones included),
// each starting at the node's initial state.
class RenderContext {
 public:
  explicit RenderContext(const Scene& root);
  // The state of node, which must be the root or a group of the scene the
  // context was made for (anything else is a programming error).
  uint32_t* state(const Scene* node);

 private:
  void add(const Scene& node);
  std::vector<std::pair<const Scene*, uint32_t>> states_;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Takes the material and enters it in the table under name (a later entry of
  // the same name replaces the table entry; the old material lives on for the
  // shapes that use it). Returns the material.
  Material* add_material(const std::string& name, std::unique_ptr<Material> material);
  // The material entered under name, null when there is none.
  const Material* find_material(const std::string& name) const;
  // Takes the light and appends it to the light list.
  void add_light(std::unique_ptr<Light> light);
  // Wraps the shape in a new node and appends it; returns the node.
  Scene* add_shape(std::unique_ptr<Geometry> shape);
  // Appends a node (a bounding group); returns it.
  Scene* add_node(std::unique_ptr<Scene> node);
  // A bounding group for the box, sharing this node's materials, lights,
  // ambient light and camera; the caller fills its children and appends it.
  std::unique_ptr<Scene> make_group(std::unique_ptr<Box> box) const;

  // The colour seen along the ray.
  Color trace(const Ray& ray, RenderContext* context) const;
  // The same for a secondary ray leaving from's object: nodes whose shape is
  // that object are skipped. Uses from's render context.
  Color trace_second(const Ray& ray, const Intersection& from) const;
  // The material dispatch of the traversal: bump and texture materials are
  // looked up through the shape, the others shade the hit.
  Color shade(const Ray& ray, const Geometry* object, const Intersection& hit) const;
  // The nearest hit among the shapes of the direct children (no descent into
  // groups; the first wins ties), its record copied to out; null on a miss.
  const Geometry* get_object(const Ray& ray, Intersection& out) const;
  // Renders the scene into image: width x height, 3 channels, rows aligned to
  // 32 bytes, one ray per pixel. Throws what Image::reset throws for a bad size.
  void render(int width, int height, Image<unsigned char>* image) const;

  std::map<std::string, const Material*> materials;  // the material table
  std::vector<std::unique_ptr<Scene>> nodes;         // children, file order
  std::vector<const Light*> lights;                  // file order
  const Geometry* geometry = nullptr;                // null at the root
  AmbientLight ambient;
  Camera camera;
  uint32_t sampling_state = 1;  // the initial state of every render call

 private:
  Color trace_skipping(const Ray& ray, RenderContext* context, const Geometry* skip) const;

  std::unique_ptr<Geometry> owned_geometry_;
  std::vector<std::unique_ptr<Material>> owned_materials_;
  std::vector<std::unique_ptr<Light>> owned_lights_;
};

// One colour component as a pixel byte: truncate(component x 255) clamped to
// 0..255; not-a-number gives 0.
unsigned char color_byte(double component);

}  // namespace raytrace
}  // namespace quillmark

#endif  // QUILLMARK_RAYTRACE_SCENE_H_
