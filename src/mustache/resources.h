// Where the template engine takes partial templates ({{>name}}) and localised
// texts ({{$key}}) from. The programs always use the asset archive and the
// process-wide string table (`archive_resources`); the seam exists so that a
// caller, tests in particular, can render against other sources.
#ifndef MUSTACHE_RESOURCES_H_
#define MUSTACHE_RESOURCES_H_

#include <string>

namespace mustache {

class Resources {
 public:
  virtual ~Resources();

  // The template text of the partial `name`. Throws std::runtime_error when
  // there is no such partial.
  virtual std::string partial_text(const std::string& name) const = 0;
  // The localised text of `key` with every placeholder replaced by an empty
  // text; the empty text for a key without an entry.
  virtual std::string localized_text(const std::string& key) const = 0;
};

// Partials are the file assets of the asset registry (names matched without
// regard to ASCII case; a missing one logs and throws there), texts come from
// the process-wide string table with four empty arguments.
class ArchiveResources : public Resources {
 public:
  std::string partial_text(const std::string& name) const override;
  std::string localized_text(const std::string& key) const override;
};

// The shared archive-backed instance. It holds no state, so any thread may use
// it; the registry and the table give their own guarantees.
const Resources& archive_resources();

}  // namespace mustache

#endif  // MUSTACHE_RESOURCES_H_
