// The console's results folder, made below an existing base.
#include "backend/results_directory.h"

#include <sys/stat.h>

#include "base/path_provider.h"

namespace backend {

namespace {

bool exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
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
  // The base exists now, so only the folders below it can be new.
  const FilePath intended = base.append(location.below).append("Quillmark").append("results");
  if (!create_directories(intended, 0700)) {
    *error = "Cannot create the results directory " + intended.value() +
             ". Use --save FILE to save elsewhere.";
    return false;
  }
  *directory = intended;
  return true;
}

}  // namespace backend
