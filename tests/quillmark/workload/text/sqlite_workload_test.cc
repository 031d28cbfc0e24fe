// Tests of the SQLite workload: the statement chain's tables and the balance
// check on one connection, a second chain on the same connection failing with a
// clear error instead of ending the process, the seeded first balance, the tier
// statement's text, and runs through the CPU runner.
#include "quillmark/workload/text/sqlite_workload.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "quillmark/factory_table.h"

namespace quillmark {
namespace {

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, Closer>;

Database open_memory() {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  return Database(db);
}

// The first column of the first row of a query, as text ("" when none).
std::string scalar(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
  std::string value;
  if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr) {
    value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  }
  sqlite3_finalize(stmt);
  return value;
}

TEST(SQLiteWorkloadTest, ChainBuildsItsTablesAndTheTotalsAgree) {
  Database db = open_memory();
  testing::internal::CaptureStderr();
  sqlite_workload_internal::run_chain(db.get());
  const std::string log = testing::internal::GetCapturedStderr();
  // The pairwise balance check logs nothing when both totals agree.
  EXPECT_EQ(log.find("FATAL"), std::string::npos) << log;
  EXPECT_EQ(log.find("Assert failed"), std::string::npos) << log;

  EXPECT_EQ(scalar(db.get(), "SELECT COUNT(*) FROM ACCOUNTS"), "20000");
  const std::string customers = scalar(db.get(), "SELECT COUNT(DISTINCT CUSTOMER) FROM ACCOUNTS");
  ASSERT_GT(std::stoi(customers), 10000);  // 20,000 draws over 20,000 customers
  // One row per distinct customer in every derived table, and in the join the
  // balance check walks.
  for (const char* table :
       {"TOTAL_BALANCES", "NEW_ACCOUNTS", "CUSTOMERS", "TIERS", "ACCOUNT_CUSTOMER"}) {
    EXPECT_EQ(scalar(db.get(), std::string("SELECT COUNT(*) FROM ") + table), customers) << table;
  }
  EXPECT_EQ(scalar(db.get(),
                   "SELECT COUNT(*) FROM NEW_ACCOUNTS tbl1 JOIN TOTAL_BALANCES tbl2 "
                   "where (tbl1.customer = tbl2.customer)"),
            customers);
  // Both totals were computed independently and agree exactly.
  EXPECT_EQ(scalar(db.get(),
                   "SELECT COUNT(*) FROM NEW_ACCOUNTS a JOIN TOTAL_BALANCES b "
                   "ON a.customer = b.customer WHERE a.balance <> b.balance"),
            "0");
  // Tiers follow the balance bands; above 1,000,000 there is nothing, so tier 6
  // holds only customers whose accounts add up past it.
  EXPECT_EQ(scalar(db.get(),
                   "SELECT COUNT(*) FROM TIERS t JOIN NEW_ACCOUNTS a ON t.customer = a.customer "
                   "WHERE t.tier <> CASE WHEN a.balance < 1000000 THEN "
                   "CAST(a.balance / 200000 AS INTEGER) + 1 ELSE 6 END"),
            "0");

  // The first row's balance follows from the seed.
  std::mt19937 rng(SQLiteWorkload::kSeed);
  const double first = static_cast<double>(static_cast<float>(rng()) * 0.00023283064f);
  EXPECT_EQ(sqlite_workload_internal::balance(std::mt19937(SQLiteWorkload::kSeed)()), first);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db.get(), "SELECT BALANCE FROM ACCOUNTS WHERE ID = 0", -1, &stmt, nullptr),
      SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_double(stmt, 0), first);
  sqlite3_finalize(stmt);
}

TEST(SQLiteWorkloadTest, ASecondChainOnOneConnectionFailsCleanly) {
  Database db = open_memory();
  sqlite_workload_internal::run_chain(db.get());
  testing::internal::CaptureStderr();
  try {
    sqlite_workload_internal::run_chain(db.get());
    ADD_FAILURE() << "the second chain ran";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("CREATE TABLE ACCOUNTS"), std::string::npos) << what;
    EXPECT_NE(what.find("already exists"), std::string::npos) << what;
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("sqlite3_exec of {CREATE TABLE ACCOUNTS"), std::string::npos) << log;
  // The connection is still usable and its data untouched.
  EXPECT_EQ(scalar(db.get(), "SELECT COUNT(*) FROM ACCOUNTS"), "20000");
}

TEST(SQLiteWorkloadTest, TierStatementPrintsOneMillionInTheStreamsForm) {
  const std::string sql = sqlite_workload_internal::tier_statement();
  EXPECT_EQ(sql,
            "INSERT INTO TIERS SELECT CUSTOMER, CASE "
            "WHEN (BALANCE >= 0 AND BALANCE < 200000) THEN 1 "
            "WHEN (BALANCE >= 200000 AND BALANCE < 400000) THEN 2 "
            "WHEN (BALANCE >= 400000 AND BALANCE < 600000) THEN 3 "
            "WHEN (BALANCE >= 600000 AND BALANCE < 800000) THEN 4 "
            "WHEN (BALANCE >= 800000 AND BALANCE < 1e+06) THEN 5 "
            "ELSE 6 END AS tier FROM NEW_ACCOUNTS;");
  EXPECT_EQ(sql.find("1000000"), std::string::npos);
}

TEST(SQLiteWorkloadTest, EveryWorkerCallCountsItsRows) {
  const struct {
    SectionType section;
    int workers;
  } cases[] = {{kSectionSingleCore, 1}, {kSectionMultiCore, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "section " << c.section);
    WorkloadOptions options;
    options.iterations = 2;
    options.workers = 3;
    ASSERT_TRUE(FactoryTable::instance().is_built(c.section, kWorkloadSQLite));
    std::unique_ptr<Workload> workload(
        FactoryTable::instance().factory(c.section, kWorkloadSQLite)(c.section, &options));
    EXPECT_EQ(workload->workload_id(), kWorkloadSQLite);
    EXPECT_EQ(workload->units(), kUnitRowsSec);
    EXPECT_EQ(workload->workers(), c.workers);
    testing::internal::CaptureStderr();
    workload->run();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("FATAL"), std::string::npos) << log;
    EXPECT_EQ(workload->compute_work(), 20000u * c.workers);
    EXPECT_TRUE(workload->result().valid);
    EXPECT_GT(workload->result().rate, 0.0);
  }
}

}  // namespace
}  // namespace quillmark
