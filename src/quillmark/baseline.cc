// Reading the baseline table and turning rates into workload scores.
#include "quillmark/baseline.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/json.h"
#include "base/logging.h"

namespace quillmark {

const char kBaselineAsset[] = "asset/baseline.json";

std::map<int, double> parse_baseline(const std::string& text) {
  json::Object root;
  root.parse(text);
  json::Object rates = root.value("rates").get<json::Object>();
  std::map<int, double> table;
  for (const std::string& key : rates.keys()) {
    char* end = nullptr;
    errno = 0;
    long id = strtol(key.c_str(), &end, 10);
    if (end == key.c_str() || *end != 0 || errno != 0 || id <= 0 || id > INT_MAX) {
      throw std::runtime_error("baseline: \"" + key + "\" is not a workload id");
    }
    double rate = rates.value(key).get<double>();
    if (std::isfinite(rate) && rate > 0) table[static_cast<int>(id)] = rate;
  }
  return table;
}

const std::map<int, double>& baseline_rates() {
  static const std::map<int, double> table = []() {
    try {
      FileAsset* asset = AssetManager::search_file(kBaselineAsset);
      if (asset == nullptr) throw std::runtime_error("the archive has no entry");
      return parse_baseline(asset->string());
    } catch (const std::exception& e) {
      QM_LOG(kError) << "Cannot read the baseline rates \"" << kBaselineAsset << "\": " << e.what();
      return std::map<int, double>();
    }
  }();
  return table;
}

double baseline_rate(int workload_id) {
  auto it = baseline_rates().find(workload_id);
  return it == baseline_rates().end() ? 0.0 : it->second;
}

int workload_score(double rate, double baseline) {
  if (!(baseline > 0) || !std::isfinite(baseline) || !(rate > 0) || !std::isfinite(rate)) return 0;
  double score = std::trunc(1000.0 * rate / baseline);
  return score >= INT_MAX ? INT_MAX : static_cast<int>(score);
}

int workload_score(int workload_id, double rate) {
  double baseline = baseline_rate(workload_id);
  if (baseline == 0) {
    QM_LOG(kWarning) << "Workload " << workload_id << " has no baseline rate; it scores 0";
    return 0;
  }
  return workload_score(rate, baseline);
}

}  // namespace quillmark
