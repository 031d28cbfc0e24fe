// Tests of the Lua workload: the factory over the archive's scripts, the chart
// the archive's scripts and template render for a small result file, fresh
// interpreters after every reset, and the errors a broken script gives (never a
// stopped process).
#include "quillmark/workload/text/lua_workload.h"

#include <gtest/gtest.h>

#include <lua.hpp>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

const char kSmallJSON[] = R"({"title": "Tiny <chart>", "subtitle": "Two parts",
  "reference": {"name": "Ref", "score": 1000},
  "processors": [
    {"name": "Alpha \"A\" & co", "vendor": "Intel", "cores": 2, "threads": 4, "frequency": 3.0,
     "scores": {"single": 1500, "multi": 5000}, "notes": "fast\u0021"},
    {"name": "Beta", "vendor": "AMD", "cores": 4, "threads": 4, "frequency": 2.5,
     "scores": {"single": 500, "multi": 6000}}
  ]})";

// One bar of the chart as the template renders it.
std::string row(const std::string& cls, int rank, const std::string& name, const std::string& clock,
                const std::string& notes, const std::string& score, int width,
                const std::string& per_thread) {
  // The per-thread column is the multi-core score divided by threads in every chart, single-core
  // ones included: Alpha gets 5000 / 4 = 1,250 and Beta 6000 / 4 = 1,500. The notes div appears
  // only when notes is non-empty.
  return "<tr class=\"" + cls + "\">\n<td class=\"rank\">" + std::to_string(rank) +
         "</td>\n<td class=\"name\">" + name + " <span class=\"clock\">" + clock + "</span>" +
         (notes.empty() ? "" : "<div class=\"notes\">" + notes + "</div>") +
         "</td>\n<td class=\"score\">" + score +
         "</td>\n<td class=\"bar\"><div class=\"benchmark-bar\" style=\"width:" +
         std::to_string(width) + "%\"></div></td>\n<td class=\"thread\">" + per_thread +
         " per thread</td>\n</tr>\n";
}

// The footer gives the number of rows and the fastest processor's name, which the expected text
// holds as the JSON has it, unescaped.
std::string chart(const std::string& heading, const std::string& rows, int count,
                  const std::string& fastest) {
  return "<h2>" + heading + "</h2>\n<table class=\"bars\">\n" + rows +
         "</table>\n<p class=\"footer\">" + std::to_string(count) + " processors, fastest " +
         fastest + ".</p>\n";
}

// Only the JSON is replaced; every other field keeps its default, so the archive's library, script
// and template do the rendering.
LuaWorkloadAssets archive_scripts_with(const std::string& json_name) {
  LuaWorkloadAssets assets;
  assets.json = json_name;
  return assets;
}

TEST(LuaWorkloadTest, FactoryCountsTheJSONOncePerWorker) {
  const uint32_t bytes = AssetManager::find_file("workload/processor.json")->size();
  WorkloadOptions options;
  options.workers = 3;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadLua));
    std::unique_ptr<Workload> workload(
        FactoryTable::instance().factory(section, kWorkloadLua)(section, &options));
    EXPECT_EQ(workload->workload_id(), kWorkloadLua);
    EXPECT_EQ(workload->units(), kUnitBytesSecond);
    // The JSON's size is counted once per worker, not once per iteration.
    EXPECT_EQ(workload->compute_work(), uint64_t{bytes} * workload->workers());
  }
}

TEST(LuaWorkloadTest, TheArchiveScriptsRenderTheExpectedChart) {
  testing_assets::register_bytes("test/lua-small.json", kSmallJSON);
  WorkloadOptions options;
  options.iterations = 2;
  options.workers = 2;
  LuaWorkload workload(kSectionMultiCore, &options, archive_scripts_with("test/lua-small.json"));
  workload.run();
  // In table cells the name is escaped (quotes to &quot;, ampersand to &amp;).
  const std::string alpha = "Alpha &quot;A&quot; &amp; co";
  const std::string expected =
      "<div class=\"results\">\n<h1>Tiny &lt;chart&gt;</h1>\n"
      "<p class=\"subtitle\">Two parts (reference: Ref, 1000)</p>\n" +
      chart("Single-core",
            row("intel above", 1, alpha, "3.0 GHz", "fast!", "1,500", 100, "1,250") +
                row("amd", 2, "Beta", "2.5 GHz", "", "500", 33, "1,500"),
            2, "Alpha \"A\" & co") +
      chart("Multi-core",
            row("amd above", 1, "Beta", "2.5 GHz", "", "6,000", 100, "1,500") +
                row("intel above", 2, alpha, "3.0 GHz", "fast!", "5,000", 83, "1,250"),
            2, "Beta") +
      chart("AMD single-core", row("amd", 1, "Beta", "2.5 GHz", "", "500", 100, "1,500"), 1,
            "Beta") +
      chart("Intel single-core",
            row("intel above", 1, alpha, "3.0 GHz", "fast!", "1,500", 100, "1,250"), 1,
            "Alpha \"A\" & co") +
      "<p class=\"vendors\"> AMD: 1. Intel: 1.</p>\n</div>\n";
  // Both workers parse the same input with the same scripts, so they must render identical text.
  for (int tid = 0; tid < 2; ++tid) EXPECT_EQ(workload.result_text(tid), expected);
  // Two workers, each counted once despite two iterations; the minus one drops the literal's
  // terminating NUL.
  EXPECT_EQ(workload.result().work, sizeof(kSmallJSON) - 1 + (sizeof(kSmallJSON) - 1));
}

TEST(LuaWorkloadTest, TheArchiveInputRendersEveryProcessor) {
  WorkloadOptions options;
  options.iterations = 1;
  LuaWorkload workload(kSectionSingleCore, &options);
  workload.run();
  const std::string& text = workload.result_text(0);
  // 34 processors in the two overall charts and once more by vendor.
  size_t bars = 0;
  for (size_t at = text.find("benchmark-bar"); at != std::string::npos;
       at = text.find("benchmark-bar", at + 1)) {
    ++bars;
  }
  EXPECT_EQ(bars, 3u * 34);
  // The archive's notes keep their quotes escaped in the rendered text.
  EXPECT_NE(text.find("Codename &quot;Haswell&quot;, 84 W"), std::string::npos);
  // Multi-byte UTF-8 text in the input passes through as its bytes, unescaped.
  EXPECT_NE(text.find("Eight cores \xe2\x80\x93 quad-channel memory"), std::string::npos);
}

TEST(LuaWorkloadTest, ResetStartsAFreshInterpreter) {
  // The library runs before the script and sets base, so the first call in a fresh interpreter
  // gives 40 + 1 = 41.
  testing_assets::register_bytes("test/lua-count-library.lua", "base = 40");
  testing_assets::register_bytes(
      "test/lua-count-workload.lua",
      "function lua_workload(j, t) calls = (calls or base) + 1 return tostring(calls) .. ':' .. "
      "#j .. ':' .. t end");
  // This JSON text is 8 characters long, which is the middle field #j reports.
  testing_assets::register_bytes("test/lua-count.json", "{\"x\": 1}");
  testing_assets::register_bytes("test/lua-count.mustache", "tpl");
  LuaWorkloadAssets assets{"test/lua-count-library.lua", "test/lua-count-workload.lua",
                           "test/lua-count.json", "test/lua-count.mustache"};
  WorkloadOptions options;
  options.iterations = 3;
  LuaWorkload workload(kSectionSingleCore, &options, assets);
  // Calling worker directly needs initialize first to build worker 0's interpreter.
  workload.initialize(0);
  workload.worker(0);
  EXPECT_EQ(workload.result_text(0), "41:8:tpl");
  workload.worker(0);
  EXPECT_EQ(workload.result_text(0), "42:8:tpl");  // the same interpreter
  EXPECT_EQ(lua_gettop(workload.state(0)), 0);     // nothing left on the stack
  workload.reset(0);
  // lua_getglobal pushes the value it reads, so the pop below keeps the stack empty.
  EXPECT_EQ(lua_getglobal(workload.state(0), "calls"), LUA_TNIL);
  lua_pop(workload.state(0), 1);
  workload.worker(0);
  EXPECT_EQ(workload.result_text(0), "41:8:tpl");
  // A run resets before every iteration, so its last call is a first call too.
  workload.run();
  EXPECT_EQ(workload.result_text(0), "41:8:tpl");
}

TEST(LuaWorkloadTest, ANumberResultIsText) {
  testing_assets::register_bytes("test/lua-number.lua",
                                 "function lua_workload(j, t) return 42 end");
  // Starting from the archive assets, only the script is swapped.
  LuaWorkloadAssets assets = archive_scripts_with("workload/processor.json");
  assets.script = "test/lua-number.lua";
  WorkloadOptions options;
  options.iterations = 1;
  LuaWorkload workload(kSectionSingleCore, &options, assets);
  workload.run();
  EXPECT_EQ(workload.result_text(0), "42");
}

TEST(LuaWorkloadTest, ABrokenScriptIsAnErrorNotACrash) {
  const struct {
    const char* name;
    const char* script;
    const char* message;  // part of the error's text
  } cases[] = {
      {"test/lua-raises.lua", "function lua_workload(j, t) error('no chart today') end",
       "no chart today"},
      {"test/lua-table.lua", "function lua_workload(j, t) return {} end", "returned a table"},
      {"test/lua-syntax.lua", "function lua_workload(j, t) return 'x' ", "nil value"},
      {"test/lua-bad-json.lua", "function lua_workload(j, t) return json.decode('{\"a\": [1,') end",
       "json: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_assets::register_bytes(c.name, c.script);
    LuaWorkloadAssets assets;
    assets.script = c.name;
    WorkloadOptions options;
    options.iterations = 1;
    LuaWorkload workload(kSectionSingleCore, &options, assets);
    // The workload's own error report goes to standard error; capturing it keeps the test output
    // quiet.
    testing::internal::CaptureStderr();
    try {
      workload.run();
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    testing::internal::GetCapturedStderr();
  }
}

// The library asset is the one missing here; its absence is caught while the workload is being
// constructed.
TEST(LuaWorkloadTest, AMissingScriptFailsConstruction) {
  LuaWorkloadAssets assets;
  assets.library = "test/no-such-library.lua";
  WorkloadOptions options;
  EXPECT_THROW(LuaWorkload(kSectionSingleCore, &options, assets), std::runtime_error);
}

}  // namespace
}  // namespace quillmark
