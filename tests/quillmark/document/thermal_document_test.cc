// Thermal documents: the CSV export (reading columns from the first sample,
// default number notation, no samples), the samples' checksum texts, the page
// with hostile texts, and the digest of a saved copy.
#include "quillmark/document/thermal_document.h"

#include <gtest/gtest.h>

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

// Looks up a string-table entry with four empty extra arguments, so the expected header uses the
// same texts as the export.
std::string localised(const char* key) {
  return StringTable::instance()->get_string(key, "", "", "", "");
}

// Builds one sample with every field set. The cases hold these raw pointers until add_result hands
// them to a document.
ThermalResultNode* reading(double timestamp, int core, long long frequency,
                           const std::vector<long long>& frequencies, double target, double mean,
                           double stddev) {
  auto* node = new ThermalResultNode();
  node->set_timestamp(timestamp);
  node->set_core(core);
  node->set_frequency(frequency);
  node->set_frequencies(frequencies);
  node->set_runtime_target(target);
  node->set_runtime_mean(mean);
  node->set_runtime_stddev(stddev);
  return node;
}

// Builds the expected CSV header: timestamp, core and frequency, then one "<label> i" column per
// reading index from 0, then the three run-time columns, ending with a newline.
std::string header(int reading_columns) {
  std::string line = localised("csv_thermal_header_timestamp") + "," +
                     localised("csv_thermal_header_core") + "," +
                     localised("csv_thermal_header_frequency") + ",";
  for (int i = 0; i < reading_columns; ++i) {
    line += localised("csv_thermal_header_frequency_index") + " " + std::to_string(i) + ",";
  }
  return line + localised("csv_thermal_header_runtime_target") + "," +
         localised("csv_thermal_header_runtime_mean") + "," +
         localised("csv_thermal_header_runtime_stddev") + "\n";
}

TEST(ThermalDocumentTest, CsvColumnsFollowTheFirstSample) {
  // The number of reading columns is taken from the first sample alone. In the third case the
  // header has one reading column, but the second row writes three readings, which pushes its
  // run-time values right. Numbers use default stream notation with six significant digits:
  // 1234567 becomes 1.23457e+06 and 1/3 becomes 0.333333.
  const struct {
    const char* what;
    std::vector<ThermalResultNode*> samples;
    std::string expected;
  } cases[] = {
      {"one sample",
       {reading(12.5, 2, 2400, {2400, 2300}, 1, 0.98, 0.01)},
       header(2) + "12.5,2,2400,2400,2300,1,0.98,0.01\n"},
      {"default notation",
       {reading(1234567.0, 0, 3300, {}, 0.125, 1.0 / 3.0, 0)},
       header(0) + "1.23457e+06,0,3300,0.125,0.333333,0\n"},
      {"a later sample with more readings shifts its columns",
       {reading(0, 0, 1000, {1000}, 1, 1, 0), reading(1, 1, 1100, {1100, 1200, 1300}, 1, 1, 0)},
       header(1) + "0,0,1000,1000,1,1,0\n" + "1,1,1100,1100,1200,1300,1,1,0\n"},
      {"no samples", {}, header(0)},
  };
  // Each case's samples are added to a fresh document, and each case runs once, so no sample is
  // added twice.
  for (const auto& c : cases) {
    FamilyPtr<ThermalDocument> document(new ThermalDocument());
    for (ThermalResultNode* sample : c.samples) document->add_result(sample);
    EXPECT_EQ(document->csv(), c.expected) << c.what;
  }
  // Reading indexes start at zero: header(2) ends its reading columns with index 1.
  EXPECT_NE(header(2).find(localised("csv_thermal_header_frequency_index") + " 1,"),
            std::string::npos);
}

TEST(ThermalDocumentTest, SampleChecksumTextsAndMap) {
  FamilyPtr<ThermalResultNode> sample(new ThermalResultNode());
  EXPECT_EQ(sample->checksum_data(), "-10");
  // A fresh sample already has a non-empty checksum text, yet its checksum is empty.
  EXPECT_EQ(sample->checksum(), "");
  sample->set_frequencies({2400, 2300});
  sample->set_frequency(2400);
  sample->set_core(3);
  // The checksum text joins the core, the frequency and each reading: "3", "2400", "2400", "2300".
  EXPECT_EQ(sample->checksum_data(), "3240024002300");
  EXPECT_EQ(sample->node_name(), "result");

  FamilyPtr<ThermalDocument> document(new ThermalDocument());
  document->add_result(reading(1.5, 1, 2000, {2000}, 1, 1.25, 0.5));
  std::unique_ptr<mustache::HashMap> map(document->mustache_hash_map());
  auto* results = dynamic_cast<mustache::Array*>(map->get("results"));
  ASSERT_NE(results, nullptr);
  ASSERT_EQ(results->size(), 1u);
  auto* row = static_cast<mustache::HashMap*>(results->get(0));
  for (const char* key :
       {"timestamp", "core", "frequency", "runtime_target", "runtime_mean", "runtime_stddev"}) {
    EXPECT_NE(row->get(key), nullptr) << key;
  }
  // The per-core readings are not exposed in the page map, unlike the six fields above.
  EXPECT_EQ(row->get("frequencies"), nullptr);
}

TEST(ThermalDocumentTest, SavedCopyIsGenuineUntilEdited) {
  FamilyPtr<ThermalDocument> document(new ThermalDocument());
  add_machine(document.get());
  for (int i = 0; i < 5; ++i) {
    // Five samples with frequencies 3300, 3200, 3100, 3000 and 2900, alternating cores 0 and 1.
    document->add_result(reading(i * 10.0, i % 2, 3300 - i * 100, {3300 - i * 100, 3200 - i * 100},
                                 0.5, 0.5 + i * 0.01, 0.002));
  }
  document->generate_checksum();
  expect_saved_copy_genuine_until_edited<ThermalDocument>(document.get(), "document_version", 3);
  // A sample's frequency is signed; its times are not.
  FamilyPtr<ThermalDocument> copy(new ThermalDocument());
  ASSERT_TRUE(copy->parse_document(document->json()));
  EXPECT_TRUE(copy->genuine());
  // The round trip through JSON keeps every CSV column, including the readings.
  EXPECT_EQ(copy->csv(), document->csv());
  // Frequency is part of the sample's checksum text, so changing it must make the copy no longer
  // genuine.
  copy->result(4)->set_frequency(5000);
  copy->begin_update();
  EXPECT_FALSE(copy->genuine());
}

TEST(ThermalDocumentTest, PageIsTheSameForEveryLayoutAndEscapesTexts) {
  FamilyPtr<ThermalDocument> document(new ThermalDocument());
  add_machine(document.get());
  document->set_timestamp("2024-03-14 09:26:53");
  // Twelve samples with frequency 4700 - 90 * i. The last one, i = 11, gives 3710, the value the
  // page check looks for.
  for (int i = 0; i < 12; ++i) {
    document->add_result(reading(i * 5.0, i % 4, 4700 - i * 90, {4700 - i * 90}, 0.25,
                                 0.25 + i * 0.004, 0.001 * (i + 1)));
  }
  const std::string page = document->html(kHTMLTypeDesktop);
  dump_page("thermal-phone.html", page);
  EXPECT_EQ(page, document->html(kHTMLTypePhone));
  EXPECT_EQ(page, document->html(kHTMLTypeTablet));
  // Every layout must produce the same page, using the flat phone body class.
  EXPECT_NE(page.find("<body class=\"phone flat\">"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"n num\">3710</td>"), std::string::npos);
  EXPECT_EQ(page.find("{{"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("http://"), std::string::npos);
  EXPECT_EQ(page.find("https://"), std::string::npos);

  FamilyPtr<ThermalDocument> hostile(new ThermalDocument());
  add_metric(hostile.get(), gadget::kSystemMetricModel, "<script>alert('thermal')</script>");
  // The timestamp is also written into the page, so it must be escaped just like the machine
  // texts.
  hostile->set_timestamp("<b onmouseover=alert(1)>");
  const std::string escaped = hostile->html(kHTMLTypePhone);
  EXPECT_EQ(escaped.find("<script"), std::string::npos);
  EXPECT_EQ(escaped.find("<b onmouseover"), std::string::npos);
  EXPECT_NE(escaped.find("&lt;script&gt;alert(&#39;thermal&#39;)&lt;/script&gt;"),
            std::string::npos);
  // The type-based factory must build a ThermalDocument for the thermal type.
  FamilyPtr<Document> made(Document::create_by_type(kDocumentTypeThermal));
  EXPECT_NE(dynamic_cast<ThermalDocument*>(made.get()), nullptr);
}

}  // namespace
}  // namespace test_support
}  // namespace quillmark
