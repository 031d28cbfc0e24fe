// Helpers of the ray-tracer tests: registering small inputs (scene texts,
// meshes, pictures) in the process asset registry under test names.
#ifndef TESTS_QUILLMARK_RAYTRACE_TEST_ASSETS_H_
#define TESTS_QUILLMARK_RAYTRACE_TEST_ASSETS_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/image.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace raytrace {
namespace testing_assets {

using quillmark::testing_assets::png_bytes;
using quillmark::testing_assets::register_bytes;

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The small scene of tests/data/raytrace with its two pictures, registered as
// kReferenceScene, "test/raytrace/checker.png" and "test/raytrace/dimples.png".
constexpr char kReferenceScene[] = "test/raytrace/reference-scene.json";

inline void register_reference_scene() {
  Image<unsigned char> checker(16, 16, 3, 32);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool dark = ((x / 4) + (y / 4)) % 2 != 0;
      unsigned char* p = checker.row(y) + x * 3;
      p[0] = dark ? 40 : 230;
      p[1] = dark ? 70 : 200;
      p[2] = dark ? 120 : 150;
    }
  }
  register_bytes("test/raytrace/checker.png", png_bytes(checker));
  Image<unsigned char> dimples(16, 8, 3, 32);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int h = 60 + 10 * ((x * 7 + y * 3) % 5);
      unsigned char* p = dimples.row(y) + x * 3;
      p[0] = p[1] = p[2] = static_cast<unsigned char>(h);
    }
  }
  register_bytes("test/raytrace/dimples.png", png_bytes(dimples));
  const std::string text =
      read_file(std::string(QM_TEST_DATA_DIR) + "/raytrace/reference-scene.json");
  ASSERT_FALSE(text.empty());
  register_bytes(kReferenceScene, text);
}

}  // namespace testing_assets
}  // namespace raytrace
}  // namespace quillmark

#endif  // TESTS_QUILLMARK_RAYTRACE_TEST_ASSETS_H_
