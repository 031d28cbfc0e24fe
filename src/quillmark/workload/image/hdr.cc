// The HDR pipeline. Bitmaps are packed bytes; the shift cost walks only the
// overlap of the two bitmaps, so no position is tested against the borders. The
// merge accumulates in single precision (multiply, then add) in picture order,
// as the stages are specified; only the tone curve's sum is taken in double.
#include "quillmark/workload/image/hdr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/jpeg_codec.h"
#include "base/json.h"
#include "quillmark/workload/image/hdr_response.h"

namespace quillmark {

const char kHDRParametersAsset[] = "workload/hdr-parameters.json";

namespace {

// Each level refines by at most one pixel, so the search reaches 15 pixels each way: 1 at the
// coarsest level, then 3, 7 and 15 after doubling and refining.
constexpr int kPyramidLevels = 4;
// The weights for luma 0 to 255 are whole numbers, so a sum at or below this is 0: every exposure
// covering the pixel had luma 0 or 255, or none covered it.
constexpr float kMinimumWeight = 0.5f;  // half of weights[1]
constexpr float kToneLow = 0.1f;
// Stretched tone values span kToneLow to kToneLow + kToneSpan, 0.1 to 5.0.
constexpr float kToneSpan = 4.9f;

// Each call reads and parses the asset afresh, so load_images and load_exposure_times parse it
// separately.
json::Object parse_parameters(const std::string& name) {
  json::Object object;
  object.parse(AssetManager::find_file(name)->string());
  return object;
}

[[noreturn]] void bad_parameters(const std::string& name, const std::string& why) {
  throw std::runtime_error("HDR parameters \"" + name + "\": " + why);
}

}  // namespace

// Loaders

std::vector<Image<unsigned char>> HDRData::load_images(const std::string& parameters) {
  const json::Array ids = parse_parameters(parameters).value("asset_ids").get<json::Array>();
  if (ids.size() < 2) bad_parameters(parameters, "\"asset_ids\" names fewer than two pictures");
  std::vector<Image<unsigned char>> images;
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string name = ids.value(i).get<std::string>();
    images.push_back(JPEGCodec::decompress(name, 32));
    // Both references are taken after push_back, which may reallocate the vector. For the first
    // picture they name the same image, so only its channels and non-zero size are tested.
    const Image<unsigned char>& image = images.back();
    const Image<unsigned char>& first = images.front();
    if (image.channels() != 3 || image.width() == 0 || image.height() == 0 ||
        image.width() != first.width() || image.height() != first.height()) {
      bad_parameters(parameters,
                     "exposure \"" + name + "\" is " + std::to_string(image.width()) + "x" +
                         std::to_string(image.height()) + "x" + std::to_string(image.channels()) +
                         "; every exposure must be a 3-channel picture of " +
                         std::to_string(first.width()) + "x" + std::to_string(first.height()));
    }
  }
  return images;
}

void HDRData::load_exposure_times(std::vector<float>* log_exposures,
                                  const std::string& parameters) {
  const json::Array times = parse_parameters(parameters).value("exposures").get<json::Array>();
  if (times.size() < 2) bad_parameters(parameters, "\"exposures\" holds fewer than two times");
  log_exposures->clear();
  for (size_t i = 0; i < times.size(); ++i) {
    const float t = times.value(i).get<float>();
    // Written as !(t > 0) so that NaN is refused too; isfinite refuses infinity, whose log would
    // be infinite.
    if (!(t > 0.0f) || !std::isfinite(t)) {
      bad_parameters(parameters,
                     "exposure time " + std::to_string(i) + " is not a positive number");
    }
    log_exposures->push_back(std::log(t));
  }
}

void HDRData::load_camera_details(std::vector<float>* response) {
  *response = hdr_response::camera_response();
}

void HDRData::load_intensity_weights(std::vector<float>* weights) {
  weights->resize(hdr_response::kLevels);
  // A triangle: 0 at levels 0 and 255, rising by one per level to 127 at 127 and 128, so clipped
  // levels add nothing to the merge.
  for (int z = 0; z < hdr_response::kLevels; ++z)
    (*weights)[z] = static_cast<float>(std::min(z, 255 - z));
}

// Alignment

void rgb_to_gray(const Image<unsigned char>& src, Image<unsigned char>* dst) {
  *dst = src.convert_grayscale();
}

std::vector<unsigned char> compute_mtb(const Image<unsigned char>& grey) {
  const int width = grey.width();
  const int height = grey.height();
  std::vector<unsigned char> mtb(static_cast<size_t>(width) * height);
  // An empty picture returns before the histogram is read.
  if (mtb.empty()) return mtb;
  const std::vector<int> histogram = grey.histogram();
  const int64_t half = static_cast<int64_t>(width) * height / 2;
  int median = 0;
  int64_t cumulative = 0;
  // The median is the first level whose cumulative count reaches half the pixels, rounded down,
  // capped at 255. Values 10, 10, 200, 200 give half 2 and median 10, and then bits 0, 0, 1, 1,
  // since a bit is set only strictly above the median.
  for (; median < 255; ++median) {
    cumulative += histogram[median];
    if (cumulative >= half) break;
  }
  for (int y = 0; y < height; ++y) {
    const unsigned char* in = grey.row(y);
    unsigned char* out = mtb.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) out[x] = in[x] > median ? 1 : 0;
  }
  return mtb;
}

std::vector<unsigned char> downsample_mtb(const std::vector<unsigned char>& mtb, int width,
                                          int height) {
  // Keeps the top-left bit of each 2 x 2 block; an odd last row or column is dropped, so width 5
  // becomes 2.
  const int w = width / 2;
  const int h = height / 2;
  std::vector<unsigned char> level(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const unsigned char* in = mtb.data() + static_cast<size_t>(2 * y) * width;
    unsigned char* out = level.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) out[x] = in[2 * x];
  }
  return level;
}

int64_t compute_shift_cost(const unsigned char* ref, const unsigned char* other, int w, int h,
                           int dx, int dy) {
  // x runs where both x and x + dx lie in 0 .. w - 1; likewise y.
  const int x0 = std::max(0, -dx), x1 = std::min(w, w - dx);
  const int y0 = std::max(0, -dy), y1 = std::min(h, h - dy);
  int64_t cost = 0;
  for (int y = y0; y < y1; ++y) {
    const unsigned char* o = other + static_cast<size_t>(y) * w;
    const unsigned char* r = ref + static_cast<size_t>(y + dy) * w;
    int row = 0;
    // Bit (x, y) of other is compared with bit (x + dx, y + dy) of ref: with w 10 and dx 2, x runs
    // 0 to 7. The cost is the number of differing bits.
    for (int x = x0; x < x1; ++x) row += o[x] != r[x + dx];
    cost += row;
  }
  return cost;
}

void improve_current_shift(const unsigned char* ref, const unsigned char* other, int w, int h,
                           int* dx, int* dy) {
  int64_t best = std::numeric_limits<int64_t>::max();
  int best_dx = *dx, best_dy = *dy;
  // The nine shifts around the current one are tested from the top-left, row by row; the strict <
  // keeps the first of equal costs.
  for (int j = -1; j <= 1; ++j) {
    for (int i = -1; i <= 1; ++i) {
      const int64_t cost = compute_shift_cost(ref, other, w, h, *dx + i, *dy + j);
      if (cost < best) {
        best = cost;
        best_dx = *dx + i;
        best_dy = *dy + j;
      }
    }
  }
  *dx = best_dx;
  *dy = best_dy;
}

void align_images(const Image<unsigned char>& reference, const Image<unsigned char>& other, int* dx,
                  int* dy) {
  if (reference.channels() != 1 || other.channels() != 1 || reference.width() != other.width() ||
      reference.height() != other.height()) {
    throw std::invalid_argument("align_images: two grey pictures of one size are needed");
  }
  std::vector<unsigned char> ref_levels[kPyramidLevels], other_levels[kPyramidLevels];
  int widths[kPyramidLevels], heights[kPyramidLevels];
  ref_levels[0] = compute_mtb(reference);
  other_levels[0] = compute_mtb(other);
  widths[0] = reference.width();
  heights[0] = reference.height();
  for (int l = 1; l < kPyramidLevels; ++l) {
    ref_levels[l] = downsample_mtb(ref_levels[l - 1], widths[l - 1], heights[l - 1]);
    other_levels[l] = downsample_mtb(other_levels[l - 1], widths[l - 1], heights[l - 1]);
    widths[l] = widths[l - 1] / 2;
    heights[l] = heights[l - 1] / 2;
  }
  // The search starts at zero on the coarsest level; every level but the finest doubles the
  // refined shift to the next level's scale.
  int x = 0, y = 0;
  for (int l = kPyramidLevels - 1; l >= 0; --l) {
    improve_current_shift(ref_levels[l].data(), other_levels[l].data(), widths[l], heights[l], &x,
                          &y);
    if (l > 0) {
      x *= 2;
      y *= 2;
    }
  }
  *dx = x;
  *dy = y;
}

// Merge

Image<float> hdr(const Image<unsigned char>* images, const int* dx, const int* dy,
                 const float* log_exposures, int count, const float* response,
                 const float* weights) {
  if (count < 1) throw std::invalid_argument("hdr: no exposures");
  const int width = images[0].width();
  const int height = images[0].height();
  const int channels = images[0].channels();
  for (int j = 0; j < count; ++j) {
    // channels is read from the first picture, but every picture, that one included, must have 3.
    if (images[j].width() != width || images[j].height() != height || images[j].channels() != 3) {
      throw std::invalid_argument("hdr: exposures must share one size and have 3 channels");
    }
  }
  Image<float> radiance(width, height, channels, 32);
  for (int y = 0; y < height; ++y) std::fill_n(radiance.row(y), width * channels, 0.0f);
  std::vector<float> weight_sum(static_cast<size_t>(width) * height, 0.0f);

  for (int j = 0; j < count; ++j) {
    const float log_t = log_exposures[j];
    // Source pixel x lands at x + dx[j], and these bounds keep both in the image: dx 3 on width
    // 100 runs x 0 to 96 into targets 3 to 99, so targets 0 to 2 get nothing from this exposure.
    const int x0 = std::max(0, -dx[j]), x1 = std::min(width, width - dx[j]);
    const int y0 = std::max(0, -dy[j]), y1 = std::min(height, height - dy[j]);
    for (int y = y0; y < y1; ++y) {
      const unsigned char* in = images[j].row(y);
      float* out = radiance.row(y + dy[j]);
      float* sums = weight_sum.data() + static_cast<size_t>(y + dy[j]) * width;
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = in + x * channels;
        // The luma coefficients add to 256, so the shift yields an index from 0 to 255; white, 255
        // in all three, gives 255.
        const float weight = weights[(54 * p[0] + 183 * p[1] + 19 * p[2]) >> 8];
        const int target = x + dx[j];
        sums[target] += weight;
        float* o = out + target * channels;
        for (int k = 0; k < 3; ++k) {
          // Each channel has kLevels response values; the byte's response minus the log exposure
          // time is weighted and accumulated per channel.
          const float level = response[hdr_response::kLevels * k + p[k]] - log_t;
          o[k] += level * weight;
        }
      }
    }
  }
  for (int y = 0; y < height; ++y) {
    float* out = radiance.row(y);
    const float* sums = weight_sum.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      // Pixels whose weight sum is too small keep their accumulated values undivided.
      if (sums[x] > kMinimumWeight) {
        for (int k = 0; k < channels; ++k) out[x * channels + k] /= sums[x];
      }
    }
  }
  return radiance;
}

// Tone mapping

Image<float> rgb_to_luminance(const Image<float>& radiance) {
  const int width = radiance.width();
  const int height = radiance.height();
  const int channels = radiance.channels();
  if (channels < 3) throw std::invalid_argument("rgb_to_luminance: 3 channels are needed");
  Image<float> luminance(width, height, 1, 32);
  for (int y = 0; y < height; ++y) {
    const float* in = radiance.row(y);
    float* out = luminance.row(y);
    for (int x = 0; x < width; ++x) {
      const float* p = in + x * channels;
      // The brackets fix the order of the two additions.
      out[x] = (0.299f * p[0] + 0.587f * p[1]) + 0.114f * p[2];
    }
  }
  return luminance;
}

Image<float> hdr_to_sdr(const Image<float>& luminance) {
  const int width = luminance.width();
  const int height = luminance.height();
  Image<float> tone(width, height, 1, 32);
  // The sum is taken in double. pixels x in / total is luminance over the mean, so a pixel at the
  // mean maps to 1 - e^-1, about 0.632.
  double sum = 0;
  for (int y = 0; y < height; ++y) {
    const float* in = luminance.row(y);
    for (int x = 0; x < width; ++x) sum += in[x];
  }
  const float total = static_cast<float>(sum);
  const float pixels = static_cast<float>(static_cast<double>(width) * height);
  float low = std::numeric_limits<float>::infinity();
  float high = -std::numeric_limits<float>::infinity();
  // A total that is not positive or not finite skips the curve, as does an empty picture; low and
  // high then stay infinite and the flat fill below follows.
  if (total > 0.0f && std::isfinite(total)) {
    for (int y = 0; y < height; ++y) {
      const float* in = luminance.row(y);
      float* out = tone.row(y);
      for (int x = 0; x < width; ++x) {
        out[x] = 1.0f - std::exp(-(pixels * in[x]) / total);
        low = std::min(low, out[x]);
        high = std::max(high, out[x]);
      }
    }
  }
  if (!(high > low)) {
    // A flat curve, or no light at all: nothing to stretch.
    for (int y = 0; y < height; ++y) std::fill_n(tone.row(y), width, kToneLow);
    return tone;
  }
  const float span = high - low;
  for (int y = 0; y < height; ++y) {
    float* out = tone.row(y);
    // A linear stretch: the lowest value becomes 0.1 and the highest 5.0.
    for (int x = 0; x < width; ++x) out[x] = (out[x] - low) / span * kToneSpan + kToneLow;
  }
  return tone;
}

void colour_hdr_to_sdr(const Image<float>& luminance, const Image<float>& tone,
                       Image<float>* radiance) {
  const int width = radiance->width();
  const int height = radiance->height();
  const int channels = radiance->channels();
  if (luminance.width() != width || luminance.height() != height || tone.width() != width ||
      tone.height() != height) {
    throw std::invalid_argument("colour_hdr_to_sdr: luminance, tone and radiance differ in size");
  }
  for (int y = 0; y < height; ++y) {
    const float* l = luminance.row(y);
    const float* t = tone.row(y);
    float* p = radiance->row(y);
    for (int x = 0; x < width; ++x) {
      for (int k = 0; k < channels; ++k) {
        float& c = p[x * channels + k];
        // Where luminance is not positive, NaN included, every channel takes the tone value.
        if (!(l[x] > 0.0f)) {
          c = t[x];
          continue;
        }
        // Each channel becomes sqrt(c / l) x t, negative ratios first clamped to 0: c 4, l 1 and t
        // 2 give 4.
        const float ratio = c / l[x];
        c = static_cast<float>(std::sqrt(static_cast<double>(ratio > 0.0f ? ratio : 0.0f)) *
                               static_cast<double>(t[x]));
      }
    }
  }
}

int log_exposure_to_gray(float value, const float* response, int channel) {
  const float* g = response + hdr_response::kLevels * channel;
  // The search moves lo up whenever value reaches g[idx], so it needs the channel's table to rise
  // with the level.
  int lo = 0, hi = 255, idx = 0;
  while (lo < hi) {
    // The gap is halved while it is 4 or more, then stepped by 1, and a miss lowers hi by the
    // step. A value below g[1] probes 127, 64, 32, 16, 8, 4, 2, 1 and 1 again, ending at idx 1.
    const int step = hi - lo < 4 ? 1 : (hi - lo) / 2;
    idx = lo + step;
    if (value >= g[idx]) {
      lo = idx;
    } else {
      hi -= step;
    }
  }
  // idx is the last index probed and at least 1, since the loop runs at least once with a step of
  // 1 or more, so idx - 1 is in range; the nearer level wins and ties go to idx.
  return std::fabs(value - g[idx - 1]) < std::fabs(value - g[idx]) ? idx - 1 : idx;
}

Image<unsigned char> radiance_to_image(const Image<float>& radiance, const float* response,
                                       float offset) {
  const int width = radiance.width();
  const int height = radiance.height();
  const int channels = radiance.channels();
  Image<unsigned char> image(width, height, channels, 32);
  for (int y = 0; y < height; ++y) {
    const float* in = radiance.row(y);
    unsigned char* out = image.row(y);
    for (int x = 0; x < width; ++x) {
      for (int k = 0; k < channels; ++k) {
        // offset is added to every log value before lookup; channels past the third are written as
        // 0.
        out[x * channels + k] = k < 3 ? static_cast<unsigned char>(log_exposure_to_gray(
                                            in[x * channels + k] + offset, response, k))
                                      : 0;
      }
    }
  }
  return image;
}

}  // namespace quillmark
