// The one rule the SQLite-backed workloads share for a call's result code: 0
// (OK) and 101 (DONE) are success; anything else is logged at ERROR (the call's
// text, " failed " and the code, then the database's message) and thrown as
// std::runtime_error carrying that message, so the workload fails and the
// process goes on.
#ifndef QUILLMARK_WORKLOAD_TEXT_SQLITE_STATUS_H_
#define QUILLMARK_WORKLOAD_TEXT_SQLITE_STATUS_H_

struct sqlite3;

namespace quillmark {

// Checks code, the result of the call written as call on db (db may be null).
void check_sqlite_call(sqlite3* db, const char* call, int code);

// Sets the library up for the workloads, once per process and before any
// database is opened: memory statistics off, so that every allocation of every
// worker does not take the library's one global statistics mutex (with it on,
// the multi-core section measured the mutex rather than the engine).
void prepare_sqlite();

}  // namespace quillmark

// Runs call and checks its result, naming it by its own text.
#define QM_SQLITE_CALL(db, call) ::quillmark::check_sqlite_call(db, #call, call)

#endif  // QUILLMARK_WORKLOAD_TEXT_SQLITE_STATUS_H_
