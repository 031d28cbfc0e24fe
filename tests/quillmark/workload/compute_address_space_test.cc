// The compute runner's address-space checks, on figures given by the test: the
// room for the compiler before a workload is made, and its whole need once it
// is made, each refused with the figures that decided it.
#include "quillmark/workload/compute_address_space.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ferrite/cl/opencl_library.h"

namespace quillmark {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

detail::AddressSpace space(uint64_t limit_mib, uint64_t used_mib) {
  detail::AddressSpace s;
  s.limit = limit_mib * kMiB;
  s.used = used_mib * kMiB;
  return s;
}

// The refusal's text, empty when the call passed.
template <typename Check>
std::string refusal(Check check) {
  try {
    check();
  } catch (const ComputeMemoryError& e) {
    return e.what();
  }
  return "";
}

TEST(ComputeAddressSpaceTest, TheCompilerMustFitBeforeTheWorkloadIsMade) {
  const uint64_t reserve = ferrite::kOpenCLCompilerReserve / kMiB;
  ASSERT_GE(reserve, 128u) << "a cold pocl build alone keeps over 100 MiB";
  const struct {
    const char* name;
    uint64_t limit, used;
    bool refused;
  } cases[] = {
      {"no limit", 0, 4000, false},
      {"room for exactly the reserve", 1000, 1000 - reserve, false},
      {"one MiB short", 1000, 1000 - reserve + 1, true},
      {"already past the limit", 1000, 1200, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text =
        refusal([&] { detail::check_compute_start(203, space(c.limit, c.used)); });
    EXPECT_EQ(!text.empty(), c.refused) << text;
  }
  const std::string text = refusal([] { detail::check_compute_start(203, space(781, 764)); });
  for (const std::string& said :
       {"Workload Sobel would need at least " + std::to_string(reserve) + " MiB",
        std::string("the address-space limit (ulimit -v) of 781 MiB leaves 17 MiB"),
        std::string("Raise the limit")}) {
    EXPECT_NE(text.find(said), std::string::npos) << said << "\n" << text;
  }
}

// The need adds what the workload took while it was made (its programs, host
// data and filled device memory are mapped by then), the device memory still
// to be mapped and the compiler's reserve; the room is what the limit left
// before it was made.
TEST(ComputeAddressSpaceTest, AMadeWorkloadMustFitWhatItStillMaps) {
  const uint64_t reserve = ferrite::kOpenCLCompilerReserve / kMiB;
  const uint64_t limit = 2000;
  const uint64_t before = 900;  // room: 1100 MiB
  const struct {
    const char* name;
    uint64_t after, deferred_mib;
    bool refused;
  } cases[] = {
      {"fits with room to spare", 1000, 100, false},
      {"fits exactly", 1000, 1100 - 100 - reserve, false},
      {"one MiB of device memory too many", 1000, 1100 - 100 - reserve + 1, true},
      {"the making took the room", 1900, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = refusal([&] {
      detail::check_compute_made(203, space(limit, before), space(limit, c.after),
                                 c.deferred_mib * kMiB);
    });
    EXPECT_EQ(!text.empty(), c.refused) << text;
  }
  EXPECT_TRUE(refusal([] {
                detail::check_compute_made(203, space(0, 900), space(0, 5000), 64000 * kMiB);
              }).empty());

  const std::string text = refusal(
      [] { detail::check_compute_made(302, space(1200, 900), space(1200, 1020), 128 * kMiB); });
  const std::string need = std::to_string(120 + 128 + reserve) + " MiB";
  for (const std::string& said :
       {"Workload SFFT would need " + need + " of address space",
        std::string("120 MiB taken while it was made, 128 MiB of device memory"),
        std::to_string(reserve) + " MiB for compiling its kernels",
        std::string("the address-space limit (ulimit -v) of 1.2 GiB leaves 300 MiB")}) {
    EXPECT_NE(text.find(said), std::string::npos) << said << "\n" << text;
  }
}

}  // namespace
}  // namespace quillmark
