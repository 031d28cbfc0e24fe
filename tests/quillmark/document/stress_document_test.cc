// Stress documents: the iteration statistics of the page map (with the empty
// and single-iteration cases), the iterations' checksum texts, the JSON of a
// new document, the page with hostile texts, and the digest of a saved copy.
#include "quillmark/document/stress_document.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <climits>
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

// Builds a document with one iteration per score, in the order given. Each iteration has a run
// time of 61.5, and its timestamp is the running total, so three scores get timestamps 61.5, 123
// and 184.5. The caller wraps the returned document in a FamilyPtr, and this helper releases
// nothing itself.
StressDocument* stress_run(const std::vector<int>& scores) {
  auto* document = new StressDocument();
  double timestamp = 0.0;
  for (int score : scores) {
    auto* iteration = new StressResultNode();
    iteration->set_score(score);
    iteration->set_runtime(61.5);
    timestamp += 61.5;
    iteration->set_timestamp(timestamp);
    document->add_result(iteration);
  }
  return document;
}

// Reads a key from a mustache map as a Value<T>, so T must match the stored type exactly; for
// example, "iterations" is read as unsigned long. A missing key or a different type fails the
// expectation, tagged with the key, and returns T() so the remaining checks still run.
template <typename T>
T value_of(mustache::HashMap* map, const char* key) {
  auto* value = dynamic_cast<mustache::Value<T>*>(map->get(key));
  EXPECT_NE(value, nullptr) << key;
  return value != nullptr ? value->value() : T();
}

TEST(StressDocumentTest, IterationStatistics) {
  // Expected statistics per score list. The input order does not matter, as the first two rows
  // show. Median and mean are truncated to int: {5, 6} gives 5. The spread divides by n-1 and is
  // measured from that integer mean. For {5, 6} this is (0 + 1) / 1 = 1.0, not 0.707. For {100,
  // 200, 300, 400} it is (22500 + 2500 + 2500 + 22500) / 3. The INT_MAX rows pass only if sums are
  // kept wider than int.
  const struct {
    std::vector<int> scores;
    int median, mean, minimum, maximum;
    double stddev;
  } cases[] = {
      {{100, 200, 300, 400}, 250, 250, 100, 400, std::sqrt(50000.0 / 3.0)},
      {{400, 100, 300, 200}, 250, 250, 100, 400, std::sqrt(50000.0 / 3.0)},
      {{5, 6}, 5, 5, 5, 6, 1.0},
      // One iteration has no spread; no iteration gives zeros, not a division
      // by zero.
      {{777}, 777, 777, 777, 777, 0.0},
      {{}, 0, 0, 0, 0, 0.0},
      // Sums beyond 32 bits.
      {{INT_MAX, INT_MAX, INT_MAX}, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0.0},
      {{INT_MAX, INT_MAX - 2}, INT_MAX - 1, INT_MAX - 1, INT_MAX - 2, INT_MAX, std::sqrt(2.0)},
  };
  for (const auto& c : cases) {
    FamilyPtr<StressDocument> document(stress_run(c.scores));
    std::unique_ptr<mustache::HashMap> map(document->mustache_hash_map());
    EXPECT_EQ(value_of<int>(map.get(), "median"), c.median);
    EXPECT_EQ(value_of<int>(map.get(), "mean"), c.mean);
    EXPECT_EQ(value_of<int>(map.get(), "minimum"), c.minimum);
    EXPECT_EQ(value_of<int>(map.get(), "maximum"), c.maximum);
    // The iteration count is an unsigned long, compared with size() without any cast.
    EXPECT_EQ(value_of<unsigned long>(map.get(), "iterations"), c.scores.size());
    EXPECT_NEAR(value_of<double>(map.get(), "stddev"), c.stddev, 1e-9);
    auto* results = dynamic_cast<mustache::Array*>(map->get("results"));
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->size(), c.scores.size());
  }
  // Rebuilds the four-score run to check the spread against its rounded decimal value and to
  // inspect one results row.
  FamilyPtr<StressDocument> four(stress_run({100, 200, 300, 400}));
  std::unique_ptr<mustache::HashMap> map(four->mustache_hash_map());
  EXPECT_NEAR(value_of<double>(map.get(), "stddev"), 129.099, 0.0005);
  // Each iteration's bar against the best one.
  auto* results = static_cast<mustache::Array*>(map->get("results"));
  auto* first = static_cast<mustache::HashMap*>(results->get(0));
  // The bar width is the score as a percentage of the best score: 100 * 100 / 400 = 25.
  EXPECT_EQ(value_of<int>(first, "graph_width"), 25);
  EXPECT_EQ(value_of<int>(first, "score"), 100);
  // The run time comes through exactly as stress_run set it.
  EXPECT_EQ(value_of<double>(first, "runtime"), 61.5);
}

TEST(StressDocumentTest, NewDocumentJsonAndChecksumTexts) {
  FamilyPtr<StressDocument> document(new StressDocument());
  // An empty document must still serialise to parseable JSON.
  json_t* root = json_loads(document->json().c_str(), 0, nullptr);
  ASSERT_NE(root, nullptr);
  std::vector<std::string> keys;
  // The check on the last three keys relies on the iteration order matching the order in which the
  // document wrote them.
  for (void* it = json_object_iter(root); it != nullptr; it = json_object_iter_next(root, it)) {
    keys.push_back(json_object_iter_key(it));
  }
  ASSERT_GE(keys.size(), 3u);
  EXPECT_EQ(keys[keys.size() - 3], "metrics");
  EXPECT_EQ(keys[keys.size() - 2], "score");
  EXPECT_EQ(keys.back(), "results");
  EXPECT_EQ(json_integer_value(json_object_get(root, "score")), 0);
  EXPECT_EQ(json_array_size(json_object_get(root, "results")), 0u);
  // The stress document type is written as the integer 2.
  EXPECT_EQ(json_integer_value(json_object_get(root, "document_type")), 2);
  json_decref(root);

  FamilyPtr<StressResultNode> iteration(new StressResultNode());
  iteration->set_score(1234);
  iteration->set_runtime(2.5);
  iteration->set_timestamp(99.0);
  // The checksum text of an iteration is only its score in decimal. The run time and timestamp set
  // above do not appear in it.
  EXPECT_EQ(iteration->checksum_data(), "1234");
  EXPECT_EQ(iteration->checksum(), "1234");
  EXPECT_EQ(iteration->node_name(), "result");
  // The <quillmark> element starts right after the first newline, so exactly one line comes before
  // it.
  EXPECT_EQ(document->xml().find("<quillmark>"), document->xml().find('\n') + 1);
  // The score operations of the document base stay unavailable.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(document->score(), -1);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(document->text(false, true), "");
  EXPECT_EQ(document->csv(), "");
}

TEST(StressDocumentTest, SavedCopyIsGenuineUntilAScoreIsEdited) {
  FamilyPtr<StressDocument> document(stress_run({1510, 1498, 1377, 1302}));
  add_machine(document.get());
  // The stress score is set before generate_checksum so the saved digest covers it.
  document->set_stress_score(1421);
  document->generate_checksum();
  expect_saved_copy_genuine_until_edited<StressDocument>(document.get(), "score", 9999);

  // An iteration's score is signed too; its run time is not.
  FamilyPtr<StressDocument> copy(new StressDocument());
  ASSERT_TRUE(copy->parse_document(document->json()));
  EXPECT_TRUE(copy->genuine());
  EXPECT_EQ(copy->stress_score(), 1421);
  ASSERT_EQ(copy->result_count(), 4u);
  // Editing the last iteration's run time leaves the copy genuine, because run time is outside the
  // iteration's checksum text. Each genuine() check here follows begin_update.
  copy->result(3)->set_runtime(1.0);
  copy->begin_update();
  EXPECT_TRUE(copy->genuine());
  copy->end_update();
  // The score is part of the checksum text, so this edit makes the copy no longer genuine.
  copy->result(3)->set_score(1500);
  copy->begin_update();
  EXPECT_FALSE(copy->genuine());
}

TEST(StressDocumentTest, PageIsTheSameForEveryLayoutAndEscapesTexts) {
  FamilyPtr<StressDocument> document(
      stress_run({1510, 1498, 1456, 1411, 1377, 1349, 1322, 1310, 1302, 1299}));
  add_machine(document.get());
  document->set_timestamp("2024-03-14 09:26:53");
  document->set_stress_score(1383);
  const std::string page = document->html(kHTMLTypeDesktop);
  dump_page("stress-phone.html", page);
  // Desktop, phone and tablet must give byte-identical pages, all using the flat phone body class.
  EXPECT_EQ(page, document->html(kHTMLTypePhone));
  EXPECT_EQ(page, document->html(kHTMLTypeTablet));
  EXPECT_NE(page.find("<body class=\"phone flat\">"), std::string::npos);
  EXPECT_NE(page.find("<div class=\"value num\">1383</div>"), std::string::npos);
  EXPECT_NE(page.find("<span class=\"value num\">1363</span>"), std::string::npos);  // median
  EXPECT_NE(page.find("style=\"width:86%\""), std::string::npos);                    // 1299 of 1510
  // No template tags may be left unfilled, and the page must contain no script and no absolute
  // links.
  EXPECT_EQ(page.find("{{"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("http://"), std::string::npos);
  EXPECT_EQ(page.find("https://"), std::string::npos);

  FamilyPtr<StressDocument> hostile(new StressDocument());
  // Machine texts containing markup must come out escaped, with the single quote written as &#39;.
  add_metric(hostile.get(), gadget::kSystemMetricModel, "<script>alert('stress')</script>");
  add_metric(hostile.get(), gadget::kSystemMetricOS, "\"><iframe src=x>");
  const std::string escaped = hostile->html(kHTMLTypePhone);
  EXPECT_EQ(escaped.find("<script"), std::string::npos);
  EXPECT_EQ(escaped.find("<iframe"), std::string::npos);
  EXPECT_NE(escaped.find("&lt;script&gt;alert(&#39;stress&#39;)&lt;/script&gt;"),
            std::string::npos);
  // The type-based factory must build a StressDocument for the stress type.
  FamilyPtr<Document> made(Document::create_by_type(kDocumentTypeStress));
  EXPECT_NE(dynamic_cast<StressDocument*>(made.get()), nullptr);
}

}  // namespace
}  // namespace test_support
}  // namespace quillmark
