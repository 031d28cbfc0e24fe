// The battery document: element table, archive files, chart column, and the
// scoring of a run with its full-discharge estimate, confidence and validity.
// The page map and the text summary are in battery_pages.cc.
#include "quillmark/document/battery_document.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/logging.h"
#include "quillmark/document/checksum_constants.h"

namespace quillmark {
namespace {

// A fit is recomputed in full while it holds fewer samples than this; beyond,
// each new sample updates it in constant time.
constexpr uint64_t kFullFitLimit = 300;
// The drain a full-discharge estimate covers, in percentage points.
constexpr double kFullDischargePoints = 95.0;
// Confidence needs a run of ten minutes and a drop of two points over three
// samples.
constexpr double kConfidentRuntime = 600.0;
constexpr int kConfidentDrop = 2;
constexpr size_t kConfidentSamples = 3;
// A stopped run is estimated only while this much charge was left.
constexpr int kEstimatedStopLevel = 10;

// trunc(value) as an int32: NaN gives 0 and values beyond the range are held
// at its ends, so a broken figure can never reach the file as garbage (a plain
// cast of those is undefined behaviour).
int truncate_to_int(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

}  // namespace

BatteryDocument::BatteryDocument() : BenchmarkDocument(kDocumentTypeBattery) {}

BatteryDocument::~BatteryDocument() {
  release_node_array(results_);
  results_.clear();
  if (battery_options_ != nullptr) battery_options_->release();
  battery_options_ = nullptr;
}

const std::vector<NodeElement>& BatteryDocument::elements() const {
  static const std::vector<NodeElement> table = [](std::vector<NodeElement> rows) {
    rows.push_back(node_element("initial_battery_level", &BatteryDocument::initial_battery_level_));
    rows.push_back(node_element("final_battery_level", &BatteryDocument::final_battery_level_));
    rows.push_back(node_element("iterations", &BatteryDocument::iterations_));
    rows.push_back(node_element("iterations_second", &BatteryDocument::iterations_second_));
    // The base table's key again: see battery_document.h.
    rows.push_back(node_element("runtime", &BatteryDocument::battery_runtime_));
    rows.push_back(node_element("raw_score", &BatteryDocument::raw_score_));
    rows.push_back(node_element("confidence", &BatteryDocument::confidence_));
    rows.push_back(node_element("cycles", &BatteryDocument::cycles_));
    rows.push_back(node_element("end_status", &BatteryDocument::end_status_));
    rows.push_back(node_child_element<BatteryOptionsNode>("battery_options",
                                                          &BatteryDocument::battery_options_));
    rows.push_back(node_array_element<BatteryResultNode>("results", &BatteryDocument::results_));
    return rows;
  }(BenchmarkDocument::elements());
  return table;
}

std::string BatteryDocument::node_name() const { return "battery"; }

std::string BatteryDocument::checksum_salt() const { return kBatteryChecksumSalt; }

FileAsset* BatteryDocument::chart_json_file() {
  return AssetManager::find_file("compare/battery.json");
}

FileAsset* BatteryDocument::html_template_file() {
  return AssetManager::find_file("html/battery-benchmark.html.mustache");
}

FileAsset* BatteryDocument::email_template_file() {
  return AssetManager::find_file("html/battery-benchmark-email.html.mustache");
}

ScoreType BatteryDocument::chart_score_key(HTMLChartType chart) {
  return chart == kHTMLChartBattery ? kScoreBattery : static_cast<ScoreType>(0);
}

BatteryOptionsNode* BatteryDocument::battery_options() {
  return static_cast<BatteryOptionsNode*>(battery_options_);
}

void BatteryDocument::set_battery_options(BatteryOptionsNode* node) {
  if (battery_options_ != nullptr) battery_options_->release();
  battery_options_ = node;
}

void BatteryDocument::add_result(BatteryResultNode* node) {
  QM_CHECK(node != nullptr);
  results_.push_back(node);
}

BatteryResultNode* BatteryDocument::result(size_t index) {
  return static_cast<BatteryResultNode*>(results_.at(index));
}

bool BatteryDocument::screen_dim() const {
  const auto* options = static_cast<const BatteryOptionsNode*>(battery_options_);
  return options == nullptr || options->screen_dim() == 1;
}

BatteryBenchmarkType BatteryDocument::battery_benchmark_type() const {
  const auto* options = static_cast<const BatteryOptionsNode*>(battery_options_);
  return options == nullptr ? kBatteryFullDischarge
                            : static_cast<BatteryBenchmarkType>(options->battery_benchmark_type());
}

bool BatteryDocument::needs_estimate() const {
  const auto* options = static_cast<const BatteryOptionsNode*>(battery_options_);
  if (options != nullptr && options->battery_benchmark_type() == kBatteryPartialDischarge) {
    return true;
  }
  return end_status_ == kBatteryEndStatusStopped && final_battery_level_ >= kEstimatedStopLevel;
}

bool BatteryDocument::is_estimate() const { return score() != raw_score_; }

long long BatteryDocument::first_change() const {
  if (first_change_index_ >= 0) return first_change_index_;
  for (size_t i = 0; i < results_.size(); ++i) {
    if (static_cast<const BatteryResultNode*>(results_[i])->battery_level() !=
        initial_battery_level_) {
      return static_cast<long long>(i);
    }
  }
  return -1;
}

size_t BatteryDocument::samples_after_change() const {
  const long long first = first_change();
  if (first < 0 || static_cast<size_t>(first) >= results_.size()) return 0;
  return results_.size() - static_cast<size_t>(first);
}

void BatteryDocument::calculate_scores() {
  set_multicore_score(0);
  set_multicore_rate(0.0);
  // Minutes of run time times iterations per second, multiplied in this order.
  const int raw = truncate_to_int(battery_runtime_ * 0.016666666666666666 * iterations_second_);
  raw_score_ = raw;
  set_score(needs_estimate() ? estimate_score(raw) : raw);
  confidence_ = score_confidence_level();

  // Valid only while the level never rose from one sample to the next; once
  // it has, later samples cannot make the run valid again.
  const size_t n = results_.size();
  if (n < 2) {
    set_valid(1);
  } else {
    const bool fell_or_held = result(n - 1)->battery_level() <= result(n - 2)->battery_level();
    set_valid(valid() == 1 && fell_or_held ? 1 : 0);
  }
}

void BatteryDocument::fit_line(size_t first) {
  const size_t n = results_.size();
  const size_t m = n - first;
  double sum_level = 0.0;
  double sum_timestamp = 0.0;
  for (size_t i = first; i < n; ++i) {
    sum_level += result(i)->battery_level();
    sum_timestamp += result(i)->timestamp();
  }
  mean_level_ = sum_level * (1.0 / static_cast<double>(m));
  mean_timestamp_ = sum_timestamp * (1.0 / static_cast<double>(m));
  long double sum_dxdy = 0.0L;
  long double sum_dxdx = 0.0L;
  for (size_t i = first; i < n; ++i) {
    const double dx = result(i)->battery_level() - mean_level_;
    const double dy = result(i)->timestamp() - mean_timestamp_;
    sum_dxdy += dx * dy;
    sum_dxdx += dx * dx;
  }
  const long double inverse = 1.0L / static_cast<long double>(m);
  covariance_ = static_cast<double>(sum_dxdy * inverse);
  level_variance_ = static_cast<double>(sum_dxdx * inverse);
  slope_ = sum_dxdx != 0.0L ? static_cast<double>(sum_dxdy / sum_dxdx) : 0.0;
  fitted_count_ = m;
}

void BatteryDocument::update_line(size_t first) {
  const size_t n = results_.size();
  for (size_t i = first + fitted_count_; i < n; ++i) {
    fitted_count_ += 1;
    const double k = static_cast<double>(fitted_count_);
    const double dx = result(i)->battery_level() - mean_level_;
    const double l = (k - 1.0) * dx * (1.0 / k);
    const double dy = result(i)->timestamp() - mean_timestamp_;
    mean_timestamp_ += dy / k;
    level_variance_ += (l * dx - level_variance_) / k;
    covariance_ += (l * dy - covariance_) * (1.0 / k);
    mean_level_ += dx * (1.0 / k);
  }
  slope_ = level_variance_ != 0.0 ? covariance_ / level_variance_ : 0.0;
}

int BatteryDocument::estimate_score(int raw) {
  const size_t n = results_.size();
  if (n == 0 || initial_battery_level_ == final_battery_level_) return raw;
  if (first_change_index_ < 0) {
    first_change_index_ = first_change();
    if (first_change_index_ < 0) return raw;
  }
  const size_t first = static_cast<size_t>(first_change_index_);
  if (first >= n || n - first < 2) return raw;

  if (fitted_count_ < kFullFitLimit) {
    fit_line(first);
  } else if (n > first + fitted_count_) {
    update_line(first);
  }

  const double runtime = battery_runtime_;
  // The run time the line predicts for the levels actually drained, and for a
  // drain over the whole usable charge.
  const double partial = (final_battery_level_ - initial_battery_level_) * slope_;
  const double ratio = partial > 0.0 ? runtime / partial : 1.0;
  const double full = slope_ * -kFullDischargePoints;
  QM_LOG(kInfo) << "Actual partial discharge runtime:    " << runtime;
  QM_LOG(kInfo) << "Estimated partial discharge runtime: " << partial;
  QM_LOG(kInfo) << "Estimated full discharge runtime:    " << full;
  // A run that drained faster than the line predicts is scaled down.
  const double estimate = ratio < 1.0 ? ratio * full : full;
  // A run time of 0 (or a broken one) cannot scale the score: no estimate.
  if (!(runtime > 0.0) || !std::isfinite(runtime) || !(estimate > runtime)) return raw;
  // The scaled score cut to hundredths, then rounded up to a whole number.
  const int hundredths = truncate_to_int(estimate * raw / runtime * 100.0);
  return truncate_to_int(std::ceil(hundredths * 0.01));
}

int BatteryDocument::score_confidence_level() const {
  // Written so that a run time that is not a number is not trusted either.
  if (!(battery_runtime_ >= kConfidentRuntime)) return 0;
  const long long drop = static_cast<long long>(initial_battery_level_) - final_battery_level_;
  if (std::llabs(drop) < kConfidentDrop) return 0;
  if (results_.size() < kConfidentSamples) return 0;
  if (score() != raw_score_) return 2;
  // A run that needed an estimate but could not fit a line keeps the score of
  // the part it ran: not a full-discharge figure.
  if (needs_estimate() && samples_after_change() < 2) return 1;
  return 3;
}

}  // namespace quillmark
