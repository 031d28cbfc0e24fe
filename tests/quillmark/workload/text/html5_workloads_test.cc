// Tests of the HTML5 Parse and HTML5 DOM workloads: the factories over the
// archive's pages, the parse of a page with an embedded NUL, the DOM script's
// counts on the archive page over many passes (no check fails, the document is
// left as it was), and pages whose counts or shapes differ, where the script
// logs the mismatch on every pass and carries on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "quillmark/dom/dom.h"
#include "quillmark/dom/gumbo_page.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/test_assets.h"
#include "quillmark/workload/text/html5_dom_workload.h"
#include "quillmark/workload/text/html5_parse_workload.h"

namespace quillmark {
namespace {

// FATAL lines reach standard error twice (the line, then the message again).
size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(HTML5ParseWorkloadTest, FactoryCountsThePageOncePerWorker) {
  const uint32_t bytes = AssetManager::find_file(kHTML5ParseAsset)->size();
  EXPECT_GT(bytes, 500u * 1024);
  EXPECT_LT(bytes, 1024u * 1024);
  WorkloadOptions options;
  options.workers = 3;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadHTML5Parse));
    std::unique_ptr<Workload> workload(
        FactoryTable::instance().factory(section, kWorkloadHTML5Parse)(section, &options));
    const int workers = section == kSectionSingleCore ? 1 : 3;
    EXPECT_EQ(workload->workload_id(), kWorkloadHTML5Parse);
    EXPECT_EQ(workload->units(), kUnitBytesSecond);
    EXPECT_EQ(workload->workers(), workers);
    EXPECT_EQ(workload->compute_work(), uint64_t{bytes} * workers);
  }
}

TEST(HTML5ParseWorkloadTest, AnEmbeddedNulEndsTheParseButNotTheCount) {
  const std::string head = "<p>one</p><p>two</p>";
  const std::string html = head + std::string(1, '\0') + "<p>three</p><div>four</div>";
  testing_assets::register_bytes("test/html5-parse-nul.html", html);
  WorkloadOptions options;
  options.iterations = 2;
  options.workers = 2;
  HTML5ParseWorkload workload(kSectionMultiCore, &options, "test/html5-parse-nul.html");
  EXPECT_EQ(workload.compute_work(), html.size() * 2);
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  EXPECT_EQ(workload.result().work, html.size() * 2);
  // The parse the worker makes sees only the text before the NUL.
  GumboPage parsed(workload.html().c_str());
  EXPECT_EQ(parsed.count_elements(), GumboPage(head.c_str()).count_elements());
  EXPECT_NE(parsed.count_elements(), GumboPage((head + "<p>three</p>").c_str()).count_elements());
}

TEST(HTML5ParseWorkloadTest, TheArchivePageParsesIntoALargeTree) {
  const std::string html = AssetManager::find_file(kHTML5ParseAsset)->string();
  GumboPage page(html.c_str());
  ASSERT_NE(page.root(), nullptr);
  EXPECT_GT(page.count_elements(), 20000);
  EXPECT_GT(page.count_elements_with_class_name(GUMBO_TAG_SUP, "reference"), 1000);
  // Its hand-written flaws (stray and misnested end tags, bare ampersands)
  // exercise the parser's error recovery.
  EXPECT_GT(page.output()->errors.length, 50u);
}

// A chart page with the counts the DOM script expects, but `wide` bars of 50%
// or more and, when element_first, one Intel cell that starts with an element.
std::string chart_page(int wide, bool element_first) {
  std::string html = "<html><head><title>chart</title></head><body><table>\n";
  for (int row = 0; row < 400; ++row) {
    html += "<tr>";
    if (row % 13 == 5 && row / 13 < 30) {
      html += "<td class=\"name\">AMD part " + std::to_string(row) +
              "<div class=\"description\">8 cores</div></td>";
    } else if (element_first && row == 0) {
      html += "<td class=\"name\"><b>Intel</b> part 0</td>";
    } else {
      html += "<td class=\"name\">Intel part " + std::to_string(row) + "</td>";
    }
    const int width = row < wide ? 50 + row % 51 : 49 - row % 40;
    html += "<td><div class=\"benchmark-bar\" style=\"width:" + std::to_string(width) +
            "%\"></div></td></tr>\n";
  }
  return html + "</table></body></html>";
}

class HTML5DOMWorkloadTest : public testing::Test {
 protected:
  // Runs the script passes times over page registered as name, with one
  // worker, and answers what it logged.
  std::string run_logged(const std::string& name, const std::string& page, int passes) {
    testing_assets::register_bytes(name, page);
    WorkloadOptions options;
    options.iterations = 1;
    HTML5DOMWorkload workload(kSectionSingleCore, &options, name, passes);
    const std::string before = workload.dom(0)->root()->to_str(0);
    testing::internal::CaptureStderr();
    workload.run();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(workload.result().valid);
    EXPECT_EQ(workload.dom(0)->root()->to_str(0), before);
    return log;
  }
};

TEST_F(HTML5DOMWorkloadTest, FactoryCountsNodesTimesPassesTimesWorkers) {
  WorkloadOptions options;
  options.workers = 2;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadHTML5DOM));
    std::unique_ptr<Workload> workload(
        FactoryTable::instance().factory(section, kWorkloadHTML5DOM)(section, &options));
    auto* dom_workload = static_cast<HTML5DOMWorkload*>(workload.get());
    const uint64_t nodes = dom_workload->dom(0)->num_nodes();
    EXPECT_GT(nodes, 3000u);
    EXPECT_EQ(workload->workload_id(), kWorkloadHTML5DOM);
    EXPECT_EQ(workload->units(), kUnitElementsSec);
    EXPECT_EQ(workload->compute_work(), nodes * 100 * workload->workers());
  }
}

TEST_F(HTML5DOMWorkloadTest, TheArchivePageHoldsEveryCountOnEveryPass) {
  // The page's own counts, as the parser sees them.
  const std::string html = AssetManager::find_file(kHTML5DOMAsset)->string();
  GumboPage page(html.c_str());
  EXPECT_EQ(page.count_elements_with_class_name(GUMBO_TAG_DIV, "benchmark-bar"), 400);
  EXPECT_EQ(page.count_elements_with_class_name(GUMBO_TAG_DIV, "description"), 30);

  // Ten passes per worker (two iterations of five) keep the sanitizer runs short;
  // every pass starts from what the previous one left.
  WorkloadOptions options;
  options.iterations = 2;
  options.workers = 2;
  HTML5DOMWorkload workload(kSectionMultiCore, &options, kHTML5DOMAsset, 5);
  const std::string before = workload.dom(1)->root()->to_str(0);
  const size_t nodes = workload.dom(1)->num_nodes();
  testing::internal::CaptureStderr();
  workload.run();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("Assert failed"), std::string::npos) << log.substr(0, 2000);
  EXPECT_EQ(workload.result().work, uint64_t{nodes} * 5 * 2);
  // The passes leave the same nodes, classes and styles.
  for (int tid = 0; tid < 2; ++tid) {
    EXPECT_EQ(workload.dom(tid)->num_nodes(), nodes);
    EXPECT_EQ(workload.dom(tid)->in_place_num_nodes(), nodes);
    EXPECT_EQ(workload.dom(tid)->root()->to_str(0), before);
  }
}

TEST_F(HTML5DOMWorkloadTest, APageOfTheRightShapeLogsNothing) {
  const std::string log = run_logged("test/html5-dom-right.html", chart_page(287, false), 3);
  EXPECT_EQ(log.find("Assert failed"), std::string::npos) << log;
}

TEST_F(HTML5DOMWorkloadTest, AMissingWideBarIsLoggedOnEveryPass) {
  const std::string log = run_logged("test/html5-dom-286.html", chart_page(286, false), 3);
  EXPECT_EQ(occurrences(log,
                        "Assert failed: benchmark_bars->length() == 287. "
                        "benchmark_bars->length() is 286\n"),
            2u * 3)
      << log;
  EXPECT_EQ(occurrences(log, "Assert failed"), 2u * 3) << log;
}

TEST_F(HTML5DOMWorkloadTest, ACellStartingWithAnElementIsWrappedAllTheSame) {
  const std::string log = run_logged("test/html5-dom-element.html", chart_page(287, true), 2);
  // Wrap and unwrap each log the cell once per pass; the counts hold.
  EXPECT_EQ(occurrences(log, "Assert failed: txt->is_text_node(). "), 2u * 4) << log;
  EXPECT_EQ(occurrences(log, "Assert failed"), 2u * 4) << log;
}

TEST_F(HTML5DOMWorkloadTest, AMissingPageIsAnError) {
  WorkloadOptions options;
  EXPECT_THROW(HTML5DOMWorkload(kSectionSingleCore, &options, "test/no-such-page.html"),
               std::runtime_error);
}

}  // namespace
}  // namespace quillmark
