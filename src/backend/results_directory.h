// The console's own results folder: <application data>/Quillmark/results. Path
// lookups never make directories, so the console, which saves there, makes its
// folders itself, owner-only, and only below a base that exists: a home
// directory that does not exist is reported by name, never made. Every folder
// is reached and made as path_walk.h walks, so another user's link in a shared
// folder on the way (a planted "Quillmark" in a shared $XDG_DATA_HOME) is
// refused, not followed.
#ifndef BACKEND_RESULTS_DIRECTORY_H_
#define BACKEND_RESULTS_DIRECTORY_H_

#include <string>

#include "base/file_path.h"

namespace backend {

// Makes the results folder where missing (every directory made is 0700) and
// stores its path in *directory. Below the home directory, the home directory
// must exist; $XDG_DATA_HOME itself is made when missing, as the base-directory
// rules ask. Returns false with *error naming the directory at fault (and
// nothing made) when there is no home directory, it does not exist, a folder
// cannot be made, or a link on the way is refused.
bool make_results_directory(FilePath* directory, std::string* error);

}  // namespace backend

#endif  // BACKEND_RESULTS_DIRECTORY_H_
