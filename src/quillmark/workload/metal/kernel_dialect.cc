// The data map that turns the kernel dialect into one language.
#include "quillmark/workload/metal/kernel_dialect.h"

#include <memory>

#include "mustache/mustache.h"

namespace quillmark {

namespace {

// Slots per kind a kernel may use; more than any Metal device offers for samplers
// and threadgroup memory, and more than the workloads need for the others.
constexpr int kSlots = 32;

struct Position {
  const char* key;       // dialect name, without the dimension digit
  const char* variable;  // the variable the kernel body uses
  const char* attribute;
  const char* function;  // OpenCL's work-item function
};

constexpr Position kPositions[] = {
    {"gid", "gid", "thread_position_in_grid", "get_global_id"},
    {"lid", "lid", "thread_position_in_threadgroup", "get_local_id"},
    {"tgid", "tgid", "threadgroup_position_in_grid", "get_group_id"},
    {"tsize", "tsize", "threads_per_threadgroup", "get_local_size"},
};

void set_text(mustache::HashMap* map, const std::string& key, const std::string& text) {
  map->set(key, new mustache::Value<std::string>(text));
}

}  // namespace

std::string render_kernel_source(const std::string& text,
                                 metal_layer::MTLShadingLanguage language) {
  const bool metal = language == metal_layer::MTLShadingLanguage::kMetal;
  mustache::HashMap data;
  data.set(metal ? "metal" : "opencl", new mustache::Value<int>(1));
  for (const char* kind : {"buffer", "texture", "sampler", "threadgroup"}) {
    for (int i = 0; i < kSlots; ++i) {
      const std::string slot = std::string(kind) + "(" + std::to_string(i) + ")";
      set_text(&data, slot, metal ? "[[" + slot + "]]" : "/*[[" + slot + "]]*/");
    }
  }
  for (const Position& p : kPositions) {
    const std::string key = p.key;
    const std::string name = p.variable;
    const std::string attribute = std::string(" [[") + p.attribute + "]]";
    const std::string get = p.function;
    set_text(&data, key + "1", metal ? ", uint " + name + attribute : "");
    set_text(&data, key + "2", metal ? ", uint2 " + name + attribute : "");
    set_text(&data, key + "1_init", metal ? "" : "const uint " + name + " = " + get + "(0);");
    set_text(&data, key + "2_init",
             metal ? "" : "const uint2 " + name + " = (uint2)(" + get + "(0), " + get + "(1));");
  }
  return mustache::render(text, &data);
}

}  // namespace quillmark
