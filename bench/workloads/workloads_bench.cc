// Runs every CPU workload of the factory table through the CPU runner, once in the
// single-core section and once in the multi-core section (the governor's thread count), and prints
// for each the single-thread rate, the multi-thread rate and the scaling rate_multi / rate_single /
// threads. Beside the AES workload it times OpenSSL's EVP AES-256-CTR over the same buffer size and
// passes, on one thread and on as many threads as the workload used, so the ratio ours / OpenSSL
// shows what our cipher leaves on the table.
//
//   workloads_bench [iterations]      (default 5; the first is the warm-up)
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "base/alloc.h"
#include "base/logging.h"
#include "quillmark/factory_table.h"
#include "quillmark/metadata.h"
#include "quillmark/workload/crypto/aes_workload.h"
#include "quillmark/workload/workload.h"

namespace {

using quillmark::Workload;

struct Rates {
  double single = 0;
  double multi = 0;
  int threads = 0;
};

double run_rate(int id, quillmark::SectionType section, int iterations, int* workers) {
  quillmark::WorkloadOptions options;
  options.iterations = iterations;
  const quillmark::WorkloadFactory factory =
      quillmark::FactoryTable::instance().factory(section, id);
  std::unique_ptr<Workload> workload(factory(section, &options));
  workload->run();
  *workers = workload->workers();
  return workload->result().rate;
}

Rates measure(int id, int iterations) {
  Rates rates;
  int workers = 0;
  rates.single = run_rate(id, quillmark::kSectionSingleCore, iterations, &workers);
  rates.multi = run_rate(id, quillmark::kSectionMultiCore, iterations, &rates.threads);
  return rates;
}

// How a workload's rate is printed.
struct Scale {
  double divisor;
  const char* label;
};

Scale scale_for(int id) {
  switch (id) {
    case quillmark::kWorkloadAES:
      return {1 << 20, "MiB/s"};
    case quillmark::kWorkloadNBody:
      return {1e3, "Kpairs/s"};
    case quillmark::kWorkloadFaceDetection:
      return {1e6, "Mwin/s"};
    case quillmark::kWorkloadParticlePhysics:
      return {1, "frames/s"};
    case quillmark::kWorkloadCamera:
      return {1, "img/s"};
    case quillmark::kWorkloadDijkstra:
      return {1e6, "ME/s"};
    case quillmark::kWorkloadSQLite:
      return {1e6, "Mrow/s"};
    case quillmark::kWorkloadLLVM:
      return {1, "fn/s"};
    case quillmark::kWorkloadRigidBody:
      return {1, "frames/s"};
    case quillmark::kWorkloadSpeechRecognition:
      return {1, "words/s"};
    default:
      return {1e6, "MP/s"};
  }
}

// OpenSSL's AES-256-CTR: every thread encrypts the shared input into its own
// output `passes` times with one continuing context, as the workload does.
double openssl_rate(int threads, size_t bytes, int passes, int iterations) {
  base::AlignedArray<unsigned char> input(base::alloc<unsigned char>(bytes, 16));
  for (size_t i = 0; i < bytes; ++i) input[i] = static_cast<unsigned char>(i);
  std::vector<base::AlignedArray<unsigned char>> outputs(threads);
  for (auto& out : outputs) {
    out.reset(base::alloc<unsigned char>(bytes, 16));
    std::memset(out.get(), 0, bytes);
  }
  const auto key = quillmark::AESWorkload::key();
  const auto iv = quillmark::AESWorkload::initial_counter();
  auto body = [&](int tid) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, key.data(), iv.data());
    int len = 0;
    for (int p = 0; p < passes; ++p) {
      EVP_EncryptUpdate(ctx, outputs[tid].get(), &len, input.get(), static_cast<int>(bytes));
    }
    EVP_CIPHER_CTX_free(ctx);
  };
  double best = 1e30;
  for (int it = 0; it < iterations; ++it) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(body, t);
    for (auto& th : pool) th.join();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
  }
  return static_cast<double>(bytes) * passes * threads / best;
}

}  // namespace

int main(int argc, char** argv) {
  logging::min_log_level = logging::kError;
  const int iterations = argc > 1 ? std::max(2, std::atoi(argv[1])) : 5;
  // Every CPU workload built into this program, in the factory table's order;
  // the text workloads have a harness of their own (text_workloads_bench).
  std::vector<int> ids;
  for (const quillmark::CPUFactoryRow& row : quillmark::detail::program_cpu_factory_rows()) {
    const bool text = row.workload == quillmark::kWorkloadLZMA ||
                      row.workload == quillmark::kWorkloadLua ||
                      row.workload == quillmark::kWorkloadHTML5Parse ||
                      row.workload == quillmark::kWorkloadHTML5DOM;
    if (row.built && !text) ids.push_back(row.workload);
  }
  std::printf("%-24s %14s %14s %8s %8s\n", "workload", "single", "multi", "threads", "scaling");
  Rates aes;
  for (int id : ids) {
    const Rates r = measure(id, iterations);
    if (id == quillmark::kWorkloadAES) aes = r;
    const Scale scale = scale_for(id);
    std::printf(
        "%-24s %9.1f %-4s %9.1f %-4s %8d %8.2f\n",
        quillmark::Metadata::workload_name(static_cast<quillmark::WorkloadType>(id)).c_str(),
        r.single / scale.divisor, scale.label, r.multi / scale.divisor, scale.label, r.threads,
        r.multi / r.single / r.threads);
  }
  // Speech Recognition counts recognised words (segments), not pixels.
  const Rates speech = measure(quillmark::kWorkloadSpeechRecognition, iterations);
  std::printf("%-24s %9.1f %-4s %9.1f %-4s %8d %8.2f\n", "Speech Recognition", speech.single, "w/s",
              speech.multi, "w/s", speech.threads, speech.multi / speech.single / speech.threads);
  const size_t bytes = quillmark::AESWorkload::kBytes;
  const int passes = quillmark::AESWorkload::kPasses;
  const double ossl_single = openssl_rate(1, bytes, passes, iterations);
  const double ossl_multi = openssl_rate(aes.threads, bytes, passes, iterations);
  std::printf("\nAES-256-CTR, %zu MiB x %d passes per thread:\n", bytes >> 20, passes);
  std::printf("  1 thread   ours %8.1f MiB/s  OpenSSL %8.1f MiB/s  ratio %.2f\n",
              aes.single / (1 << 20), ossl_single / (1 << 20), aes.single / ossl_single);
  std::printf("  %d threads  ours %8.1f MiB/s  OpenSSL %8.1f MiB/s  ratio %.2f\n", aes.threads,
              aes.multi / (1 << 20), ossl_multi / (1 << 20), aes.multi / ossl_multi);
  return 0;
}
