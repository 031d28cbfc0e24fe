// Face Detection on CUDA: device memory, launch records, the seven-launch
// iteration and the transfers.
#include "quillmark/workload/cuda/detection_cuda_workload.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "base/logging.h"
#include "ferrite/cuda/cuda_library.h"

namespace quillmark {

namespace {

constexpr int kSquareGrid = 128;  // blocks of "square_image", which strides over the pixels

template <typename T>
uint64_t bytes_of(const std::vector<T>& v) {
  return v.size() * sizeof(T);
}

}  // namespace

// The section is ignored; the picture and cascade are the default asset names declared for the
// constructor.
std::unique_ptr<Workload> DetectionCUDAWorkload::factory(SectionType /*section*/,
                                                         const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new DetectionCUDAWorkload(options));
}

// The reference members below bind to vectors held by inputs_, which the class declares ahead of
// them and so constructs first; moving inputs_ after them in the class would bind them to an
// unbuilt object. The plain table starts out as the raw samples, which the kernels later sum in
// place.
DetectionCUDAWorkload::DetectionCUDAWorkload(const WorkloadOptions* options,
                                             const std::string& picture, const std::string& cascade)
    : CUDAWorkload(options),
      inputs_(picture, cascade),
      summed_area_table_(inputs_.samples()),
      stage_sizes_(inputs_.cascade().stage_sizes),
      stage_thresholds_(inputs_.cascade().stage_thresholds),
      candidate_rects_(inputs_.windows()),
      rects_(inputs_.cascade().rects),
      rect_weights_(inputs_.cascade().weights),
      classifier_thresholds_(inputs_.cascade().classifier_thresholds),
      classifier_weights_(inputs_.cascade().leaves) {
  // The launch arguments are 32-bit; a plane or window list past that range
  // cannot be described to the kernels.
  constexpr size_t kLimit = static_cast<size_t>(std::numeric_limits<int32_t>::max());
  if (summed_area_table_.size() > kLimit || candidate_rects_.size() > kLimit) {
    throw std::runtime_error("The face detection picture is too large for the CUDA kernels");
  }
  module_ = cuda_module("workload/cuda/detection");
  width_ = inputs_.width();
  height_ = inputs_.height();
  // Fits in int32_t because of the size check above; square_image receives it as its element
  // count.
  pixel_count_ = static_cast<int32_t>(summed_area_table_.size());
  // Same length as the plain table; zeros here, filled by square_image on the device, so this host
  // copy is only ever uploaded.
  squared_summed_area_table_.assign(summed_area_table_.size(), 0);
  stage_count_ = inputs_.cascade().stage_count();
  candidate_count_ = static_cast<uint32_t>(candidate_rects_.size());
  window_width_ = inputs_.cascade().window_width;
  window_height_ = inputs_.cascade().window_height;
  // One flag byte per candidate window, uploaded with the inputs; download() overwrites it with
  // the device's flags before grouping.
  output_.assign(candidate_rects_.size(), 0);

  // Each buffer's byte size equals what upload() copies into it, so host and device arrays must
  // keep the same element types, here four-byte unsigned ints for both tables.
  device_summed_area_table_.allocate(
      summed_area_table_.size() * sizeof(unsigned int),
      "cuMemAlloc(&device_summed_area_table_, summed_area_table_.size() * "
      "sizeof(unsigned int))");
  device_squared_summed_area_table_.allocate(
      squared_summed_area_table_.size() * sizeof(unsigned int),
      "cuMemAlloc(&device_squared_summed_area_table_, squared_summed_area_table_.size() * "
      "sizeof(unsigned int))");
  device_stage_sizes_.allocate(
      stage_sizes_.size() * sizeof(unsigned int),
      "cuMemAlloc(&device_stage_sizes_, stage_sizes_.size() * sizeof(unsigned int))");
  device_stage_thresholds_.allocate(
      stage_thresholds_.size() * sizeof(float),
      "cuMemAlloc(&device_stage_thresholds_, stage_thresholds_.size() * sizeof(float))");
  device_candidate_rects_.allocate(
      candidate_rects_.size() * sizeof(Rect),
      "cuMemAlloc(&device_candidate_rects_, candidate_rects_.size() * sizeof(Rect))");
  device_rects_.allocate(rects_.size() * sizeof(Rect),
                         "cuMemAlloc(&device_rects_, rects_.size() * sizeof(Rect))");
  device_rect_weights_.allocate(
      rect_weights_.size() * sizeof(float),
      "cuMemAlloc(&device_rect_weights_, rect_weights_.size() * sizeof(float))");
  device_classifier_thresholds_.allocate(
      classifier_thresholds_.size() * sizeof(float),
      "cuMemAlloc(&device_classifier_thresholds_, classifier_thresholds_.size() * "
      "sizeof(float))");
  device_classifier_weights_.allocate(
      classifier_weights_.size() * sizeof(float),
      "cuMemAlloc(&device_classifier_weights_, classifier_weights_.size() * sizeof(float))");
  device_output_.allocate(output_.size() * sizeof(unsigned char),
                          "cuMemAlloc(&device_output_, output_.size() * sizeof(unsigned char))");
  // These four names are the ones setup_kernel configures; it hands any other name to the base
  // class.
  add_kernel("square_image");
  add_kernel("sum_horizontal");
  add_kernel("sum_vertical");
  add_kernel("detect");
}

DetectionCUDAWorkload::~DetectionCUDAWorkload() {
  CUDADeviceMemory::release_in_order(
      {&device_summed_area_table_, &device_squared_summed_area_table_, &device_stage_sizes_,
       &device_stage_thresholds_, &device_candidate_rects_, &device_rects_, &device_rect_weights_,
       &device_classifier_thresholds_, &device_classifier_weights_, &device_output_});
}

void DetectionCUDAWorkload::reset(int /*tid*/) {}

void DetectionCUDAWorkload::setup_kernel(const std::string& name) {
  CUDAKernelConfig config;
  config.dimensions = 1;
  if (name == "square_image") {
    config.grid_size = {kSquareGrid, 1, 1};
    void* arguments[] = {device_summed_area_table_.handle_address(),
                         device_squared_summed_area_table_.handle_address(), &pixel_count_};
    config.add_arguments(arguments, 3);
  } else if (name == "sum_horizontal" || name == "sum_vertical") {
    const bool rows = name == "sum_horizontal";
    // One block per line; its threads run along the line.
    config.axis = rows ? 0 : 1;
    // For a 640 x 480 picture, sum_horizontal gets 480 blocks with 640 x 8 = 5120 bytes of shared
    // memory each, and sum_vertical 640 blocks with 480 x 8 = 3840 bytes.
    config.grid_size = rows ? BlockSize{1, height_, 1} : BlockSize{width_, 1, 1};
    config.shared_mem_size = static_cast<unsigned int>(rows ? width_ : height_) * 8u;
    // Argument 0 is recorded as the plain table; build_tables() rewrites that slot of the stored
    // list to switch tables. The pointers are to members, so the list stays valid after this local
    // array goes out of scope.
    void* arguments[] = {device_summed_area_table_.handle_address(), &width_, &height_};
    config.add_arguments(arguments, 3);
  } else if (name == "detect") {
    // One thread per candidate window; the int cast holds because the constructor rejects more
    // than INT32_MAX windows.
    config.global_size = {static_cast<int>(candidate_count_), 1, 1};
    config.calculate_grid = true;
    config.calculate_grid_size();
    // The order of these 17 pointers is the kernel's parameter order; adding or moving one means
    // changing the count in add_arguments as well.
    void* arguments[] = {device_summed_area_table_.handle_address(),
                         device_squared_summed_area_table_.handle_address(),
                         &width_,
                         &height_,
                         &stage_count_,
                         device_stage_sizes_.handle_address(),
                         device_stage_thresholds_.handle_address(),
                         &candidate_count_,
                         device_candidate_rects_.handle_address(),
                         &window_width_,
                         &window_height_,
                         &rects_per_classifier_,
                         device_rects_.handle_address(),
                         device_rect_weights_.handle_address(),
                         device_classifier_thresholds_.handle_address(),
                         device_classifier_weights_.handle_address(),
                         device_output_.handle_address()};
    config.add_arguments(arguments, 17);
  } else {
    CUDAWorkload::setup_kernel(name);
    return;
  }
  kernel_configs_[name] = config;
}

void DetectionCUDAWorkload::build_tables() {
  // Squaring comes first because square_image must read the plain table while it still holds the
  // raw samples, before the sum kernels turn it into prefix sums in place.
  run_kernel("square_image");
  // Outer loop over kernels, inner over tables: rows of the plain then the squared plane, then
  // columns of each, so every plane gets its row sums before its column sums.
  for (const char* name : {"sum_horizontal", "sum_vertical"}) {
    std::vector<void*>& arguments = kernel_configs_[name].arg_list;
    // Reset to the plain table, because the previous pass, or the previous build, left this slot
    // pointing at the squared one.
    arguments[0] = device_summed_area_table_.handle_address();
    run_kernel(name);
    arguments[0] = device_squared_summed_area_table_.handle_address();
    run_kernel(name);
  }
}

// Since the tables are built in place, an iteration is correct only when upload() has restored the
// samples since the last build; running again without it would sum tables that are already summed.
void DetectionCUDAWorkload::worker(int /*tid*/) {
  build_tables();
  run_kernel("detect");
  // Launches return at once; the synchronisation keeps all the launched kernels' work inside this
  // call.
  QM_CUDA_CALL(cuCtxSynchronize());
}

bool DetectionCUDAWorkload::optimize_local_sizes() {
  // Gives square_image and the sum kernels the real samples to run on while they are timed.
  upload();
  for (const char* name : {"square_image", "sum_horizontal", "sum_vertical"}) {
    optimize_local_size(name);
  }
  // The timed sums have summed the plain table over and over. "detect" is
  // timed on the tables of an iteration: on garbage its windows would pass
  // other stages than they do on the picture.
  upload();
  build_tables();
  // Waits for the table builds so that tuning of detect starts on finished tables.
  QM_CUDA_CALL(cuCtxSynchronize());
  optimize_local_size("detect");
  return true;
}

uint64_t DetectionCUDAWorkload::upload() {
  // Ten copies, one per device buffer, including the zeroed squared table and the flags; for a 640
  // x 480 picture each table copy is 307200 x 4 = 1228800 bytes.
  QM_CUDA_CALL(cuMemcpyHtoD(device_summed_area_table_, summed_area_table_.data(),
                            summed_area_table_.size() * sizeof(unsigned int)));
  QM_CUDA_CALL(cuMemcpyHtoD(device_squared_summed_area_table_, squared_summed_area_table_.data(),
                            squared_summed_area_table_.size() * sizeof(unsigned int)));
  QM_CUDA_CALL(cuMemcpyHtoD(device_stage_sizes_, stage_sizes_.data(),
                            stage_sizes_.size() * sizeof(unsigned int)));
  QM_CUDA_CALL(cuMemcpyHtoD(device_stage_thresholds_, stage_thresholds_.data(),
                            stage_thresholds_.size() * sizeof(float)));
  QM_CUDA_CALL(cuMemcpyHtoD(device_candidate_rects_, candidate_rects_.data(),
                            candidate_rects_.size() * sizeof(Rect)));
  QM_CUDA_CALL(cuMemcpyHtoD(device_rects_, rects_.data(), rects_.size() * sizeof(Rect)));
  QM_CUDA_CALL(cuMemcpyHtoD(device_rect_weights_, rect_weights_.data(),
                            rect_weights_.size() * sizeof(float)));
  QM_CUDA_CALL(cuMemcpyHtoD(device_classifier_thresholds_, classifier_thresholds_.data(),
                            classifier_thresholds_.size() * sizeof(float)));
  QM_CUDA_CALL(cuMemcpyHtoD(device_classifier_weights_, classifier_weights_.data(),
                            classifier_weights_.size() * sizeof(float)));
  QM_CUDA_CALL(
      cuMemcpyHtoD(device_output_, output_.data(), output_.size() * sizeof(unsigned char)));
  QM_CUDA_CALL(cuCtxSynchronize());
  return bytes_of(summed_area_table_) + bytes_of(squared_summed_area_table_) +
         bytes_of(stage_sizes_) + bytes_of(stage_thresholds_) + bytes_of(candidate_rects_) +
         bytes_of(rects_) + bytes_of(rect_weights_) + bytes_of(classifier_thresholds_) +
         bytes_of(classifier_weights_) + bytes_of(output_);
}

uint64_t DetectionCUDAWorkload::download() {
  QM_CUDA_CALL(
      cuMemcpyDtoH(output_.data(), device_output_, output_.size() * sizeof(unsigned char)));
  QM_CUDA_CALL(cuCtxSynchronize());
  // candidate_rects_ and the flags line up index by index; the grouped result is what validate()
  // checks.
  detections_ = group_flagged_windows(candidate_rects_, output_.data());
  // Bytes downloaded: one per flag.
  return output_.size();
}

// Compares against the CPU cascade held by inputs_, so it sees only the detections of the last
// download().
bool DetectionCUDAWorkload::validate() { return inputs_.validate(detections_); }

}  // namespace quillmark
