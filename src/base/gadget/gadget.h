// The metric cache: the machine's metrics gathered once per process from the
// system object into a table keyed by metric number, and the queries every other
// part uses to read them (the whole record, its display text, its integer). The
// first query of any kind fills the table; nothing refreshes it afterwards. A
// second table, sysinfo_callback, lets a program answer further numbers with
// provider functions that run on every query of their number.
//
// First-use rule: the fill runs without a lock inside the first query, so that
// query must not race with another; once filled, queries only read and may run on
// any thread. Adding a provider must not overlap a query.
#ifndef BASE_GADGET_GADGET_H_
#define BASE_GADGET_GADGET_H_

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "base/gadget/sysinfo_format.h"
#include "base/gadget/system_metric.h"

namespace gadget {

class LinuxSystem;

// One cached value.
struct SystemMetric {
  int64_t ivalue = 0;  // the integer; 0 for a text metric
  float fvalue = 0;    // the integer (read as unsigned) in single precision; 0 for text
  std::string value;   // the text, or the integer formatted in its unit
};

// A text metric {0, 0, text}.
SystemMetric text_metric(const std::string& text);
// An integer metric {value, value as float, sysinfo_format(value, unit)}.
SystemMetric integer_metric(uint64_t value, SystemMetricUnitType unit);

using SystemMetricCache = std::map<SystemMetricType, SystemMetric>;
using SystemMetricProviders = std::map<SystemMetricType, std::function<SystemMetric()>>;

// The process-wide cache and provider registry (empty before main, never cleared).
extern SystemMetricCache sysinfo_cache;
extern SystemMetricProviders sysinfo_callback;

// Fills the cache if needed, then copies the number's record into `metric` and
// returns true; false with `metric` untouched when neither the cache nor a
// provider knows the number. A fill that throws (the system object cannot be
// built, a database lookup fails) passes the exception on and is run again by the
// next query.
bool sysinfo_value(SystemMetricType type, SystemMetric& metric);
// The record's display text; "" for an unknown number.
std::string sysinfo_value_string(SystemMetricType type);
// The record's integer (0 for a text metric); 0 for an unknown number.
int64_t sysinfo_value_integer(SystemMetricType type);

// Installs `system` as the process-wide system object and fills the cache from
// it again, overwriting what the fill writes and removing nothing.
void initialize_system_instance(LinuxSystem* system);

namespace detail {

// Stores every metric the system object answers into `cache`, in the fixed
// order: platform, compiler, os, model, model id, motherboard, BIOS, chassis,
// processor name/brand/id, memory type, counts, clock, caches, bus clock, memory,
// then up to four graphics adapters (34-37). Exceptions of the system object
// leave the entries stored so far.
void fill_metric_cache(LinuxSystem* system, SystemMetricCache* cache);

// The queries over a given cache and registry. The process-wide functions use one
// over sysinfo_cache and sysinfo_callback with system_instance(); tests build their
// own over a system of their making.
class MetricCache {
 public:
  MetricCache(SystemMetricCache* cache, SystemMetricProviders* providers,
              std::function<LinuxSystem*()> system);

  // The whole fill; marks the cache filled only when it completes.
  void fill();
  bool filled() const { return filled_; }

  bool value(SystemMetricType type, SystemMetric& metric);
  std::string value_string(SystemMetricType type);
  int64_t value_integer(SystemMetricType type);

 private:
  // The cached record, else the provider's (kept in `scratch`), else null.
  const SystemMetric* find(SystemMetricType type, SystemMetric* scratch);

  SystemMetricCache* cache_;
  SystemMetricProviders* providers_;
  std::function<LinuxSystem*()> system_;
  bool filled_ = false;
};

}  // namespace detail
}  // namespace gadget

#endif  // BASE_GADGET_GADGET_H_
