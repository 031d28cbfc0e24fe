// The Metal Face Detection workload: buffers, bindings, the doubled sum
// dispatches and the grouping.
#include "quillmark/workload/metal/detection_metal_workload.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace quillmark {

namespace {

// Returns the byte size of a vector's contents; for example, 1000 int32_t give 4000.
template <typename T>
uint64_t bytes_of(const std::vector<T>& v) {
  return v.size() * sizeof(T);
}

}  // namespace

// The section is ignored, and the default picture and cascade assets are used.
std::unique_ptr<Workload> DetectionMetalWorkload::factory(SectionType /*section*/,
                                                          const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new DetectionMetalWorkload(options));
}

DetectionMetalWorkload::DetectionMetalWorkload(const WorkloadOptions* options,
                                               const std::string& image_asset,
                                               const std::string& cascade_asset)
    : MetalWorkload(options), inputs_(image_asset, cascade_asset) {
  // Sizes and counts travel as 32-bit values.
  constexpr size_t kLimit = static_cast<size_t>(std::numeric_limits<int32_t>::max());
  // This check runs before any library or buffer is made, so an oversized picture fails without
  // touching the device. window_count below is narrowed to int32_t.
  if (inputs_.samples().size() > kLimit || inputs_.windows().size() > kLimit) {
    throw std::runtime_error("The face detection picture is too large for the Metal functions");
  }
  metal_layer::MTLCompileOptions compile;
  compile.fast_math_enabled = true;
  library_ = build_library("workload/metal/detection.metal", compile);
  add_function("square_image", true, 1, {1, 1, 1});
  add_function("sum_horizontal", false, 2, {1, 1, 1});
  add_function("sum_vertical", false, 2, {1, 1, 1});
  add_function("detect", true, 1, {1, 1, 1});

  const FlatCascade& flat = inputs_.cascade();
  // width_ and height_ must be set before width_buffer_ and height_buffer_ are made from their
  // addresses, and before setup_function reads them.
  width_ = inputs_.width();
  height_ = inputs_.height();
  // One zero byte per candidate window, which is the layout download reads back.
  results_.assign(inputs_.windows().size(), 0);
  const uint64_t plane = bytes_of(inputs_.samples());
  // The image and squares buffers get no initial contents: upload fills the image, and
  // square_image fills the squares.
  image_buffer_ = new_buffer(plane);
  squares_buffer_ = new_buffer(plane);
  stage_sizes_buffer_ = new_buffer(flat.stage_sizes.data(), bytes_of(flat.stage_sizes));
  stage_thresholds_buffer_ =
      new_buffer(flat.stage_thresholds.data(), bytes_of(flat.stage_thresholds));
  windows_buffer_ = new_buffer(inputs_.windows().data(), bytes_of(inputs_.windows()));
  rects_buffer_ = new_buffer(flat.rects.data(), bytes_of(flat.rects));
  weights_buffer_ = new_buffer(flat.weights.data(), bytes_of(flat.weights));
  node_thresholds_buffer_ =
      new_buffer(flat.classifier_thresholds.data(), bytes_of(flat.classifier_thresholds));
  leaves_buffer_ = new_buffer(flat.leaves.data(), bytes_of(flat.leaves));
  // Sized in bytes from results_, giving one flag byte per window.
  results_buffer_ = new_buffer(results_.size());

  const uint32_t stage_count = static_cast<uint32_t>(flat.stage_count());
  const int32_t window_count = static_cast<int32_t>(inputs_.windows().size());
  const uint32_t rects_per_feature = kDetectionRectsPerClassifier;
  width_buffer_ = new_buffer(&width_, sizeof width_);
  height_buffer_ = new_buffer(&height_, sizeof height_);
  stage_count_buffer_ = new_buffer(&stage_count, sizeof stage_count);
  window_count_buffer_ = new_buffer(&window_count, sizeof window_count);
  window_width_buffer_ = new_buffer(&flat.window_width, sizeof flat.window_width);
  window_height_buffer_ = new_buffer(&flat.window_height, sizeof flat.window_height);
  rects_per_feature_buffer_ = new_buffer(&rects_per_feature, sizeof rects_per_feature);
}

// For example, a device width of 1024 and a pipeline limit of 512 give 512. The max with 1 keeps a
// pipeline limit of 0 from producing an empty threadgroup.
uint64_t DetectionMetalWorkload::line_threads(const std::string& name, bool rows) {
  const MTLSize device = wrapper().max_threads_per_threadgroup();
  const uint64_t along = rows ? device.width : device.height;
  // A device that allows more than this function's pipeline could not run it.
  return std::max<uint64_t>(
      1, std::min(along, get_config(name).pipeline->max_total_threads_per_threadgroup()));
}

void DetectionMetalWorkload::setup_function(const std::string& name, bool use_size, MTLSize size) {
  metal_layer::MTLComputeCommandEncoder& e = encoder();
  MetalFunction& record = get_config(name);
  // Without use_size, the threads recorded earlier for this function are reused, so the size
  // argument is ignored.
  const MTLSize t = use_size ? size : record.threads_per_threadgroup;
  const uint64_t w = static_cast<uint64_t>(width_);
  const uint64_t h = static_cast<uint64_t>(height_);
  if (name == "square_image") {
    record.threads_per_threadgroup = t;
    // One thread per sample, laid out in a single dimension of w x h.
    record.threadgroups = generate_global_size({w * h, 1, 1}, t, true);
    e.set_buffer(image_buffer_, 0, 0);
    e.set_buffer(squares_buffer_, 0, 1);
    e.set_buffer(width_buffer_, 0, 2);
    e.set_buffer(height_buffer_, 0, 3);
  } else if (name == "sum_horizontal" || name == "sum_vertical") {
    const bool rows = name == "sum_horizontal";
    const uint64_t threads = line_threads(name, rows);
    const MTLSize group = rows ? MTLSize{threads, 1, 1} : MTLSize{1, threads, 1};
    // Along the line the total equals the group size, so one group spans a whole row (or column).
    // The other axis counts the h rows (or w columns).
    const MTLSize total = rows ? MTLSize{threads, h, 1} : MTLSize{w, threads, 1};
    record.threads_per_threadgroup = group;
    record.threadgroups = generate_global_size(total, group, true);
    // Buffer 0 is left for run_function, which binds the image or the squares buffer to it.
    e.set_buffer(width_buffer_, 0, 1);
    e.set_buffer(height_buffer_, 0, 2);
    // For example, a 640-wide picture gives 640 x 4 = 2560 bytes for each of the two threadgroup
    // memory slots.
    const uint64_t line = (rows ? w : h) * sizeof(uint32_t);
    e.set_threadgroup_memory_length(line, 0);
    e.set_threadgroup_memory_length(line, 1);
  } else if (name == "detect") {
    record.threads_per_threadgroup = t;
    // One thread per candidate window.
    record.threadgroups = generate_global_size({inputs_.windows().size(), 1, 1}, t, true);
    const std::shared_ptr<metal_layer::MTLBuffer> buffers[] = {image_buffer_,
                                                               squares_buffer_,
                                                               width_buffer_,
                                                               height_buffer_,
                                                               stage_count_buffer_,
                                                               stage_sizes_buffer_,
                                                               stage_thresholds_buffer_,
                                                               window_count_buffer_,
                                                               windows_buffer_,
                                                               window_width_buffer_,
                                                               window_height_buffer_,
                                                               rects_per_feature_buffer_,
                                                               rects_buffer_,
                                                               weights_buffer_,
                                                               node_thresholds_buffer_,
                                                               leaves_buffer_,
                                                               results_buffer_};
    // The binding index is the array position, so the list must keep the order of the detect
    // kernel's arguments.
    for (uint32_t i = 0; i < std::size(buffers); ++i) e.set_buffer(buffers[i], 0, i);
  }
}

void DetectionMetalWorkload::run_function(const std::string& name, bool use_size, MTLSize size) {
  // The {1, 1, 1} fallback never reaches a dispatch, because setup_function ignores size when
  // use_size is false.
  const MTLSize chosen = use_size ? size : MTLSize{1, 1, 1};
  init_encoder(name);
  setup_function(name, use_size, chosen);
  if (name != "sum_horizontal" && name != "sum_vertical") {
    commit_buffer_encoder(name);
    return;
  }
  // The same function sums both buffers in place, one encoder each.
  encoder().set_buffer(image_buffer_, 0, 0);
  commit_buffer_encoder(name);
  init_encoder(name);
  // setup_function runs again to bind width, height and threadgroup memory on the second encoder.
  setup_function(name, use_size, chosen);
  encoder().set_buffer(squares_buffer_, 0, 0);
  commit_buffer_encoder(name);
}

uint64_t DetectionMetalWorkload::upload() {
  const uint64_t bytes = bytes_of(inputs_.samples());
  std::memcpy(image_buffer_->contents(), inputs_.samples().data(), bytes);
  // Marks the written byte range as changed on the buffer before the upload kernel reads it.
  image_buffer_->did_modify_range(0, bytes);
  auto buffer = queue().command_buffer();
  metal_upload_resource(this, *buffer, image_buffer_, "upload_uint_buffer");
  // Waits for the upload to finish before returning its byte count.
  commit_and_wait(*buffer, "upload");
  return bytes;
}

uint64_t DetectionMetalWorkload::download() {
  // Synchronizes the results buffer before its contents are read on the processor.
  synchronize(results_buffer_);
  std::memcpy(results_.data(), results_buffer_->contents(), results_.size());
  // The grouping receives the window list and the flags, which were sized to match it.
  detections_ = group_flagged_windows(inputs_.windows(), results_.data());
  // The byte count is the buffer's length as the buffer reports it.
  return results_buffer_->length();
}

// Compares only the detections of the last download; before any download, the list is empty.
bool DetectionMetalWorkload::validate() { return inputs_.validate(detections_); }

}  // namespace quillmark
