// One log line per LogMessage: the constructor writes the bracketed prefix, the
// caller streams the text, the destructor writes the finished line to standard
// error and/or the log file. Nothing here ever stops the program; QM_CHECK is the
// separate, hard precondition check for programming errors. A line is safe to
// write when memory has run out: text that cannot be stored is cut off (the
// stream only sets its bad bit), and the destructor writes what was stored
// without asking for memory, so logging an out-of-memory failure never throws.
#ifndef BASE_LOGGING_H_
#define BASE_LOGGING_H_

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>

namespace logging {

// Severities (plain ints so callers may pass them through).
enum : int {
  kInfo = 0,
  kWarning = 1,
  kError = 2,
  kErrorReport = 3,
  kFatal = 4,
};

extern const char* const log_severity_names[5];

enum LoggingDestination : int {
  kLogNone = 0,
  kLogOnlyToFile = 1,
  kLogOnlyToStderr = 2,
  kLogToFileAndStderr = 3,
};

// Process-wide settings. Changed only at start-up, before other threads log.
extern int min_log_level;
extern LoggingDestination logging_destination;
extern bool log_process_id;
extern bool log_thread_id;
extern bool log_timestamp;
extern bool log_tickcount;
extern std::string* log_filter_prefix;
extern std::string* log_file_name;
extern FILE* log_file;
// Guards log-file writes. Created during static initialisation, so the first
// file line of two threads cannot race to create it.
extern std::mutex* log_lock;

// The text of a failed comparison, for the "Check failed: " constructors.
struct CheckOpString {
  explicit CheckOpString(std::string* s) : str(s) {}
  std::string* str;
};

class LogMessage {
 public:
  LogMessage(const char* file, int line);
  LogMessage(const char* file, int line, int severity);
  LogMessage(const char* file, int line, int severity, int ignored);
  LogMessage(const char* file, int line, const CheckOpString& result);
  LogMessage(const char* file, int line, int severity, const CheckOpString& result);
  ~LogMessage();

  LogMessage(const LogMessage&) = delete;
  LogMessage& operator=(const LogMessage&) = delete;

  std::ostream& stream() { return stream_; }

 private:
  // The line's storage, readable in place so that writing it needs no copy.
  class LineBuffer : public std::stringbuf {
   public:
    LineBuffer() : std::stringbuf(std::ios_base::out) {}
    const char* begin() const { return pbase(); }
    size_t size() const { return static_cast<size_t>(pptr() - pbase()); }
  };

  // Writes the prefix and records where the caller's text begins.
  void Init(const char* file, int line);
  // Writes the finished line to its destinations; allocates nothing.
  void Emit();

  int severity_;
  LineBuffer buffer_;
  std::ostream stream_;
  std::streamoff message_start_;
};

void SetMinLogLevel(int level);
int GetMinLogLevel();
void SetLogItems(bool process_id, bool thread_id, bool timestamp, bool tickcount);
void InitLogging(const char* file_name, LoggingDestination destination);
bool InitializeLogFileHandle();
void CloseLogFile();
int CloseFile(FILE* file);
void DisplayDebugMessage(const std::string& text);
int CurrentProcessId();
int CurrentThreadId();
// Monotonic clock in nanoseconds (the tick is 1 ns).
uint64_t TickCount();

}  // namespace logging

// QM_LOG(kError) << "text";  one line at the given severity.
#define QM_LOG(severity) ::logging::LogMessage(__FILE__, __LINE__, ::logging::severity).stream()

// Soft assertion: a FATAL line "Assert failed: <cond>. " and execution goes on.
#define QM_ASSERT(cond)                                          \
  do {                                                           \
    if (!(cond)) QM_LOG(kFatal) << "Assert failed: " #cond ". "; \
  } while (0)

namespace logging {
[[noreturn]] void CheckFailed(const char* file, int line, const char* condition);
}

// Hard precondition: only a programming error can break it. Logs a FATAL line
// and aborts in every build type.
#define QM_CHECK(cond)                                              \
  do {                                                              \
    if (!(cond)) ::logging::CheckFailed(__FILE__, __LINE__, #cond); \
  } while (0)

// The same with a fixed failure text in place of the expression, for checks
// whose text is part of a class's documented contract.
#define QM_CHECK_TEXT(cond, text)                                  \
  do {                                                             \
    if (!(cond)) ::logging::CheckFailed(__FILE__, __LINE__, text); \
  } while (0)

#endif  // BASE_LOGGING_H_
