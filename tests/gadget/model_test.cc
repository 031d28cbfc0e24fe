// Model database lookups against base/gadget.db of the real archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "base/gadget/android_model.h"
#include "base/gadget/cpu_model.h"
#include "base/gadget/db.h"
#include "base/gadget/ios_model.h"
#include "base/gadget/mac_model.h"
#include "base/path_service.h"

namespace gadget {
namespace {

// The processor lookup compares the brand exactly as given. A single trailing blank already
// misses, and so does the empty string. The row's numeric id, passed to the integer overload,
// leads back to the same row.
TEST(ModelDatabase, ProcessorByBrandIsExact) {
  auto row = CPUModel::lookup("Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->name, "Intel Core i7-8700K");
  EXPECT_EQ(row->cores, 6);
  EXPECT_EQ(row->threads, 12);
  EXPECT_EQ(row->codename, "Coffee Lake");
  EXPECT_EQ(row->platform(), "processor");
  EXPECT_FALSE(CPUModel::lookup("Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz "));
  EXPECT_FALSE(CPUModel::lookup(""));
  auto by_id = CPUModel::lookup(row->id);
  ASSERT_TRUE(by_id);
  EXPECT_EQ(by_id->name, row->name);
}

TEST(ModelDatabase, MacLookupTrimsTheBrand) {
  // The brand's trailing blanks are trimmed before matching. The row needs both the model
  // identifier and the brand, so the same identifier with another brand finds nothing.
  auto row = MacModel::lookup("MacBookPro15,1", "Intel(R) Core(TM) i7-8750H CPU @ 2.20GHz   ");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->name, "MacBook Pro (15-inch, 2018)");
  EXPECT_FALSE(MacModel::lookup("MacBookPro15,1", "Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz"));
}

TEST(ModelDatabase, AndroidFallsBackToAnyBoard) {
  // Two rows carry the model "EX-100". The one naming "boardx" is id 2. Any other board name falls
  // back to id 1, and an unknown model misses whatever the board.
  auto named = AndroidModel::lookup("EX-100", "boardx");
  ASSERT_TRUE(named);
  EXPECT_EQ(named->id, 2);
  auto other = AndroidModel::lookup("EX-100", "another-board");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->id, 1);
  EXPECT_FALSE(AndroidModel::lookup("NO-SUCH", "boardx"));
  // iOS rows are found by the machine identifier alone, and an unlisted identifier gives an empty
  // result.
  EXPECT_FALSE(iOSModel::lookup("iPhone99,9"));
  auto phone = iOSModel::lookup("iPhone10,3");
  ASSERT_TRUE(phone);
  EXPECT_EQ(phone->processor_name, "Apple A11 Bionic");
}

TEST(ModelDatabase, LookupByPlatform) {
  // Platform names are matched case for case: "Mac" misses where "mac" hits, and an unlisted
  // platform gives nothing.
  EXPECT_TRUE(Model::lookup("processor", 2));
  EXPECT_TRUE(Model::lookup("mac", 1));
  EXPECT_TRUE(Model::lookup("ios", 1));
  EXPECT_TRUE(Model::lookup("android", 1));
  EXPECT_FALSE(Model::lookup("Mac", 1));
  EXPECT_FALSE(Model::lookup("windows", 1));
}

TEST(ModelDatabase, SimilarListsTheFamily) {
  // similar() returns the whole family, the row itself included. Its order is not fixed, hence the
  // sort before comparing.
  auto row = CPUModel::lookup(5);  // Intel Core i7 (Coffee Lake): ids 2 and 5
  ASSERT_TRUE(row);
  auto family = row->similar();
  ASSERT_EQ(family.size(), 2u);
  std::vector<int> ids;
  for (auto& m : family) ids.push_back(m->id);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{2, 5}));
}

// Without an archive, the open fails once and every lookup logs two ERROR lines
// and throws. Runs in a child process: the connection is process-wide.
TEST(ModelDatabaseDeathTest, MissingDatabaseThrows) {
  // The threadsafe style re-executes the test binary for the child, so the path overrides below
  // change only the child's process-wide state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        PathService::override(kPathProgramDirectory, FilePath("/nonexistent-dir"));
        PathService::override(kPathResourceDirectory, FilePath("/nonexistent-dir"));
        EXPECT_EQ(database(), nullptr);
        bool threw = false;
        try {
          // The open has already failed, so this lookup's prepare fails with code 21 as the
          // pattern expects, and it then throws.
          CPUModel::lookup("AMD EPYC");
        } catch (const std::runtime_error& e) {
          // The result leaves the child only through its exit code: 0 when the message is exactly
          // "out of memory", and 1 for any other message or for no throw.
          threw = std::string(e.what()) == "out of memory";
        }
        exit(threw ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "sqlite3_open\\(\\) failed with error code [0-9]+(.|\n)*"
      "sqlite3_prepare_v2\\(db, sql, -1, &stmt, NULL\\) failed 21(.|\n)*out of memory");
}

}  // namespace
}  // namespace gadget
