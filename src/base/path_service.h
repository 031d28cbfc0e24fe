// PathService: the well-known locations of the running program (its executable,
// program directory, resource directory, the user's home and application-data
// directories) by integer key. Answers come from the platform provider
// (path_provider.h) on every call, resolved with realpath; a program or a test
// may pin any key to a fixed path with override().
#ifndef BASE_PATH_SERVICE_H_
#define BASE_PATH_SERVICE_H_

#include "base/file_path.h"

// Keys of PathService (plain ints; 2 is unused).
enum : int {
  // Directory of kPathExecutable (symbolic links resolved); "." when the
  // executable cannot be resolved.
  kPathProgramDirectory = 1,
  // The user's home directory: $HOME, else the password database's entry.
  kPathHomeDirectory = 3,
  // <program directory>/../share/quillmark when it exists, else the program
  // directory.
  kPathResourceDirectory = 4,
  // Per-user application data: $XDG_DATA_HOME, else ~/.local/share. Empty when
  // the directory does not exist.
  kPathApplicationSupportDirectory = 5,
  // The running program's executable file.
  kPathExecutable = 6,
};

class PathService {
 public:
  // The override for key if one is set, else the provider's answer; an empty path
  // when neither answers (keys 3, 5, 6 and unknown keys), key 1 for an
  // unavailable key 4, "." for key 1 when the executable is unknown. Nothing is
  // cached: every call asks the provider again.
  static FilePath get(int key);

  // Sets or replaces the override for key. The overrides are not locked: set
  // them before other threads use the service.
  static void override(int key, const FilePath& path);
};

#endif  // BASE_PATH_SERVICE_H_
