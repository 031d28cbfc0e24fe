// Baseline rates: one measured rate per workload id, frozen from a run on the
// reference machine and kept in the asset archive ("asset/baseline.json"). A
// workload's score is 1000 × its rate / its baseline rate, truncated, so the
// reference machine scores about 1000 on one core. The compute sections have a
// table of their own ("compute_rates", measured on the compute reference
// device), since a compute workload shares its id with the CPU workload it
// mirrors but not its rate.
#ifndef QUILLMARK_BASELINE_H_
#define QUILLMARK_BASELINE_H_

#include <map>
#include <string>

namespace quillmark {

// The archive entry the rates are read from.
extern const char kBaselineAsset[];

// Parses a baseline file: {"rates": {"<workload id>": <rate>, ...}, ...}. Rates
// that no measurement can give (not a number between 0.001 and 10^15: zero,
// negative, infinite, absurdly small or large) are left out, as if missing.
// Throws std::runtime_error on text that is not such an object.
std::map<int, double> parse_baseline(const std::string& text);

// The "compute_rates" table of a baseline file; empty when the file has none.
// Throws like parse_baseline.
std::map<int, double> parse_compute_baseline(const std::string& text);

// The process-wide tables, read from the archive on first use (thread-safe). A
// missing or damaged entry logs an ERROR line once and gives an empty table.
const std::map<int, double>& baseline_rates();
const std::map<int, double>& compute_baseline_rates();

// The baseline rate of a CPU workload, 0 when it has none.
double baseline_rate(int workload_id);
// The baseline rate of a workload in `section` (CPU sections: the CPU table,
// any other: the compute table), 0 when it has none.
double baseline_rate(int section, int workload_id);

// trunc(1000 × rate / baseline). A workload without a baseline scores 0 with a
// WARNING; a rate that is not finite or not positive scores 0.
int workload_score(int workload_id, double rate);
// The same against the table of `section`.
int workload_score(int section, int workload_id, double rate);
int workload_score(double rate, double baseline);

}  // namespace quillmark

#endif  // QUILLMARK_BASELINE_H_
