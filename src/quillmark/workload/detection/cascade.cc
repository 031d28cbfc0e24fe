// The detection cascade's loader, integral tables, window scan and grouping.
// The scan walks the stages in flat tables built at load time; for every scale it
// places each feature rectangle once (the placement depends only on the scale)
// as four offsets into the integral table, so a window costs four lookups per
// rectangle. All window arithmetic is single precision in the documented order.
#include "quillmark/workload/detection/cascade.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/file_asset.h"
#include "base/json.h"

namespace quillmark {

const char kDetectionCascadeAsset[] = "workload/detection-data.json";

// A stage's classifiers are the contiguous range [first, first + count) of flat_classifiers_.
struct Cascade::FlatStage {
  uint32_t first;  // index of its first classifier in flat_classifiers_
  uint32_t count;
  float threshold;
};

// Rectangle k and weight k share one index, so a classifier's range covers both arrays.
struct Cascade::FlatClassifier {
  uint32_t first;  // index of its first rectangle in flat_rects_ / flat_weights_
  uint32_t count;
  float threshold;
  float left_value;
  float right_value;
};

namespace {

[[noreturn]] void malformed(const std::string& what) {
  throw std::runtime_error("Malformed detection cascade: " + what);
}

// Like C atoi, without its undefined behaviour on overflow: leading blanks, a
// sign, digits; anything else ends the number; no digits read 0.
int read_int(const std::string& text) {
  // strtol sets errno only on failure, so a leftover ERANGE from an earlier call would otherwise
  // be mistaken for overflow here.
  errno = 0;
  const long value = std::strtol(text.c_str(), nullptr, 10);
  // Where long is 64-bit, "3000000000" returns 3000000000 with no ERANGE and is pinned here to
  // INT32_MAX. On an overflow of long itself, the sign of the clamped result picks the end.
  if (errno == ERANGE || value > INT32_MAX) return value < 0 ? INT32_MIN : INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int>(value);
}

// Like C atof.
double read_double(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The white-space separated numbers of a leaf text; fewer than `count` is an error.
std::vector<std::string> fields(const std::string& text, size_t count, const std::string& what) {
  std::istringstream in(text);
  std::vector<std::string> out;
  std::string word;
  while (out.size() < count && in >> word) out.push_back(word);
  if (out.size() < count) {
    malformed(what + " holds " + std::to_string(out.size()) + " numbers, " + std::to_string(count) +
              " expected");
  }
  return out;
}

json::Array repeated(const json::Object& parent, const std::string& key) {
  // Reads parent[key]["_"], the array form that repeated elements take in the file.
  return parent.value(key).get<json::Object>().value("_").get<json::Array>();
}

// Four-term difference of a table over a rectangle whose corners lie at the
// given offsets from base, modulo 2^32, read as a signed value.
inline int32_t box_sum(const uint32_t* table, size_t base, size_t tl, size_t tr, size_t bl,
                       size_t br) {
  // Unsigned arithmetic wraps, so the result is exact even when the entries themselves wrapped.
  // For example, br 10, tl 1, bl 4 and tr 3 give 4.
  return static_cast<int32_t>(table[base + br] + table[base + tl] - table[base + bl] -
                              table[base + tr]);
}

}  // namespace

// Integral tables

DetectionImage DetectionImage::from_image(const Image<unsigned char>* image) {
  DetectionImage out;
  const int w = image->width();
  const int h = image->height();
  out.width = static_cast<uint64_t>(w) + 1;
  out.height = static_cast<uint64_t>(h) + 1;
  // Zero-filling leaves row 0 and column 0 at zero, because the loops below write only r and c of
  // 1 or more.
  out.sum.assign(out.width * out.height, 0);
  out.squared_sum.assign(out.width * out.height, 0);
  const int channels = image->channels();
  for (int r = 1; r <= h; ++r) {
    // stride() advances one image row. Multiplying the column by channels picks only the first
    // channel of each pixel.
    const unsigned char* row = image->data() + static_cast<size_t>(r - 1) * image->stride();
    uint32_t* sum = &out.sum[r * out.width];
    uint32_t* sq = &out.squared_sum[r * out.width];
    const uint32_t* sum_up = sum - out.width;
    const uint32_t* sq_up = sq - out.width;
    // sum(r, c) = sum(r-1, c) + (row sum up to c): the same value as the
    // four-term recurrence, modulo 2^32.
    uint32_t row_sum = 0, row_sq = 0;
    for (int c = 1; c <= w; ++c) {
      const uint32_t p = row[static_cast<size_t>(c - 1) * channels];
      row_sum += p;
      row_sq += p * p;
      sum[c] = sum_up[c] + row_sum;
      sq[c] = sq_up[c] + row_sq;
    }
  }
  return out;
}

// Window pyramid

std::vector<WindowScale> window_scales(int cw, int ch, int image_width, int image_height) {
  std::vector<WindowScale> scales;
  // An empty cascade (0 x 0, before loading) has no pyramid: its scale would
  // never outgrow the image.
  if (cw < 1 || ch < 1) return scales;
  // A base window at least as wide as the image fits nowhere, so there are no scales.
  if (static_cast<float>(cw) >= static_cast<float>(image_width)) return scales;
  // The stride unit is a tenth of the base width, at least 1. For example, cw 24 gives 2 (strides
  // 2, 2.5, 3.125 and so on), and cw 15 gives 1.
  int step = cw / 10;
  if (step <= 1) step = 1;
  float s = 1.0f;
  while (true) {
    // Height is checked before each push and width after each growth. For example, 24 x 24 on 100
    // x 100 gives windows 24, 30, 37, 46, 58, 73 and 91; the next, 114.4, stops the loop.
    if (static_cast<float>(ch) * s >= static_cast<float>(image_height)) break;
    // The size is truncated toward zero: 24 * 1.5625 = 37.5 gives 37.
    const int ww = static_cast<int>(static_cast<float>(cw) * s);
    const int wh = static_cast<int>(static_cast<float>(ch) * s);
    scales.push_back({s, ww, wh, s * static_cast<float>(step)});
    s = s * 1.25f;
    if (static_cast<float>(cw) * s >= static_cast<float>(image_width)) break;
  }
  return scales;
}

// Grouping

std::vector<CascadeRect> group_detections(std::vector<CascadeRect> candidates) {
  // Each candidate starts as a group of one; a count of 0 marks a candidate absorbed into another.
  std::vector<int> counts(candidates.size(), 1);
  bool merged = true;
  // Passes repeat because a box that grew may now reach a candidate it missed earlier in the pass.
  while (merged) {
    merged = false;
    for (size_t i = 0; i < candidates.size(); ++i) {
      if (counts[i] == 0) continue;
      CascadeRect& a = candidates[i];
      for (size_t j = 0; j < candidates.size(); ++j) {
        if (j == i || counts[j] == 0) continue;
        const CascadeRect& b = candidates[j];
        // The comparisons are inclusive, so boxes that only touch merge, for example a.x2 == b.x1.
        if (a.x1 <= b.x2 && a.x2 >= b.x1 && a.y1 <= b.y2 && a.y2 >= b.y1) {
          a.x1 = std::min(a.x1, b.x1);
          a.y1 = std::min(a.y1, b.y1);
          a.x2 = std::max(a.x2, b.x2);
          a.y2 = std::max(a.y2, b.y2);
          counts[i] += counts[j];
          counts[j] = 0;
          merged = true;
        }
      }
    }
  }
  std::vector<CascadeRect> out;
  for (size_t i = 0; i < candidates.size(); ++i) {
    // For example, three merged candidates are kept, while a pair or a lone hit is dropped.
    if (counts[i] >= 3) out.push_back(candidates[i]);
  }
  return out;
}

// Cascade

Cascade::Cascade() = default;

Cascade::Cascade(int width, int height, std::vector<Stage> stages) {
  assign(width, height, std::move(stages));
}

Cascade::~Cascade() = default;

void Cascade::assign(int width, int height, std::vector<Stage> stages) {
  // Everything is checked and built in locals; the members change only after the last check, so a
  // throw leaves the old cascade intact.
  if (width < 1 || height < 1) {
    malformed("base window " + std::to_string(width) + "x" + std::to_string(height));
  }
  std::vector<FlatStage> flat_stages;
  std::vector<FlatClassifier> flat_classifiers;
  std::vector<CascadeRect> flat_rects;
  std::vector<float> flat_weights;
  for (size_t s = 0; s < stages.size(); ++s) {
    const Stage& stage = stages[s];
    // first is the number of classifiers flattened so far. For example, stages of 3 and 2
    // classifiers give {0, 3} and {3, 2}.
    flat_stages.push_back({static_cast<uint32_t>(flat_classifiers.size()),
                           static_cast<uint32_t>(stage.classifiers.size()), stage.threshold});
    for (size_t c = 0; c < stage.classifiers.size(); ++c) {
      const Classifier& classifier = stage.classifiers[c];
      const Feature& feature = classifier.feature;
      if (feature.weights.size() != feature.rects.size()) {
        malformed("stage " + std::to_string(s) + " classifier " + std::to_string(c) + " has " +
                  std::to_string(feature.rects.size()) + " rectangles and " +
                  std::to_string(feature.weights.size()) + " weights");
      }
      for (const CascadeRect& r : feature.rects) {
        // x2 and y2 are one past the end, so they may equal the window width or height.
        if (r.x1 < 0 || r.x2 < 0 || r.y1 < 0 || r.y2 < 0 || r.x1 > width || r.x2 > width ||
            r.y1 > height || r.y2 > height) {
          malformed("stage " + std::to_string(s) + " classifier " + std::to_string(c) +
                    " has a rectangle outside the " + std::to_string(width) + "x" +
                    std::to_string(height) + " window");
        }
      }
      flat_classifiers.push_back({static_cast<uint32_t>(flat_rects.size()),
                                  static_cast<uint32_t>(feature.rects.size()), classifier.threshold,
                                  classifier.left_value, classifier.right_value});
      flat_rects.insert(flat_rects.end(), feature.rects.begin(), feature.rects.end());
      flat_weights.insert(flat_weights.end(), feature.weights.begin(), feature.weights.end());
    }
  }
  width_ = width;
  height_ = height;
  stages_ = std::move(stages);
  flat_stages_ = std::move(flat_stages);
  flat_classifiers_ = std::move(flat_classifiers);
  flat_rects_ = std::move(flat_rects);
  flat_weights_ = std::move(flat_weights);
}

void Cascade::load_opencv(const FileAsset& asset) { load_json(asset.data(), asset.size()); }

void Cascade::load_json(const unsigned char* data, size_t size) {
  json::Object root;
  root.parse(data, size);
  const json::Object cascade =
      root.value("opencv_storage").get<json::Object>().value("cascade").get<json::Object>();
  // The file stores numbers as decimal text, so they are read from strings.
  const int width = read_int(cascade.value("width").get<std::string>());
  const int height = read_int(cascade.value("height").get<std::string>());

  std::vector<Feature> features;
  const json::Array feature_list = repeated(cascade, "features");
  for (size_t i = 0; i < feature_list.size(); ++i) {
    const json::Array rects = repeated(feature_list.value(i).get<json::Object>(), "rects");
    Feature feature;
    for (size_t k = 0; k < rects.size(); ++k) {
      const std::vector<std::string> f =
          fields(rects.value(k).get<std::string>(), 5,
                 "feature " + std::to_string(i) + " rectangle " + std::to_string(k));
      // A rectangle text is "x y w h weight".
      const int x = read_int(f[0]), y = read_int(f[1]), w = read_int(f[2]), h = read_int(f[3]);
      // An end past the 32-bit range is pinned to it; assign() then refuses it.
      const auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(v, INT32_MIN), INT32_MAX));
      };
      // The width and height become one-past ends. For example, "3 4 6 2 -1" gives {3, 4, 9, 6}
      // with weight -1.
      feature.rects.push_back({x, y, clamp(int64_t{x} + w), clamp(int64_t{y} + h)});
      feature.weights.push_back(static_cast<float>(read_double(f[4])));
    }
    features.push_back(std::move(feature));
  }

  std::vector<Stage> stages;
  const json::Array stage_list = repeated(cascade, "stages");
  for (size_t s = 0; s < stage_list.size(); ++s) {
    const json::Object stage_object = stage_list.value(s).get<json::Object>();
    Stage stage;
    stage.threshold =
        static_cast<float>(read_double(stage_object.value("stageThreshold").get<std::string>()));
    const json::Array weak = repeated(stage_object, "weakClassifiers");
    for (size_t c = 0; c < weak.size(); ++c) {
      const json::Object classifier = weak.value(c).get<json::Object>();
      const std::string where = "stage " + std::to_string(s) + " classifier " + std::to_string(c);
      const std::vector<std::string> nodes =
          fields(classifier.value("internalNodes").get<std::string>(), 4, where + " internalNodes");
      const std::vector<std::string> leaves =
          fields(classifier.value("leafValues").get<std::string>(), 2, where + " leafValues");
      const int index = read_int(nodes[2]);
      if (index < 0 || static_cast<size_t>(index) >= features.size()) {
        malformed(where + " names feature " + nodes[2] + " of " + std::to_string(features.size()));
      }
      // Classifier's member order is threshold, right, left, so leaves[1] becomes the value for f
      // >= threshold and leaves[0] the value below it.
      stage.classifiers.push_back({features[index], static_cast<float>(read_double(nodes[3])),
                                   static_cast<float>(read_double(leaves[1])),
                                   static_cast<float>(read_double(leaves[0]))});
    }
    stages.push_back(std::move(stage));
  }
  assign(width, height, std::move(stages));
}

std::vector<CascadeRect> Cascade::detect(const Image<unsigned char>& image) const {
  // The tables are local to this call; the only shared state written is windows_.
  const DetectionImage tables = DetectionImage::from_image(&image);
  const int W = image.width();
  const int H = image.height();
  const size_t tw = tables.width;
  const uint32_t* sum = tables.sum.data();
  const uint32_t* sq = tables.squared_sum.data();

  // Per scale: each rectangle's four corner offsets from the window's corner.
  struct Placed {
    size_t tl, tr, bl, br;
  };
  // This vector is reused for every scale and holds one entry per flat rectangle.
  std::vector<Placed> placed(flat_rects_.size());

  uint64_t windows = 0;
  std::vector<CascadeRect> candidates;
  for (const WindowScale& scale : window_scales(width_, height_, W, H)) {
    const int ww = scale.width;
    const int wh = scale.height;
    if (ww >= W) continue;
    // The product is taken in 64 bits so it cannot overflow int before the float conversion.
    const float area = static_cast<float>(int64_t{ww} * wh);
    // n is the scale factor measured from the truncated window width. For example, ww 30 over base
    // 24 gives 1.25.
    const float n = static_cast<float>(ww) / static_cast<float>(width_);
    for (size_t k = 0; k < flat_rects_.size(); ++k) {
      const CascadeRect& r = flat_rects_[k];
      const auto at = [&](int32_t v) {
        // Coordinates are scaled in float and truncated. For example, 7 at n = 1.25 gives 8.75,
        // which becomes 8.
        return n == 1.0f ? v : static_cast<int32_t>(static_cast<float>(v) * n);
      };
      const size_t x1 = at(r.x1), y1 = at(r.y1), x2 = at(r.x2), y2 = at(r.y2);
      // The offsets are relative to the window's top-left entry, so adding base places the
      // rectangle for any window.
      placed[k] = {y1 * tw + x1, y1 * tw + x2, y2 * tw + x1, y2 * tw + x2};
    }
    const size_t win_tr = static_cast<size_t>(ww);
    const size_t win_bl = static_cast<size_t>(wh) * tw;
    const size_t win_br = win_bl + win_tr;

    // Rows outer, columns inner: neighbouring windows then read neighbouring
    // table entries. The candidates are put back in the documented order
    // (columns outer, rows inner) before grouping, which depends on it.
    const size_t first_candidate = candidates.size();
    for (int y = 0; y + wh < H;) {
      for (int x = 0; x + ww < W;) {
        const size_t base = static_cast<size_t>(y) * tw + x;
        const float s = static_cast<float>(box_sum(sum, base, 0, win_tr, win_bl, win_br));
        const float q = static_cast<float>(box_sum(sq, base, 0, win_tr, win_bl, win_br));
        // v is area squared times the pixel variance, and root is area times the standard
        // deviation. A flat window gives 0, and a slightly negative v gives NaN; both fail root >
        // 0, so the norm is 1.
        const float v = q * area - s * s;
        const float root = std::sqrt(v);
        const float norm = root > 0.0f ? 1.0f / root : 1.0f;

        bool accepted = true;
        for (const FlatStage& stage : flat_stages_) {
          float total = 0.0f;
          for (uint32_t c = stage.first; c < stage.first + stage.count; ++c) {
            const FlatClassifier& classifier = flat_classifiers_[c];
            float f = 0.0f;
            for (uint32_t k = classifier.first; k < classifier.first + classifier.count; ++k) {
              const Placed& p = placed[k];
              const float r = static_cast<float>(box_sum(sum, base, p.tl, p.tr, p.bl, p.br));
              // The weight is multiplied by norm first and then by the sum; this order is part of
              // the single-precision contract.
              f = f + (flat_weights_[k] * norm) * r;
            }
            total = total +
                    (f >= classifier.threshold ? classifier.right_value : classifier.left_value);
          }
          // Written as a negation so that a total equal to the threshold, or a NaN total, rejects
          // the window.
          if (!(total > stage.threshold)) {
            accepted = false;
            break;
          }
        }
        ++windows;
        if (accepted) candidates.push_back({x, y, x + ww, y + wh});

        // A position that no longer advances (past 2^24 in single precision)
        // would scan forever; such images have no further windows.
        const int next = next_window_position(x, scale.stride);
        if (next <= x) break;
        x = next;
      }
      const int next = next_window_position(y, scale.stride);
      if (next <= y) break;
      y = next;
    }
    // Each position is visited once per scale, so the (x1, y1) keys are distinct and the unstable
    // sort still gives one order.
    std::sort(candidates.begin() + first_candidate, candidates.end(),
              [](const CascadeRect& a, const CascadeRect& b) {
                return a.x1 != b.x1 ? a.x1 < b.x1 : a.y1 < b.y1;
              });
  }
  windows_.store(windows, std::memory_order_relaxed);
  // The candidates of all scales are grouped together, smallest scale first.
  return group_detections(std::move(candidates));
}

}  // namespace quillmark
