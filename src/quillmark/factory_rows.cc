// The factory rows of this program: 30 CPU rows (one table serves both CPU
// sections) and 31 compute rows (ten workloads each on OpenCL, CUDA and Metal,
// and the OpenCL library FFT). A workload that is built into the program
// replaces its QM_UNBUILT_*_ROW line with {id, &ItsWorkload::factory, true}
// (for compute rows {section, id, &factory, true}) and includes its header here.
#include "quillmark/factory_table.h"
#include "quillmark/raytrace/raytrace_workload.h"
#include "quillmark/workload/cl/detection_cl_workload.h"
#include "quillmark/workload/cl/image_cl_workloads.h"
#include "quillmark/workload/cl/math_cl_workloads.h"
#include "quillmark/workload/cl/particle_cl_workload.h"
#include "quillmark/workload/crypto/aes_workload.h"
#include "quillmark/workload/cuda/detection_cuda_workload.h"
#include "quillmark/workload/cuda/image_cuda_workloads.h"
#include "quillmark/workload/cuda/math_cuda_workloads.h"
#include "quillmark/workload/cuda/particle_cuda_workload.h"
#include "quillmark/workload/detection/detection_workload.h"
#include "quillmark/workload/graph/dijkstra_workload.h"
#include "quillmark/workload/image/camera_workload.h"
#include "quillmark/workload/image/canny_workload.h"
#include "quillmark/workload/image/hdr_workload.h"
#include "quillmark/workload/image/image_workloads.h"
#include "quillmark/workload/image/raw_workload.h"
#include "quillmark/workload/math/fft1d_workload.h"
#include "quillmark/workload/math/gemm_workload.h"
#include "quillmark/workload/memory/memory_bandwidth_workload.h"
#include "quillmark/workload/memory/memory_copy_workload.h"
#include "quillmark/workload/memory/memory_latency_workload.h"
#include "quillmark/workload/metal/detection_metal_workload.h"
#include "quillmark/workload/metal/fft_metal_workload.h"
#include "quillmark/workload/metal/gemm_metal_workload.h"
#include "quillmark/workload/metal/image_metal_workloads.h"
#include "quillmark/workload/metal/particle_metal_workload.h"
#include "quillmark/workload/simulation/nbody_workload.h"
#include "quillmark/workload/simulation/particle_workload.h"
#include "quillmark/workload/simulation/rigid_body_workload.h"
#include "quillmark/workload/speech/speech_recognition_workload.h"
#include "quillmark/workload/text/html5_dom_workload.h"
#include "quillmark/workload/text/html5_parse_workload.h"
#include "quillmark/workload/text/llvm_workload.h"
#include "quillmark/workload/text/lua_workload.h"
#include "quillmark/workload/text/lzma_workload.h"
#include "quillmark/workload/text/pdf_rendering_workload.h"
#include "quillmark/workload/text/sqlite_workload.h"

namespace quillmark {
namespace detail {

// The table is a function-local static, built on the first call. C++ makes that initialisation
// thread-safe, and each later call returns the same vector, which lasts until static destruction
// at program exit.
const std::vector<CPUFactoryRow>& program_cpu_factory_rows() {
  // The thirty rows each hold a distinct workload id, the address of that workload's static
  // factory and the flag, and every flag here is true. The SGEMM and SFFT ids use the float
  // instantiations of GEMMWorkload and FFT1DWorkload. The order of the rows is the order of this
  // list.
  static const std::vector<CPUFactoryRow> rows = {
      {kWorkloadAES, &AESWorkload::factory, true},
      {kWorkloadLZMA, &LZMAWorkload::factory, true},
      {kWorkloadJPEG, &JPEGWorkload::factory, true},
      {kWorkloadSobel, &SobelWorkload::factory, true},
      {kWorkloadCanny, &CannyWorkload::factory, true},
      {kWorkloadLua, &LuaWorkload::factory, true},
      {kWorkloadDijkstra, &DijkstraWorkload::factory, true},
      {kWorkloadSQLite, &SQLiteWorkload::factory, true},
      {kWorkloadHTML5Parse, &HTML5ParseWorkload::factory, true},
      {kWorkloadHTML5DOM, &HTML5DOMWorkload::factory, true},
      {kWorkloadHistogramEqualization, &HistogramEqualizationWorkload::factory, true},
      {kWorkloadPDFRendering, &PDFRenderingWorkload::factory, true},
      {kWorkloadLLVM, &LLVMWorkload::factory, true},
      {kWorkloadCamera, &CameraWorkload::factory, true},
      {kWorkloadGrayscale, &GrayscaleWorkload::factory, true},
      {kWorkloadSGEMM, &GEMMWorkload<float>::factory, true},
      {kWorkloadSFFT, &FFT1DWorkload<float>::factory, true},
      {kWorkloadNBody, &NBodyWorkload::factory, true},
      {kWorkloadRaytrace, &RaytraceWorkload::factory, true},
      {kWorkloadRigidBody, &RigidBodyWorkload::factory, true},
      {kWorkloadHDR, &HDRWorkload::factory, true},
      {kWorkloadGaussianBlur, &GaussianBlurWorkload::factory, true},
      {kWorkloadSpeechRecognition, &SpeechRecognitionWorkload::factory, true},
      {kWorkloadFaceDetection, &DetectionWorkload::factory, true},
      {kWorkloadRaw, &RawWorkload::factory, true},
      {kWorkloadLensBlur, &LensBlurWorkload::factory, true},
      {kWorkloadParticlePhysics, &ParticleWorkload::factory, true},
      {kWorkloadMemoryCopy, &MemoryCopyWorkload::factory, true},
      {kWorkloadMemoryLatency, &MemoryLatencyWorkload::factory, true},
      {kWorkloadMemoryBandwidth, &MemoryBandwidthWorkload::factory, true},
  };
  // A const reference, so callers read the rows without copying them and cannot change them. It
  // must not be used after static destruction.
  return rows;
}

// The same once-only static construction as the CPU table, with each row starting with a section
// before the id.
const std::vector<ComputeFactoryRow>& program_compute_factory_rows() {
  // OpenCL has eleven rows, CUDA ten and Metal ten. No section and id pair repeats, though the
  // same id appears in several sections with a different factory each. Ten of these ids also
  // appear in the CPU table with CPU factories, so an id alone does not identify a row here.
  // Unlike the CPU table, the SGEMM and SFFT rows name non-template classes.
  static const std::vector<ComputeFactoryRow> rows = {
      // OpenCL (section 4)
      {kSectionOpenCL, kWorkloadSobel, &SobelCLWorkload::factory, true},
      {kSectionOpenCL, kWorkloadHistogramEqualization, &HistogramEqualizationCLWorkload::factory,
       true},
      {kSectionOpenCL, kWorkloadGrayscale, &GrayscaleCLWorkload::factory, true},
      {kSectionOpenCL, kWorkloadSGEMM, &GEMMCLWorkload::factory, true},
      {kSectionOpenCL, kWorkloadSFFT, &FFTCLWorkload::factory, true},
      {kSectionOpenCL, kWorkloadGaussianBlur, &GaussianBlurCLWorkload::factory, true},
      {kSectionOpenCL, kWorkloadFaceDetection, &DetectionCLWorkload::factory, true},
      {kSectionOpenCL, kWorkloadRaw, &RawCLWorkload::factory, true},
      {kSectionOpenCL, kWorkloadLensBlur, &LensBlurCLWorkload::factory, true},
      {kSectionOpenCL, kWorkloadParticlePhysics, &ParticleCLWorkload::factory, true},
      {kSectionOpenCL, kWorkloadCLFFT, &CLFFT_CLWorkload::factory, true},
      // CUDA (section 5)
      {kSectionCUDA, kWorkloadSobel, &SobelCUDAWorkload::factory, true},
      {kSectionCUDA, kWorkloadHistogramEqualization, &HistogramEqualizationCUDAWorkload::factory,
       true},
      {kSectionCUDA, kWorkloadGrayscale, &GrayscaleCUDAWorkload::factory, true},
      {kSectionCUDA, kWorkloadSGEMM, &GEMMCUDAWorkload::factory, true},
      {kSectionCUDA, kWorkloadSFFT, &FFTCUDAWorkload::factory, true},
      {kSectionCUDA, kWorkloadGaussianBlur, &GaussianBlurCUDAWorkload::factory, true},
      {kSectionCUDA, kWorkloadFaceDetection, &DetectionCUDAWorkload::factory, true},
      {kSectionCUDA, kWorkloadRaw, &RawCUDAWorkload::factory, true},
      {kSectionCUDA, kWorkloadLensBlur, &LensBlurCUDAWorkload::factory, true},
      {kSectionCUDA, kWorkloadParticlePhysics, &ParticleCUDAWorkload::factory, true},
      // Metal (section 7)
      {kSectionMetal, kWorkloadSobel, &SobelMetalWorkload::factory, true},
      {kSectionMetal, kWorkloadHistogramEqualization, &HistogramEqualizationMetalWorkload::factory,
       true},
      {kSectionMetal, kWorkloadGrayscale, &GrayscaleMetalWorkload::factory, true},
      {kSectionMetal, kWorkloadSGEMM, &GEMMMetalWorkload::factory, true},
      {kSectionMetal, kWorkloadSFFT, &FFTMetalWorkload::factory, true},
      {kSectionMetal, kWorkloadGaussianBlur, &GaussianBlurMetalWorkload::factory, true},
      {kSectionMetal, kWorkloadFaceDetection, &DetectionMetalWorkload::factory, true},
      {kSectionMetal, kWorkloadRaw, &RawMetalWorkload::factory, true},
      {kSectionMetal, kWorkloadLensBlur, &LensBlurMetalWorkload::factory, true},
      {kSectionMetal, kWorkloadParticlePhysics, &ParticleMetalWorkload::factory, true},
  };
  // Rows come back in listing order: the OpenCL block, then CUDA, then Metal.
  return rows;
}

}  // namespace detail
}  // namespace quillmark
