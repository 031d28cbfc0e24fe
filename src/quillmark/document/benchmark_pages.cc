// The HTML forms of benchmark documents: the template map of CPU and compute
// documents, the result page, and the comparison charts, filled from the
// comparison database when the machine's model is known and from the
// comparison list of the document's kind otherwise. The chart layout itself
// (widths, order) is in chart_map.cc.
#include <memory>
#include <string>
#include <vector>

#include "base/file_asset.h"
#include "base/gadget/system_metric.h"
#include "mustache/mustache.h"
#include "quillmark/comparison.h"
#include "quillmark/device.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/chart_map.h"
#include "quillmark/document/page_text.h"
#include "quillmark/metadata.h"

namespace quillmark {
namespace {

const char kChartTemplate[] = "html/chart.html.mustache";

const char* chart_title(HTMLChartType type) {
  switch (type) {
    case kHTMLChartCompute:
      return "Compute Comparison";
    case kHTMLChartSingleCore:
      return "Single-Core Comparison";
    case kHTMLChartMultiCore:
      return "Multi-Core Comparison";
    case kHTMLChartBattery:
      return "Battery Comparison";
  }
  return nullptr;
}

int score_of(const ModelBenchmark& row, ScoreType key) {
  auto it = row.scores.find(key);
  return it != row.scores.end() ? it->second : 0;
}

// The text under "Your Device" on a compute chart. The compute gatherers store
// the device's name under the metric of its API, not under the generic compute
// device metric, so the chart looks where the run actually put it.
std::string compute_device_text(BenchmarkDocument* document) {
  std::string text = document->find_metric(gadget::kSystemMetricComputeDeviceName);
  if (!text.empty()) return text;
  auto* compute = dynamic_cast<ComputeBenchmarkDocument*>(document);
  if (compute == nullptr) return document->find_metric(gadget::kSystemMetricProcessor);
  switch (compute->compute_api()) {
    case 1:  // CUDA
      text = document->find_metric(gadget::kSystemMetricCUDADeviceName);
      break;
    case 2:  // Metal
      text = document->find_metric(gadget::kSystemMetricMetalDeviceName);
      break;
    case 3:  // OpenCL
      text = document->find_metric(gadget::kSystemMetricOpenCLDeviceName);
      break;
    default:
      break;
  }
  return text.empty() ? compute->compute_device_name() : text;
}

}  // namespace

mustache::HashMap* BenchmarkDocument::mustache_hash_map() {
  mustache::HashMap* map = Document::mustache_hash_map();
  if (valid() == 0) set_text(map, "document_error_style", "workload-error");
  return map;
}

mustache::HashMap* ComputeBenchmarkDocument::mustache_hash_map() {
  mustache::HashMap* map = BenchmarkDocument::mustache_hash_map();
  if (section_count() > 0) {
    set_text(map, "compute_api_name",
             Metadata::section_name(static_cast<SectionType>(section(0)->id())));
  }
  return map;
}

std::string BenchmarkDocument::html(HTMLType type) {
  recalculate_graphs();
  std::unique_ptr<mustache::HashMap> map(mustache_hash_map());
  FileAsset* page = html_template_file();
  switch (type) {
    case kHTMLTypeDesktop:
      set_text(map.get(), "form_factor", "desktop");
      set_text(map.get(), "border_style", "border");
      break;
    case kHTMLTypePhone:
      set_text(map.get(), "form_factor", "phone");
      set_text(map.get(), "border_style", "borderless");
      break;
    case kHTMLTypeTablet:
      set_text(map.get(), "form_factor", "tablet");
      set_text(map.get(), "border_style", "borderless");
      break;
  }
  return mustache::render(page->string(), map.get());
}

std::string BenchmarkDocument::html_chart(HTMLChartType type) {
  recalculate_graphs();
  FileAsset* page = AssetManager::find_file(kChartTemplate);
  std::unique_ptr<mustache::HashMap> map(mustache_hash_map());
  set_text(map.get(), "border_style", "borderless");
  if (const char* title = chart_title(type)) set_text(map.get(), "title", title);
  if (model() != nullptr) {
    chart_mustache_map(type, map.get());
  } else {
    legacy_chart_mustache_map(type, map.get());
  }
  // With nothing to set beside the machine the page says so instead of
  // drawing a lone bar.
  auto* devices = dynamic_cast<mustache::Array*>(map->get("devices"));
  if (devices != nullptr && devices->size() == 0) set_int(map.get(), "no_comparison", 1);
  return mustache::render(page->string(), map.get());
}

void BenchmarkDocument::chart_mustache_map(HTMLChartType type, mustache::HashMap* map) {
  std::shared_ptr<gadget::Model> machine = model();
  if (machine == nullptr) return;
  set_text(map, "family", html_escape(machine->family));

  // A chart without a database column compares nothing; asking the database
  // for the popular devices of no column would fail.
  const ScoreType key = chart_score_key(type);
  if (static_cast<int>(key) == 0) return;

  std::shared_ptr<ModelBenchmark> own = ModelBenchmark::lookup(machine);
  std::vector<ChartDevice> compared;
  for (const std::shared_ptr<gadget::Model>& similar : machine->similar()) {
    if (similar == nullptr) continue;
    std::shared_ptr<ModelBenchmark> row = ModelBenchmark::lookup(similar);
    if (row == nullptr || score_of(*row, key) <= 0) continue;
    compared.push_back({similar->name, similar->description, score_of(*row, key)});
  }
  if (compared.empty()) {
    for (const std::shared_ptr<ModelBenchmark>& row : ModelBenchmark::popular(model_type(), key)) {
      if (row == nullptr || row->model == nullptr) continue;
      compared.push_back({row->model->name, row->model->description, score_of(*row, key)});
    }
  }

  const int value = type == kHTMLChartMultiCore ? multicore_score() : score();
  const int own_average = own != nullptr && score_of(*own, key) > 0 ? score_of(*own, key) : 0;
  add_database_chart(map, find_metric(gadget::kSystemMetricModel), value, own_average,
                     std::move(compared));
}

void BenchmarkDocument::legacy_chart_mustache_map(HTMLChartType type, mustache::HashMap* map) {
  FileAsset* file = chart_json_file();
  if (file == nullptr) return;
  std::vector<Device> devices;
  Device::parse_json(file->string(), &devices);

  const bool multicore = type == kHTMLChartMultiCore;
  std::vector<ChartDevice> compared;
  compared.reserve(devices.size());
  for (const Device& device : devices) {
    compared.push_back(
        {device.name, device.description, multicore ? device.multicore_score : device.score});
  }
  const std::string description = type == kHTMLChartCompute
                                      ? compute_device_text(this)
                                      : find_metric(gadget::kSystemMetricProcessor);
  add_legacy_chart(map, description, multicore ? multicore_score() : score(), std::move(compared));
}

}  // namespace quillmark
