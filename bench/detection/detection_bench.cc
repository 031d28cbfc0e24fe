// Times our detection cascade beside OpenCV's CascadeClassifier::detectMultiScale
// on the Face Detection workload's photograph, both on one thread, with the same
// frontal-face cascade (ours converted from the XML that OpenCV reads), scale
// factor 1.25 and three neighbours. Prints the best time of each, the ratio
// ours / OpenCV, and both detection lists. The lists need not agree box for box:
// OpenCV groups by similarity of size and position, ours merges every chain of
// touching windows.
//
//   detection_bench [runs]      (default 10)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <opencv2/core.hpp>
#include <opencv2/objdetect.hpp>
#include <vector>

#include "base/asset_manager.h"
#include "base/logging.h"
#include "base/png_codec.h"
#include "best_seconds.h"
#include "quillmark/workload/detection/cascade.h"
#include "quillmark/workload/detection/detection_workload.h"

using bench::best_seconds;

int main(int argc, char** argv) {
  logging::min_log_level = logging::kError;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

  const Image<unsigned char> photo = PNGCodec::decompress(quillmark::kDetectionImageAsset, 32);
  quillmark::Cascade ours;
  ours.load_opencv(*AssetManager::find_file(quillmark::kDetectionCascadeAsset));

  cv::setNumThreads(1);
  cv::CascadeClassifier theirs;
  if (!theirs.load(QM_FACE_CASCADE_XML)) {
    std::fprintf(stderr, "detection_bench: cannot load %s\n", QM_FACE_CASCADE_XML);
    return 1;
  }
  // A view of our pixels, no copy.
  const cv::Mat mat(photo.height(), photo.width(), CV_8UC1,
                    const_cast<unsigned char*>(photo.data()), static_cast<size_t>(photo.stride()));

  std::vector<quillmark::CascadeRect> our_faces;
  const double our_time = best_seconds(runs, [&] { our_faces = ours.detect(photo); });
  std::vector<cv::Rect> their_faces;
  const double their_time = best_seconds(
      runs, [&] { theirs.detectMultiScale(mat, their_faces, 1.25, 3, 0, cv::Size(24, 24)); });

  std::printf("picture %d x %d, cascade %d x %d with %zu stages, best of %d runs, one thread\n",
              photo.width(), photo.height(), ours.width(), ours.height(), ours.stages().size(),
              runs);
  std::printf("  ours    %8.2f ms  %llu windows (%.1f M windows/s)\n", our_time * 1e3,
              static_cast<unsigned long long>(ours.windows()), ours.windows() / our_time / 1e6);
  std::printf("  OpenCV  %8.2f ms\n", their_time * 1e3);
  std::printf("  ratio ours / OpenCV time: %.2f\n", our_time / their_time);
  std::printf("\nours (%zu):\n", our_faces.size());
  for (const auto& r : our_faces) {
    std::printf("  x %4d y %4d  %4d x %4d\n", r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1);
  }
  std::printf("OpenCV (%zu):\n", their_faces.size());
  for (const auto& r : their_faces) {
    std::printf("  x %4d y %4d  %4d x %4d\n", r.x, r.y, r.width, r.height);
  }
  return 0;
}
