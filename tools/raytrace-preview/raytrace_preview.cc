// raytrace-preview: renders the Ray Tracing workload's scene to a PNG at any
// size, with the workload's own parser and renderer, so a change to the scene
// can be looked at before it is measured. Textures and meshes come from the
// archive beside the program; the scene text from the archive too, or from a
// file given with --scene (to try edits without repacking).
//
//   raytrace-preview WIDTH HEIGHT OUT.png [--scene FILE]
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "base/alloc.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/png_codec.h"
#include "base/timer.h"
#include "quillmark/raytrace/parse.h"
#include "quillmark/raytrace/raytrace_workload.h"
#include "quillmark/raytrace/scene.h"

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--scene")) {
    std::cerr << "usage: raytrace-preview WIDTH HEIGHT OUT.png [--scene FILE]\n";
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    std::cerr << "raytrace-preview: WIDTH and HEIGHT must be 1 to 8192\n";
    return 2;
  }
  try {
    std::string text;
    if (argc == 6) {
      std::ifstream in(argv[5], std::ios::binary);
      std::ostringstream buffer;
      buffer << in.rdbuf();
      if (!in) throw std::runtime_error(std::string("cannot read ") + argv[5]);
      text = buffer.str();
    } else {
      text = AssetManager::find_file(quillmark::kRaytraceSceneAsset)->string();
    }
    quillmark::raytrace::Scene scene;
    if (!quillmark::raytrace::parse_scene(text, &scene)) {
      std::cerr << "raytrace-preview: the scene has errors (see above)\n";
      return 1;
    }
    Image<unsigned char> image;
    Timer timer;
    timer.start();
    scene.render(width, height, &image);
    timer.stop();
    unsigned char* data = nullptr;
    size_t length = 0;
    PNGCodec::compress(image, &data, &length);
    base::AlignedArray<unsigned char> owned(data);
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    std::cerr << width << "x" << height << " in " << timer.elapsed() << " s\n";
  } catch (const std::exception& e) {
    std::cerr << "raytrace-preview: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
