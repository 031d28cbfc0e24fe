// Data objects of the template engine: value formatting, container ownership
// and the text dump. See object.h.
#include "mustache/object.h"

#include <utility>

namespace mustache {

Object::~Object() = default;

void Object::render(std::ostringstream* /*out*/) const {}

template <typename T>
Value<T>::Value(T value) : value_(std::move(value)) {}

template <typename T>
Value<T>::~Value() = default;

template <typename T>
void Value<T>::render(std::ostringstream* out) const {
  // The stream's own insertion operator: six significant digits in the general
  // format for floating point (a float is widened to double on the way).
  *out << value_;
}

template <typename T>
std::string Value<T>::ono() const {
  std::ostringstream out;
  render(&out);
  return out.str();
}

template class Value<int>;
template class Value<long long>;
template class Value<unsigned long>;
template class Value<float>;
template class Value<double>;
template class Value<std::string>;

Array::~Array() {
  for (Object* element : elements_) delete element;
}

void Array::append(Object* object) { elements_.push_back(object); }

std::string Array::ono() const {
  std::string text = "[";
  for (size_t i = 0; i < elements_.size(); ++i) {
    if (i > 0) text += ",";
    text += elements_[i]->ono();
  }
  text += "]";
  return text;
}

HashMap::~HashMap() {
  for (auto& entry : values_) delete entry.second;
}

Object* HashMap::get(const std::string& name) {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : it->second;
}

const Object* HashMap::get(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : it->second;
}

void HashMap::set(const std::string& name, Object* object) { values_[name] = object; }

std::string HashMap::ono() const {
  std::string text = "{";
  for (const auto& entry : values_) {
    text += "\"";
    text += entry.first;
    text += "\": ";
    text += entry.second->ono();
    text += ",";
  }
  text += "}";
  return text;
}

}  // namespace mustache
