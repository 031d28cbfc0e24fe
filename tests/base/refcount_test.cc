// Refcountable: the last release deletes, retained objects live on, and a
// direct delete of a still-referenced object warns. RefPtr: adopting and
// retaining, copies, moves, upcasts, reset and detach keep the count right.
#include "base/refcount.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

class TalliedChild : public Tallied {
 public:
  using Tallied::Tallied;
};

TEST(RefPtrTest, AdoptTakesTheCreatorsReferenceAndRetainAddsOne) {
  int destroyed = 0;
  {
    RefPtr<Tallied> owner = adopt_ref(new Tallied(&destroyed));
    EXPECT_EQ(1, owner->ref_count());
    {
      RefPtr<Tallied> second = retain_ref(owner.get());
      EXPECT_EQ(2, owner->ref_count());
      EXPECT_TRUE(second == owner);
    }
    EXPECT_EQ(1, owner->ref_count());
    EXPECT_EQ(0, destroyed);
  }
  EXPECT_EQ(1, destroyed);
  EXPECT_FALSE(adopt_ref<Tallied>(nullptr));
  EXPECT_TRUE(retain_ref<Tallied>(nullptr) == nullptr);
}

TEST(RefPtrTest, CopiesMovesAndAssignmentsKeepTheCount) {
  int destroyed = 0;
  RefPtr<Tallied> a = adopt_ref(new Tallied(&destroyed));
  RefPtr<Tallied> b = a;  // copy: 2
  EXPECT_EQ(2, a->ref_count());
  RefPtr<Tallied> c = std::move(b);  // move: still 2, b empty
  EXPECT_FALSE(b);
  EXPECT_EQ(2, a->ref_count());
  const RefPtr<Tallied>& same = c;
  c = same;  // self-assignment changes nothing
  EXPECT_EQ(2, a->ref_count());
  c = adopt_ref(new Tallied(&destroyed));  // gives back the old reference
  EXPECT_EQ(1, a->ref_count());
  EXPECT_EQ(0, destroyed);
  a = nullptr;
  EXPECT_EQ(1, destroyed);
  c.reset();
  EXPECT_EQ(2, destroyed);
  c.reset();  // nothing held: nothing to give back
  EXPECT_EQ(2, destroyed);
}

TEST(RefPtrTest, HoldersOfADerivedClassConvertToTheBase) {
  int destroyed = 0;
  RefPtr<TalliedChild> child = adopt_ref(new TalliedChild(&destroyed));
  RefPtr<Refcountable> copied = child;
  EXPECT_EQ(2, child->ref_count());
  RefPtr<Tallied> moved = std::move(child);
  EXPECT_FALSE(child);
  EXPECT_EQ(2, moved->ref_count());
  std::vector<RefPtr<Refcountable>> list(3, copied);  // 5 holders
  EXPECT_EQ(5, copied->ref_count());
  list.clear();
  moved.reset();
  EXPECT_EQ(0, destroyed);
  copied.reset();
  EXPECT_EQ(1, destroyed);
}

TEST(RefPtrTest, DetachHandsTheReferenceOver) {
  int destroyed = 0;
  RefPtr<Tallied> holder = adopt_ref(new Tallied(&destroyed));
  Tallied* raw = holder.detach();
  EXPECT_FALSE(holder);
  EXPECT_EQ(1, raw->ref_count());
  EXPECT_EQ(0, destroyed);
  RefPtr<Tallied> again = adopt_ref(raw);
  again.reset();
  EXPECT_EQ(1, destroyed);
}

}  // namespace
