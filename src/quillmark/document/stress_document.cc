// The stress document: element table, page map with the iteration statistics,
// and its page.
#include "quillmark/document/stress_document.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "mustache/mustache.h"
#include "quillmark/document/checksum_constants.h"
#include "quillmark/document/page_text.h"
#include "quillmark/workload/workload.h"

namespace quillmark {
namespace {

const char kStressTemplate[] = "html/stress-phone.html.mustache";

// Reads the old object before setting the new one and deletes it only afterwards, so the map never
// holds a freed pointer; when the key is absent, `old` is null and deleting it does nothing.
template <typename T>
void set_value(mustache::HashMap* map, const std::string& key, T value) {
  mustache::Object* old = map->get(key);
  map->set(key, new mustache::Value<T>(value));
  delete old;
}

}  // namespace

StressDocument::StressDocument() : Document(kDocumentTypeStress) {}

StressDocument::~StressDocument() {
  // Releases the owned iterations, then empties the vector so it keeps no pointers to released
  // nodes.
  release_node_array(results_);
  results_.clear();
}

const std::vector<NodeElement>& StressDocument::elements() const {
  // Built once, on the first call, and shared by every stress document; the base document rows
  // come first, with score and results after them.
  static const std::vector<NodeElement> table = [] {
    std::vector<NodeElement> rows = document_elements();
    rows.push_back(node_element("score", &StressDocument::score_));
    rows.push_back(node_array_element<StressResultNode>("results", &StressDocument::results_));
    return rows;
  }();
  return table;
}

std::string StressDocument::checksum_salt() const { return kStressChecksumSalt; }

void StressDocument::add_result(StressResultNode* node) {
  QM_CHECK(node != nullptr);
  results_.push_back(node);
}

StressResultNode* StressDocument::result(size_t index) {
  // at() throws std::out_of_range for any index at or past result_count(); the cast relies on each
  // entry being a StressResultNode, which add_result and the table's array type admit.
  return static_cast<StressResultNode*>(results_.at(index));
}

mustache::HashMap* StressDocument::mustache_hash_map() {
  // Copies the scores in run order, so index i here matches row i of the "results" array below.
  std::vector<int> scores;
  scores.reserve(results_.size());
  for (Node* node : results_) scores.push_back(static_cast<StressResultNode*>(node)->score());

  // Held in a unique_ptr so the base map is freed if a later step throws; release() at the end
  // hands it to the caller.
  std::unique_ptr<mustache::HashMap> map(Document::mustache_hash_map());
  // Sums in 64 bits, and no figure divides by the count of an empty list.
  int64_t sum = 0;
  for (int s : scores) sum += s;
  // Integer division truncates toward zero: scores 3 and 4 give sum 7 and mean 3, and scores -3
  // and -4 give -3.
  const int mean = scores.empty() ? 0 : static_cast<int>(sum / static_cast<int64_t>(scores.size()));
  const int minimum = scores.empty() ? 0 : *std::min_element(scores.begin(), scores.end());
  const int maximum = scores.empty() ? 0 : *std::max_element(scores.begin(), scores.end());
  set_value<int>(map.get(), "median", median(scores));
  set_value<int>(map.get(), "mean", mean);
  set_value<int>(map.get(), "minimum", minimum);
  set_value<int>(map.get(), "maximum", maximum);
  set_value<unsigned long>(map.get(), "iterations", scores.size());
  set_value<double>(map.get(), "stddev", standard_deviation(scores));

  // Each iteration's bar, relative to the best one (none when all are 0 or
  // below).
  auto* rows = dynamic_cast<mustache::Array*>(map->get("results"));
  // Stops at the shorter of the rendered rows and the scores, so rows beyond the score count get
  // no "graph_width".
  for (size_t i = 0; rows != nullptr && i < rows->size() && i < scores.size(); ++i) {
    auto* row = dynamic_cast<mustache::HashMap*>(rows->get(i));
    if (row == nullptr) continue;
    // Multiplies in 64 bits so a large score times 100 cannot overflow int: scores 50 and 200 give
    // maximum 200, so the widths are 50 * 100 / 200 = 25 and 100.
    const int64_t width = maximum > 0 && scores[i] > 0 ? int64_t{scores[i]} * 100 / maximum : 0;
    set_int(row, "graph_width", static_cast<int>(width));
  }
  // Ownership passes to the caller here.
  return map.release();
}

std::string StressDocument::html(HTMLType) {
  FileAsset* page = AssetManager::find_file(kStressTemplate);
  std::unique_ptr<mustache::HashMap> map(mustache_hash_map());
  set_text(map.get(), "html_style", "flat");
  return mustache::render(page->string(), map.get());
}

}  // namespace quillmark
