// The HDR pipeline of the HDR workload: a bracketed series of exposures of one
// scene is aligned to its middle picture with median threshold bitmaps, merged
// into a radiance map through the camera response curve (hdr_response.h) with
// hat-shaped weights, tone-mapped with an exponential curve on the luminance,
// and turned back into an 8-bit picture by searching the response curve. Every
// stage is a function of its own so it can be run and checked alone.
//
// HDRData reads the series from the archive: "workload/hdr-parameters.json"
// names the exposure pictures ("asset_ids") and their exposure times
// ("exposures"). Everything read from there is checked before it sizes or
// indexes anything, and refused with std::runtime_error.
#ifndef QUILLMARK_WORKLOAD_IMAGE_HDR_H_
#define QUILLMARK_WORKLOAD_IMAGE_HDR_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/image.h"

namespace quillmark {

extern const char kHDRParametersAsset[];  // "workload/hdr-parameters.json"

// The static loaders of the workload's inputs.
struct HDRData {
  // The exposure pictures the parameters file names, in its order (row
  // alignment 32). Throws std::runtime_error when the file or a picture is
  // missing or malformed, when fewer than two are named, or when they are not
  // all 3-channel pictures of one non-empty size.
  static std::vector<Image<unsigned char>> load_images(
      const std::string& parameters = kHDRParametersAsset);
  // The natural logarithm of every exposure time, in the file's order. Throws
  // std::runtime_error for fewer than two entries or a time that is not a
  // positive finite number.
  static void load_exposure_times(std::vector<float>* log_exposures,
                                  const std::string& parameters = kHDRParametersAsset);
  // The 768 response values (index 256 k + z).
  static void load_camera_details(std::vector<float>* response);
  // The 256 hat weights min(z, 255 - z).
  static void load_intensity_weights(std::vector<float>* weights);
};

// dst (previous samples freed) becomes src.convert_grayscale().
void rgb_to_gray(const Image<unsigned char>& src, Image<unsigned char>* dst);

// The median threshold bitmap of a grey picture: width x height bytes, row-major
// without padding, 1 where the grey value is above the median level d (the
// smallest level whose cumulative count reaches width x height / 2), else 0.
std::vector<unsigned char> compute_mtb(const Image<unsigned char>& grey);

// The next pyramid level of a width x height bitmap: (width / 2) x (height / 2),
// keeping every second element of every second row.
std::vector<unsigned char> downsample_mtb(const std::vector<unsigned char>& mtb, int width,
                                          int height);

// How many positions (x, y) with (x, y) and (x + dx, y + dy) both inside the
// w x h bitmaps have ref(x + dx, y + dy) != other(x, y); 0 when none qualifies.
int64_t compute_shift_cost(const unsigned char* ref, const unsigned char* other, int w, int h,
                           int dx, int dy);

// Moves (dx, dy) to the neighbouring shift (or itself) of lowest cost: the nine
// candidates are scanned row by row from (dx - 1, dy - 1), and the first one of
// strictly lowest cost wins.
void improve_current_shift(const unsigned char* ref, const unsigned char* other, int w, int h,
                           int* dx, int* dy);

// The shift that lays other over reference: their pixel (x, y) shows what the
// reference shows at (x + dx, y + dy). Four pyramid levels, coarse to fine, so
// both components stay within -15 .. 15. Throws std::invalid_argument when the
// two grey pictures differ in size or are not 1-channel.
void align_images(const Image<unsigned char>& reference, const Image<unsigned char>& other, int* dx,
                  int* dy);

// Merges count exposures (3-channel pictures, all of one size), exposure j
// shifted by (dx[j], dy[j]), into a radiance map of log exposures: width x height,
// the first picture's channel count, alignment 32. Each target pixel is the
// weighted mean of response - log exposure over the pictures that reach it;
// pixels whose weights sum to 0.5 or less stay 0. Throws std::invalid_argument
// for no pictures or pictures of different sizes or not of 3 channels.
Image<float> hdr(const Image<unsigned char>* images, const int* dx, const int* dy,
                 const float* log_exposures, int count, const float* response,
                 const float* weights);

// (0.299 R + 0.587 G) + 0.114 B per pixel, as a 1-channel float image.
Image<float> rgb_to_luminance(const Image<float>& radiance);

// The tone curve of a luminance image: T = 1 - exp(-(width x height x L) / S)
// with S the sum of L (taken in double precision), then stretched to span
// 0.1 .. 5.0. A flat curve (every T equal, or S not above 0) gives 0.1
// everywhere instead of dividing by zero.
Image<float> hdr_to_sdr(const Image<float>& luminance);

// Every channel C of every radiance pixel becomes sqrt(C / L) x T. A pixel of
// luminance 0 or less has no colour ratio; it becomes T in every channel (a
// neutral grey of its tone), and a negative ratio counts as 0.
void colour_hdr_to_sdr(const Image<float>& luminance, const Image<float>& tone,
                       Image<float>* radiance);

// An 8-bit picture (alignment 32) of the radiance's size and channel count: each
// of the first three channels gets the level whose response is nearest to
// sample + offset (log_exposure_to_gray). Other channels are 0.
Image<unsigned char> radiance_to_image(const Image<float>& radiance, const float* response,
                                       float offset);

// The level 0 .. 255 of channel 0 .. 2 whose response is nearest to value, by a
// narrowing search over the 256 non-decreasing response values.
int log_exposure_to_gray(float value, const float* response, int channel);

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_IMAGE_HDR_H_
