// The Lua workload (205, bytes per second of JSON): every worker owns a Lua 5.3
// interpreter loaded with two scripts from the archive, and each call hands the
// script function lua_workload the text of a JSON document and of a template and
// takes back the rendered chart text. Before every iteration the worker's
// interpreter is closed and built again, so no garbage or global of one
// iteration reaches the next.
#ifndef QUILLMARK_WORKLOAD_TEXT_LUA_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_TEXT_LUA_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillmark/workload/cpu_workload.h"

class FileAsset;
struct lua_State;

namespace quillmark {

// The archive entries of the workload.
struct LuaWorkloadAssets {
  std::string library = "workload/lua-library.lua";
  std::string script = "workload/lua-workload.lua";
  std::string json = "workload/processor.json";
  std::string chart_template = "workload/processor-chart.mustache";
};

class LuaWorkload : public CPUWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Finds the four entries (throws std::runtime_error when one is missing) and
  // keeps the texts of the JSON document and the template.
  LuaWorkload(SectionType section, const WorkloadOptions* options,
              const LuaWorkloadAssets& assets = LuaWorkloadAssets());
  ~LuaWorkload() override;

  int workload_id() const override { return kWorkloadLua; }
  // 0.7 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{2} << 20; }
  WorkloadUnit units() const override { return kUnitBytesSecond; }
  // Builds worker tid's interpreter: standard libraries, then the library
  // script and the workload script, run in that order. A script that does not
  // compile or fails is logged at ERROR and skipped.
  void initialize(int tid) override;
  // Closes worker tid's interpreter and builds a fresh one.
  void reset(int tid) override;
  // Calls lua_workload(json, template) and keeps the returned text (up to its
  // first NUL byte). A failing call or a result that is neither a string nor a
  // number throws std::runtime_error with Lua's message.
  void worker(int tid) override;
  // JSON bytes x workers.
  uint64_t compute_work() const override;

  // The text worker tid's last call returned.
  const std::string& result_text(int tid) const { return results_.at(tid); }
  // Worker tid's interpreter (null before its initialize).
  lua_State* state(int tid) const { return states_.at(tid); }

 private:
  void close_state(int tid);

  std::vector<lua_State*> states_;    // owned; slot tid: worker tid only
  std::vector<std::string> results_;  // slot tid: worker tid only
  FileAsset* library_asset_;          // owned by the registry
  FileAsset* workload_asset_;
  std::string json_;
  std::string template_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_TEXT_LUA_WORKLOAD_H_
