// The engine's version record, which every result document copies (build, branch
// and commit) and the console program prints.
#ifndef QUILLMARK_VERSION_H_
#define QUILLMARK_VERSION_H_

#include <string>

namespace quillmark {

struct Version {
  int major;
  int minor;
  int patch;
  int build;
  std::string branch;  // the source branch this build came from
  std::string commit;  // ten lower-case hexadecimal digits of the source commit
  std::string text;    // "major.minor.patch"
};

// The process-wide record, built on the first call (thread-safe).
const Version& version();

}  // namespace quillmark

#endif  // QUILLMARK_VERSION_H_
