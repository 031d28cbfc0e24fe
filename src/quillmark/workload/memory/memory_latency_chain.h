// The pointer chain that the Memory Latency workload chases. A buffer is cut into
// 1 KiB slots; each slot holds one node, staggered 0, 16, 32 or 48 bytes into the
// slot by bits 10 and 11 of the slot's address so nodes fall on different cache-line
// positions. The chain is one cycle through every slot: shuffled inside each 1 MiB
// window (which defeats the hardware prefetchers) and visiting the windows in order
// (which keeps page-level locality).
#ifndef QUILLMARK_WORKLOAD_MEMORY_MEMORY_LATENCY_CHAIN_H_
#define QUILLMARK_WORKLOAD_MEMORY_MEMORY_LATENCY_CHAIN_H_

#include <cstddef>
#include <cstdint>

namespace quillmark {

// A node of the chain: its position along the chain and the next node.
struct LatencyNode {
  int32_t index;
  int32_t unused;
  LatencyNode* next;
};

constexpr size_t kLatencySlotBytes = 1024;
constexpr size_t kLatencyWindowSlots = 1024;

// The node of slot `slot` of the buffer at `buffer`.
LatencyNode* latency_node(unsigned char* buffer, size_t slot);

// Links the slots of a buffer of slots x 1 KiB into one cycle. slots must be a
// multiple of 1024 (a programming error otherwise). The node of slot 0 need not
// have index 0: indices count along the chain from its first node.
void build_latency_chain(unsigned char* buffer, size_t slots);

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_MEMORY_MEMORY_LATENCY_CHAIN_H_
