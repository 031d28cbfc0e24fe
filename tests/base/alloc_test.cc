// Tests of the aligned allocator: alignment, the bookkeeping words below each
// block, zero-length blocks, refusal of sizes whose arithmetic would wrap, and
// the assertion on a zero alignment.
#include "base/alloc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace base {
namespace {

uint64_t stored_length(const uint8_t* p) {
  uint64_t len;
  std::memcpy(&len, p - 16, sizeof(len));
  return len;
}

uintptr_t stored_underlying(const uint8_t* p) {
  void* underlying;
  std::memcpy(&underlying, p - 8, sizeof(underlying));
  return reinterpret_cast<uintptr_t>(underlying);
}

TEST(AllocTest, HundredBytesAt64) {
  uint8_t* p = detail::alloc(100, 64);
  ASSERT_NE(p, nullptr);
  const uintptr_t address = reinterpret_cast<uintptr_t>(p);
  EXPECT_EQ(address % 64, 0u);
  EXPECT_EQ(stored_length(p), 100u);
  // The underlying block starts at least 16 and at most 64 + 15 bytes below.
  const uintptr_t underlying = stored_underlying(p);
  EXPECT_GE(address - underlying, 16u);
  EXPECT_LE(address - underlying, 64u + 15u);
  // Every usable byte is writable (a sanitizer build checks the bounds).
  std::memset(p, 0xab, 100);
  base::free(p);
}

struct AllocCase {
  size_t len;
  size_t alignment;
};

class AllocLayoutTest : public ::testing::TestWithParam<AllocCase> {};

TEST_P(AllocLayoutTest, AlignedWithBookkeeping) {
  const AllocCase c = GetParam();
  uint8_t* p = detail::alloc(c.len, c.alignment);
  ASSERT_NE(p, nullptr);
  const uintptr_t address = reinterpret_cast<uintptr_t>(p);
  EXPECT_EQ(address % c.alignment, 0u);
  EXPECT_EQ(stored_length(p), c.len);
  const uintptr_t underlying = stored_underlying(p);
  EXPECT_GE(address - underlying, 16u);
  EXPECT_LE(address - underlying, c.alignment + 15);
  if (c.len) {
    p[0] = 1;
    p[c.len - 1] = 2;
  }
  base::free(p);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AllocLayoutTest,
                         ::testing::Values(AllocCase{0, 32}, AllocCase{0, 1}, AllocCase{1, 1},
                                           AllocCase{7, 16}, AllocCase{4096, 32},
                                           AllocCase{1 << 20, 64}, AllocCase{3, 4096},
                                           // Not a power of two: still aligned and in bounds.
                                           AllocCase{50, 48}),
                         [](const ::testing::TestParamInfo<AllocCase>& info) {
                           return "len" + std::to_string(info.param.len) + "_align" +
                                  std::to_string(info.param.alignment);
                         });

TEST(AllocTest, FreeOfNullDoesNothing) {
  base::free(nullptr);
  detail::Deleter()(nullptr);
}

TEST(AllocTest, DeleterReleasesThroughOwningPointer) {
  AlignedArray<float> floats(base::alloc<float>(1000, 32));
  ASSERT_NE(floats.get(), nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(floats.get()) % 32, 0u);
  EXPECT_EQ(stored_length(reinterpret_cast<uint8_t*>(floats.get())), 1000 * sizeof(float));
  for (int i = 0; i < 1000; ++i) floats[i] = static_cast<float>(i);
  EXPECT_EQ(floats[999], 999.0f);
}

// Requests whose len + alignment + 15 (or element count * size) does not fit in
// a size_t would otherwise wrap into a tiny malloc that callers overrun.
TEST(AllocTest, SizeOverflowIsRefused) {
  EXPECT_EQ(detail::alloc(SIZE_MAX, 16), nullptr);
  EXPECT_EQ(detail::alloc(SIZE_MAX - 16, 16), nullptr);
  EXPECT_EQ(detail::alloc(SIZE_MAX - 30, 16), nullptr);
  EXPECT_EQ(detail::alloc(16, SIZE_MAX), nullptr);
  EXPECT_EQ(detail::alloc(0, SIZE_MAX - 14), nullptr);
  EXPECT_EQ(base::alloc<double>(SIZE_MAX / 4, 16), nullptr);
  EXPECT_EQ(base::alloc<uint32_t>(SIZE_MAX / 2 + 1, 64), nullptr);
}

TEST(AllocTest, ZeroAlignmentAssertsAndReturnsNull) {
  ::testing::internal::CaptureStderr();
  uint8_t* p = detail::alloc(100, 0);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(p, nullptr);
  EXPECT_NE(log.find("Assert failed: alignment != 0. "), std::string::npos) << log;
  EXPECT_NE(log.find("src/base/alloc"), std::string::npos) << log;
}

}  // namespace
}  // namespace base
