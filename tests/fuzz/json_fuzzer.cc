// Fuzz target: the JSON access layer (base/json.h) over arbitrary text. What
// parses is walked whole through the handles: every member and element, every
// conversion, copies and moves of every handle.
// Properties: a conversion either gives the value's own content or throws
// std::runtime_error, never anything else; every key that keys() lists can be
// looked up; an index at the end throws; when the walk is over every handle has
// given its reference back, so the document is held by the parsing handle alone.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/json.h"
#include "fuzz/fuzz_support.h"

namespace {

template <typename T>
bool converts(const json::Value& value, T* out) {
  try {
    *out = value.get<T>();
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

void walk(const json::Value& value);

void walk_object(const json::Object& object) {
  const auto keys = object.keys();
  FUZZ_CHECK(keys.size() == object.size());
  for (const std::string& key : keys) {
    json::Value member = object.value(key);
    FUZZ_CHECK(member.json() == json_object_getn(object.json(), key.data(), key.size()));
    walk(member);
  }
  bool threw = false;
  try {
    object.value(std::string("\0missing", 8));
  } catch (const std::runtime_error&) {
    threw = true;
  }
  FUZZ_CHECK(threw == (json_object_getn(object.json(), "\0missing", 8) == nullptr));
}

void walk_array(const json::Array& array) {
  for (size_t i = 0; i < array.size(); ++i) walk(array.value(i));
  bool threw = false;
  try {
    array.value(array.size());
  } catch (const std::runtime_error&) {
    threw = true;
  }
  FUZZ_CHECK(threw);
}

void walk(const json::Value& value) {
  json_t* raw = value.json();
  FUZZ_CHECK(raw != nullptr);

  std::string text;
  FUZZ_CHECK(converts(value, &text) == (json_is_string(raw) || json_is_null(raw)));
  if (json_is_string(raw)) FUZZ_CHECK(text == json_string_value(raw));
  int integer;
  FUZZ_CHECK(converts(value, &integer) == json_is_integer(raw));
  double number;
  FUZZ_CHECK(converts(value, &number) == json_is_number(raw));
  if (json_is_real(raw)) FUZZ_CHECK(number == json_real_value(raw));
  if (json_is_integer(raw)) {
    FUZZ_CHECK(integer == static_cast<int>(static_cast<uint32_t>(json_integer_value(raw))));
  }
  float single;
  FUZZ_CHECK(converts(value, &single) == json_is_number(raw));

  // Copies and moves share the value and give their reference back.
  json::Value copy(value);
  json::Value moved(std::move(copy));
  copy = moved;
  const json::Value& same = copy;
  copy = same;
  json::Value& self = moved;
  moved = std::move(self);
  FUZZ_CHECK(copy.json() == raw && moved.json() == raw);

  json::Object object;
  FUZZ_CHECK(converts(value, &object) == json_is_object(raw));
  if (json_is_object(raw)) walk_object(object);
  json::Array array;
  FUZZ_CHECK(converts(value, &array) == json_is_array(raw));
  if (json_is_array(raw)) walk_array(array);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet_logging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  json::Object document;
  try {
    document.parse(data, size);
  } catch (const std::runtime_error&) {
    FUZZ_CHECK(document.json() == nullptr);
    return 0;
  }
  json_t* root = document.json();
  FUZZ_CHECK(root != nullptr && (json_is_object(root) || json_is_array(root)));
  FUZZ_CHECK(root->refcount == 1);
  walk(json::Value(root));
  FUZZ_CHECK(root->refcount == 1);
  return 0;
}
