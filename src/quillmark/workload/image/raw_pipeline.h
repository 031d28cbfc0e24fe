// The RAW development pipeline: a 16-bit RGGB Bayer mosaic becomes an 8-bit RGBA
// picture through a bilinear demosaic, white balance, a colour matrix, a gamma
// curve read from a table and a five-point sharpen. process_raw is the CPU RAW
// workload's kernel and the reference the GPU RAW workloads compare against, so
// every constant, the order of every sum and every truncation below is fixed: a
// GPU kernel that follows this file gives the same bytes.
//
// The constants are in the header so that the input generator (tools/imagegen)
// can run the colour steps backwards from the same numbers.
#ifndef QUILLMARK_WORKLOAD_IMAGE_RAW_PIPELINE_H_
#define QUILLMARK_WORKLOAD_IMAGE_RAW_PIPELINE_H_

#include "base/image.h"

namespace quillmark {
namespace raw {

// White balance: multipliers of the 16-bit sensor value of each channel.
constexpr float kWhiteBalanceRed = 3.6850706e-05f;
constexpr float kWhiteBalanceGreen = 1.5259022e-05f;  // 1 / 65535
constexpr float kWhiteBalanceBlue = 2.0826323e-05f;

// Colour matrix from balanced camera values to output colour, row by row (output
// red, green, blue), each row applied as (m0 r + m1 g) + m2 b.
constexpr float kColourMatrix[3][3] = {
    {1.88612f, -1.041856f, 0.155736f},
    {-0.217037f, 1.670174f, -0.453136f},
    {0.02f, -0.502375f, 1.482375f},
};

// Transfer curve: 4.5 v below kLinearLimit, else kCurveScale x
// powf_lookup[int(v x 1023)] - kCurveOffset.
constexpr float kLinearLimit = 0.018f;
constexpr float kLinearSlope = 4.5f;
constexpr float kCurveScale = 1.099f;
constexpr float kCurveOffset = 0.099f;

constexpr int kLookupSize = 1024;

}  // namespace raw

// The gamma table: entry i is (i / 1023)^(1 / 2.2) written with six decimal
// places (entry 0 is 0, entry 1 is 0.042842, entry 1023 is 1). Built on first
// use; thread-safe.
const float* powf_lookup();

// One pixel's colour pipeline: the three sensor values (0 .. 65535, as floats)
// are balanced and clamped to 0 .. 1, mixed by the colour matrix and clamped,
// put through the transfer curve and written as four bytes at out (R, G, B, 255),
// each int(value x 255).
void process_pixel(unsigned char* out, float r, float g, float b);

// Develops a 1-channel RGGB mosaic (even row, even column red; blue at odd,
// odd) into a 4-channel image of the same size with alignment 32 and alpha 255.
// Quads on the image border use their own four samples; interior quads are
// interpolated from their neighbours (sums of integers, scaled by 0.25 or 0.5 in
// single precision and truncated). The developed picture is then sharpened with
// 5 c - left - up - right - down, clamped to 0 .. 255, except in the first and
// last rows and columns, which are copied.
//
// Throws std::invalid_argument for a mosaic that is not one channel, or whose
// width or height is odd or below 2: such a mosaic has no whole quads and would
// be read past its rows.
Image<unsigned char> process_raw(const Image<unsigned short>& raw);

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_IMAGE_RAW_PIPELINE_H_
