// The SQLite result-code check of the SQLite and Camera workloads.
#include "quillmark/workload/sqlite_status.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "base/logging.h"

namespace quillmark {

void check_sqlite_call(sqlite3* db, const char* call, int code) {
  if (code == SQLITE_OK || code == SQLITE_DONE) return;
  QM_LOG(kError) << call << " failed " << code;
  const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  QM_LOG(kError) << message;
  throw std::runtime_error(message);
}

}  // namespace quillmark
