// Fuzz target: result documents read from arbitrary JSON text, as the program
// reads a .qk4 file someone sent. Document::create picks the class by
// "document_type"; what it read is then written in every form (JSON, XML, the
// template map, CSV, texts and pages).
// Property (round trip): the JSON the program writes reads back into a document
// that writes the same JSON and the same XML and is exactly as genuine; the XML
// of one that is not genuine says so.
//
// A type whose class this build does not carry yet is read through a stand-in
// that adds one optional row of every element code to the common rows, so the
// generic reader and writers are exercised whatever classes exist; a built-in
// class always takes precedence.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "mustache/object.h"
#include "quillmark/document/document.h"
#include "quillmark/document/processor_status_node.h"

namespace {

using quillmark::Document;
using quillmark::DocumentType;
using quillmark::Node;
using quillmark::NodeElement;

constexpr char kStandInSalt[] = "5f0c1e2d3a4b69788796a5b4c3d2e1f00f1e2d3c";

class StandInDocument : public Document {
 public:
  explicit StandInDocument(DocumentType type) : Document(type) {}
  ~StandInDocument() override {
    release_node_array(statuses);
    if (status != nullptr) status->release();
  }
  const std::vector<NodeElement>& elements() const override {
    static const std::vector<NodeElement> table = [] {
      using quillmark::kElementNoChecksum;
      using quillmark::kElementOptional;
      using quillmark::ProcessorStatusNode;
      std::vector<NodeElement> rows = document_elements();
      rows.push_back(quillmark::node_element("score", &StandInDocument::score_, kElementOptional));
      rows.push_back(quillmark::node_element("total", &StandInDocument::total, kElementOptional));
      rows.push_back(quillmark::node_element("ratio", &StandInDocument::ratio, kElementOptional));
      rows.push_back(quillmark::node_element("rates", &StandInDocument::rates, kElementOptional));
      rows.push_back(quillmark::node_element("ids", &StandInDocument::ids, kElementOptional));
      rows.push_back(quillmark::node_element("note", &StandInDocument::note,
                                             kElementOptional | kElementNoChecksum));
      rows.push_back(quillmark::node_array_element<ProcessorStatusNode>(
          "statuses", &StandInDocument::statuses, kElementOptional));
      rows.push_back(quillmark::node_child_element<ProcessorStatusNode>(
          "status", &StandInDocument::status, kElementOptional));
      return rows;
    }();
    return table;
  }
  std::string checksum_salt() const override { return kStandInSalt; }

  int score_ = 0;
  long long total = 0;
  float ratio = 0.0f;
  std::vector<double> rates;
  std::vector<long long> ids;
  std::string note;
  std::vector<Node*> statuses;  // ProcessorStatusNode
  Node* status = nullptr;       // ProcessorStatusNode
};

template <DocumentType kType>
Document* make_stand_in() {
  return new StandInDocument(kType);
}

template <DocumentType kType>
void stand_in_unless_built_in() {
  if (Document* built_in = Document::create_by_type(kType)) {
    built_in->release();
    return;
  }
  Document::register_document_class(kType, &make_stand_in<kType>);
}

// Everything a reader of the document may ask for; only crashes and sanitizer
// reports matter here.
void write_every_form(Document* document) {
  document->csv();
  for (bool html : {false, true}) {
    for (bool summary_first : {false, true}) document->text(html, summary_first);
  }
  document->text_summary();
  document->email_summary();
  for (auto type :
       {quillmark::kHTMLTypeDesktop, quillmark::kHTMLTypePhone, quillmark::kHTMLTypeTablet}) {
    document->html(type);
  }
  std::unique_ptr<mustache::HashMap> map(document->mustache_hash_map());
  FUZZ_CHECK(map != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet_logging();
  stand_in_unless_built_in<quillmark::kDocumentTypeCPUBenchmark>();
  stand_in_unless_built_in<quillmark::kDocumentTypeComputeBenchmark>();
  stand_in_unless_built_in<quillmark::kDocumentTypeStress>();
  stand_in_unless_built_in<quillmark::kDocumentTypeWorkload>();
  stand_in_unless_built_in<quillmark::kDocumentTypeSection>();
  stand_in_unless_built_in<quillmark::kDocumentTypeBattery>();
  stand_in_unless_built_in<quillmark::kDocumentTypeThermal>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RefPtr<Document> document = adopt_ref<Document>(Document::create(text));
  if (!document) return 0;

  const bool genuine = document->genuine();
  const std::string json = document->json();
  const std::string xml = document->xml();
  FUZZ_CHECK((xml.find("\n<genuine>0</genuine>\n") != std::string::npos) == !genuine);
  write_every_form(document.get());

  RefPtr<Document> again = adopt_ref<Document>(Document::create(json));
  FUZZ_CHECK(again != nullptr);
  FUZZ_CHECK(again->document_type() == document->document_type());
  FUZZ_CHECK(again->genuine() == genuine);
  FUZZ_CHECK(again->json() == json);
  FUZZ_CHECK(again->xml() == xml);
  return 0;
}
