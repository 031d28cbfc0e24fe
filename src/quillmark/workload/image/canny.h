// The Canny edge detector of the Canny workload: grey conversion with a 3 x 3
// box blur, Sobel gradients |a| + |b| with a direction quantised to eight
// compass codes, non-maximum suppression across the edge, a double threshold
// (12 weak, 34 strong) and hysteresis that keeps weak pixels connected to a
// strong one. The output holds the gradient magnitude of every kept pixel
// (clamped to 255) and 0 elsewhere.
#ifndef QUILLMARK_WORKLOAD_IMAGE_CANNY_H_
#define QUILLMARK_WORKLOAD_IMAGE_CANNY_H_

#include <cstdint>

#include "base/image.h"

namespace quillmark {

// One pixel of the detector's working state.
struct GradientPoint {
  // The states a point goes through.
  enum State : uint8_t {
    kWritten = 0,    // written to the output by the hysteresis
    kStrong = 1,     // a local maximum at or above the high threshold
    kWeak = 2,       // a local maximum between the thresholds
    kUntouched = 3,  // anything else; the reset state
  };
  static constexpr int8_t kNoDirection = 8;

  int32_t magnitude = 0;            // |a| + |b|
  int8_t direction = kNoDirection;  // compass code 0 .. 7, or 8 for none
  uint8_t state = kUntouched;

  // The pixel offset of compass code d (0 east, counter-clockwise, y down);
  // 0 for code 8.
  static int x_offset(int d);
  static int y_offset(int d);
  // The code a quarter turn on: (d + 2) mod 8, and 8 for 8.
  static int rotate_by_90(int d);
  // The compass code of the gradient (a, b), from |a / b| against tan 22.5 and
  // tan 67.5 degrees and the two signs. b = 0 counts as an infinite ratio (0 / 0
  // as no ratio at all).
  static int direction_from_gradient(int a, int b);
  // Back to magnitude 0, no direction, untouched.
  void reset() { *this = GradientPoint(); }
};

constexpr int kCannyLowThreshold = 12;
constexpr int kCannyHighThreshold = 34;

// The 3 x 3 box-blurred grey image of src (at least 3 channels, the first three
// R, G, B; grey (9798 R + 19235 G + 3735 B) >> 15): dst (previous samples freed)
// becomes src's width and height, 1 channel, alignment 32. Rows and columns are
// clamped at the borders. Throws std::invalid_argument for fewer than 3 channels.
void grayscale_blur(const Image<unsigned char>* src, Image<unsigned char>* dst);

// The detector's stages after the blur, in order; canny runs them all.
// Gradients of the interior pixels of a blurred grey image: magnitude |a| + |b|
// and, from the low threshold up, the direction code. Other points are left.
void canny_gradients(const Image<unsigned char>& blurred, GradientPoint* points);
// Marks the interior points at or above the low threshold that are strictly
// larger than both neighbours across their edge: strong from the high threshold
// up, else weak.
void canny_suppress(GradientPoint* points, int width, int height);
// dst becomes width x height (1 channel, alignment 32) holding the clamped
// magnitude of every strong point and of every weak point joined to a strong
// one through weak points (eight-neighbourhood), 0 elsewhere. Visits pixels
// breadth first from the strong ones in row-major order.
void canny_hysteresis(GradientPoint* points, int width, int height, Image<unsigned char>* dst);

// The detector over src. points holds width x height entries in their reset
// state (it is left in the detector's final state); dst becomes like
// grayscale_blur's result. Throws std::invalid_argument for fewer than 3
// channels. Images with fewer than 3 rows or columns give an all-zero output.
void canny(const Image<unsigned char>* src, GradientPoint* points, Image<unsigned char>* dst);

// The plain 3 x 3 mean of src's first channel (border pixels copied): the
// readable reference of the blur. No workload uses it.
void blur_reference(const Image<unsigned char>* src, Image<unsigned char>* dst);

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_IMAGE_CANNY_H_
