// The process-wide metric cache and its queries. The fill calls each operation of
// the system object exactly once, in a fixed order, so the expensive probes (SMBIOS,
// database lookups, /sys walks) run once per process.
#include "base/gadget/gadget.h"

#include <utility>

#include "base/gadget/linux_system.h"
#include "base/logging.h"

namespace gadget {

// Filled by the metric cache on first query, and written by programs that register providers.
SystemMetricCache sysinfo_cache;
SystemMetricProviders sysinfo_callback;

namespace {

// GPU metrics occupy four consecutive numbers starting at kSystemMetricGPU1, so no more adapters
// fit.
constexpr size_t kMaxGraphicsAdapters = 4;

// Built on first use. system_instance is stored as the function that yields the system object when
// a fill runs.
detail::MetricCache& process_cache() {
  static detail::MetricCache cache(&sysinfo_cache, &sysinfo_callback, &system_instance);
  return cache;
}

}  // namespace

SystemMetric text_metric(const std::string& text) {
  SystemMetric metric;
  metric.value = text;
  return metric;
}

// ivalue reinterprets the value as signed, and fvalue loses precision above 2^24. For example,
// 16777217 becomes 16777216.0f.
SystemMetric integer_metric(uint64_t value, SystemMetricUnitType unit) {
  SystemMetric metric;
  metric.ivalue = static_cast<int64_t>(value);
  metric.fvalue = static_cast<float>(value);
  metric.value = sysinfo_format(static_cast<long long>(value), unit);
  return metric;
}

bool sysinfo_value(SystemMetricType type, SystemMetric& metric) {
  return process_cache().value(type, metric);
}

std::string sysinfo_value_string(SystemMetricType type) {
  return process_cache().value_string(type);
}

int64_t sysinfo_value_integer(SystemMetricType type) { return process_cache().value_integer(type); }

// Fills from the newly installed object straight away, even if an earlier query already filled the
// cache.
void initialize_system_instance(LinuxSystem* system) {
  detail::install_system_instance(system);
  process_cache().fill();
}

namespace detail {

void fill_metric_cache(LinuxSystem* system, SystemMetricCache* cache) {
  // Assignment overwrites any entry left by an earlier fill; numbers this fill does not write are
  // kept.
  auto text = [cache](SystemMetricType type, const std::string& value) {
    (*cache)[type] = text_metric(value);
  };
  auto integer = [cache](SystemMetricType type, uint64_t value, SystemMetricUnitType unit) {
    (*cache)[type] = integer_metric(value, unit);
  };
  // Each system operation is called once, in this order. If one throws, the entries stored before
  // it remain.
  text(kSystemMetricPlatform, system->platform());
  text(kSystemMetricCompiler, system->compiler());
  text(kSystemMetricOS, system->os());
  text(kSystemMetricModel, system->model());
  text(kSystemMetricModelId, system->model_id());
  text(kSystemMetricMotherboard, system->motherboard());
  text(kSystemMetricBios, system->bios());
  text(kSystemMetricChassisManufacturer, system->chassis_manufacturer());
  integer(kSystemMetricChassisType, system->chassis_type(), kSystemMetricUnitHexadecimal);
  text(kSystemMetricProcessor, system->cpu_name());
  text(kSystemMetricProcessorBrand, system->cpu_brand());
  text(kSystemMetricProcessorId, system->cpu_id());
  text(kSystemMetricMemoryType, system->memory_type());
  integer(kSystemMetricProcessors, system->processor_count(), kSystemMetricUnitInteger);
  integer(kSystemMetricCores, system->core_count(), kSystemMetricUnitInteger);
  integer(kSystemMetricThreads, system->thread_count(), kSystemMetricUnitInteger);
  integer(kSystemMetricProcessorFrequency, system->cpu_frequency(), kSystemMetricUnitHertz);
  integer(kSystemMetricProcessorL1I, system->cpu_l1_inst_cache(), kSystemMetricUnitBytes);
  integer(kSystemMetricProcessorL1D, system->cpu_l1_data_cache(), kSystemMetricUnitBytes);
  integer(kSystemMetricProcessorL2, system->cpu_l2_cache(), kSystemMetricUnitBytes);
  integer(kSystemMetricProcessorL3, system->cpu_l3_cache(), kSystemMetricUnitBytes);
  integer(kSystemMetricProcessorL4, system->cpu_l4_cache(), kSystemMetricUnitBytes);
  integer(kSystemMetricProcessorL1ICount, system->cpu_l1_inst_cache_count(),
          kSystemMetricUnitInteger);
  integer(kSystemMetricProcessorL1DCount, system->cpu_l1_data_cache_count(),
          kSystemMetricUnitInteger);
  integer(kSystemMetricProcessorL2Count, system->cpu_l2_cache_count(), kSystemMetricUnitInteger);
  integer(kSystemMetricProcessorL3Count, system->cpu_l3_cache_count(), kSystemMetricUnitInteger);
  integer(kSystemMetricProcessorL4Count, system->cpu_l4_cache_count(), kSystemMetricUnitInteger);
  integer(kSystemMetricBusFrequency, system->bus_frequency(), kSystemMetricUnitHertz);
  integer(kSystemMetricMemory, system->memory_size(), kSystemMetricUnitBytes);

  std::vector<std::string> models = system->gpu_models();
  // At most four adapters are stored. For example, six models give four entries, GPU1 to GPU4; the
  // last two are dropped.
  size_t count = models.size() < kMaxGraphicsAdapters ? models.size() : kMaxGraphicsAdapters;
  QM_LOG(kInfo) << count;
  for (size_t i = 0; i < count; ++i) {
    // The metric number is kSystemMetricGPU1 plus the adapter's index, so index 2 maps to the
    // third GPU number.
    text(static_cast<SystemMetricType>(kSystemMetricGPU1 + static_cast<int32_t>(i)), models[i]);
  }
}

MetricCache::MetricCache(SystemMetricCache* cache, SystemMetricProviders* providers,
                         std::function<LinuxSystem*()> system)
    : cache_(cache), providers_(providers), system_(std::move(system)) {}

// filled_ is set only after the fill returns. A fill that throws leaves it false, so the next
// query tries again.
void MetricCache::fill() {
  fill_metric_cache(system_(), cache_);
  filled_ = true;
}

const SystemMetric* MetricCache::find(SystemMetricType type, SystemMetric* scratch) {
  // The first query of any kind runs the fill, without a lock.
  if (!filled_) fill();
  auto cached = cache_->find(type);
  // A cached entry wins over a provider registered for the same number.
  if (cached != cache_->end()) return &cached->second;
  auto provider = providers_->find(type);
  if (provider == providers_->end()) return nullptr;
  // Providers answer afresh on every query; their records are not kept.
  *scratch = provider->second();
  return scratch;
}

bool MetricCache::value(SystemMetricType type, SystemMetric& metric) {
  SystemMetric scratch;
  const SystemMetric* found = find(type, &scratch);
  if (found == nullptr) return false;
  // A provider's record is moved out of scratch; a cached record is copied, so the cache keeps its
  // own.
  if (found == &scratch) {
    metric = std::move(scratch);
  } else {
    metric = *found;
  }
  return true;
}

std::string MetricCache::value_string(SystemMetricType type) {
  SystemMetric scratch;
  const SystemMetric* found = find(type, &scratch);
  // An unknown number gives "".
  return found ? found->value : std::string();
}

int64_t MetricCache::value_integer(SystemMetricType type) {
  SystemMetric scratch;
  const SystemMetric* found = find(type, &scratch);
  // An unknown number gives 0, the same as a text metric.
  return found ? found->ivalue : 0;
}

}  // namespace detail
}  // namespace gadget
