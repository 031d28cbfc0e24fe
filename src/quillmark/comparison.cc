// Comparison database queries.
#include "quillmark/comparison.h"

#include "base/gadget/db.h"
#include "base/logging.h"
#include "base/string_util.h"

namespace quillmark {

namespace {

// Copies result columns 2 to 8 by position, so the SELECT lists in lookup and popular must keep
// this column order. Columns 0 and 1 (device id, platform) are not read here, and a NULL column
// reads as 0.
void fill_scores(sqlite3_stmt* stmt, ModelBenchmark* record) {
  record->scores[kScoreSingleCore] = sqlite3_column_int(stmt, 2);
  record->scores[kScoreMultiCore] = sqlite3_column_int(stmt, 3);
  record->scores[kScoreBattery] = sqlite3_column_int(stmt, 4);
  record->scores[kScoreMetal] = sqlite3_column_int(stmt, 5);
  record->scores[kScoreOpenCL] = sqlite3_column_int(stmt, 6);
  record->scores[kScoreRenderScript] = sqlite3_column_int(stmt, 7);
  record->scores[kScoreCUDA] = sqlite3_column_int(stmt, 8);
}

// The column of each score type; built once, thread-safely.
const std::map<int, std::string>& columns() {
  // Names the column that popular filters on; kScoreSingleCore maps to the plain score column.
  static const std::map<int, std::string> table = {
      {kScoreSingleCore, "score"}, {kScoreMultiCore, "multicore_score"},
      {kScoreCUDA, "cuda"},        {kScoreMetal, "metal"},
      {kScoreOpenCL, "opencl"},    {kScoreRenderScript, "renderscript"},
      {kScoreBattery, "battery"},
  };
  return table;
}

}  // namespace

// Opens the archive database on the first call and caches the result, a null one included, so a
// failed open is not retried.
sqlite3* database() {
  static sqlite3* db = nullptr;
  static bool initialized = false;
  if (initialized) return db;
  db = gadget::detail::open_archive_database("asset/benchmark.db");
  initialized = true;
  return db;
}

std::shared_ptr<ModelBenchmark> ModelBenchmark::lookup(std::shared_ptr<gadget::Model> model) {
  static const char* sql =
      "SELECT  device_id  , platform  , score  , multicore_score  , battery  , metal  , opencl  , "
      "renderscript  , cuda   FROM benchmarks   WHERE device_id = ?     AND platform = ?;";
  // A null model gives null without touching the database.
  if (!model) return nullptr;
  sqlite3* db = database();
  int id = model->id;
  std::string platform = model->platform();
  sqlite3_stmt* stmt = nullptr;
  gadget::detail::StatementGuard guard(&stmt);
  GADGET_SQLITE(db, sqlite3_prepare_v2(db, sql, -1, &stmt, NULL));
  GADGET_SQLITE(db, sqlite3_bind_int(stmt, 1, id));
  // SQLITE_STATIC makes SQLite use platform's bytes in place, so the string must stay alive until
  // the statement is finished, as it does here.
  GADGET_SQLITE(db, sqlite3_bind_text(stmt, 2, platform.data(), platform.length(), SQLITE_STATIC));
  // Only the first matching row is used; no row, or a step error, gives null.
  if (sqlite3_step(stmt) != SQLITE_ROW) return nullptr;
  auto record = std::make_shared<ModelBenchmark>(model);
  fill_scores(stmt, record.get());
  return record;
}

std::vector<std::shared_ptr<ModelBenchmark>> ModelBenchmark::popular(const std::string& platform,
                                                                     ScoreType type) {
  sqlite3* db = database();
  auto it = columns().find(type);
  // An unknown type has no column: the query then fails to prepare and reports.
  std::string column = it == columns().end() ? "" : it->second;
  // A column name cannot be a bound parameter, so it is pasted into the SQL text. For kScoreMetal,
  // the filter reads metal > 0.
  std::string query = string_format(
      "SELECT  device_id  , platform  , score  , multicore_score  , battery  , metal  , opencl  , "
      "renderscript  , cuda   FROM benchmarks   WHERE platform = ?     AND %s > 0   ORDER BY "
      "samples DESC   LIMIT 15",
      column.c_str());
  sqlite3_stmt* stmt = nullptr;
  gadget::detail::StatementGuard guard(&stmt);
  GADGET_SQLITE(db, sqlite3_prepare_v2(db, query.data(), query.length(), &stmt, NULL));
  GADGET_SQLITE(db, sqlite3_bind_text(stmt, 1, platform.data(), platform.length(), SQLITE_STATIC));
  std::vector<std::shared_ptr<ModelBenchmark>> list;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::shared_ptr<gadget::Model> model =
        gadget::Model::lookup(platform, sqlite3_column_int(stmt, 0));
    // A device id with no Model for this platform is skipped, so the list can hold fewer than the
    // 15 rows fetched.
    if (!model) continue;
    auto record = std::make_shared<ModelBenchmark>(model);
    fill_scores(stmt, record.get());
    list.push_back(record);
  }
  return list;
}

}  // namespace quillmark
