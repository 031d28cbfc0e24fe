// The Metal layer's OpenCL backing and the Metal workload base, on the first
// OpenCL device (pocl's CPU device on our machines; skipped when there is none):
// the signature scan, buffers, bytes, threadgroup memory, textures and samplers
// through a small probe library, the failures a command buffer reports, the
// threadgroup arithmetic, and the tuner's choice and log lines. One probe
// library is built for the whole suite: every pocl build costs most of a second.
#include "quillmark/workload/metal/metal_workload.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ferrite/device_memory_tally.h"
#include "ferrite/log_capture.h"
#include "ferrite/metal/metal_exception.h"
#include "ferrite/metal/metal_library.h"
#include "quillmark/workload/metal/kernel_dialect.h"
#include "quillmark/workload/metal/metal_test_support.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

using metal_layer::KernelSignature;
using metal_layer::MTLCommandBufferStatus;

// Scales a buffer in place through threadgroup memory, adds a constant passed
// by value, and copies a texture; written in the kernel dialect.
const char kProbeSource[] =
    "{{>workload/metal/prelude.metal}}\n"
    "kernel void scale(device int* data {{buffer(0)}}, BYTES(int) add {{buffer(1)}},\n"
    "                  threadgroup int* scratch {{threadgroup(0)}}{{gid1}}{{lid1}}) {\n"
    "  {{gid1_init}}\n"
    "  {{lid1_init}}\n"
    "  scratch[lid] = data[gid] * 2;\n"
    "  BARRIER();\n"
    "  data[gid] = scratch[lid] + add;\n"
    "}\n"
    "kernel void copy(TEXTURE_R(uint) in {{texture(0)}}, TEXTURE_W(uint) out "
    "{{texture(1)}}{{gid2}}) {\n"
    "  {{gid2_init}}\n"
    "  if ((int)gid.x >= TEX_WIDTH(out) || (int)gid.y >= TEX_HEIGHT(out)) return;\n"
    "  WRITE(uint, out, gid.x, gid.y, READ(uint, in, gid.x, gid.y) + MAKE(uint4, 1u));\n"
    "}\n";

// A Metal workload over the probe library whose timings and candidate filter are scripted by the
// test, so the tuner's choice and log lines can be checked without measuring anything real.
class ProbeWorkload : public MetalWorkload {
 public:
  // The library is built before add_function, which looks the name up in it: the library-failure
  // test shows that add_function throws for a name the library lacks.
  explicit ProbeWorkload(const WorkloadOptions* options) : MetalWorkload(options) {
    library_ = build_library("test/metal/probe.metal", {});
    // The true asks for tuning, and {1, 1, 1} is the size kept when tuning is off, as the test
    // that clears optimize shows.
    add_function("scale", true, 1, {1, 1, 1});
  }
  WorkloadUnit units() const override { return kUnitElementsSec; }
  // The probe reports no work and always validates, so only encoding, dispatch and tuning are
  // exercised through it.
  uint64_t compute_work() const override { return 0; }
  bool validate() override { return true; }

  using MetalWorkload::add_function;
  using MetalWorkload::build_library;
  using MetalWorkload::library_;

  // Scripted timings: one value per call of time_run_function, in order.
  std::vector<double> times;
  // Each size the tuner timed, in call order; the tuner test counts one warm-up plus three entries
  // per candidate.
  std::vector<MTLSize> timed;
  // Takes the next scripted time, or 0.001 once the script is used up; the warm-up run also
  // consumes one value.
  double time_run_function(const std::string& /*name*/, MTLSize size) override {
    timed.push_back(size);
    const double t = times.empty() ? 0.001 : times.front();
    // Dropping the front keeps the script aligned with the order of calls.
    if (!times.empty()) times.erase(times.begin());
    return t;
  }
  // Drops candidates wider than keep_up_to; with keep_up_to at 0 every candidate is dropped, and
  // the tuner then throws before timing anything.
  bool skip_local_size(const std::string& /*name*/, MTLSize size) override {
    return size.width > keep_up_to;
  }
  // The default of 1 << 20 is wide enough to keep every candidate width.
  uint64_t keep_up_to = 1u << 20;
};

// One probe is shared by the whole suite and built lazily in the first test that is not skipped,
// because every build of its library is slow.
class MetalWorkloadTest : public testing::Test {
 protected:
  // The sources are registered as assets once, before any test builds them; the prelude include is
  // resolved when the library is built.
  static void SetUpTestSuite() {
    testing_assets::register_bytes("test/metal/probe.metal", kProbeSource);
    // `d[0] = ;` cannot compile, which gives the library-failure test its compilation error.
    testing_assets::register_bytes("test/metal/broken.metal",
                                   "{{>workload/metal/prelude.metal}}\nkernel void broken(device "
                                   "int* d {{buffer(0)}}) { d[0] = ; }\n");
  }
  // The backing is chosen before the probe is created, because the probe's construction is what
  // first queries Metal devices.
  void SetUp() override {
    if (!test_support::use_opencl_backing(&options_)) GTEST_SKIP() << "no OpenCL device";
    if (!probe_) probe_ = std::make_shared<ProbeWorkload>(&options_);
  }
  // Releases the shared probe when the suite ends; any later SetUp would build a new one.
  static void TearDownTestSuite() { probe_.reset(); }

  // Buffers and textures are made on the probe's device, so they can be used with its pipelines
  // and queue.
  metal_layer::MTLDevice& device() { return probe_->metal_device(); }

  // Static: the shared probe keeps a pointer to its options.
  static WorkloadOptions options_;
  // Null until the first SetUp that finds a device.
  static std::shared_ptr<ProbeWorkload> probe_;
};

WorkloadOptions MetalWorkloadTest::options_;
std::shared_ptr<ProbeWorkload> MetalWorkloadTest::probe_;

// Each case maps "kind(index)" to the argument position of kernel k. The first kernel has four
// parameters but only three entries, so the thread-position argument gets no slot. The second case
// reads slots from comments in OpenCL form. The failures are an argument without a slot, a slot
// used twice, and an unclosed parameter list.
TEST(KernelSignatureTest, SlotsMapToArgumentPositions) {
  const struct {
    const char* source;
    bool ok;
    std::map<std::string, uint32_t> positions;  // "kind(index)" -> position, of kernel "k"
  } cases[] = {
      {"kernel void k(device int* a [[buffer(2)]], texture2d<uint, access::read> t [[texture(0)]],"
       " sampler s [[sampler(0)]], uint2 gid [[thread_position_in_grid]]) {}",
       true,
       {{"buffer(2)", 0}, {"texture(0)", 1}, {"sampler(0)", 2}}},
      {"__kernel void k(__global int* a /*[[buffer(1)]]*/, int n /*[[buffer(0)]]*/,\n"
       " __local float* l /*[[threadgroup(0)]]*/) {}",
       true,
       {{"buffer(1)", 0}, {"buffer(0)", 1}, {"threadgroup(0)", 2}}},
      {"kernel void k(device int* a [[buffer(0)]], device int* b) {}", false, {}},
      {"kernel void k(device int* a [[buffer(0)]], device int* b [[buffer(0)]]) {}", false, {}},
      {"kernel void k(device int* a [[buffer(0)]] {}", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    std::map<std::string, KernelSignature> signatures;
    std::string error;
    // On failure the scan returns false and must leave a non-empty error.
    ASSERT_EQ(metal_layer::scan_kernel_signatures(c.source, &signatures, &error), c.ok) << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    const KernelSignature& k = signatures.at("k");
    // arguments counts the bound slots: 3 in the first case, not the kernel's 4 parameters.
    EXPECT_EQ(k.arguments, c.positions.size());
    for (const auto& entry : k.positions) {
      // Rebuilds the text key from the (kind, index) pair, so a slot such as ("buffer", 2) becomes
      // "buffer(2)".
      const std::string slot = entry.first.first + "(" + std::to_string(entry.first.second) + ")";
      EXPECT_EQ(c.positions.at(slot), entry.second) << slot;
    }
  }
}

// The helper is not a kernel, and the double space and newline in "kernel  void\ntwo" must still
// be read as a kernel declaration.
TEST(KernelSignatureTest, EveryKernelOfASourceIsFoundAndHelpersAreNot) {
  std::map<std::string, KernelSignature> signatures;
  std::string error;
  ASSERT_TRUE(metal_layer::scan_kernel_signatures(
      "float helper(float x) { return x; }\n"
      "kernel void one(device float* a [[buffer(0)]]) {}\n"
      "kernel  void\ntwo(device float* a [[buffer(0)]], device float* b [[buffer(1)]]) {}\n",
      &signatures, &error));
  ASSERT_EQ(signatures.size(), 2u);
  EXPECT_EQ(signatures.at("one").arguments, 1u);
  EXPECT_EQ(signatures.at("two").arguments, 2u);
}

// With padding the quotient rounds up, so 1000 / 16 = 62.5 gives 63 and 700 / 16 = 43.75 gives 44;
// without it the quotient truncates to 62 and 43; a single element still needs one threadgroup.
TEST(MetalSizeTest, GlobalSizeIsTheRoundedUpQuotient) {
  const struct {
    MTLSize total, threads;
    bool pad;
    MTLSize groups;
  } cases[] = {
      {{1000, 700, 1}, {16, 16, 1}, true, {63, 44, 1}},
      {{1024, 768, 1}, {16, 16, 1}, true, {64, 48, 1}},  // multiples are not raised
      {{1000, 700, 1}, {16, 16, 1}, false, {62, 43, 1}},
      {{1, 1, 1}, {256, 1, 1}, true, {1, 1, 1}},
      {{256, 1, 1}, {32, 1, 1}, true, {8, 1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MetalWorkload::generate_global_size(c.total, c.threads, c.pad), c.groups)
        << metal_size_text(c.total) << " / " << metal_size_text(c.threads);
  }
  // The text form used in the tuner's log lines.
  EXPECT_EQ(metal_size_text({16, 16, 1}), "{ 16, 16, 1 }");
}

// 64 values i pass through 4 threadgroups of 16 threads, one thread each, and come back as 2i + 5.
TEST_F(MetalWorkloadTest, BuffersBytesAndThreadgroupMemoryReachTheKernel) {
  auto buffer = device().new_buffer_with_length(64 * sizeof(int32_t),
                                                metal_layer::kMTLResourceStorageModeManaged);
  ASSERT_NE(buffer, nullptr);
  auto* values = static_cast<int32_t*>(buffer->contents());
  for (int i = 0; i < 64; ++i) values[i] = i;
  // Tells the backing that the processor wrote the whole managed buffer, so the kernel reads
  // 0..63.
  buffer->did_modify_range(0, buffer->length());

  auto commands = probe_->queue().command_buffer();
  auto encoder = commands->compute_command_encoder();
  encoder->set_compute_pipeline_state(probe_->new_pipeline("scale"));
  encoder->set_buffer(buffer, 0, 0);
  const int32_t add = 5;
  // Slot 1 is the kernel's by-value add argument.
  encoder->set_bytes(&add, sizeof add, 1);
  // One int of scratch for each of the 16 threads in a group, indexed by lid.
  encoder->set_threadgroup_memory_length(16 * sizeof(int32_t), 0);
  encoder->dispatch_threadgroups({4, 1, 1}, {16, 1, 1});
  encoder->end_encoding();
  // The blit copies the device's results back into contents(); managed storage needs it before the
  // processor reads them.
  auto blit = commands->blit_command_encoder();
  blit->synchronize_resource(buffer);
  blit->end_encoding();
  // The processor's copy changes only through the synchronisation.
  values[3] = -1;
  // commit_and_wait throws on failure, as the failure test shows, and returns only once the work
  // is done; values[3] then holds 2 * 3 + 5 = 11, not the -1 written after encoding.
  MetalWorkload::commit_and_wait(*commands, "probe");
  for (int i = 0; i < 64; ++i) EXPECT_EQ(values[i], 2 * i + 5) << i;
}

// With shared storage, the processor's writes reach the kernel without did_modify_range, and
// results come back without a blit: 10i becomes 20i + 1.
TEST_F(MetalWorkloadTest, SharedBuffersNeedNoNotice) {
  auto buffer = device().new_buffer_with_length(16 * sizeof(int32_t),
                                                metal_layer::kMTLResourceStorageModeShared);
  ASSERT_NE(buffer, nullptr);
  auto* values = static_cast<int32_t*>(buffer->contents());
  for (int i = 0; i < 16; ++i) values[i] = 10 * i;
  auto commands = probe_->queue().command_buffer();
  auto encoder = commands->compute_command_encoder();
  encoder->set_compute_pipeline_state(probe_->new_pipeline("scale"));
  encoder->set_buffer(buffer, 0, 0);
  const int32_t add = 1;
  encoder->set_bytes(&add, sizeof add, 1);
  encoder->set_threadgroup_memory_length(16 * sizeof(int32_t), 0);
  encoder->dispatch_threadgroups({1, 1, 1}, {16, 1, 1});
  encoder->end_encoding();
  MetalWorkload::commit_and_wait(*commands, "probe");
  for (int i = 0; i < 16; ++i) EXPECT_EQ(values[i], 20 * i + 1) << i;
}

// A 5 x 3 RGBA8Uint texture is 20 bytes a row; the copy kernel adds 1 to every channel.
TEST_F(MetalWorkloadTest, TexturesRoundTripThroughAKernel) {
  metal_layer::MTLTextureDescriptor descriptor;
  descriptor.pixel_format = metal_layer::kMTLPixelFormatRGBA8Uint;
  descriptor.width = 5;
  descriptor.height = 3;
  descriptor.usage = metal_layer::kMTLTextureUsageShaderRead;
  auto in = device().new_texture_with_descriptor(descriptor);
  descriptor.usage = metal_layer::kMTLTextureUsageShaderWrite;
  auto out = device().new_texture_with_descriptor(descriptor);
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  // Rows padded to 32 bytes, as the workloads' pictures are.
  std::vector<unsigned char> pixels(32 * 3, 0);
  for (int y = 0; y < 3; ++y) {
    for (int i = 0; i < 20; ++i) pixels[y * 32 + i] = static_cast<unsigned char>(y * 20 + i);
  }
  const auto region = metal_layer::MTLRegionMake2D(0, 0, 5, 3);
  // Bytes per row 32 and bytes per image 96, which is three padded rows.
  in->replace_region(region, 0, 0, pixels.data(), 32, 96);

  auto commands = probe_->queue().command_buffer();
  auto encoder = commands->compute_command_encoder();
  encoder->set_compute_pipeline_state(probe_->new_pipeline("copy"));
  encoder->set_texture(in, 0);
  encoder->set_texture(out, 1);
  // One 8 x 4 threadgroup covers the 5 x 3 texture; the kernel's bounds check stops the threads
  // outside it.
  encoder->dispatch_threadgroups({1, 1, 1}, {8, 4, 1});
  encoder->end_encoding();
  MetalWorkload::commit_and_wait(*commands, "copy");

  // Filled with 0xee so that any write into the row padding would show.
  std::vector<unsigned char> result(32 * 3, 0xee);
  out->get_bytes(result.data(), 32, 96, region, 0, 0);
  for (int y = 0; y < 3; ++y) {
    // Each byte comes back as y * 20 + i + 1, one more than the value written.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(result[y * 32 + i], y * 20 + i + 1) << y << " " << i;
    EXPECT_EQ(result[y * 32 + 20], 0xee);  // the row padding is left alone
  }
  // Regions outside the texture and rows shorter than the region are refused.
  EXPECT_THROW(
      in->replace_region(metal_layer::MTLRegionMake2D(1, 0, 5, 3), 0, 0, pixels.data(), 32, 96),
      std::out_of_range);
  // A 16-byte row is shorter than the 20 bytes that 5 RGBA pixels need.
  EXPECT_THROW(in->replace_region(region, 0, 0, pixels.data(), 16, 48), std::out_of_range);
  // A level argument of 1 is refused just as the bad regions are.
  EXPECT_THROW(out->get_bytes(result.data(), 32, 96, region, 1, 0), std::out_of_range);
}

// A failed command buffer ends with status kError and an error text, while commit_and_wait turns
// the same failure into a runtime_error labelled with its name.
TEST_F(MetalWorkloadTest, CommandBufferFailuresAreReportedNotThrown) {
  auto buffer = device().new_buffer_with_length(64, metal_layer::kMTLResourceStorageModeManaged);
  const struct {
    const char* what;
    std::function<void(metal_layer::MTLComputeCommandEncoder&)> encode;
    const char* error;
  } cases[] = {
      {"a slot left unbound",
       [&](metal_layer::MTLComputeCommandEncoder& e) {
         // Nothing is set at buffer(1), which the kernel's add argument needs.
         e.set_compute_pipeline_state(probe_->new_pipeline("scale"));
         e.set_buffer(buffer, 0, 0);
         e.set_threadgroup_memory_length(64, 0);
         e.dispatch_threadgroups({1, 1, 1}, {16, 1, 1});
       },
       "nothing is bound at buffer(1)"},
      {"no pipeline",
       [&](metal_layer::MTLComputeCommandEncoder& e) {
         e.dispatch_threadgroups({1, 1, 1}, {1, 1, 1});
       },
       "without a compute pipeline state"},
      {"a threadgroup larger than the device allows",
       [&](metal_layer::MTLComputeCommandEncoder& e) {
         const int32_t add = 0;
         e.set_compute_pipeline_state(probe_->new_pipeline("scale"));
         e.set_buffer(buffer, 0, 0);
         e.set_bytes(&add, sizeof add, 1);
         e.set_threadgroup_memory_length(64, 0);
         // 1 << 20 threads per group exceeds what the device allows, so the failure surfaces from
         // the OpenCL enqueue.
         e.dispatch_threadgroups({1, 1, 1}, {1u << 20, 1, 1});
       },
       "clEnqueueNDRangeKernel failed"},
      {"a buffer offset",
       [&](metal_layer::MTLComputeCommandEncoder& e) { e.set_buffer(buffer, 4, 0); },
       "offsets other than 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto commands = probe_->queue().command_buffer();
    auto encoder = commands->compute_command_encoder();
    // Committing and waiting by hand lets the status and error be read without an exception.
    c.encode(*encoder);
    encoder->end_encoding();
    commands->commit();
    commands->wait_until_completed();
    EXPECT_EQ(commands->status(), MTLCommandBufferStatus::kError);
    EXPECT_NE(commands->error().find(c.error), std::string::npos) << commands->error();
    try {
      auto again = probe_->queue().command_buffer();
      auto e = again->compute_command_encoder();
      c.encode(*e);
      // The label "case" must appear in the exception's message.
      MetalWorkload::commit_and_wait(*again, "case");
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("Metal command buffer (case) failed: "),
                std::string::npos);
    }
  }
  // A committed buffer takes no more work.
  auto commands = probe_->queue().command_buffer();
  // An empty command buffer completes without error.
  commands->commit();
  commands->wait_until_completed();
  EXPECT_EQ(commands->status(), MTLCommandBufferStatus::kCompleted);
  // Asking for an encoder after commit turns the status to kError instead of throwing.
  commands->compute_command_encoder();
  EXPECT_EQ(commands->status(), MTLCommandBufferStatus::kError);
}

// The OpenCL backing reports what it asks the device for, so that the compute
// runner can weigh it against an address-space limit: a buffer is made from its
// bytes (filled at once), a texture empty (mapped at first use).
TEST_F(MetalWorkloadTest, TheBackingCountsItsDeviceMemory) {
  // The tally counts what is allocated while it exists: 2 objects, 1000 + 256 = 1256 bytes, of
  // which the texture's 256 are deferred.
  ferrite::DeviceMemoryTally tally;
  auto buffer = device().new_buffer_with_length(1000, metal_layer::kMTLResourceStorageModeShared);
  ASSERT_NE(buffer, nullptr);
  metal_layer::MTLTextureDescriptor texture;
  texture.pixel_format = metal_layer::kMTLPixelFormatRGBA8Unorm;
  texture.width = 16;
  texture.height = 4;
  ASSERT_NE(device().new_texture_with_descriptor(texture), nullptr);
  // A zero-width texture is refused and adds nothing to the tally.
  texture.width = 0;  // refused: nothing to count
  EXPECT_EQ(device().new_texture_with_descriptor(texture), nullptr);
  EXPECT_EQ(tally.objects(), 2u);
  EXPECT_EQ(tally.bytes(), 1000u + 16 * 4 * 4);
  EXPECT_EQ(tally.deferred_bytes(), 16u * 4 * 4);
}

// Invalid pixel formats and empty textures are refused. Samplers are accepted only with equal min
// and mag filters and equal s and t address modes, and repeat is refused on pixel coordinates even
// when both modes agree.
TEST_F(MetalWorkloadTest, UnsupportedObjectsAreRefused) {
  metal_layer::MTLTextureDescriptor texture;
  texture.pixel_format = metal_layer::kMTLPixelFormatInvalid;
  texture.width = texture.height = 4;
  EXPECT_EQ(device().new_texture_with_descriptor(texture), nullptr);
  texture.pixel_format = metal_layer::kMTLPixelFormatR16Unorm;
  texture.width = 0;
  EXPECT_EQ(device().new_texture_with_descriptor(texture), nullptr);

  metal_layer::MTLSamplerDescriptor sampler;
  sampler.normalized_coordinates = false;
  EXPECT_NE(device().new_sampler_state_with_descriptor(sampler), nullptr);
  sampler.mag_filter = metal_layer::kMTLSamplerMinMagFilterLinear;  // filters differ
  EXPECT_EQ(device().new_sampler_state_with_descriptor(sampler), nullptr);
  sampler.mag_filter = metal_layer::kMTLSamplerMinMagFilterNearest;
  sampler.s_address_mode = metal_layer::kMTLSamplerAddressModeRepeat;  // modes differ
  EXPECT_EQ(device().new_sampler_state_with_descriptor(sampler), nullptr);
  sampler.t_address_mode = metal_layer::kMTLSamplerAddressModeRepeat;  // repeat on pixels
  EXPECT_EQ(device().new_sampler_state_with_descriptor(sampler), nullptr);

  auto buffer = device().new_buffer_with_length(8, metal_layer::kMTLResourceStorageModeManaged);
  // Offset 4 plus length 5 ends at 9, past the 8-byte buffer.
  EXPECT_THROW(buffer->did_modify_range(4, 5), std::out_of_range);
}

TEST_F(MetalWorkloadTest, LibraryFailuresThrowWhatTheyAre) {
  LogCapture log;
  try {
    probe_->build_library("test/metal/broken.metal", {});
    ADD_FAILURE() << "no exception";
  } catch (const MetalException& e) {
    // The test expects the exception to carry error code 2 and a message starting with the domain
    // and "Compilation failed".
    EXPECT_EQ(e.err(), 2);
    EXPECT_EQ(std::string(e.what()).rfind("MTLLibraryErrorDomain Compilation failed: ", 0), 0u)
        << e.what();
  }
  EXPECT_THROW(probe_->add_function("missing", true, 1, {1, 1, 1}), std::runtime_error);
  // new_pipeline throws for this name, just as add_function does for a missing one.
  EXPECT_THROW(probe_->new_pipeline("upload_uint_buffer"), std::runtime_error);
}

// Six candidates, from width up to 32 times width, each scored by the sum of its three runs:
// 0.006, 0.004, 0.003, 0.004, 0.5 and 0.003. The tie is kept by the earlier candidate, 4 times
// width, so a later one wins only with a strictly lower score.
TEST_F(MetalWorkloadTest, TunerPicksTheEarlierOfEqualScoresAndLogsEachCandidate) {
  ProbeWorkload workload(&options_);
  const auto& pipeline = *workload.get_config("scale").pipeline;
  const uint64_t width = pipeline.thread_execution_width();
  // The pipeline must allow threadgroups at least 8 times its execution width.
  ASSERT_GE(pipeline.max_total_threads_per_threadgroup(), 8 * width);
  workload.keep_up_to = 32 * width;  // width, 2 x, 4 x ... 32 x: six candidates
  // Warm-up, then three runs per candidate: the third and the sixth score 0.003.
  workload.times = {9.0,                   // warm-up
                    0.002, 0.002, 0.002,   // { width }
                    0.004, 0.0,   0.0,     // { 2 width }
                    0.001, 0.001, 0.001,   // { 4 width }: 0.003
                    0.002, 0.001, 0.001,   // { 8 width }
                    0.5,   0.0,   0.0,     // { 16 width }
                    0.001, 0.001, 0.001};  // { 32 width }: 0.003 again
  LogCapture log;
  EXPECT_TRUE(workload.optimize_local_sizes());
  // 19 calls: one warm-up and three for each of the six candidates.
  EXPECT_EQ(workload.timed.size(), 1u + 6 * 3);
  const MTLSize best{4 * width, 1, 1};
  EXPECT_EQ(workload.get_config("scale").threads_per_threadgroup, best);
  // Each candidate is logged once, with its summed time.
  EXPECT_EQ(log.count("INFO", "scale: testing { " + std::to_string(width) + ", 1, 1 } 0.006s"), 1);
  EXPECT_EQ(log.count("INFO", "scale: testing { " + std::to_string(4 * width) + ", 1, 1 } 0.003s"),
            1);
  // The chosen size is logged with its score.
  EXPECT_EQ(log.count("INFO", "scale: using { " + std::to_string(4 * width) + ", 1, 1 } 0.003s"),
            1);
}

// Nothing left to try: the tuner stops before running anything, with the
// OpenCL tuner's error naming the function (not a bare range error of the
// empty candidate list).
TEST_F(MetalWorkloadTest, NoCandidateLeftEndsTheTunerNamingTheFunction) {
  ProbeWorkload workload(&options_);
  // Every width is above 0, so no candidate remains.
  workload.keep_up_to = 0;
  try {
    workload.optimize_local_sizes();
    ADD_FAILURE() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "kernel scale has no work-group size to try");
  }
  // Not even the warm-up ran.
  EXPECT_TRUE(workload.timed.empty());
}

TEST_F(MetalWorkloadTest, FunctionsNotAskingForTuningKeepTheirSize) {
  ProbeWorkload workload(&options_);
  // With tuning off, the tuner skips the function, still reports success and keeps the
  // constructor's {1, 1, 1}.
  workload.get_config("scale").optimize = false;
  EXPECT_TRUE(workload.optimize_local_sizes());
  EXPECT_TRUE(workload.timed.empty());
  EXPECT_EQ(workload.get_config("scale").threads_per_threadgroup, (MTLSize{1, 1, 1}));
}

// Under this backing, the Metal device list comes from the OpenCL devices. device(0) is the first
// entry of MTLCopyAllDevices, device(-1) also returns a device, and kernels are compiled as
// OpenCL.
TEST_F(MetalWorkloadTest, TheDeviceListFollowsTheOpenCLDevices) {
  EXPECT_TRUE(initialize_metal());
  EXPECT_FALSE(available_metal_devices().empty());
  EXPECT_NE(MetalWorkload::device(-1), nullptr);
  EXPECT_EQ(MetalWorkload::device(0), metal_layer::MTLCopyAllDevices().front());
  EXPECT_EQ(device().shading_language(), metal_layer::MTLShadingLanguage::kOpenCL);
  EXPECT_FALSE(metal_device_description({kComputeAPIMetal, 0, 0}).empty());
}

}  // namespace
}  // namespace quillmark
