// Tests of the scene-file parser and the mesh-text reader: a table of scene
// documents with what each must build or report, then the reader's limits
// (face tokens, short lines, over-long lines, indices out of range).
#include "quillmark/raytrace/parse.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "quillmark/raytrace/geometry.h"
#include "quillmark/raytrace/material.h"
#include "quillmark/raytrace/scene.h"
#include "test_assets.h"

namespace quillmark {
namespace raytrace {
namespace {

using testing_assets::png_bytes;
using testing_assets::register_bytes;

// Fixture whose only job is to register the in-memory image and mesh files that the scene
// documents below name by path.
class RaytraceParseTest : public testing::Test {
 protected:
  // Runs once before the suite's tests, so every case in Documents and the out-of-range test can
  // load these paths.
  static void SetUpTestSuite() {
    Image<unsigned char> rgb(2, 2, 3, 32);
    for (int y = 0; y < 2; ++y) {
      // Byte i of row y is 40 * y + i. So row 1, byte 5 is 45, which the texture case checks.
      for (int i = 0; i < 6; ++i) rgb.row(y)[i] = static_cast<unsigned char>(40 * y + i);
    }
    // The name contains "png" but ends in ".jpg". The texture case expects it to decode as PNG
    // anyway.
    register_bytes("test/raytrace/stone.png.jpg", png_bytes(rgb));
    // A one-channel image, so the "textures need three or more" case has something to reject.
    Image<unsigned char> grey(2, 2, 1, 32);
    for (int y = 0; y < 2; ++y) grey.row(y)[0] = grey.row(y)[1] = 9;
    register_bytes("test/raytrace/grey.png", png_bytes(grey));
    // The face tokens carry slash parts (4..9) beyond the single vt and vn lines. The mesh case
    // still expects one triangle built from the leading indices 1, 2, 3.
    register_bytes("test/raytrace/slashes.mesh",
                   "# three corners\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvt 0 0\n"
                   "f 1/4/7 2/5/8 3/6/9\n");
    register_bytes("test/raytrace/zero.mesh", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n");
  }
};

// Wraps comma-separated object texts into the top-level "scene" array that parse_scene reads.
std::string doc(const std::string& objects) { return "{\"scene\": [" + objects + "]}"; }

// Material "m", which the shapes below name. It is placed before them because the "bump names a
// later material" case shows a material defined afterwards is not found.
const char kMatte[] =
    R"({"type": "matte material", "name": "m", "cd": [1, 1, 1], "ka": 0.5, "kd": 0.5})";

// Radius is fixed at 2. The center and transform are spliced in as raw JSON text, so a caller can
// pass a malformed array such as "[1, 2]".
std::string sphere(const std::string& name, const std::string& material,
                   const std::string& center = "[0, 0, 0]", const std::string& transform = "[]") {
  return R"({"type": "sphere", "name": ")" + name + R"(", "material": ")" + material +
         R"(", "radius": 2, "center": )" + center + R"(, "transform": )" + transform + "}";
}

TEST_F(RaytraceParseTest, Documents) {
  // Names a material that only appears after it in the document, which the parser must report as
  // missing.
  const std::string bump_later =
      R"({"type": "bump material", "name": "b", "file": "test/raytrace/stone.png.jpg",
          "material": "later"})";
  // Names itself; the case expects the bump material's inner pointer to be the material itself.
  const std::string bump_self =
      R"({"type": "bump material", "name": "b", "file": "test/raytrace/stone.png.jpg",
          "material": "b"})";
  const std::string texture =
      R"({"type": "texture material", "name": "t", "file": "test/raytrace/stone.png.jpg"})";
  const std::string grey =
      R"({"type": "texture material", "name": "t", "file": "test/raytrace/grey.png"})";
  // A point light among a bound's children is skipped with a log line, while the sphere beside it
  // is still kept as a child.
  const std::string bound_with_light =
      R"({"type": "bound", "name": "g", "material": "m", "min": [-1, -1, -1], "max": [1, 1, 1],
          "children": [{"type": "point light", "position": [0, 0, 0], "color": [1, 1, 1],
                        "ls": 1},)" +
      sphere("inner", "m") + "]}";
  const std::string mesh_file =
      R"({"type": "mesh", "name": "tri", "material": "m", "min": [0, 0, 0], "max": [1, 1, 1],
          "transform": [], "input type": "file", "mesh": "test/raytrace/slashes.mesh"})";
  const std::string mesh_points =
      R"({"type": "mesh", "name": "pts", "material": "m", "min": [0, 0, 0], "max": [1, 1, 1],
          "transform": [{"type": "translate", "amount": [1, 2, 3]}], "input type": "points",
          "mesh": [{"p0": [0, 0, 0], "p1": [1, 0, 0], "p2": [0, 1, 0]}]})";
  // An input type other than "file" or "points": the case expects success and a mesh with no
  // triangles.
  const std::string other_input =
      R"({"type": "mesh", "name": "none", "material": "m", "min": [0, 0, 0], "max": [1, 1, 1],
          "transform": [], "input type": "ply", "mesh": 0})";
  const std::string camera =
      R"({"type": "camera", "position": [0, 0, 10], "lookat": [0, 0, 0], "up": [0, 1, 0],
          "distance": 1, "fov": 60})";

  // One row per document: a label, the JSON, the expected return of parse_scene, a text to find on
  // stderr, and a check that runs on the scene.
  const struct Case {
    const char* what;
    std::string json;
    bool ok;
    std::string log;  // must appear on standard error ("" = anything)
    // Runs whatever parse_scene returned, so failing rows can assert what the scene holds after
    // the failure. A null check skips this.
    std::function<void(const Scene&)> check;
  } cases[] = {
      {"empty scene", doc(""), true, "", [](const Scene& s) { EXPECT_TRUE(s.nodes.empty()); }},
      {"capitalised type is skipped",
       doc(std::string(kMatte) + "," + sphere("S", "m") + "," + R"({"type": "Sphere"},)" +
           sphere("s", "m")),
       true, "Type 'Sphere' is not handled.",
       [](const Scene& s) { EXPECT_EQ(s.nodes.size(), 2u); }},
      {"triple of two", doc(std::string(kMatte) + "," + sphere("s", "m", "[1, 2]")), false,
       "JSON array 'center' is the wrong size",
       [](const Scene& s) { EXPECT_TRUE(s.nodes.empty()); }},
      {"integers for numbers", doc(std::string(kMatte) + "," + sphere("s", "m", "[1, 2, 3]")), true,
       "",
       [](const Scene& s) {
         ASSERT_EQ(s.nodes.size(), 1u);
         // The integer radius 2 and center [1, 2, 3] must come through as numbers on the Sphere
         // built for node 0.
         const auto* sp = dynamic_cast<const Sphere*>(s.nodes[0]->geometry);
         ASSERT_NE(sp, nullptr);
         EXPECT_EQ(sp->radius, 2);
         EXPECT_EQ(sp->center.z, 3);
         EXPECT_EQ(sp->name, "s");
       }},
      {"bump names a later material", doc(bump_later + "," + kMatte), false,
       "Scene does not contain the material 'later'", nullptr},
      {"bump names itself", doc(bump_self), true, "",
       [](const Scene& s) {
         const auto* b = dynamic_cast<const BumpMaterial*>(s.find_material("b"));
         ASSERT_NE(b, nullptr);
         // A bump material naming itself wraps itself.
         EXPECT_EQ(b->inner, b);
         EXPECT_EQ(b->image.width(), 2);
       }},
      {"png anywhere in the name decodes as PNG", doc(texture), true, "",
       [](const Scene& s) {
         const auto* t = dynamic_cast<const TextureMaterial*>(s.find_material("t"));
         ASSERT_NE(t, nullptr);
         // Expected value 45 traced from SetUpTestSuite: 40 * 1 + 5.
         EXPECT_EQ(t->image.row(1)[5], 45);
       }},
      {"one-channel texture", doc(grey), false, "textures need three or more", nullptr},
      {"unknown rotation axis",
       doc(std::string(kMatte) + "," +
           sphere("s", "m", "[0, 0, 0]", R"([{"type": "rotate", "axis": "w", "degree": 30},
                                            {"type": "shear", "amount": [1, 1, 1]}])")),
       true, "Invalid axis of rotation: w",
       [](const Scene& s) {
         ASSERT_EQ(s.nodes.size(), 1u);
         // The invalid axis, and the shear after it, leave these rotation entries at the identity
         // values checked below.
         const Matrix& r = s.nodes[0]->geometry->rotation;
         EXPECT_EQ(r.m[0][0], 1);
         EXPECT_EQ(r.m[0][1], 0);
         EXPECT_EQ(r.m[1][1], 1);
       }},
      {"light inside a bound", doc(std::string(kMatte) + "," + bound_with_light), true,
       "Type 'point light' is not handled in bounding volumes.",
       [](const Scene& s) {
         ASSERT_EQ(s.nodes.size(), 1u);
         // The bound becomes one node whose only child is the inner sphere. The light inside it
         // reaches neither the child list nor the scene's lights.
         EXPECT_EQ(s.nodes[0]->nodes.size(), 1u);
         EXPECT_TRUE(s.lights.empty());
         EXPECT_EQ(s.nodes[0]->geometry->name, "g");
       }},
      {"not JSON", "{\"scene\": [", false, "json_loads() error", nullptr},
      {"no scene key", "{\"scenes\": []}", false, "returned NULL for key 'scene'", nullptr},
      {"missing key", doc(R"({"type": "point light", "position": [0, 0, 0], "ls": 1})"), false,
       "returned NULL for key 'color'", [](const Scene& s) { EXPECT_TRUE(s.lights.empty()); }},
      {"unknown material keeps what came before",
       doc(std::string(kMatte) + "," + sphere("a", "m") + "," + sphere("b", "nope")), false,
       "Scene does not contain the material 'nope'",
       [](const Scene& s) { EXPECT_EQ(s.nodes.size(), 1u); }},
      {"mesh file with slashed face tokens", doc(std::string(kMatte) + "," + mesh_file), true, "",
       [](const Scene& s) {
         ASSERT_EQ(s.nodes.size(), 1u);
         const auto* mesh = dynamic_cast<const Mesh*>(s.nodes[0]->geometry);
         ASSERT_NE(mesh, nullptr);
         ASSERT_EQ(mesh->triangles.size(), 1u);
         // Vertex 2 is (1, 0, 0) and vertex 3 is (0, 1, 0). The normal of the triangle in the z =
         // 0 plane points along +z.
         EXPECT_EQ(mesh->triangles[0]->p1.x, 1);
         EXPECT_EQ(mesh->triangles[0]->p2.y, 1);
         EXPECT_EQ(mesh->triangles[0]->normal.z, 1);
       }},
      {"mesh points carry the mesh's transforms", doc(std::string(kMatte) + "," + mesh_points),
       true, "",
       [](const Scene& s) {
         const auto* mesh = dynamic_cast<const Mesh*>(s.nodes.at(0)->geometry);
         ASSERT_NE(mesh, nullptr);
         ASSERT_EQ(mesh->triangles.size(), 1u);
         // The translate amount [1, 2, 3] puts 2 in the forward matrix's y translation. The
         // bound's inverse holds -3 for z, undoing the move, and the bound gets no material.
         EXPECT_EQ(mesh->triangles[0]->forward.m[1][3], 2);
         EXPECT_EQ(mesh->bound->inverse.m[2][3], -3);
         EXPECT_EQ(mesh->bound->material, nullptr);
       }},
      {"other mesh input type", doc(std::string(kMatte) + "," + other_input), true, "",
       [](const Scene& s) {
         const auto* mesh = dynamic_cast<const Mesh*>(s.nodes.at(0)->geometry);
         ASSERT_NE(mesh, nullptr);
         EXPECT_TRUE(mesh->triangles.empty());
       }},
      {"a redefined material replaces the entry only",
       doc(std::string(kMatte) + "," + sphere("a", "m") + "," +
           R"({"type": "phong material", "name": "m", "cd": [1, 0, 0], "cs": [1, 1, 1],
               "ka": 1, "kd": 1, "ks": 1, "exponent": 2},)" +
           sphere("b", "m")),
       true, "",
       [](const Scene& s) {
         // Redefining "m" as phong affects only shapes parsed after it. Sphere "a" keeps the matte
         // material it was given.
         ASSERT_EQ(s.nodes.size(), 2u);
         EXPECT_NE(dynamic_cast<const MatteMaterial*>(s.nodes[0]->geometry->material), nullptr);
         EXPECT_NE(dynamic_cast<const PhongMaterial*>(s.nodes[1]->geometry->material), nullptr);
       }},
      {"camera basis", doc(camera), true, "",
       [](const Scene& s) {
         // The camera at z = 10 looks at the origin with up +y. So w is +z (eye minus lookat), u
         // is +x and v is +y.
         EXPECT_EQ(s.camera.w.z, 1);
         EXPECT_EQ(s.camera.u.x, 1);
         EXPECT_EQ(s.camera.v.y, 1);
         EXPECT_EQ(s.camera.fov, 60);
       }},
  };
  // Each row parses into a fresh Scene, so no row sees another's materials or nodes.
  for (const Case& c : cases) {
    Scene scene;
    // Stderr is captured around the parse only, so the log text matched below comes from this row
    // alone.
    testing::internal::CaptureStderr();
    const bool ok = parse_scene(c.json, &scene);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ok, c.ok) << c.what << "\n" << log;
    // An empty expected log means the row accepts any output.
    if (!c.log.empty()) {
      EXPECT_NE(log.find(c.log), std::string::npos) << c.what << "\n" << log;
    }
    if (c.check) {
      // Tags any failure inside the check with the row's label.
      SCOPED_TRACE(c.what);
      c.check(scene);
    }
  }
}

// A bad face index inside a mesh file is not reported through the boolean return. It escapes
// parse_scene as std::out_of_range carrying the mesh path and line.
TEST_F(RaytraceParseTest, FaceIndexOutOfRangeEndsTheParseWithItsOwnError) {
  const std::string json = doc(std::string(kMatte) + "," +
                               R"({"type": "mesh", "name": "z", "material": "m",
                                   "min": [0, 0, 0], "max": [1, 1, 1], "transform": [],
                                   "input type": "file", "mesh": "test/raytrace/zero.mesh"})");
  Scene scene;
  try {
    // Only an exception ends this call. A normal return falls through to FAIL.
    parse_scene(json, &scene);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "test/raytrace/zero.mesh:4: face index 0 is outside 1..3");
  }
}

// parse_mesh_text takes the text and a name; the name is used as the prefix of every error
// message, as in "short:2: ...".
TEST(RaytraceMeshTextTest, Limits) {
  const std::string v3 = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  // Accepted: CRLF lines, tabs, texture/normal lines, more than three face tokens.
  auto triangles = parse_mesh_text("v 0 0 0\r\nv\t2 0 0\r\nv 0 3 0\r\nf 3 2 1 7\r\n", "crlf");
  // The extra token 7 is not used, so "f 3 2 1 7" yields one triangle. Corner 0 is vertex 3 (y =
  // 3) and corner 1 is vertex 2 (x = 2).
  ASSERT_EQ(triangles.size(), 1u);
  EXPECT_EQ(triangles[0][0].y, 3);
  EXPECT_EQ(triangles[0][1].x, 2);

  // "1/" plus 61 nines is exactly 63 characters, the longest token accepted. The test expects only
  // the leading 1 to be checked against the vertex count.
  const std::string token63 = "1/" + std::string(61, '9');
  EXPECT_EQ(parse_mesh_text(v3 + "f " + token63 + " 2 3\n", "ok").size(), 1u);

  // Each text must throw std::runtime_error with exactly this message, including name and line
  // number.
  const struct {
    const char* what;
    std::string text;
    std::string message;
  } malformed[] = {
      {"short vertex", "v 0 0 0\nv 1 2\n", "short:2: a vertex line needs three numbers"},
      {"word in a vertex", "v 0 zero 0\n", "short:1: a vertex line needs three numbers"},
      {"short face", v3 + "f 1 2\n", "short:4: a face line needs three tokens"},
      {"long token", v3 + "f 1 2 " + token63 + "9\n",
       "short:4: face token longer than 63 characters"},
  };
  for (const auto& m : malformed) {
    try {
      // The same name "short" is used for every row, so the messages differ only in line and
      // reason.
      parse_mesh_text(m.text, "short");
      ADD_FAILURE() << m.what << ": no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), m.message) << m.what;
    }
  }

  // Every one of these texts must throw std::out_of_range. This includes a face that refers to a
  // vertex appearing only on a later line.
  const struct {
    const char* what;
    std::string text;
  } out_of_range[] = {
      {"zero", v3 + "f 0 1 2\n"},
      {"negative", v3 + "f -1 1 2\n"},
      {"past the vertices read so far", "v 0 0 0\nv 1 0 0\nf 1 2 3\nv 0 1 0\n"},
      {"not a number", v3 + "f a b c\n"},
      {"huge", v3 + "f 99999999999999999999999 1 2\n"},
  };
  for (const auto& o : out_of_range) {
    // Each text begins with the same three vertices except the forward-reference row, so a throw
    // comes from the face line.
    EXPECT_THROW(parse_mesh_text(o.text, "range"), std::out_of_range) << o.what;
  }

  // A line longer than 255 characters ends the reading; what came before stays.
  const std::string longer = "# " + std::string(254, 'x') + "\n";
  // The over-long line is reported on stderr rather than thrown, so the log is captured to check
  // it.
  testing::internal::CaptureStderr();
  triangles = parse_mesh_text(v3 + "f 1 2 3\n" + longer + "f 3 2 1\n", "long");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(triangles.size(), 1u);
  EXPECT_NE(log.find("long:5: line longer than 255 characters"), std::string::npos) << log;
  // "# " plus 253 x's is 255 characters, which still fits, so the face after it is read.
  EXPECT_EQ(parse_mesh_text(v3 + "# " + std::string(253, 'x') + "\nf 1 2 3\n", "fits").size(), 1u);
}

}  // namespace
}  // namespace raytrace
}  // namespace quillmark
