// Fuzz target: the template parser and renderer. The input is a template text,
// optionally followed by the line "#partial" and the text of the partial called
// "input"; it is rendered against a small fixed data tree, fixed partials and a
// fixed string table. Parsing may throw std::runtime_error (a missing partial,
// partials nested too deep); nothing else may go wrong.
// Properties: a text without "{{" renders as itself (up to its first zero byte);
// parse and render agree on whether the template is acceptable.
//
// Templates come from our own archive, so an engine with nested loops may
// legitimately produce output exponential in the nesting depth; the harness caps
// the number of section tags so that a run measures the parser, not that growth.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/string_table.h"
#include "fuzz/fuzz_support.h"
#include "mustache/mustache.h"

namespace {

constexpr char kPartialMarker[] = "\n#partial\n";
constexpr size_t kMaxSectionTags = 6;

class FixedResources : public mustache::Resources {
 public:
  explicit FixedResources(std::string input_partial)
      : table_({{"greeting", "Hello, $1!"},
                {"price", "$$4 for $2 of $3"},
                {"plain", "no placeholders"},
                {"dollar_end", "ends with $"}}) {
    partials_["input"] = std::move(input_partial);
    partials_["title"] = "<h1>{{title}}</h1>";
    partials_["row"] = "<td>{{name}}</td><td>{{score}}</td>";
    partials_["rows"] = "{{#rows}}{{>row}}{{/}}";
    partials_["text"] = "{{$greeting}} {{$price}}";
    partials_["self"] = "again {{>self}}";
    partials_["unclosed"] = "{{#nested}}{{title}}";
    partials_["stray"] = "{{/}}{{/}}";
    partials_["missing"] = "{{>nowhere}}";
    // A chain longer than the nesting limit, without any partial repeating.
    for (int i = 0; i < 40; ++i) {
      partials_["chain" + std::to_string(i)] = "{{>chain" + std::to_string(i + 1) + "}}";
    }
  }

  std::string partial_text(const std::string& name) const override {
    auto it = partials_.find(name);
    if (it == partials_.end()) throw std::runtime_error("no partial " + name);
    return it->second;
  }
  std::string localized_text(const std::string& key) const override {
    return table_.get_string(key, "", "", "", "");
  }

 private:
  std::map<std::string, std::string> partials_;
  StringTable table_;
};

mustache::HashMap* row(const std::string& name, int score) {
  auto* map = new mustache::HashMap;
  map->set("name", new mustache::Value<std::string>(name));
  map->set("score", new mustache::Value<int>(score));
  return map;
}

// Every kind of object the renderer dispatches on, including the null entries a
// tree may hold.
std::unique_ptr<mustache::HashMap> make_data() {
  auto root = std::make_unique<mustache::HashMap>();
  root->set("title", new mustache::Value<std::string>("Results"));
  root->set("empty", new mustache::Value<std::string>(""));
  root->set("zero", new mustache::Value<int>(0));
  root->set("big", new mustache::Value<long long>(-9007199254740993LL));
  root->set("count", new mustache::Value<unsigned long>(18446744073709551615UL));
  root->set("ratio", new mustache::Value<float>(0.1f));
  root->set("pi", new mustache::Value<double>(3.14159265358979));
  root->set("nothing", nullptr);
  auto* rows = new mustache::Array;
  rows->append(row("alpha", 1));
  rows->append(row("beta", -2));
  root->set("rows", rows);
  auto* mixed = new mustache::Array;
  mixed->append(new mustache::Value<int>(7));
  mixed->append(nullptr);
  mixed->append(new mustache::Array);
  mixed->append(row("gamma", 3));
  root->set("mixed", mixed);
  root->set("none", new mustache::Array);
  auto* nested = new mustache::HashMap;
  nested->set("title", new mustache::Value<std::string>("Inner"));
  nested->set("nested", row("delta", 4));
  root->set("nested", nested);
  return root;
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet_logging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string partial;
  const size_t marker = text.find(kPartialMarker);
  if (marker != std::string::npos) {
    partial = text.substr(marker + sizeof(kPartialMarker) - 1);
    text.resize(marker);
  }
  if (count(text, "{{#") + count(partial, "{{#") > kMaxSectionTags) return 0;

  static const std::unique_ptr<mustache::HashMap> kData = make_data();
  const FixedResources resources(partial);

  bool parsed = false;
  try {
    std::unique_ptr<mustache::ContainerElement> tree(mustache::parse(text, resources));
    FUZZ_CHECK(tree != nullptr);
    parsed = true;
  } catch (const std::runtime_error&) {
  }

  const mustache::HashMap* const roots[] = {kData.get(), nullptr};
  for (const mustache::HashMap* root : roots) {
    bool rendered = false;
    std::string out;
    try {
      out = mustache::render(text, root, resources);
      rendered = true;
    } catch (const std::runtime_error&) {
    }
    FUZZ_CHECK(rendered == parsed);
    const std::string plain = text.substr(0, text.find('\0'));
    if (plain.find("{{") == std::string::npos) FUZZ_CHECK(rendered && out == plain);
  }
  return 0;
}
