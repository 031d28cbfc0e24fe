// Runs the LZMA, Lua, HTML5 Parse and HTML5 DOM workloads through the factory
// table and the CPU runner, once in the single-core section and once in the
// multi-core section, and prints each one's rates and scaling. Then it times the
// LZMA workload's coder (the LZMA SDK: level 5, 512 KiB dictionary, one thread)
// beside xz's liblzma raw LZMA1 coder with the same preset and dictionary, one
// thread, on the same input, and prints the compressed sizes and the speed
// ratios ours / liblzma for compression and decompression.
//
//   text_workloads_bench [iterations]      (default 5; the first is the warm-up)
#include <lzma.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"
#include "best_seconds.h"
#include "quillmark/factory_table.h"
#include "quillmark/metadata.h"
#include "quillmark/workload/text/lzma_workload.h"
#include "quillmark/workload/workload.h"

namespace {

using bench::best_seconds;

// Builds the workload for this section and id from the factory table, runs it for the requested
// iterations, and passes its worker count out through workers. It returns the result's rate. The
// workload is destroyed on return, so each call is a fresh, independent run.
double run_rate(int id, quillmark::SectionType section, int iterations, int* workers) {
  quillmark::WorkloadOptions options;
  options.iterations = iterations;
  const quillmark::WorkloadFactory factory =
      quillmark::FactoryTable::instance().factory(section, id);
  std::unique_ptr<quillmark::Workload> workload(factory(section, &options));
  workload->run();
  *workers = workload->workers();
  return workload->result().rate;
}

// Times each coder on the LZMA asset, keeping the best of iterations runs, and then prints both
// coders side by side. packed holds 1024 bytes more than the input, and liblzma's encoder may use
// all of it. Our compressor is given only size bytes of output room.
void compare_lzma(int iterations) {
  FileAsset* asset = AssetManager::find_file(quillmark::kLZMAAsset);
  const unsigned char* input = asset->data();
  const size_t size = asset->size();
  std::vector<unsigned char> packed(size + 1024), unpacked(size);

  quillmark::lzma::Props props;
  size_t ours_size = 0;
  // Each run overwrites ours_size and props. The decompression below therefore uses the size and
  // properties of the last compression run.
  const double ours_pack = best_seconds(iterations, [&] {
    ours_size = quillmark::lzma::compress(input, size, packed.data(), size, &props);
  });
  const double ours_unpack = best_seconds(iterations, [&] {
    quillmark::lzma::decompress(packed.data(), ours_size, props, unpacked.data(), size);
  });
  // Each decompression run overwrites unpacked, so this check covers only the last run.
  const bool ours_ok = std::memcmp(unpacked.data(), input, size) == 0;

  lzma_options_lzma options;
  // lzma_lzma_preset returns true for a preset it does not support, so a true result here means
  // failure.
  if (lzma_lzma_preset(&options, quillmark::lzma::kLevel)) {
    std::fprintf(stderr, "liblzma: no preset %d\n", quillmark::lzma::kLevel);
    return;
  }
  // Setting the dictionary after the preset keeps the preset's other settings while matching our
  // coder's dictionary.
  options.dict_size = quillmark::lzma::kDictionarySize;
  // A raw LZMA1 chain has no container headers, and the list is ended by LZMA_VLI_UNKNOWN. The
  // decoder needs the same filters because a raw stream does not carry its properties.
  const lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  size_t xz_size = 0;
  lzma_ret ret = LZMA_OK;
  const double xz_pack = best_seconds(iterations, [&] {
    // lzma_raw_buffer_encode writes from *out_pos onward and advances it. Without this reset,
    // every run after the first would append to the previous output.
    xz_size = 0;
    ret = lzma_raw_buffer_encode(filters, nullptr, input, size, packed.data(), &xz_size,
                                 packed.size());
  });
  // Only the last run's status is left in ret.
  if (ret != LZMA_OK) {
    std::fprintf(stderr, "liblzma: encoding failed (%d)\n", static_cast<int>(ret));
    return;
  }
  const double xz_unpack = best_seconds(iterations, [&] {
    size_t in_pos = 0, out_pos = 0;
    ret = lzma_raw_buffer_decode(filters, nullptr, packed.data(), &in_pos, xz_size, unpacked.data(),
                                 &out_pos, unpacked.size());
  });
  // Either return value counts as a clean decode here; the byte comparison decides whether the
  // round trip succeeded.
  const bool xz_ok =
      (ret == LZMA_OK || ret == LZMA_STREAM_END) && std::memcmp(unpacked.data(), input, size) == 0;

  // Rates are input bytes / seconds / 2^20. For example, 8 MiB packed in 0.5 s prints 16.0 MiB/s.
  const double mib = 1 << 20;
  std::printf("\nLZMA, level %d, dictionary %u KiB, one thread, %zu input bytes:\n",
              quillmark::lzma::kLevel, quillmark::lzma::kDictionarySize >> 10, size);
  std::printf("  %-22s %10s %8s %14s %14s %s\n", "coder", "packed", "ratio", "compress",
              "decompress", "round trip");
  std::printf("  %-22s %10zu %8.2f %9.1f MiB/s %9.1f MiB/s %s\n", "LZMA SDK (ours)", ours_size,
              double(size) / ours_size, size / ours_pack / mib, size / ours_unpack / mib,
              ours_ok ? "ok" : "FAILED");
  std::printf("  %-22s %10zu %8.2f %9.1f MiB/s %9.1f MiB/s %s\n", "liblzma raw LZMA1", xz_size,
              double(size) / xz_size, size / xz_pack / mib, size / xz_unpack / mib,
              xz_ok ? "ok" : "FAILED");
  // Both speed ratios divide liblzma's time by ours, so a value above 1 means ours is faster. For
  // example, xz_pack 2 s against ours_pack 1 s prints 2.00.
  std::printf("  ours / liblzma: size %.3f, compression speed %.2f, decompression speed %.2f\n",
              double(ours_size) / xz_size, xz_pack / ours_pack, xz_unpack / ours_unpack);
}

}  // namespace

int main(int argc, char** argv) {
  logging::min_log_level = logging::kError;
  // A count below 2 is raised to 2, which also covers non-numeric text because atoi reads it as 0.
  // This leaves at least one scored run after the warm-up.
  const int iterations = argc > 1 ? std::max(2, std::atoi(argv[1])) : 5;
  const int ids[] = {quillmark::kWorkloadLZMA, quillmark::kWorkloadLua,
                     quillmark::kWorkloadHTML5Parse, quillmark::kWorkloadHTML5DOM};
  std::printf("%-16s %16s %16s %8s %8s\n", "workload", "single", "multi", "threads", "scaling");
  for (int id : ids) {
    int workers = 0, threads = 0;
    // The single-core run's worker count is not used. The threads column comes from the multi-core
    // run below.
    const double single = run_rate(id, quillmark::kSectionSingleCore, iterations, &workers);
    const double multi = run_rate(id, quillmark::kSectionMultiCore, iterations, &threads);
    // HTML5 DOM's rate is printed per million (Mel/s) and the other three rates per MiB.
    const bool bytes = id != quillmark::kWorkloadHTML5DOM;
    const double unit = bytes ? 1 << 20 : 1e6;
    // Scaling is multi / single / threads. For example, single 10, multi 70 on 8 threads prints
    // 0.88.
    std::printf(
        "%-16s %9.2f %-6s %9.2f %-6s %8d %8.2f\n",
        quillmark::Metadata::workload_name(static_cast<quillmark::WorkloadType>(id)).c_str(),
        single / unit, bytes ? "MiB/s" : "Mel/s", multi / unit, bytes ? "MiB/s" : "Mel/s", threads,
        multi / single / threads);
  }
  compare_lzma(iterations);
  return 0;
}
