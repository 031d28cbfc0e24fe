// Comparison figures for the result pages' charts: the comparison database
// "asset/benchmark.db" inside the asset archive (one row of scores per device
// model and platform) and the ModelBenchmark record read from it.
#ifndef QUILLMARK_COMPARISON_H_
#define QUILLMARK_COMPARISON_H_

#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/gadget/model.h"

namespace quillmark {

// A score column of the comparison database.
enum ScoreType : int {
  kScoreSingleCore = 1,
  kScoreMultiCore = 2,
  kScoreCUDA = 3,
  kScoreMetal = 4,
  kScoreOpenCL = 5,
  kScoreRenderScript = 6,
  kScoreBattery = 7,
};

// The read-only connection, opened on the first call (which must not race with
// another); null for good after a failed open.
sqlite3* database();

class ModelBenchmark {
 public:
  ModelBenchmark() = default;
  explicit ModelBenchmark(std::shared_ptr<gadget::Model> model) : model(std::move(model)) {}

  // The model's row, or empty when the database has none. Throws
  // std::runtime_error when the database fails.
  static std::shared_ptr<ModelBenchmark> lookup(std::shared_ptr<gadget::Model> model);

  // Up to 15 models of the platform with a figure above 0 in the column of
  // `type`, most sampled first; rows whose model the model database lacks are
  // left out.
  static std::vector<std::shared_ptr<ModelBenchmark>> popular(const std::string& platform,
                                                              ScoreType type);

  std::shared_ptr<gadget::Model> model;
  std::map<ScoreType, int> scores;  // all seven types once filled; NULL reads as 0
};

}  // namespace quillmark

#endif  // QUILLMARK_COMPARISON_H_
