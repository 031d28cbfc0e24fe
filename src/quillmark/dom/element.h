// dom::Element and its parts: the class-name list (dom::Class) and the attribute
// list (dom::AttributeList of dom::Attribute). An element copied from a parse
// tree takes its lower-case tag name, its class names (the class attribute split
// at spaces) and all its attributes, in the parser's order, the class attribute
// included. Strings live in the node's region; the lists themselves, their keys
// and the class names are on the ordinary heap and belong to the element.
#ifndef QUILLMARK_DOM_ELEMENT_H_
#define QUILLMARK_DOM_ELEMENT_H_

#include <string>
#include <utility>
#include <vector>

#include "quillmark/dom/allocator.h"
#include "quillmark/dom/node.h"

namespace dom {

// An element's class names, in order of appearance, duplicates kept.
class Class {
 public:
  // Appends name at the end (no test for a name already there).
  void add(const std::string& name) { names_.push_back(name); }
  // Erases the first entry equal to name; nothing when there is none.
  void remove(const std::string& name);
  // Whether an entry equals name exactly.
  bool contains(const std::string& name) const;
  const std::vector<std::string>& names() const { return names_; }
  // "{a}{b}..." for each name.
  std::string to_str() const;

 private:
  std::vector<std::string> names_;
};

// One attribute: its name and value, as region strings.
class Attribute {
 public:
  Attribute(const dom::string& name, const dom::string& value) : name_(name), value_(value) {}
  virtual ~Attribute() = default;

  const dom::string& name() const { return name_; }
  dom::string& value() { return value_; }
  const dom::string& value() const { return value_; }

 private:
  dom::string name_;
  dom::string value_;
};

// Attributes in insertion order. A repeated name is stored again; lookups find
// the first entry.
class AttributeList {
 public:
  // Appends {copy of name, Attribute(name, value)}; never replaces an entry.
  void set_attribute(dom::string& name, dom::string& value);
  // The first attribute whose key equals name exactly, or null.
  Attribute* find(const std::string& name);
  const Attribute* find(const std::string& name) const;
  size_t size() const { return items_.size(); }
  // "[key: 'value']" for each attribute.
  std::string to_str() const;

 private:
  std::vector<std::pair<std::string, Attribute>> items_;
};

class Element : public Node {
 public:
  // The element of parser node gn with its whole subtree, in region. gn must be
  // a parser element (a hard precondition). Throws std::bad_alloc when the
  // region runs out.
  Element(base::RegionAllocator* region, const GumboInternalNode* gn);
  // A childless element with the given tag and class names and no attributes,
  // taking its strings from region.
  Element(base::RegionAllocator* region, const char* tagname, std::vector<std::string> classes);

  // Such an element on the ordinary heap, ready to be inserted into a tree.
  static NodePtr create(base::RegionAllocator* region, const char* tagname,
                        std::vector<std::string> classes);

  std::string to_str(unsigned long indent) const override;
  bool contains_text(const char* text) const override;
  size_t num_node_bytes() const override { return sizeof(Element); }

  // The parser's normalised lower-case tag name ("" for a tag it does not know).
  const dom::string& tagname() const { return tagname_; }
  const dom::string& id() const { return id_; }
  Class& classes() { return classes_; }
  const Class& classes() const { return classes_; }
  AttributeList& attributes() { return attributes_; }

  bool has_attribute(const std::string& name) const { return attributes_.find(name) != nullptr; }
  // The value of the first attribute called name, editable in place; null when
  // there is none.
  dom::string* get_attribute(const std::string& name);
  bool match_class_name(const std::string& name) const { return classes_.contains(name); }

 private:
  dom::string tagname_;
  dom::string id_;  // kept for the dump; nothing sets it
  Class classes_;
  AttributeList attributes_;
};

}  // namespace dom

#endif  // QUILLMARK_DOM_ELEMENT_H_
