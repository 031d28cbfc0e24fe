// The catalogue's constant sets and the section probe. The sets are built once
// from constant arrays (thread-safe function-local statics); section_ids asks the
// compute runtime afresh on every call and then keeps only the sections whose
// workloads this program actually carries.
#include "quillmark/catalogue.h"

#include <exception>

#include "ferrite/cl/opencl_library.h"
#include "ferrite/cuda/cuda_library.h"
#include "ferrite/metal/metal_library.h"
#include "quillmark/catalogue_internal.h"
#include "quillmark/factory_table.h"

namespace quillmark {
namespace {

// The 25 workloads listed for sections 1 and 2, kept by std::set in ascending id order, which is
// the order runnable_workload_ids returns them in. Sobel (203), Grayscale (214) and the ids 310 to
// 312 are not among them.
const std::set<int>& cpu_ids() {
  static const std::set<int> ids = {kWorkloadAES,
                                    kWorkloadLZMA,
                                    kWorkloadJPEG,
                                    kWorkloadCanny,
                                    kWorkloadLua,
                                    kWorkloadDijkstra,
                                    kWorkloadSQLite,
                                    kWorkloadHTML5Parse,
                                    kWorkloadHTML5DOM,
                                    kWorkloadHistogramEqualization,
                                    kWorkloadPDFRendering,
                                    kWorkloadLLVM,
                                    kWorkloadCamera,
                                    kWorkloadSGEMM,
                                    kWorkloadSFFT,
                                    kWorkloadNBody,
                                    kWorkloadRaytrace,
                                    kWorkloadRigidBody,
                                    kWorkloadHDR,
                                    kWorkloadGaussianBlur,
                                    kWorkloadSpeechRecognition,
                                    kWorkloadFaceDetection,
                                    kWorkloadMemoryCopy,
                                    kWorkloadMemoryLatency,
                                    kWorkloadMemoryBandwidth};
  return ids;
}

// The 8 workloads listed for every compute section, 4 to 9 alike. Four of them (210, 302, 307,
// 309) share their id with a CPU workload, and their scores are taken from the compute table
// through baseline_rate(section, id).
const std::set<int>& gpu_ids() {
  static const std::set<int> ids = {kWorkloadSobel,         kWorkloadHistogramEqualization,
                                    kWorkloadSFFT,          kWorkloadGaussianBlur,
                                    kWorkloadFaceDetection, kWorkloadRaw,
                                    kWorkloadLensBlur,      kWorkloadParticlePhysics};
  return ids;
}

const std::set<int>& crypto_ids() {
  static const std::set<int> ids = {kWorkloadAES};
  return ids;
}

// Also holds Sobel and Grayscale, which cpu_ids lacks. Grayscale is in neither section list, so it
// gets a subsection here but no section runs it.
const std::set<int>& integer_ids() {
  static const std::set<int> ids = {kWorkloadLZMA,         kWorkloadJPEG,
                                    kWorkloadSobel,        kWorkloadCanny,
                                    kWorkloadLua,          kWorkloadDijkstra,
                                    kWorkloadSQLite,       kWorkloadHTML5Parse,
                                    kWorkloadHTML5DOM,     kWorkloadHistogramEqualization,
                                    kWorkloadPDFRendering, kWorkloadLLVM,
                                    kWorkloadCamera,       kWorkloadGrayscale};
  return ids;
}

// Also covers the compute-only ids 310 to 312. The four subsection sets share no id, so each id
// maps to at most one subsection.
const std::set<int>& floating_point_ids() {
  static const std::set<int> ids = {
      kWorkloadSGEMM,         kWorkloadSFFT, kWorkloadNBody,        kWorkloadRaytrace,
      kWorkloadRigidBody,     kWorkloadHDR,  kWorkloadGaussianBlur, kWorkloadSpeechRecognition,
      kWorkloadFaceDetection, kWorkloadRaw,  kWorkloadLensBlur,     kWorkloadParticlePhysics};
  return ids;
}

const std::set<int>& memory_ids() {
  static const std::set<int> ids = {kWorkloadMemoryCopy, kWorkloadMemoryLatency,
                                    kWorkloadMemoryBandwidth};
  return ids;
}

// True only when the CUDA driver loads, exports its device-count entry point and reports at least
// one device. The && order keeps a null function pointer from being called.
bool cuda_reports_devices() {
  if (!initialize_cuda() || ptr_cuDeviceGetCount == nullptr) return false;
  int count = 0;
  // The raw driver count decides, not the filtered device list.
  return ptr_cuDeviceGetCount(&count) == CUDA_SUCCESS && count > 0;
}

}  // namespace

namespace detail {

// Sections 6 and 8 are never added here, so section_ids never offers them, although
// is_compute_section accepts them.
std::set<int> probed_section_ids() {
  std::set<int> sections = {kSectionSingleCore, kSectionMultiCore};
  // The device list is queried only once the OpenCL runtime has loaded; an empty list leaves
  // section 4 out.
  if (ferrite::initialize_opencl() && !ferrite::available_opencl_devices().empty()) {
    sections.insert(kSectionOpenCL);
  }
  if (cuda_reports_devices()) sections.insert(kSectionCUDA);
  if (initialize_metal() && !available_metal_devices().empty()) sections.insert(kSectionMetal);
  return sections;
}

// Example: probed {1, 2, 4}, with no section-4 workload built in `table`, gives {1, 2}.
std::set<int> runnable_sections(const std::set<int>& probed, const FactoryTable& table) {
  std::set<int> sections;
  for (int section : probed) {
    if (!runnable_workload_ids(section, table).empty()) sections.insert(section);
  }
  return sections;
}

std::set<int> runnable_workload_ids(int section, const FactoryTable& table) {
  std::set<int> ids;
  const std::set<int>* listed = nullptr;
  if (is_cpu_section(section)) {
    listed = &cpu_ids();
  } else if (is_compute_section(section)) {
    listed = &gpu_ids();
  } else {
    // A section such as 0, 3 or 10 has no list.
    return ids;
  }
  // Keeps the ids that are both listed and built in the table, in ascending id order.
  for (int id : *listed) {
    if (table.is_built(section, id)) ids.insert(id);
  }
  return ids;
}

}  // namespace detail

// Nothing is cached: each call re-runs the three runtime probes and the table scan.
std::set<int> section_ids() {
  return detail::runnable_sections(detail::probed_section_ids(), FactoryTable::instance());
}

// Returns a copy of the full list, built or not; unlike runnable_workload_ids, it consults no
// factory table.
std::set<int> section_workload_ids(SectionType section) {
  if (is_cpu_section(section)) return cpu_ids();
  if (is_compute_section(section)) return gpu_ids();
  throw std::exception();
}

std::set<int> runnable_workload_ids(int section) {
  return detail::runnable_workload_ids(section, FactoryTable::instance());
}

std::set<int> cpu_workload_ids() { return cpu_ids(); }
std::set<int> gpu_workload_ids() { return gpu_ids(); }

bool is_crypto_workload(int id) { return crypto_ids().count(id) != 0; }
bool is_integer_workload(int id) { return integer_ids().count(id) != 0; }
bool is_floating_point_workload(int id) { return floating_point_ids().count(id) != 0; }
bool is_memory_workload(int id) { return memory_ids().count(id) != 0; }

// Example: 203 (Sobel) gives kSubsectionInteger, 310 gives kSubsectionFloatingPoint, and 12304
// (kWorkloadCLFFT), which is in no set, gives kSubsectionNone.
SubsectionType workload_subsection(int id) {
  if (is_crypto_workload(id)) return kSubsectionCrypto;
  if (is_integer_workload(id)) return kSubsectionInteger;
  if (is_floating_point_workload(id)) return kSubsectionFloatingPoint;
  if (is_memory_workload(id)) return kSubsectionMemory;
  return kSubsectionNone;
}

bool is_cpu_section(int section) {
  return section == kSectionSingleCore || section == kSectionMultiCore;
}

// A plain range test that also accepts 6, 8 and 9, which probed_section_ids never adds.
bool is_compute_section(int section) { return section >= 4 && section <= 9; }

// Goes through section_ids, so each call probes the compute runtime again.
bool is_section_valid(int section) { return section_ids().count(section) != 0; }

bool is_section_available(int section) { return is_section_valid(section); }

// The probe runs first, and the table is asked only about an offered section. The pair is checked
// against the table alone, not against the section's listed ids.
bool is_workload_valid(int section, int workload) {
  return section_ids().count(section) != 0 && FactoryTable::instance().is_built(section, workload);
}

}  // namespace quillmark
