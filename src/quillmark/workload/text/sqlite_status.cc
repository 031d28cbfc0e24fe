// The SQLite result-code check of the SQLite and Camera workloads.
#include "quillmark/workload/text/sqlite_status.h"

#include <sqlite3.h>

#include <mutex>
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

void prepare_sqlite() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Only possible before the library initialises itself; if something in
    // the process already opened a database it merely stays as it was.
    const int code = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    if (code != SQLITE_OK) QM_LOG(kWarning) << "sqlite3_config(MEMSTATUS) failed " << code;
  });
}

}  // namespace quillmark
