// The SQLite workload. Failures of the SQLite calls are logged at ERROR with the
// call's text and code, then thrown: a failing worker fails this workload and
// the run reports it, while the other workloads still run.
#include "quillmark/workload/text/sqlite_workload.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "base/logging.h"
#include "quillmark/workload/text/sqlite_status.h"

namespace quillmark {
namespace {

using Row = std::vector<std::unique_ptr<char, decltype(&std::free)>>;

// Runs one statement of the chain.
void SQLFunc(sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**), void* arg) {
  // Runs sql through every result row, calling callback per row. On failure it logs and throws
  // instead of returning the code, so a caller never sees a half-run chain continue.
  char* errmsg = nullptr;
  const int rc = sqlite3_exec(db, sql, callback, arg, &errmsg);
  if (rc == SQLITE_OK) return;
  // The message is copied into a std::string before sqlite3_free releases errmsg, so the thrown
  // text outlives the buffer. With no text from SQLite, it falls back to the generic text for rc.
  const std::string message = errmsg != nullptr ? errmsg : sqlite3_errstr(rc);
  sqlite3_free(errmsg);
  QM_LOG(kError) << "sqlite3_exec of {" << sql << "} failed! " << message;
  throw std::runtime_error("sqlite3_exec of {" + std::string(sql) + "} failed! " + message);
}

// Makes sqlite3_exec step through every result row and drop it. A nonzero return would abort the
// statement with SQLITE_ABORT.
int rows_noop(void*, int, char**, char**) { return 0; }

// values points at memory SQLite reuses once the callback returns, so each column is copied with
// strdup. A NULL column stays a null pointer in the row.
int get_all_rows(void* arg, int columns, char** values, char**) {
  auto* rows = static_cast<std::vector<Row>*>(arg);
  Row row;
  for (int i = 0; i < columns; ++i) {
    row.emplace_back(values[i] != nullptr ? strdup(values[i]) : nullptr, &std::free);
  }
  rows->push_back(std::move(row));
  return 0;
}

int count_rows(void* arg, int, char**, char**) {
  ++*static_cast<size_t*>(arg);
  return 0;
}

// Finalizes the statement if a check throws partway through the insert loop.
struct StatementCloser {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

// The fixed seed gives every call the same 20,000 rows, with IDs 0 to 19,999. Customers are drawn
// from that same range, so some repeat and some never appear.
void fill_accounts(sqlite3* db_obj) {
  std::mt19937 rng(SQLiteWorkload::kSeed);
  std::uniform_int_distribution<int> customers(0, SQLiteWorkload::kRows - 1);
  const char* sql = "INSERT INTO ACCOUNTS VALUES(?, ?, ?, ?);";
  sqlite3_stmt* stmt = nullptr;
  QM_SQLITE_CALL(db_obj, sqlite3_prepare_v2(db_obj, sql, -1, &stmt, NULL));
  std::unique_ptr<sqlite3_stmt, StatementCloser> owned(stmt);
  // With SQLITE_STATIC, SQLite keeps the pointer rather than a copy. A string literal lives for
  // the whole program, so that holds.
  const char* filler = "";
  const int filler_length = 0;
  for (int i = 0; i < SQLiteWorkload::kRows; ++i) {
    // The balance is drawn before the customer for each row. Swapping the two draws would change
    // every row's data.
    const double random_balance = sqlite_workload_internal::balance(static_cast<uint32_t>(rng()));
    const int random_customer = customers(rng);
    QM_SQLITE_CALL(db_obj, sqlite3_bind_int(stmt, 1, i));
    QM_SQLITE_CALL(db_obj, sqlite3_bind_double(stmt, 2, random_balance));
    QM_SQLITE_CALL(db_obj, sqlite3_bind_int(stmt, 3, random_customer));
    QM_SQLITE_CALL(db_obj, sqlite3_bind_text(stmt, 4, filler, filler_length, SQLITE_STATIC));
    QM_SQLITE_CALL(db_obj, sqlite3_step(stmt));
    // Resetting lets the statement run again. The next pass overwrites all four bindings.
    QM_SQLITE_CALL(db_obj, sqlite3_reset(stmt));
  }
  // Released before the checked finalize, so the closer does not finalize the statement a second
  // time.
  owned.release();
  QM_SQLITE_CALL(db_obj, sqlite3_finalize(stmt));
}

struct DatabaseCloser {
  void operator()(sqlite3* db) const {
    // sqlite3_close reports busy while statements remain unfinalized. Every statement here is
    // finalized before the database closes.
    if (sqlite3_close(db) != SQLITE_OK) {
      QM_LOG(kError) << "sqlite3_close failed!";
      QM_ASSERT(false);
    }
  }
};

}  // namespace

namespace sqlite_workload_internal {

// For example, u = 2^31 gives about 500,000. The product is formed in float and then widened.
double balance(uint32_t u) {
  // 1,000,000 / 2^32 in single precision: balances lie in [0, 1,000,000).
  return static_cast<double>(static_cast<float>(u) * 0.00023283064f);
}

// Five bands of 200,000 each. With j = 5 the stream prints "BALANCE >= 800000 AND BALANCE <
// 1e+06", which SQL reads as a number. Per-customer sums beyond that fall to tier 6.
std::string tier_statement() {
  std::ostringstream sql;
  sql << "INSERT INTO TIERS SELECT CUSTOMER, "
      << "CASE ";
  for (int j = 1; j <= 5; ++j) {
    sql << "WHEN (BALANCE >= " << static_cast<float>(j - 1) * 200000.0f << " AND BALANCE < "
        << static_cast<float>(j) * 200000.0f << ") THEN " << j << " ";
  }
  sql << "ELSE 6 "
      << "END AS tier FROM NEW_ACCOUNTS;";
  return sql.str();
}

// CREATE TABLE has no IF NOT EXISTS, so a second run on the same database throws at the first
// statement.
void run_chain(sqlite3* db) {
  SQLFunc(db,
          "CREATE TABLE ACCOUNTS (ID unsigned integer not null, BALANCE decimal(12,2) not null, "
          "CUSTOMER unsigned integer not null, FILLER character(92) not null, primary key (ID));",
          nullptr, nullptr);
  fill_accounts(db);
  // Both grouped queries are read and discarded. They add work but leave no state behind.
  SQLFunc(db, "SELECT COUNT(ID),CUSTOMER FROM ACCOUNTS GROUP BY CUSTOMER;", rows_noop, nullptr);
  SQLFunc(db,
          "SELECT num_accts, customer FROM (SELECT COUNT(ID) as num_accts,CUSTOMER as customer "
          "FROM ACCOUNTS GROUP BY CUSTOMER) WHERE num_accts > 4;",
          rows_noop, nullptr);
  SQLFunc(db,
          "CREATE TABLE TOTAL_BALANCES(BALANCE decimal(12,2) not null, CUSTOMER unsigned integer "
          "not null);",
          nullptr, nullptr);
  SQLFunc(db,
          "INSERT INTO TOTAL_BALANCES SELECT total, customer FROM (SELECT SUM(BALANCE) as total, "
          "CUSTOMER as customer FROM ACCOUNTS GROUP BY CUSTOMER) ORDER BY total;",
          rows_noop, nullptr);
  SQLFunc(db, "SELECT SUM(BALANCE) from ACCOUNTS;", rows_noop, nullptr);
  SQLFunc(db,
          "CREATE TABLE NEW_ACCOUNTS (ID unsigned integer not null, BALANCE decimal(12,2) not "
          "null, CUSTOMER unsigned integer not null, FILLER character(92) not null, primary key "
          "(ID));",
          nullptr, nullptr);
  // ID is a bare column, so it comes from one row of each customer's group. Since ACCOUNTS IDs are
  // unique, the primary key holds.
  SQLFunc(db,
          "INSERT INTO NEW_ACCOUNTS SELECT ID,SUM(BALANCE),CUSTOMER,FILLER FROM ACCOUNTS GROUP BY "
          "CUSTOMER;",
          rows_noop, nullptr);
  {
    std::vector<Row> rows;
    // Both sides are SUM(BALANCE) over the same rows per customer. Their text forms are compared,
    // and any difference is logged at FATAL level.
    SQLFunc(db,
            "SELECT tbl1.customer, tbl1.balance, tbl2.balance FROM NEW_ACCOUNTS tbl1 JOIN "
            "TOTAL_BALANCES tbl2 where (tbl1.customer = tbl2.customer);",
            get_all_rows, &rows);
    for (const Row& i : rows) {
      // A NULL column would be a broken join; it counts as a mismatch.
      const bool equal = i.size() == 3 && i[1] && i[2] && std::strcmp(i[1].get(), i[2].get()) == 0;
      if (!equal) QM_LOG(kFatal) << "Assert failed: strcmp(i[1], i[2]) == 0. ";
    }
  }
  SQLFunc(db, "CREATE TABLE CUSTOMERS(CUSTOMER unsigned integer not null);", nullptr, nullptr);
  SQLFunc(db, "INSERT INTO CUSTOMERS SELECT DISTINCT CUSTOMER FROM ACCOUNTS;", nullptr, nullptr);
  SQLFunc(db,
          "CREATE TABLE TIERS(CUSTOMER unsigned integer not null, tier unsigned integer not null);",
          nullptr, nullptr);
  // The temporary string lives until the end of this full expression, which covers the call.
  SQLFunc(db, tier_statement().c_str(), rows_noop, nullptr);
  size_t tier_six = 0;
  SQLFunc(db,
          "SELECT tbl1.customer,tier,balance FROM TIERS tbl1 JOIN NEW_ACCOUNTS tbl2 WHERE "
          "tbl1.customer = tbl2.customer and tier = 6;",
          count_rows, &tier_six);
  SQLFunc(db,
          "CREATE TABLE ACCOUNT_CUSTOMER(CUSTOMER unsigned integer not null, id unsigned integer "
          "not null, primary key (customer), foreign key (id) references new_accounts(id));",
          nullptr, nullptr);
  // NEW_ACCOUNTS holds one row per customer, so this insert meets no duplicate CUSTOMER key.
  SQLFunc(db,
          "INSERT INTO ACCOUNT_CUSTOMER SELECT CUSTOMER,ID from NEW_ACCOUNTS ORDER BY CUSTOMER;",
          rows_noop, nullptr);
}

}  // namespace sqlite_workload_internal

std::unique_ptr<Workload> SQLiteWorkload::factory(SectionType section,
                                                  const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new SQLiteWorkload(section, options));
}

// prepare_sqlite runs here, before any worker opens a database. At that point the library can
// still accept its configuration.
SQLiteWorkload::SQLiteWorkload(SectionType section, const WorkloadOptions* options)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor) {
  prepare_sqlite();
}

// Only worker 0 clears the counter, so it is zeroed once per iteration.
void SQLiteWorkload::reset(int tid) {
  if (tid == 0) work_.store(0);
}

void SQLiteWorkload::worker(int /*tid*/) {
  sqlite3* db = nullptr;
  // Each call opens a database of its own, so workers share no SQLite connection.
  const int rc = sqlite3_open(":memory:", &db);
  // Owned even on failure, because sqlite3_open can hand back a handle that must still be closed.
  std::unique_ptr<sqlite3, DatabaseCloser> owned(db);
  if (rc != SQLITE_OK) {
    const std::string message = db != nullptr
                                    ? sqlite3_errmsg(db)
                                    : "rc " + std::to_string(rc) + " / " +
                                          std::to_string(sqlite3_extended_errcode(nullptr));
    QM_LOG(kError) << "sqlite3_open failed! " << message;
    throw std::runtime_error("sqlite3_open failed! " + message);
  }
  sqlite_workload_internal::run_chain(db);
  // Each finished call adds kRows; a call that throws adds nothing. Four workers count 80,000 rows
  // per iteration.
  work_.fetch_add(kRows);
}

}  // namespace quillmark
