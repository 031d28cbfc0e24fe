// The leaf nodes under every document: metrics, platform, run options, upload
// record, processor frequency and processor status.
#include <gtest/gtest.h>

#include <memory>

#include "base/gadget/system_metric.h"
#include "base/json.h"
#include "quillmark/document/browser_node.h"
#include "quillmark/document/options_node.h"
#include "quillmark/document/platform_node.h"
#include "quillmark/document/processor_frequency_node.h"
#include "quillmark/document/processor_status_node.h"
#include "quillmark/document/system_node.h"

namespace quillmark {
namespace {

using json::JsonPtr;

// Tests the leaf nodes by building each one, setting its fields, and comparing its JSON, XML and
// checksum texts with exact strings, or by writing JSON with json() and reading it back through
// parse_json into a fresh node. The parse helper loads JSON text with json_loads and marks the
// current test failed without stopping it when the text does not load, returning a null pointer in
// that case. Two checksum texts are checked side by side: checksum_data() and checksum(), which
// for some nodes leaves fields out. Every node is handed to adopt_ref.
JsonPtr parse(const std::string& text) {
  json_error_t error;
  JsonPtr root(json_loads(text.c_str(), 0, &error));
  EXPECT_TRUE(root) << error.text;
  return root;
}

// Text given to the constructor is kept only when every byte is printable ASCII, space through
// tilde; a tab, newline, DEL, BEL or any byte above 0x7F makes the stored value empty, while the
// empty text is kept as it is.
TEST(SystemNodeTest, KeepsOnlyPrintableAsciiTexts) {
  const struct {
    const char* text;
    bool kept;
  } cases[] = {
      {"MacBookPro11,1", true}, {"", true},          {" ~!@#$%^&*()_+{}|:<>?", true},
      {"a\tb", false},          {"line\n", false},   {"Caf\xC3\xA9", false},
      {"del\x7F", false},       {"bell\x07", false}, {"\xFF", false},
  };
  for (const auto& c : cases) {
    RefPtr<SystemNode> node =
        adopt_ref<SystemNode>(new SystemNode(gadget::kSystemMetricModel, c.text));
    EXPECT_EQ(node->value(), c.kept ? std::string(c.text) : std::string()) << c.text;
    EXPECT_EQ(node->id(), gadget::kSystemMetricModel);
    // A node built from text leaves both numeric readings at zero.
    EXPECT_EQ(node->ivalue(), 0);
    EXPECT_EQ(node->fvalue(), 0.0f);
  }
}

TEST(SystemNodeTest, TakesItsNameFromTheMetricCatalogue) {
  RefPtr<SystemNode> node =
      adopt_ref<SystemNode>(new SystemNode(gadget::kSystemMetricMemory, "16.0 GB"));
  EXPECT_EQ(node->name(), gadget::sysinfo_name(gadget::kSystemMetricMemory));
  // An id with no entry in the metric catalogue gives an empty name instead of failing.
  RefPtr<SystemNode> unnamed = adopt_ref<SystemNode>(new SystemNode(999999, "x"));
  EXPECT_EQ(unnamed->name(), "");
}

TEST(SystemNodeTest, FvalueIsOptionalAndUnsignedButIvalueIsRequired) {
  RefPtr<SystemNode> node = adopt_ref<SystemNode>(new SystemNode());
  // 17179869184 is 16 × 2^30, past the int32 range, so reading it back shows ivalue holds 64 bits;
  // the absent fvalue stays at zero and does not fail the parse.
  EXPECT_TRUE(node->parse_json(
      parse(R"({"id": 29, "name": "Memory", "value": "16 GB", "ivalue": 17179869184})").get()));
  EXPECT_EQ(node->ivalue(), 17179869184LL);
  EXPECT_EQ(node->fvalue(), 0.0f);

  // The missing "ivalue" fails the node, and "fvalue" beside it is still read.
  RefPtr<SystemNode> partial = adopt_ref<SystemNode>(new SystemNode());
  EXPECT_FALSE(partial->parse_json(
      parse(R"({"id": 29, "name": "Memory", "value": "16 GB", "fvalue": 2.5})").get()));
  EXPECT_EQ(partial->ivalue(), 0);
  EXPECT_EQ(partial->fvalue(), 2.5f);

  // A text read from a file is kept as it is.
  RefPtr<SystemNode> read = adopt_ref<SystemNode>(new SystemNode());
  // Unlike the constructor, parse_json applies no printable-ASCII filter, so the tab and the
  // escaped non-ASCII character come back as raw bytes.
  EXPECT_TRUE(read->parse_json(
      parse(R"({"id": 5, "name": "n", "value": "a\tb\u00e9", "ivalue": 0})").get()));
  EXPECT_EQ(read->value(), "a\tb\xC3\xA9");
}

TEST(SystemNodeTest, ChecksumTextCoversNameButNotFvalue) {
  RefPtr<SystemNode> node = adopt_ref<SystemNode>(new SystemNode());
  node->set_id(29);
  node->set_name("Memory");
  node->set_value("16 GB");
  node->set_ivalue(17179869184LL);
  node->set_fvalue(1.5f);
  // The text joins id, name, value and ivalue with no separator, 29 + Memory + 16 GB +
  // 17179869184; fvalue is left out, so setting it to 99 keeps the text.
  EXPECT_EQ(node->checksum_data(), "29Memory16 GB17179869184");
  node->set_fvalue(99.0f);
  EXPECT_EQ(node->checksum_data(), "29Memory16 GB17179869184");
  node->set_name("Memory size");
  EXPECT_EQ(node->checksum_data(), "29Memory size16 GB17179869184");
  // checksum() differs from checksum_data() by leaving the name out, so the rename shows only in
  // the latter.
  EXPECT_EQ(node->checksum(), "2916 GB17179869184");
  // fvalue is still written to XML, after ivalue.
  EXPECT_NE(node->xml().find("<ivalue>17179869184</ivalue>\n<fvalue>99</fvalue>\n"),
            std::string::npos);
}

TEST(PlatformNodeTest, CurrentDescribesThisProgram) {
  RefPtr<PlatformNode> node = adopt_ref<PlatformNode>(PlatformNode::current());
  // The test expects a count of one after adopt_ref, so current() hands over a node with no
  // reference held elsewhere.
  EXPECT_EQ(node->ref_count(), 1);
  // The expected text matches only a 64-bit x86 Linux build; both checksum texts join os,
  // architecture and bits as Linux + x86_64 + 64.
  EXPECT_EQ(node->json(),
            "{\n  \"os\": \"Linux\",\n  \"architecture\": \"x86_64\",\n  \"bits\": 64\n}\n");
  EXPECT_EQ(node->checksum(), "Linuxx86_6464");
  EXPECT_EQ(node->checksum_data(), "Linuxx86_6464");
  EXPECT_EQ(node->node_name(), "platform");
}

TEST(OptionsNodeTest, NewNodeWritesWorkloadGapMinusOne) {
  RefPtr<OptionsNode> node = adopt_ref<OptionsNode>(new OptionsNode());
  EXPECT_EQ(node->json(),
            "{\n  \"iterations\": 0,\n  \"cpu_workers\": 0,\n  \"memory_workers\": 0,\n"
            "  \"workload_gap\": -1\n}\n");
  // A new node writes workload_gap as -1 and zeros elsewhere; the checksum text joins iterations,
  // cpu_workers, memory_workers and workload_gap as 0 + 0 + 0 + -1.
  EXPECT_EQ(node->checksum_data(), "000-1");
}

TEST(BrowserNodeTest, UploadUrlPrefersTheClaimPageWhichIsNeverSaved) {
  RefPtr<BrowserNode> node = adopt_ref<BrowserNode>(new BrowserNode());
  node->set_url("https://browser.example/v4/cpu/42");
  EXPECT_EQ(node->upload_url(), "https://browser.example/v4/cpu/42");
  node->set_claim_url("https://browser.example/v4/cpu/42/claim?key=k");
  // Once a claim URL is set, upload_url returns it, while checksum stays on the plain URL.
  EXPECT_EQ(node->upload_url(), "https://browser.example/v4/cpu/42/claim?key=k");
  EXPECT_EQ(node->checksum(), "https://browser.example/v4/cpu/42");

  const std::string text = node->json();
  // The claim URL is left out of the JSON, so a node read back from it returns the plain URL as
  // its upload URL.
  EXPECT_EQ(text.find("claim"), std::string::npos);
  RefPtr<BrowserNode> read = adopt_ref<BrowserNode>(new BrowserNode());
  ASSERT_TRUE(read->parse_json(parse(text).get()));
  EXPECT_EQ(read->upload_url(), "https://browser.example/v4/cpu/42");
}

TEST(ProcessorFrequencyNodeTest, DefaultNodeAndItsChecksumText) {
  RefPtr<ProcessorFrequencyNode> node =
      adopt_ref<ProcessorFrequencyNode>(new ProcessorFrequencyNode());
  EXPECT_EQ(node->json(),
            "{\n  \"minimum\": 0,\n  \"maximum\": 0,\n  \"median\": 0,\n  \"mean\": 0,\n"
            "  \"stddev\": 0.0,\n  \"frequencies\": []\n}\n");
  // Only the four integer fields minimum, maximum, median and mean join the checksum text; stddev
  // and the frequency list are left out, so 2900 + 3100 + 3000 + 3001 gives the text below.
  EXPECT_EQ(node->checksum_data(), "0000");
  node->set_minimum(2900);
  node->set_maximum(3100);
  node->set_median(3000);
  node->set_mean(3001);
  node->set_stddev(12.5);
  node->set_frequencies({2900.5, 3100.25});
  EXPECT_EQ(node->checksum_data(), "2900310030003001");

  RefPtr<ProcessorFrequencyNode> read =
      adopt_ref<ProcessorFrequencyNode>(new ProcessorFrequencyNode());
  ASSERT_TRUE(read->parse_json(parse(node->json()).get()));
  // The reals that the checksum skips still go through JSON and come back equal.
  EXPECT_EQ(read->frequencies(), node->frequencies());
  EXPECT_EQ(read->stddev(), 12.5);
  EXPECT_EQ(read->mean(), 3001);
}

TEST(ProcessorStatusNodeTest, ChecksumsAndIntegerReadings) {
  RefPtr<ProcessorStatusNode> node = adopt_ref<ProcessorStatusNode>(new ProcessorStatusNode());
  EXPECT_EQ(node->checksum_data(), "000");
  node->set_frequencies({1, 23});
  // The frequencies are appended after the three integer fields, so {1, 23} turns 000 into 000123.
  EXPECT_EQ(node->checksum_data(), "000123");
  node->set_online(8);
  node->set_offline(0);
  node->set_maximum_frequency(3500);
  // checksum() joins online, offline and maximum_frequency as 8 + 0 + 3500 and leaves the
  // frequency list out.
  EXPECT_EQ(node->checksum(), "803500");

  RefPtr<ProcessorStatusNode> read = adopt_ref<ProcessorStatusNode>(new ProcessorStatusNode());
  ASSERT_TRUE(read->parse_json(parse(node->json()).get()));
  EXPECT_EQ(read->frequencies(), (std::vector<long long>{1, 23}));
  EXPECT_EQ(read->online(), 8);
  // Array items are written one per line, four spaces in, under a key indented by two.
  EXPECT_NE(node->json().find("\"frequencies\": [\n    1,\n    23\n  ]"), std::string::npos);
}

}  // namespace
}  // namespace quillmark
