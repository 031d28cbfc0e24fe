// Run options, start-up and the version record.
#include "quillmark/options.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "base/logging.h"
#include "base/string_table.h"
#include "quillmark/startup.h"
#include "quillmark/version.h"

namespace quillmark {
namespace {

// cancelled() is false while cancel is null, and true for any nonzero flag value, not only 1.
TEST(OptionsTest, WorkloadOptionsCancelFlag) {
  WorkloadOptions options;
  EXPECT_FALSE(options.cancelled());  // null: cannot be cancelled
  CancelFlag flag{0};
  options.cancel = &flag;
  EXPECT_FALSE(options.cancelled());
  flag.store(1);
  EXPECT_TRUE(options.cancelled());
  flag.store(0x80);
  EXPECT_TRUE(options.cancelled());
  EXPECT_TRUE(options.kernel_source_path.empty());
}

TEST(OptionsTest, BatteryTypeTexts) {
  auto text = [](const char* key) {
    // Looks a text up by key, with four empty extra arguments.
    return StringTable::instance()->get_string(key, "", "", "", "");
  };
  EXPECT_EQ(battery_benchmark_type_string(kBatteryFullDischarge), text("battery_full_discharge"));
  EXPECT_EQ(battery_benchmark_type_string(kBatteryPartialDischarge),
            text("battery_partial_discharge"));
  // 2 names no battery type, so the function falls back to the "unknown" text.
  EXPECT_EQ(battery_benchmark_type_string(static_cast<BatteryBenchmarkType>(2)), text("unknown"));
  // The next two checks keep the comparisons above from passing merely because every look-up came
  // back empty.
  EXPECT_FALSE(text("unknown").empty());
  EXPECT_NE(text("battery_full_discharge"), text("battery_partial_discharge"));
}

TEST(VersionTest, OneRecordForTheProcess) {
  const Version& v = version();
  // version() returns the same object on each call.
  EXPECT_EQ(&v, &version());
  // The project's version in the build system is the one source.
  EXPECT_EQ(v.text, QM_PROJECT_VERSION);
  EXPECT_EQ(std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch),
            QM_PROJECT_VERSION);
  EXPECT_EQ(v.build, QM_BUILD_NUMBER);
  EXPECT_FALSE(v.branch.empty());
  // The commit is exactly ten lowercase hexadecimal characters.
  ASSERT_EQ(v.commit.size(), 10u);
  EXPECT_EQ(v.commit.find_first_not_of("0123456789abcdef"), std::string::npos) << v.commit;
}

TEST(StartupTest, RunsOnceAndRaisesTheLogThreshold) {
  const int before = logging::GetMinLogLevel();
  // The first call raises the threshold to kError. The threshold is then lowered by hand so the
  // second call can show that it changes nothing.
  quillmark_startup();
  EXPECT_EQ(logging::GetMinLogLevel(), logging::kError);
  logging::SetMinLogLevel(logging::kInfo);
  quillmark_startup();  // already started: leaves the threshold alone
  EXPECT_EQ(logging::GetMinLogLevel(), logging::kInfo);
  // Shuts down and restores the earlier threshold so later tests see the logging they started
  // with.
  quillmark_shutdown();
  logging::SetMinLogLevel(before);
}

}  // namespace
}  // namespace quillmark
