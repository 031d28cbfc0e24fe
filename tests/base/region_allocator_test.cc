// Tests of base::RegionAllocator: exact fits, refusal without moving the cursor,
// requests large enough to wrap the bounds arithmetic, aligned requests and the
// standard-container adaptor.
#include "base/region_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace base {
namespace {

TEST(RegionAllocatorTest, GrantsUpToItsSizeThenRefuses) {
  RegionAllocator region(100);
  ASSERT_NE(region.start, nullptr);
  EXPECT_EQ(region.cursor, region.start);

  uint8_t* a = static_cast<uint8_t*>(region.allocate(60));
  uint8_t* b = static_cast<uint8_t*>(region.allocate(40));
  EXPECT_EQ(a, region.start);
  EXPECT_EQ(b, region.start + 60);
  EXPECT_EQ(region.remaining(), 0u);

  uint8_t* before = region.cursor;
  EXPECT_THROW(region.allocate(1), std::bad_alloc);
  EXPECT_EQ(region.cursor, before);
  // A zero-byte request still fits a full region.
  EXPECT_EQ(region.allocate(0), region.start + 100);
}

TEST(RegionAllocatorTest, HugeRequestsDoNotWrapTheBoundsCheck) {
  RegionAllocator region(100);
  region.allocate(10);
  uint8_t* before = region.cursor;
  EXPECT_THROW(region.allocate(SIZE_MAX), std::bad_alloc);
  EXPECT_THROW(region.allocate(SIZE_MAX - 5), std::bad_alloc);
  EXPECT_THROW(region.allocate_aligned(SIZE_MAX - 5, 8), std::bad_alloc);
  EXPECT_EQ(region.cursor, before);
  EXPECT_EQ(region.allocate(90), before);
}

TEST(RegionAllocatorTest, AlignedRequestsCountTheirPadding) {
  RegionAllocator region(64);
  region.allocate(1);
  void* p = region.allocate_aligned(8, 8);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
  EXPECT_EQ(static_cast<uint8_t*>(p) + 8, region.cursor);

  // Fill the rest exactly, then one aligned byte more is refused.
  region.allocate(region.remaining());
  uint8_t* before = region.cursor;
  EXPECT_THROW(region.allocate_aligned(1, 1), std::bad_alloc);
  EXPECT_EQ(region.cursor, before);
  EXPECT_THROW(region.allocate_aligned(1, 3), std::bad_alloc);
}

TEST(RegionAllocatorTest, ContainersLiveInTheRegion) {
  RegionAllocator region(4096);
  region.allocate(3);  // leave the cursor misaligned on purpose
  std::vector<uint64_t, RegionStlAllocator<uint64_t>> numbers{
      RegionStlAllocator<uint64_t>(&region)};
  for (uint64_t i = 0; i < 100; ++i) numbers.push_back(i * i);
  EXPECT_EQ(numbers[99], 9801u);
  const uint8_t* first = reinterpret_cast<const uint8_t*>(numbers.data());
  EXPECT_GE(first, region.start);
  EXPECT_LT(first, region.start + region.size);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % alignof(uint64_t), 0u);

  using RegionString = std::basic_string<char, std::char_traits<char>, RegionStlAllocator<char>>;
  RegionStlAllocator<char> chars(numbers.get_allocator());
  EXPECT_EQ(chars, RegionStlAllocator<char>(&region));
  RegionString text(200, 'q', chars);
  EXPECT_EQ(text.size(), 200u);

  // Once the region is spent the container's growth fails cleanly.
  std::vector<uint8_t, RegionStlAllocator<uint8_t>> bytes{RegionStlAllocator<uint8_t>(&region)};
  EXPECT_THROW(bytes.resize(4096), std::bad_alloc);
}

TEST(RegionAllocatorTest, FailedRegionGrantsNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's malloc aborts on impossible sizes";
#else
  RegionAllocator region(SIZE_MAX);
  EXPECT_EQ(region.start, nullptr);
  EXPECT_EQ(region.size, 0u);
  EXPECT_THROW(region.allocate(1), std::bad_alloc);
#endif
}

}  // namespace
}  // namespace base
