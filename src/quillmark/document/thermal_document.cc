// The thermal document: element table, CSV export and page.
#include "quillmark/document/thermal_document.h"

#include <memory>
#include <sstream>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/string_table.h"
#include "mustache/mustache.h"
#include "quillmark/document/checksum_constants.h"
#include "quillmark/document/page_text.h"

namespace quillmark {
namespace {

const char kThermalTemplate[] = "html/thermal-phone.html.mustache";

// A localised CSV caption, quoted should a translation hold a comma.
std::string caption(const char* key) {
  return csv_field(StringTable::instance()->get_string(key, "", "", "", ""));
}

}  // namespace

ThermalDocument::ThermalDocument() : Document(kDocumentTypeThermal) {}

ThermalDocument::~ThermalDocument() {
  // Releases the owned samples, then empties the vector so it keeps no pointers to released nodes.
  release_node_array(results_);
  results_.clear();
}

const std::vector<NodeElement>& ThermalDocument::elements() const {
  // Built once and shared; the base document rows, then the samples, with no scalar of its own.
  static const std::vector<NodeElement> table = [] {
    std::vector<NodeElement> rows = document_elements();
    rows.push_back(node_array_element<ThermalResultNode>("results", &ThermalDocument::results_));
    return rows;
  }();
  return table;
}

std::string ThermalDocument::checksum_salt() const { return kThermalChecksumSalt; }

mustache::HashMap* ThermalDocument::mustache_hash_map() { return Document::mustache_hash_map(); }

void ThermalDocument::add_result(ThermalResultNode* node) {
  QM_CHECK(node != nullptr);
  results_.push_back(node);
}

ThermalResultNode* ThermalDocument::result(size_t index) {
  // at() throws std::out_of_range for any index at or past result_count(); the cast relies on
  // every entry being a ThermalResultNode.
  return static_cast<ThermalResultNode*>(results_.at(index));
}

std::string ThermalDocument::csv() {
  std::ostringstream out;
  // Header order: timestamp, core and frequency, then the reading columns, then the three run-time
  // columns.
  out << caption("csv_thermal_header_timestamp") << "," << caption("csv_thermal_header_core") << ","
      << caption("csv_thermal_header_frequency") << ",";
  // The reading columns follow the first sample; a sample with another count
  // writes all of its own, and its later columns shift.
  if (!results_.empty()) {
    const std::string reading = caption("csv_thermal_header_frequency_index");
    // Columns are numbered from 0: a first sample with three readings gives "<caption> 0,<caption>
    // 1,<caption> 2,".
    for (size_t i = 0; i < result(0)->frequencies().size(); ++i) {
      out << reading << " " << i << ",";
    }
  }
  out << caption("csv_thermal_header_runtime_target") << ","
      << caption("csv_thermal_header_runtime_mean") << ","
      << caption("csv_thermal_header_runtime_stddev") << "\n";
  // Every field but the last ends in a comma; for example, under a three-reading header, a sample
  // with two readings puts its runtime_target under reading column 2.
  for (Node* node : results_) {
    const auto* sample = static_cast<ThermalResultNode*>(node);
    // A sample whose core was never set writes -1 here.
    out << sample->timestamp() << "," << sample->core() << "," << sample->frequency() << ",";
    for (long long value : sample->frequencies()) out << value << ",";
    out << sample->runtime_target() << "," << sample->runtime_mean() << ","
        << sample->runtime_stddev() << "\n";
  }
  return out.str();
}

std::string ThermalDocument::html(HTMLType) {
  FileAsset* page = AssetManager::find_file(kThermalTemplate);
  std::unique_ptr<mustache::HashMap> map(mustache_hash_map());
  set_text(map.get(), "html_style", "flat");
  return mustache::render(page->string(), map.get());
}

}  // namespace quillmark
