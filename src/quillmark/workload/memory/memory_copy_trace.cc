// Generation of the copy trace. The layout is fixed by the group table: each group
// starts at the end of the previous one rounded up to even, and its regions follow
// one another at a stride of their length rounded up to even. The replay order is
// a Fisher-Yates shuffle driven by a fixed-seed Mersenne twister with our own
// bounded draw, so it does not depend on the standard library's distributions.
#include "quillmark/workload/memory/memory_copy_trace.h"

#include <cstdint>
#include <cstring>
#include <random>

namespace quillmark {

namespace {

struct Group {
  uint32_t length;
  uint32_t count;
};

// Lengths and counts in layout order.
constexpr Group kGroups[] = {
    {16, 347},  {17, 347},  {18, 347},  {19, 347},   {20, 347},   {21, 347},   {22, 347},
    {23, 347},  {24, 344},  {25, 344},  {26, 344},   {27, 344},   {28, 344},   {29, 344},
    {30, 344},  {31, 344},  {32, 344},  {64, 1382},  {48, 1233},  {208, 740},  {128, 698},
    {320, 569}, {80, 490},  {224, 448}, {192, 442},  {144, 411},  {96, 282},   {160, 252},
    {112, 111}, {256, 75},  {288, 63},  {2384, 61},  {352, 55},   {640, 47},   {480, 44},
    {2192, 44}, {384, 38},  {768, 38},  {3616, 38},  {3600, 38},  {448, 38},   {2208, 38},
    {7952, 35}, {336, 35},  {7120, 35}, {416, 33},   {2400, 33},  {6000, 33},  {512, 33},
    {7136, 30}, {3168, 27}, {3184, 27}, {544, 27},   {896, 25},   {176, 25},   {1024, 25},
    {16384, 2}, {32768, 1}, {65536, 1}, {131072, 1}, {262144, 1}, {524288, 1}, {4194304, 1},
};

constexpr uint32_t kShuffleSeed = 0x51A4C0DEu;

size_t round_up_even(size_t value) { return (value + 1) & ~size_t{1}; }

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

std::vector<Parameter> build_trace() {
  std::vector<Parameter> trace;
  size_t offset = 0;
  for (const Group& group : kGroups) {
    offset = round_up_even(offset);
    for (uint32_t i = 0; i < group.count; ++i) {
      trace.push_back({group.length, offset});
      offset += round_up_even(group.length);
    }
    // The last region of a group ends at its own length, not at the stride.
    offset -= round_up_even(group.length) - group.length;
  }
  std::mt19937 engine(kShuffleSeed);
  for (size_t i = trace.size() - 1; i > 0; --i) {
    const size_t j = uniform_at_most(engine, static_cast<uint32_t>(i));
    std::swap(trace[i], trace[j]);
  }
  return trace;
}

}  // namespace

const std::vector<Parameter>& memory_copy_parameters() {
  static const std::vector<Parameter> trace = build_trace();
  return trace;
}

size_t memory_copy_size() { return 8391328; }

void memory_copy(const unsigned char* src, unsigned char* dst) {
  for (const Parameter& region : memory_copy_parameters()) {
    std::memcpy(dst + region.offset, src + region.offset, region.length);
  }
}

}  // namespace quillmark
