// The camera response curve of the HDR workload: for each channel (0 red, 1
// green, 2 blue) and level z (0 .. 255), g(z) in log-exposure units, so that a
// pixel of level z in a picture exposed for t seconds saw a radiance of about
// exp(g(z) - ln t) (up to a constant). The curve is a monotone cubic (Fritsch-
// Carlson) through a few fixed levels, built in double precision and stored as
// floats; it rises from 0 at level 0 to about 5.13 (red), 5.34 (green) and 5.27
// (blue) at level 255.
//
// Header-only so that the input generator (tools/imagegen) renders the
// exposures through exactly the curve that the workload merges them with.
#ifndef QUILLMARK_WORKLOAD_IMAGE_HDR_RESPONSE_H_
#define QUILLMARK_WORKLOAD_IMAGE_HDR_RESPONSE_H_

#include <vector>

namespace quillmark {
namespace hdr_response {

constexpr int kLevels = 256;
constexpr int kResponseSize = 3 * kLevels;  // index 256 k + z

constexpr int kKnotCount = 9;
constexpr int kKnotLevels[kKnotCount] = {0, 1, 2, 64, 127, 128, 192, 254, 255};
constexpr double kKnotValues[3][kKnotCount] = {
    {0, 0.1060, 0.2120, 1.9105, 2.8617, 2.8781, 4.0722, 5.1205, 5.1347},
    {0, 0.1112, 0.2223, 2.3921, 3.4777, 3.4965, 4.6417, 5.3334, 5.3435},
    {0, 0.1260, 0.2520, 2.8284, 4.1560, 4.1765, 5.0060, 5.2656, 5.2697},
};

namespace detail {

// The Fritsch-Carlson end slope from the first two intervals.
inline double end_slope(double h0, double h1, double d0, double d1) {
  const double t = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
  if (t * d0 <= 0) return 0;
  if (d0 * d1 <= 0 && (t < 0 ? -t : t) > 3 * (d0 < 0 ? -d0 : d0)) return 3 * d0;
  return t;
}

}  // namespace detail

// The 768 values of the response table.
inline std::vector<float> camera_response() {
  std::vector<float> table(kResponseSize);
  constexpr int n = kKnotCount;
  for (int c = 0; c < 3; ++c) {
    const double* y = kKnotValues[c];
    double h[n - 1], delta[n - 1], slope[n] = {};
    for (int k = 0; k + 1 < n; ++k) {
      h[k] = kKnotLevels[k + 1] - kKnotLevels[k];
      delta[k] = (y[k + 1] - y[k]) / h[k];
    }
    for (int k = 1; k + 1 < n; ++k) {
      if (delta[k - 1] * delta[k] > 0) {
        const double w1 = 2 * h[k] + h[k - 1];
        const double w2 = h[k] + 2 * h[k - 1];
        slope[k] = (w1 + w2) / (w1 / delta[k - 1] + w2 / delta[k]);
      }
    }
    slope[0] = detail::end_slope(h[0], h[1], delta[0], delta[1]);
    slope[n - 1] = detail::end_slope(h[n - 2], h[n - 3], delta[n - 2], delta[n - 3]);
    int k = 0;
    for (int z = 0; z < kLevels; ++z) {
      while (k + 2 < n && z >= kKnotLevels[k + 1]) ++k;
      const double t = (z - kKnotLevels[k]) / h[k];
      const double t2 = t * t, t3 = t2 * t;
      const double value = (2 * t3 - 3 * t2 + 1) * y[k] + (t3 - 2 * t2 + t) * h[k] * slope[k] +
                           (-2 * t3 + 3 * t2) * y[k + 1] + (t3 - t2) * h[k] * slope[k + 1];
      table[c * kLevels + z] = static_cast<float>(value);
    }
  }
  return table;
}

}  // namespace hdr_response
}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_IMAGE_HDR_RESPONSE_H_
