// The scene-file parser. Every object of the "scene" array is dispatched on its
// "type"; keys are read in a fixed order, so the first missing or malformed
// key is the one reported. A shape enters the scene only once all its keys
// have been read, so an error never leaves half a shape behind.
#include "quillmark/raytrace/parse.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/jpeg_codec.h"
#include "base/json.h"
#include "base/logging.h"
#include "base/png_codec.h"
#include "quillmark/raytrace/geometry.h"
#include "quillmark/raytrace/light.h"
#include "quillmark/raytrace/material.h"
#include "quillmark/raytrace/scene.h"

namespace quillmark {
namespace raytrace {

namespace {

constexpr size_t kMaxMeshLine = 255;
constexpr size_t kMaxFaceToken = 63;

// Values

double extract_number(const json::Object& object, const std::string& key) {
  return object.value(key).get<double>();
}

std::string extract_string(const json::Object& object, const std::string& key) {
  return object.value(key).get<std::string>();
}

void extract_tuple(const json::Object& object, const std::string& key, double* out) {
  const json::Array array = object.value(key).get<json::Array>();
  if (array.size() != 3) throw std::runtime_error("JSON array '" + key + "' is the wrong size");
  for (size_t i = 0; i < 3; ++i) out[i] = array.value(i).get<double>();
}

Color extract_color(const json::Object& object, const std::string& key) {
  double v[3];
  extract_tuple(object, key, v);
  return Color(v[0], v[1], v[2]);
}

Point extract_point(const json::Object& object, const std::string& key) {
  double v[3];
  extract_tuple(object, key, v);
  return Point(v[0], v[1], v[2]);
}

Vector extract_vector(const json::Object& object, const std::string& key) {
  double v[3];
  extract_tuple(object, key, v);
  return Vector(v[0], v[1], v[2]);
}

// Decodes the archive entry named under key: PNG when the name says "png"
// anywhere, otherwise JPEG. Shapes read three samples per texel.
Image<unsigned char> extract_image(const json::Object& object, const std::string& key) {
  const std::string name = extract_string(object, key);
  FileAsset* asset = AssetManager::find_file(name);
  Image<unsigned char> image = name.find("png") != std::string::npos
                                   ? PNGCodec::decompress(asset, 32)
                                   : JPEGCodec::decompress(asset, 32);
  if (image.channels() < 3) {
    throw std::runtime_error("Image '" + name + "' has " + std::to_string(image.channels()) +
                             " channel(s); textures need three or more");
  }
  return image;
}

const Material* lookup_material(const Scene& scene, const std::string& name) {
  const Material* material = scene.find_material(name);
  if (material == nullptr) {
    throw std::runtime_error("Scene does not contain the material '" + name + "'");
  }
  return material;
}

// Lights, camera, materials

void handle_ambient(const json::Object& object, Scene* scene) {
  scene->ambient.color = extract_color(object, "color");
  scene->ambient.ls = extract_number(object, "ls");
}

void handle_point_light(const json::Object& object, Scene* scene) {
  auto light = std::make_unique<PointLight>();
  light->position = extract_point(object, "position");
  light->color = extract_color(object, "color");
  light->ls = extract_number(object, "ls");
  scene->add_light(std::move(light));
}

void handle_area_light(const json::Object& object, Scene* scene) {
  auto light = std::make_unique<AreaLight>();
  light->position = extract_point(object, "position");
  light->min = extract_number(object, "min");
  light->max = extract_number(object, "max");
  light->samples = extract_number(object, "samples");
  light->color = extract_color(object, "color");
  light->ls = extract_number(object, "ls");
  scene->add_light(std::move(light));
}

void handle_camera(const json::Object& object, Scene* scene) {
  Camera& camera = scene->camera;
  camera.position = extract_point(object, "position");
  camera.lookat = extract_point(object, "lookat");
  camera.up = extract_vector(object, "up");
  camera.distance = extract_number(object, "distance");
  camera.fov = extract_number(object, "fov");
  camera.compute_uvw();
}

void handle_matte(const json::Object& object, Scene* scene) {
  auto material = std::make_unique<MatteMaterial>();
  const Color cd = extract_color(object, "cd");
  material->ambient_brdf.cd = material->diffuse_brdf.cd = cd;
  material->ambient_brdf.kd = extract_number(object, "ka");
  material->diffuse_brdf.kd = extract_number(object, "kd");
  const std::string name = extract_string(object, "name");
  scene->add_material(name, std::move(material));
}

// The keys shared by the Phong family, up to (not including) "name".
void read_phong(const json::Object& object, PhongMaterial* material) {
  const Color cd = extract_color(object, "cd");
  material->ambient_brdf.cd = material->diffuse_brdf.cd = cd;
  material->specular_brdf.cs = extract_color(object, "cs");
  material->ambient_brdf.kd = extract_number(object, "ka");
  material->diffuse_brdf.kd = extract_number(object, "kd");
  material->specular_brdf.ks = extract_number(object, "ks");
  material->specular_brdf.exp = extract_number(object, "exponent");
}

template <typename M>
void handle_phong_family(const json::Object& object, Scene* scene) {
  auto material = std::make_unique<M>();
  read_phong(object, material.get());
  const std::string name = extract_string(object, "name");
  scene->add_material(name, std::move(material));
}

void handle_refract(const json::Object& object, Scene* scene) {
  auto material = std::make_unique<RefractMaterial>();
  read_phong(object, material.get());
  material->in = extract_number(object, "in");
  material->out = extract_number(object, "out");
  const std::string name = extract_string(object, "name");
  scene->add_material(name, std::move(material));
}

void handle_texture(const json::Object& object, Scene* scene) {
  auto material = std::make_unique<TextureMaterial>();
  material->image = extract_image(object, "file");
  const std::string name = extract_string(object, "name");
  scene->add_material(name, std::move(material));
}

void handle_bump(const json::Object& object, Scene* scene) {
  auto owned = std::make_unique<BumpMaterial>();
  owned->image = extract_image(object, "file");
  const std::string name = extract_string(object, "name");
  // The bump material is in the table before its inner material is looked up,
  // so it may name itself.
  auto* material = static_cast<BumpMaterial*>(scene->add_material(name, std::move(owned)));
  material->inner = lookup_material(*scene, extract_string(object, "material"));
}

// Shapes

void handle_geometry(const json::Object& object, const Scene& scene, Geometry* shape) {
  shape->name = extract_string(object, "name");
  shape->material = lookup_material(scene, extract_string(object, "material"));
}

void handle_transform(const json::Array& transforms, Geometry* shape) {
  for (size_t i = 0; i < transforms.size(); ++i) {
    const json::Object transform = transforms.value(i).get<json::Object>();
    const std::string type = extract_string(transform, "type");
    if (type == "translate") {
      const Vector v = extract_vector(transform, "amount");
      shape->translate(v.x, v.y, v.z);
    } else if (type == "scale") {
      const Vector v = extract_vector(transform, "amount");
      shape->scale(v.x, v.y, v.z);
    } else if (type == "rotate") {
      const std::string axis = extract_string(transform, "axis");
      shape->rotate(axis.empty() ? '\0' : axis[0], extract_number(transform, "degree"));
    }
  }
  shape->compose();
}

void handle_plane(const json::Object& object, Scene* scene) {
  auto plane = std::make_unique<Plane>();
  handle_geometry(object, *scene, plane.get());
  plane->position = extract_point(object, "position");
  plane->normal = extract_vector(object, "normal");
  scene->add_shape(std::move(plane));
}

void handle_sphere(const json::Object& object, Scene* scene) {
  auto sphere = std::make_unique<Sphere>();
  handle_geometry(object, *scene, sphere.get());
  sphere->radius = extract_number(object, "radius");
  sphere->center = extract_point(object, "center");
  handle_transform(object.value("transform").get<json::Array>(), sphere.get());
  sphere->pole = sphere->transform_normal(Vector(0, -1, 0));
  sphere->equator = sphere->transform_normal(Vector(1, 0, 0));
  sphere->pole_cross_equator = sphere->pole.cross(sphere->equator);
  scene->add_shape(std::move(sphere));
}

void handle_box(const json::Object& object, Scene* scene) {
  auto box = std::make_unique<Box>();
  handle_geometry(object, *scene, box.get());
  box->min = extract_point(object, "min");
  box->max = extract_point(object, "max");
  handle_transform(object.value("transform").get<json::Array>(), box.get());
  scene->add_shape(std::move(box));
}

void handle_cylinder(const json::Object& object, Scene* scene) {
  auto cylinder = std::make_unique<Cylinder>();
  handle_geometry(object, *scene, cylinder.get());
  cylinder->position = extract_point(object, "position");
  cylinder->radius = extract_number(object, "radius");
  cylinder->height = extract_number(object, "height");
  handle_transform(object.value("transform").get<json::Array>(), cylinder.get());
  scene->add_shape(std::move(cylinder));
}

void handle_cone(const json::Object& object, Scene* scene) {
  auto cone = std::make_unique<Cone>();
  handle_geometry(object, *scene, cone.get());
  cone->position = extract_point(object, "position");
  cone->height = extract_number(object, "height");
  handle_transform(object.value("transform").get<json::Array>(), cone.get());
  scene->add_shape(std::move(cone));
}

void add_triangle(Mesh* mesh, const Point& a, const Point& b, const Point& c) {
  auto triangle = std::make_unique<Triangle>();
  triangle->set_points(a, b, c);
  triangle->copy_transforms(*mesh);
  mesh->triangles.push_back(std::move(triangle));
}

void handle_mesh(const json::Object& object, Scene* scene) {
  auto mesh = std::make_unique<Mesh>();
  handle_geometry(object, *scene, mesh.get());
  mesh->bound = std::make_unique<Box>();
  mesh->bound->min = extract_point(object, "min");
  mesh->bound->max = extract_point(object, "max");
  handle_transform(object.value("transform").get<json::Array>(), mesh.get());
  mesh->bound->copy_transforms(*mesh);
  const std::string input = extract_string(object, "input type");
  if (input == "points") {
    const json::Array points = object.value("mesh").get<json::Array>();
    for (size_t i = 0; i < points.size(); ++i) {
      const json::Object corners = points.value(i).get<json::Object>();
      add_triangle(mesh.get(), extract_point(corners, "p0"), extract_point(corners, "p1"),
                   extract_point(corners, "p2"));
    }
  } else if (input == "file") {
    const std::string file = extract_string(object, "mesh");
    for (const auto& t : parse_mesh_text(AssetManager::find_file(file)->string(), file)) {
      add_triangle(mesh.get(), t[0], t[1], t[2]);
    }
  }
  scene->add_shape(std::move(mesh));
}

void handle_bound(const json::Object& object, Scene* scene);

// The objects a bounding group may hold; anything else is skipped.
void handle_children(const json::Array& children, Scene* group) {
  for (size_t i = 0; i < children.size(); ++i) {
    const json::Object child = children.value(i).get<json::Object>();
    const std::string type = extract_string(child, "type");
    if (type == "sphere") {
      handle_sphere(child, group);
    } else if (type == "mesh") {
      handle_mesh(child, group);
    } else if (type == "box") {
      handle_box(child, group);
    } else if (type == "cylinder") {
      handle_cylinder(child, group);
    } else if (type == "cone") {
      handle_cone(child, group);
    } else if (type == "bound") {
      handle_bound(child, group);
    } else {
      QM_LOG(kWarning) << "Type '" + type + "' is not handled in bounding volumes.";
    }
  }
}

void handle_bound(const json::Object& object, Scene* scene) {
  auto box = std::make_unique<Box>();
  handle_geometry(object, *scene, box.get());
  box->min = extract_point(object, "min");
  box->max = extract_point(object, "max");
  std::unique_ptr<Scene> group = scene->make_group(std::move(box));
  handle_children(object.value("children").get<json::Array>(), group.get());
  scene->add_node(std::move(group));
}

void handle_scene(const json::Array& objects, Scene* scene) {
  for (size_t i = 0; i < objects.size(); ++i) {
    const json::Object object = objects.value(i).get<json::Object>();
    const std::string type = extract_string(object, "type");
    if (type == "ambient light") {
      handle_ambient(object, scene);
    } else if (type == "point light") {
      handle_point_light(object, scene);
    } else if (type == "area light") {
      handle_area_light(object, scene);
    } else if (type == "camera") {
      handle_camera(object, scene);
    } else if (type == "matte material") {
      handle_matte(object, scene);
    } else if (type == "phong material") {
      handle_phong_family<PhongMaterial>(object, scene);
    } else if (type == "mirror material") {
      handle_phong_family<MirrorMaterial>(object, scene);
    } else if (type == "translucent material") {
      handle_phong_family<TranslucentMaterial>(object, scene);
    } else if (type == "refract material") {
      handle_refract(object, scene);
    } else if (type == "texture material") {
      handle_texture(object, scene);
    } else if (type == "bump material") {
      handle_bump(object, scene);
    } else if (type == "plane") {
      handle_plane(object, scene);
    } else if (type == "sphere") {
      handle_sphere(object, scene);
    } else if (type == "box") {
      handle_box(object, scene);
    } else if (type == "cylinder") {
      handle_cylinder(object, scene);
    } else if (type == "cone") {
      handle_cone(object, scene);
    } else if (type == "mesh") {
      handle_mesh(object, scene);
    } else if (type == "bound") {
      handle_bound(object, scene);
    } else {
      QM_LOG(kWarning) << "Type '" + type + "' is not handled.";
    }
  }
}

// Mesh text

std::string where(const std::string& file_name, int line) {
  return file_name + ":" + std::to_string(line) + ": ";
}

std::vector<std::string> split_blanks(const std::string& line, size_t from) {
  std::vector<std::string> tokens;
  size_t i = from;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// A face token's vertex number: the digits before the first "/" (0 when there
// are none, which no vertex has).
long face_index(const std::string& token) {
  const std::string head = token.substr(0, token.find('/'));
  errno = 0;
  const long value = std::strtol(head.c_str(), nullptr, 10);
  return errno == ERANGE ? LONG_MIN : value;
}

}  // namespace

std::vector<std::array<Point, 3>> parse_mesh_text(const std::string& text,
                                                  const std::string& file_name) {
  std::vector<Point> vertices;
  std::vector<std::array<Point, 3>> triangles;
  size_t start = 0;
  for (int line_number = 1; start < text.size(); ++line_number) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxMeshLine) {
      QM_LOG(kWarning) << where(file_name, line_number) << "line longer than " << kMaxMeshLine
                       << " characters; the rest of the file is not read";
      break;
    }
    if (line.size() < 2 || (line[1] != ' ' && line[1] != '\t')) continue;
    if (line[0] == 'v') {
      const std::vector<std::string> tokens = split_blanks(line, 2);
      double v[3];
      for (int k = 0; k < 3; ++k) {
        char* stop = nullptr;
        if (k < static_cast<int>(tokens.size())) v[k] = std::strtod(tokens[k].c_str(), &stop);
        if (k >= static_cast<int>(tokens.size()) || stop == tokens[k].c_str()) {
          throw std::runtime_error(where(file_name, line_number) +
                                   "a vertex line needs three numbers");
        }
      }
      vertices.emplace_back(v[0], v[1], v[2]);
    } else if (line[0] == 'f') {
      const std::vector<std::string> tokens = split_blanks(line, 2);
      if (tokens.size() < 3) {
        throw std::runtime_error(where(file_name, line_number) + "a face line needs three tokens");
      }
      std::array<Point, 3> corners;
      for (int k = 0; k < 3; ++k) {
        if (tokens[k].size() > kMaxFaceToken) {
          throw std::runtime_error(where(file_name, line_number) + "face token longer than " +
                                   std::to_string(kMaxFaceToken) + " characters");
        }
        const long index = face_index(tokens[k]);
        if (index < 1 || index > static_cast<long>(vertices.size())) {
          throw std::out_of_range(where(file_name, line_number) + "face index " + tokens[k] +
                                  " is outside 1.." + std::to_string(vertices.size()));
        }
        corners[k] = vertices[index - 1];
      }
      triangles.push_back(corners);
    }
  }
  return triangles;
}

bool parse_scene(const std::string& json, Scene* scene) {
  try {
    json::Object document;
    document.parse(json);
    handle_scene(document.value("scene").get<json::Array>(), scene);
  } catch (const std::runtime_error& e) {
    QM_LOG(kError) << e.what();
    return false;
  }
  return true;
}

}  // namespace raytrace
}  // namespace quillmark
