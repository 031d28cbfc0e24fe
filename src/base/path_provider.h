// The platform side of PathService: where the well-known locations are on this
// system. On Linux (path_provider_linux.cc) the executable comes from
// /proc/self/exe, the home directory from $HOME or the password database, the
// application-data directory from $XDG_DATA_HOME or ~/.local/share, and the
// resource directory is the installed share/quillmark beside the program's
// directory.
#ifndef BASE_PATH_PROVIDER_H_
#define BASE_PATH_PROVIDER_H_

#include <string>

#include "base/file_path.h"

// Answers keys 3 to 6 of PathService: stores the resolved location in out and
// returns true. When the location is unavailable it returns false; when the
// location is known but realpath() fails on it (it does not exist) it also
// empties out. Key 1 and unknown keys return false and leave out untouched.
bool path_provider(int key, FilePath* out);

// Where the application-data directory lies, as the environment names it,
// before anything is resolved: base/below.
struct ApplicationDataLocation {
  std::string base;               // $XDG_DATA_HOME, else the home directory
  std::string below;              // "" for $XDG_DATA_HOME, else ".local/share"
  bool from_environment = false;  // base is $XDG_DATA_HOME
};

// Fills location and returns true; false when $XDG_DATA_HOME is not an
// absolute path and there is no home directory either.
bool application_data_location(ApplicationDataLocation* location);

// The application-data directory as the environment names it ($XDG_DATA_HOME,
// else <home>/.local/share), not resolved; empty when there is no home
// directory either. For messages that must say which directory is meant.
std::string intended_application_data_directory();

namespace path_provider_internal {

// realpath() of path into out (true), or out emptied (false).
bool resolve(const std::string& path, FilePath* out);

// The resource directory that belongs to a program directory: the resolved
// <program_directory>/../share/quillmark, or false when it does not exist.
bool resource_directory_for(const FilePath& program_directory, FilePath* out);

}  // namespace path_provider_internal

#endif  // BASE_PATH_PROVIDER_H_
