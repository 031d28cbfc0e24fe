// The metric cache: what one fill stores and in which order it asks the system
// object, the provider registry, the retry after a failed fill, the process-wide
// queries on this very machine, and a first use without the archive or without
// its model database (run in a fresh process that looks for them where they are
// missing).
#include "base/gadget/gadget.h"

#include <cpuid.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/file_path.h"
#include "base/gadget/cpu_model.h"
#include "base/gadget/linux_system.h"
#include "base/path_service.h"
#include "fresh_process.h"
#include "gadget/fake_machine.h"

namespace gadget {
namespace {

using test_support::FakeCPU;
using test_support::FakeTree;

// Records every system operation the fill calls, in order. Operations that other
// operations call on the way (model() asks model_id()) are not recorded.
class RecordingSystem : public LinuxSystem {
 public:
  RecordingSystem(const std::string& root, const FakeCPU& cpu, std::vector<std::string> gpus = {})
      : LinuxSystem(root, cpu), gpus_(std::move(gpus)) {}

  std::vector<std::string> calls;
  int fail_model = 0;  // model() throws this many more times

#define RECORD(type, name)      \
  type name() override {        \
    Outer outer(this, #name);   \
    return LinuxSystem::name(); \
  }
  RECORD(std::string, platform)
  RECORD(std::string, compiler)
  RECORD(std::string, os)
  RECORD(std::string, model_id)
  RECORD(std::string, motherboard)
  RECORD(std::string, bios)
  RECORD(std::string, chassis_manufacturer)
  RECORD(uint64_t, chassis_type)
  RECORD(std::string, cpu_name)
  RECORD(std::string, cpu_brand)
  RECORD(std::string, cpu_id)
  RECORD(std::string, memory_type)
  RECORD(uint64_t, processor_count)
  RECORD(uint64_t, core_count)
  RECORD(uint64_t, thread_count)
  RECORD(uint64_t, cpu_frequency)
  RECORD(uint64_t, cpu_l1_inst_cache)
  RECORD(uint64_t, cpu_l1_data_cache)
  RECORD(uint64_t, cpu_l2_cache)
  RECORD(uint64_t, cpu_l3_cache)
  RECORD(uint64_t, cpu_l4_cache)
  RECORD(uint64_t, cpu_l1_inst_cache_count)
  RECORD(uint64_t, cpu_l1_data_cache_count)
  RECORD(uint64_t, cpu_l2_cache_count)
  RECORD(uint64_t, cpu_l3_cache_count)
  RECORD(uint64_t, cpu_l4_cache_count)
  RECORD(uint64_t, bus_frequency)
  RECORD(uint64_t, memory_size)
#undef RECORD

  std::string model() override {
    Outer outer(this, "model");
    if (fail_model > 0) {
      --fail_model;
      throw std::runtime_error("model database failed");
    }
    return LinuxSystem::model();
  }
  std::vector<std::string> gpu_models() override {
    Outer outer(this, "gpu_models");
    return gpus_;
  }

 private:
  // Records a call made from outside the object.
  class Outer {
   public:
    Outer(RecordingSystem* system, const char* name) : system_(system) {
      if (system_->depth_++ == 0) system_->calls.push_back(name);
    }
    ~Outer() { --system_->depth_; }

   private:
    RecordingSystem* system_;
  };

  std::vector<std::string> gpus_;
  int depth_ = 0;
};

class MetricCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.add_cpu_topology();
    tree_.write("proc/meminfo", "MemTotal:       16777216 kB\n");
  }

  // A cache over local maps, filled from `system`.
  detail::MetricCache cache_over(LinuxSystem* system) {
    return detail::MetricCache(&cache_, &providers_, [system] { return system; });
  }

  FakeTree tree_;
  FakeCPU cpu_;
  SystemMetricCache cache_;
  SystemMetricProviders providers_;
};

TEST_F(MetricCacheTest, FillCallsEachOperationOnceInOrder) {
  RecordingSystem system(tree_.root(), cpu_, {"GPU A"});
  detail::MetricCache cache = cache_over(&system);
  // The very first query may be the core count: it fills everything.
  EXPECT_EQ(cache.value_integer(kSystemMetricCores), 4);
  std::vector<std::string> expected = {"platform",
                                       "compiler",
                                       "os",
                                       "model",
                                       "model_id",
                                       "motherboard",
                                       "bios",
                                       "chassis_manufacturer",
                                       "chassis_type",
                                       "cpu_name",
                                       "cpu_brand",
                                       "cpu_id",
                                       "memory_type",
                                       "processor_count",
                                       "core_count",
                                       "thread_count",
                                       "cpu_frequency",
                                       "cpu_l1_inst_cache",
                                       "cpu_l1_data_cache",
                                       "cpu_l2_cache",
                                       "cpu_l3_cache",
                                       "cpu_l4_cache",
                                       "cpu_l1_inst_cache_count",
                                       "cpu_l1_data_cache_count",
                                       "cpu_l2_cache_count",
                                       "cpu_l3_cache_count",
                                       "cpu_l4_cache_count",
                                       "bus_frequency",
                                       "memory_size",
                                       "gpu_models"};
  EXPECT_EQ(system.calls, expected);
  EXPECT_TRUE(cache.filled());
  EXPECT_EQ(cache_.size(), 30u);  // 29 entries and one graphics adapter

  // Later queries are lookups: no operation runs again.
  size_t calls_after_fill = system.calls.size();
  EXPECT_EQ(cache.value_string(kSystemMetricThreads), "8");
  EXPECT_EQ(cache.value_integer(kSystemMetricPlatform), 0);
  EXPECT_EQ(system.calls.size(), calls_after_fill);
}

TEST_F(MetricCacheTest, StoredRecords) {
  tree_.add_interface("eth0", "52:54:00:12:34:56", true);
  RecordingSystem system(tree_.root(), cpu_, {"GPU A"});
  detail::MetricCache cache = cache_over(&system);
  struct Case {
    SystemMetricType type;
    int64_t ivalue;
    const char* text;
  } cases[] = {
      {kSystemMetricThreads, 8, "8"},
      {kSystemMetricCores, 4, "4"},
      {kSystemMetricProcessors, 1, "1"},
      {kSystemMetricProcessorFrequency, 2000000000, "2.00 GHz"},
      {kSystemMetricProcessorL1D, 32768, "32.0 KB"},
      {kSystemMetricProcessorL2, 262144, "256 KB"},
      {kSystemMetricProcessorL3, 8388608, "8.00 MB"},
      {kSystemMetricProcessorL4, 0, "0.00 B"},
      {kSystemMetricProcessorL2Count, 4, "4"},
      {kSystemMetricProcessorL3Count, 1, "1"},
      {kSystemMetricBusFrequency, 0, "0.00 Hz"},
      {kSystemMetricMemory, 17179869184, "16.0 GB"},
      {kSystemMetricChassisType, 2, "0x2"},
      {kSystemMetricProcessorBrand, 0, FakeCPU::kBrand},
      {kSystemMetricProcessor, 0, FakeCPU::kBrand},
      {kSystemMetricProcessorId, 0, "GenuineIntel Family 6 Model 158 Stepping 9"},
      {kSystemMetricBios, 0, ""},
      {kSystemMetricMemoryType, 0, ""},
      {kSystemMetricPlatform, 0, "Linux x86 (64-bit)"},
      {kSystemMetricGPU1, 0, "GPU A"},
  };
  for (const Case& c : cases) {
    SystemMetric m;
    ASSERT_TRUE(cache.value(c.type, m)) << c.type;
    EXPECT_EQ(m.ivalue, c.ivalue) << c.type;
    EXPECT_EQ(m.fvalue, static_cast<float>(c.ivalue)) << c.type;
    EXPECT_EQ(m.value, c.text) << c.type;
  }
  EXPECT_FALSE(cache.value(kSystemMetricGPU2, *std::make_unique<SystemMetric>()));
}

TEST_F(MetricCacheTest, GraphicsAdaptersBeyondFourAreDropped) {
  struct Case {
    std::vector<std::string> gpus;
    size_t stored;
  } cases[] = {{{}, 0}, {{"A", "B"}, 2}, {{"A", "B", "C", "D", "E", "F"}, 4}};
  for (const Case& c : cases) {
    SystemMetricCache cache;
    RecordingSystem system(tree_.root(), cpu_, c.gpus);
    ::testing::internal::CaptureStderr();
    detail::fill_metric_cache(&system, &cache);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(cache.size(), 29 + c.stored);
    for (size_t i = 0; i < 4; ++i) {
      auto found = cache.find(static_cast<SystemMetricType>(kSystemMetricGPU1 + i));
      ASSERT_EQ(found != cache.end(), i < c.stored) << i;
      if (i < c.stored) {
        EXPECT_EQ(found->second.value, c.gpus[i]);
      }
    }
    // The one INFO line of the fill carries the number of adapters kept.
    std::regex line("INFO:src/base/gadget/gadget\\.cc\\([0-9]+\\)\\] " + std::to_string(c.stored) +
                    "\n");
    EXPECT_TRUE(std::regex_search(log, line)) << log;
  }
}

TEST_F(MetricCacheTest, ProvidersAnswerOnlyWhatTheCacheLacks) {
  RecordingSystem system(tree_.root(), cpu_);
  int device_calls = 0, thread_calls = 0;
  providers_[kSystemMetricOpenCLDeviceName] = [&device_calls] {
    ++device_calls;
    return text_metric("Fake OpenCL device");
  };
  providers_[kSystemMetricThreads] = [&thread_calls] {
    ++thread_calls;
    return integer_metric(99, kSystemMetricUnitInteger);
  };
  detail::MetricCache cache = cache_over(&system);
  EXPECT_EQ(cache.value_string(kSystemMetricOpenCLDeviceName), "Fake OpenCL device");
  SystemMetric m;
  EXPECT_TRUE(cache.value(kSystemMetricOpenCLDeviceName, m));
  EXPECT_EQ(m.value, "Fake OpenCL device");
  EXPECT_EQ(device_calls, 2);  // not kept: asked again on every query
  EXPECT_EQ(cache.value_integer(kSystemMetricThreads), 8);
  EXPECT_EQ(thread_calls, 0);

  // Neither map: "not found", and the record passed in stays as it was.
  SystemMetric untouched = integer_metric(7, kSystemMetricUnitInteger);
  EXPECT_FALSE(cache.value(kSystemMetricProcessorCodename, untouched));
  EXPECT_EQ(untouched.ivalue, 7);
  EXPECT_EQ(untouched.value, "7");
  EXPECT_EQ(cache.value_string(kSystemMetricCUDADeviceName), "");
  EXPECT_EQ(cache.value_string(kSystemMetricMetalDeviceName), "");
  EXPECT_EQ(cache.value_integer(kSystemMetricMetalDeviceName), 0);
  EXPECT_EQ(cache_.count(kSystemMetricOpenCLDeviceName), 0u);
}

TEST_F(MetricCacheTest, EmptyProviderThrows) {
  RecordingSystem system(tree_.root(), cpu_);
  providers_[kSystemMetricComputeDeviceName] = nullptr;
  detail::MetricCache cache = cache_over(&system);
  EXPECT_THROW(cache.value_string(kSystemMetricComputeDeviceName), std::bad_function_call);
}

TEST_F(MetricCacheTest, FailedFillIsRetried) {
  RecordingSystem system(tree_.root(), cpu_, {"GPU A"});
  system.fail_model = 1;
  detail::MetricCache cache = cache_over(&system);
  EXPECT_THROW(cache.value_integer(kSystemMetricCores), std::runtime_error);
  EXPECT_FALSE(cache.filled());
  // What came before the failing operation stays; nothing after it was stored.
  EXPECT_EQ(cache_.size(), 3u);
  EXPECT_EQ(cache_.count(kSystemMetricOS), 1u);
  EXPECT_EQ(cache_.count(kSystemMetricCores), 0u);

  system.calls.clear();
  EXPECT_EQ(cache.value_integer(kSystemMetricCores), 4);
  EXPECT_TRUE(cache.filled());
  EXPECT_EQ(system.calls.front(), "platform");  // the whole fill ran again
  EXPECT_EQ(cache_.size(), 30u);
}

// --- The process-wide cache, on this machine ---

std::string trim(const std::string& s) {
  size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

// The first "key : value" of /proc/cpuinfo.
std::string cpuinfo(const std::string& key) {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    size_t colon = line.find(':');
    if (colon != std::string::npos && trim(line.substr(0, colon)) == key) {
      return trim(line.substr(colon + 1));
    }
  }
  return "";
}

// The brand string through the compiler's CPUID intrinsics, cut at the first NUL.
std::string compiler_cpuid_brand() {
  unsigned regs[12] = {};
  if (__get_cpuid_max(0x80000000u, nullptr) < 0x80000004u) return "";
  for (unsigned i = 0; i < 3; ++i) {
    __get_cpuid(0x80000002u + i, &regs[4 * i], &regs[4 * i + 1], &regs[4 * i + 2],
                &regs[4 * i + 3]);
  }
  char text[49] = {};
  memcpy(text, regs, 48);
  return text;
}

size_t display_adapters() {
  size_t count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/bus/pci/devices", ec)) {
    std::ifstream in(entry.path() / "class");
    std::string pci_class;
    if (in >> pci_class && pci_class.rfind("0x03", 0) == 0) ++count;
  }
  return count;
}

TEST(ProcessMetrics, FirstQueryMayBeTheCoreCount) {
  int64_t cores = sysinfo_value_integer(kSystemMetricCores);
  EXPECT_EQ(cores, static_cast<int64_t>(system_instance()->core_count()));
  EXPECT_GE(cores, 1);
  size_t adapters = display_adapters();
  EXPECT_EQ(sysinfo_cache.size(), 29 + (adapters < 4 ? adapters : 4));
}

TEST(ProcessMetrics, MetricTableOfThisMachine) {
  // Processor: the brand as CPUID reports it, read here with the compiler's own
  // <cpuid.h>, and as /proc/cpuinfo names it. Under some hypervisors the kernel
  // booted with another brand than the one user space sees now; then CPUID wins.
  std::string brand = sysinfo_value_string(kSystemMetricProcessorBrand);
  std::string cpuid_brand = compiler_cpuid_brand();
  EXPECT_EQ(brand, cpuid_brand);
  std::string model_name = cpuinfo("model name");
  if (!model_name.empty() && trim(cpuid_brand) == model_name) {
    EXPECT_EQ(trim(brand), model_name);
  } else {
    std::cout << "note: /proc/cpuinfo says \"" << model_name << "\", CPUID says \"" << cpuid_brand
              << "\"\n";
  }
  std::shared_ptr<CPUModel> row = CPUModel::lookup(brand);
  EXPECT_EQ(sysinfo_value_string(kSystemMetricProcessor), row ? row->name : brand);

  // Identification: vendor, family, model and stepping as the kernel decoded them.
  std::string vendor = cpuinfo("vendor_id");
  if (!vendor.empty()) {
    std::string expected = vendor + " Family " + cpuinfo("cpu family") + " Model " +
                           cpuinfo("model") + " Stepping " + cpuinfo("stepping");
    EXPECT_EQ(sysinfo_value_string(kSystemMetricProcessorId), expected);
  }

  // Counts.
  int64_t online = sysconf(_SC_NPROCESSORS_ONLN);
  EXPECT_EQ(sysinfo_value_integer(kSystemMetricThreads), online);
  EXPECT_EQ(sysinfo_value_string(kSystemMetricThreads), std::to_string(online));
  EXPECT_LE(sysinfo_value_integer(kSystemMetricCores), online);
  EXPECT_GE(sysinfo_value_integer(kSystemMetricProcessors), 1);
  EXPECT_LE(sysinfo_value_integer(kSystemMetricProcessors),
            sysinfo_value_integer(kSystemMetricCores));

  // Memory: MemTotal in bytes.
  std::ifstream meminfo("/proc/meminfo");
  std::string label;
  uint64_t kb = 0;
  ASSERT_TRUE(meminfo >> label >> kb);
  ASSERT_EQ(label, "MemTotal:");
  EXPECT_EQ(static_cast<uint64_t>(sysinfo_value_integer(kSystemMetricMemory)), kb * 1024);
  EXPECT_EQ(sysinfo_value_string(kSystemMetricMemory),
            sysinfo_format(static_cast<long long>(kb * 1024), kSystemMetricUnitBytes));

  // Build and system.
  EXPECT_EQ(sysinfo_value_string(kSystemMetricPlatform), "Linux x86 (64-bit)");
#if !defined(__clang__)
  EXPECT_EQ(sysinfo_value_string(kSystemMetricCompiler), std::string("GCC ") + __VERSION__);
#endif
  std::string release;
  std::getline(std::ifstream("/proc/sys/kernel/osrelease"), release);
  EXPECT_NE(sysinfo_value_string(kSystemMetricOS).find(release), std::string::npos);
  std::string product;
  std::getline(std::ifstream("/sys/class/dmi/id/product_name"), product);
  EXPECT_EQ(sysinfo_value_string(kSystemMetricModelId), product);

  // One cache of each level at least when the level exists; L1 data everywhere.
  EXPECT_GT(sysinfo_value_integer(kSystemMetricProcessorL1D), 0);
  EXPECT_GE(sysinfo_value_integer(kSystemMetricProcessorL1DCount), 1);
  std::string l1d;
  std::getline(std::ifstream("/sys/devices/system/cpu/cpu0/cache/index0/size"), l1d);
  if (!l1d.empty() && l1d.back() == 'K') {
    EXPECT_EQ(sysinfo_value_integer(kSystemMetricProcessorL1D), std::stoll(l1d) * 1024);
  }

  // Graphics adapters: one text per display-class PCI device, at most four.
  size_t adapters = display_adapters();
  for (int i = 0; i < 4; ++i) {
    SystemMetric m;
    EXPECT_EQ(sysinfo_value(static_cast<SystemMetricType>(kSystemMetricGPU1 + i), m),
              static_cast<size_t>(i) < adapters);
  }

  std::string id = system_instance()->system_id();
  EXPECT_TRUE(id.empty() || std::regex_match(id, std::regex("[0-9a-f]{40}"))) << id;
}

TEST(ProcessMetrics, RegisteredProviders) {
  int device_calls = 0, thread_calls = 0;
  sysinfo_callback[kSystemMetricOpenCLDeviceName] = [&device_calls] {
    ++device_calls;
    return text_metric("provided");
  };
  sysinfo_callback[kSystemMetricThreads] = [&thread_calls] {
    ++thread_calls;
    return text_metric("provided");
  };
  EXPECT_EQ(sysinfo_value_string(kSystemMetricOpenCLDeviceName), "provided");
  EXPECT_EQ(sysinfo_value_string(kSystemMetricOpenCLDeviceName), "provided");
  EXPECT_NE(sysinfo_value_string(kSystemMetricThreads), "provided");
  sysinfo_callback.clear();
  EXPECT_EQ(device_calls, 2);
  EXPECT_EQ(thread_calls, 0);
}

// Installing another system object fills the cache again from it, keeping graphics
// entries the new fill does not write. Runs in a fresh process so this one's own
// system object stays.
TEST(ProcessMetrics, InitializeSystemInstanceRefills) {
  FakeTree tree;
  tree.add_cpu_topology();
  FakeCPU cpu;
  EXPECT_IN_FRESH_PROCESS({
    auto* three = new RecordingSystem(tree.root(), cpu, {"A", "B", "C"});
    initialize_system_instance(three);
    auto* one = new RecordingSystem(tree.root(), cpu, {"Z"});
    initialize_system_instance(one);
    CHILD_CHECK(system_instance() == one);
    CHILD_CHECK(sysinfo_value_string(kSystemMetricProcessorBrand) == FakeCPU::kBrand);
    CHILD_CHECK(sysinfo_value_string(kSystemMetricGPU1) == "Z");
    CHILD_CHECK(sysinfo_value_string(kSystemMetricGPU2) == "B");
    CHILD_CHECK(sysinfo_value_string(kSystemMetricGPU3) == "C");
    CHILD_CHECK(sysinfo_value_integer(kSystemMetricThreads) == 8);
    std::filesystem::remove_all(tree.root());  // the child's own copy of the tree
  });
}

// --- First use where the archive or its model database is missing ---

// In a fresh process whose program and resource directories are `dir` (where
// the archive is looked for), every use of the system object fails, each time,
// naming `missing`. The child re-runs the test's set-up, so it removes the
// directory it made itself.
// Whether call throws std::runtime_error with a text that contains `text`.
template <typename Call>
bool throws_naming(Call call, const std::string& text) {
  try {
    call();
  } catch (const std::runtime_error& e) {
    return std::string(e.what()).find(text) != std::string::npos;
  }
  return false;
}

void expect_system_data_missing(const std::string& dir, const std::string& missing) {
  EXPECT_IN_FRESH_PROCESS({
    PathService::override(kPathProgramDirectory, FilePath(dir));
    PathService::override(kPathResourceDirectory, FilePath(dir));
    for (int attempt = 0; attempt < 2; ++attempt) {
      CHILD_CHECK(throws_naming([] { system_instance(); }, missing));
      CHILD_CHECK(throws_naming([] { sysinfo_value_integer(kSystemMetricCores); }, ""));
    }
    // The native architecture needs no system description: the launcher finds
    // its backend even without the archive.
    CHILD_CHECK(architecture_name(kArchitectureNative) == "x86_64");
    CHILD_CHECK(architecture_name(kArchitectureX86_64) == "x86_64");
    std::filesystem::remove_all(dir);  // the child's own copy of the directory
  });
}

TEST(ProcessMetrics, MissingArchiveIsNamed) {
  FakeTree dir;
  expect_system_data_missing(dir.root(), "quillmark.qmar");
}

TEST(ProcessMetrics, MissingModelDatabaseIsNamed) {
  // An archive holding only the localisation table, packed by the build's packer.
  // The source tree goes before the fresh process, which re-runs this set-up.
  FakeTree dir;
  {
    FakeTree source;
    source.write("l10n/en.json", "{\"error_asset_load\": \"archive failed\"}");
    std::string packer = std::string(QM_BIN_DIR) + "/qmar";
    std::string command = "'" + packer + "' --output '" + dir.root() + "/quillmark.qmar' '" +
                          source.root() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  expect_system_data_missing(dir.root(), "base/gadget.db");
}

}  // namespace
}  // namespace gadget
