// Metric value texts. Numbers go through a classic-locale stream so the decimal
// point is "." and digits are never grouped, whatever the user's locale.
#include "base/gadget/sysinfo_format.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "base/string_table.h"

namespace gadget {

namespace {

// This is the last index of both nine-entry prefix tables, so the scaling loops stop at "Y" or "y"
// and never index past the arrays.
constexpr int kLastPrefix = 8;

const std::string* large_prefixes() {
  static const std::string prefix[] = {"", "K", "M", "G", "T", "P", "E", "Z", "Y"};
  return prefix;
}

const std::string* small_prefixes() {
  static const std::string prefix_small[] = {"", "m", "u", "n", "p", "f", "a", "z", "y"};
  return prefix_small;
}

std::string text(const char* key) {
  return StringTable::instance()->get_string(key, "", "", "", "");
}

std::ostringstream classic_stream() {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  return out;
}

// `start` lets inputs already in MHz, KB or MB begin at a higher prefix. `multiplier` turns milli-
// and micro-units into volts and amperes.
struct Scale {
  double multiplier;  // applied before prefixing
  double base;
  int start;  // index of the first prefix
  const char* suffix;
};

Scale scale_of(SystemMetricUnitType unit) {
  switch (unit) {
    case kSystemMetricUnitHertz:
      return {1.0, 1000.0, 0, "Hz"};
    case kSystemMetricUnitBytes:
      return {1.0, 1024.0, 0, "B"};
    case kSystemMetricUnitMillivolts:
      return {0.001, 1000.0, 0, "V"};
    case kSystemMetricUnitMicroamps:
      return {0.000001, 1000.0, 0, "Amps"};
    case kSystemMetricUnitCelsius:
      return {1.0, 1000.0, 0, "C"};
    case kSystemMetricUnitMegahertz:
      return {1.0, 1000.0, 2, "Hz"};
    case kSystemMetricUnitKilobytes:
      return {1.0, 1024.0, 1, "B"};
    case kSystemMetricUnitMegabytes:
      return {1.0, 1024.0, 2, "B"};
    default:
      // Units with no entry of their own scale by 1000 and get no suffix.
      return {1.0, 1000.0, 0, ""};
  }
}

std::string count_text(long long count, const char* singular, const char* plural) {
  std::ostringstream out = classic_stream();
  out << count << ' ' << text(count == 1 ? singular : plural);
  return out.str();
}

}  // namespace

std::string sysinfo_format(long long value, SystemMetricUnitType unit) {
  std::ostringstream out = classic_stream();
  switch (unit) {
    case kSystemMetricUnitInteger:
      out << value;
      return out.str();
    case kSystemMetricUnitHexadecimal:
      // The value is cast to unsigned, so a negative value shows its two's-complement bits, for
      // example -1 gives 0xffffffffffffffff.
      out << "0x" << std::hex << static_cast<unsigned long long>(value);
      return out.str();
    case kSystemMetricUnitBoolean:
      // Any nonzero value takes the true word.
      return text(value != 0 ? "boolean_true" : "boolean_false");
    default:
      break;
  }

  Scale scale = scale_of(unit);
  // For Hertz, 2700000000 is divided by 1000 three times to 2.7 and reaches index 3 "G", giving
  // "2.70 GHz". Megahertz 2700 starts at index 2 and needs one division to reach the same text.
  double x = static_cast<double>(value) * scale.multiplier;
  const std::string* prefix;
  int i;
  if (std::fabs(x) >= 1.0) {
    prefix = large_prefixes();
    i = scale.start;
    while (i < kLastPrefix && std::fabs(x) >= scale.base) {
      x /= scale.base;
      ++i;
    }
  } else {
    prefix = small_prefixes();
    i = 0;
    // Values between 0.001 and 1 keep no prefix: millivolts 500 gives "0.50 V". Microamps 500
    // (0.0005) is multiplied once to 0.5, giving "0.50 mAmps".
    while (i < kLastPrefix && std::fabs(x) <= 0.001) {
      x *= scale.base;
      ++i;
    }
    // Zero stays at or below 0.001 on every pass, so the loop reaches index 8. Resetting to 0
    // makes it print "0.00 Hz" rather than carry the "y" prefix.
    if (x == 0.0) i = 0;
  }
  // Decimals depend on size: 123.4 prints "123", 12.34 prints "12.3" and 1.234 prints "1.23".
  int decimals = std::fabs(x) >= 100.0 ? 0 : std::fabs(x) >= 10.0 ? 1 : 2;
  out << std::fixed << std::setprecision(decimals) << x << ' ' << prefix[i] << scale.suffix;
  return out.str();
}

std::string sysinfo_format(float value, SystemMetricUnitType unit) {
  if (unit != kSystemMetricUnitMultiplier) return std::string();
  std::ostringstream out = classic_stream();
  out << std::fixed << std::setprecision(1) << value << 'x';
  return out.str();
}

std::string sysinfo_format_topology(long long processors, long long cores, long long threads) {
  std::string result = count_text(processors, "sysinfo_processor", "sysinfo_processors");
  result += ", " + count_text(cores, "sysinfo_core", "sysinfo_cores");
  // (1, 4, 8) gets three parts, while (1, 4, 4) stops after the cores. A count of 0 takes the
  // plural word.
  if (threads > cores) result += ", " + count_text(threads, "sysinfo_thread", "sysinfo_threads");
  return result;
}

}  // namespace gadget
