// The documents' system information: the machine metrics, id and clock
// measurement gathered where a document is built, the metrics of the run's
// compute device (OpenCL, CUDA or Metal), the refresh of a received document's
// machine metrics, and the model-database row of the measured machine.
#include "quillmark/document/document_sysinfo.h"

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>

#include "base/gadget/android_model.h"
#include "base/gadget/compute_enum.h"
#include "base/gadget/cpu_model.h"
#include "base/gadget/gadget.h"
#include "base/gadget/ios_model.h"
#include "base/gadget/linux_system.h"
#include "base/gadget/mac_model.h"
#include "base/gadget/processor.h"
#include "base/gadget/system_metric.h"
#include "base/string_table.h"
#include "base/string_util.h"
#include "ferrite/cl/context.h"
#include "ferrite/cl/exception.h"
#include "ferrite/cuda/cuda_library.h"
#include "quillmark/workload/workload.h"

namespace quillmark {

// The compute-mode texts take the driver's numbers without its header.
static_assert(CU_COMPUTEMODE_DEFAULT == 0 && CU_COMPUTEMODE_EXCLUSIVE == 1 &&
                  CU_COMPUTEMODE_PROHIBITED == 2 && CU_COMPUTEMODE_EXCLUSIVE_PROCESS == 3,
              "gadget::cu_compute_mode_to_string expects the driver's CUcomputemode values");

namespace {

using gadget::SystemMetricType;
using gadget::SystemMetricUnitType;

// Local names for the gadget unit types. The unit only decides how sysinfo_format renders a row's
// text, while ivalue and fvalue keep the raw number.
constexpr SystemMetricUnitType kUnitInteger = gadget::kSystemMetricUnitInteger;
constexpr SystemMetricUnitType kUnitHertz = gadget::kSystemMetricUnitHertz;
constexpr SystemMetricUnitType kUnitBytes = gadget::kSystemMetricUnitBytes;
constexpr SystemMetricUnitType kUnitBoolean = gadget::kSystemMetricUnitBoolean;
constexpr SystemMetricUnitType kUnitMegahertz = gadget::kSystemMetricUnitMegahertz;

// The machine metrics are numbered 1 to 70.
constexpr int kFirstMachineMetric = 1;
// gather_machine_metrics walks this closed range with both ends included, so 70 ids are asked for.
constexpr int kLastMachineMetric = 70;

// The clock measurement of gather_sysinfo: counted additions per sample, the
// fewest samples, warm-up and sampling time in seconds.
constexpr int kFrequencyIterations = 100000000;
// These four go straight to gadget::processor_frequency in gather_sysinfo, and the samples it
// returns become the document's frequency node.
constexpr int kFrequencyMinSamples = 5;
constexpr double kFrequencyWarmupSeconds = 0.5;
constexpr double kFrequencySampleSeconds = 2.5;

// The AMD extension's board-name query (cl_ext.h's CL_DEVICE_BOARD_NAME_AMD).
constexpr cl_device_info kDeviceBoardNameAMD = 0x4038;

// Text that is not all printable ASCII is dropped whole rather than filtered, so a name with one
// bad byte becomes empty.
std::string printable(const std::string& text) {
  return is_printable_ascii_string(text) ? text : std::string();
}

// Metric ids are the SystemMetricType values themselves, so this cast is the whole mapping between
// the document's numbers and the gadget's queries.
SystemMetricType metric_type(int id) { return static_cast<SystemMetricType>(id); }

// A node of trimmed text (the SystemNode constructor applies the printable rule).
SystemNode* text_metric(int id, const std::string& text) { return new SystemNode(id, trim(text)); }

// Builds a numeric node with three parts: the name from the gadget's table (empty if not printable
// ASCII), the shown text formatted by unit, and the raw number in ivalue and fvalue. For example,
// 65536 with kUnitBytes keeps 65536 as ivalue, whatever text sysinfo_format makes of it.
SystemNode* int_metric(unsigned long long value, int id, SystemMetricUnitType unit) {
  SystemNode* node = new SystemNode();
  node->set_id(id);
  node->set_name(printable(gadget::sysinfo_name(metric_type(id))));
  node->set_printable_value(gadget::sysinfo_format(static_cast<long long>(value), unit));
  node->set_ivalue(static_cast<long long>(value));
  node->set_fvalue(static_cast<float>(value));
  return node;
}

// Works like int_metric, but the text is the name of an OpenCL enum value. An id outside the three
// cases gets empty text while its raw number is still stored.
SystemNode* cl_enum_metric(unsigned long long value, int id) {
  std::string text;
  switch (id) {
    case gadget::kSystemMetricOpenCLDeviceGlobalMemCacheType:
      text = gadget::cl_device_global_mem_cache_type_to_string(static_cast<unsigned int>(value));
      break;
    case gadget::kSystemMetricOpenCLDeviceLocalMemType:
      text = gadget::cl_device_local_mem_type_to_string(static_cast<unsigned int>(value));
      break;
    case gadget::kSystemMetricOpenCLDeviceType:
      text = gadget::cl_device_type_to_string(value);
      break;
    default:
      break;
  }
  SystemNode* node = new SystemNode();
  node->set_id(id);
  node->set_name(gadget::sysinfo_name(metric_type(id)));
  node->set_printable_value(text);
  node->set_ivalue(static_cast<long long>(value));
  node->set_fvalue(static_cast<float>(value));
  return node;
}

// How one OpenCL row is read and stored.
enum class CLRowKind {
  kPlatformText,  // cl_string_metric
  kDeviceText,    // text metric
  kUint,          // 4 bytes, int_metric
  kUlong,         // 8 bytes, int_metric
  kEnumUint,      // 4 bytes, cl_enum_metric
  kEnumUlong,     // 8 bytes, cl_enum_metric
};

// One entry of the OpenCL tables: the metric id to store under, the clGet*Info parameter to ask,
// and how the answer is read and stored.
struct CLRow {
  int id;
  cl_uint param;
  CLRowKind kind;
  SystemMetricUnitType unit;  // int_metric rows only
};

// Each query runs before its node is built, so a row whose query throws adds nothing. The
// exception passes through to the caller untouched.
void append_cl_row(Document* document, internal::OpenCLInfoSource* source, const CLRow& row) {
  switch (row.kind) {
    case CLRowKind::kPlatformText:
      document->add_metric(text_metric(row.id, source->platform_text(row.param)));
      break;
    case CLRowKind::kDeviceText:
      document->add_metric(text_metric(row.id, source->device_text(row.param)));
      break;
    case CLRowKind::kUint:
      document->add_metric(int_metric(source->device_uint(row.param), row.id, row.unit));
      break;
    case CLRowKind::kUlong:
      document->add_metric(int_metric(source->device_ulong(row.param), row.id, row.unit));
      break;
    case CLRowKind::kEnumUint:
      document->add_metric(cl_enum_metric(source->device_uint(row.param), row.id));
      break;
    case CLRowKind::kEnumUlong:
      document->add_metric(cl_enum_metric(source->device_ulong(row.param), row.id));
      break;
  }
}

// Rows whose failure ends the gatherer, in order.
const std::vector<CLRow>& required_cl_rows() {
  // Built once on first call and shared after that. add_metric sees the rows in this order, which
  // is not id order (2040 and 2041 come before 2017). A throw from any row leaves the rows before
  // it already in the document.
  static const std::vector<CLRow> rows = {
      {2000, CL_PLATFORM_VENDOR, CLRowKind::kPlatformText, kUnitInteger},
      {2001, CL_PLATFORM_NAME, CLRowKind::kPlatformText, kUnitInteger},
      {2002, CL_PLATFORM_VERSION, CLRowKind::kPlatformText, kUnitInteger},
      {2003, CL_PLATFORM_EXTENSIONS, CLRowKind::kPlatformText, kUnitInteger},
      {2004, CL_DEVICE_VENDOR, CLRowKind::kDeviceText, kUnitInteger},
      {2005, CL_DEVICE_NAME, CLRowKind::kDeviceText, kUnitInteger},
      {2006, CL_DEVICE_VERSION, CLRowKind::kDeviceText, kUnitInteger},
      {2007, CL_DEVICE_GLOBAL_MEM_CACHE_SIZE, CLRowKind::kUlong, kUnitBytes},
      {2008, CL_DEVICE_GLOBAL_MEM_CACHE_TYPE, CLRowKind::kEnumUint, kUnitInteger},
      {2009, CL_DEVICE_EXTENSIONS, CLRowKind::kDeviceText, kUnitInteger},
      {2010, CL_DEVICE_GLOBAL_MEM_CACHELINE_SIZE, CLRowKind::kUint, kUnitBytes},
      {2011, CL_DEVICE_GLOBAL_MEM_SIZE, CLRowKind::kUlong, kUnitBytes},
      {2013, CL_DEVICE_IMAGE_SUPPORT, CLRowKind::kUint, kUnitBoolean},
      {2014, CL_DEVICE_IMAGE2D_MAX_HEIGHT, CLRowKind::kUlong, kUnitInteger},
      {2015, CL_DEVICE_IMAGE2D_MAX_WIDTH, CLRowKind::kUlong, kUnitInteger},
      {2032, CL_DEVICE_PREFERRED_VECTOR_WIDTH_CHAR, CLRowKind::kUint, kUnitInteger},
      {2033, CL_DEVICE_PREFERRED_VECTOR_WIDTH_SHORT, CLRowKind::kUint, kUnitInteger},
      {2034, CL_DEVICE_PREFERRED_VECTOR_WIDTH_INT, CLRowKind::kUint, kUnitInteger},
      {2035, CL_DEVICE_PREFERRED_VECTOR_WIDTH_LONG, CLRowKind::kUint, kUnitInteger},
      {2036, CL_DEVICE_PREFERRED_VECTOR_WIDTH_FLOAT, CLRowKind::kUint, kUnitInteger},
      {2037, CL_DEVICE_PREFERRED_VECTOR_WIDTH_DOUBLE, CLRowKind::kUint, kUnitInteger},
      {2038, CL_DEVICE_PREFERRED_VECTOR_WIDTH_HALF, CLRowKind::kUint, kUnitInteger},
      {2040, CL_DEVICE_TYPE, CLRowKind::kEnumUlong, kUnitInteger},
      {2041, CL_DRIVER_VERSION, CLRowKind::kDeviceText, kUnitInteger},
      {2017, CL_DEVICE_LOCAL_MEM_SIZE, CLRowKind::kUlong, kUnitBytes},
      {2018, CL_DEVICE_LOCAL_MEM_TYPE, CLRowKind::kEnumUint, kUnitInteger},
      {2019, CL_DEVICE_MAX_CLOCK_FREQUENCY, CLRowKind::kUint, kUnitMegahertz},
      {2020, CL_DEVICE_MAX_COMPUTE_UNITS, CLRowKind::kUint, kUnitInteger},
      {2021, CL_DEVICE_MAX_MEM_ALLOC_SIZE, CLRowKind::kUlong, kUnitBytes},
      {2022, CL_DEVICE_MAX_SAMPLERS, CLRowKind::kUint, kUnitInteger},
      {2023, CL_DEVICE_MAX_WORK_GROUP_SIZE, CLRowKind::kUlong, kUnitInteger},
      {2024, CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, CLRowKind::kUint, kUnitInteger},
  };
  return rows;
}

// Queries that older devices may not know: CL_INVALID_VALUE ends the block.
const std::vector<CLRow>& unified_memory_block() {
  // A device that rejects the first query adds none of these rows. One that rejects a later query
  // keeps the rows before it.
  static const std::vector<CLRow> rows = {
      {2012, CL_DEVICE_HOST_UNIFIED_MEMORY, CLRowKind::kUint, kUnitBoolean},
      {2025, CL_DEVICE_NATIVE_VECTOR_WIDTH_CHAR, CLRowKind::kUint, kUnitInteger},
      {2026, CL_DEVICE_NATIVE_VECTOR_WIDTH_SHORT, CLRowKind::kUint, kUnitInteger},
      {2027, CL_DEVICE_NATIVE_VECTOR_WIDTH_INT, CLRowKind::kUint, kUnitInteger},
      {2028, CL_DEVICE_NATIVE_VECTOR_WIDTH_LONG, CLRowKind::kUint, kUnitInteger},
      {2029, CL_DEVICE_NATIVE_VECTOR_WIDTH_FLOAT, CLRowKind::kUint, kUnitInteger},
      {2030, CL_DEVICE_NATIVE_VECTOR_WIDTH_DOUBLE, CLRowKind::kUint, kUnitInteger},
      {2031, CL_DEVICE_NATIVE_VECTOR_WIDTH_HALF, CLRowKind::kUint, kUnitInteger},
  };
  return rows;
}

const std::vector<CLRow>& image_buffer_block() {
  // This query has a block of its own, so a device lacking it still keeps the unified-memory rows.
  static const std::vector<CLRow> rows = {
      {2016, CL_DEVICE_IMAGE_MAX_BUFFER_SIZE, CLRowKind::kUlong, kUnitBytes},
  };
  return rows;
}

// Runs a block of optional rows: a device that does not know one of them
// (CL_INVALID_VALUE) ends the block quietly; any other failure is the caller's.
void append_optional_block(Document* document, internal::OpenCLInfoSource* source,
                           const std::vector<CLRow>& rows) {
  // Rows added before the failing one stay in the document, and the rest of the block is not
  // tried.
  try {
    for (const CLRow& row : rows) append_cl_row(document, source, row);
  } catch (const ferrite::RuntimeError& error) {
    // Rethrowing keeps driver errors other than an unknown query visible to the caller of
    // gather_opencl_metrics.
    if (error.err() != CL_INVALID_VALUE) throw;
  }
}

const std::map<cl_uint, std::string>& channel_order_names() {
  // Names for the image channel orders that image_formats_text prints. A code not listed prints as
  // an empty name.
  static const std::map<cl_uint, std::string> names = {
      {0x10B0, "CL_R"},         {0x10B1, "CL_A"},     {0x10B2, "CL_RG"},
      {0x10B3, "CL_RA"},        {0x10B4, "CL_RGB"},   {0x10B5, "CL_RGBA"},
      {0x10B6, "CL_BGRA"},      {0x10B7, "CL_ARGB"},  {0x10B8, "CL_INTENSITY"},
      {0x10B9, "CL_LUMINANCE"}, {0x10BA, "CL_Rx"},    {0x10BB, "CL_RGx"},
      {0x10BC, "CL_RGBx"},      {0x10BD, "CL_DEPTH"}, {0x10BE, "CL_DEPTH_STENCIL"},
  };
  return names;
}

const std::map<cl_uint, std::string>& channel_type_names() {
  static const std::map<cl_uint, std::string> names = {
      {0x10D0, "CL_SNORM_INT8"},
      {0x10D1, "CL_SNORM_INT16"},
      {0x10D2, "CL_UNORM_INT8"},
      {0x10D3, "CL_UNORM_INT16"},
      {0x10D4, "CL_UNORM_SHORT_565"},
      {0x10D5, "CL_UNORM_SHORT_555"},
      {0x10D6, "CL_UNORM_INT_101010"},
      {0x10D7, "CL_SIGNED_INT8"},
      {0x10D8, "CL_SIGNED_INT16"},
      {0x10D9, "CL_SIGNED_INT32"},
      {0x10DA, "CL_UNSIGNED_INT8"},
      {0x10DB, "CL_UNSIGNED_INT16"},
      {0x10DC, "CL_UNSIGNED_INT32"},
      {0x10DD, "CL_HALF_FLOAT"},
      {0x10DE, "CL_FLOAT"},
      {0x10DF, "CL_UNORM_INT24"},
  };
  return names;
}

// An unknown code gives an empty string rather than an exception.
std::string name_of(const std::map<cl_uint, std::string>& names, cl_uint code) {
  auto it = names.find(code);
  return it != names.end() ? it->second : std::string();
}

// The OpenCL runtime's answers for one platform and device.
class RuntimeInfoSource : public internal::OpenCLInfoSource {
 public:
  // Platform and device handles are held by value. The context stays default-constructed until
  // create_context runs.
  RuntimeInfoSource(ferrite::Platform platform, ferrite::Device device)
      : platform_(platform), device_(device) {}

  std::string platform_text(cl_platform_info param) override {
    return platform_.platform_info(param);
  }
  std::string device_text(cl_device_info param) override {
    return device_.device_info<std::string>(param);
  }
  uint32_t device_uint(cl_device_info param) override {
    return device_.device_info<cl_uint>(param);
  }
  uint64_t device_ulong(cl_device_info param) override {
    return device_.device_info<cl_ulong>(param);
  }
  // Must run before image_formats, which asks its questions against this context.
  void create_context() override { context_ = ferrite::Context(platform_, device_); }
  // A two-step query: first ask for the count, then fill a vector of that size. A count of 0 is
  // success with an empty list. A failure in either call returns false, and the caller then leaves
  // that list's metric out.
  bool image_formats(cl_mem_flags flags, std::vector<cl_image_format>* formats) override {
    formats->clear();
    cl_uint count = 0;
    if (clGetSupportedImageFormats(context_.handle(), flags, CL_MEM_OBJECT_IMAGE2D, 0, nullptr,
                                   &count) != CL_SUCCESS) {
      return false;
    }
    if (count == 0) return true;
    formats->assign(count, cl_image_format{0, 0});
    return clGetSupportedImageFormats(context_.handle(), flags, CL_MEM_OBJECT_IMAGE2D, count,
                                      formats->data(), nullptr) == CL_SUCCESS;
  }

 private:
  ferrite::Platform platform_;
  ferrite::Device device_;
  ferrite::Context context_;  // released with the source, on every path
};

// A failing CUDA query: the WARNING line, then the exception.
void check_cuda(CUresult result, const char* call) {
  if (result == CUDA_SUCCESS) return;
  // Every failure is logged with the call text and the numeric result before the throw. On failure
  // this never returns, so callers can use the result unchecked.
  QM_LOG(kWarning) << call << " returned " << result;
  throw CUDAError(result, call);
}

// The call text quoted in every attribute failure's log line and exception, whichever attribute it
// was.
const char kCUDAAttributeCall[] = "cuDeviceGetAttribute(&attrVal, attr, dev)";

// The 0 is never returned on failure, because check_cuda throws first.
int cuda_attribute(int attribute, CUdevice device) {
  int value = 0;
  check_cuda(cuDeviceGetAttribute(&value, static_cast<CUdevice_attribute>(attribute), device),
             kCUDAAttributeCall);
  return value;
}

// The driver attribute behind a CUDA metric id (attributes 15 and 44 have no
// metric).
int cuda_attribute_of(int id) {
  // Worked through: 3002 gives attribute 1 and 3015 gives 14. Then 3016 gives 16, skipping 15, and
  // 3043 gives 43. Finally 3044 gives 45, skipping 44, and 3084 gives 85.
  if (id <= 3015) return id - 3001;
  if (id <= 3043) return id - 3000;
  return id - 2999;
}

// Only the unit of the shown text depends on this. Ids not listed format as plain integers.
SystemMetricUnitType cuda_unit(int id) {
  switch (id) {
    case 3009:
    case 3010:
    case 3012:
    case 3071:
    case 3080:
      return kUnitBytes;
    case 3014:
    case 3036:
      return kUnitHertz;
    case 3017:
    case 3018:
    case 3019:
    case 3031:
    case 3032:
    case 3035:
    case 3077:
    case 3078:
    case 3079:
    case 3082:
    case 3083:
      return kUnitBoolean;
    default:
      return kUnitInteger;
  }
}

// The fifteen machine metrics a reader refreshes with its own values.
const std::vector<int>& refreshed_metric_ids() {
  // Every id here also lies in the range 1 to 70 that gather_machine_metrics walks.
  static const std::vector<int> metric_ids = {8,  10, 11, 15, 16, 27, 28, 29,
                                              30, 32, 33, 66, 67, 68, 69};
  return metric_ids;
}

}  // namespace

namespace internal {

// Each format becomes "order type <order:type> " with the codes in lowercase hex. For example,
// {0x10B5, 0x10DA} gives "CL_RGBA CL_UNSIGNED_INT8 <10b5:10da> ". The text ends with a space and
// is empty when there are no formats.
std::string image_formats_text(const std::vector<cl_image_format>& formats) {
  std::ostringstream out;
  for (const cl_image_format& format : formats) {
    out << name_of(channel_order_names(), format.image_channel_order) << " "
        << name_of(channel_type_names(), format.image_channel_data_type) << " <" << std::hex
        << format.image_channel_order << ":" << format.image_channel_data_type << std::dec << "> ";
  }
  return out.str();
}

// The order of steps matters. The required rows run first, so a failure there stops before any
// context is made. The context must exist before the three format lists are read. The optional
// blocks and the board name come last, and neither can fail the whole gather on an unknown query.
void gather_opencl_metrics(Document* document, OpenCLInfoSource* source) {
  for (const CLRow& row : required_cl_rows()) append_cl_row(document, source, row);
  source->create_context();
  const std::pair<int, cl_mem_flags> lists[] = {
      {gadget::kSystemMetricOpenCLDeviceImageFormatsReadOnly, CL_MEM_READ_ONLY},
      {gadget::kSystemMetricOpenCLDeviceImageFormatsWriteOnly, CL_MEM_WRITE_ONLY},
      {gadget::kSystemMetricOpenCLDeviceImageFormatsReadWrite, CL_MEM_READ_WRITE},
  };
  for (const auto& list : lists) {
    std::vector<cl_image_format> formats;
    // A list whose query fails adds no metric. An empty but successful list adds a metric with
    // empty text.
    if (source->image_formats(list.second, &formats)) {
      document->add_metric(text_metric(list.first, image_formats_text(formats)));
    }
  }
  append_optional_block(document, source, unified_memory_block());
  append_optional_block(document, source, image_buffer_block());
  // Only AMD devices know the board name; any failure just leaves it out.
  try {
    document->add_metric(text_metric(gadget::kSystemMetricOpenCLDeviceBoardNameAMD,
                                     source->device_text(kDeviceBoardNameAMD)));
  } catch (const ferrite::RuntimeError&) {
  }
}

// Stores the Metal device name and the device facts under ids 4001 to 4006. The three flags are
// stored as 1 or 0 with boolean units.
void append_metal_metrics(Document* document, const std::string& name,
                          const metal_layer::MTLSize& threads, bool headless, bool low_power,
                          bool depth24_stencil8) {
  document->add_metric(text_metric(gadget::kSystemMetricMetalDeviceName, name));
  document->add_metric(int_metric(threads.width, 4001, kUnitInteger));
  document->add_metric(int_metric(threads.height, 4002, kUnitInteger));
  document->add_metric(int_metric(threads.depth, 4003, kUnitInteger));
  document->add_metric(int_metric(headless ? 1 : 0, 4004, kUnitBoolean));
  document->add_metric(int_metric(low_power ? 1 : 0, 4005, kUnitBoolean));
  document->add_metric(int_metric(depth24_stencil8 ? 1 : 0, 4006, kUnitBoolean));
}

ProcessorFrequencyNode* processor_frequency_node(const std::vector<double>& samples) {
  ProcessorFrequencyNode* node = new ProcessorFrequencyNode();
  if (samples.empty()) return node;
  const auto range = std::minmax_element(samples.begin(), samples.end());
  node->set_minimum(static_cast<long long>(*range.first));
  node->set_maximum(static_cast<long long>(*range.second));
  node->set_median(static_cast<long long>(median(samples)));
  node->set_mean(static_cast<long long>(std::accumulate(samples.begin(), samples.end(), 0.0) /
                                        static_cast<double>(samples.size())));
  node->set_stddev(standard_deviation(samples));
  node->set_frequencies(samples);
  return node;
}

// Metrics the machine cannot supply are skipped rather than stored empty, so a document lists only
// what was found. Each stored node takes its text, integer and float straight from the gadget.
void gather_machine_metrics(Document* document) {
  for (int id = kFirstMachineMetric; id <= kLastMachineMetric; ++id) {
    gadget::SystemMetric metric;
    if (!gadget::sysinfo_value(metric_type(id), metric)) continue;
    SystemNode* node = new SystemNode(id, metric.value);
    node->set_ivalue(metric.ivalue);
    node->set_fvalue(metric.fvalue);
    document->add_metric(node);
  }
}

}  // namespace internal

// Runs in order: the system id, then the sweep over machine metrics 1 to 70, then the clock
// measurement, whose samples fill the frequency node.
void Document::gather_sysinfo() {
  set_system_uuid(gadget::system_instance()->system_id());
  internal::gather_machine_metrics(this);
  set_processor_frequency(internal::processor_frequency_node(
      gadget::processor_frequency(kFrequencyIterations, kFrequencyMinSamples,
                                  kFrequencyWarmupSeconds, kFrequencySampleSeconds)));
}

// The source lives on the stack, so its context is released whether the gather returns or throws.
// Exceptions from required rows reach the caller.
void Document::gather_opencl_sysinfo(ferrite::Platform platform, ferrite::Device device) {
  RuntimeInfoSource source(platform, device);
  internal::gather_opencl_metrics(this, &source);
}

// Returns false only when the driver cannot start or there are no devices. After that, any failing
// driver call throws CUDAError, and the metrics already added stay in the document.
bool Document::gather_cuda_sysinfo(int device) {
  // A machine without CUDA is the caller's to report: the backend turns it into
  // its own error and exit status, the application into a message.
  if (!initialize_cuda() || available_cuda_devices().empty()) {
    QM_LOG(kError) << StringTable::instance()->get_string("console_error_cuda_unavailable", "", "",
                                                          "", "");
    return false;
  }
  const CUdevice dev = cuda_device({kComputeAPICUDA, 0, device});
  // The buffer is zeroed and capped at 50 bytes, so a longer name is cut to 49 characters.
  char name[50] = {};
  check_cuda(cuDeviceGetName(name, sizeof(name), dev), "cuDeviceGetName(name, 50, device)");
  // A driver that fills the whole buffer leaves no terminator of its own.
  name[sizeof(name) - 1] = '\0';
  add_metric(text_metric(gadget::kSystemMetricCUDADeviceName, name));
  size_t bytes = 0;
  check_cuda(cuDeviceTotalMem(&bytes, dev), "cuDeviceTotalMem(&memSize, device)");
  add_metric(int_metric(bytes, gadget::kSystemMetricCUDADeviceTotalMemory, kUnitBytes));
  // One driver attribute per id from 3002 to 3084, 83 queries in all, each numbered by
  // cuda_attribute_of.
  for (int id = 3002; id <= 3084; ++id) {
    const int value = cuda_attribute(cuda_attribute_of(id), dev);
    // The compute mode keeps its number but shows the mode's name instead of a formatted integer.
    if (id == gadget::kSystemMetricCUDADeviceComputeMode) {
      SystemNode* node = new SystemNode();
      node->set_id(id);
      node->set_name(gadget::sysinfo_name(metric_type(id)));
      node->set_printable_value(gadget::cu_compute_mode_to_string(value));
      node->set_ivalue(value);
      node->set_fvalue(static_cast<float>(value));
      add_metric(node);
      continue;
    }
    // Widening before the multiply keeps large kHz values from overflowing int. For example,
    // 1,500,000 kHz becomes 1,500,000,000 Hz as a long long.
    long long widened = value;
    // The driver reports these two clocks in kHz; the metrics hold Hz.
    if (id == gadget::kSystemMetricCUDADeviceClockRate ||
        id == gadget::kSystemMetricCUDADeviceMemoryClockRate) {
      widened *= 1000;
    }
    add_metric(int_metric(static_cast<unsigned long long>(widened), id, cuda_unit(id)));
  }
  return true;
}

void Document::gather_metal_sysinfo(MetalWrapper device) {
  internal::append_metal_metrics(this, device.name(), device.max_threads_per_threadgroup(),
                                 device.is_headless(), device.is_low_power(),
                                 device.is_depth_24_stencil_8_pixel_format_supported());
}

// begin_update and end_update bracket the whole refresh. A missing node is created with its id and
// name, so all fifteen ids exist afterwards.
void Document::update_sysinfo() {
  begin_update();
  for (int id : refreshed_metric_ids()) {
    SystemNode* node = find_metric_node(id);
    if (node == nullptr) {
      node = new SystemNode();
      node->set_id(id);
      node->set_name(gadget::sysinfo_name(metric_type(id)));
      add_metric(node);
    }
    gadget::SystemMetric metric;
    // The fields are cleared first, so anything sysinfo_value does not fill is stored as empty
    // text and zero. Its result is not checked, so an unreadable metric still overwrites the
    // received value.
    metric.value.clear();
    metric.ivalue = 0;
    metric.fvalue = 0.0f;
    gadget::sysinfo_value(metric_type(id), metric);
    node->set_printable_value(metric.value);
    node->set_ivalue(metric.ivalue);
    node->set_fvalue(metric.fvalue);
  }
  end_update();
}

// The lookup follows the platform's OS. iOS looks up by model id, Android by model id and
// motherboard, and macOS by model id and processor brand. Any other OS finds a model only for a
// CPU benchmark, by processor brand. No platform node, or an empty OS, gives null.
std::shared_ptr<gadget::Model> Document::model() {
  PlatformNode* node = platform();
  if (node == nullptr || node->os().empty()) return nullptr;
  const std::string& os = node->os();
  if (os == kPlatformIOS)
    return gadget::iOSModel::lookup(find_metric(gadget::kSystemMetricModelId));
  if (os == kPlatformAndroid) {
    return gadget::AndroidModel::lookup(find_metric(gadget::kSystemMetricModelId),
                                        find_metric(gadget::kSystemMetricMotherboard));
  }
  if (os == kPlatformMacOSX) {
    return gadget::MacModel::lookup(find_metric(gadget::kSystemMetricModelId),
                                    find_metric(gadget::kSystemMetricProcessorBrand));
  }
  if (document_type() == kDocumentTypeCPUBenchmark) {
    return gadget::CPUModel::lookup(find_metric(gadget::kSystemMetricProcessorBrand));
  }
  return nullptr;
}

// Takes the same branches as model() in the same order, so the two agree on which lookup a
// document uses. For example, an iOS CPU benchmark is "ios", not "processor".
std::string Document::model_type() {
  PlatformNode* node = platform();
  if (node == nullptr || node->os().empty()) return std::string();
  const std::string& os = node->os();
  if (os == kPlatformIOS) return "ios";
  if (os == kPlatformAndroid) return "android";
  if (os == kPlatformMacOSX) return "mac";
  return document_type() == kDocumentTypeCPUBenchmark ? "processor" : std::string();
}

}  // namespace quillmark
