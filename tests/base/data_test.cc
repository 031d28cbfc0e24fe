// Tests of base::Data: ownership on copy and move, copies of a cut count, and
// self-assignment.
#include "base/data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace base {
namespace {

// Reads exactly size() bytes, so a shrunk count hides the bytes beyond it.
std::string text_of(const Data& d) {
  return std::string(reinterpret_cast<const char*>(d.data()), d.size());
}

// Builds a Data from the string's bytes; the constructor test shows that the result does not share
// the string's storage.
Data data_of(const std::string& s) {
  return Data(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

TEST(DataTest, Constructors) {
  Data empty;
  EXPECT_EQ(empty.data(), nullptr);
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_TRUE(empty.empty());

  // A size alone allocates that many bytes, whose contents are not checked.
  Data sized(32);
  EXPECT_NE(sized.data(), nullptr);
  EXPECT_EQ(sized.size(), 32u);

  // The cast makes the argument a size_t, so the sized constructor is chosen and not a pointer
  // overload that a bare 0 could match.
  Data none(static_cast<size_t>(0));
  EXPECT_EQ(none.data(), nullptr);

  const std::string text = "hello, world";
  Data copy = data_of(text);
  EXPECT_NE(copy.data(), reinterpret_cast<const uint8_t*>(text.data()));
  EXPECT_EQ(text_of(copy), text);

  // A null pointer with a zero count is accepted and gives the same state as the default
  // constructor.
  Data from_null(nullptr, 0);
  EXPECT_EQ(from_null.data(), nullptr);
  EXPECT_EQ(from_null.size(), 0u);
}

TEST(DataTest, MovedFromIsEmpty) {
  Data source = data_of("payload");
  const uint8_t* bytes = source.data();

  // The buffer moves across with the same address, and the source is left null with size 0.
  Data moved(std::move(source));
  EXPECT_EQ(source.data(), nullptr);
  EXPECT_EQ(source.size(), 0u);
  EXPECT_EQ(moved.data(), bytes);
  EXPECT_EQ(text_of(moved), "payload");

  Data target = data_of("old contents");
  // Move assignment drops the target's old bytes and takes the source's buffer.
  target = std::move(moved);
  EXPECT_EQ(moved.data(), nullptr);
  EXPECT_EQ(moved.size(), 0u);
  EXPECT_EQ(target.data(), bytes);
  EXPECT_EQ(text_of(target), "payload");
}

TEST(DataTest, CopiesTakeOnlyTheCountedBytes) {
  Data d = data_of("0123456789");
  // Only shrinks the count; the death test below shows that growing it is rejected.
  d.set_size(4);
  EXPECT_EQ(text_of(d), "0123");

  // A copy gets its own allocation holding just the 4 counted bytes.
  Data copy(d);
  EXPECT_EQ(copy.size(), 4u);
  EXPECT_NE(copy.data(), d.data());
  EXPECT_EQ(text_of(copy), "0123");

  Data assigned = data_of("something longer than four");
  assigned = d;
  EXPECT_EQ(assigned.size(), 4u);
  EXPECT_EQ(text_of(assigned), "0123");

  // The copies are independent of the original.
  d.data()[0] = 'X';
  EXPECT_EQ(text_of(copy), "0123");
  EXPECT_EQ(text_of(assigned), "0123");

  d.set_size(0);
  // Copying a zero-count Data gives the null, empty state, not an allocation.
  Data empty_copy(d);
  EXPECT_EQ(empty_copy.data(), nullptr);
  EXPECT_EQ(empty_copy.size(), 0u);
}

TEST(DataTest, SelfAssignmentLeavesItIntact) {
  Data d = data_of("keep me");
  const uint8_t* bytes = d.data();
  Data& alias = d;

  // Copy self-assignment keeps the same buffer, so the bytes are neither freed nor reallocated.
  d = alias;
  EXPECT_EQ(d.data(), bytes);
  EXPECT_EQ(text_of(d), "keep me");

  // Self move-assignment must not leave the object empty.
  d = std::move(alias);
  EXPECT_EQ(d.data(), bytes);
  EXPECT_EQ(text_of(d), "keep me");
}

TEST(DataDeathTest, GrowingTheCountIsAProgrammingError) {
  Data d(8);
  // The expected text is the check condition on the requested count.
  EXPECT_DEATH(d.set_size(9), "n <= size_");
}

}  // namespace
}  // namespace base
