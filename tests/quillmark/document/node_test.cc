// The generic node walkers: JSON writing and reading for every element code,
// the XML form, the template map and the checksum text.
#include "quillmark/document/node.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/json.h"
#include "mustache/object.h"
#include "quillmark/document/test_documents.h"

namespace quillmark {
namespace {

using test_support::AllTypesNode;
using test_support::ChildNode;
using test_support::EmptyNode;

using json::JsonPtr;

// Marks the test failed without stopping it when the text does not load, printing the loader's
// message and the text; a null pointer is returned then.
JsonPtr parse(const std::string& text) {
  json_error_t error;
  JsonPtr root(json_loads(text.c_str(), 0, &error));
  EXPECT_TRUE(root) << error.text << " in " << text;
  return root;
}

// Returns a raw pointer that the parent's child members then hold; the XML test releases such
// children with release_node_array before clearing the array.
ChildNode* make_child(const std::string& label, int count) {
  auto* child = new ChildNode();
  child->label = label;
  child->count = count;
  return child;
}

// Fills every member with an edge value: INT_MIN is written as -2147483647 - 1 because the literal
// 2147483648 is not an int, and the text carries a quote, a slash, a backslash and multibyte UTF-8
// to exercise escaping.
RefPtr<AllTypesNode> make_full_node() {
  RefPtr<AllTypesNode> node = adopt_ref<AllTypesNode>(new AllTypesNode());
  node->i32 = -2147483647 - 1;
  node->i64 = std::numeric_limits<long long>::max();
  node->f32 = 0.1f;
  node->f64 = 5.0;
  node->str = "Z\xC3\xBCrich \xE2\x9C\x93 \"q\" / \\";
  node->doubles = {0.5, -2.25, 1e20, 3.0};
  node->int64s = {1, -23, std::numeric_limits<long long>::min()};
  node->children = {make_child("a", 1), make_child("b", -2)};
  node->child = make_child("single", 7);
  return node;
}

TEST(NodeJsonTest, WriteThenReadGivesEqualMembersForEveryCode) {
  RefPtr<AllTypesNode> original = make_full_node();
  const std::string text = original->json();

  RefPtr<AllTypesNode> copy = adopt_ref<AllTypesNode>(new AllTypesNode());
  ASSERT_TRUE(copy->parse_json(parse(text).get()));
  EXPECT_EQ(copy->i32, original->i32);
  EXPECT_EQ(copy->i64, original->i64);
  EXPECT_EQ(copy->f32, original->f32);
  EXPECT_EQ(copy->f64, original->f64);
  EXPECT_EQ(copy->str, original->str);
  EXPECT_EQ(copy->doubles, original->doubles);
  EXPECT_EQ(copy->int64s, original->int64s);
  ASSERT_EQ(copy->children.size(), 2u);
  EXPECT_EQ(static_cast<ChildNode*>(copy->children[1])->label, "b");
  EXPECT_EQ(static_cast<ChildNode*>(copy->children[1])->count, -2);
  ASSERT_NE(copy->child, nullptr);
  EXPECT_EQ(static_cast<ChildNode*>(copy->child)->label, "single");
  // Writing the copy gives the same text again.
  EXPECT_EQ(copy->json(), text);
}

TEST(NodeJsonTest, GoldenTextShowsIndentKeyOrderAndRealForm) {
  RefPtr<AllTypesNode> node = adopt_ref<AllTypesNode>(new AllTypesNode());
  node->i32 = -1;
  node->i64 = 1099511627776LL;
  node->f32 = 0.1f;
  node->f64 = 4.0;
  node->str = "caf\xC3\xA9/x";
  node->doubles = {0.5};
  node->children = {make_child("c", 3)};
  // Two-space indent, keys in declaration order, a real always with a fractional part (4.0), the
  // float 0.1f widened to double before printing, an empty number array as [], the absent single
  // child omitted, and the slash and non-ASCII bytes written unescaped.
  const std::string expected =
      "{\n"
      "  \"i32\": -1,\n"
      "  \"i64\": 1099511627776,\n"
      "  \"f32\": 0.10000000149011612,\n"
      "  \"f64\": 4.0,\n"
      "  \"str\": \"caf\xC3\xA9/x\",\n"
      "  \"doubles\": [\n"
      "    0.5\n"
      "  ],\n"
      "  \"int64s\": [],\n"
      "  \"children\": [\n"
      "    {\n"
      "      \"label\": \"c\",\n"
      "      \"count\": 3\n"
      "    }\n"
      "  ]\n"
      "}\n";
  EXPECT_EQ(node->json(), expected);
}

TEST(NodeJsonTest, OutputEndsInExactlyOneNewline) {
  RefPtr<EmptyNode> empty = adopt_ref<EmptyNode>(new EmptyNode());
  // A node with no members still writes braces and the final newline.
  EXPECT_EQ(empty->json(), "{}\n");
  const std::string text = make_full_node()->json();
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "}\n");
}

// A number of the other kind is read as near as the member holds it (an
// integer where a real belongs as that number, a real where an integer belongs
// truncated); text, objects and numbers where they do not belong read as zero,
// empty or unchanged.
TEST(NodeJsonTest, ValuesOfAnotherTypeReadAsNearAsTheMemberHoldsThem) {
  RefPtr<AllTypesNode> node = adopt_ref<AllTypesNode>(new AllTypesNode());
  node->str = "kept";
  node->doubles = {1.0, 2.0};
  node->int64s = {9};
  // The call succeeds because every key is present, even though most values are of the wrong type.
  ASSERT_TRUE(node->parse_json(parse(R"({"i32": 4.0, "i64": "7", "f32": 5, "f64": 5,
      "str": 12, "doubles": "x", "int64s": {}, "children": {"label": "z"}})")
                                   .get()));
  EXPECT_EQ(node->i32, 4);
  // The string "7" is not a number, so i64 reads as zero instead of being converted.
  EXPECT_EQ(node->i64, 0);
  EXPECT_EQ(node->f32, 5.0f);
  EXPECT_EQ(node->f64, 5.0);
  // A number where text belongs leaves the old text, while a non-array value where an array
  // belongs empties the array.
  EXPECT_EQ(node->str, "kept");
  EXPECT_TRUE(node->doubles.empty());
  EXPECT_TRUE(node->int64s.empty());
  EXPECT_TRUE(node->children.empty());
  EXPECT_EQ(node->child, nullptr);

  ASSERT_TRUE(node->parse_json(parse(R"({"i32": -3550.5, "i64": 9.5e18, "f32": 1e39, "f64": -7,
      "str": "s", "doubles": [3600, 2.5, true], "int64s": [1.9, -2, 1e300],
      "children": []})")
                                   .get()));
  // -3550.5 truncates toward zero to -3550; 9.5e18 is above LLONG_MAX (about 9.22e18) and 1e39 is
  // above FLT_MAX (about 3.4e38), so both read as zero instead of being clamped.
  EXPECT_EQ(node->i32, -3550);
  EXPECT_EQ(node->i64, 0);     // past the largest long long
  EXPECT_EQ(node->f32, 0.0f);  // past the largest float
  EXPECT_EQ(node->f64, -7.0);
  EXPECT_EQ(node->doubles, (std::vector<double>{3600.0, 2.5, 0.0}));
  // Inside arrays the same rules hold item by item: true reads as 0.0, 1.9 truncates to 1 and
  // 1e300 is out of range, so it reads as 0.
  EXPECT_EQ(node->int64s, (std::vector<long long>{1, -2, 0}));
}

// Whether a text was in the form the node is written in: each row's value of
// its own JSON type, every integer within its member, no required key missing,
// in the node and in its children.
TEST(NodeJsonTest, WellFormedSaysWhetherTheTextWasInTheWrittenForm) {
  const std::string written = make_full_node()->json();
  const struct {
    const char* what;
    std::string text;
    bool well_formed;
  } cases[] = {
      {"as written", written, true},
      {"real as null", R"({"i32": 1, "i64": 2, "f32": null, "f64": null, "str": "s",
          "doubles": [null], "int64s": [], "children": []})",
       true},
      {"integer as real", R"({"i32": 1.0, "i64": 2, "f32": 0.5, "f64": 0.5, "str": "s",
          "doubles": [], "int64s": [], "children": []})",
       false},
      {"real as integer", R"({"i32": 1, "i64": 2, "f32": 0.5, "f64": 1, "str": "s",
          "doubles": [], "int64s": [], "children": []})",
       false},
      {"real in an array as integer", R"({"i32": 1, "i64": 2, "f32": 0.5, "f64": 0.5,
          "str": "s", "doubles": [3600], "int64s": [], "children": []})",
       false},
      {"int32 past its range", R"({"i32": 2147483648, "i64": 2, "f32": 0.5, "f64": 0.5,
          "str": "s", "doubles": [], "int64s": [], "children": []})",
       false},
      {"float past its range", R"({"i32": 1, "i64": 2, "f32": 1e39, "f64": 1e39, "str": "s",
          "doubles": [], "int64s": [], "children": []})",
       false},
      {"int32 at its range", R"({"i32": -2147483648, "i64": 2, "f32": 0.5, "f64": 0.5,
          "str": "s", "doubles": [], "int64s": [], "children": []})",
       true},
      {"required key missing", R"({"i32": 1, "i64": 2, "f32": 0.5, "str": "s",
          "doubles": [], "int64s": [], "children": []})",
       false},
      {"required key missing in a child", R"({"i32": 1, "i64": 2, "f32": 0.5, "f64": 0.5,
          "str": "s", "doubles": [], "int64s": [], "children": [{"label": "a"}]})",
       false},
      {"optional child absent", R"({"i32": 1, "i64": 2, "f32": 0.5, "f64": 0.5, "str": "s",
          "doubles": [], "int64s": [], "children": []})",
       true},
  };
  // 2147483648 is one past INT_MAX, so the int32 case fails while -2147483648 is accepted; 1e39
  // fits the double member but not the float one.
  for (const auto& c : cases) {
    RefPtr<AllTypesNode> node = adopt_ref<AllTypesNode>(new AllTypesNode());
    // Set true first, so a case expected to be well formed checks that the reader left the flag
    // alone.
    bool well_formed = true;
    node->parse_json(parse(c.text).get(), &well_formed);
    EXPECT_EQ(well_formed, c.well_formed) << c.what;
  }
}

// Out-of-range values read as zero and are not clamped: "7" against 0..6 gives 0, 6.9 truncates to
// 6, -0.5 truncates to 0 and fits, -1.5 truncates to -1 and is rejected, 9.3e18 is past LLONG_MAX,
// and -9.223372036854775808e18 is exactly -2^63; strings, booleans and null give 0.
TEST(NodeJsonTest, IntegersReadTheSameForEveryReader) {
  const struct {
    const char* json;
    long long lowest, highest, expected;
  } cases[] = {
      {"7", 0, 6, 0},
      {"6", 0, 6, 6},
      {"6.9", 0, 6, 6},
      {"-0.5", 0, 6, 0},
      {"-1.5", 0, 6, 0},
      {"9223372036854775807", LLONG_MIN, LLONG_MAX, LLONG_MAX},
      {"9.3e18", LLONG_MIN, LLONG_MAX, 0},
      {"-9.223372036854775808e18", LLONG_MIN, LLONG_MAX, LLONG_MIN},
      {"\"5\"", 0, 6, 0},
      {"true", 0, 6, 0},
      {"null", 0, 6, 0},
  };
  for (const auto& c : cases) {
    // JSON_DECODE_ANY lets json_loads accept a bare scalar instead of only an object or array.
    JsonPtr value(json_loads(c.json, JSON_DECODE_ANY, nullptr));
    ASSERT_TRUE(value) << c.json;
    EXPECT_EQ(json_integer_in_range(value.get(), c.lowest, c.highest), c.expected) << c.json;
  }
}

TEST(NodeJsonTest, NullCountsAsPresent) {
  RefPtr<AllTypesNode> node = adopt_ref<AllTypesNode>(new AllTypesNode());
  node->i32 = 5;
  node->str = "kept";
  ASSERT_TRUE(node->parse_json(parse(R"({"i32": null, "i64": 1, "f32": 1.5, "f64": 2.5,
      "str": null, "doubles": [], "int64s": [], "children": [], "child": null})")
                                   .get()));
  // A null integer reads as zero while a null string keeps the old text, and neither makes
  // parse_json fail.
  EXPECT_EQ(node->i32, 0);
  EXPECT_EQ(node->str, "kept");
  // A null single child still gets a default child, unlike an absent key.
  ASSERT_NE(node->child, nullptr);
  EXPECT_EQ(static_cast<ChildNode*>(node->child)->label, "");
}

// A misspelt key does not take the values beside it with it: the rows after a
// missing one are still read, and the node says it is incomplete.
TEST(NodeJsonTest, MissingRequiredKeyFailsAndTheRestIsStillRead) {
  RefPtr<AllTypesNode> node = adopt_ref<AllTypesNode>(new AllTypesNode());
  node->str = "constructor";
  node->f64 = 9.0;
  // f64 is missing, so parse_json returns false; the keys after it are still read.
  EXPECT_FALSE(node->parse_json(parse(R"({"i32": 3, "i64": 4, "f32": 1.5, "str": "file"})").get()));
  EXPECT_EQ(node->i32, 3);
  EXPECT_EQ(node->f32, 1.5f);
  EXPECT_EQ(node->f64, 9.0);  // missing: its value is left as it was
  EXPECT_EQ(node->str, "file");
  // Not an object at all: every key is missing.
  EXPECT_FALSE(node->parse_json(parse("[1, 2]").get()));
}

TEST(NodeJsonTest, UnknownKeysAreIgnoredAndAnAbsentOptionalChildIsNotWritten) {
  RefPtr<AllTypesNode> node = adopt_ref<AllTypesNode>(new AllTypesNode());
  ASSERT_TRUE(node->parse_json(parse(R"({"zzz": 1, "i32": 1, "i64": 2, "f32": 0.5, "f64": 0.25,
      "str": "s", "doubles": [], "int64s": [], "children": []})")
                                   .get()));
  // No child key means no child object is created, and none is written back.
  EXPECT_EQ(node->child, nullptr);
  const std::string text = node->json();
  EXPECT_EQ(text.find("\"zzz\""), std::string::npos);
  EXPECT_EQ(text.find("\"child\""), std::string::npos);
}

TEST(NodeJsonTest, ReadingTwiceAppendsChildArraysAgain) {
  JsonPtr root = parse(make_full_node()->json());
  RefPtr<AllTypesNode> node = adopt_ref<AllTypesNode>(new AllTypesNode());
  ASSERT_TRUE(node->parse_json(root.get()));
  ASSERT_TRUE(node->parse_json(root.get()));
  // Each read appends child nodes to those already there, so two reads of two children give four.
  EXPECT_EQ(node->children.size(), 4u);
  EXPECT_EQ(node->doubles.size(), 4u);  // vectors of numbers are resized, not appended
  ASSERT_NE(node->child, nullptr);
}

TEST(NodeJsonTest, InvalidUtf8DropsTheKeyAndNulCutsTheText) {
  RefPtr<AllTypesNode> node = adopt_ref<AllTypesNode>(new AllTypesNode());
  node->str = "bad \xFF byte";
  // Text that is not valid UTF-8 is dropped together with its key instead of being written.
  EXPECT_EQ(node->json().find("\"str\""), std::string::npos);
  node->str = std::string("front\0back", 10);
  // The embedded NUL ends the written text, so only the bytes before it appear.
  EXPECT_NE(node->json().find("\"str\": \"front\""), std::string::npos);
}

TEST(NodeJsonTest, NonFiniteRealsAreWrittenAsNullAndReadBackAsZero) {
  RefPtr<AllTypesNode> node = make_full_node();
  node->f64 = std::numeric_limits<double>::quiet_NaN();
  node->f32 = std::numeric_limits<float>::infinity();
  node->doubles = {1.5, -std::numeric_limits<double>::infinity()};
  const std::string text = node->json();
  EXPECT_NE(text.find("\"f64\": null"), std::string::npos);
  EXPECT_NE(text.find("\"f32\": null"), std::string::npos);

  RefPtr<AllTypesNode> copy = adopt_ref<AllTypesNode>(new AllTypesNode());
  // Null still counts as a present key, so parse_json succeeds and each non-finite real reads back
  // as zero.
  ASSERT_TRUE(copy->parse_json(parse(text).get()));  // every key is still there
  EXPECT_EQ(copy->f64, 0.0);
  EXPECT_EQ(copy->f32, 0.0f);
  EXPECT_EQ(copy->doubles, (std::vector<double>{1.5, 0.0}));
}

TEST(NodeXmlTest, GoldenXmlOfEveryCode) {
  RefPtr<AllTypesNode> node = adopt_ref<AllTypesNode>(new AllTypesNode());
  node->i32 = -1;
  node->i64 = 12;
  node->f32 = 0.5f;
  node->f64 = 1234567.0;
  node->str = "R&D <x>";
  node->doubles = {100.0};
  node->int64s = {1, 23};
  node->children = {make_child("a", 2)};
  // Elements sit one per line with no indentation; array items become value elements, children
  // become child elements, and f64 is printed with six significant digits, so 1234567 becomes
  // 1.23457e+06.
  const std::string expected =
      "<all>\n"
      "<i32>-1</i32>\n"
      "<i64>12</i64>\n"
      "<f32>0.5</f32>\n"
      "<f64>1.23457e+06</f64>\n"
      "<str>R&amp;D &lt;x&gt;</str>\n"
      "<doubles>\n"
      "<value>100</value>\n"
      "</doubles>\n"
      "<int64s>\n"
      "<value>1</value>\n"
      "<value>23</value>\n"
      "</int64s>\n"
      "<children>\n"
      "<child>\n"
      "<label>a</label>\n"
      "<count>2</count>\n"
      "</child>\n"
      "</children>\n"
      "</all>\n";
  EXPECT_EQ(node->xml(), expected);

  // A present single child is written under its own element name; empty arrays
  // keep their opening and closing lines.
  node->release_node_array(node->children);
  node->children.clear();
  node->child = make_child("s", 1);
  const std::string xml = node->xml();
  // An empty array still writes its opening and closing lines, and the single child follows under
  // the child element.
  EXPECT_NE(xml.find("<children>\n</children>\n<child>\n<label>s</label>\n"), std::string::npos);
}

// Each of the five characters is replaced on its own, so an existing entity such as &amp; is
// escaped again to &amp;amp;.
TEST(NodeXmlTest, EscapesTheFiveSpecialCharactersOnce) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"R&D <x>", "R&amp;D &lt;x&gt;"},          {"&", "&amp;"},           {"&amp;", "&amp;amp;"},
      {"it's \"q\"", "it&apos;s &quot;q&quot;"}, {"<&>", "&lt;&amp;&gt;"}, {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(xml_escape(c.text), c.escaped) << c.text;
}

TEST(NodeTemplateMapTest, HoldsScalarsAndChildArraysOnly) {
  RefPtr<AllTypesNode> node = make_full_node();
  // The map is owned by the caller, so unique_ptr frees it at the end of the test.
  std::unique_ptr<mustache::HashMap> map(node->mustache_hash_map());
  ASSERT_NE(map, nullptr);
  auto* i32 = dynamic_cast<mustache::Value<int>*>(map->get("i32"));
  ASSERT_NE(i32, nullptr);
  EXPECT_EQ(i32->value(), node->i32);
  EXPECT_NE(dynamic_cast<mustache::Value<long long>*>(map->get("i64")), nullptr);
  EXPECT_NE(dynamic_cast<mustache::Value<float>*>(map->get("f32")), nullptr);
  EXPECT_NE(dynamic_cast<mustache::Value<double>*>(map->get("f64")), nullptr);
  auto* str = dynamic_cast<mustache::Value<std::string>*>(map->get("str"));
  ASSERT_NE(str, nullptr);
  EXPECT_EQ(str->value(), node->str);
  auto* children = dynamic_cast<mustache::Array*>(map->get("children"));
  ASSERT_NE(children, nullptr);
  ASSERT_EQ(children->size(), 2u);
  auto* first = dynamic_cast<mustache::HashMap*>(children->get(0));
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->get("label"), nullptr);
  // Number arrays and the single child get no entry; only scalars and child arrays are put into
  // the map.
  EXPECT_EQ(map->get("doubles"), nullptr);
  EXPECT_EQ(map->get("int64s"), nullptr);
  EXPECT_EQ(map->get("child"), nullptr);
}

TEST(NodeChecksumTextTest, RunsIntegersTextsAndChildrenTogetherAndSkipsReals) {
  RefPtr<AllTypesNode> node = adopt_ref<AllTypesNode>(new AllTypesNode());
  node->i32 = -1;
  node->i64 = 42;
  node->f32 = 3.5f;
  node->f64 = 9.75;
  node->str = "R&D";
  node->doubles = {1.0, 2.0};
  node->int64s = {1, 23};
  node->children = {make_child("a", 2), make_child("b", 3)};
  // Integers and text are joined in member order with the reals skipped: -1 + 42 + R&D + 1 + 23 +
  // a2 + b3; the text is taken raw, not XML-escaped.
  EXPECT_EQ(node->checksum_data(), "-142R&D123a2b3");
  node->child = make_child("c", 4);
  // The single child's label and count are appended after the child array.
  EXPECT_EQ(node->checksum_data(), "-142R&D123a2b3c4");
  // Reals never change the text.
  node->f32 = 100.0f;
  node->f64 = -1.0;
  node->doubles = {};
  EXPECT_EQ(node->checksum_data(), "-142R&D123a2b3c4");
}

}  // namespace
}  // namespace quillmark
