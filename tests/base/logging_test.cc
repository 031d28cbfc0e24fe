// Log line format, destinations and severities, checked on captured standard error
// and on a real log file; and a line made while memory runs out, with allocation
// failures injected through this program's own operator new.
#include "base/logging.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <regex>
#include <sstream>
#include <string>

#include "failing_allocator.h"

namespace {

// Restores every process-wide logging setting after each test.
class LoggingTest : public ::testing::Test {
 protected:
  // Level 0 lets every severity through, only the third log item is on, and output goes to
  // standard error alone; TearDown runs this again so a test's settings do not leak into the next
  // test.
  void SetUp() override {
    logging::SetMinLogLevel(0);
    logging::SetLogItems(false, false, true, false);
    logging::InitLogging(nullptr, logging::kLogOnlyToStderr);
  }
  void TearDown() override { SetUp(); }

  // Reads the whole file, and a missing file gives an empty string.
  static std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(LoggingTest, DefaultLineFormat) {
  testing::internal::CaptureStderr();
  // The line is written when the temporary LogMessage is destroyed at the end of the statement,
  // after both values have been streamed.
  logging::LogMessage("src/base/x.cc", 12, logging::kWarning).stream() << "hello " << 42;
  std::string out = testing::internal::GetCapturedStderr();
  // The third log item produces the two digit groups; the severity, the path as given and the line
  // number follow them.
  EXPECT_TRUE(std::regex_match(
      out, std::regex(R"(\[\d{4}/\d{6}:WARNING:src/base/x\.cc\(12\)\] hello 42\n)")))
      << out;
}

TEST_F(LoggingTest, EmptyMessageIsStillAWholeLine) {
  testing::internal::CaptureStderr();
  // Streaming nothing still writes the prefix, a space and the newline; the severity defaults to
  // INFO.
  logging::LogMessage("f", 1).stream();
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::regex_match(out, std::regex(R"(\[\d{4}/\d{6}:INFO:f\(1\)\] \n)"))) << out;
}

TEST_F(LoggingTest, FileNameAfterLastBackslashOnly) {
  logging::SetLogItems(false, false, false, false);
  testing::internal::CaptureStderr();
  // A backslash path keeps only what follows its last backslash, while a forward-slash path is
  // printed whole.
  logging::LogMessage("c:\\src\\base\\y.cc", 3, logging::kInfo).stream() << "a";
  logging::LogMessage("src/base/y.cc", 4, logging::kInfo).stream() << "b";
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[INFO:y.cc(3)] a\n[INFO:src/base/y.cc(4)] b\n");
}

TEST_F(LoggingTest, ProcessIdPrefixWithoutTime) {
  // The first log item is the process id, which takes the place of the digit groups.
  logging::SetLogItems(true, false, false, false);
  testing::internal::CaptureStderr();
  logging::LogMessage("f.cc", 7, logging::kError).stream() << "m";
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[" + std::to_string(getpid()) + ":ERROR:f.cc(7)] m\n");
}

TEST_F(LoggingTest, MinimumLevelDropsLowerSeverities) {
  logging::SetLogItems(false, false, false, false);
  // With the minimum at ERROR, the INFO and WARNING lines give no output.
  logging::SetMinLogLevel(logging::kError);
  testing::internal::CaptureStderr();
  logging::LogMessage("f", 1, logging::kInfo).stream() << "i";
  logging::LogMessage("f", 2, logging::kWarning).stream() << "w";
  logging::LogMessage("f", 3, logging::kError).stream() << "e";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ERROR:f(3)] e\n");
  EXPECT_EQ(logging::GetMinLogLevel(), logging::kError);
}

// FATAL and ERROR_REPORT lines are shown a second time and never stop the program.
TEST_F(LoggingTest, FatalAndErrorReportAreWrittenTwice) {
  logging::SetLogItems(false, false, false, false);
  testing::internal::CaptureStderr();
  // The kFatal line returns normally, so the next statement still runs.
  logging::LogMessage("f", 1, logging::kFatal).stream() << "x";
  logging::LogMessage("f", 2, logging::kErrorReport).stream() << "y";
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[FATAL:f(1)] x\n[FATAL:f(1)] x\n[ERROR_REPORT:f(2)] y\n[ERROR_REPORT:f(2)] y\n");
}

TEST_F(LoggingTest, SoftAssertLogsAndContinues) {
  logging::SetLogItems(false, false, false, false);
  bool is_compressed = false;
  bool reached = false;
  testing::internal::CaptureStderr();
  // QM_ASSERT logs the expression text and carries on; reached shows that execution continued.
  QM_ASSERT(is_compressed);
  reached = true;
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(reached);
  EXPECT_NE(out.find("Assert failed: is_compressed. \n"), std::string::npos) << out;
}

// The heap runs out while a line is being made: the line's buffer got memory,
// nothing after it does. The line is still written whole, and nothing throws
// (a throw from the destructor would end the program). The child process keeps
// a failure from ending this test program.
TEST_F(LoggingTest, ALineMadeAsMemoryRunsOutIsStillWritten) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator stands in for operator new here";
#endif
  logging::SetLogItems(false, false, false, false);
  // The threadsafe style runs this test binary again for the child instead of only forking, so the
  // child starts as a fresh process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit code 0 is reached only if the LogMessage destructor returned without throwing, and the
  // child's standard error must hold the whole line.
  EXPECT_EXIT(
      {
        test_support::set_allocations_left(1);
        logging::LogMessage("f.cc", 9, logging::kError).stream() << "out of memory";
        test_support::set_allocations_left(-1);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "\\[ERROR:f\\.cc\\(9\\)\\] out of memory\n");
}

TEST_F(LoggingTest, CheckStopsTheProcess) {
  // The matcher is a regular expression, so the plus sign is escaped.
  EXPECT_DEATH(QM_CHECK(1 + 1 == 3), "Check failed: 1 \\+ 1 == 3");
}

// With a destination without standard error, only ERROR and above reach it; the
// file gets every line.
TEST_F(LoggingTest, FileDestinationAndStderrForErrors) {
  logging::SetLogItems(false, false, false, false);
  // mkdtemp replaces the XXXXXX in place with a new, unique directory name.
  char dir_template[] = "/tmp/qm_logXXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  std::string path = std::string(dir_template) + "/test.log";

  struct Case {
    logging::LoggingDestination destination;
    bool expect_file;
  };
  for (Case c : {Case{logging::kLogOnlyToFile, true}, Case{logging::kLogNone, false}}) {
    // Removing the file first lets the kLogNone case show that no file gets created.
    unlink(path.c_str());
    logging::InitLogging(path.c_str(), c.destination);
    testing::internal::CaptureStderr();
    logging::LogMessage("f", 1, logging::kInfo).stream() << "info";
    logging::LogMessage("f", 2, logging::kError).stream() << "error";
    // For both destinations the ERROR line reaches standard error and the INFO line does not.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ERROR:f(2)] error\n");
    // The file is closed before it is read back, so both lines are in it when checked.
    logging::CloseLogFile();
    if (c.expect_file) {
      EXPECT_EQ(read_file(path), "[INFO:f(1)] info\n[ERROR:f(2)] error\n");
    } else {
      EXPECT_NE(access(path.c_str(), F_OK), 0);
    }
  }
  unlink(path.c_str());
  rmdir(dir_template);
}

TEST_F(LoggingTest, UnwritableLogFileIsSkippedSilently) {
  logging::SetLogItems(false, false, false, false);
  // The path cannot be opened, yet logging carries on with no file and prints no error line of its
  // own.
  logging::InitLogging("/nonexistent-dir/x/debug.log", logging::kLogOnlyToFile);
  testing::internal::CaptureStderr();
  logging::LogMessage("f", 1, logging::kInfo).stream() << "gone";
  logging::LogMessage("f", 2, logging::kError).stream() << "kept";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ERROR:f(2)] kept\n");
  // InitializeLogFileHandle reports the failed open as false.
  EXPECT_FALSE(logging::InitializeLogFileHandle());
}

TEST_F(LoggingTest, FilterPrefixAppliesToInfoAndWarningOnly) {
  logging::SetLogItems(false, false, false, false);
  std::string prefix = "keep";
  // INFO and WARNING lines that do not start with the prefix are dropped, while ERROR lines are
  // not filtered.
  logging::log_filter_prefix = &prefix;
  testing::internal::CaptureStderr();
  logging::LogMessage("f", 1, logging::kInfo).stream() << "keep this";
  logging::LogMessage("f", 2, logging::kWarning).stream() << "drop this";
  logging::LogMessage("f", 3, logging::kError).stream() << "errors pass";
  // The pointer is cleared before prefix goes out of scope, so the global never points at a
  // destroyed string.
  logging::log_filter_prefix = nullptr;
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[INFO:f(1)] keep this\n[ERROR:f(3)] errors pass\n");
}

TEST_F(LoggingTest, TickCountIsMonotonic) {
  // Two reads in a row must not go backwards, and the first must be nonzero.
  uint64_t a = logging::TickCount();
  uint64_t b = logging::TickCount();
  EXPECT_LE(a, b);
  EXPECT_GT(a, 0u);
}

}  // namespace
