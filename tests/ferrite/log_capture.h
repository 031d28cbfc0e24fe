// LogCapture: sends the log to a private file for the life of the object, so a
// test can count the lines a call wrote (standard error repeats FATAL lines, the
// file holds each line once).
#ifndef TESTS_FERRITE_LOG_CAPTURE_H_
#define TESTS_FERRITE_LOG_CAPTURE_H_

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/logging.h"

class LogCapture {
 public:
  LogCapture() {
    char name[] = "/tmp/qm_ferrite_log_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path_ = name;
    logging::InitLogging(path_.c_str(), logging::kLogOnlyToFile);
  }
  ~LogCapture() {
    logging::InitLogging(nullptr, logging::kLogOnlyToStderr);
    unlink(path_.c_str());
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Every line written so far.
  std::vector<std::string> lines() const {
    std::vector<std::string> result;
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }

  // Lines of `severity` ("WARNING", "FATAL", ...) that contain `text`.
  int count(const std::string& severity, const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines()) {
      if (line.find(severity + ":") != std::string::npos && line.find(text) != std::string::npos) {
        ++n;
      }
    }
    return n;
  }

 private:
  std::string path_;
};

#endif  // TESTS_FERRITE_LOG_CAPTURE_H_
