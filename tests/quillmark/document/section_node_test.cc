// Section and workload nodes: the CPU and compute section rules, graph widths at
// scoring time, validity, the template maps, the JSON form and the checksum
// texts, and the conversion of a finished run's result.
#include "quillmark/document/section_node.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "mustache/object.h"
#include "quillmark/baseline.h"
#include "quillmark/catalogue.h"
#include "quillmark/document/scoring_helpers.h"
#include "quillmark/metadata.h"
#include "quillmark/workload/workload.h"

namespace quillmark {
namespace {

using scoring::section;
using scoring::workload;

// Width is score / 100 in integer division, clamped to 0..100. So 99 gives 0, 9999 gives 99, and
// 10099 gives 100. Negative scores give 0, and INT_MAX still gives 100.
TEST(SectionGraphWidthTest, Table) {
  const std::pair<int, int> cases[] = {{0, 0},     {99, 0},          {100, 1},     {600, 6},
                                       {9999, 99}, {10099, 100},     {10100, 100}, {10200, 100},
                                       {-250, 0},  {2147483647, 100}};
  for (const auto& c : cases) EXPECT_EQ(c.second, section_graph_width(c.first)) << c.first;
}

TEST(SectionNodeTest, ASectionShowsAsInErrorUntilItIsScored) {
  // A new section is not valid: its page marks it until scoring finds every
  // workload valid. A new workload node counts one thread.
  RefPtr<SectionNode> s = adopt_ref(section(kSectionSingleCore, {{kWorkloadAES, 1000}}));
  EXPECT_EQ("section", s->node_name());
  EXPECT_EQ("workload", s->workload(0)->node_name());
  // A freshly built workload node counts one thread.
  EXPECT_EQ(1, s->workload(0)->threads());
  // mustache_hash_map returns a map the caller owns, hence the unique_ptr.
  std::unique_ptr<mustache::HashMap> before(s->mustache_hash_map());
  // Before scoring, the map carries the error style, because validity is only set by
  // calculate_scores.
  EXPECT_NE(nullptr, before->get("section_error_style"));
  s->calculate_scores();
  std::unique_ptr<mustache::HashMap> after(s->mustache_hash_map());
  EXPECT_EQ(nullptr, after->get("section_error_style"));
}

TEST(SectionNodeTest, CryptoAloneScoresItsWeight) {
  RefPtr<SectionNode> s =
      adopt_ref<SectionNode>(section(kSectionSingleCore, {{kWorkloadAES, 1000}}));
  // The result maps subsection id to mean and has entries only for subsections that have
  // workloads, here crypto alone.
  const auto means = s->calculate_subsection_scores();
  ASSERT_EQ(1u, means.size());
  EXPECT_EQ(1000.0, means.at(kSubsectionCrypto));
  s->calculate_scores();
  // The crypto weight gives 0.05 × 1000 = 50. The width is 50 / 100 = 0 in integer division.
  EXPECT_EQ(50, s->score());
  EXPECT_EQ(0, s->graph_width());
  EXPECT_EQ(1, s->valid());
}

TEST(SectionNodeTest, CPUScoreIsTheWeightedSumOfSubsectionMeans) {
  RefPtr<SectionNode> s =
      adopt_ref<SectionNode>(section(kSectionMultiCore, {{kWorkloadAES, 1000},
                                                         {kWorkloadLZMA, 400},
                                                         {kWorkloadJPEG, 900},
                                                         {kWorkloadSGEMM, 2000},
                                                         {kWorkloadMemoryCopy, 3000},
                                                         {kWorkloadMemoryLatency, 3000}}));
  const auto means = s->calculate_subsection_scores();
  // Crypto, integer, floating point and memory each get one entry.
  ASSERT_EQ(4u, means.size());
  // 400 and 900 give 600, not their arithmetic average of 650.
  EXPECT_EQ(600.0, means.at(kSubsectionInteger));
  EXPECT_EQ(2000.0, means.at(kSubsectionFloatingPoint));
  EXPECT_EQ(3000.0, means.at(kSubsectionMemory));
  // 0.05 * 1000 + 0.45 * 600 + 0.30 * 2000 + 0.20 * 3000 = 1520.
  s->calculate_scores();
  EXPECT_EQ(1520, s->score());
  // The width is 1520 / 100 = 15.
  EXPECT_EQ(15, s->graph_width());
}

TEST(SectionNodeTest, WorkloadsOutsideEverySubsectionScoreNothing) {
  RefPtr<SectionNode> s =
      adopt_ref<SectionNode>(section(kSectionSingleCore, {{kWorkloadCLFFT, 5000}, {999, 7000}}));
  // Neither id falls in a CPU subsection, so the map is empty.
  EXPECT_TRUE(s->calculate_subsection_scores().empty());
  s->set_score(4000);
  s->calculate_scores();
  // Scoring overwrites the preset 4000 with 0 when no subsection contributes.
  EXPECT_EQ(0, s->score());
  EXPECT_EQ(0, s->graph_width());
}

TEST(SectionNodeTest, AZeroScoreZeroesItsSubsectionOnly) {
  RefPtr<SectionNode> s = adopt_ref<SectionNode>(section(
      kSectionSingleCore, {{kWorkloadLZMA, 0}, {kWorkloadJPEG, 900}, {kWorkloadAES, 1000}}));
  const auto means = s->calculate_subsection_scores();
  // One zero workload makes the integer mean 0 even beside JPEG's 900. Crypto is unaffected, so
  // the score is 0.05 × 1000 = 50.
  EXPECT_EQ(0.0, means.at(kSubsectionInteger));
  EXPECT_EQ(1000.0, means.at(kSubsectionCrypto));
  s->calculate_scores();
  EXPECT_EQ(50, s->score());
}

TEST(SectionNodeTest, ComputeScoreIsTheMeanOfAllWorkloads) {
  RefPtr<SectionNode> s = adopt_ref<SectionNode>(section(kSectionOpenCL, {{501, 400}, {502, 900}}));
  EXPECT_TRUE(s->calculate_subsection_scores().empty());
  s->calculate_scores();
  // Compute sections ignore subsections: 400 and 900 give 600, as in the integer subsection, and
  // the width is 600 / 100 = 6.
  EXPECT_EQ(600, s->score());
  EXPECT_EQ(6, s->graph_width());
  EXPECT_EQ(1, s->valid());
}

TEST(SectionNodeTest, ComputeSectionWithoutWorkloadsKeepsItsScore) {
  RefPtr<SectionNode> s = adopt_ref<SectionNode>(section(kSectionCUDA, {}));
  s->set_score(12345);
  // With no workloads, scoring leaves the preset 12345 in place. Its width of 123 is clamped to
  // 100, and the empty section still counts as valid.
  s->calculate_scores();
  EXPECT_EQ(12345, s->score());
  EXPECT_EQ(100, s->graph_width());
  EXPECT_EQ(1, s->valid());
}

TEST(SectionNodeTest, OneInvalidWorkloadZeroesTheScoreButNotTheWidth) {
  for (int id : {kSectionSingleCore, kSectionMetal}) {
    RefPtr<SectionNode> s =
        adopt_ref<SectionNode>(section(id, {{kWorkloadAES, 40000}, {kWorkloadAES, 40000}}));
    // The third workload is added invalid, after two valid ones.
    s->add_workload(workload(kWorkloadAES, 40000, /*valid=*/0));
    s->calculate_scores();
    EXPECT_EQ(0, s->valid()) << id;
    EXPECT_EQ(0, s->score()) << id;
    // 0.05 * 40000 = 2000 for the CPU rule, 40000 for the compute one.
    EXPECT_EQ(id == kSectionSingleCore ? 20 : 100, s->graph_width()) << id;
  }
}

TEST(SectionNodeTest, RescoringAfterAFixIsValidAgain) {
  RefPtr<SectionNode> s = adopt_ref<SectionNode>(section(kSectionOpenCL, {{501, 400}}));
  s->add_workload(workload(502, 900, 0));
  s->calculate_scores();
  EXPECT_EQ(0, s->valid());
  // Validity is recomputed from the workloads on each scoring pass, so setting the flag and
  // rescoring clears the section's invalid state.
  s->workload(1)->set_valid(1);
  s->calculate_scores();
  EXPECT_EQ(1, s->valid());
  EXPECT_EQ(600, s->score());
}

// Reads a template value of a map as text.
std::string text_of(mustache::Object* object) {
  // A missing entry reads as "<missing>", so a failed expectation shows the absence instead of
  // dereferencing null.
  return object != nullptr ? object->ono() : "<missing>";
}

TEST(SectionNodeTest, TemplateMapOfACPUSection) {
  RefPtr<SectionNode> s = adopt_ref<SectionNode>(section(
      kSectionSingleCore, {{kWorkloadAES, 1000}, {kWorkloadLZMA, 400}, {kWorkloadJPEG, 900}}));
  s->calculate_scores();
  std::unique_ptr<mustache::HashMap> map(s->mustache_hash_map());
  EXPECT_EQ(nullptr, map->get("section_error_style"));
  auto* subsections = static_cast<mustache::Array*>(map->get("subsections"));
  ASSERT_NE(nullptr, subsections);
  // Crypto comes first and integer second, matching the order of the text summary.
  ASSERT_EQ(2u, subsections->size());
  auto* integer = static_cast<mustache::HashMap*>(subsections->get(1));
  EXPECT_EQ(Metadata::subsection_name(kSubsectionInteger), text_of(integer->get("name")));
  EXPECT_EQ("600", text_of(integer->get("score")));
  // The subsection's "id" entry holds the section's id, not the subsection's.
  EXPECT_EQ(std::to_string(kSectionSingleCore), text_of(integer->get("id")));
  auto* workloads = static_cast<mustache::Array*>(map->get("workloads"));
  ASSERT_NE(nullptr, workloads);
  EXPECT_EQ(3u, workloads->size());
  // A workload with no runtimes set gets no "runtimes" entry.
  EXPECT_EQ(nullptr, static_cast<mustache::HashMap*>(workloads->get(0))->get("runtimes"));
  const std::string name = Metadata::section_name(kSectionSingleCore);
  ASSERT_FALSE(name.empty());
  EXPECT_NE(std::string::npos, text_of(map->get("section_title")).find(name));
  EXPECT_NE(std::string::npos, text_of(map->get("score_title")).find(name));
  EXPECT_EQ(Metadata::section_description(kSectionSingleCore), text_of(map->get("description")));
}

TEST(SectionNodeTest, TemplateMapOfAnInvalidComputeSection) {
  RefPtr<SectionNode> s = adopt_ref<SectionNode>(section(kSectionOpenCL, {{501, 400}}));
  s->add_workload(workload(502, 900, 0));
  s->calculate_scores();
  std::unique_ptr<mustache::HashMap> map(s->mustache_hash_map());
  EXPECT_EQ("workload-error", text_of(map->get("section_error_style")));
  auto* subsections = static_cast<mustache::Array*>(map->get("subsections"));
  ASSERT_NE(nullptr, subsections);
  // Compute sections still provide a "subsections" array, but it is empty.
  EXPECT_EQ(0u, subsections->size());
  auto* workloads = static_cast<mustache::Array*>(map->get("workloads"));
  // Only the invalid second workload carries the error style.
  EXPECT_EQ(nullptr,
            static_cast<mustache::HashMap*>(workloads->get(0))->get("workload_error_style"));
  EXPECT_EQ(
      "workload-error",
      text_of(static_cast<mustache::HashMap*>(workloads->get(1))->get("workload_error_style")));
}

TEST(SectionNodeTest, JsonRoundTripAndRequiredKeys) {
  RefPtr<SectionNode> s =
      adopt_ref<SectionNode>(section(kSectionMultiCore, {{kWorkloadAES, 1234}}));
  // These extra fields are set so the round trip covers them as well as the scored ones.
  s->workload(0)->set_runtimes({0.5, 0.25});
  s->workload(0)->set_work(1LL << 40);
  s->workload(0)->set_rate_string("2.00 GB/sec");
  s->calculate_scores();
  // The JSON object is held until the final json_decref; each damaged case works on a deep copy so
  // the original stays whole for the next iteration.
  json_t* object = s->json_node();
  RefPtr<SectionNode> copy = adopt_ref<SectionNode>(new SectionNode());
  ASSERT_TRUE(copy->parse_json(object));
  EXPECT_EQ(s->json(), copy->json());
  EXPECT_EQ(s->checksum_data(), copy->checksum_data());
  // Every row is required, in the section and in its workloads.
  for (const char* key : {"name", "id", "score", "graph_width", "valid", "workloads"}) {
    json_t* damaged = json_deep_copy(object);
    json_object_del(damaged, key);
    RefPtr<SectionNode> reader = adopt_ref<SectionNode>(new SectionNode());
    EXPECT_FALSE(reader->parse_json(damaged)) << key;
    json_decref(damaged);
  }
  // A workload missing a key is read but for that key (it keeps its default)
  // and still belongs to the section; its changed text shows in the section's
  // checksum text.
  json_t* damaged = json_deep_copy(object);
  // Only the first workload's score key is removed.
  json_object_del(json_array_get(json_object_get(damaged, "workloads"), 0), "score");
  RefPtr<SectionNode> reader = adopt_ref<SectionNode>(new SectionNode());
  EXPECT_TRUE(reader->parse_json(damaged));
  json_decref(damaged);
  ASSERT_EQ(1u, reader->workload_count());
  EXPECT_EQ(kWorkloadAES, reader->workload(0)->id());
  // The missing score keeps its default of 0, while the other keys, such as the rate string, are
  // still read.
  EXPECT_EQ(0, reader->workload(0)->score());
  EXPECT_EQ(s->workload(0)->rate_string(), reader->workload(0)->rate_string());
  // Score is part of the checksum text, so the damaged copy no longer matches.
  EXPECT_NE(s->checksum_data(), reader->checksum_data());
  json_decref(object);
}

TEST(WorkloadNodeTest, ChecksumTextsCoverTheScoredFields) {
  RefPtr<WorkloadNode> w = adopt_ref<WorkloadNode>(workload(kWorkloadAES, 1234, 1, "AES"));
  w->set_threads(8);
  w->set_work(42);
  w->set_rate_string("1.0 GB/sec");
  w->set_units(2);
  w->set_graph_width(77);
  // checksum() reads as name, id, threads, score, work and rate string. It leaves out units, graph
  // width and validity, which checksum_data includes.
  EXPECT_EQ(
      "AES101812344"
      "2"
      "1.0 GB/sec",
      w->checksum());
  // The digest text: name, id, units, threads, score, graph_width, valid, work,
  // rate_string; the double rows are left out.
  EXPECT_EQ(
      "AES"
      "101"
      "2"
      "8"
      "1234"
      "77"
      "1"
      "42"
      "1.0 GB/sec",
      w->checksum_data());
  const std::string before = w->checksum_data();
  w->set_runtime(3.5);
  w->set_runtimes({1.0});
  w->set_workload_rate(9.0);
  // Runtime, runtimes and workload rate are doubles and stay out of the checksum text.
  EXPECT_EQ(before, w->checksum_data());
  w->set_graph_width(78);
  // Graph width is in the checksum text, so changing it changes the text.
  EXPECT_NE(before, w->checksum_data());
}

TEST(WorkloadNodeTest, TextLines) {
  RefPtr<WorkloadNode> w = adopt_ref<WorkloadNode>(workload(kWorkloadAES, 1234, 1, "AES"));
  // The name is right-aligned to 22 columns and the score to 18, followed by a space and the bar.
  // 1234 is half of 2468, so the bar is 20 of the full 40.
  EXPECT_EQ(
      std::string(19, ' ') + "AES\n" + std::string(14, ' ') + "1234 " + std::string(20, '|') + "\n",
      w->text(2468.0f));
  const std::pair<std::pair<float, float>, int> bars[] = {
      {{50, 100}, 20}, {{100, 100}, 40}, {{300, 100}, 40}, {{1, 100}, 0}, {{5, 0}, 0}, {{0, 0}, 0}};
  for (const auto& b : bars) {
    EXPECT_EQ(b.second, text_graph_length(b.first.first, b.first.second))
        << b.first.first << "/" << b.first.second;
  }
}

TEST(WorkloadNodeTest, FromResult) {
  WorkloadResult result;
  result.workload_id = kWorkloadAES;
  result.units = kUnitBytesSecond;
  result.workers = 4;
  // The rate is twice the baseline; the expected score is whatever workload_score gives for that
  // rate.
  result.rate = 2.0 * baseline_rate(kWorkloadAES);
  result.runtime = result.runtime_min = 0.5;
  result.runtime_max = 0.75;
  result.runtimes = {0.5, 0.75};
  result.runtime_warmup = 1.0;
  result.valid = true;
  result.work = 123456789;
  // The second argument is stored as the factory runtime.
  RefPtr<WorkloadNode> w = adopt_ref<WorkloadNode>(WorkloadNode::from_result(result, 0.125));
  EXPECT_EQ(Metadata::workload_name(kWorkloadAES), w->name());
  EXPECT_EQ(kWorkloadAES, w->id());
  EXPECT_EQ(kUnitBytesSecond, w->units());
  EXPECT_EQ(4, w->threads());
  EXPECT_EQ(1, w->valid());
  EXPECT_EQ(0.125, w->factory_runtime());
  EXPECT_EQ(0.75, w->runtime_max());
  EXPECT_EQ(result.runtimes, w->runtimes());
  EXPECT_EQ(123456789, w->work());
  // The node's score comes from workload_score, and its rate string is formatted with the
  // workload's SI prefix.
  EXPECT_EQ(workload_score(kWorkloadAES, result.rate), w->score());
  EXPECT_EQ(format_workload_rate(static_cast<float>(result.rate), kUnitBytesSecond,
                                 Metadata::workload_si_prefix(kWorkloadAES)),
            w->rate_string());
  // Only the validity flag changes, so the rest of the result converts as before.
  result.valid = false;
  RefPtr<WorkloadNode> invalid = adopt_ref<WorkloadNode>(WorkloadNode::from_result(result, 0.0));
  EXPECT_EQ(0, invalid->valid());
}

// Memory latency counts accesses per second; its text is the time of one access.
TEST(WorkloadNodeTest, LatencyRateReadsAsNanoseconds) {
  WorkloadResult result;
  result.workload_id = kWorkloadMemoryLatency;
  result.units = kUnitNanoseconds;
  result.rate = 20000000.0;  // 50 ns per access
  RefPtr<WorkloadNode> w = adopt_ref<WorkloadNode>(WorkloadNode::from_result(result, 0.0));
  // rfind with position 0 is a prefix test: the text must start with "50.0 ".
  EXPECT_EQ(w->rate_string().rfind("50.0 ", 0), 0u) << w->rate_string();
  // Formatting the rate with nanosecond units alone gives the same string, without the SI-prefix
  // argument the bytes workload needs.
  EXPECT_EQ(w->rate_string(), format_workload_rate(20000000.0f, kUnitNanoseconds));
}

}  // namespace
}  // namespace quillmark
