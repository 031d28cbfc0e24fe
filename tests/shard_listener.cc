// Keeps a test shard's variables from reaching the programs a test starts.
// When CTest runs a suite in shards (QM_TEST_SHARDS), GoogleTest picks this
// process's share of the tests from GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX.
// A test that starts its own program again with a filter naming one test would
// pass them on, and that child would then run its share of the one test: often
// nothing. They have been read once the program starts, before any
// environment's set-up or test, so they are cleared there.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ShardVariablesListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
  }
};

const bool kShardVariablesListenerAdded = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ShardVariablesListener);
  return true;
}();

}  // namespace
