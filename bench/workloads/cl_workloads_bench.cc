// Runs the OpenCL image-filter workloads on the first eligible OpenCL device (set
// QUILLMARK_OPENCL_DEVICE_TYPES=all for pocl's CPU device) and, beside each, the
// CPU workload of the same id on all threads, so the reader sees what the OpenCL
// path costs on the same silicon. For each OpenCL workload it prints the tuning
// time, the fastest kernel time of one iteration (upload and download excluded,
// as in the benchmark), the rate, whether the output validated and the
// work-group size the tuner chose for every kernel. The tuner gets its full
// candidate list, as in the benchmark.
//
//   cl_workloads_bench [iterations]      (default 10; the first is the warm-up)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/logging.h"
#include "base/timer.h"
#include "ferrite/cl/opencl_library.h"
#include "quillmark/factory_table.h"
#include "quillmark/metadata.h"
#include "quillmark/workload/cl/cl_workload.h"
#include "quillmark/workload/workload.h"

namespace {

using quillmark::CLWorkload;
using quillmark::Workload;

const int kIds[] = {quillmark::kWorkloadSobel,        quillmark::kWorkloadGrayscale,
                    quillmark::kWorkloadGaussianBlur, quillmark::kWorkloadHistogramEqualization,
                    quillmark::kWorkloadRaw,          quillmark::kWorkloadLensBlur};

std::string size_text(const quillmark::LocalSize& size) {
  return std::to_string(size[0]) + "x" + std::to_string(size[1]);
}

double cpu_rate(int id, int iterations, int* threads) {
  quillmark::WorkloadOptions options;
  options.iterations = iterations;
  const quillmark::SectionType section = quillmark::kSectionMultiCore;
  std::unique_ptr<Workload> workload(
      quillmark::FactoryTable::instance().factory(section, id)(section, &options));
  workload->run();
  *threads = workload->workers();
  return workload->result().rate;
}

void bench_one(int id, const quillmark::WorkloadOptions& options, int iterations) {
  const quillmark::SectionType section = quillmark::kSectionOpenCL;
  std::unique_ptr<Workload> made(
      quillmark::FactoryTable::instance().factory(section, id)(section, &options));
  auto* workload = dynamic_cast<CLWorkload*>(made.get());
  if (workload == nullptr) return;

  Timer timer;
  timer.start();
  workload->optimize_local_sizes();
  timer.stop();
  const double tuning = timer.elapsed();

  double best = std::numeric_limits<double>::max();
  for (int i = 0; i < iterations; ++i) {
    workload->reset(0);
    workload->upload();
    Timer kernel;
    kernel.start();
    workload->worker(0);
    kernel.stop();
    workload->download();
    if (i > 0 || iterations == 1) best = std::min(best, kernel.elapsed());
  }
  const bool valid = workload->validate();
  const double rate = static_cast<double>(workload->compute_work()) / best;

  int threads = 0;
  const double cpu = cpu_rate(id, 3, &threads);

  std::string sizes;
  for (ferrite::Kernel& kernel : workload->kernels()) {
    if (!sizes.empty()) sizes += ", ";
    sizes += kernel.get_function_name() + " " +
             size_text(workload->get_kernel_config(kernel).local_size);
  }
  const std::string name =
      quillmark::Metadata::workload_name(static_cast<quillmark::WorkloadType>(id));
  std::printf("%-24s %8.2f %10.3f %10.1f %5s %10.1f %3d   %s\n", name.c_str(), tuning, best * 1e3,
              rate / 1e6, valid ? "yes" : "NO", cpu / 1e6, threads, sizes.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  logging::SetMinLogLevel(logging::kError);
  const std::vector<ComputeDevice> devices = ferrite::available_opencl_devices();
  if (devices.empty()) {
    std::fprintf(stderr,
                 "No OpenCL device (set QUILLMARK_OPENCL_DEVICE_TYPES=all for CPU devices).\n");
    return 1;
  }
  quillmark::WorkloadOptions options;
  options.compute_device = devices.front();
  options.opencl_device = ferrite::opencl_device(devices.front());
  std::printf("OpenCL device: %s; %d iterations\n",
              ferrite::opencl_device_description(devices.front()).c_str(), iterations);
  std::printf("%-24s %8s %10s %10s %5s %10s %3s   %s\n", "workload", "tune s", "kernel ms",
              "CL MP/s", "valid", "CPU MP/s", "thr", "chosen work-group sizes");
  for (int id : kIds) bench_one(id, options, iterations);
  return 0;
}
