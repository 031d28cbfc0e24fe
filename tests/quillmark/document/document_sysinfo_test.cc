// System information of documents: the refresh of received documents (missing
// ids, foreign values, duplicates, control characters, the genuine flag), the
// machine metrics and the clock summary, the OpenCL device metrics on the real
// runtime (pocl) and through a scripted source that fails where a test wants,
// the CUDA metrics from the fake driver and without any driver, the Metal
// metrics, and the model lookups' platform words.
#include "quillmark/document/document_sysinfo.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/gadget/compute_enum.h"
#include "base/gadget/gadget.h"
#include "base/gadget/system_metric.h"
#include "base/string_table.h"
#include "base/string_util.h"
#include "ferrite/cl/exception.h"
#include "ferrite/cl/platform.h"
#include "ferrite/cuda/cuda_library.h"
#include "fresh_process.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/scoring_helpers.h"

namespace quillmark {
namespace {

using gadget::SystemMetric;
using gadget::SystemMetricType;

// The fifteen metric ids that update_sysinfo gives the reading machine's values. ScopedMetricCache
// removes exactly these from the cache, so each test decides which of them have a value.
const std::vector<int> kRefreshedIds = {8, 10, 11, 15, 16, 27, 28, 29, 30, 32, 33, 66, 67, 68, 69};

// Replaces the process's metric cache for the life of the object: the cache is
// filled from this machine first (so the fill cannot overwrite what the test
// sets), then cleared of the refreshed ids and given the test's values.
class ScopedMetricCache {
 public:
  explicit ScopedMetricCache(const std::map<int, SystemMetric>& values) {
    // Any lookup fills the cache; the returned text is discarded and the call is made only for
    // that fill.
    gadget::sysinfo_value_string(gadget::kSystemMetricPlatform);
    // Saved after the fill and before the test's edits, so the destructor brings back this
    // machine's values for the tests that follow.
    saved_ = gadget::sysinfo_cache;
    // Refreshed ids the test does not name stay absent from the cache, which is how the tests see
    // a value the machine lacks.
    for (int id : kRefreshedIds) gadget::sysinfo_cache.erase(static_cast<SystemMetricType>(id));
    for (const auto& entry : values) {
      gadget::sysinfo_cache[static_cast<SystemMetricType>(entry.first)] = entry.second;
    }
  }
  // Restores by assignment; copying is deleted, so one object cannot restore twice.
  ~ScopedMetricCache() { gadget::sysinfo_cache = saved_; }
  ScopedMetricCache(const ScopedMetricCache&) = delete;
  ScopedMetricCache& operator=(const ScopedMetricCache&) = delete;

 private:
  gadget::SystemMetricCache saved_;
};

// A cache entry whose float repeats the integer, the same way node() fills a document node.
SystemMetric metric(const std::string& text, int64_t ivalue = 0) {
  SystemMetric m;
  m.value = text;
  m.ivalue = ivalue;
  m.fvalue = static_cast<float>(ivalue);
  return m;
}

// Allocated with new and handed straight to a document's add_metric by every caller here.
SystemNode* node(int id, const std::string& value, long long ivalue = 0) {
  SystemNode* n = new SystemNode(id, value);
  n->set_ivalue(ivalue);
  n->set_fvalue(static_cast<float>(ivalue));
  return n;
}

// A genuine CPU document with a few machine metrics of another machine.
CPUBenchmarkDocument* received_document() {
  CPUBenchmarkDocument* doc = new CPUBenchmarkDocument();
  doc->add_metric(node(gadget::kSystemMetricProcessorBrand, "Other CPU @ 1.00GHz"));
  doc->add_metric(node(gadget::kSystemMetricMemory, "8.00 GB", 8LL << 30));
  doc->add_metric(node(gadget::kSystemMetricModel, "Kept Model"));
  // A second node with the memory id, so the refresh can be seen to change only the first of a
  // duplicate.
  doc->add_metric(node(gadget::kSystemMetricMemory, "second", 1));
  doc->add_section(scoring::section(kSectionSingleCore, {{kWorkloadAES, 1000}}));
  doc->calculate_scores();
  doc->recalculate_graphs();
  // Scored, graphed and signed last, so the checksum covers every field above and the document
  // starts genuine.
  doc->generate_checksum();
  return doc;
}

TEST(UpdateSysinfoTest, RefreshesTheFifteenIdsAndStaysGenuine) {
  // Values for three of the fifteen ids; the tab in id 30's text is a control character.
  ScopedMetricCache cache({{8, metric("Reader CPU @ 3.00GHz")},
                           {29, metric("16.0 GB", 16LL << 30)},
                           {30, metric("DDR\t5")}});
  RefPtr<CPUBenchmarkDocument> doc = adopt_ref<CPUBenchmarkDocument>(received_document());
  const std::string old_checksum = doc->stored_checksum();
  doc->update_sysinfo();
  EXPECT_TRUE(doc->genuine());
  // The refresh re-signs the document: the stored checksum changes, yet the document still
  // validates.
  EXPECT_NE(old_checksum, doc->stored_checksum());
  doc->begin_update();
  // The document is still genuine between begin_update and end_update.
  EXPECT_TRUE(doc->genuine());
  doc->end_update();

  EXPECT_EQ("Reader CPU @ 3.00GHz", doc->find_metric(8));
  EXPECT_EQ("16.0 GB", doc->find_metric(29));
  EXPECT_EQ(16LL << 30, doc->find_metric_integer(29));
  // Only the first of two nodes with one id changes; other ids are left alone.
  EXPECT_EQ("second", doc->metric(3)->value());
  EXPECT_EQ("Kept Model", doc->find_metric(gadget::kSystemMetricModel));
  // A text with a control character is stored empty.
  ASSERT_NE(nullptr, doc->find_metric_node(30));
  // The node for 30 exists even though its text was dropped.
  EXPECT_EQ("", doc->find_metric(30));
  // Every refreshed id now has a node; missing ones were appended, empty, with
  // their names.
  EXPECT_EQ(4u + kRefreshedIds.size() - 2, doc->metric_count());
  for (int id : kRefreshedIds) {
    SystemNode* n = doc->find_metric_node(id);
    ASSERT_NE(nullptr, n) << id;
    // These three got values above. Every other refreshed id had none in the cache and is appended
    // empty, with zero numbers and the name sysinfo_name gives it.
    if (id == 8 || id == 29 || id == 30) continue;
    EXPECT_EQ("", n->value()) << id;
    EXPECT_EQ(0, n->ivalue()) << id;
    EXPECT_EQ(0.0f, n->fvalue()) << id;
    EXPECT_EQ(gadget::sysinfo_name(static_cast<SystemMetricType>(id)), n->name()) << id;
  }
  // The appended ones follow the document's own metrics in list order.
  EXPECT_EQ(10, doc->metric(4)->id());

  // A second refresh changes nothing and appends nothing.
  const std::string json = doc->json();
  doc->update_sysinfo();
  // Comparing the whole JSON covers values, order, count and checksum at once.
  EXPECT_EQ(json, doc->json());
}

TEST(UpdateSysinfoTest, ATamperedDocumentStaysTampered) {
  ScopedMetricCache cache({{8, metric("Reader CPU")}});
  RefPtr<CPUBenchmarkDocument> doc = adopt_ref<CPUBenchmarkDocument>(received_document());
  // Changing the score after signing breaks the checksum.
  doc->set_score(123456);
  const std::string old_checksum = doc->stored_checksum();
  doc->update_sysinfo();
  EXPECT_FALSE(doc->genuine());
  // A document that already fails is not re-signed: it stays not genuine and its stored checksum
  // is left as it was.
  EXPECT_EQ(old_checksum, doc->stored_checksum());
  doc->begin_update();
  EXPECT_FALSE(doc->genuine());
}

TEST(UpdateSysinfoTest, AReceivedDocumentReadsBackGenuine) {
  ScopedMetricCache cache({{8, metric("Reader CPU")}});
  RefPtr<CPUBenchmarkDocument> original = adopt_ref<CPUBenchmarkDocument>(received_document());
  // Round trip: Document::create parses the serialized text, and the flag is checked on the parsed
  // copy.
  RefPtr<Document> doc = adopt_ref<Document>(Document::create(original->json()));
  ASSERT_NE(nullptr, doc);
  ASSERT_TRUE(doc->genuine());
  doc->update_sysinfo();
  RefPtr<Document> again = adopt_ref<Document>(Document::create(doc->json()));
  ASSERT_NE(nullptr, again);
  // The refreshed checksum holds after another serialization, so update_sysinfo signed what json()
  // writes.
  EXPECT_TRUE(again->genuine());
  EXPECT_EQ("Reader CPU", again->find_metric(8));
}

TEST(GatherSysinfoTest, MachineMetricsAreThoseTheCacheHolds) {
  // The \x01 makes the brand text unprintable, so it is expected to be stored empty.
  ScopedMetricCache cache({{8, metric("Brand\x01")}, {29, metric("4.00 GB", 4LL << 30)}});
  // Removes one id the machine supplied, so the gatherer is seen to skip ids without a value.
  gadget::sysinfo_cache.erase(gadget::kSystemMetricProcessorCodename);
  RefPtr<CPUBenchmarkDocument> doc = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  internal::gather_machine_metrics(doc.get());
  std::set<int> expected;
  for (const auto& entry : gadget::sysinfo_cache) {
    // The expected ids are every cache key from 1 to 70, in ascending order as the set keeps them,
    // so the gatherer must append in that order.
    if (entry.first >= 1 && entry.first <= 70) expected.insert(entry.first);
  }
  std::vector<int> ids;
  for (size_t i = 0; i < doc->metric_count(); ++i) ids.push_back(doc->metric(i)->id());
  EXPECT_EQ(std::vector<int>(expected.begin(), expected.end()), ids);
  EXPECT_EQ(nullptr, doc->find_metric_node(gadget::kSystemMetricProcessorCodename));
  EXPECT_EQ("", doc->find_metric(8));
  EXPECT_EQ(4LL << 30, doc->find_metric_integer(29));
  // The float row keeps the integer's value, converted to float.
  EXPECT_EQ(static_cast<float>(4LL << 30), doc->find_metric_node(29)->fvalue());
  // The refresh adds the id the machine lacks, empty.
  doc->update_sysinfo();
  ASSERT_NE(nullptr, doc->find_metric_node(gadget::kSystemMetricProcessorCodename));
  EXPECT_EQ("", doc->find_metric(gadget::kSystemMetricProcessorCodename));
}

TEST(GatherSysinfoTest, ClockSummary) {
  RefPtr<ProcessorFrequencyNode> f = adopt_ref<ProcessorFrequencyNode>(
      internal::processor_frequency_node({3000.9, 2999.5, 3100.2, 2900.7, 3001.1}));
  // Minimum 2900.7 and maximum 3100.2 are cut to 2900 and 3100. The median of the five sorted
  // readings is 3000.9, cut to 3000.
  EXPECT_EQ(2900, f->minimum());
  EXPECT_EQ(3100, f->maximum());
  EXPECT_EQ(3000, f->median());
  EXPECT_EQ(3000, f->mean());  // 15002.4 / 5 = 3000.48
  // 71 ± 1 matches the sample deviation, which divides by n − 1 = 4 and gives about 70.5. Dividing
  // by 5 would give about 63.1.
  EXPECT_NEAR(71.0, f->stddev(), 1.0);
  EXPECT_EQ(5u, f->frequencies().size());
  // The raw readings are kept unrounded, in the order given.
  EXPECT_EQ(3000.9, f->frequencies()[0]);
  RefPtr<ProcessorFrequencyNode> none =
      adopt_ref<ProcessorFrequencyNode>(internal::processor_frequency_node({}));
  // No readings give a maximum of 0 and an empty list rather than an exception.
  EXPECT_EQ(0, none->maximum());
  EXPECT_TRUE(none->frequencies().empty());
}

// An OpenCL source that answers from tables and fails on chosen parameters.
class ScriptedSource : public internal::OpenCLInfoSource {
 public:
  // A parameter listed here makes any query of it throw with the mapped code, whether it is a
  // platform or a device query.
  std::map<cl_uint, int> failures;  // parameter -> error code
  bool context_fails = false;
  // Fails only the write-only image-format query; the other lists are still answered.
  bool formats_fail = false;
  std::vector<cl_image_format> formats;
  bool context_created = false;

  std::string platform_text(cl_platform_info param) override {
    fail_if_scripted(param, "clGetPlatformInfo");
    // Leading spaces and a newline are added so the stored rows show that the gatherer trims them;
    // the vendor row is expected without them.
    return "  platform " + std::to_string(param) + "\n";
  }
  std::string device_text(cl_device_info param) override {
    fail_if_scripted(param, "clGetDeviceInfo");
    return "device " + std::to_string(param);
  }
  uint32_t device_uint(cl_device_info param) override {
    fail_if_scripted(param, "clGetDeviceInfo");
    // The cache type, memory type and clock return set values; every other uint query returns 4.
    if (param == CL_DEVICE_GLOBAL_MEM_CACHE_TYPE) return CL_READ_WRITE_CACHE;
    if (param == CL_DEVICE_LOCAL_MEM_TYPE) return CL_LOCAL;
    if (param == CL_DEVICE_MAX_CLOCK_FREQUENCY) return 2400;
    return 4;
  }
  uint64_t device_ulong(cl_device_info param) override {
    fail_if_scripted(param, "clGetDeviceInfo");
    if (param == CL_DEVICE_TYPE) return CL_DEVICE_TYPE_GPU;
    // All 64 bits are set, to show that an 8-byte value is kept without loss.
    if (param == CL_DEVICE_GLOBAL_MEM_SIZE) return 0xFFFFFFFFFFFFFFFFull;
    return 1ull << 20;
  }
  void create_context() override {
    // Throws the same error type as a failed query, with code CL_OUT_OF_HOST_MEMORY.
    if (context_fails) throw ferrite::RuntimeError(CL_OUT_OF_HOST_MEMORY, "clCreateContext");
    context_created = true;
  }
  bool image_formats(cl_mem_flags flags, std::vector<cl_image_format>* out) override {
    if (formats_fail && flags == CL_MEM_WRITE_ONLY) return false;
    *out = flags == CL_MEM_READ_WRITE ? std::vector<cl_image_format>() : formats;
    return true;
  }

 private:
  void fail_if_scripted(cl_uint param, const char* call) {
    auto it = failures.find(param);
    // Throws ferrite::RuntimeError with the scripted code, labelled with the OpenCL call name.
    if (it != failures.end()) throw ferrite::RuntimeError(it->second, call);
  }
};

std::vector<int> metric_ids(Document* doc) {
  std::vector<int> ids;
  for (size_t i = 0; i < doc->metric_count(); ++i) ids.push_back(doc->metric(i)->id());
  return ids;
}

// The 32 ids every gather appends first, in this order, ahead of the image-format lists. 2017 to
// 2024 follow 2041, and 2012 and 2016 come only later.
const std::vector<int> kRequiredOrder = {
    2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2013, 2014, 2015, 2032,
    2033, 2034, 2035, 2036, 2037, 2038, 2040, 2041, 2017, 2018, 2019, 2020, 2021, 2022, 2023, 2024};

std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(OpenCLSysinfoTest, EveryRowInOrder) {
  ScriptedSource source;
  source.formats = {{CL_RGBA, CL_UNORM_INT8}, {CL_R, CL_FLOAT}};
  RefPtr<ComputeBenchmarkDocument> doc =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  internal::gather_opencl_metrics(doc.get(), &source);
  // The required rows come first, then the three image-format lists 2042 to 2044, then the
  // optional rows.
  EXPECT_EQ(concat(kRequiredOrder,
                   {2042, 2043, 2044, 2012, 2025, 2026, 2027, 2028, 2029, 2030, 2031, 2016, 2039}),
            metric_ids(doc.get()));
  EXPECT_EQ("platform " + std::to_string(CL_PLATFORM_VENDOR), doc->find_metric(2000));
  EXPECT_EQ(gadget::cl_device_type_to_string(CL_DEVICE_TYPE_GPU), doc->find_metric(2040));
  EXPECT_EQ(CL_DEVICE_TYPE_GPU, doc->find_metric_integer(2040));
  EXPECT_EQ(2400, doc->find_metric_integer(2019));
  EXPECT_EQ(gadget::sysinfo_format(2400LL, gadget::kSystemMetricUnitMegahertz),
            doc->find_metric(2019));
  // An 8-byte value keeps all its bits in the integer and, unsigned, in the float.
  EXPECT_EQ(-1, doc->find_metric_integer(2011));
  // 2^64 − 1 is not representable as a float and rounds to 2^64, written here as
  // 18446744073709551615.0f. The integer row, read as signed, is −1.
  EXPECT_EQ(18446744073709551615.0f, doc->find_metric_node(2011)->fvalue());
  // Each format is its channel order and type names followed by both raw values in hex, with
  // formats separated by single spaces.
  EXPECT_EQ("CL_RGBA CL_UNORM_INT8 <10b5:10d2> CL_R CL_FLOAT <10b0:10de>", doc->find_metric(2042));
  // The read-write list is empty text, yet its row is still present.
  EXPECT_EQ("", doc->find_metric(2044));
  ASSERT_NE(nullptr, doc->find_metric_node(2044));
}

TEST(OpenCLSysinfoTest, ImageFormatNames) {
  // Each format ends in a space, and a code with no name leaves an empty word: 0x10AF gives the
  // leading space of the second example. An empty list gives an empty text.
  EXPECT_EQ("CL_DEPTH_STENCIL CL_UNORM_INT24 <10be:10df> ",
            internal::image_formats_text({{0x10BE, 0x10DF}}));
  EXPECT_EQ(" CL_SNORM_INT8 <10af:10d0> ", internal::image_formats_text({{0x10AF, 0x10D0}}));
  EXPECT_EQ("", internal::image_formats_text({}));
}

TEST(OpenCLSysinfoTest, OptionalBlocksStopOnlyThemselves) {
  struct Case {
    cl_uint failing;
    int code;
    std::vector<int> tail;  // after the image-format lists
  };
  // Each case lists the rows kept after the format lists. The first drops 2012 to 2031, the second
  // 2028 to 2031, the third 2016, and both 0x4038 cases drop 2039, so CL_OUT_OF_RESOURCES is
  // tolerated for that parameter as well.
  const Case cases[] = {
      {CL_DEVICE_HOST_UNIFIED_MEMORY, CL_INVALID_VALUE, {2016, 2039}},
      {CL_DEVICE_NATIVE_VECTOR_WIDTH_LONG, CL_INVALID_VALUE, {2012, 2025, 2026, 2027, 2016, 2039}},
      {CL_DEVICE_IMAGE_MAX_BUFFER_SIZE,
       CL_INVALID_VALUE,
       {2012, 2025, 2026, 2027, 2028, 2029, 2030, 2031, 2039}},
      {0x4038, CL_INVALID_VALUE, {2012, 2025, 2026, 2027, 2028, 2029, 2030, 2031, 2016}},
      {0x4038, CL_OUT_OF_RESOURCES, {2012, 2025, 2026, 2027, 2028, 2029, 2030, 2031, 2016}},
  };
  for (const Case& c : cases) {
    ScriptedSource source;
    source.failures[c.failing] = c.code;
    RefPtr<ComputeBenchmarkDocument> doc =
        adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
    internal::gather_opencl_metrics(doc.get(), &source);
    EXPECT_EQ(concat(concat(kRequiredOrder, {2042, 2043, 2044}), c.tail), metric_ids(doc.get()))
        << std::hex << c.failing;
  }
}

TEST(OpenCLSysinfoTest, OtherFailuresEndTheGatherer) {
  struct Case {
    cl_uint failing;
    int code;
    size_t kept;  // metrics appended before the failure
  };
  // The same parameter can be tolerated or fatal depending on the code. IMAGE_MAX_BUFFER_SIZE with
  // CL_INVALID_VALUE only drops 2016 above, but with CL_INVALID_DEVICE it ends the gather after 32
  // + 3 + 8 rows. Failing the platform name keeps only the vendor row; failing inside the required
  // rows keeps 31.
  const Case cases[] = {
      {CL_PLATFORM_NAME, CL_INVALID_PLATFORM, 1},
      {CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, CL_INVALID_VALUE, 31},
      {CL_DEVICE_NATIVE_VECTOR_WIDTH_INT, CL_OUT_OF_RESOURCES, 32 + 3 + 3},
      {CL_DEVICE_IMAGE_MAX_BUFFER_SIZE, CL_INVALID_DEVICE, 32 + 3 + 8},
  };
  for (const Case& c : cases) {
    ScriptedSource source;
    source.failures[c.failing] = c.code;
    RefPtr<ComputeBenchmarkDocument> doc =
        adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
    try {
      internal::gather_opencl_metrics(doc.get(), &source);
      // Reached only if the gather returned without throwing.
      ADD_FAILURE() << "no exception for " << std::hex << c.failing;
    } catch (const ferrite::RuntimeError& error) {
      EXPECT_EQ(c.code, error.err());
    }
    // Rows appended before the throw remain in the document.
    EXPECT_EQ(c.kept, doc->metric_count()) << std::hex << c.failing;
  }
  ScriptedSource source;
  source.context_fails = true;
  RefPtr<ComputeBenchmarkDocument> doc =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  EXPECT_THROW(internal::gather_opencl_metrics(doc.get(), &source), ferrite::RuntimeError);
  // A failing context ends the gather after the 32 required rows, before any image-format list.
  EXPECT_EQ(32u, doc->metric_count());
}

TEST(OpenCLSysinfoTest, AFailingFormatQueryLeavesItsListOut) {
  ScriptedSource source;
  source.formats_fail = true;
  RefPtr<ComputeBenchmarkDocument> doc =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  internal::gather_opencl_metrics(doc.get(), &source);
  // Only the write-only list, 2043, is missing; the other lists and the last optional row are
  // still gathered.
  EXPECT_NE(nullptr, doc->find_metric_node(2042));
  EXPECT_EQ(nullptr, doc->find_metric_node(2043));
  EXPECT_NE(nullptr, doc->find_metric_node(2044));
  EXPECT_NE(nullptr, doc->find_metric_node(2039));
}

// The first device of the first platform that has one, of any type.
bool first_opencl_device(ferrite::Platform* platform, ferrite::Device* device) {
  for (const ferrite::Platform& p : ferrite::Platform::platforms()) {
    const std::vector<ferrite::Device> devices = p.devices(CL_DEVICE_TYPE_ALL);
    if (!devices.empty()) {
      *platform = p;
      *device = devices.front();
      return true;
    }
  }
  return false;
}

TEST(OpenCLSysinfoTest, RealRuntime) {
  ferrite::Platform platform;
  ferrite::Device device;
  // Skipped, not failed, where no OpenCL device exists.
  if (!first_opencl_device(&platform, &device)) GTEST_SKIP() << "no OpenCL device";
  RefPtr<ComputeBenchmarkDocument> doc =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  doc->gather_opencl_sysinfo(platform, device);
  const std::vector<int> ids = metric_ids(doc.get());
  ASSERT_GE(ids.size(), kRequiredOrder.size());
  // Only the required prefix is compared exactly; the optional rows depend on what the device
  // answers.
  EXPECT_EQ(kRequiredOrder, std::vector<int>(ids.begin(), ids.begin() + kRequiredOrder.size()));
  // The platform and device names are compared trimmed, as the gatherer stores them.
  EXPECT_EQ(trim(platform.platform_info(CL_PLATFORM_NAME)), doc->find_metric(2001));
  EXPECT_EQ(trim(device.device_info<std::string>(CL_DEVICE_NAME)), doc->find_metric(2005));
  EXPECT_EQ(static_cast<long long>(device.device_info<cl_uint>(CL_DEVICE_MAX_COMPUTE_UNITS)),
            doc->find_metric_integer(2020));
  EXPECT_GT(doc->find_metric_integer(2011), 0);
  EXPECT_FALSE(doc->find_metric(2040).empty());
  // The RGBA format is expected only on a device that reports image support.
  if (device.device_info<cl_bool>(CL_DEVICE_IMAGE_SUPPORT)) {
    EXPECT_NE(std::string::npos, doc->find_metric(2042).find("CL_RGBA"));
  }
  // Each stored value must be printable ASCII, whatever the runtime returned.
  for (size_t i = 0; i < doc->metric_count(); ++i) {
    EXPECT_TRUE(is_printable_ascii_string(doc->metric(i)->value())) << doc->metric(i)->id();
  }
}

TEST(CUDASysinfoDeathTest, NoDriverIsReportedToTheCaller) {
  // Runs in a fresh process, so the library path set inside stays out of other tests. A path that
  // cannot be loaded makes gathering return false, append nothing and write the string table's
  // unavailable message to stderr.
  EXPECT_IN_FRESH_PROCESS({
    set_cuda_library_path("/nonexistent/libqm_no_cuda.so.1");
    RefPtr<ComputeBenchmarkDocument> doc =
        adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
    ::testing::internal::CaptureStderr();
    const bool gathered = doc->gather_cuda_sysinfo(0);
    const std::string log = ::testing::internal::GetCapturedStderr();
    CHILD_CHECK(!gathered);
    CHILD_CHECK(doc->metric_count() == 0);
    const std::string text =
        StringTable::instance()->get_string("console_error_cuda_unavailable", "", "", "", "");
    CHILD_CHECK(!text.empty());
    CHILD_CHECK(log.find(text) != std::string::npos);
  });
}

#ifdef QM_FAKE_CUDA_LIBRARY
TEST(CUDASysinfoDeathTest, NoDeviceIsReportedToTheCaller) {
  // An empty device list from the fake driver: gathering returns false and appends nothing.
  EXPECT_IN_FRESH_PROCESS({
    setenv("QM_FAKE_CUDA_DEVICES", "", 1);
    set_cuda_library_path(QM_FAKE_CUDA_LIBRARY);
    RefPtr<ComputeBenchmarkDocument> doc =
        adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
    CHILD_CHECK(!doc->gather_cuda_sysinfo(0));
    CHILD_CHECK(doc->metric_count() == 0);
  });
}

TEST(CUDASysinfoDeathTest, EveryAttributeFromTheFakeDriver) {
  // One device at 6.1 with the listed attributes gives 85 rows with ids 3000 to 3084. Clock
  // attributes given in kHz are stored in Hz, so 1500000 becomes 1500000000 for 3014 and 877000
  // becomes 877000000 for 3036. Unlisted attributes read the default of 3.
  EXPECT_IN_FRESH_PROCESS({
    setenv("QM_FAKE_CUDA_DEVICES", "6.1", 1);
    // Clock 1,500,000 kHz (13), memory clock 877,000 kHz (36), compute mode 1
    // (20), 48 KiB shared memory (8), integrated yes (18), every other attribute 3.
    setenv("QM_FAKE_CUDA_ATTRIBUTES", "13=1500000,36=877000,20=1,8=49152,18=1", 1);
    setenv("QM_FAKE_CUDA_ATTRIBUTE_DEFAULT", "3", 1);
    set_cuda_library_path(QM_FAKE_CUDA_LIBRARY);
    RefPtr<ComputeBenchmarkDocument> doc =
        adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
    CHILD_CHECK(doc->gather_cuda_sysinfo(0));
    CHILD_CHECK(doc->metric_count() == 85);
    for (size_t i = 0; i < doc->metric_count(); ++i) {
      // Ids run without gaps from 3000, so each row's position fixes its id.
      CHILD_CHECK(doc->metric(i)->id() == 3000 + static_cast<int>(i));
    }
    CHILD_CHECK(doc->find_metric(3000) == "Fake CUDA Device 0 (sm_61)");
    CHILD_CHECK(doc->find_metric_integer(3001) == (1LL << 30));
    CHILD_CHECK(doc->find_metric(3001) ==
                gadget::sysinfo_format(1LL << 30, gadget::kSystemMetricUnitBytes));
    CHILD_CHECK(doc->find_metric(3074) == "6");
    CHILD_CHECK(doc->find_metric(3075) == "1");
    CHILD_CHECK(doc->find_metric_integer(3014) == 1500000000LL);
    CHILD_CHECK(doc->find_metric(3014) ==
                gadget::sysinfo_format(1500000000LL, gadget::kSystemMetricUnitHertz));
    CHILD_CHECK(doc->find_metric_integer(3036) == 877000000LL);
    CHILD_CHECK(doc->find_metric(3009) ==
                gadget::sysinfo_format(49152LL, gadget::kSystemMetricUnitBytes));
    CHILD_CHECK(doc->find_metric(3018) ==
                gadget::sysinfo_format(1LL, gadget::kSystemMetricUnitBoolean));
    CHILD_CHECK(doc->find_metric_integer(3020) == 1);
    CHILD_CHECK(doc->find_metric(3020) ==
                gadget::cu_compute_mode_to_string(CU_COMPUTEMODE_EXCLUSIVE));
    CHILD_CHECK(doc->find_metric(3002) == "3");
  });
}

TEST(CUDASysinfoDeathTest, AFailingQueryThrowsAndKeepsWhatCameBefore) {
  // Only attributes 1 and 2 are answered and no default is set, so the next query fails with
  // CUDA_ERROR_INVALID_VALUE. The error is both thrown and written to stderr, and the four rows
  // appended before it stay.
  EXPECT_IN_FRESH_PROCESS({
    setenv("QM_FAKE_CUDA_DEVICES", "7.5", 1);
    setenv("QM_FAKE_CUDA_ATTRIBUTES", "1=1024,2=1024", 1);
    unsetenv("QM_FAKE_CUDA_ATTRIBUTE_DEFAULT");
    set_cuda_library_path(QM_FAKE_CUDA_LIBRARY);
    RefPtr<ComputeBenchmarkDocument> doc =
        adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
    ::testing::internal::CaptureStderr();
    bool thrown = false;
    try {
      // Expected to throw; the exception carries the driver's code and the text of the failing
      // call.
      doc->gather_cuda_sysinfo(0);
    } catch (const CUDAError& error) {
      thrown = true;
      CHILD_CHECK(error.err() == CUDA_ERROR_INVALID_VALUE);
      CHILD_CHECK(std::string(error.what()) == "cuDeviceGetAttribute(&attrVal, attr, dev)");
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    CHILD_CHECK(thrown);
    // Name, memory and the two answered attributes.
    CHILD_CHECK(doc->metric_count() == 4);
    CHILD_CHECK(log.find("cuDeviceGetAttribute(&attrVal, attr, dev) returned 1") !=
                std::string::npos);
  });
}
#endif  // QM_FAKE_CUDA_LIBRARY

TEST(MetalSysinfoTest, SevenMetrics) {
  RefPtr<ComputeBenchmarkDocument> doc =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  // Surrounding spaces and the newline are trimmed from the name. The sizes 1024 and 64 appear as
  // 4001 and 4003, and the flags false, true, true as 0, 1 and the boolean text for 1.
  internal::append_metal_metrics(doc.get(), " Test GPU \n", metal_layer::MTLSize{1024, 512, 64},
                                 false, true, true);
  EXPECT_EQ(std::vector<int>({4000, 4001, 4002, 4003, 4004, 4005, 4006}), metric_ids(doc.get()));
  EXPECT_EQ("Test GPU", doc->find_metric(4000));
  EXPECT_EQ(1024, doc->find_metric_integer(4001));
  EXPECT_EQ(64, doc->find_metric_integer(4003));
  EXPECT_EQ(0, doc->find_metric_integer(4004));
  EXPECT_EQ(1, doc->find_metric_integer(4005));
  EXPECT_EQ(gadget::sysinfo_format(1LL, gadget::kSystemMetricUnitBoolean), doc->find_metric(4006));
}

TEST(ModelTest, PlatformWords) {
  struct Case {
    const char* os;  // null: no platform node
    bool cpu;
    const char* word;
  };
  // The word depends on the OS text and, for Linux, on the document kind: a Linux compute document
  // gets none. Lowercase "mac os x" gives "processor" for a CPU document, not "mac".
  const Case cases[] = {
      {nullptr, true, ""},        {"", true, ""},
      {"iOS", false, "ios"},      {"Android", true, "android"},
      {"Mac OS X", false, "mac"}, {"Linux", true, "processor"},
      {"Linux", false, ""},       {"mac os x", true, "processor"},
  };
  for (const Case& c : cases) {
    RefPtr<Document> doc =
        adopt_ref<Document>(c.cpu ? static_cast<Document*>(new CPUBenchmarkDocument())
                                  : static_cast<Document*>(new ComputeBenchmarkDocument()));
    if (c.os != nullptr) {
      PlatformNode* platform = new PlatformNode();
      platform->set_os(c.os);
      doc->set_platform(platform);
    }
    EXPECT_EQ(c.word, doc->model_type()) << (c.os ? c.os : "(none)") << " " << c.cpu;
    // Whenever no word is chosen, model() is null.
    if (std::string(c.word).empty()) {
      EXPECT_EQ(nullptr, doc->model());
    }
  }
}

TEST(ModelTest, UnknownProcessorHasNoRow) {
  RefPtr<CPUBenchmarkDocument> doc = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  // The running machine's platform is expected to give a CPU document the word "processor"; an
  // unknown brand then finds no model row.
  doc->set_platform(PlatformNode::current());
  doc->add_metric(node(gadget::kSystemMetricProcessorBrand, "No Such Processor 9000 @ 9.99GHz"));
  EXPECT_EQ("processor", doc->model_type());
  EXPECT_EQ(nullptr, doc->model());
}

}  // namespace
}  // namespace quillmark
