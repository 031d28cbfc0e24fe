// The parsed form of a template: a tree of elements that writes itself into a
// string stream, looking names up in a RenderContext (the stack of data maps in
// scope). `parse` in mustache.h builds the tree; `render` there walks it.
// Containers and sections own their children.
#ifndef MUSTACHE_ELEMENT_H_
#define MUSTACHE_ELEMENT_H_

#include <cstddef>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "mustache/object.h"

namespace mustache {

class Resources;

// The data maps in scope while rendering, innermost at the front.
class RenderContext {
 public:
  // An empty stack whose localised texts come from the archive resources.
  RenderContext();
  // An empty stack whose localised texts come from `resources`, which must
  // outlive the context.
  explicit RenderContext(const Resources* resources);

  // Puts `map` in front (a null map counts as an empty one).
  void push(const HashMap* map) { maps_.push_front(map); }
  // Removes the front map.
  void pop() { maps_.pop_front(); }
  // The first non-null object stored under `name`, searching from the
  // innermost map out to the root; null when no map has one.
  const Object* lookup(const std::string& name) const;

  const Resources* resources() const { return resources_; }

 private:
  std::deque<const HashMap*> maps_;
  const Resources* resources_;
};

class Element {
 public:
  Element() = default;
  virtual ~Element();

  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  virtual void render(RenderContext* context, std::ostringstream* out) const = 0;
};

// An ordered list of elements; renders them in order.
class ContainerElement : public Element {
 public:
  ContainerElement() = default;

  // Takes ownership of `element` and adds it at the end.
  void append(Element* element);
  size_t size() const { return children_.size(); }
  // The child at `index`, which must be below size().
  const Element* child(size_t index) const { return children_[index].get(); }

  void render(RenderContext* context, std::ostringstream* out) const override;

 private:
  std::vector<std::unique_ptr<Element>> children_;
};

// Literal template text, written byte for byte.
class TextElement : public Element {
 public:
  explicit TextElement(const std::string& text) : text_(text) {}
  TextElement(const char* text, size_t length) : text_(text, length) {}

  const std::string& text() const { return text_; }

  void render(RenderContext* context, std::ostringstream* out) const override;

 private:
  std::string text_;
};

// {{name}}: writes the value found under the name; arrays, maps and missing
// names write nothing.
class VariableElement : public Element {
 public:
  explicit VariableElement(const std::string& name) : name_(name) {}
  VariableElement(const char* name, size_t length) : name_(name, length) {}

  const std::string& name() const { return name_; }

  void render(RenderContext* context, std::ostringstream* out) const override;

 private:
  std::string name_;
};

// {{#name}}...{{/}}: renders its container once per array element (with the
// element in scope), once with a map in scope, once for any value (0 and the
// empty string included), never when the name is missing.
class SectionElement : public Element {
 public:
  explicit SectionElement(const std::string& name) : name_(name) {}

  const std::string& name() const { return name_; }
  ContainerElement* container() { return &container_; }
  const ContainerElement* container() const { return &container_; }

  void render(RenderContext* context, std::ostringstream* out) const override;

 protected:
  // Renders the container for one array element or one found map. Only a map
  // goes into scope; any other element renders the container with the scope
  // unchanged, as a value does.
  void render_with(const Object* scope, RenderContext* context, std::ostringstream* out) const;

 private:
  std::string name_;
  ContainerElement container_;
};

// {{#name[index]}}...{{/}}: renders its container once with the array element
// at `index` in scope; nothing when the name is not an array, the index is
// negative or out of range, or the element is null.
class SubscriptElement : public SectionElement {
 public:
  SubscriptElement(const std::string& name, int index) : SectionElement(name), index_(index) {}

  int index() const { return index_; }

  void render(RenderContext* context, std::ostringstream* out) const override;

 private:
  int index_;
};

// {{^name}}...{{/}}: renders its container once when nothing is found under
// the name; anything found (an empty array, 0, "") suppresses it.
class InvertedSectionElement : public Element {
 public:
  explicit InvertedSectionElement(const std::string& name) : name_(name) {}

  const std::string& name() const { return name_; }
  ContainerElement* container() { return &container_; }
  const ContainerElement* container() const { return &container_; }

  void render(RenderContext* context, std::ostringstream* out) const override;

 private:
  std::string name_;
  ContainerElement container_;
};

// {{$key}}: the localised text of the key, placeholders emptied, unescaped.
class StringTableElement : public Element {
 public:
  explicit StringTableElement(const std::string& key) : key_(key) {}

  const std::string& key() const { return key_; }

  void render(RenderContext* context, std::ostringstream* out) const override;

 private:
  std::string key_;
};

}  // namespace mustache

#endif  // MUSTACHE_ELEMENT_H_
