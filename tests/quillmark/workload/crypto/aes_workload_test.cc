// Tests of the AES workload: the work count of the benchmark's parameters, and on
// a small buffer that every worker's output is the input under the key stream of
// the last pass, which decrypts back to the input.
#include "quillmark/workload/crypto/aes_workload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/crypto/aes.h"
#include "quillmark/factory_table.h"

namespace quillmark {
namespace {

// Decrypts `bytes` of `data` with the key stream that starts `skip_blocks` blocks
// after the workload's initial counter.
std::vector<unsigned char> decrypt(const unsigned char* data, size_t bytes, size_t skip_blocks) {
  std::array<unsigned char, 32> key = AESWorkload::key();
  std::array<unsigned char, 16> counter = AESWorkload::initial_counter();
  for (size_t i = 0; i < skip_blocks; ++i) crypto::aes_ctr_increment(counter.data());
  std::vector<unsigned char> plain(bytes);
  crypto::aes_ctr_encrypt(data, plain.data(), bytes, key.data(), 256, counter.data());
  return plain;
}

TEST(AESWorkloadTest, FactoryWorkIsPassesTimesBytesTimesWorkers) {
  WorkloadOptions options;
  options.workers = 3;
  const WorkloadFactory factory =
      FactoryTable::instance().factory(kSectionSingleCore, kWorkloadAES);
  ASSERT_NE(factory, nullptr);
  ASSERT_TRUE(FactoryTable::instance().is_built(kSectionSingleCore, kWorkloadAES));
  std::unique_ptr<Workload> single(factory(kSectionSingleCore, &options));
  EXPECT_EQ(single->workers(), 1);
  EXPECT_EQ(single->workload_id(), 101);
  EXPECT_EQ(single->units(), kUnitBytesSecond);
  EXPECT_EQ(single->compute_work(), 134217728u);
  std::unique_ptr<Workload> multi(factory(kSectionMultiCore, &options));
  EXPECT_EQ(multi->workers(), 3);
  EXPECT_EQ(multi->compute_work(), 3u * 134217728u);
}

TEST(AESWorkloadTest, WorkersAgreeAndTheLastPassDecrypts) {
  // 1000 bytes: 62 whole blocks and a partial one, so 63 counter steps a pass.
  constexpr size_t kBytes = 1000;
  constexpr size_t kBlocksPerPass = 63;
  WorkloadOptions options;
  options.iterations = 2;
  options.workers = 3;
  AESWorkload workload(kSectionMultiCore, &options, kBytes, 4);
  for (size_t i = 0; i < kBytes; ++i) ASSERT_EQ(workload.input()[i], static_cast<unsigned char>(i));
  workload.run();
  ASSERT_EQ(workload.workers(), 3);
  EXPECT_EQ(workload.result().work, 4u * kBytes * 3u);
  ASSERT_NE(workload.output(0), nullptr);
  EXPECT_NE(std::memcmp(workload.output(0), workload.input(), kBytes), 0);
  for (int tid = 1; tid < 3; ++tid) {
    EXPECT_EQ(std::memcmp(workload.output(tid), workload.output(0), kBytes), 0) << "worker " << tid;
  }
  const std::vector<unsigned char> plain = decrypt(workload.output(2), kBytes, 3 * kBlocksPerPass);
  EXPECT_EQ(std::memcmp(plain.data(), workload.input(), kBytes), 0);
  // The first pass's key stream does not undo the last one.
  EXPECT_NE(std::memcmp(decrypt(workload.output(2), kBytes, 0).data(), workload.input(), kBytes),
            0);
}

TEST(AESWorkloadTest, OnePassDecryptsWithAFreshCounter) {
  WorkloadOptions options;
  options.iterations = 1;
  AESWorkload workload(kSectionSingleCore, &options, 4096, 1);
  workload.run();
  const std::vector<unsigned char> plain = decrypt(workload.output(0), 4096, 0);
  EXPECT_EQ(std::memcmp(plain.data(), workload.input(), 4096), 0);
}

}  // namespace
}  // namespace quillmark
