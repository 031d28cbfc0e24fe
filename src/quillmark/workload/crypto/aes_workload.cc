// The AES workload. Input and outputs are 16-byte aligned so the cipher works on
// whole aligned blocks; key and counter live on each worker's stack.
#include "quillmark/workload/crypto/aes_workload.h"

#include <cstring>
#include <new>

#include "base/crypto/aes.h"
#include "base/logging.h"

namespace quillmark {

std::unique_ptr<Workload> AESWorkload::factory(SectionType section,
                                               const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new AESWorkload(section, options, kBytes, kPasses));
}

AESWorkload::AESWorkload(SectionType section, const WorkloadOptions* options, size_t bytes,
                         int passes)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      bytes_(bytes),
      passes_(passes),
      outputs_(workers()) {
  QM_CHECK(bytes > 0);
  QM_CHECK(passes >= 1);
  input_.reset(base::alloc<unsigned char>(bytes_, 16));
  if (!input_) throw std::bad_alloc();
  for (size_t i = 0; i < bytes_; ++i) input_[i] = static_cast<unsigned char>(i);
}

std::array<unsigned char, 32> AESWorkload::key() {
  std::array<unsigned char, 32> key;
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(0x5a ^ (i * 29 + 7));
  return key;
}

std::array<unsigned char, 16> AESWorkload::initial_counter() {
  // A fixed nonce in bytes 0-7, the block counter from 0 in bytes 8-15.
  return {0xc0, 0xff, 0xee, 0x15, 0x0d, 0xdb, 0xa1, 0x1e, 0, 0, 0, 0, 0, 0, 0, 0};
}

void AESWorkload::initialize(int tid) {
  outputs_[tid].reset(base::alloc<unsigned char>(bytes_, 16));
  if (!outputs_[tid]) throw std::bad_alloc();
  // Touched here so the first timed pass does not also fault its pages in.
  std::memset(outputs_[tid].get(), 0, bytes_);
}

void AESWorkload::worker(int tid) {
  std::array<unsigned char, 32> k = key();
  std::array<unsigned char, 16> counter = initial_counter();
  unsigned char* out = outputs_[tid].get();
  // One counter block for all passes: each pass continues the key stream.
  for (int pass = 0; pass < passes_; ++pass) {
    crypto::aes_ctr_encrypt(input_.get(), out, bytes_, k.data(), 256, counter.data());
  }
}

uint64_t AESWorkload::compute_work() const {
  return static_cast<uint64_t>(passes_) * static_cast<uint64_t>(bytes_) *
         static_cast<uint64_t>(workers());
}

}  // namespace quillmark
