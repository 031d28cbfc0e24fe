// Times our SHA-256 and AES-256-CTR against OpenSSL's EVP on the same buffers, on
// one thread, and prints throughput and the ratio ours / OpenSSL (target: at
// least 0.9 on the accelerated paths). AES is also timed in the AES workload's
// own layout (two 32 MiB buffers from the aligned allocator, four passes). The
// plain paths are timed too, with the CPU-feature override, for scale. Each
// figure is the best of several repetitions, ours and OpenSSL alternating;
// outputs are compared so a fast wrong answer cannot pass unnoticed.
//
// Where code and data land is fixed when a process starts, so one process can
// be fast or slow as a whole: the comparison runs in several fresh processes
// (default 10) and the table shows every process's ratio, so a bimodal result
// cannot hide behind one lucky run.
//
//   crypto_bench [--processes N] [--repetitions R]
#include <openssl/evp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/alloc.h"
#include "base/cpu_features.h"
#include "base/crypto/aes.h"
#include "base/crypto/sha2.h"

namespace {

constexpr size_t kBufferSize = 64u << 20;

double seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

struct Pair {
  double ours;
  double theirs;
};

// Best time of each side over the repetitions.
Pair best_pair(int repetitions, const std::function<void()>& ours,
               const std::function<void()>& theirs) {
  Pair best{1e30, 1e30};
  for (int i = 0; i < repetitions; ++i) {
    best.theirs = std::min(best.theirs, seconds(theirs));
    best.ours = std::min(best.ours, seconds(ours));
  }
  return best;
}

double mib_per_second(double seconds) {
  return static_cast<double>(kBufferSize) / (1 << 20) / seconds;
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "crypto_bench: %s\n", what);
  std::exit(1);
}

void openssl_sha256(const std::vector<unsigned char>& in, unsigned char* digest) {
  unsigned int len = 0;
  if (EVP_Digest(in.data(), in.size(), digest, &len, EVP_sha256(), nullptr) != 1) {
    fail("EVP_Digest failed");
  }
}

void openssl_aes256_ctr(const std::vector<unsigned char>& in, std::vector<unsigned char>& out,
                        const unsigned char* key, const unsigned char* iv) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (ctx == nullptr) fail("EVP_CIPHER_CTX_new failed");
  int len = 0;
  const bool ok =
      EVP_EncryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, key, iv) == 1 &&
      EVP_EncryptUpdate(ctx, out.data(), &len, in.data(), static_cast<int>(in.size())) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) fail("EVP aes-256-ctr failed");
}

// One comparison's line, read back by the parent: "ratio NAME ours theirs"
// with the two throughputs in MiB/s.
void report(const char* name, double ours_mib, double theirs_mib) {
  std::printf("ratio %s %.1f %.1f\n", name, ours_mib, theirs_mib);
}

// The AES workload's layout: one input and one output of 32 MiB from the
// aligned allocator, four passes continuing one counter.
Pair aes_workload_layout(int repetitions, const unsigned char* key) {
  constexpr size_t kBytes = 32u << 20;
  constexpr int kPasses = 4;
  base::AlignedArray<unsigned char> in(base::alloc<unsigned char>(kBytes, 16));
  base::AlignedArray<unsigned char> ours_out(base::alloc<unsigned char>(kBytes, 16));
  base::AlignedArray<unsigned char> theirs_out(base::alloc<unsigned char>(kBytes, 16));
  if (!in || !ours_out || !theirs_out) fail("out of memory");
  for (size_t i = 0; i < kBytes; ++i) in[i] = static_cast<unsigned char>(i);
  std::memset(ours_out.get(), 0, kBytes);
  std::memset(theirs_out.get(), 0, kBytes);
  const unsigned char iv[16] = {0xc0, 0xff, 0xee, 0x15, 0x0d, 0xdb, 0xa1, 0x1e};
  const Pair best = best_pair(
      repetitions,
      [&] {
        unsigned char k[32], counter[16];
        std::memcpy(k, key, 32);
        std::memcpy(counter, iv, 16);
        for (int pass = 0; pass < kPasses; ++pass) {
          crypto::aes_ctr_encrypt(in.get(), ours_out.get(), kBytes, k, 256, counter);
        }
      },
      [&] {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        if (ctx == nullptr) fail("EVP_CIPHER_CTX_new failed");
        int len = 0;
        bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, key, iv) == 1;
        for (int pass = 0; ok && pass < kPasses; ++pass) {
          ok = EVP_EncryptUpdate(ctx, theirs_out.get(), &len, in.get(), static_cast<int>(kBytes)) ==
               1;
        }
        EVP_CIPHER_CTX_free(ctx);
        if (!ok) fail("EVP aes-256-ctr failed");
      });
  if (std::memcmp(ours_out.get(), theirs_out.get(), kBytes) != 0)
    fail("workload-layout outputs differ");
  // Both figures in the buffer unit of mib_per_second(): scale to 4 x 32 MiB.
  const double scale = static_cast<double>(kBytes) * kPasses / static_cast<double>(kBufferSize);
  return {best.ours / scale, best.theirs / scale};
}

// One process's measurements, printed as "ratio" lines.
int measure(int repetitions) {
  std::vector<unsigned char> in(kBufferSize);
  std::mt19937 rng(42);
  for (auto& b : in) b = static_cast<unsigned char>(rng());
  std::vector<unsigned char> ours_out(kBufferSize), theirs_out(kBufferSize);
  unsigned char key[32];
  for (int i = 0; i < 32; ++i) key[i] = static_cast<unsigned char>(i * 7 + 1);
  // The low 64 bits start far from a wrap, where our 64-bit counter field and
  // OpenSSL's full 128-bit increment agree.
  const unsigned char iv[16] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0};

  unsigned char ours_digest[32], theirs_digest[32];
  auto run_sha_ours = [&] { crypto::sha2(in.data(), static_cast<int>(in.size()), ours_digest); };
  auto run_sha_theirs = [&] { openssl_sha256(in, theirs_digest); };
  auto run_ctr_ours = [&] {
    unsigned char counter[16];
    std::memcpy(counter, iv, 16);
    crypto::aes_ctr_encrypt(in.data(), ours_out.data(), in.size(), key, 256, counter);
  };
  auto run_ctr_theirs = [&] { openssl_aes256_ctr(in, theirs_out, key, iv); };
  auto emit = [](const char* name, const Pair& pair) {
    report(name, mib_per_second(pair.ours), mib_per_second(pair.theirs));
  };

  // Ours and OpenSSL alternate within each repetition, so a change in machine load
  // during the run reaches both sides alike.
  const Pair sha = best_pair(repetitions, run_sha_ours, run_sha_theirs);
  if (std::memcmp(ours_digest, theirs_digest, 32) != 0) fail("SHA-256 digests differ");
  const Pair ctr = best_pair(repetitions, run_ctr_ours, run_ctr_theirs);
  if (ours_out != theirs_out) fail("AES-256-CTR outputs differ");
  emit("SHA-256(accelerated)", sha);
  emit("AES-256-CTR(accelerated)", ctr);
  emit("AES-256-CTR(workload-layout)", aes_workload_layout(std::min(repetitions, 4), key));

  {
    base::ScopedDisableCPUFeatures plain(base::kCPUFeatureSHANI | base::kCPUFeatureAESNI);
    const int plain_repetitions = std::min(repetitions, 2);
    const Pair sha_plain = best_pair(plain_repetitions, run_sha_ours, run_sha_theirs);
    if (std::memcmp(ours_digest, theirs_digest, 32) != 0) fail("plain SHA-256 digest differs");
    const Pair ctr_plain = best_pair(plain_repetitions, run_ctr_ours, run_ctr_theirs);
    if (ours_out != theirs_out) fail("plain AES-256-CTR output differs");
    emit("SHA-256(plain)", sha_plain);
    emit("AES-256-CTR(plain)", ctr_plain);
  }
  return 0;
}

struct Row {
  std::string name;
  std::vector<double> ours, theirs;
};

// Runs `processes` fresh copies of this program in turn and tabulates their lines.
int compare_in_fresh_processes(const char* self, int processes, int repetitions) {
  std::vector<Row> rows;
  for (int p = 0; p < processes; ++p) {
    int fds[2];
    if (pipe(fds) != 0) fail("pipe failed");
    const std::string reps = std::to_string(repetitions);
    const pid_t child = fork();
    if (child < 0) fail("fork failed");
    if (child == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl("/proc/self/exe", self, "--measure", reps.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
      text.append(buffer, static_cast<size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("a measuring process failed");
    size_t line_start = 0;
    while (line_start < text.size()) {
      size_t end = text.find('\n', line_start);
      if (end == std::string::npos) end = text.size();
      char name[64];
      double ours = 0, theirs = 0;
      if (std::sscanf(text.substr(line_start, end - line_start).c_str(), "ratio %63s %lf %lf", name,
                      &ours, &theirs) == 3) {
        auto row =
            std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.name == name; });
        if (row == rows.end()) row = rows.insert(rows.end(), Row{name, {}, {}});
        row->ours.push_back(ours);
        row->theirs.push_back(theirs);
      }
      line_start = end + 1;
    }
  }
  std::printf("ours / OpenSSL per fresh process (%d processes, best of %d each, one thread)\n",
              processes, repetitions);
  for (const Row& row : rows) {
    std::vector<double> ratios;
    for (size_t i = 0; i < row.ours.size(); ++i) ratios.push_back(row.ours[i] / row.theirs[i]);
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    const size_t at_least = static_cast<size_t>(
        std::count_if(ratios.begin(), ratios.end(), [](double r) { return r >= 0.9; }));
    std::printf("%-30s", row.name.c_str());
    for (double r : ratios) std::printf(" %.2f", r);
    std::printf(
        "\n%-30s min %.2f  median %.2f  max %.2f  >= 0.9 in %zu of %zu;"
        " ours %.0f-%.0f MiB/s, OpenSSL %.0f-%.0f MiB/s\n",
        "", sorted.front(), sorted[sorted.size() / 2], sorted.back(), at_least, ratios.size(),
        *std::min_element(row.ours.begin(), row.ours.end()),
        *std::max_element(row.ours.begin(), row.ours.end()),
        *std::min_element(row.theirs.begin(), row.theirs.end()),
        *std::max_element(row.theirs.begin(), row.theirs.end()));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--measure") == 0) {
    return measure(std::max(1, std::atoi(argv[2])));
  }
  int processes = 10;
  int repetitions = 7;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--processes") == 0) processes = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--repetitions") == 0)
      repetitions = std::max(1, std::atoi(argv[i + 1]));
  }
  std::printf("buffer %zu MiB; SHA extensions %s, AES instructions %s\n", kBufferSize >> 20,
              base::is_shani_available() ? "yes" : "no", base::is_aesni_available() ? "yes" : "no");
  std::fflush(stdout);
  return compare_in_fresh_processes(argv[0], processes, repetitions);
}
