// The Face Detection workload on OpenCL: the cascade flattened for the device,
// the candidate windows, the four-kernel chain and the grouping.
#include "quillmark/workload/cl/detection_cl_workload.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/png_codec.h"
#include "ferrite/cl/exception.h"

namespace quillmark {

namespace {

constexpr cl_mem_flags kBufferFlags = CL_MEM_READ_WRITE;
constexpr size_t kRectsPerClassifier = 3;

template <typename T>
ferrite::DeviceBuffer<T> buffer(ferrite::Context& context, const std::vector<T>& host) {
  return ferrite::DeviceBuffer<T>(context, host.size(), kBufferFlags);
}

template <typename T>
uint64_t write(ferrite::CommandQueue& queue, ferrite::DeviceBuffer<T>& buffer,
               const std::vector<T>& host) {
  const size_t bytes = host.size() * sizeof(T);
  write_buffer(queue, buffer, host.data(), bytes);
  return bytes;
}

void set_int(ferrite::Kernel& kernel, unsigned index, int32_t value) {
  kernel.set_argument(index, sizeof(value), &value);
}

size_t kernel_group_info(const ferrite::Kernel& kernel, const ferrite::Device& device,
                         cl_kernel_work_group_info param) {
  size_t value = 0;
  const cl_int err =
      clGetKernelWorkGroupInfo(kernel.handle(), device.id(), param, sizeof(value), &value, nullptr);
  if (err != CL_SUCCESS) throw ferrite::RuntimeError(err, "clGetKernelWorkGroupInfo");
  return value;
}

}  // namespace

std::unique_ptr<Workload> DetectionCLWorkload::factory(SectionType /*section*/,
                                                       const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new DetectionCLWorkload(options));
}

DetectionCLWorkload::DetectionCLWorkload(const WorkloadOptions* options, const std::string& picture,
                                         const std::string& cascade)
    : CLWorkload(options), cascade_asset_(cascade) {
  program_ = build_program("workload/cl/detection.cl", "");
  for (const char* name : {"detect", "square_image", "sum_horizontal", "sum_vertical"}) {
    add_kernel(name, true, true, {1, 1, 1});
  }

  src_ = PNGCodec::decompress(picture, 32);
  if (src_.channels() != 1) {
    throw std::runtime_error("The face detection picture " + picture + " has " +
                             std::to_string(src_.channels()) + " channels; one is supported");
  }
  width_ = src_.width();
  height_ = src_.height();
  samples_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  for (int32_t r = 0; r < height_; ++r) {
    for (int32_t c = 0; c < width_; ++c)
      samples_[static_cast<size_t>(r) * width_ + c] = src_.row(r)[c];
  }
  squares_.assign(samples_.size(), 0);

  // The loader checks every feature index and keeps each classifier's own copy
  // of its feature, so the flat arrays follow classifier order whatever order
  // the file lists its features in, and every rectangle lies in the window.
  Cascade loaded;
  loaded.load_opencv(*AssetManager::find_file(cascade));
  window_size_[0] = loaded.width();
  window_size_[1] = loaded.height();
  for (const Stage& stage : loaded.stages()) {
    stage_sizes_.push_back(static_cast<uint32_t>(stage.classifiers.size()));
    stage_thresholds_.push_back(stage.threshold);
    for (const Classifier& classifier : stage.classifiers) {
      const Feature& feature = classifier.feature;
      if (feature.rects.size() > kRectsPerClassifier) {
        throw std::runtime_error("The face detection cascade has a feature of " +
                                 std::to_string(feature.rects.size()) +
                                 " rectangles; at most 3 are supported");
      }
      for (size_t r = 0; r < kRectsPerClassifier; ++r) {
        const bool real = r < feature.rects.size();
        const CascadeRect rect = real ? feature.rects[r] : CascadeRect{0, 0, 0, 0};
        rects_.push_back({rect.x1, rect.y1, rect.x2, rect.y2});
        weights_.push_back(real ? feature.weights[r] : 0.0f);
      }
      classifier_thresholds_.push_back(classifier.threshold);
      leaves_.push_back(classifier.left_value);
      leaves_.push_back(classifier.right_value);
    }
  }
  stage_count_ = static_cast<int32_t>(stage_sizes_.size());

  // The windows Cascade::detect evaluates, columns outer and rows inner.
  for (const WindowScale& scale :
       window_scales(window_size_[0], window_size_[1], width_, height_)) {
    const int ww = scale.width;
    const int wh = scale.height;
    if (ww >= width_) continue;
    for (int x = 0; x + ww < width_;) {
      for (int y = 0; y + wh < height_;) {
        windows_.push_back({x, y, x + ww, y + wh});
        const int next = next_window_position(y, scale.stride);
        if (next <= y) break;
        y = next;
      }
      const int next = next_window_position(x, scale.stride);
      if (next <= x) break;
      x = next;
    }
  }
  // OpenCL refuses empty buffers; say why instead of failing on one.
  if (windows_.empty()) {
    throw std::runtime_error("The face detection cascade window leaves no window to scan on the " +
                             std::to_string(width_) + "x" + std::to_string(height_) + " picture");
  }
  if (stage_sizes_.empty() || rects_.empty()) {
    throw std::runtime_error("The face detection cascade has no classifier");
  }
  results_.assign(windows_.size(), 0);

  samples_buffer_ = buffer(context_, samples_);
  squares_buffer_ = buffer(context_, squares_);
  stage_sizes_buffer_ = buffer(context_, stage_sizes_);
  stage_thresholds_buffer_ = buffer(context_, stage_thresholds_);
  windows_buffer_ = buffer(context_, windows_);
  rects_buffer_ = buffer(context_, rects_);
  weights_buffer_ = buffer(context_, weights_);
  classifier_thresholds_buffer_ = buffer(context_, classifier_thresholds_);
  leaves_buffer_ = buffer(context_, leaves_);
  results_buffer_ = buffer(context_, results_);
}

void DetectionCLWorkload::worker(int /*tid*/) {
  detect_ = program_.kernel("detect");
  square_image_ = program_.kernel("square_image");
  sum_horizontal_ = program_.kernel("sum_horizontal");
  sum_vertical_ = program_.kernel("sum_vertical");

  const size_t multiple =
      kernel_group_info(detect_, device_, CL_KERNEL_PREFERRED_WORK_GROUP_SIZE_MULTIPLE);
  const std::vector<size_t> max_items =
      device_.device_info<std::vector<size_t>>(CL_DEVICE_MAX_WORK_ITEM_SIZES);
  if (max_items.size() < 2) throw ferrite::RuntimeError(CL_INVALID_VALUE, "clGetDeviceInfo");
  const size_t row_items = std::min(
      kernel_group_info(sum_horizontal_, device_, CL_KERNEL_WORK_GROUP_SIZE), max_items[0]);
  const size_t column_items =
      std::min(kernel_group_info(sum_vertical_, device_, CL_KERNEL_WORK_GROUP_SIZE), max_items[1]);
  const size_t w = static_cast<size_t>(width_);
  const size_t h = static_cast<size_t>(height_);

  square_image_.set_argument(0, samples_buffer_);
  square_image_.set_argument(1, squares_buffer_);
  const size_t square_global[3] = {w * h, 1, 1};
  queue_.enqueue_kernel(square_image_, 1, nullptr, square_global, nullptr);

  set_int(sum_horizontal_, 1, width_);
  set_int(sum_horizontal_, 2, height_);
  sum_horizontal_.set_argument(3, w * sizeof(uint32_t), nullptr);
  sum_horizontal_.set_argument(4, w * sizeof(uint32_t), nullptr);
  size_t row_global[3] = {row_items, h, 1};
  size_t row_local[3] = {row_items, 1, 1};
  for (ferrite::DeviceBuffer<uint32_t>* plane : {&samples_buffer_, &squares_buffer_}) {
    sum_horizontal_.set_argument(0, *plane);
    queue_.enqueue_kernel(sum_horizontal_, 2, nullptr, row_global, row_local);
  }

  set_int(sum_vertical_, 1, width_);
  set_int(sum_vertical_, 2, height_);
  sum_vertical_.set_argument(3, h * sizeof(uint32_t), nullptr);
  sum_vertical_.set_argument(4, h * sizeof(uint32_t), nullptr);
  size_t column_global[3] = {w, column_items, 1};
  size_t column_local[3] = {1, column_items, 1};
  for (ferrite::DeviceBuffer<uint32_t>* plane : {&samples_buffer_, &squares_buffer_}) {
    sum_vertical_.set_argument(0, *plane);
    queue_.enqueue_kernel(sum_vertical_, 2, nullptr, column_global, column_local);
  }

  const int32_t window_count = static_cast<int32_t>(windows_.size());
  detect_.set_argument(0, samples_buffer_);
  detect_.set_argument(1, squares_buffer_);
  set_int(detect_, 2, width_);
  set_int(detect_, 3, height_);
  set_int(detect_, 4, stage_count_);
  detect_.set_argument(5, stage_sizes_buffer_);
  detect_.set_argument(6, stage_thresholds_buffer_);
  set_int(detect_, 7, window_count);
  detect_.set_argument(8, windows_buffer_);
  detect_.set_argument(9, sizeof(window_size_), window_size_);
  set_int(detect_, 10, rects_per_classifier_);
  detect_.set_argument(11, rects_buffer_);
  detect_.set_argument(12, weights_buffer_);
  detect_.set_argument(13, classifier_thresholds_buffer_);
  detect_.set_argument(14, leaves_buffer_);
  detect_.set_argument(15, results_buffer_);
  const size_t detect_global[3] = {pad_global_size({windows_.size(), 1, 1}, {multiple, 1, 1})[0], 1,
                                   1};
  queue_.enqueue_kernel(detect_, 1, nullptr, detect_global, nullptr);
  queue_.finish();
}

uint64_t DetectionCLWorkload::upload() {
  uint64_t bytes = 0;
  bytes += write(queue_, samples_buffer_, samples_);
  bytes += write(queue_, squares_buffer_, squares_);
  bytes += write(queue_, stage_sizes_buffer_, stage_sizes_);
  bytes += write(queue_, stage_thresholds_buffer_, stage_thresholds_);
  bytes += write(queue_, windows_buffer_, windows_);
  bytes += write(queue_, rects_buffer_, rects_);
  bytes += write(queue_, weights_buffer_, weights_);
  bytes += write(queue_, classifier_thresholds_buffer_, classifier_thresholds_);
  bytes += write(queue_, leaves_buffer_, leaves_);
  queue_.finish();
  return bytes;
}

uint64_t DetectionCLWorkload::download() {
  read_buffer(queue_, results_buffer_, results_.data(), results_.size());
  queue_.finish();
  std::vector<CascadeRect> candidates;
  for (size_t k = 0; k < windows_.size(); ++k) {
    if (results_[k] == 0) continue;
    candidates.push_back({windows_[k].x1, windows_[k].y1, windows_[k].x2, windows_[k].y2});
  }
  detections_ = group_detections(std::move(candidates));
  return results_.size();
}

bool DetectionCLWorkload::validate() {
  Cascade cascade;
  cascade.load_opencv(*AssetManager::find_file(cascade_asset_));
  const std::vector<CascadeRect> expected = cascade.detect(src_);
  if (expected.size() != detections_.size()) return false;
  for (const CascadeRect& e : expected) {
    const int32_t cx = (e.x1 + e.x2) / 2;
    const int32_t cy = (e.y1 + e.y2) / 2;
    const bool inside = std::any_of(
        detections_.begin(), detections_.end(),
        [&](const CascadeRect& d) { return d.x1 <= cx && cx <= d.x2 && d.y1 <= cy && cy <= d.y2; });
    if (!inside) return false;
  }
  return true;
}

}  // namespace quillmark
