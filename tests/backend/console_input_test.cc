// What the console form does with input it cannot honour: workload ids no
// section of the run takes, switches the run kind does not use, compute APIs
// without a benchmark and environment settings it cannot read. Each is refused
// with a message naming it (usage status 2), never dropped or read as something
// else. Runs the real backend as the launcher starts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

const std::string kBackend = std::string(QM_BIN_DIR) + "/quillmark_x86_64";

TEST(ConsoleInputTest, InputThatCannotBeHonouredIsRefusedByName) {
  test_support::TemporaryDirectory dir("qm-input-");
  ASSERT_FALSE(dir.path().empty());
  const std::string data = "XDG_DATA_HOME='" + dir.path() + "/data' QUILLMARK_PIN_WORKERS=0";
  const struct {
    std::string environment;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> said;
  } cases[] = {
      {"", {"--cpu", "--workload", "101", "--workload", "999"}, 2, {"--workload 999", "--help"}},
      // Built, but in no section's list.
      {"", {"--cpu", "--workload", "214"}, 2, {"--workload 214", "CPU benchmark"}},
      {"", {"--cpu", "--section", "1", "--workload", "4001"}, 2, {"--workload 4001"}},
      {"", {"--compute", "--workers", "2"}, 2, {"--workers is for the CPU benchmark"}},
      {"", {"--compute", "--section", "2"}, 2, {"--section is for the CPU benchmark"}},
      {"", {"--memory-workers", "2", "--compute"}, 2, {"--memory-workers is for the CPU"}},
      {"", {"--compute", "--compute-api-id", "4"}, 2, {"--compute-api-id takes", "not \"4\""}},
      {"", {"--compute", "--compute-api-id", "0"}, 2, {"--compute-api-id takes", "not \"0\""}},
      {"QUILLMARK_PIN_WORKERS=maybe", {"--cpu"}, 2, {"QUILLMARK_PIN_WORKERS=\"maybe\""}},
      {"QUILLMARK_OPENCL_DEVICE_TYPES=cpus",
       {"--compute"},
       2,
       {"QUILLMARK_OPENCL_DEVICE_TYPES=\"cpus\""}},
      // Every setting by the same rule; a value it does not know is never
      // dropped in silence (the run would go on without what was asked for).
      {"QUILLMARK_METAL_BACKING=metal",
       {"--cpu", "--section", "1", "--workload", "101", "--iterations", "1", "--workload-gap", "0"},
       2,
       {"QUILLMARK_METAL_BACKING=\"metal\"", "opencl"}},
      {"QUILLMARK_METAL_BACKING='open cl'",
       {"--cpu", "--section", "1", "--workload", "101", "--iterations", "1", "--workload-gap", "0"},
       2,
       {"QUILLMARK_METAL_BACKING="}},
      // A compute run's switches on a CPU run are refused as the other way round.
      {"",
       {"--section", "1", "--workload", "101", "--iterations", "1", "--workload-gap", "0",
        "--compute-device-id", "0"},
       2,
       {"--compute-device-id is for the compute benchmark"}},
      // The help is there whatever the environment says.
      {"QUILLMARK_PIN_WORKERS=maybe", {"--help"}, 0, {"Usage:"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--argv0", "q4"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string joined;
    for (const std::string& a : args) joined += a + " ";
    SCOPED_TRACE(c.environment + " " + joined);
    std::string output;
    const int status =
        test_support::run_program(dir.path(), data + " " + c.environment, kBackend, args, &output);
    EXPECT_EQ(status, c.status) << output;
    for (const std::string& text : c.said) {
      EXPECT_NE(output.find(text), std::string::npos) << output;
    }
    if (c.status == 2) {
      EXPECT_EQ(output.rfind("q4: ", 0), 0u) << output;
    }
  }
}

// A device id no API offers is named as such, with the devices there are; the
// setting that admits processor devices is suggested only when it is not
// already in effect, in any of its spellings.
TEST(ConsoleInputTest, ADeviceThatIsNotThereIsNamedWithTheSettingInEffect) {
  test_support::TemporaryDirectory dir("qm-input-");
  ASSERT_FALSE(dir.path().empty());
  const struct {
    std::string setting;
    bool hint;
  } cases[] = {
      {"QUILLMARK_OPENCL_DEVICE_TYPES=all", false},
      {"QUILLMARK_OPENCL_DEVICE_TYPES=ALL", false},
      {"QUILLMARK_OPENCL_DEVICE_TYPES='all '", false},
      {"QUILLMARK_OPENCL_DEVICE_TYPES=gpu", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    std::string output;
    const int status = test_support::run_program(
        dir.path(), "XDG_DATA_HOME='" + dir.path() + "/data' " + c.setting, kBackend,
        {"--argv0", "q4", "--compute", "--compute-api-id", "3", "--compute-device-id", "9",
         "--workload-gap", "0", "--save", "x.qk4"},
        &output);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("has no compute device numbered 9"), std::string::npos) << output;
    EXPECT_EQ(output.find("QUILLMARK_OPENCL_DEVICE_TYPES=all") != std::string::npos, c.hint)
        << output;
  }
}

// An archive whose directory cannot fit in the memory the program may use is
// reported as a shortage of memory, not as a damaged installation. The archive
// is sparse: it claims a 3 GiB directory, which takes no room on disk.
TEST(ConsoleInputTest, RunningOutOfMemoryForTheArchiveIsSaidAsSuch) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot start under an address-space limit";
#endif
  namespace fs = std::filesystem;
  test_support::TemporaryDirectory dir("qm-input-");
  ASSERT_FALSE(dir.path().empty());
  const fs::path install = fs::path(dir.path()) / "install";
  fs::create_directories(install);
  fs::copy_file(kBackend, install / "quillmark_x86_64");
  const uint32_t directory_size = uint32_t{3} << 30;
  {
    std::ofstream archive(install / "quillmark.qmar", std::ios::binary);
    const unsigned char header[12] = {'Q',
                                      'M',
                                      'A',
                                      'R',
                                      12,
                                      0,
                                      0,
                                      0,
                                      static_cast<unsigned char>(directory_size),
                                      static_cast<unsigned char>(directory_size >> 8),
                                      static_cast<unsigned char>(directory_size >> 16),
                                      static_cast<unsigned char>(directory_size >> 24)};
    archive.write(reinterpret_cast<const char*>(header), sizeof header);
  }
  fs::resize_file(install / "quillmark.qmar", uint64_t{12} + directory_size);
  std::string output;
  const int status = test_support::run_program(
      dir.path(), "ulimit -v 2000000; XDG_DATA_HOME='" + dir.path() + "/data'",
      (install / "quillmark_x86_64").string(),
      {"--argv0", "q4", "--cpu", "--workload", "101", "--workload-gap", "0", "--save", "x.qk4"},
      &output);
  EXPECT_EQ(status, 1) << output;
  EXPECT_NE(output.find("not enough memory to load quillmark.qmar"), std::string::npos) << output;
  EXPECT_EQ(output.find("bad_alloc"), std::string::npos) << output;
  EXPECT_EQ(output.find("damaged"), std::string::npos) << output;
}

}  // namespace
