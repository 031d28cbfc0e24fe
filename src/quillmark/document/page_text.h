// Text helpers shared by the HTML pages and the plain-text exports of result
// documents. The template engine writes values exactly as given, so every text
// that comes from a document (a name, a description, a metric value, a device
// from a comparison list) is HTML-escaped when a page map is built; an opened
// result file can then never bring its own markup into a page. The same texts
// are unescaped again where a map feeds a plain-text export.
#ifndef QUILLMARK_DOCUMENT_PAGE_TEXT_H_
#define QUILLMARK_DOCUMENT_PAGE_TEXT_H_

#include <string>

namespace mustache {
class HashMap;
}

namespace quillmark {

class Node;

// "&", "<", ">", '"' and "'" as character references; everything else as is.
std::string html_escape(const std::string& text);
// The exact inverse of html_escape: only the five references it writes are
// replaced, in one left-to-right pass, so html_unescape(html_escape(t)) == t.
std::string html_unescape(const std::string& text);

// Escapes, in place, every string that `node`'s element table put into `map`
// (the map made from `node`), and through the child-array rows the strings of
// every child's map, recursively. A section map's "subsections" entries repeat
// the section's own rows and are escaped the same way. Keys that a class adds
// of its own (localised captions, style names) are left alone.
void escape_node_texts(Node* node, mustache::HashMap* map);

// Stores a text value under `key`, deleting the value it replaces (the map's
// own set() leaves that to the caller).
void set_text(mustache::HashMap* map, const std::string& key, const std::string& text);
// The same for an int value.
void set_int(mustache::HashMap* map, const std::string& key, int value);

// One CSV field: the text as it is, or, when it holds a comma, a double quote,
// a carriage return or a line feed, in double quotes with every double quote
// doubled (RFC 4180), so a name can never split or add a column.
std::string csv_field(const std::string& text);

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_PAGE_TEXT_H_
