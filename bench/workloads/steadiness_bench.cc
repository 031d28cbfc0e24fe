// Tells a workload's own run-to-run spread apart from the machine's. Every
// workload runs in several fresh processes, as in real runs; in each process two
// reference loops run right before and right after it on the same number of
// threads: a compute loop (independent multiply-xorshift chains, all in
// registers) and a memory loop (memcpy between two 32 MiB buffers per thread).
// The workload runs twice in each process. Each row prints the coefficient of
// variation over the processes of the workload's rate (the mean of its two runs),
// the spread between the two runs within one process, the coefficients of
// variation of each reference, and of the workload's rate divided by each
// reference measured in the same process. A workload that agrees with itself
// within a process but not across processes depends on something fixed at
// process start (where things landed, which core). When the workload varies but its ratio
// to a reference does not, the spread is the machine's (the core the process
// landed on, what shares it); when the ratio varies as much as the workload, the
// cause is in the workload.
//
//   steadiness_bench [--processes N] [--section 1|2] [--cpu K] [--workload ID ...]
//
// Defaults: 6 processes, the single-core section, every built CPU workload. The
// workloads run as in real runs: the default iteration count, the first a warm-up. In
// the single-core section process p is pinned to logical processor p modulo the
// processor count, so the references see the core the workload ran on and the
// processes visit every core. Under other load, run it with a real-time policy
// (`chrt -f 10 steadiness_bench ...`, inherited by the processes) so that the
// pinned process is not time-sliced with others. --cpu K pins every process to
// logical processor K instead: what still differs between processes then does
// not come from the core.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/alloc.h"
#include "base/logging.h"
#include "quillmark/factory_table.h"
#include "quillmark/metadata.h"
#include "quillmark/options.h"
#include "quillmark/workload/workload.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs body(tid) on `threads` threads and returns the wall time in seconds.
template <typename Body>
double timed_on_threads(int threads, Body body) {
  const auto start = Clock::now();
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(body, t);
  body(0);
  for (auto& th : pool) th.join();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Independent multiply-xorshift chains: steps per second over all threads.
double compute_reference(int threads) {
  constexpr uint64_t kSteps = uint64_t{1} << 24;
  std::vector<uint64_t> sinks(threads * 8);
  double best = 1e30;
  for (int rep = 0; rep < 3; ++rep) {
    best = std::min(best, timed_on_threads(threads, [&](int tid) {
                      uint64_t a = 1 + tid, b = 3 + tid, c = 5 + tid, d = 7 + tid;
                      for (uint64_t i = 0; i < kSteps; ++i) {
                        a = (a ^ (a >> 29)) * 0xbf58476d1ce4e5b9ULL;
                        b = (b ^ (b >> 31)) * 0x94d049bb133111ebULL;
                        c = (c ^ (c >> 27)) * 0x2545f4914f6cdd1dULL;
                        d = (d ^ (d >> 33)) * 0xff51afd7ed558ccdULL;
                      }
                      sinks[tid * 8] = a ^ b ^ c ^ d;
                    }));
  }
  volatile uint64_t keep = 0;
  for (uint64_t s : sinks) keep = keep + s;
  return 4.0 * static_cast<double>(kSteps) * threads / best;
}

// memcpy between two 32 MiB buffers per thread, four passes: bytes copied per second.
double memory_reference(int threads) {
  constexpr size_t kBytes = size_t{32} << 20;
  constexpr int kPasses = 4;
  std::vector<base::AlignedArray<unsigned char>> from(threads), to(threads);
  for (int t = 0; t < threads; ++t) {
    from[t].reset(base::alloc<unsigned char>(kBytes, 64));
    to[t].reset(base::alloc<unsigned char>(kBytes, 64));
    std::memset(from[t].get(), t + 1, kBytes);
    std::memset(to[t].get(), 0, kBytes);
  }
  double best = 1e30;
  for (int rep = 0; rep < 3; ++rep) {
    best = std::min(best, timed_on_threads(threads, [&](int tid) {
                      for (int p = 0; p < kPasses; ++p) {
                        std::memcpy(to[tid].get(), from[tid].get(), kBytes);
                      }
                    }));
  }
  return static_cast<double>(kBytes) * kPasses * threads / best;
}

// One process's figures: the workload's rate and the references around it.
int child(int id, quillmark::SectionType section, int cpu) {
  logging::min_log_level = logging::kError;
  if (cpu >= 0) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof(set), &set) != 0) std::perror("sched_setaffinity");
  }
  quillmark::WorkloadOptions options;
  options.iterations = quillmark::default_cpu_iterations();
  const quillmark::WorkloadFactory factory =
      quillmark::FactoryTable::instance().factory(section, id);
  std::unique_ptr<quillmark::Workload> workload(factory(section, &options));
  const int threads = workload->workers();
  const double compute_before = compute_reference(threads);
  const double memory_before = memory_reference(threads);
  workload->run();
  const double first = workload->result().rate;
  // A second workload object in the same process, as the runner makes one per run.
  std::unique_ptr<quillmark::Workload> again(factory(section, &options));
  again->run();
  const double second = again->result().rate;
  const double compute_after = compute_reference(threads);
  const double memory_after = memory_reference(threads);
  std::printf("%.9g %.9g %.9g %.9g %d\n", first, second, (compute_before + compute_after) / 2,
              (memory_before + memory_after) / 2, threads);
  return 0;
}

struct Sample {
  double rate = 0;  // the mean of the two runs
  double first = 0;
  double second = 0;
  double compute = 0;
  double memory = 0;
};

double cov(const std::vector<double>& v) {
  if (v.size() < 2) return 0;
  double mean = 0;
  for (double x : v) mean += x;
  mean /= static_cast<double>(v.size());
  double var = 0;
  for (double x : v) var += (x - mean) * (x - mean);
  var /= static_cast<double>(v.size() - 1);
  return mean > 0 ? 100.0 * std::sqrt(var) / mean : 0;
}

std::string self_path() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return "steadiness_bench";
  buffer[n] = '\0';
  return buffer;
}

bool run_child(const std::string& self, int id, int section, int cpu, Sample* sample) {
  const std::string command = "'" + self + "' --child " + std::to_string(id) + " " +
                              std::to_string(section) + " " + std::to_string(cpu);
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  int threads = 0;
  const int fields = std::fscanf(pipe, "%lf %lf %lf %lf %d", &sample->first, &sample->second,
                                 &sample->compute, &sample->memory, &threads);
  const int status = pclose(pipe);
  sample->rate = (sample->first + sample->second) / 2;
  return fields == 5 && status == 0 && sample->rate > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
    return child(std::atoi(argv[2]), static_cast<quillmark::SectionType>(std::atoi(argv[3])),
                 std::atoi(argv[4]));
  }
  int processes = 6;
  int fixed_cpu = -1;
  int section = quillmark::kSectionSingleCore;
  std::vector<int> ids;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--processes" && i + 1 < argc) {
      processes = std::max(2, std::atoi(argv[++i]));
    } else if (arg == "--section" && i + 1 < argc) {
      section =
          std::atoi(argv[++i]) == 2 ? quillmark::kSectionMultiCore : quillmark::kSectionSingleCore;
    } else if (arg == "--cpu" && i + 1 < argc) {
      fixed_cpu = std::atoi(argv[++i]);
    } else if (arg == "--workload" && i + 1 < argc) {
      ids.push_back(std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: steadiness_bench [--processes N] [--section 1|2] [--cpu K] "
                   "[--workload ID ...]\n");
      return 2;
    }
  }
  if (ids.empty()) {
    for (const quillmark::CPUFactoryRow& row : quillmark::detail::program_cpu_factory_rows()) {
      if (row.built) ids.push_back(row.workload);
    }
  }
  const std::string self = self_path();
  const int processors = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  std::printf("%d fresh processes per workload, %s section; coefficients of variation in %%\n",
              processes, section == quillmark::kSectionMultiCore ? "multi-core" : "single-core");
  std::printf("%-22s %8s %8s %8s %8s %10s %10s\n", "workload", "ours", "within", "compute",
              "memory", "ours/comp", "ours/mem");
  int failures = 0;
  for (int id : ids) {
    std::vector<double> rate, compute, memory, by_compute, by_memory;
    double within = 0;  // the sum over processes of the two runs' relative variance
    for (int p = 0; p < processes; ++p) {
      Sample s;
      const int cpu = fixed_cpu >= 0                             ? fixed_cpu
                      : section == quillmark::kSectionSingleCore ? p % processors
                                                                 : -1;
      if (!run_child(self, id, section, cpu, &s)) {
        ++failures;
        continue;
      }
      rate.push_back(s.rate);
      within += std::pow((s.first - s.second) / s.rate, 2) / 2;
      compute.push_back(s.compute);
      memory.push_back(s.memory);
      by_compute.push_back(s.rate / s.compute);
      by_memory.push_back(s.rate / s.memory);
    }
    const double within_cov =
        rate.empty() ? 0 : 100.0 * std::sqrt(within / static_cast<double>(rate.size()));
    std::printf(
        "%-22s %8.1f %8.1f %8.1f %8.1f %10.1f %10.1f\n",
        quillmark::Metadata::workload_name(static_cast<quillmark::WorkloadType>(id)).c_str(),
        cov(rate), within_cov, cov(compute), cov(memory), cov(by_compute), cov(by_memory));
    std::fflush(stdout);
  }
  if (failures > 0) {
    std::fprintf(stderr, "steadiness_bench: %d process(es) failed\n", failures);
    return 1;
  }
  return 0;
}
