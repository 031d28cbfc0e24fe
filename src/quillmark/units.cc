// Rate texts. The automatic form keeps its five prefix texts for the life of the
// process; unit texts and the fixed-prefix texts are looked up on every call.
#include "quillmark/units.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <vector>

#include "base/string_table.h"

namespace quillmark {
namespace {

std::string localised(const char* key) {
  // The key is looked up with no arguments to substitute.
  return StringTable::instance()->get_string(key, "", "", "", "");
}

const char* prefix_key(int prefix) {
  switch (prefix) {
    case kPrefixKilo:
      return "prefix_kilo";
    case kPrefixMega:
      return "prefix_mega";
    case kPrefixGiga:
      return "prefix_giga";
    case kPrefixTera:
      return "prefix_tera";
    default:
      // kPrefixNone and any other value have no key; the fixed-prefix form asks only for 1 to 4.
      return "";
  }
}

// Index 0 is the empty text, 1 to 4 kilo to tera.
const std::vector<std::string>& prefix_texts() {
  // As a function-local static it is built once, on first use, and its initialisation is
  // thread-safe; the indices match the step count of the automatic form.
  static const std::vector<std::string> texts = {"", localised("prefix_kilo"),
                                                 localised("prefix_mega"), localised("prefix_giga"),
                                                 localised("prefix_tera")};
  return texts;
}

// Bytes per second step in 1024s, so 3 x 1024 x 1024 shows as 3.00 with the mega text.
float prefix_base(WorkloadUnit unit) { return unit == kUnitBytesSecond ? 1024.0f : 1000.0f; }

std::string fixed(float value, int digits) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(digits) << value;
  return out.str();
}

}  // namespace

const char* workload_unit_key(WorkloadUnit unit) {
  switch (unit) {
    case kUnitFlops:
      return "unit_flops";
    case kUnitBytesSecond:
      return "unit_bytes_second";
    case kUnitAllocsSec:
      return "unit_allocs_sec";
    case kUnitPixelsSec:
      return "unit_pixels_sec";
    case kUnitNodesSec:
      return "unit_nodes_sec";
    case kUnitPairsSec:
      return "unit_pairs_sec";
    case kUnitFramesSec:
      return "unit_frames_sec";
    case kUnitTraversedEdgesSec:
      return "unit_traversed_edges_sec";
    case kUnitHashesSec:
      return "unit_hashes_sec";
    case kUnitRowsSec:
      return "unit_rows_sec";
    case kUnitElementsSec:
      return "unit_elements_sec";
    case kUnitWordsSec:
      return "unit_words_sec";
    case kUnitSubwindowsSec:
      return "unit_subwindows_sec";
    case kUnitOperationsSec:
      return "unit_operations_sec";
    case kUnitImagesSec:
      return "unit_images_sec";
    case kUnitFunctionsSec:
      return "unit_functions_sec";
    case kUnitNanoseconds:
      return "unit_nanoseconds";
  }
  // Reached by any value not named in the enum, since the switch has no default.
  return "";
}

std::string unit_string(WorkloadUnit unit) {
  const char* key = workload_unit_key(unit);
  return *key == '\0' ? std::string() : localised(key);
}

std::string format_workload_rate(float rate, WorkloadUnit unit) {
  const std::vector<std::string>& prefixes = prefix_texts();
  if (unit == kUnitNanoseconds) {
    // 2,000,000 per second shows as 500.0 ns; a rate of 0 divides to infinity.
    return fixed(1000000000.0f / rate, 1) + " " + unit_string(kUnitNanoseconds);
  }
  if (unit == kUnitFramesSec) return fixed(rate, 1) + " " + unit_string(kUnitFramesSec);

  const float base = prefix_base(unit);
  int steps = 0;
  // 2,500,000 pixels per second divides twice to 2.5, giving steps 2 and the mega text; past tera
  // the number grows instead, so 5e15 shows as 5000.0 with tera.
  while (rate >= base && steps < 4) {
    rate /= base;
    ++steps;
  }
  // The test is strictly above 10, so exactly 10 keeps two digits: 10.00.
  return fixed(rate, rate > 10.0f ? 1 : 2) + " " + prefixes[steps] + unit_string(unit);
}

std::string format_workload_rate(float rate, WorkloadUnit unit, SIPrefix prefix) {
  int power = 0;
  std::string prefix_text;
  // Out-of-range prefixes, kPrefixNone included, leave power 0 and no prefix text, so the rate is
  // shown unscaled.
  if (prefix >= kPrefixKilo && prefix <= kPrefixTera) {
    power = prefix;
    prefix_text = localised(prefix_key(prefix));
  }
  // The enum value is the power, so mega divides by 1000 squared, or by 1024 squared for bytes;
  // the division is done in double.
  const float scaled = static_cast<float>(static_cast<double>(rate) /
                                          std::pow(static_cast<double>(prefix_base(unit)), power));
  return fixed(scaled, detail::fixed_prefix_digits(scaled)) + " " + prefix_text + unit_string(unit);
}

namespace detail {

int fixed_prefix_digits(float scaled_rate) {
  // Zero, negative and NaN rates never reach 10 by multiplying; they get the
  // automatic form's two digits. Infinity counts as large.
  if (!(scaled_rate > 0.0f)) return 2;
  int digits = 1;
  // Each multiplication by 10 until the copy reaches 10 adds a digit: 2.5 gives 2 (2.50); 0.05
  // goes 0.5, 5, 50 and gives 4 (0.0500), keeping three significant digits. Infinity skips the
  // loop and gets 1.
  for (float copy = scaled_rate; copy < 10.0f; copy *= 10.0f) ++digits;
  return digits;
}

}  // namespace detail
}  // namespace quillmark
