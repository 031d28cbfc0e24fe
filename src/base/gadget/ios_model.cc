// iOS device lookups.
#include "base/gadget/ios_model.h"

#include "base/gadget/db.h"

namespace gadget {

namespace {

std::shared_ptr<iOSModel> read_row(sqlite3_stmt* stmt) {
  if (sqlite3_step(stmt) != SQLITE_ROW) return nullptr;
  auto row = std::make_shared<iOSModel>();
  detail::read_model_columns(stmt, row.get());
  row->processor_name = detail::column_text(stmt, 4);
  row->processor_frequency = sqlite3_column_int(stmt, 5);
  return row;
}

}  // namespace

// The JOIN with a WHERE condition acts as an inner join. A device with several identifier rows
// matches once per row, and read_row keeps only the first, so one device object still comes back.
std::shared_ptr<iOSModel> iOSModel::lookup(int id) {
  static const char* sql =
      "SELECT ios_devices.id  , ios_devices.name  , ios_devices.description  , ios_devices.family  "
      ", ios_devices.processor_name  , ios_devices.processor_frequency FROM ios_devices JOIN "
      "ios_device_identifiers WHERE ios_device_identifiers.ios_device_id = ios_devices.id AND "
      "ios_devices.id = ?;";
  sqlite3* db = database();
  sqlite3_stmt* stmt = nullptr;
  // The guard is given the address of stmt before prepare fills it in, so it sees whatever
  // statement prepare stores there.
  detail::StatementGuard guard(&stmt);
  GADGET_SQLITE(db, sqlite3_prepare_v2(db, sql, -1, &stmt, NULL));
  GADGET_SQLITE(db, sqlite3_bind_int(stmt, 1, id));
  return read_row(stmt);
}

// The identifier is compared exactly. When several devices share it, the query has no ORDER BY, so
// which device comes first is not fixed.
std::shared_ptr<iOSModel> iOSModel::lookup(const std::string& model_id) {
  static const char* sql =
      "SELECT ios_devices.id  , ios_devices.name  , ios_devices.description  , ios_devices.family  "
      ", ios_devices.processor_name  , ios_devices.processor_frequency FROM ios_devices JOIN "
      "ios_device_identifiers WHERE ios_device_identifiers.ios_device_id = ios_devices.id AND "
      "ios_device_identifiers.model = ?;";
  sqlite3* db = database();
  sqlite3_stmt* stmt = nullptr;
  detail::StatementGuard guard(&stmt);
  GADGET_SQLITE(db, sqlite3_prepare_v2(db, sql, -1, &stmt, NULL));
  // SQLITE_STATIC makes SQLite use model_id's bytes without copying them. This works because
  // read_row steps the statement before this call returns.
  GADGET_SQLITE(db, sqlite3_bind_text(stmt, 1, model_id.data(), model_id.length(), SQLITE_STATIC));
  return read_row(stmt);
}

}  // namespace gadget
