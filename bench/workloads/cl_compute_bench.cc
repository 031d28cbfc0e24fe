// The OpenCL SGEMM and SFFT workloads beside the libraries that do the same
// work on the same OpenCL device (set QUILLMARK_OPENCL_DEVICE_TYPES=all for
// pocl's CPU device): SGEMM at the workload's size (1024 x 1024, A times B
// transposed) beside CLBlast's SGEMM, and SFFT (8,388,608 values as 4096-point
// transforms) beside a batched clFFT plan of the same transforms. For each it
// prints the fastest of the timed runs (the first run is a warm-up), the rate,
// whether our output validated, and the ratio ours / library. Upload and
// download are outside the timings, as in the benchmark; the SFFT work-group
// sizes are tuned first with the full candidate list.
//
// With --rates it instead runs each of the five OpenCL workloads of this group
// (SGEMM, SFFT, Face Detection, Particle Physics, clFFT) through its factory as
// the compute run does (tuning included, 20 iterations), three times, and prints
// the median rate and whether every run validated: the figures of the compute
// baseline.
//
//   cl_compute_bench [iterations]      (default 5)
//   cl_compute_bench --rates
#include <clFFT.h>
#include <clblast_c.h>

#include <algorithm>
#include <cmath>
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
#include "quillmark/workload/cl/math_cl_workloads.h"

namespace {

using quillmark::Complex;

// Seconds of the fastest of `iterations` calls of run (after one warm-up call);
// prepare runs untimed before each.
template <typename Prepare, typename Run>
double fastest(int iterations, Prepare prepare, Run run) {
  double best = std::numeric_limits<double>::max();
  for (int i = 0; i <= iterations; ++i) {
    prepare();
    Timer timer;
    timer.start();
    run();
    timer.stop();
    if (i > 0) best = std::min(best, timer.elapsed());
  }
  return best;
}

void check_cl(cl_int err, const char* what) {
  if (err == CL_SUCCESS) return;
  std::fprintf(stderr, "%s failed: %d\n", what, err);
  std::exit(1);
}

cl_mem make_buffer(cl_context context, size_t bytes, const void* host) {
  cl_int err = CL_SUCCESS;
  cl_mem mem = clCreateBuffer(context, CL_MEM_READ_WRITE | (host ? CL_MEM_COPY_HOST_PTR : 0), bytes,
                              const_cast<void*>(host), &err);
  check_cl(err, "clCreateBuffer");
  return mem;
}

struct Library {
  cl_context context;
  cl_command_queue queue;
};

Library library_queue(cl_device_id device) {
  cl_int err = CL_SUCCESS;
  Library lib;
  lib.context = clCreateContext(nullptr, 1, &device, nullptr, nullptr, &err);
  check_cl(err, "clCreateContext");
  lib.queue = clCreateCommandQueue(lib.context, device, 0, &err);
  check_cl(err, "clCreateCommandQueue");
  return lib;
}

void release(Library lib) {
  clReleaseCommandQueue(lib.queue);
  clReleaseContext(lib.context);
}

void print_row(const char* name, double seconds, uint64_t work, const char* valid) {
  std::printf("%-28s %10.3f %10.2f %6s\n", name, seconds * 1e3,
              static_cast<double>(work) / seconds / 1e9, valid);
}

void bench_sgemm(const quillmark::WorkloadOptions& options, cl_device_id device, int iterations) {
  const int n = quillmark::GEMMCLWorkload::kSize;
  quillmark::GEMMCLWorkload ours(&options, n);
  const double our_time = fastest(
      iterations, [&] { ours.reset(0), ours.upload(); }, [&] { ours.worker(0); });
  ours.download();
  const bool valid = ours.validate();
  print_row("SGEMM (ours)", our_time, ours.compute_work(), valid ? "yes" : "NO");

  const quillmark::GEMMData<float>& data = ours.data();
  const size_t bytes = sizeof(float) * n * n;
  Library lib = library_queue(device);
  cl_mem a = make_buffer(lib.context, bytes, data.A.get());
  cl_mem b = make_buffer(lib.context, bytes, data.B.get());
  cl_mem c = make_buffer(lib.context, bytes, nullptr);
  const double clblast_time = fastest(
      iterations, [] {},
      [&] {
        const CLBlastStatusCode status =
            CLBlastSgemm(CLBlastLayoutRowMajor, CLBlastTransposeNo, CLBlastTransposeYes, n, n, n,
                         1.0f, a, 0, n, b, 0, n, 0.0f, c, 0, n, &lib.queue, nullptr);
        if (status != CLBlastSuccess) {
          std::fprintf(stderr, "CLBlastSgemm failed: %d\n", static_cast<int>(status));
          std::exit(1);
        }
        check_cl(clFinish(lib.queue), "clFinish");
      });
  // Both compute A times B transposed: compare the results.
  std::vector<float> theirs(static_cast<size_t>(n) * n);
  check_cl(clEnqueueReadBuffer(lib.queue, c, CL_TRUE, 0, bytes, theirs.data(), 0, nullptr, nullptr),
           "clEnqueueReadBuffer");
  // A NaN (or a zero from a library that wrote nothing) must show, not vanish in max.
  double worst = 0;
  for (size_t i = 0; i < theirs.size(); ++i) {
    const double difference =
        std::fabs(double(theirs[i]) - data.C[i]) / std::fabs(double(data.C[i]));
    if (!(difference <= worst)) worst = difference;
  }
  print_row("SGEMM (CLBlast)", clblast_time, ours.compute_work(), "-");
  std::printf("  C[0][0]: ours %.6g, CLBlast %.6g\n", data.C[0], theirs[0]);
  std::printf("  ours / CLBlast rate: %.3f; largest relative difference of the results %.2e\n",
              clblast_time / our_time, worst);
  clReleaseMemObject(a);
  clReleaseMemObject(b);
  clReleaseMemObject(c);
  release(lib);
}

void bench_sfft(const quillmark::WorkloadOptions& options, cl_device_id device, int iterations) {
  const size_t size = quillmark::FFTCLWorkload::kSize;
  const size_t chunk = quillmark::FFTCLWorkload::kChunkSize;
  quillmark::FFTCLWorkload ours(&options, size, chunk);
  Timer tuning;
  tuning.start();
  ours.optimize_local_sizes();
  tuning.stop();
  const double our_time = fastest(
      iterations, [&] { ours.upload(); }, [&] { ours.worker(0); });
  ours.download();
  const bool valid = ours.validate();
  std::printf("(SFFT tuning took %.1f s)\n", tuning.elapsed());
  print_row("SFFT (ours)", our_time, ours.compute_work(), valid ? "yes" : "NO");

  Library lib = library_queue(device);
  const size_t bytes = size * sizeof(Complex<float>);
  cl_mem in = make_buffer(lib.context, bytes, ours.input().data());
  cl_mem out = make_buffer(lib.context, bytes, nullptr);
  clfftSetupData setup;
  clfftInitSetupData(&setup);
  if (clfftSetup(&setup) != CLFFT_SUCCESS) {
    std::fprintf(stderr, "clfftSetup failed\n");
    std::exit(1);
  }
  clfftPlanHandle plan = 0;
  const size_t lengths[1] = {chunk};
  bool ok =
      clfftCreateDefaultPlan(&plan, lib.context, CLFFT_1D, lengths) == CLFFT_SUCCESS &&
      clfftSetPlanPrecision(plan, CLFFT_SINGLE) == CLFFT_SUCCESS &&
      clfftSetLayout(plan, CLFFT_COMPLEX_INTERLEAVED, CLFFT_COMPLEX_INTERLEAVED) == CLFFT_SUCCESS &&
      clfftSetResultLocation(plan, CLFFT_OUTOFPLACE) == CLFFT_SUCCESS &&
      clfftSetPlanBatchSize(plan, size / chunk) == CLFFT_SUCCESS &&
      clfftSetPlanDistance(plan, chunk, chunk) == CLFFT_SUCCESS &&
      clfftBakePlan(plan, 1, &lib.queue, nullptr, nullptr) == CLFFT_SUCCESS;
  if (!ok) {
    std::fprintf(stderr, "the clFFT plan failed\n");
    std::exit(1);
  }
  const double clfft_time = fastest(
      iterations, [] {},
      [&] {
        if (clfftEnqueueTransform(plan, CLFFT_FORWARD, 1, &lib.queue, 0, nullptr, nullptr, &in,
                                  &out, nullptr) != CLFFT_SUCCESS) {
          std::fprintf(stderr, "clfftEnqueueTransform failed\n");
          std::exit(1);
        }
        check_cl(clFinish(lib.queue), "clFinish");
      });
  std::vector<Complex<float>> theirs(size);
  check_cl(
      clEnqueueReadBuffer(lib.queue, out, CL_TRUE, 0, bytes, theirs.data(), 0, nullptr, nullptr),
      "clEnqueueReadBuffer");
  double worst = 0;
  for (size_t i = 0; i < size; ++i) {
    for (double difference : {double(std::fabs(theirs[i].re - ours.output()[i].re)),
                              double(std::fabs(theirs[i].im - ours.output()[i].im))}) {
      if (!(difference <= worst)) worst = difference;
    }
  }
  print_row("SFFT (clFFT, batched 4096)", clfft_time, ours.compute_work(), "-");
  std::printf("  ours / clFFT rate: %.3f; largest difference of the results %.2e\n",
              clfft_time / our_time, worst);
  clfftDestroyPlan(&plan);
  clfftTeardown();
  clReleaseMemObject(in);
  clReleaseMemObject(out);
  release(lib);
}

void baseline_rates(const quillmark::WorkloadOptions& base) {
  quillmark::WorkloadOptions options = base;
  options.iterations = 20;
  const quillmark::SectionType section = quillmark::kSectionOpenCL;
  for (int id :
       {quillmark::kWorkloadSGEMM, quillmark::kWorkloadSFFT, quillmark::kWorkloadFaceDetection,
        quillmark::kWorkloadParticlePhysics, quillmark::kWorkloadCLFFT}) {
    std::vector<double> rates;
    bool valid = true;
    for (int run = 0; run < 3; ++run) {
      std::unique_ptr<quillmark::Workload> workload(
          quillmark::FactoryTable::instance().factory(section, id)(section, &options));
      workload->run();
      rates.push_back(workload->result().rate);
      valid = valid && workload->result().valid;
    }
    std::sort(rates.begin(), rates.end());
    std::printf("%-6d median rate %.4g (runs %.4g %.4g %.4g) %s\n", id, rates[1], rates[0],
                rates[1], rates[2], valid ? "valid" : "NOT VALID");
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool rates = argc > 1 && std::string(argv[1]) == "--rates";
  const int iterations = argc > 1 && !rates ? std::max(1, std::atoi(argv[1])) : 5;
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
  if (rates) {
    baseline_rates(options);
    return 0;
  }
  std::printf("OpenCL device: %s; fastest of %d runs\n",
              ferrite::opencl_device_description(devices.front()).c_str(), iterations);
  std::printf("%-28s %10s %10s %6s\n", "", "ms", "GFLOP/s", "valid");
  bench_sgemm(options, options.opencl_device.id(), iterations);
  bench_sfft(options, options.opencl_device.id(), iterations);
  return 0;
}
