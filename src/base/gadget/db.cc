// Opening the model database and reporting its failures.
#include "base/gadget/db.h"

#include <stdexcept>
#include <string>

#include "base/archive_vfs.h"
#include "base/gadget/model.h"
#include "base/logging.h"

namespace gadget {

// The flag also caches a null result: after one failed open, every later call returns null without
// trying again.
sqlite3* database() {
  static sqlite3* db = nullptr;
  static bool initialized = false;
  if (initialized) return db;
  db = detail::open_archive_database("base/gadget.db");
  initialized = true;
  return db;
}

namespace detail {

sqlite3* open_archive_database(const char* name) {
  sqlite3* db = nullptr;
  // The archive VFS must be registered before sqlite3_open_v2 names it as "archive".
  archive_vfs_register();
  int rc = sqlite3_open_v2(name, &db, SQLITE_OPEN_READONLY, "archive");
  if (rc != SQLITE_OK) {
    QM_LOG(kError) << "sqlite3_open() failed with error code " << rc;
    // SQLite may hand back a handle even when opening fails; closing it releases that handle.
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

void check_sqlite(sqlite3* db, int rc, const char* call, const char* file, int line) {
  // SQLITE_DONE is accepted so that calls which report completion do not count as failures.
  if (rc == SQLITE_OK || rc == SQLITE_DONE) return;
  // The message is copied out before logging, and the copy is what the exception carries.
  std::string message = sqlite3_errmsg(db);
  logging::LogMessage(file, line, logging::kError).stream() << call << " failed " << rc;
  logging::LogMessage(file, line, logging::kError).stream() << message;
  throw std::runtime_error(message);
}

const char* column_text(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  // SQL NULL reads as "", so the std::string fields are never built from a null pointer.
  return text ? reinterpret_cast<const char*>(text) : "";
}

void read_model_columns(sqlite3_stmt* stmt, Model* row) {
  row->id = sqlite3_column_int(stmt, 0);
  row->name = column_text(stmt, 1);
  row->description = column_text(stmt, 2);
  row->family = column_text(stmt, 3);
}

}  // namespace detail
}  // namespace gadget
