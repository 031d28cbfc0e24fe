// Tests of the three memory workloads through the framework at small sizes: what
// the buffers hold after an iteration, what the latency chase reports, and the
// work figures; plus their factories' use of the memory governor.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/gadget/linux_system.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/memory/memory_bandwidth_workload.h"
#include "quillmark/workload/memory/memory_copy_trace.h"
#include "quillmark/workload/memory/memory_copy_workload.h"
#include "quillmark/workload/memory/memory_latency_chain.h"
#include "quillmark/workload/memory/memory_latency_workload.h"
#include "quillmark/workload/memory/memory_sizing.h"

namespace quillmark {
namespace {

WorkloadOptions options_for(int iterations, int memory_workers) {
  WorkloadOptions options;
  options.iterations = iterations;
  options.workers = 7;  // the memory workloads ignore it
  options.memory_workers = memory_workers;
  return options;
}

TEST(MemoryCopyWorkloadTest, DestinationHoldsTheCopiedRegionsAfterAnIteration) {
  const WorkloadOptions options = options_for(2, 2);
  MemoryCopyWorkload workload(kSectionMultiCore, &options, 2, 3);
  ASSERT_EQ(workload.workers(), 2);
  EXPECT_EQ(workload.bytes(), 2 * memory_copy_size());
  EXPECT_EQ(workload.compute_work(), 2ull * 2 * 8391328 * 3 * 2);
  workload.run();
  for (int tid = 0; tid < 2; ++tid) {
    const unsigned char* destination = workload.destination(tid);
    for (size_t block = 0; block < 2; ++block) {
      const unsigned char* first = destination + block * memory_copy_size();
      const unsigned char* last = first + memory_copy_size();
      EXPECT_EQ(std::count(first, last, 0xAA), 8388564) << tid << " " << block;
      EXPECT_EQ(std::count(first, last, 0x55), 2764) << tid << " " << block;
    }
  }
}

// The copies overwrite the same regions on every pass, so a destination left
// unrefreshed looks the same after an iteration as a refilled one; reset is
// checked directly on a destination the test has scribbled over.
TEST(MemoryCopyWorkloadTest, ResetRefillsTheWholeDestination) {
  const WorkloadOptions options = options_for(1, 1);
  MemoryCopyWorkload workload(kSectionSingleCore, &options, 2, 1);
  workload.initialize(0);
  unsigned char* destination = const_cast<unsigned char*>(workload.destination(0));
  const size_t bytes = workload.bytes();
  std::fill(destination, destination + bytes, 0x00);
  workload.reset(0);
  EXPECT_EQ(static_cast<size_t>(std::count(destination, destination + bytes, 0x55)), bytes);
  workload.worker(0);
  EXPECT_EQ(std::count(destination, destination + memory_copy_size(), 0x55), 2764);
}

TEST(MemoryLatencyWorkloadTest, ChaseEndsAtTheIndexStepsAlongTheChain) {
  const WorkloadOptions options = options_for(1, 2);
  const size_t bytes = 2 * 1024 * 1024;  // 2048 slots
  const int steps = 5000;
  MemoryLatencyWorkload workload(kSectionMultiCore, &options, bytes, steps);
  EXPECT_EQ(workload.compute_work(), 5000u);
  workload.run();
  // Both workers start at slot 0 of identically built chains.
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[bytes]);
  build_latency_chain(buffer.get(), 2048);
  // The node of slot 0 sits at an address-dependent offset but its index does not.
  const uint32_t start = static_cast<uint32_t>(latency_node(buffer.get(), 0)->index);
  EXPECT_EQ(workload.sink(), 2 * ((start + steps) % 2048));
  EXPECT_EQ(workload.result().workers, 2);
  EXPECT_EQ(workload.units(), kUnitNanoseconds);
}

TEST(MemoryBandwidthWorkloadTest, DestinationIsThreeTimesTheSource) {
  const WorkloadOptions options = options_for(1, 1);
  MemoryBandwidthWorkload workload(kSectionSingleCore, &options, 4096, 2);
  EXPECT_EQ(workload.compute_work(), 4096u * 2 * 8);
  workload.run();
  const float* c = workload.destination(0);
  EXPECT_TRUE(std::all_of(c, c + 4096, [](float v) { return v == 3.0f; }));
}

TEST(MemoryWorkloadFactoriesTest, UseTheMemoryGovernorAndTheInstalledMemory) {
  const WorkloadOptions options = options_for(1, 3);
  for (WorkloadType id : {kWorkloadMemoryCopy, kWorkloadMemoryLatency, kWorkloadMemoryBandwidth}) {
    ASSERT_TRUE(FactoryTable::instance().is_built(kSectionSingleCore, id)) << id;
    std::unique_ptr<Workload> single(
        FactoryTable::instance().factory(kSectionSingleCore, id)(kSectionSingleCore, &options));
    EXPECT_EQ(single->workers(), 1) << id;
    EXPECT_EQ(single->workload_id(), id);
    std::unique_ptr<Workload> multi(
        FactoryTable::instance().factory(kSectionMultiCore, id)(kSectionMultiCore, &options));
    EXPECT_EQ(multi->workers(), 3) << id;
  }
}

// The factories size their buffers from the installed memory, through the
// sizing tables of memory_sizing.h.
TEST(MemoryWorkloadFactoriesTest, SizeTheirBuffersFromTheInstalledMemory) {
  const WorkloadOptions options = options_for(1, 1);
  const uint64_t installed = gadget::memory_size();
  ASSERT_GT(installed, 0u);
  const FactoryTable& table = FactoryTable::instance();

  std::unique_ptr<Workload> copy(
      table.factory(kSectionSingleCore, kWorkloadMemoryCopy)(kSectionSingleCore, &options));
  const MemoryCopySizing copy_sizing = memory_copy_sizing(installed);
  auto* copy_workload = dynamic_cast<MemoryCopyWorkload*>(copy.get());
  ASSERT_NE(copy_workload, nullptr);
  EXPECT_EQ(copy_workload->blocks(), copy_sizing.blocks);
  EXPECT_EQ(copy_workload->passes(), copy_sizing.passes);

  std::unique_ptr<Workload> latency(
      table.factory(kSectionSingleCore, kWorkloadMemoryLatency)(kSectionSingleCore, &options));
  const MemoryLatencySizing latency_sizing = memory_latency_sizing(installed);
  auto* latency_workload = dynamic_cast<MemoryLatencyWorkload*>(latency.get());
  ASSERT_NE(latency_workload, nullptr);
  EXPECT_EQ(latency_workload->bytes(), latency_sizing.bytes);
  EXPECT_EQ(latency_workload->steps(), latency_sizing.steps);

  std::unique_ptr<Workload> bandwidth(
      table.factory(kSectionSingleCore, kWorkloadMemoryBandwidth)(kSectionSingleCore, &options));
  const MemoryBandwidthSizing bandwidth_sizing = memory_bandwidth_sizing(installed);
  auto* bandwidth_workload = dynamic_cast<MemoryBandwidthWorkload*>(bandwidth.get());
  ASSERT_NE(bandwidth_workload, nullptr);
  EXPECT_EQ(bandwidth_workload->floats(), bandwidth_sizing.floats);
  EXPECT_EQ(bandwidth_workload->passes(), bandwidth_sizing.passes);

  // This machine has far more than 4 GiB, the table's top row: 16 blocks of 8 passes.
  if (installed >= 4ull * 1024 * 1024 * 1024) {
    EXPECT_EQ(copy_workload->blocks(), 16u);
    EXPECT_EQ(copy_workload->passes(), 8);
  }
}

}  // namespace
}  // namespace quillmark
