// Tests of the jansson handles: parsing, member and element lookup with their
// exact failure texts, the typed conversions, and reference sharing between
// handles.
#include "base/json.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace json {
namespace {

// The what() of the runtime_error f throws, or "(no error)".
std::string error_of(const std::function<void()>& f) {
  // Only std::runtime_error is caught here; any other exception escapes and fails the test.
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

bool starts_with(const std::string& s, const std::string& prefix) {
  // compare returns 0 only when the first prefix.size() characters of s equal prefix, so an s
  // shorter than prefix never matches.
  return s.compare(0, prefix.size(), prefix) == 0;
}

TEST(JsonTest, SingleMemberObject) {
  Object o;
  o.parse(std::string("{\"a\": 1}"));
  EXPECT_EQ(o.size(), 1u);
  EXPECT_EQ(o.keys(), std::vector<std::string>{"a"});
  EXPECT_EQ(o.value("a").get<int>(), 1);
  // A missing key throws a runtime_error whose text names the key.
  const std::string error = error_of([&] { o.value("b"); });
  EXPECT_EQ(error, "json_object_get() returned NULL for key 'b'");
}

TEST(JsonTest, KeysFollowTheObjectsOrder) {
  Object o;
  o.parse(std::string(R"({"zeta": 1, "alpha": 2, "mid": {"inner": 3}})"));
  // keys() follows the order of the text, not sorted order; nested members are reached through
  // get<Object>().
  EXPECT_EQ(o.keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
  EXPECT_EQ(o.value("mid").get<Object>().value("inner").get<int>(), 3);
}

TEST(JsonTest, ArrayParsedIntoObjectHasNoMembers) {
  Object o;
  // parse also takes a top-level array; the Object then has no members, and a lookup fails with
  // the missing-key text.
  o.parse(std::string("[1, 2]"));
  ASSERT_NE(o.json(), nullptr);
  EXPECT_TRUE(json_is_array(o.json()));
  EXPECT_EQ(o.size(), 0u);
  EXPECT_TRUE(o.keys().empty());
  EXPECT_EQ(error_of([&] { o.value("0"); }), "json_object_get() returned NULL for key '0'");
  // The same value read as an array.
  Array a(o.json());
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(a.value(1).get<int>(), 2);
}

TEST(JsonTest, ParseFailures) {
  // Top-level scalars, an empty text, a missing value, trailing text and an unclosed array all
  // fail to parse.
  const std::vector<std::string> bad = {
      "42", "", "\"text\"", "null", "{\"a\": }", "{\"a\": 1} trailing", "[1, 2"};
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    Object o;
    // Each case starts from a handle that holds a value, so the checks below show that a failed
    // parse drops it.
    o.parse(std::string("{\"held\": true}"));
    const std::string error = error_of([&] { o.parse(text); });
    EXPECT_TRUE(starts_with(error, "json_loads() error: ")) << error;
    // The library's own error text must follow the fixed prefix.
    EXPECT_GT(error.size(), std::string("json_loads() error: ").size());
    // A failed parse leaves the handle holding none.
    EXPECT_EQ(o.json(), nullptr);
    EXPECT_EQ(o.size(), 0u);
  }
}

TEST(JsonTest, ParseHonoursTheLengthOfABuffer) {
  const std::string text = "{\"k\": \"v\"}{garbage";
  Object o;
  // Exactly the first 10 bytes, the complete first object, are parsed, so the text after them
  // never reaches the parser.
  o.parse(reinterpret_cast<const unsigned char*>(text.data()), 10);
  EXPECT_EQ(o.value("k").get<std::string>(), "v");
}

TEST(JsonTest, ArrayIndexPastTheEnd) {
  Object o;
  o.parse(std::string("{\"list\": [10, 20, 30]}"));
  Array a = o.value("list").get<Array>();
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a.value(2).get<int>(), 30);
  // Index 3 is one past the last of 3 elements; the SIZE_MAX case shows that the offset is printed
  // as an unsigned size_t.
  EXPECT_EQ(error_of([&] { a.value(3); }), "json_array_get() returned NULL for offset 3");
  EXPECT_EQ(error_of([&] { a.value(SIZE_MAX); }),
            "json_array_get() returned NULL for offset " + std::to_string(SIZE_MAX));
  // A default Array has size 0, and index 0 fails with the usual text.
  Array none;
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(error_of([&] { none.value(0); }), "json_array_get() returned NULL for offset 0");
}

TEST(JsonTest, Conversions) {
  Object o;
  o.parse(std::string(R"({"i": 2, "r": 2.5, "tenth": 0.1, "s": "text", "n": null,
                          "big": 4294967301, "neg": -7, "two": 2.0})"));
  EXPECT_EQ(o.value("i").get<int>(), 2);
  // An integer converts to double and float, but a real never converts to int, not even 2.0.
  EXPECT_EQ(o.value("i").get<double>(), 2.0);
  EXPECT_EQ(o.value("i").get<float>(), 2.0f);
  EXPECT_EQ(o.value("r").get<double>(), 2.5);
  EXPECT_EQ(o.value("tenth").get<float>(), 0.1f);
  EXPECT_EQ(o.value("tenth").get<double>(), 0.1);
  EXPECT_EQ(o.value("s").get<std::string>(), "text");
  // A JSON null reads as an empty string rather than failing.
  EXPECT_EQ(o.value("n").get<std::string>(), "");
  EXPECT_EQ(o.value("big").get<int>(), 5);  // 2^32 + 5, low 32 bits
  EXPECT_EQ(o.value("neg").get<int>(), -7);
  EXPECT_EQ(error_of([&] { o.value("two").get<int>(); }), "JSON value is not an integer");
}

TEST(JsonTest, StringsEndAtTheirFirstZeroByte) {
  json_t* raw = json_stringn("ab\0cd", 5);
  // The test drops its own reference right after wrapping the string, so v must hold a reference
  // of its own for the read to work.
  Value v(raw);
  json_decref(raw);
  EXPECT_EQ(v.get<std::string>(), "ab");
}

// Every conversion refuses what its row does not accept, with that row's text.
TEST(JsonTest, ConversionFailures) {
  Object o;
  o.parse(std::string(R"({"r": 2.5, "t": true, "f": false, "s": "1", "n": null,
                          "o": {}, "a": [], "i": 3})"));
  // Each case names a member, the conversion to try on it and the exact text that is expected.
  struct Case {
    const char* key;
    std::function<void(const Value&)> get;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"r", [](const Value& v) { v.get<int>(); }, "JSON value is not an integer"},
      {"s", [](const Value& v) { v.get<int>(); }, "JSON value is not an integer"},
      {"t", [](const Value& v) { v.get<int>(); }, "JSON value is not an integer"},
      {"t", [](const Value& v) { v.get<double>(); }, "JSON value is not a number"},
      {"f", [](const Value& v) { v.get<float>(); }, "JSON value is not a number"},
      {"s", [](const Value& v) { v.get<double>(); }, "JSON value is not a number"},
      {"n", [](const Value& v) { v.get<double>(); }, "JSON value is not a number"},
      {"i", [](const Value& v) { v.get<std::string>(); }, "JSON value is not a string"},
      {"t", [](const Value& v) { v.get<std::string>(); }, "JSON value is not a string"},
      {"o", [](const Value& v) { v.get<std::string>(); }, "JSON value is not a string"},
      {"a", [](const Value& v) { v.get<Object>(); }, "JSON value is not an object"},
      {"n", [](const Value& v) { v.get<Object>(); }, "JSON value is not an object"},
      {"o", [](const Value& v) { v.get<Array>(); }, "JSON value is not an array"},
      {"t", [](const Value& v) { v.get<Array>(); }, "JSON value is not an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " -> " + c.error);
    Value v = o.value(c.key);
    json_t* before = v.json();
    EXPECT_EQ(error_of([&] { c.get(v); }), c.error);
    // A failed conversion must leave the handle pointing at the same value.
    EXPECT_EQ(v.json(), before);
  }
}

TEST(JsonTest, EmptyValueFailsEveryConversion) {
  // A default Value holds no json_t, and each conversion fails with its own type's text.
  const Value v;
  EXPECT_EQ(error_of([&] { v.get<std::string>(); }), "JSON value is not a string");
  EXPECT_EQ(error_of([&] { v.get<int>(); }), "JSON value is not an integer");
  EXPECT_EQ(error_of([&] { v.get<float>(); }), "JSON value is not a number");
  EXPECT_EQ(error_of([&] { v.get<double>(); }), "JSON value is not a number");
  EXPECT_EQ(error_of([&] { v.get<Object>(); }), "JSON value is not an object");
  EXPECT_EQ(error_of([&] { v.get<Array>(); }), "JSON value is not an array");
  // A default Object has size 0 and fails a lookup like a missing key.
  const Object none;
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(error_of([&] { none.value("k"); }), "json_object_get() returned NULL for key 'k'");
}

// Handles share one value through the library's count; the count is watched
// through an extra reference this test holds itself.
TEST(JsonTest, HandlesShareTheValue) {
  json_t* raw = nullptr;
  {
    auto first = std::make_unique<Object>();
    first->parse(std::string("{\"a\": [1, 2, 3]}"));
    // After parse, first holds the only count; the extra json_incref raises it to 2, so the value
    // outlives every handle.
    raw = json_incref(first->json());
    ASSERT_EQ(raw->refcount, 2u);

    // Copy construction adds a count (3); destroying first removes one (2) while copy can still
    // read the data.
    Object copy(*first);
    EXPECT_EQ(raw->refcount, 3u);
    first.reset();
    EXPECT_EQ(raw->refcount, 2u);
    EXPECT_EQ(copy.value("a").get<Array>().value(2).get<int>(), 3);

    Object& alias = copy;
    // Self-assignment through a reference must neither drop nor add a count.
    copy = alias;
    EXPECT_EQ(raw->refcount, 2u);
    EXPECT_EQ(copy.json(), raw);

    Object other;
    other.parse(std::string("{}"));
    // The assignment releases other's own empty object and takes a count on raw, giving 3.
    other = copy;
    EXPECT_EQ(raw->refcount, 3u);
    // The move hands the count over, so it stays 3 and the source is left empty.
    Object moved(std::move(other));
    EXPECT_EQ(raw->refcount, 3u);
    EXPECT_EQ(other.json(), nullptr);

    // value() returns a handle that counts on the member array itself, apart from the count on
    // raw.
    Value member = moved.value("a");
    json_t* member_raw = member.json();
    EXPECT_EQ(member_raw->refcount, 2u);  // the object's and this handle's
    {
      // get<Array>() makes one more handle on the same array, raising the count to 3 until the
      // block ends.
      Array as_array = member.get<Array>();
      EXPECT_EQ(member_raw->refcount, 3u);
    }
    EXPECT_EQ(member_raw->refcount, 2u);
  }
  // Every handle is gone: only this test's reference remains.
  EXPECT_EQ(raw->refcount, 1u);
  json_decref(raw);
}

TEST(JsonTest, ImmortalValuesAreNotCounted) {
  // json_true() is a shared constant whose count stays fixed at (size_t)-1, so copying a handle to
  // it changes nothing.
  Value t(json_true());
  Value copy(t);
  EXPECT_EQ(json_true()->refcount, static_cast<size_t>(-1));
  Object o;
  o.parse(std::string("[null]"));
  // The temporary Array is destroyed at the end of the statement, yet the null element read
  // through n still yields an empty string.
  Value n = Array(o.json()).value(0);
  EXPECT_EQ(n.get<std::string>(), "");
}

}  // namespace
}  // namespace json
