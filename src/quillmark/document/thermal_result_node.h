// ThermalResultNode: one sample of a thermal run (an element of a thermal
// document's "results"): when it was taken, which processor core it belongs
// to, the clock frequency with its individual readings, and the run-time figures
// of the work at that moment. The core and the frequency are signed; the
// readings and the reals are not.
#ifndef QUILLMARK_DOCUMENT_THERMAL_RESULT_NODE_H_
#define QUILLMARK_DOCUMENT_THERMAL_RESULT_NODE_H_

#include <string>
#include <vector>

#include "quillmark/document/node.h"

namespace quillmark {

class ThermalResultNode : public Node {
 public:
  // Core -1, no readings, everything else 0.
  ThermalResultNode();
  ~ThermalResultNode() override;

  const std::vector<NodeElement>& elements() const override;
  std::string node_name() const override;  // "result"
  // Always "": the document digest covers the sample through checksum_data().
  virtual std::string checksum();

  double timestamp() const { return timestamp_; }
  long long frequency() const { return frequency_; }
  int core() const { return core_; }
  const std::vector<long long>& frequencies() const { return frequencies_; }
  double runtime_target() const { return runtime_target_; }
  double runtime_mean() const { return runtime_mean_; }
  double runtime_stddev() const { return runtime_stddev_; }
  void set_timestamp(double value) { timestamp_ = value; }
  void set_frequency(long long value) { frequency_ = value; }
  void set_core(int value) { core_ = value; }
  void set_frequencies(const std::vector<long long>& values) { frequencies_ = values; }
  void set_runtime_target(double value) { runtime_target_ = value; }
  void set_runtime_mean(double value) { runtime_mean_ = value; }
  void set_runtime_stddev(double value) { runtime_stddev_ = value; }

 private:
  double timestamp_ = 0.0;              // seconds
  long long frequency_ = 0;             // MHz
  int core_ = -1;                       // processor core of the sample
  std::vector<long long> frequencies_;  // clock readings, MHz, one CSV column each
  double runtime_target_ = 0.0;         // target run time of the work
  double runtime_mean_ = 0.0;           // mean run time of the work
  double runtime_stddev_ = 0.0;         // standard deviation of those run times
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_THERMAL_RESULT_NODE_H_
