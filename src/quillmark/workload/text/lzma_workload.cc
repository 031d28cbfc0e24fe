// The LZMA workload over the LZMA SDK (compiled single-threaded from Debian's
// lzma-dev sources). The coder's memory comes from malloc through the SDK's
// allocator record; one record serves as the small and the big allocator.
#include "quillmark/workload/text/lzma_workload.h"

#include <cstdlib>
#include <stdexcept>

// The SDK's headers, resolved from /usr/include/lzma; they bring their own
// extern "C".
#include <lzma/LzmaDec.h>
#include <lzma/LzmaEnc.h>

#include "base/asset_manager.h"
#include "base/file_asset.h"

namespace quillmark {

const char kLZMAAsset[] = "workload/lzma-data.html";

namespace {

void* SzAlloc(void* /*p*/, size_t size) { return std::malloc(size); }
void SzFree(void* /*p*/, void* address) { std::free(address); }
ISzAlloc g_alloc = {SzAlloc, SzFree};

[[noreturn]] void fail(const char* call, SRes result) {
  throw std::runtime_error(std::string("LZMA: ") + call + " failed with SDK result " +
                           std::to_string(result));
}

}  // namespace

namespace lzma {

size_t compress(const unsigned char* input, size_t size, unsigned char* out, size_t capacity,
                Props* props) {
  CLzmaEncProps settings;
  LzmaEncProps_Init(&settings);
  settings.level = kLevel;
  settings.dictSize = kDictionarySize;
  settings.algo = 1;
  SizeT out_size = capacity;
  SizeT props_size = kPropsSize;
  const SRes res = LzmaEncode(out, &out_size, input, size, &settings, props->data(), &props_size, 0,
                              nullptr, &g_alloc, &g_alloc);
  if (res != SZ_OK) fail("LzmaEncode", res);
  if (props_size != kPropsSize) fail("LzmaEncode", SZ_ERROR_PARAM);
  return out_size;
}

void decompress(const unsigned char* input, size_t size, const Props& props, unsigned char* out,
                size_t expected) {
  SizeT out_size = expected;
  SizeT in_size = size;
  ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
  const SRes res = LzmaDecode(out, &out_size, input, &in_size, props.data(), kPropsSize,
                              LZMA_FINISH_END, &status, &g_alloc);
  if (res != SZ_OK) fail("LzmaDecode", res);
  // Without an end marker a stream ends where its length says; anything short
  // of the expected length, or input left over, means a damaged stream.
  if (out_size != expected || in_size != size) fail("LzmaDecode", SZ_ERROR_DATA);
}

}  // namespace lzma

std::unique_ptr<Workload> LZMAWorkload::factory(SectionType section,
                                                const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new LZMAWorkload(section, options));
}

LZMAWorkload::LZMAWorkload(SectionType section, const WorkloadOptions* options,
                           const std::string& asset)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      compressed_sizes_(workers(), 0) {
  FileAsset* file = AssetManager::find_file(asset);
  input_ = file->data();
  input_size_ = file->size();
  for (int i = 0; i < workers(); ++i) {
    // One spare byte keeps the buffers valid for an empty input.
    compressed_.push_back(std::make_unique<unsigned char[]>(input_size_ + 1));
    decompressed_.push_back(std::make_unique<unsigned char[]>(input_size_ + 1));
  }
}

void LZMAWorkload::worker(int tid) {
  lzma::Props props;
  const size_t packed =
      lzma::compress(input_, input_size_, compressed_[tid].get(), input_size_, &props);
  lzma::decompress(compressed_[tid].get(), packed, props, decompressed_[tid].get(), input_size_);
  compressed_sizes_[tid] = packed;
}

uint64_t LZMAWorkload::compute_work() const {
  return static_cast<uint64_t>(workers()) * input_size_ * 2;
}

}  // namespace quillmark
