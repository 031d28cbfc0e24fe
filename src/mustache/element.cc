// Rendering of template elements against the stack of data maps in scope. See
// element.h for what each element writes.
#include "mustache/element.h"

#include <utility>

#include "mustache/resources.h"

namespace mustache {

RenderContext::RenderContext() : resources_(&archive_resources()) {}

RenderContext::RenderContext(const Resources* resources) : resources_(resources) {}

const Object* RenderContext::lookup(const std::string& name) const {
  for (const HashMap* map : maps_) {
    if (map == nullptr) continue;  // a null root renders like an empty map
    // A name stored with a null object does not hide the outer maps.
    if (const Object* found = map->get(name)) return found;
  }
  return nullptr;
}

Element::~Element() = default;

void ContainerElement::append(Element* element) {
  // Owned before the list grows, so a failed allocation cannot leak it.
  std::unique_ptr<Element> owned(element);
  children_.push_back(std::move(owned));
}

void ContainerElement::render(RenderContext* context, std::ostringstream* out) const {
  for (const auto& child : children_) child->render(context, out);
}

void TextElement::render(RenderContext* /*context*/, std::ostringstream* out) const {
  out->write(text_.data(), static_cast<std::streamsize>(text_.size()));
}

void VariableElement::render(RenderContext* context, std::ostringstream* out) const {
  const Object* found = context->lookup(name_);
  if (found != nullptr && found->type() == kObjectTypeValue) found->render(out);
}

void SectionElement::render_with(const Object* scope, RenderContext* context,
                                 std::ostringstream* out) const {
  if (scope->type() != kObjectTypeHashMap) {
    container_.render(context, out);
    return;
  }
  context->push(static_cast<const HashMap*>(scope));
  container_.render(context, out);
  context->pop();
}

void SectionElement::render(RenderContext* context, std::ostringstream* out) const {
  const Object* found = context->lookup(name_);
  if (found == nullptr) return;
  if (found->type() == kObjectTypeArray) {
    const auto* array = static_cast<const Array*>(found);
    // The size is read on every step; the tree must not change while it is
    // rendered, but a shorter array must never be read past its end.
    for (size_t i = 0; i < array->size(); ++i) {
      if (const Object* element = array->get(i)) render_with(element, context, out);
    }
    return;
  }
  // A map goes into scope; a value of any kind (0 and "" too) renders once.
  render_with(found, context, out);
}

void SubscriptElement::render(RenderContext* context, std::ostringstream* out) const {
  const Object* found = context->lookup(name());
  if (found == nullptr || found->type() != kObjectTypeArray) return;
  const auto* array = static_cast<const Array*>(found);
  if (index_ < 0 || static_cast<size_t>(index_) >= array->size()) return;
  if (const Object* element = array->get(static_cast<size_t>(index_))) {
    render_with(element, context, out);
  }
}

void InvertedSectionElement::render(RenderContext* context, std::ostringstream* out) const {
  if (context->lookup(name_) == nullptr) container_.render(context, out);
}

void StringTableElement::render(RenderContext* context, std::ostringstream* out) const {
  *out << context->resources()->localized_text(key_);
}

}  // namespace mustache
