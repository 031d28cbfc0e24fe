// The SQLite workload (207, rows per second): every worker call builds a fresh
// in-memory database, fills an accounts table with 20,000 seeded pseudo-random
// rows through a prepared statement, and runs a fixed chain of reporting
// queries and derived tables over it, checking that two independently computed
// per-customer balance totals agree. Every statement is the workload's own
// fixed text; values reach SQL only as bound parameters.
#ifndef QUILLMARK_WORKLOAD_TEXT_SQLITE_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_TEXT_SQLITE_WORKLOAD_H_

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "quillmark/workload/cpu_workload.h"

struct sqlite3;

namespace quillmark {

class SQLiteWorkload : public CPUWorkload {
 public:
  static constexpr int kRows = 20000;
  static constexpr unsigned kSeed = 9784;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  SQLiteWorkload(SectionType section, const WorkloadOptions* options);

  int workload_id() const override { return kWorkloadSQLite; }
  // 4.1 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{6} << 20; }
  WorkloadUnit units() const override { return kUnitRowsSec; }
  // Worker 0 clears the row counter.
  void reset(int tid) override;
  // Opens an in-memory database, runs the chain on it and closes it. A failing
  // SQLite call throws std::runtime_error with the database's message.
  void worker(int tid) override;
  // Rows processed by all workers in the last iteration.
  uint64_t compute_work() const override { return work_.load(); }

 private:
  std::atomic<uint32_t> work_{0};
};

namespace sqlite_workload_internal {

// Runs the whole statement chain on an open database that holds none of its
// tables yet. Throws std::runtime_error naming the failing call or statement
// and carrying the database's message.
void run_chain(sqlite3* db);

// The tier statement, its bounds printed in the stream's default float form.
std::string tier_statement();

// The balance of an account drawn from the 32-bit output u.
double balance(uint32_t u);

}  // namespace sqlite_workload_internal
}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_TEXT_SQLITE_WORKLOAD_H_
