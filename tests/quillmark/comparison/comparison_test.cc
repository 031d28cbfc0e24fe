// Comparison database and device lists, read from a fixture archive whose
// asset/benchmark.db holds known rows (tests/data/comparison-archive).
#include "quillmark/comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/gadget/cpu_model.h"
#include "base/gadget/mac_model.h"
#include "base/path_service.h"
#include "quillmark/baseline.h"
#include "quillmark/catalogue.h"
#include "quillmark/device.h"

namespace quillmark {
namespace {

// Points the process registry at the fixture archive before anything loads it.
class FixtureArchive : public ::testing::Environment {
 public:
  void SetUp() override {
    // Both directories point at the fixture, so AssetManager lookups and the comparison database
    // are read from it and not from the installed archive.
    PathService::override(kPathProgramDirectory, FilePath(QM_COMPARISON_FIXTURE_DIR));
    PathService::override(kPathResourceDirectory, FilePath(QM_COMPARISON_FIXTURE_DIR));
  }
};
// Registering during static initialisation makes gtest run SetUp before any test. gtest takes
// ownership of the environment object.
const auto* const kFixture = ::testing::AddGlobalTestEnvironment(new FixtureArchive);

TEST(ComparisonDatabase, LookupFillsAllSevenScores) {
  // Scores are indexed by score type, and a NULL column reads as 0.
  auto record = ModelBenchmark::lookup(gadget::CPUModel::lookup(1));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->model->id, 1);
  EXPECT_EQ(record->scores.size(), 7u);
  EXPECT_EQ(record->scores[kScoreSingleCore], 100);
  EXPECT_EQ(record->scores[kScoreMultiCore], 200);
  EXPECT_EQ(record->scores[kScoreBattery], 0);  // NULL
  EXPECT_EQ(record->scores[kScoreOpenCL], 50);

  // Same id, other platform.
  auto mac = ModelBenchmark::lookup(gadget::MacModel::lookup(2));
  // Model id 2 is looked up through MacModel, which gives a different row from the CPU model with
  // the same number.
  ASSERT_TRUE(mac);
  EXPECT_EQ(mac->scores[kScoreSingleCore], 700);
  // An id with no row and a null model both give an empty result.
  EXPECT_FALSE(ModelBenchmark::lookup(gadget::CPUModel::lookup(20)));
  EXPECT_FALSE(ModelBenchmark::lookup(nullptr));
}

TEST(ComparisonDatabase, PopularIsCappedOrderedAndFiltered) {
  auto list = ModelBenchmark::popular("processor", kScoreSingleCore);
  // 19 rows qualify; the most sampled names no known model, so 14 remain of 15.
  ASSERT_EQ(list.size(), 14u);
  // After the most sampled row, the remaining rows must come out in ascending model id.
  EXPECT_EQ(list.front()->model->id, 1);  // samples 999
  for (size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1]->model->id, list[i]->model->id);

  // Rows without a positive multi-core score, model 3 among them, are left out of the multi-core
  // list.
  auto multi = ModelBenchmark::popular("processor", kScoreMultiCore);
  for (auto& r : multi) {
    EXPECT_NE(r->model->id, 3);
    EXPECT_GT(r->scores[kScoreMultiCore], 0);
  }
  // A score no row qualifies for, and a platform with no rows, both give an empty list rather than
  // an error.
  EXPECT_TRUE(ModelBenchmark::popular("processor", kScoreCUDA).empty());
  EXPECT_TRUE(ModelBenchmark::popular("android", kScoreSingleCore).empty());
}

TEST(ComparisonDatabase, UnknownScoreTypeFailsClearly) {
  testing::internal::CaptureStderr();
  // Score type 0 names no column, so the built query fails to prepare. The failure is logged and
  // then thrown.
  EXPECT_THROW(ModelBenchmark::popular("processor", static_cast<ScoreType>(0)), std::runtime_error);
  std::string log = testing::internal::GetCapturedStderr();
  // The log quotes the failing call and sqlite's result code 1.
  EXPECT_NE(log.find("sqlite3_prepare_v2(db, query.data(), query.length(), &stmt, NULL) failed 1"),
            std::string::npos)
      << log;
}

TEST(DeviceList, ParsesInOrderAndKeepsEarlierEntries) {
  // The list starts with one default entry, so the three-entry result shows that parsing appends
  // after existing entries.
  std::vector<Device> devices(1);
  ASSERT_TRUE(
      Device::parse_json(AssetManager::find_file("compare/processor.json")->string(), &devices));
  ASSERT_EQ(devices.size(), 3u);
  EXPECT_EQ(devices[1].name, "Alpha");
  EXPECT_EQ(devices[1].multicore_score, 40);
  EXPECT_EQ(devices[2].name, "");  // JSON null
  EXPECT_EQ(devices[2].score, 30);
  // compare_score is a strict ordering: an entry never compares before itself.
  EXPECT_TRUE(Device::compare_score(devices[1], devices[2]));
  EXPECT_FALSE(Device::compare_multicore_score(devices[1], devices[2]));
  EXPECT_FALSE(Device::compare_score(devices[1], devices[1]));

  std::vector<Device> none;
  // An empty devices array is valid and leaves the vector empty.
  EXPECT_TRUE(Device::parse_json("{\"devices\": []}", &none));
  EXPECT_TRUE(none.empty());
}

TEST(DeviceList, BadEntriesThrowAndKeepWhatWasRead) {
  std::vector<Device> devices;
  // The second entry's score is a string, so parsing throws after the first entry has already been
  // appended.
  EXPECT_THROW(
      Device::parse_json(
          R"({"devices": [{"name": "a", "description": "", "score": 1, "multicore_score": 2},
                                   {"name": "b", "description": "", "score": "x", "multicore_score": 2}]})",
          &devices),
      std::runtime_error);
  EXPECT_EQ(devices.size(), 1u);
  EXPECT_THROW(Device::parse_json("not json", &devices), std::runtime_error);
  // An object without a devices key is refused.
  EXPECT_THROW(Device::parse_json("{}", &devices), std::runtime_error);
}

// The product's own device lists are valid and empty until results are recorded.
TEST(DeviceList, ShippedListsParse) {
  for (const char* kind : {"processor", "cuda", "metal", "opencl", "renderscript", "battery"}) {
    std::vector<Device> devices;
    // Each shipped list is found in the archive and parses without error.
    EXPECT_TRUE(Device::parse_json(
        AssetManager::find_file(std::string("compare/") + kind + ".json")->string(), &devices))
        << kind;
  }
}

TEST(Baseline, ScoresFromRates) {
  // Rates no measurement gives are left out, as if missing: zero, negative,
  // absurdly small or large.
  auto table = parse_baseline(
      R"({"rates": {"101": 2000.0, "302": 0, "303": -5, "304": 1e-300, "305": 1e300}})");
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[101], 2000.0);
  // A workload key that is not a number is refused, and so is a top level that is not an object.
  EXPECT_THROW(parse_baseline(R"({"rates": {"aes": 1.0}})"), std::runtime_error);
  EXPECT_THROW(parse_baseline("[]"), std::runtime_error);

  // The results fit 1000 × rate ÷ baseline, truncated: 2999 ÷ 2000 × 1000 = 1499.5 gives 1499.
  EXPECT_EQ(workload_score(2000.0, 2000.0), 1000);
  EXPECT_EQ(workload_score(2999.0, 2000.0), 1499);  // truncated
  // A zero baseline, an infinite rate and a negative rate all give 0.
  EXPECT_EQ(workload_score(1.0, 0.0), 0);
  EXPECT_EQ(workload_score(std::numeric_limits<double>::infinity(), 2000.0), 0);
  EXPECT_EQ(workload_score(-1.0, 2000.0), 0);

  testing::internal::CaptureStderr();
  // This overload takes a workload id and a rate and looks the baseline up in the archive's table.
  EXPECT_EQ(workload_score(99999, 123.0), 0);  // no such workload in the table
  EXPECT_NE(testing::internal::GetCapturedStderr().find("has no baseline rate"), std::string::npos);
}

TEST(Baseline, ComputeSectionsHaveTheirOwnTable) {
  const char text[] = R"({"rates": {"307": 100.0}, "compute_rates": {"307": 400.0, "210": 0}})";
  // rates and compute_rates are read separately, and compute_rates drops its zero rate just as
  // rates would.
  EXPECT_EQ(parse_baseline(text), (std::map<int, double>{{307, 100.0}}));
  EXPECT_EQ(parse_compute_baseline(text), (std::map<int, double>{{307, 400.0}}));
  // A missing compute_rates section is an empty table, not an error, but a non-numeric key inside
  // it throws.
  EXPECT_TRUE(parse_compute_baseline(R"({"rates": {"307": 100.0}})").empty());
  EXPECT_THROW(parse_compute_baseline(R"({"rates": {}, "compute_rates": {"x": 1}})"),
               std::runtime_error);

  // The archive's tables: a CPU section reads the CPU rate, OpenCL its own.
  EXPECT_EQ(baseline_rate(kSectionMultiCore, kWorkloadGaussianBlur),
            baseline_rate(kWorkloadGaussianBlur));
  EXPECT_EQ(baseline_rate(kSectionOpenCL, kWorkloadGaussianBlur),
            compute_baseline_rates().at(kWorkloadGaussianBlur));
  EXPECT_NE(baseline_rate(kSectionOpenCL, kWorkloadGaussianBlur),
            baseline_rate(kWorkloadGaussianBlur));
}

}  // namespace
}  // namespace quillmark
