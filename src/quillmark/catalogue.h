// The section and workload catalogue: the fixed vocabulary of a benchmark run.
// Which sections exist and which of them this machine (and this build) can run,
// which workloads each section lists, and to which scoring subsection a workload
// counts. Names, units, weights and factories for these ids live in metadata.h.
// Lookups never throw for an unknown id; the one exception is
// section_workload_ids, which refuses a section that does not exist.
#ifndef QUILLMARK_CATALOGUE_H_
#define QUILLMARK_CATALOGUE_H_

#include <set>

namespace quillmark {

enum SectionType : int {
  kSectionSingleCore = 1,
  kSectionMultiCore = 2,
  kSectionOpenCL = 4,
  kSectionCUDA = 5,
  kSectionRenderScript = 6,
  kSectionMetal = 7,
  kSectionOpenGL = 8,
};

enum SubsectionType : int {
  kSubsectionNone = 0,
  kSubsectionCrypto = 1,
  kSubsectionInteger = 2,
  kSubsectionFloatingPoint = 3,
  kSubsectionMemory = 4,
};

// Workload ids. The hundreds digit of a three-digit id names its subsection, but
// membership is decided by the fixed sets below, not by arithmetic.
enum WorkloadType : int {
  kWorkloadAES = 101,
  kWorkloadLZMA = 201,
  kWorkloadJPEG = 202,
  kWorkloadSobel = 203,
  kWorkloadCanny = 204,
  kWorkloadLua = 205,
  kWorkloadDijkstra = 206,
  kWorkloadSQLite = 207,
  kWorkloadHTML5Parse = 208,
  kWorkloadHTML5DOM = 209,
  kWorkloadHistogramEqualization = 210,
  kWorkloadPDFRendering = 211,
  kWorkloadLLVM = 212,
  kWorkloadCamera = 213,
  kWorkloadGrayscale = 214,
  kWorkloadSGEMM = 301,
  kWorkloadSFFT = 302,
  kWorkloadNBody = 303,
  kWorkloadRaytrace = 304,
  kWorkloadRigidBody = 305,
  kWorkloadHDR = 306,
  kWorkloadGaussianBlur = 307,
  kWorkloadSpeechRecognition = 308,
  kWorkloadFaceDetection = 309,
  kWorkloadRaw = 310,
  kWorkloadLensBlur = 311,
  kWorkloadParticlePhysics = 312,
  kWorkloadMemoryCopy = 401,
  kWorkloadMemoryLatency = 402,
  kWorkloadMemoryBandwidth = 403,
  kWorkloadCLFFT = 12304,  // the OpenCL library FFT, reachable only through its factory
};

// The sections this machine can run now: 1 and 2, 4 with a usable OpenCL device,
// 5 when the CUDA driver reports a device, 7 with a Metal device. A section is
// offered only while at least one of its listed workloads is built into this
// program (see runnable_workload_ids), so a run never starts a section it cannot
// carry out. Probes the compute runtime on every call; its first call must not
// race with another first use of the compute runtime.
std::set<int> section_ids();

// cpu_workload_ids() for sections 1 and 2, gpu_workload_ids() for 4 to 9; any
// other value throws a plain std::exception.
std::set<int> section_workload_ids(SectionType section);

// The section's listed workloads whose factory is built into this program, in id
// order; empty for a section outside the catalogue (never throws). This is what a
// run executes.
std::set<int> runnable_workload_ids(int section);

// The 25 workloads of the CPU sections and the 8 of the compute sections.
std::set<int> cpu_workload_ids();
std::set<int> gpu_workload_ids();

bool is_crypto_workload(int id);
bool is_integer_workload(int id);
bool is_floating_point_workload(int id);
bool is_memory_workload(int id);

// The subsection the workload counts to; kSubsectionNone for ids in no set.
SubsectionType workload_subsection(int id);

bool is_cpu_section(int section);      // 1 or 2
bool is_compute_section(int section);  // 4 to 9 (9 has no name and is never offered)

// Both: section_ids() contains the section.
bool is_section_valid(int section);
bool is_section_available(int section);

// section_ids() contains the section and the pair has a factory that is built
// into this program (metadata.h).
bool is_workload_valid(int section, int workload);

}  // namespace quillmark

#endif  // QUILLMARK_CATALOGUE_H_
