// OpenCL errors, device selection and object wrappers. The device tests run on
// whatever OpenCL implementation is registered (pocl's CPU device on our
// machines): they admit all device types with QUILLMARK_OPENCL_DEVICE_TYPES=all
// and skip when no OpenCL platform exists at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/image.h"
#include "ferrite/cl/command_queue.h"
#include "ferrite/cl/context.h"
#include "ferrite/cl/device_memory.h"
#include "ferrite/cl/event.h"
#include "ferrite/cl/exception.h"
#include "ferrite/cl/opencl_library.h"
#include "ferrite/cl/program.h"
#include "ferrite/device_memory_tally.h"
#include "fresh_process.h"
#include "log_capture.h"

namespace ferrite {
namespace {

TEST(OpenCLErrorTest, NamesTheOpenCL12Codes) {
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {0, "CL_SUCCESS"},
      {-5, "CL_OUT_OF_RESOURCES"},
      {-19, "CL_KERNEL_ARG_INFO_NOT_AVAILABLE"},
      {-20, ""},
      {-25, ""},
      {-29, ""},
      {-30, "CL_INVALID_VALUE"},
      {-61, "CL_INVALID_BUFFER_SIZE"},
      {-68, "CL_INVALID_DEVICE_PARTITION_COUNT"},
      {-69, ""},
      {-1001, ""},
      {1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(opencl_error_name(c.code), c.name) << c.code;
  }
}

TEST(OpenCLErrorTest, RuntimeErrorLogsAndCarriesCodeAndCall) {
  LogCapture log;
  RuntimeError error(-5, "clFinish");
  EXPECT_STREQ(error.what(), "clFinish");
  EXPECT_EQ(error.err(), -5);
  EXPECT_EQ(error.err_str(), "CL_OUT_OF_RESOURCES");
  EXPECT_EQ(log.count("WARNING", "ferrite::RuntimeError -5 clFinish"), 1);
}

TEST(OpenCLErrorTest, BuildErrorIsARuntimeErrorWithItsLog) {
  LogCapture log;
  try {
    throw BuildError(-11, "clBuildProgram", "line 1: error");
  } catch (const RuntimeError& error) {
    EXPECT_STREQ(error.what(), "clBuildProgram");
    EXPECT_EQ(error.err_str(), "CL_BUILD_PROGRAM_FAILURE");
    EXPECT_EQ(dynamic_cast<const BuildError&>(error).log(), "line 1: error");
  }
  EXPECT_EQ(log.count("WARNING", "ferrite::RuntimeError -11 clBuildProgram"), 1);
}

// The per-device requirements on facts we choose, including the ones no real
// device here can show (a 1.0 device, a small allocation limit).
TEST(OpenCLSelectionTest, DeviceRequirements) {
  const std::string both = "cl_khr_local_int32_base_atomics cl_khr_global_int32_extended_atomics";
  const cl_ulong kGiB = 1ull << 30;
  const struct {
    const char* version;
    std::string extensions;
    cl_ulong max_alloc;
    bool eligible;
  } cases[] = {
      {"OpenCL 1.2 pocl 3.1", "", kGiB, true},
      {"OpenCL 1.0 vendor", both, kGiB, true},
      {"OpenCL 1.0 vendor", "cl_khr_local_int32_base_atomics", kGiB, false},
      {"OpenCL 1.1", "", kGiB, true},
      {"OpenCL 1.2", "", 67108863, false},
      {"OpenCL 1.2", "", 67108864, true},
      {"Vendor OpenCL 2.0", "", kGiB, false},
      {"OpenCL two", "", kGiB, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(detail::meets_device_requirements(
                  c.version, [&c] { return c.extensions; }, [&c] { return c.max_alloc; }),
              c.eligible)
        << c.version << " / " << c.extensions << " / " << c.max_alloc;
  }
}

TEST(OpenCLSelectionTest, AsksOnlyTheFactsItNeeds) {
  int extension_queries = 0;
  int allocation_queries = 0;
  auto extensions = [&] {
    ++extension_queries;
    return std::string();
  };
  auto allocation = [&] {
    ++allocation_queries;
    return cl_ulong{1} << 30;
  };
  EXPECT_TRUE(detail::meets_device_requirements("OpenCL 1.2", extensions, allocation));
  EXPECT_EQ(extension_queries, 0);
  EXPECT_FALSE(detail::meets_device_requirements("unparsable", extensions, allocation));
  EXPECT_FALSE(detail::meets_device_requirements("OpenCL 1.0", extensions, allocation));
  EXPECT_EQ(extension_queries, 1);
  EXPECT_EQ(allocation_queries, 1);
}

class ScopedDeviceTypes {
 public:
  explicit ScopedDeviceTypes(const char* value) {
    const char* old = getenv(kName);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value != nullptr) {
      setenv(kName, value, 1);
    } else {
      unsetenv(kName);
    }
  }
  ~ScopedDeviceTypes() {
    if (had_) {
      setenv(kName, old_.c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }

 private:
  static constexpr const char* kName = "QUILLMARK_OPENCL_DEVICE_TYPES";
  bool had_ = false;
  std::string old_;
};

TEST(OpenCLSelectionTest, DeviceTypeSetting) {
  {
    ScopedDeviceTypes types(nullptr);
    EXPECT_EQ(opencl_device_type(), static_cast<cl_device_type>(CL_DEVICE_TYPE_GPU));
  }
  {
    ScopedDeviceTypes types("gpu");
    EXPECT_EQ(opencl_device_type(), static_cast<cl_device_type>(CL_DEVICE_TYPE_GPU));
  }
  {
    ScopedDeviceTypes types("all");
    EXPECT_EQ(opencl_device_type(), static_cast<cl_device_type>(CL_DEVICE_TYPE_ALL));
  }
  {
    ScopedDeviceTypes types("ALL ");
    EXPECT_EQ(opencl_device_type(), static_cast<cl_device_type>(CL_DEVICE_TYPE_ALL));
  }
}

// Letter case and blanks do not change the meaning; a word that is neither
// all nor gpu is not read as either.
TEST(OpenCLSelectionTest, DeviceTypeSpellings) {
  const struct {
    const char* setting;
    bool understood;
    cl_device_type types;
  } cases[] = {
      {nullptr, true, CL_DEVICE_TYPE_GPU},
      {"gpu", true, CL_DEVICE_TYPE_GPU},
      {" GPU", true, CL_DEVICE_TYPE_GPU},
      {"all", true, CL_DEVICE_TYPE_ALL},
      {"ALL", true, CL_DEVICE_TYPE_ALL},
      {"all ", true, CL_DEVICE_TYPE_ALL},
      {"\tAll\n", true, CL_DEVICE_TYPE_ALL},
      {"cpu", false, 0},
      {"al l", false, 0},
      {"", true, CL_DEVICE_TYPE_GPU},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting == nullptr ? "(unset)" : c.setting);
    cl_device_type types = 0;
    EXPECT_EQ(parse_opencl_device_types(c.setting, &types), c.understood);
    if (c.understood) {
      EXPECT_EQ(types, c.types);
    }
  }
}

TEST(OpenCLSelectionTest, RefusesOtherApisAndNegativeIndexes) {
  ScopedDeviceTypes types("all");
  EXPECT_FALSE(is_valid_opencl_device({1, 0, 0}));
  EXPECT_FALSE(is_valid_opencl_device({3, -2, 0}));
  EXPECT_FALSE(is_valid_opencl_device({3, 0, -2}));
  EXPECT_FALSE(is_valid_opencl_device({3, 1000, 0}));
  EXPECT_FALSE(is_valid_opencl_device({3, 0, 1000}));
}

// With no OpenCL driver registered the loader answers -1001; that is "no OpenCL",
// never an exception. The loader reads its registry once per process, hence the
// fresh process.
TEST(OpenCLSelectionDeathTest, NoDriverMeansNoPlatformsAndNoDevices) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("OCL_ICD_VENDORS", "/nonexistent-qm-icd-dir", 1);
        setenv("QUILLMARK_OPENCL_DEVICE_TYPES", "all", 1);
        bool ok = Platform::platforms().empty() && available_opencl_devices().empty() &&
                  !is_valid_opencl_device({3, 0, 0});
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Runs on the registered OpenCL implementation with every device type admitted.
class OpenCLDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QUILLMARK_OPENCL_DEVICE_TYPES", "all", 1);
    if (Platform::platforms().empty()) GTEST_SKIP() << "no OpenCL platform on this machine";
    const std::vector<ComputeDevice> devices = available_opencl_devices();
    if (devices.empty()) GTEST_SKIP() << "no eligible OpenCL device";
    compute_device_ = devices.front();
    device_ = opencl_device(compute_device_);
    context_ = Context(device_);
  }

  ComputeDevice compute_device_{};
  Device device_;
  Context context_;
};

TEST_F(OpenCLDeviceTest, SelectionMatchesTheScanAndTheSetting) {
  EXPECT_TRUE(is_valid_opencl_device(compute_device_));
  EXPECT_EQ(available_opencl_devices(), detail::scan_opencl_devices());
  if (compute_device_.platform == 0 && compute_device_.device == 0) {
    EXPECT_TRUE(is_valid_opencl_device({3, -1, -1}));
  }
  // Without the setting only GPUs count: every listed device is then a GPU.
  ScopedDeviceTypes gpu_only(nullptr);
  const std::vector<Platform> platforms = Platform::platforms();
  for (const ComputeDevice& d : detail::scan_opencl_devices()) {
    const Device device = platforms.at(d.platform).devices(CL_DEVICE_TYPE_GPU).at(d.device);
    EXPECT_NE(device.device_info<cl_device_type>(CL_DEVICE_TYPE) & CL_DEVICE_TYPE_GPU, 0u);
  }
}

TEST_F(OpenCLDeviceTest, DescriptionIsTheDeviceName) {
  const std::string name = device_.device_info<std::string>(CL_DEVICE_NAME);
  const std::string vendor = device_.device_info<std::string>(CL_DEVICE_VENDOR);
  EXPECT_FALSE(name.empty());
  if (vendor.find("Advanced Micro Devices") == std::string::npos) {
    EXPECT_EQ(opencl_device_description(compute_device_), name);
  }
  EXPECT_EQ(opencl_platform(compute_device_).id(),
            Platform::platforms().at(compute_device_.platform).id());
  EXPECT_FALSE(Platform::platforms().at(0).platform_info(CL_PLATFORM_NAME).empty());
  EXPECT_FALSE(device_.device_info<std::vector<size_t>>(CL_DEVICE_MAX_WORK_ITEM_SIZES).empty());
}

TEST_F(OpenCLDeviceTest, OutOfRangeHandlesAreRefusedNotRead) {
  LogCapture log;
  EXPECT_THROW(opencl_device({3, compute_device_.platform, 1000}), RuntimeError);
  EXPECT_EQ(log.count("FATAL", "Assert failed: is_valid_opencl_device(device). "), 2);
}

TEST_F(OpenCLDeviceTest, ContextCopiesShareOneReferenceCountedHandle) {
  auto references = [](cl_context context) {
    cl_uint count = 0;
    clGetContextInfo(context, CL_CONTEXT_REFERENCE_COUNT, sizeof(count), &count, nullptr);
    return count;
  };
  const cl_uint base = references(context_.handle());
  {
    Context copy = context_;
    EXPECT_EQ(copy.handle(), context_.handle());
    EXPECT_EQ(references(context_.handle()), base + 1);
    Context assigned;
    assigned = copy;
    EXPECT_EQ(references(context_.handle()), base + 2);
  }
  EXPECT_EQ(references(context_.handle()), base);
}

TEST_F(OpenCLDeviceTest, BuffersAreSizedByElementAndZeroSizeIsRefused) {
  DeviceBuffer<cl_float2> pairs(context_, 1000, CL_MEM_READ_WRITE);
  EXPECT_NE(pairs.handle(), nullptr);
  EXPECT_EQ(pairs.size(), 1000u);
  EXPECT_EQ(pairs.bytes(), 8000u);
  size_t allocated = 0;
  clGetMemObjectInfo(pairs.handle(), CL_MEM_SIZE, sizeof(allocated), &allocated, nullptr);
  EXPECT_EQ(allocated, 8000u);

  DeviceBuffer<unsigned char> bytes(context_, 10, CL_MEM_READ_ONLY);
  EXPECT_EQ(bytes.bytes(), bytes.size());

  try {
    DeviceBuffer<float> empty(context_, 0, CL_MEM_READ_WRITE);
    ADD_FAILURE() << "a zero-sized buffer was created";
  } catch (const RuntimeError& error) {
    EXPECT_STREQ(error.what(), "clCreateBuffer");
    EXPECT_EQ(error.err(), CL_INVALID_BUFFER_SIZE);
  }
}

TEST(DeviceImageTest, ChannelTables) {
  const struct {
    cl_channel_order order;
    uint64_t channels;
  } orders[] = {{CL_R, 1},    {CL_A, 1},    {CL_RG, 2},   {CL_RA, 2},        {CL_RGB, 3},
                {CL_RGBA, 4}, {CL_BGRA, 4}, {CL_ARGB, 4}, {CL_INTENSITY, 1}, {CL_LUMINANCE, 1},
                {CL_Rx, 2},   {CL_RGx, 3},  {CL_RGBx, 4}, {0x10BD, 0},       {0, 0}};
  for (const auto& o : orders) EXPECT_EQ(DeviceImage::channels_of(o.order), o.channels) << o.order;
  const struct {
    cl_channel_type type;
    uint64_t bytes;
  } types[] = {{CL_SNORM_INT8, 1},
               {CL_SNORM_INT16, 2},
               {CL_UNORM_INT8, 1},
               {CL_UNORM_INT16, 2},
               {CL_UNORM_SHORT_565, 2},
               {CL_UNORM_SHORT_555, 2},
               {CL_UNORM_INT_101010, 4},
               {CL_SIGNED_INT8, 1},
               {CL_SIGNED_INT16, 2},
               {CL_SIGNED_INT32, 4},
               {CL_UNSIGNED_INT8, 1},
               {CL_UNSIGNED_INT16, 2},
               {CL_UNSIGNED_INT32, 4},
               {CL_HALF_FLOAT, 2},
               {CL_FLOAT, 4},
               {0x10DF, 0}};
  for (const auto& t : types) EXPECT_EQ(DeviceImage::bytes_per_channel(t.type), t.bytes) << t.type;
  // A packed type counts per channel: RGB 565 is 3 x 2 bytes.
  EXPECT_EQ(DeviceImage::channels_of(CL_RGB) * DeviceImage::bytes_per_channel(CL_UNORM_SHORT_565),
            6u);
}

// Uploads a 100 x 50 RGBA image, inverts it with a kernel and reads it back.
// The tally sees every buffer and image made on its thread while it lives,
// apart by whether host data filled it (a processor runtime maps that at once)
// or not (mapped at first use); an inner tally hands its counts outward, and
// what is made with no tally, or after, is not counted. A failed creation
// counts nothing.
TEST_F(OpenCLDeviceTest, TheTallyCountsWhatIsMadeWhileItLives) {
  DeviceBuffer<float> before(context_, 1000, CL_MEM_READ_WRITE);
  std::vector<unsigned char> pixels(16 * 8 * 4, 7);
  DeviceMemoryTally outer;
  DeviceBuffer<cl_float2> pairs(context_, 1000, CL_MEM_READ_WRITE);
  {
    DeviceMemoryTally inner;
    DeviceImage filled(context_, CL_RGBA, CL_UNORM_INT8, 16, 8, pixels.data(), 16 * 4,
                       CL_MEM_READ_ONLY);
    DeviceImage empty(context_, CL_R, CL_FLOAT, 32, 2, nullptr, 0, CL_MEM_WRITE_ONLY);
    try {
      DeviceBuffer<float> refused(context_, 0, CL_MEM_READ_WRITE);
      ADD_FAILURE() << "a zero-sized buffer was created";
    } catch (const RuntimeError&) {
    }
    EXPECT_EQ(inner.objects(), 2u);
    EXPECT_EQ(inner.bytes(), 16u * 8 * 4 + 32 * 2 * 4);
    EXPECT_EQ(inner.deferred_bytes(), 32u * 2 * 4);
    EXPECT_EQ(outer.objects(), 1u);
  }
  EXPECT_EQ(outer.objects(), 3u);
  EXPECT_EQ(outer.bytes(), 8000u + 16 * 8 * 4 + 32 * 2 * 4);
  EXPECT_EQ(outer.deferred_bytes(), 8000u + 32 * 2 * 4);
  uint64_t elsewhere = 0;
  std::thread([&] {
    DeviceMemoryTally own;
    DeviceBuffer<float> other(context_, 10, CL_MEM_READ_WRITE);
    elsewhere = own.bytes();
  }).join();
  EXPECT_EQ(elsewhere, 40u);
  EXPECT_EQ(outer.objects(), 3u);
}

// The variable the runtime sets when it starts exists before any worker could
// start the runtime, with pocl's own value; a value the user gave is kept.
TEST(OpenCLBuildTest, TheRuntimesVariableIsMadeBeforeTheRuntimeStarts) {
  EXPECT_IN_FRESH_PROCESS({
    unsetenv(kHwlocPluginsVariable);
    CHILD_CHECK(initialize_opencl());
    const char* value = getenv(kHwlocPluginsVariable);
    CHILD_CHECK(value != nullptr && std::string(value) == "/dev/null");
  });
  EXPECT_IN_FRESH_PROCESS({
    setenv(kHwlocPluginsVariable, "/opt/hwloc", 1);
    CHILD_CHECK(initialize_opencl());
    CHILD_CHECK(std::string(getenv(kHwlocPluginsVariable)) == "/opt/hwloc");
  });
}

// Builds whose log holds no word from the compiler are the ones retried.
TEST(OpenCLBuildTest, OnlyALogWithoutCompilerMessagesSaysNothing) {
  const struct {
    const char* log;
    bool nothing;
  } cases[] = {
      {"", true},
      {"\n  \n", true},
      {"Device pthread-skylake-avx512-AMD EPYC failed to build the program\n", true},
      {"\nDevice cpu failed to build the program", true},
      {"<source>:3:5: error: use of undeclared identifier 'x'\n"
       "Device cpu failed to build the program\n",
       false},
      {"error: unknown argument: '-bogus'\n", false},
      {"Device cpu failed to build the program, and more", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Program::says_nothing(c.log), c.nothing) << c.log;
  }
}

// Several processes building the same programs into one empty kernel cache at
// the same moment, as a parallel test suite or two runs started together on a
// fresh machine do, all succeed. Without the build lock and the retry, pocl
// 3.1 failed a build (CL_BUILD_PROGRAM_FAILURE, no compiler message) in one
// run of this test in six, and in a harness of its own once ended a process
// with an assertion in its cache code: the race is rare, so each run gives it
// many chances.
TEST(OpenCLBuildTest, ProcessesFillingAnEmptyKernelCacheAtOnceAllBuild) {
  char pattern[] = "/tmp/qm-kcache-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  const std::string peer = std::string(QM_BIN_DIR) + "/opencl_build_peer";
  constexpr int kPeers = 24;
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string cache = root + "/cache" + std::to_string(round);
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> peers;
    for (int i = 0; i < kPeers; ++i) {
      const std::string errors = root + "/peer" + std::to_string(i) + ".txt";
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        dup2(gate[0], STDIN_FILENO);
        close(gate[0]);
        close(gate[1]);
        const int out = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) dup2(out, STDERR_FILENO);
        setenv("POCL_CACHE_DIR", cache.c_str(), 1);
        execl(peer.c_str(), peer.c_str(), "8", static_cast<char*>(nullptr));
        _exit(127);
      }
      peers.push_back(pid);
    }
    close(gate[0]);
    // Every peer has started its runtime and waits: go.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    close(gate[1]);
    for (int i = 0; i < kPeers; ++i) {
      int status = 0;
      ASSERT_EQ(waitpid(peers[i], &status, 0), peers[i]);
      std::ifstream errors(root + "/peer" + std::to_string(i) + ".txt");
      const std::string said((std::istreambuf_iterator<char>(errors)),
                             std::istreambuf_iterator<char>());
      if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
        std::filesystem::remove_all(root);
        GTEST_SKIP() << "this machine has no OpenCL device";
      }
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "peer " << i << " status " << status << ": " << said;
    }
  }
  std::filesystem::remove_all(root);
}

TEST_F(OpenCLDeviceTest, ImageRoundTripThroughAKernel) {
  Image<unsigned char> host(100, 50, 4, 16);
  for (int y = 0; y < host.height(); ++y) {
    for (int x = 0; x < host.width() * 4; ++x) host.row(y)[x] = static_cast<unsigned char>(x + y);
  }
  DeviceImage input(context_, CL_RGBA, CL_UNSIGNED_INT8, &host, CL_MEM_READ_ONLY);
  EXPECT_NE(input.flags() & CL_MEM_COPY_HOST_PTR, 0u);
  DeviceImage output(context_, CL_RGBA, CL_UNSIGNED_INT8, 100, 50, nullptr, 0, CL_MEM_WRITE_ONLY);
  EXPECT_EQ(output.flags(), static_cast<cl_mem_flags>(CL_MEM_WRITE_ONLY));
  EXPECT_EQ(output.size(), 5000u);
  EXPECT_EQ(output.pixel_bytes(), 4u);
  EXPECT_EQ(output.bytes(), 20000u);

  CommandQueue queue(context_, device_, 0);
  // Overwrite the device copy through the queue as the workloads do.
  queue.enqueue_write(input, &host, true);

  Program program(context_,
                  "__kernel void invert(__read_only image2d_t in, __write_only image2d_t out) {\n"
                  "  int2 p = (int2)(get_global_id(0), get_global_id(1));\n"
                  "  write_imageui(out, p, (uint4)(255) - read_imageui(in, p));\n"
                  "}\n");
  program.build(device_, "");
  Kernel kernel = program.kernel("invert");
  EXPECT_EQ(kernel.get_function_name(), "invert");
  kernel.set_argument(0, input);
  kernel.set_argument(1, output);
  const size_t global[2] = {100, 50};
  Event event = queue.enqueue_kernel(kernel, 2, nullptr, global, nullptr);
  event.wait();

  Image<unsigned char> result(3, 3, 1, 1);
  queue.enqueue_read(output, &result, true);
  ASSERT_EQ(result.width(), 100);
  ASSERT_EQ(result.height(), 50);
  EXPECT_EQ(result.channels(), 4);
  EXPECT_EQ(result.alignment(), 32);
  EXPECT_EQ(result.stride(), 416);
  int mismatches = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 400; ++x) mismatches += result.row(y)[x] != 255 - host.row(y)[x];
  }
  EXPECT_EQ(mismatches, 0);

  // A host image of another size would be read past its end: refused.
  Image<unsigned char> small(10, 10, 4, 32);
  EXPECT_THROW(queue.enqueue_write(input, &small, true), RuntimeError);
  queue.finish();
}

// Single-channel planes of 8 and 16 bits move through the same transfers as the
// RGBA pictures: written, doubled by a kernel, read back into a re-shaped host.
TEST_F(OpenCLDeviceTest, SingleChannelImagesOfOneAndTwoBytesRoundTrip) {
  CommandQueue queue(context_, device_, 0);
  Program program(context_,
                  "__kernel void twice(__read_only image2d_t in, __write_only image2d_t out) {\n"
                  "  int2 p = (int2)(get_global_id(0), get_global_id(1));\n"
                  "  write_imagef(out, p, read_imagef(in, p) * 0.5f);\n"
                  "}\n");
  program.build(device_, "");
  Kernel kernel = program.kernel("twice");
  const size_t global[2] = {37, 11};

  Image<unsigned char> grey(37, 11, 1, 1);
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 37; ++x) grey.row(y)[x] = static_cast<unsigned char>(2 * (x + 7 * y));
  }
  DeviceImage grey_in(context_, CL_R, CL_UNORM_INT8, 37, 11, nullptr, 0, CL_MEM_READ_ONLY);
  DeviceImage grey_out(context_, CL_R, CL_UNORM_INT8, 37, 11, nullptr, 0, CL_MEM_WRITE_ONLY);
  queue.enqueue_write(grey_in, &grey, true);
  kernel.set_argument(0, grey_in);
  kernel.set_argument(1, grey_out);
  queue.enqueue_kernel(kernel, 2, nullptr, global, nullptr).wait();
  Image<unsigned char> grey_back(1, 1, 4, 1);
  queue.enqueue_read(grey_out, &grey_back, true);
  ASSERT_EQ(grey_back.channels(), 1);
  ASSERT_EQ(grey_back.width(), 37);
  int mismatches = 0;
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 37; ++x) mismatches += grey_back.row(y)[x] != x + 7 * y;
  }
  EXPECT_EQ(mismatches, 0);

  Image<unsigned short> deep(37, 11, 1, 1);
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 37; ++x) deep.row(y)[x] = static_cast<unsigned short>(1000 * x + 2 * y);
  }
  DeviceImage deep_in(context_, CL_R, CL_UNORM_INT16, 37, 11, nullptr, 0, CL_MEM_READ_ONLY);
  DeviceImage deep_out(context_, CL_R, CL_UNORM_INT16, 37, 11, nullptr, 0, CL_MEM_WRITE_ONLY);
  queue.enqueue_write(deep_in, &deep, true);
  kernel.set_argument(0, deep_in);
  kernel.set_argument(1, deep_out);
  queue.enqueue_kernel(kernel, 2, nullptr, global, nullptr).wait();
  Image<unsigned short> deep_back;
  queue.enqueue_read(deep_out, &deep_back, true);
  ASSERT_EQ(deep_back.channels(), 1);
  ASSERT_EQ(deep_back.height(), 11);
  mismatches = 0;
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 37; ++x) mismatches += deep_back.row(y)[x] != 500 * x + y;
  }
  EXPECT_EQ(mismatches, 0);

  // Samples of the wrong size, or a host of another channel count, are refused.
  EXPECT_THROW(queue.enqueue_write(deep_in, &grey, true), RuntimeError);
  EXPECT_THROW(queue.enqueue_read(grey_out, &deep_back, true), RuntimeError);
  Image<unsigned char> rgba(37, 11, 4, 32);
  EXPECT_THROW(queue.enqueue_write(grey_in, &rgba, true), RuntimeError);
  queue.finish();
}

TEST_F(OpenCLDeviceTest, SyntaxErrorGivesBuildErrorWithTheLog) {
  Program program(context_, "__kernel void broken(__global int* a) { a[0] = ; }\n");
  LogCapture log;
  try {
    program.build(device_, "");
    FAIL() << "the broken kernel built";
  } catch (const BuildError& error) {
    EXPECT_EQ(error.err(), CL_BUILD_PROGRAM_FAILURE);
    EXPECT_STREQ(error.what(), "clBuildProgram");
    EXPECT_FALSE(error.log().empty());
    EXPECT_NE(error.log().find("error"), std::string::npos);
  }
  int error_lines = 0;
  for (const std::string& line : log.lines())
    error_lines += line.find("ERROR:") != std::string::npos;
  EXPECT_EQ(error_lines, 1);
  EXPECT_EQ(log.count("WARNING", "ferrite::RuntimeError -11 clBuildProgram"), 1);
}

}  // namespace
}  // namespace ferrite
