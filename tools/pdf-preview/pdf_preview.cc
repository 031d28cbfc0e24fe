// pdf-preview: renders every page of the PDF Rendering workload's document with
// the workload's own page rendering (800 x 1100, each page stretched to fill
// it) and writes page N to PREFIX-N.png. The document comes from the archive
// beside the program, or from a file given with --pdf.
//
//   pdf-preview PREFIX [--pdf FILE]
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/alloc.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/image.h"
#include "base/png_codec.h"
#include "base/timer.h"
#include "quillmark/workload/text/pdf_rendering_workload.h"

using quillmark::PDFRenderingWorkload;

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--pdf")) {
    std::cerr << "usage: pdf-preview PREFIX [--pdf FILE]\n";
    return 2;
  }
  try {
    std::string bytes;
    if (argc == 4) {
      std::ifstream in(argv[3], std::ios::binary);
      std::ostringstream buffer;
      buffer << in.rdbuf();
      if (!in) throw std::runtime_error(std::string("cannot read ") + argv[3]);
      bytes = buffer.str();
    } else {
      bytes = AssetManager::find_file(quillmark::kPDFWorkloadAsset)->string();
    }
    std::vector<std::string> pages;
    Timer timer;
    timer.start();
    PDFRenderingWorkload::render_document(bytes.data(), static_cast<int>(bytes.size()), &pages);
    timer.stop();
    constexpr int kWidth = PDFRenderingWorkload::kWidth;
    constexpr int kHeight = PDFRenderingWorkload::kHeight;
    for (size_t n = 0; n < pages.size(); ++n) {
      Image<unsigned char> image(kWidth, kHeight, 3, 32);
      for (int y = 0; y < kHeight; ++y) {
        const auto* in = reinterpret_cast<const unsigned char*>(pages[n].data()) +
                         static_cast<size_t>(y) * kWidth * 4;
        unsigned char* out = image.row(y);
        for (int x = 0; x < kWidth; ++x) {  // blue, green, red, alpha to RGB
          out[x * 3] = in[x * 4 + 2];
          out[x * 3 + 1] = in[x * 4 + 1];
          out[x * 3 + 2] = in[x * 4];
        }
      }
      unsigned char* data = nullptr;
      size_t length = 0;
      PNGCodec::compress(image, &data, &length);
      base::AlignedArray<unsigned char> owned(data);
      const std::string path = std::string(argv[1]) + "-" + std::to_string(n + 1) + ".png";
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
      if (!out) throw std::runtime_error("cannot write " + path);
    }
    std::cerr << pages.size() << " pages in " << timer.elapsed() << " s\n";
  } catch (const std::exception& e) {
    std::cerr << "pdf-preview: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
