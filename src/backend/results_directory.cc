// The console's results folder, made below an existing base.
#include "backend/results_directory.h"

#include <sys/stat.h>

#include <cerrno>

#include "base/path_provider.h"

namespace backend {

namespace {

bool exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

bool is_directory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes each missing directory of `relative` below base, one component at a
// time, so nothing above base is ever made.
bool make_below(const FilePath& base, const std::string& relative, FilePath* made) {
  FilePath path = base;
  size_t at = 0;
  while (at < relative.size()) {
    size_t end = relative.find('/', at);
    if (end == std::string::npos) end = relative.size();
    if (end > at) {
      path = path.append(relative.substr(at, end - at));
      if (mkdir(path.value().c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    at = end + 1;
  }
  *made = path;
  return is_directory(path.value());
}

}  // namespace

bool make_results_directory(FilePath* directory, std::string* error) {
  ApplicationDataLocation location;
  if (!application_data_location(&location)) {
    *error =
        "Cannot find a results directory: HOME is not set and this user has no home "
        "directory. Set XDG_DATA_HOME or HOME, or use --save FILE.";
    return false;
  }
  const FilePath base(location.base);
  if (location.from_environment) {
    create_directories(base, 0700);
  } else if (!exists(location.base)) {
    *error = "Cannot save the result: the home directory " + location.base +
             " does not exist. Set HOME or XDG_DATA_HOME, or use --save FILE.";
    return false;
  }
  const FilePath intended = base.append(location.below).append("Quillmark").append("results");
  const std::string relative =
      location.below.empty() ? "Quillmark/results" : location.below + "/Quillmark/results";
  if (!make_below(base, relative, directory)) {
    *error = "Cannot create the results directory " + intended.value() +
             ". Use --save FILE to save elsewhere.";
    return false;
  }
  return true;
}

}  // namespace backend
