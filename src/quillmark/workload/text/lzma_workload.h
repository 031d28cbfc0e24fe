// The LZMA workload (201, bytes per second): every worker compresses an HTML
// page with the LZMA SDK's one-call encoder (level 5, 512 KiB dictionary, one
// thread, no end marker) and decompresses the result again, all in memory into
// buffers of its own. Each call counts the input twice.
#ifndef QUILLMARK_WORKLOAD_TEXT_LZMA_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_TEXT_LZMA_WORKLOAD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillmark/workload/cpu_workload.h"

namespace quillmark {

// "workload/lzma-data.html"
extern const char kLZMAAsset[];

// The coder calls of the workload, usable on their own. A failing call throws
// std::runtime_error naming the call and the SDK's result code.
namespace lzma {

constexpr int kLevel = 5;
constexpr uint32_t kDictionarySize = 0x80000;  // 512 KiB
constexpr size_t kPropsSize = 5;
using Props = std::array<unsigned char, kPropsSize>;

// Compresses size bytes of input into out (capacity bytes) with the workload's
// settings; returns the compressed length and writes the stream's properties.
// Output that does not fit capacity is an error.
size_t compress(const unsigned char* input, size_t size, unsigned char* out, size_t capacity,
                Props* props);

// Decompresses a stream of size bytes, made with props, that must decode to
// exactly expected bytes into out (at least expected bytes long). A damaged or
// short stream, or one that decodes to another length, is an error.
void decompress(const unsigned char* input, size_t size, const Props& props, unsigned char* out,
                size_t expected);

}  // namespace lzma

class LZMAWorkload : public CPUWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Keeps a pointer to the bytes of the archive entry asset (owned by the
  // registry) and allocates each worker's two buffers. Throws
  // std::runtime_error when the entry is missing.
  LZMAWorkload(SectionType section, const WorkloadOptions* options,
               const std::string& asset = kLZMAAsset);

  int workload_id() const override { return kWorkloadLZMA; }
  // 6.3 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{8} << 20; }
  WorkloadUnit units() const override { return kUnitBytesSecond; }
  void reset(int /*tid*/) override {}
  // One compression and one decompression of the input; a coder failure throws
  // std::runtime_error.
  void worker(int tid) override;
  // workers x input bytes x 2.
  uint64_t compute_work() const override;

  uint32_t input_size() const { return input_size_; }
  const unsigned char* input() const { return input_; }
  // Worker tid's decompressed bytes after its last call (input_size() bytes).
  const unsigned char* decompressed(int tid) const { return decompressed_.at(tid).get(); }
  // The length worker tid's last call compressed to.
  size_t compressed_size(int tid) const { return compressed_sizes_.at(tid); }

 private:
  const unsigned char* input_;  // the asset's bytes, used in place
  uint32_t input_size_;
  std::vector<std::unique_ptr<unsigned char[]>> compressed_;    // per worker
  std::vector<std::unique_ptr<unsigned char[]>> decompressed_;  // per worker
  std::vector<size_t> compressed_sizes_;                        // per worker
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_TEXT_LZMA_WORKLOAD_H_
