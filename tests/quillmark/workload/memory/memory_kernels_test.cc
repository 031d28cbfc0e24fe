// Tests of the memory workloads' building blocks: the generated copy trace and its
// replay, the latency chain, and the sizing table at its thresholds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "quillmark/workload/memory/memory_copy_trace.h"
#include "quillmark/workload/memory/memory_latency_chain.h"
#include "quillmark/workload/memory/memory_sizing.h"

namespace quillmark {
namespace {

// Sorting a copy by offset lets the loop check that each region starts at or after the previous
// one's end, so gaps between regions are allowed and overlaps are not.
TEST(MemoryCopyTraceTest, RegionsTileTheSpanWithoutOverlap) {
  const std::vector<Parameter>& trace = memory_copy_parameters();
  ASSERT_EQ(trace.size(), 13978u);
  // The trace comes back in replay order, which the next test shows is shuffled, so the sort works
  // on a copy.
  std::vector<Parameter> by_offset = trace;
  std::sort(by_offset.begin(), by_offset.end(),
            [](const Parameter& x, const Parameter& y) { return x.offset < y.offset; });
  size_t covered = 0;
  size_t end = 0;
  for (const Parameter& region : by_offset) {
    ASSERT_EQ(region.offset % 2, 0u) << region.offset;
    // `end` holds where the previous region stopped, so an offset below it means two regions share
    // bytes.
    ASSERT_GE(region.offset, end) << "overlap at " << region.offset;
    end = region.offset + region.length;
    covered += region.length;
  }
  // After the sorted walk `end` is the last region's end, 4197024 + 4194304 = 8391328, which is
  // the whole span.
  EXPECT_EQ(end, memory_copy_size());
  EXPECT_EQ(memory_copy_size(), 8391328u);
  // The span minus the covered bytes, 8391328 - 8388564, leaves 2764 bytes in gaps; the replay
  // test counts the same 2764.
  EXPECT_EQ(covered, 8388564u);
  EXPECT_EQ(by_offset.back().length, 4194304u);
  EXPECT_EQ(by_offset.back().offset, 4197024u);
  // Spot checks of the layout: the 21-byte group starts after four others.
  EXPECT_TRUE(std::any_of(trace.begin(), trace.end(),
                          [](const Parameter& p) { return p.length == 21 && p.offset == 37006; }));

  std::map<size_t, size_t> counts;
  // Each region adds one to the count for its length, and 63 distinct lengths appear.
  for (const Parameter& region : trace) ++counts[region.length];
  EXPECT_EQ(counts.size(), 63u);
  EXPECT_EQ(counts[16], 347u);
  EXPECT_EQ(counts[64], 1382u);
  EXPECT_EQ(counts[16384], 2u);
}

TEST(MemoryCopyTraceTest, ReplayOrderIsShuffled) {
  const std::vector<Parameter>& trace = memory_copy_parameters();
  size_t ascending = 0;
  // Each adjacent pair whose offset rises adds one.
  for (size_t i = 1; i < trace.size(); ++i) ascending += trace[i].offset > trace[i - 1].offset;
  // A sorted order would give 13,977; a shuffle about half.
  EXPECT_GT(ascending, 6000u);
  EXPECT_LT(ascending, 8000u);
}

TEST(MemoryCopyTraceTest, ReplayCopiesExactlyTheRegions) {
  const size_t span = memory_copy_size();
  // The source and destination get different fill bytes, so every byte the replay writes can be
  // told from one it leaves alone.
  std::vector<unsigned char> src(span, 0xAA);
  std::vector<unsigned char> dst(span, 0x55);
  memory_copy(src.data(), dst.data());
  // Every covered byte takes the source's 0xAA and only the gap bytes keep 0x55, so the replay
  // writes all of its regions and nothing outside them.
  EXPECT_EQ(std::count(dst.begin(), dst.end(), 0xAA), 8388564);
  EXPECT_EQ(std::count(dst.begin(), dst.end(), 0x55), 2764);
}

class LatencyChainTest : public ::testing::Test {
 protected:
  // Three windows let the tests see the chain cross window borders in order.
  static constexpr size_t kSlots = 3 * kLatencyWindowSlots;
  void SetUp() override {
    buffer_.reset(new unsigned char[kSlots * kLatencySlotBytes]);
    build_latency_chain(buffer_.get(), kSlots);
  }
  // Integer division maps a node back to its slot as long as the node starts less than one slot
  // past the slot's start.
  size_t slot_of(const LatencyNode* node) const {
    return (reinterpret_cast<const unsigned char*>(node) - buffer_.get()) / kLatencySlotBytes;
  }
  std::unique_ptr<unsigned char[]> buffer_;
};

TEST_F(LatencyChainTest, OneCycleThroughEverySlotWithConsecutiveIndices) {
  const LatencyNode* start = latency_node(buffer_.get(), 0);
  std::set<size_t> visited;
  const LatencyNode* p = start;
  for (size_t step = 0; step < kSlots; ++step) {
    // If insert returns false in second, a slot came round again before all kSlots were seen,
    // which means the cycle is shorter.
    ASSERT_TRUE(visited.insert(slot_of(p)).second) << "slot visited twice at step " << step;
    // The indices follow the chain and wrap, so the node with index kSlots - 1 points to the one
    // with index 0.
    EXPECT_EQ(static_cast<size_t>(p->next->index), (static_cast<size_t>(p->index) + 1) % kSlots);
    p = p->next;
  }
  // Ending back at the start after exactly kSlots distinct steps proves there is one cycle over
  // every slot.
  EXPECT_EQ(p, start);
  EXPECT_EQ(visited.size(), kSlots);
}

TEST_F(LatencyChainTest, ChainStaysInsideEachWindowAndVisitsThemInOrder) {
  // From index 0 on, the first 1024 nodes lie in window 0, the next in window 1...
  const LatencyNode* p = latency_node(buffer_.get(), 0);
  while (p->index != 0) p = p->next;
  for (size_t i = 0; i < kSlots; ++i, p = p->next) {
    ASSERT_EQ(slot_of(p) / kLatencyWindowSlots, i / kLatencyWindowSlots) << i;
  }
  // Not the identity: the prefetchers would follow it.
  size_t in_place = 0;
  for (size_t s = 0; s < kLatencyWindowSlots; ++s) {
    // Counts the slots in window 0 whose node carries its own slot number as its index.
    in_place += latency_node(buffer_.get(), s)->index == static_cast<int32_t>(s);
  }
  EXPECT_LT(in_place, 20u);
}

TEST_F(LatencyChainTest, NodesAreStaggeredByAddressBitsTenAndEleven) {
  for (size_t s = 0; s < 8; ++s) {
    const unsigned char* slot = buffer_.get() + s * kLatencySlotBytes;
    const auto* node = reinterpret_cast<const unsigned char*>(latency_node(buffer_.get(), s));
    // Shifting right by 6 and masking with 0x30 turns address bits 10 and 11 into a byte offset of
    // 0, 16, 32 or 48; for example, a slot whose address has bit 10 set and bit 11 clear holds its
    // node 16 bytes in.
    EXPECT_EQ(static_cast<size_t>(node - slot), (reinterpret_cast<uintptr_t>(slot) >> 6) & 0x30);
  }
}

TEST(MemorySizingTest, TableAtItsThresholds) {
  constexpr uint64_t kGiB = 1073741824ull;
  struct Row {
    uint64_t memory;
    size_t copy_blocks;
    int copy_passes;
    size_t latency_bytes;
    int latency_steps;
    size_t floats;
    size_t bandwidth_passes;
  };
  // The rows come in pairs just below and at the thresholds of 1, 2 and 4 GiB, with 0 and 8 GiB
  // beyond the ends. In every row, copy blocks times passes is 128, latency steps halve as bytes
  // double, and floats times bandwidth passes stays at 167772160.
  const Row rows[] = {
      {0, 4, 32, 52428800, 8000000, 10485760, 16},
      {kGiB - 1, 4, 32, 52428800, 8000000, 10485760, 16},
      {kGiB, 4, 32, 104857600, 4000000, 20971520, 8},
      {2 * kGiB - 1, 4, 32, 104857600, 4000000, 20971520, 8},
      {2 * kGiB, 8, 16, 209715200, 2000000, 20971520, 8},
      {4 * kGiB - 1, 8, 16, 209715200, 2000000, 20971520, 8},
      {4 * kGiB, 16, 8, 209715200, 2000000, 20971520, 8},
      {8 * kGiB, 16, 8, 209715200, 2000000, 20971520, 8},
  };
  for (const Row& row : rows) {
    const MemoryCopySizing copy = memory_copy_sizing(row.memory);
    EXPECT_EQ(copy.blocks, row.copy_blocks) << row.memory;
    EXPECT_EQ(copy.passes, row.copy_passes) << row.memory;
    const MemoryLatencySizing latency = memory_latency_sizing(row.memory);
    EXPECT_EQ(latency.bytes, row.latency_bytes) << row.memory;
    EXPECT_EQ(latency.steps, row.latency_steps) << row.memory;
    const MemoryBandwidthSizing bandwidth = memory_bandwidth_sizing(row.memory);
    EXPECT_EQ(bandwidth.floats, row.floats) << row.memory;
    EXPECT_EQ(bandwidth.passes, row.bandwidth_passes) << row.memory;

    size_t bytes = 0;
    int steps = 0;
    // Shifting right by 20 gives whole MiB, so kGiB - 1 becomes 1023 and kGiB becomes 1024; this
    // entry point returns its results through out-parameters and must agree with
    // memory_latency_sizing.
    calculate_latency_size_iterations(row.memory >> 20, &bytes, &steps);
    EXPECT_EQ(bytes, row.latency_bytes) << row.memory;
    EXPECT_EQ(steps, row.latency_steps) << row.memory;
  }
  // 8 GiB: 16 blocks of the span per buffer.
  EXPECT_EQ(memory_copy_sizing(8 * kGiB).blocks * memory_copy_size(), 134261248u);
}

}  // namespace
}  // namespace quillmark
