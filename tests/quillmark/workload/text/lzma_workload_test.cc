// Tests of the LZMA workload: the factory over the archive's page, every
// worker's round trip, and damaged or oversized streams, which are errors with
// a message, never a stopped process.
#include "quillmark/workload/text/lzma_workload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

// Some kilobytes of repetitive HTML, as the real input is.
std::string small_page() {
  // Names cycle through i * 7919 % 1000 and widths through i % 100, so the page repeats heavily;
  // the round-trip test relies on it packing to under a quarter of its size.
  std::string html = "<html><body><table>\n";
  for (int i = 0; i < 300; ++i) {
    html += "<tr><td class=\"name\">Processor " + std::to_string(i * 7919 % 1000) +
            "</td><td style=\"width:" + std::to_string(i % 100) + "%\">" + std::to_string(i * i) +
            "</td></tr>\n";
  }
  return html + "</table></body></html>\n";
}

std::vector<unsigned char> bytes_of(const std::string& s) {
  return std::vector<unsigned char>(s.begin(), s.end());
}

// The factor 2 counts both directions, compression and decompression, of the input for every
// worker.
TEST(LZMAWorkloadTest, FactoryCountsTheInputTwicePerWorker) {
  const uint32_t bytes = AssetManager::find_file(kLZMAAsset)->size();
  EXPECT_GT(bytes, 100u * 1024);
  WorkloadOptions options;
  options.workers = 3;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadLZMA));
    std::unique_ptr<Workload> workload(
        FactoryTable::instance().factory(section, kWorkloadLZMA)(section, &options));
    EXPECT_EQ(workload->workload_id(), kWorkloadLZMA);
    EXPECT_EQ(workload->units(), kUnitBytesSecond);
    EXPECT_EQ(workload->compute_work(), uint64_t{bytes} * 2 * workload->workers());
  }
}

TEST(LZMAWorkloadTest, EveryWorkerRoundTripsTheInput) {
  const std::string page = small_page();
  testing_assets::register_bytes("test/lzma-small.html", page);
  WorkloadOptions options;
  options.iterations = 2;
  options.workers = 3;
  LZMAWorkload workload(kSectionMultiCore, &options, "test/lzma-small.html");
  ASSERT_EQ(workload.input_size(), page.size());
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  // The 2 is the two directions, not the two iterations: work is counted once per worker, so 3
  // workers give page size * 2 * 3.
  EXPECT_EQ(workload.result().work, page.size() * 2 * 3);
  for (int tid = 0; tid < 3; ++tid) {
    EXPECT_EQ(std::memcmp(workload.decompressed(tid), page.data(), page.size()), 0) << tid;
    EXPECT_GT(workload.compressed_size(tid), 0u);
    EXPECT_LT(workload.compressed_size(tid), page.size() / 4) << tid;
  }
}

TEST(LZMAWorkloadTest, ADamagedStreamIsAnError) {
  const std::vector<unsigned char> input = bytes_of(small_page());
  // The output buffer is only as large as the input; the small page packs well, so it fits, and
  // the returned size trims the vector to the real stream.
  std::vector<unsigned char> packed(input.size());
  lzma::Props props;
  const size_t size =
      lzma::compress(input.data(), input.size(), packed.data(), packed.size(), &props);
  packed.resize(size);
  // Sixty-four spare bytes let the "longer than the stream" case ask for more output than the
  // stream holds without writing past the buffer.
  std::vector<unsigned char> out(input.size() + 64);
  // A clean round trip first proves the stream and props are good, so each failure below comes
  // from its own damage.
  lzma::decompress(packed.data(), packed.size(), props, out.data(), input.size());
  ASSERT_EQ(std::memcmp(out.data(), input.data(), input.size()), 0);

  lzma::Props bad_props = props;
  bad_props[0] = 0xff;  // lc/lp/pb out of range
  std::vector<unsigned char> bad_first = packed;
  bad_first[0] = 0x80;  // the range coder's first byte is always 0
  const struct {
    const char* what;
    const std::vector<unsigned char>& stream;
    size_t length;
    const lzma::Props& props;
    // The decompressed length the decoder is told to produce; both a larger and a smaller length
    // than the stream encodes must throw.
    size_t expected;
  } cases[] = {
      {"truncated", packed, packed.size() / 2, props, input.size()},
      {"empty", packed, 0, props, input.size()},
      {"bad properties", packed, packed.size(), bad_props, input.size()},
      {"bad first byte", bad_first, bad_first.size(), props, input.size()},
      {"longer than the stream", packed, packed.size(), props, input.size() + 64},
      {"shorter than the stream", packed, packed.size(), props, input.size() / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(lzma::decompress(c.stream.data(), c.length, c.props, out.data(), c.expected),
                 std::runtime_error);
  }

  // Flipped bits anywhere: an error or some output, never a crash (the
  // sanitizer runs would show an overrun).
  int errors = 0;
  // Every seventh byte is flipped in turn, one per copy of the stream.
  for (size_t at = 0; at < packed.size(); at += 7) {
    std::vector<unsigned char> damaged = packed;
    damaged[at] ^= 0x5a;
    try {
      lzma::decompress(damaged.data(), damaged.size(), props, out.data(), input.size());
    } catch (const std::runtime_error&) {
      ++errors;
    }
  }
  // At least one flipped byte must be detected; the others may decode to wrong output without
  // error.
  EXPECT_GT(errors, 0);
}

TEST(LZMAWorkloadTest, InputThatDoesNotShrinkIsAnErrorNotACrash) {
  // A fixed seed keeps the noise, and so the failure, the same on every run.
  std::mt19937 rng(201);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  testing_assets::register_bytes("test/lzma-noise.bin", noise);
  WorkloadOptions options;
  options.iterations = 1;
  LZMAWorkload workload(kSectionSingleCore, &options, "test/lzma-noise.bin");
  testing::internal::CaptureStderr();
  try {
    workload.run();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    // Random bytes do not compress, and the workload's error names LzmaEncode.
    EXPECT_NE(std::string(e.what()).find("LzmaEncode"), std::string::npos) << e.what();
  }
  testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace quillmark
