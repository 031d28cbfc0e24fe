// FilePath's operations. All of them work on the text alone except exists(),
// which asks the file system.
#include "base/file_path.h"

#include <sys/stat.h>

const char FilePath::kSeparators[] = "/";
const char FilePath::kCurrentDirectory[] = ".";
const char FilePath::kParentDirectory[] = "..";
const char FilePath::kExtensionSeparator[] = ".";

bool FilePath::is_separator(char c) { return c == '/'; }

bool FilePath::is_absolute() const { return !path_.empty() && is_separator(path_[0]); }

bool FilePath::exists() const {
  struct stat info;
  return stat(path_.c_str(), &info) == 0;
}

void FilePath::strip_trailing_separators_internal() {
  // POSIX gives a leading "//" an implementation-defined meaning, so a path that
  // is exactly "//" keeps it; "///" and longer runs collapse to "/".
  std::string::size_type last_stripped = std::string::npos;
  while (path_.size() > 1 && is_separator(path_.back())) {
    // Stops only at a two-character path starting with a separator that was not just cut down from
    // three. So "//" stays, while "///" drops to "//" (last_stripped is 3) and then to "/", and
    // "a//" ends as "a".
    if (path_.size() == 2 && is_separator(path_[0]) && last_stripped != 3) break;
    last_stripped = path_.size();
    path_.pop_back();
  }
}

FilePath FilePath::strip_trailing_separators() const {
  FilePath copy(*this);
  copy.strip_trailing_separators_internal();
  return copy;
}

FilePath FilePath::directory_name() const {
  FilePath copy(*this);
  copy.strip_trailing_separators_internal();
  std::string& path = copy.path_;
  const std::string::size_type last = path.rfind('/');
  if (last == std::string::npos) {
    path.clear();
  } else if (last == 0) {
    path.resize(1);
  } else if (last == 1 && is_separator(path[0])) {
    path.resize(2);
  } else {
    path.resize(last);
  }
  // Stripping again turns "a//b" into "a" rather than "a/".
  copy.strip_trailing_separators_internal();
  // With no separator, as for "a" or "", the result is the current directory.
  if (path.empty()) path = kCurrentDirectory;
  return copy;
}

FilePath FilePath::base_name() const {
  FilePath copy(*this);
  copy.strip_trailing_separators_internal();
  std::string& path = copy.path_;
  const std::string::size_type last = path.rfind('/');
  // If the path still ends in a separator after stripping, it is "/" or "//" and is returned
  // whole. A path without any separator is its own base name.
  if (last != std::string::npos && last != path.size() - 1) path.erase(0, last + 1);
  return copy;
}

FilePath FilePath::append_native(const std::string& component) const {
  FilePath copy(*this);
  copy.strip_trailing_separators_internal();
  std::string& path = copy.path_;
  // No separator is added after a root that stripping kept, so "/" joined with "a" gives "/a", not
  // "//a".
  if (!component.empty() && !path.empty() && !is_separator(path.back())) path += '/';
  path += component;
  return copy;
}

FilePath FilePath::append(const std::string& component) const { return append_native(component); }

FilePath FilePath::append(const FilePath& component) const {
  return append_native(component.value());
}

bool create_directories(const FilePath& path, unsigned mode) {
  const std::string& text = path.value();
  // The search starts at index 1 so an absolute path's leading "/" is never tried as an empty
  // prefix. Each prefix ending before a separator is made in turn, and mkdir failures (such as a
  // part that already exists) are ignored.
  for (size_t at = text.find('/', 1); at != std::string::npos; at = text.find('/', at + 1)) {
    mkdir(text.substr(0, at).c_str(), static_cast<mode_t>(mode));
  }
  if (!text.empty()) mkdir(text.c_str(), static_cast<mode_t>(mode));
  struct stat info;
  // Success is judged only by this final stat, so a path that was already a directory answers
  // true.
  return stat(text.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
