// The scene file of the ray tracer: a JSON document whose "scene" array lists
// lights, the camera, named materials and shapes in order, and the parser that
// builds a Scene from it. Shapes look their material up in the table as it
// stands when they are read, so a material must come before its first use.
// Meshes come as lists of corner triples or as a text file of "v x y z" vertex
// lines and "f a b c" face lines (1-based vertex indices, anything after a "/"
// in a face token ignored) from the asset archive; textures and height maps
// are PNG or JPEG entries of the archive.
#ifndef QUILLMARK_RAYTRACE_PARSE_H_
#define QUILLMARK_RAYTRACE_PARSE_H_

#include <array>
#include <string>
#include <vector>

#include "quillmark/raytrace/math.h"

namespace quillmark {
namespace raytrace {

class Scene;

// Parses the text and fills scene. A std::runtime_error on the way (text that
// is no JSON, a missing key, a value of the wrong type or size, an unknown
// material, a missing or undecodable asset, a malformed mesh file) is logged
// at ERROR and answered with false; what was built before it stays in the
// scene. A mesh face whose index is out of range throws std::out_of_range,
// which passes to the caller. Unknown object and transform types are skipped
// (objects with a WARNING).
bool parse_scene(const std::string& json, Scene* scene);

// The triangles of a mesh text in file order. Lines of more than 255
// characters end the reading (with a WARNING); a vertex line needs three
// numbers and a face line three tokens of at most 63 characters, else
// std::runtime_error names the file and line; a face index outside 1 .. the
// vertices read so far throws std::out_of_range naming the file and line.
std::vector<std::array<Point, 3>> parse_mesh_text(const std::string& text,
                                                  const std::string& file_name);

}  // namespace raytrace
}  // namespace quillmark

#endif  // QUILLMARK_RAYTRACE_PARSE_H_
