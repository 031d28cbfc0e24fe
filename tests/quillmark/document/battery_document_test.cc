// Battery documents and their nodes: the samples' and options' serialised
// forms, the raw score and the full-discharge estimate, the confidence level,
// the validity carried from call to call, the running update of the fitted line,
// the text summary's choice of samples, the shared "runtime" key, the page map,
// the pages with hostile texts, and the digest of a saved copy.
#include "quillmark/document/battery_document.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/gadget/system_metric.h"
#include "base/string_table.h"
#include "mustache/object.h"
#include "quillmark/document/page_documents.h"
#include "quillmark/document/result_family.h"

namespace quillmark {
namespace test_support {
namespace {

std::string localised(const char* key) {
  // Looks a key up with empty arguments, which gives the text that documents show for it.
  return StringTable::instance()->get_string(key, "", "", "", "");
}

// Only the level, the time in seconds and the work are set; every other field keeps its default.
BatteryResultNode* sample(int level, int timestamp, double work = 0.0) {
  auto* node = new BatteryResultNode();
  node->set_battery_level(level);
  node->set_timestamp(timestamp);
  node->set_work(work);
  return node;
}

// A run of `kind` from `initial` to `final` percent with one sample per level
// given, each at 36 seconds per point drained.
BatteryDocument* drain(BatteryBenchmarkType kind, int initial, int final,
                       const std::vector<int>& levels) {
  auto* document = new BatteryDocument();
  document->set_battery_options(new BatteryOptionsNode(kind, true));
  document->set_initial_battery_level(initial);
  document->set_final_battery_level(final);
  // Level L is sampled at 36 × (100 − L) + 5 seconds, so 100 is at 5 s and 90 at 365 s: a line of
  // −36 s per point.
  for (int level : levels) document->add_result(sample(level, 36 * (100 - level) + 5));
  return document;
}

std::vector<int> levels_between(int from, int to) {
  std::vector<int> levels;
  // Inclusive and descending, so levels_between(100, 90) gives eleven levels.
  for (int level = from; level >= to; --level) levels.push_back(level);
  return levels;
}

std::string map_text(mustache::HashMap* map, const char* key) {
  auto* value = dynamic_cast<mustache::Value<std::string>*>(map->get(key));
  // A missing key and a value of another type both read as <absent>.
  return value != nullptr ? value->value() : std::string("<absent>");
}

TEST(BatteryNodesTest, DefaultsJsonChecksumTextAndXml) {
  FamilyPtr<BatteryOptionsNode> options(new BatteryOptionsNode());
  // The defaults are a full discharge, type 0, with the screen dimmed.
  EXPECT_EQ(options->json(), "{\n  \"battery_benchmark_type\": 0,\n  \"screen_dim\": 1\n}\n");
  // The checksum data is the two fields written back to back, the type first.
  EXPECT_EQ(options->checksum_data(), "01");
  EXPECT_EQ(options->xml().rfind("<battery_options>\n", 0), 0u);
  FamilyPtr<BatteryOptionsNode> partial(new BatteryOptionsNode(kBatteryPartialDischarge, false));
  EXPECT_EQ(partial->json(), "{\n  \"battery_benchmark_type\": 1,\n  \"screen_dim\": 0\n}\n");

  FamilyPtr<BatteryResultNode> result(new BatteryResultNode());
  // The default result fields are concatenated with no separators.
  EXPECT_EQ(result->checksum_data(), "-1000-10");
  EXPECT_EQ(result->xml().rfind("<result>\n", 0), 0u);
  json_t* root = result->json_node();
  // The keys must appear in exactly this order and no others. battery_level and brightness_level
  // default to -1 and the rest default to 0.
  const char* const keys[] = {
      "battery_level", "battery_state",  "timestamp",      "iterations",       "duty_cycle", "work",
      "runtime_mean",  "runtime_stddev", "runtime_target", "brightness_level", "power_mode"};
  void* iter = json_object_iter(root);
  for (const char* key : keys) {
    ASSERT_NE(iter, nullptr) << key;
    EXPECT_STREQ(json_object_iter_key(iter), key);
    const double expected =
        std::string(key) == "battery_level" || std::string(key) == "brightness_level" ? -1 : 0;
    EXPECT_EQ(json_number_value(json_object_iter_value(iter)), expected) << key;
    iter = json_object_iter_next(root, iter);
  }
  // The iterator is exhausted, so no key follows the eleven listed.
  EXPECT_EQ(iter, nullptr);
  json_decref(root);
}

TEST(BatteryNodesTest, SampleMapFormatsTimeDutyCycleAndWork) {
  const struct {
    int timestamp;
    double duty_cycle;
    double work;
    const char* time;
    const char* duty;
    const char* work_text;
  } cases[] = {
      {3725, 50.0, 37.5, "01:02:05", "50.0", "37.5"},
      {25 * 3600 + 61, 0.0, 0.04, "25:01:01", "0.0", "0.0"},
      {0, 99.96, 100.0, "00:00:00", "100.0", "100.0"},
  };
  for (const auto& c : cases) {
    FamilyPtr<BatteryResultNode> node(new BatteryResultNode());
    node->set_timestamp(c.timestamp);
    node->set_duty_cycle(c.duty_cycle);
    node->set_work(c.work);
    std::unique_ptr<mustache::HashMap> map(node->mustache_hash_map());
    EXPECT_EQ(map_text(map.get(), "timestamp_string"), c.time);
    EXPECT_EQ(map_text(map.get(), "duty_cycle_str"), c.duty);
    EXPECT_EQ(map_text(map.get(), "work_str"), c.work_text);
    // The generic rows stay beside them.
    auto* level = dynamic_cast<mustache::Value<int>*>(map->get("battery_level"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->value(), -1);
  }
}

TEST(BatteryDocumentTest, RawScoresAndEstimates) {
  struct Case {
    const char* what;
    BatteryBenchmarkType kind;
    int end_status;
    int initial;
    int final;
    std::vector<int> levels;
    double runtime;
    double iterations_second;
    int raw;
    int score;
  };
  // The raw scores fit run time × iterations per second ÷ 60, truncated. For example, 3600 × 2.5 ÷
  // 60 = 150, 360 × 16.7 ÷ 60 = 100.2 gives 100, and 59.9 s at 1/s gives 0.
  const Case cases[] = {
      {"an hour at 2.5/s", kBatteryFullDischarge, 0, 100, 0, {}, 3600, 2.5, 150, 150},
      {"under a minute", kBatteryFullDischarge, 0, 100, 0, {}, 59.9, 1.0, 0, 0},
      // slope -36 s/point: partial 360 s, full 3420 s.
      {"partial, ratio 1", kBatteryPartialDischarge, 0, 100, 90, levels_between(100, 90), 360, 16.7,
       100, 950},
      {"partial, ratio 300/360", kBatteryPartialDischarge, 0, 100, 90, levels_between(100, 90), 300,
       20.1, 100, 950},
      {"stopped at 9 percent", kBatteryFullDischarge, kBatteryEndStatusStopped, 100, 9,
       levels_between(100, 9), 3276, 1.0, 54, 54},
      {"stopped at 10 percent", kBatteryFullDischarge, kBatteryEndStatusStopped, 100, 10,
       levels_between(100, 10), 3240, 1.0, 54, 57},
      {"one sample after the first change",
       kBatteryPartialDischarge,
       0,
       100,
       99,
       {100, 100, 99},
       360,
       16.7,
       100,
       100},
      {"no change from the initial level",
       kBatteryPartialDischarge,
       0,
       100,
       90,
       {100, 100, 100},
       360,
       16.7,
       100,
       100},
      {"equal initial and final levels", kBatteryPartialDischarge, 0, 90, 90,
       levels_between(100, 90), 360, 16.7, 100, 100},
      {"estimate not above the run time", kBatteryPartialDischarge, 0, 100, 90,
       levels_between(100, 90), 4000, 1.503, 100, 100},
      {"no samples", kBatteryPartialDischarge, 0, 100, 90, {}, 360, 16.7, 100, 100},
  };
  for (const Case& c : cases) {
    FamilyPtr<BatteryDocument> document(drain(c.kind, c.initial, c.final, c.levels));
    document->set_end_status(c.end_status);
    document->set_battery_runtime(c.runtime);
    document->set_iterations_second(c.iterations_second);
    document->calculate_scores();
    EXPECT_EQ(document->raw_score(), c.raw) << c.what;
    EXPECT_EQ(document->score(), c.score) << c.what;
    // A score that differs from the raw score is what marks the document as an estimate.
    EXPECT_EQ(document->is_estimate(), c.raw != c.score) << c.what;
    EXPECT_EQ(document->multicore_score(), 0) << c.what;
  }
  FamilyPtr<BatteryDocument> line(
      drain(kBatteryPartialDischarge, 100, 90, levels_between(100, 90)));
  line->set_battery_runtime(360);
  // Given the raw score 100, the eleven-sample line gives the same 950 as the partial case above.
  EXPECT_EQ(line->estimate_score(100), 950);
  EXPECT_DOUBLE_EQ(line->slope(), -36.0);
}

TEST(BatteryDocumentTest, BrokenRunTimesNeverGiveAnUndefinedScore) {
  // The samples drain while the recorded levels rise: the predicted partial
  // run time is negative, so nothing scales the estimate down, and a run time
  // of 0 (or not a number) would divide the score by nothing.
  const struct {
    double runtime;
    int raw;
  } cases[] = {{0.0, 0}, {-5.0, -83}, {std::nan(""), 0}};
  for (const auto& c : cases) {
    FamilyPtr<BatteryDocument> document(
        drain(kBatteryPartialDischarge, 90, 95, levels_between(89, 80)));
    document->set_battery_runtime(c.runtime);
    document->set_iterations_second(1000.0);
    document->calculate_scores();
    EXPECT_EQ(document->raw_score(), c.raw) << c.runtime;
    EXPECT_EQ(document->score(), c.raw) << c.runtime;
    EXPECT_EQ(document->confidence(), 0) << c.runtime;
  }
  // Figures beyond the int range are held at its end rather than wrapped.
  FamilyPtr<BatteryDocument> huge(new BatteryDocument());
  // 1e12 × 1e12 ÷ 60 is far past INT_MAX, so raw_score is held at 2147483647.
  huge->set_battery_runtime(1e12);
  huge->set_iterations_second(1e12);
  huge->calculate_scores();
  EXPECT_EQ(huge->raw_score(), 2147483647);
}

TEST(BatteryDocumentTest, ConfidenceLevels) {
  struct Case {
    const char* what;
    BatteryBenchmarkType kind;
    int initial;
    int final;
    std::vector<int> levels;
    double runtime;
    int level;
  };
  // Confidence is 0 under 600 s, for a drop of only one point, or with fewer than three samples. A
  // measured full run gives 3 even when its levels rise, an estimate gives 2, and a partial run
  // with no fitted line gives 1.
  const Case cases[] = {
      {"599 seconds", kBatteryFullDischarge, 100, 98, {100, 99, 98}, 599, 0},
      {"a drop of one point", kBatteryFullDischarge, 100, 99, {100, 100, 99}, 600, 0},
      {"two samples", kBatteryFullDischarge, 100, 98, {99, 98}, 600, 0},
      {"measured", kBatteryFullDischarge, 100, 98, {100, 99, 98}, 600, 3},
      {"rising by two points", kBatteryFullDischarge, 98, 100, {98, 99, 100}, 600, 3},
      {"estimated", kBatteryPartialDischarge, 100, 98, {100, 99, 98}, 600, 2},
      // A partial run with one sample after the level moved: no line, so the
      // score is the partial run's own.
      {"too few samples to estimate", kBatteryPartialDischarge, 100, 98, {100, 100, 98}, 600, 1},
  };
  for (const Case& c : cases) {
    FamilyPtr<BatteryDocument> document(drain(c.kind, c.initial, c.final, c.levels));
    document->set_battery_runtime(c.runtime);
    document->set_iterations_second(1.0);
    document->calculate_scores();
    EXPECT_EQ(document->score_confidence_level(), c.level) << c.what;
    EXPECT_EQ(document->confidence(), c.level) << c.what;
  }
}

TEST(BatteryDocumentTest, ValidityIsDecidedSampleBySample) {
  const struct {
    std::vector<int> levels;
    bool scored_after_each;
    std::vector<int> valid_after;
  } cases[] = {
      {{100, 99, 99, 98}, true, {1, 1, 1, 1}},
      {{100, 99, 100, 98, 97}, true, {1, 1, 0, 0, 0}},
      {{100, 99, 99, 98}, false, {0}},
  };
  for (const auto& c : cases) {
    FamilyPtr<BatteryDocument> document(new BatteryDocument());
    document->set_initial_battery_level(100);
    std::vector<int> seen;
    for (size_t i = 0; i < c.levels.size(); ++i) {
      document->add_result(sample(c.levels[i], static_cast<int>(i) * 60));
      if (c.scored_after_each) {
        document->calculate_scores();
        seen.push_back(document->valid());
      }
    }
    if (!c.scored_after_each) {
      document->calculate_scores();
      seen.push_back(document->valid());
    }
    EXPECT_EQ(seen, c.valid_after);
  }
}

TEST(BatteryDocumentTest, RunningUpdateMatchesAFullFit) {
  // 450 samples of a noisy drain; the running document is scored after every
  // sample, so it refits in full up to 300 samples and updates from there on.
  auto noisy_sample = [](int i) {
    // The level falls one point every five samples.
    const int level = 100 - i / 5;
    // (i × 7919) % 23 lies in 0..22, so the jitter lies in −11..11 seconds and is the same on
    // every run.
    const int jitter = static_cast<int>((i * 7919) % 23) - 11;
    // Samples are about 8 s apart.
    return sample(level, i * 8 + jitter);
  };
  FamilyPtr<BatteryDocument> running(new BatteryDocument());
  running->set_battery_options(new BatteryOptionsNode(kBatteryPartialDischarge, true));
  running->set_initial_battery_level(100);
  running->set_battery_runtime(3600);
  running->set_iterations_second(1.0);
  for (int i = 0; i < 450; ++i) {
    running->add_result(noisy_sample(i));
    // The final level is advanced with each sample, so every call to calculate_scores sees a
    // consistent run.
    running->set_final_battery_level(100 - i / 5);
    running->calculate_scores();
  }
  FamilyPtr<BatteryDocument> full(new BatteryDocument());
  full->set_battery_options(new BatteryOptionsNode(kBatteryPartialDischarge, true));
  full->set_initial_battery_level(100);
  full->set_final_battery_level(running->final_battery_level());
  full->set_battery_runtime(3600);
  for (int i = 0; i < 450; ++i) full->add_result(noisy_sample(i));
  // Only the fitted line is used here; the returned score is ignored.
  full->estimate_score(100);

  // The first five samples are still at the initial level.
  EXPECT_EQ(full->fitted_count(), 445u);
  EXPECT_EQ(running->fitted_count(), 445u);
  ASSERT_LT(full->slope(), -30.0);
  // The tolerance is a billionth of the slope's size, which allows only rounding differences
  // between the running and the full fit.
  EXPECT_NEAR(running->slope(), full->slope(), std::fabs(full->slope()) * 1e-9);
}

TEST(BatteryDocumentTest, SummaryListsAboutOneSampleInThirty) {
  const struct {
    int samples;
    std::vector<int> listed;
  } cases[] = {
      {100, {0,  4,  8,  12, 16, 20, 24, 28, 32, 36, 40, 44, 48,
             52, 56, 60, 64, 68, 72, 76, 80, 84, 88, 92, 96, 99}},
      {31, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30}},
      {1, {0}},
      {0, {}},
  };
  for (const auto& c : cases) {
    FamilyPtr<BatteryDocument> document(new BatteryDocument());
    // A sample's time in seconds is its index, so the rows name the samples.
    for (int i = 0; i < c.samples; ++i) document->add_result(sample(100 - i % 50, i, i * 0.5));
    const std::string text = document->text_summary();
    const std::string header = "  " + localised("battery_time_column_header");
    const size_t table = text.find(header);
    ASSERT_NE(table, std::string::npos);
    std::vector<int> listed;
    // Rows start on the line after the column header.
    size_t pos = text.find('\n', table) + 1;
    while (pos < text.size()) {
      const std::string line = text.substr(pos, text.find('\n', pos) - pos);
      // Reads hh:mm:ss from the columns after the two-space indent.
      const int seconds = std::stoi(line.substr(2, 2)) * 3600 + std::stoi(line.substr(5, 2)) * 60 +
                          std::stoi(line.substr(8, 2));
      listed.push_back(seconds);
      pos += line.size() + 1;
    }
    EXPECT_EQ(listed, c.listed) << c.samples;
  }
  // Thirty samples: every one.
  FamilyPtr<BatteryDocument> thirty(new BatteryDocument());
  for (int i = 0; i < 30; ++i) thirty->add_result(sample(100 - i, i));
  const std::string text = thirty->text_summary();
  // Sample 29 is at level 71.
  EXPECT_NE(text.find("  00:00:29    71%"), std::string::npos);
  size_t rows = 0;
  for (size_t p = text.find("  00:00:"); p != std::string::npos; p = text.find("  00:00:", p + 1)) {
    ++rows;
  }
  EXPECT_EQ(rows, 30u);
}

TEST(BatteryDocumentTest, SummaryLayout) {
  FamilyPtr<BatteryDocument> document(new BatteryDocument());
  document->set_score(1234);
  document->add_result(sample(87, 3725, 37.5));
  const std::string text = document->text_summary();
  auto padded = [](const std::string& text, size_t width) {
    // Left-justifies the text to the given width and never truncates it.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
  };
  // The score 1234 differs from the raw score 0: an estimate.
  const std::string expected = "  " + padded(localised("battery_score_estimate"), 28) + "  1234\n" +
                               "  " + padded(localised("battery_score_estimate_confidence"), 28) +
                               std::string(6 - localised("battery_confidence_none").size(), ' ') +
                               localised("battery_confidence_none") + "\n\n" +
                               padded(localised("battery_discharge_details"), 28) + "\n" + "  " +
                               padded(localised("battery_time_column_header"), 12) +
                               padded(localised("battery_battery_level_column_header"), 20) +
                               padded(localised("battery_work_column_header"), 10) + "\n" +
                               "  01:02:05    87%" + std::string(17, ' ') + "37.5%     \n";
  EXPECT_EQ(text, expected);
  // The text report places it.
  EXPECT_NE(document->text(false, true).find(expected), std::string::npos);
}

TEST(BatteryDocumentTest, OneRuntimeKeyCarriesTheBatteryRunTime) {
  FamilyPtr<BatteryDocument> document(drain(kBatteryFullDischarge, 100, 98, {100, 99, 98}));
  document->set_runtime(1.25);  // the document's own run time
  document->set_battery_runtime(7200.5);
  // The checksum is generated before json() so that the copy read back below can be checked as
  // genuine.
  document->generate_checksum();
  const std::string json = document->json();
  json_t* root = json_loads(json.c_str(), 0, nullptr);
  ASSERT_NE(root, nullptr);
  // "runtime" holds the battery run time, not the document's own 1.25.
  EXPECT_EQ(json_real_value(json_object_get(root, "runtime")), 7200.5);
  // At the base row's place: between "processor_frequency"/"options" and
  // "system_uuid".
  std::vector<std::string> keys;
  for (void* it = json_object_iter(root); it != nullptr; it = json_object_iter_next(root, it)) {
    keys.push_back(json_object_iter_key(it));
  }
  json_decref(root);
  auto at = [&keys](const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) - keys.begin();
  };
  // runtime sits directly before system_uuid, and results comes last.
  EXPECT_EQ(at("runtime") + 1, at("system_uuid"));
  EXPECT_EQ(keys.back(), "results");
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "runtime"), 1);

  FamilyPtr<Document> copy(Document::create(json));
  ASSERT_NE(copy, nullptr);
  auto* battery = dynamic_cast<BatteryDocument*>(copy.get());
  ASSERT_NE(battery, nullptr);
  // After reading, both accessors give the battery run time.
  EXPECT_EQ(battery->battery_runtime(), 7200.5);
  EXPECT_EQ(battery->runtime(), 7200.5);
  EXPECT_TRUE(battery->genuine());
  const std::string xml = battery->xml();
  // <battery> is the second line of the XML.
  EXPECT_EQ(xml.find("<battery>\n"), xml.find('\n') + 1);
  const size_t first = xml.find("<runtime>7200.5</runtime>");
  ASSERT_NE(first, std::string::npos);
  // The run time is written at least twice in the XML.
  EXPECT_NE(xml.find("<runtime>7200.5</runtime>", first + 1), std::string::npos);
  std::unique_ptr<mustache::HashMap> map(battery->mustache_hash_map());
  auto* runtime = dynamic_cast<mustache::Value<double>*>(map->get("runtime"));
  ASSERT_NE(runtime, nullptr);
  EXPECT_EQ(runtime->value(), 7200.5);
  // 7200.5 s shows as 02:00:00; the half second is dropped.
  EXPECT_EQ(map_text(map.get(), "runtime_string"), "02:00:00");
}

TEST(BatteryDocumentTest, ReadingNeedsTheOptionsRecord) {
  FamilyPtr<BatteryDocument> document(drain(kBatteryFullDischarge, 100, 98, {100, 99, 98}));
  const std::string json = document->json();
  FamilyPtr<Document> copy(Document::create(json));
  ASSERT_NE(copy, nullptr);
  // With an options record, the text reads back with its options and its three samples.
  ASSERT_NE(static_cast<BatteryDocument*>(copy.get())->battery_options(), nullptr);
  EXPECT_EQ(static_cast<BatteryDocument*>(copy.get())->result_count(), 3u);

  document->set_battery_options(nullptr);
  // Without options the key is not written, and reading that text gives null.
  EXPECT_EQ(document->json().find("battery_options"), std::string::npos);
  ::testing::internal::CaptureStderr();
  FamilyPtr<Document> without(Document::create(document->json()));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(without, nullptr);
  // Without an options node, the document still answers a dimmed screen and a full discharge.
  EXPECT_TRUE(document->screen_dim());
  EXPECT_EQ(document->battery_benchmark_type(), kBatteryFullDischarge);
}

TEST(BatteryDocumentTest, SavedCopyIsGenuineUntilAScoreIsEdited) {
  FamilyPtr<BatteryDocument> document(
      drain(kBatteryPartialDischarge, 100, 90, levels_between(100, 90)));
  add_machine(document.get());
  document->set_battery_runtime(360);
  document->set_iterations_second(16.7);
  document->calculate_scores();
  document->generate_checksum();
  for (const char* key : {"score", "raw_score", "confidence", "final_battery_level"}) {
    expect_saved_copy_genuine_until_edited<BatteryDocument>(document.get(), key, 4321);
  }
  // Showing the page leaves the document genuine.
  document->html(kHTMLTypeDesktop);
  document->begin_update();
  EXPECT_TRUE(document->genuine());
}

TEST(BatteryDocumentTest, PageMapFollowsScoreAndValidity) {
  struct Case {
    const char* what;
    BatteryBenchmarkType kind;
    bool dim;
    std::vector<int> levels;
    bool score_each_sample;
    const char* title_key;
    const char* css;
    const char* style;  // null: absent
    bool estimate;
  };
  // Samples here drop 72 s per point. The invalid case rises from 95 to 99, so scoring after each
  // sample marks it invalid, and the page then hides the score and its confidence and sets no
  // confidence style.
  const Case cases[] = {
      {"estimated", kBatteryPartialDischarge, true, levels_between(100, 90), true,
       "battery_score_estimate", "battery-estimate", "confidence-level-medium", true},
      {"measured", kBatteryFullDischarge, false, levels_between(100, 90), true, "battery_score",
       "battery-actual", "confidence-level-high", false},
      {"invalid",
       kBatteryFullDischarge,
       true,
       {100, 95, 99, 90},
       true,
       "battery_score",
       "battery-actual",
       nullptr,
       false},
  };
  for (const Case& c : cases) {
    FamilyPtr<BatteryDocument> document(new BatteryDocument());
    document->set_battery_options(new BatteryOptionsNode(c.kind, c.dim));
    document->set_initial_battery_level(100);
    document->set_final_battery_level(90);
    document->set_battery_runtime(720);
    document->set_iterations_second(2.0);
    for (int level : c.levels) {
      document->add_result(sample(level, 72 * (100 - level)));
      if (c.score_each_sample) document->calculate_scores();
    }
    std::unique_ptr<mustache::HashMap> map(document->mustache_hash_map());
    EXPECT_EQ(map_text(map.get(), "score_title"), localised(c.title_key)) << c.what;
    EXPECT_EQ(map_text(map.get(), "score_css_class"), c.css) << c.what;
    EXPECT_EQ(map->get("show_score_confidence") != nullptr, c.estimate) << c.what;
    EXPECT_EQ(map_text(map.get(), "dim_screen_str"),
              localised(c.dim ? "dim_screen_on" : "dim_screen_off"))
        << c.what;
    EXPECT_EQ(map_text(map.get(), "type_str"), battery_benchmark_type_string(c.kind)) << c.what;
    if (c.style != nullptr) {
      EXPECT_EQ(map_text(map.get(), "confidence_level_style"), c.style) << c.what;
      EXPECT_EQ(map_text(map.get(), "hide_error_message"), "hidden") << c.what;
      EXPECT_EQ(map->get("hide_battery_score"), nullptr) << c.what;
    } else {
      EXPECT_EQ(map->get("confidence_level_style"), nullptr) << c.what;
      EXPECT_EQ(map_text(map.get(), "hide_score_confidence"), "hidden") << c.what;
      EXPECT_EQ(map_text(map.get(), "hide_battery_score"), "hidden") << c.what;
    }
    // The benchmark page's own marker is not part of a battery page.
    EXPECT_EQ(map->get("document_error_style"), nullptr) << c.what;
    auto* results = dynamic_cast<mustache::Array*>(map->get("results"));
    ASSERT_NE(results, nullptr);
    // There is one results row per sample, even for an invalid run.
    EXPECT_EQ(results->size(), c.levels.size());
  }
}

TEST(BatteryDocumentTest, PagesShowTheRunAndEscapeDocumentTexts) {
  FamilyPtr<BatteryDocument> document(
      drain(kBatteryPartialDischarge, 100, 90, levels_between(100, 90)));
  add_machine(document.get());
  document->set_timestamp("2024-03-14 09:26:53");
  document->set_battery_runtime(720);
  document->set_iterations_second(16.7);
  document->set_iterations(12024);
  document->set_valid(1);
  document->calculate_scores();
  const std::string page = document->html(kHTMLTypeDesktop);
  dump_page("battery-benchmark.html", page);
  dump_page("battery-benchmark-email.html", document->email_summary());
  // 720 s at 16.7/s gives a raw score of 200. The card's 950 matches 200 × 3420 ÷ 720, which is
  // the line's full run over the actual run time.
  EXPECT_NE(page.find("<div class=\"value num\">950</div>"), std::string::npos);
  EXPECT_NE(page.find(localised("battery_score_estimate")), std::string::npos);
  EXPECT_NE(page.find("confidence-level-medium"), std::string::npos);
  // 00:12:00 is the 720 s run time.
  EXPECT_NE(page.find("00:12:00"), std::string::npos);
  EXPECT_NE(page.find("<body class=\"desktop border\">"), std::string::npos);
  EXPECT_EQ(page.find(localised("page_battery_invalid")), std::string::npos);
  // No unfilled template tags remain, and the page carries no scripts or absolute links.
  EXPECT_EQ(page.find("{{"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("http://"), std::string::npos);
  EXPECT_EQ(page.find("https://"), std::string::npos);

  FamilyPtr<BatteryDocument> hostile(
      drain(kBatteryFullDischarge, 100, 90, levels_between(100, 90)));
  add_metric(hostile.get(), gadget::kSystemMetricModel, "<script>alert('battery')</script>");
  hostile->set_timestamp("<img src=x onerror=alert(1)>");
  hostile->calculate_scores();
  for (const std::string& html : {hostile->html(kHTMLTypePhone), hostile->email_summary()}) {
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<img src=x"), std::string::npos);
    // The model name appears HTML-escaped, quotes included, in both the phone page and the email.
    EXPECT_NE(html.find("&lt;script&gt;alert(&#39;battery&#39;)&lt;/script&gt;"),
              std::string::npos);
  }
  // An invalid run shows the notice and no score.
  FamilyPtr<BatteryDocument> invalid(new BatteryDocument());
  invalid->set_battery_options(new BatteryOptionsNode());
  // The level rises from 90 to 95, so the run is invalid.
  invalid->add_result(sample(90, 0));
  invalid->add_result(sample(95, 60));
  invalid->calculate_scores();
  const std::string notice = invalid->html(kHTMLTypeDesktop);
  dump_page("battery-benchmark-invalid.html", notice);
  EXPECT_NE(notice.find(localised("page_battery_invalid")), std::string::npos);
  // The invalid page shows the notice and leaves out the score card.
  EXPECT_EQ(notice.find("<div class=\"score-card"), std::string::npos);
  EXPECT_NE(invalid->email_summary().find(localised("page_battery_invalid")), std::string::npos);
}

TEST(BatteryDocumentTest, ArchiveFilesAndChartColumn) {
  FamilyPtr<BatteryDocument> document(new BatteryDocument());
  EXPECT_EQ(document->node_name(), "battery");
  EXPECT_NE(document->chart_json_file(), nullptr);
  EXPECT_NE(document->html_template_file(), nullptr);
  EXPECT_NE(document->email_template_file(), nullptr);
  EXPECT_EQ(document->chart_score_key(kHTMLChartBattery), kScoreBattery);
  for (HTMLChartType other : {kHTMLChartCompute, kHTMLChartSingleCore, kHTMLChartMultiCore}) {
    // Every other chart type maps to score key 0.
    EXPECT_EQ(static_cast<int>(document->chart_score_key(other)), 0);
  }
  // The battery chart renders from the (empty) comparison list.
  const std::string chart = document->html_chart(kHTMLChartBattery);
  EXPECT_NE(chart.find("Battery Comparison"), std::string::npos);
  // The battery document type creates a BatteryDocument.
  FamilyPtr<Document> made(Document::create_by_type(kDocumentTypeBattery));
  EXPECT_NE(dynamic_cast<BatteryDocument*>(made.get()), nullptr);
}

}  // namespace
}  // namespace test_support
}  // namespace quillmark
