// comparison-entry: turns a saved, genuine CPU or compute result file into the
// INSERT statement of its row in assets/asset/benchmark.db.sql, for review. The
// model comes from the model database through the document's own lookup, so a
// result whose machine the database does not know is refused.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "base/gadget/model.h"
#include "base/logging.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/document.h"

namespace {

// SQL text literal: single quotes doubled, nothing else can end it.
std::string sql_text(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

int fail(const std::string& message) {
  std::cerr << "comparison-entry: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return fail("usage: comparison-entry RESULT.qk4");
  logging::SetMinLogLevel(logging::kError);
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return fail(std::string("cannot read ") + argv[1]);
  std::stringstream text;
  text << in.rdbuf();

  const RefPtr<quillmark::Document> document = adopt_ref(quillmark::Document::create(text.str()));
  if (!document) return fail("not a result file Quillmark can read");
  if (!document->genuine()) return fail("the result's checksum does not verify; it is not entered");
  auto* benchmark = dynamic_cast<quillmark::BenchmarkDocument*>(document.get());
  if (benchmark == nullptr) return fail("only CPU and compute results are entered");
  if (!benchmark->valid()) return fail("the result is not valid");

  std::shared_ptr<gadget::Model> model = document->model();
  if (!model) {
    return fail(
        "the model database does not know this machine; add it to assets/base/gadget.db.sql first");
  }

  std::string columns;
  std::string values;
  if (document->document_type() == quillmark::kDocumentTypeCPUBenchmark) {
    columns = "score, multicore_score";
    values =
        std::to_string(benchmark->score()) + ", " + std::to_string(benchmark->multicore_score());
  } else {
    auto* compute = dynamic_cast<quillmark::ComputeBenchmarkDocument*>(benchmark);
    static const char* kColumns[] = {"", "cuda", "metal", "opencl", "", "renderscript"};
    int api = compute ? compute->compute_api() : -1;
    if (api < 1 || api > 5 || kColumns[api][0] == 0)
      return fail("the result's compute API has no column");
    columns = kColumns[api];
    values = std::to_string(benchmark->score());
  }
  std::cout << "-- " << model->name << ", " << document->version() << ", " << document->timestamp()
            << "\n"
            << "INSERT INTO benchmarks (device_id, platform, " << columns
            << ", samples, source) VALUES (" << model->id << ", " << sql_text(model->platform())
            << ", " << values << ", 1, "
            << sql_text("result " + document->uuid() + " of " + document->timestamp()) << ");\n";
  return 0;
}
