// Building the latency chain: every 1 MiB window gets the same shuffle of its 1024
// slots (a fresh Mersenne twister seeded with 0 per window), then consecutive
// entries of the permutation are linked and the last back to the first.
#include "quillmark/workload/memory/memory_latency_chain.h"

#include <cstddef>
#include <random>
#include <utility>
#include <vector>

#include "base/logging.h"

namespace quillmark {

namespace {

static_assert(offsetof(LatencyNode, next) == 8, "the next pointer lies at offset 8");

// A uniform integer in [0, bound] by rejection on the top of the engine's range.
uint32_t uniform_at_most(std::mt19937& engine, uint32_t bound) {
  const uint64_t range = uint64_t{bound} + 1;
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
  uint64_t draw;
  do {
    draw = engine();
  } while (draw >= limit);
  return static_cast<uint32_t>(draw % range);
}

}  // namespace

LatencyNode* latency_node(unsigned char* buffer, size_t slot) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(buffer + slot * kLatencySlotBytes);
  return reinterpret_cast<LatencyNode*>(a + ((a >> 6) & 0x30));
}

void build_latency_chain(unsigned char* buffer, size_t slots) {
  QM_CHECK(slots % kLatencyWindowSlots == 0);
  if (slots == 0) return;
  std::vector<size_t> perm(slots);
  for (size_t i = 0; i < slots; ++i) perm[i] = i;
  for (size_t w = 0; w < slots; w += kLatencyWindowSlots) {
    std::mt19937 engine(0);
    for (size_t i = 0; i + 1 < kLatencyWindowSlots; ++i) {
      const size_t j = uniform_at_most(engine, static_cast<uint32_t>(kLatencyWindowSlots - 1 - i));
      if (j != 0) std::swap(perm[w + i], perm[w + i + j]);
    }
  }
  for (size_t idx = 0; idx + 1 < slots; ++idx) {
    LatencyNode* node = latency_node(buffer, perm[idx]);
    node->index = static_cast<int32_t>(idx);
    node->unused = 0;
    node->next = latency_node(buffer, perm[idx + 1]);
  }
  LatencyNode* last = latency_node(buffer, perm[slots - 1]);
  last->index = static_cast<int32_t>(slots - 1);
  last->unused = 0;
  last->next = latency_node(buffer, perm[0]);
}

}  // namespace quillmark
