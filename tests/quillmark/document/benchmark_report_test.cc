// The plain-text forms of benchmark documents: text bars, workload lines, the
// score summary, the report in both orders and in HTML, and the CSV table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/string_table.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/page_documents.h"
#include "quillmark/metadata.h"

namespace quillmark {
namespace test_support {
namespace {

// Fills the table text's first placeholder with argument and leaves the others empty.
std::string text(const char* key, const std::string& argument = "") {
  return StringTable::instance()->get_string(key, argument, "", "", "");
}

// Splits on newlines. getline yields no final empty line, so "a\nb\n" gives two lines.
std::vector<std::string> lines_of(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Pads with spaces up to width but never cuts: "AES" padded to 5 is "AES  ", while a 30-character
// caption stays 30 long.
std::string padded(const std::string& caption, size_t width) {
  return caption.size() >= width ? caption : caption + std::string(width - caption.size(), ' ');
}

TEST(BenchmarkReportTest, TextGraphBarLengths) {
  struct Case {
    float value;
    float maximum;
    size_t bars;
  };
  // Forty bars is full scale. 50 of 100 gives 20; a value above the maximum stays at 40; 1 of 100
  // is 0.4 of a bar and shows none; a maximum of 0 gives none whatever the value; and -50 of 100
  // is expected to come out as 40.
  const Case cases[] = {
      {50, 100, 20}, {100, 100, 40}, {300, 100, 40}, {1, 100, 0},
      {5, 0, 0},     {0, 0, 0},      {-50, 100, 40}, {2468, 2468, 40},
  };
  // A default-constructed document is enough for the bar; no sections are added.
  CPUBenchmarkDocument document;
  for (const Case& c : cases) {
    const std::string bar = document.text_graph(c.value, c.maximum);
    EXPECT_EQ(bar, std::string(c.bars, '|')) << c.value << "/" << c.maximum;
  }
}

TEST(BenchmarkReportTest, WorkloadLinesAlignNameScoreAndBar) {
  RefPtr<WorkloadNode> aes = adopt_ref<WorkloadNode>(make_workload({"AES", 101, 1234, "", 1}, 1));
  // The name is right-aligned in 22 columns and the score in 18, followed by a space and the bar.
  // That gives 19 spaces and "AES", then 14 spaces and "1234", and 1234 of 2468 is half of 40
  // bars, so 20.
  EXPECT_EQ(aes->text(2468.0f), std::string(19, ' ') + "AES\n" + std::string(14, ' ') + "1234 " +
                                    std::string(20, '|') + "\n");
  RefPtr<WorkloadNode> long_name =
      adopt_ref<WorkloadNode>(make_workload({"Histogram Equalization", 210, 7, "", 1}, 1));
  // A name 22 characters long, which would leave no padding, is indented by two spaces instead. 7
  // of 7 gives the full 40 bars.
  EXPECT_EQ(long_name->text(7.0f), "  Histogram Equalization\n" + std::string(17, ' ') + "7 " +
                                       std::string(40, '|') + "\n");
}

// A document of one section with two workloads, small enough to spell out.
CPUBenchmarkDocument* small_document() {
  auto* document = new CPUBenchmarkDocument();
  document->add_section(
      make_section(1, "Single-Core", {{"AES", 101, 1000, "", 1}, {"LZMA", 201, 500, "", 1}}, 1));
  // Scores are calculated before returning, so callers can read section and subsection scores
  // directly.
  document->calculate_scores();
  return document;
}

TEST(BenchmarkReportTest, SummaryListsSectionAndSubsectionScores) {
  RefPtr<CPUBenchmarkDocument> document = adopt_ref<CPUBenchmarkDocument>(small_document());
  const int section_score = document->section(0)->score();
  // Each line is an indent, a caption padded to 28 columns and a score right-aligned in 6: two
  // spaces of indent for the section, four for each subsection. The section score is read back
  // rather than written out, so only the layout is fixed here.
  const std::string expected =
      "  " +
      padded(text("document_section_score", Metadata::section_name(kSectionSingleCore)), 28) +
      std::string(6 - std::to_string(section_score).size(), ' ') + std::to_string(section_score) +
      "\n    " +
      padded(text("document_subsection_score", Metadata::subsection_name(kSubsectionCrypto)), 28) +
      "  1000\n    " +
      padded(text("document_subsection_score", Metadata::subsection_name(kSubsectionInteger)), 28) +
      "   500\n";
  EXPECT_EQ(document->text_summary(), expected);
}

TEST(BenchmarkReportTest, ComputeSummaryHasSectionLinesOnly) {
  RefPtr<ComputeBenchmarkDocument> document =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  document->add_section(
      make_section(4, "OpenCL", {{"Sobel", 203, 400, "", 1}, {"Canny", 204, 900, "", 1}}, 1));
  document->calculate_scores();
  const std::vector<std::string> lines = lines_of(document->text_summary());
  ASSERT_EQ(lines.size(), 1u);
  // The one section line ends in 600, right-aligned in six columns. 600 is sqrt(400 × 900), the
  // geometric mean of the two scores, not their average of 650.
  EXPECT_EQ(lines[0].substr(lines[0].size() - 6), "   600");
}

TEST(BenchmarkReportTest, ReportLinesOfASmallDocument) {
  RefPtr<CPUBenchmarkDocument> document = adopt_ref<CPUBenchmarkDocument>(small_document());
  // The arguments select plain text with the summary first; the HTML test below passes true first
  // to get the HTML form.
  const std::string report = document->text(false, true);
  const std::string summary = document->text_summary();
  const std::string metrics = document->text_metrics();
  // The expected report is: summary title, summary, blank line, machine metrics, blank line,
  // section title, then two lines per workload, and a closing blank line. AES at the maximum of
  // 1000 gets 40 bars and LZMA at 500 gets 20.
  const std::string expected = text("document_title_summary") + "\n" + summary + "\n" + metrics +
                               "\n" + text("document_title_performance", "Single-Core") + "\n" +
                               std::string(19, ' ') + "AES\n" + std::string(14, ' ') + "1000 " +
                               std::string(40, '|') + "\n" + std::string(18, ' ') + "LZMA\n" +
                               std::string(15, ' ') + "500 " + std::string(20, '|') + "\n\n";
  EXPECT_EQ(report, expected);

  // The other order moves the summary to the end, with nothing after it.
  const std::string last = document->text(false, false);
  // With the summary at the end, the report starts directly with the metrics.
  EXPECT_EQ(last.substr(0, metrics.size()), metrics);
  EXPECT_EQ(last.substr(last.size() - summary.size()), summary);
}

TEST(BenchmarkReportTest, ReportWithoutSectionsHoldsSummaryAndMachineOnly) {
  RefPtr<CPUBenchmarkDocument> document =
      adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  // Without sections the summary is empty, so its title is followed by two newlines before the
  // metrics.
  EXPECT_EQ(document->text(false, true),
            text("document_title_summary") + "\n\n" + document->text_metrics() + "\n");
}

TEST(BenchmarkReportTest, HTMLReportWrapsAndEscapesTheText) {
  RefPtr<CPUBenchmarkDocument> document = adopt_ref<CPUBenchmarkDocument>(small_document());
  // The name is changed after scoring, putting markup into the text the pre block wraps.
  document->section(0)->workload(0)->set_name("<script>x</script>");
  const std::string report = document->text(true, false);
  // 41 is the length of the five fixed opening lines: 7 + 7 + 8 + 7 + 12.
  EXPECT_EQ(report.substr(0, 41), "<html>\n<head>\n</head>\n<body>\n<code><pre>\n");
  const std::string tail = "</pre></code>\n</body>\n</html>\n";
  // Keeps the substr below from starting before the report's beginning.
  ASSERT_GT(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
  // The summary comes last, right before the closing lines.
  const std::string summary = document->text_summary();
  EXPECT_EQ(report.substr(report.size() - tail.size() - summary.size(), summary.size()), summary);
  EXPECT_EQ(report.find("<script>"), std::string::npos);
  EXPECT_NE(report.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos);
}

TEST(BenchmarkReportTest, CSVHasAHeaderAndOneLinePerWorkload) {
  RefPtr<CPUBenchmarkDocument> document =
      adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  auto* section = make_section(2, "Multi-Core", {{"AES", 101, 9000, "", 1}}, 8);
  WorkloadNode* quoted = make_workload({"Sort, \"Merge\"", 205, 12, "", 1}, 8);
  // These values are set by hand to show the number formats. 12.345678 prints as 12.3457 and
  // 0.00001 as 1e-05, both to six significant digits, while the 13-digit work count prints as a
  // whole integer.
  quoted->set_runtime(12.345678);
  quoted->set_runtime_stddev(0.00001);
  quoted->set_work(1234567890123LL);
  section->add_workload(quoted);
  document->add_section(section);
  const std::vector<std::string> lines = lines_of(document->csv());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], text("csv_header_workload_name") + "," + text("csv_header_section_id") + "," +
                          text("csv_header_workload_id") + "," + text("csv_header_workers") + "," +
                          text("document_header_score") + "," + text("csv_header_runtime") + "," +
                          text("csv_header_runtime_stddev") + "," + text("csv_header_work"));
  EXPECT_EQ(lines[1], "AES,2,101,8,9000,0.25,0.0125,1101");
  // The name holds a comma and quotes, so the field is quoted and each inner quote is doubled.
  EXPECT_EQ(lines[2], "\"Sort, \"\"Merge\"\"\",2,205,8,12,12.3457,1e-05,1234567890123");

  RefPtr<CPUBenchmarkDocument> empty = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  // An empty document still gets its header line.
  EXPECT_EQ(lines_of(empty->csv()).size(), 1u);
}

}  // namespace
}  // namespace test_support
}  // namespace quillmark
