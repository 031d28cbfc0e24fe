// The model database "base/gadget.db" inside the asset archive, opened read-only
// through the archive file system, and the error reporting its lookups share.
#ifndef BASE_GADGET_DB_H_
#define BASE_GADGET_DB_H_

#include <sqlite3.h>

namespace gadget {

class Model;

// The shared read-only connection, opened on the first call (which must not race
// with another); null when opening failed. A failed open is not retried.
sqlite3* database();

namespace detail {

// Opens the database entry `name` of the asset archive read-only through the
// archive file system. A failed open logs "sqlite3_open() failed with error code "
// and the code, and gives null.
sqlite3* open_archive_database(const char* name);

// Anything but SQLITE_OK and SQLITE_DONE is a failure: two ERROR lines (the call's
// text with its code, then SQLite's message) and a std::runtime_error carrying the
// message. `file`/`line` name the lookup that made the call.
void check_sqlite(sqlite3* db, int rc, const char* call, const char* file, int line);

// Finalizes a lookup's statement when the lookup leaves, by return or by throw.
class StatementGuard {
 public:
  explicit StatementGuard(sqlite3_stmt** stmt) : stmt_(stmt) {}
  StatementGuard(const StatementGuard&) = delete;
  StatementGuard& operator=(const StatementGuard&) = delete;
  ~StatementGuard() { sqlite3_finalize(*stmt_); }

 private:
  sqlite3_stmt** stmt_;
};

// A text column as a string; NULL reads as "".
const char* column_text(sqlite3_stmt* stmt, int column);

// Fills the fields every row class shares (id, name, description, family) from
// result columns 0 to 3.
void read_model_columns(sqlite3_stmt* stmt, Model* row);

}  // namespace detail
}  // namespace gadget

// Checks one SQLite call of a lookup; the call's source text is the log text.
#define GADGET_SQLITE(db, call) \
  ::gadget::detail::check_sqlite((db), (call), #call, __FILE__, __LINE__)

#endif  // BASE_GADGET_DB_H_
