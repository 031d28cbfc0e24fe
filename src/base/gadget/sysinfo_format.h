// Display texts of metric values: integers in a unit (scaled through SI prefixes
// with a fixed rule for the number of decimals), clock multipliers, and the
// "packages, cores, threads" summary of a processor. The metric cache stores these
// texts, the system object answers its topology with them, and result documents
// print them. Yes/no words and the topology nouns come from the string table.
#ifndef BASE_GADGET_SYSINFO_FORMAT_H_
#define BASE_GADGET_SYSINFO_FORMAT_H_

#include <cstdint>
#include <string>

namespace gadget {

// Units of the integer formatter (and unit 12 of the float one). A unit outside
// 1-11 scales by 1000 with no suffix.
enum SystemMetricUnitType : int32_t {
  kSystemMetricUnitInteger = 1,      // plain decimal
  kSystemMetricUnitHertz = 2,        // "Hz", base 1000
  kSystemMetricUnitBytes = 3,        // "B", base 1024
  kSystemMetricUnitMillivolts = 4,   // shown in volts
  kSystemMetricUnitMicroamps = 5,    // shown in amperes
  kSystemMetricUnitCelsius = 6,      // "C"
  kSystemMetricUnitHexadecimal = 7,  // "0x" and lower-case digits
  kSystemMetricUnitBoolean = 8,      // the localised yes/no word
  kSystemMetricUnitMegahertz = 9,    // input in MHz
  kSystemMetricUnitKilobytes = 10,   // input in KB
  kSystemMetricUnitMegabytes = 11,   // input in MB
  kSystemMetricUnitMultiplier = 12,  // float overload only: "2.5x"
};

// The display text of an integer in a unit, for example 2700000000 Hz as
// "2.70 GHz" and 1048575 bytes as "1024 KB" (the prefix is chosen before
// rounding). Scaled texts always hold the blank between number and prefix, so a
// unit without a suffix ends in a blank.
std::string sysinfo_format(long long value, SystemMetricUnitType unit);

// A clock multiplier with one decimal and "x" for unit 12; "" for any other unit.
std::string sysinfo_format(float value, SystemMetricUnitType unit);

// "1 <processor>, 4 <cores>, 8 <threads>": the thread part only when there are
// more threads than cores; a count of exactly 1 takes the singular word.
std::string sysinfo_format_topology(long long processors, long long cores, long long threads);

}  // namespace gadget

#endif  // BASE_GADGET_SYSINFO_FORMAT_H_
