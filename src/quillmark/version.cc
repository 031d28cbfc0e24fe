// The version record. The build system passes the project's version and build
// number (QM_VERSION_MAJOR, _MINOR, _PATCH, QM_BUILD_NUMBER: CMakeLists.txt is
// their one source), and the branch and commit of the source tree as
// QM_SOURCE_BRANCH and QM_SOURCE_COMMIT when it can read them; a build from a
// plain source copy records "unknown" and ten zeros.
#include "quillmark/version.h"

#include <cctype>

#if !defined(QM_VERSION_MAJOR) || !defined(QM_VERSION_MINOR) || !defined(QM_VERSION_PATCH) || \
    !defined(QM_BUILD_NUMBER)
#error "The build system passes the version numbers."
#endif
#ifndef QM_SOURCE_BRANCH
#define QM_SOURCE_BRANCH "unknown"
#endif
#ifndef QM_SOURCE_COMMIT
#define QM_SOURCE_COMMIT "0000000000"
#endif

namespace quillmark {
namespace {

// Ten lower-case hexadecimal digits, whatever the build system handed over.
std::string commit_text(const std::string& raw) {
  std::string commit;
  for (char c : raw) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!std::isxdigit(static_cast<unsigned char>(lower))) break;
    commit.push_back(lower);
    if (commit.size() == 10) break;
  }
  if (commit.size() != 10) commit = "0000000000";
  return commit;
}

Version make_version() {
  Version v;
  v.major = QM_VERSION_MAJOR;
  v.minor = QM_VERSION_MINOR;
  v.patch = QM_VERSION_PATCH;
  v.build = QM_BUILD_NUMBER;
  v.branch = QM_SOURCE_BRANCH;
  if (v.branch.empty()) v.branch = "unknown";
  v.commit = commit_text(QM_SOURCE_COMMIT);
  v.text = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
  return v;
}

}  // namespace

const Version& version() {
  static const Version record = make_version();
  return record;
}

}  // namespace quillmark
