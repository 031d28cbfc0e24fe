// dom::Element, dom::Class and dom::AttributeList.
#include "quillmark/dom/element.h"

#include <gumbo.h>
#include <string.h>

#include <algorithm>

#include "base/logging.h"

namespace dom {

// Only the first equal entry goes; a name added twice still has one copy after one call.
void Class::remove(const std::string& name) {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it != names_.end()) names_.erase(it);
}

// Linear scan over the names, so the cost grows with the number of classes.
bool Class::contains(const std::string& name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

std::string Class::to_str() const {
  std::string out;
  for (const std::string& name : names_) out += "{" + name + "}";
  return out;
}

// The key is copied to the ordinary heap for lookups. The Attribute copies name and value again,
// keeping the allocator and so the region.
void AttributeList::set_attribute(dom::string& name, dom::string& value) {
  items_.emplace_back(std::string(name.data(), name.size()), Attribute(name, value));
}

// Linear scan in insertion order; with a repeated name, the earliest entry wins.
Attribute* AttributeList::find(const std::string& name) {
  for (auto& item : items_) {
    if (item.first == name) return &item.second;
  }
  return nullptr;
}

// Reuses the non-const search, which only reads the list.
const Attribute* AttributeList::find(const std::string& name) const {
  return const_cast<AttributeList*>(this)->find(name);
}

// Values are inserted byte for byte, with no escaping of quotes or brackets.
std::string AttributeList::to_str() const {
  std::string out;
  for (const auto& item : items_) {
    const dom::string& value = item.second.value();
    out += "[" + item.first + ": '" + std::string(value.data(), value.size()) + "']";
  }
  return out;
}

// The base Node constructor runs first and copies the whole parser subtree below gn. Every
// descendant is therefore in place before this element's own tag, classes and attributes are set.
Element::Element(base::RegionAllocator* region, const GumboNode* gn)
    : Node(kElementNode, region, gn),
      tagname_(allocator<char>(region)),
      id_(allocator<char>(region)) {
  QM_CHECK(gn != nullptr);
  QM_CHECK(gn->type == GUMBO_NODE_ELEMENT);
  const GumboElement& element = gn->v.element;
  // The string is assigned into the region-backed tagname_, so its bytes come from the region once
  // they exceed the string's inline capacity.
  tagname_ = gumbo_normalized_tagname(element.tag);

  // strtok_r writes NUL bytes into what it scans, so it works on a private copy of the parser's
  // value. Runs of spaces yield no empty names: "a  b" gives {a}{b}.
  if (const GumboAttribute* cls = gumbo_get_attribute(&element.attributes, "class")) {
    // Only the space separates names: tabs and line breaks stay inside one.
    std::string value = cls->value;
    char* rest = nullptr;
    for (char* token = strtok_r(value.data(), " ", &rest); token != nullptr;
         token = strtok_r(nullptr, " ", &rest)) {
      classes_.add(token);
    }
  }
  // Every attribute is stored, class included, so the class value is kept both split in classes_
  // and whole in attributes_.
  for (unsigned i = 0; i < element.attributes.length; ++i) {
    const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
    // Both strings take their buffers from region; set_attribute copies them again.
    dom::string name(attribute->name, allocator<char>(region));
    dom::string value(attribute->value, allocator<char>(region));
    attributes_.set_attribute(name, value);
  }
}

// The base gets a null parser node, so this element starts with no children.
Element::Element(base::RegionAllocator* region, const char* tagname,
                 std::vector<std::string> classes)
    : Node(kElementNode, region, nullptr),
      tagname_(tagname, allocator<char>(region)),
      id_(allocator<char>(region)) {
  for (const std::string& name : classes) classes_.add(name);
}

// The default NodeDeleter has in_region false, so this node is freed with delete. Its strings
// still live in region and must not outlive it.
NodePtr Element::create(base::RegionAllocator* region, const char* tagname,
                        std::vector<std::string> classes) {
  return NodePtr(new Element(region, tagname, std::move(classes)));
}

// Indent 2 on a div gives a line starting with two spaces and then "2 element div".
std::string Element::to_str(unsigned long indent) const {
  std::string out(indent, ' ');
  out += std::to_string(indent) + " element " + std::string(tagname_.data(), tagname_.size()) +
         " id \"" + std::string(id_.data(), id_.size()) + "\" class " + classes_.to_str() +
         " attrs " + attributes_.to_str() + "\n";
  // Children are dumped one level deeper, each with its own indent number.
  for (size_t i = 0; i < child_count(); ++i) out += child(i)->to_str(indent + 1);
  return out;
}

// The element's own tag, id and attribute values are not searched; only its descendants' text is.
bool Element::contains_text(const char* text) const {
  for (size_t i = 0; i < child_count(); ++i) {
    if (child(i)->contains_text(text)) return true;
  }
  return false;
}

// The pointer is into attributes_' vector, so a later set_attribute that grows the vector
// invalidates it.
dom::string* Element::get_attribute(const std::string& name) {
  Attribute* attribute = attributes_.find(name);
  return attribute == nullptr ? nullptr : &attribute->value();
}

}  // namespace dom
