// The Linux locations behind PathService: the executable from /proc/self/exe,
// the home directory from $HOME or the password database, application data from
// $XDG_DATA_HOME or ~/.local/share, and resources in the installed
// share/quillmark beside the program directory. Every answer goes through
// realpath(), so it is absolute, free of symbolic links and exists; nothing is
// made here.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "base/path_provider.h"
#include "base/path_service.h"

namespace path_provider_internal {

bool resolve(const std::string& path, FilePath* out) {
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) {
    *out = FilePath();
    return false;
  }
  *out = FilePath(std::string(resolved.get()));
  return true;
}

bool resource_directory_for(const FilePath& program_directory, FilePath* out) {
  if (program_directory.empty()) return false;
  return resolve(program_directory.append("../share/quillmark").value(), out);
}

}  // namespace path_provider_internal

namespace {

using path_provider_internal::resolve;

// A variable that is set and not empty.
bool env_value(const char* name, std::string* value) {
  const char* text = std::getenv(name);
  if (text == nullptr || text[0] == '\0') return false;
  *value = text;
  return true;
}

// $HOME, else the home directory of the password database's entry for us.
bool home_directory(std::string* home) {
  if (env_value("HOME", home)) return true;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  if (size <= 0) size = 16384;
  std::vector<char> buffer(static_cast<size_t>(size));
  struct passwd entry;
  struct passwd* result = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 ||
      result == nullptr || result->pw_dir == nullptr || result->pw_dir[0] == '\0') {
    return false;
  }
  *home = result->pw_dir;
  return true;
}

}  // namespace

// $XDG_DATA_HOME when it is an absolute path (the base-directory rules ignore a
// relative one), else ~/.local/share.
bool application_data_location(ApplicationDataLocation* location) {
  std::string data_home;
  if (env_value("XDG_DATA_HOME", &data_home) && FilePath(data_home).is_absolute()) {
    *location = {data_home, "", true};
    return true;
  }
  std::string home;
  if (!home_directory(&home)) return false;
  *location = {home, ".local/share", false};
  return true;
}

std::string intended_application_data_directory() {
  ApplicationDataLocation location;
  if (!application_data_location(&location)) return std::string();
  return FilePath(location.base).append(location.below).value();
}

bool path_provider(int key, FilePath* out) {
  switch (key) {
    case kPathExecutable:
      return resolve("/proc/self/exe", out);
    case kPathHomeDirectory: {
      std::string home;
      if (!home_directory(&home)) return false;
      return resolve(home, out);
    }
    case kPathApplicationSupportDirectory: {
      // Only reported, never made: a program that keeps data there makes what
      // it needs itself, and a lookup must not create a missing home.
      const std::string directory = intended_application_data_directory();
      if (directory.empty()) return false;
      return resolve(directory, out);
    }
    case kPathResourceDirectory: {
      FilePath executable;
      if (!resolve("/proc/self/exe", &executable)) return false;
      return path_provider_internal::resource_directory_for(executable.directory_name(), out);
    }
    default:
      return false;
  }
}
