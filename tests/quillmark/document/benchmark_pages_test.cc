// The result pages, comparison charts and e-mail summary of benchmark
// documents, rendered from the archive's templates: layout keys, escaping of
// document texts, the chart sources and their empty and faulty cases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/gadget/system_metric.h"
#include "base/string_table.h"
#include "mustache/object.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/page_documents.h"
#include "quillmark/document/platform_node.h"

namespace quillmark {
namespace test_support {
namespace {

// Returns the string table's text for key with every placeholder argument empty, so assertions
// follow the table's wording rather than a hard-coded copy of it.
std::string text(const char* key) {
  return StringTable::instance()->get_string(key, "", "", "", "");
}

// Counts non-overlapping occurrences, because each search resumes after the whole previous match:
// "aa" in "aaaa" counts 2, not 3. The page tests use it to demand an exact number of cells or
// notices.
size_t count(const std::string& haystack, const std::string& needle) {
  size_t n = 0;
  for (size_t pos = haystack.find(needle); pos != std::string::npos;
       pos = haystack.find(needle, pos + needle.size())) {
    ++n;
  }
  return n;
}

// Writes a page beside the others when QM_PAGE_DUMP_DIR names a directory, so
// the pages can be looked at in a browser.
void dump(const std::string& name, const std::string& page) {
  const char* dir = std::getenv("QM_PAGE_DUMP_DIR");
  if (dir == nullptr) return;
  // The stream is a temporary, written and closed within this statement. A directory that cannot
  // be written to only leaves the stream in a failed state, so dumping never makes a test fail.
  std::ofstream(std::string(dir) + "/" + name) << page;
}

// Four comparison devices listed out of score order (multi-core 21020, 4870, 25790, 1670), so the
// charts must sort them. The third entry puts markup in its name and an ampersand in its
// description for the escaping checks.
const char kListedDevices[] = R"json({"devices": [
  {"name": "Mac Pro (Late 2013)",
   "description": "Intel Xeon E5-1680 v2 @ 3.0 GHz", "score": 3301, "multicore_score": 21020},
  {"name": "ThinkPad X1 Carbon",
   "description": "Intel Core i7-1165G7 @ 2.8 GHz", "score": 1489, "multicore_score": 4870},
  {"name": "Workstation <script>alert(1)</script>",
   "description": "AMD Ryzen 9 7950X & friends", "score": 2846, "multicore_score": 25790},
  {"name": "Raspberry Pi 5",
   "description": "Cortex-A76 @ 2.4 GHz", "score": 801, "multicore_score": 1670}
]})json";

// Renders the same document as each page type and checks only the opening body tag. Its two class
// words come from the type: desktop keeps a border, while phone and tablet are borderless.
TEST(BenchmarkPagesTest, ResultPageCarriesTheLayoutOfItsType) {
  RefPtr<CPUBenchmarkDocument> document =
      adopt_ref<CPUBenchmarkDocument>(make_realistic_cpu_document());
  struct Case {
    HTMLType type;
    const char* body;
  };
  // The cast value 5 is expected to give a class made of two empty words around their separating
  // space, so a type without classes of its own still renders instead of failing.
  const Case cases[] = {
      {kHTMLTypeDesktop, "<body class=\"desktop border\">"},
      {kHTMLTypePhone, "<body class=\"phone borderless\">"},
      {kHTMLTypeTablet, "<body class=\"tablet borderless\">"},
      {static_cast<HTMLType>(5), "<body class=\" \">"},
  };
  for (const Case& c : cases) {
    const std::string page = document->html(c.type);
    EXPECT_NE(page.find(c.body), std::string::npos) << c.type;
    // Only the phone rendering is written out here; the desktop page is dumped by the next test.
    if (c.type == kHTMLTypePhone) dump("cpu-benchmark-phone.html", page);
  }
}

TEST(BenchmarkPagesTest, ResultPageShowsScoresSectionsWorkloadsAndMachine) {
  RefPtr<CPUBenchmarkDocument> document =
      adopt_ref<CPUBenchmarkDocument>(make_realistic_cpu_document());
  const std::string page = document->html(kHTMLTypeDesktop);
  dump("cpu-benchmark.html", page);

  // Scores are read back from the document rather than written as numbers, so the test checks
  // where they land on the page, not how they are computed.
  const std::string single = std::to_string(document->score());
  const std::string multi = std::to_string(document->multicore_score());
  EXPECT_NE(page.find("<div class=\"value num\">" + single + "</div>"), std::string::npos);
  EXPECT_NE(page.find("<div class=\"value num\">" + multi + "</div>"), std::string::npos);
  // Every workload once per section, each with its bar.
  EXPECT_EQ(count(page, "<span class=\"title\">Memory Latency</span>"), 2u);
  // Thirty-four score cells: the Memory Latency title appears twice, once per section, so each of
  // the two sections lists 17 workloads with one score cell each.
  EXPECT_EQ(count(page, "<td class=\"score num\">"), 34u);
  // At least one bar spans the full width, which is the width the best workload of a section is
  // scaled to, as the next test shows.
  EXPECT_NE(page.find("style=\"width:100%\""), std::string::npos);
  EXPECT_NE(page.find(text("subsection_floating_point")), std::string::npos);
  EXPECT_NE(page.find("ThinkStation P360 Tiny"), std::string::npos);
  // A machine value of the form size times count, formatted with one decimal, reaches the machine
  // list as a dd entry.
  EXPECT_NE(page.find("<dd>48.0 KB x 12</dd>"), std::string::npos);
  // Valid: no error notice. Self-contained: no script, no remote resource.
  EXPECT_EQ(page.find(text("page_result_invalid")), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("http://"), std::string::npos);
  EXPECT_EQ(page.find("https://"), std::string::npos);
  // No template tag is left in the output, so every tag in the desktop template was expanded by
  // the renderer.
  EXPECT_EQ(page.find("{{"), std::string::npos);
}

// A bar's width is its score as a percentage of the section's best: AES at 500 against LZMA at
// 1000 gives 50 and 100. The widths are read after html() with no other call in between, so
// rendering recomputes them itself.
TEST(BenchmarkPagesTest, ResultPageRecalculatesGraphWidths) {
  RefPtr<CPUBenchmarkDocument> document =
      adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  document->add_section(
      make_section(1, "Single-Core", {{"AES", 101, 500, "", 1}, {"LZMA", 201, 1000, "", 1}}, 1));
  document->calculate_scores();
  // The page is thrown away; only its effect on the workloads' stored widths is checked.
  document->html(kHTMLTypeDesktop);
  EXPECT_EQ(document->section(0)->workload(0)->graph_width(), 50);
  EXPECT_EQ(document->section(0)->workload(1)->graph_width(), 100);
}

// Unlike the previous test, the LZMA entry ends in 0. That workload must be flagged, with the
// invalid-result notice on the page and the error class on both its row and its section.
TEST(BenchmarkPagesTest, InvalidResultIsMarked) {
  RefPtr<CPUBenchmarkDocument> document =
      adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  document->add_section(
      make_section(1, "Single-Core", {{"AES", 101, 500, "", 1}, {"LZMA", 201, 700, "", 0}}, 1));
  document->calculate_scores();
  // The map from mustache_hash_map is held in a unique_ptr, so the test deletes it when it goes
  // out of scope.
  std::unique_ptr<mustache::HashMap> map(document->mustache_hash_map());
  // The error-style key is already set in the document's own key map, before any page is rendered.
  ASSERT_NE(map->get("document_error_style"), nullptr);
  const std::string page = document->html(kHTMLTypeDesktop);
  EXPECT_NE(page.find(text("page_result_invalid")), std::string::npos);
  EXPECT_NE(page.find("<tr class=\"workload-error\">"), std::string::npos);
  EXPECT_NE(page.find("section workload-error"), std::string::npos);
}

// An edited result says so inside every page it gives, so that an exported
// page or a printed copy carries the mark as well as the window showing it.
TEST(BenchmarkPagesTest, ResultThatFailsItsChecksumIsMarkedOnEveryPage) {
  RefPtr<CPUBenchmarkDocument> document =
      adopt_ref<CPUBenchmarkDocument>(make_realistic_cpu_document());
  // Signs the current fields and then checks them. genuine() is read only after validate_checksum,
  // both here and after the edit below.
  document->generate_checksum();
  document->validate_checksum();
  const std::string notice = text("page_result_not_genuine");
  // An empty notice would match at position 0 of any page, so the absence checks before the edit
  // would fail for a reason unrelated to the pages.
  ASSERT_FALSE(notice.empty());
  // Renders all four pages afresh on each call, two result layouts and two charts, so the same set
  // is checked before and after the edit.
  auto pages = [&document] {
    return std::vector<std::string>{
        document->html(kHTMLTypeDesktop), document->html(kHTMLTypePhone),
        document->html_chart(kHTMLChartSingleCore), document->html_chart(kHTMLChartMultiCore)};
  };
  ASSERT_TRUE(document->genuine());
  for (const std::string& page : pages()) EXPECT_EQ(page.find(notice), std::string::npos);

  // A signed field edited after signing, as a hand-edited file reads.
  add_metric(document.get(), gadget::kSystemMetricModel, "Forged Box");
  // Validation is run again after the edit; genuine() is then expected to be false.
  document->validate_checksum();
  ASSERT_FALSE(document->genuine());
  for (const std::string& page : pages()) {
    // The notice appears exactly once per page, whichever layout or chart produced it.
    EXPECT_EQ(count(page, notice), 1u);
    // At the top of the page, before the scores.
    EXPECT_LT(page.find(notice), page.find("class=\"card"));
  }
}

// Markup placed in two metrics, a workload name and the workload's text field must reach both the
// page and the e-mail summary only as text. No raw tag may remain, and the model name must show
// with its brackets and apostrophes as entities.
TEST(BenchmarkPagesTest, DocumentTextsCannotInjectMarkup) {
  RefPtr<CPUBenchmarkDocument> document =
      adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  add_metric(document.get(), gadget::kSystemMetricModel, "<script>alert('model')</script>");
  add_metric(document.get(), gadget::kSystemMetricOS, "<iframe src=x>");
  document->add_section(
      make_section(1, "Single-Core", {{"<script>alert(2)</script>", 101, 500, "<b>", 1}}, 1));
  document->calculate_scores();
  // The same checks run over the desktop page and the e-mail summary, so escaping is required of
  // both renderings.
  for (const std::string& page : {document->html(kHTMLTypeDesktop), document->email_summary()}) {
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<iframe"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    // Finding the escaped form, as well as not finding the raw tag, shows the text was escaped
    // rather than dropped.
    EXPECT_NE(page.find("&lt;script&gt;alert(&#39;model&#39;)&lt;/script&gt;"), std::string::npos);
  }
}

TEST(BenchmarkPagesTest, ChartFromAComparisonListEscapesDeviceNames) {
  RefPtr<ListedCPUDocument> document =
      adopt_ref<ListedCPUDocument>(new ListedCPUDocument(kListedDevices));
  add_machine(document.get());
  document->add_section(make_section(1, "Single-Core", cpu_workloads(1.0), 1));
  document->add_section(make_section(2, "Multi-Core", cpu_workloads(7.4), 20));
  document->calculate_scores();
  // The multi-core chart orders devices by the list's multicore scores; the single-core chart is
  // rendered only to be dumped.
  const std::string chart = document->html_chart(kHTMLChartMultiCore);
  dump("chart-multicore.html", chart);
  dump("chart-singlecore.html", document->html_chart(kHTMLChartSingleCore));

  EXPECT_NE(chart.find("<title>Multi-Core Comparison</title>"), std::string::npos);
  EXPECT_EQ(chart.find("<script"), std::string::npos);
  EXPECT_NE(chart.find("Workstation &lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(chart.find("AMD Ryzen 9 7950X &amp; friends"), std::string::npos);
  // Best first: the 25790 workstation, then the Mac Pro.
  EXPECT_LT(chart.find("25790"), chart.find("21020"));
  // The list gives 21020, 4870 and 25790 in that order. Finding 25790 before 21020 before 4870
  // therefore shows the chart sorts by score instead of keeping list order.
  EXPECT_LT(chart.find("21020"), chart.find("4870"));
  // Your device first, with the processor under it.
  EXPECT_LT(chart.find("Your Device"), chart.find("Workstation"));
  // This processor string is nowhere in the list, so it must come from the document's own machine
  // metrics.
  EXPECT_NE(chart.find("<small>Intel Core i7-12700T</small>"), std::string::npos);
  // With devices to compare, the no-data text must not appear.
  EXPECT_EQ(chart.find(text("chart_no_data")), std::string::npos);
}

TEST(BenchmarkPagesTest, ChartTitlesFollowTheType) {
  RefPtr<ListedCPUDocument> document =
      adopt_ref<ListedCPUDocument>(new ListedCPUDocument(kListedDevices));
  // Titles come from the chart type alone; this document has no sections or scores at all.
  EXPECT_NE(document->html_chart(kHTMLChartBattery).find("<title>Battery Comparison</title>"),
            std::string::npos);
  EXPECT_NE(
      document->html_chart(kHTMLChartSingleCore).find("<title>Single-Core Comparison</title>"),
      std::string::npos);
  // The cast value 9 is expected to give an empty title, not an error.
  EXPECT_NE(document->html_chart(static_cast<HTMLChartType>(9)).find("<title></title>"),
            std::string::npos);
}

TEST(BenchmarkPagesTest, EmptyComparisonListSaysThereIsNothingToCompare) {
  RefPtr<ListedCPUDocument> document =
      adopt_ref<ListedCPUDocument>(new ListedCPUDocument(R"({"devices": []})"));
  document->add_section(make_section(1, "Single-Core", {{"AES", 101, 1500, "", 1}}, 1));
  document->calculate_scores();
  std::unique_ptr<mustache::HashMap> map(document->mustache_hash_map());
  // Adds the legacy chart's keys into the map that already holds the document's own keys.
  document->legacy_chart_mustache_map(kHTMLChartSingleCore, map.get());
  auto* self = dynamic_cast<mustache::HashMap*>(map->get("this_device"));
  ASSERT_NE(self, nullptr);
  // The document scored 1500, yet this_device shows 0: with an empty list the legacy chart zeroes
  // the own score too, and the page falls back to the no-data text.
  EXPECT_EQ(dynamic_cast<mustache::Value<int>*>(self->get("score"))->value(), 0);
  EXPECT_EQ(dynamic_cast<mustache::Array*>(map->get("devices"))->size(), 0u);
  EXPECT_NE(document->html_chart(kHTMLChartSingleCore).find(text("chart_no_data")),
            std::string::npos);
}

// A CPU document whose processor the model database knows: its charts come from
// the comparison database.
CPUBenchmarkDocument* known_model_document() {
  auto* document = new CPUBenchmarkDocument();
  auto* platform = new PlatformNode();
  // A Linux platform gives a CPU document the model type "processor" (see
  // ModelTest.PlatformWords), so the brand below is what the model lookup uses.
  platform->set_os("Linux");
  document->set_platform(platform);
  // The tests that use this document assert that model() finds this brand before they depend on
  // the database chart.
  add_metric(document, gadget::kSystemMetricProcessorBrand, "12th Gen Intel(R) Core(TM) i7-12700K");
  document->add_section(make_section(1, "Single-Core", {{"AES", 101, 1500, "", 1}}, 1));
  document->calculate_scores();
  // Returned without a reference held; each caller adopts it into a RefPtr.
  return document;
}

TEST(BenchmarkPagesTest, DatabaseChartOfAKnownModelNamesItsFamily) {
  RefPtr<CPUBenchmarkDocument> document = adopt_ref<CPUBenchmarkDocument>(known_model_document());
  ASSERT_NE(document->model(), nullptr);
  std::unique_ptr<mustache::HashMap> map(document->mustache_hash_map());
  // chart_mustache_map is the database path. It adds the model's family and keeps the document's
  // own score, where the legacy path with an empty list shows 0.
  document->chart_mustache_map(kHTMLChartSingleCore, map.get());
  auto* family = dynamic_cast<mustache::Value<std::string>*>(map->get("family"));
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(family->value(), document->model()->family);
  auto* self = dynamic_cast<mustache::HashMap*>(map->get("this_device"));
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(dynamic_cast<mustache::Value<int>*>(self->get("score"))->value(), document->score());
}

TEST(BenchmarkPagesTest, DatabaseChartWithoutAColumnRendersWithoutThrowing) {
  RefPtr<CPUBenchmarkDocument> document = adopt_ref<CPUBenchmarkDocument>(known_model_document());
  // For both the compute and the battery chart of this CPU document, the test expects no exception
  // and the no-data text.
  for (HTMLChartType type : {kHTMLChartCompute, kHTMLChartBattery}) {
    std::string chart;
    ASSERT_NO_THROW(chart = document->html_chart(type)) << type;
    EXPECT_NE(chart.find(text("chart_no_data")), std::string::npos) << type;
  }
}

TEST(BenchmarkPagesTest, ComputeDocumentNamesItsAPIAndDevice) {
  RefPtr<ComputeBenchmarkDocument> document =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  // API value 3 is expected to be named with the string table's OpenCL section text.
  document->set_compute_api(3);
  document->set_compute_device_name("cpu-haswell-AMD EPYC");
  add_machine(document.get());
  add_metric(document.get(), gadget::kSystemMetricOpenCLPlatformVendor, "The pocl project");
  add_metric(document.get(), gadget::kSystemMetricOpenCLDeviceName, "cpu-haswell-AMD EPYC");
  document->add_section(
      make_section(4, "OpenCL", {{"Sobel", 203, 4210, "", 1}, {"Canny", 204, 3890, "", 1}}, 1));
  document->calculate_scores();
  std::unique_ptr<mustache::HashMap> map(document->mustache_hash_map());
  auto* api = dynamic_cast<mustache::Value<std::string>*>(map->get("compute_api_name"));
  ASSERT_NE(api, nullptr);
  EXPECT_EQ(api->value(), text("section_opencl"));

  // The legacy chart names the device that the OpenCL gatherer stored.
  document->legacy_chart_mustache_map(kHTMLChartCompute, map.get());
  auto* self = dynamic_cast<mustache::HashMap*>(map->get("this_device"));
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(dynamic_cast<mustache::Value<std::string>*>(self->get("description"))->value(),
            "cpu-haswell-AMD EPYC");

  const std::string page = document->html(kHTMLTypeDesktop);
  dump("compute-benchmark.html", page);
  EXPECT_NE(page.find(text("opencl_title")), std::string::npos);
  // The score only has to appear somewhere on the page.
  EXPECT_NE(page.find(std::to_string(document->score())), std::string::npos);
}

TEST(BenchmarkPagesTest, ComputeAPIWithoutAListGivesAnEmptyChart) {
  RefPtr<ComputeBenchmarkDocument> document =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  document->set_compute_api(4);  // OpenGL: no comparison list, no column
  std::unique_ptr<mustache::HashMap> map(document->mustache_hash_map());
  document->legacy_chart_mustache_map(kHTMLChartCompute, map.get());
  // For API 4 the map gets none of these keys, not even empty ones, and the rendered chart falls
  // back to the no-data text.
  EXPECT_EQ(map->get("this_device"), nullptr);
  EXPECT_EQ(map->get("devices"), nullptr);
  EXPECT_EQ(map->get("compute_api_name"), nullptr);
  EXPECT_NE(document->html_chart(kHTMLChartCompute).find(text("chart_no_data")), std::string::npos);
}

TEST(BenchmarkPagesTest, EmailSummaryKeepsWidthsAndAddsNoLayout) {
  RefPtr<CPUBenchmarkDocument> document =
      adopt_ref<CPUBenchmarkDocument>(make_realistic_cpu_document());
  // A width set by hand must survive, because, unlike html(), email_summary leaves the stored
  // graph widths as they are.
  document->section(0)->workload(0)->set_graph_width(7);
  const std::string mail = document->email_summary();
  dump("cpu-benchmark-email.html", mail);
  EXPECT_EQ(document->section(0)->workload(0)->graph_width(), 7);
  EXPECT_NE(mail.find(std::to_string(document->multicore_score())), std::string::npos);
  EXPECT_NE(mail.find("Speech Recognition"), std::string::npos);
  // The word desktop, a layout class of the result page, must not occur anywhere in the mail.
  EXPECT_EQ(mail.find("desktop"), std::string::npos);
}

}  // namespace
}  // namespace test_support
}  // namespace quillmark
