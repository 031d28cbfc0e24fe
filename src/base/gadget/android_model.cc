// Android device lookups.
#include "base/gadget/android_model.h"

#include "base/gadget/db.h"

namespace gadget {

namespace {

// Column 4 in both queries below is processors.name. detail::read_model_columns fills the other
// fields.
std::shared_ptr<AndroidModel> read_row(sqlite3_stmt* stmt) {
  auto row = std::make_shared<AndroidModel>();
  detail::read_model_columns(stmt, row.get());
  row->processor_name = detail::column_text(stmt, 4);
  return row;
}

}  // namespace

std::shared_ptr<AndroidModel> AndroidModel::lookup(int id) {
  // The inner joins drop a device that has no identifier or processor row. A device with several
  // identifiers can match several rows, and only the first row stepped is read.
  static const char* sql =
      "SELECT android_devices.id   , android_devices.name   , android_devices.description   , "
      "android_devices.family   , processors.name   , processors.cores   , "
      "android_devices.processor_frequency FROM android_devices JOIN android_device_identifiers ON "
      "android_devices.id = android_device_identifiers.android_device_id JOIN processors ON "
      "android_devices.processor_id = processors.id WHERE android_devices.id = ?;";
  sqlite3* db = database();
  sqlite3_stmt* stmt = nullptr;
  detail::StatementGuard guard(&stmt);
  GADGET_SQLITE(db, sqlite3_prepare_v2(db, sql, -1, &stmt, NULL));
  GADGET_SQLITE(db, sqlite3_bind_int(stmt, 1, id));
  // A missing id, a device dropped by the joins, or a step that fails all answer null.
  if (sqlite3_step(stmt) != SQLITE_ROW) return nullptr;
  return read_row(stmt);
}

std::shared_ptr<AndroidModel> AndroidModel::lookup(const std::string& model,
                                                   const std::string& motherboard) {
  static const char* sql =
      "SELECT android_devices.id   , android_devices.name   , android_devices.description   , "
      "android_devices.family   , processors.name   , processors.cores   , "
      "android_devices.processor_frequency FROM android_devices JOIN android_device_identifiers ON "
      "android_devices.id = android_device_identifiers.android_device_id JOIN processors ON "
      "android_devices.processor_id = processors.id WHERE android_device_identifiers.model = ? AND "
      "android_device_identifiers.motherboard = ?;";
  sqlite3* db = database();
  sqlite3_stmt* stmt = nullptr;
  detail::StatementGuard guard(&stmt);
  GADGET_SQLITE(db, sqlite3_prepare_v2(db, sql, -1, &stmt, NULL));
  // SQLITE_STATIC lets SQLite use the caller's bytes without copying them. This holds because
  // model and motherboard outlive every step in this call.
  GADGET_SQLITE(db, sqlite3_bind_text(stmt, 1, model.data(), model.length(), SQLITE_STATIC));
  GADGET_SQLITE(
      db, sqlite3_bind_text(stmt, 2, motherboard.data(), motherboard.length(), SQLITE_STATIC));
  if (sqlite3_step(stmt) == SQLITE_ROW) return read_row(stmt);
  // An identifier with an empty motherboard serves every board of its model.
  sqlite3_reset(stmt);
  // sqlite3_reset keeps the bindings. Parameter 1 is bound again unchanged, and parameter 2
  // becomes the empty text that marks a model-wide identifier.
  GADGET_SQLITE(db, sqlite3_bind_text(stmt, 1, model.data(), model.length(), SQLITE_STATIC));
  GADGET_SQLITE(db, sqlite3_bind_text(stmt, 2, "", 0, SQLITE_STATIC));
  // An exact motherboard match is tried first. For example, a model on board B returns B's row if
  // it exists, and the model-wide row only otherwise.
  if (sqlite3_step(stmt) == SQLITE_ROW) return read_row(stmt);
  // Neither an exact nor a model-wide identifier matched.
  return nullptr;
}

}  // namespace gadget
