// Metric value texts: the integer formatter's unit and prefix rules, the
// multiplier formatter and the topology summary.
#include "base/gadget/sysinfo_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <string>

#include "base/string_table.h"

namespace gadget {
namespace {

std::string text(const char* key) {
  // Empty fill arguments. The expectations follow whatever text the table holds for each key.
  return StringTable::instance()->get_string(key, "", "", "", "");
}

struct FormatCase {
  long long value;
  int unit;
  const char* text;
};

// The integers are cast to SystemMetricUnitType, and some units take scaled input: unit 9 counts
// megahertz (2400 gives 2.40 GHz), unit 10 kilobytes, unit 11 megabytes. Three significant digits
// are kept, so 33000000 gives 33.0 MHz. Bytes step by 1024, yet 1048575 B is 1023.999 KB and
// rounds to 1024 KB without moving on to MB.
const FormatCase kFormatCases[] = {
    {8, 1, "8"},
    {-3, 1, "-3"},
    {2700000000LL, 2, "2.70 GHz"},
    {100000000, 2, "100 MHz"},
    {33000000, 2, "33.0 MHz"},
    {999, 2, "999 Hz"},
    {1000, 2, "1.00 KHz"},
    {1023, 3, "1023 B"},
    {1024, 3, "1.00 KB"},
    {32768, 3, "32.0 KB"},
    {262144, 3, "256 KB"},
    {1048575, 3, "1024 KB"},
    {17179869184LL, 3, "16.0 GB"},
    {-2048, 3, "-2.00 KB"},
    {0, 3, "0.00 B"},
    {12000, 4, "12.0 V"},
    {500, 4, "0.50 V"},
    {2, 4, "0.00 V"},
    {1, 4, "1.00 mV"},
    {1500000, 5, "1.50 Amps"},
    {500, 5, "0.50 mAmps"},
    {45, 6, "45.0 C"},
    {9, 7, "0x9"},
    {255, 7, "0xff"},
    {2400, 9, "2.40 GHz"},
    {800, 9, "800 MHz"},
    {0, 9, "0.00 Hz"},
    {512, 10, "512 KB"},
    {2048, 10, "2.00 MB"},
    {64, 11, "64.0 MB"},
    {4096, 11, "4.00 GB"},
    {1234, 0, "1.23 K"},
    {5, 12, "5.00 "},
    {LLONG_MAX, 3, "8.00 EB"},
};

TEST(SysinfoFormat, IntegerTable) {
  // Pins the row count at 34, so dropping a row breaks the build, not just coverage.
  static_assert(sizeof(kFormatCases) / sizeof(kFormatCases[0]) == 34, "the full table");
  for (const FormatCase& c : kFormatCases) {
    EXPECT_EQ(sysinfo_format(c.value, static_cast<SystemMetricUnitType>(c.unit)), c.text)
        << c.value << " in unit " << c.unit;
  }
}

// A decimal comma and digit grouping, as many user locales have.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(SysinfoFormat, IgnoresTheProcessLocale) {
  // The locale takes ownership of the facet (its reference count starts at 0).
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  std::string hertz = sysinfo_format(2700000000LL, kSystemMetricUnitHertz);
  std::string plain = sysinfo_format(1234567LL, kSystemMetricUnitInteger);
  std::string multiplier = sysinfo_format(2.5f, kSystemMetricUnitMultiplier);
  // Restored before the checks, so a failing expectation cannot leave the odd locale to later
  // tests.
  std::locale::global(previous);
  EXPECT_EQ(hertz, "2.70 GHz");
  EXPECT_EQ(plain, "1234567");
  EXPECT_EQ(multiplier, "2.5x");
}

TEST(SysinfoFormat, HexadecimalOfNegativeIsTwosComplement) {
  // -1 is printed as its full 64-bit pattern, sixteen f digits.
  EXPECT_EQ(sysinfo_format(-1LL, kSystemMetricUnitHexadecimal), "0xffffffffffffffff");
}

TEST(SysinfoFormat, BooleanWords) {
  std::string yes = text("boolean_true");
  std::string no = text("boolean_false");
  ASSERT_FALSE(yes.empty());
  ASSERT_NE(yes, no);
  EXPECT_EQ(sysinfo_format(1LL, kSystemMetricUnitBoolean), yes);
  // Any nonzero value counts as true, negative ones included.
  EXPECT_EQ(sysinfo_format(-1LL, kSystemMetricUnitBoolean), yes);
  EXPECT_EQ(sysinfo_format(0LL, kSystemMetricUnitBoolean), no);
}

TEST(SysinfoFormat, Multiplier) {
  EXPECT_EQ(sysinfo_format(2.5f, kSystemMetricUnitMultiplier), "2.5x");
  EXPECT_EQ(sysinfo_format(35.0f, kSystemMetricUnitMultiplier), "35.0x");
  EXPECT_EQ(sysinfo_format(0.0f, kSystemMetricUnitMultiplier), "0.0x");
  // A float with a unit other than the multiplier gives an empty text.
  EXPECT_EQ(sysinfo_format(2.5f, kSystemMetricUnitInteger), "");
}

TEST(SysinfoFormat, Topology) {
  std::string p1 = text("sysinfo_processor"), pn = text("sysinfo_processors");
  std::string c1 = text("sysinfo_core"), cn = text("sysinfo_cores");
  std::string t1 = text("sysinfo_thread"), tn = text("sysinfo_threads");
  for (const std::string* word : {&p1, &pn, &c1, &cn, &t1, &tn}) ASSERT_FALSE(word->empty());
  // Threads appear only when they outnumber cores, as with 4 and 8, but not with 12 and 12 or with
  // 2 and 1. Singular words are used only for exactly 1, and 0 takes the plural.
  EXPECT_EQ(sysinfo_format_topology(1, 4, 8), "1 " + p1 + ", 4 " + cn + ", 8 " + tn);
  EXPECT_EQ(sysinfo_format_topology(2, 12, 12), "2 " + pn + ", 12 " + cn);
  EXPECT_EQ(sysinfo_format_topology(1, 1, 2), "1 " + p1 + ", 1 " + c1 + ", 2 " + tn);
  EXPECT_EQ(sysinfo_format_topology(1, 2, 1), "1 " + p1 + ", 2 " + cn);
  EXPECT_EQ(sysinfo_format_topology(0, 0, 0), "0 " + pn + ", 0 " + cn);
}

}  // namespace
}  // namespace gadget
