// Processor lookups.
#include "base/gadget/cpu_model.h"

#include "base/gadget/db.h"

namespace gadget {

namespace {

// Steps only once, so only the first matching row is used. SQLITE_DONE (no match) and any step
// error both give null without throwing.
std::shared_ptr<CPUModel> read_row(sqlite3_stmt* stmt) {
  if (sqlite3_step(stmt) != SQLITE_ROW) return nullptr;
  auto row = std::make_shared<CPUModel>();
  // Columns 0 to 3 are the shared Model fields. Columns 4 to 8 follow the order of both SELECT
  // lists, so the lists and these indices must change together.
  detail::read_model_columns(stmt, row.get());
  row->cores = sqlite3_column_int(stmt, 4);
  row->threads = sqlite3_column_int(stmt, 5);
  row->frequency = sqlite3_column_int(stmt, 6);
  row->codename = detail::column_text(stmt, 7);
  row->package = detail::column_text(stmt, 8);
  return row;
}

}  // namespace

std::shared_ptr<CPUModel> CPUModel::lookup(int id) {
  static const char* sql =
      "SELECT processors.id  , processors.name  , processors.description  , processors.family  , "
      "processors.cores  , processors.threads  , processors.frequency  , processors.codename  , "
      "processors.package FROM processors WHERE processors.id = ?;";
  sqlite3* db = database();
  sqlite3_stmt* stmt = nullptr;
  detail::StatementGuard guard(&stmt);
  // A failed prepare throws from GADGET_SQLITE. The guard declared above still finalizes the
  // statement, and finalizing a null statement is harmless.
  GADGET_SQLITE(db, sqlite3_prepare_v2(db, sql, -1, &stmt, NULL));
  GADGET_SQLITE(db, sqlite3_bind_int(stmt, 1, id));
  return read_row(stmt);
}

std::shared_ptr<CPUModel> CPUModel::lookup(const std::string& brand) {
  static const char* sql =
      "SELECT processors.id  , processors.name  , processors.description  , processors.family  , "
      "processors.cores  , processors.threads  , processors.frequency  , processors.codename  , "
      "processors.package FROM processors JOIN processor_identifiers WHERE "
      "processor_identifiers.processor_id = processors.id AND processor_identifiers.cpu_brand = ?;";
  sqlite3* db = database();
  sqlite3_stmt* stmt = nullptr;
  detail::StatementGuard guard(&stmt);
  GADGET_SQLITE(db, sqlite3_prepare_v2(db, sql, -1, &stmt, NULL));
  // SQLITE_STATIC means SQLite does not copy the text. brand is still alive when read_row steps,
  // and the statement is finalized before this call returns.
  GADGET_SQLITE(db, sqlite3_bind_text(stmt, 1, brand.data(), brand.length(), SQLITE_STATIC));
  return read_row(stmt);
}

}  // namespace gadget
