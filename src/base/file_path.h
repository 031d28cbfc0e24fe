// FilePath: the value type for file-system paths. It holds the path text exactly
// as given (no normalisation), uses "/" as its only separator, and offers the few
// operations the programs need: absolute test, existence, directory and base name,
// trailing-separator stripping and joining. Well-known locations come from
// PathService (path_service.h).
#ifndef BASE_FILE_PATH_H_
#define BASE_FILE_PATH_H_

#include <string>
#include <utility>

class FilePath {
 public:
  // The only separator, as a one-character string.
  static const char kSeparators[];
  static const char kCurrentDirectory[];    // "."
  static const char kParentDirectory[];     // ".."
  static const char kExtensionSeparator[];  // "."

  // The empty path.
  FilePath() = default;
  // The path text, kept byte for byte.
  explicit FilePath(const std::string& path) : path_(path) {}
  explicit FilePath(std::string&& path) : path_(std::move(path)) {}

  // The path text, for opening files and building command lines.
  const std::string& value() const { return path_; }
  bool empty() const { return path_.empty(); }

  // True for '/'.
  static bool is_separator(char c);

  // Non-empty and beginning with '/'.
  bool is_absolute() const;

  // stat() succeeds on the path (a dangling symbolic link does not exist).
  bool exists() const;

  // A copy without trailing separators; a leading "//" pair and a lone "/" stay.
  FilePath strip_trailing_separators() const;

  // The path without its last component: "/a/b" -> "/a", "/a" -> "/", "a" -> ".",
  // "" -> ".".
  FilePath directory_name() const;

  // The last component: "/a/b" -> "b", "a/b/" -> "b", "/" -> "/".
  FilePath base_name() const;

  // This path joined with component by exactly one separator (none when either
  // side is empty). The component is added unchanged: no check that it is
  // relative, no handling of "." or "..".
  FilePath append_native(const std::string& component) const;
  FilePath append(const std::string& component) const;
  FilePath append(const FilePath& component) const;

  // Strips trailing separators in place (the step the members above share).
  void strip_trailing_separators_internal();

  bool operator==(const FilePath& other) const { return path_ == other.path_; }
  bool operator!=(const FilePath& other) const { return path_ != other.path_; }
  bool operator<(const FilePath& other) const { return path_ < other.path_; }

 private:
  std::string path_;
};

// Makes `path` and any missing parents (mkdir -p), each new one with `mode`
// (less the umask). True when the path is a directory afterwards.
bool create_directories(const FilePath& path, unsigned mode);

#endif  // BASE_FILE_PATH_H_
