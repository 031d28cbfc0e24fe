// Reading the baseline table and turning rates into workload scores.
#include "quillmark/baseline.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/json.h"
#include "base/logging.h"
#include "quillmark/catalogue.h"

namespace quillmark {

const char kBaselineAsset[] = "asset/baseline.json";

namespace {

// The span a measured rate can lie in, whatever its unit: our rates run from a
// few per second to about 10^11. A number outside it is a damaged table, and
// would make every score 0 or the largest integer.
constexpr double kLowestRate = 1e-3;
constexpr double kHighestRate = 1e15;

// The table under `member` of a parsed baseline file.
std::map<int, double> rate_table(const json::Object& root, const std::string& member) {
  json::Object rates = root.value(member).get<json::Object>();
  std::map<int, double> table;
  for (const std::string& key : rates.keys()) {
    char* end = nullptr;
    errno = 0;
    long id = strtol(key.c_str(), &end, 10);
    if (end == key.c_str() || *end != 0 || errno != 0 || id <= 0 || id > INT_MAX) {
      throw std::runtime_error("baseline: \"" + key + "\" is not a workload id");
    }
    double rate = rates.value(key).get<double>();
    if (rate >= kLowestRate && rate <= kHighestRate) table[static_cast<int>(id)] = rate;
  }
  return table;
}

// The table `parse` makes of the archive entry; a missing or damaged entry logs
// one ERROR line and gives an empty table.
std::map<int, double> read_archive_table(std::map<int, double> (*parse)(const std::string&)) {
  try {
    FileAsset* asset = AssetManager::search_file(kBaselineAsset);
    if (asset == nullptr) throw std::runtime_error("the archive has no entry");
    return parse(asset->string());
  } catch (const std::exception& e) {
    QM_LOG(kError) << "Cannot read the baseline rates \"" << kBaselineAsset << "\": " << e.what();
    return std::map<int, double>();
  }
}

}  // namespace

std::map<int, double> parse_baseline(const std::string& text) {
  json::Object root;
  root.parse(text);
  return rate_table(root, "rates");
}

std::map<int, double> parse_compute_baseline(const std::string& text) {
  json::Object root;
  root.parse(text);
  const std::vector<std::string> members = root.keys();
  if (std::find(members.begin(), members.end(), "compute_rates") == members.end()) {
    return std::map<int, double>();
  }
  return rate_table(root, "compute_rates");
}

const std::map<int, double>& baseline_rates() {
  static const std::map<int, double> table = read_archive_table(&parse_baseline);
  return table;
}

const std::map<int, double>& compute_baseline_rates() {
  static const std::map<int, double> table = read_archive_table(&parse_compute_baseline);
  return table;
}

double baseline_rate(int workload_id) {
  auto it = baseline_rates().find(workload_id);
  return it == baseline_rates().end() ? 0.0 : it->second;
}

double baseline_rate(int section, int workload_id) {
  if (is_cpu_section(section)) return baseline_rate(workload_id);
  auto it = compute_baseline_rates().find(workload_id);
  return it == compute_baseline_rates().end() ? 0.0 : it->second;
}

int workload_score(double rate, double baseline) {
  if (!(baseline > 0) || !std::isfinite(baseline) || !(rate > 0) || !std::isfinite(rate)) return 0;
  double score = std::trunc(1000.0 * rate / baseline);
  return score >= INT_MAX ? INT_MAX : static_cast<int>(score);
}

int workload_score(int workload_id, double rate) {
  return workload_score(kSectionSingleCore, workload_id, rate);
}

int workload_score(int section, int workload_id, double rate) {
  double baseline = baseline_rate(section, workload_id);
  if (baseline == 0) {
    QM_LOG(kWarning) << "Workload " << workload_id << " of section " << section
                     << " has no baseline rate; it scores 0";
    return 0;
  }
  return workload_score(rate, baseline);
}

}  // namespace quillmark
