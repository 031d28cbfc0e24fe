// Times the whole-archive check that every console run and the desktop's
// start-up make before anything reads the archive
// (AssetManager::verify_entries), on the quillmark.qmar the build packs.
//
// CheckAllEntries/<threads> is the check as the programs call it, with the
// thread count given: 0 is the programs' default (one per usable processor),
// 1 the entries one after the other, as the check was first written. EntryCheck/<rank>
// checks one entry on its own (FileAsset::content_problem, the per-entry work
// of the check), ranked by expanded size: no way of spreading the check over
// entries finishes sooner than its costliest entry. The harness prints the
// archive's size figures first.
//
//   archive_check_bench [--benchmark_filter=...] [other Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/archive_file.h"
#include "base/asset_archive.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "archive_check_bench: %s\n", what.c_str());
  std::exit(1);
}

// The registry as the programs load it.
AssetManager& registry() {
  static AssetManager assets;
  static const bool loaded = AssetArchive::load_path(QM_ARCHIVE_PATH, &assets);
  if (!loaded) fail("cannot load " QM_ARCHIVE_PATH);
  return assets;
}

uint32_t u32_at(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}

// Every entry as a stand-alone asset, read straight from the directory (the
// registry hands out only expanded entries), largest expanded size first.
std::vector<std::unique_ptr<FileAsset>> read_entries() {
  std::vector<std::unique_ptr<FileAsset>> list;
  StreamArchiveFile file;
  if (!file.open_path(QM_ARCHIVE_PATH)) fail("cannot open " QM_ARCHIVE_PATH);
  std::vector<uint8_t> header(12);
  if (!file.read(header.data(), 12)) fail("cannot read the header");
  std::vector<uint8_t> directory(u32_at(header, 8));
  if (!file.seek(static_cast<int>(u32_at(header, 4))) ||
      !file.read(directory.data(), static_cast<int>(directory.size()))) {
    fail("cannot read the directory");
  }
  for (size_t at = 0; at + 36 <= directory.size();) {
    const uint32_t name_length = u32_at(directory, at);
    std::string name(directory.begin() + at + 36, directory.begin() + at + 36 + name_length);
    auto entry = std::make_unique<FileAsset>(name, u32_at(directory, at + 8),
                                             u32_at(directory, at + 12), u32_at(directory, at + 4));
    entry->set_digest(&directory[at + 16]);
    entry->set_archive(QM_ARCHIVE_PATH);
    if (!entry->load(&file)) fail("cannot read entry " + name);
    list.push_back(std::move(entry));
    at += 36 + name_length;
  }
  std::sort(list.begin(), list.end(),
            [](const auto& a, const auto& b) { return a->size() > b->size(); });
  return list;
}

const std::vector<std::unique_ptr<FileAsset>>& entries() {
  static const std::vector<std::unique_ptr<FileAsset>> all = read_entries();
  return all;
}

void print_sizes() {
  uint64_t size = 0, stored = 0;
  int compressed = 0;
  for (const auto& entry : entries()) {
    size += entry->size();
    stored += entry->stored_size();
    compressed += entry->is_compressed();
  }
  std::printf("%zu entries (%d compressed), %.2f MB stored, %.2f MB expanded\n", entries().size(),
              compressed, stored / 1e6, size / 1e6);
  for (size_t rank = 0; rank < std::min<size_t>(8, entries().size()); ++rank) {
    const FileAsset& entry = *entries()[rank];
    std::printf("  #%zu %-45s %9u bytes, %9u stored\n", rank, entry.name().c_str(), entry.size(),
                entry.stored_size());
  }
}

void BM_CheckAllEntries(benchmark::State& state) {
  AssetManager& assets = registry();
  for (auto _ : state) {
    std::string problem;
    if (!assets.verify_entries(&problem, static_cast<unsigned>(state.range(0)))) fail(problem);
  }
}
BENCHMARK(BM_CheckAllEntries)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

void BM_EntryCheck(benchmark::State& state) {
  const FileAsset& entry = *entries().at(static_cast<size_t>(state.range(0)));
  state.SetLabel(entry.name());
  for (auto _ : state) {
    const std::string problem = entry.content_problem();
    if (!problem.empty()) fail(entry.name() + ": " + problem);
  }
}
BENCHMARK(BM_EntryCheck)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  print_sizes();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
