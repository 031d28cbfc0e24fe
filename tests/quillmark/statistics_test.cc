// The shared statistics: median and standard deviation (even and odd counts,
// integer truncation and overflow, too few values) and the geometric mean (zeros,
// overflow, exact whole numbers).
#include "quillmark/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quillmark {
namespace {

TEST(StatisticsTest, Median) {
  EXPECT_EQ(median(std::vector<double>{3, 1, 2, 4}), 2.5);
  EXPECT_EQ(median(std::vector<int>{3, 1, 2, 4}), 2);
  EXPECT_EQ(median(std::vector<int>{-3, -4}), -3);  // -3.5 truncated toward zero
  EXPECT_EQ(median(std::vector<double>{5}), 5.0);
  EXPECT_EQ(median(std::vector<int>{5}), 5);
  EXPECT_EQ(median(std::vector<double>{9, 1, 5}), 5.0);
  EXPECT_EQ(median(std::vector<int>{2147483647, 2147483645}), 2147483646);
  EXPECT_EQ(median(std::vector<double>{}), 0.0);
}

TEST(StatisticsTest, StandardDeviation) {
  EXPECT_NEAR(standard_deviation(std::vector<int>{1, 2, 4}), std::sqrt(2.5), 1e-12);
  EXPECT_NEAR(standard_deviation(std::vector<double>{1, 2, 4}), 1.5275252316519468, 1e-12);
  EXPECT_EQ(standard_deviation(std::vector<double>{7, 7, 7}), 0.0);
  // No spread to estimate from fewer than two values.
  EXPECT_EQ(standard_deviation(std::vector<double>{3}), 0.0);
  EXPECT_EQ(standard_deviation(std::vector<int>{}), 0.0);
}

TEST(GeometricMeanTest, Table) {
  struct Case {
    std::vector<double> scores;
    double expected;
  };
  const Case cases[] = {
      {{}, 0.0},
      {{1000}, 1000.0},
      {{400, 900}, 600.0},
      {{1000, 1000, 1000}, 1000.0},  // 1e9^(1/3) is not exact in binary
      {{2, 8}, 4.0},
      {{7, 7, 7, 7, 7, 7, 7}, 7.0},
      {{1000, 0, 500}, 0.0},
      {{0}, 0.0},
      {{-5, 20}, 0.0},
  };
  for (const Case& c : cases) {
    const double mean = geometric_mean(c.scores);
    EXPECT_FALSE(std::isnan(mean));
    EXPECT_EQ(c.expected, mean) << "scores of size " << c.scores.size();
  }
}

TEST(GeometricMeanTest, NonIntegerMeanIsNotRoundedUp) {
  // sqrt(999 * 1001) = 999.9994999..., which must truncate to 999, not 1000.
  EXPECT_EQ(999, static_cast<int>(geometric_mean({999, 1001})));
  EXPECT_NEAR(std::sqrt(2.0), geometric_mean({1, 2}), 1e-12);
}

TEST(GeometricMeanTest, LongListsOfLargeScoresDoNotOverflow) {
  // The product of these would be 1e(5*400), far beyond a double.
  std::vector<double> scores(400, 100000.0);
  EXPECT_EQ(100000.0, geometric_mean(scores));
  scores.push_back(0);
  EXPECT_EQ(0.0, geometric_mean(scores));
}

}  // namespace
}  // namespace quillmark
