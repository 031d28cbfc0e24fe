// What every document family owes a user who reads, saves and exports a result
// file: a file that fails its checks is never written in a form that passes
// them (a table of every family against every kind of edit), the values a file
// holds are read as it holds them, every export of such a result says so, and
// every result page has a heading that names the machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gadget/system_metric.h"
#include "base/string_table.h"
#include "quillmark/document/battery_document.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/document.h"
#include "quillmark/document/processor_frequency_node.h"
#include "quillmark/document/result_family.h"
#include "quillmark/document/section_document.h"
#include "quillmark/document/section_node.h"
#include "quillmark/document/stress_document.h"
#include "quillmark/document/system_node.h"
#include "quillmark/document/workload_node.h"

namespace quillmark {
namespace test_support {
namespace {

const DocumentType kEveryFamily[] = {
    kDocumentTypeCPUBenchmark, kDocumentTypeComputeBenchmark, kDocumentTypeStress,
    kDocumentTypeWorkload,     kDocumentTypeSection,          kDocumentTypeBattery,
    kDocumentTypeThermal,
};

// The families whose documents have a result page.
const DocumentType kFamiliesWithPages[] = {
    kDocumentTypeCPUBenchmark, kDocumentTypeComputeBenchmark, kDocumentTypeStress,
    kDocumentTypeBattery,      kDocumentTypeThermal,
};

std::string localised(const char* key) {
  return StringTable::instance()->get_string(key, "", "", "", "");
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A finished result of the family: the records every document has (a machine
// metric, a clock measurement, platform and options) and what its class
// requires to be read back. `model` is the model-name metric's text, left out
// when empty.
Document* finished(DocumentType type, const std::string& model = std::string()) {
  Document* document = nullptr;
  if (type == kDocumentTypeSection) {
    RefPtr<SectionNode> section = adopt_ref(new SectionNode());
    section->set_id(kSectionSingleCore);
    section->set_name("Single-Core");
    section->set_score(1234);
    document = new SectionDocument(section.get());
  } else if (type == kDocumentTypeWorkload) {
    RefPtr<WorkloadNode> workload = adopt_ref(new WorkloadNode());
    workload->set_id(101);
    workload->set_name("AES");
    workload->set_score(900);
    document = new WorkloadDocument(workload.get());
  } else {
    document = Document::create_by_type(type);
  }
  if (type == kDocumentTypeBattery) {
    static_cast<BatteryDocument*>(document)->set_battery_options(new BatteryOptionsNode());
  }
  if (type == kDocumentTypeStress) {
    auto* iteration = new StressResultNode();
    iteration->set_score(1383);
    iteration->set_runtime(61.5);
    static_cast<StressDocument*>(document)->add_result(iteration);
  }
  document->set_timestamp("2026-12-14T10:00:00Z");
  document->set_system_uuid("4c4c4544-0031-3510-8051-b7c04f4a4d31");
  auto* frequency = new ProcessorFrequencyNode();
  frequency->set_minimum(800);
  frequency->set_maximum(4200);
  frequency->set_median(3600);
  frequency->set_mean(3550);
  frequency->set_stddev(120.25);
  frequency->set_frequencies({3600.0, 3500.0, 3700.0});
  document->set_processor_frequency(frequency);
  auto* platform = new PlatformNode();
  platform->set_os("Linux");
  platform->set_architecture("x86_64");
  platform->set_bits(64);
  document->set_platform(platform);
  auto* processor = new SystemNode(gadget::kSystemMetricProcessor, "Example CPU");
  processor->set_ivalue(8);
  processor->set_fvalue(3.5f);
  document->add_metric(processor);
  if (!model.empty()) document->add_metric(new SystemNode(gadget::kSystemMetricModel, model));
  document->generate_checksum();
  return document;
}

// Every family, every kind of edit: whether the file is genuine is whether
// every copy written of it is. The edits that keep the digest of what is read
// (a figure retyped) are the ones a careless writer could launder.
TEST(ResultFamiliesTest, EveryWriteIsExactlyAsGenuineAsTheFileItCameFrom) {
  for (DocumentType type : kEveryFamily) {
    FamilyPtr<Document> document(finished(type));
    const std::string file = document->json();
    const std::string digest = document->stored_checksum();
    const std::string build = "\"build\": " + std::to_string(document->build());
    const struct {
      const char* what;
      std::string text;
      bool genuine;
    } cases[] = {
        {"as saved", file, true},
        {"signed number changed", replaced(file, build, build + "1"), false},
        {"real written as text", replaced(file, "\"stddev\": 120.25", "\"stddev\": \"120.25\""),
         false},
        {"real written as an integer", replaced(file, "\"stddev\": 120.25", "\"stddev\": 120"),
         false},
        {"samples written as integers", replaced(file, "3500.0", "3500"), false},
        {"integer written as a real", replaced(file, "\"mean\": 3550", "\"mean\": 3550.0"), false},
        {"integer written as a real with a fraction",
         replaced(file, "\"mean\": 3550", "\"mean\": 3550.5"), false},
        {"misspelt key in a record",
         replaced(file, "\"value\": \"Example CPU\"", "\"valeu\": \"Example CPU\""), false},
        {"unsigned key misspelt in a record",
         replaced(file, "\"stddev\": 120.25", "\"stdev\": 120.25"), false},
        {"integer past its member", replaced(file, "\"bits\": 64", "\"bits\": 4294967360"), false},
        {"digest removed", replaced(file, digest, ""), false},
        {"digest in capitals", replaced(file, digest, "A" + digest.substr(1)), false},
        {"digest already marked", replaced(file, digest, kNotGenuineMark + digest), false},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", document type " + std::to_string(type));
      expect_written_forms_as_genuine_as(c.text, c.genuine);
    }
  }
}

// A figure in another JSON form than it is written in, or beside a misspelt
// key, keeps its value: only the file's genuineness pays for the form.
TEST(ResultFamiliesTest, ValuesAFileHoldsAreReadAsItHoldsThem) {
  for (DocumentType type : kEveryFamily) {
    SCOPED_TRACE("document type " + std::to_string(type));
    FamilyPtr<Document> signed_document(finished(type));
    std::string text = signed_document->json();
    text = replaced(text, "\"mean\": 3550", "\"mean\": 3551.75");
    for (const char* sample : {"3600.0", "3500.0", "3700.0"}) {
      text = replaced(text, sample, std::string(sample).substr(0, 4));
    }
    text = replaced(text, "\"value\": \"Example CPU\"", "\"valeu\": \"Example CPU\"");

    FamilyPtr<Document> document(Document::create(text));
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->genuine());
    ProcessorFrequencyNode* frequency = document->processor_frequency();
    ASSERT_NE(frequency, nullptr);
    EXPECT_EQ(frequency->mean(), 3551);  // the integer figure, truncated as when measured
    EXPECT_EQ(frequency->frequencies(), (std::vector<double>{3600.0, 3500.0, 3700.0}));
    SystemNode* processor = document->find_metric_node(gadget::kSystemMetricProcessor);
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(processor->value(), "");
    EXPECT_EQ(processor->ivalue(), 8);
    EXPECT_EQ(processor->fvalue(), 3.5f);
  }
}

// The text report of a result that fails its checks starts with the notice
// its page shows; a genuine result's report is as it was.
TEST(ResultFamiliesTest, TextReportsOfAResultThatFailsItsChecksSaySoFirst) {
  const std::string notice = localised("page_result_not_genuine");
  ASSERT_FALSE(notice.empty());
  for (DocumentType type : {kDocumentTypeCPUBenchmark, kDocumentTypeComputeBenchmark,
                            kDocumentTypeSection, kDocumentTypeWorkload, kDocumentTypeBattery}) {
    SCOPED_TRACE("document type " + std::to_string(type));
    FamilyPtr<Document> genuine(finished(type));
    const std::string file = genuine->json();
    FamilyPtr<Document> reread(Document::create(file));
    ASSERT_NE(reread, nullptr);
    ASSERT_TRUE(reread->genuine());
    // Only the digest differs, so the reports differ only by the notice.
    const std::string digest = genuine->stored_checksum();
    FamilyPtr<Document> tampered(Document::create(replaced(file, digest, "A" + digest.substr(1))));
    ASSERT_NE(tampered, nullptr);
    ASSERT_FALSE(tampered->genuine());
    for (bool summary_first : {true, false}) {
      const std::string report = reread->text(false, summary_first);
      EXPECT_EQ(report.find(notice), std::string::npos);
      EXPECT_EQ(tampered->text(false, summary_first), notice + "\n\n" + report);
    }
    const std::string page = tampered->text(true, true);
    EXPECT_EQ(page.find("<code><pre>\n" + notice + "\n\n"), page.find("<code><pre>\n")) << page;
    EXPECT_NE(page.find(notice), std::string::npos);
  }
}

// The heading of a result page names the machine: its model, else its
// processor; a result that names neither has no heading, never an empty one.
TEST(ResultFamiliesTest, EveryResultPageHeadingNamesTheMachine) {
  for (DocumentType type : kFamiliesWithPages) {
    SCOPED_TRACE("document type " + std::to_string(type));
    FamilyPtr<Document> with_model(finished(type, "Workstation <X1> & Co"));
    const std::string modelled = with_model->html(kHTMLTypeDesktop);
    EXPECT_NE(modelled.find("<h1>Workstation &lt;X1&gt; &amp; Co</h1>"), std::string::npos);
    EXPECT_NE(modelled.find(" · Workstation &lt;X1&gt; &amp; Co</title>"), std::string::npos);

    FamilyPtr<Document> without_model(finished(type));
    const std::string page = without_model->html(kHTMLTypeDesktop);
    EXPECT_NE(page.find("<h1>Example CPU</h1>"), std::string::npos);
    EXPECT_EQ(page.find("<h1></h1>"), std::string::npos);
    EXPECT_NE(page.find(" · Example CPU</title>"), std::string::npos);

    FamilyPtr<Document> nameless(finished(type));
    nameless->find_metric_node(gadget::kSystemMetricProcessor)->set_value("");
    const std::string bare = nameless->html(kHTMLTypeDesktop);
    EXPECT_EQ(bare.find("<h1"), std::string::npos);
    EXPECT_EQ(bare.find(" · </title>"), std::string::npos);
    EXPECT_NE(bare.find("</title>"), std::string::npos);
  }
}

}  // namespace
}  // namespace test_support
}  // namespace quillmark
