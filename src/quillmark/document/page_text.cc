// Escaping of document texts for pages, and CSV fields.
// See page_text.h.
#include "quillmark/document/page_text.h"

#include <cstring>
#include <vector>

#include "mustache/object.h"
#include "quillmark/document/node.h"

namespace quillmark {
namespace {

// One character and the reference text that html_escape writes for it; html_unescape matches the
// same texts back.
struct Reference {
  char character;
  const char* text;
};

// Both directions scan this one table, so a pair added here changes escaping and unescaping
// together.
constexpr Reference kReferences[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"},
};

// Replaces the string value under `key` with its escaped copy; a missing key, a non-value object
// or a value of another type (an int, for example) is left unchanged.
void escape_text_value(mustache::HashMap* map, const std::string& key) {
  mustache::Object* object = map->get(key);
  if (object == nullptr || object->type() != mustache::kObjectTypeValue) return;
  auto* value = dynamic_cast<mustache::Value<std::string>*>(object);
  if (value == nullptr) return;
  set_text(map, key, html_escape(value->value()));
}

// The rows of `node` in `map`, children through their own element tables.
void escape_rows(Node* node, mustache::HashMap* map) {
  // Only string rows and child-array rows are visited; number rows and every other row type are
  // passed over.
  for (const NodeElement& row : node->elements()) {
    if (row.type == kNodeElementString) {
      escape_text_value(map, row.name);
    } else if (row.type == kNodeElementNodeArray) {
      mustache::Object* object = map->get(row.name);
      if (object == nullptr || object->type() != mustache::kObjectTypeArray) continue;
      auto* array = static_cast<mustache::Array*>(object);
      // The accessor returns the address of the node's member vector, so the cast holds only for
      // child-array rows stored as std::vector<Node*>.
      const auto& children = *static_cast<std::vector<Node*>*>(row.accessor(node));
      // Array entries and children are paired by index and the walk stops at the shorter of the
      // two, so a map with fewer entries than the node has children never reads past its array.
      for (size_t i = 0; i < array->size() && i < children.size(); ++i) {
        mustache::Object* entry = array->get(i);
        if (entry != nullptr && entry->type() == mustache::kObjectTypeHashMap) {
          // Recursing through escape_node_texts rather than escape_rows also escapes each child's
          // own "subsections" entries.
          escape_node_texts(children[i], static_cast<mustache::HashMap*>(entry));
        }
      }
    }
  }
}

}  // namespace

// Each character is looked up in kReferences, for example `a<b` becomes `a&lt;b`; the reserve is
// only a lower bound, since the output is never shorter than the input.
std::string html_escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const char* reference = nullptr;
    for (const Reference& r : kReferences) {
      if (r.character == c) reference = r.text;
    }
    if (reference != nullptr) {
      out += reference;
    } else {
      out += c;
    }
  }
  return out;
}

// After a match, pos jumps past the whole reference and the output is never rescanned, so
// "&amp;lt;" becomes "&lt;" and not "<"; an '&' that starts none of the five texts, such as
// "&nbsp;", is copied unchanged.
std::string html_unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    bool replaced = false;
    if (text[pos] == '&') {
      for (const Reference& r : kReferences) {
        const size_t length = std::strlen(r.text);
        // std::string::compare clamps the length at the end of the text, so a cut-off "&am" at the
        // end fails to match and is copied as is.
        if (text.compare(pos, length, r.text) == 0) {
          out += r.character;
          pos += length;
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[pos++];
  }
  return out;
}

// A null node or map does nothing.
void escape_node_texts(Node* node, mustache::HashMap* map) {
  if (node == nullptr || map == nullptr) return;
  escape_rows(node, map);
  // A section's subsection entries are generic maps of the section's own rows.
  mustache::Object* subsections = map->get("subsections");
  if (subsections != nullptr && subsections->type() == mustache::kObjectTypeArray) {
    auto* array = static_cast<mustache::Array*>(subsections);
    for (size_t i = 0; i < array->size(); ++i) {
      mustache::Object* entry = array->get(i);
      if (entry != nullptr && entry->type() == mustache::kObjectTypeHashMap) {
        // Each subsection entry is escaped against the section node's own table, because
        // SectionNode builds those entries from its own generic map.
        escape_rows(node, static_cast<mustache::HashMap*>(entry));
      }
    }
  }
}

// The old value is fetched before set() and deleted only after the map no longer points at it;
// with no old value, deleting null does nothing.
void set_text(mustache::HashMap* map, const std::string& key, const std::string& text) {
  mustache::Object* old = map->get(key);
  map->set(key, new mustache::Value<std::string>(text));
  delete old;
}

void set_int(mustache::HashMap* map, const std::string& key, int value) {
  mustache::Object* old = map->get(key);
  map->set(key, new mustache::Value<int>(value));
  delete old;
}

// For example `a"b,c` becomes `"a""b,c"`; an empty text or one without any of the four characters
// is returned unchanged.
std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace quillmark
