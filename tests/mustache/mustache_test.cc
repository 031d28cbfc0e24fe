// Tests of the template parser and renderer: the dialect's table of cases,
// subscripts, partials (including ones that include themselves) and localised
// texts, with partials and texts from an in-memory source so the cases do not
// depend on the archive's contents.
#include "mustache/mustache.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/logging.h"

namespace mustache {
namespace {

// Partials and localised texts from two in-memory tables.
class FakeResources : public Resources {
 public:
  // Both tables are taken by value and moved in, so the braced maps the tests pass become the
  // fake's own copies.
  FakeResources(std::map<std::string, std::string> partials,
                std::map<std::string, std::string> texts)
      : partials_(std::move(partials)), texts_(std::move(texts)) {}

  // Lookup is an exact std::map match with no case folding, and an unknown name throws
  // std::runtime_error; the tests rely on that exception leaving render and parse unchanged.
  std::string partial_text(const std::string& name) const override {
    auto it = partials_.find(name);
    if (it == partials_.end()) throw std::runtime_error("no partial " + name);
    return it->second;
  }
  // A missing key gives an empty string rather than an error, so "{{$missing}}" renders as
  // nothing.
  std::string localized_text(const std::string& key) const override {
    auto it = texts_.find(key);
    return it == texts_.end() ? std::string() : it->second;
  }

 private:
  std::map<std::string, std::string> partials_;
  std::map<std::string, std::string> texts_;
};

// Builds a heap HashMap from name and pointer pairs in order; a nullptr value is passed to set as
// it stands, which the shadowing cases rely on.
HashMap* map_of(std::initializer_list<std::pair<const char*, Object*>> entries) {
  auto* map = new HashMap;
  for (const auto& entry : entries) map->set(entry.first, entry.second);
  return map;
}

// Elements are appended in the given order, nullptr included, so "holes" keeps a null between its
// two maps.
Array* array_of(std::initializer_list<Object*> elements) {
  auto* array = new Array;
  for (Object* element : elements) array->append(element);
  return array;
}

// Shorthands for the two leaf value types the cases use.
Object* str(const char* text) { return new Value<std::string>(text); }
Object* num(int n) { return new Value<int>(n); }

using DataFn = std::unique_ptr<HashMap> (*)();

// Gives render a null root, so every name lookup in the template finds nothing.
std::unique_ptr<HashMap> null_root() { return nullptr; }
std::unique_ptr<HashMap> empty_root() { return std::make_unique<HashMap>(); }
std::unique_ptr<HashMap> world() {
  return std::unique_ptr<HashMap>(map_of({{"name", str("World")}}));
}
std::unique_ptr<HashMap> name_x() { return std::unique_ptr<HashMap>(map_of({{"name", str("x")}})); }
// Each list element has its own "n", while "t" exists only at the root, so "{{t}}" inside the
// section has to be found one scope further out.
std::unique_ptr<HashMap> list_of_two() {
  return std::unique_ptr<HashMap>(map_of({
      {"list", array_of({map_of({{"n", num(1)}}), map_of({{"n", num(2)}})})},
      {"t", str("!")},
  }));
}
// Int 0 and the empty string still count as present: "{{#f}}" renders once and "{{^f}}" renders
// nothing.
std::unique_ptr<HashMap> f_zero() { return std::unique_ptr<HashMap>(map_of({{"f", num(0)}})); }
std::unique_ptr<HashMap> f_empty() { return std::unique_ptr<HashMap>(map_of({{"f", str("")}})); }
std::unique_ptr<HashMap> empty_list() {
  return std::unique_ptr<HashMap>(map_of({{"list", new Array}}));
}
// An empty map for "a", so "{{#a}}x{{/b}}y" renders x once; the unmatched "/b" still closes the
// innermost open section.
std::unique_ptr<HashMap> a_empty_map() {
  return std::unique_ptr<HashMap>(map_of({{"a", new HashMap}}));
}
// The inner map's "k" hides the root "k" only until "{{/m}}", which yields "Kroot".
std::unique_ptr<HashMap> m_map() {
  return std::unique_ptr<HashMap>(map_of({{"m", map_of({{"k", str("K")}})}, {"k", str("root")}}));
}
// The key starts with a brace: in "{{{x}}}" the tag name is "{x", and the third closing brace
// stays as text, which gives "7}".
std::unique_ptr<HashMap> brace_x() { return std::unique_ptr<HashMap>(map_of({{"{x", str("7")}})); }
// Arrays whose elements are not all maps, and a map shadowing with null.
std::unique_ptr<HashMap> odd_arrays() {
  // "vals" holds non-map elements, "holes" has a null element, "shadow" maps "n" to null and
  // "rows[]" is a literal key with brackets in its name.
  return std::unique_ptr<HashMap>(map_of({
      {"n", str("r")},
      {"vals", array_of({num(1), str("s"), array_of({num(2)})})},
      {"holes", array_of({map_of({{"n", num(1)}}), nullptr, map_of({{"n", num(3)}})})},
      {"shadow", map_of({{"n", nullptr}})},
      {"rows[]", map_of({{"n", str("brackets")}})},
  }));
}
// Inside "inner", "a" comes from the root, "b" from "outer" and "c" from the element; after
// "{{/inner}}" no scope has "c", so "ABC" is rendered once.
std::unique_ptr<HashMap> nested() {
  return std::unique_ptr<HashMap>(map_of({
      {"a", str("A")},
      {"outer", map_of({{"b", str("B")}, {"inner", array_of({map_of({{"c", str("C")}})})}})},
  }));
}

// One row of the table: a label, the template, a factory for fresh data, the expected output and
// how many close tags should assert.
struct TemplateCase {
  const char* what;
  std::string text;
  DataFn data;
  std::string expected;
  int close_asserts;  // FATAL lines for close tags without an open section
};

// Counts non-overlapping matches by resuming the search just past each match.
int count_of(const std::string& haystack, const std::string& needle) {
  int count = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

// How many times one FATAL line reaches standard error (the log may repeat
// FATAL lines as a debug message), so the cases can count lines, not copies.
int copies_per_fatal_line() {
  // Assumes a kFatal log returns rather than ending the process; the table below logs the same way
  // and keeps running.
  testing::internal::CaptureStderr();
  QM_LOG(kFatal) << "calibration line";
  return count_of(testing::internal::GetCapturedStderr(), "calibration line");
}

TEST(RenderTest, TemplateTable) {
  const std::vector<TemplateCase> cases = {
      {"variable", "Hello {{name}}!", world, "Hello World!", 0},
      {"missing variable", "Hello {{name}}!", empty_root, "Hello !", 0},
      {"blanks in a tag", "{{ name }}", name_x, "x", 0},
      {"tabs and line feeds in a tag", "{{\t\nname \n}}", name_x, "x", 0},
      {"carriage return stays in the name", "{{name\r}}", name_x, "", 0},
      {"array section", "{{#list}}<{{n}}>{{/list}}", list_of_two, "<1><2>", 0},
      {"names found further out", "{{#list}}{{n}}{{t}}{{/list}}", list_of_two, "1!2!", 0},
      {"subscript", "{{#list[1]}}{{n}}{{/list}}", list_of_two, "2", 0},
      {"subscript with blanks", "{{# list [ 0 ] }}{{n}}{{/list}}", list_of_two, "1", 0},
      {"text after the bracket ignored", "{{#list[1]tail}}{{n}}{{/}}", list_of_two, "2", 0},
      {"subscript past the end", "{{#list[5]}}x{{/list}}", list_of_two, "", 0},
      {"negative subscript", "{{#list[-1]}}x{{/list}}", list_of_two, "", 0},
      {"subscript beyond int", "{{#list[99999999999]}}x{{/list}}", list_of_two, "", 0},
      {"non-numeric subscript is 0", "{{#list[abc]}}{{n}}{{/list}}", list_of_two, "1", 0},
      {"subscript of a map", "{{#t[0]}}x{{/t}}", list_of_two, "", 0},
      {"empty brackets are part of the name", "{{#rows[]}}{{n}}{{/rows[]}}", odd_arrays, "brackets",
       0},
      {"section over int 0", "{{#f}}yes{{/f}}", f_zero, "yes", 0},
      {"section over empty string", "{{#f}}yes{{/f}}", f_empty, "yes", 0},
      {"inverted over int 0", "{{^f}}no{{/f}}", f_zero, "", 0},
      {"inverted over empty string", "{{^f}}no{{/f}}", f_empty, "", 0},
      {"inverted over missing", "{{^f}}no{{/f}}", empty_root, "no", 0},
      {"inverted over empty array", "{{^list}}no{{/list}}", empty_list, "", 0},
      {"empty array section", "{{#list}}x{{/list}}", empty_list, "", 0},
      {"innermost close", "{{#a}}x{{/b}}y", a_empty_map, "xy", 0},
      {"close without open", "x{{/y}}z", empty_root, "xz", 1},
      {"two closes without open", "{{/}}a{{/}}", empty_root, "a", 2},
      {"map section to the end", "{{#m}}abc", m_map, "abc", 0},
      {"missing section to the end", "{{#m}}abc", empty_root, "", 0},
      {"map in scope", "{{#m}}{{k}}{{/m}}{{k}}", m_map, "Kroot", 0},
      {"nested scopes", "{{#outer}}{{#inner}}{{a}}{{b}}{{c}}{{/inner}}{{c}}{{/outer}}", nested,
       "ABC", 0},
      {"unclosed tag is literal", "a {{ b", name_x, "a {{ b", 0},
      {"unclosed tag at the end", "x{{", name_x, "x{{", 0},
      {"unclosed tag inside a section", "{{#m}}x{{k", m_map, "x{{k", 0},
      {"kind character is not part of the close", "{{}}", name_x, "{{}}", 0},
      {"triple braces", "{{{x}}}", brace_x, "7}", 0},
      {"comment tag is a variable", "a{{! note }}b", empty_root, "ab", 0},
      {"array and map variables write nothing", "[{{list}}{{m}}]", list_of_two, "[]", 0},
      {"null root", "a{{x}}{{#s}}b{{/s}}{{^s}}c{{/s}}", null_root, "ac", 0},
      {"zero byte ends the template", std::string("a{{name}}\0b{{name}}", 19), name_x, "ax", 0},
      {"value elements render once each, unscoped", "{{#vals}}[{{n}}]{{/vals}}", odd_arrays,
       "[r][r][r]", 0},
      {"null elements are skipped", "{{#holes}}<{{n}}>{{/holes}}", odd_arrays, "<1><3>", 0},
      {"null value does not hide outer names", "{{#shadow}}{{n}}{{/shadow}}", odd_arrays, "r", 0},
      {"subscript of a value element", "{{#vals[0]}}[{{n}}]{{/vals}}", odd_arrays, "[r]", 0},
  };
  // Neither table is filled, since no template case uses partials or localised texts.
  const FakeResources resources({}, {});
  const int copies = copies_per_fatal_line();
  // With zero copies every expected count would be zero, so the assert counts would prove nothing.
  ASSERT_GT(copies, 0);
  for (const TemplateCase& c : cases) {
    // Each case builds its own data through the factory, and the unique_ptr releases it when the
    // iteration ends.
    std::unique_ptr<HashMap> root = c.data();
    testing::internal::CaptureStderr();
    const std::string output = render(c.text, root.get(), resources);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output, c.expected) << c.what;
    // The expected count scales by copies: for "two closes without open" with two copies per line,
    // four matches are required.
    EXPECT_EQ(count_of(log, "Assert failed: !stack.empty(). "), c.close_asserts * copies) << c.what;
  }
}

TEST(RenderTest, LocalisedTexts) {
  // The data also has "greet", so a match with the text table rather than "data" shows the key
  // skips the data.
  const FakeResources resources({}, {{"greet", "Hello <b>"}, {"k", "K"}});
  std::unique_ptr<HashMap> root(map_of({{"greet", str("data")}}));
  // Texts are written unescaped, a key without a text gives nothing, and the
  // key is never looked up in the data.
  EXPECT_EQ(render("{{$greet}}|{{ $ k }}|{{$missing}}|{{$ greet }}", root.get(), resources),
            "Hello <b>|||Hello <b>");
}

// "part" mixes a localised text with a data name, so each case shows which of the two the partial
// can reach.
TEST(PartialTest, Expansion) {
  const FakeResources resources(
      {
          {"part", "P{{$k}}{{v}}"},
          {"outer", "[{{>inner}}]"},
          {"inner", "<{{>part}}>"},
          {"opens", "{{#m}}in"},
          {"closes", "a{{/x}}b"},
          {"kernel", "float f(float x) { return x * {{$k}}; }"},
      },
      {{"k", "K"}});
  // The same layout as TemplateCase, kept local to this test.
  struct Case {
    const char* what;
    const char* text;
    DataFn data;
    std::string expected;
    int close_asserts;
  };
  const std::vector<Case> cases = {
      {"null root", "{{>part}}{{anything}}", null_root, "PK", 0},
      {"blanks around the name", "{{> part }}", null_root, "PK", 0},
      {"partial sees the data in scope", "{{#m}}{{>part}}{{/m}}",
       [] {
         // A lambda with no captures converts to the DataFn function pointer.
         return std::unique_ptr<HashMap>(map_of({{"m", map_of({{"v", str("V")}})}}));
       },
       "PKV", 0},
      {"partials within partials", "{{>outer}}", null_root, "[<PK>]", 0},
      {"section in a partial ends with it", "{{>opens}}out", m_map, "inout", 0},
      {"missing section in a partial ends with it", "{{>opens}}out", empty_root, "out", 0},
      {"close in a partial cannot close ours", "{{#m}}{{>closes}}c{{/m}}d", m_map, "abcd", 1},
      {"close in a partial, section missing", "{{#q}}{{>closes}}c{{/q}}d", empty_root, "d", 1},
      {"kernel source without data", "{{>kernel}}", null_root, "float f(float x) { return x * K; }",
       0},
  };
  // As in the template table, assert counts are checked as multiples of the calibrated copies.
  const int copies = copies_per_fatal_line();
  // "close in a partial cannot close ours" expects "abcd" and one assert: the partial's "{{/x}}"
  // finds no open section of its own, and the outer "m" stays open until "{{/m}}".
  for (const Case& c : cases) {
    std::unique_ptr<HashMap> root = c.data();
    testing::internal::CaptureStderr();
    const std::string output = render(c.text, root.get(), resources);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output, c.expected) << c.what;
    EXPECT_EQ(count_of(log, "Assert failed: !stack.empty(). "), c.close_asserts * copies) << c.what;
  }
}

// Both calls must throw: the missing partial surfaces from parse as well as from render.
TEST(PartialTest, MissingPartialThrowsOutOfRenderAndParse) {
  const FakeResources resources({}, {});
  EXPECT_THROW(render("a{{>nowhere}}b", nullptr, resources), std::runtime_error);
  // The delete only runs if parse returns, which fails the expectation.
  EXPECT_THROW(delete parse("{{#s}}{{>nowhere}}", resources), std::runtime_error);
}

// Partials that include themselves must end with an error, not recurse until
// the stack runs out.
TEST(PartialTest, SelfInclusionStopsWithAClearError) {
  // A direct cycle, a two-step cycle reached inside section "a", and a partial including itself
  // twice. With a null root "a" is absent, yet an error is still expected, so the cycle is caught
  // without rendering that section.
  const FakeResources resources(
      {
          {"self", "x{{>self}}"},
          {"ping", "{{#a}}{{>pong}}"},
          {"pong", "{{>ping}}"},
          {"twice", "{{>twice}}{{>twice}}"},
      },
      {});
  for (const char* name : {"self", "ping", "twice"}) {
    testing::internal::CaptureStderr();
    try {
      render(std::string("{{>") + name + "}}", nullptr, resources);
      ADD_FAILURE() << name << " rendered";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("includes itself"), std::string::npos) << message;
      // The message has to quote the partial's name, for example "self" in double quotes.
      EXPECT_NE(message.find(std::string("\"") + name + "\""), std::string::npos) << message;
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // The same text must also reach the log on standard error.
    EXPECT_NE(log.find("includes itself"), std::string::npos) << name;
  }
}

// The limit counts nesting, not uses: a chain exactly kMaxPartialDepth deep
// renders, one more level fails, and a partial used many times side by side is
// fine.
TEST(PartialTest, DepthLimitIsExact) {
  // p1 to p(kMaxPartialDepth) each write "<" and include the next; the last one writes "end".
  std::map<std::string, std::string> partials;
  for (int i = 1; i <= kMaxPartialDepth; ++i) {
    partials["p" + std::to_string(i)] = "<{{>p" + std::to_string(i + 1) + "}}";
  }
  partials["p" + std::to_string(kMaxPartialDepth + 1)] = "end";
  partials["leaf"] = "L";
  const FakeResources resources(partials, {});

  // p2 ... p33 are 32 nested partials below the template.
  const std::string deepest_ok = render("{{>p2}}", nullptr, resources);
  // p2 to p(kMaxPartialDepth) each add one "<", which is kMaxPartialDepth - 1 of them: 31 when the
  // limit is 32.
  EXPECT_EQ(deepest_ok, std::string(kMaxPartialDepth - 1, '<') + "end");
  // A chain that is merely long is reported as too deep, not as a cycle.
  try {
    // Starting at p1 adds the one level that goes past the limit.
    render("{{>p1}}", nullptr, resources);
    ADD_FAILURE() << "33 nested partials rendered";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("too deep"), std::string::npos) << message;
    // The message has to state the limit's number, and since the names differ at each level it
    // must not say "includes itself".
    EXPECT_NE(message.find(std::to_string(kMaxPartialDepth)), std::string::npos) << message;
    EXPECT_EQ(message.find("includes itself"), std::string::npos) << message;
  }

  // A hundred uses side by side are each only one level deep, so the limit is never reached.
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "{{>leaf}}";
  EXPECT_EQ(render(wide, nullptr, resources), std::string(100, 'L'));
}

TEST(ParseTest, BuildsTheElementTree) {
  const FakeResources resources({{"part", "a{{b}}"}}, {});
  std::unique_ptr<ContainerElement> tree(
      parse("t{{v}}{{#s}}x{{/s}}{{^i}}{{/i}}{{>part}}{{$k}}", resources));
  // Text before every tag (empty ones too) and the rest of the text after the
  // last tag: t, v, "", s, "", i, "", part, "", k, "".
  EXPECT_EQ(tree->size(), 11u);

  // Even an empty template gives one child, the empty text.
  std::unique_ptr<ContainerElement> empty(parse("", resources));
  EXPECT_EQ(empty->size(), 1u);
  std::unique_ptr<ContainerElement> tags_only(parse("{{a}}{{b}}", resources));
  // Empty text, a, empty text, b, empty text: five children.
  EXPECT_EQ(tags_only->size(), 5u);
}

TEST(ParseTest, SectionNamesAndSubscripts) {
  struct Case {
    const char* tag;
    bool subscript;
    std::string name;
    int index;
  };
  // A subscript needs a "[" followed later by "]". The index is read as a leading integer, so "x"
  // gives 0 and "12abc" gives 12; "[]" and a "]" before "[" leave the whole text as the name.
  const std::vector<Case> cases = {
      {"{{#rows[ 2 ]}}", true, "rows", 2},
      {"{{# rows [7]x}}", true, "rows", 7},
      {"{{#rows[-3]}}", true, "rows", -3},
      {"{{#rows[ x ]}}", true, "rows", 0},
      {"{{#rows[12abc]}}", true, "rows", 12},
      {"{{#[1]}}", true, "", 1},
      {"{{#rows[]}}", false, "rows[]", 0},
      {"{{#rows]x[1]}}", false, "rows]x[1]", 0},
      {"{{#rows[1}}", false, "rows[1", 0},
      {"{{#rows}}", false, "rows", 0},
      {"{{#}}", false, "", 0},
  };
  const FakeResources resources({}, {});
  for (const Case& c : cases) {
    std::unique_ptr<ContainerElement> tree(parse(c.tag, resources));
    // The empty text before the tag, then the section, open to the end.
    ASSERT_EQ(tree->size(), 2u) << c.tag;
    // Child 0 is the empty text before the tag, so the section is at index 1.
    const auto* section = dynamic_cast<const SectionElement*>(tree->child(1));
    ASSERT_NE(section, nullptr) << c.tag;
    EXPECT_EQ(section->name(), c.name) << c.tag;
    // The section is never closed, so its container holds only the empty text after the tag.
    EXPECT_EQ(section->container()->size(), 1u) << c.tag;
    // A subscripted section is a SectionElement subtype, so this cast tells the two kinds apart.
    const auto* subscript = dynamic_cast<const SubscriptElement*>(section);
    EXPECT_EQ(subscript != nullptr, c.subscript) << c.tag;
    if (subscript != nullptr) {
      EXPECT_EQ(subscript->index(), c.index) << c.tag;
    }
  }
}

TEST(RenderContextTest, LooksUpInnermostFirst) {
  std::unique_ptr<HashMap> root(map_of({{"a", str("root a")}, {"b", str("root b")}}));
  std::unique_ptr<HashMap> inner(map_of({{"a", str("inner a")}, {"b", nullptr}}));
  const FakeResources resources({}, {});
  RenderContext context(&resources);
  // With no scope pushed, every lookup gives null.
  EXPECT_EQ(context.lookup("a"), nullptr);
  context.push(root.get());
  context.push(nullptr);  // counts as an empty map
  context.push(inner.get());
  EXPECT_EQ(context.lookup("a"), inner->get("a"));
  // The innermost map sets "b" to null, and the lookup goes on to the root's "b" instead of
  // returning that null.
  EXPECT_EQ(context.lookup("b"), root->get("b"));
  // A name that no scope has gives null.
  EXPECT_EQ(context.lookup("c"), nullptr);
  context.pop();
  EXPECT_EQ(context.lookup("a"), root->get("a"));
  context.pop();
  // Popping the null scope and the root leaves the context empty again.
  context.pop();
  EXPECT_EQ(context.lookup("a"), nullptr);
  // The context returns the Resources pointer it was built with.
  EXPECT_EQ(context.resources(), &resources);
}

}  // namespace
}  // namespace mustache
