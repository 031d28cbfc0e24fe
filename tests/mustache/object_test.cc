// Tests of the template data objects: ownership of container contents, value
// formatting and the text dump.
#include "mustache/object.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace mustache {
namespace {

// A value that counts its destructions, to see which objects a container frees.
class Tracked : public detail::Value {
 public:
  explicit Tracked(int* deaths) : deaths_(deaths) {}
  ~Tracked() override { ++*deaths_; }
  std::string ono() const override { return "t"; }

 private:
  int* deaths_;
};

std::string rendered(const Object& object) {
  std::ostringstream out;
  object.render(&out);
  return out.str();
}

TEST(HashMapTest, GetOfAbsentNameIsNull) {
  HashMap map;
  map.set("present", new Value<int>(1));
  EXPECT_EQ(map.get("absent"), nullptr);
  EXPECT_EQ(static_cast<const HashMap&>(map).get("absent"), nullptr);
  map.set("null", nullptr);
  EXPECT_EQ(map.get("null"), nullptr);
}

TEST(HashMapTest, SetReplacesWithoutDeletingTheOldValue) {
  int deaths = 0;
  auto* x = new Tracked(&deaths);
  auto* y = new Tracked(&deaths);
  {
    HashMap map;
    map.set("v", x);
    map.set("v", y);
    EXPECT_EQ(map.get("v"), y);
    EXPECT_EQ(deaths, 0);
  }
  // The map freed y only; x went back to us.
  EXPECT_EQ(deaths, 1);
  delete x;
  EXPECT_EQ(deaths, 2);
}

TEST(ArrayTest, SetReplacesWithoutDeletingTheOldElement) {
  int deaths = 0;
  auto* x = new Tracked(&deaths);
  auto* y = new Tracked(&deaths);
  {
    Array array;
    array.append(x);
    array.append(nullptr);  // null elements are allowed and skipped on delete
    array.set(0, y);
    ASSERT_EQ(array.size(), 2u);
    EXPECT_EQ(array.get(0), y);
    EXPECT_EQ(static_cast<const Array&>(array).get(1), nullptr);
  }
  EXPECT_EQ(deaths, 1);
  delete x;
}

TEST(HashMapTest, DestroyingTheRootDeletesTheWholeTree) {
  int deaths = 0;
  {
    HashMap root;
    auto* rows = new Array;
    for (int i = 0; i < 3; ++i) {
      auto* row = new HashMap;
      row->set("a", new Tracked(&deaths));
      auto* inner = new Array;
      inner->append(new Tracked(&deaths));
      row->set("inner", inner);
      rows->append(row);
    }
    root.set("rows", rows);
    root.set("leaf", new Tracked(&deaths));
  }
  EXPECT_EQ(deaths, 7);
}

struct RenderCase {
  const char* what;
  std::shared_ptr<Object> value;
  std::string expected;
};

TEST(ValueTest, RendersWithTheStreamDefaultFormatting) {
  const std::vector<RenderCase> cases = {
      {"int", std::make_shared<Value<int>>(42), "42"},
      {"negative int", std::make_shared<Value<int>>(-3), "-3"},
      {"long long", std::make_shared<Value<long long>>(-5), "-5"},
      {"large long long", std::make_shared<Value<long long>>(LLONG_MIN), "-9223372036854775808"},
      {"unsigned long", std::make_shared<Value<unsigned long>>(ULONG_MAX), "18446744073709551615"},
      {"double 2.0", std::make_shared<Value<double>>(2.0), "2"},
      {"double 0.1", std::make_shared<Value<double>>(0.1), "0.1"},
      {"double 3.5", std::make_shared<Value<double>>(3.5), "3.5"},
      {"double 123456", std::make_shared<Value<double>>(123456.0), "123456"},
      {"double 1234567", std::make_shared<Value<double>>(1234567.0), "1.23457e+06"},
      {"double 0.0001", std::make_shared<Value<double>>(0.0001), "0.0001"},
      {"double 0.00001", std::make_shared<Value<double>>(0.00001), "1e-05"},
      {"float 1e7", std::make_shared<Value<float>>(1.0e7f), "1e+07"},
      // Widened to double: a float 0.1 shows its float rounding only past six digits.
      {"float 0.1", std::make_shared<Value<float>>(0.1f), "0.1"},
      {"string unescaped", std::make_shared<Value<std::string>>("a<b>&\"c\""), "a<b>&\"c\""},
      {"empty string", std::make_shared<Value<std::string>>(""), ""},
  };
  for (const RenderCase& c : cases) {
    EXPECT_EQ(rendered(*c.value), c.expected) << c.what;
    // The dump of a value is its rendered text, strings without quotes.
    EXPECT_EQ(c.value->ono(), c.expected) << c.what;
    EXPECT_EQ(c.value->type(), kObjectTypeValue) << c.what;
  }
}

TEST(ValueTest, StringKeepsEmbeddedZeroBytes) {
  const std::string text("a\0b", 3);
  Value<std::string> value(text);
  EXPECT_EQ(rendered(value), text);
}

TEST(ContainerTest, ContainersRenderNothing) {
  Array array;
  array.append(new Value<int>(1));
  HashMap map;
  map.set("n", new Value<int>(1));
  EXPECT_EQ(rendered(array), "");
  EXPECT_EQ(rendered(map), "");
  EXPECT_EQ(array.type(), kObjectTypeArray);
  EXPECT_EQ(map.type(), kObjectTypeHashMap);
}

TEST(OnoTest, DumpsOfContainers) {
  EXPECT_EQ(HashMap().ono(), "{}");
  EXPECT_EQ(Array().ono(), "[]");

  HashMap one;
  one.set("n", new Value<int>(3));
  EXPECT_EQ(one.ono(), "{\"n\": 3,}");
  EXPECT_EQ(one.ono().size(), 9u);

  // Names in byte order (upper case before lower case), a comma after every
  // entry, no blank after the commas, nothing escaped.
  HashMap map;
  map.set("b", new Value<std::string>("x\"y"));
  map.set("B", new Value<double>(0.5));
  auto* list = new Array;
  list->append(new Value<int>(1));
  list->append(new Value<std::string>("two"));
  list->append(new HashMap);
  list->append(new Array);
  map.set("a", list);
  EXPECT_EQ(map.ono(), "{\"B\": 0.5,\"a\": [1,two,{},[]],\"b\": x\"y,}");
}

}  // namespace
}  // namespace mustache
