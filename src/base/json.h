// Handles on jansson values: json::Object, json::Array and json::Value parse JSON
// text, look up members and elements, and convert values to plain types. Every
// lookup or conversion that cannot be satisfied throws std::runtime_error with a
// fixed message. A handle holds one library reference (or none); copies share
// the value and the last handle frees it. The library's counts are not atomic,
// so a value and all handles on it belong to one thread at a time.
#ifndef BASE_JSON_H_
#define BASE_JSON_H_

#include <jansson.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace json {

// Owns one library reference of a raw value, for code that builds or walks
// jansson values directly; the reference is given back when the pointer goes.
struct JsonDeleter {
  void operator()(json_t* value) const { json_decref(value); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

class Object;
class Array;

// Any JSON value, converted on demand with get<T>().
class Value {
 public:
  Value();
  // Shares the given value (adds a reference; null holds none).
  explicit Value(json_t* json);
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  // The raw value, no reference added.
  json_t* json() const { return json_; }

  // One conversion per type; anything else throws std::runtime_error:
  //   std::string  string (up to its first zero byte), or null as ""
  //                else "JSON value is not a string"
  //   int          integer only, low 32 bits;  else "JSON value is not an integer"
  //   float/double integer or real;            else "JSON value is not a number"
  //   json::Object object;                     else "JSON value is not an object"
  //   json::Array  array;                      else "JSON value is not an array"
  // Booleans are accepted by none. A handle holding none fails every get.
  template <typename T>
  T get() const;

 private:
  json_t* json_;
};

class Object {
 public:
  Object();
  // Shares the given value (adds a reference; null holds none).
  explicit Object(json_t* json);
  Object(const Object& other);
  Object(Object&& other) noexcept;
  Object& operator=(const Object& other);
  Object& operator=(Object&& other) noexcept;
  ~Object();

  // Parses the text (its top level must be an object or an array) and holds the
  // result, giving back any value held before. On failure the handle holds none
  // and std::runtime_error is thrown with "json_loads() error: " and the
  // library's error text.
  void parse(const std::string& text);
  void parse(const unsigned char* data, size_t len);

  // Number of members; 0 when the value is not an object or there is none.
  size_t size() const;
  // Member names in the library's iteration order.
  std::vector<std::string> keys() const;
  // Shares the member's value. Throws std::runtime_error with
  // "json_object_get() returned NULL for key '<key>'" when there is no such
  // member (or no object).
  Value value(const std::string& key) const;

  // The raw value, no reference added.
  json_t* json() const { return json_; }

 private:
  json_t* json_;
};

class Array {
 public:
  Array();
  // Shares the given value (adds a reference; null holds none).
  explicit Array(json_t* json);
  Array(const Array& other);
  Array(Array&& other) noexcept;
  Array& operator=(const Array& other);
  Array& operator=(Array&& other) noexcept;
  ~Array();

  // Number of elements; 0 when the value is not an array or there is none.
  size_t size() const;
  // Shares the element. Throws std::runtime_error with
  // "json_array_get() returned NULL for offset <index>" when index is at or past
  // the end (or there is no array).
  Value value(size_t index) const;

  // The raw value, no reference added.
  json_t* json() const { return json_; }

 private:
  json_t* json_;
};

template <>
std::string Value::get<std::string>() const;
template <>
int Value::get<int>() const;
template <>
float Value::get<float>() const;
template <>
double Value::get<double>() const;
template <>
Object Value::get<Object>() const;
template <>
Array Value::get<Array>() const;

}  // namespace json

#endif  // BASE_JSON_H_
