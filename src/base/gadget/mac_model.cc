// Mac lookups.
#include "base/gadget/mac_model.h"

#include "base/gadget/db.h"

namespace gadget {

namespace {

// Only the four shared columns are read. One step means only the first matching row counts, and
// any result other than SQLITE_ROW, an error included, gives an empty pointer.
std::shared_ptr<MacModel> read_row(sqlite3_stmt* stmt) {
  if (sqlite3_step(stmt) != SQLITE_ROW) return nullptr;
  auto row = std::make_shared<MacModel>();
  detail::read_model_columns(stmt, row.get());
  return row;
}

}  // namespace

std::shared_ptr<MacModel> MacModel::lookup(int id) {
  static const char* sql =
      "SELECT macs.id  , macs.name  , macs.description  , macs.family FROM macs WHERE macs.id = ?;";
  sqlite3* db = database();
  sqlite3_stmt* stmt = nullptr;
  detail::StatementGuard guard(&stmt);
  GADGET_SQLITE(db, sqlite3_prepare_v2(db, sql, -1, &stmt, NULL));
  GADGET_SQLITE(db, sqlite3_bind_int(stmt, 1, id));
  return read_row(stmt);
}

// A row needs three things: macs.model equal to model_id, a processor for that Mac, and an
// identifier of that processor whose cpu_brand equals the trimmed brand. For example, " Intel(R)
// Core(TM) i7 " is compared as "Intel(R) Core(TM) i7".
std::shared_ptr<MacModel> MacModel::lookup(const std::string& model_id, const std::string& brand) {
  static const char* sql =
      "SELECT macs.id  , macs.name  , macs.description  , macs.family FROM macs JOIN processors "
      "JOIN processor_identifiers WHERE macs.processor_id = processors.id  AND "
      "processor_identifiers.processor_id = processors.id  AND macs.model = ?  AND "
      "processor_identifiers.cpu_brand = trim(?);";
  sqlite3* db = database();
  sqlite3_stmt* stmt = nullptr;
  detail::StatementGuard guard(&stmt);
  GADGET_SQLITE(db, sqlite3_prepare_v2(db, sql, -1, &stmt, NULL));
  GADGET_SQLITE(db, sqlite3_bind_text(stmt, 1, model_id.data(), model_id.length(), SQLITE_STATIC));
  // Both texts are bound without copying. The caller's strings must stay alive until read_row
  // steps the statement within this call.
  GADGET_SQLITE(db, sqlite3_bind_text(stmt, 2, brand.data(), brand.length(), SQLITE_STATIC));
  return read_row(stmt);
}

}  // namespace gadget
