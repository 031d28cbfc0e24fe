// The page map and the plain-text summary of battery documents. The result page
// and the e-mail page render through the benchmark page code with this map;
// the text report places the summary.
#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

#include "base/string_table.h"
#include "base/string_util.h"
#include "base/timer.h"
#include "mustache/object.h"
#include "quillmark/document/battery_document.h"
#include "quillmark/document/page_text.h"

namespace quillmark {
namespace {

constexpr int kCaptionWidth = 28;
constexpr int kScoreWidth = 6;
constexpr int kTimeWidth = 12;
constexpr int kLevelWidth = 20;
constexpr int kWorkWidth = 10;
// The summary lists about one sample in thirty (the double nearest 1/30), so a
// long run still fits in 31 rows.
constexpr double kSampleFraction = 0.03333333333333333;

std::string localised(const char* key) {
  return StringTable::instance()->get_string(key, "", "", "", "");
}

// The caption of a confidence level; one outside 0 to 3 reads as none.
std::string confidence_caption(int level) {
  static const std::array<std::string, 4> captions = {
      localised("battery_confidence_none"),
      localised("battery_confidence_low"),
      localised("battery_confidence_medium"),
      localised("battery_confidence_high"),
  };
  if (level < 0 || level > 3) return localised("battery_confidence_none");
  return captions[static_cast<size_t>(level)];
}

// The CSS class of a confidence level on the page.
const char* confidence_style(int level) {
  static const char* const kStyles[] = {
      "confidence-level-error",
      "confidence-level-low",
      "confidence-level-medium",
      "confidence-level-high",
  };
  return level >= 0 && level <= 3 ? kStyles[level] : kStyles[0];
}

}  // namespace

mustache::HashMap* BatteryDocument::mustache_hash_map() {
  const int level = score_confidence_level();
  // The document map, not the benchmark one: a battery page marks an invalid
  // run its own way. Its "results" already hold each sample's own map.
  std::unique_ptr<mustache::HashMap> map(Document::mustache_hash_map());
  mustache::HashMap* m = map.get();
  if (!is_estimate()) {
    set_text(m, "score_title", localised("battery_score"));
    set_text(m, "score_css_class", "battery-actual");
  } else {
    set_text(m, "score_title", localised("battery_score_estimate"));
    set_int(m, "show_score_confidence", 1);
    set_text(m, "score_css_class", "battery-estimate");
  }
  set_text(m, "score_confidence", confidence_caption(level));
  set_text(m, "dim_screen_str", localised(screen_dim() ? "dim_screen_on" : "dim_screen_off"));
  set_text(m, "type_str", battery_benchmark_type_string(battery_benchmark_type()));
  if (valid() != 0) {
    set_text(m, "confidence_level_style", confidence_style(level));
    set_text(m, "hide_error_message", "hidden");
  } else {
    set_text(m, "hide_score_confidence", "hidden");
    set_text(m, "hide_battery_score", "hidden");
  }
  set_text(m, "runtime_string", Timer::elapsed_string(battery_runtime()));
  return map.release();
}

std::string BatteryDocument::text_summary() {
  std::ostringstream out;
  out << "  " << std::left << std::setw(kCaptionWidth)
      << localised(is_estimate() ? "battery_score_estimate" : "battery_score") << std::right
      << std::setw(kScoreWidth) << score() << "\n";
  out << "  " << std::left << std::setw(kCaptionWidth)
      << localised("battery_score_estimate_confidence") << std::right << std::setw(kScoreWidth)
      << confidence_caption(score_confidence_level()) << "\n";
  out << "\n";
  out << std::left << std::setw(kCaptionWidth) << localised("battery_discharge_details") << "\n";
  out << "  " << std::left << std::setw(kTimeWidth) << localised("battery_time_column_header")
      << std::setw(kLevelWidth) << localised("battery_battery_level_column_header")
      << std::setw(kWorkWidth) << localised("battery_work_column_header") << "\n";

  const size_t n = result_count();
  if (n == 0) return out.str();
  const size_t step =
      std::max<size_t>(1, static_cast<size_t>(std::ceil(static_cast<double>(n) * kSampleFraction)));
  size_t index = 0;
  for (size_t next = 0;; next += step) {
    index = std::min(next, n - 1);
    BatteryResultNode* sample = result(index);
    out << "  " << std::left << std::setw(kTimeWidth) << Timer::elapsed_string(sample->timestamp())
        << std::setw(kLevelWidth) << string_format("%d%%", sample->battery_level())
        << std::setw(kWorkWidth) << string_format("%.1f%%", sample->work()) << "\n";
    if (index >= n - 1) break;
  }
  return out.str();
}

}  // namespace quillmark
