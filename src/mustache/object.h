// Data objects that templates are rendered against: typed scalar values, arrays
// and name-ordered maps. Result documents build trees of them for their pages;
// the renderer (mustache.h) only reads them. Containers own what they hold, so a
// whole tree goes away with its root. `ono` dumps any object as text for
// diagnostics; no output of the system is built from it.
#ifndef MUSTACHE_OBJECT_H_
#define MUSTACHE_OBJECT_H_

#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace mustache {

enum ObjectType : int {
  kObjectTypeValue = 0,
  kObjectTypeArray = 1,
  kObjectTypeHashMap = 2,
};

// The abstract base of every data object. The type never changes after
// construction, so the renderer can dispatch on it without casts that guess.
class Object {
 public:
  explicit Object(ObjectType type) : type_(type) {}
  virtual ~Object();

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Writes the object's text into `out`; containers write nothing.
  virtual void render(std::ostringstream* out) const;
  // The object's text dump (see the container classes for their form).
  virtual std::string ono() const = 0;

  ObjectType type() const { return type_; }

 private:
  const ObjectType type_;
};

namespace detail {

// Common base of the typed values, so "is this a value" is one type test.
class Value : public Object {
 public:
  Value() : Object(kObjectTypeValue) {}
};

}  // namespace detail

// One scalar. Instantiated for int, long long, unsigned long, float, double and
// std::string only. Rendering uses the stream's default formatting (six
// significant digits for floating point) and never escapes or quotes anything:
// the data must already be in the form the output needs.
template <typename T>
class Value : public detail::Value {
 public:
  explicit Value(T value);
  ~Value() override;

  void render(std::ostringstream* out) const override;
  // The same text that `render` writes.
  std::string ono() const override;

  const T& value() const { return value_; }

 private:
  T value_;
};

extern template class Value<int>;
extern template class Value<long long>;
extern template class Value<unsigned long>;
extern template class Value<float>;
extern template class Value<double>;
extern template class Value<std::string>;

// An ordered list of objects, each owned by the array.
class Array : public Object {
 public:
  Array() : Object(kObjectTypeArray) {}
  // Deletes every non-null element, first to last.
  ~Array() override;

  // Adds `object` at the end and takes ownership of it.
  void append(Object* object);
  // The element at `index`, which must be below size() (not checked). The
  // element stays owned by the array.
  Object* get(size_t index) { return elements_[index]; }
  const Object* get(size_t index) const { return elements_[index]; }
  // Stores `object` at `index` (below size(), not checked) and takes ownership
  // of it. The element it replaces is not deleted: it goes back to the caller.
  void set(size_t index, Object* object) { elements_[index] = object; }
  size_t size() const { return elements_.size(); }

  // "[" + each element's dump, separated by "," + "]". Null elements are not
  // allowed in a dumped tree.
  std::string ono() const override;

 private:
  std::vector<Object*> elements_;
};

// A map from name to object, ordered by byte-wise comparison of the names. The
// map owns its values.
class HashMap : public Object {
 public:
  HashMap() : Object(kObjectTypeHashMap) {}
  // Deletes every non-null value in ascending name order.
  ~HashMap() override;

  // The object stored under `name`, or null when there is none (a name stored
  // with a null object also gives null). It stays owned by the map.
  Object* get(const std::string& name);
  const Object* get(const std::string& name) const;
  // Stores `object` under `name` and takes ownership of it. An object already
  // stored under the name is not deleted: whoever replaces it keeps it.
  void set(const std::string& name, Object* object);

  // "{", then `"name": dump,` for every entry in name order, then "}". Names
  // and strings are written as they are. Null values are not allowed in a
  // dumped tree.
  std::string ono() const override;

 private:
  std::map<std::string, Object*> values_;
};

}  // namespace mustache

#endif  // MUSTACHE_OBJECT_H_
