// ProcessorFrequencyNode: a short measurement of the processor clock made when a
// document's system information is gathered (a document's "processor_frequency"):
// the samples in MHz, in the order taken, and their summary figures. Only the
// integer figures are signed; the deviation and the samples are reals.
#ifndef QUILLMARK_DOCUMENT_PROCESSOR_FREQUENCY_NODE_H_
#define QUILLMARK_DOCUMENT_PROCESSOR_FREQUENCY_NODE_H_

#include <string>
#include <vector>

#include "quillmark/document/node.h"

namespace quillmark {

class ProcessorFrequencyNode : public Node {
 public:
  // All figures 0, no samples.
  ProcessorFrequencyNode();
  ~ProcessorFrequencyNode() override;

  const std::vector<NodeElement>& elements() const override;
  std::string node_name() const override;  // "processor_frequency"

  long long minimum() const { return minimum_; }
  long long maximum() const { return maximum_; }
  long long median() const { return median_; }
  long long mean() const { return mean_; }
  double stddev() const { return stddev_; }
  const std::vector<double>& frequencies() const { return frequencies_; }
  void set_minimum(long long value) { minimum_ = value; }
  void set_maximum(long long value) { maximum_ = value; }
  void set_median(long long value) { median_ = value; }
  void set_mean(long long value) { mean_ = value; }
  void set_stddev(double value) { stddev_ = value; }
  void set_frequencies(const std::vector<double>& values) { frequencies_ = values; }

 private:
  long long minimum_ = 0;            // smallest sample, MHz, truncated
  long long maximum_ = 0;            // largest sample, MHz, truncated
  long long median_ = 0;             // median of the samples, truncated
  long long mean_ = 0;               // mean of the samples, truncated
  double stddev_ = 0.0;              // standard deviation of the samples
  std::vector<double> frequencies_;  // the samples, MHz
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_PROCESSOR_FREQUENCY_NODE_H_
