// Statistics over lists of measurements: the median and sample standard
// deviation that reduce iteration times and frequency samples, and the
// geometric mean that turns workload scores into section scores and workload
// rates into the multi-core rate. Every caller computes them here.
#ifndef QUILLMARK_STATISTICS_H_
#define QUILLMARK_STATISTICS_H_

#include <vector>

namespace quillmark {

// The middle value of a sorted copy; for an even count the mean of the two
// middle values (integers: truncated toward zero). 0 for an empty list.
double median(const std::vector<double>& values);
int median(const std::vector<int>& values);

// The sample standard deviation (divides by n - 1). For integers the mean is
// truncated toward zero and the squares summed as integers. 0 for fewer than two
// values.
double standard_deviation(const std::vector<double>& values);
double standard_deviation(const std::vector<int>& values);

// The geometric mean, computed from logarithms so that long lists of large
// values cannot overflow; 0 for an empty list or when any value is 0 or below.
// A mean within rounding error of a whole number is that number, so equal
// scores average to exactly themselves before callers truncate.
double geometric_mean(const std::vector<double>& values);

}  // namespace quillmark

#endif  // QUILLMARK_STATISTICS_H_
