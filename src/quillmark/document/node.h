// Node: the base of every record of a result document. A node class does not
// write its own serialisation; it lists its serialised members, in order, in a
// static element table (elements()), and generic walkers turn any node into its
// JSON form, its XML form, its template map and its checksum text. The row order
// of a table is at once the JSON key order, the XML element order and the order
// of the checksum text, so changing it changes every stored checksum.
//
// Members the walkers reach have fixed C++ types per element code: child arrays
// are std::vector<Node*> and single children are Node* (typed getters downcast),
// so a walker never reads a member through a pointer of another type.
#ifndef QUILLMARK_DOCUMENT_NODE_H_
#define QUILLMARK_DOCUMENT_NODE_H_

#include <jansson.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/logging.h"
#include "base/refcount.h"

namespace mustache {
class HashMap;
}

namespace quillmark {

class Node;

// Codes of the member types a table row can name, with their JSON form.
enum NodeElementType : int {
  kNodeElementInt32 = 1,        // int: integer
  kNodeElementInt64 = 2,        // long long: integer
  kNodeElementFloat = 3,        // float: real
  kNodeElementDouble = 4,       // double: real
  kNodeElementString = 5,       // std::string: string
  kNodeElementDoubleArray = 6,  // std::vector<double>: array of reals
  kNodeElementInt64Array = 7,   // std::vector<long long>: array of integers
  kNodeElementNodeArray = 8,    // std::vector<Node*> of one child class: array of objects
  kNodeElementNode = 9,         // Node* (may be null): object, left out when null
};

// One row of an element table.
struct NodeElement {
  int type = 0;              // a NodeElementType code
  std::string name;          // JSON key, XML element name and template-map key
  bool optional = false;     // the key may be absent when reading
  bool no_checksum = false;  // the row is left out of the checksum text
  // Given a node of the declaring class, the address of the member.
  std::function<void*(Node*)> accessor;
  // Codes 8 and 9: makes one default child of the row's child class; else null.
  Node* (*factory)() = nullptr;
};

// Row flags for the builders below.
enum NodeElementFlags : unsigned {
  kElementRequired = 0,
  kElementOptional = 1u << 0,
  kElementNoChecksum = 1u << 1,
};

class Node : public Refcountable {
 public:
  Node() = default;
  ~Node() override;

  // The node as two-space indented JSON, keys in table order, one trailing "\n".
  virtual std::string json();
  // The node as XML (no declaration, one element per line).
  virtual std::string xml();
  // The class's element table, built once and shared by every thread.
  virtual const std::vector<NodeElement>& elements() const = 0;
  // A new template map of the table's scalar rows and child arrays; the caller
  // owns it.
  virtual mustache::HashMap* mustache_hash_map();
  // The XML element name of the class.
  virtual std::string node_name() const = 0;
  // Releases every node of the vector, in order; the vector itself is left as
  // it is (its owner clears or frees it).
  virtual void release_node_array(std::vector<Node*>& nodes);
  // The text the document digest covers: the table's int, int64, string and
  // int64-array rows and the children's texts, run together without separators.
  virtual std::string checksum_data();

  // Fills the members from a JSON object row by row; false when a non-optional
  // key is missing (the rows after it are still read). A value of another JSON
  // type than its row is written with is read as near as the member can hold
  // it: an integer where a real belongs as that number, a real where an integer
  // belongs truncated toward zero (0 outside the member's range, as is a real
  // beyond a float member's range); text, a
  // boolean or a null where a number belongs, or a number where text or an
  // object belongs, reads as zero, empty or unchanged text. None of this is an
  // error, but each such value, a number outside its member's range and a
  // missing non-optional key clear *well_formed when it is given, in this node
  // or any child: the digest covers the members, not the text, so a caller
  // that trusts a digest must also know the text was in the form it is written
  // in. Null is accepted for reals (a non-finite figure is written so).
  bool parse_json(json_t* object, bool* well_formed = nullptr);
  // A new JSON object for this node and its subtree, owned by the caller.
  json_t* json_node();

  // A new default node of class T (one reference), for the tables' child rows.
  template <typename T>
  static Node* factory() {
    return new T();
  }

 private:
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
};

namespace internal {

// The element code of a scalar or vector member type.
template <typename M>
struct NodeElementCode;
template <>
struct NodeElementCode<int> : std::integral_constant<int, kNodeElementInt32> {};
template <>
struct NodeElementCode<long long> : std::integral_constant<int, kNodeElementInt64> {};
template <>
struct NodeElementCode<float> : std::integral_constant<int, kNodeElementFloat> {};
template <>
struct NodeElementCode<double> : std::integral_constant<int, kNodeElementDouble> {};
template <>
struct NodeElementCode<std::string> : std::integral_constant<int, kNodeElementString> {};
template <>
struct NodeElementCode<std::vector<double>> : std::integral_constant<int, kNodeElementDoubleArray> {
};
template <>
struct NodeElementCode<std::vector<long long>>
    : std::integral_constant<int, kNodeElementInt64Array> {};

// The accessor of a row: downcasts to the declaring class and returns the
// member's address. A node of another class is a programming error.
template <typename T, typename M>
std::function<void*(Node*)> member_accessor(M T::*member) {
  return [member](Node* node) -> void* {
    T* self = dynamic_cast<T*>(node);
    QM_CHECK(self != nullptr);
    return &(self->*member);
  };
}

inline NodeElement make_row(int code, const std::string& name, unsigned flags,
                            std::function<void*(Node*)> accessor, Node* (*factory)()) {
  NodeElement row;
  row.type = code;
  row.name = name;
  row.optional = (flags & kElementOptional) != 0;
  row.no_checksum = (flags & kElementNoChecksum) != 0;
  row.accessor = std::move(accessor);
  row.factory = factory;
  return row;
}

}  // namespace internal

// A row for a scalar, string or vector member; the code follows from the
// member's type, so a table cannot name a member with the wrong code.
template <typename T, typename M>
NodeElement node_element(const std::string& name, M T::*member, unsigned flags = kElementRequired) {
  return internal::make_row(internal::NodeElementCode<M>::value, name, flags,
                            internal::member_accessor(member), nullptr);
}

// A row for an array of children of class Child.
template <typename Child, typename T>
NodeElement node_array_element(const std::string& name, std::vector<Node*> T::*member,
                               unsigned flags = kElementRequired) {
  static_assert(std::is_base_of<Node, Child>::value, "children must be nodes");
  return internal::make_row(kNodeElementNodeArray, name, flags, internal::member_accessor(member),
                            &Node::factory<Child>);
}

// A row for one child of class Child (or none).
template <typename Child, typename T>
NodeElement node_child_element(const std::string& name, Node* T::*member,
                               unsigned flags = kElementRequired) {
  static_assert(std::is_base_of<Node, Child>::value, "children must be nodes");
  return internal::make_row(kNodeElementNode, name, flags, internal::member_accessor(member),
                            &Node::factory<Child>);
}

// The integer a JSON value gives a member holding lowest..highest: an integer
// in that range as it is, a finite real truncated toward zero when that is in
// the range, anything else 0. Every reader of an integer field uses it, so a
// value means the same to each of them (the document's type and its row).
long long json_integer_in_range(json_t* value, long long lowest, long long highest);

// Escapes the five XML special characters, "&" first, each exactly once.
std::string xml_escape(const std::string& text);

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_NODE_H_
