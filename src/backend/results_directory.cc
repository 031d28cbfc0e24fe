// The console's results folder, made below an existing base. Every folder is
// walked to and made through path_walk.h, so a link planted in a shared folder
// on the way is refused instead of deciding where results go.
#include "backend/results_directory.h"

#include <errno.h>

#include "base/path_provider.h"
#include "base/path_walk.h"

namespace backend {

bool make_results_directory(FilePath* directory, std::string* error) {
  ApplicationDataLocation location;
  if (!application_data_location(&location)) {
    *error =
        "Cannot find a results directory: HOME is not set and this user has no home "
        "directory. Set XDG_DATA_HOME or HOME, or use --save FILE.";
    return false;
  }
  const FilePath base(location.base);
  const FilePath intended = base.append(location.below).append("Quillmark").append("results");
  auto cannot_make = [&](const std::string& reason) {
    *error = "Cannot create the results directory " + intended.value() + ": " + reason +
             ". Use --save FILE to save elsewhere.";
    return false;
  };
  // $XDG_DATA_HOME is made when missing, as the base-directory rules ask; a
  // home directory never is.
  base::WalkedFolder base_folder;
  std::string reason;
  const base::MissingFolder missing =
      location.from_environment ? base::MissingFolder::kMake : base::MissingFolder::kFail;
  if (!base::open_folder(base, missing, 0700, &base_folder, &reason)) {
    if (!location.from_environment && errno == ENOENT) {
      *error = "Cannot save the result: the home directory " + location.base +
               " does not exist. Set HOME or XDG_DATA_HOME, or use --save FILE.";
      return false;
    }
    return cannot_make(reason);
  }
  const std::string below =
      location.below.empty() ? "Quillmark/results" : location.below + "/Quillmark/results";
  base::WalkedFolder results;
  if (!base::open_folder_below(base_folder, below, base::MissingFolder::kMake, 0700, &results,
                               &reason)) {
    return cannot_make(reason);
  }
  *directory = intended;
  return true;
}

}  // namespace backend
