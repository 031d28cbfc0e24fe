// PathService: overrides first, then the platform provider, with the fallbacks
// for the program and resource directories.
#include "base/path_service.h"

#include <map>

#include "base/path_provider.h"

namespace {

// The overrides, empty until override() is called and destroyed at exit.
// Written without a lock: overrides are set before other threads use the
// service.
struct PathData {
  std::map<int, FilePath> overrides;
};

PathData& path_data() {
  static PathData data;
  return data;
}

}  // namespace

FilePath PathService::get(int key) {
  const auto& overrides = path_data().overrides;
  const auto found = overrides.find(key);
  if (found != overrides.end()) return found->second;

  FilePath path;
  if (key == kPathProgramDirectory) {
    if (path_provider(key, &path)) return path;
    return get(kPathExecutable).directory_name();
  }
  if (key == kPathResourceDirectory) {
    if (path_provider(key, &path)) return path;
    return get(kPathProgramDirectory);
  }
  if (path_provider(key, &path)) return path;
  return FilePath();
}

void PathService::override(int key, const FilePath& path) { path_data().overrides[key] = path; }
