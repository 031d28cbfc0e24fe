// The jansson handles of base/json.h. Each handle owns one library reference;
// json_incref and json_decref leave the library's immortal values (true, false,
// null) uncounted.
#include "base/json.h"

#include <stdexcept>
#include <utility>

namespace json {

namespace {

// Shares other's value into *held, giving back what *held had. Taking the new
// reference before dropping the old one keeps self-assignment harmless.
void assign(json_t** held, json_t* other) {
  json_t* old = *held;
  *held = json_incref(other);
  json_decref(old);
}

void move_assign(json_t** held, json_t** other) {
  if (held == other) return;
  json_decref(*held);
  *held = std::exchange(*other, nullptr);
}

}  // namespace

// --- Value ---

Value::Value() : json_(nullptr) {}
Value::Value(json_t* json) : json_(json_incref(json)) {}
Value::Value(const Value& other) : json_(json_incref(other.json_)) {}
Value::Value(Value&& other) noexcept : json_(std::exchange(other.json_, nullptr)) {}
Value& Value::operator=(const Value& other) {
  assign(&json_, other.json_);
  return *this;
}
Value& Value::operator=(Value&& other) noexcept {
  move_assign(&json_, &other.json_);
  return *this;
}
Value::~Value() { json_decref(json_); }

template <>
std::string Value::get<std::string>() const {
  if (json_is_null(json_)) return std::string();
  if (!json_is_string(json_)) throw std::runtime_error("JSON value is not a string");
  // Texts end at their first zero byte, whatever length the library records.
  return std::string(json_string_value(json_));
}

template <>
int Value::get<int>() const {
  if (!json_is_integer(json_)) throw std::runtime_error("JSON value is not an integer");
  // Only the low 32 bits are kept.
  return static_cast<int>(static_cast<uint32_t>(json_integer_value(json_)));
}

template <>
double Value::get<double>() const {
  if (!json_is_number(json_)) throw std::runtime_error("JSON value is not a number");
  return json_number_value(json_);
}

template <>
float Value::get<float>() const {
  return static_cast<float>(get<double>());
}

template <>
Object Value::get<Object>() const {
  if (!json_is_object(json_)) throw std::runtime_error("JSON value is not an object");
  return Object(json_);
}

template <>
Array Value::get<Array>() const {
  if (!json_is_array(json_)) throw std::runtime_error("JSON value is not an array");
  return Array(json_);
}

// --- Object ---

Object::Object() : json_(nullptr) {}
Object::Object(json_t* json) : json_(json_incref(json)) {}
Object::Object(const Object& other) : json_(json_incref(other.json_)) {}
Object::Object(Object&& other) noexcept : json_(std::exchange(other.json_, nullptr)) {}
Object& Object::operator=(const Object& other) {
  assign(&json_, other.json_);
  return *this;
}
Object& Object::operator=(Object&& other) noexcept {
  move_assign(&json_, &other.json_);
  return *this;
}
Object::~Object() { json_decref(json_); }

void Object::parse(const std::string& text) {
  parse(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

void Object::parse(const unsigned char* data, size_t len) {
  json_decref(std::exchange(json_, nullptr));
  json_error_t error;
  // No decoding flags: the top level must be an object or an array. The parser's
  // reference becomes this handle's.
  json_ = json_loadb(reinterpret_cast<const char*>(data), len, 0, &error);
  if (json_ == nullptr) throw std::runtime_error(std::string("json_loads() error: ") + error.text);
}

size_t Object::size() const { return json_object_size(json_); }

std::vector<std::string> Object::keys() const {
  std::vector<std::string> names;
  names.reserve(size());
  for (void* it = json_object_iter(json_); it != nullptr; it = json_object_iter_next(json_, it)) {
    names.emplace_back(json_object_iter_key(it), json_object_iter_key_len(it));
  }
  return names;
}

Value Object::value(const std::string& key) const {
  // By length, so a key with a zero byte in it cannot match a shorter member.
  json_t* member = json_object_getn(json_, key.data(), key.size());
  if (member == nullptr) {
    throw std::runtime_error("json_object_get() returned NULL for key '" + key + "'");
  }
  return Value(member);
}

// --- Array ---

Array::Array() : json_(nullptr) {}
Array::Array(json_t* json) : json_(json_incref(json)) {}
Array::Array(const Array& other) : json_(json_incref(other.json_)) {}
Array::Array(Array&& other) noexcept : json_(std::exchange(other.json_, nullptr)) {}
Array& Array::operator=(const Array& other) {
  assign(&json_, other.json_);
  return *this;
}
Array& Array::operator=(Array&& other) noexcept {
  move_assign(&json_, &other.json_);
  return *this;
}
Array::~Array() { json_decref(json_); }

size_t Array::size() const { return json_array_size(json_); }

Value Array::value(size_t index) const {
  json_t* element = json_array_get(json_, index);
  if (element == nullptr) {
    throw std::runtime_error("json_array_get() returned NULL for offset " + std::to_string(index));
  }
  return Value(element);
}

}  // namespace json
