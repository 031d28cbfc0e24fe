// Rate texts: the automatic prefix form (base 1024 for bytes, stops at tera,
// frames and latency without prefix) and the fixed-prefix form with its digit
// count, including rates that never reach 10 by multiplying.
#include "quillmark/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/string_table.h"

namespace quillmark {
namespace {

// Looks a key up in the shared string table with empty arguments, so the expectations follow
// whatever texts the table holds instead of repeating them.
std::string text(const std::string& key) {
  return StringTable::instance()->get_string(key, "", "", "", "");
}

TEST(UnitsTest, UnitTextsComeFromTheirKeys) {
  EXPECT_EQ(unit_string(kUnitPixelsSec), text("unit_pixels_sec"));
  EXPECT_FALSE(unit_string(kUnitPixelsSec).empty());
  EXPECT_EQ(unit_string(kUnitNanoseconds), text("unit_nanoseconds"));
  // The list mixes gaps inside the numbering (0, 3, 5 to 8) with values past both ends (23, -1),
  // and each one must give both an empty text and an empty key.
  for (int keyless : {0, 3, 5, 6, 7, 8, 23, -1}) {
    EXPECT_EQ(unit_string(static_cast<WorkloadUnit>(keyless)), "") << keyless;
    EXPECT_STREQ(workload_unit_key(static_cast<WorkloadUnit>(keyless)), "") << keyless;
  }
  // Every key that a unit does have must exist in the table, so a unit pointing at a missing entry
  // fails here rather than showing an empty label.
  for (int unit = 1; unit <= 22; ++unit) {
    const std::string key = workload_unit_key(static_cast<WorkloadUnit>(unit));
    if (!key.empty()) {
      EXPECT_TRUE(StringTable::instance()->has_key(key)) << key;
    }
  }
}

TEST(UnitsTest, AutomaticPrefix) {
  const std::string K = text("prefix_kilo"), M = text("prefix_mega"), T = text("prefix_tera");
  const std::string u2 = text("unit_bytes_second"), u9 = text("unit_pixels_sec");
  struct Case {
    float rate;
    WorkloadUnit unit;
    std::string expected;
  };
  // Bytes scale by 1024 and pixels by 1000, so 1536 / 1024 gives 1.50 K and 2500000 / 1e6 gives
  // 2.50 M. Tera is the largest prefix, so 2e15 stays at 2000.0 T. The expected 50.0 for latency
  // equals 1e9 divided by 20000000. Frames never take a prefix, and unit 3, which has no key,
  // keeps only the prefix.
  const Case cases[] = {
      {1536, kUnitBytesSecond, "1.50 " + K + u2},
      {2500000, kUnitPixelsSec, "2.50 " + M + u9},
      {12345, kUnitPixelsSec, "12.3 " + K + u9},
      {999, kUnitPixelsSec, "999.0 " + u9},
      {10, kUnitPixelsSec, "10.00 " + u9},
      {0, kUnitPixelsSec, "0.00 " + u9},
      {2e15f, kUnitPixelsSec, "2000.0 " + T + u9},
      {20000000, kUnitNanoseconds, "50.0 " + text("unit_nanoseconds")},
      {60, kUnitFramesSec, "60.0 " + text("unit_frames_sec")},
      {6e9f, kUnitFramesSec, "6000000000.0 " + text("unit_frames_sec")},
      {2000, static_cast<WorkloadUnit>(3), "2.00 " + K},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_workload_rate(c.rate, c.unit), c.expected) << c.rate << " " << c.unit;
  }
}

TEST(UnitsTest, FixedPrefix) {
  const std::string M = text("prefix_mega"), G = text("prefix_giga"), K = text("prefix_kilo");
  const std::string u2 = text("unit_bytes_second"), u9 = text("unit_pixels_sec");
  struct Case {
    float rate;
    WorkloadUnit unit;
    int prefix;
    std::string expected;
  };
  // At giga, 2500000 becomes 0.0025 and is written with five decimals. Prefix 7 lies outside the
  // named prefixes and is written like no prefix.
  const Case cases[] = {
      {2500000, kUnitPixelsSec, kPrefixMega, "2.50 " + M + u9},
      {2500000, kUnitPixelsSec, kPrefixGiga, "0.00250 " + G + u9},
      {50, kUnitPixelsSec, kPrefixNone, "50.0 " + u9},
      {50, kUnitPixelsSec, 7, "50.0 " + u9},
      {2048, kUnitBytesSecond, kPrefixKilo, "2.00 " + K + u2},
      // No special case for latency: scaled and labelled like any unit.
      {2000, kUnitNanoseconds, kPrefixKilo, "2.00 " + K + text("unit_nanoseconds")},
      // Rates that never reach 10 by multiplying still give a finite text.
      {0, kUnitPixelsSec, kPrefixMega, "0.00 " + M + u9},
      {-5000000, kUnitPixelsSec, kPrefixMega, "-5.00 " + M + u9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_workload_rate(c.rate, c.unit, static_cast<SIPrefix>(c.prefix)), c.expected)
        << c.rate << " " << c.unit << " " << c.prefix;
  }
}

// The count is one plus the number of times the value is multiplied by ten before it reaches 10.
// For example, 0.5 goes to 5 and then 50, which is two times and gives 3, and 0.0025 takes four
// times and gives 5. Zero, negatives and NaN never reach 10 and get 2, while infinity is already
// past it and gets 1.
TEST(UnitsTest, FixedPrefixDigitCountTerminates) {
  struct Case {
    float scaled;
    int digits;
  };
  const Case cases[] = {
      {10.0f, 1},
      {123.0f, 1},
      {9.99f, 2},
      {1.0f, 2},
      {0.5f, 3},
      {0.0025f, 5},
      {0.0f, 2},
      {-1.0f, 2},
      {-0.001f, 2},
      {std::numeric_limits<float>::quiet_NaN(), 2},
      {std::numeric_limits<float>::infinity(), 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detail::fixed_prefix_digits(c.scaled), c.digits) << c.scaled;
  // The smallest positive float still ends, with one digit per factor of ten.
  const int tiny = detail::fixed_prefix_digits(std::numeric_limits<float>::denorm_min());
  // denorm_min is about 1.4e-45 and so needs some 46 multiplications; the range leaves room for
  // float rounding on the way.
  EXPECT_GE(tiny, 46);
  EXPECT_LE(tiny, 48);
}

}  // namespace
}  // namespace quillmark
