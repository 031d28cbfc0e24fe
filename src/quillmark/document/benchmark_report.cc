// The plain-text forms of benchmark documents: the text report (optionally
// wrapped in minimal HTML for the older results window), the score summary, the
// e-mail page and the CSV table of the workloads. Captions come from the
// localisation table; the layout (field widths, bar length) is fixed.
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

#include "base/file_asset.h"
#include "base/string_table.h"
#include "base/string_util.h"
#include "mustache/mustache.h"
#include "quillmark/catalogue.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/page_text.h"
#include "quillmark/metadata.h"

namespace quillmark {
namespace {

std::string localized(const char* key, const std::string& argument = std::string()) {
  return StringTable::instance()->get_string(key, argument, "", "", "");
}

}  // namespace

std::string BenchmarkDocument::text_graph(float value, float maximum) {
  return std::string(text_graph_length(value, maximum), '|');
}

std::string BenchmarkDocument::text(bool html, bool summary_first) {
  std::ostringstream body;
  body << not_genuine_notice();
  if (summary_first) body << localized("document_title_summary") << "\n" << text_summary() << "\n";
  body << text_metrics() << "\n";
  const float maximum = static_cast<float>(find_maximum_score());
  for (size_t i = 0; i < section_count(); ++i) {
    SectionNode* current = section(i);
    body << localized("document_title_performance", current->name()) << "\n";
    for (size_t w = 0; w < current->workload_count(); ++w) {
      body << current->workload(w)->text(maximum);
    }
    body << "\n";
  }
  if (!summary_first) body << localized("document_title_summary") << "\n" << text_summary();
  if (!html) return body.str();

  // The report sits in a <pre> block: its text (names and metric values from
  // the document among it) is escaped so that it stays text.
  std::string out = "<html>\n<head>\n</head>\n<body>\n<code><pre>\n";
  out += html_escape(body.str());
  out += "</pre></code>\n</body>\n</html>\n";
  return out;
}

std::string BenchmarkDocument::text_summary() {
  std::ostringstream out;
  for (size_t i = 0; i < section_count(); ++i) {
    SectionNode* current = section(i);
    const SectionType id = static_cast<SectionType>(current->id());
    out << "  " << std::left << std::setw(28)
        << localized("document_section_score", Metadata::section_name(id)) << std::right
        << std::setw(6) << current->score() << "\n";
    if (!is_cpu_section(id)) continue;
    for (const auto& entry : current->calculate_subsection_scores()) {
      out << "    " << std::left << std::setw(28)
          << localized("document_subsection_score", Metadata::subsection_name(entry.first))
          << std::right << std::setw(6) << static_cast<int>(entry.second) << "\n";
    }
  }
  return out.str();
}

std::string BenchmarkDocument::email_summary() {
  FileAsset* page = email_template_file();
  std::unique_ptr<mustache::HashMap> map(mustache_hash_map());
  return mustache::render(page->string(), map.get());
}

std::string BenchmarkDocument::csv() {
  static const char* const kHeaders[] = {
      "csv_header_workload_name",  "csv_header_section_id", "csv_header_workload_id",
      "csv_header_workers",        "document_header_score", "csv_header_runtime",
      "csv_header_runtime_stddev", "csv_header_work",
  };
  std::ostringstream out;
  bool first = true;
  for (const char* key : kHeaders) {
    if (!first) out << ",";
    out << csv_field(localized(key));
    first = false;
  }
  out << "\n";
  for (size_t i = 0; i < section_count(); ++i) {
    SectionNode* current = section(i);
    for (size_t w = 0; w < current->workload_count(); ++w) {
      WorkloadNode* workload = current->workload(w);
      out << csv_field(workload->name()) << "," << current->id() << "," << workload->id() << ","
          << workload->threads() << "," << workload->score() << ","
          << string_format("%g", workload->runtime()) << ","
          << string_format("%g", workload->runtime_stddev()) << "," << workload->work() << "\n";
    }
  }
  return out.str();
}

}  // namespace quillmark
