// The template engine's entry points. `render` turns a template text and a tree
// of data objects into text; `parse` builds the element tree it walks.
//
// The dialect is a small Mustache: {{name}}, {{#name}}...{{/}},
// {{#name[index]}}...{{/}}, {{^name}}...{{/}}, {{>partial}} and {{$key}}
// (a localised text). Delimiters are fixed, any close tag ends the innermost
// open section, an unclosed "{{" is literal text, and nothing is ever escaped:
// the same engine produces HTML pages and kernel sources, so the data must
// already be in the form the output needs. Partials are expanded while parsing,
// so they do not depend on the data.
#ifndef MUSTACHE_MUSTACHE_H_
#define MUSTACHE_MUSTACHE_H_

#include <string>

#include "mustache/element.h"
#include "mustache/object.h"
#include "mustache/resources.h"

namespace mustache {

// How deep partials may include partials. Real templates nest a few levels. A
// partial that includes itself, directly or through others, is found when it is
// met again inside its own expansion; the limit bounds the recursion of chains
// that are merely long. Both end parsing with std::runtime_error.
constexpr int kMaxPartialDepth = 32;

// Parses `text` (up to its first zero byte, if any) into a new container that
// the caller owns. Partials come from `resources` (the asset archive unless
// given). Throws std::runtime_error (after one ERROR line) when a partial is
// missing, includes itself, or partials nest deeper than kMaxPartialDepth.
ContainerElement* parse(const std::string& text);
ContainerElement* parse(const std::string& text, const Resources& resources);

// Parses `text` and renders it with `root` (which may be null: no data) as the
// outermost map in scope. The data stays the caller's and is only read.
// Partials and localised texts come from `resources` (the asset archive and the
// process-wide string table unless given). Throws what `parse` throws.
std::string render(const std::string& text, const HashMap* root);
std::string render(const std::string& text, const HashMap* root, const Resources& resources);

}  // namespace mustache

#endif  // MUSTACHE_MUSTACHE_H_
