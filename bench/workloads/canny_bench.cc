// Times our Canny detector beside OpenCV's on the Canny workload's picture
// (the half-size photograph), one thread each, thresholds 12 and 34, and prints
// the best time of each, the ratio, and how often the two agree on whether a
// pixel is an edge.
//
// The same job on both sides: grey conversion, 3 x 3 box blur, then the
// detector. Where the algorithms differ (so the edge maps are close, not equal):
//   - OpenCV's Canny quantises the gradient direction to four axes, ours to
//     eight compass codes that look across the edge;
//   - OpenCV counts a pixel as strong above the high threshold and a candidate
//     above the low one (strictly), ours from 34 and from 12 up;
//   - OpenCV's suppression compares with > on one side and >= on the other,
//     ours needs strictly larger than both neighbours;
//   - OpenCV writes 255 for an edge, ours the gradient magnitude;
//   - OpenCV follows weak pixels with a stack, ours with a FIFO queue (the same
//     connected set either way);
//   - OpenCV's grey weights (4899, 9617, 1868 >> 14) and its box blur round,
//     ours (9798, 19235, 3735 >> 15) truncate, so grey levels can differ by one.
//
//   canny_bench [iterations]      (default 20)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "base/jpeg_codec.h"
#include "base/logging.h"
#include "best_seconds.h"
#include "quillmark/workload/image/canny.h"
#include "quillmark/workload/image/image_workloads.h"

using bench::best_seconds;

int main(int argc, char** argv) {
  logging::min_log_level = logging::kError;
  const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const Image<unsigned char> source =
      JPEGCodec::decompress(std::string(quillmark::kImageWorkloadHalfAsset), 32);
  const int width = source.width(), height = source.height();

  std::vector<quillmark::GradientPoint> points(static_cast<size_t>(width) * height);
  Image<unsigned char> ours;
  double ours_seconds = 1e30;
  for (int i = 0; i < iterations; ++i) {
    std::fill(points.begin(), points.end(), quillmark::GradientPoint());
    ours_seconds = std::min(
        ours_seconds, best_seconds(1, [&] { quillmark::canny(&source, points.data(), &ours); }));
  }

  cv::setNumThreads(1);
  const cv::Mat rgb(height, width, CV_8UC3, const_cast<unsigned char*>(source.data()),
                    static_cast<size_t>(source.stride()));
  cv::Mat grey, blurred, edges;
  const double cv_seconds = best_seconds(iterations, [&] {
    cv::cvtColor(rgb, grey, cv::COLOR_RGB2GRAY);
    cv::blur(grey, blurred, cv::Size(3, 3), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    cv::Canny(blurred, edges, 12, 34, 3, false);
  });

  long agree = 0, ours_edges = 0, cv_edges = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool a = ours.row(y)[x] != 0;
      const bool b = edges.at<unsigned char>(y, x) != 0;
      agree += a == b;
      ours_edges += a;
      cv_edges += b;
    }
  }
  const double pixels = static_cast<double>(width) * height;
  std::printf("Canny on %dx%d, one thread, thresholds 12/34, best of %d:\n", width, height,
              iterations);
  std::printf("  ours   %8.3f ms  %8.1f MP/s  %ld edge pixels\n", ours_seconds * 1e3,
              pixels / ours_seconds / 1e6, ours_edges);
  std::printf("  OpenCV %8.3f ms  %8.1f MP/s  %ld edge pixels\n", cv_seconds * 1e3,
              pixels / cv_seconds / 1e6, cv_edges);
  std::printf("  ratio ours / OpenCV (rate) %.2f; edge maps agree on %.2f%% of pixels\n",
              cv_seconds / ours_seconds, 100.0 * agree / pixels);
  return 0;
}
