// The page map every document starts from: the machine description groups and
// their rows, the escaping of document texts, the plain-text description, and
// the processor and cache helpers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/gadget/sysinfo_format.h"
#include "base/gadget/system_metric.h"
#include "base/string_table.h"
#include "mustache/object.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/page_documents.h"
#include "quillmark/document/page_text.h"

namespace quillmark {
namespace test_support {
namespace {

using gadget::sysinfo_format_topology;

// Looks up a localised string with all four substitutions empty, so expected captions follow the
// string table rather than fixed English words.
std::string text(const char* key) {
  return StringTable::instance()->get_string(key, "", "", "", "");
}

// Yields "<missing>" when the key is absent or not a string value, so a failed comparison prints a
// readable value instead of dereferencing null.
std::string string_at(mustache::HashMap* map, const std::string& key) {
  auto* value = dynamic_cast<mustache::Value<std::string>*>(map->get(key));
  return value != nullptr ? value->value() : "<missing>";
}

// The "sysinfo" groups as (title, [(caption, value)]).
using Rows = std::vector<std::pair<std::string, std::string>>;
using Groups = std::vector<std::pair<std::string, Rows>>;

// The map is owned by a unique_ptr and freed on return, so every caption and value is copied out
// as a string first. No "sysinfo" array gives an empty result, and a group without "values" gets
// no rows.
Groups groups_of(Document* document) {
  std::unique_ptr<mustache::HashMap> map(document->mustache_hash_map());
  Groups groups;
  auto* sysinfo = dynamic_cast<mustache::Array*>(map->get("sysinfo"));
  if (sysinfo == nullptr) return groups;
  for (size_t g = 0; g < sysinfo->size(); ++g) {
    auto* group = dynamic_cast<mustache::HashMap*>(sysinfo->get(g));
    Rows rows;
    auto* values = dynamic_cast<mustache::Array*>(group->get("values"));
    for (size_t r = 0; values != nullptr && r < values->size(); ++r) {
      auto* row = dynamic_cast<mustache::HashMap*>(values->get(r));
      rows.emplace_back(string_at(row, "name"), string_at(row, "value"));
    }
    groups.emplace_back(string_at(group, "name"), rows);
  }
  return groups;
}

// Matches by the localised title of title_key. The pointer points into groups and is only valid
// while groups lives; nullptr means no such group.
const Rows* find_group(const Groups& groups, const char* title_key) {
  for (const auto& group : groups) {
    if (group.first == text(title_key)) return &group.second;
  }
  return nullptr;
}

std::vector<std::string> captions(const Rows& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.first);
  return out;
}

// With no metrics there are exactly two groups. The system group has a memory row of " " (empty
// size and type joined by the blank). The processor group has a topology row formatted from zero
// processors, cores and threads.
TEST(PageMapTest, DocumentWithoutMetricsHasTheTwoFixedGroupsOnly) {
  RefPtr<CPUBenchmarkDocument> document =
      adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  const Groups groups = groups_of(document.get());
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].first, text("sysinfo_title"));
  EXPECT_EQ(groups[0].second, (Rows{{text("sysinfo_memory"), " "}}));
  EXPECT_EQ(groups[1].first, text("processor_title"));
  EXPECT_EQ(groups[1].second, (Rows{{text("sysinfo_topology"), sysinfo_format_topology(0, 0, 0)}}));
}

// The memory row is always size + " " + type, even when one side is empty: "16.0 GB " with no
// type, " DDR4" with no size.
TEST(PageMapTest, MemoryRowJoinsSizeAndTypeWithOneBlank) {
  RefPtr<CPUBenchmarkDocument> size_only =
      adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  add_metric(size_only.get(), gadget::kSystemMetricMemory, "16.0 GB");
  EXPECT_EQ(groups_of(size_only.get())[0].second[0].second, "16.0 GB ");

  RefPtr<CPUBenchmarkDocument> type_only =
      adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  add_metric(type_only.get(), gadget::kSystemMetricMemoryType, "DDR4");
  EXPECT_EQ(groups_of(type_only.get())[0].second[0].second, " DDR4");
}

// A cluster count of 2 replaces the base and maximum frequency rows with one row per cluster
// description, while a count of 1 keeps the frequency rows. Only captions are compared, not
// values.
TEST(PageMapTest, ClustersReplaceTheFrequencyRows) {
  struct Case {
    long long clusters;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {2, {"sysinfo_topology", "sysinfo_cluster1", "sysinfo_cluster2"}},
      {1, {"sysinfo_topology", "sysinfo_base_frequency", "sysinfo_maximum_frequency"}},
  };
  for (const Case& c : cases) {
    RefPtr<CPUBenchmarkDocument> document =
        adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
    // The cluster count is read from ivalue only, so its text is left empty.
    add_metric(document.get(), gadget::kSystemMetricClusterCount, "", c.clusters);
    add_metric(document.get(), gadget::kSystemMetricCluster1Description, "4 x Performance");
    add_metric(document.get(), gadget::kSystemMetricCluster2Description, "4 x Efficiency");
    add_metric(document.get(), gadget::kSystemMetricProcessorFrequency, "3.2 GHz", 3200000000);
    add_metric(document.get(), gadget::kSystemMetricCPUMaximumFrequency, "4.0 GHz", 4000000000);
    std::vector<std::string> expected;
    // Expected keys become localised captions so they compare with what the map shows.
    for (const std::string& key : c.expected) expected.push_back(text(key.c_str()));
    // Streaming c.clusters names which case failed.
    EXPECT_EQ(captions(groups_of(document.get())[1].second), expected) << c.clusters;
  }
}

// An unknown frequency is stored as 0 ("0.00 Hz"); it is not shown as a
// measured value in the page or the text report.
TEST(PageMapTest, FrequencyRowsNeedAMeasuredValue) {
  // The base clock has ivalue 0 and is dropped, while the maximum clock with a non-zero ivalue
  // keeps its row after topology.
  RefPtr<CPUBenchmarkDocument> document =
      adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  add_metric(document.get(), gadget::kSystemMetricProcessorFrequency, "0.00 Hz", 0);
  add_metric(document.get(), gadget::kSystemMetricCPUMaximumFrequency, "3.70 GHz", 3700000000);
  EXPECT_EQ(
      captions(groups_of(document.get())[1].second),
      (std::vector<std::string>{text("sysinfo_topology"), text("sysinfo_maximum_frequency")}));
  // The text report skips the unmeasured clock too, so "0.00 Hz" never appears in it.
  EXPECT_EQ(document->text_metrics().find("0.00 Hz"), std::string::npos);
}

TEST(PageMapTest, CacheRowsNeedASizeAndShowACountAboveOne) {
  RefPtr<CPUBenchmarkDocument> document =
      adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  add_metric(document.get(), gadget::kSystemMetricProcessorL1D, "48.0 KB", 49152);
  add_metric(document.get(), gadget::kSystemMetricProcessorL1DCount, "12", 12);
  add_metric(document.get(), gadget::kSystemMetricProcessorL2, "1.25 MB", 0);  // no size
  add_metric(document.get(), gadget::kSystemMetricProcessorL3, "25.0 MB", 26214400);
  add_metric(document.get(), gadget::kSystemMetricProcessorL3Count, "1", 1);
  const Rows rows = groups_of(document.get())[1].second;
  EXPECT_EQ(rows, (Rows{{text("sysinfo_topology"), sysinfo_format_topology(0, 0, 0)},
                        {text("sysinfo_processorl1d"), "48.0 KB x 12"},
                        {text("sysinfo_processorl3"), "25.0 MB"}}));
  EXPECT_EQ(document->cache_count(gadget::kSystemMetricProcessorL1D,
                                  gadget::kSystemMetricProcessorL1DCount),
            "48.0 KB x 12");
  EXPECT_EQ(document->cache_count(gadget::kSystemMetricProcessorL3,
                                  gadget::kSystemMetricProcessorL3Count),
            "25.0 MB");
  EXPECT_EQ(document->cache_count(gadget::kSystemMetricProcessorL4,
                                  gadget::kSystemMetricProcessorL4Count),
            "");
}

// A compute document gets the two fixed groups plus one per API that has a metric, here OpenCL and
// CUDA for 4 in all. The empty OpenCL vendor adds no row. The CUDA group shows all three rows once
// its name is set, with capability "." and memory " " built from empty parts.
TEST(PageMapTest, ComputeGroupsAppearWithTheirFirstMetric) {
  RefPtr<ComputeBenchmarkDocument> document =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  add_metric(document.get(), gadget::kSystemMetricOpenCLPlatformVendor, "");
  add_metric(document.get(), gadget::kSystemMetricOpenCLDeviceName, "pthread-cpu");
  add_metric(document.get(), gadget::kSystemMetricCUDADeviceName, "GeForce RTX 3060");
  const Groups groups = groups_of(document.get());
  ASSERT_EQ(groups.size(), 4u);
  const Rows* opencl = find_group(groups, "opencl_title");
  ASSERT_NE(opencl, nullptr);
  EXPECT_EQ(*opencl, (Rows{{text("sysinfo_opencl_device_name_short"), "pthread-cpu"}}));
  const Rows* cuda = find_group(groups, "cuda_title");
  ASSERT_NE(cuda, nullptr);
  EXPECT_EQ(*cuda, (Rows{{text("sysinfo_cuda_device_name_short"), "GeForce RTX 3060"},
                         {text("sysinfo_cuda_compute_capability_short"), "."},
                         {text("sysinfo_cuda_device_memory_short"), " "}}));
  // No Metal metric was added, so there is no Metal group.
  EXPECT_EQ(find_group(groups, "metal_title"), nullptr);
}

// Texts that come from the document (model, processor, section, workload name, rate) are escaped
// in the map. Localised texts are not escaped, and the stored metric keeps its raw text.
TEST(PageMapTest, DocumentTextsAreEscapedAndOurTextsAreNot) {
  RefPtr<CPUBenchmarkDocument> document =
      adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  add_metric(document.get(), gadget::kSystemMetricModel, "<script>alert(1)</script>");
  add_metric(document.get(), gadget::kSystemMetricProcessor, "R&D \"Q\" 'x'");
  document->add_section(make_section(1, "<b>Single</b>", {{"<img src=x>", 101, 900, "a<b", 1}}, 1));
  std::unique_ptr<mustache::HashMap> map(document->mustache_hash_map());

  EXPECT_EQ(string_at(map.get(), "model"), "&lt;script&gt;alert(1)&lt;/script&gt;");
  const Groups groups = groups_of(document.get());
  const Rows* processor = find_group(groups, "processor_title");
  ASSERT_NE(processor, nullptr);
  // With a processor metric present, its name row comes first in the processor group, before
  // topology.
  EXPECT_EQ((*processor)[0].second, "R&amp;D &quot;Q&quot; &#39;x&#39;");

  auto* sections = dynamic_cast<mustache::Array*>(map->get("sections"));
  ASSERT_NE(sections, nullptr);
  auto* section = dynamic_cast<mustache::HashMap*>(sections->get(0));
  EXPECT_EQ(string_at(section, "name"), "&lt;b&gt;Single&lt;/b&gt;");
  auto* workload = dynamic_cast<mustache::HashMap*>(
      dynamic_cast<mustache::Array*>(section->get("workloads"))->get(0));
  EXPECT_EQ(string_at(workload, "name"), "&lt;img src=x&gt;");
  EXPECT_EQ(string_at(workload, "rate_string"), "a&lt;b");
  // A subsection entry repeats the section's rows, workloads included.
  auto* subsection = dynamic_cast<mustache::HashMap*>(
      dynamic_cast<mustache::Array*>(section->get("subsections"))->get(0));
  auto* inner = dynamic_cast<mustache::HashMap*>(
      dynamic_cast<mustache::Array*>(subsection->get("workloads"))->get(0));
  EXPECT_EQ(string_at(inner, "name"), "&lt;img src=x&gt;");
  // Localised texts are left as they are.
  EXPECT_EQ(string_at(section, "score_title"),
            StringTable::instance()->get_string("document_section_score",
                                                text("section_singlecore"), "", "", ""));
  // The document itself is unchanged.
  EXPECT_EQ(document->find_metric(gadget::kSystemMetricModel), "<script>alert(1)</script>");
}

// text_metrics prints each group title, then rows indented two spaces with the caption padded to
// 30 characters, then the value, and a blank line after each group. A row with an empty value ends
// right after its caption, with no padding.
TEST(PageMapTest, TextMetricsLaysOutGroupsAndShowsTextsUnescaped) {
  // No line ends in blanks: not an empty value after its padded caption, nor
  // a memory row whose type is unknown.
  RefPtr<CPUBenchmarkDocument> empty = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  // For a topology caption of n characters, 30 − n spaces follow it, so every value starts at the
  // same column; this assumes captions shorter than 30.
  const std::string expected = text("sysinfo_title") + "\n  " + text("sysinfo_memory") + "\n\n" +
                               text("processor_title") + "\n  " + text("sysinfo_topology") +
                               std::string(30 - text("sysinfo_topology").size(), ' ') +
                               sysinfo_format_topology(0, 0, 0) + "\n\n";
  EXPECT_EQ(empty->text_metrics(), expected);

  RefPtr<CPUBenchmarkDocument> size_only =
      adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  add_metric(size_only.get(), gadget::kSystemMetricMemory, "23.5 GB");
  // With a size but no type, the line ends at "23.5 GB" without the blank the page map's join
  // adds.
  EXPECT_NE(size_only->text_metrics().find("  " + text("sysinfo_memory") +
                                           std::string(30 - text("sysinfo_memory").size(), ' ') +
                                           "23.5 GB\n"),
            std::string::npos)
      << size_only->text_metrics();

  RefPtr<CPUBenchmarkDocument> named = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  add_metric(named.get(), gadget::kSystemMetricProcessor, "Core <i7> & more");
  // The plain-text report shows the processor name raw, unlike the escaped page map.
  EXPECT_NE(named->text_metrics().find("Core <i7> & more\n"), std::string::npos);
}

// processor_count gives the name, " @ " and the clock text when the clock ivalue is non-zero, then
// "<br />" and the topology of processors, cores and threads (1, 4 and 8 here).
TEST(PageMapTest, ProcessorCountDescribesNameClockTopologyAndClusters) {
  RefPtr<CPUBenchmarkDocument> plain = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  add_metric(plain.get(), gadget::kSystemMetricProcessor, "Core i7");
  add_metric(plain.get(), gadget::kSystemMetricProcessorFrequency, "3.2 GHz", 3200000000);
  add_metric(plain.get(), gadget::kSystemMetricCores, "4", 4);
  add_metric(plain.get(), gadget::kSystemMetricProcessors, "1", 1);
  add_metric(plain.get(), gadget::kSystemMetricThreads, "8", 8);
  EXPECT_EQ(plain->processor_count(), "Core i7 @ 3.2 GHz<br />" + sysinfo_format_topology(1, 4, 8));

  // A machine that publishes no clock stores 0: no " @ 0.00 Hz".
  RefPtr<CPUBenchmarkDocument> unknown =
      adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  add_metric(unknown.get(), gadget::kSystemMetricProcessor, "Core i7");
  add_metric(unknown.get(), gadget::kSystemMetricProcessorFrequency, "0.00 Hz", 0);
  // A 0 clock drops the " @ …" part entirely, leaving name and topology.
  EXPECT_EQ(unknown->processor_count(), "Core i7<br />" + sysinfo_format_topology(0, 0, 0));

  // With clusters, each non-empty description follows with its own trailing "<br />"; the empty
  // second description adds nothing. The name is HTML-escaped here.
  RefPtr<CPUBenchmarkDocument> hybrid = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  add_metric(hybrid.get(), gadget::kSystemMetricProcessor, "M<1>");
  add_metric(hybrid.get(), gadget::kSystemMetricClusterCount, "2", 2);
  add_metric(hybrid.get(), gadget::kSystemMetricCluster1Description, "4 P");
  add_metric(hybrid.get(), gadget::kSystemMetricCluster2Description, "");
  EXPECT_EQ(hybrid->processor_count(),
            "M&lt;1&gt;<br />" + sysinfo_format_topology(0, 0, 0) + "<br />4 P<br />");
}

// "platform" is the document_version string with the version and platform substituted,
// "platform_mobile" is the bare platform, and "os" is empty when no OS metric is set.
TEST(PageMapTest, PlatformTextCombinesVersionAndPlatform) {
  RefPtr<CPUBenchmarkDocument> document =
      adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  add_metric(document.get(), gadget::kSystemMetricPlatform, "Linux");
  std::unique_ptr<mustache::HashMap> map(document->mustache_hash_map());
  EXPECT_EQ(string_at(map.get(), "platform"),
            StringTable::instance()->get_string("document_version", document->version(), "Linux",
                                                "", ""));
  EXPECT_EQ(string_at(map.get(), "platform_mobile"), "Linux");
  EXPECT_EQ(string_at(map.get(), "os"), "");
}

}  // namespace
}  // namespace test_support
}  // namespace quillmark
