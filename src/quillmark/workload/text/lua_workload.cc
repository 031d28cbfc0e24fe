// The Lua workload over the Lua 5.3 C interface.
#include "quillmark/workload/text/lua_workload.h"

#include <lua.hpp>
#include <new>
#include <stdexcept>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"

namespace quillmark {

namespace {

// Compiles and runs one script asset in L. Failures are logged and leave L as
// they left it; the worker call then reports the missing function.
void run_script(lua_State* L, FileAsset* asset) {
  // Held in a local so the pointer from c_str() stays valid while Lua loads the chunk; loading
  // also stops at the first NUL byte.
  const std::string text = asset->string();
  // The || short-circuits, so a chunk that does not compile is never run; either failure leaves
  // one error value on top of the stack.
  if (luaL_loadstring(L, text.c_str()) != LUA_OK || lua_pcall(L, 0, LUA_MULTRET, 0) != LUA_OK) {
    const char* message = lua_tostring(L, -1);
    QM_LOG(kError) << "Lua workload: script failed: " << (message ? message : "(no message)");
    // Pops that error value so the stack is as it was before the script.
    lua_pop(L, 1);
  }
}

}  // namespace

std::unique_ptr<Workload> LuaWorkload::factory(SectionType section,
                                               const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new LuaWorkload(section, options));
}

LuaWorkload::LuaWorkload(SectionType section, const WorkloadOptions* options,
                         const LuaWorkloadAssets& assets)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      states_(workers(), nullptr),
      results_(workers()),
      library_asset_(AssetManager::find_file(assets.library)),
      workload_asset_(AssetManager::find_file(assets.script)),
      json_(AssetManager::find_file(assets.json)->string()),
      template_(AssetManager::find_file(assets.chart_template)->string()) {}

LuaWorkload::~LuaWorkload() {
  // Closes every worker's interpreter, including those never initialised, whose slots are still
  // null.
  for (int tid = 0; tid < static_cast<int>(states_.size()); ++tid) close_state(tid);
}

void LuaWorkload::close_state(int tid) {
  if (states_[tid] != nullptr) lua_close(states_[tid]);
  // Nulling the slot makes a second close harmless, as when reset closes and initialize then
  // closes again.
  states_[tid] = nullptr;
}

void LuaWorkload::initialize(int tid) {
  close_state(tid);
  lua_State* L = luaL_newstate();
  // luaL_newstate returns null when it cannot allocate.
  if (L == nullptr) throw std::bad_alloc();
  // Stored before the scripts run, so the destructor still closes it if a later step throws.
  states_[tid] = L;
  luaL_openlibs(L);
  run_script(L, library_asset_);
  run_script(L, workload_asset_);
}

void LuaWorkload::reset(int tid) {
  close_state(tid);
  initialize(tid);
}

void LuaWorkload::worker(int tid) {
  lua_State* L = states_[tid];
  QM_CHECK(L != nullptr);
  // Remembered so each error path can put the stack back before throwing.
  const int top = lua_gettop(L);
  lua_getglobal(L, "lua_workload");
  lua_pushlstring(L, json_.data(), json_.size());
  lua_pushlstring(L, template_.data(), template_.size());
  // Two arguments and one result; an error inside the script is caught here instead of unwinding
  // through C++ frames.
  if (lua_pcall(L, 2, 1, 0) != LUA_OK) {
    const char* message = lua_tostring(L, -1);
    const std::string text = message ? message : "(no message)";
    lua_settop(L, top);
    throw std::runtime_error("Lua workload: lua_workload failed: " + text);
  }
  // lua_isstring also accepts numbers, which lua_tolstring below converts to text.
  if (!lua_isstring(L, -1)) {
    const std::string type = luaL_typename(L, -1);
    lua_settop(L, top);
    throw std::runtime_error("Lua workload: lua_workload returned a " + type + ", not a string");
  }
  // Copied as a C string: the text ends at its first NUL byte.
  results_[tid] = lua_tolstring(L, -1, nullptr);
  lua_pop(L, 1);
}

uint64_t LuaWorkload::compute_work() const {
  return static_cast<uint64_t>(json_.size()) * static_cast<uint64_t>(workers());
}

}  // namespace quillmark
