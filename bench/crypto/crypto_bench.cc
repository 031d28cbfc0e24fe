// Times our SHA-256 and AES-256-CTR against OpenSSL's EVP on the same 64 MiB buffer
// in one run, on one thread, and prints throughput and the ratio ours / OpenSSL
// (target: at least 0.8 on the accelerated paths). The plain paths are timed too,
// with the CPU-feature override, for scale. Each figure is the best of several
// repetitions; outputs are compared so a fast wrong answer cannot pass unnoticed.
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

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

void report(const char* name, double ours, double theirs) {
  std::printf("%-28s ours %8.1f MiB/s   OpenSSL %8.1f MiB/s   ratio %.2f\n", name,
              mib_per_second(ours), mib_per_second(theirs), theirs / ours);
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  std::printf("buffer %zu MiB, best of %d, one thread; SHA extensions %s, AES instructions %s\n",
              kBufferSize >> 20, repetitions, base::is_shani_available() ? "yes" : "no",
              base::is_aesni_available() ? "yes" : "no");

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

  // Ours and OpenSSL alternate within each repetition, so a change in machine load
  // during the run reaches both sides alike.
  const Pair sha = best_pair(repetitions, run_sha_ours, run_sha_theirs);
  if (std::memcmp(ours_digest, theirs_digest, 32) != 0) fail("SHA-256 digests differ");
  const Pair ctr = best_pair(repetitions, run_ctr_ours, run_ctr_theirs);
  if (ours_out != theirs_out) fail("AES-256-CTR outputs differ");
  report("SHA-256 (accelerated)", sha.ours, sha.theirs);
  report("AES-256-CTR (accelerated)", ctr.ours, ctr.theirs);

  {
    base::ScopedDisableCPUFeatures plain(base::kCPUFeatureSHANI | base::kCPUFeatureAESNI);
    const int plain_repetitions = std::min(repetitions, 2);
    const Pair sha_plain = best_pair(plain_repetitions, run_sha_ours, run_sha_theirs);
    if (std::memcmp(ours_digest, theirs_digest, 32) != 0) fail("plain SHA-256 digest differs");
    const Pair ctr_plain = best_pair(plain_repetitions, run_ctr_ours, run_ctr_theirs);
    if (ours_out != theirs_out) fail("plain AES-256-CTR output differs");
    report("SHA-256 (plain)", sha_plain.ours, sha_plain.theirs);
    report("AES-256-CTR (plain)", ctr_plain.ours, ctr_plain.theirs);
  }
  return 0;
}
