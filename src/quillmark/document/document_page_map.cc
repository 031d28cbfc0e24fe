// The part of every result page's template map that all documents share: the
// version and platform texts and the machine description as titled groups of
// caption and value rows, plus the plain-text form of those groups for the text
// exports and two small HTML/text helpers over the metrics. Document texts are
// HTML-escaped here, once, as the map is built (see page_text.h).
#include <memory>
#include <sstream>

#include "base/gadget/sysinfo_format.h"
#include "base/gadget/system_metric.h"
#include "base/string_table.h"
#include "mustache/object.h"
#include "quillmark/document/document.h"
#include "quillmark/document/page_text.h"

namespace quillmark {
namespace {

std::string localized(const char* key) {
  return StringTable::instance()->get_string(key, "", "", "", "");
}

// One group of the "sysinfo" array; rows are appended through add().
class SysinfoGroup {
 public:
  SysinfoGroup(mustache::Array* sysinfo, const char* title_key) {
    auto* group = new mustache::HashMap();
    sysinfo->append(group);
    group->set("name", new mustache::Value<std::string>(localized(title_key)));
    values_ = new mustache::Array();
    group->set("values", values_);
  }

  // A row whose value is already page text (escaped where it came from the
  // document).
  void add(const char* caption_key, const std::string& value) {
    auto* row = new mustache::HashMap();
    values_->append(row);
    row->set("name", new mustache::Value<std::string>(localized(caption_key)));
    row->set("value", new mustache::Value<std::string>(value));
  }

 private:
  mustache::Array* values_;  // owned by the group map
};

}  // namespace

mustache::HashMap* Document::mustache_hash_map() {
  std::unique_ptr<mustache::HashMap> map(Node::mustache_hash_map());
  escape_node_texts(this, map.get());

  // The metric's page text: escaped, empty when the document lacks it.
  auto text = [this](int id) { return html_escape(find_metric(id)); };
  // Whether the "when set" rows take the metric: a node with a non-empty text.
  auto is_set = [this](int id) {
    SystemNode* node = find_metric_node(id);
    return node != nullptr && !node->value().empty();
  };
  auto has = [this](int id) { return find_metric_node(id) != nullptr; };

  set_text(map.get(), "platform",
           StringTable::instance()->get_string("document_version", html_escape(version()),
                                               text(gadget::kSystemMetricPlatform), "", ""));
  set_text(map.get(), "platform_mobile", text(gadget::kSystemMetricPlatform));
  // The mark travels with the page, so an exported or printed copy of an
  // edited result says so too, not only the window showing it.
  if (!genuine()) set_text(map.get(), "document_not_genuine", "not-genuine");
  set_text(map.get(), "model", text(gadget::kSystemMetricModel));
  // The page's heading: a machine without a model name is named by its
  // processor, and one with neither has no heading rather than an empty one.
  const std::string machine = machine_name();
  if (!machine.empty()) set_text(map.get(), "machine_name", html_escape(machine));
  set_text(map.get(), "os", text(gadget::kSystemMetricOS));

  auto* sysinfo = new mustache::Array();
  {
    mustache::Object* old = map->get("sysinfo");
    map->set("sysinfo", sysinfo);
    delete old;
  }

  auto add_when_set = [&](SysinfoGroup& group, const char* caption_key, int id) {
    if (is_set(id)) group.add(caption_key, text(id));
  };
  // A machine that publishes no frequency stores 0 ("0.00 Hz"): that is no
  // measurement, so such a row is left out rather than shown as one.
  auto add_when_measured = [&](SysinfoGroup& group, const char* caption_key, int id) {
    SystemNode* node = find_metric_node(id);
    if (node != nullptr && node->ivalue() > 0) add_when_set(group, caption_key, id);
  };
  // The cache rows: the size's text and its count, when the size is above 0.
  auto add_cache = [&](SysinfoGroup& group, const char* caption_key, int size_id, int count_id) {
    SystemNode* size = find_metric_node(size_id);
    if (size == nullptr || size->ivalue() <= 0) return;
    std::string value = html_escape(size->value());
    SystemNode* count = find_metric_node(count_id);
    if (count != nullptr && count->ivalue() >= 2) value += " x " + std::to_string(count->ivalue());
    group.add(caption_key, value);
  };

  SysinfoGroup system(sysinfo, "sysinfo_title");
  add_when_set(system, "sysinfo_os", gadget::kSystemMetricOS);
  add_when_set(system, "sysinfo_model", gadget::kSystemMetricModel);
  add_when_set(system, "sysinfo_modelid", gadget::kSystemMetricModelId);
  add_when_set(system, "sysinfo_motherboard", gadget::kSystemMetricMotherboard);
  add_when_set(system, "sysinfo_governor", gadget::kSystemMetricGovernor);
  system.add("sysinfo_memory",
             text(gadget::kSystemMetricMemory) + " " + text(gadget::kSystemMetricMemoryType));
  add_when_set(system, "sysinfo_northbridge", gadget::kSystemMetricNorthBridge);
  add_when_set(system, "sysinfo_southbridge", gadget::kSystemMetricSouthBridge);
  add_when_set(system, "sysinfo_bios", gadget::kSystemMetricBios);

  SysinfoGroup processor(sysinfo, "processor_title");
  add_when_set(processor, "sysinfo_name", gadget::kSystemMetricProcessor);
  processor.add("sysinfo_topology", gadget::sysinfo_format_topology(
                                        find_metric_integer(gadget::kSystemMetricProcessors),
                                        find_metric_integer(gadget::kSystemMetricCores),
                                        find_metric_integer(gadget::kSystemMetricThreads)));
  add_when_set(processor, "sysinfo_identifier", gadget::kSystemMetricProcessorId);
  SystemNode* clusters = find_metric_node(gadget::kSystemMetricClusterCount);
  if (clusters != nullptr && clusters->ivalue() > 1) {
    add_when_set(processor, "sysinfo_cluster1", gadget::kSystemMetricCluster1Description);
    add_when_set(processor, "sysinfo_cluster2", gadget::kSystemMetricCluster2Description);
    add_when_set(processor, "sysinfo_cluster3", gadget::kSystemMetricCluster3Description);
    add_when_set(processor, "sysinfo_cluster4", gadget::kSystemMetricCluster4Description);
  } else {
    add_when_measured(processor, "sysinfo_base_frequency", gadget::kSystemMetricProcessorFrequency);
    add_when_measured(processor, "sysinfo_maximum_frequency",
                      gadget::kSystemMetricCPUMaximumFrequency);
  }
  add_when_set(processor, "sysinfo_processorpackage", gadget::kSystemMetricProcessorPackage);
  add_when_set(processor, "sysinfo_processorcodename", gadget::kSystemMetricProcessorCodename);
  add_cache(processor, "sysinfo_processorl1i", gadget::kSystemMetricProcessorL1I,
            gadget::kSystemMetricProcessorL1ICount);
  add_cache(processor, "sysinfo_processorl1d", gadget::kSystemMetricProcessorL1D,
            gadget::kSystemMetricProcessorL1DCount);
  add_cache(processor, "sysinfo_processorl2", gadget::kSystemMetricProcessorL2,
            gadget::kSystemMetricProcessorL2Count);
  add_cache(processor, "sysinfo_processorl3", gadget::kSystemMetricProcessorL3,
            gadget::kSystemMetricProcessorL3Count);
  add_cache(processor, "sysinfo_processorl4", gadget::kSystemMetricProcessorL4,
            gadget::kSystemMetricProcessorL4Count);

  if (has(gadget::kSystemMetricOpenCLPlatformVendor)) {
    SysinfoGroup opencl(sysinfo, "opencl_title");
    add_when_set(opencl, "sysinfo_opencl_platform_vendor_short",
                 gadget::kSystemMetricOpenCLPlatformVendor);
    add_when_set(opencl, "sysinfo_opencl_platform_name_short",
                 gadget::kSystemMetricOpenCLPlatformName);
    add_when_set(opencl, "sysinfo_opencl_device_vendor_short",
                 gadget::kSystemMetricOpenCLDeviceVendor);
    add_when_set(opencl, "sysinfo_opencl_device_name_short", gadget::kSystemMetricOpenCLDeviceName);
    add_when_set(opencl, "sysinfo_opencl_device_board_name_short",
                 gadget::kSystemMetricOpenCLDeviceBoardNameAMD);
    add_when_set(opencl, "sysinfo_opencl_device_global_max_clock_frequency_short",
                 gadget::kSystemMetricOpenCLDeviceMaxClockFrequency);
    add_when_set(opencl, "sysinfo_opencl_device_global_max_compute_units_short",
                 gadget::kSystemMetricOpenCLDeviceMaxComputeUnits);
    add_when_set(opencl, "sysinfo_opencl_device_global_mem_size_short",
                 gadget::kSystemMetricOpenCLDeviceGlobalMemSize);
  }

  if (has(gadget::kSystemMetricCUDADeviceName)) {
    SysinfoGroup cuda(sysinfo, "cuda_title");
    add_when_set(cuda, "sysinfo_cuda_device_name_short", gadget::kSystemMetricCUDADeviceName);
    cuda.add("sysinfo_cuda_compute_capability_short",
             text(gadget::kSystemMetricCUDADeviceComputeCapabilityMajor) + "." +
                 text(gadget::kSystemMetricCUDADeviceComputeCapabilityMinor));
    add_when_set(cuda, "sysinfo_cuda_device_frequency_short",
                 gadget::kSystemMetricCUDADeviceClockRate);
    add_when_set(cuda, "sysinfo_cuda_multiprocessor_count_short",
                 gadget::kSystemMetricCUDADeviceMultiprocessorCount);
    add_when_set(cuda, "sysinfo_cuda_threads_per_multiprocessor_short",
                 gadget::kSystemMetricCUDADeviceMaxThreadsPerMultiprocessor);
    cuda.add("sysinfo_cuda_device_memory_short",
             text(gadget::kSystemMetricCUDADeviceTotalMemory) + " " +
                 text(gadget::kSystemMetricCUDADeviceMemoryClockRate));
  }

  if (has(gadget::kSystemMetricMetalDeviceName)) {
    SysinfoGroup metal(sysinfo, "metal_title");
    add_when_set(metal, "sysinfo_metal_device_name_short", gadget::kSystemMetricMetalDeviceName);
  }

  return map.release();
}

std::string Document::not_genuine_notice() {
  if (genuine()) return std::string();
  return localized("page_result_not_genuine") + "\n\n";
}

std::string Document::text_metrics() {
  std::unique_ptr<mustache::HashMap> map(mustache_hash_map());
  std::ostringstream out;
  out.setf(std::ios::left, std::ios::adjustfield);
  auto text_of = [](mustache::HashMap* entry, const char* key) -> std::string {
    auto* value = dynamic_cast<mustache::Value<std::string>*>(entry->get(key));
    return value != nullptr ? value->value() : std::string();
  };
  auto* sysinfo = dynamic_cast<mustache::Array*>(map->get("sysinfo"));
  for (size_t g = 0; sysinfo != nullptr && g < sysinfo->size(); ++g) {
    auto* group = dynamic_cast<mustache::HashMap*>(sysinfo->get(g));
    if (group == nullptr) continue;
    out << text_of(group, "name") << "\n";
    auto* values = dynamic_cast<mustache::Array*>(group->get("values"));
    for (size_t r = 0; values != nullptr && r < values->size(); ++r) {
      auto* row = dynamic_cast<mustache::HashMap*>(values->get(r));
      if (row == nullptr) continue;
      std::ostringstream line;
      line.setf(std::ios::left, std::ios::adjustfield);
      line << "  ";
      line.width(30);
      line << text_of(row, "name");
      // The page map holds escaped document texts; a text report shows them
      // as they were measured. A value made of parts (memory size and type)
      // whose last part is unknown would leave blanks at the end of the line.
      line << html_unescape(text_of(row, "value"));
      std::string text = line.str();
      text.erase(text.find_last_not_of(' ') + 1);
      out << text << "\n";
    }
    out << "\n";
  }
  return out.str();
}

std::string Document::processor_count() {
  // An HTML fragment: the document's texts in it are escaped like the page
  // map's.
  std::ostringstream out;
  out << html_escape(find_metric(gadget::kSystemMetricProcessor));
  const SystemNode* frequency = find_metric_node(gadget::kSystemMetricProcessorFrequency);
  if (find_metric_node(gadget::kSystemMetricCluster2Description) == nullptr &&
      frequency != nullptr && frequency->ivalue() > 0) {
    out << " @ " << html_escape(find_metric(gadget::kSystemMetricProcessorFrequency));
  }
  out << "<br />";
  out << gadget::sysinfo_format_topology(find_metric_integer(gadget::kSystemMetricProcessors),
                                         find_metric_integer(gadget::kSystemMetricCores),
                                         find_metric_integer(gadget::kSystemMetricThreads));
  SystemNode* clusters = find_metric_node(gadget::kSystemMetricClusterCount);
  if (clusters != nullptr && clusters->ivalue() > 1) {
    for (int id :
         {gadget::kSystemMetricCluster1Description, gadget::kSystemMetricCluster2Description,
          gadget::kSystemMetricCluster3Description, gadget::kSystemMetricCluster4Description}) {
      SystemNode* node = find_metric_node(id);
      if (node != nullptr) out << "<br />" << html_escape(node->value());
    }
  }
  return out.str();
}

std::string Document::cache_count(int size_id, int count_id) {
  SystemNode* size = find_metric_node(size_id);
  if (size == nullptr) return std::string();
  std::string text = size->value();
  SystemNode* count = find_metric_node(count_id);
  if (count != nullptr && count->ivalue() > 1) text += " x " + std::to_string(count->ivalue());
  return text;
}

}  // namespace quillmark
