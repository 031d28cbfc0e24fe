// Refcountable: the last release deletes, retained objects live on, and a
// direct delete of a still-referenced object warns.
#include "base/refcount.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kWarning[] = "Deleting an object with a non-zero reference count.";

class Counted : public Refcountable {
 public:
  explicit Counted(bool* destroyed) : destroyed_(destroyed) {}
  ~Counted() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

TEST(RefcountTest, ReleaseOfNewObjectDeletesWithoutWarning) {
  bool destroyed = false;
  testing::internal::CaptureStderr();
  Counted* object = new Counted(&destroyed);
  EXPECT_EQ(1, object->ref_count());
  object->release();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(std::string::npos, log.find(kWarning)) << log;
}

TEST(RefcountTest, RetainedObjectSurvivesOneRelease) {
  bool destroyed = false;
  Counted* object = new Counted(&destroyed);
  object->retain();
  EXPECT_EQ(2, object->ref_count());
  object->release();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(1, object->ref_count());
  object->release();
  EXPECT_TRUE(destroyed);
}

TEST(RefcountTest, DirectDeleteOfReferencedObjectWarns) {
  bool destroyed = false;
  testing::internal::CaptureStderr();
  Refcountable* object = new Counted(&destroyed);
  delete object;  // through the base: the virtual destructor must reach Counted
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(destroyed);
  EXPECT_NE(std::string::npos, log.find(kWarning)) << log;
}

// Counts destructions; copies share the counter.
class Tallied : public Refcountable {
 public:
  explicit Tallied(int* destroyed) : destroyed_(destroyed) {}
  ~Tallied() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

// A copy is a separate object: it must not inherit the original's holders, or
// its last release would never come (or come too early).
TEST(RefcountTest, CopiesKeepTheirOwnCounts) {
  int destroyed = 0;
  Tallied* original = new Tallied(&destroyed);
  original->retain();  // 2

  Tallied* copy = new Tallied(*original);
  EXPECT_EQ(1, copy->ref_count());
  EXPECT_EQ(2, original->ref_count());

  Tallied* assigned = new Tallied(&destroyed);
  *assigned = *original;  // assignment copies contents, not holders
  EXPECT_EQ(1, assigned->ref_count());

  copy->release();
  EXPECT_EQ(1, destroyed);
  assigned->release();
  EXPECT_EQ(2, destroyed);
  original->release();
  EXPECT_EQ(2, destroyed);
  original->release();
  EXPECT_EQ(3, destroyed);
}

}  // namespace
