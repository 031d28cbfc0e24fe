// Workload units and rate texts. Every workload reports its throughput in one
// unit of work per second; these operations turn such a rate into display text:
// the number, one space, the prefix text and the unit text (the localised texts
// carry whatever spacing the language needs between them). The runners' log
// lines use the automatic form; the backend program shows each workload in the
// fixed prefix that Metadata::workload_si_prefix gives.
#ifndef QUILLMARK_UNITS_H_
#define QUILLMARK_UNITS_H_

#include <string>

namespace quillmark {

enum WorkloadUnit : int {
  kUnitFlops = 1,
  kUnitBytesSecond = 2,
  kUnitAllocsSec = 4,
  kUnitPixelsSec = 9,
  kUnitNodesSec = 10,
  kUnitPairsSec = 11,
  kUnitFramesSec = 12,
  kUnitTraversedEdgesSec = 13,
  kUnitHashesSec = 14,
  kUnitRowsSec = 15,
  kUnitElementsSec = 16,
  kUnitWordsSec = 17,
  kUnitSubwindowsSec = 18,
  kUnitOperationsSec = 19,
  kUnitImagesSec = 20,
  kUnitFunctionsSec = 21,
  kUnitNanoseconds = 22,  // shown as the time of one unit of work, not as a rate
};

enum SIPrefix : int {
  kPrefixNone = 0,
  kPrefixKilo = 1,
  kPrefixMega = 2,
  kPrefixGiga = 3,
  kPrefixTera = 4,
};

// The localisation key of the unit's text; "" for a value without one.
const char* workload_unit_key(WorkloadUnit unit);

// The localised unit text (looked up on every call); "" for a value without a key.
std::string unit_string(WorkloadUnit unit);

// The rate with a prefix chosen to keep the number small: steps of 1024 for bytes
// per second and 1000 otherwise, at most up to tera. One digit after the point
// above 10, else two. Frames per second never take a prefix; the latency unit
// shows 1e9 / rate nanoseconds.
std::string format_workload_rate(float rate, WorkloadUnit unit);

// The rate scaled to the given prefix (none for a value outside 1 to 4), with as
// many digits after the point as keep at least three significant digits.
std::string format_workload_rate(float rate, WorkloadUnit unit, SIPrefix prefix);

namespace detail {
// Digits after the point for the fixed-prefix form: 1 from 10 up, 2 from 1, 3
// from 0.1 and so on; 2 for zero, negative and non-finite values.
int fixed_prefix_digits(float scaled_rate);
}  // namespace detail

}  // namespace quillmark

#endif  // QUILLMARK_UNITS_H_
