// The four generic walkers over a node's element table (JSON reading and
// writing, XML, template map, checksum text) and the node base operations. Every
// node class gets its formats from here; only the tables differ.
#include "quillmark/document/node.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "base/json.h"
#include "base/string_util.h"
#include "mustache/object.h"

namespace quillmark {
namespace {

template <typename M>
M& member(const NodeElement& row, Node* node) {
  return *static_cast<M*>(row.accessor(node));
}

// JSON has no NaN or infinity and jansson refuses them; writing null keeps the
// key present (it reads back as 0.0), so a document with a broken figure still
// reads instead of failing on a missing key.
json_t* real_value(double value) { return std::isfinite(value) ? json_real(value) : json_null(); }

// printf's %g, which the XML form uses for every real.
std::string xml_real(double value) { return string_format("%g", value); }

void append_xml_line(std::string* out, const std::string& key, const std::string& text) {
  out->append("<").append(key).append(">").append(text).append("</").append(key).append(">\n");
}

// Whether value is what a row of that element type is written as: reals may
// be null (how a non-finite figure is written), and an integer must fit the
// member that holds it.
bool json_type_matches(int type, json_t* value) {
  switch (type) {
    case kNodeElementInt32:
      return json_is_integer(value) && json_integer_value(value) >= INT_MIN &&
             json_integer_value(value) <= INT_MAX;
    case kNodeElementInt64:
      return json_is_integer(value);
    case kNodeElementFloat:
      return json_is_null(value) ||
             (json_is_real(value) && std::fabs(json_real_value(value)) <= FLT_MAX);
    case kNodeElementDouble:
      return json_is_real(value) || json_is_null(value);
    case kNodeElementString:
      return json_is_string(value);
    case kNodeElementDoubleArray:
    case kNodeElementInt64Array:
    case kNodeElementNodeArray: {
      if (!json_is_array(value)) return false;
      const int element = type == kNodeElementDoubleArray  ? kNodeElementDouble
                          : type == kNodeElementInt64Array ? kNodeElementInt64
                                                           : kNodeElementNode;
      for (size_t i = 0; i < json_array_size(value); ++i) {
        if (!json_type_matches(element, json_array_get(value, i))) return false;
      }
      return true;
    }
    case kNodeElementNode:
      return json_is_object(value);
    default:
      return false;
  }
}

int int32_value(json_t* value) {
  return static_cast<int>(json_integer_in_range(value, INT_MIN, INT_MAX));
}

long long int64_value(json_t* value) { return json_integer_in_range(value, LLONG_MIN, LLONG_MAX); }

// A number as a float member holds it; 0 for one beyond the float range, whose
// conversion would be undefined.
float float_value(json_t* value) {
  const double number = json_number_value(value);
  return std::fabs(number) <= FLT_MAX ? static_cast<float>(number) : 0.0f;
}

}  // namespace

Node::~Node() = default;

long long json_integer_in_range(json_t* value, long long lowest, long long highest) {
  if (json_is_integer(value)) {
    const long long integer = json_integer_value(value);
    return integer >= lowest && integer <= highest ? integer : 0;
  }
  if (json_is_real(value)) {
    const double real = std::trunc(json_real_value(value));
    // Compared as doubles before the conversion, which is undefined outside
    // the range; 2^63 itself is just past the largest long long.
    if (std::isfinite(real) && real >= static_cast<double>(lowest) &&
        real < static_cast<double>(highest) + 1.0) {
      return static_cast<long long>(real);
    }
  }
  return 0;
}

std::string xml_escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool Node::parse_json(json_t* object, bool* well_formed) {
  bool complete = true;
  for (const NodeElement& row : elements()) {
    // json_object_get answers null for a value that is not an object.
    json_t* value = json_object_get(object, row.name.c_str());
    if (value == nullptr) {
      if (row.optional) continue;
      // The rows after it are still read: a misspelt key must not take the
      // values beside it with it.
      complete = false;
      if (well_formed != nullptr) *well_formed = false;
      continue;
    }
    if (well_formed != nullptr && !json_type_matches(row.type, value)) *well_formed = false;
    switch (row.type) {
      case kNodeElementInt32:
        member<int>(row, this) = int32_value(value);
        break;
      case kNodeElementInt64:
        member<long long>(row, this) = int64_value(value);
        break;
      case kNodeElementFloat:
        member<float>(row, this) = float_value(value);
        break;
      case kNodeElementDouble:
        member<double>(row, this) = json_number_value(value);
        break;
      case kNodeElementString:
        if (json_is_string(value)) {
          member<std::string>(row, this).assign(json_string_value(value),
                                                json_string_length(value));
        }
        break;
      case kNodeElementDoubleArray: {
        auto& vec = member<std::vector<double>>(row, this);
        const size_t n = json_array_size(value);
        vec.resize(n);
        for (size_t i = 0; i < n; ++i) vec[i] = json_number_value(json_array_get(value, i));
        break;
      }
      case kNodeElementInt64Array: {
        auto& vec = member<std::vector<long long>>(row, this);
        const size_t n = json_array_size(value);
        vec.resize(n);
        for (size_t i = 0; i < n; ++i) vec[i] = int64_value(json_array_get(value, i));
        break;
      }
      case kNodeElementNodeArray: {
        auto& children = member<std::vector<Node*>>(row, this);
        const size_t n = json_array_size(value);
        children.reserve(children.size() + n);
        for (size_t i = 0; i < n; ++i) {
          Node* child = row.factory();
          child->parse_json(json_array_get(value, i), well_formed);  // a partial child stays
          children.push_back(child);
        }
        break;
      }
      case kNodeElementNode: {
        Node*& slot = member<Node*>(row, this);
        Node* child = row.factory();
        child->parse_json(value, well_formed);
        // Callers parse into fresh nodes; should one already hold a child, the
        // new one replaces it rather than leaking it.
        if (slot != nullptr) slot->release();
        slot = child;
        break;
      }
      default:
        QM_ASSERT(false);
        break;
    }
  }
  return complete;
}

json_t* Node::json_node() {
  json_t* object = json_object();
  for (const NodeElement& row : elements()) {
    json_t* value = nullptr;
    switch (row.type) {
      case kNodeElementInt32:
        value = json_integer(member<int>(row, this));
        break;
      case kNodeElementInt64:
        value = json_integer(member<long long>(row, this));
        break;
      case kNodeElementFloat:
        value = real_value(static_cast<double>(member<float>(row, this)));
        break;
      case kNodeElementDouble:
        value = real_value(member<double>(row, this));
        break;
      case kNodeElementString:
        // Null for text that is not UTF-8: the key is then left out.
        value = json_string(member<std::string>(row, this).c_str());
        break;
      case kNodeElementDoubleArray:
        value = json_array();
        for (double d : member<std::vector<double>>(row, this)) {
          json_array_append_new(value, real_value(d));
        }
        break;
      case kNodeElementInt64Array:
        value = json_array();
        for (long long v : member<std::vector<long long>>(row, this)) {
          json_array_append_new(value, json_integer(v));
        }
        break;
      case kNodeElementNodeArray:
        value = json_array();
        for (Node* child : member<std::vector<Node*>>(row, this)) {
          json_array_append_new(value, child->json_node());
        }
        break;
      case kNodeElementNode: {
        Node* child = member<Node*>(row, this);
        if (child != nullptr) value = child->json_node();
        break;
      }
      default:
        QM_ASSERT(false);
        break;
    }
    // json_object_set_new takes the value (and frees it should it fail).
    if (value != nullptr) json_object_set_new(object, row.name.c_str(), value);
  }
  return object;
}

std::string Node::json() {
  const json::JsonPtr root(json_node());
  char* text = json_dumps(root.get(), JSON_INDENT(2) | JSON_PRESERVE_ORDER);
  if (text == nullptr) {
    QM_LOG(kError) << "json_dumps() failed";
    return std::string();
  }
  std::string out(text);
  free(text);
  out += "\n";
  return out;
}

std::string Node::xml() {
  std::string out = "<" + node_name() + ">\n";
  for (const NodeElement& row : elements()) {
    const std::string& key = row.name;
    switch (row.type) {
      case kNodeElementInt32:
        append_xml_line(&out, key, std::to_string(member<int>(row, this)));
        break;
      case kNodeElementInt64:
        append_xml_line(&out, key, std::to_string(member<long long>(row, this)));
        break;
      case kNodeElementFloat:
        append_xml_line(&out, key, xml_real(member<float>(row, this)));
        break;
      case kNodeElementDouble:
        append_xml_line(&out, key, xml_real(member<double>(row, this)));
        break;
      case kNodeElementString:
        append_xml_line(&out, key, xml_escape(member<std::string>(row, this)));
        break;
      case kNodeElementDoubleArray:
        out += "<" + key + ">\n";
        for (double d : member<std::vector<double>>(row, this)) {
          append_xml_line(&out, "value", xml_real(d));
        }
        out += "</" + key + ">\n";
        break;
      case kNodeElementInt64Array:
        out += "<" + key + ">\n";
        for (long long v : member<std::vector<long long>>(row, this)) {
          append_xml_line(&out, "value", std::to_string(v));
        }
        out += "</" + key + ">\n";
        break;
      case kNodeElementNodeArray:
        out += "<" + key + ">\n";
        for (Node* child : member<std::vector<Node*>>(row, this)) out += child->xml();
        out += "</" + key + ">\n";
        break;
      case kNodeElementNode: {
        Node* child = member<Node*>(row, this);
        if (child != nullptr) out += child->xml();
        break;
      }
      default:
        QM_ASSERT(false);
        break;
    }
  }
  out += "</" + node_name() + ">\n";
  return out;
}

mustache::HashMap* Node::mustache_hash_map() {
  auto map = std::make_unique<mustache::HashMap>();
  // A table may name one key twice (a subclass row reusing a base row's key):
  // the later row's value wins, as in the JSON form, and the earlier one is freed.
  auto put = [&map](const std::string& key, mustache::Object* value) {
    mustache::Object* old = map->get(key);
    map->set(key, value);
    delete old;
  };
  for (const NodeElement& row : elements()) {
    switch (row.type) {
      case kNodeElementInt32:
        put(row.name, new mustache::Value<int>(member<int>(row, this)));
        break;
      case kNodeElementInt64:
        put(row.name, new mustache::Value<long long>(member<long long>(row, this)));
        break;
      case kNodeElementFloat:
        put(row.name, new mustache::Value<float>(member<float>(row, this)));
        break;
      case kNodeElementDouble:
        put(row.name, new mustache::Value<double>(member<double>(row, this)));
        break;
      case kNodeElementString:
        put(row.name, new mustache::Value<std::string>(member<std::string>(row, this)));
        break;
      case kNodeElementNodeArray: {
        auto array = std::make_unique<mustache::Array>();
        for (Node* child : member<std::vector<Node*>>(row, this)) {
          array->append(child->mustache_hash_map());
        }
        put(row.name, array.release());
        break;
      }
      case kNodeElementDoubleArray:
      case kNodeElementInt64Array:
      case kNodeElementNode:
        // Vectors and single children reach pages only through the classes'
        // own map overrides.
        break;
      default:
        QM_ASSERT(false);
        break;
    }
  }
  return map.release();
}

void Node::release_node_array(std::vector<Node*>& nodes) {
  for (Node* node : nodes) {
    if (node != nullptr) node->release();
  }
}

std::string Node::checksum_data() {
  std::string out;
  for (const NodeElement& row : elements()) {
    if (row.no_checksum) continue;
    switch (row.type) {
      case kNodeElementInt32:
        out += std::to_string(member<int>(row, this));
        break;
      case kNodeElementInt64:
        out += std::to_string(member<long long>(row, this));
        break;
      case kNodeElementString:
        out += member<std::string>(row, this);
        break;
      case kNodeElementInt64Array:
        for (long long v : member<std::vector<long long>>(row, this)) out += std::to_string(v);
        break;
      case kNodeElementNodeArray:
        for (Node* child : member<std::vector<Node*>>(row, this)) out += child->checksum_data();
        break;
      case kNodeElementNode: {
        Node* child = member<Node*>(row, this);
        if (child != nullptr) out += child->checksum_data();
        break;
      }
      case kNodeElementFloat:
      case kNodeElementDouble:
      case kNodeElementDoubleArray:
        // Reals are left out: their text form is not stable enough to sign.
        break;
      default:
        QM_ASSERT(false);
        break;
    }
  }
  return out;
}

}  // namespace quillmark
