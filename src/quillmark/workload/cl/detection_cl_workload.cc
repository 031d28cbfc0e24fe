// The Face Detection workload on OpenCL: the cascade flattened for the device,
// the candidate windows, the four-kernel chain and the grouping.
#include "quillmark/workload/cl/detection_cl_workload.h"

#include <algorithm>

#include "ferrite/cl/exception.h"

namespace quillmark {

namespace {

// Every buffer is read-write, and none is created from host memory.
constexpr cl_mem_flags kBufferFlags = CL_MEM_READ_WRITE;

template <typename T>
ferrite::DeviceBuffer<T> buffer(ferrite::Context& context, const std::vector<T>& host) {
  // Sized in elements from the host vector; no data is copied here, upload fills it.
  return ferrite::DeviceBuffer<T>(context, host.size(), kBufferFlags);
}

template <typename T>
uint64_t write(ferrite::CommandQueue& queue, ferrite::DeviceBuffer<T>& buffer,
               const std::vector<T>& host) {
  // The byte count is returned so upload can report its total; the host vector must stay alive
  // until the queue finishes, since the write does not block.
  const size_t bytes = host.size() * sizeof(T);
  write_buffer(queue, buffer, host.data(), bytes);
  return bytes;
}

void set_int(ferrite::Kernel& kernel, unsigned index, int32_t value) {
  // Always four bytes, whatever integer the caller holds.
  kernel.set_argument(index, sizeof(value), &value);
}

size_t kernel_group_info(const ferrite::Kernel& kernel, const ferrite::Device& device,
                         cl_kernel_work_group_info param) {
  size_t value = 0;
  const cl_int err =
      clGetKernelWorkGroupInfo(kernel.handle(), device.id(), param, sizeof(value), &value, nullptr);
  // Unlike the base class helper, a failed query throws at once.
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
    : CLWorkload(options), inputs_(picture, cascade) {
  // The program comes first: add_kernel takes its kernels from program_.
  program_ = build_program("workload/cl/detection.cl", "");
  for (const char* name : {"detect", "square_image", "sum_horizontal", "sum_vertical"}) {
    // This class's worker does not consult these records: it sizes every dispatch itself.
    add_kernel(name, true, true, {1, 1, 1});
  }
  const FlatCascade& flat = inputs_.cascade();
  // squares_ matches samples element for element and stays zero on the host.
  squares_.assign(inputs_.samples().size(), 0);
  window_size_[0] = flat.window_width;
  window_size_[1] = flat.window_height;
  // One flag byte per candidate window.
  results_.assign(inputs_.windows().size(), 0);

  samples_buffer_ = buffer(context_, inputs_.samples());
  squares_buffer_ = buffer(context_, squares_);
  stage_sizes_buffer_ = buffer(context_, flat.stage_sizes);
  stage_thresholds_buffer_ = buffer(context_, flat.stage_thresholds);
  windows_buffer_ = buffer(context_, inputs_.windows());
  rects_buffer_ = buffer(context_, flat.rects);
  weights_buffer_ = buffer(context_, flat.weights);
  classifier_thresholds_buffer_ = buffer(context_, flat.classifier_thresholds);
  leaves_buffer_ = buffer(context_, flat.leaves);
  results_buffer_ = buffer(context_, results_);
}

void DetectionCLWorkload::worker(int /*tid*/) {
  // Each iteration creates fresh kernel objects and sets all their arguments again.
  detect_ = program_.kernel("detect");
  square_image_ = program_.kernel("square_image");
  sum_horizontal_ = program_.kernel("sum_horizontal");
  sum_vertical_ = program_.kernel("sum_vertical");

  const size_t multiple =
      kernel_group_info(detect_, device_, CL_KERNEL_PREFERRED_WORK_GROUP_SIZE_MULTIPLE);
  const std::vector<size_t> max_items =
      device_.device_info<std::vector<size_t>>(CL_DEVICE_MAX_WORK_ITEM_SIZES);
  // The summing passes use the first two work-item limits; a device reporting fewer throws.
  if (max_items.size() < 2) throw ferrite::RuntimeError(CL_INVALID_VALUE, "clGetDeviceInfo");
  // One work-group must span a whole row: its size is capped by both this kernel's limit and the
  // device's first-dimension limit, e.g. min(256, 1024) = 256.
  const size_t row_items = std::min(
      kernel_group_info(sum_horizontal_, device_, CL_KERNEL_WORK_GROUP_SIZE), max_items[0]);
  const size_t column_items =
      std::min(kernel_group_info(sum_vertical_, device_, CL_KERNEL_WORK_GROUP_SIZE), max_items[1]);
  const int32_t width = inputs_.width();
  const int32_t height = inputs_.height();
  const size_t w = static_cast<size_t>(width);
  const size_t h = static_cast<size_t>(height);

  square_image_.set_argument(0, samples_buffer_);
  square_image_.set_argument(1, squares_buffer_);
  const size_t square_global[3] = {w * h, 1, 1};
  queue_.enqueue_kernel(square_image_, 1, nullptr, square_global, nullptr);

  set_int(sum_horizontal_, 1, width);
  set_int(sum_horizontal_, 2, height);
  // A size with a null value makes a local-memory argument: two scratch arrays of width 32-bit
  // words per work-group.
  sum_horizontal_.set_argument(3, w * sizeof(uint32_t), nullptr);
  sum_horizontal_.set_argument(4, w * sizeof(uint32_t), nullptr);
  // Global x equals local x, so there is exactly one work-group per row, height of them in all.
  size_t row_global[3] = {row_items, h, 1};
  size_t row_local[3] = {row_items, 1, 1};
  // The same kernel runs over the picture plane and then the squares plane; arguments are captured
  // at enqueue, so resetting argument 0 does not affect the first dispatch.
  for (ferrite::DeviceBuffer<uint32_t>* plane : {&samples_buffer_, &squares_buffer_}) {
    sum_horizontal_.set_argument(0, *plane);
    queue_.enqueue_kernel(sum_horizontal_, 2, nullptr, row_global, row_local);
  }

  set_int(sum_vertical_, 1, width);
  set_int(sum_vertical_, 2, height);
  sum_vertical_.set_argument(3, h * sizeof(uint32_t), nullptr);
  sum_vertical_.set_argument(4, h * sizeof(uint32_t), nullptr);
  // Mirrors the row pass: one work-group per column, width of them.
  size_t column_global[3] = {w, column_items, 1};
  size_t column_local[3] = {1, column_items, 1};
  for (ferrite::DeviceBuffer<uint32_t>* plane : {&samples_buffer_, &squares_buffer_}) {
    sum_vertical_.set_argument(0, *plane);
    queue_.enqueue_kernel(sum_vertical_, 2, nullptr, column_global, column_local);
  }

  const size_t windows = inputs_.windows().size();
  const int32_t window_count = static_cast<int32_t>(windows);
  detect_.set_argument(0, samples_buffer_);
  detect_.set_argument(1, squares_buffer_);
  set_int(detect_, 2, width);
  set_int(detect_, 3, height);
  set_int(detect_, 4, inputs_.cascade().stage_count());
  detect_.set_argument(5, stage_sizes_buffer_);
  detect_.set_argument(6, stage_thresholds_buffer_);
  // The real window count goes to the kernel as argument 7, since the padded range below can
  // exceed it.
  set_int(detect_, 7, window_count);
  detect_.set_argument(8, windows_buffer_);
  detect_.set_argument(9, sizeof(window_size_), window_size_);
  set_int(detect_, 10, rects_per_classifier_);
  detect_.set_argument(11, rects_buffer_);
  detect_.set_argument(12, weights_buffer_);
  detect_.set_argument(13, classifier_thresholds_buffer_);
  detect_.set_argument(14, leaves_buffer_);
  detect_.set_argument(15, results_buffer_);
  // The window count is rounded up to the detect kernel's preferred multiple, e.g. 1000 windows
  // with multiple 32 gives 1024 work-items; the local size is left to the implementation.
  const size_t detect_global[3] = {pad_global_size({windows, 1, 1}, {multiple, 1, 1})[0], 1, 1};
  queue_.enqueue_kernel(detect_, 1, nullptr, detect_global, nullptr);
  // Finishing here makes the iteration cover every pass, not just their enqueueing.
  queue_.finish();
}

uint64_t DetectionCLWorkload::upload() {
  const FlatCascade& flat = inputs_.cascade();
  uint64_t bytes = 0;
  bytes += write(queue_, samples_buffer_, inputs_.samples());
  // squares_ is all zeros, so every upload clears the squared plane before square_image writes it.
  bytes += write(queue_, squares_buffer_, squares_);
  bytes += write(queue_, stage_sizes_buffer_, flat.stage_sizes);
  bytes += write(queue_, stage_thresholds_buffer_, flat.stage_thresholds);
  bytes += write(queue_, windows_buffer_, inputs_.windows());
  bytes += write(queue_, rects_buffer_, flat.rects);
  bytes += write(queue_, weights_buffer_, flat.weights);
  bytes += write(queue_, classifier_thresholds_buffer_, flat.classifier_thresholds);
  bytes += write(queue_, leaves_buffer_, flat.leaves);
  // Finishing is required: every write above reads host vectors without blocking.
  queue_.finish();
  return bytes;
}

uint64_t DetectionCLWorkload::download() {
  // results_ holds unsigned chars, so its element count is also its byte count.
  read_buffer(queue_, results_buffer_, results_.data(), results_.size());
  queue_.finish();
  // Flags line up with windows by index, so the grouping reads them in window order.
  detections_ = group_flagged_windows(inputs_.windows(), results_.data());
  return results_.size();
}

bool DetectionCLWorkload::validate() { return inputs_.validate(detections_); }

}  // namespace quillmark
